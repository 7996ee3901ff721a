// The stick takes an arrow well out of the middle and lets go only nearer the middle again.
#include <gtest/gtest.h>

#include "gamepad/stick_arrow.h"

namespace mf::testing {
namespace {

struct StickCase {
  StickArrow held;
  int x;
  StickArrow follows;
};

TEST(StickArrow, TakesFarOutLetsGoNearTheMiddleAndKeepsBetween) {
  using enum StickArrow;
  const StickCase cases[] = {
      {None, 0, None},          {None, -16383, None},    {None, -16384, Left},
      {None, 16383, None},      {None, 16384, Right},    {None, -32768, Left},
      {None, 32767, Right},     {Left, -16383, Left},    {Left, -8193, Left},
      {Left, -8192, None},      {Left, 0, None},         {Right, 8193, Right},
      {Right, 8192, None},      {Left, 16384, Right},    {Right, -16384, Left},
      {Left, 8193, None},       {Right, -8193, None},    {Right, 16383, Right},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FollowStick(c.held, c.x), c.follows)
        << "held " << static_cast<int>(c.held) << " at x " << c.x;
}

}  // namespace
}  // namespace mf::testing
