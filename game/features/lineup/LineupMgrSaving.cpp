// LineupMgr: saving the edited lineups and the effects of the lineup replies, the secondary
// lineup and the window look-ups and grid geometry.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
void OpenAfterSaveWindow()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(LineupMgr::kAfterSaveWindow, System::ArrayOf<int32_t>::New(0));
}

// Both position tables are indexed by cell, so their entries must stay in the same cell order.
constexpr LineupVector kCellPositions[LineupMgr::kCellCount] = {
    {-91.4f, -150.4f, -300}, {-200.2f, -100.9f, -200}, {-293, -45, -100}, {-14.2f, -97.2f, -200}, {-90, -45, -100},
    {-193, 0, 0},            {113.49f, -45, -100},     {3.62f, 1.1f, 0},  {-95.3f, 51.86f, 0}};
constexpr LineupVector kMarkerPositions[LineupMgr::kCellCount] = {
    {-94.8f, -146.54f, 500}, {-193.2f, -95.22f, 500}, {-295.5f, -46.7f, 500}, {6.2f, -91.5f, 500},   {-92.2f, -43.44f, 500},
    {-194.4f, 5.5f, 500},    {104.86f, -42.9f, 500},  {3.6f, 6.37f, 500},     {-95.34f, 54.63f, 500}};
// The drag box is the extent of kCellPositions widened by 50 on each side: the lowest x is -293 -
// 50 = -343 and the highest is 113.49 + 50 = 163.49. Moving an outer cell means adjusting these
// limits too.
constexpr LineupVector kDragMin = {-343, -200.4f, -350};
constexpr LineupVector kDragMax = {163.49f, 101.86f, 50};
constexpr float kMarkerScaleX[2] = {1.5f, 1.58f};
constexpr float kMarkerScaleY[2] = {1.4f, 1.42f};
} // namespace

void LineupMgr::FlagLineupWindow()
{
    changes.Fire(FormationChange{FormationChange::Kind::Flag});
}

bool LineupMgr::IsCurrentLineupInactive() const
{
    return currentLineup != ActiveLineup();
}

// Sends the activation first if the current lineup is not the active one, then each dirty lineup.
// With lineups 0 and 2 dirty, the mask becomes 1 + 4 = 5 and two replies are awaited. The result
// tells whether anything was sent.
bool LineupMgr::SaveChanges()
{
    const bool anyDirty = dirty[0] || dirty[1] || dirty[2];
    bool sent = false;
    if (IsCurrentLineupInactive())
    {
        if (anyDirty)
            saveHadChanges = true;
        SendActiveLineup();
        sent = true;
    }
    int32_t count = 0;
    pendingSaveMask = 0;
    for (int32_t i = 0; i < kLineupCount; ++i)
    {
        if (!dirty[i])
            continue;
        SendLineup(i);
        // The flag is cleared on sending, not on the reply; from here the mask tracks what is
        // still unconfirmed.
        dirty[i] = false;
        pendingSaveMask = static_cast<uint8_t>(pendingSaveMask | (1u << i));
        ++count;
        sent = true;
    }
    pendingSaveReplies = count;
    return sent;
}

void LineupMgr::SendActiveLineup()
{
    PacketCodec::WriteByte(currentLineup);
    NetClient::Send(kGroup, kActivateSubtype, true);
}

// The field order is the message layout: lineup index, item, then slot and cell for each member,
// including members without a slot.
void LineupMgr::SendLineup(int32_t lineup)
{
    const Lineup copy = GetLineup(lineup);
    PacketCodec::WriteByte(static_cast<uint8_t>(lineup));
    PacketCodec::WriteInt32(copy.item);
    for (const LineupMember& member : copy.members)
    {
        PacketCodec::WriteByte(member.slot);
        PacketCodec::WriteByte(member.cell);
    }
    NetClient::Send(kGroup, kSaveSubtype, true);
}

// Returns true only for the reply that completes the save. With mask 5 and two replies due, a
// reply for lineup 2 leaves mask 1 and returns false; a repeat for 2 is then refused, and the
// reply for 0 finishes the save.
bool LineupMgr::OnLineupSaveReply(uint8_t lineup)
{
    // Only a reply for a lineup the pending save sent counts: a stray or repeated reply would
    // overwrite the confirmed lineup with an unsent working copy.
    if (pendingSaveReplies <= 0 || lineup >= kLineupCount || (pendingSaveMask & (1u << lineup)) == 0)
        return false;
    pendingSaveMask = static_cast<uint8_t>(pendingSaveMask & ~(1u << lineup));
    StoreLineupToPlayer(lineup);
    if (--pendingSaveReplies > 0)
    {
        RefreshMainScreen(1);
        return false;
    }
    pendingSaveReplies = 0;
    pendingSaveMask = 0;
    // Reloading waits for the last reply, when every lineup of this save has been stored to the
    // player data.
    LoadLineups();
    RefreshMainScreen(1);
    if (openWindow15AfterSave)
    {
        // The request is cleared before opening, so when a save sends both an activation and
        // lineups, only the first handler to get here opens the window.
        openWindow15AfterSave = false;
        OpenAfterSaveWindow();
    }
    return true;
}

void LineupMgr::OnActivateReply()
{
    ActivateCurrentLineup();
    StoreLineupToPlayer(currentLineup);
    if (openWindow15AfterSave)
    {
        openWindow15AfterSave = false;
        OpenAfterSaveWindow();
    }
    RefreshMainScreen(2);
}

// Does nothing unless a refresh function is set and the main screen window exists, so replies can
// arrive while that screen is absent.
void LineupMgr::RefreshMainScreen(int32_t operation)
{
    if (s_MainScreenRefresh != nullptr && UIMgr::HasInstance() &&
        UIMgr::get_Instance()->GetWindow(kMainScreenWindow) != nullptr)
        s_MainScreenRefresh(operation);
}

void LineupMgr::StoreLineupToPlayer(int32_t lineup)
{
    // Before the lineups are loaded, the working copies hold no player data, and storing them
    // would overwrite the real formation.
    if (lineup < 0 || lineup >= kLineupCount || !loaded)
        return;
    PlacementEntry entries[kMemberCount];
    for (int32_t i = 0; i < kMemberCount; ++i)
        entries[i] = PlacementEntry{lineups[lineup].members[i].slot, lineups[lineup].members[i].cell};
    PlayerDataMgr::get_Instance()->SetFormation(lineup, lineups[lineup].item, entries, kMemberCount);
}

void LineupMgr::ActivateCurrentLineup()
{
    if (currentLineup >= kLineupCount)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetCurrentFormation(currentLineup);
    player->MarkCurrentFormationMembers();
}

// The members are kept twice: as secondaryMembers, which the stage models and the cell mask read,
// and as formation entries. Both must be set from the same array to agree.
void LineupMgr::SetSecondaryLineup(const SecondaryMember (&members)[kMemberCount], const PlayerRowRecord& item, uint16_t value)
{
    SetSecondaryMembers(members);
    FormationEntry entries[kMemberCount];
    for (int32_t i = 0; i < kMemberCount; ++i)
        entries[i] = FormationEntry{members[i].id, members[i].value, members[i].cell};
    SetFormationEntries(entries);
    secondaryItem = item;
    secondaryValue = value;
}

void LineupMgr::SetSecondaryMembers(const SecondaryMember (&members)[kMemberCount])
{
    for (int32_t i = 0; i < kMemberCount; ++i)
        secondaryMembers[i] = members[i];
}

void LineupMgr::ClearSecondaryMembers()
{
    for (SecondaryMember& member : secondaryMembers)
        member = SecondaryMember{};
}

void LineupMgr::OpenLineupWindow(int32_t mode)
{
    if (!UIMgr::HasInstance())
        return;
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(2);
    // The first argument is always 1; only the second varies with the mode.
    args->At(0) = 1;
    args->At(1) = mode;
    UIMgr::get_Instance()->OpenWindow(kFormationWindowId, args);
}

void LineupMgr::OpenLineupWindowMode1()
{
    OpenLineupWindow(1);
}

void LineupMgr::OpenLineupWindowMode2()
{
    OpenLineupWindow(2);
}

// A cell outside the table gives a zero vector, not an error, so callers that must not place
// anything there check the cell first.
LineupVector LineupMgr::GetCellPosition(int32_t cell)
{
    return cell >= 0 && cell < kCellCount ? kCellPositions[cell] : LineupVector{};
}

LineupVector LineupMgr::GetMarkerPosition(int32_t cell)
{
    return cell >= 0 && cell < kCellCount ? kMarkerPositions[cell] : LineupVector{};
}

LineupVector LineupMgr::GetMarkerScale(int32_t cell)
{
    if (cell < 0 || cell >= kCellCount)
        return LineupVector{};
    // The x scale depends on the cell's remainder by 3 and the y scale on its quotient. Cell 4
    // gives 1 for both, so 1.58 and 1.42; cell 3 gives 1.5 and 1.42, and cell 7 gives 1.58 and
    // 1.4.
    return LineupVector{kMarkerScaleX[cell % 3 == 1 ? 1 : 0], kMarkerScaleY[cell / 3 == 1 ? 1 : 0], 0};
}

// Limits each axis on its own, so a point outside slides along the edge of the box: x 200 becomes
// 163.49 while a y of 0 stays 0.
LineupVector LineupMgr::ClampToDragBounds(float x, float y, float z)
{
    const auto clamp = [](float value, float low, float high) {
        value = value < low ? low : value;
        return value > high ? high : value;
    };
    return LineupVector{clamp(x, kDragMin.x, kDragMax.x), clamp(y, kDragMin.y, kDragMax.y), clamp(z, kDragMin.z, kDragMax.z)};
}
