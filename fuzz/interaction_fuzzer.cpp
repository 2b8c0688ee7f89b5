// Bytes as a sequence of property assignments, resizes, pointer, key and focus notifications on
// one slider, with the invariants checked after every step.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "movarix/control/dispatch.h"
#include "movarix/control/properties.h"
#include "slider_fixture.h"

namespace {

using movarix::fuzz::Bytes;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movarix;
  Bytes in{data, size};
  fuzz::SliderFixture fixture;
  headless::HeadlessHost& host = fixture.HostOf();
  headless::SliderForm& form = fixture.Form();
  Tavrin& slider = form.Slider();
  for (int step = 0; step < 32 && in.More(); ++step) {
    const std::size_t reported = fixture.Reported();
    const std::uint8_t op = in.U8() % 12;
    const Integer button = static_cast<Integer>(in.U8() % 3 + 1), shift = 0;
    switch (op) {
      case 0:
      case 1: {
        // The properties in their saving order.
        const auto& saved = control::kSavedProperties;
        const std::string_view name = saved[in.U8() % saved.size()]->name;
        std::int32_t value = in.Number();
        // A drawing pass walks the tick positions: ranges stay within 20,000 values (far more
        // than the 300 pixels of the longest slider here), or overflow outright (the lowest
        // Long as Min), to keep the steps quick.
        if (name == "Min" || name == "Max") {
          value = value == INT32_MIN ? value : value % 10000;
        }
        control::SetProperty(slider, name, Variant::FromLong(value));
        break;
      }
      case 2: {
        // A length up to 300 pixels and a thickness up to 63 (every step draws all of the
        // surface: larger ones only slow the search), the other way round for a vertical
        // slider; now and then the sides swapped.
        const Long length = in.U8() + (in.U8() % 8 == 0 ? 45 : 0), thickness = in.U8() % 64;
        const bool vertical = (slider.Orientation() == cVertical) != (in.U8() % 16 == 0);
        form.Site().ResizePixels(vertical ? thickness : length, vertical ? length : thickness);
        break;
      }
      case 3:
        slider.S().UserControl_MouseDown(button, shift, in.Number() % 30, in.Number() % 30);
        break;
      case 4:
        slider.S().UserControl_MouseMove(button, shift, in.Number() % 30, in.Number() % 30);
        break;
      case 5:
        slider.S().UserControl_MouseUp(button, shift, in.Number() % 30, in.Number() % 30);
        break;
      case 6: {
        const Single x = static_cast<Single>(in.Number()), y = static_cast<Single>(in.Number());
        const std::uint8_t what = in.U8() % 4;
        if (what == 0) slider.UserControl_MouseDown(button, shift, x, y);
        if (what == 1) slider.UserControl_MouseMove(button, shift, x, y);
        if (what == 2) slider.UserControl_MouseUp(button, shift, x, y);
        if (what == 3) slider.UserControl_Click();
        break;
      }
      case 7: {
        Integer code = static_cast<Integer>(in.U8() % 2 == 0 ? 37 + in.U8() % 4 : in.U8());
        Integer keyShift = 0;
        if (in.U8() % 2 == 0) {
          slider.UserControl_KeyDown(code, keyShift);
        } else {
          slider.UserControl_KeyUp(code, keyShift);
        }
        break;
      }
      case 8: host.SetFocus(in.U8() % 2 == 0 ? form.Site().Hwnd() : form.Form()); break;
      case 9: host.GetScreen().cursor = {in.Number(), in.Number()}; break;
      case 10: Error().SetSilentError(in.U8() % 2 == 0 ? kTrue : kFalse); break;
      case 11: slider.S().UserControl_Click(); break;
    }
    if (fixture.Reported() == reported) fuzz::CheckAfterStep(form);
  }
  return 0;
}
