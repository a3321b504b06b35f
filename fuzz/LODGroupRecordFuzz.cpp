// Opens arbitrary bytes as a serialized file held in memory and reads every LODGroup and
// MeshRenderer object in it through whichever transfer the file calls for, runs the post-load
// hook, registers each group with the LOD group manager (binding the renderers it names), asks
// a camera's selection of it, rebuilds its record, and unregisters it, before and after the
// consistency check. Any crash, sanitizer report or leak is a finding; refused records are the
// expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
bool InitializeLODGroupRecordFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    return true;
}

void Exercise(LODGroup& group)
{
    group.Register();
    LODCameraParameters camera;
    camera.position = Vector3f(0.0f, 0.0f, -5.0f);
    if (LODGroupManager* manager = GetLODGroupManagerPtr())
    {
        LODDataArray data;
        manager->GetCameraLODData(nullptr, camera, 0.1f, data);
        camera.orthographic = true;
        manager->RemoveCamera(nullptr);
        manager->GetCameraLODData(nullptr, camera, 0.1f, data);
        manager->RemoveCamera(nullptr);
    }
    group.TransformChanged(8);
    group.TransformChanged(0);
    group.Unregister();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeLODGroupRecordFuzz();
    (void)initialized;

    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    std::vector<Nuvra::Object*> made;
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (entry.classID != LODGroup::kClassID && entry.classID != MeshRenderer::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            object->OnAfterLoad(kLoadModeFromFile);
            made.push_back(object);
        }
        for (Nuvra::Object* object : made)
        {
            if (object->GetClassID() != LODGroup::kClassID)
                continue;
            LODGroup& group = static_cast<LODGroup&>(*object);
            Exercise(group);
            group.CheckConsistency();
            Exercise(group);
        }
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        DestroySingleObject(*it);
    file->Release();
    return 0;
}
