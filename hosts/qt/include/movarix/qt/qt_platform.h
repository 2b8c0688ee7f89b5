// The platform services on Qt: window functions over the application's widgets, Qt's
// settings, modal message boxes, the About window, tool windows, sound through libcanberra.
// TavrinWidget installs it on first use; an application may install it earlier.
#pragma once

#include <functional>
#include <string>

#include <QRect>

#include "movarix/host/platform.h"

class QWidget;

namespace movarix::qt {

class QtPlatform;

// Installs the Qt platform (once) and returns it.
QtPlatform& InstallQtPlatform();

// A top-level window of the library's own that need not be a Qt widget (the tool windows).
class ScreenWindow {
 public:
  virtual ~ScreenWindow() = default;
  // Position and size in screen pixels.
  virtual QRect Geometry() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void Move(int x, int y) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// Window handles of the windows the library knows: the slider and its thumb (widgets), tool
// windows (screen windows).
host::WindowHandle RegisterWindow(QWidget* widget);
host::WindowHandle RegisterWindow(ScreenWindow* window);
void UnregisterWindow(host::WindowHandle handle);
QWidget* FindWindow(host::WindowHandle handle);
ScreenWindow* FindScreenWindow(host::WindowHandle handle);

// The pointer's screen position as the latest pointer event to one of the library's widgets
// gave it; the platform's cursor position answers from it without asking the window system.
void NotePointer(int x, int y);

class QtPlatform {
 public:
  // Replaces the modal message box (for tests and hosts with their own reporting).
  std::function<void(const std::string& title, const std::string& text)> onMessageBox;
  // Replaces the modal About window.
  std::function<void(const host::AboutInfo&)> onAbout;
};

}  // namespace movarix::qt
