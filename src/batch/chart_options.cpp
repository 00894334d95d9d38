#include "batch/private/chart_options.h"

#include <cstdlib>
#include <string>

#include "batch/named_choices.h"
#include "chart/best_band.h"

namespace qb::batch {

namespace {

constexpr std::string_view chartDateHelp =
    "  --date D            one date: MM-DD, YYYY-MM-DD or today\n"
    "  --year YYYY         the year of an MM-DD date, 1990 to 2100 (default: this\n"
    "                      year)\n";
constexpr std::string_view adapterHelp =
    "  --adapter A         the graphics adapter whose picture is drawn: vga (the\n"
    "                      default), ega or cga\n"
    "  --best              a band below the chart with the best periods of its two\n"
    "                      days, their stars, ratings and reasons\n";

std::string positionName(DegMin latitude, DegMin longitude) {
  return std::to_string(std::abs(latitude)) + (latitude < 0 ? "S " : "N ") +
         std::to_string(std::abs(longitude)) + (longitude < 0 ? "E" : "W");
}

}  // namespace

Options chartOptions(ChartOptions& options) {
  Options all = placeDateOptions(options.placeDate,
                                 {"--place", "--at", "--profile", "--date", "--year", "--edition"});
  all.push_back(
      {"--adapter", "--adapter needs vga, ega or cga", [&options](const std::string& value) {
         std::string error;
         const std::optional<pc::Adapter> adapter = parseAdapter(value, error);
         if (adapter) options.adapter = *adapter;
         return error;
       }});
  all.push_back({"--best", "", [&options](const std::string&) {
                   options.bestBand = true;
                   return std::string();
                 }});
  return all;
}

std::vector<std::string_view> chartUsage(std::string_view head, std::string_view own,
                                         std::string_view more) {
  return {head, placeHelp, atHelp, chartDateHelp, editionHelp, adapterHelp, own, more};
}

pc::Framebuffer drawChart(const ChartRequest& request, bool bestBand) {
  if (bestBand) return drawChartWithBestBand(request);
  drawChartPicture(request);
  return pc::machine().display.framebuffer();
}

std::optional<ChartRequest> applyChartOptions(const ChartOptions& options, const Context& context,
                                              std::string& error) {
  if (options.placeDate.date.empty()) {
    error = "--date D is required (MM-DD, YYYY-MM-DD or today)";
    return std::nullopt;
  }
  PlaceDates placeDates;
  if (!resolvePlaceDates(options.placeDate, context.calendar, placeDates, error))
    return std::nullopt;
  // A position given with --at is named on the chart by itself: "4416N 7235W".
  Place& place = placeDates.place;
  if (place.name.empty()) place.name = positionName(place.latitude, place.longitude);
  return ChartRequest{place, placeDates.dates.front(), false, context.zone};
}

}  // namespace qb::batch
