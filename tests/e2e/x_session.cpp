#include "x_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "app/face_pictures.h"

namespace mf::e2e {

namespace {

QString Run(const QString& program, const QStringList& args, const QString& display,
            int timeout_ms = 5000) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  p.setProcessEnvironment(env);
  p.start(program, args);
  p.waitForFinished(timeout_ms);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool IsBlack(QRgb c) {
  return qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70;
}

}  // namespace

std::optional<QString> XSession::Missing() {
  for (const char* tool : {"Xvfb", "xdotool", "import"})
    if (QStandardPaths::findExecutable(tool).isEmpty())
      return QString("%1 is not installed (scripts/install-deps.sh --test installs it)").arg(tool);
  return std::nullopt;
}

XSession::XSession()
    : config_home_(QDir::tempPath() + "/moneyfall-e2e-" +
                   QString::number(QCoreApplication::applicationPid())) {
  QDir(config_home_).removeRecursively();
  QDir().mkpath(config_home_);
  // Xvfb picks a free display itself and tells its number once it accepts clients.
  server_ = std::make_unique<QProcess>();
  server_->start("Xvfb",
                 {"-displayfd", "1", "-screen", "0",
                  QString("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), "-nolisten", "tcp"});
  QElapsedTimer waited;
  waited.start();
  QByteArray out;
  while (waited.elapsed() < 20000 && !out.contains('\n') && server_->waitForReadyRead(1000))
    out += server_->readAllStandardOutput();
  bool ok = false;
  const int number = out.trimmed().toInt(&ok);
  if (ok) {
    display_ = QString(":%1").arg(number);
    return;
  }
  server_->kill();
  server_->waitForFinished();
  server_.reset();
}

XSession::~XSession() {
  if (program_ && program_->state() != QProcess::NotRunning) {
    program_->kill();
    program_->waitForFinished(3000);
  }
  if (server_) {
    server_->terminate();
    if (!server_->waitForFinished(3000)) server_->kill();
  }
  if (!config_home_.isEmpty()) QDir(config_home_).removeRecursively();
}

bool XSession::StartProgram(const QString& program, const QString& directory,
                            const QStringList& extra_env) {
  program_ = std::make_unique<QProcess>();
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  env.insert("XDG_CONFIG_HOME", config_home_);
  env.insert("SDL_AUDIODRIVER", "dummy");
  for (const QString& kv : extra_env) env.insert(kv.section('=', 0, 0), kv.section('=', 1));
  program_->setProcessEnvironment(env);
  program_->setWorkingDirectory(directory);
  program_->setProcessChannelMode(QProcess::ForwardedChannels);
  program_->start(program, {});
  return program_->waitForStarted(5000);
}

bool XSession::ProgramRunning() const {
  return program_ && program_->state() == QProcess::Running;
}

bool XSession::WaitForProgramEnd(int ms) {
  return program_ && program_->waitForFinished(ms);
}

std::vector<QRect> XSession::WindowRects(const QString& title) const {
  std::vector<QRect> rects;
  const QString ids =
      Run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}, display_).trimmed();
  for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
    const QString shell = Run("xdotool", {"getwindowgeometry", "--shell", id}, display_);
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString& line : shell.split('\n')) {
      const QString key = line.section('=', 0, 0), value = line.section('=', 1);
      if (key == "X") x = value.toInt();
      if (key == "Y") y = value.toInt();
      if (key == "WIDTH") w = value.toInt();
      if (key == "HEIGHT") h = value.toInt();
    }
    if (w > 0) rects.emplace_back(x, y, w, h);
  }
  return rects;
}

std::optional<QRect> XSession::WindowRect(const QString& title, int ms, QSize size) const {
  QElapsedTimer waited;
  waited.start();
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
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  p.setProcessEnvironment(env);
  p.start("import", {"-window", "root", "png:-"});
  p.waitForFinished(10000);
  return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

std::optional<QPoint> XSession::PressPlay() const {
  const auto splash = WindowRect("About Moneyfall...");
  if (!splash) return std::nullopt;
  Click(splash->topLeft() + QPoint(110 + 65 / 2, 266 + 25 / 2));  // the PLAY button
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000) {
    const auto face = WindowRect("Moneyfall Simulator", 1000, QSize(kFaceWidth, kFaceHeight));
    if (face && face->x() >= 0) return face->topLeft();  // shown off screen until PLAY
    QThread::msleep(50);
  }
  return std::nullopt;
}

void XSession::ClickElement(QPoint face, El element) const {
  Click(face + ElementCentre(element));
}

QPoint ElementCentre(El element) {
  const auto& i = Info(element);
  return {i.left + i.width / 2, i.top + i.height / 2};
}

double FaceReader::Coverage(El element) const {
  const auto& info = Info(element);
  const QImage picture =
      FacePictures::LoadEmbedded(info.name, info.picture, 1).convertToFormat(QImage::Format_RGB32);
  int black = 0, shown = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (!IsBlack(picture.pixel(x, y))) continue;
      ++black;
      const QPoint at = origin_ + QPoint(info.left + x, info.top + y);
      if (screen_.rect().contains(at) && IsBlack(screen_.pixel(at))) ++shown;
    }
  return black == 0 ? 0.0 : static_cast<double>(shown) / black;
}

int FaceReader::DigitAt(El position) const {
  const auto& info = Info(position);
  const QPoint corner = origin_ + QPoint(info.left, info.top);
  bool any_black = false;
  for (int y = 0; y < info.height; ++y)
    for (int x = 0; x < info.width; ++x)
      any_black = any_black || IsBlack(screen_.pixel(corner + QPoint(x, y)));
  if (!any_black) return -1;
  for (int d = 0; d <= 9; ++d) {
    const auto& glyph = Info(static_cast<El>(Index(El::Im_Num0) + d));
    const QImage picture = FacePictures::LoadEmbedded(glyph.name, glyph.picture, 1)
                               .convertToFormat(QImage::Format_RGB32);
    bool match = !picture.isNull();
    for (int y = 0; match && y < picture.height(); ++y)
      for (int x = 0; match && x < picture.width(); ++x)
        match = IsBlack(picture.pixel(x, y)) == IsBlack(screen_.pixel(corner + QPoint(x, y)));
    if (match) return d;
  }
  return -2;
}

}  // namespace mf::e2e
