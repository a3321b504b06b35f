// The message and view records and the later table-row records: what Init and Reset leave,
// which ids a row lists, the flag tests, and what a message read makes of the fixed lengths.
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CompositeInfo.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/DetailTextInfo.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/ListEntryInfo.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/NamedTriplesInfo.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/RowRefInfo.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/ScheduleInfo.h"
#include "game/data/records/SlotStateEntry.h"
#include "game/data/records/StateEntryInfo.h"
#include "game/data/records/TableLineView.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/ValueSetInfo.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "game/data/DataMgr.h"
#include "game/data/records/SessionStateEntry.h"
#include "tests/game/data/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using System::ArrayOf;

namespace
{
// A zero record of T with one field set.
template <class T, class V>
T RecordWith(V T::*field, V value)
{
    // V is deduced from both the field and the value, so the value must have the field's exact
    // type. That is why callers write 7u for an unsigned field and not 7.
    T record{};
    record.*field = value;
    return record;
}

// Answers -1 for null, so an array that was never made cannot be mistaken for one of length 0.
template <class T>
int32_t LengthOf(ArrayOf<T>* array)
{
    return array == nullptr ? -1 : array->GetLength();
}

// A null text counts as a failure here, because Init is expected to leave a real text of length 0
// that callers can use without a null check.
bool IsEmptyText(const System::String* text)
{
    return text != nullptr && text->GetLength() == 0;
}

// Starts from a zeroed record, so whatever differs from zero or null afterwards comes from the
// type's own defaults or from Init. The returned copy still points to the arrays that Init made.
template <class T>
T Initialised()
{
    T record{};
    record.Init(0);
    return record;
}

// A record of T read from bytes by the record codec, as a handler reads a message.
template <class T>
T ReadFromMessage(const std::vector<uint8_t>& bytes)
{
    // The record is not initialised before the read, so the arrays found in it afterwards come
    // from the read alone. The bytes written back are dropped, yet T must be a type the codec can
    // write as well.
    T record{};
    ReadAndWriteBack(bytes, record);
    return record;
}
} // namespace

// Reads the array lengths of freshly initialised records and compares them as one list per record,
// so a missing array shows as -1 and a wrong count shows at its own place in the list.
TEST(RowRecordsTest, InitAllocatesEveryFixedArrayWithItsFullCount)
{
    struct Case
    {
        const char* record;
        // Held as a function so that each record is built only when the loop reaches its case.
        std::function<std::vector<int32_t>()> lengths;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"TableLineView", [] { return std::vector{LengthOf(Initialised<TableLineView>().entries)}; }, {4}},
        {"ListEntryView", [] { return std::vector{LengthOf(Initialised<ListEntryView>().info.detail.values)}; }, {3}},
        {"ValueSetView",
         [] {
             // The arrays sit one and two levels below the view, so this also shows that the
             // view's Init reaches info and then info.detail.
             const ValueSetView view = Initialised<ValueSetView>();
             return std::vector{LengthOf(view.info.detail.values), LengthOf(view.info.pairs)};
         },
         {3, 4}},
        {"NamedValueSetView", [] { return std::vector{LengthOf(Initialised<NamedValueSetView>().info.pairs)}; }, {4}},
        {"NamedTriplesInfo", [] { return std::vector{LengthOf(Initialised<NamedTriplesInfo>().triples)}; }, {6}},
        {"TripleGroupInfo",
         [] {
             const TripleGroupInfo group = Initialised<TripleGroupInfo>();
             // The first number is the member count and the others are the triples in each member,
             // giving 3, 2, 2, 2. A member has two triples, whereas NamedTriplesInfo has six.
             std::vector<int32_t> lengths{LengthOf(group.members)};
             for (const NamedTriplesEntry& member : *group.members)
                 lengths.push_back(LengthOf(member.triples));
             return lengths;
         },
         {3, 2, 2, 2}},
        {"ScheduleInfo", [] { return std::vector{LengthOf(Initialised<ScheduleInfo>().bytes)}; }, {3}},
        // One fewer than the message's fixed length.
        {"StateEntryInfo", [] { return std::vector{LengthOf(Initialised<StateEntryInfo>().entries)}; }, {5}},
        {"SlotStateList", [] { return std::vector{LengthOf(Initialised<SlotStateList>().entries)}; }, {30}},
        {"SlotValueList", [] { return std::vector{LengthOf(Initialised<SlotValueList>().entries)}; }, {5}},
        {"CompositeInfo",
         [] {
             // state is not a length, but its default of 255 is checked along with them. The cast
             // gives it the same type as the lengths, which the vector needs to deduce its element
             // type.
             const CompositeInfo info = Initialised<CompositeInfo>();
             return std::vector{LengthOf(info.data.words), LengthOf(info.data.entries), LengthOf(info.data.bytes),
                                static_cast<int32_t>(info.data.state)};
         },
         {2, 4, 23, 255}},
        {"IdArrayInfo", [] { return std::vector{LengthOf(Initialised<IdArrayInfo>().values)}; }, {3}},
        {"PagePanelRow",
         [] {
             // The title is held as an array of one entry, so it is reached by index 0 like the
             // first entry of the other lists.
             const PagePanelRow row = Initialised<PagePanelRow>();
             return std::vector{LengthOf(row.textEntries),  LengthOf(row.labelEntries), LengthOf(row.optionEntries),
                                LengthOf(row.imageEntries), LengthOf(row.titleEntry),   LengthOf(row.linkEntries)};
         },
         {20, 30, 8, 5, 1, 5}},
        {"ExchangeRow", [] { return std::vector{LengthOf(Initialised<ExchangeRow>().requirements)}; }, {4}},
        {"OwnedTemplateRow",
         [] {
             // The ten entries of values10 are the ones that GetReferencedIds searches for ids.
             // The two in values6 are a separate array.
             const OwnedTemplateRow row = Initialised<OwnedTemplateRow>();
             return std::vector{LengthOf(row.values6), LengthOf(row.values10)};
         },
         {2, 10}},
        {"TemplateLevelRow", [] { return std::vector{LengthOf(Initialised<TemplateLevelRow>().levels)}; }, {31}},
        {"ParamSetRow",
         [] {
             const ParamSetRow row = Initialised<ParamSetRow>();
             return std::vector{LengthOf(row.values), LengthOf(row.entries)};
         },
         {5, 4}},
        {"BonusSetRow",
         [] {
             const BonusSetRow row = Initialised<BonusSetRow>();
             // Stage count first, then the bonuses of each stage: four stages with two bonuses
             // each give 4, 2, 2, 2, 2.
             std::vector<int32_t> lengths{LengthOf(row.stages)};
             for (const BonusStageEntry& stage : *row.stages)
                 lengths.push_back(LengthOf(stage.bonuses));
             return lengths;
         },
         {4, 2, 2, 2, 2}},
        {"BonusEffectRow",
         [] {
             const BonusEffectRow row = Initialised<BonusEffectRow>();
             return std::vector{LengthOf(row.values), LengthOf(row.bonuses)};
         },
         {5, 4}},
        {"TotalBonusRow", [] { return std::vector{LengthOf(Initialised<TotalBonusRow>().bonuses)}; }, {3}},
        {"RechargeProductRow",
         [] {
             const RechargeProductRow row = Initialised<RechargeProductRow>();
             return std::vector{LengthOf(row.values), LengthOf(row.flags)};
         },
         {4, 2}},
    };
    // Comparing whole vectors checks both how many lengths came back and each value, and the
    // record's name says which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.lengths(), c.expected) << c.record;
}

// Init has to go down into nested records and array elements, not just the outer fields. These
// checks therefore look at texts one or two levels down, and at places where the result is not
// simply zero or empty.
TEST(RowRecordsTest, InitSetsTextsEmptyAndNestedRecordsToTheirOwnInit)
{
    const TableLineView line = Initialised<TableLineView>();
    EXPECT_TRUE(IsEmptyText(line.text1) && IsEmptyText(line.text2) && IsEmptyText(line.text3));
    EXPECT_TRUE(IsEmptyText(Initialised<TextLineView>().text));
    // The view and the info inside it each have a text, and both must be made.
    const ListEntryView view = Initialised<ListEntryView>();
    EXPECT_TRUE(IsEmptyText(view.text));
    EXPECT_TRUE(IsEmptyText(view.info.text));
    const NamedValueSetInfo named = Initialised<NamedValueSetInfo>();
    EXPECT_TRUE(IsEmptyText(named.name) && IsEmptyText(named.text));
    const DetailTextInfo detail = Initialised<DetailTextInfo>();
    EXPECT_TRUE(IsEmptyText(detail.name) && IsEmptyText(detail.text1) && IsEmptyText(detail.text3));
    EXPECT_TRUE(IsEmptyText(Initialised<StateEntryInfo>().name));
    EXPECT_TRUE(IsEmptyText(Initialised<TextHolderInfo>().text));
    // The loop binds to the array that members points at, not to the temporary group that held the
    // pointer.
    for (const NamedTriplesEntry& member : *Initialised<TripleGroupInfo>().members)
        EXPECT_TRUE(IsEmptyText(member.name));

    const PagePanelRow page = Initialised<PagePanelRow>();
    // Index 29 is the last of the 30 labels, so Init must have run through the whole array. An
    // entry's own text and the text of its element are separate, and both must be set.
    EXPECT_TRUE(IsEmptyText(page.labelEntries->At(29).text));
    EXPECT_TRUE(IsEmptyText(page.labelEntries->At(29).element.text));
    EXPECT_TRUE(IsEmptyText(page.textEntries->At(0).element.text));
    EXPECT_TRUE(IsEmptyText(page.linkEntries->At(4).text));
    EXPECT_EQ(page.linkEntries->At(4).element.value4, 0);

    // The scene point's pair starts at (0, 0), not at the pair's unset value.
    const ScenePointRow point = Initialised<ScenePointRow>();
    EXPECT_EQ(point.point.first, 0);
    EXPECT_EQ(point.point.second, 0);
    EXPECT_EQ(Initialised<IntPairEntry>().first, IntPairEntry::kUnset);

    const RowRefInfo ref = Initialised<RowRefInfo>();
    EXPECT_EQ(ref.row.id, 0);
    // Not every list is made by Init: the referenced row's items stay null, so code that walks
    // them must check first.
    EXPECT_EQ(ref.row.items, nullptr);
    // dateData is the raw value inside a DateTime. Comparing it covers the kind bits as well as
    // the ticks, which a comparison of ticks alone would miss.
    EXPECT_EQ(Initialised<ScheduleInfo>().time4.dateData, System::DateTime{}.dateData);

    // A session entry is dated by the server clock and makes every nested record's arrays.
    DataMgr* data = DataMgr::get_Instance();
    // The clock must be set before the entry is initialised, because Init takes its date from the
    // server time. The value 45000.5 falls in 2023, which the year check relies on.
    data->SetServerTime(45000.5);
    const SessionStateEntry session = Initialised<SessionStateEntry>();
    EXPECT_EQ(session.date.GetTicks(), data->GetServerNow().GetTicks());
    EXPECT_EQ(session.date.GetYear(), 2023);
    EXPECT_TRUE(IsEmptyText(session.title) && IsEmptyText(session.label));
    EXPECT_TRUE(IsEmptyText(session.first.textA) && IsEmptyText(session.second.textB));
    EXPECT_NE(session.profile.words, nullptr);
    EXPECT_NE(session.detail.data.words, nullptr);
    // Stops the test if the array is missing, since the next line reads its length.
    ASSERT_NE(session.extra.parts, nullptr);
    EXPECT_EQ(session.extra.parts->GetLength(), PlayerEntryPackRecord::kPartCount);
    EXPECT_EQ(session.valueB, 0);
}

// Reset empties a record for reuse: the numbers go to zero and the texts to empty, but the arrays
// stay the same objects. Other holders of such an array pointer therefore see the cleared
// contents.
TEST(RowRecordsTest, ResetClearsInPlaceAndKeepsTheArrays)
{
    NamedTriplesInfo info = Initialised<NamedTriplesInfo>();
    info.name = System::String::NewUtf8("name");
    info.value3 = 9;
    // Index 5 is the last of the six triples, so a Reset that stopped early would leave these
    // values behind.
    info.triples->At(5) = TripleEntry{1, 2, 3};
    ArrayOf<TripleEntry>* kept = info.triples;
    info.Reset();
    // Compares the pointers themselves. A Reset that made a new array would pass a check of
    // contents but fail here.
    EXPECT_EQ(info.triples, kept);
    // The values were 1, 2 and 3, all positive, so one left uncleared would keep the sum above
    // zero.
    EXPECT_EQ(kept->At(5).value1 + kept->At(5).value2 + kept->At(5).value3, 0);
    EXPECT_TRUE(IsEmptyText(info.name));
    EXPECT_EQ(info.value3, 0u);

    TripleGroupInfo group = Initialised<TripleGroupInfo>();
    group.value2 = 4;
    group.members->At(2).name = System::String::NewUtf8("member");
    // The last triple of the last member is two arrays deep, so it is cleared only if Reset goes
    // through the members and each of their triples.
    group.members->At(2).triples->At(1).value2 = 7;
    ArrayOf<NamedTriplesEntry>* members = group.members;
    // Held separately because the outer array could stay in place while a member was given a new
    // inner one.
    ArrayOf<TripleEntry>* memberTriples = members->At(2).triples;
    group.Reset();
    EXPECT_EQ(group.members, members);
    EXPECT_EQ(members->At(2).triples, memberTriples);
    EXPECT_EQ(memberTriples->At(1).value2, 0);
    EXPECT_TRUE(IsEmptyText(members->At(2).name));
    EXPECT_EQ(group.value2, 0u);

    DoubleBlockInfo block = Initialised<DoubleBlockInfo>();
    block.kind = 1;
    block.value6 = 2;
    block.first.word1 = 3;
    // Set to a value other than zero because this field is expected to survive Reset. With a zero
    // here, keeping and clearing would look the same.
    block.second.int2 = 5;
    block.Reset();
    EXPECT_EQ(block.kind, 0);
    EXPECT_EQ(block.value6, 0);
    EXPECT_EQ(block.first.word1, 0);
    // The views' Clear keeps int2.
    EXPECT_EQ(block.second.int2, 5);

    // A record that was never initialised has no arrays to clear.
    NamedTriplesInfo never{};
    // The runtime throws exceptions as pointers, so the expected type must be the pointer type.
    // Naming the class itself would not match.
    EXPECT_THROW(never.Reset(), System::NullReferenceException*);
    TripleGroupInfo neverGroup{};
    EXPECT_THROW(neverGroup.Reset(), System::NullReferenceException*);
}

// Checks both which fields a row lists as ids and their order. Rows filled with distinct numbers
// show a swapped or missing field, while zeroed rows show how many ids are listed.
TEST(RowRecordsTest, RowsListTheirReferencedIdsInFieldOrder)
{
    PagePanelRow page = Initialised<PagePanelRow>();
    page.titleText = 100;
    // Texts count up from 200 and links from 300, so each id tells where it came from. The list
    // should hold 1 + 20 + 5 = 26 ids: the title, the text entries, then the links.
    for (int32_t i = 0; i < 20; ++i)
        page.textEntries->At(i).textId = 200 + i;
    for (int32_t i = 0; i < 5; ++i)
        page.linkEntries->At(i).value1 = 300 + i;
    std::vector<uint32_t> pageIds{100};
    for (uint32_t i = 0; i < 20; ++i)
        pageIds.push_back(200 + i);
    for (uint32_t i = 0; i < 5; ++i)
        pageIds.push_back(300 + i);

    OwnedTemplateRow owned = Initialised<OwnedTemplateRow>();
    // The values sit on both edges of the accepted range. 20000 and 1000001 are left out, while
    // 20001 and 1000000 are kept, and the kept ids stay in array order with the gaps closed.
    const uint32_t ownedValues[] = {0, 20000, 20001, 1000000, 1000001, 5, 20002, 0, 0, 999999};
    for (int32_t i = 0; i < 10; ++i)
        owned.values10->At(i) = ownedValues[i];
    // Holds only the two nearest values outside the range and zeros, so there is nothing to list.
    // ListedIds turns a null result into an empty vector, which is what the case expects.
    OwnedTemplateRow outOfRange = Initialised<OwnedTemplateRow>();
    outOfRange.values10->At(3) = 20000;
    outOfRange.values10->At(4) = 1000001;

    TemplateLevelRow levels = Initialised<TemplateLevelRow>();
    // Only the second value of a level is listed. The 30000 here and both 50000s below are within
    // the range but in other positions, so they must not appear. Levels 0 and 30 are the first and
    // last of the 31.
    levels.levels->At(0) = TemplateLevelEntry{30000, 20001, 0, 0};
    levels.levels->At(30) = TemplateLevelEntry{0, 1000000, 50000, 50000};

    RechargeProductRow product = Initialised<RechargeProductRow>();
    // value4 comes before the array, so the expected list is 9 followed by 10 to 13.
    product.value4 = 9;
    for (int32_t i = 0; i < 4; ++i)
        product.values->At(i) = 10 + i;

    ConditionRow condition{};
    // The signed -1 is listed as the unsigned id 4294967295. It is neither dropped nor treated as
    // an empty value.
    condition.value4 = -1;
    CatalogRow catalog{};
    catalog.value3 = 3;
    catalog.value8 = 8;

    struct Case
    {
        const char* record;
        // Some of these functions capture the rows above by reference, so the rows have to outlive
        // the table, and a change to a row before the loop would show in its ids.
        std::function<ArrayOf<uint32_t>*()> ids;
        std::vector<uint32_t> expected; // empty: null
    };
    // Rows such as CategoryListRow list zero ids like any other, so three zeros stand for three
    // fields. OwnedTemplateRow and TemplateLevelRow instead drop values outside their range.
    const Case cases[] = {
        {"PagePanelRow", [&] { return page.GetReferencedIds(); }, pageIds},
        {"OwnedTemplateRow", [&] { return owned.GetReferencedIds(); }, {20001, 1000000, 20002, 999999}},
        {"OwnedTemplateRow out of range", [&] { return outOfRange.GetReferencedIds(); }, {}},
        {"TemplateLevelRow", [&] { return levels.GetReferencedIds(); }, {20001, 1000000}},
        {"RechargeProductRow", [&] { return product.GetReferencedIds(); }, {9, 10, 11, 12, 13}},
        {"ConditionRow", [&] { return condition.GetReferencedIds(); }, {4294967295u}},
        {"CatalogRow", [&] { return catalog.GetReferencedIds(); }, {3, 0, 0, 8}},
        {"CategoryListRow", [] { return CategoryListRow{}.GetReferencedIds(); }, {0, 0, 0}},
        {"GuideStepRow", [] { return RecordWith(&GuideStepRow::value7, 7u).GetReferencedIds(); }, {0, 0, 7}},
        {"GuidePageRow", [] { return GuidePageRow{}.GetReferencedIds(); }, {0}},
        {"ParamSetRow", [] { return RecordWith(&ParamSetRow::value2, 4u).GetReferencedIds(); }, {4}},
        {"ProgressStepRow", [] { return ProgressStepRow{}.GetReferencedIds(); }, {0, 0, 0}},
        {"PlayerLevelRow", [] { return RecordWith(&PlayerLevelRow::value4, 4u).GetReferencedIds(); }, {0, 0, 4}},
        {"TextVoiceRow", [] { return RecordWith(&TextVoiceRow::textId, 77u).GetReferencedIds(); }, {77}},
        {"UnlockEntryRow", [] { return UnlockEntryRow{}.GetReferencedIds(); }, {0}},
        {"BonusEffectRow", [] { return RecordWith(&BonusEffectRow::descriptionText, 2u).GetReferencedIds(); }, {0, 2}},
        {"ManagerListRow", [] { return ManagerListRow{}.GetReferencedIds(); }, {0, 0}},
        {"NoticeTextRow", [] { return NoticeTextRow{}.GetReferencedIds(); }, {0}},
        {"ScenePointRow", [] { return RecordWith(&ScenePointRow::value10, 6u).GetReferencedIds(); }, {0, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListedIds(c.ids()), c.expected) << c.record;

    // Rows that were neither read nor initialised have no lists to walk.
    EXPECT_THROW(PagePanelRow{}.GetReferencedIds(), System::NullReferenceException*);
    // A row without its arrays throws here and does not answer null, so it must be read or
    // initialised before its ids are asked for. A DialogueRow in the same state answers null.
    EXPECT_THROW(OwnedTemplateRow{}.GetReferencedIds(), System::NullReferenceException*);
    EXPECT_THROW(RechargeProductRow{}.GetReferencedIds(), System::NullReferenceException*);
}

// Flag numbers count from 1 at the lowest bit, so flag n is the mask 1 << (n - 1): flag 4 is
// 0x0008, and 0x0070 sets flags 5, 6 and 7 together. The nine bits in 0xFF80 lie above flag 7 and
// turn none of them on.
TEST(RowRecordsTest, CatalogFlagsTestTheirOwnBitPositions)
{
    struct Case
    {
        uint16_t flags;
        // There is no f3 here because the row has no test for that position. The numbers in the
        // names follow the row's methods, not the order of these members.
        bool f1, f2, f4, f5, f6, f7;
    };
    const Case cases[] = {
        {0x0000, false, false, false, false, false, false},
        {0x0001, true, false, false, false, false, false},
        {0x0002, false, true, false, false, false, false},
        // Position 3 has no test; position 4 is the fourth bit of the low byte.
        {0x0004, false, false, false, false, false, false},
        {0x0008, false, false, true, false, false, false},
        {0x0070, false, false, false, true, true, true},
        {0xFF80, false, false, false, false, false, false},
        {0xFFFF, true, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        CatalogRow row{};
        row.optionFlags = c.flags;
        // A failure prints the flags in decimal, so the case 0x0070 appears as 112.
        EXPECT_EQ(row.HasFlag1(), c.f1) << c.flags;
        EXPECT_EQ(row.HasFlag2(), c.f2) << c.flags;
        EXPECT_EQ(row.HasFlag4(), c.f4) << c.flags;
        EXPECT_EQ(row.HasFlag5(), c.f5) << c.flags;
        EXPECT_EQ(row.HasFlag6(), c.f6) << c.flags;
        EXPECT_EQ(row.HasFlag7(), c.f7) << c.flags;
    }
}

// The index of a text is its field number less one, so text1 is at 0 and text10 at 9. Code that
// looks texts up by index depends on that order.
TEST(RowRecordsTest, GuidePageTextsComeInFieldOrder)
{
    GuidePageRow page{};
    page.text1 = System::String::NewUtf8("one");
    page.text10 = System::String::NewUtf8("ten");
    ArrayOf<System::String*>* texts = page.GetTexts();
    ASSERT_EQ(texts->GetLength(), 10);
    EXPECT_EQ(Units(texts->At(0)), u"one");
    // A text that was not set keeps its place as null. If it were left out, ten would move down to
    // index 1.
    EXPECT_EQ(texts->At(1), nullptr);
    EXPECT_EQ(Units(texts->At(9)), u"ten");
    // Each call makes a new array, so changing the returned one does not replace the page's own
    // texts.
    EXPECT_NE(page.GetTexts(), texts);
}

// Shows that a record read from a message can have other array lengths than one made by Init. Code
// that handles both must use the array's own length and not assume the count that Init gives.
TEST(RowRecordsTest, MessageReadsMakeArraysOfTheFixedLengths)
{
    // A state entry: six entries of four bytes and a 16-character name after 19 bytes.
    std::vector<uint8_t> state(19 + 6 * 4 + 16 * 2, 0);
    // The last of the six entries starts at byte 19 + 20 = 39. Setting its low byte alone gives
    // the word 0x34, since numbers are laid out low byte first.
    state[19 + 5 * 4] = 0x34;
    const StateEntryInfo entry = ReadFromMessage<StateEntryInfo>(state);
    // Init makes five of these entries but a message carries six, so index 5 exists only after a
    // read.
    ASSERT_EQ(LengthOf(entry.entries), 6);
    EXPECT_EQ(entry.entries->At(5).word, 0x34);

    // The schedule's bytes carry no fixed length: nothing is read for them.
    const ScheduleInfo schedule = ReadFromMessage<ScheduleInfo>(std::vector<uint8_t>(3 + 4 * 8 + 1, 0));
    // Init makes three bytes for this array, whereas after a read it is there but empty, so a
    // fixed index into it works only on an initialised schedule.
    EXPECT_EQ(LengthOf(schedule.bytes), 0);

    // A list entry's detail always has three values.
    std::vector<uint8_t> list = {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0};
    // The three values start at byte 13, with four bytes each and the low byte first. The 25 bytes
    // laid out so far end with them, and ten zero bytes fill the rest of the message, making 35.
    list.resize(list.size() + 8 + 2, 0);
    const ListEntryInfo info = ReadFromMessage<ListEntryInfo>(list);
    ASSERT_EQ(LengthOf(info.detail.values), 3);
    // Checking the first and last values shows that the read began at the right byte and kept its
    // step of four: 7 is at byte 13 and 9 at byte 21.
    EXPECT_EQ(info.detail.values->At(0), 7u);
    EXPECT_EQ(info.detail.values->At(2), 9u);

    // Thirty entries of ten bytes make 300 bytes. For the value list below it is five entries of
    // six bytes, 30 in all, and both counts match what Init makes.
    const SlotStateList slots = ReadFromMessage<SlotStateList>(std::vector<uint8_t>(30 * 10, 0));
    EXPECT_EQ(LengthOf(slots.entries), 30);
    const SlotValueList values = ReadFromMessage<SlotValueList>(std::vector<uint8_t>(5 * 6, 0));
    EXPECT_EQ(LengthOf(values.entries), 5);
}
