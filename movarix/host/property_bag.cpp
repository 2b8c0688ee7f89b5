#include "movarix/host/property_bag.h"

#include <algorithm>
#include <cstddef>
#include <functional>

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

namespace {
std::uint64_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
constexpr std::uint64_t kPosition = 0xFFFFFFFF;  // the lower half of a slot
std::uint64_t Tag(std::uint64_t hash) { return hash & ~kPosition; }
}  // namespace

std::size_t MemoryPropertyBag::SlotOf(std::string_view key, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = slots_[i];
    const std::size_t position = slot & kPosition;
    if (position == 0 || (Tag(slot) == Tag(hash) && entries_[position - 1].first == key)) return i;
  }
}

void MemoryPropertyBag::Reindex(std::size_t capacity) {
  slots_.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  for (std::size_t position = 0; position < entries_.size(); ++position) {
    const std::uint64_t hash = HashOf(entries_[position].first);
    std::size_t i = hash & mask;
    while ((slots_[i] & kPosition) != 0) i = (i + 1) & mask;
    slots_[i] = Tag(hash) | (position + 1);
  }
}

void MemoryPropertyBag::Set(std::string_view key, Variant value) {
  if ((entries_.size() + 1) * 2 > slots_.size()) {
    Reindex(std::max<std::size_t>(16, slots_.size() * 2));
  }
  const std::uint64_t hash = HashOf(key);
  std::uint64_t& slot = slots_[SlotOf(key, hash)];
  if (const std::size_t position = slot & kPosition; position != 0) {
    entries_[position - 1].second = std::move(value);
    return;
  }
  entries_.emplace_back(std::string(key), std::move(value));
  slot = Tag(hash) | entries_.size();
}

const Variant* MemoryPropertyBag::Find(std::string_view key) const {
  if (slots_.empty()) return nullptr;
  const std::size_t position = slots_[SlotOf(key, HashOf(key))] & kPosition;
  return position == 0 ? nullptr : &entries_[position - 1].second;
}

void MemoryPropertyBag::Remove(std::string_view key) {
  if (slots_.empty()) return;
  const std::size_t position = slots_[SlotOf(key, HashOf(key))] & kPosition;
  if (position == 0) return;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position - 1));
  Reindex(slots_.size());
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
