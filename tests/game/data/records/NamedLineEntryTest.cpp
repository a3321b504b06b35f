/*
 * Verifies small message records in two ways: their byte layout, by reading bytes into a record
 * and writing them back, and the values that their Init, Reset, Clear and conversions produce.
 * Some results depend on shared managers, so the tests first store a scene value in SceneMgr or a
 * text in DataMgr. Times in milliseconds are turned into seconds when an action timing is built
 * from a battle's record.
 */
#include "game/data/records/NamedLineEntry.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActionStepEntry.h"
#include "game/data/records/ActionTimingEntry.h"
#include "game/data/records/FlaggedWordEntry.h"
#include "game/data/records/IntPairMsgEntry.h"
#include "game/data/records/LabelledValueEntry.h"
#include "game/data/records/NoticeValueEntry.h"
#include "game/data/records/SceneRequestEntry.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/data/tables/TextTable.h"
#include "game/features/scene/SceneMgr.h"
#include "game/data/records/BattleTimingRecord.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

TEST(NamedLineEntryTest, LineOf94BytesWithTwoFixedTextsOf16Characters)
{
    FrameWriter writer;
    // The part before the marks takes 4 + 32 + 1 + 4 + 4 + 2 = 47 bytes. Three marks of 4 bytes
    // and a tail of 32 + 1 + 2 bring the total to 94.
    writer.PutInt32(-42).PutFixedText(u"first text: 16ch", 16).PutByte(7).PutInt32(1000).PutInt32(-1).PutUInt16(500);
    // Each mark gets its own numbers: the third holds word 33 and bytes 3 and 103, so swapped
    // marks or bytes would be caught.
    for (uint16_t i = 1; i <= 3; ++i)
        writer.PutUInt16(static_cast<uint16_t>(i * 11)).PutByte(static_cast<uint8_t>(i)).PutByte(static_cast<uint8_t>(i + 100));
    writer.PutFixedText(u"second one, 16c.", 16).PutByte(9).PutUInt16(0xBEEF);
    ASSERT_EQ(writer.Body().size(), size_t{NamedLineEntry::kWireSize});

    NamedLineEntry line{};
    const CodecPass pass = ReadAndWriteBack(writer.Body(), line);
    EXPECT_EQ(pass.consumed, 94);
    EXPECT_EQ(pass.written, writer.Body());
    EXPECT_EQ(line.id, -42);
    EXPECT_EQ(System::String::ToUtf8(line.textA), "first text: 16ch");
    EXPECT_EQ(System::String::ToUtf8(line.textB), "second one, 16c.");
    ASSERT_EQ(line.marks->GetLength(), 3);
    EXPECT_EQ(line.marks->At(2).word, 33);
    EXPECT_EQ(line.marks->At(2).byteB, 103);
    // 0xBEEF is above 32767, so it would come back negative if the word were read as signed.
    EXPECT_EQ(line.wordB, 0xBEEF);

    // Init runs on the record that was just filled, so it has to replace old contents. The texts
    // become empty strings, not null, and the three marks are zeroed.
    line.Init(0);
    EXPECT_EQ(line.id, 0);
    ASSERT_NE(line.textA, nullptr);
    ASSERT_NE(line.textB, nullptr);
    EXPECT_EQ(line.textA->GetLength() + line.textB->GetLength(), 0);
    ASSERT_EQ(line.marks->GetLength(), 3);
    EXPECT_EQ(line.marks->At(0).word, 0);
}

TEST(NamedLineEntryTest, WireSizesOfTheSmallMessageRecords)
{
    struct Case
    {
        const char* name;
        size_t size;
        // A plain function pointer is enough because the lambdas capture nothing. Each one creates
        // its own record type, which lets one loop test them all.
        CodecPass (*pass)(const std::vector<uint8_t>&);
    };
    const Case cases[] = {
        {"NoticeValueEntry", 20, [](const std::vector<uint8_t>& b) { NoticeValueEntry r{}; return ReadAndWriteBack(b, r); }},
        {"ActionTimingEntry", 12, [](const std::vector<uint8_t>& b) { ActionTimingEntry r{}; return ReadAndWriteBack(b, r); }},
        {"ActionStepEntry", 8, [](const std::vector<uint8_t>& b) { ActionStepEntry r{}; return ReadAndWriteBack(b, r); }},
        {"IntPairMsgEntry", 8, [](const std::vector<uint8_t>& b) { IntPairMsgEntry r{}; return ReadAndWriteBack(b, r); }},
        {"ToggleSetEntry", 10, [](const std::vector<uint8_t>& b) { ToggleSetEntry r{}; return ReadAndWriteBack(b, r); }},
        {"SceneRequestEntry", 10, [](const std::vector<uint8_t>& b) { SceneRequestEntry r{}; return ReadAndWriteBack(b, r); }},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> bytes = PatternBytes(c.size, 5);
        std::vector<uint8_t> longer = bytes;
        // One byte too many shows where a read ends: it must be neither consumed nor written back.
        longer.push_back(0x77);
        const CodecPass pass = c.pass(longer);
        EXPECT_EQ(pass.consumed, static_cast<int32_t>(c.size)) << c.name;
        EXPECT_EQ(pass.written, bytes) << c.name;
    }
    FlaggedWordEntry flagged{};
    // The low byte comes first, so 0x34 0x12 is read as 0x1234. The third byte is the flag.
    const CodecPass pass = ReadAndWriteBack({0x34, 0x12, 0x01}, flagged);
    EXPECT_EQ(pass.written, (std::vector<uint8_t>{0x34, 0x12, 0x01}));
    EXPECT_EQ(flagged.value, 0x1234);
    EXPECT_TRUE(flagged.flag);
    flagged.Clear();
    EXPECT_FALSE(flagged.flag);
}

TEST(NamedLineEntryTest, ToggleAndSceneRequestDefaults)
{
    ToggleSetEntry toggles{};
    // Pass 0 checks Init and pass 1 checks Reset, which must give the same defaults.
    for (int32_t pass = 0; pass < 2; ++pass)
    {
        if (pass == 0)
            toggles.Init(0);
        else
        {
            // Filling all ten with 9 forces Reset to write the zeros as well as the ones.
            toggles = ToggleSetEntry{9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
            toggles.Reset();
        }
        const uint8_t values[] = {toggles.toggle1, toggles.toggle2, toggles.toggle3, toggles.toggle4, toggles.toggle5,
                                  toggles.toggle6, toggles.toggle7, toggles.toggle8, toggles.toggle9, toggles.toggle10};
        // Toggles 1, 4 and 10 start off, the other seven on.
        const uint8_t expected[] = {0, 1, 1, 0, 1, 1, 1, 1, 1, 0};
        for (int32_t i = 0; i < 10; ++i)
            EXPECT_EQ(values[i], expected[i]) << "toggle" << i + 1 << " pass " << pass;
    }

    // Init copies the current scene value from SceneMgr, so it has to be set before the call.
    SceneMgr::get_Instance()->SetSceneValue(321);
    SceneRequestEntry request{};
    // The argument matters here: it ends up in value.
    request.Init(-8);
    EXPECT_EQ(request.kind, 0);
    EXPECT_EQ(request.value, -8);
    EXPECT_EQ(request.state, 0);
    EXPECT_EQ(request.sceneValue, 321);
    EXPECT_EQ(request.extra, 0);
    request.extra = 4;
    request.Reset();
    // Reset is not the same as Init: state becomes 255 instead of 0, and sceneValue is cleared
    // even though SceneMgr still holds 321.
    EXPECT_EQ(request.state, 255);
    EXPECT_EQ(request.value + request.sceneValue + request.extra + request.kind, 0);
    // SceneMgr is shared by the whole process, so 321 must not linger for whatever runs next.
    SceneMgr::get_Instance()->SetSceneValue(0);
}

TEST(NamedLineEntryTest, LabelledValueSetLabelFormatsOnlyFoundTexts)
{
    auto* rows = System::ArrayOf<TextTable>::New(1);
    rows->At(0) = TextTable{990001, System::String::NewUtf8("{0} of {1}")};
    DataMgr::get_Instance()->StoreTextTable(rows);

    LabelledValueEntry entry{};
    entry.Init(0);
    ASSERT_NE(entry.label, nullptr);
    EXPECT_EQ(entry.label->GetLength(), 0);
    ASSERT_EQ(entry.values->GetLength(), 2);
    // byteB fills {1} of the text, so it has to be set before SetLabel is called.
    entry.byteB = 6;
    // The first pair is a value and a text id. With 25 and byteB 6, the text "{0} of {1}" becomes
    // "25 of 6", and 25 is also stored in values at index 1.
    entry.SetLabel(IntDuoEntry{25, 990001}, WordPairEntry{11, 12});
    EXPECT_EQ(System::String::ToUtf8(entry.label), "25 of 6");
    EXPECT_EQ(entry.values->At(1), 25u);
    EXPECT_EQ(entry.wordB, 11);
    EXPECT_EQ(entry.wordC, 12);

    // A text id without text keeps the label and still stores the value and both words.
    entry.SetLabel(IntDuoEntry{26, 990002}, WordPairEntry{13, 14});
    EXPECT_EQ(System::String::ToUtf8(entry.label), "25 of 6");
    EXPECT_EQ(entry.values->At(1), 26u);
    EXPECT_EQ(entry.wordB, 13);
    EXPECT_EQ(entry.wordC, 14);

    // SetLabel writes to index 1, which an array of length 1 does not have. The text id is a known
    // one, so the array is the only thing wrong.
    entry.values = System::ArrayOf<uint32_t>::New(1);
    EXPECT_THROW(entry.SetLabel(IntDuoEntry{1, 990001}, WordPairEntry{}), System::IndexOutOfRangeException*);
}

TEST(NamedLineEntryTest, ActionTimingFromTheBattlesRecordInSeconds)
{
    struct Case
    {
        int32_t ms;
        float seconds;
    };
    // No defaults: 0 ms stays 0 s.
    for (const Case& c : {Case{0, 0.0f}, Case{1500, 1.5f}, Case{-250, -0.25f}, Case{1, 0.001f}, Case{120000, 120.0f}})
    {
        // The second time is twice the first, so mixing up the two would be noticed: 1500 ms and
        // 3000 ms become 1.5 s and 3 s.
        const BattleTimingRecord record{0xABCD, 7, 200, c.ms, 2 * c.ms};
        const ActionTimingEntry entry(record);
        EXPECT_EQ(entry.id, 0xABCD) << c.ms;
        EXPECT_EQ(entry.byteA, 7) << c.ms;
        EXPECT_EQ(entry.byteB, 200) << c.ms;
        // Values such as 0.001 have no exact binary form, so the comparison allows for rounding in
        // the last digits.
        EXPECT_FLOAT_EQ(entry.timeA, c.seconds) << c.ms;
        EXPECT_FLOAT_EQ(entry.timeB, 2.0f * c.seconds) << c.ms;
    }
}
