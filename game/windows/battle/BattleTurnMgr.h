// BattleTurnMgr: the component singleton that runs a fight round by round (MonoSingleton). Built
// so far: the presentation's time factor and the flags the characters' animation events read.
// - timeFactor (0.8 at construction) multiplies every wait, tween and freeze time of the battle's
//   presentation; SetTimeFactor stores it; CurrentTimeFactor answers the kept controller's (0.8
//   without one). GetAnimatorSpeed answers (1 / timeFactor, 1): the speed the units' animated
//   sounds and effects run at, and the base it scales.
// - spotlightEffects: the current action's effects go to the spotlight layer (11).
// - presenting: a presentation plays (true at construction).
// The rounds, the queues and the opening come with the battle's presentation. Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

#include <cstdint>

struct BattleSpeedPair
{
    float scaled;
    float base;
};

class BattleTurnMgr final : public MonoSingleton<BattleTurnMgr>
{
public:
    static constexpr int32_t kSpotlightLayer = 11;
    static constexpr float kDefaultTimeFactor = 0.8f;

    BattleTurnMgr() {}

    float GetTimeFactor() const { return timeFactor; }
    void SetTimeFactor(float value) { timeFactor = value; }
    // The kept controller's factor; the default one while there is none.
    static float CurrentTimeFactor();
    BattleSpeedPair GetAnimatorSpeed() const { return BattleSpeedPair{1.0f / timeFactor, 1.0f}; }
    bool GetSpotlightEffects() const { return spotlightEffects; }
    void SetSpotlightEffects(bool value) { spotlightEffects = value; }
    bool GetPresenting() const { return presenting; }
    void SetPresenting(bool value) { presenting = value; }

    static void RegisterClass(Runtime::ClassBuilder<BattleTurnMgr>& builder);

private:
    bool spotlightEffects = false;
    bool presenting = true;
    float timeFactor = kDefaultTimeFactor;
};

// Registers the turn controller's class; called by RegisterBattleClasses.
void RegisterBattleTurnMgrClass();
