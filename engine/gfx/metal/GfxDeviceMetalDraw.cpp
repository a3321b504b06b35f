// The Metal device's draw calls: pipeline and depth-stencil caches, state application, draws.
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/metal/BufferMetal.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Turns the device's current programs, states and targets into Metal encoder commands for a set of
// draw ranges. DrawBuffers packs everything a pipeline depends on into a zeroed key, looks its
// bytes up in a cache and builds a pipeline on a miss. BeforeDrawCall then makes the encoder and
// constants ready, after which depth-stencil and raster state are sent if marked dirty. Finally
// each range binds its vertex streams where they changed, records one draw and adds to the frame
// statistics.
struct PipelineStateKey
{
    // Programs, declaration and blend state are compared by address, not by content.
    const void* vertexProgram;
    const void* fragmentProgram;
    const void* declaration;
    const void* blend;
    uint32_t inputMask;
    // Source channel of each of the 16 inputs. A value outside 0 to 7 means that the mesh has no
    // data for the input.
    int8_t inputChannels[16];
    // Strides are capped at 255 to fit a byte. The cap affects the key only, as stream offsets use
    // the full stride.
    uint8_t strides[4];
    uint64_t colorFormats[8];
    uint64_t depthFormat;
    uint64_t stencilFormat;
    int32_t sampleCount;
    uint8_t depthWrite;
    bool hasStencil;
    // Set when at least one used input has no channel in the layout, so that DrawBuffers must bind
    // the default attribute buffer.
    bool needsDefaultAttributes;
};

// Identifies a depth-stencil state by the addresses of its two source states and the projection
// flag. Like the pipeline key it is compared as raw bytes, so it must be zeroed before it is
// filled.
struct DepthStencilKey
{
    const void* depth;
    const void* stencil;
    uint8_t invertProjection;
};

// Takes the object's bytes with any padding between fields. Keys with equal fields match only if
// both were cleared with memset first.
template <class Key>
std::string KeyBytes(const Key& key)
{
    return std::string(reinterpret_cast<const char*>(&key), sizeof(key));
}

// Metal vertex formats by channel format (0 float, 1 half, 2 colour, 3 byte) and dimension.
int VertexFormat(int format, int dimension)
{
    switch (format)
    {
    // The base is chosen so that adding the dimension gives the format: three floats give 27 + 3 =
    // 30. A dimension outside the accepted range gives 0, the invalid format.
    case 0: return dimension >= 1 && dimension <= 4 ? 27 + dimension : 0;
    case 1: return dimension >= 2 && dimension <= 4 ? 23 + dimension : 0;
    case 2: return 9;
    case 3: return dimension >= 2 && dimension <= 4 ? dimension - 1 : 0;
    default: return 0;
    }
}

// Indexed by the engine's blend factor, giving Metal's: factor 3 becomes 2 and factor 10 becomes
// 5. The user checks for an index below 11, so that bound must follow the table's length.
const int kBlendFactors[11] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};

// Metal has no quad primitive, so quads are drawn with the triangle type. Unknown topologies fall
// back to points.
int PrimitiveType(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
    case kPrimitiveQuads: return MTLPrimitiveTypeTriangle;
    case kPrimitiveTriangleStrip: return MTLPrimitiveTypeTriangleStrip;
    case kPrimitiveLines: return MTLPrimitiveTypeLine;
    case kPrimitiveLineStrip: return MTLPrimitiveTypeLineStrip;
    default: return MTLPrimitiveTypePoint;
    }
}

// Counts primitives for the statistics only. Incomplete ones are dropped, so 10 triangle vertices
// count as 3, and a strip of 5 counts as 3. Strips too short for one primitive give 0 instead of a
// negative count.
int PrimitiveCount(int topology, int n)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return n / 3;
    case kPrimitiveTriangleStrip: return n > 2 ? n - 2 : 0;
    case kPrimitiveQuads: return (n / 4) * 2;
    case kPrimitiveLines: return n / 2;
    case kPrimitiveLineStrip: return n > 1 ? n - 1 : 0;
    case kPrimitivePoints: return n;
    default: return 0;
    }
}

// A missing surface and a surface without the texture give the same invalid format, so both
// produce the same key. The second texture is asked for when reading the stencil format.
uint64_t FormatOf(const RenderSurfaceMetal* surface, bool second)
{
    if (surface == nullptr)
        return MTLPixelFormatInvalid;
    const auto& texture = second ? surface->secondTexture : surface->texture;
    return texture ? texture->PixelFormat() : MTLPixelFormatInvalid;
}
// A pipeline for the key (GetOrCreatePipelineState on a cache miss); null when the device refuses
// the descriptor, after the error is reported.
std::shared_ptr<MTLStateObject> CreatePipelineState(MTLDevice& device, const PipelineStateKey& key,
                                                   const VertexChannelsLayout& layout, int colorCount,
                                                   const GfxBlendState* blend, const GpuProgramMetal* fragment)
{
    // The pipeline descriptor's summary: sample count, then per colour attachment its format,
    // blending and write mask, then per used input its vertex format, offset and buffer.
    std::vector<double> summary = {double(key.sampleCount), double(key.depthFormat), double(key.stencilFormat)};
    // Attachments without a valid format still add entries, which keeps the summary's attachments
    // in index order.
    for (int i = 0; i < colorCount; ++i)
    {
        summary.push_back(double(key.colorFormats[i]));
        bool enabled = false;
        // Source factor 1, destination factor 0, operation 0 and a full mask amount to a plain
        // overwrite, so blending stays off. A narrower mask alone turns it on: the same factors
        // with mask 7 add 1, 7 and then the four factors 1, 0, 1, 0.
        if (blend != nullptr && key.colorFormats[i] != MTLPixelFormatInvalid)
            enabled = !(blend->srcColor == 1 && blend->dstColor == 0 && blend->srcAlpha == 1 && blend->dstAlpha == 0 &&
                        blend->colorOp == 0 && blend->alphaOp == 0 && blend->colorMask == 15);
        summary.push_back(enabled ? 1 : 0);
        summary.push_back(enabled ? blend->colorMask : 15);
        if (enabled)
            for (uint8_t factor : {blend->srcColor, blend->dstColor, blend->srcAlpha, blend->dstAlpha})
                summary.push_back(factor < 11 ? kBlendFactors[factor] : 0);
    }
    std::vector<uint32_t> formats;
    for (int i = 0; i < 16; ++i)
    {
        if ((key.inputMask & (1u << i)) == 0)
            continue;
        const int channel = key.inputChannels[i];
        // The range test comes first, so the layout is never indexed with a bad channel.
        // DrawBuffers makes the same test for needsDefaultAttributes, and the two must agree or
        // the pipeline would read a buffer that was not bound.
        const bool missing = channel < 0 || channel >= 8 || layout.channels[channel].dimension == 0;
        // A missing input reads four floats at offset 0 of stream 4, which becomes buffer index 5.
        // DrawBuffers binds m_DefaultAttributes there.
        const VertexChannelsLayout::Channel info = missing ? VertexChannelsLayout::Channel{4, 0, 0, 4}
                                                            : layout.channels[channel];
        const int format = VertexFormat(info.format, info.dimension);
        formats.push_back(uint32_t(format));
        // Buffer indices are the stream number plus one, matching the s + 1 used when the streams
        // are bound.
        summary.insert(summary.end(), {double(i), double(format), double(info.offset), double(info.stream + 1)});
    }
    MTLError error;
    std::shared_ptr<MTLStateObject> pipeline = device.NewRenderPipelineState(std::move(summary), formats, &error);
    if (!pipeline)
    {
        printf_console("Metal: Error creating pipeline state: %s\n%s\n", error.localizedDescription.c_str(),
                       error.localizedFailureReason.c_str());
        return nullptr;
    }
    if (fragment != nullptr && !fragment->GetName().empty())
        pipeline->SetLabel(fragment->GetName());
    return pipeline;
}
} // namespace

// The bias is sent together with the raster state, so the flag makes the next draw send it again
// even if the raster state object has not changed.
void GfxDeviceMetal::SetGlobalDepthBias(float factor, float units)
{
    GfxDevice::SetGlobalDepthBias(factor, units);
    m_RasterDirty = true;
}

void GfxDeviceMetal::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                 const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                 const ChannelMap& channels)
{
    if (declaration == nullptr || (streamCount > 0 && streams == nullptr) || (rangeCount > 0 && ranges == nullptr))
        return;
    // The key has room for four strides, and buffer index 5 right after the four streams is taken
    // by the default attributes.
    streamCount = std::clamp(streamCount, 0, 4);
    const VertexChannelsLayout& layout = static_cast<VertexDeclarationMetal*>(declaration)->channels;

    PipelineStateKey key;
    // Clears the padding as well as the fields, because the cache compares raw bytes. Unused
    // strides and colour formats also keep a fixed value this way.
    std::memset(&key, 0, sizeof(key));
    key.vertexProgram = m_Programs[1];
    key.fragmentProgram = m_Programs[2];
    key.declaration = declaration;
    key.blend = m_Blend;
    key.inputMask = channels.slotMask & 0xFFFF;
    for (int i = 0; i < 16; ++i)
    {
        key.inputChannels[i] = channels.sourceChannel[i];
        if ((key.inputMask & (1u << i)) == 0)
            continue;
        const int channel = channels.sourceChannel[i];
        if (channel < 0 || channel >= 8 || layout.channels[channel].dimension == 0)
            key.needsDefaultAttributes = true;
    }
    for (int s = 0; s < streamCount; ++s)
        key.strides[s] = uint8_t(std::min<int>(streams[s].stride, 255));
    const int colorCount = std::clamp(m_Targets.colorCount, 0, 8);
    for (int i = 0; i < colorCount; ++i)
        key.colorFormats[i] = FormatOf(static_cast<RenderSurfaceMetal*>(m_Targets.color[i]), false);
    const auto* depthSurface = static_cast<RenderSurfaceMetal*>(m_Targets.depth);
    key.depthFormat = FormatOf(depthSurface, false);
    key.stencilFormat = FormatOf(depthSurface, true);
    // True only when the depth surface has both a depth and a stencil texture with valid formats.
    key.hasStencil = key.depthFormat != MTLPixelFormatInvalid && key.stencilFormat != MTLPixelFormatInvalid;
    key.sampleCount = Color0() != nullptr ? Color0()->samples : 1;
    key.depthWrite = m_Depth != nullptr ? static_cast<const GfxDepthState*>(m_Depth)->writeEnable : 0;

    // The key's bytes go through one reused text so that a warm lookup allocates nothing.
    m_KeyScratch.assign(reinterpret_cast<const char*>(&key), sizeof(key));
    auto found = m_Pipelines.find(m_KeyScratch);
    if (found == m_Pipelines.end())
    {
        // A refused descriptor is kept too (as no pipeline), so that it is reported once.
        found = m_Pipelines.emplace(m_KeyScratch, nullptr).first;
        found->second = CreatePipelineState(*m_Device, key, layout, colorCount,
                                            static_cast<const GfxBlendState*>(m_Blend), m_Programs[2]);
    }
    // Refers to the cache entry itself, which stays in the map and keeps the pipeline alive while
    // m_CurrentPipeline holds its raw address.
    const std::shared_ptr<MTLStateObject>& pipeline = found->second;
    // Without a pipeline nothing can be drawn.
    if (!pipeline)
        return;

    // Must come before the first use of m_Encoder below, since it makes sure that a render pass is
    // open. It also writes and binds the constants for this draw.
    BeforeDrawCall();
    if (pipeline.get() != m_CurrentPipeline)
    {
        m_Encoder->Record("setRenderPipelineState:", {}, {pipeline});
        m_CurrentPipeline = pipeline.get();
    }
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        DepthStencilKey dsKey;
        std::memset(&dsKey, 0, sizeof(dsKey));
        dsKey.depth = m_Depth;
        dsKey.stencil = m_Stencil;
        dsKey.invertProjection = m_InvertProjectionMatrix ? 1 : 0;
        // A miss inserts an empty entry, and the reference lets the new state be stored straight
        // into the map.
        std::shared_ptr<MTLStateObject>& state = m_DepthStencilStates[KeyBytes(dsKey)];
        if (!state)
        {
            const auto* depth = static_cast<const GfxDepthState*>(m_Depth);
            // No depth state or a compare value of 0 gives 7, Metal's "always" function. Other
            // values shift down by one, so 5 becomes 4, and the result is capped at 7.
            const int compare = depth == nullptr || depth->compare == 0 ? 7 : std::min(depth->compare - 1, 7);
            state = m_Device->NewState("MTLDepthStencilState",
                                       {double(compare), depth != nullptr ? double(depth->writeEnable) : 0.0});
            // The new entry is already in the map, hence the minus one: the first state is
            // labelled 0.
            state->SetLabel("DepthState_#" + std::to_string(m_DepthStencilStates.size() - 1));
        }
        m_Encoder->Record("setDepthStencilState:", {}, {state});
        // Sent only along with the state, so a changed reference value needs m_DepthStencilDirty
        // set to reach the encoder.
        m_Encoder->Record("setStencilReferenceValue:", {double(m_StencilRef)});
    }
    // Without a raster state the flag stays set, so the state is sent by the first draw that has
    // one.
    if (m_RasterDirty && m_Raster != nullptr)
    {
        m_RasterDirty = false;
        const auto* raster = static_cast<const GfxRasterState*>(m_Raster);
        // A forced cull mode of -1 means that none is forced and the raster state decides.
        const int cull = m_ForcedCullMode != -1 ? m_ForcedCullMode : raster->cullMode;
        m_Encoder->Record("setCullMode:", {double(cull)});
        // The winding is counter-clockwise when an odd number of the three flags is set. With none
        // set, the inner comparison is true and the projection flag false, giving clockwise;
        // setting just one of them reverses that. With culling off the result is clockwise
        // regardless.
        const bool counterClockwise = cull != 0 && ((m_FrontFaceFlip == m_InvertWinding) == m_InvertProjectionMatrix);
        m_Encoder->Record("setFrontFacingWinding:", {counterClockwise ? 1.0 : 0.0});
        m_Encoder->Record("setDepthBias:slopeScale:clamp:",
                          {double(float(raster->depthBias) + GetGlobalDepthBiasFactor()),
                           double(raster->slopeBias + GetGlobalDepthBiasUnits()), 0.0});
        m_Encoder->Record("setTriangleFillMode:", {m_Wireframe ? 1.0 : 0.0});
    }
    RebindTextures();

    GfxDeviceStats& stats = GetFrameStats();
    for (int r = 0; r < rangeCount; ++r)
    {
        const DrawBuffersRange& range = ranges[r];
        // The base vertex is applied through the stream offsets, so streams need another look only
        // when it differs from the previous range.
        if (r == 0 || range.baseVertex != ranges[r - 1].baseVertex)
            for (int s = 0; s < streamCount; ++s)
            {
                auto* buffer = static_cast<VertexBufferMetal*>(streams[s].buffer);
                const std::shared_ptr<MTLBuffer> metal = buffer != nullptr ? buffer->Current() : nullptr;
                // Widened to 64 bits before multiplying. Base vertex 100 with a stride of 32 gives
                // byte offset 3200.
                const int64_t offset = int64_t(range.baseVertex) * streams[s].stride;
                // m_Streams remembers what was last bound, also across calls, so an unchanged
                // buffer and offset record nothing.
                if (metal.get() != m_Streams[s].buffer || offset != m_Streams[s].offset)
                {
                    m_Streams[s] = {metal.get(), offset};
                    m_Encoder->Record("setVertexBuffer:offset:atIndex:", {double(offset), double(s + 1)}, {metal});
                }
            }
        if (key.needsDefaultAttributes)
            m_Encoder->Record("setVertexBuffer:offset:atIndex:", {0, 5}, {m_DefaultAttributes});
        const int type = PrimitiveType(range.topology);
        int counted;
        if (indexBuffer != nullptr)
        {
            auto* buffer = static_cast<IndexBufferMetal*>(indexBuffer);
            // The index offset is already in bytes and is passed on unscaled.
            m_Encoder->Record("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:",
                              {double(type), double(range.indexCount), 0, double(range.firstIndexByte)},
                              {buffer->Current()});
            counted = range.indexCount;
        }
        else
        {
            m_Encoder->Record("drawPrimitives:vertexStart:vertexCount:",
                              {double(type), double(range.firstVertex), double(range.vertexCount)});
            counted = range.vertexCount;
        }
        const int primitives = PrimitiveCount(range.topology, counted);
        stats.drawRanges += 1;
        stats.primitives += primitives;
        stats.primitivesSecond += primitives;
        stats.vertices += range.vertexCount;
        // However many ranges it holds, one call counts as a single draw call, while drawRanges
        // counts each range.
        if (r == 0)
            stats.drawCalls += 1;
    }
}
