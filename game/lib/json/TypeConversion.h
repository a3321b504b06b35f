// TypeConversion: turns a value of one run-time type into a value of a requested type (a read
// number, text, boolean or date into the type of a member, item or parameter) and answers
// whether such a conversion exists. Texts become enumerations ignoring case, any integer the
// enumeration member of that number, texts type objects, GUIDs, URIs and time spans; the other
// convertible values go through the class library's conversions. CoerceToType falls back to a
// type's conversion operators ("op_Implicit", then "op_Explicit"), searched once per pair of
// types and cached (a missing operator is cached too). Failures are the class library's
// exceptions; the Try forms never raise. Any attached thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
class Method;
} // namespace Runtime

namespace System
{
namespace Globalization
{
class CultureInfo;
}
} // namespace System

namespace Json
{
// A (source type, target type) pair: equal when both are the same classes.
struct TypePairKey
{
    Runtime::Class* source;
    Runtime::Class* target;
    bool Equals(const TypePairKey& other) const { return source == other.source && target == other.target; }
    int32_t GetHashCode() const;
};

// A conversion operator found for a pair of types.
class CastFunction final : public System::Object
{
public:
    explicit CastFunction(const Runtime::Method* method) : m_Method(method) {}
    System::Object* Apply(System::Object* value) const;

private:
    const Runtime::Method* m_Method;
};

class TypeConversion
{
public:
    // Typed forms (TypeConversionGeneric.h): the conversion cast to T (null kept for references;
    // another class, or null for a value type, raises InvalidCastException). Without a culture
    // the thread's current culture. The try forms answer false with the default of T instead.
    template <class T>
    static T ConvertTo(System::Object* value, System::Globalization::CultureInfo* culture = nullptr);
    template <class T>
    static T ConvertOrCoerceTo(System::Object* value, System::Globalization::CultureInfo* culture = nullptr);
    template <class T>
    static bool TryConvertTo(System::Object* value, System::Globalization::CultureInfo* culture, T& result);
    template <class T>
    static bool TryConvertTo(System::Object* value, T& result) { return TryConvertTo<T>(value, nullptr, result); }
    template <class T>
    static bool TryConvertOrCoerceTo(System::Object* value, System::Globalization::CultureInfo* culture, T& result);
    template <class T>
    static bool TryConvertOrCoerceTo(System::Object* value, T& result)
    {
        return TryConvertOrCoerceTo<T>(value, nullptr, result);
    }

    static System::Object* ConvertTo(System::Object* value, System::Globalization::CultureInfo* culture,
                                     Runtime::Class* targetType);
    static bool TryConvertTo(System::Object* value, System::Globalization::CultureInfo* culture, Runtime::Class* targetType,
                             System::Object*& result);
    static bool CanConvert(Runtime::Class* sourceType, Runtime::Class* targetType, bool allowTypeNameToText);
    // The value as the target (object targets and null for reference targets unchanged), else
    // ConvertTo, else CoerceToType.
    static System::Object* ConvertOrCoerce(System::Object* value, System::Globalization::CultureInfo* culture,
                                           Runtime::Class* targetType);
    static bool TryConvertOrCoerce(System::Object* value, System::Globalization::CultureInfo* culture,
                                   Runtime::Class* targetType, System::Object*& result);
    static System::Object* CoerceToType(System::Object* value, Runtime::Class* sourceType, Runtime::Class* targetType);
    // SByte to UInt64 (type codes 5 to 12).
    static bool IsIntegerValue(System::Object* value);
    // The conversion operator of the pair, or null.
    static CastFunction* MakeCastFunction(const TypePairKey& key);
    // A number text written in the culture, rewritten in the invariant form (group separators
    // dropped, the culture's decimal separator made '.'); other values unchanged.
    static System::Object* InvariantNumberText(System::Object* value, System::Globalization::CultureInfo* culture,
                                               Runtime::Class* targetType);
    // How many conversion-operator searches have run (each pair is searched once).
    static int32_t CastSearchCount();
    // Tests: forgets the searched pairs, so each is searched again.
    static void ResetCastCacheForTesting();
};
} // namespace Json
