// The face's popup menu: its items, its shortcuts on the face, and where it opens.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "info_fixture.h"

namespace mf::testing {
namespace {

// Gives every test the splash window's popup menu.
class PopupMenu : public InfoWindows {
 protected:
  // Base members are built before this one, so splash exists when the reference is bound, and it
  // stays valid for the whole test.
  QMenu& menu = splash.PM_Menu();
};

TEST_F(PopupMenu, HasItsItemsInOrderWithAboutAsTheBoldDefault) {
  struct Item {
    const char* name;
    const char* text;
    const char* shortcut;
    bool separator;
  };
  // Seven entries, two of them separators; text and shortcut are ignored for separators.
  const Item expected[] = {
      {"PM_1About", "About...", "F1", false},
      {"PM_2N1", "", "", true},
      {"PM_3Readme", "View 'Readme.txt'", "F2", false},
      {"PM_4Whatsnew", "View 'Whatsnew.txt'", "F3", false},
      {"PM_5N2", "", "", true},
      {"PM_Settings", "Settings...", "F4", false},
      {"PM_6Exit", "E&xit", "Esc", false},
  };
  EXPECT_EQ(menu.objectName(), "PM_Menu");
  EXPECT_EQ(menu.parent(), &splash);
  const QList<QAction*> actions = menu.actions();
  ASSERT_EQ(actions.size(), std::ssize(expected));
  for (int i = 0; i < std::ssize(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(actions[i]->objectName(), expected[i].name);
    EXPECT_EQ(actions[i]->isSeparator(), expected[i].separator);
    if (expected[i].separator) continue;
    EXPECT_EQ(actions[i]->text(), expected[i].text);
    // PortableText gives the same names, such as "F1" and "Esc", whatever the locale.
    EXPECT_EQ(actions[i]->shortcut().toString(QKeySequence::PortableText), expected[i].shortcut);
    // WidgetShortcut keeps each key from acting as a shortcut in any window; the last test checks
    // that directly.
    EXPECT_EQ(actions[i]->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_TRUE(actions[i]->isEnabled());
  }
  // QMenu draws its default action in bold, so the About item appears bold.
  EXPECT_EQ(menu.defaultAction(), actions[0]);
}

// matches is what MatchShortcut must return for the key, and effect is the one handler it must
// run.
struct KeyCase {
  int key;
  Qt::KeyboardModifiers modifiers;
  bool matches;
  const char* effect;  // "about", "readme", "whatsnew", "settings", "exit" or "" for none
};

// Each of the five shortcut keys matches only when pressed alone: Shift+F1 or Alt+F4, for example,
// match nothing. X matches nothing here, though it chooses Exit inside the open menu.
const KeyCase kKeys[] = {
    {Qt::Key_F1, Qt::NoModifier, true, "about"},
    {Qt::Key_F2, Qt::NoModifier, true, "readme"},
    {Qt::Key_F3, Qt::NoModifier, true, "whatsnew"},
    {Qt::Key_Escape, Qt::NoModifier, true, "exit"},
    {Qt::Key_F1, Qt::ShiftModifier, false, ""},
    {Qt::Key_F2, Qt::ControlModifier, false, ""},
    {Qt::Key_F3, Qt::AltModifier, false, ""},
    {Qt::Key_Escape, Qt::ShiftModifier, false, ""},
    {Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier, false, ""},
    {Qt::Key_F1, Qt::MetaModifier, false, ""},
    {Qt::Key_F4, Qt::NoModifier, true, "settings"},
    {Qt::Key_F4, Qt::AltModifier, false, ""},
    {Qt::Key_F6, Qt::NoModifier, false, ""},
    {Qt::Key_Left, Qt::NoModifier, false, ""},
    {Qt::Key_Right, Qt::NoModifier, false, ""},
    {Qt::Key_X, Qt::NoModifier, false, ""},
    {Qt::Key_A, Qt::NoModifier, false, ""},
};

TEST_F(PopupMenu, AShortcutIsTheKeyAloneAndRunsItsItemsHandler) {
  for (const auto& c : kKeys) {
    // The trace names the key in readable form, such as "Shift+F1".
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    // Counters are reset and About is hidden for each case, so only that key's effect is seen.
    opened.clear();
    exits = 0;
    settings_opened = 0;
    about.hide();
    const QKeyEvent key = Key(c.key, c.modifiers);
    EXPECT_EQ(splash.MatchShortcut(key), c.matches);
    const std::string effect = c.effect;
    EXPECT_EQ(about.isVisible(), effect == "about");
    EXPECT_EQ(exits, effect == "exit" ? 1 : 0);
    EXPECT_EQ(settings_opened, effect == "settings" ? 1 : 0);
    if (effect == "readme" || effect == "whatsnew") {
      ASSERT_EQ(opened.size(), 1u);
      // The expected name is the effect plus ".txt", for example "readme" gives "readme.txt".
      EXPECT_EQ(opened[0].fileName(), QString::fromStdString(effect) + ".txt");
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

TEST_F(PopupMenu, EscEndsTheProgramThroughTheExitPathEveryTime) {
  EXPECT_TRUE(splash.MatchShortcut(Key(Qt::Key_Escape)));
  EXPECT_TRUE(splash.MatchShortcut(Key(Qt::Key_Escape)));
  // Nothing stops a second Esc, so two presses report two exits.
  EXPECT_EQ(exits, 2);
  EXPECT_FALSE(about.isVisible());
  EXPECT_TRUE(opened.empty());
}

// The zero-delay timer runs once the loop has started, and the default ports' exit must end it
// with code 0; if it does nothing, the watchdog ends the loop after three seconds with 7 and the
// check fails.
TEST_F(PopupMenu, TheProgramsExitEndsTheRunningMessageLoopAtOnce) {
  // A watchdog ends the loop with another code if the exit does nothing.
  QTimer::singleShot(0, [] { SplashPorts{}.exit_program(); });
  QTimer::singleShot(3000, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(PopupMenu, ChoosingAnItemRunsItsHandler) {
  // Indices follow the order of the first test: 2 is Readme, 3 is Whatsnew, 0 is About, 5 is
  // Settings and 6 is Exit; the separators at 1 and 4 are skipped.
  const QList<QAction*> actions = menu.actions();
  actions[2]->trigger();
  actions[3]->trigger();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].fileName(), "readme.txt");
  EXPECT_EQ(opened[1].fileName(), "whatsnew.txt");
  actions[0]->trigger();
  EXPECT_TRUE(about.isVisible());
  EXPECT_EQ(exits, 0);
  actions[5]->trigger();
  EXPECT_EQ(settings_opened, 1);
  EXPECT_EQ(exits, 0);
  actions[6]->trigger();
  EXPECT_EQ(exits, 1);
}

TEST_F(PopupMenu, OpensAtTheMouseAndEscClosesItWithoutEffect) {
  splash.Popup({200, 150});
  EXPECT_TRUE(menu.isVisible());
  // The menu opens with its top-left corner at the point given.
  EXPECT_EQ(menu.pos(), QPoint(200, 150));
  QTest::keyClick(&menu, Qt::Key_Escape);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(about.isVisible());
}

TEST_F(PopupMenu, XChoosesExitWhileTheMenuIsOpen) {
  splash.Popup({100, 100});
  ASSERT_TRUE(menu.isVisible());
  // X is the mnemonic that "E&xit" marks.
  QTest::keyClick(&menu, Qt::Key_X);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(menu.isVisible());
}

TEST_F(PopupMenu, FunctionKeysInTheOpenMenuChooseNothing) {
  splash.Popup({100, 100});
  ASSERT_TRUE(menu.isVisible());
  // Pressed inside the open menu, F1 to F3 run nothing, unlike the same keys passed to
  // MatchShortcut.
  for (const auto key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) QTest::keyClick(&menu, key);
  EXPECT_FALSE(about.isVisible());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(exits, 0);
}

TEST_F(PopupMenu, TheItemsShortcutsDoNotActOnTheirOwnInAnyWindow) {
  // Only the face's key handler asks the menu to match: a key reaching any window directly,
  // the face, the splash or the About window, is no shortcut.
  splash.ShowCentred();
  about.ShowInFront();
  for (QWidget* window : {static_cast<QWidget*>(&face), static_cast<QWidget*>(&splash),
                          static_cast<QWidget*>(&about)}) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const auto key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_Escape})
      QTest::keyClick(window, key);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(exits, 0);
    // Esc does not close any of the three windows.
    EXPECT_TRUE(window->isVisible());
  }
  about.hide();
  splash.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
  // Once About is hidden, F1 sent straight to the splash does not show it again.
  QTest::keyClick(&splash, Qt::Key_F1);
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace mf::testing
