// (the library's headers are read before <windows.h> and its RGB macro)
#include "win32_sites.h"

#include <oleacc.h>

#include <atomic>
#include <string>

#include "c_calls.h"
#include "wide_text.h"
#include "win32_accessible.h"

namespace movarix::win32 {

namespace {

// What a client reads, taken on the window's thread.
struct Snapshot {
  bool alive = false;
  std::wstring name, value;
  bool enabled = true, focused = false, visible = true;
  RECT screen{};
};

// The window's text, else the text of the static control just before it (its label).
std::wstring NameOf(HWND slider) {
  const auto text = [](HWND w) {
    std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    t.resize(static_cast<std::size_t>(GetWindowTextW(w, t.data(), static_cast<int>(t.size()))));
    return t;
  };
  std::wstring name = text(slider);
  if (!name.empty()) return name;
  HWND before = GetWindow(slider, GW_HWNDPREV);
  wchar_t cls[16] = {};
  if (before != nullptr && GetClassNameW(before, cls, 16) > 0 && lstrcmpiW(cls, L"Static") == 0) {
    name = text(before);
    std::wstring plain;  // without the & of a mnemonic
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (name[i] == L'&' && i + 1 < name.size()) ++i;
      plain += name[i];
    }
    return plain;
  }
  return name;
}

Snapshot Take(HWND slider) {
  Snapshot s;
  OnWindowThread(slider, [&] {
    SliderWindow* window = SliderWindow::Of(slider);
    if (window == nullptr || !window->HasSlider()) return MOVARIX_E_NOTSLIDER;
    s.alive = true;
    s.name = NameOf(slider);
    s.value = std::to_wstring(window->Slider().Value());
    s.enabled = window->Slider().Enabled() != 0 && IsWindowEnabled(slider);
    s.focused = GetFocus() == slider;
    s.visible = IsWindowVisible(slider) != 0;
    GetWindowRect(slider, &s.screen);
    return MOVARIX_OK;
  });
  return s;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

BSTR Text(const std::wstring& text) { return SysAllocStringLen(text.data(), text.size()); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // COM objects end through Release
// Its methods may be called from any thread (each reads on the window's thread), so the object
// is free-threaded: in this process clients get it as it is; other processes get it through
// the standard proxy of IAccessible.
class SliderAccessible final : public IAccessible {
 public:
  explicit SliderAccessible(HWND slider) : slider_(slider) {
    CoCreateFreeThreadedMarshaler(static_cast<IAccessible*>(this), &marshaler_);
  }
  ~SliderAccessible() {
    if (marshaler_ != nullptr) marshaler_->Release();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, __uuidof(IAccessible))) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    if (IsEqualIID(iid, IID_IMarshal) && marshaler_ != nullptr) {
      return marshaler_->QueryInterface(iid, out);
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: clients call the interface's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    return AccessibleObjectFromWindow(slider_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
    if (child != nullptr) *child = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Read(child, name, [](const Snapshot& s) { return s.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Read(child, value, [](const Snapshot& s) { return s.value; });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* out) override { return None(out); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    if (!IsSelf(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_SLIDER;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    if (!IsSelf(child)) return E_INVALIDARG;
    const Snapshot s = Take(slider_);
    if (!s.alive) return RPC_E_DISCONNECTED;
    long bits = STATE_SYSTEM_FOCUSABLE;
    if (s.focused) bits |= STATE_SYSTEM_FOCUSED;
    if (!s.enabled) bits |= STATE_SYSTEM_UNAVAILABLE;
    if (!s.visible) bits |= STATE_SYSTEM_INVISIBLE;
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return None(out); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override {
    return None(out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    const Snapshot s = Take(slider_);
    if (!s.alive) return RPC_E_DISCONNECTED;
    focus->vt = s.focused ? VT_I4 : VT_EMPTY;
    if (s.focused) focus->lVal = CHILDID_SELF;
    return s.focused ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection != nullptr) selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* out) override { return None(out); }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    if (!IsSelf(child)) return E_INVALIDARG;
    if (flags & SELFLAG_TAKEFOCUS) {
      OnWindowThread(slider_, [&] {
        SetFocus(slider_);
        return MOVARIX_OK;
      });
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
      return E_POINTER;
    }
    if (!IsSelf(child)) return E_INVALIDARG;
    const Snapshot s = Take(slider_);
    if (!s.alive) return RPC_E_DISCONNECTED;
    *left = s.screen.left, *top = s.screen.top;
    *width = s.screen.right - s.screen.left, *height = s.screen.bottom - s.screen.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end != nullptr) end->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    const Snapshot s = Take(slider_);
    if (!s.alive) return RPC_E_DISCONNECTED;
    const POINT p{x, y};
    child->vt = PtInRect(&s.screen, p) ? VT_I4 : VT_EMPTY;
    if (child->vt == VT_I4) child->lVal = CHILDID_SELF;
    return child->vt == VT_I4 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  // A client sets the value as decimal text (clamped to Min and Max, as any assignment).
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    if (!IsSelf(child)) return E_INVALIDARG;
    if (value == nullptr) return E_INVALIDARG;
    const std::wstring text(value, SysStringLen(value));
    wchar_t* end = nullptr;
    const long number = wcstol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != L'\0') return E_INVALIDARG;
    const int result = OnWindowThread(slider_, [&] {
      SliderWindow* window = SliderWindow::Of(slider_);
      if (window == nullptr || !window->HasSlider()) return MOVARIX_E_NOTSLIDER;
      const SliderWindow::Hold hold(*window);
      const hostkit::PresentScope present(*window);
      window->Slider().SetValue(static_cast<Long>(number));
      return MOVARIX_OK;
    });
    return result == MOVARIX_OK ? S_OK : RPC_E_DISCONNECTED;
  }

 private:
  template <class Field>
  HRESULT Read(const VARIANT& child, BSTR* out, Field&& field) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsSelf(child)) return E_INVALIDARG;
    const Snapshot s = Take(slider_);
    if (!s.alive) return RPC_E_DISCONNECTED;
    *out = Text(field(s));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  static HRESULT None(BSTR* out) {
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
  }

  HWND slider_;
  IUnknown* marshaler_ = nullptr;
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

void Announce(HWND slider, DWORD event) {
  if (slider != nullptr) NotifyWinEvent(event, slider, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

// (__uuidof: the IID_IAccessible of MinGW's import library is not the data of the IID)
LRESULT AccessibleObject(HWND slider, WPARAM w, LPARAM l) {
  if (static_cast<LONG>(l) != OBJID_CLIENT) return DefWindowProcW(slider, WM_GETOBJECT, w, l);
  auto* object = new SliderAccessible(slider);
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), w, object);
  object->Release();  // LresultFromObject holds its own reference
  return result;
}

void AnnounceValue(HWND slider) { Announce(slider, EVENT_OBJECT_VALUECHANGE); }
void AnnounceFocus(HWND slider) { Announce(slider, EVENT_OBJECT_FOCUS); }
void AnnounceState(HWND slider) { Announce(slider, EVENT_OBJECT_STATECHANGE); }

}  // namespace movarix::win32
