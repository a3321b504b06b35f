// SceneActorRecord: one actor of messages 2/3 and 2/4 as the handlers read it: id, name, a value
// not used here, x, z, title id, the three body codes, title text and two 16-bit values.
//
// BodyLoader: the scene actor manager's loader of actor bodies. Request queues a body request
// (info, visibility, fixed-spawn flag, actor id, position, rotation); the manager's frame step
// (Step) takes one body for each request queued before it (from the body pool, ActorViewPool, or a
// new ActorBody::CreateObject when the pool is gone; the info set, the collider sized for it, the
// head anchor made, placed at the position on the ground with the rotation, shown as asked) and
// starts its model load (ActorBody::LoadModel: collider, model, head label, move speed). Each load
// result goes to the completion callback once its load ended, in request order (at once when
// nothing had to be waited for); a load that did not complete hands nothing on, its body going
// back. Reset drops the queued requests and gives the bodies still loading back to the pool.
// Managed objects; main thread.
#pragma once

#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class ActorBody;
class ActorInfo;
class CoroutineEx;
enum class RoutineEndReason : int32_t;

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class SceneActorRecord final : public System::Object
{
public:
    SceneActorRecord() {}
    uint32_t Id = 0;
    System::String* Name = nullptr;
    int32_t Unused = 0;
    float X = 0.0f;
    float Z = 0.0f;
    int32_t TitleId = 0;
    System::ArrayOf<uint32_t>* BodyCodes = nullptr;
    System::String* Title = nullptr;
    uint16_t ValueA = 0;
    uint16_t ValueB = 0;

    static void RegisterClass(Runtime::ClassBuilder<SceneActorRecord>& builder);
};

class BodyLoadResult final : public System::Object
{
public:
    BodyLoadResult() {}
    ActorInfo* Info = nullptr;
    bool Visible = true;
    ActorBody* Body = nullptr;
    bool FixedSpawn = false;
    uint32_t ActorId = 0;
    NuvraEngine::Vector3 Position{};
    NuvraEngine::Quaternion Rotation{0, 0, 0, 1};
    // The body's model load has ended.
    bool Loaded = false;

    static void RegisterClass(Runtime::ClassBuilder<BodyLoadResult>& builder);
};

// void (BodyLoadResult result).
class BodyLoadedCallback final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<BodyLoadedCallback>&) {}
};

class BodyLoader final : public System::Object
{
public:
    BodyLoader() {}
    explicit BodyLoader(BodyLoadedCallback* callback) : onLoaded(callback) {}

    void Request(int32_t kind, ActorInfo* info, bool visible, int32_t unused, bool fixedSpawn, uint32_t actorId,
                 NuvraEngine::Vector3 position, NuvraEngine::Quaternion rotation);
    // Answers the requests queued before it; the number answered.
    int32_t Step();
    void Reset();
    // Bodies whose result is not handed on yet (their load, or one before it, under way).
    int32_t GetLoadingCount();

    static void RegisterClass(Runtime::ClassBuilder<BodyLoader>& builder);

private:
    System::Collections::Generic::List<BodyLoadResult*>* Queue();
    System::Collections::Generic::List<BodyLoadResult*>* Loading();
    void OnModelLoaded(CoroutineEx* record, RoutineEndReason reason);

    BodyLoadedCallback* onLoaded = nullptr;
    System::Collections::Generic::List<BodyLoadResult*>* queued = nullptr;
    System::Collections::Generic::List<BodyLoadResult*>* loading = nullptr;
};
