// SceneActorMgr: the scene actor manager, a component singleton (MonoSingleton<SceneActorMgr>).
// Built so far: the main actor and the override actor that stands in for it (for example while
// the main character is replaced); GetMainActor answers the override actor when one is set, else
// the main actor, null when there is none. The actors other than the main one can be hidden and
// shown again (the flag is kept; the actor list comes with the world presentation). Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

class SceneActor;

class SceneActorMgr final : public MonoSingleton<SceneActorMgr>
{
public:
    SceneActorMgr() {}

    SceneActor* GetMainActor() const { return overrideActor != nullptr ? overrideActor : mainActor; }
    void SetMainActor(SceneActor* actor) { mainActor = actor; }
    // Null ends the override.
    void SetOverrideActor(SceneActor* actor) { overrideActor = actor; }
    void SetOtherActorsVisible(bool visible) { othersHidden = !visible; }
    bool AreOtherActorsVisible() const { return !othersHidden; }

    static void RegisterClass(Runtime::ClassBuilder<SceneActorMgr>& builder);

private:
    SceneActor* mainActor = nullptr;
    SceneActor* overrideActor = nullptr;
    bool othersHidden = false;
};
