/*
 * Runs the real program on a private Xvfb server and reads what it shows, using the command-line X
 * tools as a player's hands and eyes. Every tool call goes through Run with DISPLAY set to the
 * session's display; window queries find ids with xdotool and read their geometry and properties
 * with xwininfo or xprop. The constructor must have succeeded, as Started reports, before
 * StartProgram, and PressPlay or WaitForFace gives the face origin that ClickElement and
 * FaceReader work from. FaceReader compares near-black pixels of a screenshot with the face
 * pictures rendered the way the program renders them.
 */
#include "x_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "pictures/face_pictures.h"
#include "pictures/pixel_grid.h"

namespace mf::e2e {

namespace {

// Generous: on a busy machine a small X tool can take seconds to be scheduled.
constexpr int kToolTimeoutMs = 30000;

// Returns only the tool's standard output: empty when the tool cannot start, and whatever it had
// written before being killed at the timeout.
QString Run(const QString& program, const QStringList& args, const QString& display,
            int timeout_ms = kToolTimeoutMs) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(timeout_ms)) {
    p.kill();
    p.waitForFinished();
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// "Absolute upper-left X:  497" and the like, from xwininfo.
int XwininfoField(const QString& text, const QString& name) {
  // Takes the first line whose trimmed text starts with `name` and converts what follows its first
  // colon, so "  Width: 320" gives 320; a missing field or non-number gives 0.
  for (const QString& line : text.split('\n'))
    if (line.trimmed().startsWith(name)) return line.section(':', 1).trimmed().toInt();
  return 0;
}

// Only Openbox has a program; None yields nullptr, so neither a manager nor wmctrl is required or
// started.
const char* WindowManagerProgram(WindowManager wm) {
  return wm == WindowManager::Openbox ? "openbox" : nullptr;
}

// Each channel below 70 counts as black, so dark anti-aliased edges count too; alpha is ignored.
bool IsBlack(QRgb c) {
  return qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70;
}

}  // namespace

// Names only the first absent tool, in the order listed.
std::optional<QString> XSession::Missing(WindowManager wm) {
  QStringList tools{"Xvfb", "xdotool", "xwininfo", "xprop", "import"};
  if (const char* manager = WindowManagerProgram(wm)) tools << manager << "wmctrl";
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty())
      return QString("%1 is not installed (scripts/install-deps.sh --test installs it)").arg(tool);
  return std::nullopt;
}

// The folder name depends only on the process id, so every XSession in one test process uses the
// same folder, and constructing one first clears it.
XSession::XSession(WindowManager wm, QSize screen)
    : config_home_(QDir::tempPath() + "/moneyfall-e2e-" +
                   QString::number(QCoreApplication::applicationPid())) {
  QDir(config_home_).removeRecursively();
  QDir().mkpath(config_home_);
  // Many sessions start servers at once on this machine, and servers left to pick the first
  // free number race each other for it: take a number at random from a high range, and
  // another one when it is taken. Xvfb writes the number once it accepts clients. Without
  // -noreset the server resets whenever its last client leaves (each xdotool call), and a
  // program connecting in that moment is turned away.
  bool ok = false;
  for (int attempt = 0; attempt < 10 && !ok; ++attempt) {
    // bounded(800) yields 0 to 799, so displays run from :200 to :999.
    display_ = QString(":%1").arg(200 + QRandomGenerator::global()->bounded(800));
    server_ = std::make_unique<QProcess>();
    server_->start("Xvfb", {display_, "-displayfd", "1", "-screen", "0",
                            QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-br",
                            "-nolisten", "tcp", "-noreset"});
    QElapsedTimer waited;
    waited.start();
    QByteArray out;
    // A busy machine's server may take seconds to say its number: a second without output
    // is no failure, only the server's end is.
    while (waited.elapsed() < 20000 && !out.contains('\n') &&
           server_->state() != QProcess::NotRunning) {
      server_->waitForReadyRead(1000);
      out += server_->readAllStandardOutput();
    }
    // Xvfb prints the number it took, e.g. "457\n", which becomes ":457" to match display_; a dead
    // server, silence for 20 s or another number means this attempt failed.
    ok = ":" + out.trimmed() == display_.toLatin1();
    if (!ok) {
      server_->kill();
      server_->waitForFinished();
    }
  }
  const char* manager = WindowManagerProgram(wm);
  if (ok && manager) {
    window_manager_ = std::make_unique<QProcess>();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    // The window manager keeps its log and settings in the session's own folder, never in the
    // home folder of the user running the tests.
    env.insert("HOME", config_home_);
    env.insert("XDG_CACHE_HOME", config_home_ + "/wm-cache");
    env.insert("XDG_CONFIG_HOME", config_home_ + "/wm-config");
    env.insert("XDG_DATA_HOME", config_home_ + "/wm-data");
    window_manager_->setProcessEnvironment(env);
    window_manager_->start(manager, {});
    // The manager has taken the screen once it names itself on the root window.
    ok = false;
    QElapsedTimer waited;
    waited.start();
    while (!ok && waited.elapsed() < 20000) {
      // xprop prints "window id # ..." only once the property is set on the root window; otherwise
      // it reports that the property is not found.
      ok = Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, display_).contains("window id");
      if (!ok) QThread::msleep(100);
    }
  }
  // On failure the server is dropped so Started reports false; the manager's QProcess is destroyed
  // first, which ends it.
  if (ok) return;
  window_manager_.reset();
  server_->kill();
  server_->waitForFinished();
  server_.reset();
}

// Clients go first, then the server they are connected to, then the private folder.
XSession::~XSession() {
  if (program_ && program_->state() != QProcess::NotRunning) {
    program_->kill();
    program_->waitForFinished(3000);
  }
  if (window_manager_) {
    window_manager_->terminate();
    if (!window_manager_->waitForFinished(3000)) window_manager_->kill();
  }
  if (server_) {
    server_->terminate();
    if (!server_->waitForFinished(3000)) server_->kill();
  }
  if (!config_home_.isEmpty()) QDir(config_home_).removeRecursively();
}

// True only when the file opened and every byte of `ini` was written.
bool XSession::StoreSettings(const QByteArray& ini) const {
  QDir().mkpath(config_home_ + "/Quillon");
  QFile conf(config_home_ + "/Quillon/Moneyfall.conf");
  return conf.open(QIODevice::WriteOnly) && conf.write(ini) == ini.size();
}

bool XSession::StartProgram(const QString& program, const QString& directory,
                            const QStringList& extra_env, const QStringList& args) {
  program_ = std::make_unique<QProcess>();
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  env.insert("XDG_CONFIG_HOME", config_home_);
  env.insert("XDG_CACHE_HOME", config_home_ + "/cache");
  // Save states and screenshots in the private folder too, never the user's.
  env.insert("XDG_DATA_HOME", config_home_ + "/data");
  env.insert("XDG_PICTURES_DIR", config_home_ + "/pictures");
  env.insert("SDL_AUDIODRIVER", "dummy");
  // Applied after the defaults, so an entry such as SDL_AUDIODRIVER=disk overrides dummy; the
  // value is everything after the first '=', so it may itself contain '='.
  for (const QString& kv : extra_env) env.insert(kv.section('=', 0, 0), kv.section('=', 1));
  program_->setProcessEnvironment(env);
  program_->setWorkingDirectory(directory);
  program_->setProcessChannelMode(QProcess::ForwardedChannels);
  program_->start(program, args);
  return program_->waitForStarted(5000);
}

// False when no program was ever started.
bool XSession::ProgramRunning() const {
  return program_ && program_->state() == QProcess::Running;
}

bool XSession::WaitForProgramEnd(int ms) {
  return program_ && program_->waitForFinished(ms);
}

QStringList XSession::WindowIds(const QString& title) const {
  // The title is anchored as a regular expression, so its characters keep their regex meaning;
  // xdotool prints one id per line.
  return Run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}, display_)
      .split('\n', Qt::SkipEmptyParts);
}

std::vector<QRect> XSession::WindowRects(const QString& title) const {
  // xwininfo, not xdotool: under a window manager xdotool counts the frame's offset twice.
  std::vector<QRect> rects;
  for (const QString& id : WindowIds(title)) {
    const QString info = Run("xwininfo", {"-id", id.trimmed()}, display_);
    const QRect rect(XwininfoField(info, "Absolute upper-left X"),
                     XwininfoField(info, "Absolute upper-left Y"), XwininfoField(info, "Width"),
                     XwininfoField(info, "Height"));
    // An id whose xwininfo answer lacked a width, for instance a window that vanished in between,
    // gives 0 and is left out.
    if (rect.width() > 0) rects.push_back(rect);
  }
  return rects;
}

std::optional<QRect> XSession::FrameRect(const QString& title, int ms) const {
  const auto client = WindowRect(title, ms);
  if (!client) return std::nullopt;
  // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom; absent without a manager.
  const QString id = WindowIds(title).value(0);
  const QString extents =
      Run("xprop", {"-id", id.trimmed(), "_NET_FRAME_EXTENTS"}, display_).section('=', 1);
  const QStringList e = extents.split(',', Qt::SkipEmptyParts);
  if (e.size() != 4) return client;
  // Left and top grow outwards; with extents 1,1,22,1 a client at (100,100) of 200x150 becomes
  // (99,78) of 202x173.
  return client->adjusted(-e[0].trimmed().toInt(), -e[2].trimmed().toInt(), e[1].trimmed().toInt(),
                          e[3].trimmed().toInt());
}

QList<QSize> XSession::IconSizes(const QString& title) const {
  // _NET_WM_ICON(CARDINAL) = \tIcon (20 x 20):\n ... one block per picture.
  const QString id = WindowIds(title).value(0).trimmed();
  if (id.isEmpty()) return {};
  const QString icon = Run("xprop", {"-id", id, "_NET_WM_ICON"}, display_);
  QList<QSize> sizes;
  // Captures each "Icon (W x H)" header, one for each picture in the property.
  static const QRegularExpression size(R"(Icon \((\d+) x (\d+)\))");
  for (auto m = size.globalMatch(icon); m.hasNext();) {
    const auto match = m.next();
    sizes.push_back({match.captured(1).toInt(), match.captured(2).toInt()});
  }
  return sizes;
}

void XSession::CloseWithWindowManager(const QString& title) const {
  // -F makes the title match exactly; -c asks for a graceful close, as the close box does.
  Run("wmctrl", {"-F", "-c", title}, display_);
}

std::optional<QRect> XSession::WindowRect(const QString& title, int ms, QSize size) const {
  QElapsedTimer waited;
  waited.start();
  // The do-while makes at least one attempt even when `ms` is 0; an invalid `size`, the default,
  // accepts the first rectangle.
  do {
    for (const QRect& rect : WindowRects(title))
      if (!size.isValid() || rect.size() == size) return rect;
    QThread::msleep(50);
  } while (waited.elapsed() < ms);
  return std::nullopt;
}

void XSession::Xdotool(const QStringList& args) const {
  Run("xdotool", args, display_);
}

void XSession::MoveMouse(QPoint p) const {
  Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
}

void XSession::Click(QPoint p, int button) const {
  // The pointer is moved first so the click lands at `p`.
  MoveMouse(p);
  Xdotool({"click", QString::number(button)});
}

void XSession::Key(const QString& key) const {
  Xdotool({"key", key});
}
void XSession::KeyDown(const QString& key) const {
  Xdotool({"keydown", key});
}
void XSession::KeyUp(const QString& key) const {
  Xdotool({"keyup", key});
}

QImage XSession::Screenshot() const {
  // Straight from the X server into a file: no pipe to fill, and a slow capture on a busy
  // machine gets time rather than being cut short.
  QTemporaryDir dir;
  const QString file = dir.path() + "/screen.png";
  QString failure;
  // Two attempts; the reported failure is the last one's.
  for (int attempt = 0; attempt < 2; ++attempt) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    p.setProcessEnvironment(env);
    p.start("import", {"-window", "root", file});
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      failure = "import -window root did not finish within 60 s";
      continue;
    }
    const QImage image(file, "PNG");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && !image.isNull())
      return image.convertToFormat(QImage::Format_RGB32);
    failure = QString("import -window root exited with %1 and wrote %2: %3")
                  .arg(p.exitCode())
                  .arg(image.isNull() ? "no readable picture" : "a picture")
                  .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
  }
  ADD_FAILURE() << "screenshot failed: " << failure.toStdString();
  return {};
}

std::optional<QPoint> XSession::PressPlay() const {
  if (!ClickPlay()) return std::nullopt;
  return WaitForFace();
}

bool XSession::ClickPlay() const {
  const auto splash = WindowRect("About Moneyfall...");
  if (!splash) return false;
  // The button's centre in splash coordinates: 110 + 32 = 142 and 266 + 12 = 278, the point the
  // Wayland test clicks.
  Click(splash->topLeft() + QPoint(110 + 65 / 2, 266 + 25 / 2));  // the PLAY button
  return true;
}

std::optional<QPoint> XSession::WaitForFace() const {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000) {
    // Only a window of exactly the face's size counts, and one at negative x keeps the wait going;
    // each try can itself wait a second, so the whole wait may run a little past 10 s.
    const auto face = WindowRect("Moneyfall Simulator", 1000, QSize(kFaceWidth, kFaceHeight));
    if (face && face->x() >= 0) return face->topLeft();
    QThread::msleep(50);
  }
  return std::nullopt;
}

void XSession::ClickElement(QPoint face, El element) const {
  Click(face + ElementCentre(element));
}

QPoint ElementCentre(El element) {
  const auto& i = Info(element);
  // In the face's own unscaled pixels, halves rounded down.
  return {i.left + i.width / 2, i.top + i.height / 2};
}

QRect FaceReader::Place(El element) const {
  const auto& i = Info(element);
  // Scaled to device pixels first, then shifted by the face's origin on the screenshot.
  return DeviceRect({i.left, i.top, i.width, i.height}, scale_).translated(origin_);
}

QImage FaceReader::Picture(El owner) const {
  const auto& i = Info(owner);
  const QSize size = DeviceRect({i.left, i.top, i.width, i.height}, scale_).size();
  // Rendered at the element's device size, so it lines up pixel for pixel with Place.
  return FacePictures::RenderEmbedded(i, size, scale_).convertToFormat(QImage::Format_RGB32);
}

double FaceReader::Coverage(El element) const {
  const QRect place = Place(element);
  const QImage picture = Picture(element);
  int black = 0, shown = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (!IsBlack(picture.pixel(x, y))) continue;
      ++black;
      const QPoint at = place.topLeft() + QPoint(x, y);
      // Picture pixels landing outside the screenshot count as not shown.
      if (screen_.rect().contains(at) && IsBlack(screen_.pixel(at))) ++shown;
    }
  // A picture with no black pixels scores 0, so it reads as hidden, never shown.
  return black == 0 ? 0.0 : static_cast<double>(shown) / black;
}

int FaceReader::DigitAt(El position) const {
  const QRect place = Place(position);
  const QPoint corner = place.topLeft();
  bool any_black = false;
  for (int y = 0; y < place.height(); ++y)
    for (int x = 0; x < place.width(); ++x)
      any_black = any_black || IsBlack(screen_.pixel(corner + QPoint(x, y)));
  // A position with no black pixel at all is blank.
  if (!any_black) return -1;
  for (int d = 0; d <= 9; ++d) {
    // Digit pictures are taken from the ten elements that follow Im_Num0 in index order.
    const QImage picture = Picture(static_cast<El>(Index(El::Im_Num0) + d));
    bool match = !picture.isNull();
    for (int y = 0; match && y < picture.height(); ++y)
      for (int x = 0; match && x < picture.width(); ++x)
        match = IsBlack(picture.pixel(x, y)) == IsBlack(screen_.pixel(corner + QPoint(x, y)));
    if (match) return d;
  }
  return -2;
}

}  // namespace mf::e2e
