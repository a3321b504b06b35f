/*
 * Draws one source texture over the whole of a destination surface. PrepareFinalBlit compiles the
 * program, makes the quad's buffers, remembers the destination and fits the pipeline to its pixel
 * format; DrawFinalBlit then records a render pass from what the state holds. The destination must
 * stay alive until that draw, as the state keeps only a plain pointer to it.
 */
#include "engine/gfx/metal/FinalBlitMetal.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/metal/BufferMetal.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <cstdint>
#include <string>

const char kFinalBlitProgramText[] =
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct AppData { float4 in_pos [[attribute(0)]]; };\n"
    "struct VProgOutput { float4 out_pos [[position]]; float2 texcoord; };\n"
    "struct FShaderOutput { half4 frag_data [[color(0)]]; };\n"
    "vertex VProgOutput vprog(AppData input [[stage_in]])\n"
    "{\n"
    "    VProgOutput out = { float4(input.in_pos.xy, 0.0, 1.0), input.in_pos.zw };\n"
    "    return out;\n"
    "}\n"
    "constexpr sampler blit_tex_sampler(address::clamp_to_edge, filter::linear);\n"
    "fragment FShaderOutput fshader(VProgOutput input [[stage_in]], texture2d<half> tex [[texture(0)]])\n"
    "{\n"
    "    FShaderOutput out = { tex.sample(blit_tex_sampler, input.texcoord) };\n"
    "    return out;\n"
    "}\n";

namespace
{
// (x, y, u, v) per vertex; v grows downward.
const float kQuad[16] = {-1, 1, 0, 0, -1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0};
// The corners run top left, bottom left, bottom right, top right, so the two triangles share the
// diagonal from vertex 0 to vertex 2.
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
} // namespace

bool PrepareFinalBlit(FinalBlitState& state, GfxDeviceMetal& device, RenderSurfaceMetal* destination)
{
    MTLDevice& metal = *device.GetMetalDevice();
    // vertexFunction marks the one-time setup as done. It stays null after a failed compilation,
    // which is what makes the next call try again.
    if (!state.vertexFunction)
    {
        std::shared_ptr<MTLLibrary> library = CompileMetalLibrary(metal, kFinalBlitProgramText);
        if (!library)
            return false;
        state.vertexFunction = library->NewFunctionWithName("vprog", nullptr);
        state.fragmentFunction = library->NewFunctionWithName("fshader", nullptr);
        if (!state.vertexFunction)
            return false;
        state.vertexBuffer = MetalNewBuffer(metal, kQuad, sizeof(kQuad));
        state.indexBuffer = MetalNewBuffer(metal, kQuadIndices, sizeof(kQuadIndices));
    }
    state.destination = destination;
    // Without a texture there is no pixel format to build a pipeline for. The result is still true
    // because the program is ready, and DrawFinalBlit returns early for such a destination.
    if (destination == nullptr || !destination->texture)
        return true;
    const uint32_t pixelFormat = destination->texture->PixelFormat();
    if (!state.pipeline || state.pipelinePixelFormat != pixelFormat)
    {
        // Summary: depth and stencil formats, sample count, colour format, blending, then the
        // vertex layout (attribute format, offset, buffer; stride, step function, step rate).
        state.pipeline = metal.NewState("MTLRenderPipelineState",
                                        {0, 0, 1, double(destination->texture->PixelFormat()), 0, 31, 0, 0, 16, 1, 1});
        state.pipeline->SetLabel("Final Blit");
        state.pipelinePixelFormat = pixelFormat;
    }
    return true;
}

void DrawFinalBlit(FinalBlitState& state, GfxDeviceMetal& device, TextureID source)
{
    if (!state.pipeline || state.destination == nullptr || !state.destination->texture)
        return;
    // A Metal command buffer takes one open encoder at a time, so the engine's pass is closed
    // before the blit's encoder is made.
    device.EndRenderPass();
    if (device.GetCurrentCommandBuffer() == nullptr)
        device.AcquireCommandBuffer();
    auto pass = std::make_shared<MTLRenderPassDescriptor>();
    auto color = std::make_shared<MTLRenderPassColorAttachmentDescriptor>();
    color->texture = state.destination->texture;
    // The quad covers the whole target, so loading the old contents would be wasted work.
    color->loadAction = MTLLoadActionDontCare;
    color->storeAction = MTLStoreActionStore;
    pass->colorAttachments[0] = color;
    std::shared_ptr<MTLRenderCommandEncoder> encoder = device.GetCurrentCommandBuffer()->RenderCommandEncoder(pass);
    const TextureEntryMetal* entry = device.GetTextureEntry(source);
    encoder->Record("setRenderPipelineState:", {}, {state.pipeline});
    encoder->Record("setCullMode:", {0});
    encoder->Record("setVertexBuffer:offset:atIndex:", {0, 0}, {state.vertexBuffer});
    if (entry != nullptr && entry->texture)
        encoder->Record("setFragmentTexture:atIndex:", {0}, {entry->texture});
    encoder->Record("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:",
                    {double(MTLPrimitiveTypeTriangle), 6, 0, 0}, {state.indexBuffer});
    encoder->EndEncoding();
}
