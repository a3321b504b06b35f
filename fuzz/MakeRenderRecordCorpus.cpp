// Writes the seed corpus of fuzz_render_record into the folder given as the only argument:
// builder-made files holding one record of each fuzzed class (a shader of our own with its text,
// a material of it, a variant collection, a compute shader, a shader name map naming the shader,
// a mesh filter and a mesh renderer with two material slots, static-batch subsets and lightmap
// values), stored little-endian with type trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/ComputeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "tools/builtin/BuiltinShaderTexts.h"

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

    Shader* shader = Make<Shader>(kMemShader);
    const char* text = FindBuiltinShaderText("Standard.shader");
    if (text == nullptr)
        return 1;
    shader->SetScript(EngineString(text));
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    auto* collection = Make<Nuvra::ShaderVariantCollection>(kMemShader);
    auto* compute = Make<Nuvra::ComputeShader>(kMemShader);
    ScriptMapper* mapper = Make<ScriptMapper>(kMemBaseObject);
    mapper->AddShader(shader->GetInstanceID(), "Standard");
    MeshFilter* filter = Make<MeshFilter>(kMemRenderer);
    MeshRenderer* renderer = Make<MeshRenderer>(kMemRenderer);
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    renderer->SetSubsetIndex(0, 0);
    renderer->SetSubsetIndex(1, 5);
    renderer->SetLightmapIndex(3, 0);
    renderer->SetLightmapST(0, Vector4f(0.5f, 0.5f, 0.25f, 0.0f));
    renderer->SetSortingOrder(-7);

    return WriteRecordSeedFiles(argv[1], {shader, material, collection, compute, mapper, filter, renderer});
}
