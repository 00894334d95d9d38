#include "places/dialogs/place_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "common/place.h"
#include "frontend/headless/headless_host.h"
#include "headless_machine.h"
#include "places/dialogs/current_place.h"
#include "places/place_database.h"
#include "places/special_places.h"
#include "screen/menus.h"
#include "screen/mouse_setup.h"
#include "screen/windows.h"
#include "state/app_state.h"

namespace qb {
namespace {

struct Selection {
  int region, area, place;
  bool operator==(const Selection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Selection& s) {
  return out << "(" << s.region << ", " << s.area << ", " << s.place << ")";
}

class PlaceDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }

  // A fresh state with Addison, the first place, as the current place.
  static void reset() {
    app() = AppState{};
    resolveCurrentPlace(placeDatabase);
  }

  static void select(Selection s) {
    app().regionIndex = static_cast<std::int16_t>(s.region);
    app().areaIndex = static_cast<std::int16_t>(s.area);
    app().placeIndex = static_cast<std::int16_t>(s.place);
    resolveCurrentPlace(placeDatabase);
  }
  static Selection selection() { return {app().regionIndex, app().areaIndex, app().placeIndex}; }
  static void addPlace(const char* name, DegMin latitude, DegMin longitude, int timeZone = 5) {
    ASSERT_TRUE(addSpecialPlace(app().specialPlaces,
                                {name, latitude, longitude, static_cast<std::int16_t>(timeZone)}));
  }
  // Runs a dialog on a fresh headless machine; the script must be used up exactly and the
  // dialog must leave no window open. Returns whether the dialog reported a changed place.
  static bool run(bool (*dialog)(const PlaceDatabase&), const char* script) {
    headless::HeadlessHost& host = testing::installHeadlessMachine(script);
    setupMouse(0x55);
    setMenuColors(0x70, 0x6E, 0x4E);
    bool changed = false;
    EXPECT_NO_THROW(changed = dialog(placeDatabase)) << script;
    EXPECT_EQ(host.remaining(), 0u) << script;
    EXPECT_EQ(topWindow(), -1) << script;
    return changed;
  }
};

// Enter picks the highlighted place, so the selection afterwards tells which item the picker
// highlighted after each walk.
TEST_F(PlaceDialogsTest, PickerKeepsItsWorkingPositions) {
  struct Case {
    Selection start;
    const char* keys;
    Selection picked;
  } cases[] = {
      {{0, 7, 5}, "<Left><Down><Right><Enter>", {0, 8, 5}},   // same position, next area
      {{0, 7, 22}, "<Left><Down><Right><Enter>", {0, 8, 0}},  // 20 places only: the first
      {{0, 3, 0}, "<Left><Left><Down><Right><Right><Enter>", {1, 3, 0}},   // same area position
      {{0, 15, 0}, "<Left><Left><Down><Right><Right><Enter>", {1, 0, 0}},  // region 1 has 11
      {{1, 11, 0}, "<Enter>", {1, 0, 0}},  // special area without places: first area at once
      {{2, 0, 0}, "<Left><Up><Right><Enter>", {2, 11, 0}},  // the empty special item is skipped
      {{1, 4, 2}, "<Right><Right><Enter>", {1, 4, 2}},      // Right at the place level: nothing
      {{1, 4, 2}, "<Left><Left><Left><Right><Right><Enter>", {1, 4, 2}},  // Left at the top too
      {{0, 0, 0}, "<Down><Up>C", {0, 0, 2}},                              // a letter picks at once
  };
  for (const Case& c : cases) {
    reset();
    select(c.start);
    run(pickPlace, c.keys);
    EXPECT_EQ(selection(), c.picked) << c.keys << " from " << c.start;
  }
}

TEST_F(PlaceDialogsTest, PickerEscapeChangesNothing) {
  for (const char* keys :
       {"<Esc>", "<Left><Esc>", "<Left><Left><Down><Esc>", "<Down><MouseRight>"}) {
    select({1, 4, 2});
    EXPECT_FALSE(run(pickPlace, keys)) << keys;
    EXPECT_EQ(selection(), (Selection{1, 4, 2})) << keys;
    EXPECT_EQ(app().placeName, "Barton") << keys;
  }
}

TEST_F(PlaceDialogsTest, PickerChoosesSpecialPlaces) {
  addPlace("Lake Spot", 4405, 7230);
  addPlace("Bass Cove", 4358, 7302, 10);
  EXPECT_TRUE(run(pickPlace, "<Left><Left><Up><Right><Up><Right><Down><Enter>"));
  EXPECT_EQ(selection(), (Selection{2, 12, 1}));
  EXPECT_EQ(app().placeName, "Bass Cove");
  EXPECT_EQ(app().areaName, "'Special' Places");
  EXPECT_EQ(app().timeZone, 10);
}

TEST_F(PlaceDialogsTest, SearchChoosesACandidate) {
  EXPECT_TRUE(run(searchByName, "Jeriko<Enter>D"));
  EXPECT_EQ(app().placeName, "Jericho");
  EXPECT_EQ(app().areaName, "Windsor J-N");

  select({0, 0, 0});
  for (const char* keys : {"Barton<Enter><Esc>", "Barton<Esc>", "Pfister<Enter><Enter>",
                           "<Enter><Enter>", "                    <Enter><Enter>"}) {
    EXPECT_FALSE(run(searchByName, keys)) << keys;
    EXPECT_EQ(selection(), (Selection{0, 0, 0})) << keys;
  }
}

TEST_F(PlaceDialogsTest, AddsByMilesAndByDegrees) {
  run(manageSpecialPlaces,
      "ALake Spot<Enter>y10<Enter>N5<Enter>W"  // from Addison
      "yDeep Hole<Enter>n7<Enter>45<Enter>59<Enter>72<Enter>15<Enter>"
      "n"  // no third place
      "q");
  const SpecialPlaceList& list = app().specialPlaces;
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.slots[0].name, "Lake Spot");
  EXPECT_EQ(list.slots[0].latitude, 4414);
  EXPECT_EQ(list.slots[0].longitude, 7324);
  EXPECT_EQ(list.slots[0].timeZone, 5);
  EXPECT_EQ(list.slots[1].name, "Deep Hole");
  EXPECT_EQ(list.slots[1].latitude, 4559);
  EXPECT_EQ(list.slots[1].longitude, 7215);
  EXPECT_EQ(list.slots[1].timeZone, 7);
  EXPECT_EQ(selection(), (Selection{0, 0, 0}));  // adding selects nothing
}

TEST_F(PlaceDialogsTest, AbandonedEntriesAddNothing) {
  for (const char* keys : {
           "A<Esc>q",                                         // Esc in the name
           "AFar<Enter>y150<Enter>N0<Enter>Wxq",              // out of state
           "AWest<Enter>y0<Enter>N99<Enter>Wxq",              // out of state westward
           "AEsc<Enter>y<Esc>q",                              // Esc in the miles
           "AEsc<Enter>y1<Enter>x<Esc>q",                     // Esc at the direction
           "AEsc<Enter>n<Enter><Enter><Enter><Enter><Esc>q",  // Esc in the last number
           // out of state by degrees, though each number is in its range
           "ANorth<Enter>n7<Enter>46<Enter>30<Enter>72<Enter>15<Enter>xq",
           "AWest<Enter>n5<Enter>44<Enter>0<Enter>74<Enter>1<Enter>xq",
       }) {
    reset();
    run(manageSpecialPlaces, keys);
    EXPECT_EQ(app().specialPlaces.count, 0) << keys;
  }
}

TEST_F(PlaceDialogsTest, AnswersAreLettersNotScanCodes) {
  run(manageSpecialPlaces, "<F7>");  // F7's scan code is the code of 'A'
  EXPECT_EQ(app().specialPlaces.count, 0);
  run(manageSpecialPlaces, "aSpot<Enter>n<Enter><Enter><Enter><Enter><Enter>nQ");
  ASSERT_EQ(app().specialPlaces.count, 1);
  EXPECT_EQ(app().specialPlaces.slots[0].latitude, 4430);  // the defaults
  EXPECT_EQ(app().specialPlaces.slots[0].longitude, 7230);
}

TEST_F(PlaceDialogsTest, NamesLikeMenuCodesCanBeDeleted) {
  addPlace("-Dash", 4400, 7200);
  addPlace("#Hash", 4400, 7200);
  run(manageSpecialPlaces, "DAyAq");
  EXPECT_EQ(app().specialPlaces.count, 0);
}

TEST_F(PlaceDialogsTest, DeletionKeepsTheCurrentPlaceTruthful) {
  struct Case {
    const char* keys;
    const char* name;
    DegMin latitude;
    Selection after;
    bool placeChanged;
  } cases[] = {
      {"DAnq", "Two", 4420, {0, 20, 0}, false},       // an earlier place: the selection follows
      {"DBnq", "Addison", 4405, {0, 0, 0}, true},     // the current place itself
      {"DCnq", "Two", 4420, {0, 20, 1}, false},       // a later place
      {"DByAyAq", "Addison", 4405, {0, 0, 0}, true},  // all of them
  };
  for (const Case& c : cases) {
    reset();
    addPlace("One", 4410, 7210);
    addPlace("Two", 4420, 7220, 7);
    addPlace("Three", 4430, 7230);
    select({0, 20, 1});
    EXPECT_EQ(run(manageSpecialPlaces, c.keys), c.placeChanged) << c.keys;
    EXPECT_EQ(app().placeName, c.name) << c.keys;
    EXPECT_EQ(app().latitude, c.latitude) << c.keys;
    EXPECT_EQ(selection(), c.after) << c.keys;
  }
}

TEST_F(PlaceDialogsTest, ListLimitsAndEmptyList) {
  for (int i = 0; i < 20; ++i) addPlace("Hole", 4400 + i, 7230);
  // The 21st place ends the add dialog at once; a 22nd is refused with a message.
  run(manageSpecialPlaces, "ALast<Enter>n<Enter><Enter><Enter><Enter><Enter>A<Enter>q");
  EXPECT_EQ(app().specialPlaces.count, 21);

  reset();
  run(manageSpecialPlaces, "x");                    // anything but A leaves at once
  run(manageSpecialPlaces, "A<Esc>D<Enter><Esc>");  // nothing to delete; Esc quits
  EXPECT_EQ(app().specialPlaces.count, 0);
}

}  // namespace
}  // namespace qb
