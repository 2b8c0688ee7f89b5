// What every fuzz target shares: libFuzzer's bytes read as the values a target asks for (a byte
// past the end reads as 0), and the abort that keeps an input that broke an invariant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace movarix::fuzz {

[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool More() const { return at < size; }
  std::uint8_t U8() { return at < size ? data[at++] : 0; }
  std::uint64_t U64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
    return v;
  }
  std::int32_t I32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  // Mostly small numbers, now and then any 32-bit one.
  std::int32_t Number() {
    const std::uint8_t kind = U8();
    if (kind < 200) return static_cast<std::int32_t>(U8()) - 40;
    return I32();
  }
  // Up to `most` bytes as text.
  std::string Text(std::size_t most) {
    const std::size_t n = std::min<std::size_t>(U8() % (most + 1), size - at);
    std::string text(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return text;
  }
};

}  // namespace movarix::fuzz
