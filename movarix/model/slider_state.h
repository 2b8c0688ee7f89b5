// The slider's state, in groups by who writes them: the properties (their setters and reading
// a property bag), the drawing pass's measures (the pass, the thumb placement and a drag that
// finds them unmeasured), the pointer's state (input) and the control's flags (the control's
// handlers). Tavrin owns one SliderState; the drawing pass reads the properties and flags as
// const and writes only the measures. Before any property is loaded every member is zero, False or
// the empty text.
#pragma once

#include <string>

#include "movarix/host/automation.h"
#include "movarix/host/geometry.h"
#include "movarix/model/enums.h"

namespace movarix::model {

// One stored value per public property.
struct Properties {
  Boolean Enabled = kFalse;
  Long LargeChange = 0;
  Long SmallChange = 0;
  Long Min = 0;
  Long Max = 0;
  Long Orientation = 0;  // cOrientation
  Long TickFrequency = 0;
  Long TickStyle = 0;  // cTickStyle
  Long Value = 0;
  OleColor BackColor = 0;
  Long ColorStyle = 0;  // cColorStyle
  Boolean ShowToolTip = kFalse;
  Boolean ShowFocusRect = kFalse;
  Integer OLEDropMode = 0;
  Long TextPosition = 0;  // cTextPosition
  Boolean SelectRange = kFalse;
  Long SelStart = 0;
  Long SelLength = 0;
  Long RaiseValueChanged = 0;  // cRaiseValueChanged
  Long BackStyle = 0;          // cBackStyle
};

// What the drawing pass measures, shared with the thumb placement and the drag.
struct Measures {
  Single PixelsPerUnitX = 0;  // pixels per value step, horizontal
  Single PixelsPerUnitY = 0;  // the same, vertical
  Long TickCount = 0;         // Max - Min + 1
  host::Rect FocusRect;
};

// The pointer, as input keeps it.
struct Pointer {
  std::string PointerState;  // "", kPointerThumbDown or kPointerDown
  Single DragValue = 0;
  host::Point CursorPos;
  host::Rect ScreenRect;
};

// The control's own flags.
struct Flags {
  Boolean SuppressDraw = kFalse;  // while set, a drawing pass ends at once
  Boolean LiveValueChanged = kFalse;
  Boolean HasFocus = kFalse;
};

struct SliderState : Properties, Measures, Pointer, Flags {};

}  // namespace movarix::model
