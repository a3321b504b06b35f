#include "game/framework/TextUtil.h"

#include "Runtime/Audio/SoundPlayLog.h"
#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/loading/TableLoader.h"
#include "game/data/tables/DataTable75.h"
#include "game/data/tables/TextTable.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

using System::ArrayOf;

namespace
{
// Loads the text table as the start-up routine does: the compressed asset through its load step.
bool LoadTextTableAsset(const std::vector<TextTableRow>& rows)
{
    TableLoader<TextTable> loader(DataMgr::get_Instance(), "text table", true, &TableParser::LoadTextTable,
                                  &DataMgr::StoreTextTable);
    return loader.Load(TextTableAsset(rows));
}

void StoreVoices(std::initializer_list<DataTable75> voices)
{
    auto* rows = ArrayOf<DataTable75>::New(static_cast<int32_t>(voices.size()));
    int32_t i = 0;
    for (const DataTable75& voice : voices)
        rows->At(i++) = voice;
    DataMgr::get_Instance()->StoreDataTable75(rows);
}
} // namespace

TEST(TextLookupTest, BeforeTheTablesAreLoadedEveryTextIsEmptyAndSilent)
{
    // A fresh process: nothing is stored yet.
    EXPECT_EXIT(
        {
            bool ok = Units(TextUtil::GetText(7)).empty() && Units(TextUtil::GetText(0)).empty();
            ok = ok && DataMgr::get_Instance()->GetTextTable() == nullptr;
            ok = ok && SoundPlayLog::GetPlays().empty() && TextUtil::voiceId == 0;
            // The voice test alone never fails before the voice table is stored.
            TextUtil::PlayTextVoice(7);
            std::exit(ok && SoundPlayLog::GetPlays().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TextLookupTest, TheCompressedAssetOfTheExampleGivesHi)
{
    // The example file 01 00 00 00 07 00 00 00 04 00 48 00 69 00, stored as one zlib stream.
    const std::vector<uint8_t> file = {1, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0x48, 0, 0x69, 0};
    TableLoader<TextTable> loader(DataMgr::get_Instance(), "text table", true, &TableParser::LoadTextTable,
                                  &DataMgr::StoreTextTable);
    ASSERT_TRUE(loader.Load(ManagedBytes(TableFileWriter::Compress(file))));
    EXPECT_EQ(Units(TextUtil::GetText(7)), u"Hi");
    EXPECT_EQ(Units(TextUtil::GetText(8)), u"");
}

TEST(TextLookupTest, StoringSkipsIdZeroAndKeepsTheFirstRowOfAnId)
{
    ASSERT_TRUE(LoadTextTableAsset({{7, u"first"}, {0, u"zero"}, {9, u""}, {7, u"second"}, {12, u"line\\nbreak"}}));
    auto* table = DataMgr::get_Instance()->GetTextTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCount(), 3);
    EXPECT_FALSE(table->ContainsKey(0));
    EXPECT_EQ(Units(TextUtil::GetText(7)), u"first");
    EXPECT_EQ(Units(TextUtil::GetText(0)), u"");
    EXPECT_EQ(Units(TextUtil::GetText(9)), u"");
    EXPECT_EQ(Units(TextUtil::GetText(12)), u"line\nbreak");
    EXPECT_EQ(Units(TextUtil::GetText(4000000000u)), u"");

    // An empty table file keeps the texts; a null row array is a programming error.
    ASSERT_TRUE(LoadTextTableAsset({}));
    EXPECT_EQ(Units(TextUtil::GetText(7)), u"first");
    EXPECT_THROW(DataMgr::get_Instance()->StoreTextTable(nullptr), System::NullReferenceException*);
}

TEST(TextLookupTest, ATextWithAVoiceRowPlaysItsClipEachTimeItIsFetched)
{
    ASSERT_TRUE(LoadTextTableAsset({{7, u"Hi"}, {8, u"silent"}, {9, u"no clip"}}));
    StoreVoices({{7, 301, 0}, {9, 0, 0}, {5000, 302, 0}});
    SoundPlayLog::Clear();
    TextUtil::voiceId = 0;

    EXPECT_EQ(Units(TextUtil::GetText(8)), u"silent");
    EXPECT_EQ(Units(TextUtil::GetText(9)), u"no clip");
    // A voice without a text plays nothing: only found texts play.
    EXPECT_EQ(Units(TextUtil::GetText(5000)), u"");
    EXPECT_TRUE(SoundPlayLog::GetPlays().empty());
    EXPECT_EQ(TextUtil::voiceId, 0);

    EXPECT_EQ(Units(TextUtil::GetText(7)), u"Hi");
    EXPECT_EQ(Units(TextUtil::GetText(7)), u"Hi");
    ASSERT_EQ(SoundPlayLog::GetPlays().size(), 2u);
    EXPECT_EQ(SoundPlayLog::GetPlays()[0].clipId, 301);
    EXPECT_FLOAT_EQ(SoundPlayLog::GetPlays()[0].volume, 1.0f);
    EXPECT_EQ(TextUtil::voiceId, 301);

    // An empty voice table keeps the voices it had.
    StoreVoices({});
    EXPECT_TRUE(DataMgr::get_Instance()->HasDataTable75Record(7));
    EXPECT_EQ(DataMgr::get_Instance()->GetDataTable75Record(8).voiceId, 0);
}
