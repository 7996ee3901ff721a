// A Qt generic plugin that only the end-to-end tests load into the real program (through
// QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS): where no tool can drive or photograph the
// desktop, as on a headless Wayland compositor, it takes commands on the program's standard
// input and answers on its standard output. Input goes in at the window-system level
// (QTest's QWindow events), as a compositor would deliver it; the program itself has no
// test hook.
//
//   platform                          -> the Qt platform the program runs on
//   windows                           -> one line per visible top-level window
//   press|move|release|click NAME X Y [right]
//                                     -> mouse at a point of the window named NAME
//   focus NAME                        -> the window gets the keyboard focus, as a seat's
//                                        compositor gives it to a newly mapped window
//   key KEY                           -> a key press and release (Right, Left, Escape, F1)
//   grab NAME FILE                    -> the window's picture written to FILE
// Every answer ends with a line END.
#include <qpa/qwindowsysteminterface.h>
#include <unistd.h>
#include <QApplication>
#include <QGenericPlugin>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

Qt::Key KeyNamed(const QString& name) {
  static const std::pair<const char*, Qt::Key> kKeys[] = {{"Right", Qt::Key_Right},
                                                          {"Left", Qt::Key_Left},
                                                          {"Escape", Qt::Key_Escape},
                                                          {"F1", Qt::Key_F1}};
  for (const auto& [text, key] : kKeys)
    if (name == QLatin1String(text)) return key;
  return Qt::Key_unknown;
}

class Probe : public QObject {
 public:
  Probe() : notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &Probe::Read);
  }

 private:
  void Read() {
    char chunk[512];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      notifier_.setEnabled(false);
      return;
    }
    pending_.append(chunk, n);
    for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
      const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
      pending_.remove(0, end + 1);
      Answer(Run(line.split(' ', Qt::SkipEmptyParts)));
    }
  }

  static void Answer(const QString& text) {
    std::fputs(qPrintable(text + "\nEND\n"), stdout);
    std::fflush(stdout);
  }

  static QString Run(const QStringList& words) {
    const QString verb = words.value(0);
    if (verb == "platform") return QGuiApplication::platformName();
    if (verb == "windows") {
      QStringList lines;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
          lines << QString("%1|%2|%3|%4x%5|%6")
                       .arg(w->objectName(), w->windowTitle())
                       .arg(w->isActiveWindow() ? "active" : "inactive")
                       .arg(w->width())
                       .arg(w->height())
                       .arg(QString("%1,%2").arg(w->x()).arg(w->y()));
      return lines.join('\n');
    }
    if (verb == "key") {
      QWindow* target = QGuiApplication::focusWindow();
      if (!target) return "no window has the focus";
      QTest::keyClick(target, KeyNamed(words.value(1)));
      return "ok";
    }
    QWidget* window = TopLevel(words.value(1));
    if (!window || !window->windowHandle()) return "no window " + words.value(1);
    QWindow* handle = window->windowHandle();
    if (verb == "focus") {
      QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
          handle, Qt::ActiveWindowFocusReason);
      return window->isActiveWindow() ? "ok" : "not active";
    }
    if (verb == "grab") return window->grab().save(words.value(2), "PNG") ? "ok" : "not saved";
    const QPoint at(words.value(2).toInt(), words.value(3).toInt());
    const Qt::MouseButton button = words.value(4) == "right" ? Qt::RightButton : Qt::LeftButton;
    if (verb == "press")
      QTest::mousePress(handle, button, {}, at);
    else if (verb == "move")
      QTest::mouseMove(handle, at);
    else if (verb == "release")
      QTest::mouseRelease(handle, button, {}, at);
    else if (verb == "click")
      QTest::mouseClick(handle, button, {}, at);
    else
      return "unknown command";
    return "ok";
  }

  QSocketNotifier notifier_;
  QByteArray pending_;
};

}  // namespace

class ProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe_plugin.json")

 public:
  QObject* create(const QString&, const QString&) override { return new Probe; }
};

#include "probe_plugin.moc"
