// Tavrin's properties. Each getter reads its stored value as a procedure; each setter is a
// procedure that first stores the value and then runs that property's own follow-ups, in the
// order each lists them: the host's property notice ("notify"), mirroring into the thumb
// (ColorStyle, Orientation, TickStyle, Enabled's picture) or the site (Enabled, OLEDropMode),
// clearing the surface (TickFrequency, TickStyle), a drawing pass and re-placing the thumb.
// Not every setter does all of them: ShowToolTip, TextPosition and OLEDropMode draw nothing,
// RaiseValueChanged only stores, ColorStyle draws before it notifies. Orientation stops at
// an unchanged value and runs the resize handler before its pass. Value clamps to Min and Max
// first, stops at an unchanged value, keeps SelStart with it while SelectRange is False,
// yields to the host and may raise ValueChanged; SelStart without SelectRange goes through the
// Value setter.
#include "movarix/control/tavrin.h"

#include "movarix/control/events.h"
#include "movarix/host/detached_site.h"
#include "movarix/host/platform.h"
#include "movarix/host/version.h"
#include "movarix/model/module.h"
#include "movarix/render/geometry.h"
#include "movarix/tooltip/tooltip.h"

namespace movarix {

namespace {
using errors::Procedure;
constexpr const errors::Module& kModule = model::kTavrinModule;

// Reads a stored member as a getter procedure of the failure rule.
template <typename T>
T Get(std::string_view name, const T& member) {
  T value{};
  Procedure p(kModule, name);
  p(10, [&] { value = member; });
  return value;
}
}  // namespace

host::ChildSite& Tavrin::CreateThumbSite(host::ControlSite& site,
                                         std::unique_ptr<host::ChildSite>& detached) {
  host::ChildSite* child = nullptr;
  Procedure p(kModule, "UserControl_Initialize");
  p(10, [&] { child = &site.CreateChild("S"); });
  if (child != nullptr) return *child;
  // The control keeps working with a thumb that is not shown.
  detached = std::make_unique<host::DetachedChildSite>();
  return *detached;
}

Tavrin::Tavrin(host::ControlSite& site)
    : site_(site),
      thumbSite_(CreateThumbSite(site, detachedThumb_)),
      thumb_(thumbSite_, *this, calls_),
      picTicks1_(site.OffscreenEnv()),
      picTicks2_(site.OffscreenEnv()) {
  // The thumb's design size: the 11 x 21 pixels of one horizontal thumb picture.
  Procedure p(kModule, "UserControl_Initialize", calls_);
  p(20, [&] { thumbSite_.Attach(&thumb_); });
  p(30, [&] { thumbSite_.SetWidth(165); });
  p(40, [&] { thumbSite_.SetHeight(315); });
  p(50, [&] { thumb_.UserControl_InitProperties(); });
}

Tavrin::~Tavrin() {
  thumbSite_.Attach(nullptr);
  // The tooltip window belongs to the drag under way, if this slider's.
  if (state_.PointerState == model::kPointerThumbDown) tooltip::Close();
}

void Tavrin::About() {
  Procedure p(kModule, "About", calls_);
  p(10, [&] {
    host::AboutInfo info;
    info.family = "Ombrel";
    info.product = "Movarix";
    info.version = host::kVersionText;
    info.homePage = MOVARIX_HOME_PAGE;
    info.helpText =
        "Movarix: the Tavrin slider control, drawn in the look of the Windows XP visual styles. "
        "Drag the thumb, click the free track or use the Left and Right keys to change its value.";
    host::CurrentPlatform().windows->ShowAbout(info);
  });
}

Long Tavrin::ColorStyle() { return Get("ColorStyle", state_.ColorStyle); }
void Tavrin::SetColorStyle(Long value) {
  Procedure p(kModule, "ColorStyle", calls_);
  p(10, [&] { state_.ColorStyle = value; });
  p(20, [&] { thumb_.Setcc(value); });
  p(30, [&] { DrawSlider(); });
  p(40, [&] { Notify("ColorStyle"); });
}

Boolean Tavrin::Enabled() { return Get("Enabled", state_.Enabled); }
void Tavrin::SetEnabled(Boolean value) {
  Procedure p(kModule, "Enabled", calls_);
  p(10, [&] { state_.Enabled = value; });
  p(20, [&] { site_.SetEnabled(value); });
  p(30, [&] { Notify("Enabled"); });
  p(40, [&] { thumb_.SetPicID(value == kTrue ? model::kPictureNormal : model::kPictureDisabled); });
  p(50, [&] { DrawSlider(); });
}

Long Tavrin::LargeChange() { return Get("LargeChange", state_.LargeChange); }
void Tavrin::SetLargeChange(Long value) {
  Procedure p(kModule, "LargeChange", calls_);
  p(10, [&] { state_.LargeChange = value; });
  p(20, [&] { Notify("LargeChange"); });
  p(30, [&] { DrawSlider(); });
}

Long Tavrin::SmallChange() { return Get("SmallChange", state_.SmallChange); }
void Tavrin::SetSmallChange(Long value) {
  Procedure p(kModule, "SmallChange", calls_);
  p(10, [&] { state_.SmallChange = value; });
  p(20, [&] { Notify("SmallChange"); });
  p(30, [&] { DrawSlider(); });
}

Long Tavrin::Min() { return Get("Min", state_.Min); }
void Tavrin::SetMin(Long value) {
  Procedure p(kModule, "Min", calls_);
  p(10, [&] { state_.Min = value; });
  p(20, [&] { Notify("Min"); });
  p(30, [&] { DrawSlider(); });
  p(40, [&] { SetSliderPos(); });
}

Long Tavrin::Max() { return Get("Max", state_.Max); }
void Tavrin::SetMax(Long value) {
  Procedure p(kModule, "Max", calls_);
  p(10, [&] { state_.Max = value; });
  p(20, [&] { Notify("Max"); });
  p(30, [&] { DrawSlider(); });
  p(40, [&] { SetSliderPos(); });
}

Long Tavrin::Orientation() { return Get("Orientation", state_.Orientation); }
void Tavrin::SetOrientation(Long value) {
  Procedure p(kModule, "Orientation", calls_);
  p(10, [&] {
    if (value == state_.Orientation) p.Exit();
  });
  p(20, [&] { state_.Orientation = value; });
  p(30, [&] { Notify("Orientation"); });
  p(40, [&] { thumb_.SetO(value); });
  p(50, [&] { UserControl_Resize(); });
  p(60, [&] { DrawSlider(); });
}

Long Tavrin::TickFrequency() { return Get("TickFrequency", state_.TickFrequency); }
void Tavrin::SetTickFrequency(Long value) {
  Procedure p(kModule, "TickFrequency", calls_);
  p(10, [&] { state_.TickFrequency = value; });
  p(20, [&] { ClearSurface(); });
  p(30, [&] { Notify("TickFrequency"); });
  p(40, [&] { DrawSlider(); });
}

Long Tavrin::TickStyle() { return Get("TickStyle", state_.TickStyle); }
void Tavrin::SetTickStyle(Long value) {
  Procedure p(kModule, "TickStyle", calls_);
  p(10, [&] { state_.TickStyle = value; });
  p(20, [&] { ClearSurface(); });
  p(30, [&] { thumb_.SetTick(value); });
  p(40, [&] { Notify("TickStyle"); });
  p(50, [&] { DrawSlider(); });
}

Long Tavrin::Value() { return Get("Value", state_.Value); }
void Tavrin::SetValue(Long value) {
  Procedure p(kModule, "Value", calls_);
  p(10, [&] {
    if (value < Min()) value = Min();
  });
  p(20, [&] {
    if (value > Max()) value = Max();
  });
  p(30, [&] {
    if (value == state_.Value) p.Exit();
  });
  p(40, [&] { state_.Value = value; });
  p(50, [&] {
    if (state_.SelectRange == kFalse) state_.SelStart = value;
  });
  p(60, [&] { Notify("Value"); });
  p(70, [&] { SetSliderPos(); });
  // Pending messages run here; they may assign Value again before this call ends.
  p(80, [&] { site_.DoEvents(); });
  p(90, [&] {
    if (IsTrue(state_.LiveValueChanged)) RaiseValueChangedEvent();
  });
  p(100, [&] { DrawSlider(); });
}

OleColor Tavrin::BackColor() { return Get("BackColor", state_.BackColor); }
void Tavrin::SetBackColor(OleColor value) {
  Procedure p(kModule, "BackColor", calls_);
  p(10, [&] { state_.BackColor = value; });
  p(20, [&] { Notify("BackColor"); });
  p(30, [&] { DrawSlider(); });
}

Boolean Tavrin::ShowToolTip() { return Get("ShowToolTip", state_.ShowToolTip); }
void Tavrin::SetShowToolTip(Boolean value) {
  Procedure p(kModule, "ShowToolTip", calls_);
  p(10, [&] { state_.ShowToolTip = value; });
  p(20, [&] { Notify("ShowToolTip"); });
}

Boolean Tavrin::ShowFocusRect() { return Get("ShowFocusRect", state_.ShowFocusRect); }
void Tavrin::SetShowFocusRect(Boolean value) {
  Procedure p(kModule, "ShowFocusRect", calls_);
  p(10, [&] { state_.ShowFocusRect = value; });
  p(20, [&] { Notify("ShowFocusRect"); });
  p(30, [&] { DrawSlider(); });
}

std::shared_ptr<AutomationObject> Tavrin::SpecialEvents() { return nullptr; }
void Tavrin::SetSpecialEvents(const std::shared_ptr<AutomationObject>&) {}

Integer Tavrin::OLEDropMode() { return Get("OLEDropMode", state_.OLEDropMode); }
void Tavrin::SetOLEDropMode(Integer value) {
  Procedure p(kModule, "OLEDropMode", calls_);
  p(10, [&] { state_.OLEDropMode = value; });
  p(20, [&] { site_.SetOLEDropMode(value); });
  p(30, [&] { Notify("OLEDropMode"); });
}

Long Tavrin::TextPosition() { return Get("TextPosition", state_.TextPosition); }
void Tavrin::SetTextPosition(Long value) {
  Procedure p(kModule, "TextPosition", calls_);
  p(10, [&] { state_.TextPosition = value; });
  p(20, [&] { Notify("TextPosition"); });
}

Boolean Tavrin::SelectRange() { return Get("SelectRange", state_.SelectRange); }
void Tavrin::SetSelectRange(Boolean value) {
  Procedure p(kModule, "SelectRange", calls_);
  p(10, [&] { state_.SelectRange = value; });
  p(20, [&] { Notify("SelectRange"); });
  p(30, [&] { DrawSlider(); });
}

Long Tavrin::SelStart() { return Get("SelStart", state_.SelStart); }
void Tavrin::SetSelStart(Long value) {
  Procedure p(kModule, "SelStart", calls_);
  p(10, [&] { state_.SelStart = value; });
  p(20, [&] { Notify("SelStart"); });
  p(30, [&] {
    if (state_.SelectRange == kFalse) {
      SetValue(value);
      state_.SelStart = Value();
    }
  });
  p(40, [&] { DrawSlider(); });
}

Long Tavrin::SelLength() { return Get("SelLength", state_.SelLength); }
void Tavrin::SetSelLength(Long value) {
  Procedure p(kModule, "SelLength", calls_);
  p(10, [&] { state_.SelLength = value; });
  p(20, [&] { Notify("SelLength"); });
  p(30, [&] { DrawSlider(); });
}

Long Tavrin::RaiseValueChanged() { return Get("RaiseValueChanged", state_.RaiseValueChanged); }
void Tavrin::SetRaiseValueChanged(Long value) {
  Procedure p(kModule, "RaiseValueChanged", calls_);
  p(10, [&] { state_.RaiseValueChanged = value; });
}

Long Tavrin::BackStyle() { return Get("BackStyle", state_.BackStyle); }
void Tavrin::SetBackStyle(Long value) {
  Procedure p(kModule, "BackStyle", calls_);
  p(10, [&] { state_.BackStyle = value; });
  p(20, [&] { Notify("BackStyle"); });
  p(30, [&] { DrawSlider(); });
}

void Tavrin::ClearSurface() { site_.UserSurface().Cls(); }

void Tavrin::RaiseValueChangedEvent() {
  control::RaiseEventByRef(site_, control::Event::ValueChanged, {});
}

}  // namespace movarix
