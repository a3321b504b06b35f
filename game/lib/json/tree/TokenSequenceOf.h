// TokenSequenceOf<T>: a read-only view over an enumerable of tokens of class T (T a token
// pointer). Indexing by a key gives a new view of the tokens found under the key in each token
// of the items, in order (tokens without one give nothing), found as the view is walked. Two
// views are equal when they hold the same items object. Empty is one shared view over no
// tokens. Immutable; any thread (the walks are the items' own).
#pragma once

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/ListBridge.h"
#include "game/lib/json/tree/TokenValuesSequence.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

namespace Json
{
template <class T>
class TokenSequenceOf
{
public:
    using Items = System::Collections::Generic::IEnumerable<T>;

    // Null items raise ArgumentNullException.
    explicit TokenSequenceOf(Items* items) : m_Items(items) { ArgGuard::RequireObject(items, "enumerable"); }

    static TokenSequenceOf Empty()
    {
        static Items* const s_None = [] {
            auto* adapter = Runtime::New<ListAdapter>(System::ArrayOf<T>::New(0), Runtime::ClassOf<T>());
            auto* none = Runtime::New<ListBridge<T>>(static_cast<System::Collections::IList*>(adapter));
            Runtime::GCHandle::New(none);
            return static_cast<Items*>(static_cast<System::Collections::Generic::IList<T>*>(none));
        }();
        return TokenSequenceOf(s_None);
    }

    System::Collections::Generic::IEnumerator<T>* GetEnumerator() const { return m_Items->GetEnumerator(); }
    Items* GetItems() const { return m_Items; }

    TokenSequenceOf<JsonToken*> operator[](System::Object* key) const
    {
        return TokenSequenceOf<JsonToken*>(Runtime::New<TokenValuesSequence<T, JsonToken*>>(m_Items, key));
    }

    bool operator==(const TokenSequenceOf& other) const { return m_Items == other.m_Items; }
    bool operator!=(const TokenSequenceOf& other) const { return m_Items != other.m_Items; }
    int32_t GetHashCode() const
    {
        System::Object* items = dynamic_cast<System::Object*>(m_Items);
        return items != nullptr ? items->GetHashCode() : 0;
    }

private:
    Items* m_Items;
};
} // namespace Json
