// The item record: the bare-row and owned-row forms, names, counts, holders, use classes, the
// extra text block and the attribute description of each kind.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CategoryRow.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/QualityLevelMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "tests/game/features/items/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ItemFixtures;

namespace
{
// Makes item records from a bare table row with FromRow or from an owned slot with FromSlot, and
// checks the numbers and texts they return. Store first puts the item rows and texts into DataMgr,
// where a record finds its row by id; an unknown id gives an empty record. Tests change a slot and
// then build a new record from it. Layout is compared with the colour tags stripped, while the
// tags below are searched for in the raw text.
constexpr char kBrownTag[] = "<color=#40200AFF>";
constexpr char kGreenTag[] = "<color=#92E73FFF>";
constexpr char kRedTag[] = "<color=#BB0000FF>";
constexpr char kGoldTag[] = "<color=#FFE250FF>";

class TableEntryRecordTest : public testing::Test
{
protected:
    TableEntryRecordTest()
    {
        DataMgr::DestroyInstance();
        QualityLevelMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
    }
    ~TableEntryRecordTest() override
    {
        // Store installs a text source that serves the stored texts, so it is detached before the
        // data manager goes away.
        TextUtil::SetTextSource(nullptr);
        DataMgr::DestroyInstance();
        QualityLevelMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
    }

    // A row with something in every section of the description: two base ranges (Strength 100 to
    // 140, Vigour 4 to 6), Attack 50, Grade 7 and a fixed Crit of 125, meaning 12.5%. Quality is 2
    // and the count cap, value8, is 5. The expected texts below are built from these numbers.
    static ItemRow Equipment(uint16_t id, uint8_t kind)
    {
        ItemRow row = Row(id, kind, 2, 10);
        row.value8 = 5;
        row.refs->At(0) = ItemRefEntry{1, 100, 140};
        row.refs->At(1) = ItemRefEntry{5, 4, 6};
        row.bonuses->At(0) = AttributeBonusEntry{48, 125};
        row.bonus = ItemBonusEntry{1, 50};
        row.value13 = 7;
        return row;
    }
};
} // namespace

TEST_F(TableEntryRecordTest, ABareRowBelongsToNoSlotAndCountsItsCap)
{
    ItemRow sword = Equipment(1, 105);
    ItemRow herb = Row(2, 160);
    herb.value8 = 9;
    Store({sword, herb});
    // The caller's count 3 has no effect for this kind: both the count and the count text use the
    // cap 5.
    TableEntryRecord* record = TableEntryRecord::FromRow(1, 3);
    EXPECT_EQ(record->get_SlotId(), 65535);
    EXPECT_EQ(record->get_HolderIndex(), 255);
    EXPECT_FALSE(record->get_IsHeld());
    EXPECT_EQ(record->get_EnhanceLevel(), 0);
    EXPECT_EQ(record->get_Score(), 0);
    EXPECT_FALSE(record->get_IsMarked());
    EXPECT_FALSE(record->get_AtQualityLevel());
    EXPECT_EQ(record->get_Count(), 5);
    // With no rolled values to read, the main value is the first bound of the first range, 100.
    EXPECT_EQ(record->get_MainValue(), 100);
    EXPECT_EQ(Utf8(record->get_Name()), "Item 1");
    EXPECT_EQ(Utf8(record->get_CountText()), "5/5");
    // A stacking kind shows the caller's count, in ten-thousands past 9999.
    EXPECT_EQ(Utf8(TableEntryRecord::FromRow(2, 42)->get_CountText()), "x42");
    // The count text and the count differ for a stacking kind: the text shows the caller's 42,
    // while get_Count still returns the cap 9.
    EXPECT_EQ(TableEntryRecord::FromRow(2, 42)->get_Count(), 9);
    // A row id that is not in the table: every text empty, Id 0.
    TableEntryRecord* missing = TableEntryRecord::FromRow(77, 1);
    EXPECT_EQ(missing->get_Id(), 0);
    // An empty record has slot id 0, not the 65535 of a bare row, so the slot id alone does not
    // tell it from an item in slot 0; the id does.
    EXPECT_EQ(missing->get_SlotId(), 0);
    EXPECT_EQ(Utf8(missing->get_Name()), "");
    EXPECT_EQ(Utf8(missing->get_AttributeText()), "");
    EXPECT_EQ(TableEntryRecord::FromSlot(Slot(77), 4)->get_Id(), 0);
}

TEST_F(TableEntryRecordTest, AnOwnedItemNamesItsEnhancementAndHolder)
{
    Store({Equipment(1, 105), Row(3, 151), Row(4, 160)});
    PlayerRowRecord slot = Slot(1, 1, 3);
    // byteD is the enhancement level shown as "+3", byteB is the mark, and the pair holds the
    // rolled base values. The main value now comes from the roll 130, not from the range in the
    // table.
    slot.byteD = 3;
    slot.byteB = 1;
    slot.pair[0] = 120;
    slot.pair[1] = 130;
    TableEntryRecord* record = TableEntryRecord::FromSlot(slot, 17);
    EXPECT_EQ(record->get_SlotId(), 17);
    EXPECT_EQ(Utf8(record->get_Name()), "Item 1+3");
    EXPECT_TRUE(record->get_IsMarked());
    EXPECT_EQ(record->get_MainValue(), 130);
    EXPECT_EQ(Utf8(record->get_CountText()), "1/5");
    // Same slot with level 3 still set, but a row of kind 151: its name takes no "+3".
    slot.id = 3;
    EXPECT_EQ(Utf8(TableEntryRecord::FromSlot(slot, 17)->get_Name()), "Item 3");

    // 253 is the last holder that counts as held. 254 and 255 both mean not held, yet the holder
    // index is returned unchanged.
    const std::pair<uint8_t, bool> holders[] = {{0, true}, {253, true}, {254, false}, {255, false}};
    for (const auto& [holder, held] : holders)
    {
        const TableEntryRecord* owned = TableEntryRecord::FromSlot(Slot(4, 1, holder), 2);
        EXPECT_EQ(owned->get_IsHeld(), held) << int(holder);
        EXPECT_EQ(owned->get_HolderIndex(), holder);
    }
}

TEST_F(TableEntryRecordTest, CountsAboveTheCapAreClampedAndTheQualityLevelIsCompared)
{
    ItemRow potion = Row(2, 160);
    potion.value8 = 20;
    ItemRow open = Row(5, 160);
    // A cap of 0 means no limit, not a limit of zero.
    open.value8 = 0;
    Store({Equipment(1, 105), potion, open, Row(6, 120, 2)});
    EXPECT_EQ(TableEntryRecord::FromSlot(Slot(2, 200), 0)->get_Count(), 20);
    EXPECT_EQ(Utf8(TableEntryRecord::FromSlot(Slot(2, 200), 0)->get_CountText()), "x20");
    EXPECT_EQ(TableEntryRecord::FromSlot(Slot(2, 7), 0)->get_Count(), 7);
    // A row without a cap keeps the slot's count.
    EXPECT_EQ(TableEntryRecord::FromSlot(Slot(5, 200), 0)->get_Count(), 200);

    // The level set here is 3, so a slot at level 3 matches and one at level 2 does not. Row 6 has
    // the same quality 2 and level 3 but is of kind 120, and it does not match.
    QualityLevelMgr::get_Instance()->SetLevel(1, 3);
    PlayerRowRecord slot = Slot(1);
    slot.byteD = 3;
    EXPECT_TRUE(TableEntryRecord::FromSlot(slot, 0)->get_AtQualityLevel());
    slot.byteD = 2;
    EXPECT_FALSE(TableEntryRecord::FromSlot(slot, 0)->get_AtQualityLevel());
    slot.id = 6;
    slot.byteD = 3;
    EXPECT_FALSE(TableEntryRecord::FromSlot(slot, 0)->get_AtQualityLevel());
}

TEST_F(TableEntryRecordTest, TheUseClassFollowsFlagTenAndTheParameters)
{
    struct Case
    {
        uint8_t kind;
        bool flag10;
        uint16_t paramC;
        uint16_t paramD;
        int32_t useClass;
    };
    // With the flag set, value16 decides and a non-zero value gives class 1; value15 is ignored,
    // even at 5. Without the flag, value15 decides and gives class 2, and value16 is ignored, even
    // at 9. Kind 151 stays at class 0 although the flag and both values are set.
    const Case cases[] = {
        {151, true, 1, 1, 0}, {160, true, 5, 0, 0}, {160, true, 0, 1, 1}, {160, false, 1, 0, 2}, {160, false, 0, 9, 0},
    };
    for (const Case& c : cases)
    {
        ItemRow row = Row(8, c.kind);
        // Flag ten is counted from one, so it is bit 9.
        row.flags = c.flag10 ? static_cast<uint16_t>(1u << 9) : 0;
        row.value15 = c.paramC;
        row.value16 = c.paramD;
        // Storing again replaces the table, which lets each case reuse id 8.
        Store({row});
        EXPECT_EQ(TableEntryRecord::FromRow(8, 1)->get_UseClass(), c.useClass) << int(c.kind) << c.flag10;
    }
}

TEST_F(TableEntryRecordTest, TheExtraTextHasAHeaderOnlyWithLines)
{
    ItemRow none = Row(1, 160);
    ItemRow blank = Row(2, 160);
    // This row does refer to a text, but the text is empty. It must give no header, just like the
    // row with no reference at all.
    blank.extraTexts->At(0) = 5001;
    ItemRow two = Row(3, 160);
    two.extraTexts->At(0) = 5002;
    // Entry 1 is left unset between two used ones; the gap must neither end the list nor leave a
    // blank line.
    two.extraTexts->At(2) = 5003;
    ScannedRows<TextTable> texts = BaseTexts();
    texts.push_back(TextTable{5001, System::String::NewUtf8("")});
    texts.push_back(TextTable{5002, System::String::NewUtf8("First")});
    texts.push_back(TextTable{5003, System::String::NewUtf8("Second")});
    Store({none, blank, two}, texts);
    EXPECT_EQ(Utf8(TableEntryRecord::FromRow(1, 1)->get_ExtraText()), "");
    EXPECT_EQ(Utf8(TableEntryRecord::FromRow(2, 1)->get_ExtraText()), "");
    TableEntryRecord* record = TableEntryRecord::FromRow(3, 1);
    EXPECT_EQ(Plain(record->get_ExtraText()), "\nExtra\nFirst\nSecond");
    EXPECT_NE(Utf8(record->get_ExtraText()).find("<color=#A8FFB9FF>Extra"), std::string::npos);
}

TEST_F(TableEntryRecordTest, AnUnupgradedItemShowsNoBonusColumn)
{
    Store({Equipment(1, 105)});
    PlayerRowRecord slot = Slot(1);
    slot.pair[0] = 132;
    slot.pair[1] = 5;
    // The value is in tenths of a percent, so 30 shows as +3%. Attribute 42 has no name among the
    // base texts, which is why the expected line starts with a space.
    slot.slots[0] = PlayerRowSlot{42, 30};
    // Base values floored, fixed values rounded to one decimal, random attributes gold (no pools).
    const std::string text = Utf8(TableEntryRecord::FromSlot(slot, 0)->get_AttributeText());
    // The fixed 125 shows as +12.5% for an owned item but as +12% in the row form further down.
    // The space after "Attack 50" belongs to the expected text.
    EXPECT_EQ(Plain(TableEntryRecord::FromSlot(slot, 0)->get_AttributeText()),
              "Base\nStrength 132\nVigour 5\nAttack 50 \nGrade 7\nFixed\nCrit +12.5%\nRandom\n +3%");
    EXPECT_NE(text.find(std::string(kGreenTag) + "132"), std::string::npos);
    EXPECT_NE(text.find(std::string(kBrownTag) + "5</color>"), std::string::npos);
    EXPECT_NE(text.find(kGoldTag), std::string::npos);
    // The row form shows the ranges (first bound first).
    EXPECT_EQ(Plain(TableEntryRecord::FromRow(1, 1)->get_AttributeText()),
              "Base\nStrength 100~140\nVigour 4~6\nAttack 50\nGrade 7\nFixed\nCrit +12%");
}

TEST_F(TableEntryRecordTest, UpgradesAddBonusesAndTheStageAloneLeavesTheMainLine)
{
    // Enhancement level 3 scales quality 2 by 1.2.
    auto* categories = System::ArrayOf<CategoryRow>::New(4);
    for (int32_t level = 0; level < 4; ++level)
    {
        CategoryRow& row = categories->At(level);
        row.id = static_cast<uint8_t>(level);
        row.steps = System::ArrayOf<CategoryStepEntry>::New(5);
        // The step value is in thousandths: 200 adds a fifth, and 0 at the other levels adds
        // nothing. All five qualities get the same value, so the result does not depend on which
        // of them is read.
        for (int32_t q = 0; q < 5; ++q)
            row.steps->At(q).value6 = static_cast<uint16_t>(level == 3 ? 200 : 0);
    }
    DataMgr::get_Instance()->StoreCategoryRows(categories);
    ItemRow row = Equipment(1, 105);
    row.bonuses->At(0) = AttributeBonusEntry{1, 20};
    Store({row});
    PlayerRowRecord slot = Slot(1);
    slot.pair[0] = 120;
    // byteE alone, with the level still 0, opens the bonus column on the Strength lines as "+0"
    // but leaves the Attack line without one.
    slot.byteE = 2;
    // pair[1] was not set, so there is no Vigour line, and without random attributes the Random
    // section is missing too.
    EXPECT_EQ(Plain(TableEntryRecord::FromSlot(slot, 0)->get_AttributeText()),
              "Base\nStrength 120 +0\nAttack 50 \nGrade 7\nFixed\nStrength +20 +0");
    slot.byteD = 3;
    // A fifth of each value: 120 gives 24, 50 gives 10 and the fixed 20 gives 4.
    EXPECT_EQ(Plain(TableEntryRecord::FromSlot(slot, 0)->get_AttributeText()),
              "Base\nStrength 120 +24\nAttack 50 +10\nGrade 7\nFixed\nStrength +20 +4");
}

TEST_F(TableEntryRecordTest, BaseRollsAreColouredByTheirPlaceInTheRange)
{
    struct Case
    {
        uint16_t first, second, value;
        const char* tag;
    };
    // For 100 to 140 the width is 40. The top fifth starts at 100 + 32 = 132 and is green, the
    // bottom fifth ends at 100 + 8 = 108 and is red, and 131 and 109 lie just inside the brown
    // middle. The narrow range 4 to 6 stays brown even at its two ends.
    const Case cases[] = {
        {100, 140, 132, kGreenTag}, {100, 140, 131, kBrownTag}, {100, 140, 109, kBrownTag},
        {100, 140, 108, kRedTag},   {4, 6, 6, kBrownTag},       {4, 6, 4, kBrownTag},
    };
    for (const Case& c : cases)
    {
        ItemRow row = Row(1, 110);
        row.refs->At(0) = ItemRefEntry{1, c.first, c.second};
        Store({row});
        PlayerRowRecord slot = Slot(1);
        // Only the first value is rolled, and the search includes the closing tag, so the colour
        // must enclose exactly this number.
        slot.pair[0] = c.value;
        const std::string text = Utf8(TableEntryRecord::FromSlot(slot, 0)->get_AttributeText());
        EXPECT_NE(text.find(std::string(c.tag) + std::to_string(c.value) + "</color>"), std::string::npos)
            << c.first << "-" << c.second << " " << c.value << ": " << text;
    }
}

TEST_F(TableEntryRecordTest, Kind115And116DescriptionsAndTheTrailingSeparator)
{
    ItemRow gem = Row(1, 115);
    gem.refs->At(0) = ItemRefEntry{0, 200, 480};
    // Both parameters equal the roll below on purpose, so the order of the two tests decides the
    // colour.
    gem.value12 = 300;
    gem.value13 = 300;
    ItemRow box = Row(2, 116);
    // The 1 is the id of the gem row, whose range then appears in the box's description.
    box.refs->At(0) = ItemRefEntry{2, 1, 0};
    box.extraTextA = 6001;
    ItemRow plain = Row(3, 160);
    ScannedRows<TextTable> texts = BaseTexts();
    texts.push_back(TextTable{6001, System::String::NewUtf8("Open it")});
    Store({gem, box, plain}, texts);
    PlayerRowRecord slot = Slot(1);
    slot.pair[0] = 300;
    // A value equal to both ParamA and ParamB is green: the ParamA test comes first.
    const std::string gemText = Utf8(TableEntryRecord::FromSlot(slot, 0)->get_AttributeText());
    EXPECT_NE(gemText.find(std::string(kGreenTag) + "+30%"), std::string::npos) << gemText;
    EXPECT_EQ(Plain(TableEntryRecord::FromRow(1, 1)->get_AttributeText()), "Base\nRate 20%~48%");
    // A kind-116 box containing a kind-115 row through value 2 shows the equipment row form.
    EXPECT_EQ(Plain(TableEntryRecord::FromRow(2, 1)->get_AttributeText()), "Base\n 200~480\n 0~0\n\nOpen it");
    // Other kinds end with the usage text; an empty one leaves nothing (no trailing separator).
    EXPECT_EQ(Utf8(TableEntryRecord::FromRow(3, 1)->get_AttributeText()), "<color=#40200AFF></color>");
}

TEST_F(TableEntryRecordTest, TheTipWindowStaysClosedForTheEmptyRecord)
{
    ItemTipMgr* tips = ItemTipMgr::get_Instance();
    // A record made without a row and a null record must both leave the window unopened; each is
    // tried with a different mode.
    tips->set_Record(Runtime::New<TableEntryRecord>());
    tips->Show(ItemTipMode::Normal);
    EXPECT_EQ(ItemTipMgr::GetWindow84(), nullptr);
    tips->set_Record(nullptr);
    tips->Show(ItemTipMode::Contained);
    EXPECT_EQ(ItemTipMgr::GetWindow84(), nullptr);
}
