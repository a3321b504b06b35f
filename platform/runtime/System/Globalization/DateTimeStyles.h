// System::Globalization::DateTimeStyles: how date texts are read, as the class library numbers
// the flags. White-space flags let spaces and tabs stand before, after or inside the text;
// AdjustToUniversal gives the result in UTC; AssumeLocal and AssumeUniversal say what a text
// without a zone designator means (otherwise its clock value is unspecified); RoundtripKind
// keeps the kind the text names ("Z" gives UTC).
#pragma once

#include <cstdint>

namespace System::Globalization
{
enum DateTimeStyles : int32_t
{
    kDateTimeStylesNone = 0,
    kAllowLeadingWhite = 1,
    kAllowTrailingWhite = 2,
    kAllowInnerWhite = 4,
    kAllowWhiteSpaces = 7,
    kNoCurrentDateDefault = 8,
    kAdjustToUniversal = 16,
    kAssumeLocal = 32,
    kAssumeUniversal = 64,
    kRoundtripKind = 128,
};
} // namespace System::Globalization
