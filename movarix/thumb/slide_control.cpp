#include "movarix/thumb/slide_control.h"

#include "movarix/host/platform.h"
#include "movarix/model/enums.h"
#include "movarix/thumb/images.h"

namespace movarix::thumb {

namespace {
using errors::Procedure;

const host::Picture& Entry(Long index) {
  const host::Picture* picture = ThumbImage(index);
  if (picture == nullptr) Raise(ErrorNumber::SubscriptOutOfRange);
  return *picture;
}

host::WindowServices& Windows() { return *host::CurrentPlatform().windows; }
}  // namespace

SlideControl::SlideControl(host::ChildSite& site, SlideControlEvents& parent,
                           errors::CallDepth& calls)
    : site_(site), parent_(parent), calls_(calls) {}

Long SlideControl::PicID() {
  Procedure p(kSlideControlModule, "PicID", calls_);
  p(10, [&] {
    if (picID_ == 0) picID_ = model::kPictureNormal;
  });
  return picID_;
}

void SlideControl::SetPicID(Long value) {
  // The picture choice skips a failing step and never reports it.
  Procedure p(kSlideControlModule, "PicID", calls_, Procedure::Rule::Tolerant);
  Integer index = 0;
  p(10, [&] { picID_ = value; });
  p(20, [&] { index = LongToInteger(ImageIndex(value, Tick(), cc(), O())); });
  p(30, [&] {
    const host::Picture& picture = Entry(index);
    site_.UserSurface().SetMaskPicture(picture);
    maskEntry_ = index;
  });
  p(40, [&] {
    site_.UserSurface().SetPicture(site_.UserSurface().MaskPicture());
    shownEntry_ = maskEntry_;
  });
  p(50, [&] { site_.PropertyChanged("PicID"); });
  UserControl_Resize();
}

Long SlideControl::Tick() {
  Procedure p(kSlideControlModule, "Tick", calls_);
  return tick_;
}

void SlideControl::SetTick(Long value) { SetChoice("Tick", tick_, value); }

Long SlideControl::O() {
  Procedure p(kSlideControlModule, "O", calls_);
  return o_;
}

void SlideControl::SetO(Long value) { SetChoice("O", o_, value); }

Long SlideControl::cc() {
  Procedure p(kSlideControlModule, "cc", calls_);
  return cc_;
}

void SlideControl::Setcc(Long value) { SetChoice("cc", cc_, value); }

// Tick, O and cc: store, choose the picture again with the current state, notify.
void SlideControl::SetChoice(std::string_view name, Long& member, Long value) {
  Procedure p(kSlideControlModule, name, calls_);
  p(10, [&] { member = value; });
  p(20, [&] { SetPicID(PicID()); });
  p(30, [&] { site_.PropertyChanged(name); });
}

host::WindowHandle SlideControl::hwnd() {
  host::WindowHandle handle = 0;
  Procedure p(kSlideControlModule, "hwnd", calls_);
  p(10, [&] { handle = site_.Hwnd(); });
  return handle;
}

void SlideControl::UserControl_Resize() {
  Procedure p(kSlideControlModule, "UserControl_Resize", calls_);
  const host::Picture* picture = nullptr;
  p(10, [&] {
    // The blue entry of the same shape: the colour groups share their sizes.
    const Long index = AddLong(PicID(), MulLong(4, Tick()));
    picture = &Entry(O() == 0 ? index : AddLong(index, 48));
  });
  p(20, [&] {
    if (picture == nullptr) Raise(ErrorNumber::ObjectNotSet);
    site_.SetWidth(DoubleToLong(static_cast<double>(picture->Width()) *
                                static_cast<double>(site_.TwipsPerPixelX())));
  });
  p(30, [&] {
    if (picture == nullptr) Raise(ErrorNumber::ObjectNotSet);
    site_.SetHeight(DoubleToLong(static_cast<double>(picture->Height()) *
                                 static_cast<double>(site_.TwipsPerPixelY())));
  });
}

void SlideControl::UserControl_InitProperties() {
  Procedure p(kSlideControlModule, "UserControl_InitProperties", calls_);
  p(10, [&] { SetPicID(model::kPictureNormal); });
  p(20, [&] { SetTick(0); });
  p(30, [&] { SetO(0); });
  p(40, [&] { Setcc(0); });
  p(50, [&] { pointerInside_ = kFalse; });
}

void SlideControl::UserControl_ReadProperties(host::PropertyBag& bag) {
  Procedure p(kSlideControlModule, "UserControl_ReadProperties", calls_);
  Long line = 10;
  for (const SavedKey& key : kSavedKeys) {
    p(line, [&] {
      (this->*key.set)(
          bag.ReadProperty(key.name, Variant::FromInteger(key.fallback)).ToLongValue());
    });
    line += 10;
  }
  p(line, [&] { pointerInside_ = kFalse; });
}

void SlideControl::UserControl_WriteProperties(host::PropertyBag& bag) {
  Procedure p(kSlideControlModule, "UserControl_WriteProperties", calls_);
  Long line = 10;
  for (const SavedKey& key : kSavedKeys) {
    p(line, [&] {
      bag.WriteProperty(key.name, Variant::FromLong((this->*key.get)()),
                        Variant::FromInteger(key.fallback));
    });
    line += 10;
  }
}

void SlideControl::CheckMouse(Single X, Single y) {
  Procedure p(kSlideControlModule, "CheckMouse", calls_);
  host::WindowHandle handle = 0;
  Long W = 0, H = 0;
  p(10, [&] { handle = site_.Hwnd(); });
  p(20, [&] {
    W = site_.UserSurface().ScaleWidth();
    H = site_.UserSurface().ScaleHeight();
  });
  p(30, [&] {
    // Both bounds inclusive: the column X = W and the row y = H still count as inside.
    const bool outside = X < 0 || y < 0 || static_cast<double>(X) > W || static_cast<double>(y) > H;
    if (outside) {
      if (pressState_ != model::kPointerDown) Windows().ReleaseCapture();
      pointerInside_ = kFalse;
    } else {
      if (pressState_ != model::kPointerDown) Windows().SetCapture(handle);
      pointerInside_ = kTrue;
    }
  });
}

void SlideControl::UserControl_MouseDown(Integer Button, Integer Shift, Single X, Single y) {
  Procedure p(kSlideControlModule, "UserControl_MouseDown", calls_);
  p(10, [&] { pressState_ = model::kPointerDown; });
  p(20, [&] { CheckMouse(X, y); });
  p(30, [&] { parent_.S_MouseDown(Button, Shift, X, y); });
  p(40, [&] { Windows().SetFocus(site_.ContainerHwnd()); });
}

void SlideControl::UserControl_MouseMove(Integer Button, Integer Shift, Single X, Single y) {
  Procedure p(kSlideControlModule, "UserControl_MouseMove", calls_);
  p(10, [&] { CheckMouse(X, y); });
  p(20, [&] {
    Boolean down = ToBoolean(pressState_ == model::kPointerDown);
    if (IsTrue(pointerInside_)) {
      if (hoverState_ != model::kHoverOver) parent_.S_MouseOver(Button, Shift, X, y, down);
      hoverState_ = model::kHoverOver;
    } else {
      if (hoverState_ != model::kHoverOut) parent_.S_MouseOut(Button, Shift, X, y, down);
      hoverState_ = model::kHoverOut;
    }
  });
  p(30, [&] { parent_.S_MouseMove(Button, Shift, X, y); });
}

void SlideControl::UserControl_MouseUp(Integer Button, Integer Shift, Single X, Single y) {
  Procedure p(kSlideControlModule, "UserControl_MouseUp", calls_);
  p(10, [&] { pressState_.clear(); });
  p(20, [&] { CheckMouse(X, y); });
  p(30, [&] { parent_.S_MouseUp(Button, Shift, X, y); });
}

void SlideControl::UserControl_Click() {
  Procedure p(kSlideControlModule, "UserControl_Click", calls_);
  p(10, [&] { parent_.S_Click(); });
}

void SlideControl::UserControl_KeyDown(Integer& KeyCode, Integer& Shift) {
  Procedure p(kSlideControlModule, "UserControl_KeyDown", calls_);
  p(10, [&] { parent_.S_KeyDown(KeyCode, Shift); });
}

void SlideControl::UserControl_KeyUp(Integer& KeyCode, Integer& Shift) {
  Procedure p(kSlideControlModule, "UserControl_KeyUp", calls_);
  p(10, [&] { parent_.S_KeyUp(KeyCode, Shift); });
}

}  // namespace movarix::thumb
