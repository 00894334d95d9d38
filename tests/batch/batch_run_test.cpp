// A command run in the process, as the web server runs one: its bytes on the stream it is
// given, whatever the process's own output is, and its clock and zone from its run settings
// rather than from the environment.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "scratch_directory.h"

namespace qb {
namespace {

class BatchRun : public testing::ScratchDirectory {
 protected:
  // 15 June 1994, 12:00 UTC.
  static constexpr std::int64_t june1994 = 771681600;

  struct Run {
    int status;
    std::string out, err;
  };
  static Run run(std::vector<std::string> args, const char* zone = "EST5EDT") {
    std::ostringstream out, err;
    const int status = batch::run(args, out, err, {pc::parseTimeZone(zone), june1994});
    return {status, out.str(), err.str()};
  }
};

TEST_F(BatchRun, PicturesAndPrintJobsSentToTheStream) {
  const std::vector<std::string> chart = {"--place", "Montpelier", "--date", "05-21"};
  const auto with = [&](const char* command, std::vector<std::string> own) {
    std::vector<std::string> args{command};
    args.insert(args.end(), chart.begin(), chart.end());
    args.insert(args.end(), own.begin(), own.end());
    return args;
  };
  ASSERT_EQ(run(with("chart", {"--png", "chart.png"})).status, 0);
  const Run png = run(with("chart", {"--png", "-"}));
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, readFile("chart.png"));

  ASSERT_EQ(run(with("print", {"--printer", "56", "--out", "page.prn"})).status, 0);
  const Run job = run(with("print", {"--printer", "56", "--out", "-"}));
  EXPECT_EQ(job.status, 0) << job.err;
  EXPECT_FALSE(job.out.empty());
  EXPECT_EQ(job.out, readFile("page.prn"));
}

TEST_F(BatchRun, ClockAndZoneComeFromTheSettings) {
  setEnv("TZ", "PST8PDT");  // never read by a command run in the process
  const std::vector<std::string> april3 = {"events", "--at", "4416,7235", "--date", "04-03"};
  // The year of a date without one and "today" are the settings' clock's.
  EXPECT_EQ(run(april3).out.substr(0, 17), "1994-04-03\t6.4707");  // daylight time from then on
  EXPECT_EQ(run(april3, "EST5").out.substr(0, 17), "1994-04-03\t5.4707");
  EXPECT_EQ(run({"events", "--at", "4416,7235", "--date", "today"}).out.substr(0, 11),
            "1994-06-15\t");
  const Run best = run({"best", "--place", "Montpelier", "--date", "06-15", "--json"}, "EST5");
  EXPECT_NE(best.out.find("-05:00\""), std::string::npos) << best.out;
  EXPECT_EQ(best.out.find("-04:00\""), std::string::npos) << best.out;
}

TEST_F(BatchRun, AnUnknownCommandIsRefused) {
  const Run r = run({"evnts"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("quillbrook: unknown command 'evnts' (events, best", 0), 0u) << r.err;
}

}  // namespace
}  // namespace qb
