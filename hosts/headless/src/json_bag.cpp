#include "movarix/headless/json_bag.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "movarix/control/properties.h"
#include "movarix/thumb/slide_control.h"

namespace movarix::headless {

namespace {
using Json = nlohmann::ordered_json;

// An object that no conversion accepts (Type mismatch), for JSON arrays and objects.
class JsonStructure final : public AutomationObject {};

Variant Structure() { return Variant::FromObject(std::make_shared<JsonStructure>()); }

// Which members a reader keeps: a key of the bag itself or (`thumb`) of its "S" object.
using KeepKey = bool (*)(std::string_view key, bool thumb);

bool EveryKey(std::string_view, bool) { return true; }

bool ControlKey(std::string_view key, bool thumb) {
  if (thumb) {
    return std::ranges::any_of(thumb::kSavedKeys,
                               [key](const thumb::SavedKey& k) { return k.name == key; });
  }
  return std::ranges::any_of(
      control::kSavedProperties,
      [key](const control::PropertyDescriptor* p) { return p->name == key; });
}

// Fills the bag while the parser reads, one key at a time, so loading takes time linear in
// the text. Of keys given twice the last wins, in the place of the first; a second "S"
// object replaces the first. Members that `keep` refuses are read past.
class BagReader final : public nlohmann::json_sax<Json> {
 public:
  BagReader(host::MemoryPropertyBag& bag, KeepKey keep) : root_(bag), target_(&bag), keep_(keep) {}

  bool IsObject() const { return isObject_; }
  // Called once the text is read: an "S" that was last given as a plain value is one.
  void Finish() {
    if (sValue_) root_.Set("S", std::move(*sValue_));
  }
  const std::string& Error() const { return error_; }

  bool null() override { return Value(Variant::Null()); }
  bool boolean(bool v) override { return Value(Variant::FromBool(v)); }
  bool number_integer(number_integer_t v) override {
    if (v >= std::numeric_limits<Long>::min() && v <= std::numeric_limits<Long>::max()) {
      return Value(Variant::FromLong(static_cast<Long>(v)));
    }
    return Value(Variant::FromDouble(static_cast<double>(v)));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= static_cast<number_unsigned_t>(std::numeric_limits<Long>::max())) {
      return Value(Variant::FromLong(static_cast<Long>(v)));
    }
    return Value(Variant::FromDouble(static_cast<double>(v)));
  }
  bool number_float(number_float_t v, const string_t&) override {
    return Value(Variant::FromDouble(v));
  }
  bool string(string_t& v) override { return Value(Variant::FromString(std::move(v))); }
  bool binary(binary_t&) override { return Value(Structure()); }
  bool key(string_t& v) override {
    if (skip_ == 0) key_ = std::move(v);
    return true;
  }
  bool start_object(std::size_t) override {
    if (skip_ > 0) {
      ++skip_;
    } else if (depth_ == 0) {
      depth_ = 1;
      isObject_ = true;
    } else if (depth_ == 1 && key_ == "S") {
      depth_ = 2;
      sValue_.reset();
      target_ = &root_.Child("S");
      *target_ = host::MemoryPropertyBag{};
    } else {
      StartStructure();
    }
    return true;
  }
  bool end_object() override {
    if (skip_ > 0) {
      --skip_;
    } else {
      --depth_;
      target_ = &root_;
    }
    return true;
  }
  bool start_array(std::size_t) override {
    if (skip_ > 0) {
      ++skip_;
    } else {
      StartStructure();
    }
    return true;
  }
  bool end_array() override {
    --skip_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    error_ = "not valid JSON";
    return false;
  }

 private:
  // An array or an object other than "S": one value that no property accepts; its content is
  // read past.
  void StartStructure() {
    Value(Structure());
    skip_ = 1;
  }
  bool Value(Variant v) {
    if (skip_ > 0) return true;
    if (depth_ == 0) return true;  // a document that is no object
    if (depth_ == 1 && key_ == "S") {
      root_.Child("S") = host::MemoryPropertyBag{};
      sValue_ = std::move(v);
      return true;
    }
    if (keep_(key_, depth_ == 2)) target_->Set(key_, std::move(v));
    return true;
  }

  host::MemoryPropertyBag& root_;
  host::MemoryPropertyBag* target_;
  KeepKey keep_;
  std::string key_;
  int depth_ = 0;         // objects of the bag open: 1 the bag, 2 inside "S"
  std::size_t skip_ = 0;  // structures open inside a value that is read past
  bool isObject_ = false;
  std::optional<Variant> sValue_;  // "S" given as a value, not as the thumb's object
  std::string error_;
};

Json ToJson(const Variant& v) {
  switch (v.Type()) {
    case VarType::kInteger: return v.AsInteger();
    case VarType::kLong: return v.AsLong();
    case VarType::kSingle: return static_cast<double>(v.AsSingle());
    case VarType::kDouble: return v.AsDouble();
    case VarType::kBoolean: return v.AsBoolean() != 0;
    case VarType::kString: return v.AsString();
    default: return nullptr;
  }
}

Json ToObject(const host::MemoryPropertyBag& bag) {
  Json out = Json::object();
  for (const auto& [key, value] : bag.Entries()) out[key] = ToJson(value);
  for (const auto& [key, child] : bag.Children()) {
    if (!child.Empty()) out[key] = ToObject(child);
  }
  return out;
}
}  // namespace

namespace {
std::optional<host::MemoryPropertyBag> Parse(const std::string& text, std::string& error,
                                             KeepKey keep) {
  host::MemoryPropertyBag bag;
  BagReader reader(bag, keep);
  if (!Json::sax_parse(text, &reader)) {
    error = reader.Error().empty() ? "not valid JSON" : reader.Error();
    return std::nullopt;
  }
  if (!reader.IsObject()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  reader.Finish();
  return bag;
}
}  // namespace

std::optional<host::MemoryPropertyBag> ParseJsonBag(const std::string& text, std::string& error) {
  return Parse(text, error, EveryKey);
}

std::optional<host::MemoryPropertyBag> ParseControlBag(const std::string& text,
                                                       std::string& error) {
  return Parse(text, error, ControlKey);
}

std::string FormatJsonBag(const host::MemoryPropertyBag& bag) {
  return ToObject(bag).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace movarix::headless
