// Tavrin's input: the thumb's drag and hover, presses on the free track, the arrow keys, the
// focus, and the drag-and-drop notifications relayed to the host.
#include "movarix/control/events.h"
#include "movarix/control/tavrin.h"
#include "movarix/host/platform.h"
#include "movarix/model/module.h"
#include "movarix/render/geometry.h"
#include "movarix/tooltip/tooltip.h"

namespace movarix {

namespace {
using control::EventArg;
using errors::Procedure;
constexpr const errors::Module& kModule = model::kTavrinModule;

host::WindowServices& Windows() { return *host::CurrentPlatform().windows; }

// The drag value as a value of the range: a pointer beyond the position of Max gives Max,
// before the position of Min gives Min, however far it goes, so the conversion never
// overflows. The bounds are taken in the Value setter's order.
Long DragValueInRange(Single dragValue, Long min, Long max) {
  double value = static_cast<double>(dragValue);
  if (value < min) value = min;
  if (value > max) value = max;
  return DoubleToLong(value);
}
}  // namespace

tooltip::frmToolTip& Tavrin::ToolTip() { return tooltip::Open(); }

void Tavrin::RaiseMouseEvent(control::Event event, Integer& Button, Integer& Shift, Single& X,
                             Single& Y) {
  control::RaiseEventByRef(site_, event,
                           {EventArg::Integer(Button), EventArg::Integer(Shift),
                            EventArg::Single(X), EventArg::Single(Y)});
}

// A mouse event of the thumb, in the slider's coordinates: the thumb's position plus the
// position inside it, each sum a Single.
void Tavrin::RaiseThumbMouseEvent(control::Event event, Integer& Button, Integer& Shift, Single X,
                                  Single y) {
  Single x = DoubleToSingle(static_cast<double>(thumbSite_.Left()) + X);
  Single yy = DoubleToSingle(static_cast<double>(thumbSite_.Top()) + y);
  RaiseMouseEvent(event, Button, Shift, x, yy);
}

// The thumb.

void Tavrin::S_Click() {
  Procedure p(kModule, "S_Click", calls_);
  p(10, [&] { control::RaiseEventByRef(site_, control::Event::Click, {}); });
}

void Tavrin::S_MouseDown(Integer& Button, Integer& Shift, Single& X, Single& y) {
  Procedure p(kModule, "S_MouseDown", calls_);
  p(10, [&] { state_.PointerState = model::kPointerThumbDown; });
  p(20, [&] { thumb_.SetPicID(model::kPicturePressed); });
  if (IsTrue(state_.ShowToolTip)) {
    p(30, [&] { ToolTip(); });
    p(40, [&] { Windows().ShowWindow(ToolTip().Window().Hwnd(), host::kSwShowNoActivate); });
    p(50, [&] { ToolTip().SetValue(static_cast<Single>(state_.Value)); });
    p(60, [&] { SetToolTipPos(); });
  }
  p(70,
    [&] { state_.LiveValueChanged = ToBoolean(state_.RaiseValueChanged == cDynamicValueChanged); });
  p(80, [&] { RaiseThumbMouseEvent(control::Event::MouseDown, Button, Shift, X, y); });
}

void Tavrin::S_MouseMove(Integer& Button, Integer& Shift, Single& X, Single& y) {
  Procedure p(kModule, "S_MouseMove", calls_);
  bool dragging = false;
  p(10, [&] { dragging = state_.PointerState == model::kPointerThumbDown; });
  if (dragging) {
    Long orientation = 0;
    p(20, [&] { orientation = Orientation(); });
    const bool horizontal = orientation == cHorizontal;
    const Single& pixelsPerUnit = horizontal ? state_.PixelsPerUnitX : state_.PixelsPerUnitY;
    p(30, [&] { MeasureIfUnmeasured(horizontal); });
    p(40, [&] { state_.CursorPos = Windows().GetCursorPos(); });
    p(50, [&] { state_.ScreenRect = Windows().GetWindowRect(site_.Hwnd()); });
    p(60, [&] {
      // The thumb's centre follows the pointer: the inverse of the thumb placement.
      const Long offset = horizontal
                              ? SubLong(SubLong(state_.CursorPos.x, state_.ScreenRect.Left), 13)
                              : SubLong(SubLong(state_.CursorPos.y, state_.ScreenRect.Top), 13);
      if (pixelsPerUnit == 0) Raise(ErrorNumber::DivisionByZero);
      state_.DragValue = DoubleToSingle(static_cast<double>(offset) / pixelsPerUnit + state_.Min);
    });
    bool suppressed = false;
    p(70, [&] {
      state_.SuppressDraw = kTrue;
      suppressed = true;
    });
    p(80, [&] { SetValue(DragValueInRange(state_.DragValue, Min(), Max())); });
    p(90, [&] { state_.SuppressDraw = kFalse; });
    // A step that failed after turning drawing off must not leave it off.
    if (suppressed && p.Ended()) state_.SuppressDraw = kFalse;
    if (IsTrue(state_.ShowToolTip)) {
      p(100, [&] { ToolTip().SetValue(static_cast<Single>(state_.Value)); });
      p(110, [&] { SetToolTipPos(); });
    }
  }
  p(120, [&] { RaiseThumbMouseEvent(control::Event::MouseMove, Button, Shift, X, y); });
}

void Tavrin::S_MouseUp(Integer& Button, Integer& Shift, Single& X, Single& y) {
  Procedure p(kModule, "S_MouseUp", calls_);
  p(10, [&] { state_.PointerState.clear(); });
  p(20, [&] {
    if (thumb_.PicID() != model::kPictureNormal) thumb_.SetPicID(model::kPictureNormal);
  });
  p(30, [&] { tooltip::Close(); });
  p(40, [&] {
    if (state_.RaiseValueChanged == cStaticValueChanged) RaiseValueChangedEvent();
  });
  p(50, [&] { RaiseThumbMouseEvent(control::Event::MouseUp, Button, Shift, X, y); });
}

void Tavrin::S_MouseOver(Integer&, Integer&, Single&, Single&, Boolean&) {
  Procedure p(kModule, "S_MouseOver", calls_);
  p(10, [&] {
    const Long picture = state_.PointerState == model::kPointerThumbDown ? model::kPicturePressed
                                                                         : model::kPictureHover;
    if (thumb_.PicID() != picture) thumb_.SetPicID(picture);
  });
}

void Tavrin::S_MouseOut(Integer&, Integer&, Single&, Single&, Boolean&) {
  Procedure p(kModule, "S_MouseOut", calls_);
  p(10, [&] {
    const Long picture = state_.PointerState == model::kPointerThumbDown ? model::kPicturePressed
                                                                         : model::kPictureNormal;
    if (thumb_.PicID() != picture) thumb_.SetPicID(picture);
  });
}

// The free track.

void Tavrin::UserControl_MouseDown(Integer Button, Integer Shift, Single X, Single Y) {
  Procedure p(kModule, "UserControl_MouseDown", calls_);
  bool changed = false;
  Long orientation = 0;
  p(10, [&] { state_.PointerState = model::kPointerDown; });
  p(20, [&] { orientation = Orientation(); });
  p(30, [&] {
    // One LargeChange step towards the pointer; a step past a bound is dropped.
    const bool horizontal = orientation == cHorizontal;
    const Single start = horizontal ? thumbSite_.Left() : thumbSite_.Top();
    const double size =
        horizontal ? static_cast<double>(thumbSite_.Width()) / thumbSite_.TwipsPerPixelX()
                   : static_cast<double>(thumbSite_.Height()) / thumbSite_.TwipsPerPixelY();
    const Single at = horizontal ? X : Y;
    if (start > at) {
      if (SubLong(Value(), LargeChange()) >= Min()) {
        SetValue(SubLong(Value(), LargeChange()));
        changed = true;
      }
    } else if (DoubleToSingle(static_cast<double>(start) + size) < at) {
      if (AddLong(Value(), LargeChange()) <= Max()) {
        SetValue(AddLong(Value(), LargeChange()));
        changed = true;
      }
    }
  });
  p(40, [&] {
    if (changed && state_.RaiseValueChanged == cStaticValueChanged) RaiseValueChangedEvent();
  });
  p(50, [&] { DrawSlider(); });
  p(60, [&] { RaiseMouseEvent(control::Event::MouseDown, Button, Shift, X, Y); });
}

void Tavrin::UserControl_MouseMove(Integer Button, Integer Shift, Single X, Single Y) {
  Procedure p(kModule, "UserControl_MouseMove", calls_);
  p(10, [&] { RaiseMouseEvent(control::Event::MouseMove, Button, Shift, X, Y); });
}

void Tavrin::UserControl_MouseUp(Integer Button, Integer Shift, Single X, Single Y) {
  Procedure p(kModule, "UserControl_MouseUp", calls_);
  p(10, [&] { state_.PointerState.clear(); });
  p(20, [&] { DrawSlider(); });
  p(30, [&] { RaiseMouseEvent(control::Event::MouseUp, Button, Shift, X, Y); });
}

void Tavrin::UserControl_Click() {
  Procedure p(kModule, "UserControl_Click", calls_);
  p(10, [&] { control::RaiseEventByRef(site_, control::Event::Click, {}); });
}

// Keys and focus.

void Tavrin::UserControl_KeyDown(Integer& KeyCode, Integer& Shift) {
  Procedure p(kModule, "UserControl_KeyDown", calls_);
  p(10, [&] { S_KeyDown(KeyCode, Shift); });
}

void Tavrin::UserControl_KeyUp(Integer& KeyCode, Integer& Shift) {
  Procedure p(kModule, "UserControl_KeyUp", calls_);
  p(10, [&] { S_KeyUp(KeyCode, Shift); });
}

void Tavrin::S_KeyDown(Integer& KeyCode, Integer& Shift) {
  Procedure p(kModule, "S_KeyDown", calls_);
  p(10,
    [&] { state_.LiveValueChanged = ToBoolean(state_.RaiseValueChanged == cDynamicValueChanged); });
  // The host's handler may change KeyCode; the step uses what it leaves behind.
  p(20, [&] {
    control::RaiseEventByRef(site_, control::Event::KeyDown,
                             {EventArg::Integer(KeyCode), EventArg::Integer(Shift)});
  });
  p(30, [&] {
    // A step past a bound is cut to the bound.
    if (KeyCode == model::kVkLeft) {
      SetValue(SubLong(Value(), SmallChange()) < Min() ? Min() : SubLong(Value(), SmallChange()));
    } else if (KeyCode == model::kVkRight) {
      SetValue(AddLong(Value(), SmallChange()) > Max() ? Max() : AddLong(Value(), SmallChange()));
    }
  });
}

void Tavrin::S_KeyUp(Integer& KeyCode, Integer& Shift) {
  Procedure p(kModule, "S_KeyUp", calls_);
  p(10, [&] {
    control::RaiseEventByRef(site_, control::Event::KeyUp,
                             {EventArg::Integer(KeyCode), EventArg::Integer(Shift)});
  });
  p(20, [&] {
    if (state_.RaiseValueChanged == cStaticValueChanged) RaiseValueChangedEvent();
  });
}

void Tavrin::UserControl_EnterFocus() {
  Procedure p(kModule, "UserControl_EnterFocus", calls_);
  p(10, [&] { state_.HasFocus = kTrue; });
  p(20, [&] { DrawSlider(); });
}

void Tavrin::UserControl_ExitFocus() {
  Procedure p(kModule, "UserControl_ExitFocus", calls_);
  p(10, [&] { state_.HasFocus = kFalse; });
  p(20, [&] { DrawSlider(); });
}

// Drag and drop: each notification raises the event of the same name with the surface's own
// arguments, so what the host assigns goes straight back to the platform.

void Tavrin::UserControl_OLEDragOver(std::shared_ptr<AutomationObject>& Data, Long& Effect,
                                     Integer& Button, Integer& Shift, Single& X, Single& Y,
                                     Integer& State) {
  Procedure p(kModule, "UserControl_OLEDragOver", calls_);
  p(10, [&] {
    control::RaiseEventByRef(site_, control::Event::OLEDragOver,
                             {EventArg::Object(Data), EventArg::Long(Effect),
                              EventArg::Integer(Button), EventArg::Integer(Shift),
                              EventArg::Single(X), EventArg::Single(Y), EventArg::Integer(State)});
  });
}

void Tavrin::UserControl_OLEDragDrop(std::shared_ptr<AutomationObject>& Data, Long& Effect,
                                     Integer& Button, Integer& Shift, Single& X, Single& Y) {
  Procedure p(kModule, "UserControl_OLEDragDrop", calls_);
  p(10, [&] {
    control::RaiseEventByRef(
        site_, control::Event::OLEDragDrop,
        {EventArg::Object(Data), EventArg::Long(Effect), EventArg::Integer(Button),
         EventArg::Integer(Shift), EventArg::Single(X), EventArg::Single(Y)});
  });
}

void Tavrin::UserControl_OLEStartDrag(std::shared_ptr<AutomationObject>& Data,
                                      Long& AllowedEffects) {
  Procedure p(kModule, "UserControl_OLEStartDrag", calls_);
  p(10, [&] {
    control::RaiseEventByRef(site_, control::Event::OLEStartDrag,
                             {EventArg::Object(Data), EventArg::Long(AllowedEffects)});
  });
}

void Tavrin::UserControl_OLESetData(std::shared_ptr<AutomationObject>& Data, Integer& DataFormat) {
  Procedure p(kModule, "UserControl_OLESetData", calls_);
  p(10, [&] {
    control::RaiseEventByRef(site_, control::Event::OLESetData,
                             {EventArg::Object(Data), EventArg::Integer(DataFormat)});
  });
}

void Tavrin::UserControl_OLEGiveFeedback(Long& Effect, Boolean& DefaultCursors) {
  Procedure p(kModule, "UserControl_OLEGiveFeedback", calls_);
  p(10, [&] {
    control::RaiseEventByRef(site_, control::Event::OLEGiveFeedback,
                             {EventArg::Long(Effect), EventArg::Boolean(DefaultCursors)});
  });
}

void Tavrin::UserControl_OLECompleteDrag(Long& Effect) {
  Procedure p(kModule, "UserControl_OLECompleteDrag", calls_);
  p(10, [&] {
    control::RaiseEventByRef(site_, control::Event::OLECompleteDrag, {EventArg::Long(Effect)});
  });
}

}  // namespace movarix
