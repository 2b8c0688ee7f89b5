// The data object of a drag-and-drop operation and its drop effects. A data object holds data
// by format number; the control only passes it through to the host.
#pragma once

#include <map>
#include <string>

#include "movarix/host/variant.h"

namespace movarix::host {

// Drop effects, as the Effect and AllowedEffects arguments carry them.
inline constexpr Long kDropEffectNone = 0;
inline constexpr Long kDropEffectCopy = 1;
inline constexpr Long kDropEffectMove = 2;
inline constexpr Long kDropEffectScroll = static_cast<Long>(0x80000000u);

// Formats: 1 text, 15 a list of files; other numbers are the host's own.
inline constexpr Integer kFormatText = 1;
inline constexpr Integer kFormatFiles = 15;

class DataObject : public AutomationObject {
 public:
  bool GetFormat(Integer format) const { return data_.contains(format); }
  // The data of `format`, or "" when the object holds none.
  std::string GetData(Integer format) const {
    auto it = data_.find(format);
    return it == data_.end() ? std::string() : it->second;
  }
  void SetData(Integer format, std::string data) { data_[format] = std::move(data); }
  void Clear() { data_.clear(); }
  const std::map<Integer, std::string>& All() const { return data_; }

 private:
  std::map<Integer, std::string> data_;
};

}  // namespace movarix::host
