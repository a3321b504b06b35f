// Test environment of the particles module: a job scheduler without workers, the core, graphics
// and particle classes, the message registry, a time manager on a fake clock and the world
// marked as playing. `ParticleTestScene` makes game objects with particle systems and destroys
// them at the end; it steps nothing by itself.
#pragma once

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/terrain/wind/WindZone.h"
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include <cmath>
#include <vector>

inline void EnsureParticleTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    // The particle classes join the physics test environment's registration (which initialises
    // the class registry, the message registry and the fake clock, and starts the kit).
    RegisterParticlesClassCallbacks();
    EnsurePhysicsTestEnvironment();
    ParticleSystem::InitializeClass();
    // The rebuild takes only the handlers registered since the last one: the listener's again.
    PhysicsListener::RegisterMessages();
    BuildMessageMasks();
    SetIsWorldPlaying(true);
}

class ParticleTestScene
{
public:
    ParticleTestScene() { EnsureParticleTestEnvironment(); }
    ~ParticleTestScene()
    {
        ParticleSystem::SyncJobs();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
    }

    Nuvra::GameObject& MakeGameObject(const char* name, const Vector3f& position = Vector3f(0, 0, 0),
                                      Nuvra::GameObject* parent = nullptr)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        if (parent != nullptr)
            go->GetTransform().SetParent(parent->GetTransformPtr());
        go->GetTransform().SetPosition(position);
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    template <class T>
    T& Add(Nuvra::GameObject& go)
    {
        return *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    }
    // A system on a new game object, stopped, with the given seed, no shape and no emission, so a
    // test turns on what it checks.
    ParticleSystem& MakeSystem(const char* name, uint32_t seed = 7, const Vector3f& position = Vector3f(0, 0, 0),
                               Nuvra::GameObject* parent = nullptr)
    {
        Nuvra::GameObject& go = MakeGameObject(name, position, parent);
        ParticleSystem& system = Add<ParticleSystem>(go);
        system.GetSettings().randomSeed = seed;
        system.shape.enabled = false;
        system.emission.enabled = false;
        system.Stop();
        system.Clear(false);
        system.initial.ResetSeed(system.GetSettings());
        system.shape.ResetSeed(system.GetSettings());
        return system;
    }
    // One frame of one system on the calling thread, as the frame update does it.
    static void Step(ParticleSystem& system, float frameTime)
    {
        system.GetState().deferSubEmission = false;
        system.PreUpdate(false, frameTime);
        system.Update(system.GetBuffer(), false, false, system.collisionBudget, frameTime);
        system.FinishUpdate();
    }
    void Track(Nuvra::Object& object) { m_Objects.push_back(object.GetInstanceID()); }

private:
    std::vector<int32_t> m_Objects;
};

// Emits n particles at once through a burst at time 0 on the next step.
inline void AddBurst(ParticleSystem& system, uint16_t count)
{
    system.emission.enabled = true;
    system.emission.rate.SetScalar(0.0f);
    system.emission.m_BurstCount = 1;
    system.emission.burstTimes[0] = 0.0f;
    system.emission.burstCounts[0] = count;
}

inline bool Near(const Vector3f& a, const Vector3f& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

#include "engine/core/Containers/DynamicArray.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"

#include <cstring>
#include <functional>

// The object's streamed form, or that of what `fields` visits.
inline std::vector<uint8_t> WriteStreamed(const std::function<void(Transfer&)>& fields)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferNoFlags);
    writer.GetCursor().Begin(sink);
    fields(writer);
    writer.GetCursor().CompleteWriting();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline void ReadStreamed(const std::vector<uint8_t>& bytes, const std::function<void(Transfer&)>& fields,
                         bool swapped = false)
{
    MemoryCacheReader reader(bytes.data(), bytes.size());
    if (swapped)
    {
        SwappedStreamReadTransfer transfer(kTransferSwapBytes);
        transfer.GetCursor().Begin(reader, 0, bytes.size());
        fields(transfer);
        transfer.GetCursor().End();
        return;
    }
    StreamReadTransfer transfer(kTransferNoFlags);
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    fields(transfer);
    transfer.GetCursor().End();
}

inline void PatchFloatAt(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    std::memcpy(&bytes[offset], &value, 4);
}
inline void PatchIntAt(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    std::memcpy(&bytes[offset], &value, 4);
}

// Appends one particle with the given state to the system's buffer; its index.
inline size_t Spawn(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity, float lifetime = 10.0f,
                    float age = 0.0f, uint32_t seed = 1)
{
    ParticleBuffer& buffer = system.GetBuffer();
    const size_t i = buffer.GetCount();
    buffer.SetCount(i + 1);
    buffer.position[i] = position;
    buffer.velocity[i] = velocity;
    buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
    buffer.rotation[i] = 0;
    if (buffer.HasAngularVelocity())
        buffer.angularVelocity[i] = 0;
    if (buffer.HasAxisOfRotation())
        buffer.axisOfRotation[i] = Vector3f(0, 0, 1);
    buffer.size[i] = 1;
    buffer.color[i] = 0xFFFFFFFFu;
    buffer.randomSeed[i] = seed;
    buffer.age[i] = age;
    buffer.invStartLifetime[i] = 1.0f / lifetime;
    return i;
}

inline Quaternionf AboutAxis(const Vector3f& axis, float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    const Vector3f a = axis * std::sin(half);
    return Quaternionf(a.x, a.y, a.z, std::cos(half));
}
