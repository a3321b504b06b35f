// ActorViewPool: the component singleton of the actor body pool (MonoSingleton), whose object the
// avatar part pools also hang under.
// - The pool (get_Pool, made on first use): a reserved body (ActorBody::CreateObject, inactive,
//   under the singleton's object) is the template of a GameObjectPool<ActorBody> of kKeptBodies
//   copies kept under the same object.
// - Spawn hands out a body, active: a kept one, or a new copy when none is kept. The caller
//   loads it (info, collider, head anchor and label).
// - Release (body): null, gone or the reserved body, nothing; else the body is reset
//   (ActorBody::ResetForReuse: its head label, info and owned objects released; its components
//   and head anchor kept) and goes back to the pool (kept, or destroyed when the pool is full).
// - ReleaseOrDestroy (body): Release through the instance; without one (it was destroyed) the
//   body's game object is destroyed, so no body is left behind.
// The pool goes with the component. Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

#include <cstdint>

class ActorBody;
template <class T>
class GameObjectPool;

class ActorViewPool final : public MonoSingleton<ActorViewPool>
{
public:
    static constexpr int32_t kKeptBodies = 20;
    static constexpr char kReservedName[] = "ReservedBody";

    ActorViewPool() {}

    GameObjectPool<ActorBody>* get_Pool();
    ActorBody* GetReservedBody();
    ActorBody* Spawn();
    void Release(ActorBody* body);
    static void ReleaseOrDestroy(ActorBody* body);
    void Start() {}
    void OnDestroy();

    static void RegisterClass(Runtime::ClassBuilder<ActorViewPool>& builder);

private:
    ActorBody* reserved = nullptr;
    GameObjectPool<ActorBody>* pool = nullptr;
};

// Registers the body pool's class; later calls do nothing.
void RegisterActorViewPoolClass();
