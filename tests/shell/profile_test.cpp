#include "shell/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/place.h"
#include "places/special_places.h"
#include "state/app_state.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

const std::string exampleProfile =
    "A U B  46 LPT1        LAT    LON  TimeZone \n"
    "........NAME........ ##,## ###,## ##\n"
    "Lake Spot            44,05  72,30  5\n"
    "Bass Cove            43,58  73,02 10\n";

const std::string heading =
    "A A A  46 LPT1        LAT    LON  TimeZone \n"
    "........NAME........ ##,## ###,## ##\n";

// Each test runs in a fresh directory of its own, the profile's home.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app() = AppState{};
    old_ = fs::current_path();
    char dir[] = "/tmp/profile_test_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static void write(const std::string& text) {
    std::ofstream(profileFileName, std::ios::binary) << text;
  }
  static std::string read() {
    std::ifstream in(profileFileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static ProfileLoad reload() {
    std::string problem;
    return loadProfile(placeDatabase, problem);
  }
  static void load(const std::string& text) {
    write(text);
    reload();
  }
  static bool save() {
    std::string note;
    return saveProfile(note);
  }
  fs::path old_, dir_;
};

TEST_F(ProfileTest, NoFileGivesDefaults) {
  app().printerModel = 7;
  app().specialPlaces.count = 3;
  reload();
  EXPECT_EQ(app().placeName, "Addison");
  EXPECT_EQ(app().areaName, "Addison A-F");
  EXPECT_EQ(app().printerModel, 46);
  EXPECT_EQ(app().outputPort, "LPT1");
  EXPECT_EQ(app().specialPlaces.count, 0);
}

TEST_F(ProfileTest, ExampleLoadsAndSavesByteForByte) {
  load(exampleProfile);
  EXPECT_EQ(app().regionIndex, 0);
  EXPECT_EQ(app().areaIndex, 20);
  EXPECT_EQ(app().placeIndex, 1);
  EXPECT_EQ(app().placeName, "Bass Cove");
  EXPECT_EQ(app().areaName, "'Special' Places");
  EXPECT_EQ(app().latitude, 4358);
  EXPECT_EQ(app().longitude, 7302);
  EXPECT_EQ(app().timeZone, 10);
  ASSERT_EQ(app().specialPlaces.count, 2);
  EXPECT_EQ(app().specialPlaces.slots[0].name, "Lake Spot");
  EXPECT_EQ(profileText(), exampleProfile);
  ASSERT_TRUE(save());
  EXPECT_EQ(read(), exampleProfile);
}

TEST_F(ProfileTest, CrLfLinesReadAsLf) {
  std::string crlf;
  for (char c : exampleProfile) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  load(crlf);
  EXPECT_EQ(app().placeName, "Bass Cove");
  EXPECT_EQ(app().outputPort, "LPT1");
  EXPECT_EQ(profileText(), exampleProfile);
}

TEST_F(ProfileTest, SettingsLineValidation) {
  struct Case {
    const char* line;
    int region, area, place, printer;
    const char* port;
  };
  const Case cases[] = {
      {"C U A 200 XYZ", 2, 0, 0, 46, "LPT1"},
      {"a A A  46 LPT1", 0, 0, 0, 46, "LPT1"},
      {"B C D 123 COM2        LAT", 1, 2, 3, 123, "COM2"},
      {"A A A 124 LPT2", 0, 0, 0, 46, "LPT2"},
      {"A A A  -1 LPT3", 0, 0, 0, 46, "LPT3"},
      {"A A A   0 COM4", 0, 0, 0, 0, "COM4"},
      {"A A A  46 DUMMY_OUT", 0, 0, 0, 46, "LPT1"},
      {"A A A  46 F../../x", 0, 0, 0, 46, "LPT1"},
      {"A A A  46 F0315.DAT", 0, 0, 0, 46, "F0315.DAT"},
      {"A A A  46 F0315.DATX", 0, 0, 0, 46, "F0315.DAT"},  // only 9 characters are read
      {"A A A  46 FABCD.DAT", 0, 0, 0, 46, "LPT1"},
      {"A A A  46 COM5", 0, 0, 0, 46, "LPT1"},
      {"A A A  46 lpt1", 0, 0, 0, 46, "LPT1"},
      {"A A A  46 C", 0, 0, 0, 46, "LPT1"},
      {"A A A 99999999999999999999 COM1", 0, 0, 0, 46, "COM1"},
      {"AUB 7COM3", 0, 20, 1, 7, "COM3"},  // a blank in the pattern matches none too
      // Fields the line does not hold keep their defaults.
      {"B", 1, 0, 0, 46, "LPT1"},
      {"B L C", 1, 11, 0, 46, "LPT1"},  // region 1's special area holds 2 places
      {"B M C", 1, 0, 2, 46, "LPT1"},   // area M is beyond region 1's special area L
      {"A A A  x COM1", 0, 0, 0, 46, "LPT1"},
      {"A C E  12", 0, 2, 4, 12, "LPT1"},
      {"", 0, 0, 0, 46, "LPT1"},
      {"\xff\x01\x80 \t 50 \x1b\x1b", 0, 0, 0, 50, "LPT1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    app() = AppState{};
    load(std::string(c.line) + "\n" + "........NAME........ ##,## ###,## ##\n" +
         "Lake Spot            44,05  72,30  5\n" + "Bass Cove            43,58  73,02 10\n");
    EXPECT_EQ(app().regionIndex, c.region);
    EXPECT_EQ(app().areaIndex, c.area);
    EXPECT_EQ(app().placeIndex, c.place);
    EXPECT_EQ(app().printerModel, c.printer);
    EXPECT_EQ(app().outputPort, c.port);
  }
}

TEST_F(ProfileTest, PlaceLineValidation) {
  struct Case {
    const char* line;
    bool taken;
    const char* name = "";
    DegMin latitude = 0, longitude = 0;
    int zone = 0;
  };
  const Case cases[] = {
      {"Lake Spot            44,05  72,30  5", true, "Lake Spot", 4405, 7230, 5},
      {"   Padded Name      44,05  72,30 10", true, "Padded Name", 4405, 7230, 10},
      {"Dots.......... .... 42,00  74,00  7", true, "Dots.......... ....", 4200, 7400, 7},
      {"Odd Minutes          44,75  73,99  5", true, "Odd Minutes", 4475, 7399, 5},
      {"No Blanks           44,5 72,3 6  trailing", true, "No Blanks", 4405, 7203, 6},
      {"Tab\tInside          +44,05  72,30  5", true, "Tab Inside", 4405, 7230, 5},
      {"Zone Four            44,05  72,30  4", false},
      {"Zone Eleven          44,05  72,30 11", false},
      {"Too North            46,30  72,30  5", false},
      {"Too East             44,05  70,59  5", false},
      {"Negative            -44,05  72,30  5", false},
      {"Negative Minutes     44,-5  72,30  5", true, "Negative Minutes", 4395, 7230, 5},
      {"No Zone              44,05  72,30", false},
      {"No Comma             44 05  72,30  5", false},
      {"Blank Before Comma   44 ,05  72,30  5", false},
      {"Huge                 99999999999999,0 72,30 5", false},
      {"Short 44,05 72,30 5", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    app() = AppState{};
    load(heading + c.line + "\n" + "Sentinel             44,00  73,00  5\n");
    const SpecialPlaceList& list = app().specialPlaces;
    ASSERT_EQ(list.count, c.taken ? 2 : 1);
    EXPECT_EQ(list.slots[list.count - 1].name, "Sentinel");
    if (c.taken) {
      EXPECT_EQ(list.slots[0].name, c.name);
      EXPECT_EQ(list.slots[0].latitude, c.latitude);
      EXPECT_EQ(list.slots[0].longitude, c.longitude);
      EXPECT_EQ(list.slots[0].timeZone, c.zone);
    }
  }
}

TEST_F(ProfileTest, Only21PlacesAreTaken) {
  std::string text = heading;
  for (int i = 0; i < 22; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "Place %-14d 44,%02d  72,30  5\n", i, i);
    text += line;
  }
  load(text);
  ASSERT_EQ(app().specialPlaces.count, 21);
  EXPECT_EQ(app().specialPlaces.slots[20].name, "Place 20");
}

TEST_F(ProfileTest, SpecialSelectionNeedsItsPlace) {
  load(
      "A U F  46 LPT1\n........NAME........ ##,## ###,## ##\n"
      "One                  44,05  72,30  5\nTwo                  44,05  72,30  5\n"
      "Three                44,05  72,30  5\n");
  EXPECT_EQ(app().areaIndex, 20);
  EXPECT_EQ(app().placeIndex, 0);
  EXPECT_EQ(app().placeName, "One");

  load("B L A  46 LPT1\n........NAME........ ##,## ###,## ##\n");
  EXPECT_EQ(app().regionIndex, 1);
  EXPECT_EQ(app().areaIndex, 0);
  EXPECT_EQ(app().placeIndex, 0);
  EXPECT_EQ(app().placeName, "Beanville");
}

// The picker offers a special place whatever its name (a leading '#' or '-' gets a blank before
// it), so a place the user chose there is the current place again at the next start.
TEST_F(ProfileTest, SelectionOfAnyListedNameIsKept) {
  const std::string places =
      "........NAME........ ##,## ###,## ##\n"
      "First                44,05  72,30  5\n"
      "#Hidden              44,15  72,30  6\n"
      "-Dashed              44,25  72,30  7\n";
  load("A U B  46 LPT1\n" + places);
  EXPECT_EQ(app().placeIndex, 1);
  EXPECT_EQ(app().placeName, "#Hidden");
  EXPECT_EQ(app().latitude, 4415);

  load("C M C  46 LPT1\n" + places);
  EXPECT_EQ(app().regionIndex, 2);
  EXPECT_EQ(app().areaIndex, 12);
  EXPECT_EQ(app().placeIndex, 2);
  EXPECT_EQ(app().placeName, "-Dashed");
  EXPECT_EQ(app().timeZone, 7);
}

TEST_F(ProfileTest, HostileFilesEndInValidState) {
  std::string garbage;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 100000; ++i) {
    seed = seed * 1103515245 + 12345;
    garbage += static_cast<char>(seed >> 24);
  }
  const std::string cases[] = {
      garbage,
      std::string(10 * 1024 * 1024, 'B'),                    // one 10 MB line
      heading + std::string(5000, ' ') + "44,05 72,30 5\n",  // a 5,000-character line
      heading + std::string(5000, 'x') + "\n" + std::string(9 * 1024 * 1024, '\n'),
      std::string("A A A  46 LPT1"),  // no line end, no heading
      std::string("\n\n\n"),
  };
  for (const std::string& text : cases) {
    app() = AppState{};
    load(text);
    const AppState& s = app();
    EXPECT_GE(s.regionIndex, 0);
    EXPECT_LT(s.regionIndex, 3);
    EXPECT_FALSE(s.placeName.empty());
    EXPECT_LE(s.printerModel, 123);
    EXPECT_TRUE(isValidOutputPort(s.outputPort)) << s.outputPort;
    EXPECT_LE(s.specialPlaces.count, 21);
  }
}

TEST_F(ProfileTest, SaveThenLoadGivesBackTheSame) {
  app().regionIndex = 2;
  app().areaIndex = 12;
  app().placeIndex = 2;
  app().printerModel = 123;
  app().outputPort = "F1231.DAT";
  const char* names[] = {
      "....................",          "  Leading Blanks", "Line\nBreak\r", "Twenty characters ok",
      "Longer than twenty characters", "Nul\0Byte"};
  for (const char* name : names) addSpecialPlace(app().specialPlaces, {name, 4630, 7100, 10});
  app().specialPlaces.slots[5].name = std::string("Nul\0Byte", 8);  // written straight in
  addSpecialPlace(app().specialPlaces, {"In State", 4459, 7400, 6});
  const SpecialPlaceList before = app().specialPlaces;
  ASSERT_TRUE(save());

  // 4630 lies beyond the state: such places stay for the run but are dropped at the next load.
  app() = AppState{};
  reload();
  ASSERT_EQ(app().specialPlaces.count, 1);
  EXPECT_EQ(app().specialPlaces.slots[0].name, "In State");
  EXPECT_EQ(app().regionIndex, 2);
  EXPECT_EQ(app().areaIndex, 12);
  EXPECT_EQ(app().placeIndex, 0);  // special place 2 is gone
  EXPECT_EQ(app().placeName, "In State");
  EXPECT_EQ(app().printerModel, 123);
  EXPECT_EQ(app().outputPort, "F1231.DAT");

  app() = AppState{};
  for (int i = 0; i < before.count; ++i) {
    SpecialPlace place = before.slots[i];
    place.latitude = 4400;
    addSpecialPlace(app().specialPlaces, place);
  }
  app().areaIndex = 20;
  app().placeIndex = 3;
  const SpecialPlaceList saved = app().specialPlaces;
  ASSERT_TRUE(save());
  app() = AppState{};
  reload();
  ASSERT_EQ(app().specialPlaces.count, saved.count);
  for (int i = 0; i < saved.count; ++i) {
    EXPECT_EQ(app().specialPlaces.slots[i].name, saved.slots[i].name);
    EXPECT_EQ(app().specialPlaces.slots[i].latitude, saved.slots[i].latitude);
    EXPECT_EQ(app().specialPlaces.slots[i].longitude, saved.slots[i].longitude);
    EXPECT_EQ(app().specialPlaces.slots[i].timeZone, saved.slots[i].timeZone);
  }
  EXPECT_EQ(app().placeName, "Twenty characters ok");
  EXPECT_EQ(app().specialPlaces.slots[2].name, "Line Break");
  EXPECT_EQ(app().specialPlaces.slots[4].name, "Longer than twenty c");
  EXPECT_EQ(app().specialPlaces.slots[5].name, "Nul Byte");
}

TEST_F(ProfileTest, WritingNeverTruncatesTheOldProfile) {
  write(exampleProfile);
  ::chmod(profileFileName, 0640);
  EXPECT_TRUE(profileWritable());
  EXPECT_EQ(read(), exampleProfile);

  reload();
  app().printerModel = 3;
  ASSERT_TRUE(save());
  EXPECT_EQ(read().substr(0, 9), "A U B   3");
  struct stat st;
  ASSERT_EQ(::stat(profileFileName, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Nothing is left beside the profile.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, UnwritablePlaceIsReported) {
  fs::create_directory(profileFileName);  // the name is taken by something else
  EXPECT_FALSE(profileWritable());
  EXPECT_FALSE(save());
  EXPECT_TRUE(fs::is_directory(profileFileName));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  fs::path gone = dir_ / "gone";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);  // a directory that no longer exists takes no files, even for root
  EXPECT_FALSE(profileWritable());
  EXPECT_FALSE(save());
  fs::current_path(dir_);
}

// A pipe or a device in the profile's place is neither waited on nor read without end, and
// never replaced by a file: it may be the system's own (--profile /dev/null).
TEST_F(ProfileTest, APipeOrDeviceIsNeitherReadNorReplaced) {
  ::alarm(10);  // a read that blocks or never ends fails the test instead of hanging it
  std::vector<std::pair<std::string, mode_t>> nodes = {{"pipe", S_IFIFO | 0600}};
  if (::geteuid() == 0) nodes.push_back({"zeros", S_IFCHR | 0600});  // as /dev/zero is
  for (const auto& [name, mode] : nodes) {
    SCOPED_TRACE(name);
    ASSERT_EQ(::mknod(profileFileName, mode, ::makedev(1, 5)), 0);
    app().printerModel = 3;
    reload();
    EXPECT_EQ(app().printerModel, 46);  // the defaults, as without a profile
    EXPECT_FALSE(profileWritable());
    EXPECT_FALSE(save());
    struct stat st;
    ASSERT_EQ(::lstat(profileFileName, &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, mode & S_IFMT);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    fs::remove(profileFileName);
  }
  ::alarm(0);
}

// A profile with something loading could not use (here a special place beyond the state and
// a printer that does not exist) is kept once as NAME.bak, with its permissions, before the
// first save replaces it; the note says so. A later save, or one over a profile that loaded
// whole, leaves the .bak alone.
TEST_F(ProfileTest, AProfileThatDidNotLoadWholeIsKeptOnceAsBak) {
  const std::string partly = heading + "Far Away             46,30  72,30  5\n";
  const struct {
    std::string text;
    ProfileLoad load;
  } cases[] = {
      {exampleProfile, ProfileLoad::whole},
      {"", ProfileLoad::whole},
      // CR LF line ends and no blank after "TimeZone" (an editor's doing) lose nothing.
      {"A U B  46 LPT1        LAT    LON  TimeZone\r\n........NAME........ ##,## ###,## ##\r\n"
       "Lake Spot            44,05  72,30  5\r\nBass Cove            43,58  73,02 10\r\n",
       ProfileLoad::whole},
      {partly, ProfileLoad::partly},
      {"A A A 200 LPT1        LAT    LON  TimeZone \n" + heading.substr(heading.find('\n') + 1),
       ProfileLoad::partly},
      {"garbage\n", ProfileLoad::partly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    EXPECT_EQ(reload(), c.load);
    std::string note;
    ASSERT_TRUE(saveProfile(note));
    const std::string bak = std::string(profileFileName) + ".bak";
    if (c.load == ProfileLoad::whole) {
      EXPECT_EQ(note, "");
      EXPECT_FALSE(fs::exists(bak));
    } else {
      EXPECT_EQ(note, (dir_ / profileFileName).string() + " did not load whole: its earlier " +
                          "content is kept in " + (dir_ / bak).string());
      std::ifstream in(bak, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
      EXPECT_TRUE(save());  // the next save has nothing more to keep
      fs::remove(bak);
    }
  }

  // An existing .bak is left as it is, even a link; the profile is saved all the same.
  fs::create_symlink("elsewhere", std::string(profileFileName) + ".bak");
  write(partly);
  ::chmod(profileFileName, 0600);
  EXPECT_EQ(reload(), ProfileLoad::partly);
  std::string note;
  ASSERT_TRUE(saveProfile(note));
  EXPECT_NE(note.find(".bak, kept from before, is left as it was"), std::string::npos) << note;
  EXPECT_TRUE(fs::is_symlink(std::string(profileFileName) + ".bak"));
  EXPECT_FALSE(fs::exists("elsewhere"));
  EXPECT_EQ(read(), heading);
  fs::remove(std::string(profileFileName) + ".bak");
  if (::geteuid() == 0) {  // another user's link in a shared folder is said to be no copy
    fs::create_symlink("elsewhere", std::string(profileFileName) + ".bak");
    ASSERT_EQ(::lchown((std::string(profileFileName) + ".bak").c_str(), 4242, 4242), 0);
    ASSERT_EQ(::chmod(".", 01777), 0);
    write(partly);
    reload();
    ASSERT_TRUE(saveProfile(note));
    EXPECT_NE(note.find("could not be kept in " + (dir_ / profileFileName).string() +
                        ".bak (not following another user's link in a shared folder)"),
              std::string::npos)
        << note;
    EXPECT_FALSE(fs::exists("elsewhere"));
    ASSERT_EQ(::chmod(".", 0700), 0);
    fs::remove(std::string(profileFileName) + ".bak");
  }
  write(partly);
  reload();
  ASSERT_TRUE(save());
  struct stat st;
  ASSERT_EQ(::stat((std::string(profileFileName) + ".bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // as private as the profile was
}

// A file larger than any profile is neither read (which would take seconds) nor replaced.
TEST_F(ProfileTest, AProfileLargerThanOneMegabyteIsRefusedAndLeftAsItIs) {
  const std::string large = exampleProfile + std::string(1 << 20, '\n');
  write(large);
  std::string problem;
  EXPECT_EQ(loadProfile(placeDatabase, problem), ProfileLoad::refused);
  EXPECT_EQ(problem, "larger than 1 MB");
  EXPECT_EQ(app().printerModel, 46);  // the defaults
  EXPECT_EQ(read(), large);
}

}  // namespace
}  // namespace qb
