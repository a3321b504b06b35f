// ItemTextParts: the small text helpers the item record's texts are built from (internal to the
// items feature): concatenation, the colours of item texts, positional formats and the fixed
// format texts of the attribute description. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <initializer_list>

namespace System
{
class String;
}

namespace ItemText
{
struct Rgba
{
    uint8_t r, g, b, a;
};

inline constexpr Rgba kBrown{64, 32, 10, 255};
inline constexpr Rgba kPaleGreen{168, 255, 185, 255};
inline constexpr Rgba kGreen{146, 231, 63, 255};
inline constexpr Rgba kRed{187, 0, 0, 255};
inline constexpr Rgba kGold{255, 226, 80, 255};

// The fixed formats (positional placeholders as the class library's composite formatting).
inline constexpr char kValueFormat[] = "+{0}";
inline constexpr char kPercentFormat[] = "+{0}%";
inline constexpr char kNameValueLineFormat[] = "{0} {1}\n";
inline constexpr char kNameValueBonusLineFormat[] = "{0} {1} {2}\n";
inline constexpr char kRangeFormat[] = "{1}~{0}";
inline constexpr char kTenthsRangeFormat[] = "{1}%~{0}%";
inline constexpr char kHeaderLineFormat[] = "{0}\n";
inline constexpr char16_t kLineSeparator = u'\n';
inline constexpr char kValueBonusSeparator[] = " ";
inline constexpr char kSetValuePrefix[] = " +";
inline constexpr char kSetPercentSuffix[] = "%";

System::String* Empty();
System::String* Utf8(const char* text);
System::String* Cat(std::initializer_list<System::String*> parts);
System::String* Separator();
// The text in the colour tag of the 8-bit colour (channels divided by 255).
System::String* Colorize(System::String* text, Rgba color);
System::String* Format(const char* format, std::initializer_list<System::Object*> args);
// The text of a text id with the arguments in its positional placeholders.
System::String* FormatText(uint32_t id, std::initializer_list<System::Object*> args);
// TextUtil::GetText of the id with no arguments.
System::String* Text(uint32_t id);
System::String* Decimal(int64_t value);
System::Object* BoxFloat(float value);
System::Object* BoxByte(uint8_t value);
System::Object* BoxText(System::String* text);
} // namespace ItemText
