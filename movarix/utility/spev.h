// SpEv: utility functions beside the slider: text and list files, a sound, a file test, the
// active visual-style colour scheme and the pressed mouse button. It keeps no state.
//
// Files are bytes (text in an 8-bit code page); lines end in CR LF. TextSave and ListSave
// save through host::SafeSave: a file is replaced only once its new content is completely
// written, so a failed save, or one with a skipped step, leaves the old file whole.
#pragma once

#include <string>

#include "movarix/errors/failure.h"
#include "movarix/host/variant.h"
#include "movarix/model/enums.h"

namespace movarix {

inline constexpr errors::Module kSpEvModule{"Klassenmodul", "SpEv"};

class SpEv {
 public:
  std::string TextRead(const std::string& Filename);
  void TextSave(const std::string& Filename, const std::string& Text);
  void PlayMusic(const std::string& Filename);
  // List: a Variant holding a list object (utility::ListObject).
  void ListSave(const Variant& List, const std::string& Filename,
                const std::string& TextBeforeListText = "",
                const std::string& TextAfterListText = "");
  void ListRead(const Variant& List, const std::string& Filename);
  // Whether anything matches sFile: a file or a folder; * and ? are wildcards in the last
  // part of the path ("*.*" also matches names without a dot, "*." names without an extension;
  // brackets are plain characters).
  // Never fails.
  Boolean FileExists(const std::string& sFile);
  Long ActiveXPTheme();       // cActiveXPTheme
  Long MouseButtonPressed();  // cMouseButton

 private:
  Boolean IsWinXP();
  std::string ConvUnicode(const std::string& text);
};

}  // namespace movarix
