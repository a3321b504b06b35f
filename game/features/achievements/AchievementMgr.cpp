/*
 * Tests the player's progress against the achievement rows and reports the rows whose goals are
 * met to the server. LoadRows reads the tables and splits the rows by kind; SetFeatureState then
 * picks one kind's list as currentRows and runs the check that fits it, while kind 16 first asks
 * for a player variable and checks when the answer comes. The server's reply returns through
 * OnReached, which recounts the reached rows and feeds the count to the kind-15 rows. Reached and
 * claimed states are read from the player's flags, so the checks, counts and dots here are as
 * current as those flags.
 */
#include "game/features/achievements/AchievementMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <vector>

using System::Collections::Generic::List;

namespace
{
constexpr int32_t kAchievementTipStyle = 7;
constexpr int32_t kNameKind = 2;
constexpr int32_t kTitleNameKind = 4;
// Both ends are counted. Flag n is bit n - 1 of the flag bytes, so 4001 is bit 0 of byte 500 and
// 4254 is bit 5 of byte 531.
constexpr uint32_t kFlagCountFirst = 4001;
constexpr uint32_t kFlagCountLast = 4254;

// Flag 0 stands for no flag and reads as not set, so a row without a reached flag is not skipped
// by the checks.
bool HasPlayerFlag(uint32_t flag)
{
    return flag != 0 && PlayerDataMgr::get_Instance()->IsFlagSet(static_cast<int32_t>(flag));
}

// The flag test of the row checks, with the player data looked up once per check.
inline bool HasFlagOf(const PlayerDataMgr* player, uint32_t flag)
{
    return flag != 0 && player->IsFlagSet(static_cast<int32_t>(flag));
}

// Rows shown on this client platform: mode 0 never, 2 not on platform 2, 3 not on platform 1.
bool ShownOnPlatform(uint8_t mode)
{
    switch (mode)
    {
    case 0: return false;
    case 2: return GameConst::PlatformId() != 2;
    case 3: return GameConst::PlatformId() != 1;
    // Mode 1, and modes above 3, are shown on every platform.
    default: return true;
    }
}

// The text of a name kind, empty while the enumeration texts are not loaded.
System::String* NameText(int32_t kind, int32_t key)
{
    try
    {
        return DataMgr::get_Instance()->GetEnumText(static_cast<uint8_t>(kind), key);
    }
    catch (System::Exception*)
    {
        return TextUtil::GetEmptyText();
    }
}

void ShowAchievementTip(uint32_t textId, System::String* suffix)
{
    TextUtil::ShowTip(kAchievementTipStyle, System::String::Concat(TextUtil::GetText(textId), suffix));
}

// The role ids the player holds, gathered once per check; returns how many.
int32_t CollectOwnedRoles(const PlayerDataMgr* player, uint32_t (&owned)[PlayerRowTable::kMaxRows])
{
    int32_t count = 0;
    // Starts at slot 0, unlike the level and byte collections below: owning a role includes the
    // unit in slot 0, the unit counts leave it out.
    for (int32_t slot = 0; slot < PlayerRowTable::kMaxRows; ++slot)
        if (const uint32_t id = player->GetUnitRow(slot).dataId; id != 0)
            owned[count++] = id;
    return count;
}

// The levels of the units PlayerDataMgr::CountUnitsByLevel counts (every held unit but the one
// in slot 0), gathered once per check; returns how many.
int32_t CollectCountedLevels(const PlayerDataMgr* player, uint16_t (&levels)[PlayerRowTable::kMaxRows])
{
    int32_t count = 0;
    for (int32_t slot = 1; slot < PlayerRowTable::kMaxRows; ++slot)
        if (player->GetUnitRow(slot).dataId != 0)
            levels[count++] = player->GetUnitRow(slot).Level();
    return count;
}

// The set bits of a word (the build targets processors without a bit-count instruction).
uint32_t BitCount(uint64_t x)
{
    // Adds neighbouring bits in pairs, then in fours, then in bytes; the multiplication sums the
    // eight bytes into the top one, which holds the largest sum, 64. For 1011 the pairs give 1 and
    // 2, the group of four 3.
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<uint32_t>((x * 0x0101010101010101u) >> 56);
}

// PlayerDataMgr::CountUnitsByLevel(value) over the gathered levels.
uint32_t CountLevelsAtLeast(const uint16_t* levels, int32_t count, uint32_t value)
{
    uint32_t n = 0;
    for (int32_t i = 0; i < count; ++i)
        n += static_cast<uint32_t>(levels[i]) >= value ? 1 : 0;
    return n;
}

// The player-variable answers of the kind-16 queries.
class AchievementQuery final : public System::Object
{
public:
    AchievementQuery() {}

    void OnPair(bool ok, PairVarEntries* entries)
    {
        // Zeroed first, so a failed or empty answer passes 0 along with found false; OnQueryAnswer
        // drops such an answer before it looks at the value.
        PairVarEntry entry{};
        const bool found = ok && entries != nullptr && entries->TryGetValue(target, entry);
        AchievementMgr::get_Instance()->OnQueryAnswer(1, ok, found, entry.second);
    }
    void OnShort(bool ok, ShortVarEntries* entries)
    {
        ShortVarEntry entry{};
        const bool found = ok && entries != nullptr && entries->TryGetValue(target, entry);
        AchievementMgr::get_Instance()->OnQueryAnswer(2, ok, found, entry.value);
    }
    void OnInt(bool ok, IntVarEntries* entries)
    {
        IntVarEntry entry{};
        const bool found = ok && entries != nullptr && entries->TryGetValue(target, entry);
        // An int variable is compared by its upper 16 bits: 0x00030005 is passed on as 3.
        AchievementMgr::get_Instance()->OnQueryAnswer(3, ok, found, static_cast<uint16_t>(entry.value >> 16));
    }

    // The variable id asked for. The callbacks receive just a flag and the entries, so the id to
    // look up has to travel in the object.
    uint8_t target = 0;

    static void RegisterClass(Runtime::ClassBuilder<AchievementQuery>& builder)
    {
        builder.Field("target", &AchievementQuery::target);
    }
};

void SendQuery(int32_t type, uint8_t target)
{
    // Each request gets its own object, so the target of one is not overwritten while another is
    // still waiting.
    AchievementQuery* query = Runtime::New<AchievementQuery>();
    query->target = target;
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    // Each type has its own request and entry type, and the callback must match it. QueryByTarget
    // passes 1, 2 or 3, so the last branch is type 3.
    if (type == 1)
        vars->RequestOneOf4_106(target, static_cast<PairVarCallback*>(System::Delegate::Of<&AchievementQuery::OnPair>(
                                            Runtime::ClassOf<PairVarCallback>(), query)));
    else if (type == 2)
        vars->RequestOneOf4_114(target, static_cast<ShortVarCallback*>(System::Delegate::Of<&AchievementQuery::OnShort>(
                                            Runtime::ClassOf<ShortVarCallback>(), query)));
    else
        vars->RequestOneOf4_119(target, static_cast<IntVarCallback*>(System::Delegate::Of<&AchievementQuery::OnInt>(
                                            Runtime::ClassOf<IntVarCallback>(), query)));
}
} // namespace

AchievementMgr::AchievementMgr()
{
    allRows = Runtime::New<List<AchievementRow>>();
    // One slot more than there are kinds, so a kind is its own index; slot 0 stays null.
    kindRows = System::ArrayOf<List<AchievementRow>*>::New(kKindCount + 1);
    for (int32_t kind = 1; kind <= kKindCount; ++kind)
        kindRows->At(kind) = Runtime::New<List<AchievementRow>>();
    // An empty list rather than null, so a check that runs before a kind is selected finds no
    // rows. The empty title array serves the title loops the same way until LoadRows fills it.
    currentRows = Runtime::New<List<AchievementRow>>();
    claimedBatch = Runtime::New<List<AchievementRow>>();
    titles = System::ArrayOf<TitleRow>::New(0);
}

void AchievementMgr::OnInit()
{
    LoadRows();
}

void AchievementMgr::LoadRows()
{
    ActivityTables* tables = ActivityTables::get_Instance();
    allRows->Clear();
    const int32_t rowCount = tables->GetAchievementRowCount();
    // Each start id opens a run of consecutive ids, and the first id without a row ends it: with a
    // start of 100 and rows 100, 101 and 103, rows 100 and 101 are loaded. The last entry of
    // kStartIds opens no run.
    for (int32_t block = 0; block + 1 < kStartIdCount; ++block)
        for (int32_t j = 0; j < rowCount; ++j)
        {
            const AchievementRow row = tables->GetAchievementRow(static_cast<uint16_t>(kStartIds[block] + j));
            if (row.id == 0)
                break;
            allRows->Add(row);
        }
    DataMgr* data = DataMgr::get_Instance();
    const int32_t titleCount = data->GetTitleTable() == nullptr ? 0 : data->GetTitleTable()->GetCount();
    titles = System::ArrayOf<TitleRow>::New(titleCount);
    // Title ids start at 1, so index 0 holds title 1.
    for (int32_t i = 0; i < titleCount; ++i)
        titles->At(i) = data->GetTitle(static_cast<uint16_t>(i + 1));
    // Runs last because it sorts the rows gathered in allRows above.
    BuildKindLists();
}

void AchievementMgr::BuildKindLists()
{
    ActivityTables* tables = ActivityTables::get_Instance();
    // The lists are emptied in place, not replaced, so a currentRows that points to one of them
    // stays valid and sees the rebuilt rows.
    for (int32_t kind = 1; kind <= kKindCount; ++kind)
        kindRows->At(kind)->Clear();
    for (int32_t i = 0; i < allRows->GetCount(); ++i)
    {
        const AchievementRow& listed = (*allRows)[i];
        if (!ShownOnPlatform(listed.mode))
            continue;
        const AchievementRow row = tables->GetAchievementRow(listed.id);
        // Rows of kind 27 or of a kind out of range enter no kind list and are never checked, but
        // they stay in allRows and so still take part in the counts and the reward dot. Each list
        // keeps the order of allRows, on which the checks that stop early depend.
        if (row.kind >= 1 && row.kind <= kKindCount && row.kind != 27)
            kindRows->At(row.kind)->Add(row);
    }
    RefreshDots();
}

AchievementMgr::RowList* AchievementMgr::GetKindRows(int32_t kind) const
{
    return kind >= 1 && kind <= kKindCount ? kindRows->At(kind) : nullptr;
}

// Reporting marks nothing here: until the player's data shows the row's reachedFlag, every later
// check that meets the goal reports the row again. An installed sink takes the id in place of the
// packet.
void AchievementMgr::Report(const AchievementRow& row)
{
    if (s_ReportSink != nullptr)
    {
        s_ReportSink(row.id);
        return;
    }
    PacketCodec::WriteUInt16(row.id);
    NetClient::Send(kGroup, kReachedSubtype, true);
}

// Does no range check, unlike GetKindRows; SetFeatureState calls it with kinds its switch has
// already matched.
void AchievementMgr::SelectKind(int32_t kind)
{
    currentRows = kindRows->At(kind);
}

// Runs the check of one kind, and for some kinds the checks that depend on it. The nested calls
// overwrite currentKind and currentRows: kind 4 goes on to 18, 20, 22 and from there to 16 with
// target 76, so currentKind ends as 16 while currentRows is still the list of kind 22. Read
// neither after a call as if it belonged to the kind passed in.
void AchievementMgr::SetFeatureState(int32_t kind, uint32_t value)
{
    currentKind = static_cast<uint8_t>(kind);
    switch (kind)
    {
    case 1:
    case 4:
    case 5:
        SelectKind(kind);
        // Must run before the nested calls below, since it chooses its test by currentKind.
        CheckAllValues();
        if (kind == 4)
        {
            SetFeatureState(18, 0);
            SetFeatureState(20, 0);
            SetFeatureState(22, 0);
        }
        else if (kind == 5)
        {
            SetFeatureState(23, 0);
            SetFeatureState(28, 0);
        }
        break;
    case 3:
    case 6:
    case 11:
    case 12:
    case 15:
    case 25:
    case 26:
        SelectKind(kind);
        CheckAtLeast(value);
        break;
    case 7:
    case 8:
    case 14:
        SelectKind(kind);
        CheckEqual(value);
        break;
    case 10:
        SelectKind(kind);
        CheckAtMost(value);
        break;
    // Selects the list and checks nothing.
    case 13: SelectKind(kind); break;
    // Selects no list: the value is the id of a player variable, and the rows are checked when its
    // answer arrives.
    case 16:
        // A target no row names ends the call, without the heads-up dots.
        if (!QueryByTarget(static_cast<uint8_t>(value)))
            return;
        break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 28:
        // The value passed in is not used by these kinds; CheckCount works the count out afresh.
        SelectKind(kind);
        CheckCount(static_cast<uint8_t>(kind));
        if (kind == 19)
            SetFeatureState(16, 75);
        else if (kind == 22)
            SetFeatureState(16, 76);
        break;
    case 24:
        // The value just decides whether to recount; CheckFlagCount reads the whole range of flags
        // itself.
        if (value > 4000 && value <= 4255)
        {
            SelectKind(kind);
            CheckFlagCount();
        }
        break;
    default: break;
    }
    // The heads-up dots follow the main window's achievement buttons; they come with that
    // window.
}

// Needs the rows in ascending order of value1, because the first unreached row above the value
// ends the walk. With rows 10 (already reached), 20 and 30 and a value of 25, 10 is skipped, 20 is
// reported and 30 stops it. One call can report several rows.
void AchievementMgr::CheckAtLeast(uint32_t value)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < currentRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*currentRows)[i];
        if (HasFlagOf(player, row.reachedFlag))
            continue;
        if (row.value1 > value)
            return;
        Report(row);
    }
}

// Walks the whole list, so the order of the rows does not matter here.
void AchievementMgr::CheckEqual(uint32_t value)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < currentRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*currentRows)[i];
        if (!HasFlagOf(player, row.reachedFlag) && row.value1 == value)
            Report(row);
    }
}

// The mirror of CheckAtLeast for goals where a smaller value is better: the rows must be in
// descending order of value1. With rows 100, 50 and 10 and a value of 40, 100 and 50 are reported
// and 10 ends the walk.
void AchievementMgr::CheckAtMost(uint32_t value)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Without this a value of 0 would lie below every goal and report all the unreached rows.
    if (value == 0)
        return;
    for (int32_t i = 0; i < currentRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*currentRows)[i];
        if (HasFlagOf(player, row.reachedFlag))
            continue;
        if (row.value1 < value)
            return;
        Report(row);
    }
}

namespace
{
// The bytes kinds 18, 20 and 22 count by (the character row's grade or class, the star rank) of
// the units PlayerDataMgr's unit counts test (every held unit but the one in slot 0; a unit
// without a character row reads 0), gathered once per check; returns how many.
int32_t CollectCountedBytes(const PlayerDataMgr* player, uint8_t kind, uint8_t (&bytes)[PlayerRowTable::kMaxRows])
{
    // The star rank comes from the unit itself, so kind 22 looks up no character table. For the
    // other kinds a null table makes every unit read 0.
    System::Collections::Generic::Dictionary<uint16_t, CharacterRow>* characters =
        kind == 22 ? nullptr : DataMgr::get_Instance()->GetCharacterTable();
    int32_t count = 0;
    for (int32_t slot = 1; slot < PlayerRowTable::kMaxRows; ++slot)
    {
        const PlayerRow row = player->GetUnitRow(slot);
        if (row.dataId == 0)
            continue;
        if (kind == 22)
        {
            bytes[count++] = row.StarRank();
            continue;
        }
        CharacterRow character{};
        // Set back to zero after a failed lookup, so the unit counts as 0 whatever the lookup left
        // in the row. It still takes a place in the array, so a row with a value1 of 0 counts it.
        if (characters == nullptr || !characters->TryGetValue(static_cast<uint16_t>(row.dataId), character))
            character = CharacterRow{};
        bytes[count++] = kind == 18 ? character.grade : character.classKind;
    }
    return count;
}

// The gathered units whose byte is value1 or more (bytes all, so a larger value1 counts none).
uint32_t CountBytesAtLeast(const uint8_t* bytes, int32_t count, uint32_t value1)
{
    if (value1 > 0xFF)
        return 0;
    uint32_t n = 0;
    for (int32_t i = 0; i < count; ++i)
        n += bytes[i] >= value1 ? 1 : 0;
    return n;
}
} // namespace

// Reports the rows for which enough units reach a threshold: value1 is the threshold and value2
// the number of units needed. With levels 35, 30, 28 and 31, a row with value1 30 and value2 3
// counts three and is reported. currentRows must already be the list of this kind.
void AchievementMgr::CheckCount(uint8_t kind)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (kind == kRoleValueKind)
    {
        // The units do not change while their rows are checked: their levels are read once.
        uint16_t levels[PlayerRowTable::kMaxRows];
        const int32_t levelCount = CollectCountedLevels(player, levels);
        for (int32_t i = 0; i < currentRows->GetCount(); ++i)
        {
            const AchievementRow& row = (*currentRows)[i];
            if (!HasFlagOf(player, row.reachedFlag) && CountLevelsAtLeast(levels, levelCount, row.value1) >= row.value2)
                Report(row);
        }
        return;
    }
    // The character counts of kinds 18, 20 and 22: the units' bytes read once, as the levels are.
    const bool unitCount = kind == 18 || kind == 20 || kind == 22;
    uint8_t bytes[PlayerRowTable::kMaxRows];
    const int32_t byteCount = unitCount ? CollectCountedBytes(player, kind, bytes) : 0;
    // Kinds that are not counted from the units above ask the installed source. With none
    // installed the count is 0, which satisfies no row that needs at least one.
    const CountSource source = s_CountSource;
    for (int32_t i = 0; i < currentRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*currentRows)[i];
        if (HasFlagOf(player, row.reachedFlag))
            continue;
        const uint32_t count = unitCount          ? CountBytesAtLeast(bytes, byteCount, row.value1)
                               : source != nullptr ? source(kind, row.value1)
                                                   : 0;
        if (count >= row.value2)
            Report(row);
    }
}

void AchievementMgr::CheckFlagCount()
{
    // The count bounds itself by the last row's value1: an empty list has nothing to reach.
    if (currentRows->GetCount() == 0)
        return;
    // The last row must hold the largest value1, because the count is capped by it and a row with
    // a larger one could not be met.
    const uint32_t limit = (*currentRows)[currentRows->GetCount() - 1].value1;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Counting the set flags in ascending order until the count reaches the limit ends at the
    // smaller of the two: the range's flag bytes are counted whole.
    constexpr uint32_t kFirstBit = kFlagCountFirst - 1;
    constexpr uint32_t kLastBit = kFlagCountLast - 1;
    uint32_t set = 0;
    uint64_t word = 0;
    for (uint32_t index = kFirstBit / 8; index <= kLastBit / 8; ++index)
    {
        uint32_t byte = player->GetFlagByte(static_cast<uint16_t>(index));
        // The masks cut off flags outside the range that share the first or last byte. Here the
        // first byte is kept whole, as 4000 % 8 is 0; the last keeps bits 0 to 5 (0xFF >> 2 is
        // 0x3F), which drops flags 4255 and 4256.
        if (index == kFirstBit / 8)
            byte &= 0xFFu << (kFirstBit % 8);
        if (index == kLastBit / 8)
            byte &= 0xFFu >> (7 - kLastBit % 8);
        word = word << 8 | byte;
        // Bytes are gathered eight to a word so that BitCount runs once per word: the 32 bytes 500
        // to 531 take four runs. The second condition counts a last word that is not full, should
        // the range change.
        if ((index - kFirstBit / 8) % 8 == 7 || index == kLastBit / 8)
        {
            set += BitCount(word);
            word = 0;
        }
    }
    // With 12 flags set and a limit of 10 the count is 10, which still meets the last row.
    const uint32_t count = set < limit ? set : limit;
    for (int32_t i = 0; i < currentRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*currentRows)[i];
        if (!HasFlagOf(player, row.reachedFlag) && row.value1 <= count)
            Report(row);
    }
}

// Reports the rows of currentRows whose five values all pass the test. A value of 0 is an unused
// place and passes: a row with values 5, 9, 0, 0, 0 needs the test to hold for 5 and for 9.
template <class Test>
void AchievementMgr::CheckValuesBy(const PlayerDataMgr* player, Test test)
{
    for (int32_t i = 0; i < currentRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*currentRows)[i];
        if (HasFlagOf(player, row.reachedFlag))
            continue;
        // Every value is tested (the five results are kept), in order.
        const bool first = row.value1 == 0 || test(row.value1);
        const bool second = row.value2 == 0 || test(row.value2);
        const bool third = row.value3 == 0 || test(row.value3);
        const bool fourth = row.value4 == 0 || test(row.value4);
        const bool fifth = row.value5 == 0 || test(row.value5);
        // Overwritten for each row tested, so after the loop the slots show the last row that was
        // not yet reached.
        slots[0] = first;
        slots[1] = second;
        slots[2] = third;
        slots[3] = fourth;
        slots[4] = fifth;
        if (first && second && third && fourth && fifth)
            Report(row);
    }
}

void AchievementMgr::CheckAllValues()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    switch (currentKind)
    {
    // What the values mean depends on the kind: player flags for kind 1, role ids for kind 4, and
    // ids with an owned amount for kind 5.
    case 1: CheckValuesBy(player, [player](uint32_t value) { return HasFlagOf(player, value); }); break;
    case 4:
    {
        uint32_t owned[PlayerRowTable::kMaxRows];
        const int32_t ownedCount = CollectOwnedRoles(player, owned);
        CheckValuesBy(player,
                      [&owned, ownedCount](uint32_t value)
                      {
                          for (int32_t i = 0; i < ownedCount; ++i)
                              if (owned[i] == value)
                                  return true;
                          return false;
                      });
        break;
    }
    case 5:
    {
        // Asked for at the first entry test that needs it, as each test would.
        const PlayerProgress* progress = nullptr;
        CheckValuesBy(player,
                      [&progress](uint32_t value)
                      {
                          // The amount is looked up by a 16-bit id, so a larger value must fail
                          // here; cast down, 65537 would be read as id 1.
                          if (value > 0xFFFF)
                              return false;
                          if (progress == nullptr)
                              progress = PlayerProgress::get_Instance();
                          return progress->GetOwnedAmount(static_cast<uint16_t>(value)) > 0;
                      });
        break;
    }
    // With a test that always fails, just a row whose five values are all 0 would be reported.
    default: CheckValuesBy(player, [](uint32_t) { return false; }); break;
    }
}

void AchievementMgr::OnCounter(uint16_t a, uint16_t b)
{
    // Sets the list directly and leaves currentKind as it was; CheckCompare does not read it.
    currentRows = kindRows->At(2);
    CheckCompare(a, b);
}

// Tests a counter: value1 names it, value2 is the goal and value3 picks the comparison. When
// counter 7 reaches 12, a row with values 7, 10, 3 asks for 12 >= 10 and is reported. A comparison
// above 5 matches nothing.
void AchievementMgr::CheckCompare(uint16_t a, uint16_t b)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < currentRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*currentRows)[i];
        if (HasFlagOf(player, row.reachedFlag) || row.value1 != a)
            continue;
        const uint32_t goal = row.value2;
        bool match = false;
        switch (row.value3)
        {
        case 0: match = b == goal; break;
        case 1: match = b > goal; break;
        case 2: match = b < goal; break;
        case 3: match = b >= goal; break;
        case 4: match = b <= goal; break;
        case 5: match = b != goal; break;
        default: break;
        }
        if (match)
            Report(row);
    }
    // Titles are matched by the counter's id alone, whatever its value b. The first match shows
    // its tip and ends the loop, so one call shows at most one title tip.
    for (int32_t i = 0; i < titles->GetLength(); ++i)
    {
        const TitleRow& title = titles->At(i);
        if (title.value2 != a)
            continue;
        ShowAchievementTip(kTitleUnlockedText, NameText(kTitleNameKind, title.id));
        // RefreshDots works out rewardDot again but does not touch titleDot, so the mark survives
        // the call below.
        titleDot = true;
        RefreshDots();
        break;
    }
}

// In kind-16 rows value1 is the query type, value2 the target and value3 the goal. Returns false
// when no row names the target; a type other than 1 to 3 sends nothing but still returns true.
bool AchievementMgr::QueryByTarget(uint8_t target)
{
    RowList* rows = kindRows->At(16);
    int32_t type = -1;
    // There is no break, so when several rows name the target the last one decides the type.
    for (int32_t i = 0; i < rows->GetCount(); ++i)
        if ((*rows)[i].value2 == target)
            type = static_cast<int32_t>((*rows)[i].value1);
    if (type < 0)
        return false;
    // Forgets marks left by earlier updates, so that just an update arriving after this request
    // can make its answer be skipped.
    goalChecked[target] = false;
    if (type == 1)
        pendingTarget1 = target;
    else if (type == 2)
        pendingTarget2 = target;
    else if (type == 3)
        pendingTarget3 = target;
    else
        return true;
    // The pending target is stored before this point because OnQueryAnswer finds the target
    // through it.
    if (s_QuerySink != nullptr)
        s_QuerySink(type, target);
    else
        SendQuery(type, target);
    return true;
}

void AchievementMgr::OnQueryAnswer(int32_t type, bool ok, bool found, uint16_t x)
{
    if (!ok || !found)
        return;
    const int32_t target = GetPendingTarget(type);
    // Pair variables run no goal check; a short or int answer that an update reply delivered
    // has had its rows checked by that reply already.
    if (type != 1 && target >= 0 && target < 256 && goalChecked[target])
    {
        // The mark serves for one answer and is used up here; left set, it would also swallow the
        // next one.
        goalChecked[target] = false;
        return;
    }
    CheckTarget(static_cast<uint16_t>(target), x);
}

// Checks the rows for a value brought by an update and marks the target. If a short or int query
// for 75 is open, the update checks the rows of 75 here, and the answer then finds the mark and is
// dropped, so the same rows are not reported twice.
void AchievementMgr::CheckVarGoals(uint8_t id, uint32_t value)
{
    goalChecked[id] = true;
    CheckTarget(id, value);
}

void AchievementMgr::CheckTarget(uint16_t target, uint32_t x)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Uses the kind-16 list itself, not currentRows, since an answer can arrive after another kind
    // has been selected.
    RowList* rows = kindRows->At(16);
    for (int32_t i = 0; i < rows->GetCount(); ++i)
    {
        const AchievementRow& row = (*rows)[i];
        // Rows of other targets are passed over before the goal is compared, so the targets may be
        // mixed in the list. Within one target value3 must ascend, as the first goal above x ends
        // the walk.
        if (row.value2 != target || HasFlagOf(player, row.reachedFlag))
            continue;
        if (row.value3 > x)
            return;
        Report(row);
    }
}

int32_t AchievementMgr::GetPendingTarget(int32_t type) const
{
    return type == 1 ? pendingTarget1 : type == 2 ? pendingTarget2 : type == 3 ? pendingTarget3 : 0;
}

void AchievementMgr::OnReached(uint16_t id)
{
    // Window 36 first (while shown): in mode 1 the milestone reached is claimed; in mode 0 the
    // achievement tab shows the new count.
    changes.Fire(AchievementChange{AchievementChange::kReached, id, 0});
    ActivityTables* tables = ActivityTables::get_Instance();
    // The change has already been fired by now, so listeners hear even of an id that has no row;
    // the sound, the tip and the recount need one.
    if (!tables->HasAchievementRow(id))
        return;
    const AchievementRow row = tables->GetAchievementRow(id);
    // Kind-15 rows are goals on the number of reached rows. Ending here gives them no tip or sound
    // and stops the chain: the call below can report such a row, and its own reply comes back to
    // this line.
    if (row.kind == 15)
        return;
    if (s_SoundPlayer != nullptr)
        s_SoundPlayer(kReachedSound);
    ShowAchievementTip(kReachedText, NameText(kNameKind, id));
    // The recount is the value the kind-15 rows are tested with: with 20 rows reached, an
    // unreached kind-15 row with value1 20 is reported.
    SetFeatureState(15, RebuildCategories());
}

uint16_t AchievementMgr::CountReached()
{
    // Rebuilt before the change is fired, so a listener that calls IsCategoryOpen gets the new
    // answers.
    const uint16_t count = RebuildCategories();
    changes.Fire(AchievementChange{AchievementChange::kCounted, 0, 0});
    return count;
}

// Returns how many rows are reached, kind 15 left out, and notes which categories hold a reward
// still to be claimed.
uint16_t AchievementMgr::RebuildCategories()
{
    // Sized by maxCategory, so UpdateMaxCategory has to run first; while it is 0 the array is
    // empty and no category opens, though the count is still right. Categories start at 1, so
    // category c sits at c - 1.
    categoryOpen = System::ArrayOf<bool>::New(maxCategory);
    uint16_t count = 0;
    for (int32_t i = 0; i < allRows->GetCount(); ++i)
    {
        const AchievementRow& row = (*allRows)[i];
        if (!HasPlayerFlag(row.reachedFlag) || row.kind == 15)
            continue;
        ++count;
        if (!HasPlayerFlag(row.claimedFlag) && row.category >= 1 && row.category <= categoryOpen->GetLength())
            categoryOpen->At(row.category - 1) = true;
    }
    RefreshDots();
    return count;
}

bool AchievementMgr::IsCategoryOpen(int32_t category) const
{
    return categoryOpen != nullptr && category >= 1 && category <= categoryOpen->GetLength() &&
           categoryOpen->At(category - 1);
}

// The dot is on when at least one row is reached and not claimed; the loop stops at the first. It
// walks allRows, so kind-15 rows count here although RebuildCategories leaves them out.
void AchievementMgr::RefreshDots()
{
    ActivityTables* tables = ActivityTables::get_Instance();
    rewardDot = false;
    for (int32_t i = 0; i < allRows->GetCount() && !rewardDot; ++i)
    {
        const AchievementRow row = tables->GetAchievementRow((*allRows)[i].id);
        rewardDot = HasPlayerFlag(row.reachedFlag) && !HasPlayerFlag(row.claimedFlag);
    }
}

void AchievementMgr::OnClaimed(uint16_t id)
{
    const AchievementRow row = ActivityTables::get_Instance()->GetAchievementRow(id);
    // Refreshed before the change is fired, so that listeners read the new dot.
    RefreshDots();
    changes.Fire(AchievementChange{AchievementChange::kClaimed, id, row.kind});
}

void AchievementMgr::OnFlagChange(uint8_t type, uint16_t flag)
{
    if (type != 2)
        return;
    uint16_t key = 0;
    // Titles are tied to a flag by value2. A key of 0 means that no title uses the changed flag.
    for (int32_t i = 0; i < titles->GetLength(); ++i)
        if (titles->At(i).value2 == flag)
            key = titles->At(i).id;
    if (key != 0 && key == equippedTitle)
    {
        // An id of 0 takes the worn title off. equippedTitle is not changed here; it follows in
        // OnTitleWorn.
        PacketCodec::WriteUInt16(0);
        NetClient::Send(kGroup, kTitleSubtype, true);
    }
}

void AchievementMgr::SendClaim(uint16_t id)
{
    PacketCodec::WriteUInt16(id);
    NetClient::Send(kGroup, kClaimSubtype, true);
}

// The index counts in the list GetTitles returned last, not in titles: after a call for unlocked
// titles, index 0 is the first unlocked one. Before any such call nothing happens.
void AchievementMgr::EquipTitleAt(int32_t index)
{
    if (shownTitles == nullptr || index < 0 || index >= shownTitles->GetLength())
        return;
    const TitleRow& title = shownTitles->At(index);
    if (!HasPlayerFlag(title.value2))
    {
        ShowAchievementTip(kTitleLockedText, TextUtil::GetEmptyText());
        return;
    }
    // Choosing the worn title takes it off: with title 4 worn, choosing 4 sends 0 and choosing 6
    // sends 6.
    PacketCodec::WriteUInt16(title.id == equippedTitle ? 0 : title.id);
    NetClient::Send(kGroup, kTitleSubtype, true);
}

void AchievementMgr::OnTitleWorn(uint16_t id)
{
    equippedTitle = id;
    changes.Fire(AchievementChange{AchievementChange::kTitleWorn, id, 0});
}

int32_t AchievementMgr::GetTitleCount() const
{
    return titles->GetLength();
}

// Counts the unlocked titles first to size the array, then fills it in the same order. The result
// is also kept as shownTitles, so each call changes what EquipTitleAt's index refers to.
System::ArrayOf<TitleRow>* AchievementMgr::GetTitles(bool unlockedOnly)
{
    int32_t unlocked = 0;
    for (int32_t i = 0; i < titles->GetLength(); ++i)
        if (HasPlayerFlag(titles->At(i).value2))
            ++unlocked;
    unlockedTitleCount = static_cast<uint8_t>(unlocked);
    auto* list = System::ArrayOf<TitleRow>::New(unlockedOnly ? unlocked : titles->GetLength());
    int32_t at = 0;
    for (int32_t i = 0; i < titles->GetLength(); ++i)
        if (!unlockedOnly || HasPlayerFlag(titles->At(i).value2))
            list->At(at++) = titles->At(i);
    shownTitles = list;
    return list;
}

void AchievementMgr::OnFirstEnter()
{
    // Runs once until ResetState clears the mark. Each call asks for one variable, whose answer
    // checks the kind-16 rows of that target.
    if (initDone)
        return;
    initDone = true;
    SetFeatureState(16, 63);
    SetFeatureState(16, 64);
}

// Finds the kind-15 row to show first: the first one reached and not claimed, else the first not
// claimed, else 0. With row 0 claimed, row 1 not reached and row 2 reached but unclaimed the
// result is 2; once row 2 is claimed it is 1.
uint8_t AchievementMgr::FindFirstOpenIndex()
{
    ActivityTables* tables = ActivityTables::get_Instance();
    RowList* rows = kindRows->At(15);
    int32_t found = -1;
    for (int32_t i = 0; i < rows->GetCount() && found < 0; ++i)
    {
        const AchievementRow row = tables->GetAchievementRow((*rows)[i].id);
        if (HasPlayerFlag(row.reachedFlag) && !HasPlayerFlag(row.claimedFlag))
            found = i;
    }
    for (int32_t i = 0; i < rows->GetCount() && found < 0; ++i)
        if (!HasPlayerFlag(tables->GetAchievementRow((*rows)[i].id).claimedFlag))
            found = i;
    firstOpenIndex = static_cast<uint8_t>(found < 0 ? 0 : found);
    return firstOpenIndex;
}

// Raises maxCategory and never lowers it; ResetState sets it back to 0, after which this must run
// again before the categories are rebuilt.
void AchievementMgr::UpdateMaxCategory()
{
    for (int32_t i = 0; i < allRows->GetCount(); ++i)
        if ((*allRows)[i].category > maxCategory)
            maxCategory = (*allRows)[i].category;
}

// Clears what belongs to one player and keeps the rows and titles read from the tables, so no
// reload is needed.
void AchievementMgr::ResetState()
{
    // The checks use currentRows without a null test, so a kind must be selected before the next
    // one; SetFeatureState and OnCounter both do so first.
    currentRows = nullptr;
    pendingTarget1 = pendingTarget2 = pendingTarget3 = 0;
    unlockedTitleCount = 0;
    equippedTitle = 0;
    maxCategory = 0;
    initDone = false;
    for (bool& slot : slots)
        slot = false;
    categoryOpen = nullptr;
    for (bool& checked : goalChecked)
        checked = false;
}

void AchievementMgr::RegisterClass(Runtime::ClassBuilder<AchievementMgr>& builder)
{
    builder.Field("currentKind", &AchievementMgr::currentKind);
    builder.Field("allRows", &AchievementMgr::allRows);
    builder.Field("kindRows", &AchievementMgr::kindRows);
    builder.Field("currentRows", &AchievementMgr::currentRows);
    builder.Field("claimedBatch", &AchievementMgr::claimedBatch);
    builder.Field("titles", &AchievementMgr::titles);
    builder.Field("shownTitles", &AchievementMgr::shownTitles);
    builder.Field("unlockedTitleCount", &AchievementMgr::unlockedTitleCount);
    builder.Field("equippedTitle", &AchievementMgr::equippedTitle);
    builder.Field("categoryOpen", &AchievementMgr::categoryOpen);
    builder.Field("maxCategory", &AchievementMgr::maxCategory);
    builder.Field("initDone", &AchievementMgr::initDone);
    builder.Field("pendingTarget2", &AchievementMgr::pendingTarget2);
    builder.Field("pendingTarget3", &AchievementMgr::pendingTarget3);
    builder.Field("pendingTarget1", &AchievementMgr::pendingTarget1);
    builder.Field("rewardDot", &AchievementMgr::rewardDot);
    builder.Field("titleDot", &AchievementMgr::titleDot);
    builder.Field("firstOpenIndex", &AchievementMgr::firstOpenIndex);
}

void RegisterAchievementClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterActivityTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The query class lives in this file's unnamed namespace, so it has to be registered here
    // along with the manager.
    Runtime::RegisterClass<AchievementQuery, System::Object>(game, "", "AchievementQuery");
    Runtime::RegisterClass<AchievementMgr, System::Object>(game, "", "AchievementMgr");
}
