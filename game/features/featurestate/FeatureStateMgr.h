// FeatureStateMgr: the state of the game's feature windows, a plain singleton. Built so far: the
// reference to window 36 that scripts read, the feature-state notices of the message handlers
// (SetFeatureState: kind and value, the newest kept with the count so far, and checked by the
// achievement manager) and the title the player's actor wears (message 4/118 sets it). Main
// thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class WindowBase;

class FeatureStateMgr final : public Singleton<FeatureStateMgr>
{
public:
    FeatureStateMgr() {}

    // A feature-state notice: kind and value, kept and handed to the achievement manager's
    // progress check (AchievementMgr::SetFeatureState).
    void SetFeatureState(int32_t kind, int32_t value);
    int32_t GetLastKind() const { return lastKind; }
    int32_t GetLastValue() const { return lastValue; }
    int32_t GetNoticeCount() const { return notices; }
    // The goal check of a player variable the server updated (short and int variables): handed
    // to the achievement manager's rows of that variable.
    void CheckVarGoals(uint8_t id, uint32_t value);

    // The title id of the player's own actor (0: none).
    uint16_t GetActorTitle() const { return actorTitle; }
    void SetActorTitle(uint16_t value) { actorTitle = value; }

    static void RegisterClass(Runtime::ClassBuilder<FeatureStateMgr>& builder);

private:
    // Window 36's reference, kept for scripts (null while no lookup filled it).
    WindowBase* window36 = nullptr;
    int32_t lastKind = 0;
    int32_t lastValue = 0;
    int32_t notices = 0;
    uint16_t actorTitle = 0;
};

// Registers the feature state's class and the window classes it holds in the game's assembly;
// later calls do nothing.
void RegisterFeatureStateClasses();
