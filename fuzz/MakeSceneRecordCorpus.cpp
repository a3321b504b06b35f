// Writes the seed corpus of fuzz_scene_record into the folder given as the only argument:
// builder-made files holding a scene settings record (an occlusion blob of five bytes, two
// renderer entries and a portal), a skybox naming a material, a camera, a spot light and render
// settings with values to clamp, stored little-endian with type
// trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/effects/Skybox.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"

#include <cstdio>

namespace
{
template <class T>
T* Make(MemLabel label)
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();

    auto* settings = Make<Nuvra::SceneSettings>(kMemBaseObject);
    auto* skybox = Make<Nuvra::Skybox>(kMemBaseObject);
    Nuvra::Material* material = Nuvra::Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemBaseObject);
    skybox->SetMaterial(material);
    settings->GetPVSObjectsArray().PushBack(skybox->GetInstanceID());
    settings->GetPVSObjectsArray().PushBack(0);
    settings->GetPVSPortalsArray().PushBack(material->GetInstanceID());
    // A camera whose stored values the consistency check clamps.
    auto* camera = Make<Nuvra::Camera>(kMemBaseObject);
    camera->SetRenderingPath(7);
    camera->SetNear(0.001f);
    camera->SetFar(0.005f);
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 1.0f, 1.0f));
    // A spot light and render settings whose stored values the consistency checks clamp.
    auto* light = static_cast<Light*>(
        static_cast<Nuvra::Behaviour*>(Nuvra::Object::Produce(Light::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    light->SetType(kLightSpot);
    light->SetSpotAngle(200.0f);
    light->SetLightmapping(3);
    light->SetShadowType(1);
    auto* renderSettings = Make<Nuvra::RenderSettings>(kMemBaseObject);
    renderSettings->SetUseFog(true);
    renderSettings->m_FogMode = Nuvra::RenderSettings::kFogLinear;
    renderSettings->m_LinearFogStart = 50.0f;
    renderSettings->m_LinearFogEnd = 20.0f;
    renderSettings->m_ReflectionBounces = 9;

    return WriteRecordSeedFiles(argv[1], {settings, skybox, material, camera, light, renderSettings});
}
