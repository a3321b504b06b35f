/*
 * Implements the graphics device on OpenGL ES and desktop GL by keeping a copy of the GL state and
 * sending just the differences. Blend, depth, stencil and raster descriptions are interned into
 * records in `m_State`, so the setters can compare pointers first and fields afterwards. GL calls
 * go through `m_Dispatch`, while render targets, viewport and scissor go through the framebuffer
 * manager of the current context record. The cached copy must match the real context: after a
 * context switch, foreign GL calls or a lost context it is reset before drawing goes on. `Init`
 * must run before the other operations, since it creates the context records and the dispatch.
 */
#include "engine/gfx/gles/GfxDeviceGLES.h"

#include "engine/gfx/textures/Texture.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/ContextRecordMapGLES.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/ProgramBinaryCacheGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/gles/skinning/TransformFeedbackSkinning.h"
#include "engine/gfx/textures/Texture.h"
#include "platform/gles/EAGLContext.h"

#include <new>

namespace
{
// Set by `Init` and cleared by the destructor of the same device. Destroying a device that is no
// longer the current one leaves the pointer to its successor alone.
GfxDeviceGLES* g_CurrentDeviceGLES = nullptr;

// With factors one and zero for both colour and alpha, the sum of source times 1 and destination
// times 0 is the source itself, so `SetBlendState` can switch GL blending off.
bool IsNoBlend(const GLBlendRecord& record)
{
    return record.srcColor == GL_ONE && record.dstColor == GL_ZERO && record.srcAlpha == GL_ONE &&
           record.dstAlpha == GL_ZERO;
}

// Gives back the engine description from the raw bytes kept in the record. Callers get a copy,
// change a field and intern the result, because the record itself is shared and must not be
// changed in place.
GfxBlendState DescriptorOf(const DeviceBlendState& state)
{
    GfxBlendState desc;
    std::memcpy(&desc, state.gl.descriptor, sizeof(desc));
    return desc;
}

GfxStencilState DescriptorOf(const DeviceStencilState& state)
{
    GfxStencilState desc;
    std::memcpy(&desc, state.gl.descriptor, sizeof(desc));
    return desc;
}
} // namespace

GfxDeviceGLES* GetCurrentGfxDeviceGLES()
{
    return g_CurrentDeviceGLES;
}

GfxDeviceGLES::GfxDeviceGLES()
{
    ResetTextureCache();
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // The teardown order matters: objects that need the dispatch or a context record go first, the
    // context records after them, and the global pointer last, so that it still names this device
    // while its resources are released.
    if (GfxHostServices& host = GetGfxHostServices(); host.releasePresentBlitProgram != nullptr)
        host.releasePresentBlitProgram();
    m_Declarations.Clear();
    ReleaseDeviceResources();
    m_State.constantBuffers.Clear(m_Dispatch);
    DeleteDynamicVBO();
    ReleaseComputeResources();
    ReleaseSkinningPrograms(m_Dispatch);
    DataBufferPoolGLES::DestroyAll();
    if (GetGraphicsCapsGLES().hasSamplerObjects)
    {
        for (uint32_t& sampler : m_State.samplers)
            m_Dispatch.DeleteSampler(sampler);
    }
    if (g_CurrentDeviceGLES == this)
        CloseProgramBinaryCacheGLES();
    delete m_Contexts;
    m_Contexts = nullptr;
    if (g_CurrentDeviceGLES == this)
        g_CurrentDeviceGLES = nullptr;
}

bool GfxDeviceGLES::Init(int level)
{
    GfxHostServices& host = GetGfxHostServices();
    // Level 1 asks the host for a version 2 context, every other level for version 3.
    if (host.createMasterGraphicsContext != nullptr)
        host.createMasterGraphicsContext(level == 1 ? 2 : 3);
    g_CurrentDeviceGLES = this;
    SetGlslGpuProgramFactory(&CreateGlslGpuProgramGLES);
    m_State.world.SetIdentity();
    m_State.projection.SetIdentity();
    m_State.worldView.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_ViewProjection.SetIdentity();
    if (level == 1)
        m_Renderer = kGfxRendererOpenGLES20;
    else if (level >= 2 && level <= 4)
        m_Renderer = kGfxRendererOpenGLES3x;
    else if (IsDesktopGLLevel(level))
        m_Renderer = kGfxRendererOpenGLCore;

    // The records must exist and the dispatch must be initialised before `SetActiveContext`, which
    // switches through both and then asks the new current record for its framebuffer manager.
    m_Contexts = new ContextRecordMapGLES();
    m_Dispatch.Init(level);
    m_State.dispatch = &m_Dispatch;
    SetActiveContext(reinterpret_cast<void*>(ContextRecordMapGLES::kMainContextKey));
    m_Dispatch.InsertDebugMessage("OPENGL LOG: GfxDeviceGLES::Init - CreateMasterGraphicsContext\n");
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    printf_console("OPENGL LOG: Creating OpenGL%s%d.%d graphics device\n", level >= 1 && level <= 4 ? " ES " : " ",
                   gles.majorVersion, gles.minorVersion);
    // The programs the last run linked, for this driver (when the host set a cache file).
    OpenProgramBinaryCacheGLES();

    GfxDepthState defaultDepth;
    // Must be interned before the `MakeDefaultStates` call below, which copies this pointer into
    // the current depth state. The earlier call inside `SetActiveContext` ran before the pointer
    // was set, so the defaults have to be made again here.
    m_State.defaultDepth = InternDepth(defaultDepth);
    GfxBlendState noColor;
    // One shared record for drawing without colour output. `SetBlendState` puts it in place of
    // states whose colour mask is 0, so changing between such states sends nothing.
    noColor.colorMask = 0;
    m_State.noColorBlend = InternBlend(noColor);
    m_Dispatch.ResetState(m_Contexts->CurrentDefaultVertexArray());
    MakeDefaultStates();
    for (uint32_t& sampler : m_State.samplers)
        sampler = 0;
    m_State.serialCounter = 1;
    m_State.pendingBarriers = 0;
    m_State.barrierMask = kBarrierMaskDraw;
    InvalidateState();
    m_Initialized = true;
    SetGlobalDepthBias(0.0f, 0.0f);
    return true;
}

// `insert` yields the element already present when an equal one exists, so equal descriptions
// share one address. The address is kept in `m_State` and handed to callers, so the container must
// not move its elements when it grows, and records must not be erased while in use.
const DeviceBlendState* GfxDeviceGLES::InternBlend(const GfxBlendState& state)
{
    uint8_t descriptor[12];
    std::memcpy(descriptor, &state, sizeof(descriptor));
    DeviceBlendState record{MakeGLBlendRecord(descriptor)};
    return &*m_State.blendStates.insert(record).first;
}

const DeviceDepthState* GfxDeviceGLES::InternDepth(const GfxDepthState& state)
{
    // The GL comparison is translated once here, so that `SetDepthState` can send it without a
    // lookup. GL comparison enumerants, 0x0200 to 0x0207, fit in 16 bits.
    DeviceDepthState record{state, static_cast<uint16_t>(GLCompareFunction(state.compare))};
    return &*m_State.depthStates.insert(record).first;
}

const DeviceStencilState* GfxDeviceGLES::InternStencil(const GfxStencilState& state)
{
    uint8_t descriptor[12];
    std::memcpy(descriptor, &state, sizeof(descriptor));
    DeviceStencilState record{MakeGLStencilRecord(descriptor)};
    return &*m_State.stencilStates.insert(record).first;
}

const DeviceRasterState* GfxDeviceGLES::InternRaster(const GfxRasterState& state)
{
    return &*m_State.rasterStates.insert(DeviceRasterState{state}).first;
}

// The cast only fits the interface. The result is the interned record, owned by the set in
// `m_State` and possibly shared with other callers, so it must be neither modified nor deleted.
// The three creators below follow the same rule.
DeviceBlendState* GfxDeviceGLES::CreateBlendState(const GfxBlendState& state)
{
    return const_cast<DeviceBlendState*>(InternBlend(state));
}

DeviceDepthState* GfxDeviceGLES::CreateDepthState(const GfxDepthState& state)
{
    return const_cast<DeviceDepthState*>(InternDepth(state));
}

DeviceStencilState* GfxDeviceGLES::CreateStencilState(const GfxStencilState& state)
{
    return const_cast<DeviceStencilState*>(InternStencil(state));
}

DeviceRasterState* GfxDeviceGLES::CreateRasterState(const GfxRasterState& state)
{
    return const_cast<DeviceRasterState*>(InternRaster(state));
}

// Changes the cached pointers alone and sends nothing to GL. It is therefore right only where the
// GL context is known to hold the default values, such as after the dispatch's `ResetState`.
void GfxDeviceGLES::MakeDefaultStates()
{
    m_State.depth = m_State.defaultDepth;
    m_State.blend = InternBlend(GfxBlendState());
    m_State.stencil = InternStencil(GfxStencilState());
    m_State.raster = InternRaster(GfxRasterState());
    m_State.scissorEnabled = false;
}

// Forgets what was last sent, without calling GL. This is why the constructor can use it before a
// context exists.
void GfxDeviceGLES::ResetTextureCache()
{
    for (TextureUnitStateGLES& unit : m_State.units)
        unit = {-1, 4, 0, 0};
    m_State.unitsInUse = 0;
    m_State.activeUnit = -1;
    m_State.textureCounter = 0;
    m_State.currentProgram = nullptr;
    m_State.currentParameters = nullptr;
    // -1 stands for unknown: the next `SetStencilState` with a real reference is sent even if its
    // state pointer equals the cached one.
    m_State.stencilReference = -1;
    m_State.frontFaceFlip = false;
    m_State.srgbWish = false;
    // Equals neither 0 nor 1, so the next `ApplySRGBWrite` on a device with sRGB support gets past
    // its early return.
    m_State.srgbApplied = -1;
    m_State.targetIsLinear = -1;
}

void GfxDeviceGLES::SendFrontFace()
{
    void* const* slots = m_Dispatch.slots;
    // The two switches cancel each other. Both false or both true give clockwise front faces;
    // exactly one of them set gives counter-clockwise.
    NUVRA_GL(FrontFace)(m_State.frontFaceFlip == m_InvertWinding ? GL_CW : GL_CCW);
}

// Brings cache and context back to the same known state. The order counts: `ResetTextureCache`
// clears the front-face flip, so `SendFrontFace` has to follow it, and `MakeDefaultStates` is only
// true once `ResetState` has run.
void GfxDeviceGLES::InvalidateState()
{
    GfxDevice::InvalidateState();
    // Bit 0 is the world matrix, bit 1 the view and bit 2 the projection, so 7 marks all three as
    // changed.
    m_State.matrixDirty = 7;
    ResetTextureCache();
    m_Dispatch.ResetState(m_Contexts != nullptr ? m_Contexts->CurrentDefaultVertexArray() : 0);
    MakeDefaultStates();
    SendFrontFace();
    // The framebuffer manager belongs to the current context record, so it can be asked for only
    // when there is one.
    if (m_Contexts != nullptr && m_Contexts->Current() != nullptr)
        GetFramebufferManager().InvalidateCache();
}

int GfxDeviceGLES::GetFramebufferManagerCounter()
{
    return static_cast<int>(GetFramebufferManager().GetCounter());
}

void GfxDeviceGLES::SetLineSmooth(bool enable)
{
    // Line smoothing is a capability of desktop GL; OpenGL ES has no such enumerant.
    if (!GetGraphicsCaps().isDesktop)
        return;
    if (enable)
        m_Dispatch.Enable(kGLCapLineSmooth);
    else
        m_Dispatch.Disable(kGLCapLineSmooth);
}

FramebufferGLES& GfxDeviceGLES::GetFramebufferManager()
{
    return m_Contexts->CurrentFramebufferManager();
}

// The argument serves as the key of a context record, not as an object to call. GL bindings and
// state belong to a context, so the cached ones are dropped after the switch. The framebuffer
// bound at that moment is handed to the record's manager, which supplies the back buffer surfaces.
void GfxDeviceGLES::SetActiveContext(void* context)
{
    m_Contexts->SwitchTo(m_Dispatch, reinterpret_cast<uintptr_t>(context));
    ResetTextureCache();
    MakeDefaultStates();
    RenderSurfaceGLES* color = nullptr;
    RenderSurfaceGLES* depth = nullptr;
    GetFramebufferManager().Init(m_Dispatch.GetBoundFramebuffer(0), color, depth);
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
}

void GfxDeviceGLES::BeginPluginRendering()
{
    FramebufferGLES& framebuffer = GetFramebufferManager();
    // Target changes are only requested until something needs them. They are applied here so that
    // GL calls made from outside the device reach the requested framebuffer.
    if (!framebuffer.IsApplied())
        framebuffer.ApplyPending();
}

void GfxDeviceGLES::EndPluginRendering()
{
    // Foreign code may have changed GL state without the cache knowing, so everything is reset
    // instead of compared.
    InvalidateState();
}

int GfxDeviceGLES::GetGLLevel() const
{
    return GetGraphicsCapsGLES().level;
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    GetFramebufferManager().Clear(clearFlags, rgba, stencil, depth);
}

void GfxDeviceGLES::BlendBarrier()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Non-coherent advanced blending needs a barrier between overlapping draws. Coherent hardware
    // orders them itself, and the entry point may be absent.
    if (caps.hasAdvancedBlend && !caps.hasAdvancedBlendCoherent && m_Dispatch.slots[kGL_BlendBarrier] != nullptr)
        reinterpret_cast<void (*)()>(m_Dispatch.slots[kGL_BlendBarrier])();
}

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state)
{
    const RenderSurfaceBase* color = GetFramebufferManager().GetRequestedSetup().color[0];
    // For a colour surface without storage the mask is forced to 0, even when `state` is null; the
    // current state is then the starting point. This looks at the requested setup, not the applied
    // one, so the target must be requested before the blend state is set.
    if (IsStoragelessSurface(color))
    {
        GfxBlendState desc = DescriptorOf(state != nullptr ? *state : *m_State.blend);
        desc.colorMask = 0;
        state = InternBlend(desc);
    }
    else if (state != nullptr && DescriptorOf(*state).colorMask == 0)
    {
        state = m_State.noColorBlend;
    }
    // Comparing pointers is enough because equal descriptions are interned to the same record.
    if (state == nullptr || state == m_State.blend)
        return;
    const DeviceBlendState* previous = m_State.blend;
    m_State.blend = state;
    void* const* slots = m_Dispatch.slots;
    const GLBlendRecord& now = state->gl;
    const GLBlendRecord& before = previous->gl;
    const GfxBlendState desc = DescriptorOf(*state);
    const GfxBlendState previousDesc = DescriptorOf(*previous);
    const int32_t mask = desc.colorMask;
    // The mask runs from red in bit 3 to alpha in bit 0: 15 writes all channels, while 14 writes
    // red, green and blue but leaves alpha.
    if (mask != previousDesc.colorMask)
        NUVRA_GL(ColorMask)((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
    if (desc.alphaToMask != previousDesc.alphaToMask)
    {
        if (desc.alphaToMask != 0)
            m_Dispatch.Enable(kGLCapSampleAlphaToCoverage);
        else
            m_Dispatch.Disable(kGLCapSampleAlphaToCoverage);
    }
    if (IsNoBlend(now))
    {
        if (!IsNoBlend(before))
            m_Dispatch.Disable(kGLCapBlend);
        return;
    }
    // The dispatch keeps the factors and equations last sent, which stay while blending is off.
    if (IsNoBlend(before))
        m_Dispatch.Enable(kGLCapBlend);
    m_Dispatch.SetBlendFunc(now.srcColor, now.dstColor, now.srcAlpha, now.dstAlpha);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Mode 2 sends separate colour and alpha equations, mode 1 sends one equation for both, and
    // mode 0 leaves the last equation in place because the device lacks the wanted one. Advanced
    // equations need mode 1, as GL does not accept them in the separate call. For example, kind 2
    // with advanced blending supported gives mode 1, so the last argument below is false.
    int mode = 2; // separate
    if ((now.equationKind & 2) != 0)
        mode = caps.hasAdvancedBlend ? 1 : 0;
    if ((now.equationKind & 1) != 0 && !caps.hasBlendMinMax)
        mode = 0;
    if (mode != 0)
        m_Dispatch.SetBlendEquation(now.colorEquation, now.alphaEquation, mode == 2);
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    // Without depth storage the given state is ignored, null included, and the default one is
    // used.
    if (IsStoragelessSurface(GetFramebufferManager().GetRequestedSetup().depth))
        state = m_State.defaultDepth;
    if (state == nullptr || state == m_State.depth)
        return;
    const DeviceDepthState* previous = m_State.depth;
    m_State.depth = state;
    void* const* slots = m_Dispatch.slots;
    if (state->desc.compare != previous->desc.compare)
    {
        // Compare value 0 means no depth test. Going from 0 to another value sends both the enable
        // and the function; going back to 0 sends only the disable, and the function is sent again
        // at the next enable.
        if (state->desc.compare == 0)
            m_Dispatch.Disable(kGLCapDepthTest);
        else
        {
            if (previous->desc.compare == 0)
                m_Dispatch.Enable(kGLCapDepthTest);
            NUVRA_GL(DepthFunc)(state->glCompare);
        }
    }
    if (state->desc.writeEnable != previous->desc.writeEnable)
        NUVRA_GL(DepthMask)(state->desc.writeEnable != 0 ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    const float depthBias = GetGlobalDepthBiasUnits();
    const float slopeBias = GetGlobalDepthBiasFactor();
    if (depthBias != 0.0f || slopeBias != 0.0f)
    {
        GfxRasterState desc = (state != nullptr ? state : m_State.raster)->desc;
        // The sum is formed in float and then cut to an integer: a state bias of 1 with a global
        // bias of 0.5 gives 1.5 and is stored as 1. The slope bias stays a float and keeps its
        // fraction.
        desc.depthBias = static_cast<int32_t>(static_cast<float>(desc.depthBias) + depthBias);
        desc.slopeBias += slopeBias;
        state = InternRaster(desc);
    }
    // -1 means that no cull mode is forced. Otherwise the forced mode replaces the one in the
    // state, again through an interned copy so that the caller's record stays as it is.
    if (m_ForcedCullMode != -1)
    {
        GfxRasterState desc = (state != nullptr ? state : m_State.raster)->desc;
        desc.cullMode = m_ForcedCullMode;
        state = InternRaster(desc);
    }
    if (state == nullptr || state == m_State.raster)
        return;
    const DeviceRasterState* previous = m_State.raster;
    m_State.raster = state;
    if (state->desc.cullMode != previous->desc.cullMode)
        m_Dispatch.SetCullMode(state->desc.cullMode);
    // The depth bias is compared as the float that GL receives. Large integers that round to the
    // same float, such as 16777216 and 16777217, therefore cause no call.
    if (state->desc.slopeBias != previous->desc.slopeBias ||
        static_cast<float>(state->desc.depthBias) != static_cast<float>(previous->desc.depthBias))
    {
        void* const* slots = m_Dispatch.slots;
        NUVRA_GL(PolygonOffset)(state->desc.slopeBias, static_cast<float>(state->desc.depthBias));
        if (state->desc.slopeBias == 0.0f && state->desc.depthBias == 0)
            m_Dispatch.Disable(kGLCapPolygonOffsetFill);
        else
            m_Dispatch.Enable(kGLCapPolygonOffsetFill);
    }
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value is not part of the interned record, so the same state with another
    // reference still has to be sent.
    if (state == nullptr || (state == m_State.stencil && stencilRef == m_State.stencilReference))
        return;
    m_State.stencil = state;
    m_Dispatch.SetStencilState(&state->gl, stencilRef);
    m_State.stencilReference = stencilRef;
}

void GfxDeviceGLES::ApplySRGBWrite()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!caps.hasSRGBReadWrite)
        return;
    // 1 asks for sRGB encoding on write. Where the target must be sRGB, only a `targetIsLinear` of
    // 0 lets it through; the reset value -1 counts as not known and keeps the writes off.
    int wanted = m_State.srgbWish ? 1 : 0;
    // Drivers that write sRGB into linear targets get the writes only for sRGB targets.
    if (caps.srgbWritesNeedSRGBTarget && m_State.targetIsLinear != 0)
        wanted = 0;
    if (wanted == m_State.srgbApplied)
        return;
    // Without write control there is no GL switch to set, so just the value is recorded.
    if (gles.hasSRGBWriteControl)
    {
        if (wanted != 0)
            m_Dispatch.Enable(kGLCapFramebufferSRGB);
        else
            m_Dispatch.Disable(kGLCapFramebufferSRGB);
    }
    m_State.srgbApplied = wanted;
}

void GfxDeviceGLES::SetSRGBWrite(bool enable)
{
    m_State.srgbWish = enable;
    ApplySRGBWrite();
}

bool GfxDeviceGLES::GetSRGBWrite()
{
    // Reports the caller's wish, not what was applied: it can be true while the current target
    // keeps encoding off.
    return GetGraphicsCaps().hasSRGBReadWrite && GetGraphicsCapsGLES().hasSRGBWriteControl && m_State.srgbWish;
}

void GfxDeviceGLES::SetInvertWinding(bool invert)
{
    if (invert == m_InvertWinding)
        return;
    m_InvertWinding = invert;
    SendFrontFace();
}

void GfxDeviceGLES::SetFrontFaceFlip(bool flip)
{
    if (flip == m_State.frontFaceFlip)
        return;
    m_State.frontFaceFlip = flip;
    SendFrontFace();
}

void GfxDeviceGLES::SetForceCullMode(int cullMode)
{
    if (cullMode == m_ForcedCullMode)
        return;
    m_ForcedCullMode = cullMode;
    SetRasterState(m_State.raster);
}

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.world = matrix;
    m_State.matrixDirty |= 1;
}

// Resets the world matrix to identity, so the world matrix must be set after the view. The
// view-projection product uses the projection known at this moment, and `SetProjectionMatrix` does
// not renew it, so the projection belongs before the view.
void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_State.matrixDirty |= 3;
    m_View = matrix;
    MultiplyMatrices4x4(m_Projection, m_View, m_ViewProjection);
    m_State.world.SetIdentity();
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_State.projection = matrix;
    m_Projection = matrix;
    m_State.matrixDirty |= 4;
}

const Matrix4x4f& GfxDeviceGLES::GetWorldViewMatrix() const
{
    // The dirty bits stay for the next draw, which sends the matrices that changed.
    DeviceStateGLES& state = const_cast<DeviceStateGLES&>(m_State);
    // Only the world and view bits matter here; a changed projection does not affect this product.
    // As the bits are kept, repeated calls before the next draw multiply again.
    if ((state.matrixDirty & 3) != 0)
        MultiplyMatrices4x4(m_View, state.world, state.worldView);
    return state.worldView;
}

void GfxDeviceGLES::SetViewport(const RectInt& rect)
{
    m_State.viewport = rect;
    GetFramebufferManager().SetViewport(rect);
}

void GfxDeviceGLES::SetScissorRect(const RectInt& rect)
{
    // The scissor test is switched on with the first rectangle and stays on until `DisableScissor`
    // or a state reset, so later rectangles cost no enable.
    if (!m_State.scissorEnabled)
    {
        m_Dispatch.Enable(kGLCapScissorTest);
        m_State.scissorEnabled = true;
    }
    m_State.scissor = rect;
    GetFramebufferManager().SetScissor(rect);
}

void GfxDeviceGLES::DisableScissor()
{
    if (!m_State.scissorEnabled)
        return;
    m_Dispatch.Disable(kGLCapScissorTest);
    m_State.scissorEnabled = false;
}

void GfxDeviceGLES::RegisterConstantBuffer(int nameID, int size)
{
    m_State.constantBuffers.Add(m_Dispatch, nameID, size);
}

void GfxDeviceGLES::BeginFrame()
{
    m_InsideFrame = true;
    FramebufferGLES& framebuffer = GetFramebufferManager();
    // This is a reference to the manager's own default setup: the load actions have to be written
    // before the request below makes use of it.
    RenderTargetSetup& setup = framebuffer.GetDefaultSetup();
    setup.colorLoad[0] = 2;
    setup.depthLoad = 2;
    framebuffer.RequestByKind(FramebufferGLES::kSetupDefault, true);
}

void GfxDeviceGLES::EndFrame()
{
    FramebufferGLES& framebuffer = GetFramebufferManager();
    if (GetGraphicsCapsGLES().hasInvalidateFramebuffer)
    {
        // The discard acts on the framebuffer that is bound, so the default setup is requested and
        // applied first. All eight colour flags are false, which keeps the colour image for
        // presenting. Dropping the rest spares tile-based GPUs from writing it back to memory.
        framebuffer.RequestByKind(FramebufferGLES::kSetupDefault, false);
        framebuffer.ApplyPending();
        const bool noColor[8] = {};
        framebuffer.Discard(noColor, true);
    }
    framebuffer.RequestByKind(FramebufferGLES::kSetupDefault, false);
    DataBufferPoolGLES::Get().NextFrame();
    if (GetGraphicsCaps().finishBeforeFirstUpload)
        m_UploadedThisFrame = false;
    m_InsideFrame = false;
}

void GfxDeviceGLES::PresentFrame()
{
    GfxHostServices& host = GetGfxHostServices();
    if (host.presentFrame != nullptr)
    {
        NuvraFrameStats stats;
        FillNuvraFrameStats(GetFrameStats(), stats);
        host.presentFrame(stats);
    }
}

bool GfxDeviceGLES::HandleInvalidState()
{
    GfxHostServices& host = GetGfxHostServices();
    bool recreated = false;
    // A failed check returns at once, with cache and resources untouched. Without a host check the
    // state is simply invalidated and the result is true.
    if (host.checkContextLost != nullptr && !host.checkContextLost(recreated))
        return false;
    if (recreated)
    {
        // Listeners hear of the teardown before the resources go, and of the new device only after
        // `InvalidateState`, so they start from default state.
        GetGfxDeviceCallbacks().BeforeDeviceTeardown().Invoke();
        RecreateResources();
    }
    // Also needed after `RecreateResources`, whose texture reload runs later than its own
    // invalidation and may have changed bindings.
    InvalidateState();
    if (recreated)
        GetGfxDeviceCallbacks().AfterDeviceRecreated().Invoke();
    return true;
}

// `glFinish` blocks the calling thread until the GPU has completed the commands issued so far,
// unlike the flush in `ReleaseThreadOwnership`.
void GfxDeviceGLES::FinishRendering()
{
    void* const* slots = m_Dispatch.slots;
    NUVRA_GL(Finish)();
}

void GfxDeviceGLES::AcquireThreadOwnership()
{
    GfxHostServices& host = GetGfxHostServices();
    if (host.acquireMainContext != nullptr)
        host.acquireMainContext();
}

void GfxDeviceGLES::ReleaseThreadOwnership()
{
    // The context may be current on one thread only: the thread that takes the device next
    // makes it current there.
    void* const* slots = m_Dispatch.slots;
    // Submits the commands still queued in this context before the thread gives it up; after the
    // next line there is no current context to flush.
    NUVRA_GL(Flush)();
    EAGLContext::setCurrentContext(nullptr);
}

void GfxDeviceGLES::ReapplyRenderTargets()
{
    // The requested setup is bound again, with its viewport and scissor, by the next operation
    // that draws, clears or reads.
    GetFramebufferManager().InvalidateCache();
}

void GfxDeviceGLES::RecreateResources()
{
    // Done first, and only for a pool that already exists, so that none is created just to be
    // emptied.
    if (DataBufferPoolGLES::Exists())
        DataBufferPoolGLES::Get().ForgetAll();
    ReleaseDeviceResources();
    DeleteDynamicVBO();
    m_Contexts->ReleaseAll();
    // The device always has a current context record: rendering goes on with the main one (its
    // framebuffers are made anew as they are asked for).
    m_Contexts->SwitchTo(m_Dispatch, ContextRecordMapGLES::kMainContextKey);
    // Needs the current record selected above to reach its vertex array and framebuffer manager.
    // It comes before the reload so that the uploads begin with an empty texture unit cache.
    InvalidateState();
    // The textures' device copies went with the old context: upload them again.
    Nuvra::Texture::ReloadAll(true, true, false);
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVBO()
{
    // Mode 1: every reservation takes a device buffer of its own, sized exactly.
    return new GenericDynamicVBO(*this, 1, 0, 0);
}

// ---- Clears ----

void ClearBuffersGLES(GLDispatchGLES& dispatch, bool clearColor, bool clearDepth, bool clearStencil,
                      const float color[4], int stencil, float depth)
{
    // `glClear` obeys the colour, depth and stencil write masks, so a mask left closed by the last
    // draw would suppress the clear. The masks are opened through the device's setters, not by
    // direct GL calls, so that the cache stays true. They remain open afterwards, and the next
    // state set by a draw closes them again where needed.
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    uint32_t bits = 0;
    if (device != nullptr)
    {
        DeviceStateGLES& state = device->GetState();
        if (clearColor)
        {
            // Starts from the current state and changes the mask alone, so blending and factors
            // cause no further GL calls.
            GfxBlendState desc = DescriptorOf(*state.blend);
            desc.colorMask = 15;
            device->SetBlendState(device->InternBlend(desc));
        }
        if (clearDepth)
        {
            GfxDepthState desc = state.depth->desc;
            desc.writeEnable = 1;
            device->SetDepthState(device->InternDepth(desc));
        }
        if (clearStencil)
        {
            GfxStencilState desc = DescriptorOf(*state.stencil);
            desc.writeMask = 255;
            GetRealGfxDevice().SetStencilState(device->InternStencil(desc), state.stencilReference);
        }
    }
    if (clearColor)
        bits |= GL_COLOR_BUFFER_BIT;
    if (clearDepth)
        bits |= GL_DEPTH_BUFFER_BIT;
    if (clearStencil)
        bits |= GL_STENCIL_BUFFER_BIT;
    // With nothing selected there is no GL call at all.
    if (bits != 0)
        dispatch.Clear(bits, color, depth, stencil);
}

// ---- Creation ----

GfxDevice* CreateGLESGfxDevice(int levelRequest)
{
    int level = levelRequest;
    // Only request 4 lets the host choose. Its values 2 to 5 become levels 1 to 4, so 2 gives
    // level 1, the ES 2 renderer; any other value, or no host function, keeps level 4.
    if (levelRequest == 4)
    {
        GfxHostServices& host = GetGfxHostServices();
        const int api = host.getRenderingApi != nullptr ? host.getRenderingApi() : 0;
        level = (api >= 2 && api <= 5) ? api - 1 : 4;
    }
    // The object is built in memory from the engine's allocator, so it must be taken down as in
    // the failure path below: an explicit destructor call, then `FreeMemory` with the same label.
    // A plain `delete` would use the wrong allocator.
    void* memory = AllocateMemory(sizeof(GfxDeviceGLES), 16, kMemGfxDevice);
    GfxDeviceGLES* device = new (memory) GfxDeviceGLES();
    if (!device->Init(level))
    {
        device->~GfxDeviceGLES();
        FreeMemory(memory, kMemGfxDevice);
        return nullptr;
    }
    return device;
}

// Only registers the function; no device or context is made until the creator is called.
void InstallGLESGfxDeviceCreator()
{
    SetGLESGfxDeviceCreator(&CreateGLESGfxDevice);
}
