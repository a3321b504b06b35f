// TableLoader<T>: the load of one binary table file, a text asset of the table bundle. State 0
// yields the asset's load. State 1: a missing asset hands the store an empty row array and ends
// uncounted; without a parser nothing happens. Otherwise Load runs on the asset's bytes.
//
// Load: inflates the bytes when the table is stored compressed (at most
// PacketCodec::kTableInflateLimit bytes), adds their count to DataMgr's parsed bytes, runs the
// parser and hands the rows to the store; only then the table counts (DataMgr's loaded-table
// count + 1). A failure (an asset that is no text asset, bytes that do not inflate, a parser's or
// a store's error) is logged naming the table's asset and is not counted. Null bytes are a
// missing asset. Main thread.
#pragma once

#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableStore.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>


template <class T>
class TableLoader final : public TableLoadRoutine
{
public:
    using Parser = System::ArrayOf<T>* (*)(System::ArrayOf<uint8_t>* bytes);
    using Store = typename TableStore<T>::Member;

    TableLoader() {}
    TableLoader(DataMgr* owner, System::String* assetName, bool compressed, Parser parser, TableStore<T> store)
        : TableLoadRoutine(owner, assetName), m_Compressed(compressed), m_Parser(parser), m_Store(store)
    {
    }
    TableLoader(DataMgr* owner, const char* assetName, bool compressed, Parser parser, Store store);

    bool MoveNext() override;
    // True when the table was parsed, stored and counted.
    bool Load(System::ArrayOf<uint8_t>* assetBytes) override;

    static void RegisterGenericInstance(Runtime::ClassBuilder<TableLoader>& builder);

private:
    bool m_Compressed = false;
    Parser m_Parser = nullptr;
    TableStore<T> m_Store;
    // The empty rows of a missing asset.
    System::ArrayOf<T>* m_Rows = nullptr;
};
