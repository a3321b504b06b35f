// Opens arbitrary bytes as a serialized file held in memory and reads every legacy particle
// record in it (ellipsoid and mesh emitters, animators, renderers, world colliders) through
// whichever transfer the file calls for, each woken on the game object of the emitter read before
// it (a fresh one for each emitter), and every projector, flare asset, lens flare and halo record
// (the components each on a game object of their own, checked and woken as a load does). Then 30
// frames of 1/60 s: the frame pass over the emitters, each renderer's update, bounds and draw on
// the null device; the flares' visibility for a camera with a flare layer and each flare asset's
// quads for its entries; the halos' strip; each projector's matrices and draw for an empty cull.
// Everything is destroyed. Any crash, sanitizer report or leak is a finding; refused and clamped
// records are the expected outcome.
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
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/FlareLayer.h"
#include "engine/gfx/lighting/FlareManager.h"
#include "engine/gfx/lighting/Halo.h"
#include "engine/gfx/lighting/HaloManager.h"
#include "engine/gfx/lighting/LensFlare.h"
#include "engine/gfx/lighting/Projector.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <algorithm>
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
    Halo::InitializeClass();
    LensFlare::InitializeClass();
    Projector::InitializeClass();
    BuildMessageMasks();
    CreateNullGfxDevice();
    CreateHaloManager();
    SetIsWorldPlaying(true);
    return true;
}

bool IsLegacyClass(int32_t classID)
{
    return classID == EllipsoidParticleEmitter::kClassID || classID == MeshParticleEmitter::kClassID ||
           classID == ParticleAnimator::kClassID || classID == ParticleRenderer::kClassID ||
           classID == WorldParticleCollider::kClassID;
}

bool IsSceneEffectClass(int32_t classID)
{
    return classID == Projector::kClassID || classID == Flare::kClassID || classID == LensFlare::kClassID ||
           classID == Halo::kClassID;
}

Nuvra::GameObject* MakeFuzzObject(std::vector<int32_t>& made)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Fuzz", true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    made.push_back(go->GetInstanceID());
    return go;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeLegacyEffectFuzz();
    (void)initialized;

    ResetLegacyRandoms();
    std::vector<int32_t> made;
    std::vector<ParticleRenderer*> renderers;
    std::vector<Flare*> flares;
    std::vector<Projector*> projectors;
    Nuvra::GameObject* current = nullptr;
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            const int32_t classID = entry.classID;
            if (IsSceneEffectClass(classID))
            {
                Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
                if (object == nullptr)
                    continue;
                file->ReadObject(pathID, 1, false, *object);
                object->CheckConsistency();
                if (classID == Flare::kClassID)
                {
                    made.push_back(object->GetInstanceID());
                    object->OnAfterLoad(0);
                    flares.push_back(static_cast<Flare*>(object));
                    continue;
                }
                auto* component = static_cast<Nuvra::Component*>(object);
                MakeFuzzObject(made)->AddComponentInternal(*component);
                component->OnAfterLoad(0);
                if (classID == Projector::kClassID)
                    projectors.push_back(static_cast<Projector*>(component));
                continue;
            }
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
                current = MakeFuzzObject(made);
            current->AddComponentInternal(*component);
            component->OnAfterLoad(0);
            if (classID == ParticleRenderer::kClassID)
                renderers.push_back(static_cast<ParticleRenderer*>(component));
        }
    }
    file->Release();
    const ChannelMap channels;
    // The viewer: a camera with a flare layer, drawing into a surface of 64 x 64.
    Nuvra::GameObject* eye = MakeFuzzObject(made);
    auto* camera =
        static_cast<Nuvra::Camera*>(AddComponentWithClassID(*eye, Nuvra::Camera::kClassID, nullptr, nullptr, nullptr));
    RenderSurfaceBase surface;
    RenderSurfaceBase depth;
    surface.width = surface.height = 64;
    RenderSurfaceBase* color = &surface;
    camera->SetTargetBuffers(nullptr, 1, &color, &depth, nullptr);
    AddComponentWithClassID(*eye, FlareLayer::kClassID, nullptr, nullptr, nullptr);
    Nuvra::GetRenderManager().SetCurrentCamera(camera);
    const CullResults emptyCull;
    std::vector<FlareVertex> flareQuads;
    std::vector<HaloVertex> haloStrip;
    for (int frame = 0; frame < 30; ++frame)
    {
        UpdateLegacyParticleSystems(1.0f / 60.0f);
        for (ParticleRenderer* renderer : renderers)
        {
            renderer->UpdateRenderer();
            renderer->UpdateLocalAABB();
            renderer->Render(0, channels);
        }
        GetFlareManager().Update();
        for (Flare* flare : flares)
        {
            flareQuads.resize(4 * std::min<size_t>(flare->m_Elements.size(), 65535 / 4));
            for (const FlareEntry& entry : GetFlareManager().GetEntries())
                if (entry.used && entry.flare == flare->GetInstanceID())
                    flare->BuildGeometry(camera->GetWorldToCameraMatrix().MultiplyPoint3(entry.position), entry.color,
                                         entry.brightness, flareQuads.data());
            flare->Render(Vector3f(0.1f, 0.2f, -3.0f), ColorRGBAf(1, 1, 1, 1), channels, 1.0f);
        }
        HaloManager& halos = *GetHaloManager();
        haloStrip.resize(HaloManager::kVerticesPerHalo * std::min(halos.GetEntries().size(), HaloManager::kMaxDrawnHalos));
        halos.BuildGeometry(camera->GetWorldToCameraMatrix(), camera->GetCullingMask(), haloStrip.data());
        for (Projector* projector : projectors)
        {
            projector->CalculateMatrices();
            projector->RenderRenderable(projector->CalculateRenderQueue(), *camera, &emptyCull,
                                        GetGlobalShaderState().GetGlobalProperties());
        }
    }
    Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
            DestroyObjectHighLevel(object, true);
    return 0;
}
