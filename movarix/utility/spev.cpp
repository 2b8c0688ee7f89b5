#include "movarix/utility/spev.h"

#include <cstdint>
#include <memory>

#include "movarix/host/platform.h"
#include "movarix/host/safe_save.h"
#include "movarix/utility/list_object.h"

namespace movarix {

namespace {
using errors::Procedure;

void Gate(std::string_view operation) { host::PassGate(host::CurrentPlatform().gate, operation); }

std::shared_ptr<utility::ListObject> AsList(const Variant& v) {
  if (v.Type() != VarType::kObject) Raise(ErrorNumber::ObjectRequired);
  auto list = std::dynamic_pointer_cast<utility::ListObject>(v.ToObject());
  if (!list) Raise(ErrorNumber::MethodNotSupported);
  return list;
}

// A file or list that an earlier, skipped statement failed to provide.
host::SafeSave& Opened(const std::unique_ptr<host::SafeSave>& file) {
  if (!file) Raise(ErrorNumber::BadFileNameOrNumber);
  return *file;
}
utility::ListObject& Present(const std::shared_ptr<utility::ListObject>& list) {
  if (!list) Raise(ErrorNumber::ObjectNotSet);
  return *list;
}

// A name against a search pattern as the file search matches it: * any run of characters, ?
// one character, everything else (brackets too) itself; a pattern ending in ".*" or "." also
// matches a name without a dot ("*.*" matches every name, "*." those without an extension).
bool MatchesName(std::string_view pattern, std::string_view name) {
  if (name.find('.') == std::string_view::npos) {
    if (pattern.size() >= 2 && pattern.ends_with(".*") &&
        MatchesName(pattern.substr(0, pattern.size() - 2), name)) {
      return true;
    }
    if (pattern.size() >= 2 && pattern.ends_with('.') &&
        MatchesName(pattern.substr(0, pattern.size() - 1), name)) {
      return true;
    }
  }
  // Greedy matching with one backtrack point: the last * seen.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string ReadAll(const std::string& path) {
  Gate("File.Open");
  host::FileSystem& files = *host::CurrentPlatform().files;
  if (!files.IsRegularFile(path)) Raise(ErrorNumber::FileNotFound);
  Gate("File.Read");
  try {
    return files.ReadFile(path, SIZE_MAX, host::ReadFrom::kRegularFile);
  } catch (const host::FileError& e) {
    // A file that could not be opened is not found; one that failed while it was read is an
    // access error.
    Raise(e.Problem() == host::FileProblem::kFailed ? ErrorNumber::PathFileAccessError
                                                    : ErrorNumber::FileNotFound);
  }
}
}  // namespace

std::string SpEv::TextRead(const std::string& Filename) {
  std::string result;
  Procedure p(kSpEvModule, "TextRead");
  p(10, [&] { result = ReadAll(Filename); });
  return result;
}

void SpEv::TextSave(const std::string& Filename, const std::string& Text) {
  Procedure p(kSpEvModule, "TextSave");
  std::unique_ptr<host::SafeSave> file;
  p(10, [&] { file = std::make_unique<host::SafeSave>(Filename); });
  p(20, [&] { Opened(file).Write(Text + "\r\n"); });
  p(30, [&] { Opened(file).Commit(); });
}

void SpEv::PlayMusic(const std::string& Filename) {
  Procedure p(kSpEvModule, "PlayMusic");
  p(10, [&] { host::CurrentPlatform().sound->PlaySound(Filename); });
}

void SpEv::ListSave(const Variant& List, const std::string& Filename,
                    const std::string& TextBeforeListText, const std::string& TextAfterListText) {
  Procedure p(kSpEvModule, "ListSave");
  std::unique_ptr<host::SafeSave> file;
  std::shared_ptr<utility::ListObject> list;
  Integer last = 0;
  bool complete = false;
  p(10, [&] { file = std::make_unique<host::SafeSave>(Filename); });
  p(20, [&] {
    list = AsList(List);
    last = LongToInteger(SubLong(list->ListCount(), 1));
  });
  p(30, [&] {
    // A 16-bit counter: past 32767 items the next step overflows.
    for (Integer i = 0; i <= last; i = AddInteger(i, 1)) {
      Opened(file).Write(TextBeforeListText + Present(list).List(i) + TextAfterListText + "\r\n");
    }
    complete = true;
  });
  p(40, [&] {
    // A skipped step above (silent) left the list unwritten: the old file stays.
    if (!complete) Raise(ErrorNumber::PathFileAccessError);
    Opened(file).Commit();
  });
}

void SpEv::ListRead(const Variant& List, const std::string& Filename) {
  Procedure p(kSpEvModule, "ListRead");
  std::string content;
  std::shared_ptr<utility::ListObject> list;
  p(10, [&] { content = ReadAll(Filename); });
  p(20, [&] { list = AsList(List); });
  p(30, [&] {
    // Lines end at CR LF or CR; a last line without an end is an item too.
    std::size_t start = 0;
    while (start < content.size()) {
      std::size_t end = content.find('\r', start);
      if (end == std::string::npos) {
        Present(list).AddItem(content.substr(start));
        break;
      }
      Present(list).AddItem(content.substr(start, end - start));
      start = end + 1;
      if (start < content.size() && content[start] == '\n') ++start;
    }
  });
}

Boolean SpEv::FileExists(const std::string& sFile) {
  try {
    if (sFile.empty()) return kFalse;
    host::FileSystem& files = *host::CurrentPlatform().files;
    const host::PathParts parts = files.Split(sFile);
    if (parts.name.find_first_of("*?") == std::string::npos) {
      return ToBoolean(files.Exists(sFile));
    }
    for (const std::string& name : files.Names(parts.folder)) {
      if (MatchesName(parts.name, name)) return kTrue;
    }
    return kFalse;
  } catch (...) {
    return kFalse;
  }
}

Boolean SpEv::IsWinXP() {
  Boolean result = kFalse;
  Procedure p(kSpEvModule, "IsWinXP");
  p(10, [&] {
    const host::SystemVersion v = host::CurrentPlatform().system->GetVersion();
    result = ToBoolean(v.platformId == 2 && v.major > 4 && v.minor >= 1);
  });
  return result;
}

std::string SpEv::ConvUnicode(const std::string& text) {
  std::string result;
  Procedure p(kSpEvModule, "ConvUnicode");
  p(10, [&] {
    const auto zero = text.find('\0');
    if (zero == std::string::npos) Raise(ErrorNumber::InvalidProcedureCall);
    result = text.substr(0, zero);
  });
  return result;
}

Long SpEv::ActiveXPTheme() {
  Long result = 0;
  Procedure p(kSpEvModule, "ActiveXPTheme");
  std::optional<host::ThemeNames> names;
  p(10, [&] {
    if (!IsTrue(IsWinXP())) {
      result = styleClassic;
      p.Exit();
    }
  });
  p(20, [&] { names = host::CurrentPlatform().system->GetCurrentThemeName(); });
  p(30, [&] {
    const std::string scheme = names ? ConvUnicode(names->colorScheme) : std::string();
    result = scheme == "NormalColor" ? styleBlue
             : scheme == "Metallic"  ? styleSilver
             : scheme == "HomeStead" ? styleOlive
                                     : styleClassic;
  });
  return result;
}

Long SpEv::MouseButtonPressed() {
  Long result = mouseNone;
  Procedure p(kSpEvModule, "MouseButtonPressed");
  p(10, [&] {
    host::WindowServices& w = *host::CurrentPlatform().windows;
    if (w.GetAsyncKeyState(host::kVkLButton) != 0) {
      result = mouseLeft;
    } else if (w.GetAsyncKeyState(host::kVkRButton) != 0) {
      result = mouseRight;
    } else if (w.GetAsyncKeyState(host::kVkMButton) != 0) {
      result = mouseMiddle;
    }
  });
  return result;
}

}  // namespace movarix
