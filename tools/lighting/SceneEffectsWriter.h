// The scene-effects writer of tests, fuzz seeds and demo data: the pictures of a flare atlas and a
// projector cookie (through the PNG fixture writer), a flare asset laid out on the atlas, and the
// projector, lens-flare and halo components of a scene, filled with the values the tests and the
// demo use. Their records go through `AddLightingRecords`.
#pragma once

#include <cstdint>

class Flare;
class Halo;
class LensFlare;
class Projector;

namespace Nuvra
{
class Material;
class Texture2D;
} // namespace Nuvra

namespace Nuvra::Tools
{
// A size x size atlas of layout 0: a white glow filling the top half, and in the bottom half four
// rings (red, green, blue, yellow) of images 1 to 4. False when the picture does not load.
bool FillFlareAtlas(Nuvra::Texture2D& texture, int size);
// A size x size cookie: a white cross on a 4 x 4 checker of grey and black, bordered in black so
// that nothing shows past the projector's image. False when the picture does not load.
bool FillProjectorCookie(Nuvra::Texture2D& texture, int size);

// A flare of layout 0 on the atlas: the glow at the light, rings at positions 0.5, 1.2 and 1.6,
// and a second glow mirrored at 2, all in the light's colour, zooming with the brightness.
void FillDemoFlare(Flare& flare, Nuvra::Texture2D* atlas);
// A perspective projector of 30 degrees and aspect 1, clip planes 0.5 and 20, with the material.
void FillProjector(Projector& projector, Nuvra::Material* material);
// A lens flare of the asset in a warm white, brightness 1, fade speed 3, ignoring layers 1 and 2.
void FillLensFlare(LensFlare& lensFlare, Flare* flare);
// A halo of size and colour.
void FillHalo(Halo& halo, float size, uint8_t r, uint8_t g, uint8_t b);
} // namespace Nuvra::Tools
