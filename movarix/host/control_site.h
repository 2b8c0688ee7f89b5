// The control site: what a control (the slider, the thumb) needs of the host that carries it,
// and the notifications the host delivers to it.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "movarix/host/surface.h"
#include "movarix/host/variant.h"
#include "movarix/host/window_services.h"

namespace movarix::host {

using DispId = Long;

// Notifications a host delivers to a control. Positions are the control's pixels.
class ControlNotifications {
 public:
  virtual ~ControlNotifications() = default;
  virtual void UserControl_Resize() {}
  virtual void UserControl_MouseDown(Integer /*button*/, Integer /*shift*/, Single /*x*/,
                                     Single /*y*/) {}
  virtual void UserControl_MouseMove(Integer /*button*/, Integer /*shift*/, Single /*x*/,
                                     Single /*y*/) {}
  virtual void UserControl_MouseUp(Integer /*button*/, Integer /*shift*/, Single /*x*/,
                                   Single /*y*/) {}
  virtual void UserControl_Click() {}
  virtual void UserControl_KeyDown(Integer& /*keyCode*/, Integer& /*shift*/) {}
  virtual void UserControl_KeyUp(Integer& /*keyCode*/, Integer& /*shift*/) {}
  virtual void UserControl_EnterFocus() {}
  virtual void UserControl_ExitFocus() {}
  // Drag and drop; every argument is the platform's own and passed by reference.
  virtual void UserControl_OLEDragOver(std::shared_ptr<AutomationObject>& /*Data*/,
                                       Long& /*Effect*/, Integer& /*Button*/, Integer& /*Shift*/,
                                       Single& /*X*/, Single& /*Y*/, Integer& /*State*/) {}
  virtual void UserControl_OLEDragDrop(std::shared_ptr<AutomationObject>& /*Data*/,
                                       Long& /*Effect*/, Integer& /*Button*/, Integer& /*Shift*/,
                                       Single& /*X*/, Single& /*Y*/) {}
  virtual void UserControl_OLEStartDrag(std::shared_ptr<AutomationObject>& /*Data*/,
                                        Long& /*AllowedEffects*/) {}
  virtual void UserControl_OLESetData(std::shared_ptr<AutomationObject>& /*Data*/,
                                      Integer& /*DataFormat*/) {}
  virtual void UserControl_OLEGiveFeedback(Long& /*Effect*/, Boolean& /*DefaultCursors*/) {}
  virtual void UserControl_OLECompleteDrag(Long& /*Effect*/) {}
};

class ChildSite;

class ControlSite {
 public:
  virtual ~ControlSite() = default;

  // The control's own drawing surface; its inner size is the control's size in pixels.
  virtual Surface& UserSurface() = 0;
  virtual WindowHandle Hwnd() = 0;

  // The control's outer size in twips, and the host's conversion between pixels and twips.
  // Setting the size makes the host deliver UserControl_Resize before it returns.
  virtual Long Width() = 0;
  virtual Long Height() = 0;
  virtual void SetWidth(Long twips) = 0;
  virtual void SetHeight(Long twips) = 0;
  virtual Single TwipsPerPixelX() = 0;
  virtual Single TwipsPerPixelY() = 0;

  // The hosting surface's own enabled state and drop-target mode.
  virtual void SetEnabled(Boolean enabled) = 0;
  virtual void SetOLEDropMode(Integer mode) = 0;

  // The host marks its document as changed and refreshes its property view.
  virtual void PropertyChanged(std::string_view name) = 0;
  // Raises an event; the call returns after the host's handler, and what the handler
  // assigned to the arguments is visible in `args` afterwards.
  virtual void RaiseEvent(DispId id, std::span<Variant> args) = 0;
  // Lets the host process its pending messages once.
  virtual void DoEvents() = 0;
  // A drawing pass begins (its first change of the surface comes next), and it has drawn
  // everything (its yield comes next). A host may watch its passes here; nothing may fail.
  virtual void PassBegins() {}
  virtual void PassEnded() {}

  // Creates the child control `name` of the control's design (the thumb "S").
  virtual ChildSite& CreateChild(std::string_view name) = 0;
  // An off-screen drawing surface (a tick box), never shown by the host.
  virtual SurfaceEnv OffscreenEnv() = 0;
};

// A child control on a parent control: positioned in the parent's pixels.
class ChildSite : public ControlSite {
 public:
  virtual Single Left() = 0;
  virtual Single Top() = 0;
  // The host shows the child at the nearest whole pixel (halves to the even pixel), keeps that
  // pixel and reports it back, as a window system reports a window's place: Left and Top are
  // whole numbers after a SetLeft or SetTop.
  virtual void SetLeft(Single pixels) = 0;
  virtual void SetTop(Single pixels) = 0;
  // The window that contains the child (the parent control's window).
  virtual WindowHandle ContainerHwnd() = 0;
  // The child control that receives the host's notifications for this site.
  virtual void Attach(ControlNotifications* notifications) = 0;
};

}  // namespace movarix::host
