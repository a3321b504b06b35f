/*
 * Turns values into message text, compares boxed values with some tolerance for differing numeric
 * types, orders byte arrays, splits prefixed names and lists enumeration members. The type-code
 * and enumeration checks in the unnamed namespace decide which path SameValue takes and guard both
 * listing functions. MakeArgumentOutOfRange builds the error that ToXmlDateMode throws. Nothing is
 * kept between calls, so they may come in any order.
 */
#include "game/lib/json/ValueSupport.h"

#include "game/lib/json/TextKit.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>

namespace Json
{
namespace
{
bool IsIntegerCode(System::TypeCode code)
{
    // Relies on TypeCode numbering the integer kinds consecutively, SByte to UInt64; Char lies
    // just below the range and Single just above it.
    return code >= System::TypeCode::SByte && code <= System::TypeCode::UInt64;
}

bool IsFloatingCode(System::TypeCode code)
{
    return code == System::TypeCode::Single || code == System::TypeCode::Double || code == System::TypeCode::Decimal;
}

void RequireEnumeration(const Runtime::Class* enumType)
{
    if (enumType == nullptr)
        Runtime::ThrowArgumentNull("enumType");
    if (!enumType->IsEnum())
        Runtime::Throw(Runtime::New<System::ArgumentException>(TextKit::FormatText(
            "Type '{0}' is not an enum.", {System::String::NewUtf8(enumType->GetFullName().c_str())})));
}

bool IsIntegerValue(System::Object* value)
{
    // An enumeration reports the type code of its underlying integer, so without the class test a
    // boxed enumeration member would equal a plain number. The value must not be null; SameValue
    // rules that out first.
    return !Runtime::GetObjectClass(value)->IsEnum() && IsIntegerCode(System::Convert::GetTypeCode(value));
}
} // namespace

System::String* ValueSupport::ToValueText(System::Object* value)
{
    if (value == nullptr)
        return System::String::NewUtf8("{null}");
    if (Runtime::GetObjectClass(value) == Runtime::ClassOf<System::String>())
        return System::StringFormatter::Concat(
            {System::String::NewUtf8("'"), static_cast<System::String*>(value), System::String::NewUtf8("'")});
    return System::Convert::IsConvertible(value) ? System::Convert::ToString(value) : value->ToString();
}

bool ValueSupport::SameValue(System::Object* a, System::Object* b)
{
    if (a == nullptr && b == nullptr)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    // Within one class Equals decides alone, so two Doubles get no tolerance; the numeric rules
    // below serve only values of different classes.
    if (Runtime::GetObjectClass(a) == Runtime::GetObjectClass(b))
        return a->Equals(b);
    // Decimal holds every signed and unsigned 64-bit integer exactly, so Int64 -1 and the largest
    // UInt64 stay different, which a cast to a common 64-bit type would not ensure.
    if (IsIntegerValue(a) && IsIntegerValue(b))
        return System::Convert::ToDecimal(a) == System::Convert::ToDecimal(b);
    const System::TypeCode codeA = System::Convert::GetTypeCode(a);
    const System::TypeCode codeB = System::Convert::GetTypeCode(b);
    if (IsFloatingCode(codeA) && IsFloatingCode(codeB))
    {
        const double x = System::Convert::ToDouble(a);
        const double y = System::Convert::ToDouble(b);
        // The tolerance is relative to a: for 1000 it is 0.001, so 1000.0005 matches. The exact
        // test is needed for two zeros, where 0 < 0 fails, and for equal infinities, whose
        // difference is not a number.
        return x == y || std::fabs(x - y) < 1e-6 * std::fabs(x);
    }
    // An integer never equals a floating value here: Int32 1 against Double 1.0 ends up false.
    return false;
}

int32_t ValueSupport::CompareBytes(System::ArrayOf<uint8_t>* a, System::ArrayOf<uint8_t>* b)
{
    if (a == nullptr || b == nullptr)
        Runtime::ThrowNullReference();
    // Length outranks content: {9} sorts before {1, 0}.
    if (a->GetLength() != b->GetLength())
        return a->GetLength() < b->GetLength() ? -1 : 1;
    for (int32_t i = 0; i < a->GetLength(); ++i)
        if ((*a)[i] != (*b)[i])
            return (*a)[i] < (*b)[i] ? -1 : 1;
    return 0;
}

void ValueSupport::SplitQualifiedName(System::String* qualifiedName, System::String*& prefix,
                                      System::String*& localName)
{
    if (qualifiedName == nullptr)
        Runtime::ThrowNullReference();
    const int32_t colon = System::StringFormatter::IndexOf(qualifiedName, u':');
    // A missing, leading or trailing colon means no prefix, so "name", ":name" and "name:" come
    // back whole as the local name. For "a:b" the colon is at 1 and the parts are "a" and "b".
    if (colon <= 0 || colon == qualifiedName->GetLength() - 1)
    {
        prefix = nullptr;
        localName = qualifiedName;
        return;
    }
    prefix = qualifiedName->Substring(0, colon);
    localName = qualifiedName->Substring(colon + 1, qualifiedName->GetLength() - colon - 1);
}

System::String* ValueSupport::PrefixOf(System::String* qualifiedName)
{
    System::String* prefix = nullptr;
    System::String* localName = nullptr;
    SplitQualifiedName(qualifiedName, prefix, localName);
    return prefix;
}

int32_t ValueSupport::ToXmlDateMode(int32_t kind)
{
    // The two enumerations number the kinds in opposite order: unspecified is 0 here but 2 in the
    // result, local the reverse, and UTC is 1 in both.
    switch (kind)
    {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    default:
        Runtime::Throw(MakeArgumentOutOfRange("kind", Runtime::Box(kind), "Unexpected DateTimeKind value."));
    }
}

System::ArgumentOutOfRangeException* ValueSupport::MakeArgumentOutOfRange(const char* paramName,
                                                                          System::Object* actualValue,
                                                                          const char* message)
{
    System::String* text = TextKit::FormatText("{0}\nActual value was {1}.",
                                               {System::String::NewUtf8(message), actualValue});
    return Runtime::New<System::ArgumentOutOfRangeException>(System::String::NewUtf8(paramName), text);
}
System::Collections::Generic::List<System::Object*>* EnumSupport::MemberValues(const Runtime::Class* enumType)
{
    RequireEnumeration(enumType);
    auto* values = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    // Walks the same indexes as MemberNames, so entry i of one list belongs to entry i of the
    // other, and members sharing a value each keep their own entry.
    for (int32_t i = 0; i < enumType->GetEnumMemberCount(); ++i)
    {
        // The member's value is stored in 64 bits; the box takes the enumeration's own size
        // from its low bytes.
        const int64_t value = enumType->GetEnumMember(i)->value;
        values->Add(Runtime::Box(const_cast<Runtime::Class*>(enumType), &value));
    }
    return values;
}

System::Collections::Generic::List<System::String*>* EnumSupport::MemberNames(const Runtime::Class* enumType)
{
    RequireEnumeration(enumType);
    auto* names = Runtime::New<System::Collections::Generic::List<System::String*>>();
    for (int32_t i = 0; i < enumType->GetEnumMemberCount(); ++i)
        names->Add(System::String::NewUtf8(enumType->GetEnumMember(i)->name));
    return names;
}
} // namespace Json
