// Definitions of the typed access of TokenSequenceHelpers. Include where they are used.
#pragma once

#include "game/lib/json/TypeConversion.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/TokenCompanions.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"

#include <optional>
#include <type_traits>

namespace Json
{
namespace TokenGenericDetail
{
// Tells ConvertToken at compile time whether its target is optional, and what it wraps: for
// std::optional<int32_t> value is true and Inner is int32_t, for int32_t value is false and Inner
// is int32_t itself.
template <class U>
struct OptionalOf
{
    static constexpr bool value = false;
    using Inner = U;
};
template <class V>
struct OptionalOf<std::optional<V>>
{
    static constexpr bool value = true;
    using Inner = V;
};

// A pointer target stands for the object it points to, so the pointer and a const on the pointee
// are stripped before the class is looked up.
template <class V>
Runtime::Class* ClassFor()
{
    if constexpr (std::is_pointer_v<V>)
        return Runtime::ClassOf<std::remove_cv_t<std::remove_pointer_t<V>>>();
    else
        return Runtime::ClassOf<V>();
}

// The held value changed to V with the invariant culture.
template <class V>
V ChangeHeldValue(System::Object* held)
{
    // A value already of the target class is taken as it is, with no conversion.
    if (held != nullptr && Runtime::IsInstanceOf(held, ClassFor<V>()))
        return Runtime::Unbox<V>(held);
    // A held null fits a pointer target only. ConvertToken answers std::nullopt for optional
    // targets before it gets here.
    if (held == nullptr)
    {
        if constexpr (std::is_pointer_v<V>)
            return nullptr;
        else
            Runtime::ThrowInvalidCast("Null object cannot be converted to a value type.");
    }
    return Runtime::Unbox<V>(
        TypeConversion::ConvertTo(held, System::Globalization::CultureInfo::GetInvariantCulture(), ClassFor<V>()));
}
} // namespace TokenGenericDetail

template <class U>
U TokenSequenceHelpers::ConvertToken(JsonToken* token)
{
    // Gives 0 for int32_t, null for a pointer and an empty std::optional.
    if (token == nullptr)
        return U{};
    if constexpr (std::is_pointer_v<U>)
    {
        using C = std::remove_cv_t<std::remove_pointer_t<U>>;
        // Decided at compile time, so that the static_cast is built only for token classes and not
        // for targets such as System::String*. A token of another class falls through to the value
        // conversion below.
        if constexpr (std::is_base_of_v<JsonToken, C>)
        {
            if (Runtime::IsInstanceOf(token, Runtime::ClassOf<C>()))
                return static_cast<U>(token);
        }
    }
    // A member is not replaced by its value here; a caller that wants the value, such as
    // TokenValuesSequence, unwraps it first.
    JsonValueToken* valueToken = Runtime::As<JsonValueToken>(token);
    if (valueToken == nullptr)
        ThrowNotConvertible(token);
    using Detail = TokenGenericDetail::OptionalOf<U>;
    if constexpr (Detail::value)
    {
        // Has to come before ChangeHeldValue, which raises on null when Inner is a value type.
        if (valueToken->Value() == nullptr)
            return std::nullopt;
        return TokenGenericDetail::ChangeHeldValue<typename Detail::Inner>(valueToken->Value());
    }
    else
        return TokenGenericDetail::ChangeHeldValue<U>(valueToken->Value());
}

// Stricter than ConvertToken: a null token raises instead of giving a default, and a token is
// never returned as itself, since only the held value is looked at.
template <class T>
T TokenSequenceHelpers::ConvertValue(JsonToken* token)
{
    if (token == nullptr)
        Runtime::ThrowArgumentNull("value");
    JsonValueToken* valueToken = Runtime::As<JsonValueToken>(token);
    if (valueToken == nullptr)
        ThrowNotConvertible(token);
    return TokenGenericDetail::ChangeHeldValue<T>(valueToken->Value());
}

template <class U>
U TokenSequenceHelpers::ValueOf(JsonToken* token, System::Object* key)
{
    // The token must not be null. A child that is not found becomes the default of U, so with
    // int32_t it looks the same as a stored 0; std::optional<int32_t> keeps the two apart.
    return ConvertToken<U>(token->ChildByKey(key));
}

template <class U>
class TokenSequenceHelpers::Converted
{
public:
    class Iterator
    {
    public:
        // Conversion happens on each dereference, so reading the same position twice converts
        // twice, and a token that can't be converted raises here and not in the increment.
        U operator*() const { return ConvertToken<U>(*m_Inner); }
        Iterator& operator++()
        {
            ++m_Inner;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Inner != other.m_Inner; }

    private:
        friend class Converted;
        explicit Iterator(TokenSequence::Iterator inner) : m_Inner(inner) {}
        TokenSequence::Iterator m_Inner;
    };

    Converted(TokenSequence tokens, bool sourceMissing) : m_Tokens(tokens), m_SourceMissing(sourceMissing) {}
    Iterator begin() const
    {
        // A range-based for calls begin before end, so a missing source raises before the sequence
        // is touched.
        if (m_SourceMissing)
            Runtime::ThrowArgumentNull("source");
        return Iterator(m_Tokens.begin());
    }
    Iterator end() const { return Iterator(m_Tokens.end()); }

private:
    TokenSequence m_Tokens;
    bool m_SourceMissing;
};

template <class U>
TokenSequenceHelpers::Converted<U> TokenSequenceHelpers::ConvertAll(TokenList* source)
{
    return Converted<U>(TokenSequence(source), source == nullptr);
}

template <class U>
TokenSequenceHelpers::Converted<U> TokenSequenceHelpers::ValuesOfAll(TokenList* source, System::Object* key)
{
    // ValuesOf is not called for a null source; the flag carries the error until the walk begins.
    if (source == nullptr)
        return Converted<U>(TokenSequence(), true);
    return Converted<U>(ValuesOf(source, key), false);
}

template <class U>
TokenSequenceHelpers::Converted<U> TokenSequenceHelpers::ChildValuesOf(JsonToken* token)
{
    JsonContainerToken* container = Runtime::As<JsonContainerToken>(token);
    if (container == nullptr)
        ThrowNoChildValues(token);
    return Converted<U>(container->Children(), false);
}
template <class U>
U TokenSequenceHelpers::SingleValue(System::Object* source)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("source");
    JsonToken* token = Runtime::As<JsonToken>(source);
    if (token == nullptr)
        Runtime::ThrowArgument("Source value must be a JToken.", "source");
    return ConvertToken<U>(token);
}

template <class U>
TokenSequenceHelpers::Converted<U> TokenSequenceHelpers::ChildrenOfAll(TokenList* source)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("source");
    // The flag is false because a null source has already raised above.
    return Converted<U>(TokenSequence(source, TokenSequence::Selection::ChildrenOfTokens, nullptr), false);
}

template <class T>
TokenList* TokenSequenceHelpers::ChildrenOfType(JsonToken* token)
{
    // Filled before returning, unlike the lazy sequences, and empty when nothing matches. T is the
    // token class itself, not a pointer to it.
    TokenList* matching = Runtime::New<TokenList>();
    for (JsonToken* child : token->Children())
    {
        if (Runtime::IsInstanceOf(child, Runtime::ClassOf<T>()))
            matching->Add(child);
    }
    return matching;
}
} // namespace Json
