// How every host shows the control's pixels on a dense screen: each control pixel becomes a
// square of a whole number of device pixels, never blended, chosen from the screen's scale by
// one rule, and windows are placed on whole device pixels.
#pragma once

namespace movarix::hostkit {

// The whole factor for a screen of `scale` device pixels per logical pixel (a device pixel
// ratio, or DPI / 96): the largest whole number not above the scale, at least 1. Scales of
// 1.25, 1.5 and 1.75 show the pixels one to one; 2 and 2.5 double them; 3 triples them. A
// scale that is no finite positive number counts as 1.
int EnlargementFactor(double scale);

// The length in the host's logical units (CSS pixels, Qt's device-independent pixels) that
// shows `pixels` control pixels at `scale`: pixels * factor / scale.
double LogicalLength(int pixels, double scale);

// The device pixel nearest a logical position at `scale` (halves to even), where a host places
// a window (the thumb, the tooltip) so that its pixels fall on whole device pixels.
long DevicePixel(double logical, double scale);

}  // namespace movarix::hostkit
