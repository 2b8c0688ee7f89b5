// A headless host with a newly placed slider, and a timeline of what the slider does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movarix/control/type_library.h"
#include "movarix/errors/error_object.h"
#include "movarix/headless/slider_form.h"
#include "movarix/tooltip/tooltip.h"

namespace movarix::testing {

// The name of an event of __Tavrin.
inline std::string EventName(host::DispId id) {
  const typelib::Member* m = typelib::FindMember(typelib::TavrinEvents(), id);
  return m != nullptr ? std::string(m->name) : "event " + std::to_string(id);
}

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() { Error().SetSilentError(kFalse); }
  ~SliderTest() override {
    tooltip::Close();
    Error().SetSilentError(kFalse);
  }

  Tavrin& slider() { return form->Slider(); }
  const model::SliderState& state() { return form->Slider().State(); }
  headless::HeadlessSite& site() { return form->Site(); }
  headless::HeadlessSite& thumbSite() { return form->ThumbSite(); }

  // Replaces the slider with one loaded from `bag`.
  void Load(host::MemoryPropertyBag& bag) {
    form.reset();
    form = std::make_unique<headless::SliderForm>(host, bag);
  }

  // The names of the events raised since the last call, in order.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> names;
    for (const auto& e : site().Events()) names.push_back(EventName(e.id));
    site().ClearRecords();
    return names;
  }

  // Starts a timeline: "notify Name" (the slider's notices), "S.Name" (the thumb's), "event
  // Name", "clear" (the surface cleared outside a pass), "draw" (a drawing pass), "place" (the
  // thumb moved along the track outside a pass).
  void StartTimeline() {
    timeline.clear();
    inPass = false;
    site().onPassBegins = [this] {
      if (inPass) return;
      inPass = true;
      timeline.push_back("draw");
    };
    site().onPassEnded = [this] { inPass = false; };
    host.Faults().onEnter = [this](std::string_view op) {
      if (!inPass && op == "Surface.Cls") {
        timeline.push_back("clear");
      } else if (!inPass && (op == "SetLeft" || op == "SetTop")) {
        timeline.push_back("place");
      }
    };
    site().onNotice = [this](std::string_view n) {
      timeline.push_back("notify " + std::string(n));
    };
    thumbSite().onNotice = [this](std::string_view n) {
      timeline.push_back("S." + std::string(n));
    };
    site().onEvent = [this](host::DispId id, std::span<Variant>) {
      inPass = false;
      timeline.push_back("event " + EventName(id));
    };
  }

  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  std::unique_ptr<headless::SliderForm> form = std::make_unique<headless::SliderForm>(host);
  std::vector<std::string> timeline;
  bool inPass = false;
};

}  // namespace movarix::testing
