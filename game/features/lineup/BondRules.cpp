/*
 * Decides which of a hero's bonds hold and builds the texts that describe them. Evaluate finds the
 * hero's profile, tests each bond by its condition kind and writes one bit per bond into a mask.
 * MarkNewBonds compares two such masks, and GetSkillWithBonds uses one to replace a skill. The
 * describing methods work from a bond id and need no mask. The condition kinds appear in both
 * Evaluate and DescribeCondition, so a change to one kind concerns both.
 */
#include "game/features/lineup/BondRules.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// The joining text between names and between two effects, and the suffix of the attribute
// amounts shown in tenths.
constexpr const char* kBondSeparator = ", ";
constexpr const char* kTenthsSuffix = "%";
// A flag number counted from 1: DescribeCondition shifts by 10 - 1, which tests mask 0x200.
constexpr int32_t kItemFlagSecondText = 10;
// Offset of the byte of the roster row that keys a kind-7 gate row.
constexpr int32_t kGateKeyOffset = 52;

PlayerRow HeroAt(uint8_t slot)
{
    return PlayerDataMgr::get_Instance()->GetUnitRow(slot);
}

HeroProfileRow ProfileOf(uint16_t templateId)
{
    return LineupTables::get_Instance()->GetHeroProfile(templateId);
}

uint16_t ItemIdAt(int32_t itemIndex)
{
    return PlayerDataMgr::get_Instance()->GetItemRowAt(itemIndex).id;
}

ItemRow ItemRowOf(uint16_t itemId)
{
    return DataMgr::get_Instance()->GetItem(itemId);
}

// The attached entries are indexes into the player's items, not item ids. A negative index is an
// empty place, and a null array holds nothing.
bool HasAttachedItem(const int16_t* attached, int32_t count, uint16_t itemId)
{
    for (int32_t i = 0; attached != nullptr && i < count; ++i)
    {
        const uint16_t id = attached[i] < 0 ? 0 : ItemIdAt(attached[i]);
        if (id != 0 && id == itemId)
            return true;
    }
    return false;
}

// Matches on the item row's value16 instead of the id, so a different item with the same value16
// counts too.
bool HasAttachedSeries(const int16_t* attached, int32_t count, uint16_t series)
{
    for (int32_t i = 0; attached != nullptr && i < count; ++i)
    {
        const uint16_t id = attached[i] < 0 ? 0 : ItemIdAt(attached[i]);
        if (id != 0 && ItemRowOf(id).value16 == series)
            return true;
    }
    return false;
}

bool HasSkill(const PlayerRow& hero, uint16_t skillId)
{
    for (const PlayerRowPair& pair : hero.pairs)
        if (pair.key == skillId)
            return true;
    return false;
}

// The kinds that Evaluate fails at once for a hero outside the lineup; kind 6 makes that check in
// its own branch.
bool InLineupKind(uint8_t kind)
{
    return kind == 1 || kind == 3 || kind == 4;
}

System::String* Text(const char* text)
{
    return System::String::NewUtf8(text);
}

System::String* Coloured(System::String* text, bool met)
{
    const NuvraEngine::Color& colour = ColorTable::Entry(met ? BondRules::kMetColour : BondRules::kUnmetColour);
    return TextUtil::Colorize(text, colour.r, colour.g, colour.b, colour.a);
}

// A null list marks the first name, which therefore gets no separator in front.
System::String* Join(System::String* list, System::String* name)
{
    if (list == nullptr)
        return name;
    return System::String::Concat(System::String::Concat(list, Text(kBondSeparator)), name);
}

System::String* FormatText(uint32_t textId, std::initializer_list<System::Object*> args)
{
    return System::StringFormatter::Format(TextUtil::GetText(textId), args);
}

System::Object* BoxInt(int32_t value)
{
    return Runtime::Box<int32_t>(value);
}

// Compares kinds, not template ids, so another hero of the same kind counts as owned. Each call
// may walk the whole roster.
bool OwnsHeroOfKind(uint16_t kindKey)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t slot = 0; slot < LineupMgr::kRosterLimit; ++slot)
        if (player->HasUnit(slot) && LineupMgr::KindOfHero(static_cast<uint8_t>(slot)) == kindKey)
            return true;
    return false;
}

System::String* AttributeEffect(uint8_t kind, uint16_t value)
{
    // Kinds 29 to 54 reuse the names of kinds 1 to 26: kind 2 gives 20040 + 2 = 20042 and kind 30
    // gives 20012 + 30 = 20042. Kind 55 has its own id.
    const uint32_t nameId = kind <= 28 ? 20040u + kind : kind <= 54 ? 20012u + kind : 20069u;
    // Up to kind 28 the value is shown as it is; above that it is divided by ten as an integer, so
    // 125 becomes "12%" and the last digit is dropped.
    System::String* amount = kind <= 28 ? System::Number::ToString(static_cast<int32_t>(value))
                                        : System::String::Concat(System::Number::ToString(value / 10), Text(kTenthsSuffix));
    return FormatText(20262, {TextUtil::GetText(nameId), amount});
}

bool IsAttributeKind(uint8_t kind)
{
    return kind >= 1 && kind <= 55;
}
} // namespace

bool BondRules::IsBitSet(uint8_t mask, int32_t position)
{
    // Checked before the table is read, so a position outside the bonds counts as not set.
    if (position < 0 || position >= kBondCount)
        return false;
    const uint8_t bit = GameConst::PositionTable()->At(position);
    return (mask & bit) == bit;
}

// Takes the bond's number counted from 1, while the mask positions count from 0: number 1 tests
// position 0.
bool BondRules::IsBondActive(uint8_t mask, int32_t number)
{
    return number >= 1 && number <= kBondCount && IsBitSet(mask, number - 1);
}

void BondRules::Evaluate(uint8_t& mask, uint8_t slot, uint8_t filter, const int16_t* attached, int32_t attachedCount,
                         const Lineup* lineup) const
{
    // An empty roster slot leaves the caller's mask unchanged.
    const PlayerRow hero = HeroAt(slot);
    if (hero.dataId == 0)
        return;
    // Without a lineup from the caller, the player's current formation is used.
    const Lineup members = lineup != nullptr ? *lineup : LineupMgr::GetPlayerLineup(PlayerDataMgr::get_Instance()->GetCurrentFormationIndex());
    // Membership is looked up only for filters that can reach a lineup kind (1, 3, 4 and 6, or 0
    // for all kinds); the other kinds do not read inLineup.
    const bool lineupFilter = filter == 0 || filter == 1 || filter == 3 || filter == 4 || filter == 6;
    const bool inLineup = lineupFilter && LineupMgr::MembersContainSlot(slot, members);
    const HeroProfileRow profile = ProfileOf(hero.dataId);
    const LineupMgr* lineupMgr = LineupMgr::get_Instance();
    for (int32_t i = 0; i < kBondCount; ++i)
    {
        const BondRecord bond = LineupTables::get_Instance()->GetBond(profile.bondIds[i]);
        const uint8_t kind = bond.conditionKind;
        const uint16_t* p = bond.parameters;
        bool holds = false;
        // A non-zero filter fails the bonds of other kinds, and the code at the end of the loop
        // then clears their bits.
        if ((!inLineup && InLineupKind(kind)) || (filter != 0 && kind != filter))
            holds = false;
        else if (kind == 1)
        {
            holds = true;
            // Each non-zero parameter must be met by the lineup or an assist. Zeros are unused
            // places and do not count against the bond.
            for (uint16_t id : bond.parameters)
                holds = holds && (id == 0 || lineupMgr->LineupOrAssistHasKind(id, 0, &members));
        }
        else if (kind == 2)
        {
            holds = true;
            // Here every non-zero parameter is an item id that must be among the attached items.
            for (uint16_t id : bond.parameters)
                holds = holds && (id == 0 || HasAttachedItem(attached, attachedCount, id));
        }
        else if (kind == 3)
            holds = LineupMgr::CountMembersOfCategory(0, static_cast<uint8_t>(p[0]), &members) >= p[1];
        else if (kind == 4)
            holds = LineupMgr::CountMembersOfSecondCategory(0, static_cast<uint8_t>(p[0]), &members) >= p[1];
        else if (kind == 5)
        {
            holds = true;
            for (uint16_t id : bond.parameters)
                holds = holds && (id == 0 || HasSkill(hero, id));
        }
        else if (kind == 6)
            holds = inLineup && members.item != -1 &&
                    ItemRowOf(ItemIdAt(members.item & 0xFFFF)).value15 == p[0];
        else if (kind == 7)
        {
            // The gate key is read from the row's serialized form, so the result depends on the
            // byte layout that Write produces.
            uint8_t bytes[PlayerRow::kWireSize];
            hero.Write(bytes);
            holds = LineupTables::get_Instance()->GetBondGate(bytes[kGateKeyOffset]).bytes[2] >= p[0];
        }
        else if (kind == 8)
        {
            // With no item named, the loop moves on and the bit keeps the value the caller passed
            // in.
            if (p[0] == 0)
                continue;
            const ItemRow wanted = ItemRowOf(p[0]);
            holds = wanted.id != 0 && HasAttachedSeries(attached, attachedCount, wanted.value16);
        }
        // Reached by every bond not skipped above; an unknown kind leaves holds false and has its
        // bit cleared.
        if (holds)
            GameUtil::SetByteFlag(mask, i);
        else
            GameUtil::ClearByteFlag(mask, i);
    }
}

// Flags bonds of one kind that are active in extra but not in older. It changes extra in place and
// also returns a copy; a hero outside the lineup gets no new flags.
UnitStats BondRules::MarkNewBonds(uint8_t slot, UnitStats& extra, const UnitStats& older, uint8_t kind,
                                  const Lineup* lineup) const
{
    const Lineup members = lineup != nullptr ? *lineup : LineupMgr::GetPlayerLineup(PlayerDataMgr::get_Instance()->GetCurrentFormationIndex());
    if (LineupMgr::MembersContainSlot(slot, members))
    {
        const HeroProfileRow profile = ProfileOf(HeroAt(slot).dataId);
        for (int32_t i = 0; i < kBondCount; ++i)
        {
            const BondRecord bond = LineupTables::get_Instance()->GetBond(profile.bondIds[i]);
            // Only a flag of 0 is raised to 1, so a flag that already holds another value is kept.
            if (bond.conditionKind == kind && extra.bondFlags[i] == 0 && IsBitSet(extra.bondMask, i) &&
                !IsBitSet(older.bondMask, i))
                extra.bondFlags[i] = 1;
        }
    }
    return extra;
}

UnitStats BondRules::MarkLineupBonds(uint8_t slot, UnitStats& extra, uint8_t kind, const Lineup* lineup) const
{
    // Against an empty older mask every active bond is new.
    return MarkNewBonds(slot, extra, UnitStats{}, kind, lineup);
}

uint16_t BondRules::GetSkillWithBonds(int32_t skillSlot, uint8_t slot, const UnitStats& extra) const
{
    // Only the first two skills can be replaced; another slot, or an empty hero slot, gives 0.
    if (skillSlot != 0 && skillSlot != 1)
        return 0;
    const PlayerRow hero = HeroAt(slot);
    if (hero.dataId == 0)
        return 0;
    const uint8_t wanted = skillSlot == 1 ? kReplaceSkill1 : kReplaceSkill0;
    uint16_t result = hero.pairs[skillSlot].key;
    const HeroProfileRow profile = ProfileOf(hero.dataId);
    for (int32_t i = 0; i < kBondCount; ++i)
    {
        if (profile.bondIds[i] == 0)
            continue;
        const BondRecord bond = LineupTables::get_Instance()->GetBond(profile.bondIds[i]);
        // The loop does not stop at a match, so with two active bonds replacing the same skill the
        // later one wins. Only the first effect is examined.
        if (bond.effect1Kind == wanted && IsBitSet(extra.bondMask, i))
            result = bond.effect1Value;
    }
    return result;
}

System::String* BondRules::DescribeCondition(uint16_t bondId, uint16_t subjectTemplateId, bool met) const
{
    const BondRecord bond = LineupTables::get_Instance()->GetBond(bondId);
    const uint16_t* p = bond.parameters;
    const DataMgr* data = DataMgr::get_Instance();
    switch (bond.conditionKind)
    {
    case 1:
    {
        // The subject's own kind is left out of the list, so the text names only the other heroes
        // needed.
        const uint16_t subjectKind = data->GetBattleUnit(subjectTemplateId).value2;
        System::String* names = nullptr;
        for (uint16_t id : bond.parameters)
        {
            const BattleUnitRow unit = data->GetBattleUnit(id);
            if (id == 0 || unit.id == 0 || unit.value2 == subjectKind)
                continue;
            // Each name is coloured by whether the player owns a hero of that kind, not by met.
            names = Join(names, Coloured(TextUtil::GetText(ProfileOf(id).nameTextId), OwnsHeroOfKind(unit.value2)));
        }
        return FormatText(20228, {names == nullptr ? TextUtil::GetEmptyText() : names});
    }
    case 2:
    {
        System::String* names = TextUtil::GetEmptyText();
        for (int32_t i = 0; i < BondRecord::kParameterCount; ++i)
        {
            if (p[i] == 0)
                continue;
            // Coloured by whether the bag holds the item, so an owned item shows as met even when
            // it is not attached.
            const bool owned = BagMgr::get_Instance()->CountOfId(p[i]) > 0;
            names = System::String::Concat(names, Coloured(TextUtil::GetText(ItemRowOf(p[i]).nameText), owned));
            if (i + 1 < BondRecord::kParameterCount && p[i + 1] != 0)
                names = System::String::Concat(names, Text(kBondSeparator));
        }
        return FormatText(20229, {names});
    }
    case 3:
        return FormatText(20230, {GameUtil::GetTextPlus69961(p[0]), BoxInt(p[1])});
    case 4:
        // The parameter is added to a base text id: 2 gives 20191.
        return FormatText(20231, {TextUtil::GetText(20189u + p[0]), BoxInt(p[1])});
    case 5:
        return FormatText(20232, {Coloured(TextUtil::GetText(data->GetSkill(p[0]).nameText), met)});
    case 6:
    {
        const BondNamedRow row = LineupTables::get_Instance()->GetBondNamedRow(static_cast<uint8_t>(p[0]));
        return FormatText(20233, {Coloured(TextUtil::GetText(row.nameTextId), met)});
    }
    case 7:
        return p[0] == 0 ? TextUtil::GetEmptyText() : FormatText(20234, {TextUtil::GetText(69500u + p[0])});
    case 8:
    {
        const ItemRow item = ItemRowOf(p[0]);
        if (item.id == 0)
            return TextUtil::GetEmptyText();
        const bool second = (item.flags & (1u << (kItemFlagSecondText - 1))) != 0;
        // The item's flag picks the text range and value16 the entry: 12 gives 77012 with the flag
        // and 75012 without it.
        return Coloured(TextUtil::GetText((second ? 77000u : 75000u) + item.value16), met);
    }
    default:
        return TextUtil::GetEmptyText();
    }
}

System::String* BondRules::DescribeEffect(uint16_t bondId) const
{
    const BondRecord bond = LineupTables::get_Instance()->GetBond(bondId);
    // The second effect is described only after an attribute as first effect, and only if it is an
    // attribute itself.
    if (IsAttributeKind(bond.effect1Kind))
    {
        System::String* text = AttributeEffect(bond.effect1Kind, bond.effect1Value);
        if (IsAttributeKind(bond.effect2Kind))
            text = System::String::Concat(System::String::Concat(text, Text(kBondSeparator)),
                                          AttributeEffect(bond.effect2Kind, bond.effect2Value));
        return text;
    }
    // For these kinds the effect's value is a skill id, the same one GetSkillWithBonds returns.
    if (bond.effect1Kind == kReplaceSkill0 || bond.effect1Kind == kReplaceSkill1)
    {
        System::String* skill = TextUtil::GetText(DataMgr::get_Instance()->GetSkill(bond.effect1Value).nameText);
        return FormatText(bond.effect1Kind == kReplaceSkill0 ? 20438 : 20437, {skill});
    }
    return TextUtil::GetEmptyText();
}

void RegisterBondRuleClasses()
{
    // Guards against registering the class twice when this is called again.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BondRules, System::Object>(game, "", "BondRules");
}
