// PairCursor<TKey,TValue>: a non-generic dictionary's entries as typed pairs (key cast to
// TKey, value to TValue: InvalidCastException otherwise, also for an item that is no
// DictionaryEntry). MoveNext and Reset go to the wrapped enumerator, Dispose too when it is
// disposable. One thread at a time.
#pragma once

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
class PairCursor final : public System::Object,
                         public System::Collections::Generic::IEnumerator<System::Collections::Generic::KeyValuePair<TKey, TValue>>
{
public:
    using Pair = System::Collections::Generic::KeyValuePair<TKey, TValue>;

    explicit PairCursor(System::Collections::IEnumerator* entries) : m_Entries(entries) {}

    // The pair of an entry object.
    static Pair FromEntry(System::Object* entry)
    {
        const auto unboxed = Runtime::Unbox<System::Collections::DictionaryEntry>(entry);
        return Pair{ItemCast<TKey>::FromObject(unboxed.key), ItemCast<TValue>::FromObject(unboxed.value)};
    }

    bool MoveNext() override { return m_Entries->MoveNext(); }
    Pair GetCurrent() override { return FromEntry(m_Entries->get_Current()); }
    System::Object* get_Current() override { return m_Entries->get_Current(); }
    void Reset() override { m_Entries->Reset(); }
    void Dispose() override
    {
        if (auto* disposable = dynamic_cast<System::IDisposable*>(m_Entries))
            disposable->Dispose();
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<PairCursor>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::PairCursor),
                           {Runtime::ClassOf<TKey>(), Runtime::ClassOf<TValue>()});
    }

private:
    System::Collections::IEnumerator* m_Entries;
};
} // namespace Json
