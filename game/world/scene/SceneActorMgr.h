// SceneActorMgr: the scene actor manager, a component singleton (MonoSingleton<SceneActorMgr>).
// Built so far: the main actor and the override actor that stands in for it (for example while
// the main character is replaced); GetMainActor answers the override actor when one is set, else
// the main actor, null when there is none. The actors by id (KeepActor, GetActor, ContainsActor,
// RemoveActor: the actor stops being the main actor, is disposed and forgotten) and the server's
// movement orders for them: MoveActor (message 2/6: the speed bonus, then the actor's MoveTo)
// and PlaceActor (2/34: the actor's PlaceAt, as leader when it is the main actor). Positions from
// the server must be finite: an order with a NaN or infinite coordinate or bonus is refused
// (false) and the actor keeps its place; so is one for an absent id. The batch loading of
// messages 2/3 and 2/4 with the body loader comes with the world presentation. Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

class SceneActor;

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class SceneActorMgr final : public MonoSingleton<SceneActorMgr>
{
public:
    SceneActorMgr() {}

    SceneActor* GetMainActor() const { return overrideActor != nullptr ? overrideActor : mainActor; }
    void SetMainActor(SceneActor* actor) { mainActor = actor; }
    // Null ends the override.
    void SetOverrideActor(SceneActor* actor) { overrideActor = actor; }

    // Adds the actor under its id (replacing none: false when the id is present or the actor null).
    bool KeepActor(SceneActor* actor);
    SceneActor* GetActor(uint32_t id);
    bool ContainsActor(uint32_t id);
    int32_t GetActorCount();
    bool RemoveActor(uint32_t id);
    bool MoveActor(uint32_t id, bool approach, float bonusPercent, bool direct, float x, float z);
    bool PlaceActor(uint32_t id, uint32_t facing, int32_t mode, float x, float z);

    static void RegisterClass(Runtime::ClassBuilder<SceneActorMgr>& builder);

private:
    System::Collections::Generic::Dictionary<uint32_t, SceneActor*>* Actors();

    SceneActor* mainActor = nullptr;
    SceneActor* overrideActor = nullptr;
    System::Collections::Generic::Dictionary<uint32_t, SceneActor*>* actors = nullptr;
};
