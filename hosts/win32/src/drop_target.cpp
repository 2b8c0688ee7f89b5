/*
 * Receives OLE drags over the slider's window and passes them to the control as its drag-over and
 * drop events. Entering converts the dragged data once and keeps it for the moves that follow,
 * until the drag leaves or drops. Positions go from screen to client to control pixels, and key
 * flags become button and shift masks. The effect the control chooses is returned to OLE.
 * RegisterDropTarget and RevokeDropTarget must be paired, as the first hands out a reference that
 * the second releases.
 */
#include "drop_target.h"

#include "wide_text.h"
#include "win32_scale.h"

#include "movarix/host/data_object.h"

#include <shellapi.h>

#include <string>

namespace movarix::win32 {

namespace {

// The dragged text (format 1) and files (format 15, one path a line).
std::shared_ptr<AutomationObject> DataOf(IDataObject* source) {
  auto data = std::make_shared<host::DataObject>();
  // Without a source the result is an empty data object, not a null pointer.
  if (source == nullptr) return data;
  // A source that cannot give Unicode text in global memory fails GetData, and the text format is
  // then simply not set.
  FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (SUCCEEDED(source->GetData(&text, &medium))) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(medium.hGlobal))) {
      data->SetData(host::kFormatText, Narrow(chars));
      GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
  }
  FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  if (SUCCEEDED(source->GetData(&files, &medium))) {
    // The handle belongs to the medium, so ReleaseStgMedium ends it and DragFinish is not called.
    auto drop = static_cast<HDROP>(medium.hGlobal);
    std::string list;
    // The index 0xFFFFFFFF asks for the number of files instead of a path.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      wchar_t path[MAX_PATH] = {};
      DragQueryFileW(drop, i, path, MAX_PATH);
      // The last path gets a line end too: two files give "a\nb\n".
      list += Narrow(path) + "\n";
    }
    data->SetData(host::kFormatFiles, list);
    ReleaseStgMedium(&medium);
  }
  return data;
}

// Left and right held together give 1 | 2 = 3.
Integer Buttons(DWORD keys) {
  return static_cast<Integer>(((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) |
                              ((keys & MK_MBUTTON) ? 4 : 0));
}

// Ctrl and Alt held together give 2 | 4 = 6.
Integer Shift(DWORD keys) {
  return static_cast<Integer>(((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) |
                              ((keys & MK_ALT) ? 4 : 0));
}

}  // namespace

// The control is kept by address and not owned.
DropTarget::DropTarget(HWND window, host::ControlNotifications& control)
    : window_(window), control_(&control) {}

HRESULT STDMETHODCALLTYPE DropTarget::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
    *out = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE DropTarget::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG STDMETHODCALLTYPE DropTarget::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// Shared by enter, move and leave. The control gets every value but the state number in local
// variables it may change; only the effect is carried back to the caller.
void DropTarget::Over(Integer state, DWORD keys, POINTL at, DWORD* effect) {
  POINT p{at.x, at.y};
  // OLE gives screen coordinates. They become client pixels here, then control pixels through the
  // window's factor.
  ScreenToClient(window_, &p);
  Long e = effect != nullptr ? static_cast<Long>(*effect) : host::kDropEffectNone;
  Integer button = Buttons(keys), shift = Shift(keys);
  const int k = FactorOf(window_);  // the control's pixels
  Single x = static_cast<Single>(ToControl(p.x, k)), y = static_cast<Single>(ToControl(p.y, k));
  if (control_ != nullptr) control_->UserControl_OLEDragOver(data_, e, button, shift, x, y, state);
  if (effect != nullptr) *effect = static_cast<DWORD>(e);
}

HRESULT STDMETHODCALLTYPE DropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                                DWORD* effect) {
  // DragOver receives no data object, so the converted data is kept here for it.
  data_ = DataOf(data);
  Over(0, keys, at, effect);  // 0: entering
  return S_OK;
}

HRESULT STDMETHODCALLTYPE DropTarget::DragOver(DWORD keys, POINTL at, DWORD* effect) {
  Over(2, keys, at, effect);  // 2: over
  return S_OK;
}

HRESULT STDMETHODCALLTYPE DropTarget::DragLeave() {
  POINT p{};
  // OLE passes no position on leaving, so the cursor's is used.
  GetCursorPos(&p);
  // There is no effect to return either: the control gets a local one and its answer is dropped.
  DWORD none = DROPEFFECT_NONE;
  Over(1, 0, POINTL{p.x, p.y}, &none);  // 1: leaving
  // Cleared only after the event, so that the control can still see the data while the drag
  // leaves.
  data_.reset();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE DropTarget::Drop(IDataObject* data, DWORD keys, POINTL at,
                                           DWORD* effect) {
  // Converted afresh from the object passed with the drop, not taken from `data_`.
  std::shared_ptr<AutomationObject> dropped = DataOf(data);
  POINT p{at.x, at.y};
  ScreenToClient(window_, &p);
  Long e = effect != nullptr ? static_cast<Long>(*effect) : host::kDropEffectNone;
  Integer button = Buttons(keys), shift = Shift(keys);
  const int k = FactorOf(window_);  // the control's pixels
  Single x = static_cast<Single>(ToControl(p.x, k)), y = static_cast<Single>(ToControl(p.y, k));
  if (control_ != nullptr) control_->UserControl_OLEDragDrop(dropped, e, button, shift, x, y);
  if (effect != nullptr) *effect = static_cast<DWORD>(e);
  // OLE sends no DragLeave after a drop, so the data kept since DragEnter is let go here.
  data_.reset();
  return S_OK;
}

DropTarget* RegisterDropTarget(HWND window, host::ControlNotifications& control) {
  // RegisterDragDrop needs OLE initialized on the calling thread. The outcome is remembered for
  // each thread, so after a failure later calls there return nullptr at once.
  static thread_local const bool ole = SUCCEEDED(OleInitialize(nullptr));  // once a thread
  if (!ole) return nullptr;
  auto* target = new DropTarget(window, control);
  if (FAILED(RegisterDragDrop(window, target))) {
    // OLE holds no reference after a failed registration, so this gives up the creator's. On
    // success the creator's reference goes to the caller, beside the one OLE takes for itself.
    target->Release();
    return nullptr;
  }
  return target;
}

void RevokeDropTarget(HWND window, DropTarget* target) {
  if (target == nullptr) return;
  // Detaching comes before the revoke, which releases OLE's reference. The Release at the end
  // gives up the one from RegisterDropTarget, so `target` must not be used afterwards.
  target->Detach();
  RevokeDragDrop(window);
  target->Release();
}

}  // namespace movarix::win32
