// Opens arbitrary bytes as a serialized file held in memory and reads every ParticleSystem,
// ParticleSystemRenderer and WindZone record in it through whichever transfer the file calls for.
// Each is woken on a fresh game object of its own (a renderer beside the system read before it
// when there is one), then every system takes 60 steps of 1/60 s on this thread, is drawn into
// render data and everything is destroyed. Any crash, sanitizer report or leak is a finding;
// refused and clamped records are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/particles/ParticleRenderArrays.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/terrain/wind/WindZone.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
bool InitializeParticleFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterParticlesClassCallbacks();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    ParticleSystem::InitializeClass();
    BuildMessageMasks();
    SetIsWorldPlaying(true);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeParticleFuzz();
    (void)initialized;

    std::vector<int32_t> made;
    std::vector<ParticleSystem*> systems;
    Nuvra::GameObject* lastSystemObject = nullptr;
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            const int32_t classID = entry.classID;
            if (classID != ParticleSystem::kClassID && classID != ParticleSystemRenderer::kClassID &&
                classID != WindZone::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            auto* component = static_cast<Nuvra::Component*>(object);
            Nuvra::GameObject* go = nullptr;
            if (classID == ParticleSystemRenderer::kClassID && lastSystemObject != nullptr &&
                lastSystemObject->QueryComponentByClassID(ParticleSystemRenderer::kClassID) == nullptr)
                go = lastSystemObject;
            if (go == nullptr)
            {
                go = CreateGameObjectWithHideFlags("Fuzz", true, 0, nullptr);
                AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
                made.push_back(go->GetInstanceID());
            }
            go->AddComponentInternal(*component);
            if (classID == ParticleSystem::kClassID)
            {
                systems.push_back(static_cast<ParticleSystem*>(component));
                lastSystemObject = go;
            }
        }
    }
    file->Release();
    for (ParticleSystem* system : systems)
        system->Play();
    for (int step = 0; step < 60; ++step)
        for (ParticleSystem* system : systems)
        {
            system->GetState().deferSubEmission = false;
            system->PreUpdate(false, 1.0f / 60.0f);
            system->Update(system->GetBuffer(), false, false, 64, 1.0f / 60.0f);
            system->FinishUpdate();
        }
    for (ParticleSystem* system : systems)
    {
        ParticleRenderArrays arrays;
        arrays.Resize(system->GetParticleCount());
        system->UpdateRenderData(system->GetBuffer(), arrays, 0, system->GetParticleCount());
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
            DestroyObjectHighLevel(object, true);
    ParticleSystem::SyncJobs();
    return 0;
}
