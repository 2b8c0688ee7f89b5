// Property bags as JSON files: one object whose members are the property keys, with JSON
// numbers, booleans or strings as values; the thumb's keys in a nested object under "S".
// Keys compare exactly. A value equal to its default is not written (the bag leaves it out),
// and a missing key reads as its default.
//
//   { "Max": 100, "Value": 50, "SelStart": 50, "Enabled": false, "S": { "PicID": 3 } }
//
// Whole numbers in the 32-bit range are Longs, other numbers Doubles. A null, an array or an
// object (other than "S") is kept as a value that no property accepts: loading it fails
// through the failure rule at its key, like any value of the wrong type.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "movarix/host/property_bag.h"

namespace movarix::headless {

// The largest bag file that tools and hosts read (a bag of a few dozen keys needs a few KiB).
inline constexpr std::size_t kBagFileLimit = 64 * 1024 * 1024;

// Reads a bag from JSON text, in time linear in its length; nothing (and `error` set) when the text
// is not a JSON object.
std::optional<host::MemoryPropertyBag> ParseJsonBag(const std::string& text, std::string& error);
// Reads the bag that a Tavrin loads: only its own keys and, under "S", the thumb's are kept;
// every other member is read past without being kept, so a file of millions of other keys
// needs no more memory than its text.
std::optional<host::MemoryPropertyBag> ParseControlBag(const std::string& text, std::string& error);
// The bag as JSON text, entries in their order, two-space indentation, a final line end.
std::string FormatJsonBag(const host::MemoryPropertyBag& bag);

}  // namespace movarix::headless
