/*
 * Derives a slider's tick count and pixels per value step from its range; width and height share
 * one calculation, differing only in the name errors are reported under.
 */
#include "movarix/render/geometry.h"

#include "movarix/model/module.h"

namespace movarix::render {

Long GetITicks(Long Min, Long Max) {
  Long result = 0;
  errors::Procedure p(model::kTavrinModule, "GetITicks");
  p(10, [&] {
    // Min's sign picks the branch: 3 to 10 gives 10 - 3 + 1 = 8, -5 to 5 gives 5 + 5 + 1 = 11.
    result =
        Min > 0 ? AddLong(SubLong(Max, AbsLong(Min)), 1) : AddLong(AddLong(AbsLong(Min), Max), 1);
  });
  return result;
}

namespace {
Single PixelsPerStep(std::string_view name, Long innerLength, Long Min, Long Max) {
  Single result = 0;
  errors::Procedure p(model::kTavrinModule, name);
  p(10, [&] {
    if (SubLong(GetITicks(Min, Max), 1) == 0) {
      result = 1.0f;
      // With one position there are no steps, so statement 20 would otherwise divide by zero.
      p.Exit();
    }
  });
  p(20, [&] {
    const Single length = DoubleToSingle(static_cast<double>(SubLong(innerLength, kBothMargins)));
    const Long steps = SubLong(GetITicks(Min, Max), 1);
    if (steps == 0) Raise(ErrorNumber::DivisionByZero);
    // Length 226 over 0 to 10 gives (226 - 26) / 10 = 20 pixels.
    result = DoubleToSingle(static_cast<double>(length) / static_cast<double>(steps));
  });
  return result;
}
}  // namespace

Single GetIWidth(Long innerWidth, Long Min, Long Max) {
  return PixelsPerStep("GetIWidth", innerWidth, Min, Max);
}

Single GetIHeight(Long innerHeight, Long Min, Long Max) {
  return PixelsPerStep("GetIHeight", innerHeight, Min, Max);
}

}  // namespace movarix::render
