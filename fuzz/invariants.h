// What a user relies on, checked while a fuzz target drives a slider: a broken invariant
// aborts, and libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "movarix/headless/slider_form.h"
#include "movarix/thumb/images.h"
#include "movarix/tooltip/tooltip.h"

namespace movarix::fuzz {

// At every change of Value: within Min..Max while Min <= Max, and SelStart equal to it while
// SelectRange is False (the setter stores both before it notifies the host).
inline void WatchValue(headless::HeadlessSite& site, Tavrin& slider) {
  site.onNotice = [&slider](std::string_view name) {
    if (name != "Value") return;
    const model::SliderState& s = slider.State();
    if (s.Min <= s.Max && (s.Value < s.Min || s.Value > s.Max)) Broken("Min <= Value <= Max");
    if (s.SelectRange == kFalse && s.SelStart != s.Value) Broken("SelStart = Value");
  };
}

// After a step that reported no failure.
inline void CheckAfterStep(headless::SliderForm& form) {
  Tavrin& slider = form.Slider();
  thumb::SlideControl& thumb = slider.S();
  const Long picID = thumb.PicID(), tick = thumb.Tick(), o = thumb.O();
  // The thumb has the size of the blue entry of its shape, where that entry exists.
  const host::Picture* entry = picID >= 1 && picID <= 96 && tick >= 0 && tick <= 24
                                   ? thumb::ThumbImage(picID + 4 * tick + (o == 0 ? 0 : 48))
                                   : nullptr;
  const host::Surface& ts = form.ThumbSite().UserSurface();
  if (entry != nullptr &&
      (ts.ScaleWidth() != entry->Width() || ts.ScaleHeight() != entry->Height())) {
    Broken("the thumb has the size of its shape");
  }
  // The tooltip exists only between a press on the thumb and its release.
  if (tooltip::Existing() != nullptr && thumb.PressState() != model::kPointerDown) {
    Broken("the tooltip exists only while the thumb is pressed");
  }
}

}  // namespace movarix::fuzz
