// Culture-invariant number formatting and parsing of the managed primitives, as the class
// library of the era does it: double formats with 15 significant digits ("G15") and float with
// 7 ("G7"); "R" gives the 15 (float: 7) digit form when it parses back to the same value and
// the 17 (float: 9) digit form otherwise; the standard formats D, E, F, G, N, P and X take an
// optional precision of up to two digits ("N0", "X8", "E3"). Doubles are first reduced to 15
// significant digits (floats to 7) and then rounded half away from zero to the format, so
// 2.675 with "F2" gives "2.68". The invariant symbols: '-' sign, '.' decimal point, ',' group
// separator, "NaN", "Infinity", "-Infinity", percent as "n %". An unknown or misplaced
// specifier raises FormatException ("Format specifier was invalid."). Parsing accepts
// surrounding white space, a leading sign, ',' groups in the integer part of doubles and an
// exponent; bad text raises FormatException ("Input string was not in a correct format."),
// out-of-range values OverflowException, null ArgumentNullException. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace System
{
class Object;
class String;

class Number
{
public:
    // ASCII results; format is the managed format string as UTF-8 (null or "" for "G").
    static std::string FormatInt32(int32_t value, const char* format = nullptr);
    static std::string FormatUInt32(uint32_t value, const char* format = nullptr);
    static std::string FormatInt64(int64_t value, const char* format = nullptr);
    static std::string FormatUInt64(uint64_t value, const char* format = nullptr);
    static std::string FormatDouble(double value, const char* format = nullptr);
    static std::string FormatSingle(float value, const char* format = nullptr);

    // Managed-string forms of the same.
    static String* ToString(int32_t value, const String* format = nullptr);
    static String* ToString(int64_t value, const String* format = nullptr);
    static String* ToString(double value, const String* format = nullptr);
    static String* ToString(float value, const String* format = nullptr);

    // The text of a boxed primitive (bool "True"/"False", char, integers, float, double) with a
    // format; null for other objects. Installed as the runtime's box formatter.
    static String* FormatBoxed(Object* box, const String* format);

    static int32_t ParseInt32(const String* text);
    static int64_t ParseInt64(const String* text);
    static double ParseDouble(const String* text);
    static float ParseSingle(const String* text);
    // False (result 0) instead of raising.
    static bool TryParseInt32(const String* text, int32_t& result);
    static bool TryParseInt64(const String* text, int64_t& result);
    static bool TryParseDouble(const String* text, double& result);
    static bool TryParseSingle(const String* text, float& result);

    // UTF-8 forms for engine callers.
    static bool TryParseInt64(const std::string& text, int64_t& result, bool& overflow);
    static bool TryParseDouble(const std::string& text, double& result, bool& overflow);
};
} // namespace System
