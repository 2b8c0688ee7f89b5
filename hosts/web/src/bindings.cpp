// The web host's JavaScript interface (embind): the platform's bridge, the slider object the
// <tavrin-slider> element drives, and the type library the element builds its properties from.
#include <emscripten/bind.h>

#include "movarix/control/type_library.h"
#include "movarix/errors/error_object.h"
#include "movarix/hostkit/enlargement.h"
#include "movarix/hostkit/present_scope.h"
#include "movarix/utility/spev.h"
#include "web_platform.h"
#include "web_sites.h"

namespace movarix::web {

using emscripten::val;

namespace {

void SetBridge(val bridge) { WebPlatform::Instance().SetBridge(std::move(bridge)); }

// The type library's properties of _Tavrin and events of __Tavrin, and its enumerations.
val Describe() {
  val out = val::object();
  val properties = val::array();
  for (const typelib::Member& m : typelib::TavrinInterface().members) {
    if (m.kind != typelib::MemberKind::Property && m.kind != typelib::MemberKind::PropertyGet)
      continue;
    val p = val::object();
    p.set("name", std::string(m.name));
    p.set("type", std::string(m.type));
    p.set("dispId", m.dispId);
    p.set("help", std::string(m.help));
    p.set("readOnly", m.kind == typelib::MemberKind::PropertyGet);
    properties.call<void>("push", p);
  }
  out.set("properties", properties);
  val events = val::array();
  for (const typelib::Member& m : typelib::TavrinEvents().members) {
    val e = val::object();
    e.set("name", std::string(m.name));
    e.set("help", std::string(m.help));
    val params = val::array();
    for (const typelib::Param& p : m.params) {
      val q = val::object();
      q.set("name", std::string(p.name));
      q.set("type", std::string(p.type));
      params.call<void>("push", q);
    }
    e.set("params", params);
    events.call<void>("push", e);
  }
  out.set("events", events);
  val enums = val::object();
  for (const typelib::Enumeration& e : typelib::TypeLibrary().enumerations) {
    val members = val::array();
    for (const typelib::EnumMember& m : e.members) {
      val q = val::object();
      q.set("name", std::string(m.name));
      q.set("value", m.value);
      members.call<void>("push", q);
    }
    enums.set(std::string(e.name), members);
  }
  out.set("enumerations", enums);
  return out;
}

// SpEv, the utility object, as the page uses it without creating one. Its files live in the
// module's in-memory file system.
std::string EnumName(std::string_view enumeration, Long value) {
  if (const typelib::Enumeration* e = typelib::FindEnumeration(enumeration)) {
    for (const typelib::EnumMember& m : e->members) {
      if (m.value == value) return std::string(m.name);
    }
  }
  return std::to_string(value);
}
SpEv& Utility() {
  static SpEv spev;
  return spev;
}
std::string TextRead(const std::string& file) { return Utility().TextRead(file); }
void TextSave(const std::string& file, const std::string& text) { Utility().TextSave(file, text); }
void PlayMusic(const std::string& file) { Utility().PlayMusic(file); }
bool FileExists(const std::string& file) { return Utility().FileExists(file) != 0; }
std::string ActiveXPTheme() { return EnumName("cActiveXPTheme", Utility().ActiveXPTheme()); }
std::string MouseButtonPressed() {
  return EnumName("cMouseButton", Utility().MouseButtonPressed());
}

// Error, the library-wide switch of the failure rule.
bool SilentError() { return Error().SilentError() != 0; }
void SetSilentError(bool silent) { Error().SetSilentError(ToBoolean(silent)); }

// A call from the page into a slider: it presents what changed as it returns.
template <auto Method>
struct Entry;
template <typename R, typename... A, R (WebSlider::*Method)(A...)>
struct Entry<Method> {
  static R Call(WebSlider& slider, A... args) {
    const hostkit::PresentScope present(slider);
    return (slider.*Method)(std::forward<A>(args)...);
  }
};

}  // namespace

EMSCRIPTEN_BINDINGS(movarix_web) {
  emscripten::function("setBridge", &SetBridge);
  emscripten::function("describe", &Describe);
  emscripten::function("textRead", &TextRead);
  emscripten::function("textSave", &TextSave);
  emscripten::function("playMusic", &PlayMusic);
  emscripten::function("fileExists", &FileExists);
  emscripten::function("activeXPTheme", &ActiveXPTheme);
  emscripten::function("mouseButtonPressed", &MouseButtonPressed);
  emscripten::function("enlargementFactor", &hostkit::EnlargementFactor);
  emscripten::function("silentError", &SilentError);
  emscripten::function("setSilentError", &SetSilentError);
  emscripten::class_<WebSlider>("Slider")
      .constructor<val>()
      .function("set", &Entry<&WebSlider::Set>::Call)
      .function("get", &WebSlider::Get)
      .function("resize", &Entry<&WebSlider::ResizePixels>::Call)
      .function("pointer", &Entry<&WebSlider::Pointer>::Call)
      .function("captureLost", &Entry<&WebSlider::CaptureLost>::Call)
      .function("key", &Entry<&WebSlider::Key>::Call)
      .function("focus", &Entry<&WebSlider::Focus>::Call)
      .function("drop", &Entry<&WebSlider::Drop>::Call)
      .function("flush", &WebSlider::Flush)
      .function("resend", &WebSlider::Resend)
      .function("about", &Entry<&WebSlider::About>::Call);
}

}  // namespace movarix::web
