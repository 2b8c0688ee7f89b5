#include "web_sites.h"

#include <cmath>

#include "movarix/control/dispatch.h"
#include "movarix/control/type_library.h"
#include "movarix/host/data_object.h"
#include "movarix/host/runtime_error.h"
#include "movarix/hostkit/event_records.h"
#include "movarix/hostkit/layout.h"
#include "movarix/hostkit/property_values.h"
#include "web_platform.h"

namespace movarix::web {

using emscripten::val;

namespace {

// The DOM's button number of a press or release as the control's button mask.
Integer ButtonBit(int button) {
  switch (button) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 2;
    default: return 0;
  }
}

// The event argument's name in an event's `detail`: the type library's name with a lower-case
// first letter; the first argument of KeyDown and KeyUp is the key code.
std::string DetailName(std::string_view event, std::size_t index, std::string_view param) {
  if ((event == "KeyDown" || event == "KeyUp") && index == 0) return "keyCode";
  std::string name(param);
  if (name.rfind("OLE", 0) == 0) name = "ole" + name.substr(3);
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

val ToJs(const Variant& v) {
  switch (v.Type()) {
    case VarType::kBoolean: return val(v.AsBoolean() != 0);
    case VarType::kString: return val(v.AsString());
    case VarType::kInteger:
    case VarType::kLong:
    case VarType::kSingle:
    case VarType::kDouble: return val(v.ToDoubleValue());
    case VarType::kObject: {
      auto* data = dynamic_cast<host::DataObject*>(v.AsObject().get());
      if (data == nullptr) return val::null();
      val formats = val::object();
      for (const auto& [format, text] : data->All()) formats.set(format, text);
      return formats;
    }
    default: return val::null();
  }
}

// A JavaScript value as the argument's type; nothing when it is not one.
std::optional<Variant> FromJs(const val& v, std::string_view type) {
  if (type == "Boolean") return Variant::FromBool(v.as<bool>());
  if (!v.isNumber()) return std::nullopt;
  return hostkit::ScriptNumberAs(v.as<double>(), type);
}

}  // namespace

// The thumb.

WebThumbSite::WebThumbSite(WebSlider& slider)
    : slider_(slider), handle_(WebPlatform::Instance().Register(&slider, true)) {}

WebThumbSite::~WebThumbSite() { WebPlatform::Instance().Unregister(handle_); }

void WebThumbSite::DoEvents() { slider_.Flush(); }
host::WindowHandle WebThumbSite::ContainerHwnd() { return slider_.Handle(); }

// The slider.

WebSlider::WebSlider(val element)
    : element_(std::move(element)), handle_(WebPlatform::Instance().Register(this, false)) {
  const hostkit::PresentScope present(*this);
  surface_.SetSize(host::TwipsToPixels(Tavrin::kDesignWidth),
                   host::TwipsToPixels(Tavrin::kDesignHeight));
  slider_ = std::make_unique<Tavrin>(*this);
  input_.Attach(slider_.get());
  // The page sets the new slider up (its attributes, its size) before Resend: one pass then.
  slider_->HoldDrawing();
  slider_->UserControl_InitProperties();
  slider_->UserControl_Resize();
}

WebSlider::~WebSlider() {
  input_.Attach(nullptr);
  if (thumb_) thumb_->Attach(nullptr);
  slider_.reset();
  thumb_.reset();
  WebPlatform::Instance().Unregister(handle_);
}

std::string WebSlider::Set(const std::string& name, val value) {
  Variant v;
  if (value.isNumber()) {
    v = hostkit::FromScriptNumber(value.as<double>());
  } else if (value.isTrue() || value.isFalse()) {
    v = Variant::FromBool(value.as<bool>());
  } else if (value.isString()) {
    v = hostkit::FromScriptText(value.as<std::string>());
  } else {
    return "bad value";
  }
  const control::AssignResult r = control::SetProperty(*slider_, name, v);
  switch (r) {
    case control::AssignResult::kDone: return "";
    case control::AssignResult::kUnknownProperty: return "unknown property";
    case control::AssignResult::kReadOnly: return "read-only";
    case control::AssignResult::kBadValue: return "bad value";
  }
  return "bad value";
}

val WebSlider::Get(const std::string& name) {
  const std::optional<Variant> v = control::GetProperty(*slider_, name);
  if (!v) return val::undefined();
  if (const std::optional<std::string_view> member = hostkit::MemberName(name, *v)) {
    return val(std::string(*member));
  }
  return ToJs(*v);
}

std::string WebSlider::ResizePixels(double width, double height) {
  // Whole numbers within a surface's side, never taken modulo anything.
  const auto whole = [](double v) {
    return std::isfinite(v) && v == std::floor(v) && v >= 0 &&
           v <= static_cast<double>(host::Surface::kMaxSide);
  };
  if (!whole(width) || !whole(height))
    return "size: not a whole number of pixels from 0 to " +
           std::to_string(host::Surface::kMaxSide);
  const cOrientation orientation = slider_->Orientation() == cHorizontal ? cHorizontal : cVertical;
  const hostkit::PixelSize size =
      hostkit::LaidOutSize({static_cast<int>(width), static_cast<int>(height)}, orientation);
  if (!host::Surface::SizeFits(size.width, size.height)) return "size: too many pixels";
  if (size.width != surface_.ScaleWidth() || size.height != surface_.ScaleHeight())
    Resize(size.width, size.height);
  return "";
}

host::Point WebSlider::Origin() {
  if (origin_) return *origin_;
  const val o = element_.call<val>("origin");
  return {Whole(o[0].as<double>()), Whole(o[1].as<double>())};
}

host::Point WebSlider::ThumbAt() { return {thumb_->X(), thumb_->Y()}; }

hostkit::PointerTarget WebSlider::Capture() {
  const host::WindowHandle capture = WebPlatform::Instance().Capture();
  if (thumb_ && capture == thumb_->Hwnd()) return hostkit::PointerTarget::kThumb;
  if (capture == handle_) return hostkit::PointerTarget::kSlider;
  return hostkit::PointerTarget::kNone;
}

void WebSlider::Pointer(int kind, double x, double y, int button, int buttons, int shift,
                        double originX, double originY) {
  // The element does not move while it handles the pointer: one position for the whole call.
  struct Keep {
    std::optional<host::Point>& origin;
    ~Keep() { origin.reset(); }
  } keep{origin_};
  origin_ = host::Point{Whole(originX), Whole(originY)};
  WebPlatform::Instance().NotePointer(x, y, buttons);
  if (!enabled_) return;
  const host::Point o = Origin();
  hostkit::RoutedEvent e;
  e.button = kind == 1 ? static_cast<Integer>(buttons & 7) : ButtonBit(button);
  e.buttons = static_cast<Integer>(buttons & 7);
  e.shift = static_cast<Integer>(shift & 7);
  e.x = x - o.x;
  e.y = y - o.y;
  if (kind == 0) router_.Press(e);
  if (kind == 1) router_.Move(e);
  if (kind == 2) router_.Release(e);
}

void WebSlider::CaptureLost() { router_.CaptureLost(); }

int WebSlider::Key(bool down, int keyCode, int shift) {
  if (!enabled_) return 0;
  Integer k = static_cast<Integer>(keyCode), s = static_cast<Integer>(shift & 7);
  if (down) {
    slider_->UserControl_KeyDown(k, s);
  } else {
    slider_->UserControl_KeyUp(k, s);
  }
  return k;
}

void WebSlider::Focus(bool gained) {
  if (gained) {
    slider_->UserControl_EnterFocus();
  } else {
    slider_->UserControl_ExitFocus();
  }
}

int WebSlider::Drop(bool drop, const std::string& text, int effect, int buttons, int shift,
                    double x, double y, int state) {
  auto data = std::make_shared<host::DataObject>();
  if (!text.empty()) data->SetData(host::kFormatText, text);
  std::shared_ptr<AutomationObject> object = data;
  const host::Point o = Origin();
  Long e = effect;
  Integer b = static_cast<Integer>(buttons & 7), s = static_cast<Integer>(shift & 7);
  Integer st = static_cast<Integer>(state);
  Single cx = static_cast<Single>(x - o.x), cy = static_cast<Single>(y - o.y);
  if (drop) {
    slider_->UserControl_OLEDragDrop(object, e, b, s, cx, cy);
  } else {
    slider_->UserControl_OLEDragOver(object, e, b, s, cx, cy, st);
  }
  return e;
}

void WebSlider::About() { slider_->About(); }

void WebSlider::Resend() {
  const bool held = settingUp_;
  settingUp_ = false;
  shownSurface_ = ~std::uint64_t{0};
  shownThumb_ = ~std::uint64_t{0};
  shownPicture_ = nullptr;
  // The one pass of a new slider, after the setup: what it presents goes out as pictures.
  if (held) slider_->ResumeDrawing();
  Flush();
}

void WebSlider::Flush() {
  if (surface_.Version() != shownSurface_) {
    shownSurface_ = surface_.Version();
    if (settingUp_) {
      element_.call<void>("pixels", surface_.ScaleWidth(), surface_.ScaleHeight(), val::null());
    } else {
      std::vector<std::uint8_t>& rgba = PixelScratch();
      host::SurfaceRgba(surface_, rgba);
      element_.call<void>("pixels", surface_.ScaleWidth(), surface_.ScaleHeight(),
                          val(emscripten::typed_memory_view(rgba.size(), rgba.data())));
    }
  }
  if (thumb_) {
    const host::Surface& ts = thumb_->UserSurface();
    const host::Picture& shown = ts.BackgroundPicture();
    if (!settingUp_ && (shown.Buffer() != shownPicture_ || ts.Version() != shownThumb_)) {
      shownPicture_ = shown.Buffer();
      shownThumb_ = ts.Version();
      const int w = std::min(shown.Width(), ts.ScaleWidth()),
                h = std::min(shown.Height(), ts.ScaleHeight());
      std::vector<std::uint8_t>& thumbRgba = PixelScratch();
      thumbRgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (!thumb_->ShowsPixel(x, y)) continue;
          const OleColor c = shown.At(x, y);
          std::uint8_t* p = &thumbRgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                        static_cast<std::size_t>(x)) *
                                       4];
          p[0] = static_cast<std::uint8_t>(RedOf(c));
          p[1] = static_cast<std::uint8_t>(GreenOf(c));
          p[2] = static_cast<std::uint8_t>(BlueOf(c));
          p[3] = 255;
        }
      }
      element_.call<void>("thumbPixels", w, h,
                          val(emscripten::typed_memory_view(thumbRgba.size(), thumbRgba.data())));
    }
    if (thumb_->X() != shownThumbX_ || thumb_->Y() != shownThumbY_) {
      shownThumbX_ = thumb_->X();
      shownThumbY_ = thumb_->Y();
      element_.call<void>("thumbMove", shownThumbX_, shownThumbY_);
    }
  }
  WebPlatform::Instance().FlushToolWindows();
  // The canvases keep the pictures: the pixels of the control's surfaces wait packed, in a
  // fraction of their memory, for the next time they are drawn on.
  surface_.Pack();
  if (thumb_) thumb_->UserSurface().Pack();
  if (slider_) {
    slider_->picTicks1().Pack();
    slider_->picTicks2().Pack();
  }
}

void WebSlider::SetEnabled(Boolean enabled) {
  enabled_ = enabled != 0;
  if (!enabled_) router_.Disabled();
  element_.call<void>("enabled", enabled_);
}

void WebSlider::SetOLEDropMode(Integer mode) {
  element_.call<void>("dropMode", static_cast<int>(mode));
}

// The element hears of the properties it shows outside the pixels (the form's value, the
// accessibility defaults, the box's orientation); a new slider sets every property once, and
// the others would cost a call into the page each. A change of Value carries the new value,
// which the page's form and the "input" event need at once (asking for it again would cost a
// second call in every step of a drag).
void WebSlider::PropertyChanged(std::string_view name) {
  if (name != "Value" && name != "Min" && name != "Max" && name != "Orientation") return;
  const double value = name == "Value" && slider_ ? static_cast<double>(slider_->Value()) : 0;
  element_.call<void>("notice", std::string(name), value);
}

// The page's event is named as the control's, its detail holds the arguments by their names.
void WebSlider::RaiseEvent(host::DispId id, std::span<Variant> args) {
  const hostkit::EventRecord record(id, args);
  if (!record.Known()) return;
  const std::string_view name = record.Name();
  const std::span<const typelib::Param> params = record.Params();
  val detail = val::object();
  for (std::size_t i = 0; i < params.size(); ++i) {
    detail.set(DetailName(name, i, params[i].name), ToJs(record.Argument(i)));
  }
  element_.call<void>("raise", std::string(name), detail);
  // What the listeners assigned to the by-reference arguments goes back to the control.
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (std::optional<Variant> v =
            FromJs(detail[DetailName(name, i, params[i].name)], params[i].type)) {
      record.WriteBack(i, *v);
    }
  }
}

host::ChildSite& WebSlider::CreateChild(std::string_view) {
  thumb_ = std::make_unique<WebThumbSite>(*this);
  return *thumb_;
}

}  // namespace movarix::web
