// The kit's precomputed data: the four kit objects read from a scene's GI data files (input
// workspace, radiosity system core, probe-set core, albedo workspace), the visibility data, and
// the checked views the solver works from.
//
// Kit object file (little-endian throughout):
//   u32 magic 0xAD105174; u32 version (kind's own); the kind's fixed header; then the blocks in
//   file order, each u16 tag, u16 platform number, u32 byte length L, then L bytes. A read block
//   sits in a buffer of L bytes aligned to 16 (none when L is 0); a skipped block is seeked over.
//
//   kind                 version header  blocks  read
//   input workspace          15      16       6  1 and 4 (request mask 4)
//   albedo workspace          3      16       2  both (mask 1)
//   radiosity system core    32      48       3  1 (mask 0)
//   probe-set core           27     128       5  all (requested as bits 1, 8, 2, 4, 16)
//
// What the stand-in keeps in them:
//   every header starts with the object's GUID (16 bytes).
//   system core header: GUID, u32 output width W, u32 output height H, u32 input texel count N,
//     u32 flags (0), 16 bytes zero. Block 1: W x H int32, the input texel each output texel
//     shows (-1 for none, else below N). Blocks 2 and 3: unused.
//   input workspace: block 1: N texels of 24 bytes, float position x, y, z, float normal x, y,
//     z (unit length). Block 4: the form factors: u32 N, N + 1 u32 offsets (first 0, never
//     falling, last = entry count E), then E entries of u32 source texel (below N) and float
//     weight (finite, 0 to 1): the share of the light leaving the source that reaches the texel.
//     Blocks 2, 3, 5, 6: unused.
//   visibility file: u32 byte count, then per input texel the share of the sky it sees (0-255).
//   albedo workspace (at the output size): block 1: u32 W, u32 H, W x H u32 instance indices
//     (0xFFFFFFFF none); block 2: the instances' 16-byte hashes, in index order.
//   probe-set core header: GUID, u32 probe count P, 108 bytes zero. Blocks in file order: (bit
//     1) P probe positions of 12 bytes; (bit 8) the bounce gather: u32 count G, then G entries of
//     40 bytes: 16-byte system GUID, u32 probe (below P), u32 input texel, float weight (0 to 1),
//     float direction x, y, z (unit, from the probe towards the texel); (bits 2, 4, 16) unused.
//
// Readers return none, with nothing left allocated, for a bad magic or version, a block count or
// tag out of order, or a stream that fails; a block's length is checked against the stream
// before its buffer is allocated. Contents are checked when the update manager builds a system
// or probe set from them (`MakeSystemView`, `MakeProbeSetView`), never trusted before.
#pragma once

#include "platform/kits/gi/GeoBase.h"

#include <cstdint>
#include <vector>

namespace Enlighten
{
constexpr uint32_t kObjectMagic = 0xAD105174u;
constexpr uint32_t kInputWorkspaceVersion = 15;
constexpr uint32_t kAlbedoWorkspaceVersion = 3;
constexpr uint32_t kSystemCoreVersion = 32;
constexpr uint32_t kProbeSetCoreVersion = 27;

struct DataBlock
{
    uint16_t tag = 0;
    uint16_t platform = 0;
    uint32_t length = 0;
    void* data = nullptr; // 16-byte aligned, owned; none for an unread or empty block
};

// A kit object: its fixed header and blocks.
template <uint32_t HeaderSize, int BlockCount>
struct KitObject
{
    static constexpr uint32_t kHeaderSize = HeaderSize;
    static constexpr int kBlockCount = BlockCount;
    uint8_t header[HeaderSize] = {};
    DataBlock blocks[BlockCount];

    Geo::GeoGuid Guid() const { return Geo::GuidFromBytes(header); }
};

struct InputWorkspace : KitObject<16, 6> {};
struct TextureAlbedoWorkspaceMaterialData : KitObject<16, 2> {};
struct RadSystemCore : KitObject<48, 3> {};
struct RadProbeSetCore : KitObject<128, 5> {};

// The visibility file's bytes, in one allocation with its count.
struct VisibilityData
{
    uint32_t size = 0;
    uint8_t* bytes = nullptr; // follows the record in the same allocation
};

InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream, uint32_t requestMask);
RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream, uint32_t requestMask);
RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream, uint32_t requestMask);
TextureAlbedoWorkspaceMaterialData* ReadTextureAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream,
                                                                           uint32_t requestMask);
VisibilityData* ReadVisibilityData(Geo::IGeoStream& stream);

// Free the object with its block buffers (null ignored).
void FreeInputWorkspace(InputWorkspace* object);
void FreeRadSystemCore(RadSystemCore* object);
void FreeRadProbeSetCore(RadProbeSetCore* object);
void FreeTextureAlbedoWorkspaceMaterialData(TextureAlbedoWorkspaceMaterialData* object);
void FreeVisibilityData(VisibilityData* data);

// The albedo (and output) size of a system core; -1, -1 and false when its header fails the
// checks.
bool GetTextureAlbedoSize(const RadSystemCore* core, int32_t& width, int32_t& height);

// Bytes of scratch `WriteEmissiveTexels` needs for the workspace (0 for none).
uint32_t GetGIMaterialScratchSize(const TextureAlbedoWorkspaceMaterialData* workspace);
// Writes `colour` (linear RGB, alpha ignored) as 8-bit RGBA into every texel of `emission`
// (width x height, 4 bytes each) that belongs to the instance with `instanceHash`, clamped to
// [0, 1]. False when the workspace does not match the buffer size or lists no such instance. The
// mask, the boost and range values, the extra colours and the scratch are taken for the interface
// and not needed by this solver.
bool WriteEmissiveTexels(const TextureAlbedoWorkspaceMaterialData* workspace, const void* reserved, void* emission,
                         int32_t width, int32_t height, const uint8_t instanceHash[16], const uint64_t mask[2],
                         const float boost[4], const float base[4], const float colour[4], const float extra[4],
                         const float scale[4], void* scratch);

// The checked views the solver reads.
struct SystemTexel
{
    float position[3];
    float normal[3];
};
struct FormFactor
{
    uint32_t source;
    float weight;
};
struct SystemView
{
    int32_t width = 0;
    int32_t height = 0;
    uint32_t texelCount = 0;
    const int32_t* outputTexel = nullptr;    // width x height
    const SystemTexel* texels = nullptr;     // texelCount
    const uint32_t* formFactorOffsets = nullptr; // texelCount + 1
    const FormFactor* formFactors = nullptr;
    const uint8_t* skyVisibility = nullptr;  // texelCount, or none (full sky)
};
struct ProbeGather
{
    uint8_t system[16];
    uint32_t probe;
    uint32_t texel;
    float weight;
    float direction[3];
};
struct ProbeSetView
{
    uint32_t probeCount = 0;
    const float* positions = nullptr;    // 3 per probe
    uint32_t gatherCount = 0;
    const ProbeGather* gather = nullptr;
};

// False (the view untouched) when a block is missing or its contents break the layout above.
bool MakeSystemView(const RadSystemCore* core, const InputWorkspace* workspace, const VisibilityData* visibility,
                    SystemView& out);
bool MakeProbeSetView(const RadProbeSetCore* core, ProbeSetView& out);
} // namespace Enlighten
