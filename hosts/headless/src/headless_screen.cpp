#include "movarix/headless/screen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace movarix::headless {

WindowHandle Screen::Create(WindowHandle parent, std::string kind, Long x, Long y, Long width,
                            Long height) {
  const WindowHandle handle = next_++;
  Window w;
  w.handle = handle;
  w.parent = parent;
  w.kind = std::move(kind);
  w.x = x;
  w.y = y;
  w.width = width;
  w.height = height;
  windows_.emplace(handle, std::move(w));
  if (Window* p = Find(parent)) p->children.insert(handle);
  return handle;
}

void Screen::Destroy(WindowHandle handle) {
  auto it = windows_.find(handle);
  if (it != windows_.end()) {
    const std::set<WindowHandle> children = std::move(it->second.children);
    for (WindowHandle child : children) Destroy(child);
    // Erasing the children left `it` valid.
    if (Window* p = Find(it->second.parent)) p->children.erase(handle);
    windows_.erase(it);
  }
  if (capture == handle) capture = 0;
  if (focus == handle) focus = 0;
}

Window* Screen::Find(WindowHandle handle) {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

const Window* Screen::Find(WindowHandle handle) const {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

host::Rect Screen::ScreenRect(WindowHandle handle) const {
  const Window* w = Find(handle);
  if (w == nullptr) return {};
  std::int64_t x = w->x, y = w->y;
  for (const Window* p = Find(w->parent); p != nullptr; p = Find(p->parent)) {
    x += p->x;
    y += p->y;
  }
  const auto clamp = [](std::int64_t v) {
    return static_cast<Long>(
        std::max<std::int64_t>(INT32_MIN, std::min<std::int64_t>(INT32_MAX, v)));
  };
  return host::Rect{clamp(x), clamp(y), clamp(x + w->width), clamp(y + w->height)};
}

}  // namespace movarix::headless
