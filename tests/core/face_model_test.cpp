// The face model: the element table, the segment groups and the three drawing operations.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "face/face_state.h"
#include "face/segment_groups.h"
#include "game/pictured_buttons.h"

namespace mf {
namespace {

// Each row's id must index back to its own position, so looking up an element by id and walking
// the table agree. The base picture must also span the whole face.
TEST(ElementTable, RowsAreInDrawingOrderWithUniqueNames) {
  std::set<std::string_view> names;
  for (int i = 0; i < kElementCount; ++i) {
    const auto& row = kElementTable[static_cast<std::size_t>(i)];
    EXPECT_EQ(Index(row.id), i) << row.name;
    // set::insert reports false in .second when the name is already present, which flags a
    // duplicate.
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_GT(row.width, 0);
    EXPECT_GT(row.height, 0);
  }
  EXPECT_EQ(Info(El::Im_Base).width, kFaceWidth);
  EXPECT_EQ(Info(El::Im_Base).height, kFaceHeight);
}

// Counts rows by mouse role. Rows with MouseRole::None are the picture sources copied onto other
// elements, so every one of them must start hidden.
TEST(ElementTable, FiftyDragElementsFourButtonsAndFifteenHiddenSources) {
  std::vector<std::string_view> own, sources;
  int drag = 0;
  for (const auto& row : kElementTable) {
    if (row.mouse == MouseRole::Drag) ++drag;
    if (row.mouse == MouseRole::Own) own.push_back(row.name);
    if (row.mouse == MouseRole::None) {
      sources.push_back(row.name);
      EXPECT_FALSE(row.shown) << row.name << ": a picture source is never shown";
    }
  }
  EXPECT_EQ(drag, 50);
  // Comparing whole vectors also fixes the table order of the four buttons.
  EXPECT_EQ(own, (std::vector<std::string_view>{"Puls_SoundOff", "Puls_SoundOn", "Puls_Modo",
                                                "Puls_ACL"}));
  EXPECT_EQ(sources.size(), 15u);
}

TEST(ElementTable, EveryButtonHasItsHandlersAndNothingElseHas) {
  for (const auto& row : kElementTable) {
    const PicturedButton* own = PicturedButtonOf(row.id);
    // PicturedButtonOf must return handlers exactly for the Own rows and null for every other row.
    EXPECT_EQ(own != nullptr, row.mouse == MouseRole::Own) << row.name;
    if (!own) continue;
    // Either a press and a release, or a click.
    EXPECT_EQ(own->mouse_down != nullptr, own->mouse_up != nullptr) << row.name;
    // EXPECT_NE on two booleans requires exactly one of press or click. Together with the check
    // above, a button has either the down/up pair or a click, never both and never neither.
    EXPECT_NE(own->mouse_down != nullptr, own->click != nullptr) << row.name;
  }
}

TEST(ElementTable, ButtonsCarryTheirCursorsAndHints) {
  struct Case {
    El el;
    CursorShape cursor;
    std::string_view hint;
  };
  // Im_Base checks the defaults: the default cursor and an empty hint.
  const Case cases[] = {
      {El::Puls_SoundOff, CursorShape::HandPoint, "Click to turn sound on"},
      {El::Puls_SoundOn, CursorShape::HandPoint, "Click to turn sound off"},
      {El::Puls_Modo, CursorShape::HandPoint, "Click to switch between modes"},
      {El::Puls_ACL, CursorShape::HandPoint, "Click to reset game"},
      {El::Im_Puls_Sx, CursorShape::Help, "Use left-arrow key to start or to move left"},
      {El::Im_Puls_Dx, CursorShape::Help, "Use right-arrow key to start or to move right"},
      {El::Im_Base, CursorShape::Default, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Info(c.el).cursor, c.cursor) << Info(c.el).name;
    EXPECT_EQ(Info(c.el).hint, c.hint) << Info(c.el).name;
  }
}

TEST(SegmentGroups, CoinsGoByNameNotByLayoutOrder) {
  // Both indexes are 1-based. For example, c=2 and s=3 must name Im_Moneta23, whatever order the
  // layout gives the coins.
  for (int c = 1; c <= 3; ++c)
    for (int s = 1; s <= 4; ++s)
      EXPECT_EQ(Info(groups::kCoinIm[c][s]).name,
                "Im_Moneta" + std::to_string(c) + std::to_string(s));
  EXPECT_EQ(groups::kReelSymbol[2], El::Im_777_3);
  EXPECT_EQ(groups::kDigitGlyph[7], El::Im_Num7);
  EXPECT_EQ(groups::kDigitPos[3], El::Im_NumPos3);
}

TEST(SegmentGroups, AnIndexOutsideTheGroupThrowsInsteadOfReachingAnotherElement) {
  // Index 0 and one past the last count must throw std::out_of_range rather than silently reach a
  // neighbouring element.
  EXPECT_THROW(groups::kManIm[0], std::out_of_range);
  EXPECT_THROW(groups::kManIm[4], std::out_of_range);
  EXPECT_THROW(groups::kCoinIm[4][1], std::out_of_range);
  EXPECT_THROW(groups::kCoinIm[1][5], std::out_of_range);
}

class FaceStateTest : public ::testing::Test {
 protected:
  FaceStateTest() {
    // The listener records every element the state reports as changed, in call order, so tests can
    // check which calls notified.
    face.SetListener([this](El e) { changed.push_back(e); });
  }
  FaceState face;
  std::vector<El> changed;
};

TEST_F(FaceStateTest, StartsInTheLayoutsState) {
  for (const auto& row : kElementTable) {
    EXPECT_EQ(face.Visible(row.id), row.shown) << row.name;
    // An element with no picture must report nullopt. An element with a picture starts showing its
    // own.
    const bool has_picture = row.picture != PictureKind::None;
    EXPECT_EQ(face.PictureOf(row.id).has_value(), has_picture) << row.name;
    if (has_picture) {
      EXPECT_EQ(*face.PictureOf(row.id), row.id);
    }
  }
}

TEST_F(FaceStateTest, ShowAndHideReportOnlyRealChanges) {
  face.Show(El::Im_Man1);
  face.Show(El::Im_Man1);
  face.Hide(El::Im_Time);
  face.Hide(El::Im_Time);
  // The second Show and the second Hide find the element already in that state and must not
  // notify, leaving one entry per element.
  EXPECT_EQ(changed, (std::vector<El>{El::Im_Man1, El::Im_Time}));
  EXPECT_TRUE(face.Visible(El::Im_Man1));
  EXPECT_FALSE(face.Visible(El::Im_Time));
}

TEST_F(FaceStateTest, CopyingAPictureAndCopyingTheBlank) {
  face.CopyPicture(El::Im_NumPos2, El::Im_Num7);
  EXPECT_EQ(face.PictureOf(El::Im_NumPos2), El::Im_Num7);
  face.CopyPicture(El::Im_NumPos2, El::Im_Num7);  // same picture again: no change
  // Copying the blank clears the picture to nullopt instead of storing the blank's id, and it
  // counts as a change.
  face.CopyPicture(El::Im_NumPos2, El::Im_NumBlank);
  EXPECT_FALSE(face.PictureOf(El::Im_NumPos2).has_value());
  // The source keeps its picture and stays hidden.
  EXPECT_EQ(face.PictureOf(El::Im_Num7), El::Im_Num7);
  EXPECT_FALSE(face.Visible(El::Im_Num7));
  EXPECT_EQ(changed, (std::vector<El>{El::Im_NumPos2, El::Im_NumPos2}));
}

// The desktop window and the libretro core both hit-test through this one search.
TEST_F(FaceStateTest, TheMouseFindsTheTopmostVisibleElementWithinItsEdges) {
  const ElementInfo& on = Info(El::Puls_SoundOn);
  // right and bottom are the last pixels inside the element. For example, left 10 and width 20
  // give right 29, so x=30 must miss.
  const int right = on.left + on.width - 1, bottom = on.top + on.height - 1;
  EXPECT_EQ(face.ElementAt(on.left, on.top), El::Puls_SoundOn);
  EXPECT_EQ(face.ElementAt(right, bottom), El::Puls_SoundOn);
  EXPECT_NE(face.ElementAt(right + 1, bottom), El::Puls_SoundOn);
  EXPECT_NE(face.ElementAt(right, bottom + 1), El::Puls_SoundOn);
  face.Hide(El::Puls_SoundOn);
  // Once SoundOn is hidden, the same point finds SoundOff, so the two overlap with SoundOn above.
  EXPECT_EQ(face.ElementAt(on.left, on.top), El::Puls_SoundOff);
  EXPECT_EQ(face.ElementAt(2, 370), El::Im_Base);  // never a hidden picture source
  // A point off the face finds nothing at all.
  EXPECT_EQ(face.ElementAt(-1, -1), std::nullopt);
}

}  // namespace
}  // namespace mf
