/*
 * Builds the demo's terrain from engine objects, with its textures, heights and layers made in
 * code. DemoGroundHeight supplies the height samples and MakeTexture fills a texture from a
 * function of the pixel. AddDemoTerrain makes its objects first and checks them together, so the
 * scene list is extended only when all of them exist.
 */
#include "tools/demo/DemoTerrain.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "tools/terrain/TerrainFixtures.h"

#include <algorithm>
#include <cmath>

namespace
{
// 8 x 8 at a scale of 1 in height: the ground's height (0) is 0.3 of the range over a terrain
// placed 0.3 below it; soft mounds rise towards the far edge (v > 0.8).
float DemoGroundHeight(float u, float v)
{
    // 0 up to v = 0.8, then a straight rise to 1 at the far edge; v = 0.9 gives 0.5.
    const float far = std::clamp((v - 0.8f) / 0.2f, 0.0f, 1.0f);
    // Squaring makes the slope start at zero, so the mounds leave the flat part without a crease.
    // The sine factor stays between 0.2 and 1, which keeps heights within 0.3 to 0.55: v = 0.9 and
    // u = 0 give 0.3 + 0.25 * 0.25 * 0.6 = 0.3375.
    return 0.3f + 0.25f * far * far * (0.6f + 0.4f * std::sin(u * 12.0f));
}

Nuvra::Texture2D* MakeTexture(const std::function<Nuvra::Object*(int32_t)>& make, int size,
                              const std::function<ColorRGBA32(int, int)>& pixel, const char* name)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(make(Nuvra::Texture2D::kClassID));
    if (texture == nullptr || !texture->InitTexture(size, size, 4, true))
        return nullptr;
    std::vector<ColorRGBA32> colors(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            colors[size_t(y) * size_t(size) + size_t(x)] = pixel(x, y);
    texture->SetPixels32(0, colors.data(), int(colors.size()));
    texture->Apply(true, false);
    texture->SetName(name);
    return texture;
}
} // namespace

bool AddDemoTerrain(const std::function<Nuvra::Object*(int32_t)>& make, std::vector<Nuvra::Object*>& scene,
                    std::string& error)
{
    auto* data = static_cast<Nuvra::TerrainData*>(make(Nuvra::TerrainData::kClassID));
    auto* gameObject = static_cast<Nuvra::GameObject*>(make(Nuvra::GameObject::kClassID));
    auto* transform = static_cast<Nuvra::Transform*>(make(Nuvra::Transform::kClassID));
    auto* terrain = static_cast<Nuvra::Terrain*>(make(Nuvra::Terrain::kClassID));
    // Light stone in two shades, so the flat middle stays a plain grey under the lights.
    Nuvra::Texture2D* light = MakeTexture(make, 4, [](int, int) { return ColorRGBA32(222, 218, 210, 255); }, "Stone");
    Nuvra::Texture2D* dark = MakeTexture(make, 4, [](int, int) { return ColorRGBA32(188, 184, 178, 255); }, "Stone Dark");
    Nuvra::Texture2D* weights = MakeTexture(
        make, 16,
        [](int x, int y) {
            // Blocks of 4 x 4 pixels alternate like a chessboard: (0, 0) gets 200 and (4, 0) gets
            // 40. Red takes the rest of 255, so the two weights add up to full.
            const uint8_t w = ((x / 4) + (y / 4)) % 2 == 0 ? 200 : 40;
            return ColorRGBA32(uint8_t(255 - w), w, 0, 0);
        },
        "Demo Terrain Splat Alpha");
    if (data == nullptr || gameObject == nullptr || transform == nullptr || terrain == nullptr || light == nullptr ||
        dark == nullptr || weights == nullptr)
    {
        error = "cannot make the demo terrain";
        return false;
    }
    data->SetName("Demo Terrain Data");
    // 33 samples leave 32 steps of 0.25, which makes the 8 units of ground.
    Nuvra::Tools::FillHeightmap(data->GetHeightmap(), 1, Vector3f(0.25f, 1.0f, 0.25f), DemoGroundHeight);
    Nuvra::Tools::AddSplatLayer(*data, light, 2);
    Nuvra::Tools::AddSplatLayer(*data, dark, 2);
    data->GetSplatDatabase().m_AlphaTextures.push_back(weights->GetInstanceID());
    // Has to agree with the 16 x 16 weights texture above.
    data->GetSplatDatabase().m_AlphamapResolution = 16;
    data->GetSplatDatabase().m_BaseMapResolution = 64;
    gameObject->SetName("Demo Terrain");
    // Stored active; switched on while it has no component, so nothing wakes in the writer.
    gameObject->SetActive(true);
    gameObject->AppendComponentRaw(*transform);
    // Centres the 8 x 8 patch on the origin and puts the flat height of 0.3 at y = 0.
    transform->SetPosition(Vector3f(-4.0f, -0.3f, -4.0f));
    terrain->m_MaterialType = 1;
    terrain->SetTerrainData(data->GetInstanceID());
    gameObject->AppendComponentRaw(*terrain);
    scene.insert(scene.end(), {light, dark, weights, data, gameObject, transform, terrain});
    return true;
}
