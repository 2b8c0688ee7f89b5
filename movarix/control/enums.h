// The control's enumerations. They are 32-bit values; properties of these types accept any
// Long, so a value outside the members (an Orientation of 5) is stored as it is.
#pragma once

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

}  // namespace movarix
