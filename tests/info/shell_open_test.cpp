// Opening the text files with the desktop's viewer: every way it can fail is told, with the
// reason, and a box names the file. The viewer is a stand-in xdg-open on a PATH of the test's
// own.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <optional>

#include "info_fixture.h"

namespace mf::testing {
namespace {

// A PATH holding only the test's own bin folder, with the xdg-open given (or none), restored
// afterwards.
class FakeViewer : public ::testing::Test {
 protected:
  FakeViewer() : path_before_(qgetenv("PATH")) {
    QDir().mkpath(Bin());
    qputenv("PATH", Bin().toLocal8Bit());
  }
  ~FakeViewer() override { qputenv("PATH", path_before_); }

  QString Bin() const { return folder_.filePath("bin"); }
  QString Log() const { return folder_.filePath("xdg-open.log"); }
  // An xdg-open that logs the file it was given (the log appears whole) and runs `body`.
  void InstallXdgOpen(const QByteArray& body) {
    QFile script(Bin() + "/xdg-open");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(body.startsWith("#!") ? body
                                       : "#!/bin/sh\nprintf '%s' \"$1\" > '" + Log().toLocal8Bit() +
                                             ".new' && command -p mv '" + Log().toLocal8Bit() +
                                             ".new' '" + Log().toLocal8Bit() + "'\n" + body);
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  }
  QString TextFile() {
    const QString path = folder_.filePath("readme.txt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the rules\n");
    return path;
  }

  QTemporaryDir folder_;

 private:
  QByteArray path_before_;
};

using OpenFileWithDesktopTest = FakeViewer;

TEST_F(OpenFileWithDesktopTest, EachFailureIsToldWithItsReasonAndASuccessIsNot) {
  const struct {
    const char* name;
    std::optional<QByteArray> xdg_open;  // none: no xdg-open on the PATH
    bool file_there;
    std::optional<QString> reason;  // none: shown
    // How long a viewer run by xdg-open must have stayed open to count as shown.
    std::chrono::milliseconds shown_after = std::chrono::minutes(1);
  } cases[] = {
      {"shown", QByteArray("exit 0\n"), true, std::nullopt},
      {"missing file", QByteArray("exit 0\n"), false, "the file does not exist"},
      {"no method", QByteArray("echo 'xdg-open: no method available' >&2\nexit 3\n"), true,
       "no program to show it was found (xdg-open ended with code 3)"},
      {"viewer failed", QByteArray("exit 4\n"), true,
       "the program that should show it failed (xdg-open ended with code 4)"},
      // The viewer showed the file, then its close box ended it with a failure.
      {"viewer closed", QByteArray("command -p sleep 0.3\nexit 4\n"), true, std::nullopt,
       std::chrono::milliseconds(200)},
      {"other failure after a while", QByteArray("command -p sleep 0.3\nexit 3\n"), true,
       "no program to show it was found (xdg-open ended with code 3)",
       std::chrono::milliseconds(200)},
      {"unknown code", QByteArray("exit 9\n"), true, "xdg-open ended with code 9"},
      {"killed", QByteArray("kill -9 $$\n"), true, "xdg-open ended abnormally"},
      {"cannot start", QByteArray("#!/nonexistent/shell\n"), true,
       "xdg-open could not be started: "},
      // Offscreen the toolkit has no viewer of its own: QDesktopServices refuses.
      {"no xdg-open", std::nullopt, true,
       "no program to show it was found (xdg-open is not installed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Bin() + "/xdg-open");
    QFile::remove(Log());
    if (c.xdg_open) InstallXdgOpen(*c.xdg_open);
    const QString path = c.file_there ? TextFile() : folder_.filePath("none.txt");
    if (!c.file_there) QFile::remove(path);
    std::vector<QString> told;
    OpenFileWithDesktopWatched(
        path, [&](const QString& reason) { told.push_back(reason); }, c.shown_after);
    if (c.reason) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 10000));
      // An xdg-open that cannot start says so with the system's words after the colon.
      EXPECT_TRUE(told[0].startsWith(*c.reason)) << told[0].toStdString();
      if (!c.reason->endsWith(": ")) {
        EXPECT_EQ(told[0], *c.reason);
      }
    } else {
      // The viewer got the file, ended well, and nothing was told.
      ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Log()); }, 10000));
      QFile log(Log());
      ASSERT_TRUE(log.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromLocal8Bit(log.readAll()), path);
      // Time for its end to be seen: a failure would be told by then.
      static_cast<void>(QTest::qWaitFor([&] { return !told.empty(); }, 1000));
      EXPECT_TRUE(told.empty()) << told[0].toStdString();
    }
    EXPECT_LE(told.size(), 1u);
  }
}

// View Readme with the desktop's own ports: a viewer that fails brings a box naming the file
// and the reason.
TEST_F(FakeViewer, AViewerThatFailsBringsABoxNamingTheFileAndTheReason) {
  InstallXdgOpen("exit 3\n");
  const QString readme = TextFile();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder_.path()));
  TSplashForm splash(nullptr, nullptr, SplashPorts{[](const QUrl&) {}, [] {}}, &TestPicture);
  splash.PM_3ReadmeClick();
  QDir::setCurrent(before);
  QMessageBox* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
          if (auto* b = qobject_cast<QMessageBox*>(window); b && b->isVisible()) box = b;
        return box != nullptr;
      },
      10000));
  EXPECT_EQ(box->windowTitle(), "Moneyfall Simulator");
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->text(), "Cannot show " + QFileInfo(readme).canonicalFilePath() +
                             ": no program to show it was found (xdg-open ended with code 3).");
  box->close();
  QApplication::processEvents();
}

// A missing file is told at once, without asking the viewer.
TEST_F(FakeViewer, AMissingTextFileIsToldWithoutTheViewer) {
  InstallXdgOpen("exit 0\n");
  std::vector<QString> problems;
  SplashPorts ports{[](const QUrl&) {}, [] {}};
  ports.show_problem = [&](const QString& text) { problems.push_back(text); };
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder_.path()));
  TSplashForm splash(nullptr, nullptr, ports, &TestPicture);
  splash.PM_4WhatsnewClick();
  const QString dir = QDir::current().canonicalPath();
  QDir::setCurrent(before);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Cannot show " + dir + "/whatsnew.txt: the file does not exist.");
  EXPECT_FALSE(QFile::exists(Log())) << "the viewer was asked";
}

}  // namespace
}  // namespace mf::testing
