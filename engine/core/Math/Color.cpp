/*
 * Converts colours between float and byte channels and between gamma and linear space, parses
 * colour text, and answers which colour space is active. The conversions work channel by channel
 * on values alone, and the ColorRGBAf versions apply the scalar function to r, g and b. The colour
 * space answer depends on two function pointers shared by the whole process, which the two setters
 * replace and GetActiveColorSpace consults in a fixed order.
 */
#include "engine/core/Math/Color.h"
#include "engine/core/Math/ColorSpaceQuery.h"

#include "engine/core/Utilities/HexUtilities.h"
#include "engine/core/Utilities/StringUtilities.h"

#include <cmath>
#include <cstring>

namespace
{
uint8_t UnitFloatToByte(float v)
{
    // Written as a negated comparison so that NaN, which fails every ordered comparison, also
    // returns 0 and never reaches the cast.
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, where
    // plain truncation would give 127.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct NamedColor
{
    const char* name;
    uint8_t r, g, b;
};

constexpr NamedColor kNamedColors[] = {
    {"red", 0xff, 0x00, 0x00},       {"cyan", 0x00, 0xff, 0xff},   {"blue", 0x00, 0x00, 0xff},
    {"darkblue", 0x00, 0x00, 0xa0},  {"lightblue", 0xad, 0xd8, 0xe6}, {"purple", 0x80, 0x00, 0x80},
    {"yellow", 0xff, 0xff, 0x00},    {"lime", 0x00, 0xff, 0x00},   {"fuchsia", 0xff, 0x00, 0xff},
    {"white", 0xff, 0xff, 0xff},     {"silver", 0xc0, 0xc0, 0xc0}, {"grey", 0x80, 0x80, 0x80},
    {"black", 0x00, 0x00, 0x00},     {"orange", 0xff, 0xa5, 0x00}, {"brown", 0xa5, 0x2a, 0x2a},
    {"maroon", 0x80, 0x00, 0x00},    {"green", 0x00, 0x80, 0x00},  {"olive", 0x80, 0x80, 0x00},
    {"navy", 0x00, 0x00, 0x80},      {"teal", 0x00, 0x80, 0x80},   {"aqua", 0x00, 0xff, 0xff},
    {"magenta", 0xff, 0x00, 0xff},
};

ActiveColorSpaceQuery gActiveColorSpaceQuery = nullptr;
ActiveColorSpaceQuery gSettingsColorSpaceQuery = nullptr;
} // namespace

ColorRGBA32::ColorRGBA32(const ColorRGBAf& c)
    : r(UnitFloatToByte(c.r)), g(UnitFloatToByte(c.g)), b(UnitFloatToByte(c.b)), a(UnitFloatToByte(c.a))
{
}

ColorRGBAf ColorRGBA32::ToColorRGBAf() const
{
    return ColorRGBAf(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    // From 1 upwards a plain power takes over. Both formulas give 1 at exactly 1, so the curve has
    // no jump there.
    return std::pow(value, 2.2f);
}

ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color)
{
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

float LinearToGammaSpace(float value)
{
    // Negative input stops here, because a later pow with a negative base and a fractional
    // exponent would give NaN.
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * std::pow(value, 0.41666f) - 0.055f;
    return std::pow(value, 0.45454547f);
}

ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color)
{
    return ColorRGBAf(LinearToGammaSpace(color.r), LinearToGammaSpace(color.g), LinearToGammaSpace(color.b), color.a);
}

bool ParseColorString(const char* text, ColorRGBA32& out)
{
    // Set before any check, so that each early return below leaves this default in place.
    out = ColorRGBA32(255, 255, 255, 255);
    if (text == nullptr)
        return false;

    if (text[0] != '#')
    {
        for (const NamedColor& named : kNamedColors)
        {
            // The whole text has to match a name; surrounding spaces or trailing characters make
            // it fail.
            if (StrICmp(text, named.name) == 0)
            {
                out = ColorRGBA32(named.r, named.g, named.b, 255);
                return true;
            }
        }
        return false;
    }

    const size_t length = std::strlen(text);
    // Nine characters are '#' plus eight digits, exactly what the digits buffer holds.
    if (length > 9)
        return false;
    for (size_t i = 1; i < length; ++i)
    {
        if (!IsHexDigit(text[i]))
            return false;
    }

    // "#RGB" and "#RGBA" double each digit into the long forms.
    char digits[8];
    size_t digitCount;
    if (length == 4 || length == 5)
    {
        // For "#f80" the length is 4, so digitCount is 6 and the loop writes "ff8800".
        digitCount = (length - 1) * 2;
        for (size_t i = 1; i < length; ++i)
            digits[(i - 1) * 2] = digits[(i - 1) * 2 + 1] = text[i];
    }
    else if (length == 7 || length == 9)
    {
        digitCount = length - 1;
        std::memcpy(digits, text + 1, digitCount);
    }
    else
    {
        return false;
    }

    // Alpha starts at 255 because six digits fill three bytes and leave the fourth alone; eight
    // digits overwrite it.
    uint8_t channels[4] = {0, 0, 0, 255};
    HexToBytes(digits, digitCount / 2, channels);
    out = ColorRGBA32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

int GetActiveColorSpace()
{
    // An installed query wins over the settings' query, and setting it back to null uncovers the
    // settings' answer again.
    if (gActiveColorSpaceQuery != nullptr)
        return gActiveColorSpaceQuery();
    return gSettingsColorSpaceQuery != nullptr ? gSettingsColorSpaceQuery() : kUninitializedColorSpace;
}

void SetSettingsColorSpaceQuery(ActiveColorSpaceQuery query)
{
    gSettingsColorSpaceQuery = query;
}

void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query)
{
    gActiveColorSpaceQuery = query;
}
