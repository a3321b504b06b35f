// The fixed payload records of the device commands, shared by the client (writer) and the worker
// (reader). A record holding an address or a 64-bit value is 8-aligned in the stream; the others
// are 4-aligned. Their sizes are the stream format's.
#pragma once

#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/core/Math/Matrix4x4f.h"

#include <cstdint>

class ImageReference;

struct GfxCmdClear
{
    uint32_t flags;
    float color[4];
    float depth;
    int32_t stencil;
};
static_assert(sizeof(GfxCmdClear) == 28);

struct GfxCmdTextureParams
{
    int32_t texture;
    int32_t dimension;
    int32_t filter;
    int32_t wrap;
    int32_t anisotropy;
    float mipBias;
    uint8_t hasMipmaps;
    uint8_t padding[3];
    int32_t sRGB;
};
static_assert(sizeof(GfxCmdTextureParams) == 32);

struct GfxCmdCreateGpuProgram
{
    const char* source;
    uint64_t sourceLength;
    void* output;
    void* result;
};

struct GfxCmdSetShaders
{
    void* programs[6];
    void* parameters[6];
    int32_t blockSizes[6];
};
static_assert(sizeof(GfxCmdSetShaders) == 120);

struct GfxCmdSurfaceArguments
{
    int32_t texture;
    int32_t width;
    int32_t height;
    int32_t samples;
    int32_t volumeDepth;
    int32_t dimension;
    int32_t format;
    uint32_t flags;
};
static_assert(sizeof(GfxCmdSurfaceArguments) == 32);

struct GfxCmdUploadTexture2D
{
    int32_t texture;
    int32_t dimension;
    int32_t dataSize;
    int32_t format;
    int32_t width;
    int32_t height;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
    // Bit 0: the data travels by reference.
    uint32_t blockFlags;
};
static_assert(sizeof(GfxCmdUploadTexture2D) == 40);

struct GfxCmdUploadTextureSubData2D
{
    int32_t texture;
    int32_t dataSize;
    int32_t mipLevel;
    RectInt rect;
    int32_t format;
    int32_t colorSpace;
};
static_assert(sizeof(GfxCmdUploadTextureSubData2D) == 36);

struct GfxCmdUploadTextureCube
{
    int32_t texture;
    int32_t dataSize;
    int32_t faceDataSize;
    int32_t size;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};
static_assert(sizeof(GfxCmdUploadTextureCube) == 32);

struct GfxCmdUploadTexture3D
{
    int32_t texture;
    int32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
};
static_assert(sizeof(GfxCmdUploadTexture3D) == 32);

struct GfxCmdPresent
{
    uint8_t signal;
    uint8_t hasInfo;
    uint8_t padding[2];
    uint32_t counter;
};
static_assert(sizeof(GfxCmdPresent) == 8);

struct GfxCmdImmediateBegin
{
    int32_t primitive;
    int32_t hasChannels;
};

struct GfxCmdCaptureScreenshot
{
    int32_t x, y, width, height;
    uint8_t* pixels;
    bool* result;
};
static_assert(sizeof(GfxCmdCaptureScreenshot) == 32);

struct GfxCmdGrab
{
    void* surface;
    void* secondSurface;
    int32_t x, y, width, height;
};
static_assert(sizeof(GfxCmdGrab) == 32);

struct GfxCmdUpdateBuffer
{
    void* buffer;
    int32_t usage;
    int32_t mode;
    int64_t size;
    uint32_t flags;
    int32_t hasData;
};
static_assert(sizeof(GfxCmdUpdateBuffer) == 32);

struct GfxCmdBufferWrite
{
    void* buffer;
    int64_t offset;
    int64_t size;
};
static_assert(sizeof(GfxCmdBufferWrite) == 24);

struct GfxCmdDrawBuffers
{
    void* indexBuffer;
    int32_t streamCount;
    int32_t rangeCount;
    void* declaration;
    ChannelMap channels;
};
static_assert(sizeof(GfxCmdDrawBuffers) == 64);

struct GfxCmdDynamicChunk
{
    uint32_t stride;
    uint32_t vertexCount;
    uint32_t indexCount;
    int32_t topology;
    DynamicVBOChunkHandle* record;
};
static_assert(sizeof(GfxCmdDynamicChunk) == 24);

struct GfxCmdDynamicDraw
{
    ChannelMap channels;
    void* declaration;
    DynamicVBOWriteHandle chunk;
    uint32_t stride;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t firstIndexByte;
    uint32_t indexCount;
    uint32_t padding;
};
static_assert(sizeof(GfxCmdDynamicDraw) == 96);

struct GfxCmdSkinOnGPU
{
    VertexStreamSource source;
    void* skinStream;
    void* pose;
    void* destination;
    int32_t vertexCount;
    int32_t bonesPerVertex;
    uint32_t channelMask;
    uint8_t runNow;
    uint8_t padding[3];
};
static_assert(sizeof(GfxCmdSkinOnGPU) == 56);

struct GfxCmdRegisterNativeTexture
{
    int32_t texture;
    int32_t padding;
    int64_t nativeTexture;
    int32_t dimension;
    uint8_t flag; // always 0
    uint8_t padding2[3];
};
static_assert(sizeof(GfxCmdRegisterNativeTexture) == 24);

struct GfxCmdReadbackImage
{
    ImageReference* image;
    int32_t x, y, width, height, destX, destY;
    bool* result;
};
static_assert(sizeof(GfxCmdReadbackImage) == 40);

struct GfxCmdNamedObject
{
    void* object;
    uint32_t lengthPlusOne;
    uint32_t padding;
};
static_assert(sizeof(GfxCmdNamedObject) == 16);

struct GfxCmdConstantBuffers
{
    int32_t count;
    uint32_t dirtyMask;
};

struct GfxCmdSurfaceFlags
{
    void* surface;
    uint32_t flagsToSet;
    uint32_t flagsToKeep;
};
static_assert(sizeof(GfxCmdSurfaceFlags) == 16);

struct GfxCmdQueryTexture
{
    int32_t arguments[6];
    void* result;
};
static_assert(sizeof(GfxCmdQueryTexture) == 32);

struct GfxCmdUploadTextureRaw
{
    int32_t texture;
    int32_t arguments[4];
    int32_t dataSize;
    uint32_t flags;
};
static_assert(sizeof(GfxCmdUploadTextureRaw) == 28);

struct GfxCmdResolveCompute
{
    void* cell;
    void* kernel;
    void* constantBuffers;
    void* values;
    uint8_t update;
    uint8_t padding[7];
};
static_assert(sizeof(GfxCmdResolveCompute) == 40);

struct GfxCmdBeginBatch
{
    ChannelMap channels;
    uint32_t channelMask;
    int32_t stride;
    void* declaration;
    int32_t vertexCapacity;
    int32_t indexCapacity;
    int32_t topology;
    int32_t padding;
};
static_assert(sizeof(GfxCmdBeginBatch) == 72);

// A mesh appended to the batch: its channel record travels by value, the vertex and index
// memory it names belongs to the mesh's shared data, which the caller keeps referenced until its
// release command comes after this one.
struct GfxCmdBatchMesh
{
    Matrix4x4f matrix;
    MeshChannelData channelData;
    int32_t firstVertex;
    int32_t vertexCount;
    const uint16_t* indices;
    int32_t indexCount;
    int32_t transformFlags;
};
static_assert(sizeof(GfxCmdBatchMesh) == 176);

// A sprite appended to the batch; its vertices (20 bytes each) and 16-bit indices follow in
// place: a sprite's memory is its caller's again when the call returns.
struct GfxCmdBatchSprite
{
    Matrix4x4f matrix;
    int32_t vertexCount;
    int32_t indexCount;
    uint32_t color;
    int32_t padding;
};
static_assert(sizeof(GfxCmdBatchSprite) == 80);

// A geometry job as the caller filled it; its buffers are the client's proxies.
static_assert(sizeof(GeometryJobData) == 64);

namespace GfxDeviceCountLimits
{
// The device takes constant buffers in groups of at most this many.
constexpr int kConstantBuffers = 16;
} // namespace GfxDeviceCountLimits
