// LineupMgr: the queries on the heroes of the player's confirmed lineups and of member arrays.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/Throw.h"

namespace
{
// The row comes from the player data by roster slot; the member's cell plays no part, so a member
// built from a bare slot can be looked up too.
PlayerRow HeroOf(const LineupMember& member)
{
    return PlayerDataMgr::get_Instance()->GetUnitRow(member.slot);
}

BattleUnitRow TemplateOf(const LineupMember& member)
{
    return DataMgr::get_Instance()->GetBattleUnit(HeroOf(member).dataId);
}
} // namespace

// Builds the lineup anew from the player data on each call, so edits still held in the manager's
// working copies do not show here.
Lineup LineupMgr::GetPlayerLineup(int32_t lineup)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    Lineup result;
    result.item = player->GetFormationValue(lineup);
    for (int32_t j = 0; j < kMemberCount; ++j)
        result.members[j] = LineupMember::FromValue(player->GetFormationEntry(lineup, j));
    return result;
}

bool LineupMgr::PlayerLineupHasTemplate(uint16_t templateId, int32_t lineup)
{
    PlayerRow hero;
    return FindPlayerLineupHero(templateId, lineup, hero);
}

// The row is written for each non-empty member tried, so the caller's variable is overwritten even
// when the search fails; the reset after the loop keeps the last mismatch from leaking out.
bool LineupMgr::FindPlayerLineupHero(uint16_t templateId, int32_t lineup, PlayerRow& hero)
{
    for (const LineupMember& member : GetPlayerLineup(lineup).members)
    {
        if (member.slot == kNoSlot)
            continue;
        hero = HeroOf(member);
        if (hero.dataId == templateId)
            return true;
    }
    hero = PlayerRow{};
    return false;
}

bool LineupMgr::PlayerLineupHasKind(uint16_t kindKey, int32_t lineup)
{
    for (const LineupMember& member : GetPlayerLineup(lineup).members)
        if (TemplateOf(member).value2 == kindKey)
            return true;
    return false;
}

// Members passed replace the player's lineup completely, and the lineup index is then not read.
// Slot 0 is skipped as well as 255, unlike in the kind queries.
int32_t LineupMgr::CountMembersOfCategory(int32_t lineup, uint8_t category, const Lineup* members)
{
    const Lineup read = members != nullptr ? *members : GetPlayerLineup(lineup);
    int32_t count = 0;
    for (const LineupMember& member : read.members)
        if (member.slot != kNoSlot && member.slot != 0 && TemplateOf(member).value3 == category)
            ++count;
    return count;
}

int32_t LineupMgr::CountMembersOfSecondCategory(int32_t lineup, uint8_t value, const Lineup* members)
{
    const Lineup read = members != nullptr ? *members : GetPlayerLineup(lineup);
    const LineupTables* tables = LineupTables::get_Instance();
    int32_t count = 0;
    for (int32_t i = 0; i < kMemberCount; ++i)
    {
        const LineupMember& member = read.members[i];
        if (member.slot == kNoSlot || member.slot == 0)
            continue;
        if (tables->GetHeroProfile(TemplateOf(member).id).secondCategory == value)
            ++count;
        // The player's own category is tested once, at member 0, and whether or not that hero
        // matched. With the value 2, matching heroes at members 0 and 3 and a player of category
        // 2, the count is 3; with member 0 empty the skip above drops this too, leaving 1.
        if (i == 0 && PlayerDataMgr::get_Instance()->GetPlayerCategory() == value)
            ++count;
    }
    return count;
}

uint16_t LineupMgr::GetMemberLevelValue(const Lineup& members, int32_t member)
{
    if (member < 0 || member >= kMemberCount || members.members[member].slot == kNoSlot)
        return 0;
    const PlayerRow hero = HeroOf(members.members[member]);
    const HeroProfileRow profile = LineupTables::get_Instance()->GetHeroProfile(hero.dataId);
    // Levels start at 1 and the array at 0: level 3 reads entry 2, and level 0 gives -1, which
    // raises. The index must fit both the row's own count and the fixed array.
    const int32_t index = hero.Level() - 1;
    if (index < 0 || index >= profile.valueCount || index >= HeroProfileRow::kLevelValueCount)
        Runtime::ThrowIndexOutOfRange();
    return profile.levelValues[index];
}

// Compares raw slots, so asking for 255 tells whether the lineup has an empty member.
bool LineupMgr::MembersContainSlot(uint8_t slot, const Lineup& members)
{
    for (const LineupMember& member : members.members)
        if (member.slot == slot)
            return true;
    return false;
}

// Compares the heroes and not their cells: a member moved to another cell with the same slot does
// not differ.
bool LineupMgr::MemberSlotDiffers(const Lineup& a, const Lineup& b, int32_t member)
{
    if (member < 0 || member >= kMemberCount)
        Runtime::ThrowIndexOutOfRange();
    return a.members[member].slot != b.members[member].slot;
}

bool LineupMgr::LineupOrAssistHasKind(uint16_t templateId, int32_t lineup, const Lineup* members) const
{
    const BattleUnitRow wanted = DataMgr::get_Instance()->GetBattleUnit(templateId);
    // Without this exit an unknown template would have kind key 0 and match an empty member.
    if (wanted.id == 0)
        return false;
    const Lineup read = members != nullptr ? *members : GetPlayerLineup(lineup);
    for (const LineupMember& member : read.members)
        if (TemplateOf(member).value2 == wanted.value2)
            return true;
    // The assist entries are the manager's own and are searched even when the caller passes
    // members. Slot 0 is not skipped here; the cell 0 given to the temporary member is a filler
    // that the lookup ignores.
    for (const AssistEntry& entry : assistEntries)
        if (entry.slot != kNoSlot && TemplateOf(LineupMember{entry.slot, 0}).value2 == wanted.value2)
            return true;
    return false;
}
