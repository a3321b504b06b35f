// EntryCursor<TKey,TValue>: a typed pair enumerator seen as the non-generic dictionary
// enumerator; each current item is a new boxed DictionaryEntry of the pair's key and value.
// MoveNext and Reset go to the pair enumerator. One thread at a time.
#pragma once

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/ItemCast.h"
#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Object.h"

namespace Json
{
template <class TKey, class TValue>
class EntryCursor final : public System::Object, public System::Collections::IDictionaryEnumerator
{
public:
    using Pair = System::Collections::Generic::KeyValuePair<TKey, TValue>;

    explicit EntryCursor(System::Collections::Generic::IEnumerator<Pair>* pairs) : m_Pairs(pairs)
    {
        ArgGuard::RequireObject(pairs, "enumerator");
    }

    System::Object* get_Current() override
    {
        const Pair pair = m_Pairs->GetCurrent();
        return Runtime::Box(System::Collections::DictionaryEntry{ItemCast<TKey>::ToObject(pair.key),
                                                                 ItemCast<TValue>::ToObject(pair.value)});
    }
    System::Collections::DictionaryEntry get_Entry() override
    {
        return Runtime::Unbox<System::Collections::DictionaryEntry>(get_Current());
    }
    System::Object* get_Key() override { return get_Entry().key; }
    System::Object* get_Value() override { return get_Entry().value; }
    bool MoveNext() override { return m_Pairs->MoveNext(); }
    void Reset() override { m_Pairs->Reset(); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<EntryCursor>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::EntryCursor),
                           {Runtime::ClassOf<TKey>(), Runtime::ClassOf<TValue>()});
    }

private:
    System::Collections::Generic::IEnumerator<Pair>* m_Pairs;
};
} // namespace Json
