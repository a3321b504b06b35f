// Opens arbitrary bytes as a serialized file held in memory and reads every legacy particle
// record in it (ellipsoid and mesh emitters, animators, renderers, world colliders) through
// whichever transfer the file calls for, each woken on the game object of the emitter read before
// it (a fresh one for each emitter). Then 30 frames of 1/60 s: the frame pass over the emitters,
// each renderer's update, bounds and draw on the null device; everything is destroyed. Any crash,
// sanitizer report or leak is a finding; refused and clamped records are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
bool InitializeLegacyEffectFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterParticlesClassCallbacks();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    BuildMessageMasks();
    CreateNullGfxDevice();
    SetIsWorldPlaying(true);
    return true;
}

bool IsLegacyClass(int32_t classID)
{
    return classID == EllipsoidParticleEmitter::kClassID || classID == MeshParticleEmitter::kClassID ||
           classID == ParticleAnimator::kClassID || classID == ParticleRenderer::kClassID ||
           classID == WorldParticleCollider::kClassID;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeLegacyEffectFuzz();
    (void)initialized;

    ResetLegacyRandoms();
    std::vector<int32_t> made;
    std::vector<ParticleRenderer*> renderers;
    Nuvra::GameObject* current = nullptr;
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            const int32_t classID = entry.classID;
            if (!IsLegacyClass(classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            auto* component = static_cast<Nuvra::Component*>(object);
            const bool emitter = classID == EllipsoidParticleEmitter::kClassID || classID == MeshParticleEmitter::kClassID;
            // One component of a class per game object.
            if (current == nullptr || emitter || current->QueryComponentByClassID(classID) != nullptr)
            {
                current = CreateGameObjectWithHideFlags("Fuzz", true, 0, nullptr);
                AddComponentWithClassID(*current, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
                made.push_back(current->GetInstanceID());
            }
            current->AddComponentInternal(*component);
            component->OnAfterLoad(0);
            if (classID == ParticleRenderer::kClassID)
                renderers.push_back(static_cast<ParticleRenderer*>(component));
        }
    }
    file->Release();
    const ChannelMap channels;
    for (int frame = 0; frame < 30; ++frame)
    {
        UpdateLegacyParticleSystems(1.0f / 60.0f);
        for (ParticleRenderer* renderer : renderers)
        {
            renderer->UpdateRenderer();
            renderer->UpdateLocalAABB();
            renderer->Render(0, channels);
        }
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
            DestroyObjectHighLevel(object, true);
    return 0;
}
