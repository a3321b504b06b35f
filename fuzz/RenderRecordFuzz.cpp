// Opens arbitrary bytes as a serialized file held in memory and reads every Shader, Material,
// ShaderVariantCollection, ComputeShader, ScriptMapper, MeshFilter and MeshRenderer object in it
// through whichever transfer the file calls for, runs the post-load hook on the null device and
// asks the loaded record what the engine asks of it (a shader's runtime shader, a material's
// passes, a renderer's subsets and bounds), before and after the consistency check. Any crash,
// sanitizer report or leak is a finding; refused records are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/ComputeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool InitializeRenderRecordFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    return true;
}

bool IsFuzzedClass(int32_t classID)
{
    switch (classID)
    {
    case Shader::kClassID:
    case Nuvra::Material::kClassID:
    case Nuvra::ShaderVariantCollection::kClassID:
    case Nuvra::ComputeShader::kClassID:
    case ScriptMapper::kClassID:
    case MeshFilter::kClassID:
    case MeshRenderer::kClassID:
        return true;
    default:
        return false;
    }
}

void Exercise(Nuvra::Object& object)
{
    switch (object.GetClassID())
    {
    case Shader::kClassID:
        static_cast<Shader&>(object).GetRuntimeShader();
        break;
    case Nuvra::Material::kClassID:
        static_cast<Nuvra::Material&>(object).GetPassCount();
        break;
    case MeshRenderer::kClassID:
    {
        auto& renderer = static_cast<MeshRenderer&>(object);
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
            renderer.GetSubsetIndex(slot);
        AABB bounds;
        renderer.GetWorldAABB(bounds);
        renderer.SetMaterialCount(renderer.GetMaterialCount() + 1);
        renderer.BoundsChanged();
        renderer.GetWorldAABB(bounds);
        break;
    }
    case MeshFilter::kClassID:
        static_cast<MeshFilter&>(object).AssignMeshToRenderers();
        break;
    default:
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeRenderRecordFuzz();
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
            // Before and after the repairs of the consistency check.
            Exercise(*object);
            object->CheckConsistency();
            Exercise(*object);
            DestroySingleObject(object);
        }
    }
    file->Release();
    return 0;
}
