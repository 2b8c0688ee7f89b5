// An external error handler as a COM in-process server, for the end-to-end test: the class
// registered as "OmbrelErrorHandler.ErrorHandler" whose method RaiseError (called by name
// through IDispatch) appends its eight arguments, one line a call, to the file named by
// MOVARIX_TEST_HANDLER_OUT: host path|Title of the application object|Number|Description|
// ProcName|LineNr|ModuleKind|ModuleName. The test writes the registration into the registry.
#include <windows.h>
// (these need the declarations of windows.h first)
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // COM objects end through Release

namespace {

// {6D0B6E0E-3C1A-4F5B-9B7E-2A51C0DE0F17}
constexpr CLSID kClsid = {
    0x6d0b6e0e, 0x3c1a, 0x4f5b, {0x9b, 0x7e, 0x2a, 0x51, 0xc0, 0xde, 0x0f, 0x17}};
constexpr DISPID kRaiseError = 1;
LONG g_objects = 0;

std::string Utf8(const wchar_t* text) {
  if (text == nullptr) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, s.data(), n, nullptr, nullptr);
  return s;
}

// The text of a by-reference or by-value string argument.
std::string Text(const VARIANT& v) {
  if (v.vt == (VT_BSTR | VT_BYREF)) return Utf8(*v.pbstrVal);
  if (v.vt == VT_BSTR) return Utf8(v.bstrVal);
  return "?";
}

std::string Number(const VARIANT& v) {
  if (v.vt == (VT_I4 | VT_BYREF)) return std::to_string(*v.plVal);
  if (v.vt == VT_I4) return std::to_string(v.lVal);
  return "?";
}

// The application object's Title, read through its own IDispatch.
std::string Title(const VARIANT& v) {
  if (v.vt != VT_DISPATCH || v.pdispVal == nullptr) return "?";
  wchar_t property[] = L"Title";
  LPOLESTR names[] = {property};
  DISPID id = 0;
  if (FAILED(v.pdispVal->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return "?";
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  if (FAILED(v.pdispVal->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                &result, nullptr, nullptr))) {
    return "?";
  }
  std::string title = Text(result);
  VariantClear(&result);
  return title;
}

class Handler final : public IDispatch {
 public:
  Handler() { InterlockedIncrement(&g_objects); }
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
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) {
      InterlockedDecrement(&g_objects);
      delete this;
    }
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (count != 1 || _wcsicmp(names[0], L"RaiseError") != 0) {
      ids[0] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    ids[0] = kRaiseError;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != kRaiseError || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
    if (params == nullptr || params->cArgs != 8) return DISP_E_BADPARAMCOUNT;
    const VARIANT* a = params->rgvarg;  // the last argument first
    const std::string line = Text(a[7]) + "|" + Title(a[6]) + "|" + Number(a[5]) + "|" +
                             Text(a[4]) + "|" + Text(a[3]) + "|" + Number(a[2]) + "|" + Text(a[1]) +
                             "|" + Text(a[0]) + "\n";
    const char* out = std::getenv("MOVARIX_TEST_HANDLER_OUT");
    if (out == nullptr) return E_FAIL;
    FILE* f = std::fopen(out, "ab");
    if (f == nullptr) return E_FAIL;
    std::fputs(line.c_str(), f);
    std::fclose(f);
    return S_OK;
  }

 private:
  ~Handler() = default;
  LONG refs_ = 1;
};

class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // one static factory
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* handler = new Handler();
    const HRESULT hr = handler->QueryInterface(iid, out);
    handler->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!IsEqualCLSID(clsid, kClsid)) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, out);
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return g_objects == 0 ? S_OK : S_FALSE;
}
