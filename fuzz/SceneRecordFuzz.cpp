// Opens arbitrary bytes as a serialized file held in memory and reads every SceneSettings,
// Skybox, Camera, Light and RenderSettings object in it through whichever transfer the file calls for, runs the post-load hook and
// the consistency check on the null device, asks the loaded record what the engine asks of it
// and writes it back and reads that again. Any crash, sanitizer report or leak is a finding;
// refused records are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/effects/Skybox.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool InitializeSceneRecordFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    return true;
}

bool IsFuzzedClass(int32_t classID)
{
    return classID == Nuvra::SceneSettings::kClassID || classID == Nuvra::Skybox::kClassID ||
           classID == Nuvra::Camera::kClassID || classID == Light::kClassID ||
           classID == Nuvra::RenderSettings::kClassID;
}

size_t Exercise(Nuvra::Object& object)
{
    switch (object.GetClassID())
    {
    case Nuvra::SceneSettings::kClassID:
    {
        const auto& settings = static_cast<Nuvra::SceneSettings&>(object);
        return settings.GetPVSObjectsArray().size() + settings.GetPVSPortalsArray().size() +
               (settings.HasOcclusionData() ? 1 : 0);
    }
    case Nuvra::Skybox::kClassID:
        return static_cast<Nuvra::Skybox&>(object).GetMaterial() != nullptr ? 1 : 0;
    case Nuvra::Camera::kClassID:
    {
        const auto& camera = static_cast<Nuvra::Camera&>(object);
        Vector3f screen;
        camera.WorldToScreenPoint(Vector3f(1.0f, 2.0f, 3.0f), screen);
        return (camera.IsValidToRender() ? 1 : 0) + size_t(camera.GetPixelRect().width > 0.0f) +
               size_t(camera.GetWorldToClipMatrix()[0] != 0.0f) + size_t(camera.CalculateRenderingPath() + 1);
    }
    case Light::kClassID:
    {
        auto& light = static_cast<Light&>(static_cast<Nuvra::Behaviour&>(object));
        Matrix4x4f lightMatrix;
        light.UpdateVertexLightData();
        return size_t(light.IsUsableForCamera(~0u)) + size_t(light.GetImportance() > 0.0f) +
               size_t(light.ComputeLightMatrix(light.GetWorldToLocalMatrix(), lightMatrix)) +
               size_t(light.GetEffectiveLightmapping());
    }
    case Nuvra::RenderSettings::kClassID:
    {
        auto& settings = static_cast<Nuvra::RenderSettings&>(object);
        settings.UpdateAmbientProbe();
        settings.ApplyFog();
        settings.ApplyAmbientToShaders();
        return size_t(settings.GetAmbientProbe()[0] != 0.0f) + size_t(settings.CalcFogFactor(10.0f) > 0.5f) +
               size_t(settings.GetLightModelAmbient().a > 0.0f);
    }
    default:
        return 0;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeSceneRecordFuzz();
    (void)initialized;

    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (!IsFuzzedClass(entry.classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            object->OnAfterLoad(kLoadModeFromFile);
            Exercise(*object);
            object->CheckConsistency();
            Exercise(*object);
            // What was read writes back and reads again.
            DynamicArray<uint8_t> bytes;
            if (WriteObjectToBuffer(*object, bytes, 0))
                ReadObjectFromBuffer(*object, bytes, 0);
            Exercise(*object);
            DestroySingleObject(object);
        }
    }
    file->Release();
    return 0;
}
