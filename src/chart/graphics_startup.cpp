// The bridge between the text screens and the chart: graphics start-up with the linked drivers
// and fonts, the Ctrl-Break handler, the text-style guard, and closing graphics on every way
// out of the chart.
#include <functional>
#include <string>

#include "chart/chart.h"
#include "chart/private/chart_session.h"
#include "pc/graphics/graphics.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace qb {

using namespace pc::bgi;

namespace {

GraphicsFailure failure(int code) {
  return {std::string(" Graphics System Error: ") + grapherrormsg(code)};
}

// Installs the chart's Ctrl-Break handler for as long as the chart runs; the text menus get
// their own handling back afterwards. Ctrl-Break during the chart goes back to the main menu
// through ChartBreak, the "Working" indicator counting as hidden again.
class BreakHandlerScope {
 public:
  explicit BreakHandlerScope(ChartCarryOver& carry) : previous_(pc::machine().ctrlBreakHandler) {
    pc::ctrlbrk([&carry] {
      carry.workingShown = false;
      closegraph();
      throw ChartBreak{};
    });
  }
  ~BreakHandlerScope() { pc::ctrlbrk(previous_); }
  BreakHandlerScope(const BreakHandlerScope&) = delete;
  BreakHandlerScope& operator=(const BreakHandlerScope&) = delete;

 private:
  std::function<void()> previous_;
};

}  // namespace

namespace chart_detail {

void startGraphics() {
  // Without its drivers and fonts the chart cannot start; the screen is still in text mode.
  if (registerfarbgidriver(LinkedDriver::egavga) < 0 ||
      registerfarbgidriver(LinkedDriver::cga) < 0 || registerfarbgifont(LinkedFont::triplex) < 0 ||
      registerfarbgifont(LinkedFont::sansSerif) < 0 || registerfarbgifont(LinkedFont::small) < 0)
    throw GraphicsFailure{};
  int driver = DETECT, graphicsMode = 0;
  initgraph(&driver, &graphicsMode, "");
  if (int result = graphresult(); result != grOk) throw failure(result);
  cleardevice();
}

void setChartTextStyle(int font, int direction, int size) {
  graphresult();  // clears an error left by anything before
  settextstyle(font, direction, size);
  if (int result = graphresult(); result != grOk) {
    closegraph();
    throw failure(result);
  }
}

}  // namespace chart_detail

// closegraph does nothing when graphics are off (a Ctrl-Break or a rejected style closed them).
ChartGraphics::ChartGraphics() { chart_detail::startGraphics(); }
ChartGraphics::~ChartGraphics() { closegraph(); }

void runChart(const ChartRequest& request, ChartCarryOver& carry, const PrintCommand& print) {
  BreakHandlerScope breakHandler(carry);
  ChartGraphics graphics;
  chart_detail::showChart(request, carry, print);
}

}  // namespace qb
