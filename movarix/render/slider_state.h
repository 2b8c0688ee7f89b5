// The slider's state: one stored value per public property and the lasting private state that
// drawing and input share. Tavrin owns one; the drawing pass reads and updates it. Before any
// property is loaded every member is zero, False or the empty text.
#pragma once

#include <string>

#include "movarix/host/automation.h"
#include "movarix/host/geometry.h"

namespace movarix::render {

struct SliderState {
  // Stored properties.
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

  // Lasting private state.
  Single PixelsPerUnitX = 0;  // pixels per value step, horizontal
  Single PixelsPerUnitY = 0;  // the same, vertical
  Long TickCount = 0;         // Max - Min + 1, stored by the drawing pass
  Boolean SuppressDraw = kFalse;
  Boolean LiveValueChanged = kFalse;
  std::string PointerState;  // "", "sliderdown" or "down"
  Boolean HasFocus = kFalse;
  Single DragValue = 0;
  host::Point CursorPos;
  host::Rect ScreenRect;
  host::Rect FocusRect;
};

}  // namespace movarix::render
