// frmToolTip: the small window beside the thumb that shows the value during a drag, in the
// system's tooltip colours with a one-pixel frame, sized to its text. One window per process,
// created at a thumb press and destroyed at the release.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "movarix/errors/failure.h"
#include "movarix/host/window_services.h"

namespace movarix::tooltip {

inline constexpr errors::Module kToolTipModule{"Formular", "frmToolTip"};

class frmToolTip {
 public:
  // Creates the hidden window and runs Form_Load. Throws when the host cannot create it.
  frmToolTip();

  void Form_Load();
  // Shows `lValue` as text: sizes the window to the text, clears it, frames it and draws the
  // text at (2, 2). Where no gate watches the host's operations, a picture that would come out
  // as the one the window already shows is kept instead of drawn again.
  void SetValue(Single lValue);

  host::ToolWindow& Window() { return *window_; }
  const std::string& Text() const { return text_; }
  OleColor BackColor() const { return backColor_; }
  OleColor ForeColor() const { return foreColor_; }
  const host::WindowServices* Creator() const { return creator_; }

 private:
  host::WindowServices* creator_;
  std::unique_ptr<host::ToolWindow> window_;
  OleColor backColor_ = 0;
  OleColor foreColor_ = 0;
  std::string text_;
  // What the last complete drawing drew from, and the surface's version it left.
  struct Drawn {
    std::string text;
    Long width = 0, height = 0;
    OleColor back = 0, frame = 0, fore = 0;  // resolved
    bool operator==(const Drawn&) const = default;
  };
  Drawn DrawnNow(const host::Surface& s) const;
  std::optional<Drawn> drawn_;  // none after a drawing that failed or that a gate watched
  std::uint64_t drawnVersion_ = 0;
};

// The process's tooltip window, or nullptr when none exists.
frmToolTip* Existing();
// The tooltip window, created on first use.
frmToolTip& Open();
// Destroys the window; nothing happens when none exists.
void Close();

}  // namespace movarix::tooltip
