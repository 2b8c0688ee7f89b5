// Arbitrary bytes as a property bag file, loaded into a new slider. The second bit of the first
// byte makes it a large bag: the input's members after thousands of filler keys, some given
// twice, so loading large bags (linear in their keys) is explored too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "movarix/headless/json_bag.h"
#include "slider_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movarix;
  if (size == 0) return 0;
  Error().SetSilentError((data[0] & 1) != 0 ? kTrue : kFalse);  // the first byte picks the mode
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 2) != 0) {
    const std::size_t open = text.find_first_not_of(" \t\r\n");
    if (open != std::string::npos && text[open] == '{') {
      const int fillers = 250 * (1 + (data[0] >> 2));  // up to 16,000
      std::string big = "{";
      for (int i = 0; i < fillers; ++i) {
        const int key = i % 7 == 6 ? i / 2 : i;  // every seventh repeats an earlier key
        big += "\"f" + std::to_string(key) + "\": " + std::to_string(i) + ",";
      }
      const std::size_t next = text.find_first_not_of(" \t\r\n", open + 1);
      if (next != std::string::npos && text[next] == '}') big.pop_back();  // "{}": no comma
      text = big + text.substr(open + 1);
    }
  }
  std::string error;
  std::optional<host::MemoryPropertyBag> bag = headless::ParseJsonBag(text, error);
  if (!bag) return 0;
  fuzz::SliderFixture fixture(&*bag, false);
  headless::SliderForm& form = fixture.Form();
  if (fixture.Reported() == 0) {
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
  if (!headless::ParseJsonBag(headless::FormatJsonBag(saved), error))
    fuzz::Broken("save round trip");
  return 0;
}
