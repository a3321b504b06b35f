// TokenValuesSequence<TSource,TResult>: values picked from a sequence of tokens and converted to
// TResult (TokenSequenceHelpers::ConvertToken) as it is stepped: with a key each token's child
// under the key (tokens without one give nothing), without one a value token itself and each
// other token's children in turn (a member child by its value). TokenConvertSequence<TSource,TResult> converts each token of
// the source. A null source raises ArgumentNullException at the first MoveNext. The sequence is
// its own first enumerator (one caller, on any thread, takes it over with an atomic exchange);
// each later GetEnumerator answers a fresh copy made from the creation arguments, so several
// walks may run at once. Reset raises NotSupportedException; Dispose ends the walk and disposes
// the source's enumerator, as an error inside the walk does before it propagates.
#pragma once

#include "game/lib/json/JsonLibrary.h"
#include "game/lib/json/tree/JsonToken.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/TokenSequenceGeneric.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

#include <atomic>

namespace Json
{
// Runs as two nested walks, the source's tokens outside and one token's children inside, with
// m_InChildren telling which one the next step continues. MoveNext only adds the clean-up on
// errors; Step does the work.
template <class TSource, class TResult>
class TokenValuesSequence final : public System::Object,
                                  public System::Collections::Generic::IEnumerable<TResult>,
                                  public System::Collections::Generic::IEnumerator<TResult>
{
    using Source = System::Collections::Generic::IEnumerable<TSource>;

public:
    // The made pair is kept for the copies that GetEnumerator creates. A null source is accepted
    // here because the error belongs to the first step.
    TokenValuesSequence(Source* source, System::Object* key) : m_MadeSource(source), m_MadeKey(key), m_Source(source), m_Key(key) {}

    System::Collections::Generic::IEnumerator<TResult>* GetEnumerator() override
    {
        // A failed exchange overwrites fresh with the state it found, hence the local variable.
        // When two threads race, one gets this object and the other a copy.
        int32_t fresh = kNotEnumerated;
        if (m_State.compare_exchange_strong(fresh, kStart))
            return this;
        auto* copy = Runtime::New<TokenValuesSequence>(m_MadeSource, m_MadeKey);
        // The copy starts out as taken, so it can be stepped at once, and a GetEnumerator on it
        // makes a further copy.
        copy->m_State.store(kStart);
        return copy;
    }

    bool MoveNext() override
    {
        try
        {
            return Step();
        }
        catch (...)
        {
            // Marks the walk as done before the error goes on, so a later MoveNext returns false
            // and does not retry the failed token.
            Dispose();
            throw;
        }
    }
    // Holds the default of TResult before the first step and keeps the last result after the end,
    // as Dispose does not clear it.
    TResult GetCurrent() override { return m_Current; }
    void Reset() override { Runtime::ThrowNotSupported(); }
    void Dispose() override
    {
        m_State.store(kDone);
        m_InChildren = false;
        if (m_Outer != nullptr)
        {
            System::Collections::Generic::IEnumerator<TSource>* outer = m_Outer;
            // Cleared before the call, so that if the source's Dispose raises inside Step, the
            // second Dispose from MoveNext does not dispose it again.
            m_Outer = nullptr;
            outer->Dispose();
        }
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<TokenValuesSequence>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::TokenValuesSequence),
                           {Runtime::ClassOf<TSource>(), Runtime::ClassOf<TResult>()});
    }

private:
    // GetEnumerator moves the state from kNotEnumerated to kStart, the first step moves it to
    // kWalking, and Dispose sets kDone from whatever state it finds.
    static constexpr int32_t kNotEnumerated = -2;
    static constexpr int32_t kDone = -1;
    static constexpr int32_t kStart = 0;
    static constexpr int32_t kWalking = 1;

    bool Step()
    {
        const int32_t state = m_State.load();
        if (state == kStart)
        {
            if (m_Source == nullptr)
                Runtime::ThrowArgumentNull("source");
            m_Outer = m_Source->GetEnumerator();
            // Set only once the source has given its enumerator, so m_Outer is not null while the
            // state is kWalking.
            m_State.store(kWalking);
        }
        else if (state != kWalking)
            return false;
        // Goes round until there is a result or the source ends, since a token may give nothing.
        // Without a key, the tokens 5, [] and [1,2] give 5, 1 and 2: the empty array only costs a
        // round.
        for (;;)
        {
            if (m_InChildren)
            {
                if (m_At != m_Children.end())
                {
                    // An object's children are its members: each gives its value.
                    JsonToken* child = *m_At;
                    ++m_At;
                    // ConvertToken does not unwrap members, so without this an object such as
                    // {"a":1} would not give 1.
                    if (JsonPropertyToken* member = Runtime::As<JsonPropertyToken>(child))
                        child = member->Value();
                    m_Current = TokenSequenceHelpers::ConvertToken<TResult>(child);
                    return true;
                }
                m_InChildren = false;
            }
            if (!m_Outer->MoveNext())
            {
                Dispose();
                return false;
            }
            JsonToken* token = m_Outer->GetCurrent();
            if (m_Key != nullptr)
            {
                // With the key "id", the objects {"id":1}, {} and {"id":3} give 1 and 3; the one
                // without the key sends the loop on to the next token.
                if (JsonToken* picked = token->ChildByKey(m_Key))
                {
                    m_Current = TokenSequenceHelpers::ConvertToken<TResult>(picked);
                    return true;
                }
            }
            else if (Runtime::As<JsonValueToken>(token) != nullptr)
            {
                m_Current = TokenSequenceHelpers::ConvertToken<TResult>(token);
                return true;
            }
            else
            {
                // Kept in a field because m_At is compared with its end on later calls too. No
                // result is ready yet; the next round takes the first child.
                m_Children = token->Children();
                m_At = m_Children.begin();
                m_InChildren = true;
            }
        }
    }

    Source* m_MadeSource;
    System::Object* m_MadeKey;
    Source* m_Source;
    System::Object* m_Key;
    // Only the state is atomic, as it decides who owns the object; the other walk fields belong to
    // the one caller that steps it.
    std::atomic<int32_t> m_State{kNotEnumerated};
    System::Collections::Generic::IEnumerator<TSource>* m_Outer = nullptr;
    TokenSequence m_Children;
    TokenSequence::Iterator m_At;
    bool m_InChildren = false;
    TResult m_Current{};
};

// The same protocol without key or children: one result for each source token. A null token is not
// skipped but gives the default of TResult, and a member is not unwrapped. The states are plain
// numbers with the same meaning as the named ones above: -2 not taken, 0 start, 1 walking, -1
// done.
template <class TSource, class TResult>
class TokenConvertSequence final : public System::Object,
                                   public System::Collections::Generic::IEnumerable<TResult>,
                                   public System::Collections::Generic::IEnumerator<TResult>
{
    using Source = System::Collections::Generic::IEnumerable<TSource>;

public:
    explicit TokenConvertSequence(Source* source) : m_MadeSource(source), m_Source(source) {}

    System::Collections::Generic::IEnumerator<TResult>* GetEnumerator() override
    {
        int32_t fresh = -2;
        if (m_State.compare_exchange_strong(fresh, 0))
            return this;
        auto* copy = Runtime::New<TokenConvertSequence>(m_MadeSource);
        copy->m_State.store(0);
        return copy;
    }
    bool MoveNext() override
    {
        try
        {
            const int32_t state = m_State.load();
            if (state == 0)
            {
                if (m_Source == nullptr)
                    Runtime::ThrowArgumentNull("source");
                m_Enumerator = m_Source->GetEnumerator();
                m_State.store(1);
            }
            else if (state != 1)
                return false;
            // An error from the source or from the conversion lands in the catch below, which ends
            // the walk for good.
            if (m_Enumerator->MoveNext())
            {
                m_Current = TokenSequenceHelpers::ConvertToken<TResult>(m_Enumerator->GetCurrent());
                return true;
            }
            Dispose();
            return false;
        }
        catch (...)
        {
            Dispose();
            throw;
        }
    }
    TResult GetCurrent() override { return m_Current; }
    void Reset() override { Runtime::ThrowNotSupported(); }
    void Dispose() override
    {
        m_State.store(-1);
        if (m_Enumerator != nullptr)
        {
            System::Collections::Generic::IEnumerator<TSource>* enumerator = m_Enumerator;
            // Cleared first for the same reason as m_Outer above: Dispose may run a second time
            // from the catch in MoveNext.
            m_Enumerator = nullptr;
            enumerator->Dispose();
        }
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<TokenConvertSequence>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::TokenConvertSequence),
                           {Runtime::ClassOf<TSource>(), Runtime::ClassOf<TResult>()});
    }

private:
    Source* m_MadeSource;
    Source* m_Source;
    std::atomic<int32_t> m_State{-2};
    System::Collections::Generic::IEnumerator<TSource>* m_Enumerator = nullptr;
    TResult m_Current{};
};
} // namespace Json
