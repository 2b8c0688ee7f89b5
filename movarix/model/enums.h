// The control's enumerations and the named values its state takes. The enumerations are 32-bit
// values; properties of these types accept any Long, so a value outside the members (an
// Orientation of 5) is stored as it is.
#pragma once

#include <string_view>

#include "movarix/host/automation.h"

namespace movarix {

enum cOrientation : Long { cHorizontal = 0, cVertical = 1 };
enum cTickStyle : Long { cBottomRight = 0, cTopLeft = 1, cBoth = 2, cNoTicks = 3 };
enum cColorStyle : Long { cXPBlue = 0, cXPSilver = 1, cXPOlive = 2 };
enum cTextPosition : Long { cAboveLeft = 0, cBelowRight = 1 };
enum cRaiseValueChanged : Long { cStaticValueChanged = 0, cDynamicValueChanged = 1 };
enum cBackStyle : Long { cTransparent = 0, cUndurchsichtig = 1 };
enum cActiveXPTheme : Long { styleBlue = 1, styleSilver = 2, styleOlive = 3, styleClassic = 4 };
enum cMouseButton : Long { mouseNone = 0, mouseLeft = 1, mouseRight = 2, mouseMiddle = 3 };

namespace model {

// The thumb's picture state, its "PicID".
enum ThumbPicture : Long {
  kPictureNormal = 1,
  kPictureHover = 2,
  kPictureDisabled = 3,
  kPicturePressed = 4,
};

// The texts the control and its thumb keep for the pointer. The slider's PointerState is
// empty, kPointerThumbDown while the thumb is pressed or kPointerDown after a press on the
// free track; the thumb's press state is kPointerDown while it is pressed, its hover state
// kHoverOver or kHoverOut.
inline constexpr std::string_view kPointerThumbDown = "sliderdown";
inline constexpr std::string_view kPointerDown = "down";
inline constexpr std::string_view kHoverOver = "over";
inline constexpr std::string_view kHoverOut = "out";

// The virtual-key codes the slider steps with, and those a host may map to steps of its own.
inline constexpr Integer kVkPrior = 33;  // Page Up
inline constexpr Integer kVkNext = 34;   // Page Down
inline constexpr Integer kVkEnd = 35;
inline constexpr Integer kVkHome = 36;
inline constexpr Integer kVkLeft = 37;
inline constexpr Integer kVkUp = 38;
inline constexpr Integer kVkRight = 39;
inline constexpr Integer kVkDown = 40;

}  // namespace model
}  // namespace movarix
