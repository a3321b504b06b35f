// EntryUpgradeMgr: the next level's costs and materials, and the attribute texts of the
// selected entry.
#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

using TextList = System::Collections::Generic::List<System::String*>;

namespace
{
// Codes from this one up are written with a percent sign and lower ones without it. Both
// formatters test it with a strict less-than, so 28 is the last plain code and 29 the first
// percent one.
constexpr int32_t kFirstTenthsCode = 29;
constexpr uint32_t kMainNameA = 21312;
constexpr uint32_t kMainNameB = 21313;
// How many empty texts GetNextLevelGains returns when the selected entry cannot rise, so that its
// caller still gets a filled list rather than an empty one.
constexpr int32_t kGainSlots = 6;

// One attribute of the lists: its code, its raw value, and its name's text (0: by the code;
// kUnnamed: the main attribute of a kind without a main name, valued but not named).
constexpr uint32_t kUnnamed = 0xFFFFFFFF;
struct UpgradeAttribute
{
    int32_t code;
    // Unscaled: the names ignore it, while the values and gains pass it through
    // AttributeCalc::ScaledValue when levels count.
    int32_t value;
    uint32_t nameText;
};

// The held entry and its row as the attribute lists read them.
struct HeldEntry
{
    PlayerRowRecord held{};
    ItemRow row{};
    uint8_t kind = 0;
};

// Joins three sources for the selected record: the player's row found by slot id, the table row
// found by item id, and the record's own kind. The result of the table lookup is not tested here;
// CollectAttributes checks the row's refs and bonuses for null before it reads them.
HeldEntry SelectedHeld(const TableEntryRecord* selected)
{
    HeldEntry entry;
    entry.held = PlayerDataMgr::get_Instance()->GetItemRowAt(selected->get_SlotId());
    DataMgr::get_Instance()->TryGetItem(selected->get_Id(), entry.row);
    entry.kind = selected->get_Kind();
    return entry;
}

// Fills out in a fixed order: the held pairs, then the row's bonuses, then the main attribute.
// Names, values and gains all come from this one order, so their indexes agree. The main attribute
// must stay last: GetAttributeNames may leave it out, and at the end that shifts no other name.
// Zero codes or values in the pairs are skipped, and whatever exceeds capacity is dropped
// silently.
int32_t CollectAttributes(const HeldEntry& entry, UpgradeAttribute* out, int32_t capacity)
{
    int32_t count = 0;
    const ItemRow& row = entry.row;
    // The code comes from the table and the value from the player's row at the same index, so the
    // loop stops at the shorter of the two. A pair value of 0 counts as an empty place and yields
    // no attribute.
    for (int32_t i = 0; i < PlayerRowRecord::kPairCount && row.refs != nullptr && i < row.refs->GetLength(); ++i)
        if (row.refs->At(i).kind != 0 && entry.held.pair[i] != 0 && count < capacity)
            out[count++] = UpgradeAttribute{row.refs->At(i).kind, entry.held.pair[i], 0};
    // Unlike the pairs, both the code and the value come from the table here, so they are the same
    // for every holder of the item.
    for (int32_t i = 0; row.bonuses != nullptr && i < row.bonuses->GetLength(); ++i)
        if (row.bonuses->At(i).attribute != 0 && count < capacity)
            out[count++] = UpgradeAttribute{row.bonuses->At(i).attribute, row.bonuses->At(i).value, 0};
    if (row.bonus.value != 0 && count < capacity)
    {
        const uint8_t kind = entry.kind;
        // Kinds 101 to 109 take the first name and 110 to 115 the second. Kind 112 gives
        // kMainNameB, while 100 or 116 gives kUnnamed, which still adds a value but no name.
        const uint32_t name = kind >= 101 && kind <= 109 ? kMainNameA : kind >= 110 && kind <= 115 ? kMainNameB : kUnnamed;
        out[count++] = UpgradeAttribute{row.bonus.attribute, row.bonus.value, name};
    }
    return count;
}

// Size of the stack arrays that the three list methods hand to CollectAttributes. An item with
// more attributes than this would lose the last ones, starting with the main attribute.
constexpr int32_t kAttributeCapacity = 16;

System::String* NumberText(float number)
{
    return System::StringFormatter::Format("{0}", {Runtime::Box<float>(number)});
}
} // namespace

// Costs are stored in the row of the level being reached, not of the present one: an entry at
// level 4 reads row 5 if its cap allows. At the cap NextLevel stays there, so the cap's own row is
// read. A quality outside the known grades costs 0.
uint32_t EntryUpgradeMgr::GetFirstCost() const
{
    const TableEntryRecord* selected = GetSelected();
    const uint8_t grade = GradeIndex(selected->get_Quality());
    // GradeIndex turns quality 0 into 255, so this single upper bound rejects both ends before the
    // array is indexed.
    if (grade >= kGradeCount)
        return 0;
    const uint8_t level = NextLevel(selected->get_EnhanceLevel(), selected->get_Quality());
    return LineupTables::get_Instance()->GetUpgradeLevel(level).firstCosts[grade];
}

uint32_t EntryUpgradeMgr::GetSecondCost() const
{
    const TableEntryRecord* selected = GetSelected();
    const uint8_t grade = GradeIndex(selected->get_Quality());
    if (grade >= kGradeCount)
        return 0;
    const uint8_t level = NextLevel(selected->get_EnhanceLevel(), selected->get_Quality());
    return LineupTables::get_Instance()->GetUpgradeLevel(level).secondCosts[grade];
}

// Holding exactly the cost is enough.
bool EntryUpgradeMgr::CanPayFirstCost() const
{
    return PlayerDataMgr::get_Instance()->GetProgressValue() >= GetFirstCost();
}

// FinishEffects asks this before it repeats an upgrade, so the answer can end a running repeat.
bool EntryUpgradeMgr::CanPaySecondCost() const
{
    return PlayerDataMgr::get_Instance()->GetSecondProgressValue() >= GetSecondCost();
}

// The material index selects both the item id to count in the bag and the needed count in the next
// level's row, so the two arrays must keep the same order. An index other than 0 or 1 throws
// before either output is written.
void EntryUpgradeMgr::MaterialCounts(int32_t material, int32_t& held, int32_t& required) const
{
    if (material < 0 || material > 1)
        Runtime::ThrowIndexOutOfRange();
    const TableEntryRecord* selected = GetSelected();
    const UpgradeLevelRow row =
        LineupTables::get_Instance()->GetUpgradeLevel(NextLevel(selected->get_EnhanceLevel(), selected->get_Quality()));
    held = BagMgr::get_Instance()->CountOfId(kMaterialIds[material]);
    required = row.materialCounts[material];
}

// Reads the same next-level row as the costs. A bad index gives 0 here, whereas MaterialCounts
// throws on one.
uint16_t EntryUpgradeMgr::GetSuccessRate(int32_t material) const
{
    if (material < 0 || material >= UpgradeLevelRow::kMaterialCount)
        return 0;
    const TableEntryRecord* selected = GetSelected();
    return LineupTables::get_Instance()
        ->GetUpgradeLevel(NextLevel(selected->get_EnhanceLevel(), selected->get_Quality()))
        .rates[material];
}

// A level that requires 0 of the material passes even with none in the bag. Indexes other than 0
// and 1 throw through MaterialCounts.
bool EntryUpgradeMgr::HasMaterial(int32_t material) const
{
    int32_t held = 0;
    int32_t required = 0;
    MaterialCounts(material, held, required);
    return held >= required;
}

// Gives the distance between the two counts without its direction: 3 held of 5 gives 2, and so
// does 7 held of 5. Callers need HasMaterial to tell which side they are on.
int32_t EntryUpgradeMgr::MaterialShortfall(int32_t material) const
{
    int32_t held = 0;
    int32_t required = 0;
    MaterialCounts(material, held, required);
    return held > required ? held - required : required - held;
}

// One channel for the whole program, built on the first call, so listeners and askers may arrive
// in either order.
HubChannel<RefineShownQuery*>& EntryUpgradeMgr::ShownQueries()
{
    static HubChannel<RefineShownQuery*> s_Queries;
    return s_Queries;
}

// Asks the listeners instead of holding a window pointer. The query lives on the stack and is read
// right after Fire, so a listener has to set shown during the call and must not keep the pointer.
bool EntryUpgradeMgr::IsRefineWindowShown()
{
    RefineShownQuery query;
    ShownQueries().Fire(&query);
    return query.shown;
}

// Value 5 becomes "+5" for code 28 and "5%" for code 29. The percent form has no plus sign, which
// is the one difference from FormatGain.
System::String* EntryUpgradeMgr::FormatValue(int32_t code, float number)
{
    return System::StringFormatter::Format(code < kFirstTenthsCode ? "+{0}" : "{0}%", {Runtime::Box<float>(number)});
}

System::String* EntryUpgradeMgr::FormatGain(int32_t code, float number)
{
    return System::StringFormatter::Format(code < kFirstTenthsCode ? "+{0}" : "+{0}%", {Runtime::Box<float>(number)});
}

TextList* EntryUpgradeMgr::GetAttributeNames() const
{
    UpgradeAttribute attributes[kAttributeCapacity];
    const int32_t count = CollectAttributes(SelectedHeld(GetSelected()), attributes, kAttributeCapacity);
    auto* names = Runtime::New<TextList>();
    for (int32_t i = 0; i < count; ++i)
    {
        // Leaves this list one shorter than the values and gains, which keep the unnamed attribute
        // as their last item.
        if (attributes[i].nameText == kUnnamed)
            continue;
        names->Add(attributes[i].nameText != 0 ? TextUtil::GetText(attributes[i].nameText)
                                               : GameUtil::GetAttributeName(attributes[i].code));
    }
    return names;
}

TextList* EntryUpgradeMgr::GetAttributeValues() const
{
    const HeldEntry entry = SelectedHeld(GetSelected());
    UpgradeAttribute attributes[kAttributeCapacity];
    const int32_t count = CollectAttributes(entry, attributes, kAttributeCapacity);
    // Either byte alone is enough to switch to scaled values, since both go into ScaledValue.
    const bool upgraded = entry.held.byteD != 0 || entry.held.byteE != 0;
    auto* values = Runtime::New<TextList>();
    for (int32_t i = 0; i < count; ++i)
    {
        const UpgradeAttribute& a = attributes[i];
        if (!upgraded)
        {
            // An entry without upgrades shows its table or rolled value unscaled, with neither a
            // plus nor a percent sign.
            values->Add(NumberText(GameUtil::GetAttributeDisplayValue(a.code, a.value, false, 1)));
            continue;
        }
        const int32_t scaled = AttributeCalc::ScaledValue(entry.held.byteD, entry.row.grade, entry.held.byteE, a.value);
        values->Add(FormatValue(a.code, GameUtil::GetAttributeDisplayValue(a.code, scaled, true, 1)));
    }
    return values;
}

// Gains follow the order of GetAttributeValues, index by index, including the unnamed main
// attribute.
TextList* EntryUpgradeMgr::GetNextLevelGains() const
{
    auto* gains = Runtime::New<TextList>();
    if (!CanLevelUp())
    {
        for (int32_t i = 0; i < kGainSlots; ++i)
            gains->Add(TextUtil::GetEmptyText());
        return gains;
    }
    const HeldEntry entry = SelectedHeld(GetSelected());
    UpgradeAttribute attributes[kAttributeCapacity];
    const int32_t count = CollectAttributes(entry, attributes, kAttributeCapacity);
    const uint8_t level = entry.held.byteD;
    for (int32_t i = 0; i < count; ++i)
    {
        const UpgradeAttribute& a = attributes[i];
        // Both totals are scaled in full and then subtracted, so any rounding in ScaledValue is
        // already in the gain. If level 3 scaled to 130 and level 4 to 142, the text would be
        // built from 12.
        const int32_t next = AttributeCalc::ScaledValue(static_cast<uint8_t>(level + 1), entry.row.grade, entry.held.byteE, a.value);
        const int32_t now = AttributeCalc::ScaledValue(level, entry.row.grade, entry.held.byteE, a.value);
        gains->Add(FormatGain(a.code, GameUtil::GetAttributeDisplayValue(a.code, next - now, true, 1)));
    }
    return gains;
}
