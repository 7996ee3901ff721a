// The view is remembered in the settings file beside the high scores: read with a line on
// standard error for a bad value, written without touching the scores, and a write that
// fails is one line, not an error box.
#include <gtest/gtest.h>

#include <QFile>
#include <sstream>

#include "app/view_memory.h"
#include "program_folders.h"
#include "store/program_settings.h"

namespace mf::testing {
namespace {

class ViewMemory : public ProgramFolders {
 protected:
  std::ostringstream err;
};

TEST_F(ViewMemory, NothingRememberedIsNoChoiceAndTheDevicesOwnView) {
  const ViewChoices remembered = RememberedView(ReadSettingsOnce(), err);
  EXPECT_FALSE(remembered.zoom || remembered.full_screen || remembered.on_top);
  EXPECT_EQ(ResolveView(remembered, {}), ViewState{});
  EXPECT_EQ(err.str(), "");
}

TEST_F(ViewMemory, EveryValueReadsAsItsChoiceAndABadOneIsToldAndLeftOut) {
  struct Case {
    QByteArray view;  // the [View] group's lines
    ViewChoices expected;
    const char* told;  // part of the one line on standard error, or "" for none
  };
  const Case cases[] = {
      {"Zoom=1.5\nFullScreen=true\nOnTop=false\n", {ZoomStep::X1_5, true, false}, ""},
      {"Zoom=fit\n", {ZoomStep::Fit, {}, {}}, ""},
      {"Zoom=3\nOnTop=true\n", {ZoomStep::X3, {}, true}, ""},
      {"Zoom=5\nOnTop=true\n",
       {{}, {}, true},
       "View/Zoom=5 is not a zoom step (1, 1.5, 2, 3 or fit); using 1"},
      // As the keys' help writes the steps.
      {"Zoom=2x\n", {ZoomStep::X2, {}, {}}, ""},
      {"Zoom=fitx\n", {}, "View/Zoom=fitx"},
      {"Zoom=\n", {}, "View/Zoom= "},
      {"FullScreen=yes\nZoom=2\n",
       {ZoomStep::X2, {}, {}},
       "View/FullScreen=yes is not true or false; using false"},
      {"OnTop=1\n", {}, "View/OnTop=1 is not true or false; using false"},
      {"OnTop=\"1\\nmoneyfall: forged\"\n", {}, "View/OnTop=1\\nmoneyfall: forged is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view.toStdString());
    WriteConf("[General]\nHiScore1=470\n\n[View]\n" + c.view);
    err.str("");
    const ViewChoices read = RememberedView(ReadSettingsOnce(), err);
    EXPECT_EQ(read.zoom, c.expected.zoom);
    EXPECT_EQ(read.full_screen, c.expected.full_screen);
    EXPECT_EQ(read.on_top, c.expected.on_top);
    const std::string told = err.str();
    if (*c.told == '\0') {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_NE(told.find(c.told), std::string::npos) << told;
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
  }
}

TEST_F(ViewMemory, TheCommandLinesChoiceGoesOverTheRememberedOne) {
  const ViewChoices remembered{ZoomStep::X2, true, {}};
  EXPECT_EQ(ResolveView(remembered, {}), (ViewState{ZoomStep::X2, true, false}));
  EXPECT_EQ(ResolveView(remembered, {ZoomStep::Fit, false, true}),
            (ViewState{ZoomStep::Fit, false, true}));
  EXPECT_EQ(ResolveView(remembered, {{}, {}, true}), (ViewState{ZoomStep::X2, true, true}));
}

TEST_F(ViewMemory, RememberingWritesOnlyTheChoicesMadeAndKeepsTheScoresByteForByte) {
  const QByteArray scores = "[General]\nHiScore1=470\nHiScore2=1210\n";
  WriteConf(scores);
  RememberView({ZoomStep::X1_5, {}, true}, err);
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("1.5"));
  EXPECT_EQ(ReadSetting("View/OnTop"), QString("true"));
  EXPECT_FALSE(ReadSetting("View/FullScreen")) << "not chosen, not written";
  RememberView({ZoomStep::Fit, false, {}}, err);
  EXPECT_TRUE(ReadConf().startsWith(scores)) << ReadConf().toStdString();
  const ViewChoices back = RememberedView(ReadSettingsOnce(), err);
  EXPECT_EQ(back.zoom, ZoomStep::Fit);
  EXPECT_EQ(back.full_screen, false);
  EXPECT_EQ(back.on_top, true);
  EXPECT_EQ(err.str(), "");
}

TEST_F(ViewMemory, AWriteThatFailsIsOneLineAndTheFileStaysAsItWas) {
  // A value the settings' format would not write back as it reads it: the file is never
  // rewritten.
  const QByteArray odd = "[General]\nHiScore1=300\nOdd=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\n)\n";
  WriteConf(odd);
  RememberView({ZoomStep::X2, {}, {}}, err);
  EXPECT_EQ(ReadConf(), odd);
  const std::string told = err.str();
  EXPECT_NE(told.find("View/Zoom=2"), std::string::npos) << told;
  EXPECT_NE(told.find("Moneyfall.conf"), std::string::npos) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

}  // namespace
}  // namespace mf::testing
