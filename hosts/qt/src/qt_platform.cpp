#include "movarix/qt/qt_platform.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QWidget>
#include <map>

#include "movarix/desktop/canberra_sound.h"
#include "movarix/host/surface.h"
#include "qt_scale.h"
#include "qt_tool_window.h"

namespace movarix::qt {

namespace {

struct LastPointer {
  bool known = false;
  int x = 0, y = 0;
};
LastPointer& Pointer() {
  static LastPointer pointer;
  return pointer;
}

struct KnownWindow {
  QPointer<QWidget> widget;
  ScreenWindow* screen = nullptr;
};
std::map<host::WindowHandle, KnownWindow>& Windows() {
  static std::map<host::WindowHandle, KnownWindow> windows;
  return windows;
}

host::WindowHandle Register(KnownWindow window) {
  static host::WindowHandle next = 0x1000;
  Windows()[next] = std::move(window);
  return next++;
}

class QtWindowServices final : public host::WindowServices {
 public:
  explicit QtWindowServices(QtPlatform& platform) : platform_(platform) {}

  host::Rect GetWindowRect(host::WindowHandle window) override {
    if (ScreenWindow* s = FindScreenWindow(window)) {
      const QRect g = s->Geometry();
      return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
    QWidget* w = Required(window);
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QtScale k = QtScale::OfScreen();  // in screen pixels: the control's on this screen
    return {k.ToScreen(at.x()), k.ToScreen(at.y()), k.ToScreen(at.x() + w->width()),
            k.ToScreen(at.y() + w->height())};
  }
  host::Point GetCursorPos() override {
    if (Pointer().known) return {Pointer().x, Pointer().y};
    const QPoint p = QCursor::pos();
    const QtScale k = QtScale::OfScreen();
    return {k.ToScreen(p.x()), k.ToScreen(p.y())};
  }
  void SetCapture(host::WindowHandle window) override {
    if (QWidget* w = FindWindow(window); w != nullptr && QWidget::mouseGrabber() != w) {
      w->grabMouse();
    }
  }
  // Only a grab one of the library's widgets holds: the thumb's tracking never takes the
  // pointer from a popup or another widget that grabbed it.
  void ReleaseCapture() override {
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber == nullptr) return;
    for (const auto& [handle, known] : Windows()) {
      if (known.widget == grabber) return grabber->releaseMouse();
    }
  }
  void SetFocus(host::WindowHandle window) override {
    if (QWidget* w = FindWindow(window)) w->setFocus(Qt::MouseFocusReason);
  }
  void SetWindowPos(host::WindowHandle window, host::WindowHandle insertAfter, Long x, Long y,
                    Long cx, Long cy, Long flags) override {
    if (ScreenWindow* s = FindScreenWindow(window)) {
      // Screen windows are tool windows: sized by their surface, always top-most.
      s->Move(x, y);
      return;
    }
    QWidget* w = Required(window);
    if (w->pos() != QPoint(x, y)) w->move(x, y);
    if ((flags & host::kSwpNoSize) == 0) w->resize(cx, cy);
    // A window that stays on top is top-most already.
    if (insertAfter == host::kHwndTopMost && !(w->windowFlags() & Qt::WindowStaysOnTopHint)) {
      w->raise();
    }
  }
  void ShowWindow(host::WindowHandle window, Long command) override {
    if (ScreenWindow* s = FindScreenWindow(window)) return s->SetVisible(command != 0);
    QWidget* w = Required(window);
    if (command == 0) {
      w->hide();
    } else {
      w->setAttribute(Qt::WA_ShowWithoutActivating, command == host::kSwShowNoActivate);
      w->show();
    }
  }
  Integer GetAsyncKeyState(Long virtualKey) override {
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down = false;
    if (virtualKey == host::kVkLButton) down = buttons & Qt::LeftButton;
    if (virtualKey == host::kVkRButton) down = buttons & Qt::RightButton;
    if (virtualKey == host::kVkMButton) down = buttons & Qt::MiddleButton;
    return down ? static_cast<Integer>(-32768) : 0;
  }
  void ShowAbout(const host::AboutInfo& info) override {
    if (platform_.onAbout) return platform_.onAbout(info);
    QMessageBox box(
        QMessageBox::Information, QString::fromStdString(info.product),
        QString("<b>%1 %2</b><br>%3 components<br><a href=\"%4\">%4</a>")
            .arg(QString::fromStdString(info.product), QString::fromStdString(info.version),
                 QString::fromStdString(info.family), QString::fromStdString(info.homePage)),
        QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    QPushButton* help = box.addButton(QMessageBox::Help);
    box.exec();
    if (box.clickedButton() == help) {
      QMessageBox::information(nullptr, QString::fromStdString(info.product),
                               QString::fromStdString(info.helpText));
    }
  }
  std::unique_ptr<host::ToolWindow> CreateToolWindow() override {
    return std::make_unique<QtToolWindow>();
  }

 private:
  static QWidget* Required(host::WindowHandle window) {
    QWidget* w = FindWindow(window);
    if (w == nullptr) Raise(ErrorNumber::InvalidProcedureCall);
    return w;
  }
  QtPlatform& platform_;
};

// The value of `key` of the [General] section as written in the settings file `fileName`.
QString WrittenValue(const QString& fileName, const QString& key) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  bool general = true;  // keys before any section are in [General]
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      general = line == QLatin1String("[General]");
    } else if (general && line.section(QLatin1Char('='), 0, 0).trimmed() == key) {
      return line.section(QLatin1Char('='), 1).trimmed();
    }
  }
  return {};
}

// "Software\Ombrel" is the organisation "Ombrel" of Qt's per-user settings (on Windows the
// same registry key).
class QtSettingsStore final : public host::SettingsStore {
 public:
  std::optional<host::SettingValue> Query(host::SettingsRoot, std::string_view keyPath,
                                          std::string_view valueName) override {
    std::string organisation(keyPath);
    if (organisation.rfind("Software\\", 0) == 0) organisation.erase(0, 9);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(organisation));
    const QVariant v = settings.value(QString::fromStdString(std::string(valueName)));
    if (!v.isValid()) return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
      return host::SettingValue{host::SettingType::Text, v.toString().toStdString()};
    }
    // Qt reads an unquoted comma in a settings file as a list (and trims its pieces): the
    // value is the text as written on its line.
    if (v.typeId() == QMetaType::QStringList) {
      QString text =
          WrittenValue(settings.fileName(), QString::fromStdString(std::string(valueName)));
      if (text.isEmpty()) text = v.toStringList().join(QLatin1Char(','));
      return host::SettingValue{host::SettingType::Text, text.toStdString()};
    }
    return host::SettingValue{host::SettingType::None, {}};
  }
};

class QtMessageBox final : public host::MessageBoxService {
 public:
  explicit QtMessageBox(QtPlatform& platform) : platform_(platform) {}
  void Show(std::string_view title, std::string_view text, host::MessageBoxIcon) override {
    if (platform_.onMessageBox)
      return platform_.onMessageBox(std::string(title), std::string(text));
    QString body = QString::fromStdString(std::string(text));
    body.replace("\r\n", "\n");
    QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(std::string(title)),
                          body, QMessageBox::Ok);
  }

 private:
  QtPlatform& platform_;
};

}  // namespace

void NotePointer(int x, int y) { Pointer() = {true, x, y}; }

host::WindowHandle RegisterWindow(QWidget* widget) { return Register({widget, nullptr}); }
host::WindowHandle RegisterWindow(ScreenWindow* window) { return Register({nullptr, window}); }

void UnregisterWindow(host::WindowHandle handle) { Windows().erase(handle); }

QWidget* FindWindow(host::WindowHandle handle) {
  auto it = Windows().find(handle);
  return it == Windows().end() ? nullptr : it->second.widget.data();
}

ScreenWindow* FindScreenWindow(host::WindowHandle handle) {
  auto it = Windows().find(handle);
  return it == Windows().end() ? nullptr : it->second.screen;
}

// The user's decimal separator, as QLocale has it (looked at each use: a host may change the
// default locale; the text is made again only when the locale is another one).
class QtNumberFormat final : public host::NumberFormat {
 public:
  std::string DecimalSeparator() override {
    const QLocale locale;
    if (!read_ || locale != locale_) {
      separator_ = locale.decimalPoint().toStdString();
      locale_ = locale;
      read_ = true;
    }
    return separator_;
  }

 private:
  QLocale locale_;
  std::string separator_;
  bool read_ = false;
};

QtPlatform& InstallQtPlatform() {
  static QtPlatform platform;
  static bool installed = false;
  if (!installed) {
    installed = true;
    static QtWindowServices windows(platform);
    static QtSettingsStore settings;
    static QtMessageBox messageBox(platform);
    static desktop::CanberraSound sound;
    static QtNumberFormat numbers;
    host::InstallPlatform({.windows = &windows,
                           .settings = &settings,
                           .messageBox = &messageBox,
                           .sound = &sound,
                           .numbers = &numbers});
  }
  return platform;
}

}  // namespace movarix::qt
