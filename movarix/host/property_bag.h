// Property bag: the named values a host keeps with its form for a control. Reading returns
// the default for a missing key; writing stores nothing when the value equals its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "movarix/host/variant.h"

namespace movarix::host {

class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  virtual Variant ReadProperty(std::string_view key, const Variant& defaultValue) = 0;
  virtual void WriteProperty(std::string_view key, const Variant& value,
                             const Variant& defaultValue) = 0;
};

// A bag in memory, keeping its entries in the order they were first written. Keys compare
// exactly (case matters); finding and setting a key take constant time, so a bag of a million
// keys fills in linear time. A nested bag (the thumb's keys) is held under its own key.
class MemoryPropertyBag : public PropertyBag {
 public:
  Variant ReadProperty(std::string_view key, const Variant& defaultValue) override;
  void WriteProperty(std::string_view key, const Variant& value,
                     const Variant& defaultValue) override;

  // Direct access for hosts that load and save bags in their own format.
  void Set(std::string_view key, Variant value);
  const Variant* Find(std::string_view key) const;
  void Remove(std::string_view key);
  const std::vector<std::pair<std::string, Variant>>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

  MemoryPropertyBag& Child(std::string_view key);  // created when missing
  const MemoryPropertyBag* FindChild(std::string_view key) const;
  MemoryPropertyBag* FindChild(std::string_view key);
  const std::vector<std::pair<std::string, MemoryPropertyBag>>& Children() const {
    return children_;
  }

 private:
  // The slot that holds `key`, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view key, std::size_t hash) const;
  // Builds the index anew with `capacity` slots (a power of two).
  void Reindex(std::size_t capacity);

  std::vector<std::pair<std::string, Variant>> entries_;
  // The index of entries_ by key: open addressing with linear probing, at most half full.
  // Each slot holds the upper half of the key's hash and, below it, the key's position in
  // entries_ plus one (0: an empty slot).
  std::vector<std::uint64_t> slots_;
  std::vector<std::pair<std::string, MemoryPropertyBag>> children_;
};

// True when a value equals a default in the sense of the bag: the same number (whatever the
// numeric type), the same text, or both empty.
bool EqualsDefault(const Variant& value, const Variant& defaultValue);

}  // namespace movarix::host
