#include "movarix/tooltip/tooltip.h"

#include <string>
#include <utility>

#include "movarix/host/platform.h"

namespace movarix::tooltip {

namespace {
// The window belongs to the platform that created it; one left from a platform that has been
// replaced since is given up.
std::unique_ptr<frmToolTip>& Instance() {
  static std::unique_ptr<frmToolTip> instance;
  if (instance && instance->Creator() != host::CurrentPlatform().windows) instance.reset();
  return instance;
}

// The value as the user reads it: the platform's conversion, with the user's decimal
// separator in its exponent and fixed forms. The separator is asked for only where the text
// has a decimal point (a drag shows whole values).
std::string ValueText(Single value) {
  std::string text = SingleToText(value);
  if (text.find('.') == std::string::npos) return text;
  return host::WithDecimalSeparator(std::move(text),
                                    host::CurrentPlatform().numbers->DecimalSeparator());
}
}  // namespace

frmToolTip::frmToolTip()
    : creator_(host::CurrentPlatform().windows), window_(creator_->CreateToolWindow()) {
  if (!window_) Raise(ErrorNumber::CantCreateObject);
  window_->GetSurface().KeepSpareSize(true);  // its width follows the text
  Form_Load();
}

void frmToolTip::Form_Load() {
  errors::Procedure p(kToolTipModule, "Form_Load");
  p(10, [&] {
    window_->GetSurface().SetBackColor(kSysInfoBackground);
    backColor_ = kSysInfoBackground;
  });
  p(20, [&] { foreColor_ = kSysInfoText; });
}

void frmToolTip::SetValue(Single lValue) {
  errors::Procedure p(kToolTipModule, "SetValue");
  Single tw = 0, th = 0;
  p(10, [&] { text_ = ValueText(lValue); });
  p(20, [&] {
    tw = window_->TextWidth(text_);
    th = window_->TextHeight(text_);
  });
  p(30, [&] {
    window_->SetWidth(DoubleToLong((static_cast<double>(tw) + 4) * window_->TwipsPerPixelX()));
  });
  p(40, [&] {
    window_->SetHeight(DoubleToLong((static_cast<double>(th) + 4) * window_->TwipsPerPixelY()));
  });
  host::Surface& s = window_->GetSurface();
  // A drag step that keeps the value would draw the same pixels again. Only where nothing can
  // fail or watch the drawing one operation at a time (no gate) is the drawing left out.
  const bool unwatched = host::CurrentPlatform().gate == nullptr && s.Env().gate == nullptr;
  Drawn now;
  if (unwatched) {
    now = DrawnNow(s);
    if (drawn_ && s.Version() == drawnVersion_ && now == *drawn_) return;
  }
  drawn_.reset();
  const std::uint64_t failuresBefore = errors::FailureCount();
  p(50, [&] { s.Cls(); });
  p(60, [&] {
    s.Box(0, 0, static_cast<Single>(s.ScaleWidth() - 1), static_cast<Single>(s.ScaleHeight() - 1),
          kSysWindowFrame);
  });
  p(70, [&] { window_->Print(text_, 2, 2, foreColor_); });
  if (unwatched && !p.Ended() && errors::FailureCount() == failuresBefore) {
    drawn_ = std::move(now);
    drawnVersion_ = s.Version();
  }
}

frmToolTip::Drawn frmToolTip::DrawnNow(const host::Surface& s) const {
  return Drawn{text_,
               s.ScaleWidth(),
               s.ScaleHeight(),
               s.ResolvedColor(s.BackColor()),
               s.ResolvedColor(kSysWindowFrame),
               s.ResolvedColor(foreColor_)};
}

frmToolTip* Existing() { return Instance().get(); }

frmToolTip& Open() {
  if (!Instance()) Instance() = std::make_unique<frmToolTip>();
  return *Instance();
}

void Close() { Instance().reset(); }

}  // namespace movarix::tooltip
