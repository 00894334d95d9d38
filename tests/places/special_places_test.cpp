/*
 * Covers entering, moving and deleting special places. Distances in miles become minutes of arc
 * that are added to a degrees-and-minutes value, and names are cleaned to fit a fixed width. The
 * fixture's tests then delete from a short list and check that the current selection still means
 * the same place afterwards, or falls back to a stored one when its place is gone.
 */
#include "places/special_places.h"

#include <gtest/gtest.h>

#include "places/place_database.h"

namespace qb {
namespace {

TEST(AddMinutes, KeepsDegreesAndMinutesApart) {
  struct Case {
    DegMin value;
    int sign;
    double minutes;
    DegMin expected;
  };
  // Minutes carry into degrees at 60, so 4405 less 10 is 4355. The amount is rounded before the
  // sign is applied: 0.5 becomes 1 and 4405 drops to 4404, while 0.49 becomes 0 and changes
  // nothing.
  const Case cases[] = {
      {4405, -1, 10, 4355},   {4355, +1, 10, 4405},   {4405, +1, 130, 4615},
      {4405, +1, 0, 4405},    {4405, -1, 0, 4405},    {4459, +1, 1, 4500},
      {4400, -1, 60, 4300},   {4400, -1, 61, 4259},   {4405, -1, 0.5, 4404},  // halves go up
      {4405, -1, 0.49, 4405}, {7318, +1, 6.06, 7324}, {4405, +1, 8.69, 4414},
  };
  for (const Case& c : cases) {
    DegMin value = c.value;
    addMinutes(value, c.sign, c.minutes);
    EXPECT_EQ(value, c.expected) << c.value << (c.sign > 0 ? " + " : " - ") << c.minutes;
  }
}

TEST(OffsetByMiles, FromAddison) {
  const Position addison{4405, 7318};
  // Ten miles are 8.69 minutes of latitude, rounded to 9, so 4405 becomes 4414. Five miles west
  // are 6.06 minutes of longitude, rounded to 6, so 7318 becomes 7324. West is the plus direction
  // because longitude grows that way, and either letter case is accepted.
  Position p = offsetByMiles(addison, directionSign('N'), 10, directionSign('w'), 5);
  EXPECT_EQ(p.latitude, 4414);
  EXPECT_EQ(p.longitude, 7324);

  p = offsetByMiles(addison, directionSign('s'), 0, directionSign('E'), 0);
  EXPECT_EQ(p.latitude, 4405);
  EXPECT_EQ(p.longitude, 7318);

  // The same 9 and 6 minutes taken away: 4405 borrows a degree and gives 4356, and 7318 gives
  // 7312.
  p = offsetByMiles(addison, -1, 10, -1, 5);
  EXPECT_EQ(p.latitude, 4356);
  EXPECT_EQ(p.longitude, 7312);

  // Far enough to leave the state northward or westward; the largest entry stays in 16 bits.
  EXPECT_FALSE(isInsideState(placeDatabase, offsetByMiles(addison, +1, 150, +1, 0).latitude, 7318));
  p = offsetByMiles(addison, +1, 0, +1, 60);
  EXPECT_FALSE(isInsideState(placeDatabase, p.latitude, p.longitude));
  p = offsetByMiles({4659, 7459}, +1, 999, +1, 999);
  EXPECT_GT(p.latitude, 4659);
  EXPECT_GT(p.longitude, 7459);
  EXPECT_EQ(directionSign('x'), 0);
}

TEST(SpecialPlaceName, FitsTheFixedWidthLine) {
  EXPECT_EQ(specialPlaceName("Lake Spot"), "Lake Spot");
  EXPECT_EQ(specialPlaceName("...................."), "....................");
  EXPECT_EQ(specialPlaceName("  Pond  "), "Pond");
  EXPECT_EQ(specialPlaceName("Bad\nName\r\t"), "Bad Name");
  // The explicit length is needed, since a plain literal would end at the NUL and the x would
  // never be tested.
  EXPECT_EQ(specialPlaceName(std::string("Nul\0x", 5)), "Nul x");
  EXPECT_EQ(specialPlaceName("A name far longer than twenty"), "A name far longer th");
  EXPECT_EQ(specialPlaceName("\x82t\xe9"), "\x82t\xe9");  // CP437 letters are kept
}

// Starts each test with three places. Only the last has zone 7, so a test can see that a whole
// entry moved and not just its name. remove passes on deleteSpecialPlace's result, which is true
// when the selected place itself was deleted.
class SpecialPlaceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"One", "Two", "Three"}) {
      ASSERT_TRUE(addSpecialPlace(list_, {name, 4400, 7300, 5}));
    }
    list_.slots[2].timeZone = 7;
  }
  bool remove(int index) { return deleteSpecialPlace(placeDatabase, list_, selection_, index); }

  SpecialPlaceList list_;
  PlaceSelection selection_;
};

TEST_F(SpecialPlaceListTest, HoldsAtMost21) {
  // The assertion also ends the loop: if an add failed below the limit, count would stop growing
  // and the loop would never finish.
  while (list_.count < maxSpecialPlaces)
    ASSERT_TRUE(addSpecialPlace(list_, {"More", 4400, 7300, 5}));
  EXPECT_FALSE(addSpecialPlace(list_, {"Too many", 4400, 7300, 5}));
  EXPECT_EQ(list_.count, 21);
}

TEST_F(SpecialPlaceListTest, DeletingMovesLaterPlacesUp) {
  EXPECT_FALSE(remove(0));
  ASSERT_EQ(list_.count, 2);
  EXPECT_EQ(list_.slots[0].name, "Two");
  EXPECT_EQ(list_.slots[1].name, "Three");
  EXPECT_EQ(list_.slots[1].timeZone, 7);
  EXPECT_EQ(list_.slots[2].name, "");  // the freed slot holds nothing stale
  // An index past the last entry is refused and leaves the list alone.
  EXPECT_FALSE(remove(5));
  EXPECT_EQ(list_.count, 2);
}

TEST_F(SpecialPlaceListTest, SelectionOfALaterPlaceFollowsIt) {
  // Area 11 is region 1's special area. Deleting slot 0 moves Three from slot 2 to 1, and the
  // selection must move with it.
  selection_ = {1, 11, 2};
  EXPECT_FALSE(remove(0));
  EXPECT_EQ(selection_, (PlaceSelection{1, 11, 1}));
  const ResolvedPlace r = resolvePlace(placeDatabase, selection_, list_);
  EXPECT_EQ(r.place.name, "Three");
  EXPECT_EQ(r.place.timeZone, 7);
}

TEST_F(SpecialPlaceListTest, SelectionOfTheDeletedPlaceFallsBackToTheDatabase) {
  selection_ = {2, 12, 2};
  EXPECT_TRUE(remove(2));  // the last slot: nothing may read it afterwards
  // The region is kept, while area and place go back to its first stored ones.
  EXPECT_EQ(selection_, (PlaceSelection{2, 0, 0}));
  const ResolvedPlace r = resolvePlace(placeDatabase, selection_, list_);
  EXPECT_EQ(r.place.name, "Adamant");
  EXPECT_EQ(r.areaName, "Washington A-K");
  EXPECT_EQ(r.place.latitude, placeDatabase.placeAt(2, 0, 0).latitude);
  EXPECT_EQ(r.place.timeZone, 5);
}

TEST_F(SpecialPlaceListTest, OtherSelectionsAreUntouched) {
  // The selected slot lies before the deleted one, so its index still holds.
  selection_ = {0, 20, 0};
  EXPECT_FALSE(remove(1));
  EXPECT_EQ(selection_, (PlaceSelection{0, 20, 0}));
  // Area 3 is an ordinary area: its place index must not shift, although it is greater than the
  // deleted slot.
  selection_ = {0, 3, 1};
  EXPECT_FALSE(remove(0));
  EXPECT_EQ(selection_, (PlaceSelection{0, 3, 1}));
}

}  // namespace
}  // namespace qb
