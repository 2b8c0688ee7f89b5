#include "movarix/headless/json_bag.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace movarix::headless {

namespace {
using Json = nlohmann::ordered_json;

// An object that no conversion accepts (Type mismatch), for JSON arrays and objects.
class JsonStructure final : public AutomationObject {};

Variant FromJson(const Json& v) {
  if (v.is_boolean()) return Variant::FromBool(v.get<bool>());
  if (v.is_number_integer()) {
    const auto i = v.is_number_unsigned() ? std::numeric_limits<std::int64_t>::max()
                                          : v.get<std::int64_t>();
    if (!v.is_number_unsigned() && i >= std::numeric_limits<Long>::min() &&
        i <= std::numeric_limits<Long>::max()) {
      return Variant::FromLong(static_cast<Long>(i));
    }
    return Variant::FromDouble(v.get<double>());
  }
  if (v.is_number()) return Variant::FromDouble(v.get<double>());
  if (v.is_string()) return Variant::FromString(v.get<std::string>());
  if (v.is_null()) return Variant::Null();
  return Variant::FromObject(std::make_shared<JsonStructure>());
}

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

void Fill(const Json& object, host::MemoryPropertyBag& bag, bool top) {
  for (const auto& [key, value] : object.items()) {
    if (top && key == "S" && value.is_object()) {
      Fill(value, bag.Child("S"), false);
    } else {
      bag.Set(key, FromJson(value));
    }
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

std::optional<host::MemoryPropertyBag> ParseJsonBag(const std::string& text, std::string& error) {
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  host::MemoryPropertyBag bag;
  Fill(doc, bag, true);
  return bag;
}

std::string FormatJsonBag(const host::MemoryPropertyBag& bag) {
  return ToObject(bag).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace movarix::headless
