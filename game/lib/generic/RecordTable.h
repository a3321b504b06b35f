// RecordTable<K,V>: a keyed table of records V (derived from TableRecord<K>, parameterless
// constructor) read from the bytes of a text asset and written to a file; format, rules and
// failures are RecordTableCore's, which every instance shares. Registers on first use
// ("Game.Generic.RecordTable`2"). One thread at a time.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/RecordTableCore.h"
#include "game/lib/generic/TableRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <type_traits>

template <class K, class V>
class RecordTable final : public RecordTableCore
{
    static_assert(std::is_base_of_v<TableRecord<K>, V>, "the records of a RecordTable derive from TableRecord<K>");

public:
    RecordTable() : RecordTableCore(&Make) {}

    static RecordTable* FromTextAsset(NuvraEngine::TextAsset* asset)
    {
        System::ArrayOf<uint8_t>* bytes = BytesOf(asset);
        auto* table = Runtime::New<RecordTable>();
        table->Load(bytes);
        return table;
    }

    void Add(V* record) { AddRecord(record); }
    void Set(V* record) { SetRecord(record); }
    bool TryGetValue(const K& key, V*& record) const
    {
        TableRecordCore* found = nullptr;
        const bool present = TryGetBoxed(Runtime::Box<K>(key), found);
        record = static_cast<V*>(found);
        return present;
    }
    System::ArrayOf<V*>* get_Values() const
    {
        System::ArrayOf<TableRecordCore*>* records = RecordsInOrder();
        auto* values = System::ArrayOf<V*>::New(records->GetLength());
        for (int32_t i = 0; i < records->GetLength(); ++i)
            values->Data()[i] = static_cast<V*>(records->Data()[i]);
        return values;
    }
    System::ArrayOf<K>* get_Keys() const
    {
        System::ArrayOf<System::Object*>* boxes = BoxedKeysInOrder();
        auto* keys = System::ArrayOf<K>::New(boxes->GetLength());
        for (int32_t i = 0; i < boxes->GetLength(); ++i)
            keys->Data()[i] = Runtime::Unbox<K>(boxes->Data()[i]);
        return keys;
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<RecordTable>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::RecordTable), {Runtime::ClassOf<K>(), Runtime::ClassOf<V>()});
    }

private:
    static TableRecordCore* Make() { return Runtime::New<V>(); }
};
