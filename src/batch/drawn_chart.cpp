#include "batch/private/drawn_chart.h"

#include <memory>

#include "pc/null_host.h"

namespace qb::batch {

int withDrawnChart(const ChartRequest& request, pc::Adapter adapter, std::ostream& out,
                   const std::function<int(const pc::Display&)>& use) {
  pc::NullHost host;
  pc::installMachine(std::make_unique<pc::Machine>(
      host, pc::MachineConfig{.adapter = adapter, .timeZone = request.zone, .keepShapes = false}));
  int status = 0;
  try {
    ChartGraphics graphics;
    drawChartPicture(request);
    status = use(pc::machine().display);
  } catch (const GraphicsFailure& failure) {
    if (!failure.message.empty()) out << failure.message << "\n";
    status = 1;
  }
  pc::installMachine(nullptr);
  return status;
}

}  // namespace qb::batch
