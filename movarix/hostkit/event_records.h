// The control's events as the type library declares them, for the backends. A record holds one
// raised event: which event, its name, its arguments in order. A backend hands the arguments to
// its own handler (a signal, a notification structure, a DOM event's detail) through Deliver or
// DeliverFields, which read them as the handler's types and, since every argument is passed by
// reference, store back afterwards what the program left in them, as the type the type library
// declares (a data object goes on as it is). A handler is checked against the declaration when it
// compiles: as many parameters as the event has, each of a C++ type that carries its type.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "movarix/control/event_interface.h"
#include "movarix/control/events.h"
#include "movarix/host/control_site.h"
#include "movarix/host/data_object.h"

namespace movarix::hostkit {

// The automation types an event argument can have.
enum class ArgType { kInteger, kBoolean, kLong, kSingle, kDataObject, kOther };

constexpr ArgType ArgTypeOf(std::string_view type) {
  if (type == "Integer") return ArgType::kInteger;
  if (type == "Boolean") return ArgType::kBoolean;
  if (type == "Long") return ArgType::kLong;
  if (type == "Single") return ArgType::kSingle;
  if (type == "DataObject") return ArgType::kDataObject;
  return ArgType::kOther;
}

// Whether the C++ type T carries an argument of `type` both ways: Integer and Boolean as 16-bit
// integers, Long as a 32-bit one, Single as float, a data object as a pointer.
template <typename T>
constexpr bool Carries(ArgType type) {
  using U = std::remove_cvref_t<T>;
  switch (type) {
    case ArgType::kInteger:
    case ArgType::kBoolean: return std::is_integral_v<U> && sizeof(U) == 2;
    case ArgType::kLong: return std::is_integral_v<U> && sizeof(U) == 4;
    case ArgType::kSingle: return std::is_same_v<U, float>;
    case ArgType::kDataObject:
      return std::is_same_v<U, host::DataObject*> || std::is_same_v<U, void*>;
    case ArgType::kOther: return false;
  }
  return false;
}

// Whether a handler whose parameters are P... takes the arguments of event E, in their order.
template <control::Event E, typename... P>
constexpr bool TakesArgumentsOf() {
  constexpr std::span<const typelib::Param> params = typelib::DeclarationOf(E).params;
  if (params.size() != sizeof...(P)) return false;
  std::size_t i = 0;
  return (Carries<P>(ArgTypeOf(params[i++].type)) && ...);
}

// One event as the control raised it.
class EventRecord {
 public:
  EventRecord(host::DispId id, std::span<Variant> args)
      : declaration_(Find(id)), id_(id), args_(args) {}

  // Whether the identifier is an event of __Tavrin at all.
  bool Known() const { return declaration_ != nullptr; }
  control::Event Event() const { return static_cast<control::Event>(id_); }
  std::string_view Name() const { return declaration_ != nullptr ? declaration_->name : ""; }
  // The declared parameters of the arguments that came (all of them, from the control).
  std::span<const typelib::Param> Params() const {
    if (declaration_ == nullptr) return {};
    return declaration_->params.first(std::min(declaration_->params.size(), args_.size()));
  }
  const Variant& Argument(std::size_t i) const { return args_[i]; }

  // Argument i as T: a 16-bit or 32-bit integer, a float, or the data object's pointer (null
  // for none); T{} for an argument that did not come.
  template <typename T>
  T Read(std::size_t i) const {
    if (i >= args_.size()) return T{};
    const Variant& v = args_[i];
    if constexpr (std::is_pointer_v<T>) {
      return v.Type() == VarType::kObject ? dynamic_cast<host::DataObject*>(v.AsObject().get())
                                          : nullptr;
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(v.ToSingleValue());
    } else if constexpr (sizeof(T) <= 2) {
      return static_cast<T>(v.ToIntegerValue());
    } else {
      return static_cast<T>(v.ToLongValue());
    }
  }

  // Stores `value` back as argument i, as `type`; a data object (and anything the control
  // passed by value) keeps what it was.
  template <ArgType type, typename T>
  void WriteBack(std::size_t i, const T& value) const {
    if (i >= args_.size() || !declaration_->params[i].byRef) return;
    if constexpr (type == ArgType::kInteger)
      args_[i] = Variant::FromInteger(static_cast<Integer>(value));
    if constexpr (type == ArgType::kBoolean)
      args_[i] = Variant::FromBoolean(static_cast<Boolean>(value));
    if constexpr (type == ArgType::kLong) args_[i] = Variant::FromLong(static_cast<Long>(value));
    if constexpr (type == ArgType::kSingle)
      args_[i] = Variant::FromSingle(static_cast<Single>(value));
  }
  // The same for a value the host made of the declared type already (the web's numbers); false
  // where the argument takes nothing back.
  bool WriteBack(std::size_t i, Variant value) const {
    if (i >= Params().size()) return false;
    const typelib::Param& p = declaration_->params[i];
    if (!p.byRef || ArgTypeOf(p.type) == ArgType::kDataObject) return false;
    args_[i] = std::move(value);
    return true;
  }

 private:
  static const typelib::Member* Find(host::DispId id) {
    for (const typelib::Member& m : typelib::kTavrinEvents) {
      if (m.dispId == id) return &m;
    }
    return nullptr;
  }
  const typelib::Member* declaration_;
  host::DispId id_;
  std::span<Variant> args_;
};

namespace detail {
template <control::Event E, std::size_t I>
constexpr ArgType kArgType = ArgTypeOf(typelib::DeclarationOf(E).params[I].type);

template <control::Event E, typename... P, typename F, std::size_t... I>
void Deliver(const EventRecord& record, F& handler, std::index_sequence<I...>) {
  std::tuple<std::remove_cvref_t<P>...> values{record.Read<std::remove_cvref_t<P>>(I)...};
  handler(std::get<I>(values)...);
  (record.WriteBack<kArgType<E, I>>(I, std::get<I>(values)), ...);
}

template <control::Event E, typename S, typename F, typename Fields, std::size_t... I>
void DeliverFields(const EventRecord& record, S& s, F& handler, const Fields& fields,
                   std::index_sequence<I...>) {
  ((s.*std::get<I>(fields) = record.Read<std::remove_cvref_t<decltype(s.*std::get<I>(fields))>>(I)),
   ...);
  handler(s);
  (record.WriteBack<kArgType<E, I>>(I, s.*std::get<I>(fields)), ...);
}
}  // namespace detail

// Calls `handler` with the arguments of event E as P&... and stores back what it left in them.
template <control::Event E, typename... P, typename F>
void Deliver(const EventRecord& record, F&& handler) {
  static_assert(TakesArgumentsOf<E, P...>(), "the handler takes the event's arguments in order");
  detail::Deliver<E, P...>(record, handler, std::index_sequence_for<P...>{});
}

// Emits `signal` of `object` (a member function taking the arguments by reference) for event E.
template <control::Event E, typename C, typename... P>
void Emit(const EventRecord& record, C& object, void (C::*signal)(P...)) {
  Deliver<E, P...>(record, [&](auto&... a) { (object.*signal)(a...); });
}

// Writes the arguments of event E into the fields of `s`, in order, calls `handler(s)`, and
// stores back what the handler left in the fields.
template <control::Event E, typename S, typename F, typename... T>
void DeliverFields(const EventRecord& record, S& s, F&& handler, T S::*... fields) {
  static_assert(TakesArgumentsOf<E, T...>(), "the fields take the event's arguments in order");
  detail::DeliverFields<E>(record, s, handler, std::make_tuple(fields...),
                           std::index_sequence_for<T...>{});
}

// Whether a backend's table (rows with a member `event`) has one row for each event.
template <typename Row, std::size_t N>
constexpr bool OneRowPerEvent(const std::array<Row, N>& rows) {
  if (N != typelib::kTavrinEvents.size()) return false;
  for (const control::EventName& e : control::kEventNames) {
    std::size_t found = 0;
    for (const Row& row : rows) found += row.event == e.id ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}

// The row of event `e` in such a table; nullptr for none.
template <typename Row, std::size_t N>
constexpr const Row* RowOf(const std::array<Row, N>& rows, control::Event e) {
  for (const Row& row : rows) {
    if (row.event == e) return &row;
  }
  return nullptr;
}

}  // namespace movarix::hostkit
