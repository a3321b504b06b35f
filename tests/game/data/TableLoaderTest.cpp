/*
 * Runs compressed and plain text-table assets through TableLoader and checks what the DataMgr
 * behind it then holds. A load can end in three ways here: a stored table that counts towards
 * progress, a failure that is logged under the asset name and leaves the stored table in place, or
 * a missing asset that is neither logged nor counted. Each test makes its own DataMgr, because the
 * progress lives there and adds up from load to load.
 */
#include "game/data/loading/TableLoader.h"

#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

namespace
{
TableLoader<TextTable> TextTableLoader(DataMgr* owner, bool compressed)
{
    return TableLoader<TextTable>(owner, "texts_main", compressed, &TableParser::LoadTextTable,
                                  &DataMgr::StoreTextTable);
}

// One message must meet both conditions: an error that doesn't name the asset, or a lesser message
// that does, isn't enough.
bool LoggedFailureOf(const LogCapture& log, const char* assetName)
{
    for (const CapturedMessage& message : log.Messages())
    {
        if ((message.mode & kLogError) != 0 && message.text.find(assetName) != std::string::npos)
            return true;
    }
    return false;
}
} // namespace

TEST(TableLoaderTest, AFailedTableIsLoggedByNameStoresNothingAndIsNotCounted)
{
    DataMgr* data = Runtime::New<DataMgr>();
    ASSERT_TRUE(TextTableLoader(data, true).Load(TextTableAsset({{7, u"kept"}})));
    auto* kept = data->GetTextTable();
    ASSERT_NE(kept, nullptr);

    struct Case
    {
        const char* name;
        bool compressed;
        std::vector<uint8_t> asset;
    };
    std::vector<uint8_t> spareByte = WriteTextTableFile({{7, u"lost"}}, false);
    spareByte.push_back(0);
    std::vector<uint8_t> oneRowShort = WriteTextTableFile({{7, u"lost"}}, false);
    // The low byte of the row count: the file now claims two rows and holds one.
    oneRowShort[0] = 2;
    const Case cases[] = {
        {"not zlib data although flagged compressed", true, WriteTextTableFile({{7, u"lost"}}, false)},
        {"a spare byte after the last row", true, TableFileWriter::Compress(spareByte)},
        {"one row short", false, oneRowShort},
        {"a damaged stream", true, std::vector<uint8_t>{0x78, 0xDA, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(TextTableLoader(data, c.compressed).Load(ManagedBytes(c.asset))) << c.name;
        EXPECT_TRUE(LoggedFailureOf(log, "texts_main")) << c.name;
        EXPECT_EQ(data->GetTextTable(), kept) << c.name;
        // Still the one load of the kept table; counting a failed load would give 2/77 or more.
        EXPECT_FLOAT_EQ(data->GetLoadProgress(), 1.0f / 77.0f) << c.name;
    }
}

TEST(TableLoaderTest, AMissingAssetReachesTheStoreEmptyAndIsNotCounted)
{
    DataMgr* data = Runtime::New<DataMgr>();
    LogCapture log;
    EXPECT_FALSE(TextTableLoader(data, true).Load(nullptr));
    // The replacing store keeps nothing for an empty array: the table stays unloaded.
    EXPECT_EQ(data->GetTextTable(), nullptr);
    EXPECT_FLOAT_EQ(data->GetLoadProgress(), 0.0f);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(TableLoaderTest, ProgressIsStoredTablesOverSeventySeven)
{
    DataMgr* data = Runtime::New<DataMgr>();
    EXPECT_FLOAT_EQ(data->GetLoadProgress(), 0.0f);
    System::ArrayOf<uint8_t>* asset = TextTableAsset({{1, u"one"}});
    // Progress counts successful loads, not different tables, so 38 loads of one asset give 38/77.
    for (int i = 0; i < 38; ++i)
        ASSERT_TRUE(TextTableLoader(data, true).Load(asset));
    EXPECT_FLOAT_EQ(data->GetLoadProgress(), 38.0f / 77.0f);
    for (int i = 38; i < 77; ++i)
        ASSERT_TRUE(TextTableLoader(data, true).Load(asset));
    EXPECT_FLOAT_EQ(data->GetLoadProgress(), 1.0f);
    // All tables in is the loading routine's to announce, not the count's.
    EXPECT_FALSE(data->IsTablesLoaded());
}
