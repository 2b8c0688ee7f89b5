// The C interface of the application objects: Error's switch and SpEv, with UTF-8 texts, lists
// as arrays with a count, and MOVARIX_E_FAILED when the library's failure rule met a failure.
// (the library's headers before <windows.h> and its RGB macro)
#include "movarix/errors/error_object.h"
#include "movarix/errors/failure.h"
#include "movarix/utility/list_object.h"
#include "movarix/utility/spev.h"
#include "movarix/win32/application.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "c_calls.h"
#include "wide_text.h"

namespace movarix::win32 {
namespace {

// Runs one SpEv call; MOVARIX_E_FAILED when a statement of it failed (reported or skipped).
template <class Call>
int SpEvCall(Call&& call) noexcept {
  // Guarded turns an exception into a code, so this template can be noexcept. A result of
  // MOVARIX_OK needs both no exception and no newly counted failure.
  return Guarded([&] {
    // A failure inside SpEv can be handled there without an exception, so the counter is compared
    // before and after. If it goes from 4 to 5 during the call, the result is MOVARIX_E_FAILED
    // although `call` returned normally.
    const std::uint64_t before = errors::FailureCount();
    SpEv spev;
    call(spev);
    return errors::FailureCount() == before ? MOVARIX_OK : MOVARIX_E_FAILED;
  });
}

// A text argument in the library's code page: NULL is allowed (as empty) only when `optional`.
bool Text(const char* utf8, bool optional, std::string& out) {
  // `out` is emptied even when NULL is refused, so it never keeps an older text on this path.
  if (utf8 == nullptr) {
    out.clear();
    return optional;
  }
  // Text that FromUtf8 cannot convert is refused like a missing argument, and `out` is then left
  // as it was.
  std::optional<std::string> text = FromUtf8(utf8);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// Copies a text into memory from malloc, because the caller gives it back through MovarixFree,
// which calls free. "abc" takes 4 bytes: three characters and the terminating zero. It throws when
// memory runs out, so it must be called inside Guarded, which turns that into
// MOVARIX_E_OUTOFMEMORY.
char* Allocated(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace
}  // namespace movarix::win32

using movarix::SpEv;
using movarix::win32::SpEvCall;
using movarix::win32::Text;

extern "C" {

int WINAPI MovarixGetSilentError(BOOL* silent) {
  if (silent == nullptr) return MOVARIX_E_INVALIDARG;
  *silent = movarix::Error().SilentError() != 0 ? TRUE : FALSE;
  return MOVARIX_OK;
}

int WINAPI MovarixSetSilentError(BOOL silent) {
  // Any nonzero BOOL counts as true: 2 is first reduced by the comparison, then converted to the
  // library's Boolean.
  movarix::Error().SetSilentError(movarix::ToBoolean(silent != FALSE));
  return MOVARIX_OK;
}

int WINAPI MovarixSpEvTextSave(const char* file, const char* text) {
  std::string name, content;
  // The file name is required, while a NULL text is saved as empty text.
  if (!Text(file, false, name) || !Text(text, true, content)) return MOVARIX_E_INVALIDARG;
  return SpEvCall([&](SpEv& s) { s.TextSave(name, content); });
}

int WINAPI MovarixSpEvTextRead(const char* file, char** text, int32_t* length) {
  std::string name;
  if (text == nullptr || !Text(file, false, name)) return MOVARIX_E_INVALIDARG;
  *text = nullptr;
  // The outputs are cleared before the read, so a caller that gets an error code finds NULL and 0
  // unless a text was really handed over.
  if (length != nullptr) *length = 0;
  std::string content;
  // The code is kept, not returned at once: whatever was read is still handed over below. After
  // MOVARIX_E_FAILED the caller may therefore hold a text, perhaps an empty one, that it has to
  // free.
  const int result = SpEvCall([&](SpEv& s) { content = s.TextRead(name); });
  return movarix::win32::Guarded([&] {
    const std::string utf8 = movarix::win32::ToUtf8(content);
    *text = movarix::win32::Allocated(utf8);
    // Counts the UTF-8 bytes without the terminating zero, which can be more than the characters
    // in the file's code page.
    if (length != nullptr) *length = static_cast<int32_t>(utf8.size());
    return result;
  });
}

int WINAPI MovarixSpEvListSave(const char* file, const char* const* items, int32_t count,
                               const char* before, const char* after) {
  std::string name, head, tail;
  if (!Text(file, false, name) || !Text(before, true, head) || !Text(after, true, tail)) {
    return MOVARIX_E_INVALIDARG;
  }
  // A NULL array is accepted only with a count of 0, which saves an empty list. The negative check
  // must come before the cast to size_t below, where -1 would become a huge size.
  if (count < 0 || (count > 0 && items == nullptr)) return MOVARIX_E_INVALIDARG;
  // Building the list allocates memory, so it runs under Guarded as well as the SpEv call inside
  // it.
  return movarix::win32::Guarded([&] {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      std::string item;
      // One NULL or unconvertible item refuses the whole list before ListSave runs, so nothing is
      // written for a partly valid array.
      if (!Text(items[i], false, item)) return MOVARIX_E_INVALIDARG;
      list.push_back(std::move(item));
    }
    const auto object = std::make_shared<movarix::utility::StringList>(std::move(list));
    return SpEvCall(
        [&](SpEv& s) { s.ListSave(movarix::Variant::FromObject(object), name, head, tail); });
  });
}

int WINAPI MovarixSpEvListRead(const char* file, char*** items, int32_t* count) {
  std::string name;
  if (items == nullptr || count == nullptr || !Text(file, false, name)) {
    return MOVARIX_E_INVALIDARG;
  }
  *items = nullptr;
  *count = 0;
  // ListRead fills this object through the Variant, and the items are taken from it afterwards;
  // the shared pointer here keeps it alive after the call.
  const auto object = std::make_shared<movarix::utility::StringList>();
  const int result =
      SpEvCall([&](SpEv& s) { s.ListRead(movarix::Variant::FromObject(object), name); });
  return movarix::win32::Guarded([&] {
    const std::vector<std::string>& read = object->Items();
    // One extra slot, zeroed by calloc, ends the array with NULL: two items give three slots. The
    // zeroed slots also allow cleanup of a half-filled array, since free ignores NULL.
    auto** array = static_cast<char**>(std::calloc(read.size() + 1, sizeof(char*)));
    if (array == nullptr) throw std::bad_alloc();
    try {
      for (std::size_t i = 0; i < read.size(); ++i) {
        array[i] = movarix::win32::Allocated(movarix::win32::ToUtf8(read[i]));
      }
    } catch (...) {
      // Frees the texts copied so far and the array, then lets Guarded choose the code. The
      // caller's outputs are still NULL and 0 here, because they are set only after the loop.
      MovarixFreeList(array, static_cast<int32_t>(read.size()));
      throw;
    }
    *items = array;
    *count = static_cast<int32_t>(read.size());
    return result;
  });
}

int WINAPI MovarixSpEvPlayMusic(const char* file) {
  std::string name;
  if (!Text(file, false, name)) return MOVARIX_E_INVALIDARG;
  return SpEvCall([&](SpEv& s) { s.PlayMusic(name); });
}

int WINAPI MovarixSpEvFileExists(const char* file, BOOL* exists) {
  std::string name;
  if (exists == nullptr || !Text(file, false, name)) return MOVARIX_E_INVALIDARG;
  *exists = FALSE;
  // `*exists` is already FALSE, so it stays so when the call ends before an answer.
  return SpEvCall([&](SpEv& s) { *exists = s.FileExists(name) != 0 ? TRUE : FALSE; });
}

int WINAPI MovarixSpEvActiveXPTheme(int32_t* theme) {
  if (theme == nullptr) return MOVARIX_E_INVALIDARG;
  *theme = 0;
  return SpEvCall([&](SpEv& s) { *theme = s.ActiveXPTheme(); });
}

int WINAPI MovarixSpEvMouseButtonPressed(int32_t* button) {
  if (button == nullptr) return MOVARIX_E_INVALIDARG;
  *button = MOVARIX_MOUSE_NONE;
  return SpEvCall([&](SpEv& s) { *button = s.MouseButtonPressed(); });
}

// Memory handed out by these functions comes from this module's malloc and calloc, so it has to
// return to the same runtime's free.
void WINAPI MovarixFree(void* memory) { std::free(memory); }

void WINAPI MovarixFreeList(char** items, int32_t count) {
  if (items == nullptr) return;
  // `count` must be the one MovarixSpEvListRead gave: a smaller one leaks texts, a larger one
  // reads past the array.
  for (int32_t i = 0; i < count; ++i) std::free(items[i]);
  std::free(items);
}

}  // extern "C"
