// The GI data writer: builds a system's or probe set's precomputed data in the kit's file layouts
// (see platform/kits/gi/EnlightenData.h) and writes them under a scene's GI folder with the names
// the engine reads. `MakeRoomSystem` is the fixture the tests, benchmark and demo share: a floor
// and a red wall meeting at a corner, with their texel charts, form factors and visibility.
#pragma once

#include "platform/kits/gi/EnlightenData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Hash128;

namespace GIDataWriter
{
struct SystemData
{
    uint8_t guid[16] = {};
    int32_t width = 0; // output (and albedo) size
    int32_t height = 0;
    std::vector<int32_t> outputTexel;           // width x height, -1 none
    std::vector<Enlighten::SystemTexel> texels; // input texels
    std::vector<std::vector<Enlighten::FormFactor>> formFactors; // per input texel
    std::vector<uint8_t> skyVisibility;         // per input texel
    std::vector<uint32_t> instanceOfTexel;      // width x height, 0xFFFFFFFF none
    std::vector<std::array<uint8_t, 16>> instanceHashes;
    std::vector<uint32_t> chartOfTexel;         // at twice the output size: the texel identifier map
    std::vector<uint8_t> albedo;                // width x height RGBA8: what the meta pass would give
};

struct ProbeSetData
{
    uint8_t guid[16] = {};
    std::vector<float> positions; // 3 per probe
    std::vector<Enlighten::ProbeGather> gather;
};

// Kit object files and the engine's side files, byte for byte.
std::vector<uint8_t> InputWorkspaceBytes(const SystemData& system);
std::vector<uint8_t> SystemCoreBytes(const SystemData& system);
std::vector<uint8_t> VisibilityBytes(const SystemData& system);
std::vector<uint8_t> AlbedoWorkspaceBytes(const SystemData& system);
std::vector<uint8_t> NormalTextureBytes(const SystemData& system);
std::vector<uint8_t> TexelIdMapBytes(const SystemData& system);
std::vector<uint8_t> ProbeSetCoreBytes(const ProbeSetData& probeSet);

// Writes the seven files (six for a system, one for a probe set) under `folder`, creating the
// two-digit subfolders; false when a file cannot be written.
bool WriteSystemFiles(const std::string& folder, const Hash128& dataKey, const SystemData& system);
bool WriteProbeSetFiles(const std::string& folder, const Hash128& dataKey, const ProbeSetData& probeSet);

// The room: a floor of `n` x `n` texels (y = 0, x and z from 0 to `size`) and a wall of n x n
// texels (x = 0, facing +x); output `2n` x `n`, floor on the left, wall on the right. Floor albedo
// light grey, wall red. Form factors between the two surfaces from the point-to-patch formula;
// full sky visibility. One instance per surface (hashes 1 and 2 in their first byte).
SystemData MakeRoomSystem(const uint8_t guid[16], int32_t n, float size);
// A flat n x n plane at y = 0 over [-size/2, size/2] in x and z, facing +y, albedo `albedo`, no
// form factors; one instance.
SystemData MakePlaneSystem(const uint8_t guid[16], int32_t n, float size, const uint8_t albedo[3]);
// A grid of probes over the room, gathering from its texels.
ProbeSetData MakeRoomProbeSet(const uint8_t guid[16], const SystemData& room, const std::vector<float>& positions);
} // namespace GIDataWriter
