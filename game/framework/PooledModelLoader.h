// PooledModelLoader: a loader of scene objects that answers its loads later, one callback per
// finished load. Load queues a request (kind, the request object such as a model description,
// the owner it is for, visibility, position, rotation and two values the owner reads back) and
// answers its handle (PooledLoad); Step, run once a frame by the loader's owner, makes the object
// of every load queued before it, in request order, and calls the callback once with each
// (loads asked for by a callback wait for the next step). Release drops every load not yet
// answered: those are never made nor called back, even when Release runs inside a callback of
// the same step. The objects already handed over belong to the callback's owner.
//
// What a load makes is the business of the layer that knows its kind: that layer installs one
// maker per kind (SetMaker) at start. A load whose kind has no maker, or whose maker makes
// nothing, finishes without an object (IsLoaded false) and is still called back, so its owner
// never waits for it. Managed objects; main thread.
#pragma once

#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class PooledLoad final : public System::Object
{
public:
    PooledLoad() {}

    int32_t GetKind() const { return kind; }
    System::Object* GetRequest() const { return request; }
    System::Object* GetOwner() const { return owner; }
    bool IsVisible() const { return visible; }
    const NuvraEngine::Vector3& GetPosition() const { return position; }
    const NuvraEngine::Quaternion& GetRotation() const { return rotation; }
    float GetValueA() const { return valueA; }
    float GetValueB() const { return valueB; }
    // The object made, null until the load is answered and when nothing could be made.
    NuvraEngine::GameObject* GetObject() const { return object; }
    bool IsLoaded() const { return object != nullptr; }
    bool IsDone() const { return done; }
    // Dropped by a Release before it was answered.
    bool IsReleased() const { return released; }

    static void RegisterClass(Runtime::ClassBuilder<PooledLoad>& builder);

private:
    friend class PooledModelLoader;

    int32_t kind = 0;
    System::Object* request = nullptr;
    System::Object* owner = nullptr;
    bool visible = true;
    NuvraEngine::Vector3 position{};
    NuvraEngine::Quaternion rotation{0, 0, 0, 1};
    float valueA = 0.0f;
    float valueB = 0.0f;
    NuvraEngine::GameObject* object = nullptr;
    bool done = false;
    bool released = false;
};

// void (PooledLoad load).
class PooledLoadCallback final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<PooledLoadCallback>&) {}
};

class PooledModelLoader final : public System::Object
{
public:
    static constexpr int32_t kKindCount = 16;
    // Makes the object of one load (placed and shown as the load asks), or null.
    using Maker = NuvraEngine::GameObject* (*)(PooledLoad* load);

    PooledModelLoader() {}
    explicit PooledModelLoader(PooledLoadCallback* callback) : onLoaded(callback) {}

    PooledLoad* Load(int32_t kind, System::Object* request, System::Object* owner, bool visible,
                     NuvraEngine::Vector3 position, NuvraEngine::Quaternion rotation, float valueA = 0.0f,
                     float valueB = 0.0f);
    // Answers the loads queued before it; the number answered.
    int32_t Step();
    void Release();
    int32_t GetPendingCount();

    // Kinds outside 0..kKindCount-1 have no maker; a null maker removes the kind's.
    static void SetMaker(int32_t kind, Maker maker);
    static Maker GetMaker(int32_t kind);

    static void RegisterClass(Runtime::ClassBuilder<PooledModelLoader>& builder);

private:
    System::Collections::Generic::List<PooledLoad*>* Pending();

    PooledLoadCallback* onLoaded = nullptr;
    System::Collections::Generic::List<PooledLoad*>* pending = nullptr;
    // The batch being answered by Step (a Release in a callback drops the rest of it).
    System::Collections::Generic::List<PooledLoad*>* answering = nullptr;

    static inline Maker s_Makers[kKindCount]{};
};
