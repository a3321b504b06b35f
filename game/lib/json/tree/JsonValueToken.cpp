/*
 * Implements the scalar leaf of the token tree: a kind paired with a value, where the value is a
 * boxed object or, for some numbers and booleans, raw bits that are boxed on demand. The factories
 * fix the kind themselves or leave it to InferKind, which SetValue also uses when the class of the
 * value changes. Equality and ordering both end in CompareValues, which picks its rule by kind.
 * WriteTo sends the value to a writer by the same kind, and the raw token at the end carries JSON
 * text that is passed on as it stands.
 */
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/ValueSupport.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/internal/TreeSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Uri.h"

#include <cmath>
#include <cstring>

namespace Json
{
namespace
{
// Compares the exact class, so a boxed enum does not count as its underlying integer; InferKind
// therefore asks for enums separately. Null gives false.
template <class T>
bool HoldsValueOf(System::Object* value)
{
    return value != nullptr && value->GetClass() == Runtime::ClassOf<T>();
}

bool IsText(System::Object* value)
{
    return Runtime::As<System::String>(value) != nullptr;
}

bool IsByteArray(System::Object* value)
{
    return value != nullptr && Runtime::IsInstanceOf(value, Runtime::ClassOf<System::ArrayOf<uint8_t>>());
}

// Gives 0 when neither side is smaller. That would make NaN equal to every number, so
// CompareFloats settles NaN before it calls this.
template <class T>
int32_t OrderOf(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Exact ordering of two decimals: the mantissas brought to one scale in 128 bits (a mantissa
// that would not fit is larger in magnitude than any that does).
int32_t CompareDecimals(const System::Decimal& a, const System::Decimal& b)
{
    using U128 = unsigned __int128;
    // The three 32-bit parts form a 96-bit mantissa, which leaves 32 spare bits for scaling up.
    U128 ma = (static_cast<U128>(a.hi) << 64) | (static_cast<U128>(a.mid) << 32) | a.lo;
    U128 mb = (static_cast<U128>(b.hi) << 64) | (static_cast<U128>(b.mid) << 32) | b.lo;
    // A zero mantissa never counts as negative, so minus zero equals zero.
    const bool negA = a.IsNegative() && ma != 0;
    const bool negB = b.IsNegative() && mb != 0;
    if (negA != negB)
        return negA ? -1 : 1;
    int32_t sa = a.GetScale();
    int32_t sb = b.GetScale();
    // The largest mantissa that can be multiplied by ten without overflowing 128 bits.
    const U128 limit = ~static_cast<U128>(0) / 10;
    int32_t magnitude = 0;
    // The side with the smaller scale is raised to the other's. For 1.5 and 1.49 the mantissas are
    // 15 (scale 1) and 149 (scale 2); 15 becomes 150, which is larger than 149, so the result is
    // 1.
    for (; sa < sb; ++sa)
    {
        if (ma > limit)
        {
            // ma is now above 2^128 / 10, while mb was not scaled and stays below 2^96, so a has
            // the larger magnitude.
            magnitude = 1;
            break;
        }
        ma *= 10;
    }
    // At most one of the two loops does any work, since the first ends with equal scales unless it
    // stopped early or had nothing to do.
    for (; magnitude == 0 && sb < sa; ++sb)
    {
        if (mb > limit)
        {
            magnitude = -1;
            break;
        }
        mb *= 10;
    }
    if (magnitude == 0)
        magnitude = OrderOf(ma, mb);
    // Among negatives the larger magnitude is the smaller number: -1.5 against -1.49 has magnitude
    // 1 and gives -1.
    return negA ? -magnitude : magnitude;
}

// The first differing field decides. The casts make the fields compare as unsigned, so a first
// field with its top bit set sorts after one without it instead of before.
int32_t CompareGuids(const System::Guid& a, const System::Guid& b)
{
    if (a.a != b.a)
        return static_cast<uint32_t>(a.a) < static_cast<uint32_t>(b.a) ? -1 : 1;
    if (a.b != b.b)
        return static_cast<uint16_t>(a.b) < static_cast<uint16_t>(b.b) ? -1 : 1;
    if (a.c != b.c)
        return static_cast<uint16_t>(a.c) < static_cast<uint16_t>(b.c) ? -1 : 1;
    const uint8_t da[8] = {a.d, a.e, a.f, a.g, a.h, a.i, a.j, a.k};
    const uint8_t db[8] = {b.d, b.e, b.f, b.g, b.h, b.i, b.j, b.k};
    for (int32_t i = 0; i < 8; ++i)
        if (da[i] != db[i])
            return da[i] < db[i] ? -1 : 1;
    return 0;
}

// CompareOrdinal promises only a sign, so the result is reduced to -1, 0 or 1 like that of the
// other comparers.
int32_t CompareTexts(System::String* a, System::String* b)
{
    const int32_t order = System::String::CompareOrdinal(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

[[noreturn]] void ThrowMismatch(const char* what)
{
    const std::string message = std::string("Object must be of type ") + what + ".";
    Runtime::ThrowArgument(message.c_str());
}

[[noreturn]] void ThrowKindOutOfRange(JsonTreeKind kind, const char* message)
{
    Runtime::Throw(ValueSupport::MakeArgumentOutOfRange("valueType", Runtime::Box(static_cast<int32_t>(kind)), message));
}
} // namespace

// With the collector's extra byte a value token takes 80 bytes; a field more, or the base token's
// tail not reused, would make it 96.
static_assert(sizeof(void*) != 8 || sizeof(JsonValueToken) <= 72, "a value token fits 72 bytes");

// Without a current kind, a string becomes String and null becomes Null. A class that InferKind
// does not know raises here, so no token is made.
JsonValueToken::JsonValueToken(System::Object* value)
    : m_Held(JsonReaderBase::HeldScalar::None), m_ValueKind(InferKind(std::nullopt, value)), m_Value(value), m_HeldBits(0)
{
}

// Boxes the held bits once and keeps the box. Although const, it changes the token: m_Held becomes
// None, so later calls to WriteTo take the path through the box. The bits must be boxed before
// m_Held is cleared, because m_Held tells how to read them.
System::Object* JsonValueToken::BoxHeld() const
{
    m_Value = JsonReaderBase::BoxHeld(m_Held, m_HeldBits);
    m_Held = JsonReaderBase::HeldScalar::None;
    return m_Value;
}

JsonValueToken* JsonToken::FromPlainValue(bool value)
{
    return JsonValueToken::FromBoolean(value);
}
// Signed integers and unsigned ones up to 32 bits are widened to int64, which holds all their
// values, so equal numbers from these overloads are boxed with the same class.
JsonValueToken* JsonToken::FromPlainValue(int16_t value)
{
    return JsonValueToken::FromInt64(value);
}
JsonValueToken* JsonToken::FromPlainValue(int32_t value)
{
    return JsonValueToken::FromInt64(value);
}
JsonValueToken* JsonToken::FromPlainValue(int64_t value)
{
    return JsonValueToken::FromInt64(value);
}
JsonValueToken* JsonToken::FromPlainValue(uint16_t value)
{
    return JsonValueToken::FromInt64(value);
}
JsonValueToken* JsonToken::FromPlainValue(uint32_t value)
{
    return JsonValueToken::FromInt64(value);
}
// Kept unsigned, because values from 2^63 upwards do not fit int64.
JsonValueToken* JsonToken::FromPlainValue(uint64_t value)
{
    return JsonValueToken::FromUInt64(value);
}
// The float is widened to double, which shows its binary value: 0.1f is stored as about
// 0.10000000149.
JsonValueToken* JsonToken::FromPlainValue(float value)
{
    return JsonValueToken::FromDouble(value);
}
JsonValueToken* JsonToken::FromPlainValue(double value)
{
    return JsonValueToken::FromDouble(value);
}
// The kind is inferred, and a decimal comes out as Float.
JsonValueToken* JsonToken::FromPlainValue(const System::Decimal& value)
{
    return Runtime::New<JsonValueToken>(Runtime::Box(value));
}
JsonValueToken* JsonToken::FromPlainValue(System::DateTime value)
{
    return Runtime::New<JsonValueToken>(Runtime::Box(value), JsonTreeKind::Date);
}
JsonValueToken* JsonToken::FromPlainValue(const System::DateTimeOffset& value)
{
    return Runtime::New<JsonValueToken>(Runtime::Box(value));
}
JsonValueToken* JsonToken::FromPlainValue(System::String* value)
{
    return JsonValueToken::FromText(value);
}
// The kind is inferred here, so a null array gives a Null token, whereas a null string passed to
// FromText keeps the kind String.
JsonValueToken* JsonToken::FromPlainValue(System::ArrayOf<uint8_t>* value)
{
    return Runtime::New<JsonValueToken>(value);
}

JsonValueToken* JsonValueToken::FromInt64(int64_t value)
{
    return Runtime::New<JsonValueToken>(Runtime::Box(value), JsonTreeKind::Integer);
}

JsonValueToken* JsonValueToken::FromUInt64(uint64_t value)
{
    return Runtime::New<JsonValueToken>(Runtime::Box(value), JsonTreeKind::Integer);
}

JsonValueToken* JsonValueToken::FromDouble(double value)
{
    return Runtime::New<JsonValueToken>(Runtime::Box(value), JsonTreeKind::Float);
}

JsonValueToken* JsonValueToken::FromBoolean(bool value)
{
    return Runtime::New<JsonValueToken>(Runtime::Box(value), JsonTreeKind::Boolean);
}

JsonValueToken* JsonValueToken::FromText(System::String* text)
{
    return Runtime::New<JsonValueToken>(text, JsonTreeKind::String);
}

JsonValueToken* JsonValueToken::CreateComment(System::String* text)
{
    return Runtime::New<JsonValueToken>(text, JsonTreeKind::Comment);
}

JsonValueToken* JsonValueToken::CreateNull()
{
    return Runtime::New<JsonValueToken>(nullptr, JsonTreeKind::Null);
}

// Holds a null value just as CreateNull does; only the kind tells them apart. InferKind never
// returns Undefined, so it has to be given here.
JsonValueToken* JsonValueToken::CreateUndefined()
{
    return Runtime::New<JsonValueToken>(nullptr, JsonTreeKind::Undefined);
}

// A comment or raw token whose value goes from null to text keeps its kind; a token of a non-text
// kind, such as Integer, becomes String when given text.
JsonTreeKind JsonValueToken::TextKindFor(std::optional<JsonTreeKind> current)
{
    if (current.has_value() &&
        (*current == JsonTreeKind::Comment || *current == JsonTreeKind::String || *current == JsonTreeKind::Raw))
        return *current;
    return JsonTreeKind::String;
}

// Maps the class of a value to a token kind. The current kind matters only for strings, which
// alone can stand for several kinds. A class outside the list, such as a boxed char, raises an
// argument exception.
JsonTreeKind JsonValueToken::InferKind(std::optional<JsonTreeKind> current, System::Object* value)
{
    if (value == nullptr)
        return JsonTreeKind::Null;
    if (IsText(value))
        return TextKindFor(current);
    Runtime::Class* type = value->GetClass();
    if (type->IsEnum() || HoldsValueOf<int64_t>(value) || HoldsValueOf<int32_t>(value) || HoldsValueOf<int16_t>(value) ||
        HoldsValueOf<int8_t>(value) || HoldsValueOf<uint64_t>(value) || HoldsValueOf<uint32_t>(value) ||
        HoldsValueOf<uint16_t>(value) || HoldsValueOf<uint8_t>(value))
        return JsonTreeKind::Integer;
    if (HoldsValueOf<double>(value) || HoldsValueOf<float>(value) || HoldsValueOf<System::Decimal>(value))
        return JsonTreeKind::Float;
    if (HoldsValueOf<System::DateTime>(value) || HoldsValueOf<System::DateTimeOffset>(value))
        return JsonTreeKind::Date;
    if (IsByteArray(value))
        return JsonTreeKind::Bytes;
    if (HoldsValueOf<bool>(value))
        return JsonTreeKind::Boolean;
    if (HoldsValueOf<System::Guid>(value))
        return JsonTreeKind::Guid;
    if (Runtime::As<JsonUniqueId>(value) != nullptr)
        return JsonTreeKind::UniqueId;
    if (Runtime::As<System::Uri>(value) != nullptr)
        return JsonTreeKind::Uri;
    if (HoldsValueOf<System::TimeSpan>(value))
        return JsonTreeKind::TimeSpan;
    const std::string message = "Could not determine JSON object type for type " + type->GetFullName() + ".";
    Runtime::ThrowArgument(message.c_str());
}

// The kind is worked out again only when the class changes, so storing null in an Undefined token
// leaves it Undefined, while storing null in a String token makes it Null.
void JsonValueToken::SetValue(System::Object* value)
{
    System::Object* current = Value();
    Runtime::Class* before = current == nullptr ? nullptr : current->GetClass();
    Runtime::Class* after = value == nullptr ? nullptr : value->GetClass();
    // InferKind may raise on an unsupported class; it runs before the store, so the old value and
    // kind then stay together.
    if (before != after)
        m_ValueKind = InferKind(m_ValueKind, value);
    m_Value = value;
}

JsonToken* JsonValueToken::Clone()
{
    return Runtime::New<JsonValueToken>(this);
}

System::String* JsonValueToken::ToString()
{
    System::Object* value = Value();
    return value == nullptr ? System::String::NewUtf8("") : TreeSupport::ValueText(value);
}

int32_t JsonValueToken::CompareFloats(System::Object* a, System::Object* b)
{
    const double d1 = System::Convert::ToDouble(a);
    const double d2 = System::Convert::ToDouble(b);
    // Differences below a millionth of the left value count as equal: 1000000 and 1000000.5 differ
    // by 0.5, under the tolerance of 1, and give 0. When the left side is zero the tolerance is
    // zero, and the exact comparison below decides. Two equal infinities also end up there,
    // because their difference is NaN and fails this test.
    if (std::fabs(d1 - d2) < std::fabs(d1) * 1e-6)
        return 0;
    // NaN sorts before every number, and two NaNs are equal, which gives sorting a definite place
    // for them.
    if (std::isnan(d1) || std::isnan(d2))
        return std::isnan(d1) ? (std::isnan(d2) ? 0 : -1) : 1;
    return OrderOf(d1, d2);
}

// Orders two values by the rule of the given kind. CompareTo passes the kind of its own token and
// a right side of any class, so some cases convert b and others check its class and raise. Two
// nulls are equal and a null sorts before anything else, so the cases below can rely on both
// values being present.
int32_t JsonValueToken::CompareValues(JsonTreeKind kind, System::Object* a, System::Object* b)
{
    if (a == b)
        return 0;
    if (a == nullptr)
        return -1;
    if (b == nullptr)
        return 1;
    switch (kind)
    {
    case JsonTreeKind::Comment:
    case JsonTreeKind::String:
    case JsonTreeKind::Raw: return CompareTexts(TreeSupport::ValueText(a), TreeSupport::ValueText(b));
    case JsonTreeKind::Integer:
        // ToInt64 would fail on a uint64 above the int64 range and would round a decimal, so both
        // go through the exact decimal comparison. This test precedes the floating one, so a
        // uint64 against a double is compared as decimals too.
        if (HoldsValueOf<uint64_t>(a) || HoldsValueOf<uint64_t>(b) || HoldsValueOf<System::Decimal>(a) ||
            HoldsValueOf<System::Decimal>(b))
            return CompareDecimals(System::Convert::ToDecimal(a), System::Convert::ToDecimal(b));
        // An integer against a floating number uses the tolerance: 3 and 3.0000001 compare as
        // equal instead of being rounded to int64.
        if (HoldsValueOf<double>(a) || HoldsValueOf<double>(b) || HoldsValueOf<float>(a) || HoldsValueOf<float>(b))
            return CompareFloats(a, b);
        return OrderOf(System::Convert::ToInt64(a), System::Convert::ToInt64(b));
    // Decimals also take this path, so they are compared as doubles and with the tolerance.
    case JsonTreeKind::Float: return CompareFloats(a, b);
    case JsonTreeKind::Boolean: return OrderOf(System::Convert::ToBoolean(a), System::Convert::ToBoolean(b));
    case JsonTreeKind::Date:
        // The class of the left value chooses the rule. A DateTime compares plain ticks, with the
        // right side converted and no time zone taken into account. A DateTimeOffset needs another
        // one on the right and compares instants, so 12:00 +02:00 equals 10:00 +00:00.
        if (HoldsValueOf<System::DateTime>(a))
            return OrderOf(System::Convert::ToDateTime(a).GetTicks(), System::Convert::ToDateTime(b).GetTicks());
        if (!HoldsValueOf<System::DateTimeOffset>(b))
            ThrowMismatch("DateTimeOffset");
        return OrderOf(Runtime::Unbox<System::DateTimeOffset>(a).GetUtcTicks(),
                       Runtime::Unbox<System::DateTimeOffset>(b).GetUtcTicks());
    case JsonTreeKind::Bytes:
        // The right side is checked first, so a wrong argument raises even if the left value is no
        // byte array either.
        if (!IsByteArray(b))
            ThrowMismatch("byte[]");
        if (!IsByteArray(a))
            return -1;
        return ValueSupport::CompareBytes(static_cast<System::ArrayOf<uint8_t>*>(a), static_cast<System::ArrayOf<uint8_t>*>(b));
    case JsonTreeKind::Guid:
        if (!HoldsValueOf<System::Guid>(b))
            ThrowMismatch("Guid");
        return CompareGuids(Runtime::Unbox<System::Guid>(a), Runtime::Unbox<System::Guid>(b));
    case JsonTreeKind::Uri:
        if (Runtime::As<System::Uri>(b) == nullptr)
            ThrowMismatch("Uri");
        // Compared as ordinal text, so letter case counts.
        return CompareTexts(Runtime::Cast<System::Uri>(a)->ToString(), TreeSupport::ValueText(b));
    case JsonTreeKind::TimeSpan:
        if (!HoldsValueOf<System::TimeSpan>(b))
            ThrowMismatch("TimeSpan");
        return OrderOf(Runtime::Unbox<System::TimeSpan>(a).GetTicks(), Runtime::Unbox<System::TimeSpan>(b).GetTicks());
    case JsonTreeKind::UniqueId:
        if (Runtime::As<JsonUniqueId>(b) == nullptr)
            ThrowMismatch("Guid");
        return CompareTexts(Runtime::Cast<JsonUniqueId>(a)->ToString(), TreeSupport::ValueText(b));
    default:
    {
        const std::string message = std::string("Unexpected value type: ") + TreeSupport::TreeKindName(kind) + ".";
        ThrowKindOutOfRange(kind, message.c_str());
    }
    }
}

bool JsonValueToken::ValuesEqual(JsonValueToken* x, JsonValueToken* y)
{
    if (x == y)
        return true;
    // Kinds must match before values are looked at. Integer 1 and Float 1.0 are therefore unequal
    // here, although CompareTo gives 0 for them.
    return x->m_ValueKind == y->m_ValueKind && CompareValues(x->m_ValueKind, x->Value(), y->Value()) == 0;
}

bool JsonValueToken::DeepEquals(JsonToken* other)
{
    JsonValueToken* value = Runtime::As<JsonValueToken>(other);
    return value != nullptr && ValuesEqual(this, value);
}

bool JsonValueToken::Equals(JsonValueToken* other)
{
    return other != nullptr && ValuesEqual(this, other);
}

bool JsonValueToken::Equals(System::Object* other)
{
    if (other == nullptr)
        return false;
    if (JsonValueToken* value = Runtime::As<JsonValueToken>(other))
        return Equals(value);
    // Only objects that are not value tokens get here, so a plain boxed 5 does not equal a token
    // holding 5; CompareTo does accept plain values.
    return other == this;
}

int32_t JsonValueToken::GetHashCode()
{
    System::Object* value = Value();
    return value == nullptr ? 0 : value->GetHashCode();
}

// Mixes in the kind, which GetHashCode leaves out, so Null and Undefined hash apart although both
// have a null value.
int32_t JsonValueToken::DeepHash()
{
    return GetHashCode() ^ static_cast<int32_t>(m_ValueKind);
}

// Accepts a token or a plain value; a token is unwrapped first. The kind of this token alone picks
// the rule: Integer 10 against the string "9" converts the string to 9 and gives 1.
int32_t JsonValueToken::CompareTo(System::Object* other)
{
    if (other == nullptr)
        return 1;
    if (JsonValueToken* value = Runtime::As<JsonValueToken>(other))
        other = value->Value();
    return CompareValues(m_ValueKind, Value(), other);
}

void JsonValueToken::WriteTo(JsonWriterBase* writer)
{
    // A held number or boolean is written from its bits (what its box would give).
    if (m_Held == JsonReaderBase::HeldScalar::Int64 && m_ValueKind == JsonTreeKind::Integer)
        return writer->WriteValue(static_cast<int64_t>(m_HeldBits));
    // The bits are the double's own representation, so they are copied, not converted as a number.
    if (m_Held == JsonReaderBase::HeldScalar::Double && m_ValueKind == JsonTreeKind::Float)
    {
        double real;
        std::memcpy(&real, &m_HeldBits, sizeof(real));
        return writer->WriteValue(real);
    }
    if (m_Held == JsonReaderBase::HeldScalar::Boolean && m_ValueKind == JsonTreeKind::Boolean)
        return writer->WriteValue(m_HeldBits != 0);
    System::Object* const value = Value();
    switch (m_ValueKind)
    {
    case JsonTreeKind::Null: writer->WriteNull(); return;
    case JsonTreeKind::Undefined: writer->WriteUndefined(); return;
    case JsonTreeKind::Raw:
        // A raw token without text writes nothing at all, not even a null.
        if (value != nullptr)
            writer->WriteRawJson(TreeSupport::ValueText(value));
        return;
    case JsonTreeKind::Comment: writer->WriteComment(value == nullptr ? nullptr : TreeSupport::ValueText(value)); return;
    case JsonTreeKind::Integer: writer->WriteValue(System::Convert::ToInt64(value)); return;
    case JsonTreeKind::Float: writer->WriteValue(System::Convert::ToDouble(value)); return;
    case JsonTreeKind::String:
    // These kinds are written as their text, so the writer receives a string and the original type
    // is not passed on.
    case JsonTreeKind::Guid:
    case JsonTreeKind::Uri:
    case JsonTreeKind::TimeSpan: writer->WriteValue(value == nullptr ? nullptr : TreeSupport::ValueText(value)); return;
    case JsonTreeKind::Boolean: writer->WriteValue(System::Convert::ToBoolean(value)); return;
    case JsonTreeKind::Date:
        // Kept apart from DateTime so that the offset reaches the writer.
        if (HoldsValueOf<System::DateTimeOffset>(value))
            writer->WriteValue(Runtime::Unbox<System::DateTimeOffset>(value));
        else
            writer->WriteValue(System::Convert::ToDateTime(value));
        return;
    case JsonTreeKind::Bytes:
        // The static_cast below checks nothing at run time, so a foreign object has to be stopped
        // here. Null passes and is handed on as a null array.
        if (value != nullptr && !IsByteArray(value))
            Runtime::ThrowInvalidCast();
        writer->WriteValue(static_cast<System::ArrayOf<uint8_t>*>(value));
        return;
    default: ThrowKindOutOfRange(m_ValueKind, "Unexpected token type.");
    }
}

// ---- raw JSON text ----

JsonRawToken::JsonRawToken(System::String* text) : JsonValueToken(text, JsonTreeKind::Raw) {}

// Overridden so that the copy is a raw token again; the base version would create a plain value
// token.
JsonToken* JsonRawToken::Clone()
{
    return Runtime::New<JsonRawToken>(this);
}

// Copies JSON from the reader into a text sink and wraps the result, so the content is kept as
// text and no child tokens are built. If copying fails, the emitter and sink are closed and the
// exception goes on to the caller.
JsonRawToken* JsonRawToken::FromReader(JsonReaderBase* reader)
{
    System::IO::StringWriter* sink = TextKit::NewInvariantWriter(64);
    JsonTextEmitter* emitter = Runtime::New<JsonTextEmitter>(sink);
    try
    {
        emitter->CopyFrom(reader);
    }
    catch (...)
    {
        emitter->Close();
        sink->Close();
        throw;
    }
    // Flushing comes before ToString so that text still waiting in the emitter is included.
    emitter->Flush();
    System::String* text = sink->ToString();
    emitter->Close();
    sink->Close();
    return Runtime::New<JsonRawToken>(text);
}
} // namespace Json
