/*
 * Gives the terrain data a grass layer and two trees, and builds the objects they need along with
 * a wind zone. Everything is made and checked before the data or the scene list is touched, so a
 * failure leaves both as they were. Each prototype is added ahead of the layer or instances that
 * refer to it by the returned index. The terrain data and the leaves shader come from the caller
 * and are not appended to the scene.
 */
#include "tools/demo/DemoTrees.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/DetailDatabase.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/wind/WindZone.h"
#include "tools/terrain/TerrainFixtures.h"

bool AddDemoTrees(const std::function<Nuvra::Object*(int32_t)>& make, Nuvra::TerrainData& data,
                  int32_t leavesShader, std::vector<Nuvra::Object*>& scene, std::string& error)
{
    auto* blades = static_cast<Nuvra::Texture2D*>(make(Nuvra::Texture2D::kClassID));
    auto* mesh = static_cast<Mesh*>(make(Mesh::kClassID));
    auto* leaves = static_cast<Nuvra::Material*>(make(Nuvra::Material::kClassID));
    auto* prefab = static_cast<Nuvra::GameObject*>(make(Nuvra::GameObject::kClassID));
    auto* prefabTransform = static_cast<Nuvra::Transform*>(make(Nuvra::Transform::kClassID));
    auto* filter = static_cast<MeshFilter*>(make(MeshFilter::kClassID));
    auto* renderer = static_cast<MeshRenderer*>(make(MeshRenderer::kClassID));
    auto* wind = static_cast<Nuvra::GameObject*>(make(Nuvra::GameObject::kClassID));
    auto* windTransform = static_cast<Nuvra::Transform*>(make(Nuvra::Transform::kClassID));
    auto* zone = static_cast<WindZone*>(make(WindZone::kClassID));
    auto* shader = PPtr<Shader>(leavesShader).Get();
    // InitTexture runs only on a texture that was made, and the chain stops at the first failure.
    if (blades == nullptr || !blades->InitTexture(4, 4, 4, true) || mesh == nullptr || leaves == nullptr ||
        prefab == nullptr || prefabTransform == nullptr || filter == nullptr || renderer == nullptr ||
        wind == nullptr || windTransform == nullptr || zone == nullptr || shader == nullptr)
    {
        error = "cannot make the demo trees";
        return false;
    }
    // One colour for each of the 4 x 4 pixels.
    const std::vector<ColorRGBA32> bladeColors(16, ColorRGBA32(150, 215, 95, 255));
    blades->SetPixels32(0, bladeColors.data(), int(bladeColors.size()));
    blades->Apply(true, false);
    blades->SetName("Demo Grass");
    // Tufts in the far right quarter of the 16 x 16 detail cells (half a unit each): the waving
    // grass and the swaying trees keep to the right of the frame, away from what the player's
    // frame comparisons read.
    const int grass = Nuvra::Tools::AddDetailTexturePrototype(data, blades, Nuvra::kDetailGrass, 0.2f, 0.3f, 0.25f, 0.4f);
    // z * 3 is a multiple of 3, so x alone decides which columns pass: 12 and 15, in rows 9 to 15.
    // Cell (12, 9) gives 87 % 3 = 0 and gets a tuft, (13, 9) gives 92 % 3 = 2 and gets none.
    // Column 12 starts at 12 * 0.5 - 4 = 2 in world x.
    Nuvra::Tools::SetDetailLayer(data, 2, 8, grass,
                                 [](int x, int z) { return x >= 12 && z >= 9 && (x * 5 + z * 3) % 3 == 0 ? 1 : 0; });

    Nuvra::Tools::FillTreeMesh(*mesh, 1.8f, 0.6f);
    mesh->SetName("Demo Tree");
    leaves->SetName("Demo Tree Leaves");
    leaves->SetShader(shader);
    leaves->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID("_Color")] = ColorRGBAf(0.35f, 0.75f, 0.3f, 1.0f);
    // The prefab stays inactive: only the terrain draws its instances.
    prefab->SetName("Demo Tree");
    prefab->AppendComponentRaw(*prefabTransform);
    prefab->AppendComponentRaw(*filter);
    prefab->AppendComponentRaw(*renderer);
    filter->SetSharedMesh(mesh);
    // The slot has to exist before a material can be put in it.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(leaves->GetInstanceID(), 0);
    const int prototype = Nuvra::Tools::AddTreePrototype(data, prefab, 1.0f);
    // Right of and behind the cube, at (3, 0, 1.8) and (3.4, 0, 2.4), on the flat ground (0.3 of
    // the height range is the ground's level).
    Nuvra::Tools::AddTreeInstance(data, prototype, Vector3f(0.875f, 0.3f, 0.725f), 1.0f, 1.1f);
    // Positions are fractions of the 8 unit patch, whose corner is at -4: 0.925 * 8 - 4 = 3.4. At
    // 0.8 in depth the ground is still flat; its mounds start just beyond.
    Nuvra::Tools::AddTreeInstance(data, prototype, Vector3f(0.925f, 0.3f, 0.8f), 0.9f, 1.0f, 0.7f);

    wind->SetName("Demo Wind");
    wind->SetActive(true);
    wind->AppendComponentRaw(*windTransform);
    wind->AppendComponentRaw(*zone);
    // A directional wind does not depend on where the zone stands, so the transform gets no
    // position.
    zone->m_Mode = WindZone::kDirectional;
    zone->m_WindMain = 1.0f;
    zone->m_WindTurbulence = 0.5f;
    zone->m_WindPulseMagnitude = 0.8f;
    zone->m_WindPulseFrequency = 0.3f;
    scene.insert(scene.end(), {blades, mesh, leaves, prefab, prefabTransform, filter, renderer, wind, windTransform, zone});
    return true;
}
