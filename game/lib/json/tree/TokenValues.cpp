/*
 * Takes a plain value out of a token in two stages: the token's kind is first tested against what
 * the target accepts, then the held object is unboxed, cast or converted. A member is replaced by
 * its value before the test. PlainValue and OptionalValue share the compile-time choices made from
 * the target type and differ in how they treat null. The ValueAs specialisations at the end are
 * thin entries to them, except for strings and byte arrays, which are pointers and handle null
 * themselves.
 */
#include "game/lib/json/tree/TokenValues.h"

#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/internal/TreeSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/String.h"

#include <limits>

namespace Json
{
namespace
{
enum class KindTest
{
    Boolean,
    Integer,
    Float,
    Date,
    Text,
    Bytes,
};

// Null and Undefined pass for optional targets, and also for text and bytes, whose result can be a
// null pointer. So a Null token read as int32_t is refused, while as std::optional<int32_t> or
// System::String* it is accepted.
bool Accepts(KindTest test, JsonTreeKind kind, bool optional)
{
    if ((optional || test == KindTest::Text || test == KindTest::Bytes) &&
        (kind == JsonTreeKind::Null || kind == JsonTreeKind::Undefined))
        return true;
    switch (test)
    {
    case KindTest::Boolean: return kind == JsonTreeKind::Boolean;
    case KindTest::Integer: return kind == JsonTreeKind::Integer;
    // Works one way only: an Integer token 3 can be read as a double, but a Float token 3.5 is
    // refused for int32_t and not rounded.
    case KindTest::Float: return kind == JsonTreeKind::Float || kind == JsonTreeKind::Integer;
    case KindTest::Date: return kind == JsonTreeKind::Date;
    case KindTest::Text:
        return kind == JsonTreeKind::String || kind == JsonTreeKind::Comment || kind == JsonTreeKind::Raw;
    case KindTest::Bytes: return kind == JsonTreeKind::Bytes;
    }
    return false;
}

// A null token raises here, so a caller that takes null as no value must test for it first. The
// result is null when the token, or the member's value, is not a value token.
JsonValueToken* AsValueToken(JsonToken* token)
{
    if (token == nullptr)
        Runtime::ThrowArgumentNull("value");
    if (JsonPropertyToken* member = Runtime::As<JsonPropertyToken>(token))
        token = member->Value();
    return Runtime::As<JsonValueToken>(token);
}

// The checked value token for a target; raises ArgumentException on a kind the target refuses.
JsonValueToken* Checked(JsonToken* token, KindTest test, bool optional, const char* target)
{
    JsonValueToken* value = AsValueToken(token);
    // The first test covers objects, arrays and members without a usable value. KindName gets the
    // token as passed in and unwraps a member itself, so the message names the kind of the
    // member's value.
    if (value == nullptr || !Accepts(test, value->Kind(), optional))
    {
        const std::string message =
            std::string("Can not convert ") + TokenValues::KindName(token) + " to " + target + ".";
        Runtime::ThrowArgument(message.c_str());
    }
    return value;
}

// Wants exactly the class of T: a boxed int32_t read as int64_t raises instead of being widened,
// and a Date token that holds a DateTimeOffset can't be read as a DateTime.
template <class T>
T TakenUnchanged(System::Object* stored)
{
    if (stored == nullptr || stored->GetClass() != Runtime::ClassOf<T>())
        Runtime::ThrowInvalidCast();
    return Runtime::Unbox<T>(stored);
}

template <class T>
T ConvertedNumber(System::Object* stored)
{
    // Reached from PlainValue when an accepted token holds null; OptionalValue has returned by
    // then.
    if (stored == nullptr)
        return T{};
    // uint64_t has a branch of its own because its upper half does not fit the int64_t that the
    // narrower integers pass through.
    if constexpr (std::is_same_v<T, double>)
        return System::Convert::ToDouble(stored);
    else if constexpr (std::is_same_v<T, float>)
        return static_cast<float>(System::Convert::ToDouble(stored));
    else if constexpr (std::is_same_v<T, System::Decimal>)
        return System::Convert::ToDecimal(stored);
    else if constexpr (std::is_same_v<T, uint64_t>)
        return System::Convert::ToUInt64(stored);
    else
    {
        const int64_t wide = System::Convert::ToInt64(stored);
        // The lower bound is compared signed and the upper one unsigned, the latter only for
        // positive values, so that no negative number turns into a large one. For uint16_t, -1
        // fails the first test and 70000 the second, as it is above 65535; for int16_t, -32768
        // passes.
        if (wide < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (wide > 0 && static_cast<uint64_t>(wide) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            Runtime::ThrowOverflow("Value was either too large or too small for the target type.");
        return static_cast<T>(wide);
    }
}

// Types not named here are tested as integers, so a new target of another sort needs its own
// branch.
template <class T>
constexpr KindTest TestFor()
{
    if constexpr (std::is_same_v<T, bool>)
        return KindTest::Boolean;
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, System::Decimal>)
        return KindTest::Float;
    else if constexpr (std::is_same_v<T, System::DateTime> || std::is_same_v<T, System::DateTimeOffset>)
        return KindTest::Date;
    else
        return KindTest::Integer;
}

// Used in the error text only. The last branch takes whatever is left, so a new target must be
// named above it.
template <class T>
const char* TargetName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<T, uint64_t>)
        return "UInt64";
    else if constexpr (std::is_same_v<T, uint32_t>)
        return "UInt32";
    else if constexpr (std::is_same_v<T, uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else if constexpr (std::is_same_v<T, System::Decimal>)
        return "Decimal";
    else if constexpr (std::is_same_v<T, System::DateTime>)
        return "DateTime";
    else
        return "DateTimeOffset";
}

// Booleans, 64-bit signed integers and dates are taken unchanged; other numbers converted.
template <class T>
constexpr bool kTakenUnchanged = std::is_same_v<T, bool> || std::is_same_v<T, int64_t> ||
                                 std::is_same_v<T, System::DateTime> || std::is_same_v<T, System::DateTimeOffset>;

template <class T>
T PlainValue(JsonToken* token)
{
    // With optional false a Null or Undefined token raises ArgumentException here for these
    // targets.
    JsonValueToken* value = Checked(token, TestFor<T>(), false, TargetName<T>());
    if constexpr (kTakenUnchanged<T>)
        return TakenUnchanged<T>(value->Value());
    else
        return ConvertedNumber<T>(value->Value());
}

template <class T>
std::optional<T> OptionalValue(JsonToken* token)
{
    // Tested before Checked, which raises on a null token.
    if (token == nullptr)
        return std::nullopt;
    JsonValueToken* value = Checked(token, TestFor<T>(), true, TargetName<T>());
    // Null tokens pass the kind test, so a held null must be caught here: TakenUnchanged would
    // raise on it and ConvertedNumber would turn it into 0.
    if (value->Value() == nullptr)
        return std::nullopt;
    if constexpr (kTakenUnchanged<T>)
        return TakenUnchanged<T>(value->Value());
    else
        return ConvertedNumber<T>(value->Value());
}
} // namespace

const char* TokenValues::KindName(JsonToken* token)
{
    if (token == nullptr)
        Runtime::ThrowArgumentNull("token");
    if (JsonPropertyToken* member = Runtime::As<JsonPropertyToken>(token))
        token = member->Value();
    // Null at this point means a member that holds no value, since a null argument has raised
    // above.
    return token == nullptr ? "an empty member" : TreeSupport::TreeKindName(token->Kind());
}

template <>
System::String* TokenValues::ValueAs<System::String*>(JsonToken* token)
{
    if (token == nullptr)
        return nullptr;
    // Passing false for optional still lets Null and Undefined through, because Accepts admits
    // them for text.
    JsonValueToken* value = Checked(token, KindTest::Text, false, "String");
    if (value->Value() == nullptr)
        return nullptr;
    // Cast, not converted: a held object that is no string is not formatted into one.
    return Runtime::Cast<System::String>(value->Value());
}

template <>
System::ArrayOf<uint8_t>* TokenValues::ValueAs<System::ArrayOf<uint8_t>*>(JsonToken* token)
{
    // Unlike the string target, a null token raises here, while a Null token still gives a null
    // array.
    JsonValueToken* value = Checked(token, KindTest::Bytes, false, "byte array");
    if (value->Value() == nullptr)
        return nullptr;
    return Runtime::Cast<System::ArrayOf<uint8_t>>(value->Value());
}

// Defines the plain and the optional form of one target together. ValueAs has no general body in
// the header, so a type without a specialisation here compiles at the caller but fails to link.
#define NUVRA_TOKEN_VALUE_TARGET(Type)                                                   \
    template <>                                                                          \
    Type TokenValues::ValueAs<Type>(JsonToken * token)                                   \
    {                                                                                    \
        return PlainValue<Type>(token);                                                  \
    }                                                                                    \
    template <>                                                                          \
    std::optional<Type> TokenValues::ValueAs<std::optional<Type>>(JsonToken * token)     \
    {                                                                                    \
        return OptionalValue<Type>(token);                                               \
    }
NUVRA_TOKEN_VALUE_TARGET(bool)
NUVRA_TOKEN_VALUE_TARGET(int64_t)
NUVRA_TOKEN_VALUE_TARGET(int32_t)
NUVRA_TOKEN_VALUE_TARGET(int16_t)
NUVRA_TOKEN_VALUE_TARGET(uint64_t)
NUVRA_TOKEN_VALUE_TARGET(uint32_t)
NUVRA_TOKEN_VALUE_TARGET(uint16_t)
NUVRA_TOKEN_VALUE_TARGET(float)
NUVRA_TOKEN_VALUE_TARGET(double)
NUVRA_TOKEN_VALUE_TARGET(System::Decimal)
NUVRA_TOKEN_VALUE_TARGET(System::DateTime)
NUVRA_TOKEN_VALUE_TARGET(System::DateTimeOffset)
#undef NUVRA_TOKEN_VALUE_TARGET
} // namespace Json
