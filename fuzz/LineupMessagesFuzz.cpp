// The lineup messages of arbitrary bytes: the formations (4/12), the save and activation replies
// (4/9, 4/13), the assist list (4/66), the secondary lineup (4/150), the item attach reply (4/8)
// and the item slot replies (4/52) through the client's dispatch, each followed by edits, the
// item candidates, a slots state from an end time of the input's bytes and a save driven by the
// input. The first input byte picks the
// message (mod the count); the second, when there, a drag's source cell, the third its target
// cell, the fourth a hero slot to add. No connection: a save's requests end in the
// connection-lost dialog. A crash, a hang, a sanitizer report, a cell past the grid or named
// twice in a lineup, or a pending save count below 0 is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/net/NetClient.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
struct MessageId
{
    uint8_t group;
    uint8_t subtype;
};

constexpr MessageId kMessages[] = {{4, 12}, {4, 9}, {4, 13}, {4, 66}, {4, 150}, {4, 8}, {4, 52}};

bool InitializeLineupFuzz()
{
    InitializeGameFuzzEngine("Lineup Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (uint8_t slot = 0; slot < 8; ++slot)
    {
        PlayerRow unit{};
        unit.dataId = static_cast<uint16_t>(10 + slot);
        player->StoreUnit(slot, unit);
    }
    // The hero templates' table is stored (one zeroed row: every hero is of kind 0), as after the
    // start's table load; a lookup before it raises.
    DataMgr::get_Instance()->StoreBattleUnitRows(System::ArrayOf<BattleUnitRow>::New(1));
    // The formations start empty, as a logged-in player's do before the server's 4/12 (the
    // player data's zeroed entries would name cell 0 six times).
    for (int32_t f = 0; f < LineupMgr::kLineupCount; ++f)
        for (int32_t e = 0; e < LineupMgr::kMemberCount; ++e)
            player->SetFormationEntry(f, e, 0xFFFF);
    return true;
}

// Cells of a formation or lineup within the grid (255 = none), none twice.
void CheckCells(const uint8_t* cells, size_t count)
{
    uint32_t named = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (cells[i] == 255)
            continue;
        if (cells[i] > 8 || (named & (1u << cells[i])) != 0)
            std::abort();
        named |= 1u << cells[i];
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeLineupFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const MessageId& id = kMessages[data[0] % std::size(kMessages)];
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    LineupMgr* lineups = LineupMgr::get_Instance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t f = 0; f < LineupMgr::kLineupCount; ++f)
    {
        uint8_t cells[LineupMgr::kMemberCount];
        for (int32_t e = 0; e < LineupMgr::kMemberCount; ++e)
            cells[e] = static_cast<uint8_t>(player->GetFormationEntry(f, e) >> 8);
        CheckCells(cells, std::size(cells));
    }
    uint8_t secondary[LineupMgr::kMemberCount];
    for (int32_t i = 0; i < LineupMgr::kMemberCount; ++i)
        secondary[i] = lineups->GetSecondaryMembers()[i].cell;
    CheckCells(secondary, std::size(secondary));
    if (lineups->GetPendingSaveReplies() < 0)
        std::abort();
    if (size >= 4)
    {
        if (!lineups->IsLoaded() || data[1] == 0)
            lineups->LoadLineups();
        lineups->SetCurrentLineup(data[1] % 3);
        lineups->MoveMember(data[1] % 10, data[2] % 10, data[1] % 3);
        lineups->AddHeroToCurrentLineup(data[3]);
        lineups->MoveSecondaryMember(data[2] % 10, data[1] % 10);
        for (int32_t f = 0; f < LineupMgr::kLineupCount; ++f)
        {
            uint8_t cells[LineupMgr::kMemberCount];
            for (int32_t e = 0; e < LineupMgr::kMemberCount; ++e)
                cells[e] = lineups->GetLineup(f).members[e].cell;
            CheckCells(cells, std::size(cells));
        }
        lineups->BuildCandidates();
        lineups->ComputeSortKeys();
        lineups->SortCandidates();
        lineups->SetSelectedSlot(data[3] % 2);
        lineups->AssignCandidateToSelectedSlot(lineups->GetCandidate(data[2]).rosterIndex);
        lineups->SaveChanges();
    }
    if (size >= 13)
    {
        // An end time of any bytes, under a key of the input.
        double when = 0;
        std::memcpy(&when, data + 5, sizeof when);
        auto* times = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, double>>();
        times->Add(data[4] % 8, when);
        lineups->UpdateSlotsState(true, times);
        if (lineups->GetSlotsState() > 2)
            std::abort();
    }
    return 0;
}
