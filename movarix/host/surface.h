// Surface: the software raster behind every drawing surface of the library (the control's
// own surface, the tick boxes, the thumb, the tooltip). Every host presents these pixels as
// they are, so the control looks the same everywhere.
//
// Coverage rules:
//  - Coordinates are Single. A coordinate becomes a pixel by rounding to the nearest integer,
//    a value exactly half-way going to the even integer (7.5 -> 8, 8.5 -> 8), the same rule as
//    every float-to-integer conversion of the library. A coordinate outside the Long range
//    (or NaN) raises Overflow (6).
//  - Line covers its first point and every pixel up to, not including, its second point, in
//    any direction; a line whose points coincide draws nothing.
//  - Box and BoxFilled cover the rectangle between two corner points, both corners included,
//    the corners given in either order.
//  - Later drawing paints over earlier drawing; everything is clipped to the surface.
//
// Clearing (Cls, BackColor, a new size) only notes the fill: the pixels are filled once, when
// they are next drawn on or read, so a clear followed by a new background colour fills once.
// Every operation still passes the gate when it is called. The surface keeps, per row, the
// span of columns drawn on since its last fill: a fill in the same colour rewrites only those.
// A surface holds exactly its pixels: a new size reallocates them. A host that has handed the
// pixels on (to a canvas) may Pack them: they are then kept run-length coded until they are
// next drawn on or read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "movarix/host/fault_gate.h"
#include "movarix/host/geometry.h"
#include "movarix/host/picture.h"
#include "movarix/host/system_colors.h"

namespace movarix::host {

// What a surface needs of its host: the system colour table and the fault gate.
struct SurfaceEnv {
  const SystemColors* colors = &XpBlueColors::Instance();
  FaultGate* gate = nullptr;
};

// The operations surfaces passed to their gate while the log was set on them: a drawing pass
// keeps them to pass them again, all at once, when it reuses its result.
struct GateLog {
  FaultGate* gate = nullptr;                 // the gate they passed
  bool mixed = false;                        // they passed more than one gate
  std::vector<std::string_view> operations;  // the surfaces' own names, which live forever

  void Clear() {
    gate = nullptr;
    mixed = false;
    operations.clear();
  }
  void Note(FaultGate* g, std::string_view operation) {
    if (operations.empty()) gate = g;
    mixed = mixed || g != gate;
    operations.push_back(operation);
  }
};

class Surface {
 public:
  explicit Surface(SurfaceEnv env = {});

  // The largest surface: 32767 pixels a side and 64 Mi pixels in all.
  static constexpr Long kMaxSide = 32767;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
  static constexpr bool SizeFits(Long width, Long height) {
    return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           std::int64_t{width} * height <= kMaxPixels;
  }

  // Inner size in pixels. The host sets it; a tick box sets its own. Negative sizes raise
  // Invalid property value (380), sizes beyond the largest surface Out of memory (7).
  void SetSize(Long width, Long height);
  // While set, a new size keeps the pixels of the size before it for a later change back, so
  // a surface that alternates between two sizes (the tooltip's text during a drag) allocates
  // nothing. The surface then holds up to two sizes' pixels. The same pixels and operations.
  void KeepSpareSize(bool keep) {
    keepsSpare_ = keep;
    if (!keep) spare_.reset();
  }
  void SetWidth(Long width) { SetSize(width, ScaleHeight()); }
  void SetHeight(Long height) { SetSize(ScaleWidth(), height); }
  Long ScaleWidth() const { return buffer_->width; }
  Long ScaleHeight() const { return buffer_->height; }

  OleColor BackColor() const { return backColor_; }
  // Setting the background colour repaints the empty surface in it.
  void SetBackColor(OleColor color);
  void Cls();

  void Line(Single x1, Single y1, Single x2, Single y2, OleColor color);
  void Box(Single x1, Single y1, Single x2, Single y2, OleColor color);
  void BoxFilled(Single x1, Single y1, Single x2, Single y2, OleColor color);
  void PSet(Single x, Single y, OleColor color);
  // The line from (at, from) to (at, to), or with `transposed` from (from, at) to (to, at), in
  // a colour already resolved (ResolvedColor): the same pixels, gate and failures as Line with
  // those points, for whole-pixel `from` and `to`. `at` is rounded once.
  void LineAcross(Single at, Long from, Long to, bool transposed, OleColor rgb);
  // The same with `at` already rounded to its pixel by the rule above.
  void LineAcrossPixel(Long at, Long from, Long to, bool transposed, OleColor rgb) {
    Gate("Surface.Line");
    DrawAcross(at, from, to, transposed, rgb);
  }
  // For lines drawn as a run: passes `count` (at most 256) operations named `operation` to the
  // gate in one call (FaultGate::EnterAll) and notes them in the log; false, with none passed,
  // when the gate cannot take them so. Without a gate there is nothing to pass.
  bool GateAll(std::string_view operation, std::size_t count);
  // A figure of lines, filled boxes and single pixels at whole-pixel corners, in colours
  // already resolved: the same pixels as Line, BoxFilled and PSet with those points, drawn in
  // order.
  struct FigurePart {
    enum class Kind : std::uint8_t { kLine, kBoxFilled, kPSet } kind;
    Long x1, y1, x2, y2;  // kPSet uses x1, y1
    OleColor rgb;
  };
  // Draws `parts`, their operations passed to the gate at once (FaultGate::EnterAll, at most
  // 256) and noted in the log; false, with none passed and nothing drawn, when the gate cannot
  // take them so or when drawing could need memory. Then Line, BoxFilled and PSet one by one
  // do the same with their own failures.
  bool DrawFigure(std::span<const FigurePart> parts);
  // LineAcrossPixel at each of `at`, their operations already passed with GateAll.
  void DrawAcrossEach(std::span<const Long> at, Long from, Long to, bool transposed, OleColor rgb);
  // The RGB value a colour draws in on this surface (a system colour resolved).
  OleColor ResolvedColor(OleColor color) const { return Resolve(color); }

  // The current image; it shares the pixels until the surface is next drawn on.
  Picture Image();
  // Copies a whole picture onto the surface at its own size, top-left corner at (x, y).
  void PaintPicture(const Picture& picture, Single x, Single y);

  // Transparency: while transparent, exactly the pixels of the mask colour in the mask picture
  // (or, without one, in the current image) let what lies below show through and let pointer
  // input pass.
  void SetTransparent(bool transparent);
  bool Transparent() const { return transparent_; }
  void SetMaskColor(OleColor color);
  OleColor MaskColor() const { return maskColor_; }
  void SetMaskPicture(Picture picture);
  const Picture& MaskPicture() const { return maskPicture_; }
  void SetPicture(Picture picture);  // the background picture
  const Picture& BackgroundPicture() const { return picture_; }
  // The picture whose pixels of the mask colour a shown background picture leaves clear: the
  // mask picture, or without one the background picture itself.
  const Picture& ShapePicture() const { return maskPicture_.IsNone() ? picture_ : maskPicture_; }
  bool IsTransparentAt(Long x, Long y) const;

  // Blends `color` over the w x h pixels at (x, y) by the coverage values (0 to 255, row by
  // row): how a host's font engine draws text. Clipped like every primitive. Coverage 255 sets
  // the pixel and 0 leaves it, without blending, so a monochrome glyph is a plain copy.
  void DrawCoverage(Long x, Long y, Long w, Long h, const std::uint8_t* coverage, OleColor color);

  // The platform's focus frame: a dotted one-pixel frame along the inside of `rect` that
  // inverts every other pixel it covers (those where x + y is even), so drawing it twice
  // restores the pixels.
  void DrawFocusRect(const Rect& rect);

  // Keeps the pixels run by run, row by row (a row the same as the one above it in one word)
  // and frees the full-size ones, where that is smaller and no picture shares them; the next
  // drawing or reading makes them again. The same pixels, version and operations: only the
  // memory differs. A surface whose pixels are still to be filled keeps only that.
  void Pack();
  bool Packed() const { return !packed_.empty(); }

  // Grows with every change of the pixels, the size or the transparency: a host presents the
  // surface again only when it differs from the version it presented last.
  std::uint64_t Version() const { return version_; }

  // The RGB value of a pixel (0 outside the surface).
  OleColor Pixel(Long x, Long y) const;
  const PixelBuffer& Pixels() const {
    Flush();
    return *buffer_;
  }
  const SurfaceEnv& Env() const { return env_; }
  // While set, every operation that passes this surface's gate is also noted in `log`.
  void SetGateLog(GateLog* log) { log_ = log; }

 private:
  // The buffer, filled or copied first if a Picture still shares it.
  PixelBuffer& Own() {
    if (!pendingFill_ && packed_.empty() && buffer_.use_count() == 1) {
      ++version_;
      return *buffer_;
    }
    return OwnShared();
  }
  PixelBuffer& OwnShared();
  void Flush() const;    // performs a pending fill
  void Restore() const;  // makes the pixels from their packed runs
  OleColor PackedPixel(Long x, Long y) const;
  // Notes that row y from x1 to x2 (inclusive, on the surface) is drawn on.
  void Touch(Long y, Long x1, Long x2) {
    if (!tracked_) return;
    Span& s = drawn_[static_cast<std::size_t>(y)];
    if (x1 < s.lo) s.lo = x1;
    if (x2 > s.hi) s.hi = x2;
  }
  void TouchRows(Long y1, Long y2, Long x1, Long x2) {
    if (!tracked_) return;
    for (Span* s = drawn_.data() + y1; s <= drawn_.data() + y2; ++s) {
      if (x1 < s->lo) s->lo = x1;
      if (x2 > s->hi) s->hi = x2;
    }
  }
  void NoteFill(OleColor rgb) {
    ++version_;
    pendingFill_ = true;
    pendingRgb_ = rgb;
  }
  OleColor Resolve(OleColor color) const {
    return IsSystemColor(color) ? ResolveColor(color, *env_.colors) : color & 0x00FFFFFFu;
  }
  void FillRect(Long x1, Long y1, Long x2, Long y2, OleColor rgb);    // inclusive, clipped
  void LinePixels(Long ax, Long ay, Long bx, Long by, OleColor rgb);  // owned buffer
  void PSetPixel(Long x, Long y, OleColor rgb) {
    if (x < 0 || y < 0 || x >= buffer_->width || y >= buffer_->height) return;
    Touch(y, x, x);
    buffer_->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer_->width) +
                    static_cast<std::size_t>(x)] = rgb;
  }
  // Whether Own() can take the buffer without allocating (the room for a pending fill made
  // first where it can be).
  bool OwnsWithoutAllocating() const;
  void DrawAcross(Long a, Long from, Long to, bool transposed, OleColor rgb) {
    DrawAcrossOwned(Own(), a, from, to, transposed, rgb);
  }
  void DrawAcrossOwned(PixelBuffer& b, Long a, Long from, Long to, bool transposed, OleColor rgb);
  void HLine(Long x1, Long x2, Long y, OleColor rgb);  // x1..x2 inclusive
  void VLine(Long x, Long y1, Long y2, OleColor rgb);  // y1..y2 inclusive
  void Gate(std::string_view operation) {
    if (env_.gate == nullptr) return;
    if (log_ != nullptr) log_->Note(env_.gate, operation);
    env_.gate->Enter(operation);
  }

  SurfaceEnv env_;
  GateLog* log_ = nullptr;
  std::uint64_t version_ = 0;
  // The pixels are those of buffer_ or, while pendingFill_, all pendingRgb_.
  mutable std::shared_ptr<PixelBuffer> buffer_;
  mutable bool pendingFill_ = false;
  // While not empty, the pixels (buffer_ has none): per row either kSameRow or the number of
  // runs followed by the runs, each (length - 1) << 24 | RGB.
  mutable std::vector<std::uint32_t> packed_;
  static constexpr std::uint32_t kSameRow = 0xFFFFFFFFu;
  OleColor pendingRgb_ = 0;
  // While tracked_, every pixel is filledRgb_ but those in the drawn_ span of its row.
  struct Span {
    Long lo = 0x7FFFFFFF, hi = -1;
  };
  mutable bool tracked_ = false;
  mutable OleColor filledRgb_ = 0;
  mutable std::vector<Span> drawn_;
  bool keepsSpare_ = false;
  std::shared_ptr<PixelBuffer> spare_;  // the pixels of the size before, while keepsSpare_
  OleColor backColor_ = kSysButtonFace;
  bool transparent_ = false;
  OleColor maskColor_ = kMagenta;
  Picture maskPicture_;
  Picture picture_;
};

// The surface's pixels as RGBA bytes, row by row, into `out` (resized to fit): alpha 0 where
// the surface is transparent, 255 elsewhere. How a host hands them to a canvas or a PNG.
void SurfaceRgba(const Surface& surface, std::vector<std::uint8_t>& out);

}  // namespace movarix::host
