/*
 * Checks what small records hold after construction, Init or Clear, and how two records with
 * fixed-size arrays read from bytes. Some fields are given other values before a reset, so that
 * the reset itself is what the checks see. Records made without Init can still hold null pointers,
 * while Init supplies empty strings, lists and arrays.
 */
#include "game/data/records/TitledIdList.h"

#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/EightTextEntry.h"
#include "game/data/records/NamedEntryList.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/WordQuadGroup.h"
#include "game/data/tables/TextTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"

#include <gtest/gtest.h>

TEST(TitledIdListTest, HasTitleOnlyForANonEmptyTitle)
{
    auto* list = Runtime::New<TitledIdList>();
    EXPECT_FALSE(list->HasTitle());
    ASSERT_NE(list->title, nullptr);
    ASSERT_NE(list->subtitle, nullptr);
    ASSERT_NE(list->ids, nullptr);
    EXPECT_EQ(list->ids->GetCount(), 0);
    EXPECT_EQ(list->tag, 0);
    // A null title counts as no title, just like the empty one from construction, so callers need
    // no null check of their own.
    list->title = nullptr;
    EXPECT_FALSE(list->HasTitle());
    list->title = System::String::NewUtf8("A");
    EXPECT_TRUE(list->HasTitle());

    auto* extra = Runtime::New<PlayerExtraInfo>();
    EXPECT_EQ(extra->intA + extra->valueD, 0);
    auto* flags = Runtime::New<FlagTripleInfo>();
    EXPECT_EQ(flags->flagA + flags->flagC, 0);
}

TEST(TitledIdListTest, SmallRecordDefaults)
{
    EightTextEntry eight{};
    // The array has eight places even when no text is set; unset ones stay null rather than
    // becoming empty strings.
    System::ArrayOf<System::String*>* texts = eight.ToTextArray();
    ASSERT_EQ(texts->GetLength(), 8);
    for (System::String* text : *texts)
        EXPECT_EQ(text, nullptr);
    eight.text3 = System::String::NewUtf8("three");
    eight.text8 = System::String::NewUtf8("eight");
    texts = eight.ToTextArray();
    // Places count from 0 and the fields from 1, so text3 is at 2 and text8 at 7.
    EXPECT_EQ(texts->At(2), eight.text3);
    EXPECT_EQ(texts->At(7), eight.text8);
    // Each call builds a new array, so two callers do not share one.
    EXPECT_NE(eight.ToTextArray(), texts);

    NamedValuesEntry values{};
    values.value3 = 4;
    values.Init(0);
    EXPECT_EQ(values.value3, 0);
    ASSERT_NE(values.name, nullptr);
    EXPECT_EQ(values.name->GetLength(), 0);

    NamedEntryList list{};
    list.Init(0);
    ASSERT_NE(list.entries, nullptr);
    list.entries->Add(values);
    EXPECT_EQ(list.entries->GetCount(), 1);
    NamedEntryList other{};
    other.Init(0);
    // Each Init makes its own list. With a shared one, the entry added above would show up in the
    // other record.
    EXPECT_NE(other.entries, list.entries);

    WordQuadEntry quad{1, 2, 3, 4};
    quad.Clear();
    EXPECT_EQ(quad.word1 + quad.word4, 0);

    TextTable text{7, nullptr};
    text.Init(0);
    EXPECT_EQ(text.id, 0u);
    ASSERT_NE(text.text, nullptr);
    EXPECT_EQ(text.text->GetLength(), 0);

    RandomSequenceRow page{};
    page.Init(0);
    ASSERT_EQ(page.values->GetLength(), 100);
    ActionTimingRow timing{};
    timing.Init(0);
    ASSERT_NE(timing.durations, nullptr);
    ASSERT_NE(timing.counts, nullptr);
    EXPECT_EQ(timing.durations->GetCount() + timing.counts->GetCount(), 0);
}

TEST(TitledIdListTest, FixedArraysReadWithoutACount)
{
    // A random page is its byte and exactly 100 values; a word-quad group holds three quads.
    std::vector<uint8_t> page = PatternBytes(101);
    // A byte past the 101 that the row needs, which must stay unread.
    page.push_back(0x55);
    RandomSequenceRow row{};
    CodecPass pass = ReadAndWriteBack(page, row);
    EXPECT_EQ(pass.consumed, 101);
    ASSERT_EQ(row.values->GetLength(), 100);
    // The leading byte shifts the values by one: value 99 is byte 100 of the page.
    EXPECT_EQ(row.values->At(99), page[100]);

    WordQuadGroup group{};
    // The 24 bytes are three quads of four two-byte words, with no count before them; the other
    // parts add 12, which makes 36.
    pass = ReadAndWriteBack(PatternBytes(2 + 6 + 2 + 24 + 2), group);
    EXPECT_EQ(pass.consumed, 36);
    ASSERT_EQ(group.quads->GetLength(), 3);
}
