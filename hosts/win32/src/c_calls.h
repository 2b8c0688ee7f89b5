// What every function of the C interface shares: the window's own thread (a call from another
// thread is sent there and waits, as SendMessage does), no C++ exception crossing into C, and
// UTF-8 text copied into the caller's buffer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "movarix/win32/tavrin.h"

#include "win32_class.h"

namespace movarix::win32 {

// Runs `call` (returning a MOVARIX_ code) with every exception turned into a code.
template <class Call>
int Guarded(Call&& call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return MOVARIX_E_OUTOFMEMORY;
  } catch (...) {
    return MOVARIX_E_FAILED;
  }
}

// Runs `call` on the thread of `window`: at once on that thread, else sent there and waited
// for. A window of another process, or none, gives MOVARIX_E_NOTSLIDER without a call.
template <class Call>
int OnWindowThread(HWND window, Call&& call) noexcept {
  if (window == nullptr || !IsWindow(window)) return MOVARIX_E_NOTSLIDER;
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return MOVARIX_E_NOTSLIDER;
  if (thread == GetCurrentThreadId()) return Guarded(call);
  int result = MOVARIX_E_NOTSLIDER;  // what stays when the window is no slider of ours
  const std::function<void()> run = [&] { result = Guarded(call); };
  SendMessageW(window, CallMessage(), CallCookie(), reinterpret_cast<LPARAM>(&run));
  return result;
}

// The text into buffer (size bytes, with its terminating zero); *length, when given, the bytes
// of the whole text without the zero. A NULL buffer of size 0 asks the length only.
// MOVARIX_E_BUFFER when the text does not fit (buffer then holds empty text).
inline int CopyText(const std::string& text, char* buffer, std::int32_t size,
                    std::int32_t* length) {
  if (length != nullptr) *length = static_cast<std::int32_t>(text.size());
  if (buffer == nullptr && size == 0) return MOVARIX_OK;
  if (buffer == nullptr || size < 0) return MOVARIX_E_INVALIDARG;
  if (text.size() >= static_cast<std::size_t>(size)) {
    if (size > 0) buffer[0] = '\0';
    return MOVARIX_E_BUFFER;
  }
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return MOVARIX_OK;
}

}  // namespace movarix::win32
