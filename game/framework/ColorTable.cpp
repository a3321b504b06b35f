/*
 * Turns game values into colours and colours into rich-text markup. The palette is written as
 * bytes and converted once to float colours, which the lookups then read by entry number or bypass
 * with a colour built on the spot. Unknown input to a lookup yields a default colour instead of an
 * error; only Entry raises. For markup the path runs the other way: each float channel becomes a
 * byte, the bytes become hexadecimal digits, and the digits go into the opening tag.
 */
#include "game/framework/ColorTable.h"

#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <array>
#include <string>

using NuvraEngine::Color;

namespace
{
// One palette entry as 8-bit channels, in the argument order of FromBytes.
struct PaletteBytes
{
    uint8_t r, g, b, a;
};

// The position in this table is the entry number the lookups use, so inserting or removing a
// colour shifts every later one. With five entries a row, entry 23 is the fourth of the fifth row,
// (146, 231, 63, 255). Too few rows would still compile and leave transparent black at the end.
constexpr PaletteBytes kPaletteBytes[ColorTable::kEntryCount] = {
    {255, 255, 255, 255}, {245, 245, 245, 255}, {30, 13, 6, 255},    {46, 46, 46, 255},    {15, 15, 15, 255},
    {178, 14, 14, 255},   {64, 32, 10, 255},    {155, 140, 109, 255}, {152, 98, 0, 255},    {255, 232, 193, 255},
    {187, 0, 0, 255},     {255, 142, 150, 255}, {255, 89, 67, 255},   {88, 16, 11, 255},    {178, 14, 14, 255},
    {248, 35, 35, 255},   {255, 156, 56, 255},  {241, 118, 44, 255},  {255, 130, 84, 220},  {247, 242, 83, 255},
    {255, 200, 24, 255},  {255, 190, 70, 220},  {205, 255, 90, 255},  {146, 231, 63, 255},  {2, 51, 52, 255},
    {39, 45, 2, 255},     {168, 255, 185, 255}, {30, 234, 192, 255},  {67, 91, 77, 255},    {55, 109, 12, 255},
    {123, 201, 60, 255},  {62, 219, 241, 255},  {112, 160, 255, 255}, {98, 188, 230, 255},  {10, 40, 160, 255},
    {60, 102, 255, 255},  {0, 142, 213, 255},   {26, 207, 255, 255},  {202, 248, 255, 255}, {209, 120, 246, 255},
    {80, 28, 168, 255},   {130, 82, 206, 255},  {171, 37, 255, 255},  {255, 54, 255, 255},  {223, 167, 255, 220},
    {153, 153, 153, 255}, {189, 189, 189, 255}, {80, 80, 80, 255},    {240, 240, 240, 255}, {0, 0, 0, 167},
    {146, 231, 63, 93},   {0, 0, 0, 255},       {246, 76, 76, 255},   {255, 0, 0, 255},     {225, 75, 75, 255},
    {196, 122, 147, 255}, {255, 0, 255, 255},   {96, 45, 18, 255},    {255, 124, 0, 255},   {255, 255, 0, 255},
    {255, 250, 219, 255}, {247, 242, 83, 255},  {87, 255, 86, 255},   {113, 192, 105, 255}, {0, 255, 0, 255},
    {2, 49, 49, 255},     {10, 90, 10, 255},    {89, 217, 139, 255},  {0, 0, 255, 255},     {13, 100, 188, 255},
    {1, 66, 253, 255},    {161, 233, 99, 255},  {249, 66, 13, 255},   {62, 219, 241, 255},  {183, 120, 242, 255},
    {205, 126, 210, 255}, {255, 192, 21, 255},  {150, 82, 54, 255},   {255, 226, 80, 255},  {251, 243, 200, 255},
    {71, 102, 128, 255},  {250, 226, 96, 255},  {255, 59, 53, 255},   {77, 233, 247, 255},  {146, 252, 52, 255},
    {146, 252, 52, 255},  {255, 50, 50, 255},   {156, 255, 88, 255},  {255, 255, 0, 255},   {255, 0, 0, 255},
    {255, 224, 64, 255},  {255, 141, 64, 255},  {255, 71, 64, 255},   {255, 246, 234, 255}, {99, 99, 99, 255},
    {132, 132, 123, 255}, {30, 13, 6, 255},     {25, 190, 64, 255},   {238, 255, 92, 255},  {10, 123, 23, 255},
    {199, 25, 25, 255},   {255, 202, 223, 255}, {127, 21, 17, 255},   {68, 92, 77, 255},    {193, 155, 240, 255},
};

const std::array<Color, ColorTable::kEntryCount>& Palette()
{
    // A function-local static is built on the first call, so a lookup made during another file's
    // static initialisation still finds a filled palette.
    static const std::array<Color, ColorTable::kEntryCount> s_Palette = [] {
        std::array<Color, ColorTable::kEntryCount> palette{};
        for (int32_t i = 0; i < ColorTable::kEntryCount; ++i)
        {
            const PaletteBytes& e = kPaletteBytes[i];
            palette[i] = ColorTable::FromBytes(e.r, e.g, e.b, e.a);
        }
        return palette;
    }();
    return s_Palette;
}

// Does no range check: callers pass fixed entry numbers or, as Entry does, test the number first.
const Color& PaletteEntry(int32_t entry)
{
    return Palette()[entry];
}

System::String* TaggedText(const char16_t* open, const char16_t* openEnd, System::String* text, const Color& color)
{
    // The text is put in as it stands, so markup inside it stays active. A null text gives the
    // opening and closing tags with nothing between them.
    std::u16string units(open);
    System::String* hex = ColorTable::ToHex(color);
    units.append(hex->GetChars(), hex->GetLength());
    units.append(openEnd);
    if (text != nullptr)
        units.append(text->GetChars(), text->GetLength());
    units.append(ColorTable::kTagClose);
    return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
}
} // namespace

Color ColorTable::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Maps 0 to 0.0 and 255 to 1.0; an alpha of 167 becomes about 0.655.
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

const Color& ColorTable::Entry(int32_t entry)
{
    if (entry < 0 || entry >= kEntryCount)
        Runtime::ThrowIndexOutOfRange();
    return PaletteEntry(entry);
}

Color ColorTable::GetGradeColor(int32_t grade)
{
    // Grade 4 has a colour outside the palette. Grades below 1 or above 5 get entry 1, an
    // off-white of 245 a channel.
    switch (grade)
    {
    case 1: return PaletteEntry(23);
    case 2: return PaletteEntry(33);
    case 3: return PaletteEntry(39);
    case 4: return FromBytes(243, 223, 5, 255);
    case 5: return PaletteEntry(12);
    default: return PaletteEntry(1);
    }
}

Color ColorTable::GetGradeShadeColor(int32_t grade)
{
    // The three entries picked here are slightly translucent (alpha 220); grades 1 and 2 have no
    // shade of their own and fall to the opaque entry 1.
    switch (grade)
    {
    case 3: return PaletteEntry(44);
    case 4: return PaletteEntry(21);
    case 5: return PaletteEntry(18);
    default: return PaletteEntry(1);
    }
}

Color ColorTable::GetColorByIndex(int32_t index)
{
    // Slot 0 only keeps the table one-based, since the range test turns index 0 away. Indices 7
    // and 9 map to entry 0, the same white as an index out of range; index 3 gives entry 29, (55,
    // 109, 12).
    static constexpr int32_t kEntries[] = {0, 14, 8, 29, 34, 36, 42, 0, 23, 0, 43};
    if (index < 1 || index > 10)
        return PaletteEntry(0);
    return PaletteEntry(kEntries[index]);
}

Color ColorTable::GetColorByKindAndIndex(int32_t kind, int32_t index)
{
    // For these kinds the index is ignored and the result is white.
    if (kind == 2 || kind == 3 || kind == 4)
        return PaletteEntry(0);
    return GetColorByIndex(index);
}

Color ColorTable::GetColorByCode(uint8_t code)
{
    switch (code)
    {
    case 33: return PaletteEntry(12);
    case 51: return PaletteEntry(19);
    case 66: return PaletteEntry(27);
    default: return PaletteEntry(1);
    }
}

Color ColorTable::GetThreeStepColor(int32_t value)
{
    // Steps count from 0, and the fallback is full white, not the off-white entry 1 that the grade
    // lookups use.
    switch (value)
    {
    case 0: return FromBytes(133, 188, 255, 255);
    case 1: return FromBytes(162, 228, 97, 255);
    case 2: return FromBytes(255, 91, 83, 255);
    default: return FromBytes(255, 255, 255, 255);
    }
}

Color ColorTable::GetEightStepColor(int32_t value)
{
    // Several values share a colour: 1, 6 and 7 are red, 2 and 4 yellow. Values 3 and 5 have no
    // case and come out white like those out of range.
    switch (value)
    {
    case 0: return PaletteEntry(9);
    case 1:
    case 6:
    case 7: return FromBytes(255, 75, 73, 255);
    case 2:
    case 4: return FromBytes(253, 232, 7, 255);
    default: return FromBytes(255, 255, 255, 255);
    }
}

Color ColorTable::GetSevenStepColor(int32_t value)
{
    // Steps count from 1 here, so 0 takes the default.
    switch (value)
    {
    case 1: return PaletteEntry(19);
    case 2: return PaletteEntry(17);
    case 3: return FromBytes(80, 226, 147, 255);
    case 4: return PaletteEntry(32);
    case 5: return PaletteEntry(11);
    case 6: return PaletteEntry(31);
    default: return PaletteEntry(1);
    }
}

Color ColorTable::GetGradientTopColor(int32_t grade)
{
    // The cases are scattered because the top colour does not follow the bands of
    // GetGradientBottomColor: grades 6 and 7 share a green bottom, but only 7 has the yellow top.
    switch (grade)
    {
    case 7:
    case 8:
    case 9:
    case 12:
    case 13:
    case 15:
    case 20: return FromBytes(255, 255, 70, 255);
    default: return PaletteEntry(1);
    }
}

Color ColorTable::GetGradientBottomColor(int32_t grade, Color top)
{
    // The bands join without gaps from 4 to 20; grades below 4 and above 20 reach the grey-blue at
    // the end.
    if (grade >= 4 && grade <= 9)
        return FromBytes(30, 165, 60, 255);
    if (grade >= 10 && grade <= 13)
        return FromBytes(56, 112, 255, 255);
    if (grade == 14 || grade == 15)
        return FromBytes(140, 15, 255, 255);
    if (grade >= 16 && grade <= 18)
        return FromBytes(255, 185, 0, 255);
    if (grade == 19 || grade == 20)
        return FromBytes(255, 60, 30, 255);
    return FromBytes(165, 180, 195, 255);
}

uint8_t ColorTable::ChannelByte(float channel)
{
    // A channel of 2.0 is capped to 255, but there is no lower cap: -0.5 gives -127.5, truncated
    // to -127, whose low byte is 129.
    float value = channel * 255.0f;
    if (value > 255.0f)
        value = 255.0f;
    // The managed conversion of a value outside the integer range (not a number included) gives
    // the integer minimum, whose low byte is 0.
    if (!(value > -2147483648.0f))
        return 0;
    // The step through int32_t matters: converting a negative float straight to an unsigned byte
    // is undefined in C++, while integer to byte wraps modulo 256.
    return static_cast<uint8_t>(static_cast<int32_t>(value));
}

System::String* ColorTable::ToHex(const Color& color)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const uint8_t bytes[4] = {ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a)};
    char16_t units[8];
    for (int32_t i = 0; i < 4; ++i)
    {
        // The high four bits come first: 167 is 10 * 16 + 7 and is written as A7.
        units[2 * i] = static_cast<char16_t>(kDigits[bytes[i] >> 4]);
        units[2 * i + 1] = static_cast<char16_t>(kDigits[bytes[i] & 15]);
    }
    // The length is passed because the buffer has no terminating zero.
    return System::String::NewUtf16(units, 8);
}

System::String* ColorTable::Colorize(System::String* text, const Color& color)
{
    return TaggedText(kTagOpen, kTagOpenEnd, text, color);
}

System::String* ColorTable::ColorizeAlt(System::String* text, const Color& color)
{
    return TaggedText(u"<color='#", u"'>", text, color);
}
