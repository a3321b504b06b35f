/*
 * Holds the state of the timed event the player is in and turns it into dialogs, server requests
 * and lineup data. Setters store what they are given, and questions such as whether the event is
 * over are worked out at the time of the call from that state, the server clock, the event table
 * and the player's counters. CheckEventEnd leads to the ended dialog, whose delegate comes back
 * through OnLeaveChoice to LeaveEvent and the leave request. Sending that request does not clear
 * the event; Reset does. OnInit has to fill the category lists before HasNotice can find anything
 * for tabs 1 to 3.
 */
#include "game/features/activities/TimedActivityMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// ApplyTeamToLineup fills an array of kMemberCount while looping to kTeamSize, so unequal sizes
// would overrun it or leave members unset.
static_assert(TimedActivityMgr::kTeamSize == LineupMgr::kMemberCount, "one slot byte per secondary member");

// These three sit outside the singleton, so Reset and logout leave the installed functions in
// place.
TimedActivityMgr::BattleHooks s_BattleHooks;
TimedActivityMgr::RewardReadyCheck s_RewardReadyCheck = nullptr;
TimedActivityMgr::FirstMemberCheck s_FirstMemberCheck = nullptr;

constexpr uint8_t kEntryCounter = 1;
constexpr uint8_t kExtraCounter = 2;

// The limit itself is already too many: with a dailyLimit of 3, a counter of 2 still allows an
// entry and a counter of 3 does not. The extra counter plays no part here, although GetUsedCount
// adds it.
bool HasEventEntriesLeft(const TimedEventRecord& record)
{
    return PlayerProgress::get_Instance()->GetEventCounter(record.counterKey, kEntryCounter) < record.dailyLimit;
}

System::DateTime EventServerNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}
} // namespace

void TimedActivityMgr::SetBattleHooks(const BattleHooks& hooks)
{
    // The whole set is replaced, so a hook left null in the new set is switched off even if an
    // earlier call had installed it.
    s_BattleHooks = hooks;
}

void TimedActivityMgr::SetFirstMemberCheck(FirstMemberCheck check)
{
    s_FirstMemberCheck = check;
}

void TimedActivityMgr::SetRewardReadyCheck(RewardReadyCheck check)
{
    s_RewardReadyCheck = check;
}

TimedActivityMgr::TimedActivityMgr()
    : categoryOne(Runtime::New<IdList>()), categoryTwo(Runtime::New<IdList>()),
      categoryThree(Runtime::New<IdList>()), categoryFourToSeven(Runtime::New<IdList>()),
      categoryTen(Runtime::New<IdList>())
{
    // The member initialiser leaves the slot bytes at 0, which GetSlotByte would report as a
    // chosen value; this turns them into kUnsetSlot. The next call likewise swaps the null ally
    // names for the empty text.
    ResetSlotBytes();
    ResetAllyEntries();
}

void TimedActivityMgr::OnInit()
{
    const TimedEventTable* table = TimedEventTable::get_Instance();
    // Ids start at 1, so the bound is one past the row count: with 40 rows the loop tries 1 to 40.
    // Gaps in the numbering are passed over by Contains.
    const uint32_t end = static_cast<uint32_t>(table->GetRowCount()) + 1;
    for (uint32_t id = 1; id < end; ++id)
    {
        if (!table->Contains(id))
            continue;
        const TimedEventRecord record = table->GetRecord(id);
        if (!MatchesClientFilter(record.clientFilter))
            continue;
        switch (record.category)
        {
        case 1: categoryOne->Add(id); break;
        case 2: categoryTwo->Add(id); break;
        case 3: categoryThree->Add(id); break;
        case 4:
        case 5:
        case 6:
        // Four categories share this list, so a reader who needs the exact one has to look it up
        // in the table again.
        case 7: categoryFourToSeven->Add(id); break;
        case 10: categoryTen->Add(id); break;
        default: break;
        }
    }
}

void TimedActivityMgr::SetStartTime(System::DateTime value)
{
    startTime = value;
    active = 1;
}

System::TimeSpan TimedActivityMgr::GetRemainingTime() const
{
    // Negative once the end has passed; a caller that shows a countdown has to handle that itself.
    return endTime.Subtract(EventServerNow());
}

System::TimeSpan TimedActivityMgr::GetElapsedTime() const
{
    return EventServerNow().Subtract(startTime);
}

void TimedActivityMgr::SetValueA(int32_t index, uint8_t value)
{
    // An index out of range is dropped without a sign to the caller, which lets the setters take
    // indices straight from a message.
    if (index >= 0 && index < kValueACount)
        valuesA[index] = value;
}

void TimedActivityMgr::SetValueB(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kValueBCount)
        valuesB[index] = value;
}

uint8_t TimedActivityMgr::GetValueA(int32_t index) const
{
    // An index out of range reads as 0, the same as a stored 0, so the result does not tell the
    // two apart.
    return index >= 0 && index < kValueACount ? valuesA[index] : 0;
}

uint8_t TimedActivityMgr::GetValueB(int32_t index) const
{
    return index >= 0 && index < kValueBCount ? valuesB[index] : 0;
}

void TimedActivityMgr::ClearObjectiveStates()
{
    for (uint8_t& value : valuesA)
        value = 0;
}

void TimedActivityMgr::ClearScores()
{
    for (uint8_t& value : valuesB)
        value = 0;
}

uint32_t TimedActivityMgr::SumScores() const
{
    // The sum is 32 bits wide, so two full scores give 255 + 255 = 510 instead of wrapping at 8
    // bits.
    uint32_t sum = 0;
    for (uint8_t value : valuesB)
        sum += value;
    return sum;
}

bool TimedActivityMgr::IsActivityUnderway() const
{
    // The end time is not consulted: an event past its end still counts as underway until Stop or
    // Reset clears the mark. At the exact start moment the answer is still false.
    return active != 0 && startTime < EventServerNow();
}

double TimedActivityMgr::GetSecondsSinceStart() const
{
    return GetElapsedTime().GetTotalSeconds();
}

bool TimedActivityMgr::IsEventOver() const
{
    // The id is tested first because Reset keeps the old end time, which would otherwise make a
    // forgotten event look over.
    return IsInEvent() && endTime < EventServerNow();
}

bool TimedActivityMgr::IsCategoryOneEvent() const
{
    return IsInEvent() && TimedEventTable::get_Instance()->GetRecord(activityId).category == 1;
}

bool TimedActivityMgr::CanEnterCurrent() const
{
    // The minimum level is not checked here, unlike in AnyEnterable.
    return HasEventEntriesLeft(TimedEventTable::get_Instance()->GetRecord(activityId));
}

uint8_t TimedActivityMgr::GetUsedCount(uint32_t eventId)
{
    const TimedEventRecord record = TimedEventTable::get_Instance()->GetRecord(eventId);
    if (record.id == 0)
        return 0;
    const PlayerProgress* progress = PlayerProgress::get_Instance();
    // The cast keeps the low 8 bits of the sum: counters of 200 and 100 give 300, returned as 44.
    return static_cast<uint8_t>(progress->GetEventCounter(record.counterKey, kEntryCounter) +
                                progress->GetEventCounter(record.counterKey, kExtraCounter));
}

bool TimedActivityMgr::AnyEnterable(const IdList* ids)
{
    if (ids == nullptr)
        return false;
    const TimedEventTable* table = TimedEventTable::get_Instance();
    const uint16_t level = PlayerDataMgr::get_Instance()->GetLevel();
    for (int32_t i = 0; i < ids->GetCount(); ++i)
    {
        const TimedEventRecord record = table->GetRecord(ids->Get(i));
        if (record.minLevel <= level && HasEventEntriesLeft(record))
            return true;
    }
    return false;
}

bool TimedActivityMgr::HasNotice(int32_t tab) const
{
    switch (tab)
    {
    case 1: return AnyEnterable(categoryOne);
    case 2: return AnyEnterable(categoryTwo);
    case 3: return AnyEnterable(categoryThree);
    case 4:
    case 5:
    case 6:
    case 7:
        // The tab number is not passed on. These tabs stand for one group, so tab 5 shows a notice
        // even when just kind 7 is ready.
        for (int32_t kind = 4; kind <= 7; ++kind)
            if (IsRewardReady(kind))
                return true;
        return false;
    default: return false;
    }
}

bool TimedActivityMgr::IsRewardReady(int32_t kind)
{
    return s_RewardReadyCheck != nullptr && s_RewardReadyCheck(kind);
}

void TimedActivityMgr::GetCategoryTwoIdsOfKind(int32_t kind, IdList* ids) const
{
    // A refused kind returns before Clear, so the caller's list keeps its old content.
    if (ids == nullptr || kind < 0 || kind > 3)
        return;
    // The caller must not pass the list from GetCategoryTwoIds itself: clearing it would empty the
    // source before the loop reads it.
    ids->Clear();
    const TimedEventTable* table = TimedEventTable::get_Instance();
    for (int32_t i = 0; i < categoryTwo->GetCount(); ++i)
    {
        const uint32_t id = categoryTwo->Get(i);
        if (kind == 0 || table->GetRecord(id).kind == kind)
            ids->Add(id);
    }
}

bool TimedActivityMgr::MatchesClientFilter(uint8_t filter)
{
    if (filter == kEveryClient)
        return true;
    if (filter == kNoClient)
        return false;
    return filter == GameConst::PlatformId();
}

void TimedActivityMgr::AddAllyId(uint32_t id)
{
    // 0 marks a free place, so the first zero takes the id. From {5, 0}, adding 7 gives {5, 7},
    // and a further 9 is dropped because both places are taken. Duplicates are not looked for.
    for (uint32_t& slot : allyIds)
        if (slot == 0)
        {
            slot = id;
            return;
        }
}

void TimedActivityMgr::ClearAllyIds()
{
    for (uint32_t& slot : allyIds)
        slot = 0;
}

uint32_t TimedActivityMgr::GetAllyId(int32_t index) const
{
    return index >= 0 && index < kAllyCount ? allyIds[index] : 0;
}

void TimedActivityMgr::ResetSlotBytes()
{
    for (uint8_t& value : slotBytes)
        value = kUnsetSlot;
}

void TimedActivityMgr::SetSlotByte(int32_t slot, uint8_t value)
{
    if (slot >= 0 && slot < kTeamSize)
        slotBytes[slot] = value;
}

uint8_t TimedActivityMgr::GetSlotByte(int32_t slot) const
{
    // Out of range gives kUnsetSlot and not 0, since 0 can be a real slot value.
    return slot >= 0 && slot < kTeamSize ? slotBytes[slot] : kUnsetSlot;
}

void TimedActivityMgr::SetAlly(int32_t index, const TimedEventAlly& ally)
{
    if (index >= 0 && index < kAllyCount)
        allies[index] = ally;
}

TimedEventAlly TimedActivityMgr::GetAlly(int32_t index) const
{
    // The fallback carries the empty text as its name, so a caller with a bad index does not get a
    // null string.
    return index >= 0 && index < kAllyCount ? allies[index] : TimedEventAlly{TextUtil::GetEmptyText(), 0, 0};
}

void TimedActivityMgr::ResetAllyEntries()
{
    for (TimedEventAlly& ally : allies)
        ally = TimedEventAlly{TextUtil::GetEmptyText(), 0, 0};
}

void TimedActivityMgr::SetTeamMember(int32_t slot, const TimedEventTeamMember& member)
{
    if (slot >= 0 && slot < kTeamSize)
        team[slot] = member;
}

TimedEventTeamMember TimedActivityMgr::GetTeamMember(int32_t slot) const
{
    return slot >= 0 && slot < kTeamSize ? team[slot] : TimedEventTeamMember{};
}

void TimedActivityMgr::ClearTeamSelection()
{
    // The team members and ally entries are left alone here; Reset clears the ally entries itself.
    ClearAllyIds();
    ResetSlotBytes();
    reenterId = 0;
}

void TimedActivityMgr::ApplyTeamToLineup()
{
    SecondaryMember members[LineupMgr::kMemberCount];
    // An empty slot is sent as all zeros, so a leftover carried value or the 255 of an unset slot
    // byte does not travel with member id 0. A filled slot passes its slot byte as it stands, 255
    // included.
    for (int32_t i = 0; i < kTeamSize; ++i)
        members[i] = team[i].memberId == 0 ? SecondaryMember{0, 0, 0}
                                           : SecondaryMember{team[i].memberId, team[i].carriedValue, slotBytes[i]};
    LineupMgr* lineups = LineupMgr::get_Instance();
    // The members are handed over before the window is opened, so the lineup manager already holds
    // this team when it opens.
    lineups->SetSecondaryMembers(members);
    lineups->OpenLineupWindowMode1();
}

void TimedActivityMgr::RequestEnter() const
{
    PacketCodec::WriteUInt32(activityId);
    NetClient::Send(kGroup, kEnterSubtype, true);
}

void TimedActivityMgr::RequestReenter() const
{
    if (reenterId == 0)
        return;
    // This uses the same subtype as RequestEnter, so the two requests differ just in the id they
    // carry.
    PacketCodec::WriteUInt32(static_cast<uint32_t>(reenterId));
    NetClient::Send(kGroup, kEnterSubtype, true);
}

void TimedActivityMgr::RequestLeave()
{
    NetClient::Send(kGroup, kLeaveSubtype, true);
}

void TimedActivityMgr::LeaveEvent()
{
    // The pending battle is released before the request goes out. Without a hook the leave request
    // is still sent.
    if (s_BattleHooks.releasePending != nullptr)
        s_BattleHooks.releasePending();
    RequestLeave();
}

void TimedActivityMgr::OnLeaveChoice(System::Object*, int32_t)
{
    // Both arguments are ignored: whichever way the dialog calls the delegate, the player leaves.
    LeaveEvent();
}

void TimedActivityMgr::ShowLeavingDialog(uint32_t textId)
{
    auto* leave = static_cast<DialogCallback*>(
        System::Delegate::Of<&TimedActivityMgr::OnLeaveChoice>(Runtime::ClassOf<DialogCallback>(), this));
    // The same delegate fills both callback places, so neither of them is a way to stay in the
    // event.
    PromptMgr::get_Instance()->ShowConfirmDialog(TextUtil::GetText(kEndedTitle), TextUtil::GetText(textId), 0,
                                                 kEndedCountdownSeconds, leave, 0, leave, 0,
                                                 TextUtil::GetText(kLeaveLabel), TextUtil::GetEmptyText(),
                                                 kDialogAlignment);
}

void TimedActivityMgr::ShowEventEndedDialog()
{
    // The null tests come before the calls they guard. A missing hook skips the battle step, and
    // the dialog still follows.
    if (s_BattleHooks.isBattleRunning != nullptr && s_BattleHooks.isBattleRunning() &&
        s_BattleHooks.endBattle != nullptr)
        s_BattleHooks.endBattle(2, 2);
    ShowLeavingDialog(kEndedText);
}

void TimedActivityMgr::ShowLeaveDialog()
{
    ShowLeavingDialog(kLeaveText);
}

void TimedActivityMgr::ShowLeaveConfirmDialog()
{
    // The method is static and has no object of its own, so the delegate is bound to the
    // singleton.
    auto* leave = static_cast<DialogCallback*>(System::Delegate::Of<&TimedActivityMgr::OnLeaveChoice>(
        Runtime::ClassOf<DialogCallback>(), get_Instance()));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kLeaveLabel), TextUtil::GetText(kLeaveConfirmText),
                                                     nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(), leave, 0,
                                                     TextUtil::GetText(kLeaveLabel), kDialogAlignment);
}

void TimedActivityMgr::RequestLeaveConfirm()
{
    // The flag is set even when the event is over and no dialog follows, so it records the request
    // and not that a dialog is open.
    leaveRequested = true;
    if (!IsEventOver())
        ShowLeaveDialog();
}

void TimedActivityMgr::CheckEventEnd()
{
    // endHandled makes the end a one-time step; without it the dialog would be opened again on
    // every frame past the end.
    if (endHandled || !IsEventOver())
        return;
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    // This return comes before endHandled is set, so the check runs again on later frames and can
    // still act once the window is gone.
    if (ui != nullptr && ui->IsWindowVisible(kResultWindowId))
        return; // the result window's own finish takes the end (its class is not built yet)
    // Set before the party check, so a player who is not first is asked about once and does not
    // get the dialog later by becoming first.
    endHandled = true;
    if (IsCategoryOneEvent() && s_FirstMemberCheck != nullptr && !s_FirstMemberCheck())
        return;
    ShowEventEndedDialog();
}

void TimedActivityMgr::Reset()
{
    // The slot bytes are reset once: a second reset after the objectives and scores leaves them
    // as the first did.
    ClearTeamSelection();
    // With the id at 0, IsEventOver is false, which keeps CheckEventEnd quiet although the old end
    // time remains.
    activityId = 0;
    ResetAllyEntries();
    ClearObjectiveStates();
    ClearScores();
    LineupMgr::get_Instance()->ClearSecondaryMembers();
    leaveRequested = false;
    // Cleared so that the end of the next event is handled again.
    endHandled = false;
    // The start is forgotten with the event: until the server names a new one the activity is
    // not underway (the event scripts would otherwise stay held back for the rest of the session).
    active = 0;
}

void TimedActivityMgr::RegisterClass(Runtime::ClassBuilder<TimedActivityMgr>& builder)
{
    // The fields are made known to the runtime by name. The times, the per-index arrays and the
    // two flags are not among them.
    builder.Field("activityId", &TimedActivityMgr::activityId);
    builder.Field("active", &TimedActivityMgr::active);
    builder.Field("categoryOne", &TimedActivityMgr::categoryOne);
    builder.Field("categoryTwo", &TimedActivityMgr::categoryTwo);
    builder.Field("categoryThree", &TimedActivityMgr::categoryThree);
    builder.Field("categoryFourToSeven", &TimedActivityMgr::categoryFourToSeven);
    builder.Field("categoryTen", &TimedActivityMgr::categoryTen);
    builder.Field("reenterId", &TimedActivityMgr::reenterId);
    builder.Field("storedX", &TimedActivityMgr::storedX);
    builder.Field("storedZ", &TimedActivityMgr::storedZ);
}
