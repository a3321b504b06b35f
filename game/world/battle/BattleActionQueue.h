// BattleActionQueue: plays the presentation of one resolved battle action as a chain of steps.
// Each step (BattleActionStep) starts its share of the presentation and answers how many seconds
// it takes; the queue waits that long, then runs the next one, at most one step a frame (a step
// answering 0 or less lets the next start on the next frame). With countsTime set every step's
// duration is added to the battle manager's elapsed play time. Created paused; filled with
// SetFightInfo and Enqueue, started with Play; when it finds its list empty after the last wait
// it destroys its own game object. A step that throws, or a null step, is logged and the queue
// goes on the next frame. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class FightInfoBox;
struct sFightInfo;

namespace System::Collections::Generic
{
template <class T>
class List;
}

// float (sFightInfo info): starts a step and answers its duration in seconds.
class BattleActionStep final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<BattleActionStep>&) {}
};

class BattleActionQueue final : public CachedBehaviour
{
public:
    using StepList = System::Collections::Generic::List<BattleActionStep*>;
    static constexpr const char* kErrorPrefix = "Battle action step failed: ";

    BattleActionQueue();

    StepList* GetSteps();
    void SetSteps(StepList* value) { steps = value; }
    void Enqueue(BattleActionStep* step);
    void SetFightInfo(const sFightInfo& info);
    const sFightInfo& GetFightInfo();
    void Play() { paused = false; }
    bool IsPaused() const { return paused; }
    bool GetCountsTime() const { return countsTime; }
    void SetCountsTime(bool value) { countsTime = value; }
    float GetWaitSeconds() const { return waitSeconds; }

    void Update();

    static void RegisterClass(Runtime::ClassBuilder<BattleActionQueue>& builder);

private:
    bool countsTime = false;
    // The action, kept by value in a box the collector scans whole.
    FightInfoBox* fightInfo = nullptr;
    StepList* steps = nullptr;
    float waitSeconds = 0.0f;
    bool paused = true;
};
