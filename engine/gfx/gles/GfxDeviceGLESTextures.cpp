// The texture, render-target and read-back slots of the OpenGL ES device.
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/TextureIdMap.h"
#include "engine/gfx/gles/ContextRecordMapGLES.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/TextureUploadGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/image/ImageReference.h"

namespace
{
constexpr int kNoSamplerKind = 4;

TextureRecordGLES& FindOrCreateTextureGLES(GLDispatchGLES& dispatch, TextureID texture, int dimension)
{
    TextureRecordGLES& record = FindOrInsertTextureRecordGLES(texture);
    if (record.glName == 0)
    {
        record.glName = dispatch.GenTexture(dimension);
        record.dimension = dimension;
    }
    return record;
}

bool HasGLTexture(TextureID texture)
{
    const TextureRecordGLES* record = FindTextureRecordGLES(texture);
    return record != nullptr && record->glName != 0;
}
} // namespace

void GfxDeviceGLES::BindTextureUnit(uint32_t glName, int dimension, int unit, int samplerKind)
{
    if (unit < 0 || unit >= kGLMaxTextureUnits)
        return;
    TextureUnitStateGLES& cached = m_State.units[unit];
    if (cached.sampler != samplerKind && GetGraphicsCaps().supportsComputeShaders)
    {
        uint32_t sampler = 0;
        if (samplerKind >= 0 && samplerKind < 4)
        {
            uint32_t& shared = m_State.samplers[samplerKind];
            if (shared == 0 || shared == kGLNoObject)
                shared = m_Dispatch.CreateSampler((samplerKind & 1) != 0 ? 1 : 0, samplerKind < 2 ? 1 : 0, 0);
            sampler = shared;
        }
        m_Dispatch.BindSampler(unit, sampler);
        cached.sampler = samplerKind;
    }
    if (unit < m_State.unitsInUse && cached.texture == static_cast<int32_t>(glName))
        return;
    // The unit is selected only when something is bound to it (sampler bindings name their
    // unit), so alternating units whose bindings repeat send nothing.
    if (unit != m_State.activeUnit)
    {
        m_Dispatch.ActiveTexture(unit);
        m_State.activeUnit = unit;
    }
    if (m_State.unitsInUse < unit + 1)
        m_State.unitsInUse = unit + 1;
    m_Dispatch.BindTexture(glName, dimension);
    cached.texture = static_cast<int32_t>(glName);
    cached.dimension = dimension;
    cached.textureID = 0;
}

void GfxDeviceGLES::SetTextures(ShaderStage, int count, const GfxTextureBinding* textures)
{
    for (int i = 0; i < count; ++i)
    {
        const int unit = textures[i].textureUnit;
        const TextureID id = textures[i].textureID;
        if (unit >= 0 && unit < m_State.unitsInUse && id != 0 && m_State.units[unit].textureID == id &&
            m_State.units[unit].sampler == kNoSamplerKind)
            continue;
        const TextureRecordGLES* record = FindTextureRecordGLES(id);
        if (record == nullptr)
            BindTextureUnit(0, 2, unit, kNoSamplerKind);
        else
        {
            constexpr int kTextureFetchBarrier = 3;
            if (record->lastWriteSerial > m_State.lastBarrierSerials[kTextureFetchBarrier])
                m_State.pendingBarriers |= GLMemoryBarrierBit(kTextureFetchBarrier);
            BindTextureUnit(record->glName, record->dimension, unit, kNoSamplerKind);
        }
        if (unit >= 0 && unit < kGLMaxTextureUnits)
            m_State.units[unit].textureID = record != nullptr ? id : 0;
    }
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, const GfxTextureParams& params)
{
    TextureRecordGLES& record = FindOrCreateTextureGLES(m_Dispatch, texture, params.dimension);
    BindTextureUnit(record.glName, record.dimension, 0, kNoSamplerKind);
    const int filter = params.filter == 2 && !params.hasMipmaps ? 1 : params.filter;
    // Anisotropic filtering chooses among mip levels; a texture without them samples its one level
    // with anisotropy 1. Mesa's software rasteriser otherwise filters the whole footprint of a
    // grazing face's pixel at that level, tens of seconds for one frame (the texel loop grows with
    // the derivatives and nothing coarser bounds it).
    const int anisotropy = !params.hasMipmaps && params.anisotropy > 1 ? 1 : params.anisotropy;
    m_Dispatch.SetSamplingParameters(record.dimension, filter, params.wrap, anisotropy, params.hasMipmaps,
                                     params.mipBias);
}

void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& description)
{
    RenderTargetSetup setup;
    const int count = description.colorCount < 0 ? 0 : (description.colorCount > 8 ? 8 : description.colorCount);
    for (int i = 0; i < count; ++i)
        setup.color[i] = description.color[i];
    setup.depth = description.depth;
    setup.colorCount = description.colorCount;
    setup.mipLevel = description.mipLevel;
    setup.cubeFace = description.cubeFace;
    FramebufferGLES& framebuffer = GetFramebufferManager();
    if (SameRenderTargetSetup(setup, framebuffer.GetRequestedSetup()))
        return;
    ++GetRealGfxDevice().GetFrameStats().renderTargetChanges;
    framebuffer.RequestSetup(setup);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.bindRenderTargetsAtOnce)
        framebuffer.ApplyPending();
    if (!caps.srgbWritesNeedSRGBTarget)
        return;
    // A target is linear when none of its colour surfaces holds sRGB storage and it is not the
    // back buffer; without colour surfaces the first entry decides, and no entry is not linear.
    auto isSRGB = [](const RenderSurfaceBase* surface) {
        return surface != nullptr && (surface->flags & kSurfaceSRGB) != 0;
    };
    const RenderSurfaceBase* first = description.color[0];
    const bool firstIsBackBuffer = first != nullptr && static_cast<const RenderSurfaceGLES*>(first)->backBuffer;
    int linear = 0;
    if (count > 0)
    {
        bool anySRGB = false;
        for (int i = 0; i < count; ++i)
            anySRGB = anySRGB || isSRGB(description.color[i]);
        linear = !anySRGB && !firstIsBackBuffer ? 1 : 0;
    }
    else if (first != nullptr)
        linear = !isSRGB(first) && !firstIsBackBuffer ? 1 : 0;
    m_State.targetIsLinear = linear;
    ApplySRGBWrite();
}

RenderSurfaceBase* GfxDeviceGLES::CreateColorSurface(TextureID texture, const SurfaceDescription& desc, int format,
                                                     int dimension, uint32_t flags)
{
    return CreateColorSurfaceGLES(m_Dispatch, format, texture, 0, dimension, flags, desc);
}

RenderSurfaceBase* GfxDeviceGLES::CreateDepthSurface(TextureID texture, const SurfaceDescription& desc,
                                                     int depthFormat, int dimension, uint32_t flags)
{
    SurfaceDescription flat = desc;
    flat.volumeDepth = 1;
    return CreateDepthSurfaceGLES(m_Dispatch, depthFormat, texture, 0, dimension, flags, flat);
}

RenderSurfaceBase* GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc)
{
    const int format = desc.format >= 0 ? desc.format : GetGraphicsCapsGLES().defaultRenderTextureFormat;
    return CreateColorSurface(texture, desc, format, desc.dimension, desc.flags);
}

RenderSurfaceBase* GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc)
{
    return CreateDepthSurface(texture, desc, desc.format >= 0 ? desc.format : 2, desc.dimension, desc.flags);
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    if (surface == nullptr)
        return;
    GetFramebufferManager().ReleaseSurface(surface, true);
    surface = nullptr;
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        ReportEngineMessage("RenderTexture: Resolving non-color surfaces.", 0, __FILE__, 859, 512);
        return;
    }
    const TextureRecordGLES* record = FindTextureRecordGLES(destination->textureID);
    if (record != nullptr && record->glName != 0 && static_cast<RenderSurfaceGLES*>(source)->renderbuffer != 0)
    {
        FramebufferGLES& framebuffer = GetFramebufferManager();
        framebuffer.ApplyPending();
        framebuffer.ResolveColor(destination, source);
        return;
    }
    ReportEngineMessage("RenderTexture: Resolving NULL buffers.", 0, __FILE__, 867, 512);
}

void GfxDeviceGLES::DiscardContents(RenderSurfaceBase* surface)
{
    if (surface != nullptr)
        GetFramebufferManager().MarkDiscardContents(surface);
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderColorSurface(int index) const
{
    return const_cast<GfxDeviceGLES*>(this)->GetFramebufferManager().GetRequestedSetup().color[index];
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderDepthSurface() const
{
    return const_cast<GfxDeviceGLES*>(this)->GetFramebufferManager().GetRequestedSetup().depth;
}

int GfxDeviceGLES::GetActiveRenderTargetCount() const
{
    return const_cast<GfxDeviceGLES*>(this)->GetFramebufferManager().GetRequestedSetup().colorCount;
}

RenderSurfaceBase* GfxDeviceGLES::AllocRenderSurface(bool colorSurface)
{
    RenderSurfaceGLES* surface = AllocRenderSurfaceGLES();
    surface->colorSurface = colorSurface;
    return surface;
}

void GfxDeviceGLES::AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    *static_cast<RenderSurfaceGLES*>(destination) = *static_cast<const RenderSurfaceGLES*>(source);
}

void GfxDeviceGLES::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    FreeRenderSurfaceGLES(surface);
}

void GfxDeviceGLES::ForgetBoundTextureID(TextureID texture)
{
    for (TextureUnitStateGLES& unit : m_State.units)
    {
        if (unit.textureID == texture)
            unit.textureID = 0;
    }
}

void GfxDeviceGLES::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension)
{
    ForgetBoundTextureID(texture);
    TextureRecordGLES& record = FindOrInsertTextureRecordGLES(texture);
    record.glName = static_cast<uint32_t>(nativeTexture);
    record.dimension = dimension;
}

void GfxDeviceGLES::UnregisterNativeTexture(TextureID texture)
{
    ForgetBoundTextureID(texture);
    TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record == nullptr)
        return;
    TextureIdMap::Get().Erase(texture);
    delete record;
}

intptr_t GfxDeviceGLES::GetNativeTexturePointer(TextureID texture)
{
    const TextureRecordGLES* record = FindTextureRecordGLES(texture);
    return record != nullptr ? static_cast<intptr_t>(record->glName) : 0;
}

void GfxDeviceGLES::PrepareTextureUpload(const TextureRecordGLES& record, bool textureExisted)
{
    // The workaround waits once per frame, before the first upload that replaces the contents of
    // a texture the GPU may still read.
    if (GetGraphicsCaps().finishBeforeFirstUpload && textureExisted && !m_UploadedThisFrame)
    {
        void* const* slots = m_Dispatch.slots;
        NUVRA_GL(Finish)();
        m_UploadedThisFrame = true;
    }
    constexpr int kTextureUpdateBarrier = 7;
    if (record.lastWriteSerial > m_State.lastBarrierSerials[kTextureUpdateBarrier])
        m_State.pendingBarriers |= GLMemoryBarrierBit(kTextureUpdateBarrier);
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int format,
                                    int width, int height, int mipCount, uint32_t, int colorSpace)
{
    m_LastUploadBytes = 0;
    if (data == nullptr || !CheckUploadSizeGLES(dimension, format, width, height, 1, mipCount, 0, dataSize))
        return;
    const bool existed = HasGLTexture(texture);
    TextureRecordGLES& record = FindOrCreateTextureGLES(m_Dispatch, texture, dimension);
    BindTextureUnit(record.glName, record.dimension, 0, kNoSamplerKind);
    PrepareTextureUpload(record, existed);
    m_LastUploadBytes =
        UploadTextureGLES(m_Dispatch, record.glName, record.dimension, format, data, 0, width, height, 1, mipCount,
                          colorSpace);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, const RectInt& rect,
                                           int format, int colorSpace)
{
    if (data == nullptr || !CheckUploadSizeGLES(2, format, rect.width, rect.height, 1, 1, 0,
                                                int64_t(CalculateImageSize(rect.width, rect.height, format))))
        return;
    const bool existed = HasGLTexture(texture);
    TextureRecordGLES& record = FindOrCreateTextureGLES(m_Dispatch, texture, 2);
    BindTextureUnit(record.glName, 2, 0, kNoSamplerKind);
    PrepareTextureUpload(record, existed);
    UploadTextureSubImageGLES(m_Dispatch, record.glName, format, data, mipLevel, rect.x, rect.y, rect.width,
                              rect.height, colorSpace);
}

void GfxDeviceGLES::UploadTextureCube(TextureID texture, const uint8_t* data, int totalSize, int faceDataSize,
                                      int size, int format, int mipCount, uint32_t, int colorSpace)
{
    m_LastUploadBytes = 0;
    if (data == nullptr || !CheckUploadSizeGLES(4, format, size, size, 1, mipCount, faceDataSize, totalSize))
        return;
    const bool existed = HasGLTexture(texture);
    TextureRecordGLES& record = FindOrCreateTextureGLES(m_Dispatch, texture, 4);
    BindTextureUnit(record.glName, 4, 0, kNoSamplerKind);
    PrepareTextureUpload(record, existed);
    m_LastUploadBytes =
        UploadTextureGLES(m_Dispatch, record.glName, 4, format, data, faceDataSize, size, size, 1, mipCount, colorSpace);
}

void GfxDeviceGLES::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                    int depth, int format, int mipCount, uint32_t)
{
    m_LastUploadBytes = 0;
    if (data == nullptr || !CheckUploadSizeGLES(3, format, width, height, depth, mipCount, 0, dataSize))
        return;
    const bool existed = HasGLTexture(texture);
    TextureRecordGLES& record = FindOrCreateTextureGLES(m_Dispatch, texture, 3);
    BindTextureUnit(record.glName, 3, 0, kNoSamplerKind);
    PrepareTextureUpload(record, existed);
    m_LastUploadBytes =
        UploadTextureGLES(m_Dispatch, record.glName, 3, format, data, 0, width, height, depth, mipCount, 0);
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record == nullptr)
        return;
    int unitCount = GetGraphicsCaps().maxTextureUnits;
    if (unitCount > kGLMaxTextureUnits)
        unitCount = kGLMaxTextureUnits;
    for (int unit = 0; unit < unitCount; ++unit)
    {
        if (m_State.units[unit].texture == static_cast<int32_t>(record->glName))
            m_State.units[unit] = {-1, 4, 0, 0};
    }
    TextureIdMap::Get().Erase(texture);
    m_Dispatch.DeleteTexture(record->glName);
    delete record;
}

bool GfxDeviceGLES::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32)
{
    void* const* slots = m_Dispatch.slots;
    m_Dispatch.BindFramebuffer(1, m_Dispatch.GetBoundFramebuffer(0));
    NUVRA_GL(ReadPixels)(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    FramebufferGLES& framebuffer = GetFramebufferManager();
    framebuffer.ApplyPending();
    return framebuffer.ReadPixels(image, x, y, width, height, destX, destY);
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height)
{
    if (surface == nullptr || static_cast<RenderSurfaceGLES*>(surface)->backBuffer)
        return;
    FramebufferGLES& framebuffer = GetFramebufferManager();
    framebuffer.ApplyPending();
    framebuffer.GrabIntoTexture(surface, x, y, width, height);
}

void GfxDeviceGLES::ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase* depthSurface)
{
    if (depthSurface == nullptr)
        return;
    FramebufferGLES& framebuffer = GetFramebufferManager();
    framebuffer.ApplyPending();
    framebuffer.ResolveDepth(depthSurface);
}

void GfxDeviceGLES::SetTextureDebugName(TextureID texture, const char* name)
{
    const TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record != nullptr && record->glName != 0 && name != nullptr)
        m_Dispatch.SetObjectLabel(kGLLabelTexture, record->glName, 0, name);
}

void GfxDeviceGLES::SetRenderSurfaceDebugName(RenderSurfaceBase* surface, const char* name)
{
    if (surface == nullptr || name == nullptr || !GetGraphicsCapsGLES().hasDebugLabels || IsStoragelessSurface(surface))
        return;
    const RenderSurfaceGLES* record = static_cast<RenderSurfaceGLES*>(surface);
    if (record->textureID == 0)
    {
        if (record->renderbuffer != 0)
            m_Dispatch.SetObjectLabel(kGLLabelRenderbuffer, record->renderbuffer, 0, name);
        return;
    }
    SetTextureDebugName(record->textureID, name);
}

void GfxDeviceGLES::SetVertexBufferDebugName(VertexBuffer* buffer, const char* name)
{
    const DataBufferGLES* data = buffer != nullptr ? static_cast<VertexBufferGLES*>(buffer)->state.buffer : nullptr;
    if (data != nullptr && data->GetGLName() != 0 && name != nullptr)
        m_Dispatch.SetObjectLabel(kGLLabelBuffer, data->GetGLName(), 0, name);
}

void GfxDeviceGLES::SetIndexBufferDebugName(IndexBuffer* buffer, const char* name)
{
    const DataBufferGLES* data = buffer != nullptr ? static_cast<IndexBufferGLES*>(buffer)->state.buffer : nullptr;
    if (data != nullptr && data->GetGLName() != 0 && name != nullptr)
        m_Dispatch.SetObjectLabel(kGLLabelBuffer, data->GetGLName(), 0, name);
}
