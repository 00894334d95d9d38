#pragma once
// What the server answers: the page at /, and the batch commands' output for the same query at
// each endpoint, with the commands' option names as the query's parameters.
#include <ctime>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "pc/time_zone.h"
#include "serve/http_server.h"
#include "serve/query.h"

namespace qb::serve {

// A batch command run in the process: its words (the command's name first), the clock (seconds
// since 1970), its standard output and error; returns its exit status (0 done, 2 a bad request).
using BatchRun = std::function<int(std::span<const std::string> args, std::time_t now,
                                   std::ostream& out, std::ostream& err)>;

struct BatchResult {
  int status;
  std::string out, err;
};

// A feed asked without dates covers today and this many days after it.
inline constexpr int feedDaysAfter = 30;
// The most dates a request may ask for.
inline constexpr long maxDates = 400;

class Site {
 public:
  // edition: the one a query names none; common: words every command gets (--profile FILE);
  // zone: the commands' clock rule, by which today and its midnight are reckoned.
  Site(BatchRun run, std::string edition, std::vector<std::string> common,
       std::function<std::time_t()> clock, pc::TimeZoneSetting zone = {});

  HttpReply answer(const HttpRequest& request);

  // One command with the query's options. Commands run side by side on the pool's threads: a
  // picture is drawn on a machine of its thread's own.
  BatchResult runBatch(const char* command, const std::vector<std::string>& options,
                       const std::string& edition);

  std::time_t now() const { return clock_(); }
  const pc::TimeZoneSetting& zone() const { return zone_; }
  const std::string& edition() const { return edition_; }

 private:
  HttpReply endpoint(const Query& query);

  BatchRun run_;
  std::string edition_;
  std::vector<std::string> common_;
  std::function<std::time_t()> clock_;
  pc::TimeZoneSetting zone_;
};

// The served calendar's DTSTAMP on every event: the given instant (seconds since 1970, UTC).
std::string stampedCalendar(std::string calendar, std::time_t stamp);

}  // namespace qb::serve
