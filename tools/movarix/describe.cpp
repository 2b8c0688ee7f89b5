#include "describe.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "movarix/control/type_library.h"

namespace movarix::tool {

namespace {
using typelib::MemberKind;

std::string Hex(Long id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(id));
  return buf;
}

const char* KindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method: return "method";
    case MemberKind::Property: return "property";
    case MemberKind::PropertyGet: return "property get";
    case MemberKind::Function: return "function";
  }
  return "";
}

std::string Signature(const typelib::Member& m) {
  std::string s = std::string(m.name) + "(";
  for (std::size_t i = 0; i < m.params.size(); ++i) {
    const typelib::Param& p = m.params[i];
    if (i > 0) s += ", ";
    if (p.optional) s += "Optional ";
    s += p.byRef ? "ByRef " : "ByVal ";
    s += std::string(p.name) + " As " + std::string(p.type);
  }
  return s + ")";
}

void MemberText(std::ostream& out, const typelib::Member& m, bool event) {
  out << "    " << (event ? "event" : KindName(m.kind)) << ' ';
  if (m.kind == MemberKind::Property || m.kind == MemberKind::PropertyGet) {
    out << m.name << " As " << m.type;
  } else {
    out << Signature(m);
    if (!m.type.empty()) out << " As " << m.type;
  }
  out << "  [dispid " << Hex(m.dispId) << ']';
  if (!m.help.empty()) out << "  \"" << m.help << '"';
  out << "\n";
}

nlohmann::ordered_json MemberJson(const typelib::Member& m) {
  nlohmann::ordered_json j;
  j["name"] = m.name;
  j["kind"] = KindName(m.kind);
  j["type"] = m.type;
  j["dispId"] = m.dispId;
  j["dispIdHex"] = Hex(m.dispId);
  j["help"] = m.help;
  j["params"] = nlohmann::ordered_json::array();
  for (const typelib::Param& p : m.params) {
    j["params"].push_back(
        {{"name", p.name}, {"type", p.type}, {"byRef", p.byRef}, {"optional", p.optional}});
  }
  return j;
}

nlohmann::ordered_json InterfaceJson(const typelib::Interface& iface) {
  nlohmann::ordered_json j;
  j["name"] = iface.name;
  j["dispatchOnly"] = iface.dispatchOnly;
  j["members"] = nlohmann::ordered_json::array();
  for (const typelib::Member& m : iface.members) j["members"].push_back(MemberJson(m));
  return j;
}
}  // namespace

void DescribeText(std::ostream& out) {
  const typelib::Library& lib = typelib::TypeLibrary();
  out << "library " << lib.name << "\n";
  for (const typelib::Class& c : lib.classes) {
    out << "\nclass " << c.name << (c.control ? " (control)" : "")
        << (c.appObject ? " (application object, predeclared)" : "") << "\n";
    out << "  interface " << c.defaultInterface->name << "\n";
    for (const typelib::Member& m : c.defaultInterface->members) MemberText(out, m, false);
    if (c.eventInterface != nullptr) {
      out << "  events " << c.eventInterface->name << " (dispatch only)\n";
      for (const typelib::Member& m : c.eventInterface->members) MemberText(out, m, true);
    }
  }
  for (const typelib::Enumeration& e : lib.enumerations) {
    out << "\nenum " << e.name << "\n";
    for (const typelib::EnumMember& m : e.members)
      out << "    " << m.name << " = " << m.value << "\n";
  }
}

void DescribeJson(std::ostream& out) {
  const typelib::Library& lib = typelib::TypeLibrary();
  nlohmann::ordered_json doc;
  doc["library"] = lib.name;
  doc["classes"] = nlohmann::ordered_json::array();
  for (const typelib::Class& c : lib.classes) {
    nlohmann::ordered_json j;
    j["name"] = c.name;
    j["control"] = c.control;
    j["appObject"] = c.appObject;
    j["interface"] = InterfaceJson(*c.defaultInterface);
    if (c.eventInterface != nullptr) j["events"] = InterfaceJson(*c.eventInterface);
    doc["classes"].push_back(j);
  }
  doc["enumerations"] = nlohmann::ordered_json::array();
  for (const typelib::Enumeration& e : lib.enumerations) {
    nlohmann::ordered_json j;
    j["name"] = e.name;
    j["members"] = nlohmann::ordered_json::array();
    for (const typelib::EnumMember& m : e.members) {
      j["members"].push_back({{"name", m.name}, {"value", m.value}, {"help", m.name}});
    }
    doc["enumerations"].push_back(j);
  }
  out << doc.dump(2) << "\n";
}

}  // namespace movarix::tool
