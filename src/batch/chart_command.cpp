// quillbrook chart: the chart of a place and date drawn into a PNG file, exactly as the
// interactive chart shows it once drawn, without opening any screen.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/batch_options.h"
#include "chart/chart.h"
#include "common/app_state.h"
#include "pc/graphics/png_file.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "places/place_lookup.h"

namespace qb::batch {

namespace {

// A machine nobody looks at: no input ever arrives, and the run is never hung up, so that the
// chart's keyboard polls while drawing return at once.
class NullHost final : public pc::Host {
 public:
  void present(const pc::Machine&) override {}
  bool pollInput(pc::Machine&, int) override { return true; }
  void tone(int, int) override {}
  void sleepMs(int) override {}
  std::int64_t now() override { return 0; }
};

struct ChartRequest {
  std::string place;
  int month = -1;  // 0 = January
  int day = 0;
  bool hideLegend = false;
  std::string png;
  pc::Adapter adapter = pc::Adapter::vga;
};

int fail(const std::string& message) {
  std::cerr << "quillbrook chart: " << message << "\n";
  return 2;
}

// Returns 0 and fills the request, or the exit status of a bad command line.
int parseArgs(const std::vector<std::string>& args, ChartRequest& request) {
  std::string date, error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--place") {
      if (!value(request.place)) return fail("--place needs a place name");
    } else if (a == "--date") {
      if (!value(date)) return fail("--date needs MM-DD");
    } else if (a == "--year") {
      if (!value(v)) return fail("--year needs a year from 1990 to 2100");
      std::optional<int> year = parseYear(v, error);
      if (!year) return fail(error);
      setPredictionYear(*year);
    } else if (a == "--adapter") {
      if (!value(v)) return fail("--adapter needs vga, ega or cga");
      std::optional<pc::Adapter> adapter = parseAdapter(v, error);
      if (!adapter) return fail(error);
      request.adapter = *adapter;
    } else if (a == "--hide-legend") {
      request.hideLegend = true;
    } else if (a == "--png") {
      if (!value(request.png) || request.png.empty()) return fail("--png needs a file name");
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (request.place.empty()) return fail("--place NAME is required");
  if (date.empty()) return fail("--date MM-DD is required");
  if (request.png.empty()) return fail("--png FILE is required");
  // The year may come after the date on the line, so the date is checked last.
  std::optional<MonthDay> monthDay = parseMonthDay(date, predictionYear(), error);
  if (!monthDay) return fail(error);
  request.month = monthDay->month - 1;
  request.day = monthDay->day;
  return 0;
}

}  // namespace

int runChart(const std::vector<std::string>& args) {
  ChartRequest request;
  if (int status = parseArgs(args, request)) return status;
  PlaceLookup lookup = lookupPlace(request.place);
  if (!lookup.found) return fail(lookup.error);

  AppState& state = app();
  state.regionIndex = static_cast<std::int16_t>(lookup.regionIndex);
  state.areaIndex = static_cast<std::int16_t>(lookup.areaIndex);
  state.placeIndex = static_cast<std::int16_t>(lookup.placeIndex);
  state.placeName = lookup.place.name;
  state.latitude = lookup.place.latitude;
  state.longitude = lookup.place.longitude;
  state.timeZone = lookup.place.timeZone;
  state.month = static_cast<std::uint16_t>(request.month);
  state.day = static_cast<std::uint16_t>(request.day);

  NullHost host;
  pc::installMachine(std::make_unique<pc::Machine>(host, pc::MachineConfig{.adapter = request.adapter}));
  int status = 0;
  try {
    ChartGraphics graphics;
    drawChartPicture(request.hideLegend);
    const pc::Display& display = pc::machine().display;
    std::string error;
    if (!pc::writeFramebufferPng(display.framebuffer(), display.mode(), request.png, error)) {
      std::cerr << "quillbrook chart: " << error << "\n";
      status = 1;
    }
  } catch (const GraphicsFailure& failure) {
    if (!failure.message.empty()) std::cout << failure.message << "\n";
    status = 1;
  }
  pc::installMachine(nullptr);
  return status;
}

}  // namespace qb::batch
