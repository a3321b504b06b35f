/*
 * Plays queued step delegates in sequence, with Update as the driver. The steps and the boxed
 * fight info are filled in beforehand; Update then takes the front step, calls it with a copy of
 * that info and stores the returned seconds, which later frames count down before the next step is
 * taken. Both the list and the box are created on demand, so the filling calls may come in either
 * order.
 */
#include "game/world/battle/BattleActionQueue.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/FightInfo.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

BattleActionQueue::BattleActionQueue()
{
    steps = Runtime::New<StepList>();
    paused = true;
}

BattleActionQueue::StepList* BattleActionQueue::GetSteps()
{
    // SetSteps can store null, so the list is made again here and Enqueue can rely on having one.
    if (steps == nullptr)
        steps = Runtime::New<StepList>();
    return steps;
}

void BattleActionQueue::Enqueue(BattleActionStep* step)
{
    GetSteps()->Add(step);
}

void BattleActionQueue::SetFightInfo(const sFightInfo& info)
{
    if (fightInfo == nullptr)
        fightInfo = Runtime::New<FightInfoBox>();
    fightInfo->info = info;
}

const sFightInfo& BattleActionQueue::GetFightInfo()
{
    if (fightInfo == nullptr)
        fightInfo = Runtime::New<FightInfoBox>();
    // The reference points into the box, so a later SetFightInfo changes what a holder of it
    // reads; before any SetFightInfo it shows a newly made box.
    return fightInfo->info;
}

void BattleActionQueue::Update()
{
    if (paused)
        return;
    if (waitSeconds > 0.0f)
    {
        // A wait of 0.05 s with 0.02 s frames goes to 0.03, 0.01, then -0.01; the next step runs
        // on the fourth frame, and its own duration overwrites the small overshoot.
        waitSeconds -= NuvraEngine::Time::get_deltaTime();
        return;
    }
    if (steps == nullptr || steps->GetCount() == 0)
    {
        NuvraEngine::Object::Destroy(get_CachedGameObject());
        return;
    }
    try
    {
        BattleActionStep* step = (*steps)[0];
        // Removed before it is invoked, so a step that throws is not tried again on the next
        // frame. The throw also skips the assignment of waitSeconds, which stays at 0 or less and
        // lets the following step start then.
        steps->RemoveAt(0);
        if (step == nullptr)
            Runtime::ThrowNullReference();
        // The step gets its own copy of the action.
        sFightInfo info = GetFightInfo();
        waitSeconds = step->Invoke<float>(info);
        // The whole duration is booked as the step starts, not as the time passes.
        if (countsTime)
            BattleMgr::get_Instance()->AddElapsed(waitSeconds);
    }
    catch (System::Exception* error)
    {
        std::string text = kErrorPrefix;
        text += System::String::ToUtf8(error->GetMessage());
        NuvraEngine::Debug::LogError(System::String::NewUtf8(text.c_str()));
    }
}

void BattleActionQueue::RegisterClass(Runtime::ClassBuilder<BattleActionQueue>& builder)
{
    builder.Field("countsTime", &BattleActionQueue::countsTime);
    builder.Field("fightInfo", &BattleActionQueue::fightInfo);
    builder.Field("steps", &BattleActionQueue::steps);
    builder.Field("waitSeconds", &BattleActionQueue::waitSeconds);
    builder.Field("paused", &BattleActionQueue::paused);
    builder.Method<&BattleActionQueue::Update>("Update");
}
