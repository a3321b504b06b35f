// The procedural writer: packages of the kit's stand-in, `SubstanceArchive` assets, procedural
// textures and materials made live (as loading would leave them, before their post-load step)
// or stored as serialized-file records, old layouts included.
//
// Package UIDs of the demo package: 1 noise, 2 gradient, 3 blend of the two, 4 image input times
// white, 5 checker. Inputs: 10 "$time" (float, shifts the gradient), 11 "$randomseed" (int, the
// noise's seed), 12 "picture" (image). Plain functions; main thread (they make engine objects).
#pragma once

#include "platform/kits/procedural/ProceduralKit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuvra
{
class Object;
class ProceduralMaterial;
class ProceduralTexture;
class SubstanceArchive;
} // namespace Nuvra

namespace ProceduralWriter
{
constexpr uint32_t kNoiseUID = 1;
constexpr uint32_t kGradientUID = 2;
constexpr uint32_t kBlendUID = 3;
constexpr uint32_t kImageUID = 4;
constexpr uint32_t kCheckerUID = 5;
constexpr uint32_t kTimeInput = 10;
constexpr uint32_t kSeedInput = 11;
constexpr uint32_t kPictureInput = 12;

// Outputs `sizeLog2` a side (3: 8 x 8).
std::vector<uint8_t> DemoPackage(int sizeLog2 = 3);
// The player demo's cube: the demo package's noise (light stone shades), gradient (warm to cool
// light tones) and their blend, 64 x 64, with the inputs "$time" and "$randomseed".
std::vector<uint8_t> DemoCubePackage();

// A live archive holding the bytes (post-load step run).
Nuvra::SubstanceArchive* CreateArchive(const std::vector<uint8_t>& package, const char* name);

struct TextureRecipe
{
    uint32_t packageUID = kNoiseUID;
    int32_t format = 1; // RAW
    int32_t mipmaps = 1;
    std::vector<uint8_t> baked; // RGBA32 pixels of bakedSize x bakedSize, one level
    int32_t bakedSize = 0;
};
// A live texture before its post-load step.
Nuvra::ProceduralTexture* CreateTexture(const TextureRecipe& recipe, const char* name);

// The demo inputs in the demo package's order ("$time", "$randomseed", "picture" when asked),
// with identifiers known and internal indices 0, 1, 2. Each input alters the outputs it feeds.
struct InputRecipe
{
    bool picture = false;
    int32_t pictureTexture = 0; // instance ID of the image input's texture
    float seed = 0.0f;
};

struct MaterialRecipe
{
    int32_t loadingBehavior = 1;
    uint32_t flags = 0;
    std::string name = "Demo Procedural";
    std::string prototypeName;
    int32_t archive = 0; // instance ID
    std::vector<int32_t> textures;
    InputRecipe inputs;
    bool withInputs = true;
    uint8_t hash[16] = {};
    int32_t animationUpdateRate = 42;
};
// A live material before its post-load step.
Nuvra::ProceduralMaterial* CreateMaterial(const MaterialRecipe& recipe);

// Records of old layouts through the serialized-file builder: path ID 1 of the file is a
// material stored with version 2 ("m_MaximumSize" in place of the width and height when
// `maximumSize` is not negative, no "m_LoadingBehavior") with the given flags and one input of
// the given flags.
std::vector<uint8_t> OldMaterialFile(int32_t maximumSize, uint32_t flags, uint32_t inputFlags);
// Path ID 1: the object written by the streamed write under its class.
std::vector<uint8_t> ObjectFile(Nuvra::Object& object);
} // namespace ProceduralWriter
