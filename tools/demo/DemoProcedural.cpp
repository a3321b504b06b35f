// The demo writer's procedural material on the lit cube (see DemoProcedural.h).
#include "tools/demo/DemoProcedural.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "tools/procedural/ProceduralWriter.h"

#include <cstring>

// The shader must already exist, since it is looked up by instance ID; the package, texture and
// material are made here. They refer to one another by instance ID, and the cube's renderer is
// changed only at the end, once the material is complete.
bool AddDemoProcedural(const std::function<Nuvra::Object*(int32_t)>& make, int32_t standardShaderID,
                       const std::vector<Nuvra::Object*>& scene, std::vector<Nuvra::Object*>& assets,
                       std::string& error)
{
    MeshRenderer* cubeRenderer = nullptr;
    for (Nuvra::Object* object : scene)
        if (object->GetClassID() == MeshRenderer::kClassID)
        {
            auto* renderer = static_cast<MeshRenderer*>(object);
            Nuvra::GameObject* holder = renderer->GetGameObjectPtr();
            // The search does not stop at a match, so with several renderers on objects named
            // "Cube" the last one in the list gets the material.
            if (holder != nullptr && std::strcmp(holder->GetName(), "Cube") == 0)
                cubeRenderer = renderer;
        }
    // The checked cast gives null both for an ID without an object and for an object that is not a
    // shader, and both end in the error below.
    auto* standard = dynamic_cast<Shader*>(Nuvra::Object::IDToPointer(standardShaderID));
    auto* archive = static_cast<Nuvra::SubstanceArchive*>(make(Nuvra::SubstanceArchive::kClassID));
    auto* texture = static_cast<Nuvra::ProceduralTexture*>(make(Nuvra::ProceduralTexture::kClassID));
    auto* material = static_cast<Nuvra::ProceduralMaterial*>(make(Nuvra::ProceduralMaterial::kClassID));
    if (cubeRenderer == nullptr || standard == nullptr || archive == nullptr || texture == nullptr ||
        material == nullptr)
    {
        error = "cannot make the cube's procedural material";
        return false;
    }
    archive->SetName("Demo Procedural Package");
    archive->GetData()->packageData = ProceduralWriter::DemoCubePackage();

    texture->SetName("Demo Procedural Albedo");
    Nuvra::SubstanceOutput& output = texture->GetOutput();
    output.format = 1; // RAW: RGBA32 pixels
    output.mipmaps = 1;
    // The output's ID sits in the upper 32 bits. An ID of 5 would become 5 * 4294967296 =
    // 21474836480. The widening cast comes before the shift so that the bits are not lost in a
    // narrower type.
    output.substanceTextureUID = uint64_t(ProceduralWriter::kBlendUID) << 32;
    output.type = int32_t(ProceduralWriter::kBlendUID);
    texture->SetSubstanceMaterialID(material->GetInstanceID());

    material->SetName("Demo Procedural");
    material->SetShader(standard);
    NuvraPropertySheet& values = material->GetSavedProperties();
    values.m_Colors[ShaderPropertyName::NameToID("_Color")] = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    values.GetOrAddTexEnv(ShaderPropertyName::NameToID("_MainTex")).m_Texture = texture->GetInstanceID();
    // The demo package's inputs, as the procedural writer's materials list them.
    ProceduralWriter::MaterialRecipe recipe;
    // A second material is made only as a source for the input list. The list has to be copied
    // before that material is destroyed.
    Nuvra::ProceduralMaterial* inputs = ProceduralWriter::CreateMaterial(recipe);
    Nuvra::ProceduralMaterialData& data = material->GetData();
    data.inputs = inputs->GetData().inputs;
    DestroySingleObject(inputs);
    data.loadingBehavior = 4;
    data.prototypeName = "Demo Procedural";
    // A fixed value of exactly 16 bytes, 15 characters and a final 1, with no terminating zero;
    // the copy takes its length from this array.
    static const char kHash[16] = {'N', 'u', 'v', 'r', 'a', ' ', 'd', 'e', 'm', 'o', ' ', 'c', 'u', 'b', 'e', 1};
    std::memcpy(data.hash.bytes, kHash, sizeof(kHash));
    material->SetSubstancePackageID(archive->GetInstanceID());
    material->GetTextures() = {texture->GetInstanceID()};
    cubeRenderer->SetMaterial(material->GetInstanceID(), 0);
    // This replaces whatever the caller's list held. On failure the list is left as it was.
    assets = {material, texture, archive};
    return true;
}
