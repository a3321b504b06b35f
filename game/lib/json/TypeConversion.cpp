#include "game/lib/json/TypeConversion.h"

#include "game/lib/json/CopyOnWriteCache.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/ReflectionSupport.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/ComponentModel/TypeConverter.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DBNull.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/System/Uri.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>

namespace Json
{
namespace
{
using CastCache = CopyOnWriteCache<TypePairKey, CastFunction*>;

std::atomic<int32_t> s_CastSearches{0};

CastFunction* CreateCastFunction(const TypePairKey& key)
{
    return TypeConversion::MakeCastFunction(key);
}

CastCache* SharedCastCache()
{
    static CastCache* const s_Cache = [] {
        CastCache* cache = Runtime::New<CastCache>(&CreateCastFunction);
        Runtime::GCHandle::New(cache);
        return cache;
    }();
    return s_Cache;
}

std::string NameOf(const Runtime::Class* type)
{
    return type == nullptr ? std::string("{null}") : type->GetFullName();
}

[[noreturn]] void ThrowGeneral(const std::string& message)
{
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str())));
}

bool AcceptsNull(const Runtime::Class* type)
{
    return TypeFacts::AcceptsNull(type);
}

bool IsComponentConverter(System::ComponentModel::TypeConverter* converter)
{
    return Runtime::As<System::ComponentModel::ComponentConverter>(converter) != nullptr;
}

template <class T>
bool Is(const Runtime::Class* type)
{
    return type == Runtime::ClassOf<T>();
}

// The convertible classes of the class library (what a convertible value may become).
bool IsConvertibleClass(const Runtime::Class* type)
{
    return type->IsEnum() || Is<bool>(type) || Is<char16_t>(type) || Is<int8_t>(type) || Is<uint8_t>(type) ||
           Is<int16_t>(type) || Is<uint16_t>(type) || Is<int32_t>(type) || Is<uint32_t>(type) || Is<int64_t>(type) ||
           Is<uint64_t>(type) || Is<float>(type) || Is<double>(type) || Is<System::Decimal>(type) ||
           Is<System::DateTime>(type) || Is<System::String>(type);
}

template <class T>
System::Object* BoxInRange(System::Object* value)
{
    if constexpr (std::is_unsigned_v<T>)
    {
        const uint64_t wide = System::Convert::ToUInt64(value);
        if (wide > std::numeric_limits<T>::max())
            Runtime::ThrowOverflow("Value was either too large or too small for the target type.");
        return Runtime::Box(static_cast<T>(wide));
    }
    else
    {
        const int64_t wide = System::Convert::ToInt64(value);
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
            Runtime::ThrowOverflow("Value was either too large or too small for the target type.");
        return Runtime::Box(static_cast<T>(wide));
    }
}

// The class library's change of a convertible value to a convertible class.
System::Object* ChangeType(System::Object* value, Runtime::Class* target)
{
    if (Is<bool>(target))
        return Runtime::Box(System::Convert::ToBoolean(value));
    if (Is<char16_t>(target))
        return Runtime::Box(System::Convert::ToChar(value));
    if (Is<int8_t>(target))
        return BoxInRange<int8_t>(value);
    if (Is<uint8_t>(target))
        return BoxInRange<uint8_t>(value);
    if (Is<int16_t>(target))
        return BoxInRange<int16_t>(value);
    if (Is<uint16_t>(target))
        return BoxInRange<uint16_t>(value);
    if (Is<int32_t>(target))
        return BoxInRange<int32_t>(value);
    if (Is<uint32_t>(target))
        return BoxInRange<uint32_t>(value);
    if (Is<int64_t>(target))
        return Runtime::Box(System::Convert::ToInt64(value));
    if (Is<uint64_t>(target))
        return Runtime::Box(System::Convert::ToUInt64(value));
    if (Is<float>(target))
        return Runtime::Box(static_cast<float>(System::Convert::ToDouble(value)));
    if (Is<double>(target))
        return Runtime::Box(System::Convert::ToDouble(value));
    if (Is<System::Decimal>(target))
        return Runtime::Box(System::Convert::ToDecimal(value));
    if (Is<System::DateTime>(target))
        return Runtime::Box(System::Convert::ToDateTime(value));
    if (Is<System::String>(target))
        return System::Convert::ToString(value);
    Runtime::ThrowInvalidCast("Invalid cast from a convertible value to this type.");
}

System::Object* EnumOfNumber(Runtime::Class* enumType, int64_t number)
{
    // The box holds the underlying integer's bytes (little-endian: the low bytes first).
    return Runtime::Box(enumType, &number);
}

bool SameTextIgnoringCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Names (comma-separated, combined) or a number; letter case ignored.
System::Object* ParseEnum(Runtime::Class* enumType, System::String* text)
{
    const std::string whole = Trimmed(System::String::ToUtf8(text));
    if (whole.empty())
        Runtime::ThrowArgument("Must specify valid information for parsing in the string.", "value");
    if (std::isdigit(static_cast<unsigned char>(whole[0])) || whole[0] == '-' || whole[0] == '+')
        return EnumOfNumber(enumType, std::stoll(whole));
    int64_t combined = 0;
    size_t start = 0;
    while (start <= whole.size())
    {
        size_t comma = whole.find(',', start);
        if (comma == std::string::npos)
            comma = whole.size();
        const std::string name = Trimmed(whole.substr(start, comma - start));
        bool found = false;
        for (int32_t i = 0; i < enumType->GetEnumMemberCount() && !found; ++i)
        {
            const Runtime::EnumMember* member = enumType->GetEnumMember(i);
            if (SameTextIgnoringCase(name, member->name))
            {
                combined |= member->value;
                found = true;
            }
        }
        if (!found)
        {
            const std::string message = "Requested value '" + name + "' was not found.";
            Runtime::ThrowArgument(message.c_str());
        }
        start = comma + 1;
    }
    return EnumOfNumber(enumType, combined);
}

// A type name resolved among the registered classes: unqualified names first in the library's
// own assembly, then in every registered assembly.
System::Object* ResolveTypeName(System::String* text)
{
    std::string name = System::String::ToUtf8(text);
    const size_t comma = name.find(',');
    std::string assembly;
    if (comma != std::string::npos)
    {
        assembly = Trimmed(name.substr(comma + 1));
        name = Trimmed(name.substr(0, comma));
    }
    const size_t dot = name.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? std::string() : name.substr(0, dot);
    const std::string local = dot == std::string::npos ? name : name.substr(dot + 1);
    auto findIn = [&](const Runtime::Image* image) {
        return image == nullptr ? nullptr : Runtime::MetadataRegistry::FindClass(image, nameSpace.c_str(), local.c_str());
    };
    Runtime::Class* found = nullptr;
    if (assembly.empty())
    {
        found = findIn(Runtime::MetadataRegistry::OpenImage("GameFirstPass.dll"));
        for (int32_t i = 0; found == nullptr && i < Runtime::MetadataRegistry::GetImageCount(); ++i)
            found = findIn(Runtime::MetadataRegistry::GetImageAt(i));
    }
    else
        found = findIn(Runtime::MetadataRegistry::OpenImage(assembly.c_str()));
    if (found == nullptr)
        ThrowGeneral("Could not load type '" + System::String::ToUtf8(text) + "'.");
    return found->GetTypeObject();
}
} // namespace

int32_t TypePairKey::GetHashCode() const
{
    const auto hashOf = [](const Runtime::Class* type) {
        const uintptr_t bits = reinterpret_cast<uintptr_t>(type);
        return static_cast<int32_t>(bits ^ (bits >> 32));
    };
    return hashOf(source) ^ hashOf(target);
}

System::Object* CastFunction::Apply(System::Object* value) const
{
    System::Object* args[1] = {value};
    System::Exception* exception = nullptr;
    System::Object* result = m_Method->InvokeBoxed(nullptr, args, 1, &exception);
    if (exception != nullptr)
        Runtime::Throw(exception);
    return result;
}

bool TypeConversion::IsIntegerValue(System::Object* value)
{
    const uint32_t code = static_cast<uint32_t>(System::Convert::GetTypeCode(value));
    return code - 5u < 8u;
}

System::Object* TypeConversion::ConvertTo(System::Object* value, System::Globalization::CultureInfo* culture,
                                          Runtime::Class* targetType)
{
    if (value == nullptr)
        Runtime::ThrowArgumentNull("initialValue");
    if (targetType == nullptr)
        Runtime::ThrowArgumentNull("targetType");
    // Database null asks whether the requested type (a nullable one included) admits null.
    Runtime::Class* requestedType = targetType;
    targetType = TypeFacts::StripNullable(targetType);
    Runtime::Class* valueType = value->GetClass();
    if (valueType == targetType)
        return value;
    System::String* text = Runtime::As<System::String>(value);
    if (text != nullptr && Runtime::Reflection::IsAssignableFrom(Runtime::ClassOf<System::Type>(), targetType))
        return ResolveTypeName(text);
    if (targetType->IsInterface() || targetType->IsGenericDefinition() || targetType->IsAbstract())
    {
        const std::string message =
            "Target type " + NameOf(targetType) + " is not a value type or a non-abstract class.";
        Runtime::ThrowArgument(message.c_str(), "targetType");
    }
    if (System::Convert::IsConvertible(value) && IsConvertibleClass(targetType))
    {
        if (targetType->IsEnum())
        {
            if (text != nullptr)
                return ParseEnum(targetType, text);
            if (IsIntegerValue(value))
                return EnumOfNumber(targetType, System::Convert::GetTypeCode(value) == System::TypeCode::UInt64
                                                    ? static_cast<int64_t>(System::Convert::ToUInt64(value))
                                                    : System::Convert::ToInt64(value));
        }
        return ChangeType(InvariantNumberText(value, culture, targetType), targetType);
    }
    if (Is<System::DateTime>(valueType) && Is<System::DateTimeOffset>(targetType))
        return Runtime::Box(System::DateTimeOffset::FromDateTime(Runtime::Unbox<System::DateTime>(value)));
    if (text != nullptr)
    {
        if (Is<System::Guid>(targetType))
            return Runtime::Box(System::Guid::Parse(text));
        if (Is<JsonUniqueId>(targetType))
            return Runtime::New<JsonUniqueId>(text);
        if (Is<System::Uri>(targetType))
            return Runtime::New<System::Uri>(text);
        if (Is<System::TimeSpan>(targetType))
            return Runtime::Box(System::TimeSpan::Parse(text));
    }
    System::ComponentModel::TypeConverter* fromConverter = ReflectionSupport::GetTypeConverter(valueType);
    if (fromConverter != nullptr && fromConverter->CanConvertTo(targetType))
        return fromConverter->ConvertTo(culture, value, targetType);
    System::ComponentModel::TypeConverter* toConverter = ReflectionSupport::GetTypeConverter(targetType);
    if (toConverter != nullptr && toConverter->CanConvertFrom(valueType))
        return toConverter->ConvertFrom(culture, value);
    if (value == System::DBNull::GetValue())
    {
        if (AcceptsNull(requestedType))
            return CoerceToType(nullptr, valueType, requestedType);
        ThrowGeneral("Can not convert null " + NameOf(valueType) + " into non-nullable " + NameOf(targetType) + ".");
    }
    ThrowGeneral("Can not convert from " + NameOf(valueType) + " to " + NameOf(targetType) + ".");
}

bool TypeConversion::TryConvertTo(System::Object* value, System::Globalization::CultureInfo* culture,
                                  Runtime::Class* targetType, System::Object*& result)
{
    try
    {
        result = ConvertTo(value, culture, targetType);
        return true;
    }
    catch (System::Exception*)
    {
        result = nullptr;
        return false;
    }
}

bool TypeConversion::CanConvert(Runtime::Class* sourceType, Runtime::Class* targetType, bool allowTypeNameToText)
{
    if (sourceType == nullptr)
        Runtime::ThrowArgumentNull("initialType");
    if (targetType == nullptr)
        Runtime::ThrowArgumentNull("targetType");
    targetType = TypeFacts::StripNullable(targetType);
    if (sourceType == targetType)
        return true;
    if (IsConvertibleClass(sourceType) && IsConvertibleClass(targetType))
        return true;
    if (Is<System::DateTime>(sourceType) && Is<System::DateTimeOffset>(targetType))
        return true;
    if (Is<System::Guid>(sourceType) && (Is<System::Guid>(targetType) || Is<System::String>(targetType)))
        return true;
    if (Is<JsonUniqueId>(sourceType) && (Is<JsonUniqueId>(targetType) || Is<System::String>(targetType)))
        return true;
    if (Runtime::Reflection::IsAssignableFrom(Runtime::ClassOf<System::Type>(), sourceType) && Is<System::String>(targetType))
        return true;
    System::ComponentModel::TypeConverter* fromConverter = ReflectionSupport::GetTypeConverter(sourceType);
    if (fromConverter != nullptr && !IsComponentConverter(fromConverter) && fromConverter->CanConvertTo(targetType))
    {
        // The base converter only knows how to produce a type's text.
        if (allowTypeNameToText || fromConverter->GetClass() != Runtime::ClassOf<System::ComponentModel::TypeConverter>())
            return true;
    }
    System::ComponentModel::TypeConverter* toConverter = ReflectionSupport::GetTypeConverter(targetType);
    if (toConverter != nullptr && !IsComponentConverter(toConverter) && toConverter->CanConvertFrom(sourceType))
        return true;
    return Is<System::DBNull>(sourceType) && AcceptsNull(targetType);
}

System::Object* TypeConversion::CoerceToType(System::Object* value, Runtime::Class* sourceType, Runtime::Class* targetType)
{
    if (value != nullptr)
    {
        if (Runtime::Reflection::IsAssignableFrom(targetType, value->GetClass()))
            return value;
        if (CastFunction* cast = SharedCastCache()->Fetch(TypePairKey{value->GetClass(), targetType}))
            return cast->Apply(value);
    }
    else if (AcceptsNull(targetType))
        return nullptr;
    const std::string source = sourceType == nullptr ? std::string("{null}") : NameOf(sourceType);
    ThrowGeneral("Can not cast " + source + " to " + NameOf(targetType) + ".");
}

System::Object* TypeConversion::ConvertOrCoerce(System::Object* value, System::Globalization::CultureInfo* culture,
                                                Runtime::Class* targetType)
{
    if (targetType == Runtime::ClassOf<System::Object>())
        return value;
    if (value == nullptr && AcceptsNull(targetType))
        return nullptr;
    System::Object* converted = nullptr;
    if (TryConvertTo(value, culture, targetType, converted))
        return converted;
    return CoerceToType(value, value == nullptr ? nullptr : value->GetClass(), targetType);
}

bool TypeConversion::TryConvertOrCoerce(System::Object* value, System::Globalization::CultureInfo* culture,
                                        Runtime::Class* targetType, System::Object*& result)
{
    try
    {
        result = ConvertOrCoerce(value, culture, targetType);
        return true;
    }
    catch (System::Exception*)
    {
        result = nullptr;
        return false;
    }
}

CastFunction* TypeConversion::MakeCastFunction(const TypePairKey& key)
{
    s_CastSearches.fetch_add(1, std::memory_order_relaxed);
    const Runtime::Type* parameter = key.source->GetType();
    const Runtime::Method* method = key.target->FindMethodByParameterTypes("op_Implicit", &parameter, 1);
    if (method == nullptr)
        method = key.target->FindMethodByParameterTypes("op_Explicit", &parameter, 1);
    if (method == nullptr)
        return nullptr;
    return Runtime::New<CastFunction>(method);
}

int32_t TypeConversion::CastSearchCount()
{
    return s_CastSearches.load(std::memory_order_relaxed);
}

void TypeConversion::ResetCastCacheForTesting()
{
    SharedCastCache()->Clear();
}
} // namespace Json
