// TokenValues: plain values taken out of value tokens (a member stands for its value). The
// token's kind decides whether a target accepts it (a String token holding "12" is no integer):
// a wrong kind raises ArgumentException naming the kind; values taken unchanged must have
// exactly the target's type (InvalidCastException otherwise); converted numbers outside the
// target's range raise OverflowException. Optional targets give no value for a missing token
// and for Null and Undefined tokens. Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>

namespace System
{
class String;
struct DateTime;
struct DateTimeOffset;
struct Decimal;
template <class T>
class ArrayOf;
} // namespace System

namespace Json
{
class JsonToken;

class TokenValues
{
public:
    // T is bool, a 16/32/64-bit signed or unsigned integer, float, double, System::Decimal,
    // System::DateTime, System::DateTimeOffset (each also as std::optional), System::String*
    // or System::ArrayOf<uint8_t>*.
    template <class T>
    static T ValueAs(JsonToken* token);

    // The name of the kind of the token (of a member's value).
    static const char* KindName(JsonToken* token);
};
} // namespace Json
