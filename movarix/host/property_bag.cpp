#include "movarix/host/property_bag.h"

#include <algorithm>

namespace movarix::host {

bool EqualsDefault(const Variant& value, const Variant& defaultValue) {
  if (value.IsNumeric() && defaultValue.IsNumeric()) {
    return value.ToDoubleValue() == defaultValue.ToDoubleValue();
  }
  if (value.Type() == VarType::kString && defaultValue.Type() == VarType::kString) {
    return value.AsString() == defaultValue.AsString();
  }
  return value == defaultValue;
}

Variant MemoryPropertyBag::ReadProperty(std::string_view key, const Variant& defaultValue) {
  const Variant* found = Find(key);
  return found != nullptr ? *found : defaultValue;
}

void MemoryPropertyBag::WriteProperty(std::string_view key, const Variant& value,
                                      const Variant& defaultValue) {
  if (EqualsDefault(value, defaultValue)) {
    Remove(key);
  } else {
    Set(key, value);
  }
}

void MemoryPropertyBag::Set(std::string_view key, Variant value) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

const Variant* MemoryPropertyBag::Find(std::string_view key) const {
  for (const auto& [k, v] : entries_) {
    if (k == key) return &v;
  }
  return nullptr;
}

void MemoryPropertyBag::Remove(std::string_view key) {
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
}

MemoryPropertyBag& MemoryPropertyBag::Child(std::string_view key) {
  for (auto& [k, child] : children_) {
    if (k == key) return child;
  }
  children_.emplace_back(std::string(key), MemoryPropertyBag{});
  return children_.back().second;
}

const MemoryPropertyBag* MemoryPropertyBag::FindChild(std::string_view key) const {
  for (const auto& [k, child] : children_) {
    if (k == key) return &child;
  }
  return nullptr;
}

MemoryPropertyBag* MemoryPropertyBag::FindChild(std::string_view key) {
  for (auto& [k, child] : children_) {
    if (k == key) return &child;
  }
  return nullptr;
}

}  // namespace movarix::host
