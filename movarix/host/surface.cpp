#include "movarix/host/surface.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace movarix::host {

namespace {
[[gnu::noinline]] Long RoundToPixel(Single v) { return DoubleToLong(static_cast<double>(v)); }
inline Long ToPixel(Single v) {
  // Whole numbers, as most coordinates are, need no rounding.
  if (v > -2147483648.0f && v < 2147483648.0f) {
    const auto whole = static_cast<Long>(v);
    if (static_cast<Single>(whole) == v) return whole;
  }
  return RoundToPixel(v);
}
}  // namespace

Surface::Surface(SurfaceEnv env) : env_(env), buffer_(std::make_shared<PixelBuffer>()) {
  if (env_.colors == nullptr) env_.colors = &XpBlueColors::Instance();
}

namespace {
// Sets n pixels from p on. On x86-64 Linux the widest vector stores the processor has are
// chosen when the library is loaded.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillPixels(OleColor* p, std::size_t n, OleColor rgb) {
#pragma GCC unroll 4
  for (std::size_t i = 0; i < n; ++i) p[i] = rgb;  // vectorised
}
void Fill(std::vector<OleColor>& pixels, OleColor rgb) {
  FillPixels(pixels.data(), pixels.size(), rgb);
}
// Room for the names of up to kMax operations passed at once, left unset until they are
// written: zeroing all of it would cost more than the operations it names.
struct OperationNames {
  static constexpr std::size_t kMax = 256;
  alignas(std::string_view) unsigned char bytes[kMax * sizeof(std::string_view)];
  std::string_view* Data() { return std::launder(reinterpret_cast<std::string_view*>(bytes)); }
};
}  // namespace

void Surface::Pack() {
  PixelBuffer& b = *buffer_;
  if (!packed_.empty() || buffer_.use_count() != 1 || b.pixels.empty()) return;
  const auto width = static_cast<std::size_t>(b.width);
  const std::size_t n = width * static_cast<std::size_t>(b.height);
  if (!pendingFill_) {
    if (b.pixels.size() != n) return;
    thread_local std::vector<std::uint32_t> runs;  // reused: one surface at a time per thread
    runs.clear();
    const OleColor* row = b.pixels.data();
    for (int y = 0; y < b.height; ++y, row += width) {
      if (y > 0 && std::equal(row, row + width, row - width)) {
        runs.push_back(kSameRow);
        continue;
      }
      const std::size_t count = runs.size();
      runs.push_back(0);
      for (std::size_t x = 0; x < width;) {
        const OleColor c = row[x];
        if (c > 0x00FFFFFFu) return;  // not a plain RGB value: kept as it is
        std::size_t length = 1;
        while (x + length < width && length < 256 && row[x + length] == c) ++length;
        runs.push_back(static_cast<std::uint32_t>(length - 1) << 24 | c);
        ++runs[count];
        x += length;
      }
      if (runs.size() >= n) return;  // no smaller
    }
    packed_.assign(runs.begin(), runs.end());
  }
  std::vector<OleColor>().swap(b.pixels);
  std::vector<Span>().swap(drawn_);
  tracked_ = false;
}

void Surface::Restore() const {
  if (packed_.empty()) return;
  PixelBuffer& b = *buffer_;
  const auto width = static_cast<std::size_t>(b.width);
  std::vector<OleColor> pixels(width * static_cast<std::size_t>(b.height));
  OleColor* out = pixels.data();
  const std::uint32_t* w = packed_.data();
  for (int y = 0; y < b.height; ++y, out += width) {
    if (*w == kSameRow) {
      ++w;
      std::copy(out - width, out, out);
      continue;
    }
    OleColor* at = out;
    for (std::uint32_t runs = *w++; runs > 0; --runs, ++w) {
      at = std::fill_n(at, (*w >> 24) + 1, *w & 0x00FFFFFFu);
    }
  }
  b.pixels = std::move(pixels);
  std::vector<std::uint32_t>().swap(packed_);
}

OleColor Surface::PackedPixel(Long x, Long y) const {
  const std::uint32_t* w = packed_.data();
  const std::uint32_t* row = w;  // the runs of the last row that has its own
  for (Long r = 0; r <= y; ++r) {
    if (*w == kSameRow) {
      ++w;
      continue;
    }
    row = w;
    w += *w + 1;
  }
  Long at = 0;
  for (const std::uint32_t* run = row + 1;; ++run) {
    at += static_cast<Long>(*run >> 24) + 1;
    if (x < at) return *run & 0x00FFFFFFu;
  }
}

void Surface::Flush() const {
  Restore();
  if (!pendingFill_) return;
  pendingFill_ = false;
  const std::size_t n =
      static_cast<std::size_t>(buffer_->width) * static_cast<std::size_t>(buffer_->height);
  if (buffer_.use_count() > 1) {  // a Picture keeps the old pixels; these need no copy
    auto fresh = std::make_shared<PixelBuffer>();
    fresh->width = buffer_->width;
    fresh->height = buffer_->height;
    fresh->pixels.reserve(n);
    buffer_ = std::move(fresh);
    tracked_ = false;
  }
  const auto rows = static_cast<std::size_t>(buffer_->height);
  if (tracked_ && filledRgb_ == pendingRgb_ && buffer_->pixels.size() == n &&
      drawn_.size() == rows) {
    // Only what was drawn since the last fill in this colour; rows drawn on from end to end
    // one after another are filled at once.
    OleColor* const pixels = buffer_->pixels.data();
    const auto width = static_cast<std::size_t>(buffer_->width);
    const Long last = buffer_->width - 1;
    std::size_t whole = 0;  // the first of the run of whole rows before y
    for (std::size_t y = 0; y < rows; ++y) {
      Span& span = drawn_[y];
      if (span.lo == 0 && span.hi == last) {
        span = Span{};
        continue;
      }
      if (whole < y) FillPixels(pixels + whole * width, (y - whole) * width, pendingRgb_);
      whole = y + 1;
      if (span.lo <= span.hi) {
        FillPixels(pixels + y * width + static_cast<std::size_t>(span.lo),
                   static_cast<std::size_t>(span.hi - span.lo + 1), pendingRgb_);
      }
      span = Span{};
    }
    if (whole < rows) FillPixels(pixels + whole * width, (rows - whole) * width, pendingRgb_);
    return;
  }
  if (buffer_->pixels.size() == n) {
    Fill(buffer_->pixels, pendingRgb_);
  } else {
    buffer_->pixels.assign(n, pendingRgb_);  // within the capacity reserved for them
  }
  drawn_.assign(rows, Span{});
  tracked_ = true;
  filledRgb_ = pendingRgb_;
}

PixelBuffer& Surface::OwnShared() {
  ++version_;
  Restore();
  if (pendingFill_) {
    Flush();
  } else if (buffer_.use_count() > 1) {
    buffer_ = std::make_shared<PixelBuffer>(*buffer_);
  }
  return *buffer_;
}

void Surface::SetSize(Long width, Long height) {
  Gate("Surface.SetSize");
  if (width < 0 || height < 0) Raise(ErrorNumber::InvalidPropertyValue);
  if (!SizeFits(width, height)) Raise(ErrorNumber::OutOfMemory);
  if (width == ScaleWidth() && height == ScaleHeight()) return;
  std::vector<std::uint32_t>().swap(packed_);  // the old size's pixels
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (buffer_.use_count() > 1 || buffer_->pixels.capacity() != n) {
    // Exactly the new pixels: no capacity left from a larger size, none grown ahead.
    std::shared_ptr<PixelBuffer> next;
    if (keepsSpare_ && spare_ != nullptr && spare_.use_count() == 1 &&
        spare_->pixels.capacity() == n) {
      next = std::move(spare_);
    } else {
      next = std::make_shared<PixelBuffer>();
      next->pixels.reserve(n);  // filled by the pending fill
    }
    if (keepsSpare_ && buffer_.use_count() == 1) spare_ = std::move(buffer_);
    buffer_ = std::move(next);
  }
  buffer_->width = width;
  buffer_->height = height;
  tracked_ = false;
  NoteFill(Resolve(backColor_));  // counts as a change
}

void Surface::SetBackColor(OleColor color) {
  Gate("Surface.BackColor");
  backColor_ = color;
  NoteFill(Resolve(backColor_));
}

void Surface::Cls() {
  Gate("Surface.Cls");
  NoteFill(Resolve(backColor_));
}

void Surface::HLine(Long x1, Long x2, Long y, OleColor rgb) {
  PixelBuffer& b = *buffer_;
  if (y < 0 || y >= b.height) return;
  x1 = std::max<Long>(x1, 0);
  x2 = std::min<Long>(x2, b.width - 1);
  if (x1 > x2) return;
  Touch(y, x1, x2);
  FillPixels(b.pixels.data() + static_cast<std::ptrdiff_t>(y) * b.width + x1,
             static_cast<std::size_t>(x2 - x1 + 1), rgb);
}

void Surface::VLine(Long x, Long y1, Long y2, OleColor rgb) {
  PixelBuffer& b = *buffer_;
  if (x < 0 || x >= b.width) return;
  y1 = std::max<Long>(y1, 0);
  y2 = std::min<Long>(y2, b.height - 1);
  for (Long y = y1; y <= y2; ++y) {
    Touch(y, x, x);
    b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) +
             static_cast<std::size_t>(x)] = rgb;
  }
}

void Surface::FillRect(Long x1, Long y1, Long x2, Long y2, OleColor rgb) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max<Long>(y1, 0);
  y2 = std::min<Long>(y2, buffer_->height - 1);
  for (Long y = y1; y <= y2; ++y) HLine(x1, x2, y, rgb);
}

void Surface::Line(Single x1, Single y1, Single x2, Single y2, OleColor color) {
  Gate("Surface.Line");
  const Long ax = ToPixel(x1), ay = ToPixel(y1), bx = ToPixel(x2), by = ToPixel(y2);
  const OleColor rgb = Resolve(color);
  Own();
  LinePixels(ax, ay, bx, by, rgb);
}

void Surface::LinePixels(Long ax, Long ay, Long bx, Long by, OleColor rgb) {
  if (ax == bx && ay == by) return;
  if (ay == by) {  // horizontal: from ax towards bx, bx itself not drawn
    if (ax < bx)
      HLine(ax, bx - 1, ay, rgb);
    else
      HLine(bx + 1, ax, ay, rgb);
    return;
  }
  if (ax == bx) {
    if (ay < by)
      VLine(ax, ay, by - 1, rgb);
    else
      VLine(ax, by + 1, ay, rgb);
    return;
  }
  // Any other direction: step along the major axis; the minor coordinate is the exact
  // rounded value on the ideal line (64-bit integer arithmetic, no accumulated error).
  const std::int64_t dx = std::int64_t{bx} - ax, dy = std::int64_t{by} - ay;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const std::int64_t steps = std::llabs(major), dir = major > 0 ? 1 : -1;
  const std::int64_t limit = xMajor ? buffer_->width : buffer_->height;
  const std::int64_t start = xMajor ? ax : ay;
  // Only the steps whose major coordinate lies on the surface.
  std::int64_t first = 0, last = steps - 1;
  if (dir > 0) {
    first = std::max<std::int64_t>(first, -start);
    last = std::min<std::int64_t>(last, limit - 1 - start);
  } else {
    first = std::max<std::int64_t>(first, start - (limit - 1));
    last = std::min<std::int64_t>(last, start);
  }
  PixelBuffer& b = *buffer_;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t num = 2 * i * minor + steps;  // round(i * minor / steps), halves up
    const std::int64_t off = num >= 0 ? num / (2 * steps) : -((-num + 2 * steps - 1) / (2 * steps));
    const std::int64_t px = xMajor ? start + dir * i : ax + off;
    const std::int64_t py = xMajor ? ay + off : start + dir * i;
    if (px < 0 || py < 0 || px >= b.width || py >= b.height) continue;
    Touch(static_cast<Long>(py), static_cast<Long>(px), static_cast<Long>(px));
    b.pixels[static_cast<std::size_t>(py * b.width + px)] = rgb;
  }
}

void Surface::LineAcross(Single at, Long from, Long to, bool transposed, OleColor rgb) {
  Gate("Surface.Line");
  DrawAcross(ToPixel(at), from, to, transposed, rgb);
}

bool Surface::GateAll(std::string_view operation, std::size_t count) {
  if (env_.gate == nullptr) return true;
  OperationNames names;
  if (count > OperationNames::kMax) return false;
  std::uninitialized_fill_n(names.Data(), count, operation);
  if (!env_.gate->EnterAll({names.Data(), count})) return false;
  if (log_ != nullptr) {
    for (std::size_t i = 0; i < count; ++i) log_->Note(env_.gate, operation);
  }
  return true;
}

bool Surface::OwnsWithoutAllocating() const {
  if (buffer_.use_count() != 1) return false;
  if (!packed_.empty()) {
    try {
      Restore();
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  if (!pendingFill_) return true;
  // The fill reuses the pixels and the spans when their sizes are already right. Where they
  // are not (the first drawing after a new size), their room is made first, which changes
  // nothing else: a surface that cannot have it is left to the operations one by one, which
  // then fail as they would.
  const std::size_t n =
      static_cast<std::size_t>(buffer_->width) * static_cast<std::size_t>(buffer_->height);
  const auto rows = static_cast<std::size_t>(buffer_->height);
  try {
    if (buffer_->pixels.capacity() < n) buffer_->pixels.reserve(n);
    if (drawn_.capacity() < rows) drawn_.reserve(rows);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool Surface::DrawFigure(std::span<const FigurePart> parts) {
  if (!OwnsWithoutAllocating()) return false;
  if (env_.gate != nullptr) {
    OperationNames names;
    if (parts.size() > OperationNames::kMax) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      static constexpr std::string_view kNames[] = {"Surface.Line", "Surface.BoxFilled",
                                                    "Surface.PSet"};  // in the order of Kind
      std::construct_at(names.Data() + i, kNames[static_cast<int>(parts[i].kind)]);
    }
    if (!env_.gate->EnterAll({names.Data(), parts.size()})) return false;
    if (log_ != nullptr) {
      for (std::size_t i = 0; i < parts.size(); ++i) log_->Note(env_.gate, names.Data()[i]);
    }
  }
  Own();
  for (const FigurePart& f : parts) {
    switch (f.kind) {
      case FigurePart::Kind::kLine: LinePixels(f.x1, f.y1, f.x2, f.y2, f.rgb); break;
      case FigurePart::Kind::kBoxFilled: FillRect(f.x1, f.y1, f.x2, f.y2, f.rgb); break;
      case FigurePart::Kind::kPSet: PSetPixel(f.x1, f.y1, f.rgb); break;
    }
  }
  return true;
}

void Surface::DrawAcrossEach(std::span<const Long> at, Long from, Long to, bool transposed,
                             OleColor rgb) {
  PixelBuffer& b = Own();
  if (transposed || at.size() < 2) {
    for (Long a : at) DrawAcrossOwned(b, a, from, to, transposed, rgb);
    return;
  }
  // Columns: the same rows for each, clipped once; the rows' drawn spans grow once to the
  // first and last column drawn.
  if (from == to) return;
  Long lo = from < to ? from : to + 1, hi = from < to ? to - 1 : from;
  lo = std::max<Long>(lo, 0);
  hi = std::min<Long>(hi, b.height - 1);
  if (lo > hi) return;
  Long first = b.width, last = -1;
  for (Long a : at) {
    if (a < 0 || a >= b.width) continue;
    first = std::min(first, a);
    last = std::max(last, a);
  }
  if (first > last) return;
  // Runs of neighbouring columns (as dense tick rows give them) are filled as spans, row by
  // row; they are found once, a batch at a time.
  struct Run {
    Long from, to;
  };
  constexpr std::size_t kBatch = 256;
  std::array<Run, kBatch> runs;
  std::size_t i = 0;
  while (i < at.size()) {
    std::size_t count = 0;
    for (; i < at.size() && count < kBatch; ++count) {
      const Long start = at[i];
      Long end = start;
      for (++i; i < at.size() && at[i] == end + 1; ++i) ++end;
      runs[count] = {std::max<Long>(start, 0), std::min<Long>(end, b.width - 1)};
    }
    for (Long y = lo; y <= hi; ++y) {
      OleColor* const row = b.pixels.data() + static_cast<std::ptrdiff_t>(y) * b.width;
      for (std::size_t r = 0; r < count; ++r) {
        const Run run = runs[r];
        if (run.from == run.to) {
          row[run.from] = rgb;  // a column of its own: one store
        } else if (run.from < run.to) {
          std::fill(row + run.from, row + run.to + 1, rgb);
        }
      }
    }
  }
  TouchRows(lo, hi, first, last);
}

void Surface::DrawAcrossOwned(PixelBuffer& b, Long a, Long from, Long to, bool transposed,
                              OleColor rgb) {
  if (from == to) return;
  // As Line: from `from` towards `to`, `to` itself not drawn.
  Long lo = from < to ? from : to + 1, hi = from < to ? to - 1 : from;
  const Long along = transposed ? b.width : b.height;
  const Long across = transposed ? b.height : b.width;
  if (a < 0 || a >= across) return;
  lo = std::max<Long>(lo, 0);
  hi = std::min<Long>(hi, along - 1);
  if (lo > hi) return;
  if (transposed) {  // a row
    Touch(a, lo, hi);
    std::fill_n(b.pixels.data() + static_cast<std::ptrdiff_t>(a) * b.width + lo, hi - lo + 1, rgb);
    return;
  }
  OleColor* p = b.pixels.data() + static_cast<std::ptrdiff_t>(lo) * b.width + a;
  if (!tracked_) {
    for (Long y = lo; y <= hi; ++y, p += b.width) *p = rgb;
    return;
  }
  Span* s = drawn_.data() + lo;
  for (Long y = lo; y <= hi; ++y, p += b.width, ++s) {
    *p = rgb;
    s->lo = std::min(s->lo, a);
    s->hi = std::max(s->hi, a);
  }
}

void Surface::Box(Single x1, Single y1, Single x2, Single y2, OleColor color) {
  Gate("Surface.Box");
  Long ax = ToPixel(x1), ay = ToPixel(y1), bx = ToPixel(x2), by = ToPixel(y2);
  const OleColor rgb = Resolve(color);
  PixelBuffer& b = Own();
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  // Clipped once: the visible part of the frame's rows and columns.
  if (bx < 0 || by < 0 || ax >= b.width || ay >= b.height) return;
  const Long x0 = std::max<Long>(ax, 0), x1c = std::min<Long>(bx, b.width - 1);
  const Long y0 = std::max<Long>(ay, 0), y1c = std::min<Long>(by, b.height - 1);
  OleColor* const pixels = b.pixels.data();
  const auto row = [&](Long y) { return pixels + static_cast<std::ptrdiff_t>(y) * b.width; };
  if (ay >= 0) {
    Touch(ay, x0, x1c);
    FillPixels(row(ay) + x0, static_cast<std::size_t>(x1c - x0 + 1), rgb);
  }
  if (by < b.height && by != ay) {
    Touch(by, x0, x1c);
    FillPixels(row(by) + x0, static_cast<std::size_t>(x1c - x0 + 1), rgb);
  }
  // The sides between the top and bottom rows; a row's drawn span grows to both at once.
  const bool left = ax >= 0, right = bx < b.width && bx != ax;
  if (!left && !right) return;
  const Long from = std::max<Long>(ay + 1, y0), to = std::min<Long>(by - 1, y1c);
  if (from > to) return;
  const Long lo = left ? ax : bx, hi = right ? bx : ax;
  OleColor* p = row(from);
  for (Long y = from; y <= to; ++y, p += b.width) {
    if (left) p[ax] = rgb;
    if (right) p[bx] = rgb;
  }
  TouchRows(from, to, lo, hi);
}

void Surface::BoxFilled(Single x1, Single y1, Single x2, Single y2, OleColor color) {
  Gate("Surface.BoxFilled");
  const Long ax = ToPixel(x1), ay = ToPixel(y1), bx = ToPixel(x2), by = ToPixel(y2);
  const OleColor rgb = Resolve(color);
  Own();
  FillRect(ax, ay, bx, by, rgb);
}

void Surface::PSet(Single x, Single y, OleColor color) {
  Gate("Surface.PSet");
  const Long px = ToPixel(x), py = ToPixel(y);
  const OleColor rgb = Resolve(color);
  Own();
  PSetPixel(px, py, rgb);
}

Picture Surface::Image() {
  Gate("Surface.Image");
  Flush();
  return Picture(buffer_);
}

void Surface::PaintPicture(const Picture& picture, Single x, Single y) {
  Gate("Surface.PaintPicture");
  if (picture.IsNone()) Raise(ErrorNumber::InvalidPropertyValue);
  const Long px = ToPixel(x), py = ToPixel(y);
  // Hold the source when it is this surface's own image: Own() then copies before writing.
  const Picture held = picture.Buffer() == buffer_.get() ? picture : Picture();
  PixelBuffer& b = Own();
  const PixelBuffer& src = *(held.IsNone() ? picture : held).Buffer();
  const Long x0 = std::max<Long>(0, px), x1 = std::min<Long>(b.width, AddLong(px, src.width));
  if (x0 >= x1) return;
  for (Long sy = 0; sy < src.height; ++sy) {
    const std::int64_t dy = std::int64_t{py} + sy;
    if (dy < 0 || dy >= b.height) continue;
    Touch(static_cast<Long>(dy), x0, x1 - 1);
    const auto from = src.pixels.begin() + static_cast<std::ptrdiff_t>(sy) * src.width;
    std::copy(from + (x0 - px), from + (x1 - px),
              b.pixels.begin() + static_cast<std::ptrdiff_t>(dy * b.width + x0));
  }
}

void Surface::SetTransparent(bool transparent) {
  Gate("Surface.Transparent");
  ++version_;
  transparent_ = transparent;
}

void Surface::SetMaskColor(OleColor color) {
  Gate("Surface.MaskColor");
  ++version_;
  maskColor_ = color;
}

void Surface::SetMaskPicture(Picture picture) {
  Gate("Surface.MaskPicture");
  ++version_;
  maskPicture_ = std::move(picture);
}

void Surface::SetPicture(Picture picture) {
  Gate("Surface.Picture");
  ++version_;
  picture_ = std::move(picture);
}

bool Surface::IsTransparentAt(Long x, Long y) const {
  if (!transparent_) return false;
  const OleColor key = Resolve(maskColor_);
  if (!maskPicture_.IsNone()) {
    if (x < 0 || y < 0 || x >= maskPicture_.Width() || y >= maskPicture_.Height()) return false;
    return maskPicture_.At(x, y) == key;
  }
  return x >= 0 && y >= 0 && x < ScaleWidth() && y < ScaleHeight() && Pixel(x, y) == key;
}

namespace {
// Blends rgb over p by the coverage a (1 to 254).
inline OleColor Blend(OleColor p, OleColor rgb, int a) {
  const auto mix = [a](int under, int over) { return (over * a + under * (255 - a) + 127) / 255; };
  return RGB(mix(RedOf(p), RedOf(rgb)), mix(GreenOf(p), GreenOf(rgb)), mix(BlueOf(p), BlueOf(rgb)));
}
}  // namespace

void Surface::DrawCoverage(Long x, Long y, Long w, Long h, const std::uint8_t* coverage,
                           OleColor color) {
  Gate("Surface.DrawCoverage");
  const OleColor rgb = Resolve(color);
  PixelBuffer& b = Own();
  // The rows and columns of the glyph on the surface, found once.
  const std::int64_t c0 = std::max<std::int64_t>(0, -std::int64_t{x});
  const std::int64_t c1 = std::min<std::int64_t>(w, std::int64_t{b.width} - x);
  const std::int64_t r0 = std::max<std::int64_t>(0, -std::int64_t{y});
  const std::int64_t r1 = std::min<std::int64_t>(h, std::int64_t{b.height} - y);
  if (c0 >= c1 || r0 >= r1) return;
  const auto lo = static_cast<Long>(x + c0), hi = static_cast<Long>(x + c1 - 1);
  TouchRows(static_cast<Long>(y + r0), static_cast<Long>(y + r1 - 1), lo, hi);
  const std::uint8_t* cov = coverage + r0 * w;
  OleColor* line = b.pixels.data() + (y + r0) * b.width + x;
  for (std::int64_t row = r0; row < r1; ++row, cov += w, line += b.width) {
    for (std::int64_t col = c0; col < c1; ++col) {
      const int a = cov[col];
      if (a == 255) {
        line[col] = rgb;
      } else if (a != 0) {
        line[col] = Blend(line[col], rgb, a);
      }
    }
  }
}

void Surface::DrawFocusRect(const Rect& rect) {
  Gate("Surface.DrawFocusRect");
  PixelBuffer& b = Own();
  const Long left = rect.Left, top = rect.Top, right = rect.Right - 1, bottom = rect.Bottom - 1;
  if (right < left || bottom < top) return;
  auto invert = [&](Long x, Long y) {
    if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
    if (((x + y) & 1) != 0) return;
    Touch(y, x, x);
    OleColor& p = b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) +
                           static_cast<std::size_t>(x)];
    p ^= 0x00FFFFFFu;
  };
  for (Long x = left; x <= right; ++x) {
    invert(x, top);
    if (bottom != top) invert(x, bottom);
  }
  for (Long y = top + 1; y < bottom; ++y) {
    invert(left, y);
    if (right != left) invert(right, y);
  }
}

OleColor Surface::Pixel(Long x, Long y) const {
  if (x < 0 || y < 0 || x >= ScaleWidth() || y >= ScaleHeight()) return 0;
  if (pendingFill_) return pendingRgb_;
  if (!packed_.empty()) return PackedPixel(x, y);
  return buffer_->At(x, y);
}

void SurfaceRgba(const Surface& surface, std::vector<std::uint8_t>& out) {
  const PixelBuffer& b = surface.Pixels();
  out.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4);
  const bool transparent = surface.Transparent();
  std::size_t i = 0;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x, i += 4) {
      const OleColor c = b.At(x, y);
      out[i] = static_cast<std::uint8_t>(RedOf(c));
      out[i + 1] = static_cast<std::uint8_t>(GreenOf(c));
      out[i + 2] = static_cast<std::uint8_t>(BlueOf(c));
      out[i + 3] = transparent && surface.IsTransparentAt(x, y) ? 0 : 255;
    }
  }
}

}  // namespace movarix::host
