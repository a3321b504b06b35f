// Spawn requests and the tracking of the ones an owner has running.
//
// SpawnArgs: one spawn request: its state (0 idle or cancelled, 1 spawning, 2 done), the model key
// the spawner looks its load up by, a caller value and integer setting, the position and
// rotation wanted, the completion callback and the spawned game object. Cancel (virtual) makes
// it idle again. The spawner calls Finish with what it spawned: the object is kept and the
// callback (when set) hears the request.
//
// ISpawnService: the spawner the trackers ask (the world's scene-object spawner installs itself
// with SetSpawnService): Spawn (model key, request, parent; a null parent means its own root)
// starts the load and answers its routine record; Despawn gives an object back.
//
// SpawnTracker: the set of running requests of one owner, and its done action.
// - Spawn makes the request (CreateHandle) and starts it (StartHandle); both virtual, so a
//   subclass may replace either step.
// - CreateHandle: a new request of the tracker's handle class with the settings, whose callback
//   is bound to this tracker's OnHandleDone (dispatched virtually).
// - StartHandle: the request joins the set at state 1 and the spawner is asked; without a spawner
//   nothing starts (null, the request stays idle and untracked).
// - OnHandleDone: nothing for null. A tracked request leaves the set; when it is of the handle
//   class and not idle, its state becomes 2 and the done action hears it. Otherwise (untracked,
//   or cancelled meanwhile) its spawned object, when alive, goes back to the spawner.
// - CancelAll cancels every tracked request; they leave the set through OnHandleDone.
// NewSpawnTracker<T> makes a tracker of the request class T. Managed objects; main thread.
#pragma once

#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class HashSet;
}

class CoroutineEx;
class SpawnArgs;

// void (SpawnArgs request).
class SpawnDoneCallback : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SpawnDoneCallback>&) {}
};

class SpawnArgs : public System::Object
{
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kSpawning = 1;
    static constexpr int32_t kDone = 2;

    SpawnArgs() {}

    virtual void Cancel() { state = kIdle; }
    void Finish(NuvraEngine::GameObject* object);

    int32_t state = kIdle;
    int32_t modelKey = 0;
    System::Object* value = nullptr;
    int32_t setting = 0;
    NuvraEngine::Vector3 position{};
    NuvraEngine::Quaternion rotation{0, 0, 0, 1};
    SpawnDoneCallback* callback = nullptr;
    NuvraEngine::GameObject* spawned = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SpawnArgs>& builder);
};

class ISpawnService
{
public:
    virtual ~ISpawnService() = default;
    virtual CoroutineEx* Spawn(int32_t modelKey, SpawnArgs* request, NuvraEngine::Transform* parent) = 0;
    virtual void Despawn(NuvraEngine::GameObject* object) = 0;
};

// The installed spawner (null: none).
void SetSpawnService(ISpawnService* service);
ISpawnService* GetSpawnService();

struct SpawnSettings
{
    System::Object* value = nullptr;
    int32_t setting = 0;
    NuvraEngine::Vector3 position{};
    NuvraEngine::Quaternion rotation{0, 0, 0, 1};
};

class SpawnTracker : public System::Object
{
public:
    using MakeHandle = SpawnArgs* (*)();
    using IsHandle = bool (*)(SpawnArgs*);

    SpawnTracker() {}

    void Init(SpawnDoneCallback* done, MakeHandle make, IsHandle isHandle);

    virtual void OnHandleDone(SpawnArgs* handle);
    virtual CoroutineEx* Spawn(int32_t modelKey, SpawnSettings settings, NuvraEngine::Transform* parent);
    virtual CoroutineEx* StartHandle(int32_t modelKey, SpawnArgs* handle, NuvraEngine::Transform* parent);
    virtual SpawnArgs* CreateHandle(SpawnSettings settings);
    virtual void CancelAll();

    int32_t GetCount();
    bool IsTracking(SpawnArgs* handle);

    static void RegisterClass(Runtime::ClassBuilder<SpawnTracker>& builder);

private:
    System::Collections::Generic::HashSet<SpawnArgs*>* Handles();

    System::Collections::Generic::HashSet<SpawnArgs*>* handles = nullptr;
    SpawnDoneCallback* onDone = nullptr;
    MakeHandle make = nullptr;
    IsHandle isHandle = nullptr;
};

template <class T>
SpawnTracker* NewSpawnTracker(SpawnDoneCallback* done)
{
    auto* tracker = Runtime::New<SpawnTracker>();
    tracker->Init(
        done, []() -> SpawnArgs* { return Runtime::New<T>(); },
        [](SpawnArgs* handle) { return Runtime::As<T>(handle) != nullptr; });
    return tracker;
}
