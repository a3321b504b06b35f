// TableLoader<T>: the load step of one binary table over its asset's bytes. Load inflates the
// bytes when the table is stored compressed (at most PacketCodec::kTableInflateLimit bytes),
// runs the table's loader and hands the rows to its DataMgr store; only then the table counts
// (DataMgr's loaded-table count + 1, and its byte count grows by the inflated length). A
// failure (bytes that do not inflate, a loader's error, a store's error) is logged as an error
// naming the table's asset, stores nothing and is not counted. A missing asset (null bytes)
// hands the store an empty row array and is not counted either. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <string>

class DataMgr;

template <class T>
class TableLoader
{
public:
    using Parser = System::ArrayOf<T>* (*)(System::ArrayOf<uint8_t>* bytes);
    using Store = void (DataMgr::*)(System::ArrayOf<T>* rows);

    TableLoader(DataMgr* owner, const char* assetName, bool compressed, Parser parser, Store store)
        : m_Owner(owner), m_AssetName(assetName), m_Compressed(compressed), m_Parser(parser), m_Store(store)
    {
    }

    // True when the table was parsed, stored and counted.
    bool Load(System::ArrayOf<uint8_t>* assetBytes);

private:
    DataMgr* m_Owner;
    std::string m_AssetName;
    bool m_Compressed;
    Parser m_Parser;
    Store m_Store;
};

struct TextTable;
struct ForbiddenWordRow;
struct PlayerLevelRow;
extern template class TableLoader<TextTable>;
extern template class TableLoader<ForbiddenWordRow>;
extern template class TableLoader<PlayerLevelRow>;
