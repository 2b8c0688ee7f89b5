// The library's type information as one table: the classes, their interfaces with every
// member's dispatch identifier, type and help string, the event interface of Tavrin with its
// parameters, and the enumerations. Tools and hosts read it; nothing else restates it.
#pragma once

#include <span>
#include <string_view>

#include "movarix/host/automation.h"

namespace movarix::typelib {

enum class MemberKind { Method, Property, PropertyGet, Function };

struct Param {
  std::string_view name;
  std::string_view type;
  bool byRef = true;
  bool optional = false;
};

struct Member {
  std::string_view name;
  MemberKind kind;
  std::string_view type;  // the property's type or the function's result; "" for none
  Long dispId;
  std::string_view help;  // "" when the member has none
  std::span<const Param> params = {};
};

struct Interface {
  std::string_view name;
  bool dispatchOnly;  // an event interface is dispatch-only
  std::span<const Member> members;
};

struct EnumMember {
  std::string_view name;
  Long value;
};

struct Enumeration {
  std::string_view name;
  std::span<const EnumMember> members;  // each member's help string is its own name
};

struct Class {
  std::string_view name;
  const Interface* defaultInterface;
  const Interface* eventInterface;  // nullptr for classes without events
  bool control;
  bool appObject;  // predeclared: hosts use it without creating one
};

struct Library {
  std::string_view name;
  std::span<const Class> classes;
  std::span<const Enumeration> enumerations;
};

const Library& TypeLibrary();

// Look-ups by name; nullptr when there is none.
const Member* FindMember(const Interface& iface, std::string_view name);
const Member* FindMember(const Interface& iface, Long dispId);
const Enumeration* FindEnumeration(std::string_view name);
// The enumeration member named `name` in any enumeration.
const EnumMember* FindEnumMember(std::string_view name);

const Interface& TavrinInterface();  // _Tavrin
const Interface& TavrinEvents();     // __Tavrin
const Interface& SpEvInterface();    // _SpEv
const Interface& ErrorInterface();   // _Error

}  // namespace movarix::typelib
