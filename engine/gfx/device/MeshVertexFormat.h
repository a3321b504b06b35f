// `MeshVertexFormat`: one vertex layout (eight channel descriptors) and the device vertex
// declarations drawn from it, cached per (effective channel mask, secondary format). Formats made
// by `MeshVertexFormatManager` are numbered 1, 2, 3 … in the order they are made, one per
// distinct layout (compared as 32 raw bytes), and live as long as the manager. Declarations
// belong to the device: the global manager's formats forget theirs when `DestroyGfxDevice`
// releases the device's resources. Main thread only (they ask the device).
//
// A declaration binds each wanted channel the geometry has; a wanted texture coordinate the
// geometry lacks reads the last lower texture coordinate again; a wanted channel of
// `GraphicsCaps::alwaysBoundChannels` the geometry lacks reads one of the device's two default
// streams (kind 0: white colour then zeroes; kind 1: normal (0, 0, 1) then tangent (1, 0, 0)),
// which `AddDefaultVertexStreams` appends to the draw's stream list in the same order.
#pragma once

#include "engine/gfx/device/VertexChannels.h"

#include <cstdint>
#include <vector>

class GfxDevice;
struct MeshBuffers;
struct DrawBuffersRange;

// Points every channel of `wanted` that `layout` lacks (position excepted) at the device's
// default streams, which a draw with `streamCount` streams finds in stream `streamCount`: white
// colour and zero texture coordinates (stream 0 of the defaults), normal (0, 0, 1) and tangent
// (1, 0, 0) (stream 1), all as normalised bytes. For the device's own batching layouts.
void AddDefaultStreamChannels(VertexChannelsLayout& layout, uint32_t wanted, int streamCount);

class MeshVertexFormat
{
public:
    // A format the device makes for its own use: `streamCount` streams (1 to 4) of `layout`.
    MeshVertexFormat(const VertexChannelsLayout& layout, int streamCount);
    // A numbered format; `realDevice` asks the real device behind a recording one.
    MeshVertexFormat(int number, const VertexChannelsLayout& layout, bool realDevice);
    ~MeshVertexFormat() = default;
    MeshVertexFormat(const MeshVertexFormat&) = delete;
    MeshVertexFormat& operator=(const MeshVertexFormat&) = delete;

    // The declaration for drawing this format's streams, then `secondary`'s (or none), with the
    // channels of `wanted` (see the header comment). Null when the device makes none.
    VertexDeclaration* GetVertexDeclaration(uint32_t wanted, const MeshVertexFormat* secondary);
    // The device's declaration of the channels of `channelMask` the format has, the others from
    // the default streams after this format's streams (`AddDefaultStreamChannels`).
    VertexDeclaration* GetVertexDeclaration(GfxDevice& device, uint32_t channelMask) const;
    // The descriptors `GetVertexDeclaration` hands the device for the effective mask of `wanted`.
    VertexChannelsLayout BuildDeclarationLayout(uint32_t wanted, const MeshVertexFormat* secondary) const;
    // Drops the cached declarations; the next request asks the device again.
    void ForgetVertexDeclarations() { m_Cache.clear(); }

    int GetNumber() const { return m_Number; }
    const VertexChannelsLayout& GetLayout() const { return m_Layout; }
    // The channels with a non-zero dimension.
    uint32_t GetAvailableChannels() const { return m_Available; }
    // 1 + the highest stream of a present channel (1 when none).
    int GetStreamCount() const { return m_StreamCount; }

private:
    struct CachedDeclaration
    {
        uint64_t key;
        VertexDeclaration* declaration;
    };

    int m_Number = 0;
    uint32_t m_Available = 0;
    VertexChannelsLayout m_Layout;
    bool m_RealDevice = false;
    int m_StreamCount = 1;
    std::vector<CachedDeclaration> m_Cache;
};

class MeshVertexFormatManager
{
public:
    MeshVertexFormatManager();
    ~MeshVertexFormatManager();
    MeshVertexFormatManager(const MeshVertexFormatManager&) = delete;
    MeshVertexFormatManager& operator=(const MeshVertexFormatManager&) = delete;

    // The format of `layout`, made on first request; never null, valid for the manager's life.
    MeshVertexFormat* GetVertexFormat(const VertexChannelsLayout& layout);
    // The format of the channels of `mask` packed in stream 0 in their default formats.
    MeshVertexFormat* GetDefaultVertexFormat(uint32_t mask);
    int GetFormatCount() const { return m_Counter; }
    // `ForgetVertexDeclarations` of every format.
    void ForgetVertexDeclarations();

private:
    struct Map;
    Map* m_Map;
    int m_Counter = 0;
};

// The global manager, created on first use; it forgets its formats' declarations whenever the
// global device is destroyed.
MeshVertexFormatManager& GetMeshVertexFormatManager();

// Appends to `buffers` the device's default streams for the channels of `wanted` that are
// neither in `available` nor unbound by the device, each holding at least `vertexCount` vertices.
void AddDefaultVertexStreams(MeshBuffers& buffers, int vertexCount, uint32_t wanted, uint32_t available);
void AddDefaultVertexStreamsForDraw(MeshBuffers& buffers, const DrawBuffersRange& range, uint32_t wanted,
                                    uint32_t available);
