// The font fixtures of tests and demo data, each a serialized file (little-endian, with type
// trees) holding one Font at path ID 1:
// - "Arial.ttf": the built-in font: dynamic, size 16, the bytes of the installed DejaVuSans.ttf,
//   names "Arial" and "WenQuanYi Micro Hei";
// - "StaticKerning": a static font of the printable ASCII characters (advance 10, quad 8 x 12,
//   line spacing 16 at size 16) with the kerning pairs ('A', 'V') -2 and ('T', 'o') -1.5;
// - "GridVersion3": a stored version-3 grid font of 16 x 16 cells (line spacing 1, per-character
//   width 0.5 for 'W' with start offset 32);
// - "Version1": a stored version-1 static font with line spacing 12 and `kVersion1FontDataSize`
//   bytes of face data, byte i `Version1FontByte(i)` (no face: for the reads of the bytes).
// Main thread of a process with the engine's classes and the text classes registered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TextRenderingPrivate
{
class Font;
}

constexpr int kVersion1FontDataSize = 300;
constexpr uint8_t Version1FontByte(int i)
{
    return uint8_t(i * 37 + 11);
}

struct FontFixture
{
    std::string name;
    std::vector<uint8_t> file;
};

// The bytes of the installed DejaVu Sans (empty when it is not installed).
std::vector<uint8_t> ReadDejaVuSans();
// The built-in font of "Arial.ttf", made and reset (not woken): dynamic, size 16, the bytes of
// DejaVu Sans, names "Arial" and "WenQuanYi Micro Hei", named "Arial". The caller owns it.
TextRenderingPrivate::Font* MakeBuiltinArialFont();
// A stored version-3 grid font of the given cell counts (any values, for refusals).
std::vector<uint8_t> BuildGridFontFile(int32_t countX, int32_t countY);
// Every fixture, built now.
std::vector<FontFixture> BuildFontFixtures();
// Writes every fixture into the folder under its name; false with `error` set on failure.
bool WriteFontFixtures(const std::string& folder, std::string& error);
