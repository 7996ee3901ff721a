// The desktop's comforts as rules: the volume's steps and its remembered value, and when Esc or
// Exit asks before it ends a game.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/exit_question.h"
#include "app/volume_control.h"

namespace mf {
namespace {

// A key missing from the map reads as no value, which is how a case with a null stored text stands
// for nothing saved.
SettingReader Settings(std::map<QString, QString> values) {
  return [values = std::move(values)](const QString& key) -> std::optional<QString> {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(Volume, StepsGoToTheNextTenWithinNothingAndFull) {
  // Each row is the volume now and what one step up and one step down give: the next multiple of
  // ten, clamped to 0 and 100, so 95 goes to 100 and 90.
  const struct {
    int now, up, down;
  } cases[] = {{100, 100, 90}, {95, 100, 90}, {90, 100, 80}, {55, 60, 50},
               {10, 20, 0},    {5, 10, 0},    {0, 10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(VolumeUp(c.now), c.up);
    EXPECT_EQ(VolumeDown(c.now), c.down);
  }
}

TEST(Volume, ARememberedVolumeIsAWholeNumberUpToAHundredElseToldAndFull) {
  const struct {
    const char* stored;  // null: none stored
    std::optional<int> read;
    bool told;
  } cases[] = {
      {nullptr, std::nullopt, false},
      {"0", 0, false},
      {"60", 60, false},
      {"100", 100, false},
      {"55", 55, false},
      {"101", std::nullopt, true},
      {"-5", std::nullopt, true},
      {"60 %", std::nullopt, true},
      {"", std::nullopt, true},
      {" 60", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    std::ostringstream err;
    std::map<QString, QString> values;
    // Only a stored text goes into the map; the told rows expect exactly one error line quoting
    // that text as stored.
    if (c.stored) values[QStringLiteral("Sound/Volume")] = QString::fromUtf8(c.stored);
    EXPECT_EQ(RememberedVolume(Settings(values), err), c.read);
    if (c.told)
      EXPECT_EQ(err.str(), "moneyfall: the setting Sound/Volume=" + std::string(c.stored) +
                               " is not a volume (a whole number from 0 to 100); using 100\n");
    else
      EXPECT_EQ(err.str(), "");
  }
}

TEST(Volume, MadeItAppliesItsStartAndTakesAnyVolumeWithinRange) {
  std::vector<int> applied;
  std::ostringstream err;
  // Made with 130, which is out of range: it must report 100 and call the apply function exactly
  // once, with 100.
  VolumeControl volume([&](int percent) { applied.push_back(percent); }, 130, err);
  EXPECT_EQ(volume.Percent(), 100);
  EXPECT_EQ(applied, std::vector<int>{100});
}

// Only a game in progress with the setting on is asked about; the player's no keeps it.
TEST(ExitQuestion, AsksOnlyDuringAGameWhenTheSettingSaysSo) {
  // Each row holds the setting, whether a game runs, the player's answer, whether exit is allowed,
  // and whether the question was put; only the setting on during a game asks.
  const struct {
    bool ask, game_on, answer, exits, asked;
  } cases[] = {
      {false, false, false, true, false}, {false, true, false, true, false},
      {true, false, false, true, false},  {true, true, false, false, true},
      {true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ask) + std::to_string(c.game_on) + std::to_string(c.answer));
    bool asked = false;
    // The lambda stands for the dialog; asked records whether MayExit put the question at all.
    EXPECT_EQ(MayExit(c.ask, c.game_on,
                      [&] {
                        asked = true;
                        return c.answer;
                      }),
              c.exits);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST(ExitQuestion, TheSettingIsTrueOrFalseAndOffByDefault) {
  const struct {
    const char* stored;
    bool ask;
    bool warned;
  } cases[] = {{nullptr, false, false},
               {"false", false, false},
               {"true", true, false},
               {"yes", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    std::map<QString, QString> values;
    if (c.stored) values[QStringLiteral("Exit/AskDuringGame")] = QString::fromUtf8(c.stored);
    std::vector<QString> warnings;
    EXPECT_EQ(ReadAskBeforeExit(Settings(values), [&](const QString& w) { warnings.push_back(w); }),
              c.ask);
    EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
  }
}

}  // namespace
}  // namespace mf
