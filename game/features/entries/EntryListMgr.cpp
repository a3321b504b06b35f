/*
 * Builds filtered, sorted lists of the player's rows and answers lookups on them. CollectRows
 * reads the rows from PlayerDataMgr, asks a filter about each and lets a filler store the sort
 * keys in the entry; SortEntries then orders the result through EntrySortKeyComparer.
 * RebuildCandidateList fills a list of its own, while the other Rebuild methods share one, so
 * GetEntryAt and IndexOfRow speak of whichever ran last. The lists are snapshots: a later change
 * to a player row shows only after another rebuild.
 */
#include "game/features/entries/EntryListMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/SkillSlotRule.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/EntryCacheMgr.h"
#include "game/features/entries/EntryLinkMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>

namespace
{
constexpr uint8_t kPastTheEnd = 255;
constexpr uint8_t kExcludedSkillMode = 2;

// The order of an entry's state in the main key set: busy states 1, 2 and 7 first, then free
// entries, then every other state.
int32_t StateOrder(uint8_t state)
{
    switch (state)
    {
    case 1:
        return 0;
    case 2:
        return 1;
    case 7:
        return 2;
    case 0:
        return 3;
    default:
        return 4;
    }
}

// Kind filter: codes 1 to lastCode keep record kind code - 1; 0 and larger codes keep all.
bool PassesKind(int32_t code, int32_t lastCode, uint8_t recordKind)
{
    // The same code can mean different things to different callers. Code 5 keeps only record kind
    // 4 when lastCode is 5, but keeps every kind when lastCode is 4.
    if (code < 1 || code > lastCode)
        return true;
    return recordKind == code - 1;
}

EntryRecord RecordOf(const PlayerRow& row) { return LineupTables::get_Instance()->GetLinkedRecord(row.dataId); }

void FillMainKeys(OwnedEntry& entry, const PlayerRow& row, const EntryRecord& record, bool kindAscending,
                  bool levelAscending)
{
    entry.keyCount = 0;
    // Row 0 comes before all other entries, whatever its state or level. Later keys matter only
    // when the earlier ones tie: an entry in state 2 at level 10 (order 1) still precedes a free
    // one at level 50 (order 3).
    entry.AddKey(entry.row == 0 ? 0 : 1, true);
    entry.AddKey(StateOrder(row.inFormation), true);
    entry.AddKey(record.kind, kindAscending);
    entry.AddKey(row.Level(), levelAscending);
    entry.AddKey(row.StarRank(), false);
    entry.AddKey(record.id, true);
}

void FillCandidateKeys(OwnedEntry& entry, const PlayerRow& row, const EntryRecord& record)
{
    entry.keyCount = 0;
    // Higher record kinds come first, and within a kind the lowest level: of two entries at levels
    // 12 and 30, the one at 12 leads.
    entry.AddKey(record.kind, false);
    entry.AddKey(row.Level(), true);
    entry.AddKey(row.StarRank(), false);
    entry.AddKey(record.id, true);
}

// The counted rows (the count of the roster message, not the array length).
int32_t CountedRows() { return PlayerDataMgr::get_Instance()->GetUnitCount(); }

using EntryVector = std::vector<OwnedEntry, Runtime::ScannedAllocator<OwnedEntry>>;

// Clears the list and appends every counted row from `first` on (row numbers are one byte) whose
// id is not 0 and that `keep` (row number, row, its entry record) accepts, its sort keys filled by
// `fill` (entry, row, record): each row and its record are read once.
template <class Keep, class Fill>
void CollectRows(EntryVector& list, int32_t first, Keep keep, Fill fill)
{
    list.clear();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The cap keeps the cast to uint8_t below exact; row 256 would turn into row 0.
    const int32_t count = std::min(CountedRows(), 256);
    for (int32_t i = first; i < count; ++i)
    {
        const PlayerRow row = player->GetUnitRow(i);
        // An id of 0 is an empty row, dropped before its record is looked up.
        if (row.dataId == 0)
            continue;
        const EntryRecord record = RecordOf(row);
        if (!keep(i, row, record))
            continue;
        OwnedEntry entry{static_cast<uint8_t>(i)};
        fill(entry, row, record);
        list.push_back(entry);
    }
}

void SortEntries(EntryVector& list)
{
    // Only a negative result puts x first, so equal entries compare false both ways, as std::sort
    // requires. Entries that tie on every key have no guaranteed order.
    std::sort(list.begin(), list.end(),
              [](const OwnedEntry& x, const OwnedEntry& y) { return EntrySortKeyComparer::Compare(x, y) < 0; });
}

// The main key set's filler.
auto MainKeys(bool kindAscending, bool levelAscending)
{
    // The two flags are captured by value because the filler is used after this function has
    // returned.
    return [kindAscending, levelAscending](OwnedEntry& entry, const PlayerRow& row, const EntryRecord& record) {
        FillMainKeys(entry, row, record, kindAscending, levelAscending);
    };
}

uint8_t RowAt(const EntryVector& list, int32_t index)
{
    // An index outside the list gives kPastTheEnd instead of a row.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].row : kPastTheEnd;
}

int32_t IndexIn(const EntryVector& list, uint8_t row)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].row == row)
            return static_cast<int32_t>(i);
    return -1;
}
} // namespace

void OwnedEntry::AddKey(int32_t value, bool ascending)
{
    // A key beyond kMaxKeys is dropped, so it has no part in the ordering.
    if (keyCount < kMaxKeys)
        keys[keyCount++] = EntrySortKey{value, ascending};
}

int32_t EntrySortKeyComparer::Compare(const OwnedEntry& x, const OwnedEntry& y)
{
    // Only the keys that both entries have are compared, in the order in which they were added;
    // the first difference decides.
    const int32_t n = std::min(x.keyCount, y.keyCount);
    for (int32_t p = 0; p < n; ++p)
    {
        const bool a = x.keys[p].ascending;
        const bool b = y.keys[p].ascending;
        // The direction is stored with each key. If the two entries disagree on it, ascending
        // wins. With both descending, values 5 and 3 give -1, so the entry with 5 comes first.
        const bool ascending = a != b ? true : a;
        if (x.keys[p].value > y.keys[p].value)
            return ascending ? 1 : -1;
        if (x.keys[p].value < y.keys[p].value)
            return ascending ? -1 : 1;
    }
    return 0;
}

bool EntryListMgr::IsSkillSlotActive(uint8_t position, uint8_t grade)
{
    // The leading :: selects the free function of the same name; without it this method would call
    // itself.
    return ::IsSkillSlotActive(position, grade);
}

// The int flags count as on only when they are exactly 1. For example, kind 3 with excludeBusy 1
// keeps the free rows whose record kind is 2. Level always sorts from high to low here.
void EntryListMgr::RebuildEntryList(int32_t kind, int32_t excludeBusy, int32_t excludeFirstRow, int32_t kindAscending)
{
    CollectRows(
        entries, 0,
        [&](int32_t i, const PlayerRow& row, const EntryRecord& record) {
            if (excludeFirstRow == 1 && i == 0)
                return false;
            if (excludeBusy == 1 && row.inFormation != 0)
                return false;
            return PassesKind(kind, 5, record.kind);
        },
        MainKeys(kindAscending == 1, false));
    SortEntries(entries);
}

void EntryListMgr::RebuildSameIdList(int32_t baseRow, int32_t kind)
{
    const uint16_t baseId = PlayerDataMgr::get_Instance()->GetUnitRow(baseRow).dataId;
    // Every row that gets past the id test shares the base row's id, so this one record serves for
    // all of them. The kind filter therefore keeps either all of those rows or none. If the base
    // row is empty, its id of 0 matches nothing that CollectRows passes on, and the list ends up
    // empty.
    const EntryRecord record = LineupTables::get_Instance()->GetLinkedRecord(baseId);
    CollectRows(
        entries, 0,
        [&](int32_t i, const PlayerRow& row, const EntryRecord&) {
            if (row.inFormation != 0 || row.dataId != baseId || i == baseRow)
                return false;
            // Rows already set aside through SetReservedRow are not offered again.
            if (std::find(std::begin(reservedRows), std::end(reservedRows), static_cast<uint8_t>(i)) != std::end(reservedRows))
                return false;
            return PassesKind(kind, 4, record.kind);
        },
        MainKeys(false, false));
    SortEntries(entries);
}

void EntryListMgr::RebuildLowerLevelList()
{
    const uint16_t headLevel = PlayerDataMgr::get_Instance()->GetUnitRow(0).Level();
    // Starts at row 1 because row 0 supplies the level to stay below. A row of equal level is left
    // out, as is one whose linked record has id 0; busy rows stay in. The lowest level comes
    // first.
    CollectRows(
        entries, 1, [&](int32_t, const PlayerRow& row, const EntryRecord& record) { return row.Level() < headLevel && record.id != 0; },
        MainKeys(false, true));
    SortEntries(entries);
}

void EntryListMgr::RebuildGroupList(int32_t kind, int32_t group)
{
    CollectRows(
        entries, 1,
        [&](int32_t, const PlayerRow& row, const EntryRecord& record) {
            // Group 255 stands for every group. Kind codes run from 1 to 4 here, so code 5 does
            // not filter.
            return row.inFormation == 0 && (group == 255 || group == record.group) && PassesKind(kind, 4, record.kind);
        },
        MainKeys(false, false));
    SortEntries(entries);
}

void EntryListMgr::RebuildCandidateList(int32_t baseRow, int32_t skillIndex)
{
    // Cleared before the index check, so a bad skill index leaves an empty list and not the
    // previous candidates.
    candidates.clear();
    if (skillIndex < 0 || skillIndex >= PlayerRow::kPairCount)
        return;
    DataMgr* data = DataMgr::get_Instance();
    const PlayerRow base = PlayerDataMgr::get_Instance()->GetUnitRow(baseRow);
    const SkillRow baseSkill = data->GetSkill(base.pairs[skillIndex].key);
    CollectRows(
        candidates, 0,
        [&](int32_t i, const PlayerRow& row, const EntryRecord&) {
            if (i == baseRow || row.inFormation != 0)
                return false;
            const PlayerRowPair skill = row.pairs[skillIndex];
            const SkillRow candidate = data->GetSkill(skill.key);
            // A candidate needs a skill at the same index, of the same category as the base skill
            // but with another id. The base row's level must also reach the amount stored with
            // that skill: an amount of 20 rules the row out for a base of level 19 and lets it in
            // at level 20.
            return candidate.category == baseSkill.category && !IsSkillExcluded(candidate) && candidate.value27 != 0 &&
                   base.Level() >= skill.amount && candidate.id != baseSkill.id;
        },
        &FillCandidateKeys);
    SortEntries(candidates);
}

uint8_t EntryListMgr::GetEntryAt(int32_t index) const { return RowAt(entries, index); }

int32_t EntryListMgr::IndexOfRow(uint8_t row) const { return IndexIn(entries, row); }

void EntryListMgr::RemoveRow(uint8_t row)
{
    // The remaining entries keep their order, so no new sort is needed, but the indexes after the
    // removed entry move down by one.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [row](const OwnedEntry& e) { return e.row == row; }),
                  entries.end());
}

std::vector<uint8_t> EntryListMgr::BuildRowArray(int32_t kind, int32_t excludeBusy, int32_t excludeFirstRow)
{
    // Has the side effect of replacing the shared list, so indexes taken from an earlier rebuild
    // no longer apply. Passing 0 last sorts the kinds from high to low. The returned array is a
    // copy and is not touched by later rebuilds.
    RebuildEntryList(kind, excludeBusy, excludeFirstRow, 0);
    std::vector<uint8_t> rows;
    rows.reserve(entries.size());
    for (const OwnedEntry& entry : entries)
        rows.push_back(entry.row);
    return rows;
}

uint8_t EntryListMgr::GetCandidateAt(int32_t index) const { return RowAt(candidates, index); }

int32_t EntryListMgr::IndexOfCandidate(uint8_t row) const { return IndexIn(candidates, row); }

int32_t EntryListMgr::CountRowsWithId(uint16_t id, int32_t excludeBusy)
{
    // Empty rows have id 0, so without this check they would be counted as matches.
    if (id == 0)
        return 0;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    int32_t count = 0;
    // Runs over the full capacity and not the roster count that CollectRows uses.
    for (int32_t i = 0; i < player->GetUnitCapacity(); ++i)
    {
        const PlayerRow row = player->GetUnitRow(i);
        if (row.dataId == id && !(excludeBusy == 1 && row.inFormation != 0))
            ++count;
    }
    return count;
}

bool EntryListMgr::HasEntryOfClass(uint16_t classId)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t count = CountedRows();
    for (int32_t i = 0; i < count; ++i)
    {
        const PlayerRow row = player->GetUnitRow(i);
        // The class is found only in the linked record, so empty rows are passed over before that
        // lookup; the first match ends the search.
        if (row.dataId != 0 && RecordOf(row).classId == classId)
            return true;
    }
    return false;
}

bool EntryListMgr::IsSkillExcluded(const SkillRow& skill) { return skill.value7 == kExcludedSkillMode; }

void EntryListMgr::SetReservedRow(uint8_t row, int32_t place)
{
    // A place out of range changes nothing; otherwise reservedPlace remembers the place written
    // last.
    if (place < 0 || place >= kReservedPlaces)
        return;
    reservedRows[place] = row;
    reservedPlace = static_cast<uint8_t>(place);
}

void EntryListMgr::RegisterClass(Runtime::ClassBuilder<EntryListMgr>& builder)
{
    // The entry lists, the candidates and the reserved rows are not among the fields registered
    // here.
    builder.Field("reservedPlace", &EntryListMgr::reservedPlace);
    builder.Field("selectedRow", &EntryListMgr::selectedRow);
    builder.Field("selectedSkill", &EntryListMgr::selectedSkill);
    builder.Field("scrollHint", &EntryListMgr::scrollHint);
    builder.Field("rowsChanged", &EntryListMgr::rowsChanged);
    builder.Field("noticeFlag", &EntryListMgr::noticeFlag);
    builder.Field("freeCount", &EntryListMgr::freeCount);
    builder.Field("detailMode", &EntryListMgr::detailMode);
    builder.Field("detailFlag", &EntryListMgr::detailFlag);
    builder.Field("detailValue", &EntryListMgr::detailValue);
    builder.Field("detailCallback", &EntryListMgr::detailCallback);
    builder.Field("pickCallback", &EntryListMgr::pickCallback);
    builder.Field("pickPending", &EntryListMgr::pickPending);
    builder.Field("foreignObject", &EntryListMgr::foreignObject);
    builder.Field("perLevelPrice", &EntryListMgr::perLevelPrice);
    builder.Field("window15", &EntryListMgr::window15);
    builder.Field("window16", &EntryListMgr::window16);
    builder.Field("window18", &EntryListMgr::window18);
    builder.Field("window33", &EntryListMgr::window33);
}

// EntryListMgrWindows.cpp: the hand-offs' delegate and closure classes.
void RegisterEntryHandOffClasses(Runtime::Image* game);

void RegisterEntryListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a call that came back here while they run would return at
    // once and not register twice.
    s_Registered = true;
    // The classes of the tables and managers that the lists draw on are registered ahead of the
    // entry managers.
    RegisterLineupTableClasses();
    RegisterEntryRuleTableClasses();
    RegisterSkillTreeClasses();
    RegisterPlayerVarClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<EntryListMgr, System::Object>(game, "", "EntryListMgr");
    Runtime::RegisterClass<EntryLinkMgr, System::Object>(game, "", "EntryLinkMgr");
    Runtime::RegisterClass<EntryCacheMgr, System::Object>(game, "", "EntryCacheMgr");
    RegisterEntryHandOffClasses(game);
}
