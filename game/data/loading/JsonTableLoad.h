// JsonTableLoad<T>: the load of a table kept as one zlib-compressed JSON text asset (an array of
// T, members matched to fields by name). State 0 yields the asset's load. State 1: a missing
// asset ends silently (nothing stored, logged or counted); otherwise the asset's bytes are
// inflated, read as UTF-8 and decoded, the table counts, and the store gets the rows (when there
// are rows and a store). Any failure, the store's error included, is logged naming the asset; a
// store's error leaves the table counted. Main thread.
#pragma once

#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableStore.h"
#include "platform/runtime/ClassBuilder.h"

template <class T>
class JsonTableLoad final : public TableLoadRoutine
{
public:
    JsonTableLoad() {}
    JsonTableLoad(DataMgr* owner, System::String* assetName, TableStore<T> store)
        : TableLoadRoutine(owner, assetName), m_Store(store)
    {
    }

    bool MoveNext() override;
    // The asset's bytes inflated, decoded and stored; a failure is logged naming the asset.
    bool Load(System::ArrayOf<uint8_t>* assetBytes) override;

    static void RegisterGenericInstance(Runtime::ClassBuilder<JsonTableLoad>& builder);

private:
    TableStore<T> m_Store;
    System::ArrayOf<T>* m_Rows = nullptr;
};
