// The per-object lighting inputs the render loops load before drawing an object (or a batch):
// reflection-probe cube maps with their boxes, light-probe harmonics, lightmap textures and
// keywords, lightmap decode values, the world matrix with its transform type, the quality-level
// switches and the replacement-subshader lookup. Operations that change constants first flush the
// caller's pending batch, so that batched objects never mix constants. Main thread only.
#pragma once

#include "engine/core/Math/Vector4f.h"

#include <cstdint>

class Matrix4x4f;
class PropertyBlock;
class Shader;
struct ShaderKeywordSet;

// The caller's batch: flushed before constants change; the values are also appended to its
// property block.
struct LightingBatchContext
{
    void (*flushBatch)(void* user) = nullptr;
    void* user = nullptr;
    PropertyBlock* properties = nullptr;

    void Flush() const
    {
        if (flushBatch != nullptr)
            flushBatch(user);
    }
};

struct ReflectionProbeData
{
    float boxCenter[3] = {0, 0, 0};
    float boxExtents[3] = {0, 0, 0};
    uint32_t cubemapTextureID = 0;
    Vector4f hdrDecodeValues = Vector4f(0, 0, 0, 0);
    Vector4f probePosition = Vector4f(0, 0, 0, 0);
};

// One or two blended probes; cleared: no probes.
struct ReflectionProbePair
{
    ReflectionProbeData probes[2];
    float blendFactor = 0.0f;
};

// The lightmaps a renderer's indices select from.
struct LightmapTextures
{
    // {colour, directional} per baked lightmap.
    const uint32_t (*baked)[2] = nullptr;
    int bakedCount = 0;
    // {lightmap, directionality, normal} per realtime lightmap.
    const uint32_t (*realtime)[3] = nullptr;
    int realtimeCount = 0;
    int lightmapsMode = 1;
    // 0 off, 1 combined, 2 separate.
    int directionalityMode = 0;
    Vector4f bakedDecodeValues = Vector4f(0, 0, 0, 0);
    Vector4f realtimeDecodeValues = Vector4f(0, 0, 0, 0);
};

void SetReflectionProbeConstants(const LightingBatchContext& context, const ReflectionProbePair& probes);
// Clears the pair and applies it.
void ResetReflectionProbeConstants(ReflectionProbePair& probes, const LightingBatchContext& context);
// 27 coefficients, nine per channel (red, green, blue).
void SetLightProbeConstants(const LightingBatchContext& context, const float coefficients[27]);
// Zeroes the coefficients and applies them.
void ResetLightProbeConstants(float coefficients[27], const LightingBatchContext& context);
// The lightmap keywords of a renderer's (baked, realtime) indices and their textures.
void SetupLightmaps(const LightmapTextures& lightmaps, uint16_t bakedIndex, uint16_t realtimeIndex,
                    ShaderKeywordSet& keywords);
// "nuvra_Lightmap_HDR" and "nuvra_DynamicLightmap_HDR" into a property block.
void SetLightmapDecodeValues(const LightmapTextures& lightmaps, PropertyBlock& passProperties);
// The world matrix and the winding of bit 2 of the transform type.
void SetWorldMatrixAndType(const Matrix4x4f& worldMatrix, int transformType);
bool IsSoftVegetationEnabled();
// Every bit of the requirement present in the quality level's soft-vegetation byte.
bool IsPassAllowedByQuality(int passRequirement);
// The subshader a material's shader draws with under a replacement shader: without one, the
// material shader's active subshader; with tag -1, 0; otherwise the first replacement subshader
// whose tag has `tagValue` (-1: the material shader's own value of the tag; none gives -1).
int GetReplacementSubShader(const Shader* materialShader, const Shader* replacementShader, int32_t tag,
                            int32_t tagValue);
