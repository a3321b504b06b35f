// `SplatMaterials`: the materials one terrain draws its surface with: up to eight pass materials
// (one per alpha map, four splat layers each: slot 0 with the first-pass shader, the others with
// the add-pass shader, drawn in slot order through their render queues) and one base-map
// material that draws the pre-blended base map at a distance. It finds its three shaders (from a
// template material's shader and its "AddPassShader" / "BaseMapShader" dependencies, else by
// name, else "Diffuse" with an error), fills the materials from the terrain data's splat layers,
// copies a template material's properties when its checksum changes and tells the splat database
// whether the shaders read metallic and smoothness. Owned by the terrain component while it is
// listed. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"

#include <cstdint>
#include <vector>

class Shader;

namespace Nuvra
{
class Material;
class TerrainData;

class SplatMaterials
{
public:
    static constexpr int kMaxPasses = 8;

    // `shaderNames`: first pass, add pass, base map (not owned, static).
    SplatMaterials(int32_t terrainData, int32_t materialTemplate, const char* const* shaderNames,
                   const ColorRGBA32& legacySpecular, float legacyShininess);
    ~SplatMaterials();
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    void Cleanup();
    void SetTerrainData(int32_t terrainData);
    void SetMaterialTemplate(int32_t materialTemplate, const char* const* shaderNames);
    void Update();
    // Appends the pass materials from slot 0 up to the first empty slot.
    void GetSplatMaterials(std::vector<Material*>& out) const;
    Material* GetBasemapMaterial() const { return m_BasemapMaterial; }
    Shader* GetFirstPassShader() const { return m_Shaders[1]; }
    Shader* GetAddPassShader() const { return m_Shaders[2]; }
    Shader* GetBasemapShader() const { return m_Shaders[0]; }

private:
    void FindShaders();
    void UpdateSplatMaterials(Material* changedTemplate, bool noTemplate);
    void UpdateBasemapMaterial(Material* changedTemplate, bool noTemplate);
    void SetLegacySpecularProperties(Material& material) const;
    bool AnyMaterialHasProperty(int32_t nameID) const;
    TerrainData* ResolveTerrainData() const;

    int32_t m_TerrainData;
    int32_t m_Template;
    int32_t m_TemplateChecksum = -1;
    const char* const* m_ShaderNames;
    ColorRGBA32 m_LegacySpecular;
    float m_LegacyShininess;
    // Base map, first pass, add pass.
    Shader* m_Shaders[3] = {nullptr, nullptr, nullptr};
    Material* m_Materials[kMaxPasses] = {};
    Material* m_BasemapMaterial = nullptr;
};
} // namespace Nuvra
