/*
 * Turns a terrain's splat layers into materials that are ready to draw. The constructor and a
 * change of template pick the shaders and then run Update, which hashes the template, refreshes
 * the pass materials, then the base-map material, and last reports back to the splat database.
 * That order matters, because the base map and the report both ask the pass materials which
 * properties they have. Materials are created on demand and kept between updates, so a new shader
 * takes effect only once Cleanup has dropped them. Terrain data, template and layer textures are
 * held as IDs and resolved when used.
 */
#include "engine/modules/terrain/SplatMaterials.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/TerrainData.h"

#include <algorithm>

namespace Nuvra
{
namespace
{

// Index j means the same layer slot in all five arrays: slot 2 pairs "_Splat2" with "_Normal2",
// "_Specular2", "_Metallic2" and "_Smoothness2".
struct SplatPropertyIDs
{
    int32_t control, specColor, shininess, specularTex, metallicTex, mainTex;
    int32_t splat[4], normal[4], specular[4], metallic[4], smoothness[4];

    SplatPropertyIDs()
    {
        control = ShaderPropertyName::NameToID("_Control");
        specColor = ShaderPropertyName::NameToID("_SpecColor");
        shininess = ShaderPropertyName::NameToID("_Shininess");
        specularTex = ShaderPropertyName::NameToID("_SpecularTex");
        metallicTex = ShaderPropertyName::NameToID("_MetallicTex");
        mainTex = ShaderPropertyName::NameToID("_MainTex");
        for (int j = 0; j < 4; ++j)
        {
            const std::string n = std::to_string(j);
            splat[j] = ShaderPropertyName::NameToID(("_Splat" + n).c_str());
            normal[j] = ShaderPropertyName::NameToID(("_Normal" + n).c_str());
            specular[j] = ShaderPropertyName::NameToID(("_Specular" + n).c_str());
            metallic[j] = ShaderPropertyName::NameToID(("_Metallic" + n).c_str());
            smoothness[j] = ShaderPropertyName::NameToID(("_Smoothness" + n).c_str());
        }
    }
};

const SplatPropertyIDs& Ids()
{
    // Built on the first call, so the names are turned into IDs once and not on each update.
    static const SplatPropertyIDs ids;
    return ids;
}

// A missing mapper or name gives null just as an unknown shader may, so FindShaders needs one
// check for all these cases.
Shader* FindShaderByName(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr && name != nullptr ? mapper->FindShader(name) : nullptr;
}

Material* ResolveMaterial(int32_t id)
{
    return id != 0 ? PPtr<Material>(id).Get() : nullptr;
}

Texture2D* ResolveTexture(int32_t id)
{
    return id != 0 ? PPtr<Texture2D>(id).Get() : nullptr;
}
} // namespace

SplatMaterials::SplatMaterials(int32_t terrainData, int32_t materialTemplate, const char* const* shaderNames,
                               const ColorRGBA32& legacySpecular, float legacyShininess)
    : m_TerrainData(terrainData), m_Template(materialTemplate), m_ShaderNames(shaderNames),
      m_LegacySpecular(legacySpecular), m_LegacyShininess(legacyShininess)
{
    // The shaders must be known first: Update creates materials from m_Shaders and skips a slot
    // whose shader is null.
    FindShaders();
    Update();
}

SplatMaterials::~SplatMaterials()
{
    // The shaders are borrowed, so their pointers are dropped and nothing is destroyed here; the
    // materials belong to this object and go in Cleanup.
    m_Shaders[0] = m_Shaders[1] = m_Shaders[2] = nullptr;
    m_TerrainData = 0;
    m_Template = 0;
    Cleanup();
}

void SplatMaterials::Cleanup()
{
    for (Material*& material : m_Materials)
    {
        DestroySingleObject(material);
        material = nullptr;
    }
    DestroySingleObject(m_BasemapMaterial);
    m_BasemapMaterial = nullptr;
    // Resetting the checksum makes the next Update treat the template as changed, so that the
    // newly created materials receive its properties.
    m_TemplateChecksum = -1;
}

TerrainData* SplatMaterials::ResolveTerrainData() const
{
    return m_TerrainData != 0 ? PPtr<TerrainData>(m_TerrainData).Get()
                              : nullptr;
}

void SplatMaterials::SetTerrainData(int32_t terrainData)
{
    if (terrainData == m_TerrainData)
        return;
    m_TerrainData = terrainData;
    // The shaders do not depend on the terrain data, so the materials stay and have their contents
    // refreshed.
    Update();
}

void SplatMaterials::SetMaterialTemplate(int32_t materialTemplate, const char* const* shaderNames)
{
    // The name table is compared by address, not by its strings, so a caller has to pass the same
    // static array for the same shader set.
    if (materialTemplate == m_Template && shaderNames == m_ShaderNames)
        return;
    m_Template = materialTemplate;
    m_ShaderNames = shaderNames;
    // Update keeps any material that exists, so the ones built on the old shaders have to go
    // before new shaders are looked up.
    Cleanup();
    FindShaders();
    Update();
}

void SplatMaterials::FindShaders()
{
    // These are references into m_Shaders, so the fallback loop below sees and fills the same
    // three slots.
    Shader*& basemap = m_Shaders[0];
    Shader*& firstPass = m_Shaders[1];
    Shader*& addPass = m_Shaders[2];
    Material* templateMaterial = ResolveMaterial(m_Template);
    // With a template its own shader is taken and m_ShaderNames[0] is not tried; a template
    // without a shader ends up with the "Diffuse" fallback.
    firstPass = templateMaterial != nullptr ? templateMaterial->GetShader() : FindShaderByName(m_ShaderNames[0]);
    addPass = basemap = nullptr;
    if (firstPass != nullptr)
    {
        addPass = firstPass->GetDependency("AddPassShader");
        basemap = firstPass->GetDependency("BaseMapShader");
    }
    if (addPass == nullptr)
        addPass = FindShaderByName(m_ShaderNames[1]);
    if (basemap == nullptr)
        basemap = FindShaderByName(m_ShaderNames[2]);
    bool fellBack = false;
    // Each empty slot is filled separately, so one missing shader does not replace the two that
    // were found. If "Diffuse" is missing as well the slot stays null, which the update methods
    // handle.
    for (Shader*& shader : m_Shaders)
        if (shader == nullptr)
        {
            shader = FindShaderByName("Diffuse");
            fellBack = true;
        }
    if (fellBack)
        NUVRA_ERROR_MSG("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse "
                        "shader in Graphics settings.");
}

bool SplatMaterials::AnyMaterialHasProperty(int32_t nameID) const
{
    for (Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(nameID))
            return true;
    return false;
}

// Without a template the checksum is 0. On the first run that differs from -1, yet the pointer
// passed on is null, so nothing is copied and the legacy specular values apply instead. With an
// unchanged template neither happens: the materials keep the properties copied earlier.
void SplatMaterials::Update()
{
    Material* templateMaterial = ResolveMaterial(m_Template);
    const int32_t checksum = templateMaterial != nullptr ? int32_t(templateMaterial->ComputeContentHash()) : 0;
    const bool changed = checksum != m_TemplateChecksum;
    UpdateSplatMaterials(changed ? templateMaterial : nullptr, templateMaterial == nullptr);
    UpdateBasemapMaterial(changed ? templateMaterial : nullptr, templateMaterial == nullptr);
    if (TerrainData* data = ResolveTerrainData())
    {
        // Slot 0 speaks for all four layers of a shader, and one pass material with the property
        // is enough. This has to follow UpdateSplatMaterials, which creates and destroys the
        // materials asked here.
        data->GetSplatDatabase().SetMaterialRequiresSmoothness(AnyMaterialHasProperty(Ids().smoothness[0]));
        data->GetSplatDatabase().SetMaterialRequiresMetallic(AnyMaterialHasProperty(Ids().metallic[0]));
    }
    if (changed)
        m_TemplateChecksum = checksum;
}

void SplatMaterials::UpdateSplatMaterials(Material* changedTemplate, bool noTemplate)
{
    const SplatPropertyIDs& ids = Ids();
    TerrainData* data = ResolveTerrainData();
    // At least one pass is kept even without terrain data or alpha maps: 0 maps give 1 pass, 3
    // give 3, and 10 are cut to 8.
    const int passes = data != nullptr ? std::clamp(data->GetSplatDatabase().GetAlphaTextureCount(), 1, kMaxPasses) : 1;
    for (int i = 0; i < kMaxPasses; ++i)
    {
        Material*& material = m_Materials[i];
        // Slots past the last pass are emptied, so a terrain that loses alpha maps does not go on
        // drawing their layers.
        if (i >= passes)
        {
            DestroySingleObject(material);
            material = nullptr;
            continue;
        }
        if (material == nullptr)
        {
            Shader* shader = i == 0 ? m_Shaders[1] : m_Shaders[2];
            if (shader == nullptr)
                continue; // no material without a shader: this slot draws nothing
            material = Material::CreateMaterial(shader, kTerrainHideFlags);
            if (material == nullptr)
                continue;
            // Slot i is queued i steps after the shader's own queue: from queue q, slots 0, 1 and
            // 2 get q, q + 1 and q + 2, which puts the add passes after the first pass.
            material->SetCustomRenderQueue(material->GetRenderQueue() + i);
        }
        if (changedTemplate != nullptr)
        {
            // The queue is saved and put back around the copy, so the template cannot disturb the
            // order of the passes.
            const int32_t queue = material->GetCustomRenderQueue();
            material->CopyPropertiesFromMaterial(*changedTemplate);
            material->SetCustomRenderQueue(queue);
        }
        if (data != nullptr)
        {
            SplatDatabase& splats = data->GetSplatDatabase();
            if (material->HasProperty(ids.mainTex))
                material->SetTexture(ids.mainTex, splats.GetBasemap());
            // The layer properties are filled only for shaders whose tag declares four splats per
            // pass; others get no more than the base map above.
            if (material->GetTag("SplatCount", false, "") == "4")
            {
                // Pass 0 exists even when there are no alpha maps; its control texture is then
                // null.
                if (material->HasProperty(ids.control))
                    material->SetTexture(ids.control, i < splats.GetAlphaTextureCount() ? splats.GetAlphaTexture(i) : nullptr);
                ShaderKeywordSet keywords = material->GetShaderKeywordSet();
                const int normalKeyword = ShaderKeywords::Create("_TERRAIN_NORMAL_MAP");
                // The keyword is switched off first and on again by any layer with a normal map,
                // so removing the last normal map of a pass clears it.
                keywords.Disable(normalKeyword);
                const Vector3f size = data->GetHeightmap().GetTerrainSize();
                for (int j = 0; j < 4; ++j)
                {
                    // Pass 1, slot 2 is layer 4 * 1 + 2 = 6.
                    const size_t layer = size_t(4 * i + j);
                    if (layer < splats.m_Splats.size())
                    {
                        const SplatPrototype& splat = splats.m_Splats[layer];
                        Texture2D* texture = ResolveTexture(splat.texture);
                        if (material->HasProperty(ids.splat[j]))
                        {
                            material->SetTexture(ids.splat[j], texture);
                            // The scale is the number of tiles across the terrain, and the offset
                            // reduces to tileOffset / tileSize. For a terrain 600 wide with tiles
                            // of 15 and an offset of 3, the scale is 40 and the offset 40 * 3 /
                            // 600 = 0.2 of a tile.
                            const float sx = size.x / splat.tileSize.x, sy = size.z / splat.tileSize.y;
                            material->SetTextureScale(ids.splat[j], sx, sy);
                            material->SetTextureOffset(ids.splat[j], sx * splat.tileOffset.x / size.x,
                                                       sy * splat.tileOffset.y / size.z);
                        }
                        Texture2D* normalMap = ResolveTexture(splat.normalMap);
                        if (material->HasProperty(ids.normal[j]))
                            material->SetTexture(ids.normal[j], normalMap);
                        if (normalMap != nullptr)
                            keywords.Enable(normalKeyword);
                        if (material->HasProperty(ids.specular[j]))
                            material->SetColor(ids.specular[j], ColorRGBAf(splat.specularMetallic.x,
                                                                           splat.specularMetallic.y,
                                                                           splat.specularMetallic.z, 0));
                        // The fourth component of specularMetallic holds the metallic value; the
                        // first three are the specular colour set above.
                        if (material->HasProperty(ids.metallic[j]))
                            material->SetFloat(ids.metallic[j], splat.specularMetallic.w);
                        // A texture format with alpha overrides the layer's smoothness with 1: a
                        // layer set to 0.3 passes 0.3 with an opaque format and 1 with an alpha
                        // one.
                        if (material->HasProperty(ids.smoothness[j]))
                            material->SetFloat(ids.smoothness[j],
                                               texture != nullptr && HasAlphaTextureFormat(texture->GetTextureFormat())
                                                   ? 1.0f
                                                   : splat.smoothness);
                    }
                    else
                    {
                        // Slots without a layer are cleared, or they would still show a layer that
                        // has been removed. With 6 layers, pass 1 fills slots 0 and 1 and clears
                        // the textures of 2 and 3.
                        if (material->HasProperty(ids.splat[j]))
                            material->SetTexture(ids.splat[j], nullptr);
                        if (material->HasProperty(ids.normal[j]))
                            material->SetTexture(ids.normal[j], nullptr);
                        if (material->HasProperty(ids.specular[j]))
                            material->SetColor(ids.specular[j], ColorRGBAf(0, 0, 0, 0));
                        if (material->HasProperty(ids.metallic[j]))
                            material->SetFloat(ids.metallic[j], 0.0f);
                    }
                }
                if (keywords != material->GetShaderKeywordSet())
                    material->SetShaderKeywordSet(keywords);
            }
        }
        else
        {
            // Without terrain data the first pass material survives, so its textures are detached
            // to stop it referring to those of the previous terrain.
            for (int32_t id : {ids.mainTex, ids.control, ids.splat[0], ids.splat[1], ids.splat[2], ids.splat[3],
                               ids.normal[0], ids.normal[1], ids.normal[2], ids.normal[3]})
                if (material->HasProperty(id))
                    material->SetTexture(id, nullptr);
        }
        // The legacy values go on after the other properties, and only without a template, whose
        // own specular settings they would overwrite.
        if (noTemplate)
            SetLegacySpecularProperties(*material);
    }
}

void SplatMaterials::UpdateBasemapMaterial(Material* changedTemplate, bool noTemplate)
{
    const SplatPropertyIDs& ids = Ids();
    TerrainData* data = ResolveTerrainData();
    if (data == nullptr || m_Shaders[0] == nullptr)
    {
        DestroySingleObject(m_BasemapMaterial);
        m_BasemapMaterial = nullptr;
        return;
    }
    if (m_BasemapMaterial == nullptr)
    {
        m_BasemapMaterial = Material::CreateMaterial(m_Shaders[0], kTerrainHideFlags);
        if (m_BasemapMaterial == nullptr)
            return;
    }
    // The pass materials decide which workflow the base map follows, so they must be up to date
    // before this point.
    const int32_t textureName = AnyMaterialHasProperty(ids.metallic[0]) ? ids.metallicTex : ids.specularTex;
    if (changedTemplate != nullptr)
        m_BasemapMaterial->CopyPropertiesFromMaterial(*changedTemplate);
    // Both are set whether the shader declares them or not: the saved entries must exist.
    m_BasemapMaterial->GetSavedProperties().GetOrAddTexEnv(ids.mainTex);
    m_BasemapMaterial->GetSavedProperties().GetOrAddTexEnv(textureName);
    // Set after the template copy, which could otherwise leave the template's own main texture in
    // place of the base map.
    m_BasemapMaterial->SetTexture(ids.mainTex, data->GetSplatDatabase().GetBasemap());
    m_BasemapMaterial->SetTexture(textureName, data->GetSplatDatabase().GetSpecularMetallicBasemap());
    if (noTemplate)
        SetLegacySpecularProperties(*m_BasemapMaterial);
}

void SplatMaterials::SetLegacySpecularProperties(Material& material) const
{
    const SplatPropertyIDs& ids = Ids();
    // Colour bytes become floats from 0 to 1; a channel of 127 gives about 0.498.
    if (material.HasProperty(ids.specColor))
        material.SetColor(ids.specColor, ColorRGBAf(m_LegacySpecular.r / 255.0f, m_LegacySpecular.g / 255.0f,
                                                    m_LegacySpecular.b / 255.0f, m_LegacySpecular.a / 255.0f));
    if (material.HasProperty(ids.shininess))
        material.SetFloat(ids.shininess, m_LegacyShininess);
}

void SplatMaterials::GetSplatMaterials(std::vector<Material*>& out) const
{
    for (Material* material : m_Materials)
    {
        // The list is appended to and not cleared. If slot 2 could not be created, only slots 0
        // and 1 are returned, even when later slots hold materials.
        if (material == nullptr)
            break;
        out.push_back(material);
    }
}
} // namespace Nuvra
