/*
 * Draws a flare atlas and a projector cookie texel by texel, and fills flare, projector,
 * lens-flare and halo objects with fixed demo values. Both pictures are encoded as PNG and decoded
 * into the caller's texture, so they take the same loading path as an image file's bytes.
 * FillDemoFlare selects atlas images by index, which ties its rows to the layout FillFlareAtlas
 * draws.
 */
#include "tools/lighting/SceneEffectsWriter.h"

#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/Halo.h"
#include "engine/gfx/lighting/LensFlare.h"
#include "engine/gfx/lighting/Projector.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tools/images/PngFixtureWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Nuvra::Tools
{
namespace
{
bool LoadPicture(Nuvra::Texture2D& texture, const PngFixture& picture)
{
    const std::vector<uint8_t> png = WritePngFixture(picture);
    return LoadImageIntoTextureAndApply(texture, png.data(), png.size(), false, false);
}

// Adding 0.5 rounds to nearest before the cast truncates: 0.5 becomes 128. Values outside 0 to 1
// are clamped first, so glow and ring sums cannot leave 0 to 255.
uint16_t Channel(float value)
{
    return uint16_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

bool FillFlareAtlas(Nuvra::Texture2D& texture, int size)
{
    PngFixture picture;
    picture.width = size;
    picture.height = size;
    picture.colorType = 2;
    const float ringColours[4][3] = {{1, 0.2f, 0.2f}, {0.2f, 1, 0.2f}, {0.3f, 0.4f, 1}, {1, 1, 0.2f}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (float(x) + 0.5f) / float(size), t = (float(y) + 0.5f) / float(size);
            float r = 0, g = 0, b = 0;
            if (t < 0.5f)
            {
                // The glow: bright at the centre of the top half, gone at its rim.
                const float dx = (u - 0.5f) * 2.0f, dy = (t - 0.25f) * 4.0f;
                // dx and dy each run from -1 to 1 across the top half, so the glow is twice as
                // wide as it is high in texels. Halfway to the rim, d = 0.5 gives 0.25.
                const float d = std::sqrt(dx * dx + dy * dy);
                r = g = b = std::pow(std::max(0.0f, 1.0f - d), 2.0f);
            }
            else
            {
                const int col = u < 0.5f ? 0 : 1, row = t < 0.75f ? 0 : 1;
                const float* c = ringColours[row * 2 + col];
                // Each quarter of the bottom half is mapped to -1 to 1 about its own centre. The
                // ring peaks at radius 0.6 and reaches zero at 0.4 and 0.8, so it stays clear of
                // the neighbouring images; radius 0.7 gives half brightness.
                const float dx = (u - 0.25f - 0.5f * float(col)) * 4.0f, dy = (t - 0.625f - 0.25f * float(row)) * 8.0f;
                const float ring = std::max(0.0f, 1.0f - std::fabs(std::sqrt(dx * dx + dy * dy) - 0.6f) * 5.0f);
                r = c[0] * ring;
                g = c[1] * ring;
                b = c[2] * ring;
            }
            picture.samples.insert(picture.samples.end(), {Channel(r), Channel(g), Channel(b)});
        }
    return LoadPicture(texture, picture);
}

bool FillProjectorCookie(Nuvra::Texture2D& texture, int size)
{
    PngFixture picture;
    picture.width = size;
    picture.height = size;
    picture.colorType = 2;
    // The lower limit of 1 keeps tiny sizes from dividing by a zero cell. Size 64 gives a border
    // of 4, cells of 16 and a bar covering 29 to 35.
    const int border = std::max(1, size / 16), cell = std::max(1, size / 4), bar = std::max(1, size / 16);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            uint16_t v = ((x / cell) + (y / cell)) % 2 == 0 ? 96 : 0;
            if (std::abs(x - size / 2) < bar || std::abs(y - size / 2) < bar)
                v = 255;
            // Applied last so that the black border also cuts off the arms of the cross.
            if (x < border || y < border || x >= size - border || y >= size - border)
                v = 0;
            picture.samples.insert(picture.samples.end(), {v, v, v});
        }
    return LoadPicture(texture, picture);
}

void FillDemoFlare(Flare& flare, Nuvra::Texture2D* atlas)
{
    flare.Reset();
    flare.SetTexture(atlas);
    flare.m_TextureLayout = 0;
    flare.m_UseFog = false;
    struct Row
    {
        uint32_t image;
        float position, size;
    };
    // Image 0 appears twice, once at the light and once at position 2; the other rows pick rings,
    // and image 4 is not used.
    const Row rows[] = {{0, 0.0f, 12.0f}, {1, 0.5f, 3.0f}, {2, 1.2f, 5.0f}, {3, 1.6f, 2.0f}, {0, 2.0f, 4.0f}};
    flare.m_Elements.clear();
    for (const Row& row : rows)
    {
        FlareElement element;
        element.m_ImageIndex = row.image;
        element.m_Position = row.position;
        element.m_Size = row.size;
        element.m_Color = ColorRGBAf(1, 1, 1, 1);
        flare.m_Elements.push_back(element);
    }
}

void FillProjector(Projector& projector, Nuvra::Material* material)
{
    projector.m_NearClipPlane = 0.5f;
    projector.m_FarClipPlane = 20.0f;
    projector.m_FieldOfView = 30.0f;
    projector.m_AspectRatio = 1.0f;
    projector.m_Orthographic = false;
    projector.SetMaterial(material);
}

void FillLensFlare(LensFlare& lensFlare, Flare* flare)
{
    // The asset is held by instance ID, with 0 when there is no flare.
    lensFlare.m_Flare = flare != nullptr ? flare->GetInstanceID() : 0;
    lensFlare.m_Color = ColorRGBAf(1.0f, 0.9f, 0.8f, 1.0f);
    lensFlare.m_Brightness = 1.0f;
    lensFlare.m_FadeSpeed = 3.0f;
    // A bit mask: 6 is 2 + 4, the bits of layers 1 and 2.
    lensFlare.m_IgnoreLayers = 6;
}

void FillHalo(Halo& halo, float size, uint8_t r, uint8_t g, uint8_t b)
{
    halo.m_Size = size;
    halo.m_Color = ColorRGBA32(r, g, b, 255);
}
} // namespace Nuvra::Tools
