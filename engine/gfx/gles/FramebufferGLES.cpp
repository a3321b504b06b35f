/*
 * Builds the GL objects behind render surfaces and decides which framebuffer the device draws
 * into. Surfaces are records backed by a texture, a renderbuffer or nothing; a setup of such
 * surfaces maps through m_Cache to a GL framebuffer name that is created on first use. Binding is
 * deferred: RequestSetup stores the wanted setup, rectangles and name, and ApplyPending later
 * makes them active through Activate. Load and store actions kept on the surface records steer the
 * discards and clears around that switch. A surface must leave through ReleaseSurface, which
 * purges cached framebuffers and the requested and active setups before the record goes.
 */
#include "engine/gfx/gles/FramebufferGLES.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/TextureIdMap.h"
#include "engine/gfx/gles/BlitProgramGLES.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/vr/IVRDevice.h"

#include <cstring>
#include <new>
#include <string>

// Returns null when the ID has no bucket in the map. A record that is found may still have glName
// 0, so callers here test both before using the name.
TextureRecordGLES* FindTextureRecordGLES(TextureID texture)
{
    TextureIdMap& map = TextureIdMap::Get();
    TextureIdMap::Bucket* bucket = map.Find(texture);
    return bucket == map.End() ? nullptr : static_cast<TextureRecordGLES*>(bucket->value);
}

// The map stores a pointer to a separately allocated record, so the returned reference does not
// depend on where the map keeps its buckets. A new record has no GL name yet;
// InitRenderSurfaceGLES generates it.
TextureRecordGLES& FindOrInsertTextureRecordGLES(TextureID texture)
{
    TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record != nullptr)
        return *record;
    record = new TextureRecordGLES();
    TextureIdMap::Get().Insert(texture, record);
    return *record;
}

// The record is constructed in place in memory from the engine allocator, so it must be freed with
// FreeRenderSurfaceGLES and not with delete.
RenderSurfaceGLES* AllocRenderSurfaceGLES()
{
    void* memory = AllocateMemory(sizeof(RenderSurfaceGLES), alignof(RenderSurfaceGLES), kMemGfxDevice);
    return new (memory) RenderSurfaceGLES();
}

// Mirrors AllocRenderSurfaceGLES: the destructor runs by hand, then the memory goes back under the
// same kMemGfxDevice label. Only the CPU record is freed; the GL texture or renderbuffer has to be
// deleted beforehand, as ReleaseSurface does. Null is accepted.
void FreeRenderSurfaceGLES(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    auto* record = static_cast<RenderSurfaceGLES*>(surface);
    record->~RenderSurfaceGLES();
    FreeMemory(record, kMemGfxDevice);
}

namespace
{
// Assigns the flags instead of adding to them, so a storageless surface loses every other flag it
// was requested with. The sample count is not touched; CreateStoragelessSurfaceGLES sets it
// itself.
RenderSurfaceGLES* MakeStoragelessGLES(RenderSurfaceGLES& surface, bool color, const SurfaceDescription& desc)
{
    surface.colorSurface = color;
    surface.width = desc.width;
    surface.height = desc.height;
    surface.backBuffer = desc.backBuffer;
    surface.flags = kSurfaceStorageless;
    return &surface;
}
} // namespace

// Fills in a record, allocating one when the caller passes null, but gives it no storage; that is
// the job of AllocateSurfaceStorageGLES. The flags are passed on unchanged, while the sample count
// is fitted to the device.
RenderSurfaceGLES* InitRenderSurfaceGLES(GLDispatchGLES& dispatch, RenderSurfaceGLES* surface, bool color,
                                         int dimension, TextureID texture, uint32_t renderbuffer, uint32_t glFormat,
                                         uint32_t flags, const SurfaceDescription& desc)
{
    if (surface == nullptr)
        surface = AllocRenderSurfaceGLES();
    // Leaves before the texture map is touched, so a storageless surface never gets a texture
    // record or a GL name here.
    if ((flags & kSurfaceStorageless) != 0)
        return MakeStoragelessGLES(*surface, color, desc);
    const int maxSamples = GetGraphicsCapsGLES().maxSamples;
    surface->textureID = texture;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->volumeDepth = desc.volumeDepth;
    // Clamps to the range 1 to maxSamples: with a maximum of 4, a request for 8 becomes 4 and a
    // request for 0 becomes 1 in the next step.
    surface->samples = desc.samples < maxSamples ? desc.samples : maxSamples;
    if (surface->samples < 1)
        surface->samples = 1;
    surface->flags = flags;
    surface->colorSurface = color;
    surface->backBuffer = desc.backBuffer;
    surface->renderbuffer = renderbuffer;
    surface->glFormat = glFormat;
    surface->dimension = dimension;
    // A surface backed by a renderbuffer needs no texture. Otherwise a GL name is generated only
    // if the record has none, so a texture that already exists keeps its name and dimension.
    if (texture != 0 && renderbuffer == 0)
    {
        TextureRecordGLES& record = FindOrInsertTextureRecordGLES(texture);
        if (record.glName == 0)
        {
            record.glName = dispatch.GenTexture(dimension);
            record.dimension = dimension;
        }
    }
    return surface;
}

RenderSurfaceGLES* CreateStoragelessSurfaceGLES(bool color, const SurfaceDescription& desc)
{
    RenderSurfaceGLES* surface = AllocRenderSurfaceGLES();
    surface->samples = 1;
    return MakeStoragelessGLES(*surface, color, desc);
}

RenderSurfaceGLES* CreateColorSurfaceGLES(GLDispatchGLES& dispatch, int renderTextureFormat, TextureID texture,
                                          uint32_t renderbuffer, int dimension, uint32_t flags,
                                          const SurfaceDescription& desc)
{
    uint32_t glFormat = dispatch.GetTables().RenderTextureFormat(renderTextureFormat);
    RenderSurfaceGLES* surface =
        InitRenderSurfaceGLES(dispatch, nullptr, true, dimension, texture, renderbuffer, glFormat, flags, desc);
    if ((flags & kSurfaceStorageless) != 0)
        return surface;
    // The sRGB format must replace the translated one before storage is allocated, because
    // AllocateSurfaceStorageGLES reads glFormat from the record.
    if ((flags & kSurfaceSRGB) != 0)
        surface->glFormat = GetGraphicsCapsGLES().srgbRGBAFormat;
    AllocateSurfaceStorageGLES(dispatch, *surface);
    return surface;
}

RenderSurfaceGLES* CreateDepthSurfaceGLES(GLDispatchGLES& dispatch, int depthFormat, TextureID texture,
                                          uint32_t renderbuffer, int dimension, uint32_t flags,
                                          const SurfaceDescription& desc)
{
    const uint32_t glFormat = dispatch.GetTables().DepthFormat(depthFormat);
    RenderSurfaceGLES* surface =
        InitRenderSurfaceGLES(dispatch, nullptr, false, dimension, texture, renderbuffer, glFormat, flags, desc);
    if ((flags & kSurfaceStorageless) != 0)
        return surface;
    AllocateSurfaceStorageGLES(dispatch, *surface);
    const TextureRecordGLES* record = texture != 0 ? FindTextureRecordGLES(texture) : nullptr;
    // Shadow maps are set to comparison sampling: the shader's reference value is tested against
    // the stored depth with less-or-equal, and the lookup returns the result of the test. Requests
    // for 2 or more samples get this only where multisample textures exist.
    if (record != nullptr && record->glName != 0 && (flags & kSurfaceShadowMap) != 0 &&
        (desc.samples < 2 || GetGraphicsCapsGLES().hasMultisampleTextures))
    {
        const GLenum target = dispatch.GetTables().TextureTarget(surface->dimension);
        const uint32_t unit = static_cast<uint32_t>(dispatch.GetActiveTextureUnit());
        // The texture must be bound to set its parameters, so the one bound on the active unit is
        // remembered and put back afterwards. The range check keeps the lookup within the tracked
        // units; for a unit beyond them, 0 is bound afterwards.
        const uint32_t previous = unit < kGLMaxTextureUnits ? dispatch.GetBoundTexture(static_cast<int>(unit)) : 0;
        dispatch.BindTexture(record->glName, surface->dimension);
        reinterpret_cast<decltype(&::glTexParameteri)>(dispatch.slots[kGL_TexParameteri])(
            target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        reinterpret_cast<decltype(&::glTexParameteri)>(dispatch.slots[kGL_TexParameteri])(
            target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        dispatch.BindTexture(previous, surface->dimension);
    }
    return surface;
}

// Defined with the texture storage of the device.
void AllocateTextureStorageGLES(GLDispatchGLES& dispatch, int dimension, uint32_t glFormat, int width, int height,
                                int depth, bool mipmapped, int samples);

// Chooses the storage by what the record holds: a texture with a GL name gets texture storage, and
// anything else gets a renderbuffer. The texture path leaves the texture bound on unit 0.
void AllocateSurfaceStorageGLES(GLDispatchGLES& dispatch, RenderSurfaceGLES& surface)
{
    const TextureRecordGLES* record = surface.textureID != 0 ? FindTextureRecordGLES(surface.textureID) : nullptr;
    if (record != nullptr && record->glName != 0)
    {
        dispatch.ActivateAndBind(0, record->glName, surface.dimension);
        // Only surfaces flagged for VR storage ask the VR device. If there is no device, or it
        // answers 0 for not having provided storage, the ordinary allocation runs, so the texture
        // gets its storage either way.
        IVRDevice* vr = (surface.flags & kSurfaceVRStorage) != 0 ? GetIVRDevice() : nullptr;
        if (vr == nullptr || vr->ProvideTextureStorage(record->glName, &surface, nullptr, nullptr) == 0)
            AllocateTextureStorageGLES(dispatch, surface.dimension, surface.glFormat, surface.width, surface.height,
                                       surface.volumeDepth, (surface.flags & kSurfaceMipmapped) != 0, surface.samples);
        // A VR device may sample the textures it gave storage to itself.
        if (surface.dimension == 2 && (vr == nullptr || !vr->HandlesTextureSampling(record->glName, &surface)))
            dispatch.SetSamplingParameters(2, 1, 1, 0, false, 0.0f);
        return;
    }
    // A renderbuffer handed in by the caller is kept as it is; one is created only when the name
    // is 0.
    if (surface.renderbuffer == 0)
        surface.renderbuffer =
            dispatch.CreateRenderbuffer(surface.samples, surface.glFormat, surface.width, surface.height);
}

// Strict ordering of setups as framebuffer keys. Load and store actions take no part, so two
// setups that differ only in those compare as equal and can share one GL framebuffer. Mip level
// and cube face do count, since they change what is attached.
bool RenderTargetSetupLess::operator()(const RenderTargetSetup& a, const RenderTargetSetup& b) const
{
    // The unsigned comparison sorts a negative count after all others. Once the counts are equal,
    // only the slots below the count are compared, so leftover pointers in unused slots do not
    // matter.
    if (a.colorCount != b.colorCount)
        return static_cast<uint32_t>(a.colorCount) < static_cast<uint32_t>(b.colorCount);
    const int count = a.colorCount < 8 ? a.colorCount : 8;
    for (int i = 0; i < count; ++i)
    {
        if (a.color[i] != b.color[i])
            return reinterpret_cast<uintptr_t>(a.color[i]) < reinterpret_cast<uintptr_t>(b.color[i]);
    }
    if (a.depth != b.depth)
        return reinterpret_cast<uintptr_t>(a.depth) < reinterpret_cast<uintptr_t>(b.depth);
    if (a.mipLevel != b.mipLevel)
        return a.mipLevel < b.mipLevel;
    return a.cubeFace < b.cubeFace;
}

// Equal as keys means that neither sorts before the other. This is looser than
// SameRenderTargetSetup, which also looks at the actions.
bool SameRenderTargetKey(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    const RenderTargetSetupLess less;
    return !less(a, b) && !less(b, a);
}

// Compares all colour slots, including those at or above colorCount, plus the load and store
// actions. Two setups can therefore share a framebuffer and still be different here.
bool SameRenderTargetSetup(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    return std::memcmp(a.color, b.color, sizeof(a.color)) == 0 && a.depth == b.depth &&
           a.colorCount == b.colorCount && a.mipLevel == b.mipLevel && a.cubeFace == b.cubeFace &&
           std::memcmp(a.colorLoad, b.colorLoad, sizeof(a.colorLoad)) == 0 &&
           std::memcmp(a.colorStore, b.colorStore, sizeof(a.colorStore)) == 0 && a.depthLoad == b.depthLoad &&
           a.depthStore == b.depthStore;
}

namespace
{
// Shared by every FramebufferGLES. Setups hold pointers to these two records, so their contents
// are replaced in place while their addresses stay valid. They are not heap records and must never
// reach FreeRenderSurfaceGLES.
RenderSurfaceGLES g_BackBufferColor;
RenderSurfaceGLES g_BackBufferDepth;

RenderSurfaceGLES* AsGLES(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceGLES*>(surface);
}

bool IsStencilFormat(uint32_t format)
{
    return format == GL_DEPTH_STENCIL || format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
}

// The surface must not be null: a setup without depth would match it. ReleaseSurface returns early
// on null for that reason.
bool SetupUses(const RenderTargetSetup& setup, const RenderSurfaceBase* surface)
{
    if (setup.depth == surface)
        return true;
    for (int i = 0; i < setup.colorCount && i < 8; ++i)
    {
        if (setup.color[i] == surface)
            return true;
    }
    return false;
}

RenderTargetSetup BackBufferSetup()
{
    RenderTargetSetup setup;
    setup.color[0] = &g_BackBufferColor;
    setup.depth = &g_BackBufferDepth;
    setup.colorCount = 1;
    return setup;
}

void ResetBackBufferRecords()
{
    g_BackBufferColor = RenderSurfaceGLES();
    g_BackBufferColor.samples = 1;
    g_BackBufferColor.colorSurface = true;
    g_BackBufferColor.backBuffer = true;
    g_BackBufferDepth = RenderSurfaceGLES();
    g_BackBufferDepth.samples = 1;
    g_BackBufferDepth.colorSurface = false;
    g_BackBufferDepth.backBuffer = true;
}
} // namespace

RenderSurfaceGLES& FramebufferGLES::BackBufferColor()
{
    return g_BackBufferColor;
}

RenderSurfaceGLES& FramebufferGLES::BackBufferDepth()
{
    return g_BackBufferDepth;
}

FramebufferGLES::FramebufferGLES(GLDispatchGLES& dispatch) : m_Dispatch(dispatch)
{
}

// The blitter is owned here and created on demand. Release runs before the delete.
FramebufferGLES::~FramebufferGLES()
{
    if (m_Blitter != nullptr)
    {
        m_Blitter->Release();
        delete m_Blitter;
    }
}

// Create runs on each call, not just the first. If it fails, the caller gets null, but the object
// is kept and the next call tries again.
BlitProgramGLES* FramebufferGLES::GetBlitter()
{
    if (m_Blitter == nullptr)
        m_Blitter = new BlitProgramGLES();
    return m_Blitter->Create(1) ? m_Blitter : nullptr;
}

// Starts with requested and active both equal to the default setup. The given framebuffer name is
// put into the cache, so looking up the default setup finds it instead of creating a new
// framebuffer. The caller receives pointers to the shared back buffer records.
void FramebufferGLES::Init(uint32_t defaultFramebuffer, RenderSurfaceGLES*& backColor, RenderSurfaceGLES*& backDepth)
{
    ResetBackBufferRecords();
    m_Default = BackBufferSetup();
    m_Cache[m_Default] = defaultFramebuffer;
    m_Requested = m_Default;
    m_Active = m_Default;
    m_RequestedName = defaultFramebuffer;
    m_ActiveName = defaultFramebuffer;
    backColor = &g_BackBufferColor;
    backDepth = &g_BackBufferDepth;
}

uint32_t FramebufferGLES::GetFramebufferName(const RenderTargetSetup& setup)
{
    auto found = m_Cache.find(setup);
    if (found != m_Cache.end())
        return found->second;
    return CreateFramebuffer(setup);
}

namespace
{
// The label of a surface's GL object; empty when it has neither a texture nor a renderbuffer.
std::string ReadSurfaceLabelGLES(GLDispatchGLES& dispatch, const RenderSurfaceGLES& surface)
{
    // The buffer starts zeroed and the length at 0, so if neither branch runs the result is an
    // empty string.
    char text[128] = {};
    int length = 0;
    const TextureRecordGLES* record = surface.textureID != 0 ? FindTextureRecordGLES(surface.textureID) : nullptr;
    if (record != nullptr && record->glName != 0)
        dispatch.GetObjectLabel(kGLLabelTexture, record->glName, sizeof(text), &length, text);
    else if (surface.renderbuffer != 0)
        dispatch.GetObjectLabel(kGLLabelRenderbuffer, surface.renderbuffer, sizeof(text), &length, text);
    // Limits the reported length to what the buffer can hold besides its terminator: 200 becomes
    // 127, and a negative value becomes 0.
    length = length < 0 ? 0 : (length > static_cast<int>(sizeof(text)) - 1 ? static_cast<int>(sizeof(text)) - 1 : length);
    return std::string(text, static_cast<size_t>(length));
}

// A framebuffer takes the label its attachments share (storageless colour surfaces take no
// part); attachments with different labels, or none to read, leave it unlabelled.
void LabelFramebufferGLES(GLDispatchGLES& dispatch, const RenderTargetSetup& setup, uint32_t framebuffer)
{
    std::string shared;
    bool any = false;
    // Returns false only on a mismatch. Null and storageless surfaces count as agreeing, and the
    // first surface with storage sets the label the others are compared with.
    auto take = [&](const RenderSurfaceBase* base) {
        const RenderSurfaceGLES* surface = static_cast<const RenderSurfaceGLES*>(base);
        if (surface == nullptr || IsStoragelessSurface(surface))
            return true;
        std::string label = ReadSurfaceLabelGLES(dispatch, *surface);
        if (!any)
        {
            shared = std::move(label);
            any = true;
            return true;
        }
        return label == shared;
    };
    for (int i = 0; i < setup.colorCount && i < 8; ++i)
    {
        if (!take(setup.color[i]))
            return;
    }
    if (!take(setup.depth) || !any || shared.empty())
        return;
    dispatch.SetObjectLabel(kGLLabelFramebuffer, framebuffer, 0, shared.c_str());
}
} // namespace

// Builds the framebuffer while it is bound, then restores the previous binding, since a lookup
// through GetFramebufferName must not change where drawing goes. The result is cached under the
// setup, so the cost is paid once per key.
uint32_t FramebufferGLES::CreateFramebuffer(const RenderTargetSetup& setup)
{
    void* const* slots = m_Dispatch.slots;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    GLuint name = 0;
    NUVRA_GL(GenFramebuffers)(1, &name);
    const uint32_t previous = m_Dispatch.GetBoundFramebuffer(0);
    m_Dispatch.BindFramebuffer(0, name);

    for (int i = 0; i < setup.colorCount && i < 8; ++i)
    {
        RenderSurfaceGLES* surface = AsGLES(setup.color[i]);
        // A skipped slot keeps its number: with slot 0 storageless and slot 1 a texture, the
        // texture still goes to GL_COLOR_ATTACHMENT1. Activate sets the draw buffers with the same
        // numbering.
        if (surface == nullptr || IsStoragelessSurface(surface))
            continue;
        const GLenum attachment = static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i);
        const TextureRecordGLES* record =
            surface->textureID != 0 ? FindTextureRecordGLES(surface->textureID) : nullptr;
        // Without a usable texture the renderbuffer is attached. Its name can be 0, which leaves
        // the attachment empty; devices that need an explicit draw buffer are then told to write
        // no colour.
        if (record == nullptr || record->glName == 0 || surface->glFormat == 0)
        {
            NUVRA_GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface->renderbuffer);
            if (gles.needsExplicitDrawBuffer && surface->renderbuffer == 0)
            {
                const uint32_t none = GL_NONE;
                m_Dispatch.SetDrawBuffers(1, &none);
            }
            continue;
        }
        int level = static_cast<int>(setup.mipLevel);
        if (!gles.canRenderToMipLevels && level != 0)
        {
            ReportEngineMessage("Warning: Rendering to mipmap levels other than zero is not supported on this device",
                                0, __FILE__, 114, 512);
            level = 0;
        }
        if (surface->dimension == 4)
        {
            // The six face targets have consecutive values, so the face is an offset from positive
            // X, where 2 gives positive Y. Clamping keeps the target valid: -1 becomes 0 and 7
            // becomes 5.
            const int face = setup.cubeFace < 0 ? 0 : (setup.cubeFace > 5 ? 5 : setup.cubeFace);
            NUVRA_GL(FramebufferTexture2D)(GL_FRAMEBUFFER, attachment,
                                           static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), record->glName,
                                           level);
        }
        else if (surface->samples > 1 && caps.hasMultisampleRenderToTexture &&
                 slots[kGL_FramebufferTexture2DMultisample] != nullptr)
        {
            reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC>(slots[kGL_FramebufferTexture2DMultisample])(
                GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, record->glName, level, surface->samples);
        }
        else
        {
            NUVRA_GL(FramebufferTexture2D)(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, record->glName, level);
        }
    }

    RenderSurfaceGLES* depth = AsGLES(setup.depth);
    if (depth != nullptr && !IsStoragelessSurface(depth))
    {
        // Stencil is attached only when the device supports it and the format carries it.
        // Otherwise name 0 is attached, which leaves the stencil attachment empty. Depth always
        // uses mip level 0, whatever level the setup asks for.
        const bool stencil = caps.supportsStencil && IsStencilFormat(depth->glFormat);
        const TextureRecordGLES* record = depth->textureID != 0 ? FindTextureRecordGLES(depth->textureID) : nullptr;
        if (record != nullptr && record->glName != 0)
        {
            NUVRA_GL(FramebufferTexture2D)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, record->glName, 0);
            NUVRA_GL(FramebufferTexture2D)(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                           caps.hasDepthStencilTextures && stencil ? record->glName : 0, 0);
        }
        else
        {
            NUVRA_GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                              depth->renderbuffer);
            NUVRA_GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                              stencil ? depth->renderbuffer : 0);
        }
    }
    // A depth-only framebuffer has no colour attachment to write to, so devices that need it said
    // are given GL_NONE as the draw buffer.
    if (gles.needsExplicitDrawBuffer && setup.colorCount == 0)
    {
        const uint32_t none = GL_NONE;
        m_Dispatch.SetDrawBuffers(1, &none);
    }

    if (gles.hasDebugLabels)
        LabelFramebufferGLES(m_Dispatch, setup, name);

    m_Dispatch.BindFramebuffer(0, previous);
    m_Cache[setup] = name;
    return name;
}

// Copies the new contents into the shared records, so pointers held by existing setups see the
// change at once. A null argument leaves that record alone. The default key is then mapped to the
// new name; a default setup requested earlier keeps its old name until it is requested again.
void FramebufferGLES::SetBackBuffer(const RenderSurfaceGLES* color, const RenderSurfaceGLES* depth,
                                    uint32_t framebuffer)
{
    if (color != nullptr)
        g_BackBufferColor = *color;
    if (depth != nullptr)
        g_BackBufferDepth = *depth;
    m_Default = BackBufferSetup();
    m_Cache[m_Default] = framebuffer;
}

// The name is stored like one created here, so ReleaseSurface and ReleaseGLObjects also delete it,
// unless its key is that of the default setup.
void FramebufferGLES::RegisterFramebuffer(const RenderTargetSetup& setup, uint32_t framebuffer)
{
    m_Cache[setup] = framebuffer;
}

void FramebufferGLES::RequestSetup(const RenderTargetSetup& setup)
{
    // Must come first: it compares the active setup with m_Requested, which the next line
    // overwrites, and it discards on the framebuffer that is still bound.
    ApplyStoreActions();
    m_Requested = setup;
    m_Applied = false;
    // The rectangles default to the full size of colour slot 0, so a custom viewport or scissor
    // has to be set after the request. A setup without colour slot 0 starts with 0 by 0
    // rectangles.
    const RenderSurfaceBase* color = setup.color[0];
    const int width = color != nullptr ? color->width : 0;
    const int height = color != nullptr ? color->height : 0;
    m_RequestedViewport = {0, 0, width, height};
    m_RequestedScissor = {0, 0, width, height};
    m_RequestedName = GetFramebufferName(setup);
}

void FramebufferGLES::RequestByKind(int kind, bool dontCare)
{
    RenderTargetSetup& setup = kind == kSetupDefault ? m_Default : (kind == kSetupRequested ? m_Requested : m_Active);
    // Marks both the stored setup and the surface records as don't care (action 2).
    // ClearDontCareLoads reads the records, not the setup. Only colour slot 0 and depth are
    // affected.
    if (dontCare)
    {
        setup.colorLoad[0] = 2;
        setup.depthLoad = 2;
        if (setup.color[0] != nullptr)
            AsGLES(setup.color[0])->loadAction = 2;
        if (setup.depth != nullptr)
            AsGLES(setup.depth)->loadAction = 2;
    }
    const RenderTargetSetup copy = setup;
    RequestSetup(copy);
}

// Handles surfaces whose old contents are not needed. Depending on the device, they are
// invalidated, cleared, or both, in that order. It acts on the bound framebuffer, so Activate has
// to run first.
void FramebufferGLES::ClearDontCareLoads(RenderSurfaceGLES* color, RenderSurfaceGLES* depth)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const bool colorDontCare = color != nullptr && color->loadAction == 2;
    const bool depthDontCare = depth != nullptr && depth->loadAction == 2;
    if (!colorDontCare && !depthDontCare)
        return;
    if (gles.invalidateDontCare)
    {
        // The remaining seven entries are zero-initialised to false, so only colour slot 0 can be
        // discarded here.
        const bool flags[8] = {colorDontCare};
        Discard(flags, depthDontCare);
    }
    if (gles.clearDontCare)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        ClearBuffersGLES(m_Dispatch, colorDontCare && !IsStoragelessSurface(color),
                         depthDontCare && !IsStoragelessSurface(depth), depthDontCare && !IsStoragelessSurface(depth),
                         black, 0, 1.0f);
    }
    // Resetting the action makes it one-shot; otherwise a later switch back to the surface would
    // throw away what has been drawn since.
    if (color != nullptr)
        color->loadAction = 0;
    if (depth != nullptr)
        depth->loadAction = 0;
}

// Makes the requested setup current and returns at once if that is already done. Clear calls it
// before clearing.
void FramebufferGLES::ApplyPending()
{
    if (m_Applied)
        return;
    // Read before Activate overwrites m_Active. Mipmaps are generated for the surface just left,
    // once drawing to it has ended, and only if it has both the mipmapped and the automatic mipmap
    // flag.
    RenderSurfaceGLES* previousColor = AsGLES(m_Active.color[0]);
    if (Activate(kSetupRequested))
    {
        ClearDontCareLoads(AsGLES(m_Active.color[0]), AsGLES(m_Active.depth));
        if (previousColor != nullptr && (previousColor->flags & (kSurfaceMipmapped | kSurfaceAutoMipmaps)) ==
                                            (kSurfaceMipmapped | kSurfaceAutoMipmaps))
        {
            const TextureRecordGLES* record = FindTextureRecordGLES(previousColor->textureID);
            if (record != nullptr && record->glName != 0)
                m_Dispatch.GenerateMipmap(record->glName, previousColor->dimension);
        }
    }
    m_Applied = true;
}

// Returns whether the binding really changed. Callers here pass kSetupRequested, which matches
// m_RequestedName, the name RequestSetup resolved for that setup.
bool FramebufferGLES::Activate(int kind)
{
    const RenderTargetSetup source = kind == kSetupDefault ? m_Default : (kind == kSetupRequested ? m_Requested : m_Active);
    m_Active = source;
    m_ActiveName = m_RequestedName;
    const bool changed = m_Dispatch.BindFramebuffer(0, m_ActiveName);
    // Draw buffers are state of the framebuffer object, so they are set on a change and not for
    // name 0. With two colours of which the first is storageless, the list is GL_NONE,
    // GL_COLOR_ATTACHMENT1.
    if (changed && m_ActiveName != 0 && GetGraphicsCapsGLES().hasDrawBuffers)
    {
        uint32_t buffers[8];
        const int count = m_Active.colorCount < 8 ? m_Active.colorCount : 8;
        for (int i = 0; i < count; ++i)
            buffers[i] = IsStoragelessSurface(m_Active.color[i]) ? GL_NONE : static_cast<uint32_t>(GL_COLOR_ATTACHMENT0 + i);
        if (count > 0)
            m_Dispatch.SetDrawBuffers(count, buffers);
    }
    ApplyViewport();
    ApplyScissor();
    return changed;
}

void FramebufferGLES::Clear(uint32_t flags, const float color[4], int stencil, float depth)
{
    const RenderSurfaceBase* requestedColor = m_Requested.color[0];
    if (GetGraphicsCapsGLES().clearDontCare && requestedColor != nullptr && m_RequestedViewport.x == 0 &&
        m_RequestedViewport.y == 0 && m_RequestedViewport.width == requestedColor->width &&
        m_RequestedViewport.height == requestedColor->height)
    {
        if (m_Active.color[0] != nullptr)
            AsGLES(m_Active.color[0])->loadAction = 0;
        if (m_Active.depth != nullptr)
            AsGLES(m_Active.depth)->loadAction = 0;
    }
    // Switches to the pending setup first, so the clear hits the requested surfaces. The surfaces
    // are read from m_Active only after this call.
    ApplyPending();
    const RenderSurfaceGLES* colorSurface = AsGLES(m_Active.color[0]);
    const RenderSurfaceGLES* depthSurface = AsGLES(m_Active.depth);
    // Flag bits are 1 for colour, 2 for depth and 4 for stencil. A value of 6 clears depth and
    // stencil but not colour. Parts without storage are dropped silently, and if nothing is left
    // no GL call is made.
    const bool clearColor = (flags & 1) != 0 && colorSurface != nullptr && !IsStoragelessSurface(colorSurface);
    const bool depthStorage = depthSurface != nullptr && !IsStoragelessSurface(depthSurface);
    const bool clearDepth = (flags & 2) != 0 && depthStorage;
    const bool clearStencil =
        (flags & 4) != 0 && depthStorage &&
        (depthSurface->backBuffer || depthSurface->glFormat == GL_DEPTH_STENCIL || depthSurface->glFormat == 0x84FA ||
         depthSurface->glFormat == GL_DEPTH24_STENCIL8 || depthSurface->glFormat == GL_DEPTH32F_STENCIL8);
    if (clearColor || clearDepth || clearStencil)
        ClearBuffersGLES(m_Dispatch, clearColor, clearDepth, clearStencil, color, stencil, depth);
}

// While a setup is pending, the rectangle is only stored, and Activate sends it after the switch.
// SetScissor works the same way.
void FramebufferGLES::SetViewport(const RectInt& rect)
{
    m_RequestedViewport = rect;
    if (m_Applied)
        ApplyViewport();
}

void FramebufferGLES::SetScissor(const RectInt& rect)
{
    m_RequestedScissor = rect;
    if (m_Applied)
        ApplyScissor();
}

namespace
{
// Sends the requested rectangle through the GL entry point when it differs from the applied one.
void ApplyRectangle(void* entryPoint, RectInt& applied, const RectInt& requested)
{
    if (applied == requested)
        return;
    applied = requested;
    // glViewport and glScissor take the same four parameters, so one function type serves both
    // entry points.
    reinterpret_cast<decltype(&::glViewport)>(entryPoint)(applied.x, applied.y, applied.width, applied.height);
}
} // namespace

void FramebufferGLES::ApplyViewport()
{
    ApplyRectangle(m_Dispatch.slots[kGL_Viewport], m_AppliedViewport, m_RequestedViewport);
}

void FramebufferGLES::ApplyScissor()
{
    ApplyRectangle(m_Dispatch.slots[kGL_Scissor], m_AppliedScissor, m_RequestedScissor);
}

// For use when GL state may no longer match what is remembered. The next ApplyPending activates
// the setup again, and zeroing the applied rectangles makes any requested one that is not all zero
// be sent once more.
void FramebufferGLES::InvalidateCache()
{
    m_Applied = false;
    m_AppliedViewport = {0, 0, 0, 0};
    m_AppliedScissor = {0, 0, 0, 0};
}

// The contents need not survive: the next load is don't care, and if the surface is in the
// requested setup and the device can invalidate, it is also discarded when that setup is left.
// ApplyStoreActions consumes the store action.
void FramebufferGLES::MarkDiscardContents(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    bool inRequested = false;
    if (surface->colorSurface)
    {
        for (int i = 0; i < m_Requested.colorCount && i < 8; ++i)
            inRequested = inRequested || m_Requested.color[i] == surface;
    }
    else
    {
        inRequested = m_Requested.depth == surface;
    }
    RenderSurfaceGLES* record = AsGLES(surface);
    record->storeAction = inRequested && GetGraphicsCapsGLES().hasInvalidateFramebuffer ? 1 : 0;
    record->loadAction = 2;
}

// Removes every reference to the surface before its GL objects and its record go. Cached
// framebuffers are deleted first, so the switch to the default setup below cannot find one that
// still uses the surface.
void FramebufferGLES::ReleaseSurface(RenderSurfaceBase* surface, bool freeRecord)
{
    if (surface == nullptr)
        return;
    void* const* slots = m_Dispatch.slots;
    for (auto entry = m_Cache.begin(); entry != m_Cache.end();)
    {
        if (!SetupUses(entry->first, surface))
        {
            ++entry;
            continue;
        }
        uint32_t name = entry->second;
        if (name != 0)
        {
            const uint32_t previous = m_Dispatch.GetBoundFramebuffer(0);
            m_Dispatch.BindFramebuffer(0, name);
            for (int i = 0; i < entry->first.colorCount && i < 8; ++i)
                NUVRA_GL(FramebufferTexture2D)(GL_FRAMEBUFFER, static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i),
                                               GL_TEXTURE_2D, 0, 0);
            if (entry->first.depth != nullptr)
            {
                NUVRA_GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
                NUVRA_GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            }
            // If the framebuffer about to be deleted was the bound one, 0 is bound instead of
            // putting it back.
            m_Dispatch.BindFramebuffer(0, previous == name ? 0 : previous);
            m_Dispatch.DeleteFramebuffer(name);
        }
        entry = m_Cache.erase(entry);
    }

    const bool inRequested = SetupUses(m_Requested, surface);
    const bool inActive = SetupUses(m_Active, surface);
    // The record must still be alive here, because RequestSetup runs the store actions of the
    // active surfaces. Activating at once keeps m_Active from pointing to the freed record; if
    // only the active setup uses the surface, the pending one is activated early.
    if (inRequested)
    {
        ReportEngineMessage("RenderTexture warning: Destroying active render texture. Switching to main context.", 0,
                            __FILE__, 509, 1);
        RequestSetup(m_Default);
        if (inActive)
            Activate(kSetupRequested);
    }
    else if (inActive)
    {
        Activate(kSetupRequested);
    }

    RenderSurfaceGLES* record = AsGLES(surface);
    // Textures belong to the device and are deleted through it, which is possible only while the
    // real device exists. Renderbuffers are deleted directly.
    if (record->textureID != 0 && IsRealGfxDeviceCreated())
        GetRealGfxDevice().DeleteTexture(record->textureID);
    if (record->renderbuffer != 0)
        m_Dispatch.DeleteRenderbuffer(record->renderbuffer);
    if (freeRecord)
        FreeRenderSurfaceGLES(surface);
}

// A null surface gives a setup with no colours. The framebuffer goes through the cache, so
// repeated calls reuse it and ReleaseSurface deletes it along with the surface.
uint32_t FramebufferGLES::GetFramebufferForColor(RenderSurfaceBase* surface)
{
    RenderTargetSetup setup;
    setup.color[0] = surface;
    setup.colorCount = surface != nullptr ? 1 : 0;
    return GetFramebufferName(setup);
}

uint32_t FramebufferGLES::GetFramebufferForDepth(RenderSurfaceBase* surface)
{
    RenderTargetSetup setup;
    setup.depth = surface;
    setup.colorCount = 0;
    return GetFramebufferName(setup);
}

// Acts on the bound framebuffer, which must be the active one. Does nothing on devices without
// invalidation.
void FramebufferGLES::Discard(const bool colorFlags[8], bool depthFlag)
{
    if (!GetGraphicsCapsGLES().hasInvalidateFramebuffer)
        return;
    // Room for eight colours plus depth and stencil, which are always discarded together.
    GLenum attachments[10];
    int count = 0;
    for (int i = 0; i < m_Active.colorCount && i < 8; ++i)
    {
        if (colorFlags[i])
            attachments[count++] = m_ActiveName == 0 ? GL_COLOR : static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i);
    }
    if (depthFlag)
    {
        attachments[count++] = m_ActiveName == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        attachments[count++] = m_ActiveName == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    }
    if (count == 0)
        return;
    void* const* slots = m_Dispatch.slots;
    NUVRA_GL(InvalidateFramebuffer)(GL_FRAMEBUFFER, count, attachments);
}

void FramebufferGLES::ApplyStoreActions()
{
    bool colorFlags[8] = {};
    for (int i = 0; i < m_Active.colorCount && i < 8; ++i)
    {
        RenderSurfaceGLES* surface = AsGLES(m_Active.color[i]);
        // A colour slot is considered only if m_Requested fills the same slot. With two active
        // colours and one requested, slot 1 is skipped and keeps its store action.
        if (surface == nullptr || i >= m_Requested.colorCount || m_Requested.color[i] == nullptr)
            continue;
        // Store action 1 means discard. It is reset as it is read, so each mark leads to at most
        // one discard.
        colorFlags[i] = surface->storeAction == 1;
        surface->storeAction = 0;
    }
    bool depthFlag = false;
    if (m_Active.depth != nullptr)
    {
        depthFlag = AsGLES(m_Active.depth)->storeAction == 1;
        AsGLES(m_Active.depth)->storeAction = 0;
    }
    Discard(colorFlags, depthFlag);
}

// Makes sure a complete framebuffer is bound, falling back to a 1 by 1 RGBA8 one that is created
// once and kept. Returns the name that was bound on entry, so the caller can bind it again
// afterwards.
uint32_t FramebufferGLES::BindCompleteDrawFramebuffer()
{
    const uint32_t bound = m_Dispatch.GetBoundFramebuffer(0);
    if ((m_StandInFramebuffer != 0 && bound == m_StandInFramebuffer) || m_Dispatch.CheckFramebufferStatus(bound, 0))
        return bound;
    if (m_StandInFramebuffer == 0)
    {
        void* const* slots = m_Dispatch.slots;
        m_StandInColor = m_Dispatch.CreateRenderbuffer(1, GL_RGBA8, 1, 1);
        GLuint name = 0;
        NUVRA_GL(GenFramebuffers)(1, &name);
        m_Dispatch.BindFramebuffer(0, name);
        NUVRA_GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_StandInColor);
        m_StandInFramebuffer = name;
    }
    m_Dispatch.BindFramebuffer(0, m_StandInFramebuffer);
    return bound;
}

// Needs a working GL context, since it deletes by name. The blitter is not touched; the destructor
// releases it.
void FramebufferGLES::ReleaseGLObjects()
{
    if (m_StandInFramebuffer != 0)
    {
        m_Dispatch.DeleteFramebuffer(m_StandInFramebuffer);
        m_Dispatch.DeleteRenderbuffer(m_StandInColor);
        m_StandInFramebuffer = 0;
        m_StandInColor = 0;
    }
    for (auto& entry : m_Cache)
    {
        // The default framebuffer's name was handed in by the caller and not generated here, so it
        // is not deleted. Its cache entry still goes with the rest, and Init or SetBackBuffer adds
        // it again.
        if (entry.second != 0 && !SameRenderTargetKey(entry.first, m_Default))
            m_Dispatch.DeleteFramebuffer(entry.second);
    }
    m_Cache.clear();
}
