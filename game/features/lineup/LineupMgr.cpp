/*
 * Keeps editable copies of the player's lineups and applies the moves, additions and exchanges
 * made on the grid. LoadLineups fills the copies from the player data; queries then work on a
 * value returned by GetLineup, while edits go through the primitive setters, which check the
 * indices and end in MarkLineupDirty. The larger operations first search a copy, refuse or show a
 * tip, and write only once the checks have passed. Drags also leave the kind of change and its two
 * cells in shared fields for a later replay. The secondary members and the formation entries are
 * separate arrays with move rules of their own and no dirty flag.
 */
#include "game/features/lineup/LineupMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/lineup/BondRules.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
void ShowTip(uint32_t textId)
{
    PromptMgr::get_Instance()->ShowMessage(LineupMgr::kTipStyle, TextUtil::GetText(textId));
}

// Accepts 0..99, so the empty marker 255 fails the same test as a slot past the roster.
bool ValidSlot(uint8_t slot)
{
    return slot < LineupMgr::kRosterLimit;
}

void GoBack()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}
} // namespace

// Moves an entry among the shared formation entries, or exchanges two. No lineup is marked dirty
// and no last change is recorded, unlike in MoveMember.
bool LineupMgr::MoveEntry(uint8_t fromCell, uint8_t toCell)
{
    if (fromCell == toCell || fromCell >= kCellCount || toCell >= kCellCount)
        return false;
    int32_t from = -1;
    int32_t to = -1;
    for (int32_t i = 0; i < kMemberCount; ++i)
    {
        // The source needs a unit, the target does not: an entry without a unit that carries the
        // target cell still takes the source cell, so the two never end on one cell.
        if (formationEntries[i].positionIndex == fromCell && formationEntries[i].unitTypeId != 0)
            from = i;
        else if (formationEntries[i].positionIndex == toCell)
            to = i;
    }
    if (from < 0)
        return false;
    formationEntries[from].positionIndex = toCell;
    if (to >= 0)
        formationEntries[to].positionIndex = fromCell;
    RefreshGridColliders();
    return true;
}

void LineupMgr::SetFormationEntries(const FormationEntry (&entries)[kMemberCount])
{
    for (int32_t i = 0; i < kMemberCount; ++i)
        formationEntries[i] = entries[i];
}

FormationEntry LineupMgr::GetFormationEntry(int32_t index) const
{
    return index >= 0 && index < kMemberCount ? formationEntries[index] : FormationEntry{};
}

LineupMgr::LineupMgr()
{
    ClearSecondaryMembers();
    // No slot holds an item until the server says so.
    ClearItemSlots();
}

// Overwrites the working copies, so edits not yet stored in the player data are lost and the dirty
// flags fall with them.
void LineupMgr::LoadLineups()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < kLineupCount; ++i)
    {
        lineups[i] = Lineup{};
        for (int32_t j = 0; j < kMemberCount; ++j)
            lineups[i].members[j] = LineupMember::FromValue(player->GetFormationEntry(i, j));
        dirty[i] = false;
    }
    loaded = true;
    // The reset above put each item back to -1; this reads the attached items in again, before the
    // bag is told to add the equipped ones.
    RefreshLineupItems();
    BagMgr::get_Instance()->AddEquippedItems();
    RefreshGridColliders();
}

void LineupMgr::RefreshLineupItems()
{
    for (int32_t i = 0; i < kLineupCount; ++i)
        RefreshLineupItem(i);
}

void LineupMgr::RefreshLineupItem(int32_t lineup)
{
    if (lineup >= 0 && lineup < kLineupCount)
        lineups[lineup].item = PlayerDataMgr::get_Instance()->GetFormationValue(lineup);
}

// Returns a copy: changing it does not change the manager. Callers can search the result without a
// range check, because the fresh lineup has only empty members.
Lineup LineupMgr::GetLineup(int32_t lineup) const
{
    return loaded && lineup >= 0 && lineup < kLineupCount ? lineups[lineup] : Lineup{};
}

// An index out of range gives 0, while an empty member normally gives 0xFFFF. Slot 3 on cell 4
// gives 3 + 4 x 256 = 1027. Note that 0 is also the value of slot 0 on cell 0.
uint16_t LineupMgr::GetMemberValue(int32_t lineup, int32_t member) const
{
    if (member < 0 || member >= kMemberCount || lineup < 0 || lineup >= kLineupCount)
        return 0;
    return GetLineup(lineup).members[member].Value();
}

uint8_t LineupMgr::ActiveLineup() const
{
    return PlayerDataMgr::get_Instance()->GetCurrentFormationIndex();
}

void LineupMgr::SyncCurrentLineupFromPlayer()
{
    currentLineup = ActiveLineup();
}

int32_t LineupMgr::GetCurrentLineupItem() const
{
    return GetLineup(currentLineup).item;
}

int32_t LineupMgr::FindEmptyMemberIndex() const
{
    const Lineup lineup = GetLineup(currentLineup);
    for (int32_t i = 0; i < kMemberCount; ++i)
        if (lineup.members[i].slot == kNoSlot)
            return i;
    return -1;
}

// Gives the lowest cell that no member names. Six members can name at most six of the nine cells,
// so a free one is found whatever the lineup holds.
int32_t LineupMgr::FindFreeCell() const
{
    const Lineup lineup = GetLineup(currentLineup);
    for (int32_t cell = 0; cell < kCellCount; ++cell)
    {
        bool named = false;
        // Empty members count too: one that still carries cell 4 keeps cell 4 from being offered.
        for (const LineupMember& member : lineup.members)
            named = named || member.cell == cell;
        if (!named)
            return cell;
    }
    return -1;
}

// 255 means not found. Asking for slot 255 gives the first empty member instead, and
// LineupContainsHero inherits this.
uint8_t LineupMgr::FindMemberIndexOfHero(int32_t lineup, uint8_t slot) const
{
    const Lineup copy = GetLineup(lineup);
    for (int32_t i = 0; i < kMemberCount; ++i)
        if (copy.members[i].slot == slot)
            return static_cast<uint8_t>(i);
    return 255;
}

bool LineupMgr::LineupContainsHero(uint8_t slot, int32_t lineup) const
{
    return FindMemberIndexOfHero(lineup, slot) != 255;
}

uint16_t LineupMgr::KindOfHero(uint8_t slot)
{
    const PlayerRow hero = PlayerDataMgr::get_Instance()->GetUnitRow(slot);
    if (hero.dataId == 0)
        return 0;
    return DataMgr::get_Instance()->GetBattleUnit(hero.dataId).value2;
}

// Both sides must be roster slots below 100, which leaves out empty members. With includeSameSlot
// false the hero does not match itself, as a drag within the lineup needs; with true, a hero
// already in the lineup counts as its own duplicate. Slots without a hero have kind 0 and so match
// each other.
bool LineupMgr::LineupHasSameKind(uint8_t slot, int32_t lineup, bool includeSameSlot) const
{
    if (!ValidSlot(slot))
        return false;
    const uint16_t kind = KindOfHero(slot);
    for (const LineupMember& member : GetLineup(lineup).members)
        if (ValidSlot(member.slot) && (includeSameSlot || member.slot != slot) && KindOfHero(member.slot) == kind)
            return true;
    return false;
}

// Runs the checks in order and shows the tip of the first that fails; a full lineup ends quietly
// without one. The current lineup must be 0..2 by the time SetMember runs, since it raises for any
// other.
void LineupMgr::AddHeroToCurrentLineup(uint8_t slot)
{
    const PlayerRow hero = PlayerDataMgr::get_Instance()->GetUnitRow(slot);
    if (hero.dataId == 0)
        return ShowTip(kTextNoHero);
    // Has to come before the kind test, which would also match the hero itself and show the other
    // tip.
    if (LineupContainsHero(slot, currentLineup))
        return ShowTip(kTextAlreadyIn);
    if (LineupHasSameKind(slot, currentLineup, true))
        return ShowTip(kTextSameKind);
    if (hero.status >= 2)
        return ShowTip(kTextHeroBusy);
    if (!ValidSlot(slot))
        return;
    const int32_t member = FindEmptyMemberIndex();
    const int32_t cell = FindFreeCell();
    if (member < 0 || cell < 0)
        return;
    SetMember(currentLineup, member, slot, static_cast<uint8_t>(cell));
    GoBack();
    RecalculateLineup();
}

// Puts the hero on a cell that a member already holds, either replacing that member or, when the
// hero is in the lineup already, exchanging the two. A selected cell without a hero changes
// nothing.
void LineupMgr::PlaceHeroOnSelectedCell(uint8_t slot, uint8_t selectedCell)
{
    const Lineup lineup = GetLineup(currentLineup);
    const uint16_t kind = KindOfHero(slot);
    int32_t found = -1;
    int32_t target = -1;
    for (int32_t i = 0; i < kMemberCount; ++i)
    {
        const LineupMember& member = lineup.members[i];
        if (member.slot == kNoSlot)
            continue;
        if (member.slot == slot)
            found = i;
        // The member on the selected cell is exempt from the kind test because it is about to be
        // replaced or exchanged: a hero may take the place of another of its own kind. Elsewhere
        // the same kind refuses the placement, unless the hero itself has been met by then.
        if (member.cell == selectedCell)
            target = i;
        else if (KindOfHero(member.slot) == kind && found < 0)
            return ShowTip(kTextSameKindOnCell);
    }
    if (target < 0)
        return;
    // A new hero inherits the target member's cell, as only the slot is written. For a hero
    // already present, mode 1 exchanges the slots, so the cells stay with their member indices.
    if (found < 0)
        SetMemberHero(currentLineup, target, slot);
    else
        SwapMembers(currentLineup, target, found, 1);
    GoBack();
    RecalculateLineup();
}

// Moves a member to a free cell or exchanges it with the hero standing there. The search runs on a
// copy; an unloaded or out-of-range lineup yields no source member, so the function returns before
// it touches the array.
bool LineupMgr::MoveMember(uint8_t fromCell, uint8_t toCell, int32_t lineup)
{
    // A drag ends on a grid cell; anything else would be saved past the grid.
    if (fromCell == toCell || toCell >= kCellCount)
        return false;
    const Lineup copy = GetLineup(lineup);
    int32_t from = -1;
    int32_t to = -1;
    int32_t emptyOnTarget = -1;
    for (int32_t i = 0; i < kMemberCount; ++i)
    {
        if (copy.members[i].slot == kNoSlot)
        {
            // An empty member does not block the target, but its cell is remembered so that it can
            // be given away below.
            if (copy.members[i].cell == toCell)
                emptyOnTarget = i;
            continue;
        }
        if (copy.members[i].cell == fromCell)
            from = i;
        if (copy.members[i].cell == toCell)
            to = i;
    }
    // Refuses the drag while another member has the dragged hero's kind; the hero itself is left
    // out of the comparison.
    if (from < 0 || LineupHasSameKind(copy.members[from].slot, lineup, false))
        return false;
    if (to < 0)
    {
        // The slot passed was just read from the same member, so the setter's check on the
        // expected slot holds. It also records the move and marks the lineup dirty.
        SetMemberCell(lineup, from, toCell, copy.members[from].slot);
        // An empty member carrying the target cell takes the freed one: no cell is named twice.
        if (emptyOnTarget >= 0)
            lineups[lineup].members[emptyOnTarget].cell = fromCell;
    }
    else
        SwapMembers(lineup, from, to, 2);
    // The kind of change was set by the setter above; together with these two cells it makes up
    // the record that a replay uses, so the three must describe the same drag.
    lastFromCell = fromCell;
    lastToCell = toCell;
    return true;
}

// Follows the same steps as MoveMember on the secondary array, where id 0 means absent. There is
// no kind test and nothing to mark dirty, so the change kind and the collider refresh are done
// here directly.
bool LineupMgr::MoveSecondaryMember(uint8_t fromCell, uint8_t toCell)
{
    if (fromCell == toCell || toCell >= kCellCount)
        return false;
    int32_t from = -1;
    int32_t to = -1;
    int32_t absentOnTarget = -1;
    for (int32_t i = 0; i < kMemberCount; ++i)
    {
        if (secondaryMembers[i].id == 0)
        {
            if (secondaryMembers[i].cell == toCell)
                absentOnTarget = i;
            continue;
        }
        if (secondaryMembers[i].cell == fromCell)
            from = i;
        if (secondaryMembers[i].cell == toCell)
            to = i;
    }
    if (from < 0)
        return false;
    if (to < 0)
    {
        secondaryMembers[from].cell = toCell;
        if (absentOnTarget >= 0)
            secondaryMembers[absentOnTarget].cell = fromCell;
        lastChangeKind = kChangeMoved;
    }
    else
    {
        // The target member must take the source cell before the next line overwrites it. Moving
        // from cell 1 to cell 5, it gets 1 first and then the source gets 5; in the other order
        // both would end on 5.
        secondaryMembers[to].cell = secondaryMembers[from].cell;
        secondaryMembers[from].cell = toCell;
        lastChangeKind = kChangeExchanged;
    }
    lastFromCell = fromCell;
    lastToCell = toCell;
    RefreshGridColliders();
    return true;
}

// Checks both indices but returns the whole lineup, so callers still index the member themselves.
// The reference is to the working copy, and writes through it take effect at once.
Lineup& LineupMgr::Checked(int32_t lineup, int32_t member)
{
    if (lineup < 0 || lineup >= kLineupCount || member < 0 || member >= kMemberCount)
        Runtime::ThrowIndexOutOfRange();
    return lineups[lineup];
}

void LineupMgr::SetMember(int32_t lineup, int32_t member, uint8_t slot, uint8_t cell)
{
    Checked(lineup, member).members[member] = LineupMember{slot, cell};
    MarkLineupDirty(lineup);
}

// Keeps the member's cell, so the new hero stands where the old one did.
void LineupMgr::SetMemberHero(int32_t lineup, int32_t member, uint8_t slot)
{
    Checked(lineup, member).members[member].slot = slot;
    MarkLineupDirty(lineup);
}

void LineupMgr::SetMemberCell(int32_t lineup, int32_t member, uint8_t cell, uint8_t expectedSlot)
{
    LineupMember& target = Checked(lineup, member).members[member];
    // If the member no longer holds the expected hero, nothing is written: no cell, no change kind
    // and no dirty flag.
    if (target.slot != expectedSlot)
        return;
    target.cell = cell;
    lastChangeKind = kChangeMoved;
    MarkLineupDirty(lineup);
}

// Both indices are checked before anything is written. Equal indices leave the members as they are
// but still mark the lineup dirty.
void LineupMgr::SwapMembers(int32_t lineup, int32_t a, int32_t b, int32_t mode)
{
    Checked(lineup, a);
    LineupMember* members = Checked(lineup, b).members;
    // Take slot 5 on cell 2 as member 0 and slot 8 on cell 7 as member 3. Mode 1 gives slot 8 on
    // cell 2 and slot 5 on cell 7; otherwise the cells are exchanged, giving slot 5 on cell 7 and
    // slot 8 on cell 2. The heroes stand on the same cells either way, but mode 1 also changes
    // their member indices. A slot of 0 on either side falls back to exchanging cells.
    if (mode == 1 && members[a].slot != 0 && members[b].slot != 0)
        std::swap(members[a].slot, members[b].slot);
    else
        std::swap(members[a].cell, members[b].cell);
    lastChangeKind = kChangeExchanged;
    MarkLineupDirty(lineup);
}

void LineupMgr::MarkLineupDirty(int32_t lineup)
{
    if (lineup < 0 || lineup >= kLineupCount)
        Runtime::ThrowIndexOutOfRange();
    dirty[lineup] = true;
    // Every edit ends here: the cells that take drags follow it.
    RefreshGridColliders();
}

void LineupMgr::SetAssistEntries(const AssistEntry (&entries)[kMemberCount])
{
    for (int32_t i = 0; i < kMemberCount; ++i)
        assistEntries[i] = entries[i];
}

AssistEntry LineupMgr::GetAssistEntry(int32_t index) const
{
    return index >= 0 && index < kMemberCount ? assistEntries[index] : AssistEntry{};
}

void LineupMgr::RegisterClass(Runtime::ClassBuilder<LineupMgr>& builder)
{
    // Each name is a string of its own, so renaming a member in the class does not rename the
    // registered field.
    builder.Field("currentLineup", &LineupMgr::currentLineup);
    builder.Field("lastChangeKind", &LineupMgr::lastChangeKind);
    builder.Field("lastFromCell", &LineupMgr::lastFromCell);
    builder.Field("lastToCell", &LineupMgr::lastToCell);
    builder.Field("openWindow15AfterSave", &LineupMgr::openWindow15AfterSave);
    builder.Field("saveHadChanges", &LineupMgr::saveHadChanges);
    builder.Field("pendingSaveReplies", &LineupMgr::pendingSaveReplies);
}

namespace
{
// The item indices the lineup's filled item slots hold, for the bag's lists.
int32_t ReservedLineupItems(uint16_t* out, int32_t capacity)
{
    // Without a manager no item is reserved, and the output array is left untouched.
    if (!LineupMgr::HasInstance())
        return 0;
    int32_t count = 0;
    // Stops at the caller's capacity, so a short array receives the first filled slots and the
    // count matches what was written.
    for (int32_t i = 0; i < LineupMgr::kItemSlotCount && count < capacity; ++i)
    {
        const ItemSlotRecord record = LineupMgr::get_Instance()->GetItemSlot(i);
        // The state decides, not the item id or the roster index: index 0 can be a real row, so it
        // cannot mark an empty slot.
        if (record.state != LineupMgr::kEmptySlot)
            out[count++] = record.rosterIndex;
    }
    return count;
}
} // namespace

void RegisterLineupClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations run, so a nested call from one of them returns at once instead
    // of registering twice.
    s_Registered = true;
    // Hands the bag a plain function instead of the manager, so this can be done before a
    // LineupMgr exists; the function looks for the instance each time it is called.
    BagMgr::SetReservedItemsSource(&ReservedLineupItems);
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LineupMgr, System::Object>(game, "", "LineupMgr");
    Runtime::RegisterValueType<LineupItemCandidate>(game, "", "LineupItemCandidate");
    RegisterBondRuleClasses();
    RegisterLineupTableClasses();
    RegisterFloatTextClasses();
}
