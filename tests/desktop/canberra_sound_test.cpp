/*
 * Writes a generated WAV file to a temporary folder and plays it twice, then passes a missing and
 * an empty path; the test passes if these calls return without throwing, whatever is heard.
 */
#include "movarix/desktop/canberra_sound.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace movarix::desktop {
namespace {

// A tenth of a second of silence as a 16-bit mono WAV file.
std::string Wav() {
  const std::uint32_t samples = 800, bytes = samples * 2;
  std::string w = "RIFF";
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    w.push_back(static_cast<char>(v & 0xFF));
    w.push_back(static_cast<char>(v >> 8));
  };
  // The size excludes the eight bytes up to and including this field: 36 header bytes plus 1600
  // sample bytes give 1636.
  u32(36 + bytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  w += "data";
  u32(bytes);
  w.append(bytes, '\0');
  return w;
}

TEST(CanberraSound, PlaysAndReplacesWithoutFailingWhateverTheDevice) {
  movarix::testing::TempDir dir;
  movarix::testing::WriteFile(dir / "silence.wav", Wav());
  CanberraSound sound;
  sound.PlaySound((dir / "silence.wav").string());
  sound.PlaySound((dir / "silence.wav").string());  // replaces the first
  sound.PlaySound((dir / "missing.wav").string());  // stays silent
  sound.PlaySound("");
  SUCCEED();
}

}  // namespace
}  // namespace movarix::desktop
