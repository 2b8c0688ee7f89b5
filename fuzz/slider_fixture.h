// The slider every headless target drives: one headless host for the whole process (made on
// first use, keeping no records, so nothing grows from input to input) and, for each input, a
// fresh form with its slider on it, so that an input runs alone exactly as it ran in the search.
// Failures the library reports are counted; at the end of the input the tooltip is closed,
// the screen's pointer and focus reset, the silent mode off, and the form's windows must be
// gone with it.
#pragma once

#include <cstddef>
#include <optional>

#include "invariants.h"
#include "movarix/errors/error_object.h"
#include "movarix/headless/headless_host.h"
#include "movarix/headless/slider_form.h"
#include "movarix/tooltip/tooltip.h"

namespace movarix::fuzz {

class SliderFixture {
 public:
  // A newly placed slider, or one loaded from `bag`; with `watch` the value's invariants are
  // checked at every change of Value (WatchValue).
  explicit SliderFixture(host::MemoryPropertyBag* bag = nullptr, bool watch = true)
      : host_(Host()) {
    reported_ = 0;
    form_.emplace(host_, bag, 0, 0, nullptr);
    if (watch) WatchValue(form_->Site(), form_->Slider());
  }
  ~SliderFixture() {
    tooltip::Close();
    form_.reset();
    if (!host_.GetScreen().Windows().empty()) Broken("a form's windows go with it");
    headless::Screen& screen = host_.GetScreen();
    screen.cursor = {};
    screen.capture = 0;
    screen.focus = 0;
    Error().SetSilentError(kFalse);
  }
  SliderFixture(const SliderFixture&) = delete;
  SliderFixture& operator=(const SliderFixture&) = delete;

  headless::HeadlessHost& HostOf() { return host_; }
  headless::SliderForm& Form() { return *form_; }
  Tavrin& Slider() { return form_->Slider(); }
  // The failures reported (message boxes shown) since the input began.
  std::size_t Reported() const { return reported_; }

 private:
  static headless::HeadlessHost& Host() {
    static headless::HeadlessHost& host = []() -> headless::HeadlessHost& {
      static headless::HeadlessHost h(
          {.userSettingsFile = false, .userComponents = false, .keepRecords = false});
      h.onMessageBox = [](const headless::RecordedMessageBox&) { ++reported_; };
      return h;
    }();
    return host;
  }

  static inline std::size_t reported_ = 0;
  headless::HeadlessHost& host_;
  std::optional<headless::SliderForm> form_;
};

}  // namespace movarix::fuzz
