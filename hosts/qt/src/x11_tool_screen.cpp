// The tool window as an X11 window of the library's own, on Qt's connection to the X server.
// The server paints the window from its background pixmap, so the window needs no expose
// handling. Every change is a one-way request; changes are gathered and sent when the window
// is placed (Flush), or else at the event loop's next round.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <vector>

#include "qt_tool_window.h"
#include "x11_screen.h"

namespace movarix::qt {

namespace {

class X11ToolScreen final : public ToolScreen {
 public:
  X11ToolScreen(xcb_connection_t* c, const xcb_screen_t& screen)
      : c_(c), root_(screen.root), depth_(screen.root_depth) {}

  ~X11ToolScreen() override {
    if (window_ != 0) {
      xcb_free_gc(c_, gc_);
      xcb_destroy_window(c_, window_);
      xcb_flush(c_);
    }
  }

  void SetGeometry(const QRect& geometry) override {
    geometry_ = geometry;
    Schedule();
  }
  void Show(const host::PixelBuffer& pixels) override {
    pixels_ = pixels;
    pixelsChanged_ = true;
    Schedule();
  }
  void SetVisible(bool visible) override {
    visible_ = visible;
    Schedule();
  }
  void Flush() override {
    if (changed_) Commit();
  }

 private:
  void Schedule() {
    changed_ = true;
    commit_.Ask();
  }

  void Commit() {
    changed_ = false;
    if (geometry_.isEmpty()) {
      // X windows have at least one pixel: an empty window is an unmapped one.
      if (mapped_) xcb_unmap_window(c_, window_);
      mapped_ = false;
      xcb_flush(c_);
      return;
    }
    const bool resized = window_ == 0 || geometry_.size() != placed_.size();
    if (window_ == 0) {
      Create();
    } else if (geometry_ != placed_) {
      const std::uint32_t values[] = {
          static_cast<std::uint32_t>(geometry_.x()), static_cast<std::uint32_t>(geometry_.y()),
          static_cast<std::uint32_t>(geometry_.width()),
          static_cast<std::uint32_t>(geometry_.height()), XCB_STACK_MODE_ABOVE};
      xcb_configure_window(c_, window_,
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                               XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                           values);
    }
    placed_ = geometry_;
    if (pixelsChanged_ || resized) PutBackground();
    pixelsChanged_ = false;
    if (visible_ != mapped_) {
      if (visible_) {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_map_window(c_, window_);
      } else {
        xcb_unmap_window(c_, window_);
      }
      mapped_ = visible_;
    }
    xcb_flush(c_);
  }

  // An unmapped override-redirect window (no window manager decorates or places it) that asks
  // for no events; the server saves what it covers where it can.
  void Create() {
    window_ = xcb_generate_id(c_);
    // The values in the order of the mask bits: back pixmap, override redirect, save under,
    // event mask.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1, 1, 0};
    xcb_create_window(
        c_, depth_, window_, root_, static_cast<std::int16_t>(geometry_.x()),
        static_cast<std::int16_t>(geometry_.y()), static_cast<std::uint16_t>(geometry_.width()),
        static_cast<std::uint16_t>(geometry_.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        XCB_COPY_FROM_PARENT,
        XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_SAVE_UNDER | XCB_CW_EVENT_MASK,
        values);
    gc_ = xcb_generate_id(c_);
    xcb_create_gc(c_, gc_, window_, 0, nullptr);
  }

  // The pixels, 0x00BBGGRR words turned into 0x00RRGGBB, as the window's background.
  void PutBackground() {
    const int w = placed_.width(), h = placed_.height();
    image_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < std::min(h, pixels_.height); ++y) {
      for (int x = 0; x < std::min(w, pixels_.width); ++x) {
        const std::uint32_t c = pixels_.At(x, y);
        image_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x)] =
            ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
      }
    }
    SetBackgroundPixels(c_, window_, gc_, depth_, w, h, image_.data());
  }

  xcb_connection_t* c_;
  xcb_window_t root_;
  std::uint8_t depth_;
  xcb_window_t window_ = 0;
  xcb_gcontext_t gc_ = 0;  // for drawables of the window's depth
  NextRound commit_{[this] { Flush(); }};
  QRect geometry_, placed_;
  host::PixelBuffer pixels_;
  std::vector<std::uint32_t> image_;  // the pixels in the screen's format
  bool visible_ = false, mapped_ = false, pixelsChanged_ = false, changed_ = false;
};

}  // namespace

std::unique_ptr<ToolScreen> CreateX11ToolScreen() {
  const X11Screen* x11 = QtX11Screen();
  if (x11 == nullptr || !x11->trueColour32) return nullptr;
  return std::make_unique<X11ToolScreen>(x11->connection, *x11->screen);
}

}  // namespace movarix::qt
