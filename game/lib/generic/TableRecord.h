// TableRecord<K>: the abstract base of the records of a RecordTable<K,V>: one field, the key;
// a record class overrides Write and Read (its fields in its own fixed order). Registers on
// first use ("Game.Generic.TableRecord`1").
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/TableRecordCore.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"

template <class K>
class TableRecord : public TableRecordCore
{
public:
    System::Object* GetBoxedKey() final { return Runtime::Box<K>(key); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<TableRecord>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::TableRecord), {Runtime::ClassOf<K>()});
        builder.Field("key", &TableRecord::key);
    }

    K key;

protected:
    TableRecord() {}
};
