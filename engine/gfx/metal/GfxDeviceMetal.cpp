/*
 * Implements the graphics device on Metal by recording into one command buffer at a time.
 * PrepareBackBufferMetal opens a frame: it raises the frame counter, targets the back buffer and
 * resets the constant ring. TakeCommandBufferForCommit hands the buffer out, and its completion
 * publishes the frame number the ring checks. Setting targets only marks a pass as pending; the
 * encoder is made later, by Clear or EnsureRenderPass. The blend, depth, stencil and raster
 * setters store what they are given and encode nothing themselves. The current targets refer to
 * surfaces by plain pointer, so a surface must leave them before it is freed.
 */
#include "engine/gfx/metal/GfxDeviceMetal.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GfxDeviceStats.h"
#include "engine/gfx/device/SubProgramDeletion.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
MetalDeviceHost g_Host;
// The program factory receives no device, so the most recently constructed one is kept here for
// it; while this is null the factory returns null.
GfxDeviceMetal* g_CurrentDeviceMetal = nullptr;

GpuProgram* CreateMetalProgramFromSnippet(std::string_view source, CreateGpuProgramOutput&)
{
    if (g_CurrentDeviceMetal == nullptr)
        return nullptr;
    return GpuProgramMetal::Create(g_CurrentDeviceMetal->GetMetalDevice(), source);
}
// Atomic because Metal may run completion handlers on a thread of its own while the device's
// thread reads these counters.
std::atomic<uint32_t> g_FrameCounter{0};
std::atomic<uint32_t> g_CompletedFrame{0};

// The order matters, because DescriptorClass indexes this table: entry 4 is the render pass and
// entry 6 its colour attachment. The constructor looks each name up once and keeps the class in
// m_Classes at the same index.
const char* const kDescriptorClassNames[14] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};
enum DescriptorClass
{
    kClassRenderPass = 4,
    kClassColorAttachment = 6,
    kClassDepthAttachment = 7,
    kClassStencilAttachment = 8,
};

// The clear quad's program: a strip of four vertices over the whole target at the clear depth,
// the clear colour as the fragment's colour.
const char kClearProgramText[] =
    "metal_vs\n"
    "struct ClearVertex { float4 position [[position]]; };\n"
    "vertex ClearVertex vs_clear(uint vid [[vertex_id]], constant float4* params [[buffer(0)]])\n"
    "{ ClearVertex v; v.position = float4((vid & 1) ? 1.0 : -1.0, (vid & 2) ? 1.0 : -1.0, params[1].x, 1.0);"
    " return v; }\n"
    "metal_fs\n"
    "fragment float4 fs_clear(constant float4* params [[buffer(0)]]) { return params[0]; }\n";

// The cast is unchecked, so T has to be the type that cls really makes; callers pair each type
// with its DescriptorClass index.
template <class T>
std::shared_ptr<T> MakeFrom(const MTLClass* cls)
{
    return std::static_pointer_cast<T>(cls->make());
}

// Null is allowed. A surface can also exist without a texture, for instance when it was created
// with the no-texture flag or an empty size.
bool HasTexture(const RenderSurfaceBase* surface)
{
    return surface != nullptr && static_cast<const RenderSurfaceMetal*>(surface)->texture != nullptr;
}

// A requested clear wins over the stored action. Otherwise 2, the value DiscardContents writes,
// gives up the old contents, while other values such as 0 and 1 load them.
MTLLoadAction LoadActionFor(bool clear, uint8_t engineLoad)
{
    if (clear)
        return MTLLoadActionClear;
    return engineLoad == 2 ? MTLLoadActionDontCare : MTLLoadActionLoad;
}
} // namespace

void SetMetalDeviceHost(const MetalDeviceHost& host)
{
    g_Host = host;
}

uint32_t GfxDeviceMetal::GetFrameCounter()
{
    return g_FrameCounter.load();
}

uint32_t GfxDeviceMetal::GetCompletedFrame()
{
    return g_CompletedFrame.load();
}

GfxDeviceMetal::GfxDeviceMetal(std::shared_ptr<MTLDevice> device) : m_Device(device), m_Ring(device)
{
    for (auto& stage : m_BoundTextures)
        std::fill(std::begin(stage), std::end(stage), TextureID(-1));
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_DeviceProjection.SetIdentity();
    m_WorldView.SetIdentity();
    for (int i = 0; i < 14; ++i)
        m_Classes[i] = MTLClassNamed(kDescriptorClassNames[i]);
    // The two back-buffer surfaces are members of the device and not allocations, which is why
    // DeallocRenderSurface turns them away. Their backBuffer flag also stops DestroyRenderSurface
    // and makes SetViewport and SetScissorRect flip their rectangles.
    m_BackColor.samples = 1;
    m_BackColor.colorSurface = true;
    m_BackColor.backBuffer = true;
    m_BackDepth.samples = 1;
    m_BackDepth.colorSurface = false;
    m_BackDepth.backBuffer = true;
    m_BackBufferColor = &m_BackColor;
    m_BackBufferDepth = &m_BackDepth;
    // The ring's index starts at its last slot, so this first reset fills slot 0 and gives
    // StageData an address before any frame begins.
    m_Ring.Reset();
    m_Declarations = std::make_unique<VertexDeclarationCacheMetal>();
    InvalidateState();
    ResetFrameStats();
    m_Renderer = kGfxRendererMetal;
    SetGlobalDepthBias(0.0f, 0.0f);
    m_LastFrameSeen = -1;
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DefaultAttributes = m_Device->NewBuffer(sizeof(ones), ones);
    m_Initialized = true;
    // Registered last, when the members are set up, since the factory reaches the Metal device
    // through this pointer.
    g_CurrentDeviceMetal = this;
    SetMetalGpuProgramFactory(&CreateMetalProgramFromSnippet);
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    // Only the device the factory currently points at unregisters it; if a newer device has taken
    // over, that registration stays.
    if (g_CurrentDeviceMetal == this)
    {
        g_CurrentDeviceMetal = nullptr;
        SetMetalGpuProgramFactory(nullptr);
    }
    // Comes before the releases because ending a pass still uses the encoder, the command buffer
    // and the target surfaces.
    EndRenderPass();
    ReleaseDeviceResources();
    DeleteDynamicVBO(); // its vertex and index buffers are this device's
    m_Declarations.reset();
    m_Ring.Release();
    m_BackBufferColor = nullptr;
    m_BackBufferDepth = nullptr;
}

// ---- Command buffers and frames ----

void GfxDeviceMetal::AcquireCommandBuffer()
{
    // The host's queue is preferred; the device makes its own only when the host gives none, and
    // then keeps it for later calls. A command buffer already held is kept too, so repeated calls
    // go on recording into the same one.
    std::shared_ptr<MTLCommandQueue> queue = g_Host.commandQueue ? g_Host.commandQueue() : nullptr;
    if (!queue)
    {
        if (!m_OwnQueue)
            m_OwnQueue = m_Device->NewCommandQueue();
        queue = m_OwnQueue;
    }
    if (!m_CommandBuffer)
        m_CommandBuffer = queue->CommandBuffer();
}

// Gives the recorded buffer to the caller, who commits it. The device then holds none until
// AcquireCommandBuffer runs again, and the result is null when nothing was acquired.
std::shared_ptr<MTLCommandBuffer> GfxDeviceMetal::TakeCommandBufferForCommit()
{
    // An open pass ends in its own buffer: its encoder writes into that buffer's record.
    EndRenderPass();
    std::shared_ptr<MTLCommandBuffer> buffer = std::move(m_CommandBuffer);
    m_CommandBuffer.reset();
    if (buffer)
    {
        const uint32_t frame = g_FrameCounter.load();
        // Metal accepts completion handlers only before the commit, so it is added here. The frame
        // is captured by value because the counter may have moved on when the GPU finishes: a
        // buffer taken in frame 8 publishes 8 even if the CPU is already at 9.
        buffer->AddCompletedHandler([frame](MTLCommandBuffer&) { g_CompletedFrame.store(frame); });
    }
    return buffer;
}

void GfxDeviceMetal::SetBackBufferSurfaces(RenderSurfaceMetal* color, RenderSurfaceMetal* depth)
{
    SetBackBufferColorSurface(color);
    SetBackBufferDepthSurface(depth);
}

void GfxDeviceMetal::PrepareBackBufferMetal(RenderSurfaceMetal* color, RenderSurfaceMetal* depth)
{
    // The counter rises before anything else, because the ring reset at the end stamps its slot
    // with the new number.
    g_FrameCounter.fetch_add(1);
    AcquireCommandBuffer();
    SetBackBufferSurfaces(color, depth);
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    setup.mipLevel = 0;
    setup.cubeFace = -1;
    if (color != nullptr)
    {
        // The 1 makes the pass load the surface, even if DiscardContents had left a 2 there. The
        // store action is passed on as it was set. Both fields are then zeroed, so the actions
        // count for this one setup and do not carry over into the next frame.
        color->loadAction = 1;
        setup.colorLoad[0] = color->loadAction;
        setup.colorStore[0] = color->storeAction;
        color->loadAction = color->storeAction = 0;
    }
    if (depth != nullptr)
    {
        depth->loadAction = 1;
        setup.depthLoad = depth->loadAction;
        setup.depthStore = depth->storeAction;
        depth->loadAction = depth->storeAction = 0;
    }
    SetRenderTargets(setup);
    m_Ring.Reset();
}

void GfxDeviceMetal::BeginFrame()
{
    const uint32_t frame = g_FrameCounter.load();
    // The host hook runs once per counter value, however often BeginFrame is called. The
    // constructor's -1 equals no counter value, so frame 0 counts as new.
    if (int64_t(frame) != m_LastFrameSeen)
    {
        if (g_Host.startFrameRendering)
            g_Host.startFrameRendering(m_BackColor, m_BackDepth);
        m_LastFrameSeen = frame;
    }
    m_InsideFrame = true;
    AcquireCommandBuffer();
}

void GfxDeviceMetal::PresentFrame()
{
    // Closed before the host sees the command buffer, since Metal does not allow a commit while an
    // encoder is open.
    EndRenderPass();
    GfxHostServices& services = GetGfxHostServices();
    if (services.presentFrame != nullptr)
    {
        NuvraFrameStats stats;
        FillNuvraFrameStats(GetFrameStats(), stats);
        services.presentFrame(stats);
    }
    if (g_Host.present && m_CommandBuffer)
        g_Host.present(*m_CommandBuffer);
    InvalidateState();
}

// ---- Render passes ----

RenderSurfaceMetal* GfxDeviceMetal::Color0() const
{
    return static_cast<RenderSurfaceMetal*>(m_Targets.color[0]);
}

// Builds the pass descriptor from m_Targets and opens its encoder. Colour, depth and stencil each
// look at their own clear flag, so clearing depth alone leaves the colour's load action to the
// target setup. Surfaces without a texture are left out of the pass.
void GfxDeviceMetal::BeginRenderPass(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    if (!m_CommandBuffer)
        AcquireCommandBuffer();
    // The -1 that PrepareBackBufferMetal passes for the cube face becomes slice 0.
    const uint32_t slice = uint32_t(std::clamp(m_Targets.cubeFace, 0, 5));
    auto pass = MakeFrom<MTLRenderPassDescriptor>(m_Classes[kClassRenderPass]);
    const int colorCount = std::clamp(m_Targets.colorCount, 0, 8);
    for (int i = 0; i < colorCount; ++i)
    {
        auto* surface = static_cast<RenderSurfaceMetal*>(m_Targets.color[i]);
        if (!HasTexture(surface))
            continue;
        auto attachment = MakeFrom<MTLRenderPassColorAttachmentDescriptor>(m_Classes[kClassColorAttachment]);
        attachment->texture = surface->texture;
        attachment->slice = slice;
        attachment->clearColor[0] = color.r;
        attachment->clearColor[1] = color.g;
        attachment->clearColor[2] = color.b;
        attachment->clearColor[3] = color.a;
        attachment->level = m_Targets.mipLevel;
        attachment->loadAction = LoadActionFor((clearFlags & kGfxClearColor) != 0, m_Targets.colorLoad[i]);
        // Of a multisampled surface only the resolved image survives: Metal writes it to
        // secondTexture at the end of the pass, and ResolveColorSurface can hand it on from there.
        if (surface->samples >= 2)
        {
            attachment->storeAction = MTLStoreActionMultisampleResolve;
            attachment->resolveTexture = surface->secondTexture;
        }
        else
            attachment->storeAction = m_Targets.colorStore[i] == 1 ? MTLStoreActionDontCare : MTLStoreActionStore;
        pass->colorAttachments[i] = attachment;
    }
    auto* depthSurface = static_cast<RenderSurfaceMetal*>(m_Targets.depth);
    // Depth and stencil share this action. The samples of a multisampled depth surface are dropped
    // when the pass ends, so a later pass cannot count on loading them.
    const MTLStoreAction depthStore = (depthSurface != nullptr && (m_Targets.depthStore == 1 || depthSurface->samples >= 2))
                                          ? MTLStoreActionDontCare
                                          : MTLStoreActionStore;
    if (HasTexture(depthSurface))
    {
        auto attachment = MakeFrom<MTLRenderPassDepthAttachmentDescriptor>(m_Classes[kClassDepthAttachment]);
        attachment->texture = depthSurface->texture;
        attachment->slice = slice;
        attachment->clearDepth = depth;
        attachment->loadAction = LoadActionFor((clearFlags & kGfxClearDepth) != 0, m_Targets.depthLoad);
        attachment->storeAction = depthStore;
        pass->depthAttachment = attachment;
    }
    // In a depth surface secondTexture is the stencil, not a resolve target.
    // CreateRenderDepthSurface makes it only for depth format 2, and it follows the depth load
    // action.
    if (depthSurface != nullptr && depthSurface->secondTexture)
    {
        auto attachment = MakeFrom<MTLRenderPassStencilAttachmentDescriptor>(m_Classes[kClassStencilAttachment]);
        attachment->texture = depthSurface->secondTexture;
        attachment->slice = slice;
        attachment->clearStencil = uint32_t(stencil);
        attachment->loadAction = LoadActionFor((clearFlags & kGfxClearStencil) != 0, m_Targets.depthLoad);
        attachment->storeAction = depthStore;
        pass->stencilAttachment = attachment;
    }
    m_Encoder = m_CommandBuffer->RenderCommandEncoder(pass);
    // Has to be set before the two Apply calls below, which record nothing unless the state is
    // Encoding.
    m_PassState = RenderPassState::Encoding;
    // A new encoder starts with nothing bound.
    m_RebindTextures = true;
    ApplyViewport();
    ApplyScissor();
}

// Opens a pass that clears nothing. The colour, depth 1 and stencil 0 are only placeholders,
// because flags of 0 never select a clear load action.
void GfxDeviceMetal::EnsureRenderPass()
{
    if (m_PassState != RenderPassState::Encoding)
        BeginRenderPass(0, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
}

// Does nothing unless an encoder is open, so it can be called ahead of any work that needs the
// command buffer to itself. The encoder is ended before the mipmap blit, which needs an encoder of
// its own. Mipmaps are generated only if colour surface 0 has both the mipmap and the automatic
// flag.
void GfxDeviceMetal::EndRenderPass()
{
    if (m_PassState != RenderPassState::Encoding)
        return;
    m_Encoder->EndEncoding();
    m_Encoder.reset();
    RenderSurfaceMetal* color0 = Color0();
    if (HasTexture(color0) && (color0->flags & kSurfaceFlagMipmaps) && (color0->flags & kSurfaceFlagAutoMipmaps))
    {
        auto blit = m_CommandBuffer->BlitCommandEncoder();
        blit->GenerateMipmaps(color0->texture);
        blit->EndEncoding();
    }
    m_PassState = RenderPassState::Ended;
    // Forgetting the targets lets the next SetRenderTargets see a change, so naming the same
    // surface again starts a new pass and is not skipped as a repeat.
    m_Targets.color[0] = nullptr;
    m_Targets.depth = nullptr;
}

void GfxDeviceMetal::SetRenderTargetsImmediate(const RenderTargetSetup& setup)
{
    // Must come before the assignment: ending the pass reads the old colour target for its mipmaps
    // and then clears entries of m_Targets, which would wipe the new setup.
    EndRenderPass();
    m_Targets = setup;
    m_PassState = RenderPassState::Pending;
    const RenderSurfaceMetal* color0 = Color0();
    // Shifting a 32-bit value by 32 or more is undefined, hence the limit of 31. A 1024 by 512
    // surface at level 2 gets a viewport of 256 by 128.
    const uint32_t mip = std::min<uint32_t>(setup.mipLevel, 31);
    const RectInt full = color0 != nullptr ? RectInt{0, 0, color0->width >> mip, color0->height >> mip}
                                           : RectInt{0, 0, 0, 0};
    m_Viewport = full;
    m_Scissor = full;
}

void GfxDeviceMetal::SetRenderTargets(const RenderTargetSetup& setup)
{
    // Surfaces, count, level and face are compared, but load and store actions are not: a setup
    // that differs only in those leaves the current pass as it is.
    const bool same = std::equal(std::begin(setup.color), std::end(setup.color), std::begin(m_Targets.color)) &&
                      setup.depth == m_Targets.depth && setup.colorCount == m_Targets.colorCount &&
                      setup.mipLevel == m_Targets.mipLevel && setup.cubeFace == m_Targets.cubeFace;
    if (same)
        return;
    ++GetFrameStats().renderTargetChanges;
    InvalidateState();
    SetRenderTargetsImmediate(setup);
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceBase* surface)
{
    // This only marks the surface. The 2 takes effect when it is copied into a target setup's load
    // action and reaches LoadActionFor.
    if (surface != nullptr)
        surface->loadAction = 2;
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderColorSurface(int index) const
{
    return index >= 0 && index < 8 ? m_Targets.color[index] : nullptr;
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    // While the pass is pending, the clear becomes its load action and needs no draw. Once the
    // encoder exists the load actions have been used, so the clear has to be drawn as a quad.
    if (m_PassState == RenderPassState::Pending)
        BeginRenderPass(clearFlags, color, depth, stencil);
    else
        ClearWithQuad(clearFlags, color, depth, stencil);
}

void GfxDeviceMetal::ClearWithQuad(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    // The masked value also indexes m_ClearPipelines, so each combination of flags builds its
    // pipeline once and reuses it afterwards.
    const uint32_t flags = clearFlags & kGfxClearAll;
    if (flags == 0)
        return;
    EnsureRenderPass();
    if (!m_ClearLibrary)
        m_ClearLibrary = m_Device->NewLibraryWithSource(kClearProgramText);
    if (!m_ClearPipelines[flags])
    {
        auto vertex = m_ClearLibrary->NewFunctionWithName("vs_clear", nullptr);
        auto fragment = m_ClearLibrary->NewFunctionWithName("fs_clear", nullptr);
        if (!vertex || !fragment)
        {
            NUVRA_ERROR_MSG("Metal: the clear program has no vs_clear and fs_clear functions");
            return;
        }
        // Summary: the colour write mask (all or none) and the clear flags the pass serves.
        m_ClearPipelines[flags] = m_Device->NewState(
            "MTLRenderPipelineState", {double(flags), (flags & kGfxClearColor) ? 15.0 : 0.0});
    }
    const int depthIndex = (flags & (kGfxClearDepth | kGfxClearStencil)) ? 1 : 0;
    if (!m_ClearDepthStates[depthIndex])
        m_ClearDepthStates[depthIndex] =
            m_Device->NewState("MTLDepthStencilState", {double(depthIndex), 8.0 /* always */});
    // Laid out as the two float4 values the clear program reads: params[0] is the colour, and
    // params[1].x, the fifth float here, is the depth used as the position's z.
    const float params[8] = {color.r, color.g, color.b, color.a, depth, 0, 0, 0};
    m_Encoder->Record("setRenderPipelineState:", {}, {m_ClearPipelines[flags]});
    m_Encoder->Record("setDepthStencilState:", {}, {m_ClearDepthStates[depthIndex]});
    m_Encoder->Record("setStencilReferenceValue:", {double(stencil)});
    std::vector<double> values(std::begin(params), std::end(params));
    values.push_back(0); // buffer index
    m_Encoder->Record("setVertexBytes:length:atIndex:", values);
    m_Encoder->Record("setFragmentBytes:length:atIndex:", values);
    m_Encoder->Record("drawPrimitives:vertexStart:vertexCount:", {double(MTLPrimitiveTypeTriangleStrip), 0, 4});
    // The quad replaced the draw state: bind it again before the next draw.
    InvalidateState();
}

// ---- Viewport and scissor ----

void GfxDeviceMetal::ApplyViewport()
{
    // Without an encoder the rectangle simply stays stored, and BeginRenderPass applies it when it
    // opens one.
    if (m_PassState == RenderPassState::Encoding)
        m_Encoder->Record("setViewport:", {double(m_Viewport.x), double(m_Viewport.y), double(m_Viewport.width),
                                           double(m_Viewport.height), 0.0, 1.0});
}

void GfxDeviceMetal::ApplyScissor()
{
    if (m_PassState == RenderPassState::Encoding)
        m_Encoder->Record("setScissorRect:", {double(m_Scissor.x), double(m_Scissor.y), double(m_Scissor.width),
                                              double(m_Scissor.height)});
}

void GfxDeviceMetal::SetViewport(const RectInt& rect)
{
    // The caller's rectangle is kept as given; m_Viewport, the one sent to Metal, is flipped when
    // the target is a back buffer. Set the targets first, because the flip uses the colour surface
    // of this moment and a change of targets resets the viewport to the full surface.
    m_RequestedViewport = rect;
    const RenderSurfaceMetal* color0 = Color0();
    m_Viewport = color0 != nullptr && color0->backBuffer ? FlipRectY(rect, color0->height) : rect;
    ApplyViewport();
}

void GfxDeviceMetal::SetScissorRect(const RectInt& rect)
{
    m_RequestedScissor = rect;
    const RenderSurfaceMetal* color0 = Color0();
    m_Scissor = color0 != nullptr && color0->backBuffer ? FlipRectY(rect, color0->height) : rect;
    ApplyScissor();
}

void GfxDeviceMetal::DisableScissor()
{
    const RenderSurfaceMetal* color0 = Color0();
    // A rectangle over the full height is the same either way up, so it needs no flip.
    // m_RequestedScissor keeps what the caller last asked for.
    m_Scissor = color0 != nullptr ? RectInt{0, 0, color0->width, color0->height} : RectInt{0, 0, 0, 0};
    ApplyScissor();
}

// ---- Matrices ----

void GfxDeviceMetal::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    // In this mask 1 stands for the world matrix, 2 for the view and 4 for the projection.
    m_MatrixDirty |= 1;
}

void GfxDeviceMetal::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    std::memcpy(GetBuiltinValues().matrices[kBuiltinMatrixView], matrix.GetPtr(), sizeof(float) * 16);
    m_MatrixDirty |= 3;
    // Setting a view discards the world matrix, so a caller that needs both sets the view first.
    // That is also why the mask above gets 3, which marks world and view together.
    m_World.SetIdentity();
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_DeviceProjection = matrix;
    // m_Projection stays as the caller gave it. Only the device copy is converted, using the
    // current inversion setting, and that copy goes into the built-in values.
    CalculateDeviceProjectionMatrix(m_DeviceProjection, false, m_InvertProjectionMatrix);
    std::memcpy(GetBuiltinValues().matrices[kBuiltinMatrixProjection], m_DeviceProjection.GetPtr(),
                sizeof(float) * 16);
    m_MatrixDirty |= 4;
}

const Matrix4x4f& GfxDeviceMetal::GetWorldViewMatrix() const
{
    // The product is rebuilt at the first read after a change, so several matrix updates in a row
    // cost one multiplication. Clearing only the bits in 3 leaves the projection's bit 4 pending.
    if (m_MatrixDirty & 3)
    {
        m_WorldView = m_View;
        m_WorldView.MultiplyInPlace(m_World);
        m_MatrixDirty &= ~3u;
    }
    return m_WorldView;
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool enable)
{
    if (enable == m_InvertProjectionMatrix)
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    m_MatrixDirty |= 4;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
}

// ---- State ----

void GfxDeviceMetal::InvalidateState()
{
    // Forgets what is taken to be bound, as needed after the clear quad has recorded its own state
    // or when new targets bring a new encoder. The lines below leave the chosen blend, raster,
    // depth and stencil pointers alone; they only mark state as needing to be applied again.
    GfxDevice::InvalidateState();
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    m_StencilRef = -1;
    m_CurrentPipeline = nullptr;
    m_RebindTextures = true;
    for (StreamBinding& stream : m_Streams)
        stream = StreamBinding();
}

namespace
{
// Keeps one record per distinct content. The kind letter leads the key, so a blend and a depth
// state with the same bytes stay apart. Requests with the same key get the same pointer, which is
// what lets the setters detect a change by comparing pointers. The map owns the records, so
// callers must not free them.
template <class Descriptor>
const void* InternState(std::map<std::string, std::unique_ptr<char[]>>& records, char kind, const Descriptor& desc)
{
    std::string key(1, kind);
    key.append(reinterpret_cast<const char*>(&desc), sizeof(desc));
    auto& slot = records[key];
    if (!slot)
    {
        slot.reset(new char[sizeof(Descriptor)]);
        std::memcpy(slot.get(), &desc, sizeof(desc));
    }
    return slot.get();
}

template <class Descriptor>
Descriptor ZeroFilled(const Descriptor& desc)
{
    // Padding takes part in the byte-wise key: copy the fields into a zeroed record.
    Descriptor copy;
    std::memset(static_cast<void*>(&copy), 0, sizeof(copy));
    copy = desc;
    return copy;
}
} // namespace

DeviceBlendState* GfxDeviceMetal::CreateBlendState(const GfxBlendState& state)
{
    return (DeviceBlendState*)InternState(m_StateRecords, 'b', ZeroFilled(state));
}

DeviceDepthState* GfxDeviceMetal::CreateDepthState(const GfxDepthState& state)
{
    return (DeviceDepthState*)InternState(m_StateRecords, 'd', ZeroFilled(state));
}

DeviceStencilState* GfxDeviceMetal::CreateStencilState(const GfxStencilState& state)
{
    return (DeviceStencilState*)InternState(m_StateRecords, 's', ZeroFilled(state));
}

DeviceRasterState* GfxDeviceMetal::CreateRasterState(const GfxRasterState& state)
{
    return (DeviceRasterState*)InternState(m_StateRecords, 'r', ZeroFilled(state));
}

void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state)
{
    m_Blend = state;
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    if (state != m_Raster)
        m_RasterDirty = true;
    m_Raster = state;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    if (state != m_Depth)
        m_DepthStencilDirty = true;
    m_Depth = state;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value is compared as well, since the same state object can be set again with a
    // different one.
    if (state != m_Stencil || stencilRef != m_StencilRef)
        m_DepthStencilDirty = true;
    m_Stencil = state;
    m_StencilRef = stencilRef;
}

void GfxDeviceMetal::SetInvertWinding(bool invert)
{
    if (invert != m_InvertWinding)
        m_RasterDirty = true;
    m_InvertWinding = invert;
}

void GfxDeviceMetal::SetForceCullMode(int cullMode)
{
    if (cullMode != m_ForcedCullMode)
        m_RasterDirty = true;
    m_ForcedCullMode = cullMode;
}

void GfxDeviceMetal::SetWireframe(bool wire)
{
    if (wire != m_Wireframe)
        m_RasterDirty = true;
    m_Wireframe = wire;
}

void GfxDeviceMetal::SetFrontFaceFlip(bool flip)
{
    if (flip != m_FrontFaceFlip)
        m_RasterDirty = true;
    m_FrontFaceFlip = flip;
}

void GfxDeviceMetal::DestroySubProgram(Marliq::SubProgram* subProgram)
{
    DeleteSubProgram(subProgram);
}

// ---- Surfaces ----

RenderSurfaceBase* GfxDeviceMetal::AllocRenderSurface(bool colorSurface)
{
    // DeallocRenderSurface is the counterpart: it runs the destructor by hand and frees the memory
    // under the same label.
    void* memory = AllocateMemory(sizeof(RenderSurfaceMetal), alignof(RenderSurfaceMetal), kMemGfxDevice);
    auto* surface = new (memory) RenderSurfaceMetal();
    surface->colorSurface = colorSurface;
    return surface;
}

void GfxDeviceMetal::AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    // Copies the whole record, so both surfaces then refer to the same textures and carry the same
    // texture id, size and flags. Null on either side is ignored, as is aliasing a surface to
    // itself.
    if (destination != nullptr && source != nullptr && destination != source)
        *static_cast<RenderSurfaceMetal*>(destination) = *static_cast<const RenderSurfaceMetal*>(source);
}

void GfxDeviceMetal::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr || surface == &m_BackColor || surface == &m_BackDepth)
        return;
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    metal->~RenderSurfaceMetal();
    FreeMemory(metal, kMemGfxDevice);
}

void GfxDeviceMetal::SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flagsToSet, uint32_t flagsToKeep)
{
    // The keep mask is applied first and the new bits are added after it: flags 6 with a mask of 4
    // and 1 to set become 5.
    if (surface != nullptr)
        surface->flags = (surface->flags & flagsToKeep) | flagsToSet;
}

RenderSurfaceBase* GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(AllocRenderSurface(true));
    surface->textureID = texture;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = std::clamp(desc.samples, 1, 4);
    surface->flags = desc.flags;
    surface->backBuffer = desc.backBuffer;
    // A surface without a texture is still a valid result. Its size and flags can be read, and
    // HasTexture keeps it out of render passes.
    if ((desc.flags & kSurfaceFlagNoTexture) || desc.width <= 0 || desc.height <= 0)
        return surface;
    const int format = desc.format < 0 ? GetDefaultRenderTextureFormat() : desc.format;
    MTLTextureDescriptor td;
    td.pixelFormat = MTLPixelFormat(MetalColorPixelFormat(format, (desc.flags & kSurfaceFlagSRGB) != 0));
    if (td.pixelFormat == MTLPixelFormatInvalid)
        return surface;
    td.width = uint32_t(desc.width);
    td.height = uint32_t(desc.height);
    td.textureType = desc.dimension == 4 ? 5 : surface->samples < 2 ? 2 : 4;
    td.sampleCount = uint32_t(surface->samples);
    if (desc.flags & kSurfaceFlagMipmaps)
    {
        uint32_t levels = 1;
        // Halves the longer side until it reaches 1, counting a level each time: 1024 by 256 gives
        // 11 levels.
        for (uint32_t side = std::max(td.width, td.height); side > 1; side >>= 1)
            ++levels;
        td.mipmapLevelCount = levels;
    }
    surface->texture = m_Device->NewTexture(td);
    if (texture != 0 && surface->texture)
        RegisterTextureMetal(texture, surface->texture);
    // Makes the single-sample texture that BeginRenderPass names as the resolve target; size,
    // format and mipmap count carry over from the descriptor above.
    if (surface->samples >= 2)
    {
        td.sampleCount = 1;
        td.textureType = 2;
        surface->secondTexture = m_Device->NewTexture(td);
    }
    return surface;
}

RenderSurfaceBase* GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(AllocRenderSurface(false));
    surface->textureID = texture;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = std::clamp(desc.samples, 1, 4);
    surface->flags = desc.flags;
    surface->backBuffer = desc.backBuffer;
    // Depth format 0: no depth buffer; 2: depth with stencil.
    if ((desc.flags & kSurfaceFlagNoTexture) || desc.format == 0 || desc.width <= 0 || desc.height <= 0)
        return surface;
    MTLTextureDescriptor td;
    td.pixelFormat = MTLPixelFormatDepth32Float;
    td.width = uint32_t(desc.width);
    td.height = uint32_t(desc.height);
    td.sampleCount = uint32_t(surface->samples);
    td.textureType = desc.dimension == 4 ? 5 : surface->samples < 2 ? 2 : 4;
    surface->texture = m_Device->NewTexture(td);
    if (texture != 0 && surface->texture)
        RegisterTextureMetal(texture, surface->texture);
    // The stencil is a texture of its own. Reusing td gives it the same size and sample count as
    // the depth, which attachments of one pass need. Only the depth texture is registered under
    // the id.
    if (desc.format == 2)
    {
        td.pixelFormat = MTLPixelFormatStencil8;
        surface->secondTexture = m_Device->NewTexture(td);
    }
    return surface;
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    // Back-buffer surfaces are not destroyed here, and the caller's pointer then stays as it was;
    // after a real destruction it is set to null.
    if (surface == nullptr || static_cast<RenderSurfaceMetal*>(surface)->backBuffer)
        return;
    // The targets are plain pointers, so the surface is struck from them before its memory is
    // freed. Otherwise EndRenderPass or the next pass would read a dead record.
    for (RenderSurfaceBase*& target : m_Targets.color)
        if (target == surface)
            target = nullptr;
    if (m_Targets.depth == surface)
        m_Targets.depth = nullptr;
    if (surface->textureID != 0)
        UnregisterTextureMetal(surface->textureID);
    DeallocRenderSurface(surface);
    surface = nullptr;
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    auto* from = static_cast<RenderSurfaceMetal*>(source);
    auto* to = static_cast<RenderSurfaceMetal*>(destination);
    if (from == nullptr || to == nullptr || from == to || !from->secondTexture)
        return;
    // No pixels are copied: the render pass has already resolved into this texture, and the
    // destination now refers to it as well. The id is registered again because the texture behind
    // it has changed.
    to->texture = from->secondTexture;
    if (to->textureID != 0)
        RegisterTextureMetal(to->textureID, to->texture);
}

void GfxDeviceMetal::SetRenderSurfaceDebugName(RenderSurfaceBase* surface, const char* name)
{
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    if (metal == nullptr || name == nullptr || (metal->flags & kSurfaceFlagNoTexture))
        return;
    if (metal->texture)
        metal->texture->SetLabel(name);
    if (metal->secondTexture)
        metal->secondTexture->SetLabel(name);
}

DynamicVBO* GfxDeviceMetal::CreateDynamicVBO()
{
    // Chunks packed into large streamed buffers (three copies each, one per frame in flight).
    return new GenericDynamicVBO(*this, 2, 0x400000, 0x10000);
}

// ---- Creation ----

void InitMetalDeviceCaps(const MTLDevice& device)
{
    printf_console("Initializing Metal device caps\n");
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.graphicsDeviceName = device.name;
    caps.graphicsDeviceVendor = "Apple";
    caps.graphicsDeviceVersion = "Metal";
    caps.driverVersion = "Metal";
    caps.graphicsDeviceVendorID = 0;
    caps.graphicsDeviceID = 0;
    caps.graphicsShaderLevel = 30;
    uint32_t memory = 1;
    GfxHostServices& host = GetGfxHostServices();
    const int physical =
        std::max(1, host.getPhysicalMemoryMB != nullptr ? host.getPhysicalMemoryMB() : GetPhysicalMemoryMB());
    // Rounds the physical megabytes up to a power of two, a quarter of which is reported as
    // graphics memory: 3000 becomes 4096 and gives 1024. The limit of 1 << 30 stops the doubling
    // before the 32-bit value could wrap to 0.
    while (memory < uint32_t(physical) && memory < (1u << 30))
        memory <<= 1;
    caps.graphicsMemorySize = float(memory / 4);
    caps.maxTextureSize = 4096;
    caps.maxCubeMapSize = 4096;
    caps.maxRenderTextureSize = 4096;
    caps.supportedRenderTargetCount = 4;
    caps.npotSupport = 2;
    caps.npotRenderTextures = 2;
    caps.supports3DTextures = true;
    caps.supportsRenderToCubemap = true;
    caps.supportsStencil = true;
    caps.supportsRenderTextures = true;
    caps.hasSRGBReadWrite = true;
    caps.supportsComputeShaders = false;
    caps.supportsInstancing = false;
    caps.supportsSparseTextures = 0;
    // The numbers index the engine's format table; entries not named here or below keep the value
    // they had.
    for (int f : {14, 15, 16, 17, 18, 19, 20, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47})
        caps.supportsTextureFormat[f] = true;
    caps.supportsTextureFormat[9] = false;
    for (int f : {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        caps.renderTextureFormatSupported[f] = true;
}

GfxDeviceMetal* CreateMetalGfxDevice()
{
    // The host hook runs first, so whatever it sets up is in place before the screen size is read
    // and the Metal device requested.
    if (g_Host.initRendering)
        g_Host.initRendering();
    const ScreenManager* screen = GetScreenManagerPtr();
    printf_console("Init: screen size %ux%u\n", screen != nullptr ? unsigned(screen->GetWidth()) : 0u,
                   screen != nullptr ? unsigned(screen->GetHeight()) : 0u);
    std::shared_ptr<MTLDevice> device = MTLCreateSystemDefaultDevice();
    if (!device)
        return nullptr;
    // The capabilities are filled in before the device object is constructed. When Metal offers no
    // device they stay untouched and the caller gets null.
    InitMetalDeviceCaps(*device);
    void* memory = AllocateMemory(sizeof(GfxDeviceMetal), alignof(GfxDeviceMetal), kMemGfxDevice);
    return new (memory) GfxDeviceMetal(std::move(device));
}

void InstallMetalGfxDeviceCreator()
{
    // The lambda is there for the return type: CreateMetalGfxDevice returns the derived pointer,
    // while the creator is expected to return a GfxDevice pointer.
    SetMetalGfxDeviceCreator([]() -> GfxDevice* { return CreateMetalGfxDevice(); });
}
