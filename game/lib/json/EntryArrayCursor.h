// EntryArrayCursor: the non-generic dictionary enumerator over a snapshot of entries kept as
// alternating key and value; each current item is a new boxed DictionaryEntry. One thread at a
// time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Json
{
class EntryArrayCursor final : public System::Object, public System::Collections::IDictionaryEnumerator
{
public:
    explicit EntryArrayCursor(System::ArrayOf<System::Object*>* entries) : m_Entries(entries) {}
    bool MoveNext() override;
    // InvalidOperationException before the first MoveNext and after the end.
    System::Object* get_Current() override;
    void Reset() override { m_Index = -1; }
    System::Collections::DictionaryEntry get_Entry() override;
    System::Object* get_Key() override { return get_Entry().key; }
    System::Object* get_Value() override { return get_Entry().value; }

private:
    System::ArrayOf<System::Object*>* m_Entries;
    int32_t m_Index = -1;
};
} // namespace Json
