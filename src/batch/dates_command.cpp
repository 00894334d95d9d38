#include "batch/private/dates_command.h"

#include <utility>

namespace qb::batch {

int readDatesRequest(const DatesCommand& command, Args args, const Context& context,
                     DatesRequest& request, Options own) {
  PlaceDateOptions placeDate;
  Options options = placeDateOptions(placeDate);
  append(options, lineOptions(request.lines));
  const auto format = [&request](DatesFormat wanted) {
    return [&request, wanted](const std::string&) {
      if (request.format != DatesFormat::lines && request.format != wanted)
        return std::string("give --json or --ics, not both");
      request.format = wanted;
      return std::string();
    };
  };
  options.push_back({"--json", "", format(DatesFormat::json)});
  if (command.ics) options.push_back({"--ics", "", format(DatesFormat::ics)});
  append(options, std::move(own));

  if (const int status = readCommandLine(
          context, command.name, args, options,
          {command.usageHead, placeHelp, atHelp, datesHelp, editionHelp, command.ownHelp}))
    return status;
  std::string error;
  if (request.format != DatesFormat::lines && (request.lines.header || request.lines.timesGiven))
    return commandError(context, command.name,
                        std::string("--header and --times are for the tab-separated lines, not ") +
                            (command.ics ? "--json or --ics" : "--json"));
  if (!resolvePlaceDates(placeDate, context.calendar, request.placeDates, error))
    return commandError(context, command.name, error);
  request.edition = placeDate.edition;
  return 0;
}

}  // namespace qb::batch
