// The bridge between the text screens and the chart: graphics start-up with the linked drivers
// and fonts, the Ctrl-Break handler, the text-style guard, and closing graphics on every way
// out of the chart.
#include <functional>
#include <string>

#include "chart/chart_events.h"
#include "chart/chart.h"
#include "chart/private/chart_session.h"
#include "pc/graphics/graphics.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace qb {

using namespace pc::bgi;

namespace {

bool graphicsOn = false;

GraphicsFailure failure(int code) {
  return {std::string(" Graphics System Error: ") + grapherrormsg(code)};
}

// Ctrl-Break during the chart: back to the main menu through ChartBreak, the next chart
// computed afresh.
void onCtrlBreak() {
  chart_detail::resetWorkingIndicator();
  chart_detail::endChart();
  chart_detail::closeGraphics();
  throw ChartBreak{};
}

// Installs the chart's Ctrl-Break handler for as long as the chart runs; the text menus get
// their own handling back afterwards.
class BreakHandlerScope {
 public:
  BreakHandlerScope() : previous_(pc::machine().ctrlBreakHandler) { pc::ctrlbrk(onCtrlBreak); }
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
  graphicsOn = true;
  cleardevice();
  beginChart(getmaxx(), getmaxy(), textheight("H"));
}

void closeGraphics() {
  if (!graphicsOn) return;
  graphicsOn = false;
  closegraph();
}

void setChartTextStyle(int font, int direction, int size) {
  graphresult();  // clears an error left by anything before
  settextstyle(font, direction, size);
  if (int result = graphresult(); result != grOk) {
    closeGraphics();
    throw failure(result);
  }
}

}  // namespace chart_detail

ChartGraphics::ChartGraphics() {
  chart_detail::startGraphics();
  setWorkingIndicator(chart_detail::toggleWorkingIndicator);
}

ChartGraphics::~ChartGraphics() {
  setWorkingIndicator(nullptr);
  chart_detail::endChart();
  chart_detail::closeGraphics();
}

void runChart() {
  BreakHandlerScope breakHandler;
  ChartGraphics graphics;
  chart_detail::showChart();
}

}  // namespace qb
