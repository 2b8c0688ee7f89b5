/*
 * Finds a COM class by its registered name and wraps the object so that the library can report
 * errors to it through IDispatch; if none can be created, the request goes to the
 * registration-file components. CreateObject starts COM on the thread and passes the duty to end
 * it to the wrapper. Each RaiseError call looks up the method by name, lends it the report as
 * VARIANTs and copies back what the handler changed. The application information travels along as
 * a small reference-counted automation object.
 */
#include "com_components.h"
#include "wide_text.h"

#include "movarix/errors/raise_error.h"

#include <windows.h>
// (these need the declarations of windows.h first)
#include <oleauto.h>

#include <array>
#include <string>

namespace movarix::win32 {

namespace {

// A BSTR knows its length (it may hold nul characters); nullptr is the empty string.
std::string NarrowBstr(BSTR text) {
  return text == nullptr ? std::string() : Narrow(std::wstring_view(text, SysStringLen(text)));
}

// A BSTR owned for the length of a call.
class Bstr {
 public:
  explicit Bstr(std::string_view text) : value_(SysAllocString(Wide(text).c_str())) {
    if (value_ == nullptr) Raise(ErrorNumber::OutOfMemory);
  }
  ~Bstr() { SysFreeString(value_); }
  // Not copyable, since two owners would free the same string twice.
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  // Gives the string's own slot, so a callee with a by-reference argument can free it and put
  // another there; the destructor then frees whichever string is left.
  BSTR& Ref() { return value_; }

 private:
  BSTR value_;
};

// COM objects end through Release, never through a pointer to their interface.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The library's application information as an automation object with the read-only properties
// Title, Path, FileName, Major, Minor and Revision.
class AppInfoObject final : public IDispatch {
 public:
  // The information is copied, so a handler that keeps a reference to this object can read it
  // after RaiseError has returned.
  explicit AppInfoObject(const host::AppInfo& info) : info_(info) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is taken into a local, because the members are gone once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    // An id is the name's place in kNames plus one, so "Major" at index 3 gets 4, the case Invoke
    // answers with info_.Major. Case is ignored. An unknown name does not stop the loop: the other
    // names still get their ids.
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      for (std::size_t k = 0; k < kNames.size(); ++k) {
        if (_wcsicmp(names[i], kNames[k]) == 0) ids[i] = static_cast<DISPID>(k + 1);
      }
      if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    // Tests the bit, not equality, because some automation clients ask with the method and
    // property-get flags together.
    if ((flags & DISPATCH_PROPERTYGET) == 0) return DISP_E_MEMBERNOTFOUND;
    if (result == nullptr) return E_POINTER;
    VariantInit(result);
    // The caller owns the returned string and frees it with VariantClear.
    const auto text = [&](const std::string& s) {
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocString(Wide(s).c_str());
      return result->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
    };
    const auto number = [&](Long n) {
      result->vt = VT_I4;
      result->lVal = n;
      return S_OK;
    };
    switch (id) {
      case 1: return text(info_.Title);
      case 2: return text(info_.Path);
      case 3: return text(info_.FileName);
      case 4: return number(info_.Major);
      case 5: return number(info_.Minor);
      case 6: return number(info_.Revision);
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  // The order is tied to the case numbers in Invoke; a change here needs the same change there.
  static constexpr std::array<const wchar_t*, 6> kNames{L"Title", L"Path",  L"FileName",
                                                        L"Major", L"Minor", L"Revision"};
  // Private, so the object cannot live on the stack or be deleted from outside: it ends through
  // Release.
  ~AppInfoObject() = default;
  host::AppInfo info_;
  // Starts at 1 for the creator; RaiseError gives that reference up after the call.
  LONG refs_ = 1;
};

// An error handler created through COM: its RaiseError is called by name with the eight
// arguments, the report's by reference.
class ComErrorHandler final : public errors::ErrorHandlerComponent {
 public:
  // Takes over the caller's reference to `object` without an AddRef.
  ComErrorHandler(IDispatch* object, bool uninitialize)
      : object_(object), uninitialize_(uninitialize) {}
  // The object is released before COM is ended, since its code may be unloaded with COM.
  // CoUninitialize counts per thread, so the handler must be destroyed on the thread that created
  // it.
  ~ComErrorHandler() override {
    object_->Release();
    if (uninitialize_) CoUninitialize();
  }
  ComErrorHandler(const ComErrorHandler&) = delete;
  ComErrorHandler& operator=(const ComErrorHandler&) = delete;

  void RaiseError(const std::string& hostExePath, const host::AppInfo& app, Long& Number,
                  std::string& Description, std::string& ProcName, Long& LineNr,
                  std::string& ModuleKind, std::string& ModuleName) override {
    wchar_t method[] = L"RaiseError";
    LPOLESTR names[] = {method};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
      Raise(ErrorNumber::MethodNotSupported);
    }
    // These own the strings for the whole call. The VARIANTs below only borrow them, which is why
    // `args` is not cleared afterwards: that would free the strings twice.
    Bstr exe(hostExePath), description(Description), procName(ProcName), kind(ModuleKind),
        name(ModuleName);
    auto* info = new AppInfoObject(app);
    // The handler works on copies, so the caller's values stay unchanged when the call fails.
    LONG number = Number, line = LineNr;
    // Arguments go in reverse order.
    std::array<VARIANT, 8> args{};
    for (VARIANT& v : args) VariantInit(&v);
    // The last slot is the first parameter: args[7] is the program's path and args[0] the module
    // name.
    args[7].vt = VT_BSTR, args[7].bstrVal = exe.Ref();
    args[6].vt = VT_DISPATCH, args[6].pdispVal = info;
    args[5].vt = VT_I4 | VT_BYREF, args[5].plVal = &number;
    args[4].vt = VT_BSTR | VT_BYREF, args[4].pbstrVal = &description.Ref();
    args[3].vt = VT_BSTR | VT_BYREF, args[3].pbstrVal = &procName.Ref();
    args[2].vt = VT_I4 | VT_BYREF, args[2].plVal = &line;
    args[1].vt = VT_BSTR | VT_BYREF, args[1].pbstrVal = &kind.Ref();
    args[0].vt = VT_BSTR | VT_BYREF, args[0].pbstrVal = &name.Ref();
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT badArgument = 0;
    const HRESULT hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                       &result, &exception, &badArgument);
    // The result and the exception texts belong to the caller of Invoke. They are freed before the
    // check of `hr`, so the failing path frees them too.
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    info->Release();
    if (FAILED(hr)) Raise(ErrorNumber::AutomationError);
    // What the handler left in the arguments passed by reference.
    Number = number, LineNr = line;
    Description = NarrowBstr(description.Ref()), ProcName = NarrowBstr(procName.Ref());
    ModuleKind = NarrowBstr(kind.Ref()), ModuleName = NarrowBstr(name.Ref());
  }

 private:
  IDispatch* object_;
  bool uninitialize_;
};

}  // namespace

std::shared_ptr<AutomationObject> ComComponents::CreateObject(std::string_view name) {
  // Fails when the thread already uses the other threading model; COM can still be used then, but
  // this call must not be balanced. S_FALSE (already initialized) is a success and does need its
  // CoUninitialize.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const bool uninitialize = SUCCEEDED(init);
  CLSID clsid{};
  IDispatch* object = nullptr;
  if (SUCCEEDED(CLSIDFromProgID(Wide(name).c_str(), &clsid)) &&
      SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                 IID_IDispatch, reinterpret_cast<void**>(&object)))) {
    // From here the handler owns both the object and the pending CoUninitialize.
    return std::make_shared<ComErrorHandler>(object, uninitialize);
  }
  // No object was created, so COM is ended here before the fallback is asked.
  if (uninitialize) CoUninitialize();
  return files_.CreateObject(name);
}

}  // namespace movarix::win32
