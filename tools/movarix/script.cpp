#include "script.h"

#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "movarix/control/dispatch.h"
#include "movarix/control/type_library.h"
#include "movarix/errors/error_object.h"
#include "movarix/errors/raise_error.h"
#include "movarix/headless/json_bag.h"
#include "movarix/host/platform.h"
#include "movarix/host/safe_save.h"
#include "movarix/tooltip/tooltip.h"
#include "png_file.h"

namespace movarix::tool {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) throw ScriptError("unterminated quoted word");
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        word += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string ShortestSingle(Single value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

namespace {

std::string BooleanText(Boolean b) { return b != 0 ? "True" : "False"; }

double ParseNumber(const std::string& word, const char* what) {
  double v = 0;
  if (!movarix::ParseNumber(word, v)) {
    throw ScriptError(std::string(what) + " is not a number: " + word);
  }
  return v;
}

Long ParseLong(const std::string& word, const char* what) {
  try {
    return DoubleToLong(ParseNumber(word, what));
  } catch (const RuntimeError&) {
    throw ScriptError(std::string(what) + " is out of range: " + word);
  }
}

Integer ParseInteger(const std::string& word, const char* what) {
  try {
    return DoubleToInteger(ParseNumber(word, what));
  } catch (const RuntimeError&) {
    throw ScriptError(std::string(what) + " is out of range: " + word);
  }
}

Single ParseSingle(const std::string& word, const char* what) {
  try {
    return DoubleToSingle(ParseNumber(word, what));
  } catch (const RuntimeError&) {
    throw ScriptError(std::string(what) + " is out of range: " + word);
  }
}

void Expect(const std::vector<std::string>& words, std::size_t n, const char* usage) {
  if (words.size() != n) throw ScriptError(std::string("usage: ") + usage);
}

std::string ReadBagFile(const std::string& path) {
  try {
    return host::CurrentPlatform().files->ReadFile(path, headless::kBagFileLimit,
                                                   host::ReadFrom::kAnyStream);
  } catch (const RuntimeError& e) {
    throw ScriptError("cannot read " + path + ": " + host::FailureReason(e));
  }
}

std::string ArgText(const Variant& v) {
  switch (v.Type()) {
    case VarType::kSingle: return ShortestSingle(v.AsSingle());
    case VarType::kBoolean: return BooleanText(v.AsBoolean());
    case VarType::kObject: return v.AsObject() ? "Object" : "Nothing";
    case VarType::kEmpty: return "Empty";
    case VarType::kNull: return "Null";
    default: return v.ToText();
  }
}

}  // namespace

Session::Session(std::ostream& out, SessionOptions options)
    : out_(out),
      options_(options),
      host_({.userSettingsFile = false, .userComponents = false, .keepRecords = false}) {
  Error().SetSilentError(kFalse);
  host_.onMessageBox = [this](const headless::RecordedMessageBox& box) {
    out_ << "msgbox " << box.title << "\n";
    std::string_view text = box.text;
    while (true) {
      const auto end = text.find("\r\n");
      out_ << "| " << text.substr(0, end) << "\n";
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 2);
    }
  };
  Place(nullptr);
}

Session::~Session() {
  tooltip::Close();
  form_.reset();
}

void Session::Place(host::MemoryPropertyBag* bag) {
  tooltip::Close();
  form_.reset();
  // The hooks are in place before the control exists, so they see its first notices too.
  form_ = std::make_unique<headless::SliderForm>(
      host_, bag, 0, 0, [this](headless::HeadlessSite& site) { Hook(site); });
}

void Session::Hook(headless::HeadlessSite& site) {
  site.onEvent = [this](host::DispId id, std::span<Variant> args) {
    const typelib::Member* event = typelib::FindMember(typelib::TavrinEvents(), id);
    out_ << "event " << (event != nullptr ? event->name : std::to_string(id));
    for (const Variant& arg : args) out_ << ' ' << ArgText(arg);
    out_ << "\n";
  };
  if (options_.notify) {
    site.onNotice = [this](std::string_view name) { out_ << "notify " << name << "\n"; };
  }
}

void Session::WriteImage(const std::string& path, const headless::RgbaImage& image, bool alpha) {
  std::string error;
  if (!WritePng(path, image, alpha, error))
    throw ScriptError("cannot write " + path + ": " + error);
}

void Session::Let(const std::string& name, const std::string& value) {
  Variant v;
  if (value == "True" || value == "False") {
    v = Variant::FromBool(value == "True");
  } else if (const typelib::EnumMember* member = typelib::FindEnumMember(value)) {
    v = Variant::FromLong(member->value);
  } else {
    double number = 0;
    if (!movarix::ParseNumber(value, number)) throw ScriptError("not a value: " + value);
    v = Variant::FromDouble(number);
  }
  switch (control::SetProperty(form_->Slider(), name, v)) {
    case control::AssignResult::kDone: return;
    case control::AssignResult::kUnknownProperty: throw ScriptError("unknown property: " + name);
    case control::AssignResult::kReadOnly: throw ScriptError("cannot assign " + name);
    case control::AssignResult::kBadValue:
      throw ScriptError("value out of range for " + name + ": " + value);
  }
}

void Session::Get(const std::string& name) {
  const std::optional<Variant> v = control::GetProperty(form_->Slider(), name);
  if (!v) {
    if (name == "SpecialEvents") {
      out_ << name << " = Nothing\n";
      return;
    }
    throw ScriptError("unknown property: " + name);
  }
  out_ << name << " = "
       << (v->Type() == VarType::kBoolean ? BooleanText(v->AsBoolean()) : v->ToText()) << "\n";
}

void Session::Pointer(const std::vector<std::string>& words, bool thumb, const std::string& usage) {
  // "thumb down BUTTON SHIFT X Y" or "mouse down BUTTON SHIFT X Y"
  const std::string& action = words[1];
  if (action == "click" && thumb) {
    Expect(words, 2, "thumb click");
    form_->ThumbSite().Deliver([](host::ControlNotifications& n) { n.UserControl_Click(); });
    return;
  }
  Expect(words, 6, usage.c_str());
  const Integer button = ParseInteger(words[2], "BUTTON");
  const Integer shift = ParseInteger(words[3], "SHIFT");
  const Single x = ParseSingle(words[4], "X");
  const Single y = ParseSingle(words[5], "Y");
  if (action != "down" && action != "move" && action != "up") {
    throw ScriptError("unknown pointer action: " + action);
  }
  // Through the host, as a window system delivers it: a disabled control takes none.
  headless::HeadlessSite& target = thumb ? form_->ThumbSite() : form_->Site();
  target.Deliver([&](host::ControlNotifications& n) {
    if (action == "down") {
      n.UserControl_MouseDown(button, shift, x, y);
    } else if (action == "move") {
      n.UserControl_MouseMove(button, shift, x, y);
    } else {
      n.UserControl_MouseUp(button, shift, x, y);
    }
  });
}

void Session::PrintState() {
  Tavrin& slider = form_->Slider();
  headless::HeadlessSite& thumb = form_->ThumbSite();
  const model::SliderState& s = slider.State();
  const host::Rect r = host_.GetScreen().ScreenRect(thumb.Hwnd());
  out_ << "thumb.Left = " << ShortestSingle(thumb.Left()) << "\n";
  out_ << "thumb.Top = " << ShortestSingle(thumb.Top()) << "\n";
  out_ << "thumb.Width = " << thumb.UserSurface().ScaleWidth() << "\n";
  out_ << "thumb.Height = " << thumb.UserSurface().ScaleHeight() << "\n";
  out_ << "thumb.PicID = " << slider.S().PicID() << "\n";
  out_ << "thumb.Screen = " << r.Left << ' ' << r.Top << ' ' << r.Right << ' ' << r.Bottom << "\n";
  tooltip::frmToolTip* tip = tooltip::Existing();
  const auto windows = host_.ToolWindows();
  if (tip == nullptr || windows.empty()) {
    out_ << "tooltip = none\n";
  } else {
    const headless::Window* w = windows.back()->ScreenWindow();
    out_ << "tooltip = " << w->x << ' ' << w->y << ' ' << w->width << ' ' << w->height << " \""
         << tip->Text() << "\"\n";
  }
  out_ << "PointerState = \"" << s.PointerState << "\"\n";
  out_ << "HasFocus = " << BooleanText(s.HasFocus) << "\n";
  out_ << "LiveValueChanged = " << BooleanText(s.LiveValueChanged) << "\n";
  out_ << "SuppressDraw = " << BooleanText(s.SuppressDraw) << "\n";
  out_ << "PixelsPerUnitX = " << ShortestSingle(s.PixelsPerUnitX) << "\n";
  out_ << "PixelsPerUnitY = " << ShortestSingle(s.PixelsPerUnitY) << "\n";
}

// The commands: name, the number of words a line of it has (the command included), its usage
// text and what it does.
struct Session::Command {
  std::string_view name;
  std::size_t minWords, maxWords;
  std::string_view usage;
  void (*run)(Session& s, const std::vector<std::string>& words, const std::string& usage);
};

std::span<const Session::Command> Session::Commands() {
  using Words = const std::vector<std::string>&;
  using Usage = const std::string&;
  constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
  static const Command kCommands[] = {
      {"load", 2, 2, "load FILE",
       [](Session& s, Words words, Usage) {
         std::string error;
         std::optional<host::MemoryPropertyBag> bag =
             headless::ParseControlBag(ReadBagFile(words[1]), error);
         if (!bag) throw ScriptError(words[1] + ": " + error);
         s.Place(&*bag);
       }},
      {"save", 2, 2, "save FILE",
       [](Session& s, Words words, Usage) {
         host::MemoryPropertyBag bag;
         s.form_->Save(bag);
         try {
           host::SaveWholeFile(words[1], headless::FormatJsonBag(bag));
         } catch (const RuntimeError& e) {
           throw ScriptError("cannot write " + words[1] + ": " + host::FailureReason(e));
         }
       }},
      {"size", 3, 3, "size W H",
       [](Session& s, Words words, Usage) {
         const Long w = ParseLong(words[1], "W"), h = ParseLong(words[2], "H");
         if (w < 0 || h < 0) throw ScriptError("a size cannot be negative");
         if (!host::Surface::SizeFits(w, h)) {
           throw ScriptError("size too large: " + words[1] + " x " + words[2]);
         }
         s.form_->Site().ResizePixels(w, h);
       }},
      {"place", 3, 3, "place X Y",
       [](Session& s, Words words, Usage) {
         s.form_->Site().MoveWindow(ParseLong(words[1], "X"), ParseLong(words[2], "Y"));
       }},
      {"let", 3, 3, "let NAME VALUE",
       [](Session& s, Words words, Usage) { s.Let(words[1], words[2]); }},
      {"get", 2, 2, "get NAME", [](Session& s, Words words, Usage) { s.Get(words[1]); }},
      {"mouse", 2, kAny, "mouse down|move|up BUTTON SHIFT X Y",
       [](Session& s, Words words, Usage usage) { s.Pointer(words, false, usage); }},
      {"click", 1, 1, "click",
       [](Session& s, Words, Usage) {
         s.form_->Site().Deliver([](host::ControlNotifications& n) { n.UserControl_Click(); });
       }},
      {"thumb", 2, kAny, "thumb down|move|up BUTTON SHIFT X Y",
       [](Session& s, Words words, Usage usage) { s.Pointer(words, true, usage); }},
      {"cursor", 3, 3, "cursor X Y",
       [](Session& s, Words words, Usage) {
         s.host_.GetScreen().cursor = {ParseLong(words[1], "X"), ParseLong(words[2], "Y")};
       }},
      {"key", 4, 4, "key down|up CODE SHIFT",
       [](Session& s, Words words, Usage usage) {
         Integer code = ParseInteger(words[2], "CODE"), shift = ParseInteger(words[3], "SHIFT");
         if (words[1] != "down" && words[1] != "up") throw ScriptError("usage: " + usage);
         const bool down = words[1] == "down";
         s.form_->Site().Deliver([&](host::ControlNotifications& n) {
           if (down) {
             n.UserControl_KeyDown(code, shift);
           } else {
             n.UserControl_KeyUp(code, shift);
           }
         });
       }},
      {"focus", 2, 2, "focus in|out",
       [](Session& s, Words words, Usage usage) {
         if (words[1] == "in") {
           s.host_.GiveFocus(s.form_->Site().Handle());
         } else if (words[1] == "out") {
           s.host_.GiveFocus(s.form_->Form());
         } else {
           throw ScriptError("usage: " + usage);
         }
       }},
      {"silent", 2, 2, "silent on|off",
       [](Session&, Words words, Usage usage) {
         if (words[1] != "on" && words[1] != "off") throw ScriptError("usage: " + usage);
         Error().SetSilentError(ToBoolean(words[1] == "on"));
       }},
      {"setting", 3, 3, "setting NAME VALUE",
       [](Session& s, Words words, Usage) {
         s.host_.SetTextSetting(std::string(errors::kSettingsKey), words[1], words[2]);
       }},
      {"render", 2, 2, "render FILE",
       [](Session& s, Words words, Usage) { s.WriteImage(words[1], s.form_->Render(), true); }},
      {"surface", 2, 2, "surface FILE",
       [](Session& s, Words words, Usage) {
         s.WriteImage(words[1], headless::ToRgba(s.form_->Site().UserSurface()), false);
       }},
      {"tooltip", 2, 2, "tooltip FILE",
       [](Session& s, Words words, Usage) {
         const auto windows = s.host_.ToolWindows();
         if (tooltip::Existing() == nullptr || windows.empty()) {
           throw ScriptError("there is no tooltip");
         }
         s.WriteImage(words[1], headless::ToRgba(windows.back()->GetSurface()), false);
       }},
      {"state", 1, 1, "state", [](Session& s, Words, Usage) { s.PrintState(); }},
      {"echo", 1, kAny, "echo TEXT...",
       [](Session& s, Words words, Usage) {
         std::string text;
         for (std::size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
         s.out_ << text << "\n";
       }},
  };
  return kCommands;
}

void Session::Run(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return;
  RunWords(SplitWords(line));
}

void Session::RunWords(const std::vector<std::string>& words) {
  if (words.empty()) return;
  const std::string& name = words[0];
  for (const Command& command : Commands()) {
    if (command.name != name) continue;
    const std::string usage(command.usage);
    if (words.size() < command.minWords || words.size() > command.maxWords) {
      throw ScriptError("usage: " + usage);
    }
    command.run(*this, words, usage);
    return;
  }
  throw ScriptError("unknown command: " + name);
}

bool ReadScriptLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::istream::sentry ready(in, true);
  if (!ready) return false;
  std::streambuf& buf = *in.rdbuf();
  for (int c = buf.sbumpc();; c = buf.sbumpc()) {
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (line.empty()) in.setstate(std::ios::failbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    if (line.size() == limit) {
      throw ScriptError("the line is longer than " +
                        (limit % (1024 * 1024) == 0 ? std::to_string(limit / (1024 * 1024)) + " MiB"
                                                    : std::to_string(limit) + " bytes"));
    }
    line.push_back(static_cast<char>(c));
  }
}

int Session::RunAll(std::istream& in, std::ostream& err) {
  std::string line;
  long number = 0;
  while (true) {
    try {
      ++number;
      if (!ReadScriptLine(in, line)) break;
      Run(line);
    } catch (const ScriptError& e) {
      out_.flush();
      err << "movarix: line " << number << ": " << e.what() << "\n";
      return 2;
    }
  }
  if (in.bad()) {
    out_.flush();
    err << "movarix: line " << number << ": cannot read the script\n";
    return 2;
  }
  return 0;
}

}  // namespace movarix::tool
