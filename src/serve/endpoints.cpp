#include "serve/endpoints.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "batch/dates.h"
#include "serve/private/day_count.h"
#include "serve/private/page.h"

namespace qb::serve {

namespace {

// Which dates an endpoint's command covers when the query names none.
enum class Dates {
  range,  // a feed: today and the next feedDaysAfter days
  day,    // today
  month,  // this month, as the command chooses it
};

struct Endpoint {
  std::string_view path;
  const char* command;
  std::vector<std::string> format;
  const char* contentType;
  Dates dates;
};

const std::vector<Endpoint>& endpointTable() {
  static const std::vector<Endpoint> table = {
      {"/events.json", "events", {"--json"}, "application/json", Dates::range},
      {"/best.json", "best", {"--json"}, "application/json", Dates::range},
      {"/best.ics", "best", {"--ics"}, "text/calendar; charset=utf-8", Dates::range},
      // The lines, where --days (days=1) gives one a date.
      {"/best.txt", "best", {}, "text/tab-separated-values; charset=utf-8", Dates::range},
      {"/tides.json", "tides", {"--json"}, "application/json", Dates::range},
      {"/month.json", "month", {"--json"}, "application/json", Dates::month},
      {"/month.png", "month", {"--png", "-"}, "image/png", Dates::month},
      {"/chart.png", "chart", {"--png", "-"}, "image/png", Dates::day},
  };
  return table;
}

// The query's parameters: the commands' options of the same names. A flag is given as 1 (and
// left out as 0).
struct Parameter {
  std::string_view name;
  bool flag = false;
};
constexpr Parameter parameters[] = {{"place"},   {"at"},    {"date"},      {"from"},      {"to"},
                                    {"year"},    {"month"}, {"top"},       {"min-stars"}, {"alarm"},
                                    {"station"}, {"units"}, {"days", true}};

HttpReply errorReply(int status, const std::string& message) {
  HttpReply reply;
  reply.status = status;
  reply.body = message.ends_with('\n') ? message : message + "\n";
  reply.cacheControl = "no-cache";
  return reply;
}

// The dates the query names as the command reads them, for the bound on their count and the
// calendar's stamp; nothing when they are no dates, which the command then refuses in its words.
std::optional<batch::DateRange> namedDates(const Query& query, Day today) {
  std::string ignored;
  const std::optional<std::string> yearText = query.get("year");
  const std::optional<int> year = yearText ? batch::parseYear(*yearText, ignored) : std::nullopt;
  if (yearText && !year) return std::nullopt;
  const batch::Calendar calendar{{today.year, today.month, today.day},
                                 std::clamp(today.year, 1990, 2100)};
  return batch::resolveDateRange(query.get("date").value_or(""), query.get("from").value_or(""),
                                 query.get("to").value_or(""), year, calendar, ignored);
}

// What a query asks a command for.
struct CommandLine {
  std::vector<std::string> options;
  std::string edition;   // the query's, else empty
  bool rolling = false;  // whether the answer follows the clock's date
  Day first{};           // the first date it covers
};

// The command's words for a query: its options, the dates a feed or a picture covers when it
// names none, the format; whether the answer follows the clock's date. False with the reason in
// error for a parameter no command takes or too many dates.
bool commandLineOf(const Query& query, const Endpoint& endpoint, Day today, CommandLine& line,
                   std::string& error) {
  for (const auto& [name, value] : query.parameters) {
    if (value.empty()) continue;
    if (name == "edition") {
      line.edition = value;
      continue;
    }
    const Parameter* p = nullptr;
    for (const Parameter& candidate : parameters)
      if (candidate.name == name) p = &candidate;
    if (!p) {
      error = "unknown query parameter '" + name.substr(0, 40) + "'";
      return false;
    }
    if (p->flag) {
      if (value != "0" && value != "1") {
        error = "query parameter '" + name + "' is 0 or 1";
        return false;
      }
      if (value == "1") line.options.push_back("--" + name);
      continue;
    }
    if (value.starts_with("--")) {  // a value, never an option of its own
      error = "malformed query parameter '" + name + "'";
      return false;
    }
    line.options.push_back("--" + name);
    line.options.push_back(value == "today" ? isoDay(today) : value);
    line.rolling = line.rolling || value == "today";
  }
  const std::string date = query.get("date").value_or(""), from = query.get("from").value_or(""),
                    to = query.get("to").value_or("");
  const bool dated = !date.empty() || !from.empty() || !to.empty();
  if (!dated && endpoint.dates == Dates::range) {
    line.options.insert(line.options.end(),
                        {"--from", isoDay(today), "--to", isoDay(addDays(today, feedDaysAfter))});
    line.rolling = true;
  } else if (!dated && endpoint.dates == Dates::day) {
    line.options.insert(line.options.end(), {"--date", isoDay(today)});
    line.rolling = true;
  } else if (endpoint.dates == Dates::month && !query.get("month")) {
    line.rolling = true;
  }
  // Dates that name no year lie in this one, which moves on at New Year.
  const std::string texts[] = {date, from, to, query.get("month").value_or("")};
  if (!query.get("year") && std::ranges::none_of(texts, batch::dateHasYear) &&
      std::ranges::any_of(texts, [](const std::string& text) { return !text.empty(); }))
    line.rolling = true;
  line.first = today;
  if (const std::optional<batch::DateRange> range =
          dated ? namedDates(query, today) : std::nullopt) {
    line.first = {range->first.year, range->first.month, range->first.day};
    const Day last{range->last.year, range->last.month, range->last.day};
    if (dayNumber(last) - dayNumber(line.first) + 1 > maxDates) {
      error = "a range of at most " + std::to_string(maxDates) + " dates";
      return false;
    }
  }
  line.options.insert(line.options.end(), endpoint.format.begin(), endpoint.format.end());
  return true;
}

}  // namespace

Site::Site(BatchRun run, std::string edition, std::vector<std::string> common,
           std::function<std::time_t()> clock, pc::TimeZoneSetting zone)
    : run_(std::move(run)),
      edition_(std::move(edition)),
      common_(std::move(common)),
      clock_(std::move(clock)),
      zone_(zone) {}

BatchResult Site::runBatch(const char* command, const std::vector<std::string>& options,
                           const std::string& edition) {
  std::vector<std::string> args{command};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"--edition", edition.empty() ? edition_ : edition});
  args.insert(args.end(), common_.begin(), common_.end());
  std::ostringstream out, err;
  const int status = run_(args, clock_(), out, err);
  return {status, out.str(), err.str()};
}

HttpReply Site::answer(const HttpRequest& request) {
  // The absolute form a proxy may send (http://host/path?query) names the same page.
  std::string target = request.target;
  if (target.starts_with("http://") || target.starts_with("https://")) {
    const std::size_t path = target.find('/', target.find("//") + 2);
    target = path == std::string::npos ? "/" : target.substr(path);
  }
  std::string error;
  const std::optional<Query> query = parseQuery(target, error);
  if (!query) return errorReply(400, error);
  if (query->path == "/") return pageReply(*this, *query, request.host);
  return endpoint(*query);
}

HttpReply Site::endpoint(const Query& query) {
  const Endpoint* endpoint = nullptr;
  for (const Endpoint& e : endpointTable())
    if (e.path == query.path) endpoint = &e;
  if (!endpoint) return errorReply(404, "no such page: " + query.path.substr(0, 80));

  const std::time_t now = clock_();
  CommandLine line;
  if (std::string error; !commandLineOf(query, *endpoint, localDay(now, zone_), line, error))
    return errorReply(400, error);
  BatchResult result = runBatch(endpoint->command, line.options, line.edition);
  // The command's reason, without the hint at its --help that follows it on a command line.
  if (result.status == 2) return errorReply(400, result.err.substr(0, result.err.find('\n')));
  if (result.status != 0) return errorReply(500, result.err);

  HttpReply reply;
  reply.contentType = endpoint->contentType;
  reply.body = std::move(result.out);
  if (endpoint->path == "/best.ics")
    reply.body = stampedCalendar(std::move(reply.body), dayNumber(line.first) * 86400L);
  reply.tagged = true;
  // An answer for named dates never changes; one that follows the clock changes at midnight.
  reply.cacheControl =
      "public, max-age=" + std::to_string(line.rolling ? secondsToMidnight(now, zone_) : 86400L);
  return reply;
}

std::string stampedCalendar(std::string calendar, std::time_t stamp) {
  std::tm utc{};
  gmtime_r(&stamp, &utc);
  char text[24];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  const std::string key = "\r\nDTSTAMP:";
  for (std::size_t at = calendar.find(key); at != std::string::npos;
       at = calendar.find(key, at + key.size())) {
    const std::size_t valueAt = at + key.size();
    const std::size_t end = calendar.find("\r\n", valueAt);
    if (end == std::string::npos) break;
    calendar.replace(valueAt, end - valueAt, text);
  }
  return calendar;
}

}  // namespace qb::serve
