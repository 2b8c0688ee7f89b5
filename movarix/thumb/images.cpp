#include "movarix/thumb/images.h"

#include "movarix/model/enums.h"

#include <array>
#include <span>
#include <string_view>

namespace movarix::thumb {

namespace {

// The pictures are drawn from role grids: each character names a role, and a palette gives
// the role its colour. '.' is a key pixel. The grids are the horizontal pictures; the vertical
// ones are the same pictures mirrored about their main diagonal.
//
// Roles: outline A B C D E (flat end and left side), M S X l r (right side), s w 0 (the point);
// body Y Z h 3 5 a d i n u o x b e j c f, by column (the silver body shades each column on
// its own); band F..W (the three band rows) and g k p t y L m q v z (the point's slanted
// edges, which carry the state colour too); '~' the corners of a rectangle.

// Point down, towards the tick row below the track (shape 0, and shape 3). With the blue
// normal palette this is entry 1 pixel for pixel.
constexpr std::array<std::string_view, 21> kPointed = {
    ".ABCCCCCDE.", "AFGHIIIJKLM", "BGNOPPPKQRS", "CHOTUUUUVWX", "CYZ3aaaabcX", "CYZ3aaaabcX",
    "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX",
    "CYZ3aaaabcX", "CYZ3aaadefX", "Dgh3aadijkl", "EmU5adiopqr", ".sLtnuopvw.", "..sLtxpvw..",
    "...sLyvw...", "....szw....", ".....0.....",
};

// A rectangle with a band at both ends (shape 2).
constexpr std::array<std::string_view, 22> kRectangle = {
    "~ABCCCCCDE~", "AFGHIIIJKLM", "BGNOPPPKQRS", "CHOTUUUUVWX", "CYZ3aaaabcX", "CYZ3aaaabcX",
    "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX",
    "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX", "CYZ3aaaabcX",
    "CHOTUUUUVWX", "BGNOPPPKQRS", "AFGHIIIJKLM", "~ABCCCCCDE~",
};

struct Swatch {
  char role;
  OleColor color;
};

// Each band palette holds the state's three band colours (I, P and U are the
// three band rows, outermost first); the other band roles keep the shading they have in the
// green picture, moved by the change of their band row's colour (by half of it where the pixel
// blends with the outline: F L m q v z).

// The outline, the same in every colour group and state but the disabled one.
constexpr Swatch kOutline[] = {
    {'A', RGB(190, 203, 211)}, {'B', RGB(182, 197, 205)}, {'C', RGB(181, 196, 205)},
    {'D', RGB(175, 191, 200)}, {'E', RGB(159, 178, 190)}, {'M', RGB(135, 154, 166)},
    {'S', RGB(125, 142, 153)}, {'X', RGB(119, 136, 146)}, {'l', RGB(120, 137, 147)},
    {'r', RGB(114, 131, 141)}, {'s', RGB(145, 166, 178)}, {'w', RGB(110, 126, 136)},
    {'0', RGB(128, 146, 158)},
};

// The nearly white body of the blue and olive thumbs.
constexpr Swatch kWhiteBody[] = {
    {'Y', RGB(247, 247, 244)}, {'Z', RGB(245, 245, 242)}, {'h', RGB(244, 244, 241)},
    {'3', RGB(243, 243, 239)}, {'5', RGB(242, 242, 238)}, {'a', RGB(243, 243, 239)},
    {'d', RGB(241, 241, 237)}, {'i', RGB(230, 230, 226)}, {'n', RGB(242, 242, 238)},
    {'u', RGB(231, 231, 227)}, {'o', RGB(208, 208, 204)}, {'x', RGB(215, 215, 212)},
    {'b', RGB(220, 220, 217)}, {'e', RGB(219, 219, 216)}, {'j', RGB(206, 206, 202)},
    {'c', RGB(195, 195, 192)}, {'f', RGB(196, 196, 193)},
};

// The lavender-grey body of the silver thumbs, with its white stripe in the second column.
constexpr Swatch kSilverBody[] = {
    {'Y', RGB(212, 211, 225)}, {'Z', RGB(255, 255, 255)}, {'h', RGB(254, 254, 254)},
    {'3', RGB(241, 241, 241)}, {'5', RGB(240, 240, 240)}, {'a', RGB(212, 212, 224)},
    {'d', RGB(210, 210, 222)}, {'i', RGB(199, 199, 211)}, {'n', RGB(211, 211, 223)},
    {'u', RGB(200, 200, 212)}, {'o', RGB(177, 177, 189)}, {'x', RGB(184, 184, 197)},
    {'b', RGB(198, 198, 210)}, {'e', RGB(197, 197, 209)}, {'j', RGB(184, 184, 195)},
    {'c', RGB(183, 182, 196)}, {'f', RGB(184, 183, 197)},
};

// The state band and the point's edges: normal, blue and silver.
constexpr Swatch kGreenBand[] = {
    {'F', RGB(166, 209, 177)}, {'G', RGB(111, 209, 110)}, {'H', RGB(103, 206, 101)},
    {'I', RGB(102, 206, 100)}, {'J', RGB(98, 205, 97)},   {'K', RGB(69, 195, 67)},
    {'N', RGB(99, 205, 98)},   {'O', RGB(73, 197, 71)},   {'P', RGB(71, 196, 70)},
    {'Q', RGB(33, 183, 31)},   {'R', RGB(29, 164, 28)},   {'T', RGB(37, 185, 35)},
    {'U', RGB(33, 184, 31)},   {'V', RGB(30, 167, 28)},   {'W', RGB(27, 150, 25)},
    {'g', RGB(75, 197, 73)},   {'k', RGB(26, 147, 25)},   {'p', RGB(26, 145, 24)},
    {'t', RGB(33, 182, 31)},   {'y', RGB(29, 162, 27)},   {'L', RGB(99, 172, 118)},
    {'m', RGB(105, 177, 123)}, {'q', RGB(76, 132, 90)},   {'v', RGB(75, 130, 89)},
    {'z', RGB(88, 152, 104)},
};

// The state band and the point's edges: hover, blue and silver.
constexpr Swatch kOrangeBand[] = {
    {'F', RGB(240, 208, 185)}, {'G', RGB(255, 206, 126)}, {'H', RGB(252, 203, 117)},
    {'I', RGB(251, 203, 116)}, {'J', RGB(247, 202, 113)}, {'K', RGB(248, 192, 85)},
    {'N', RGB(255, 202, 116)}, {'O', RGB(252, 194, 89)},  {'P', RGB(250, 193, 88)},
    {'Q', RGB(249, 179, 53)},  {'R', RGB(245, 160, 50)},  {'T', RGB(253, 181, 57)},
    {'U', RGB(249, 180, 53)},  {'V', RGB(246, 163, 50)},  {'W', RGB(243, 146, 47)},
    {'g', RGB(254, 194, 91)},  {'k', RGB(242, 143, 47)},  {'p', RGB(242, 141, 46)},
    {'t', RGB(249, 178, 53)},  {'y', RGB(245, 158, 49)},  {'L', RGB(207, 170, 129)},
    {'m', RGB(213, 175, 134)}, {'q', RGB(184, 130, 101)}, {'v', RGB(183, 128, 100)},
    {'z', RGB(196, 150, 115)},
};

// The state band and the point's edges: pressed, blue and silver.
constexpr Swatch kDarkGreenBand[] = {
    {'F', RGB(166, 197, 172)}, {'G', RGB(111, 185, 101)}, {'H', RGB(103, 182, 92)},
    {'I', RGB(102, 182, 91)},  {'J', RGB(98, 181, 88)},   {'K', RGB(70, 166, 56)},
    {'N', RGB(100, 176, 87)},  {'O', RGB(74, 168, 60)},   {'P', RGB(72, 167, 59)},
    {'Q', RGB(34, 148, 18)},   {'R', RGB(30, 129, 15)},   {'T', RGB(38, 150, 22)},
    {'U', RGB(34, 149, 18)},   {'V', RGB(31, 132, 15)},   {'W', RGB(28, 115, 12)},
    {'g', RGB(76, 168, 62)},   {'k', RGB(27, 112, 12)},   {'p', RGB(27, 110, 11)},
    {'t', RGB(34, 147, 18)},   {'y', RGB(30, 127, 14)},   {'L', RGB(100, 154, 112)},
    {'m', RGB(106, 160, 116)}, {'q', RGB(76, 114, 84)},   {'v', RGB(76, 112, 82)},
    {'z', RGB(88, 134, 98)},
};

// The state band and the point's edges: normal, olive.
constexpr Swatch kYellowGreenBand[] = {
    {'F', RGB(190, 207, 178)}, {'G', RGB(159, 205, 111)}, {'H', RGB(151, 202, 102)},
    {'I', RGB(150, 202, 101)}, {'J', RGB(146, 201, 98)},  {'K', RGB(128, 190, 70)},
    {'N', RGB(158, 200, 101)}, {'O', RGB(132, 192, 74)},  {'P', RGB(130, 191, 73)},
    {'Q', RGB(103, 177, 33)},  {'R', RGB(99, 158, 30)},   {'T', RGB(107, 179, 37)},
    {'U', RGB(103, 178, 33)},  {'V', RGB(100, 161, 30)},  {'W', RGB(97, 144, 27)},
    {'g', RGB(134, 192, 76)},  {'k', RGB(96, 141, 27)},   {'p', RGB(96, 139, 26)},
    {'t', RGB(103, 176, 33)},  {'y', RGB(99, 156, 29)},   {'L', RGB(134, 169, 119)},
    {'m', RGB(140, 174, 124)}, {'q', RGB(111, 129, 91)},  {'v', RGB(110, 127, 90)},
    {'z', RGB(123, 149, 105)},
};

// The state band and the point's edges: hover, olive.
constexpr Swatch kDeepOrangeBand[] = {
    {'F', RGB(239, 194, 185)}, {'G', RGB(255, 180, 126)}, {'H', RGB(249, 177, 117)},
    {'I', RGB(248, 177, 116)}, {'J', RGB(244, 176, 113)}, {'K', RGB(244, 162, 85)},
    {'N', RGB(255, 172, 116)}, {'O', RGB(248, 164, 89)},  {'P', RGB(246, 163, 88)},
    {'Q', RGB(244, 142, 53)},  {'R', RGB(240, 123, 50)},  {'T', RGB(248, 144, 57)},
    {'U', RGB(244, 143, 53)},  {'V', RGB(241, 126, 50)},  {'W', RGB(238, 109, 47)},
    {'g', RGB(250, 164, 91)},  {'k', RGB(237, 106, 47)},  {'p', RGB(237, 104, 46)},
    {'t', RGB(244, 141, 53)},  {'y', RGB(240, 121, 49)},  {'L', RGB(204, 152, 129)},
    {'m', RGB(210, 156, 134)}, {'q', RGB(182, 112, 101)}, {'v', RGB(180, 110, 100)},
    {'z', RGB(194, 132, 115)},
};

// The state band and the point's edges: pressed, olive.
constexpr Swatch kDarkOliveBand[] = {
    {'F', RGB(188, 197, 171)}, {'G', RGB(155, 185, 98)}, {'H', RGB(147, 182, 89)},
    {'I', RGB(146, 182, 88)},  {'J', RGB(142, 181, 85)}, {'K', RGB(122, 165, 53)},
    {'N', RGB(152, 175, 84)},  {'O', RGB(126, 167, 57)}, {'P', RGB(124, 166, 56)},
    {'Q', RGB(94, 146, 13)},   {'R', RGB(90, 127, 10)},  {'T', RGB(98, 148, 17)},
    {'U', RGB(94, 147, 13)},   {'V', RGB(91, 130, 10)},  {'W', RGB(88, 113, 7)},
    {'g', RGB(128, 167, 59)},  {'k', RGB(87, 110, 7)},   {'p', RGB(87, 108, 6)},
    {'t', RGB(94, 145, 13)},   {'y', RGB(90, 125, 9)},   {'L', RGB(130, 154, 109)},
    {'m', RGB(136, 158, 114)}, {'q', RGB(106, 114, 81)}, {'v', RGB(106, 112, 80)},
    {'z', RGB(118, 134, 95)},
};

// The disabled thumb, alike in every colour group: grey-beige, no band.
constexpr Swatch kDisabled[] = {
    {'A', RGB(214, 212, 198)}, {'B', RGB(214, 212, 198)}, {'C', RGB(214, 212, 198)},
    {'D', RGB(214, 212, 198)}, {'E', RGB(214, 212, 198)}, {'M', RGB(214, 212, 198)},
    {'S', RGB(214, 212, 198)}, {'X', RGB(214, 212, 198)}, {'l', RGB(214, 212, 198)},
    {'r', RGB(214, 212, 198)}, {'s', RGB(194, 192, 178)}, {'w', RGB(194, 192, 178)},
    {'0', RGB(194, 192, 178)}, {'F', RGB(245, 244, 234)}, {'G', RGB(245, 244, 234)},
    {'H', RGB(245, 244, 234)}, {'I', RGB(245, 244, 234)}, {'J', RGB(245, 244, 234)},
    {'K', RGB(245, 244, 234)}, {'N', RGB(245, 244, 234)}, {'O', RGB(245, 244, 234)},
    {'P', RGB(245, 244, 234)}, {'Q', RGB(236, 235, 226)}, {'R', RGB(227, 226, 217)},
    {'T', RGB(245, 244, 234)}, {'U', RGB(245, 244, 234)}, {'V', RGB(236, 235, 226)},
    {'W', RGB(227, 226, 217)}, {'g', RGB(245, 244, 234)}, {'k', RGB(227, 226, 217)},
    {'p', RGB(236, 235, 226)}, {'t', RGB(245, 244, 234)}, {'y', RGB(245, 244, 234)},
    {'L', RGB(245, 244, 234)}, {'m', RGB(245, 244, 234)}, {'q', RGB(227, 226, 217)},
    {'v', RGB(236, 235, 226)}, {'z', RGB(245, 244, 234)}, {'Y', RGB(245, 244, 234)},
    {'Z', RGB(245, 244, 234)}, {'h', RGB(245, 244, 234)}, {'3', RGB(245, 244, 234)},
    {'5', RGB(245, 244, 234)}, {'a', RGB(245, 244, 234)}, {'d', RGB(245, 244, 234)},
    {'i', RGB(236, 235, 226)}, {'n', RGB(245, 244, 234)}, {'u', RGB(245, 244, 234)},
    {'o', RGB(236, 235, 226)}, {'x', RGB(236, 235, 226)}, {'b', RGB(236, 235, 226)},
    {'e', RGB(236, 235, 226)}, {'j', RGB(236, 235, 226)}, {'c', RGB(227, 226, 217)},
    {'f', RGB(227, 226, 217)}, {'~', RGB(242, 241, 231)},
};

// The corners of a rectangle: opaque beige for blue, key pixels for silver and olive.
constexpr Swatch kBeigeCorners[] = {{'~', RGB(242, 241, 231)}};
constexpr Swatch kKeyCorners[] = {{'~', kMagenta}};

struct Look {
  std::array<std::span<const Swatch>, 4> parts;
};

// Palette of a colour group (cColorStyle) in a picture state (model::ThumbPicture).
Look LookOf(int group, int state) {
  if (state == model::kPictureDisabled) return {{kDisabled, {}, {}, {}}};
  const std::span<const Swatch> body = group == cXPSilver ? std::span<const Swatch>(kSilverBody)
                                                          : std::span<const Swatch>(kWhiteBody);
  const std::span<const Swatch> corners = group == cXPBlue ? std::span<const Swatch>(kBeigeCorners)
                                                           : std::span<const Swatch>(kKeyCorners);
  std::span<const Swatch> band;
  if (group == cXPOlive) {
    band = state == model::kPictureNormal  ? std::span<const Swatch>(kYellowGreenBand)
           : state == model::kPictureHover ? std::span<const Swatch>(kDeepOrangeBand)
                                           : std::span<const Swatch>(kDarkOliveBand);
  } else {
    band = state == model::kPictureNormal  ? std::span<const Swatch>(kGreenBand)
           : state == model::kPictureHover ? std::span<const Swatch>(kOrangeBand)
                                           : std::span<const Swatch>(kDarkGreenBand);
  }
  return {{kOutline, body, band, corners}};
}

OleColor ColorOf(const Look& look, char role) {
  if (role == '.') return kMagenta;
  for (const auto& part : look.parts) {
    for (const Swatch& s : part) {
      if (s.role == role) return s.color;
    }
  }
  return kMagenta;
}

// The horizontal picture of a shape: 0 point down, 1 point up (the same mirrored top to
// bottom), 2 rectangle.
host::Picture Horizontal(int shape, const Look& look) {
  const std::span<const std::string_view> grid = shape == 2
                                                     ? std::span<const std::string_view>(kRectangle)
                                                     : std::span<const std::string_view>(kPointed);
  const int w = static_cast<int>(grid[0].size()), h = static_cast<int>(grid.size());
  std::vector<OleColor> pixels(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    const std::string_view row = grid[static_cast<std::size_t>(shape == 1 ? h - 1 - y : y)];
    for (int x = 0; x < w; ++x) {
      pixels[static_cast<std::size_t>(y * w + x)] = ColorOf(look, row[static_cast<std::size_t>(x)]);
    }
  }
  return host::Picture::FromPixels(w, h, std::move(pixels));
}

// The vertical picture: the horizontal one mirrored about its main diagonal.
host::Picture Transposed(const host::Picture& p) {
  std::vector<OleColor> pixels(static_cast<std::size_t>(p.Width() * p.Height()));
  for (int y = 0; y < p.Width(); ++y) {
    for (int x = 0; x < p.Height(); ++x) {
      pixels[static_cast<std::size_t>(y * p.Height() + x)] = p.At(y, x);
    }
  }
  return host::Picture::FromPixels(p.Height(), p.Width(), std::move(pixels));
}

std::array<host::Picture, kImageCount> BuildTable() {
  std::array<host::Picture, kImageCount> table;
  // Distinct pictures are built once and shared by the entries the identities make equal.
  std::array<std::array<std::array<host::Picture, 4>, 3>, 3> horizontal;  // [group][shape][state]
  for (int group = 0; group < 3; ++group) {
    for (int shape = 0; shape < 3; ++shape) {
      for (int state = model::kPictureNormal; state <= model::kPicturePressed; ++state) {
        // The disabled picture is the same in every colour group.
        horizontal[group][shape][state - 1] =
            state == model::kPictureDisabled && group > 0
                ? horizontal[0][shape][model::kPictureDisabled - 1]
                : Horizontal(shape, LookOf(group, state));
      }
    }
  }
  for (int group = 0; group < 3; ++group) {
    for (int shape = 0; shape < 3; ++shape) {
      for (int state = model::kPictureNormal; state <= model::kPicturePressed; ++state) {
        const host::Picture& h = horizontal[group][shape][state - 1];
        const host::Picture v = Transposed(h);
        for (int tick : shape == 0 ? std::array{0, 3} : std::array{shape, shape}) {
          const auto index = static_cast<std::size_t>(state + 4 * tick + 16 * group);
          table[index - 1] = h;
          table[index - 1 + 48] = v;
        }
      }
    }
  }
  return table;
}

}  // namespace

const host::Picture* ThumbImage(Long index) {
  static const std::array<host::Picture, kImageCount> table = BuildTable();
  if (index < 1 || index > kImageCount) return nullptr;
  return &table[static_cast<std::size_t>(index - 1)];
}

Long ImageIndex(Long picID, Long tick, Long cc, Long o) {
  return AddLong(AddLong(AddLong(picID, MulLong(4, tick)), MulLong(16, cc)), o == 0 ? 0 : 48);
}

}  // namespace movarix::thumb
