#include "x11_screen.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#ifdef MOVARIX_QT_X11_SHAPE
#include <xcb/shape.h>
#endif

namespace movarix::qt {

namespace {

const xcb_screen_t* ScreenNumber(xcb_connection_t* c, int number) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
    if (i == number) return it.data;
  }
  return nullptr;
}

bool HasTrueColour32(xcb_connection_t* c, const xcb_screen_t& screen) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool format = false;
  for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0;
       xcb_format_next(&f)) {
    if (f.data->depth == screen.root_depth) {
      format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    }
  }
  if (!format) return false;
  for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(&screen); d.rem > 0;
       xcb_depth_next(&d)) {
    for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0;
         xcb_visualtype_next(&v)) {
      if (v.data->visual_id != screen.root_visual) continue;
      return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
             v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
    }
  }
  return false;
}

// One round trip, once per connection.
bool HasInputShape(xcb_connection_t* c) {
#ifdef MOVARIX_QT_X11_SHAPE
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
  if (shape == nullptr || shape->present == 0) return false;
  std::unique_ptr<xcb_shape_query_version_reply_t, decltype(&std::free)> version(
      xcb_shape_query_version_reply(c, xcb_shape_query_version(c), nullptr), &std::free);
  return version != nullptr && (version->major_version > 1 ||
                                (version->major_version == 1 && version->minor_version >= 1));
#else
  (void)c;
  return false;
#endif
}

}  // namespace

const X11Screen* QtX11Screen() {
  auto* x11 =
      qApp == nullptr ? nullptr : qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 == nullptr ? nullptr : x11->connection();
  if (c == nullptr) return nullptr;
  static X11Screen found;
  if (found.connection == c) return found.screen != nullptr ? &found : nullptr;
  found = X11Screen{c};
  char* host = nullptr;
  int display = 0, number = 0;
  if (xcb_parse_display(nullptr, &host, &display, &number) != 0) std::free(host);
  found.screen = ScreenNumber(c, number);
  if (found.screen == nullptr) return nullptr;
  found.trueColour32 = HasTrueColour32(c, *found.screen);
  found.inputShape = HasInputShape(c);
  return &found;
}

void SetBackgroundPixels(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc,
                         std::uint8_t depth, int w, int h, const std::uint32_t* pixels) {
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_create_pixmap(c, depth, pixmap, window, static_cast<std::uint16_t>(w),
                    static_cast<std::uint16_t>(h));
  const std::size_t limit = std::size_t{xcb_get_maximum_request_length(c)} * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  const int rowsPerRequest =
      static_cast<int>(std::max<std::size_t>(1, (limit > 64 ? limit - 64 : 0) / rowBytes));
  for (int y = 0; y < h; y += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, h - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(w),
                  static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y), 0, depth,
                  static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)),
                  reinterpret_cast<const std::uint8_t*>(pixels + static_cast<std::size_t>(y) *
                                                                     static_cast<std::size_t>(w)));
  }
  xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &pixmap);
  xcb_free_pixmap(c, pixmap);
  xcb_clear_area(c, 0, window, 0, 0, 0, 0);
}

namespace {
std::vector<NextRound*>& Asked() {
  static std::vector<NextRound*> asked;
  return asked;
}
std::vector<NextRound*>* running = nullptr;  // the ones whose work runs now
}  // namespace

NextRound::~NextRound() {
  if (asked_) std::erase(Asked(), this);
  if (running != nullptr)
    std::replace(running->begin(), running->end(), this, static_cast<NextRound*>(nullptr));
}

void NextRound::Ask() {
  if (asked_) return;
  // Connected once to the thread's event dispatcher (again should the application make another).
  static QPointer<QAbstractEventDispatcher> watched;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher != watched) {
    watched = dispatcher;
    if (dispatcher != nullptr) {
      QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, &RunAsked);
      QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, &RunAsked);
    }
  }
  asked_ = true;
  Asked().push_back(this);
}

// A work may ask again (for the round after) or destroy another that waits its turn.
void NextRound::RunAsked() {
  if (Asked().empty() || running != nullptr) return;
  std::vector<NextRound*> now;
  now.swap(Asked());
  for (NextRound* r : now) r->asked_ = false;
  running = &now;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != nullptr) now[i]->work_();
  }
  running = nullptr;
}

}  // namespace movarix::qt
