/*
 * Tracks an activity with two rewards and decides what a press on either one does. Init takes the
 * definition, OnTimers stores the second reward's end time, and OnCounters works out both option
 * states; Tick then watches a running second option and asks for a new evaluation once its time
 * has passed.
 */
#include "game/windows/activities/DualRewardActivity.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/windows/activities/ActivityEntry.h"
#include "game/windows/activities/ActivityMgr.h"
#include "game/windows/activities/Window88Entry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Exception.h"

namespace
{
bool HasDualFlag(uint16_t flag)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

int32_t DualResource1()
{
    return static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(1));
}

// A server time that is no date reads as the zero date (long past).
System::DateTime DualDateOf(double serverTime)
{
    try
    {
        return GameUtil::FromOADate(serverTime);
    }
    catch (System::Exception*)
    {
        // In OnCounters this date lies before the server's present time, so a running period is
        // not assumed and the second option counts as lapsed.
        return System::DateTime{};
    }
}
} // namespace

void DualRewardActivity::Init(Window88Entry* value)
{
    state = 1;
    entry = value;
    if (value != nullptr && value->activity != nullptr)
        def = value->activity->GetDef();
}

void DualRewardActivity::SetRow(int32_t kind, uint8_t key)
{
    // Kinds index rowKeys directly, so only 1 to 3 are stored and any other kind is ignored.
    if (kind >= 1 && kind <= 3)
        rowKeys[kind] = key;
}

uint8_t DualRewardActivity::RowKey(int32_t kind) const
{
    return kind >= 1 && kind <= 3 ? rowKeys[kind] : kNoRow;
}

void DualRewardActivity::OnTimers(double value)
{
    secondTime = value;
    secondEnd = DualDateOf(value);
}

void DualRewardActivity::OnCounters(uint32_t counter116)
{
    // The count is in bits 8 to 15: 0x0300 gives 3, 0x00FF gives 0, and the cast drops the higher
    // bits.
    unlockCount = static_cast<uint8_t>(counter116 >> 8);
    if (HasDualFlag(kFirstFlag))
    {
        // The definition's value 2 is itself a flag number, and that flag marks the first reward
        // as claimed; value 3 does the same for the second.
        if (HasDualFlag(def.ValueAt(2)))
            options[0] = kClaimed;
        else
        {
            options[0] = kClaimable;
            state = 2;
        }
    }
    else
        options[0] = kLocked;
    if (unlockCount != 0)
    {
        if (HasDualFlag(def.ValueAt(3)))
            options[1] = kClaimed;
        else
        {
            options[1] = kClaimable;
            state = 2;
        }
    }
    else
    {
        secondEnd = DualDateOf(secondTime);
        // Without a row for kind 3 the option is lapsed whatever the time says.
        secondLapsed = RowKey(3) == kNoRow || secondEnd < DataMgr::get_Instance()->GetServerNow();
        options[1] = secondLapsed ? kLocked : kRunning;
    }
    waitingData = false;
}

void DualRewardActivity::Tick()
{
    if (waitingData || options[1] != kRunning)
        return;
    if (secondEnd < DataMgr::get_Instance()->GetServerNow())
    {
        // Set before the handler runs, because OnCounters clears it: set afterwards, it would undo
        // a clearing done inside the handler and stop later ticks. It also keeps the request from
        // repeating every tick.
        waitingData = true;
        if (s_Reevaluate != nullptr)
            s_Reevaluate(this);
    }
}

// True means the request was handed over, not that the reward was granted.
bool DualRewardActivity::SendChoice(uint8_t choice)
{
    auto* body = System::ArrayOf<uint8_t>::New(1);
    body->At(0) = choice;
    ActivityMgr::get_Instance()->SendMsg15_4(def.id, body, 0, 1);
    return true;
}

void DualRewardActivity::OpenPreview(int32_t kind) const
{
    if (s_Preview != nullptr)
        s_Preview(RowKey(kind));
}

bool DualRewardActivity::ClaimFirst()
{
    // Read before sending, so that OnClaimed can give the gain: 100 now and 150 later yields 50.
    balanceBefore = DualResource1();
    if (options[0] == kClaimable)
        return SendChoice(0);
    if (options[0] == kLocked)
        OpenPreview(1);
    return false;
}

bool DualRewardActivity::ClaimSecond()
{
    balanceBefore = DualResource1();
    switch (options[1])
    {
    case kClaimable: return SendChoice(1);
    // A running option previews the row of kind 3, a locked one that of kind 2.
    case kRunning: OpenPreview(3); return false;
    case kLocked: OpenPreview(2); return false;
    default: return false;
    }
}

int32_t DualRewardActivity::OnClaimed() const
{
    return DualResource1() - balanceBefore;
}

void DualRewardActivity::RegisterClass(Runtime::ClassBuilder<DualRewardActivity>& builder)
{
    builder.Field("state", &DualRewardActivity::state);
    builder.Field("entry", &DualRewardActivity::entry);
    builder.Field("def", &DualRewardActivity::def);
    builder.Field("secondTime", &DualRewardActivity::secondTime);
    builder.Field("secondEnd", &DualRewardActivity::secondEnd);
    builder.Field("unlockCount", &DualRewardActivity::unlockCount);
    builder.Field("secondLapsed", &DualRewardActivity::secondLapsed);
    builder.Field("waitingData", &DualRewardActivity::waitingData);
    builder.Field("balanceBefore", &DualRewardActivity::balanceBefore);
}
