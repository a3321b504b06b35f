// Albedo and emission of a GI system: every renderer of the system drawn with its material's
// meta pass into an offscreen target laid out by its realtime lightmap coordinates, read back,
// dilated into the empty border texels and averaged down to the system's output size, then
// stored in the system's albedo and emission buffers. Main thread (it draws).
#pragma once

#include "engine/core/Math/Vector4f.h"

#include <cstdint>
#include <vector>

struct Hash128;
struct RadiositySystemData;
struct TexelIdMap;
namespace Geo
{
struct GeoGuid;
}

struct GIRendererRecord
{
    int32_t instanceID = 0;
    Vector4f lightmapST = Vector4f(1, 1, 0, 0);
    float terrainScale[2] = {1, 1};
    float terrainOffset[2] = {0, 0};
};

enum GIMetaFlags : uint32_t
{
    kGIMetaAlbedo = 1,
    kGIMetaEmissionRealtime = 2,
    kGIMetaEmissionBaked = 4,
    kGIMetaStaticLightmapUVs = 8,
};

// Whether an emission pass with `metaFlags` draws a material with `lightmapFlags`.
bool GIEmissionDrawsMaterial(uint32_t metaFlags, uint32_t lightmapFlags);

// One dilation pass over width x height RGBA8 texels from `source` into `destination`: texels
// with alpha keep their value; an empty one takes the alpha-weighted mean of the filled texels of
// its 3 x 3 neighbourhood (of its own chart when `ids` is given), else keeps the destination's.
void DilatePass(const uint8_t* source, uint8_t* destination, int width, int height, const uint32_t* ids);
// Dilates `passes` times, halves `steps` times (2 x 2 sums shifted right by 2) and writes the
// result into `destination`; with `dilate` off the image is copied as it is.
void DilateAndDownsample(const uint8_t* image, int width, int height, int steps, int passes, uint8_t* destination,
                         const TexelIdMap* ids, bool dilate);

bool RenderGIAlbedo(int width, int height, const std::vector<GIRendererRecord>& records, uint8_t* destination,
                    int steps, int passes, uint32_t metaFlags, bool dilate, const TexelIdMap* ids);
bool RenderGIEmission(int width, int height, const std::vector<GIRendererRecord>& records, uint8_t* destination,
                      int steps, int passes, uint32_t metaFlags, bool dilate, const TexelIdMap* ids);

// The records of the system's renderers in the current scene mapping: each renderer's realtime
// lightmap scale-offset in the system; a terrain's combined with its chunk's "m_ChunkDynamicUVST"
// and its texture scale-offset that of its chunk.
void CollectGIRendererRecords(const Hash128& systemGuid, std::vector<GIRendererRecord>& renderers);
// The system's albedo (and emission, or zeros) into its record's buffers.
bool RenderSystemAlbedoAndEmission(const Geo::GeoGuid& guid, RadiositySystemData* record, bool renderEmission,
                                   bool emissionIncludesBaked);
// The draws of `RenderSystemAlbedoAndEmission` alone, into targets of the same kind, read back
// and dropped (the record's buffers stay as they are), so that their programs and the
// rasterizer's code for them are built before the re-render needs them. Answers the pass draws.
int WarmUpSystemAlbedoAndEmission(const Geo::GeoGuid& guid, RadiositySystemData* record, bool renderEmission,
                                  bool emissionIncludesBaked);
