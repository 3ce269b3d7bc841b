// The win screen's group-of-five display: place in the group, progress fill, label and picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hud/level_group.h"

namespace {

struct GroupCase {
  int level;
  int position;
  float fill;
  const char* label;
  std::optional<int> picture;  // empty: the picture stays as it was
};

class LevelGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(LevelGroup, ShowsThePlaceFillLabelAndPicture) {
  const GroupCase& c = GetParam();
  LevelGroupView view = levelGroupView(c.level);
  EXPECT_EQ(positionInGroup(c.level), c.position);
  EXPECT_EQ(view.position, c.position);
  EXPECT_FLOAT_EQ(view.fill, c.fill);
  EXPECT_EQ(view.label, c.label);
  EXPECT_EQ(view.picture, c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelGroup,
    ::testing::Values(
        // The first four levels count in quarters on the first picture.
        GroupCase{1, 1, 0.25f, "1/4", 0}, GroupCase{3, 3, 0.75f, "3/4", 0}, GroupCase{4, 4, 1.0f, "4/4", 0},
        // A group's last level keeps the picture of the group it finishes.
        GroupCase{5, 5, 1.0f, "5/5", std::nullopt}, GroupCase{6, 1, 0.2f, "1/5", 1},
        GroupCase{7, 2, 0.4f, "2/5", 1}, GroupCase{9, 4, 0.8f, "4/5", 1},
        GroupCase{10, 5, 1.0f, "5/5", std::nullopt}, GroupCase{11, 1, 0.2f, "1/5", 2},
        GroupCase{59, 4, 0.8f, "4/5", 11}, GroupCase{60, 5, 1.0f, "5/5", std::nullopt},
        // From level 61 on every level shows the last picture, a group's end included.
        GroupCase{61, 1, 0.2f, "1/5", 12}, GroupCase{65, 5, 1.0f, "5/5", 12},
        GroupCase{128, 3, 0.6f, "3/5", 12},
        // A stored level of 0 (never below one in play) reads its last digit as a group's end.
        GroupCase{0, 5, 1.25f, "5/4", 0}));

}  // namespace
