// Arbitrary bytes as a property bag file, loaded into a new slider.
#include <cstddef>
#include <cstdint>
#include <string>

#include "invariants.h"
#include "movarix/errors/error_object.h"
#include "movarix/headless/json_bag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movarix;
  if (size == 0) return 0;
  Error().SetSilentError((data[0] & 1) != 0 ? kTrue : kFalse);  // the first byte picks the mode
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  std::optional<host::MemoryPropertyBag> bag = headless::ParseJsonBag(text, error);
  if (!bag) return 0;
  headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
  const std::size_t boxes = host.MessageBoxes().size();
  headless::SliderForm form(host, &*bag, 0, 0, nullptr);
  if (host.MessageBoxes().size() == boxes) {
    fuzz::CheckAfterStep(form);
    const model::SliderState& s = form.Slider().State();
    // A completed load assigned Value after Min and Max.
    if (s.SuppressDraw == kFalse && s.Min <= s.Max && (s.Value < s.Min || s.Value > s.Max)) {
      fuzz::Broken("a loaded Value lies within Min..Max");
    }
  }
  // Saving what was loaded must give a bag that loads again.
  host::MemoryPropertyBag saved;
  form.Save(saved);
  if (!headless::ParseJsonBag(headless::FormatJsonBag(saved), error)) fuzz::Broken("save round trip");
  tooltip::Close();
  return 0;
}
