// The slider as an OLE drop target while its OLEDropMode is not 0: what is dragged over it and
// dropped on it reaches the control as its drag-over and drop notifications, with the dragged
// text and files as a DataObject; the effect the control (and the program's handler) leaves is
// the one reported back to the drag's source.
#pragma once

#include "movarix/host/control_site.h"

#include <windows.h>
// (these need the declarations of windows.h first)
#include <ole2.h>

#include <memory>

namespace movarix::win32 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // COM objects end through Release
class DropTarget final : public IDropTarget {
 public:
  DropTarget(HWND window, host::ControlNotifications& control);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

  // The control is going away: nothing more reaches it.
  void Detach() { control_ = nullptr; }

 private:
  ~DropTarget() = default;
  void Over(Integer state, DWORD keys, POINTL at, DWORD* effect);

  HWND window_;
  host::ControlNotifications* control_;
  std::shared_ptr<AutomationObject> data_;  // what is being dragged over the slider
  LONG refs_ = 1;
};
#pragma GCC diagnostic pop

// Registers `window` as a drop target (initialising OLE on the thread once); revokes it.
DropTarget* RegisterDropTarget(HWND window, host::ControlNotifications& control);
void RevokeDropTarget(HWND window, DropTarget* target);

}  // namespace movarix::win32
