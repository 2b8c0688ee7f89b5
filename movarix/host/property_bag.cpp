#include "movarix/host/property_bag.h"

#include <cstddef>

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
  if (const auto it = index_.find(key); it != index_.end()) {
    entries_[it->second].second = std::move(value);
    return;
  }
  index_.emplace(std::string(key), entries_.size());
  entries_.emplace_back(std::string(key), std::move(value));
}

const Variant* MemoryPropertyBag::Find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void MemoryPropertyBag::Remove(std::string_view key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return;
  const std::size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  for (auto& [k, position] : index_) {
    if (position > at) --position;
  }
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
