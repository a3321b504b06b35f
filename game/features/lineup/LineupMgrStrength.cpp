// LineupMgr: the members' stats and the lineup's strength after a change, the bonds the change
// activated, and the assist entries' multipliers.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/lineup/BondRules.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Between the names of a hero's newly active bonds.
constexpr const char* kNoticeSeparator = ", ";

// Collects the bonds one hero gains in a single recalculation, so that they appear in one message
// instead of one per bond.
struct BondNotice
{
    uint16_t templateId = 0;
    uint16_t bondIds[BondRules::kBondCount] = {};
    // Number of filled entries in bondIds; the entries after it stay 0.
    int32_t bondCount = 0;
};

// Bonds of the other kinds still change the mask and the stats, but are never announced.
bool AnnouncedKind(uint8_t kind)
{
    return kind == 1 || kind == 3 || kind == 4 || kind == 6;
}

// Entry i is member i, with empty members copied too, so positions match the lineup's own.
FormationRow ToFormation(const Lineup& lineup)
{
    FormationRow row;
    row.value = lineup.item;
    for (int32_t i = 0; i < Lineup::kMemberCount; ++i)
        row.entries[i] = PlacementEntry{lineup.members[i].slot, lineup.members[i].cell};
    return row;
}

// Merges by template id: bonds 5 and 9 of one hero end up in one notice with bondCount 2. There is
// no bound check on notices, so the caller's array needs room for one entry per distinct template;
// RecalculateLineup adds at most one template per member.
void AddNotice(BondNotice* notices, int32_t& count, uint16_t templateId, uint16_t bondId)
{
    BondNotice* notice = nullptr;
    for (int32_t i = 0; i < count && notice == nullptr; ++i)
        if (notices[i].templateId == templateId)
            notice = &notices[i];
    if (notice == nullptr)
    {
        notice = &notices[count++];
        *notice = BondNotice{};
        notice->templateId = templateId;
    }
    if (notice->bondCount < BondRules::kBondCount)
        notice->bondIds[notice->bondCount++] = bondId;
}

void ShowNotice(const BondNotice& notice)
{
    const LineupTables* tables = LineupTables::get_Instance();
    System::String* bonds = TextUtil::GetEmptyText();
    for (int32_t i = 0; i < notice.bondCount; ++i)
    {
        if (i > 0)
            bonds = System::String::Concat(bonds, System::String::NewUtf8(kNoticeSeparator));
        bonds = System::String::Concat(bonds, TextUtil::GetText(tables->GetBond(notice.bondIds[i]).nameTextId));
    }
    // Templates from 1 to kMaxPlayerTemplate stand for the player's own character, which shows the
    // player's name and not a profile text.
    const bool playerCharacter = notice.templateId >= 1 && notice.templateId <= LineupMgr::kMaxPlayerTemplate;
    System::String* hero = playerCharacter ? PlayerDataMgr::get_Instance()->GetName()
                                           : TextUtil::GetText(tables->GetHeroProfile(notice.templateId).nameTextId);
    System::String* message =
        System::StringFormatter::Format(TextUtil::GetText(LineupMgr::kTextBondNotice), {hero, bonds});
    PromptMgr::get_Instance()->ShowMessage(LineupMgr::kTipStyle, message);
}
} // namespace

// Takes the baseline that RecalculateLineup compares against, and opens the gate that keeps it
// idle until then.
int32_t LineupMgr::PrepareMemberStats()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const Lineup lineup = GetLineup(currentLineup);
    for (int32_t j = 0; j < kMemberCount; ++j)
    {
        const uint8_t slot = lineup.members[j].slot;
        // Empty members get blank stats and template 0, so index j means the same member in both
        // arrays.
        memberStats[j] = slot == kNoSlot ? UnitStats{} : player->GetUnitStats(slot);
        memberTemplates[j] = slot == kNoSlot ? 0 : player->GetUnitRow(slot).dataId;
    }
    statsPrepared = true;
    lineupStrength = player->GetFormationPower();
    return lineupStrength;
}

// Recomputes each member from the player's data, sums the powers, then reports the change in
// strength and the newly active bonds.
void LineupMgr::RecalculateLineup()
{
    if (!statsPrepared)
        return;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t current = currentLineup;
    const Lineup lineup = GetLineup(current);
    const FormationRow formation = ToFormation(lineup);
    const BondRules* rules = BondRules::get_Instance();
    const LineupTables* tables = LineupTables::get_Instance();
    BondNotice notices[kMemberCount];
    int32_t noticeCount = 0;
    for (int32_t j = 0; j < kMemberCount; ++j)
    {
        // The stat block and power go; the bond mask stays to compare against.
        const uint8_t oldMask = memberStats[j].bondMask;
        memberStats[j].values = FinalAttributes{};
        memberStats[j].power = 0;
        const uint8_t slot = lineup.members[j].slot;
        // An empty member keeps the power 0 set above and so adds nothing to the total.
        if (slot == kNoSlot)
            continue;
        const UnitStats detail = player->GetUnitStats(slot);
        PlayerRow hero = player->GetUnitRow(slot);
        // Set on the local copy, so the combined stats treat the unit as placed.
        hero.inFormation = 1;
        const UnitAttributes bonds = player->ComputeUnitAttributes(slot, formation);
        const BattleUnitRow unit = DataMgr::get_Instance()->GetBattleUnit(hero.dataId);
        uint8_t mask = oldMask;
        rules->Evaluate(mask, slot, 0, detail.equipSlots, UnitStats::kEquipSlotCount, &lineup);
        // Notices need an earlier result for the same lineup; after a switch of lineup the stats
        // are refreshed without any.
        if (strengthLineup == current)
        {
            const uint16_t previous = memberTemplates[j];
            memberTemplates[j] = unit.id;
            // The old mask belongs to the hero who stood here before. With the same hero, bond 1
            // active before and bonds 1 and 3 now gives a notice for 3 only; with another hero
            // both count as new.
            const uint8_t before = previous == unit.id ? oldMask : 0;
            const HeroProfileRow profile = tables->GetHeroProfile(unit.id);
            for (int32_t k = 0; k < BondRules::kBondCount; ++k)
            {
                const uint16_t bondId = profile.bondIds[k];
                if (bondId != 0 && AnnouncedKind(tables->GetBond(bondId).conditionKind) &&
                    BondRules::IsBondActive(mask, k + 1) && !BondRules::IsBondActive(before, k + 1))
                    AddNotice(notices, noticeCount, unit.id, bondId);
            }
        }
        UnitStats final = PlayerDataMgr::CombineUnitStats(detail, slot, hero, bonds);
        // Stored as the old mask for the next recalculation.
        final.bondMask = mask;
        memberStats[j] = final;
    }
    int32_t total = 0;
    for (const UnitStats& stats : memberStats)
        total += stats.power;
    if (lineupStrength != total)
    {
        // Takes the old and the new total, so it must run before lineupStrength is overwritten.
        FloatTextMgr::get_Instance()->ShowValueChange(lineupStrength, total);
        FloatTextMgr::OpenWindow9();
    }
    lineupStrength = total;
    // Set after the member loop, which still needs the lineup of the previous calculation.
    strengthLineup = current;
    for (int32_t i = 0; i < noticeCount; ++i)
        ShowNotice(notices[i]);
}

UnitStats LineupMgr::GetMemberStats(int32_t member) const
{
    // An index out of range gives blank stats and not an error.
    return member >= 0 && member < kMemberCount ? memberStats[member] : UnitStats{};
}

uint16_t LineupMgr::GetMemberTemplate(int32_t member) const
{
    return member >= 0 && member < kMemberCount ? memberTemplates[member] : 0;
}

float LineupMgr::GetAssistMultiplier(int32_t entry) const
{
    const AssistEntry assist = GetAssistEntry(entry);
    const AssistEffectRecord effect = LineupTables::get_Instance()->GetAssistEffect(assist.effectId);
    const PlayerRow hero = PlayerDataMgr::get_Instance()->GetUnitRow(assist.slot);
    const BattleUnitRow unit = DataMgr::get_Instance()->GetBattleUnit(hero.dataId);
    const uint8_t kind = effect.MatchKind();
    // Kind 2 compares with value2 and kind 1 with value3; an entry of another kind never matches
    // and multiplies by 1.
    const bool match = (kind == 2 && effect.MatchValue() == unit.value2) || (kind == 1 && effect.MatchValue() == unit.value3);
    return match ? AssistGradeMultiplier(effect.grade) : 1.0f;
}

float LineupMgr::AssistGradeMultiplier(uint8_t grade)
{
    return grade == 2 ? 1.2f : grade == 3 ? 1.5f : 1.0f;
}
