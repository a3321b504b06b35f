#include "game/framework/TextUtil.h"

#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/TextLookup.h"
#include "game/data/loading/TableLoader.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/TextTable.h"
#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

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

void StoreVoices(std::initializer_list<TextVoiceRow> voices)
{
    auto* rows = ArrayOf<TextVoiceRow>::New(static_cast<int32_t>(voices.size()));
    int32_t i = 0;
    for (const TextVoiceRow& voice : voices)
        rows->At(i++) = voice;
    DataMgr::get_Instance()->StoreDataTable75(rows);
}

// The voice audio as the audio manager installs it, recorded: the clips played and stopped.
std::vector<int32_t>& Played()
{
    static std::vector<int32_t> s_Played;
    return s_Played;
}
std::vector<int32_t>& Stopped()
{
    static std::vector<int32_t> s_Stopped;
    return s_Stopped;
}

class RecordedVoiceAudio
{
public:
    RecordedVoiceAudio() : play(TextVoiceAudio::GetPlay()), stop(TextVoiceAudio::GetStop())
    {
        Played().clear();
        Stopped().clear();
        TextVoiceAudio::Set([](int32_t clip) { Played().push_back(clip); },
                            [](int32_t clip) { Stopped().push_back(clip); });
    }
    ~RecordedVoiceAudio() { TextVoiceAudio::Set(play, stop); }

private:
    TextVoiceAudio::Hook play;
    TextVoiceAudio::Hook stop;
};
} // namespace

TEST(TextLookupTest, BeforeTheTablesAreLoadedEveryTextIsEmptyAndSilent)
{
    // A fresh process: nothing is stored yet.
    EXPECT_EXIT(
        {
            bool ok = Units(TextUtil::GetText(7)).empty() && Units(TextUtil::GetText(0)).empty();
            ok = ok && DataMgr::get_Instance()->GetTextTable() == nullptr;
            // The table's own lookups (a friend row's class label) give the missing text too.
            ok = ok && Units(TextUtil::GetCode102Text(2)).empty() && Units(TextUtil::GetCode103Text(0)).empty();
            RecordedVoiceAudio audio;
            ok = ok && TextUtil::voiceId == 0;
            // The voice test alone never fails before the voice table is stored.
            TextUtil::PlayTextVoice(7);
            std::exit(ok && Played().empty() ? 0 : 1);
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
    RecordedVoiceAudio audio;
    TextUtil::voiceId = 0;

    EXPECT_EQ(Units(TextUtil::GetText(8)), u"silent");
    EXPECT_EQ(Units(TextUtil::GetText(9)), u"no clip");
    // A voice without a text plays nothing: only found texts play.
    EXPECT_EQ(Units(TextUtil::GetText(5000)), u"");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(TextUtil::voiceId, 0);
    // Nothing started: the stop asks the audio for nothing.
    TextUtil::StopTextVoice();
    EXPECT_TRUE(Stopped().empty());

    EXPECT_EQ(Units(TextUtil::GetText(7)), u"Hi");
    EXPECT_EQ(Units(TextUtil::GetText(7)), u"Hi");
    EXPECT_EQ(Played(), (std::vector<int32_t>{301, 301}));
    EXPECT_EQ(TextUtil::voiceId, 301);
    // The stop reaches the audio with the clip started last, once.
    TextUtil::StopTextVoice();
    TextUtil::StopTextVoice();
    EXPECT_EQ(Stopped(), std::vector<int32_t>{301});
    EXPECT_EQ(TextUtil::voiceId, 0);

    // An empty voice table keeps the voices it had.
    StoreVoices({});
    EXPECT_TRUE(DataMgr::get_Instance()->HasDataTable75Record(7));
    EXPECT_EQ(DataMgr::get_Instance()->GetDataTable75Record(8).voiceId, 0);
}

TEST(TextLookupTest, ThePlayersVoiceFlagPicksTheAlternativeClip)
{
    ASSERT_TRUE(LoadTextTableAsset({{7, u"Hi"}, {8, u"plain"}}));
    StoreVoices({{7, 301, 302}, {8, 401, 0}});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    struct Case
    {
        uint8_t flag;
        uint32_t textId;
        int32_t clip;
    };
    // An alternative of 0 means the one clip plays whatever the flag.
    const Case cases[] = {{0, 7, 301}, {1, 7, 302}, {1, 8, 401}, {0, 8, 401}};
    for (const Case& c : cases)
    {
        player->SetVoiceFlag(c.flag);
        RecordedVoiceAudio audio;
        TextUtil::GetText(c.textId);
        EXPECT_EQ(Played(), std::vector<int32_t>{c.clip}) << int(c.flag) << " " << c.textId;
        EXPECT_EQ(TextUtil::voiceId, c.clip);
    }
    player->SetVoiceFlag(0);
}

namespace
{
// A forbidden-word table file: int32 row count, then per row uint16 id, the word as a uint16
// byte count and UTF-16LE, and the exemption byte.
System::ArrayOf<uint8_t>* ForbiddenWordFile(const std::vector<std::pair<uint16_t, std::pair<std::u16string, uint8_t>>>& rows)
{
    std::vector<uint8_t> file;
    auto put16 = [&file](uint16_t v) {
        file.push_back(static_cast<uint8_t>(v));
        file.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t count = static_cast<uint32_t>(rows.size());
    for (int shift = 0; shift < 32; shift += 8)
        file.push_back(static_cast<uint8_t>(count >> shift));
    for (const auto& [id, word] : rows)
    {
        put16(id);
        put16(static_cast<uint16_t>(word.first.size() * 2));
        for (char16_t unit : word.first)
            put16(static_cast<uint16_t>(unit));
        file.push_back(word.second);
    }
    return ManagedBytes(file);
}

bool LoadForbiddenWords(System::ArrayOf<uint8_t>* bytes)
{
    TableLoader<ForbiddenWordRow> loader(DataMgr::get_Instance(), "forbidden words", false,
                                         &TableParser::LoadDataTable41, &DataMgr::StoreForbiddenWordRows);
    return loader.Load(bytes);
}

System::ArrayOf<System::String*>* Names(std::initializer_list<const char16_t*> names)
{
    auto* texts = ArrayOf<System::String*>::New(static_cast<int32_t>(names.size()));
    int32_t i = 0;
    for (const char16_t* name : names)
        texts->At(i++) = System::String::NewUtf16(name, static_cast<int32_t>(std::char_traits<char16_t>::length(name)));
    return texts;
}
} // namespace

TEST(TextLookupTest, TheNameCheckReadsTheForbiddenWordTable)
{
    ASSERT_TRUE(LoadTextTableAsset({{28080, u"refused"}}));
    // Ids 0 and repeats are skipped; the second row is exempt from the chat check.
    ASSERT_TRUE(LoadForbiddenWords(ForbiddenWordFile({{1, {u"boss", 0}}, {2, {u"gm", 1}}, {0, {u"zero", 0}},
                                                      {1, {u"again", 0}}})));
    DataMgr* data = DataMgr::get_Instance();
    EXPECT_EQ(data->GetForbiddenWordCount(), 2);
    auto* words = data->GetForbiddenWords();
    ASSERT_EQ(words->GetCount(), 2);
    EXPECT_EQ(words->Get(0).id, 1);
    EXPECT_EQ(Units(words->Get(0).word), u"boss");
    EXPECT_EQ(words->Get(1).chatExempt, 1);

    struct Case
    {
        std::initializer_list<const char16_t*> texts;
        bool forbidden;
        bool forbiddenInChat;
    };
    const Case cases[] = {
        {{u"boss"}, true, true},
        {{u"gm"}, true, false},
        {{u"ok", u"gm"}, true, false},
        // A text containing a word counts (ordinal and case-sensitive).
        {{u"bossy"}, true, true},
        {{u"bigm"}, true, false},
        {{u"Boss"}, false, false},
        {{u"zero"}, false, false},
        {{u"again"}, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(TextUtil::ContainsForbiddenName(Names(cases[i].texts)), cases[i].forbidden) << "case " << i;
        EXPECT_EQ(TextUtil::ContainsForbiddenNameUnflagged(Names(cases[i].texts)), cases[i].forbiddenInChat)
            << "case " << i;
    }

    // The check walks the stored rows: the one row of a table whose only id is 2 is compared.
    ASSERT_TRUE(LoadForbiddenWords(ForbiddenWordFile({{2, {u"boss", 0}}})));
    EXPECT_TRUE(TextUtil::ContainsForbiddenName(Names({u"boss"})));
    // A missing asset empties the table; a file with bytes after its last row stores nothing.
    EXPECT_FALSE(LoadForbiddenWords(nullptr));
    EXPECT_EQ(data->GetForbiddenWordCount(), 0);
    System::ArrayOf<uint8_t>* trailing = ForbiddenWordFile({{1, {u"boss", 0}}});
    auto* longer = ArrayOf<uint8_t>::New(trailing->GetLength() + 1);
    std::memcpy(longer->Data(), trailing->Data(), trailing->GetLength());
    EXPECT_FALSE(LoadForbiddenWords(longer));
    EXPECT_EQ(data->GetForbiddenWordCount(), 0);
}
