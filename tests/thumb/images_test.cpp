/*
 * Checks the table of 96 thumb pictures pixel by pixel. One entry is compared with a full
 * character grid, and structural rules then carry that check across the table: the vertical half
 * is the transposed horizontal half, and certain shapes and states repeat others. Describe turns
 * an index into group, shape, state and direction, which the loops use to decide what each entry
 * must satisfy. Sizes, counts of magenta key pixels and sampled colours cover what those
 * equalities cannot tell apart.
 */
#include "movarix/thumb/images.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace movarix::thumb {
namespace {

// The index must lie in 1..96, because the pointer is dereferenced unchecked and ThumbImage gives
// null at 0 and 97.
const host::Picture& Entry(Long index) { return *ThumbImage(index); }

TEST(ThumbImages, EntryOneIsItsPixelTable) {
  const std::map<char, OleColor> legend = {
      {'A', RGB(190, 203, 211)}, {'B', RGB(182, 197, 205)}, {'C', RGB(181, 196, 205)},
      {'D', RGB(175, 191, 200)}, {'E', RGB(159, 178, 190)}, {'F', RGB(166, 209, 177)},
      {'G', RGB(111, 209, 110)}, {'H', RGB(103, 206, 101)}, {'I', RGB(102, 206, 100)},
      {'J', RGB(98, 205, 97)},   {'K', RGB(69, 195, 67)},   {'L', RGB(99, 172, 118)},
      {'M', RGB(135, 154, 166)}, {'N', RGB(99, 205, 98)},   {'O', RGB(73, 197, 71)},
      {'P', RGB(71, 196, 70)},   {'Q', RGB(33, 183, 31)},   {'R', RGB(29, 164, 28)},
      {'S', RGB(125, 142, 153)}, {'T', RGB(37, 185, 35)},   {'U', RGB(33, 184, 31)},
      {'V', RGB(30, 167, 28)},   {'W', RGB(27, 150, 25)},   {'X', RGB(119, 136, 146)},
      {'Y', RGB(247, 247, 244)}, {'Z', RGB(245, 245, 242)}, {'a', RGB(243, 243, 239)},
      {'b', RGB(220, 220, 217)}, {'c', RGB(195, 195, 192)}, {'d', RGB(241, 241, 237)},
      {'e', RGB(219, 219, 216)}, {'f', RGB(196, 196, 193)}, {'g', RGB(75, 197, 73)},
      {'h', RGB(244, 244, 241)}, {'i', RGB(230, 230, 226)}, {'j', RGB(206, 206, 202)},
      {'k', RGB(26, 147, 25)},   {'l', RGB(120, 137, 147)}, {'m', RGB(105, 177, 123)},
      {'n', RGB(242, 242, 238)}, {'o', RGB(208, 208, 204)}, {'p', RGB(26, 145, 24)},
      {'q', RGB(76, 132, 90)},   {'r', RGB(114, 131, 141)}, {'s', RGB(145, 166, 178)},
      {'t', RGB(33, 182, 31)},   {'u', RGB(231, 231, 227)}, {'v', RGB(75, 130, 89)},
      {'w', RGB(110, 126, 136)}, {'x', RGB(215, 215, 212)}, {'y', RGB(29, 162, 27)},
      {'z', RGB(88, 152, 104)},  {'0', RGB(128, 146, 158)}, {'.', kMagenta},
  };
  // One string per pixel row, top to bottom, 21 rows of 11 characters. The spaces only separate
  // the characters.
  const char* rows[] = {
      ". A B C C C C C D E .", "A F G H I I I J K L M", "B G N O P P P K Q R S",
      "C H O T U U U U V W X", "C Y Z a a a a a b c X", "C Y Z a a a a a b c X",
      "C Y Z a a a a a b c X", "C Y Z a a a a a b c X", "C Y Z a a a a a b c X",
      "C Y Z a a a a a b c X", "C Y Z a a a a a b c X", "C Y Z a a a a a b c X",
      "C Y Z a a a a a b c X", "C Y Z a a a a d e f X", "D g h a a a d i j k l",
      "E m U n a d i o p q r", ". s L t n u o p v w .", ". . s L t x p v w . .",
      ". . . s L y v w . . .", ". . . . s z w . . . .", ". . . . . 0 . . . . .",
  };
  const host::Picture& e = Entry(1);
  // The size is asserted first, so a picture of another size ends the test before any pixel is
  // read.
  ASSERT_EQ(e.Width(), 11);
  ASSERT_EQ(e.Height(), 21);
  for (int y = 0; y < 21; ++y) {
    std::istringstream row(rows[y]);
    char ch;
    // Extraction with >> skips the spaces, so x counts pixels and not string positions. A
    // character absent from the legend makes at() throw.
    for (int x = 0; row >> ch; ++x) EXPECT_EQ(e.At(x, y), legend.at(ch)) << x << "," << y;
  }
}

int KeyPixels(const host::Picture& p) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) n += p.At(x, y) == kMagenta ? 1 : 0;
  }
  return n;
}

struct Entryinfo {
  int group, shape, state;  // shape 0..3
  bool vertical;
};
// State varies fastest, then shape, then group, and the vertical entries follow 48 later. Index 36
// gives i = 35: group 35 / 16 = 2, shape 3 / 4 = 0, state 3 + 1 = 4, horizontal.
Entryinfo Describe(Long index) {
  const Long i = index - 1;
  return {static_cast<int>((i % 48) / 16), static_cast<int>((i % 16) / 4),
          static_cast<int>(i % 4) + 1, i >= 48};
}

TEST(ThumbImages, IdentitiesHoldOverTheWholeTable) {
  EXPECT_EQ(ThumbImage(0), nullptr);
  EXPECT_EQ(ThumbImage(97), nullptr);
  for (Long n = 1; n <= 48; ++n) {
    const host::Picture& h = Entry(n);
    const host::Picture& v = Entry(n + 48);
    // Equal swapped sizes keep the swapped read h.At(y, x) below inside the picture.
    ASSERT_EQ(v.Width(), h.Height());
    ASSERT_EQ(v.Height(), h.Width());
    for (int y = 0; y < v.Height(); ++y) {
      for (int x = 0; x < v.Width(); ++x) ASSERT_EQ(v.At(x, y), h.At(y, x)) << n;
    }
  }
  for (Long n = 1; n <= 96; ++n) {
    const Entryinfo e = Describe(n);
    if (e.shape == 3) {
      // Twelve entries back is three shapes of four states, so group, state and direction stay the
      // same: 13 is compared with 1.
      EXPECT_TRUE(Entry(n).SamePixels(Entry(n - 12))) << n;  // shape 3 = shape 0
    }
    if (e.state == 3 && e.group > 0) {
      // Steps back to the same shape and state in group 0: entry 35, in group 2, is compared with
      // 3.
      EXPECT_TRUE(Entry(n).SamePixels(Entry(n - 16 * e.group))) << n;  // disabled alike
    }
  }
  // Everything else differs: 30 distinct horizontal pictures.
  int distinct = 0;
  for (Long n = 1; n <= 48; ++n) {
    bool seen = false;
    // Only the first occurrence of a picture finds no equal before it, so each distinct picture
    // counts once.
    for (Long m = 1; m < n && !seen; ++m) seen = Entry(n).SamePixels(Entry(m));
    distinct += seen ? 0 : 1;
  }
  // Three groups of three differing shapes in four states make 36, less the six disabled pictures
  // that groups 1 and 2 share with group 0.
  EXPECT_EQ(distinct, 30);
}

TEST(ThumbImages, SizesAndKeyPixelsFollowTheShape) {
  for (Long n = 1; n <= 96; ++n) {
    const Entryinfo e = Describe(n);
    const int along = e.shape == 2 ? 22 : 21;
    EXPECT_EQ(e.vertical ? Entry(n).Width() : Entry(n).Height(), along) << n;
    EXPECT_EQ(e.vertical ? Entry(n).Height() : Entry(n).Width(), 11) << n;
    if (e.shape != 2) {
      // In entry 1 the grid shows them: 2 in the top row, then 2, 4, 6, 8 and 10 in the last five
      // rows around the point.
      EXPECT_EQ(KeyPixels(Entry(n)), 32) << n;
    } else {
      // Rectangles: the four corners are key pixels for silver and olive, except disabled.
      const bool keyed = e.group > 0 && e.state != 3;
      EXPECT_EQ(KeyPixels(Entry(n)), keyed ? 4 : 0) << n;
      if (!keyed) {
        EXPECT_EQ(Entry(n).At(0, 0), RGB(242, 241, 231)) << n;
      }
    }
  }
}

TEST(ThumbImages, TheBandRowsCarryTheStateColours) {
  struct Case {
    Long entry;
    OleColor outer, middle, inner;
  };
  // The middle of the three rows next to the flat end's outline.
  for (const Case& c : {
           Case{1, RGB(102, 206, 100), RGB(71, 196, 70), RGB(33, 184, 31)},
           Case{2, RGB(251, 203, 116), RGB(250, 193, 88), RGB(249, 180, 53)},
           Case{4, RGB(102, 182, 91), RGB(72, 167, 59), RGB(34, 149, 18)},
           Case{18, RGB(251, 203, 116), RGB(250, 193, 88), RGB(249, 180, 53)},
           Case{33, RGB(150, 202, 101), RGB(130, 191, 73), RGB(103, 178, 33)},
           Case{34, RGB(248, 177, 116), RGB(246, 163, 88), RGB(244, 143, 53)},
           Case{36, RGB(146, 182, 88), RGB(124, 166, 56), RGB(94, 147, 13)},
       }) {
    EXPECT_EQ(Entry(c.entry).At(5, 1), c.outer) << c.entry;
    EXPECT_EQ(Entry(c.entry).At(5, 2), c.middle) << c.entry;
    EXPECT_EQ(Entry(c.entry).At(5, 3), c.inner) << c.entry;
  }
  // The upward point's band is at its flat end, the bottom; a rectangle has one at both ends.
  EXPECT_EQ(Entry(5).At(5, 19), RGB(102, 206, 100));
  // A rectangle is 22 pixels long, so row 20 lies just inside its bottom edge as row 1 does at the
  // top.
  EXPECT_EQ(Entry(9).At(5, 20), RGB(102, 206, 100));
  EXPECT_EQ(Entry(9).At(5, 1), RGB(102, 206, 100));
  // Disabled: no band; the grey-beige outline and body.
  EXPECT_EQ(Entry(3).At(5, 0), RGB(214, 212, 198));
  EXPECT_EQ(Entry(3).At(5, 2), RGB(245, 244, 234));
  // Silver: the lavender body with its white stripe.
  EXPECT_EQ(Entry(17).At(1, 8), RGB(212, 211, 225));
  EXPECT_EQ(Entry(17).At(2, 8), RGB(255, 255, 255));
  EXPECT_EQ(Entry(17).At(5, 8), RGB(212, 212, 224));
}

}  // namespace
}  // namespace movarix::thumb
