/*
 * Holds the target and the reward lists window 77 draws, and passes questions about progress on to
 * StepChainMgr, so the current step is kept in one place. SetTarget stores the caller's object
 * itself and does not touch the reward lists; they match a new target only after window 77 has
 * refreshed.
 */
#include "game/features/stepchain/Window78Mgr.h"

#include "game/features/rewards/RewardListMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

// Going through SetTarget creates the empty target at once, so GetTarget has one to return before
// a caller sets any.
Window78Mgr::Window78Mgr() : rewardLists(Runtime::New<RewardLists>()) { SetTarget(nullptr); }

void Window78Mgr::SetTarget(Window78Target* value)
{
    target = value != nullptr ? value : Runtime::New<Window78Target>();
    // The missing list is added to the caller's own object, which lets window 77 loop over the
    // entries without a null check.
    if (target->entries == nullptr)
        target->entries = Runtime::New<Window78Target::Entries>();
}

int32_t Window78Mgr::GetProgressCount() { return StepChainMgr::get_Instance()->GetCurrentStep(); }

uint16_t Window78Mgr::GetEntryId() { return StepChainMgr::get_Instance()->GetEntryId(); }

int32_t Window78Mgr::GetListCount() { return StepChainMgr::get_Instance()->GetListRowCount(); }

void Window78Mgr::Prepare() { StepChainMgr::get_Instance()->EnsureLoaded(); }

void Window78Entry::RegisterClass(Runtime::ClassBuilder<Window78Entry>& builder)
{
    builder.Field("id", &Window78Entry::id);
    builder.Field("label", &Window78Entry::label);
    builder.Field("rewardTableId", &Window78Entry::rewardTableId);
    builder.Field("flagMask", &Window78Entry::flagMask);
}

void Window78Target::RegisterClass(Runtime::ClassBuilder<Window78Target>& builder)
{
    builder.Field("name", &Window78Target::name);
    builder.Field("spriteName", &Window78Target::spriteName);
    builder.Field("targetId", &Window78Target::targetId);
    builder.Field("entries", &Window78Target::entries);
}

void Window78Mgr::RegisterClass(Runtime::ClassBuilder<Window78Mgr>& builder)
{
    builder.Field("target", &Window78Mgr::target);
    builder.Field("rewardLists", &Window78Mgr::rewardLists);
    builder.Field("entryUsable", &Window78Mgr::entryUsable);
}
