/*
 * Builds, resizes, resolves and presents the OpenGL ES buffers behind a display's surface record.
 * `ApplySurfaceParams` compares a request with the record, stores it, then rebuilds what changed
 * in a fixed order: system buffers, target buffers, depth buffer and last the engine surfaces that
 * carry their GL names. For a frame, `PreparePresentGLES` brings the rendered image into the
 * system renderbuffer and `PresentSurfaceGLES` then shows it. The choices depend on capability
 * flags shared by the displays, so `InitRenderingGLES` has to fill these before surfaces are
 * built. GL work on a record runs inside a `ContextScopeGLES`, which makes the needed context
 * current and puts the former one back.
 */
#include "host/display/GlesHelper.h"

#include "host/display/DisplayManager.h"
#include "host/NuvraAppController.h"
#include "host/RenderSurfaceBridge.h"
#include "engine/gfx/ScreenshotCapture.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "platform/gles/EAGLContext.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstdlib>

// A macro so that the report names the place of the check. An error raised by an earlier unchecked
// call also shows up at the next check, so the reported line is the latest place it can come from.
#define NUVRA_CHECK_GLES() CheckGLESError(__FILE__, __LINE__)

namespace
{
GlesSurfaceFlags gGlesSurfaceFlags;

RenderSurfaceBase* AsSurface(void* surface)
{
    return static_cast<RenderSurfaceBase*>(surface);
}

// Describes what the engine draws into, at the rendering size, which can be smaller than the
// screen.
SurfaceDescription TargetDescription(const NuvraDisplaySurface& surface)
{
    SurfaceDescription desc;
    desc.width = static_cast<int32_t>(surface.targetWidth);
    desc.height = static_cast<int32_t>(surface.targetHeight);
    desc.volumeDepth = 1;
    desc.samples = surface.sampleCount;
    desc.backBuffer = true;
    return desc;
}

// Describes the drawable's buffers at the screen's size. It has one sample because multisampled
// rendering is resolved before it gets there.
SurfaceDescription SystemDescription(const NuvraDisplaySurface& surface)
{
    SurfaceDescription desc;
    desc.width = static_cast<int32_t>(surface.systemWidth);
    desc.height = static_cast<int32_t>(surface.systemHeight);
    desc.volumeDepth = 1;
    desc.samples = 1;
    desc.backBuffer = true;
    return desc;
}

// A count of 0 or 1 means plain rendering. With support, 4 gives true and 1 gives false; without
// support the answer is false whatever the count.
bool UsesMultisampling(const NuvraDisplaySurface& surface)
{
    return gGlesSurfaceFlags.multisampleSupported && surface.sampleCount > 1;
}

// Takes the name by reference and zeroes it, so that releasing twice does nothing and the tests
// against 0 elsewhere stay true. The context that owns the name, or one sharing with it, must be
// current.
void DeleteRenderbufferGLES(uint32_t& name)
{
    if (name == 0)
        return;
    glDeleteRenderbuffers(1, &name);
    NUVRA_CHECK_GLES();
    name = 0;
}

void DeleteFramebufferGLES(uint32_t& name)
{
    if (name == 0)
        return;
    glDeleteFramebuffers(1, &name);
    NUVRA_CHECK_GLES();
    name = 0;
}

// Tells GL that the contents of the framebuffer bound to `target` are no longer needed. With
// `color` the three attachments go; without it the list starts one entry later and has two, so
// depth and stencil go and the colour survives.
void DiscardAttachmentsGLES(GLenum target, bool color)
{
    const GLenum all[3] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(target, color ? 3 : 2, color ? all : all + 1);
    NUVRA_CHECK_GLES();
}

void DestroySurfaceIfAny(void*& surface)
{
    if (surface == nullptr)
        return;
    DestroyRenderSurface(AsSurface(surface));
    surface = nullptr;
}
} // namespace

GlesSurfaceFlags& GetGlesSurfaceFlags()
{
    return gGlesSurfaceFlags;
}

// Aborts for an API other than 2 or 3. OpenGL ES 3 has the three features in its core, so they are
// set without asking; on 2 they depend on extensions.
void InitRenderingGLES()
{
    const int api = NuvraSelectedRenderingAPI();
    if (api != 2 && api != 3)
    {
        std::fprintf(stderr, "Assertion failed: api == apiOpenGLES2 || api == apiOpenGLES3\n");
        std::abort();
    }
    if (api == 2)
    {
        gGlesSurfaceFlags.discardSupported = QueryGLESExtension("GL_EXT_discard_framebuffer");
        gGlesSurfaceFlags.multisampleSupported = QueryGLESExtension("GL_APPLE_framebuffer_multisample");
        gGlesSurfaceFlags.packedDepthStencil = QueryGLESExtension("GL_OES_packed_depth_stencil");
        return;
    }
    gGlesSurfaceFlags.discardSupported = true;
    gGlesSurfaceFlags.multisampleSupported = true;
    gGlesSurfaceFlags.packedDepthStencil = true;
}

// Reads one error flag, which `glGetError` also clears, and prints it; execution goes on. A
// context must be current for the answer to mean anything.
void CheckGLESError(const char* file, int line)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", static_cast<unsigned>(error), file, line);
}

// With a context given, the new one takes its API and sharegroup, so textures and renderbuffers
// can be used from both. Framebuffer objects are not shared between contexts, so each has to be
// bound in the context that made it.
std::unique_ptr<EAGLContext> CreateSharedContextGLES(EAGLContext* context)
{
    if (context == nullptr)
        return EAGLContext::initWithAPI(0, nullptr);
    return EAGLContext::initWithAPI(context->API(), context->sharegroup());
}

bool MakeContextCurrentGLES(EAGLContext* context)
{
    return EAGLContext::setCurrentContext(context);
}

EAGLContext* GetCurrentContextGLES()
{
    return EAGLContext::currentContext();
}

// `m_Switched` is computed from `m_Previous`, so `m_Previous` must stay declared first in the
// class. A null context, or the one already current, leaves things as they are and the destructor
// then has nothing to undo.
ContextScopeGLES::ContextScopeGLES(EAGLContext* context)
    : m_Previous(EAGLContext::currentContext()), m_Switched(context != nullptr && context != m_Previous)
{
    if (m_Switched)
        EAGLContext::setCurrentContext(context);
}

// Going on after a failed restore would send the caller's GL calls to the wrong context, hence the
// abort.
ContextScopeGLES::~ContextScopeGLES()
{
    if (m_Switched && !EAGLContext::setCurrentContext(m_Previous))
    {
        std::fprintf(stderr, "nuvra: the previous GL context could not be made current again\n");
        std::abort();
    }
}

void ApplySurfaceParams(NuvraDisplaySurface& surface, const RenderingSurfaceParams& params, double systemWidth,
                        double systemHeight)
{
    // The comparisons need the record's old values, so they must stay above the assignments below.
    const bool systemChange = systemWidth != static_cast<double>(surface.systemWidth) ||
                              systemHeight != static_cast<double>(surface.systemHeight);
    // A size of 0 or less asks for the screen's size. With a 2000x1000 screen and a 1000x500
    // target, a request of 1000x500 is no change, while 0x0 is one because the target differs from
    // the screen.
    const bool renderChange = (params.renderWidth > 0 && params.renderWidth != surface.targetWidth) ||
                              (params.renderHeight > 0 && params.renderHeight != surface.targetHeight) ||
                              (params.renderWidth <= 0 && surface.targetWidth != surface.systemWidth) ||
                              (params.renderHeight <= 0 && surface.targetHeight != surface.systemHeight);
    // Without multisampling the record stores 0, so comparing a request for 4 samples would
    // otherwise find a change at each call and rebuild for nothing.
    const bool sampleChange = gGlesSurfaceFlags.multisampleSupported && surface.sampleCount != params.sampleCount;
    const bool cacheChange = surface.useTextureCache != params.useTextureCache;
    const bool depthChange = surface.disableDepthAndStencil != params.disableDepthAndStencil;

    surface.disableDepthAndStencil = params.disableDepthAndStencil;
    surface.systemWidth = static_cast<int>(static_cast<unsigned>(systemWidth));
    surface.systemHeight = static_cast<int>(static_cast<unsigned>(systemHeight));
    surface.targetWidth = params.renderWidth > 0 ? params.renderWidth : surface.systemWidth;
    surface.targetHeight = params.renderHeight > 0 ? params.renderHeight : surface.systemHeight;
    surface.sampleCount = gGlesSurfaceFlags.multisampleSupported ? params.sampleCount : 0;
    surface.multisampleSupported = gGlesSurfaceFlags.multisampleSupported;
    surface.useTextureCache = params.useTextureCache;
    surface.srgb = params.srgb;
    if (surface.context == nullptr)
        return; // no GL rendering on this display (yet)

    bool systemRebuilt = false;
    // The framebuffer test covers a record whose sizes were stored before it had a context: the
    // sizes match, yet nothing has been built. This step goes first because it sets the colour
    // format that the multisampled buffer uses.
    if (systemChange || surface.systemFramebuffer == 0)
    {
        RecreateSystemBuffersGLES(surface);
        systemRebuilt = true;
    }
    bool targetRebuilt = false;
    // A new screen size counts even when the rendering size stays, since the need for a separate
    // target texture comes from comparing the two.
    if (systemChange || renderChange || sampleChange || cacheChange)
    {
        RecreateTargetBuffersGLES(surface);
        targetRebuilt = true;
    }
    if (systemChange || renderChange || sampleChange || depthChange)
        RecreateDepthBufferGLES(surface);
    // Runs last because it reads the GL names the steps above have just replaced, the depth
    // buffer's included.
    if (systemRebuilt || targetRebuilt)
        RebuildEngineSurfacesGLES(surface);
}

// Needs a record with a context. The storage comes from the layer and not from
// `glRenderbufferStorage`, which is what lets this renderbuffer be presented.
void RecreateSystemBuffersGLES(NuvraDisplaySurface& surface)
{
    ContextScopeGLES scope(surface.context);
    ReleaseSystemBuffersGLES(surface);
    surface.colorFormat = GL_RGBA8_OES;
    glGenRenderbuffers(1, &surface.systemColorRenderbuffer);
    NUVRA_CHECK_GLES();
    glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer);
    NUVRA_CHECK_GLES();
    surface.context->renderbufferStorage(GL_RENDERBUFFER, surface.layer);
    NUVRA_CHECK_GLES();
    glGenFramebuffers(1, &surface.systemFramebuffer);
    NUVRA_CHECK_GLES();
    // Binding 0 is the draw framebuffer and 1 the read one, as the resolve in `PreparePresentGLES`
    // shows. `GL_FRAMEBUFFER` addresses the draw binding, so the attachment below lands in the
    // framebuffer bound here.
    BindGLESFramebuffer(0, surface.systemFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface.systemColorRenderbuffer);
    NUVRA_CHECK_GLES();
}

void ReleaseSystemBuffersGLES(NuvraDisplaySurface& surface)
{
    if (surface.context == nullptr)
        return;
    ContextScopeGLES scope(surface.context);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    NUVRA_CHECK_GLES();
    BindGLESFramebuffer(0, 0);
    if (surface.systemColorRenderbuffer != 0)
    {
        // `renderbufferStorage` works on the bound renderbuffer, so it is bound again to detach it
        // from the layer before its name is deleted.
        glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer);
        NUVRA_CHECK_GLES();
        surface.context->renderbufferStorage(GL_RENDERBUFFER, nullptr);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        NUVRA_CHECK_GLES();
        DeleteRenderbufferGLES(surface.systemColorRenderbuffer);
    }
    // The depth renderbuffer hangs on the system framebuffer when nothing else holds it.
    if (surface.targetFramebuffer == 0 && surface.msaaFramebuffer == 0)
        DeleteRenderbufferGLES(surface.depthRenderbuffer);
    DeleteFramebufferGLES(surface.systemFramebuffer);
}

// Makes up to two framebuffers. On a 2000x1000 screen, a 1000x500 target with 4 samples gets a
// texture and a multisampled buffer; 2000x1000 with 4 samples gets just the multisampled one,
// resolved straight into the system framebuffer. With neither, the engine draws into the system
// framebuffer itself.
void RecreateTargetBuffersGLES(NuvraDisplaySurface& surface)
{
    ContextScopeGLES scope(surface.context);
    ReleaseTargetBuffersGLES(surface);
    if (surface.targetWidth != surface.systemWidth || surface.targetHeight != surface.systemHeight ||
        surface.useTextureCache != 0)
    {
        // The Core Video texture cache is not offered here: a plain texture stands for it.
        glGenTextures(1, &surface.targetColorTexture);
        NUVRA_CHECK_GLES();
        // The caller's texture binding is kept and put back below, so that a rebuild does not
        // disturb it.
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, surface.targetColorTexture);
        // The texture has a single level, and GL's default minifying filter expects mipmaps, so
        // the filter must be set for it to be sampled. Clamping is also what OpenGL ES 2 requires
        // for sizes that are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        NUVRA_CHECK_GLES();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface.targetWidth, surface.targetHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        NUVRA_CHECK_GLES();
        glGenFramebuffers(1, &surface.targetFramebuffer);
        NUVRA_CHECK_GLES();
        BindGLESFramebuffer(0, surface.targetFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.targetColorTexture, 0);
        NUVRA_CHECK_GLES();
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        NUVRA_CHECK_GLES();
    }
    if (UsesMultisampling(surface))
    {
        glGenRenderbuffers(1, &surface.msaaColorRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, surface.msaaColorRenderbuffer);
        NUVRA_CHECK_GLES();
        glGenFramebuffers(1, &surface.msaaFramebuffer);
        NUVRA_CHECK_GLES();
        BindGLESFramebuffer(0, surface.msaaFramebuffer);
        // Storage goes to the renderbuffer bound above; binding the framebuffer in between does
        // not change that. The system buffer's colour format is used because a multisample resolve
        // needs matching formats on both sides.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, surface.sampleCount, surface.colorFormat,
                                         surface.targetWidth, surface.targetHeight);
        NUVRA_CHECK_GLES();
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface.msaaColorRenderbuffer);
        NUVRA_CHECK_GLES();
    }
}

void ReleaseTargetBuffersGLES(NuvraDisplaySurface& surface)
{
    if (surface.context == nullptr)
        return;
    ContextScopeGLES scope(surface.context);
    if (surface.targetColorTexture != 0)
    {
        glDeleteTextures(1, &surface.targetColorTexture);
        NUVRA_CHECK_GLES();
        surface.targetColorTexture = 0;
    }
    // Both bindings are cleared, since `PreparePresentGLES` can leave the multisampled framebuffer
    // bound for reading.
    BindGLESFramebuffer(0, 0);
    BindGLESFramebuffer(1, 0);
    DeleteFramebufferGLES(surface.targetFramebuffer);
    DeleteRenderbufferGLES(surface.msaaColorRenderbuffer);
    DeleteFramebufferGLES(surface.msaaFramebuffer);
}

// Depth must match the colour buffer in size and sample count or the framebuffer is incomplete, so
// it is made after the targets. When depth is disabled the name stays 0, which
// `RebuildEngineSurfacesGLES` reads as having no depth buffer.
void RecreateDepthBufferGLES(NuvraDisplaySurface& surface)
{
    ContextScopeGLES scope(surface.context);
    ReleaseDepthBufferGLES(surface);
    if (surface.disableDepthAndStencil)
        return;
    surface.depthFormat = gGlesSurfaceFlags.packedDepthStencil ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT24_OES;
    glGenRenderbuffers(1, &surface.depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, surface.depthRenderbuffer);
    NUVRA_CHECK_GLES();
    if (!UsesMultisampling(surface))
        glRenderbufferStorage(GL_RENDERBUFFER, surface.depthFormat, surface.targetWidth, surface.targetHeight);
    else
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, surface.sampleCount, surface.depthFormat,
                                         surface.targetWidth, surface.targetHeight);
    NUVRA_CHECK_GLES();
    // Depth belongs on the framebuffer the engine draws into: the multisampled one first, then the
    // target, then the system one. `RebuildEngineSurfacesGLES` chooses in the same order and the
    // two must agree.
    const uint32_t framebuffer = surface.msaaFramebuffer != 0     ? surface.msaaFramebuffer
                                 : surface.targetFramebuffer != 0 ? surface.targetFramebuffer
                                                                  : surface.systemFramebuffer;
    BindGLESFramebuffer(0, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface.depthRenderbuffer);
    NUVRA_CHECK_GLES();
    // A packed buffer serves both attachment points; the plain 24-bit depth format has no stencil
    // to attach.
    if (gGlesSurfaceFlags.packedDepthStencil)
    {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface.depthRenderbuffer);
        NUVRA_CHECK_GLES();
    }
}

void ReleaseDepthBufferGLES(NuvraDisplaySurface& surface)
{
    if (surface.context == nullptr)
        return;
    ContextScopeGLES scope(surface.context);
    DeleteRenderbufferGLES(surface.depthRenderbuffer);
}

// Points the engine at the framebuffer it is to draw into. The colour is either a texture or a
// renderbuffer, with 0 passed for the other. The existing render surfaces are handed in and the
// returned pointers must be stored in their place.
void RebuildEngineSurfacesGLES(NuvraDisplaySurface& surface)
{
    uint32_t framebuffer = surface.systemFramebuffer;
    uint32_t texture = 0;
    uint32_t renderbuffer = surface.systemColorRenderbuffer;
    if (surface.msaaFramebuffer != 0)
    {
        framebuffer = surface.msaaFramebuffer;
        renderbuffer = surface.msaaColorRenderbuffer;
    }
    else if (surface.targetFramebuffer != 0)
    {
        framebuffer = surface.targetFramebuffer;
        texture = surface.targetColorTexture;
        renderbuffer = 0;
    }
    const SurfaceDescription target = TargetDescription(surface);
    surface.renderColorBuffer = CreateGLESRenderSurface(AsSurface(surface.renderColorBuffer), true, texture,
                                                        renderbuffer, surface.colorFormat, target);
    if (surface.depthRenderbuffer != 0)
        surface.renderDepthBuffer = CreateGLESRenderSurface(AsSurface(surface.renderDepthBuffer), false, 0,
                                                            surface.depthRenderbuffer, surface.depthFormat, target);
    else
        surface.renderDepthBuffer = ResetRenderSurface(AsSurface(surface.renderDepthBuffer), false, target);
    SetGLESSurfaceFramebuffer(AsSurface(surface.renderColorBuffer), AsSurface(surface.renderDepthBuffer), framebuffer);

    // These three are cleared first because null carries meaning later: `PreparePresentGLES` takes
    // a null resolved buffer to mean that the render colour buffer is the image to copy.
    DestroySurfaceIfAny(surface.systemColorBuffer);
    DestroySurfaceIfAny(surface.systemDepthBuffer);
    DestroySurfaceIfAny(surface.resolvedColorBuffer);
    if (surface.msaaFramebuffer == 0 && surface.targetFramebuffer == 0)
        return; // the engine renders straight into the drawable
    const SurfaceDescription system = SystemDescription(surface);
    surface.systemColorBuffer =
        CreateGLESRenderSurface(nullptr, true, 0, surface.systemColorRenderbuffer, surface.colorFormat, system);
    surface.systemDepthBuffer = ResetRenderSurface(nullptr, false, system);
    SetGLESSurfaceFramebuffer(AsSurface(surface.systemColorBuffer), AsSurface(surface.systemDepthBuffer),
                              surface.systemFramebuffer);
    // Just this combination has a resolved image apart from both the render buffer and the
    // drawable. With multisampling alone the resolve goes straight into the system framebuffer.
    if (surface.msaaFramebuffer != 0 && surface.targetFramebuffer != 0)
        surface.resolvedColorBuffer =
            CreateGLESRenderSurface(nullptr, true, surface.targetColorTexture, 0, surface.colorFormat, target);
}

// With a null context the scope keeps the current one and the surfaces are still destroyed. The
// pointers become null, so a second call does nothing.
void ReleaseEngineSurfacesGLES(NuvraDisplaySurface& surface)
{
    ContextScopeGLES scope(surface.context);
    DestroySurfaceIfAny(surface.renderColorBuffer);
    DestroySurfaceIfAny(surface.systemColorBuffer);
    DestroySurfaceIfAny(surface.renderDepthBuffer);
    DestroySurfaceIfAny(surface.systemDepthBuffer);
    DestroySurfaceIfAny(surface.resolvedColorBuffer);
}

// Resolves the samples, takes a pending screenshot, copies the target to the drawable's buffer and
// then discards what is no longer needed. For a 1000x500 target with 4 samples on a 2000x1000
// screen, the resolve fills the 1000x500 texture and the copy brings it to 2000x1000. Without
// multisampling or a target texture the frame is already in place.
void PreparePresentGLES(NuvraDisplaySurface& surface)
{
    {
        ContextScopeGLES scope(surface.context);
        if (UsesMultisampling(surface) && surface.msaaFramebuffer != 0)
        {
            const uint32_t destination =
                surface.targetFramebuffer != 0 ? surface.targetFramebuffer : surface.systemFramebuffer;
            BindGLESFramebuffer(1, surface.msaaFramebuffer);
            BindGLESFramebuffer(0, destination);
            // Just the colour is resolved, so the multisampled depth and stencil can go before the
            // blit; the colour has to stay.
            DiscardAttachmentsGLES(GL_READ_FRAMEBUFFER, false);
            // Source and destination rectangles are equal because a multisample resolve cannot
            // scale. When the destination is the system framebuffer the sizes match anyway, since
            // a differing size would have created a target framebuffer.
            glBlitFramebuffer(0, 0, surface.targetWidth, surface.targetHeight, 0, 0, surface.targetWidth,
                              surface.targetHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            NUVRA_CHECK_GLES();
        }
    }
    // The screenshot of the resolved frame, before it is copied to the drawable.
    if (surface.allowScreenshot && Nuvra::HasPendingScreenshot() && IsGfxDeviceCreated())
    {
        // The engine's own calls run in the main display's context, not in this display's; without
        // a main display the current context stays.
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        ContextScopeGLES scope(main != nullptr ? main->surface().context : nullptr);
        RenderTargetSetup setup;
        setup.color[0] = AsSurface(surface.resolvedColorBuffer != nullptr ? surface.resolvedColorBuffer
                                                                          : surface.renderColorBuffer);
        setup.colorCount = 1;
        setup.depth = AsSurface(surface.renderDepthBuffer);
        GetRealGfxDevice().SetRenderTargets(setup);
        Nuvra::CapturePendingScreenshot();
    }
    // A target texture means the frame is not yet in the drawable's buffer.
    // `RebuildEngineSurfacesGLES` makes the system surfaces whenever a target framebuffer exists,
    // so a missing one here means it did not run after the target was built.
    if (surface.targetColorTexture != 0)
    {
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        ContextScopeGLES scope(main != nullptr ? main->surface().context : nullptr);
        if (surface.systemColorBuffer == nullptr || surface.systemDepthBuffer == nullptr)
        {
            std::fprintf(stderr, "Assertion failed: surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0\n");
            std::abort();
        }
        PreparePresent(AsSurface(surface.resolvedColorBuffer != nullptr ? surface.resolvedColorBuffer
                                                                         : surface.renderColorBuffer),
                       AsSurface(surface.systemColorBuffer), AsSurface(surface.systemDepthBuffer));
    }
    // Must follow the screenshot and the copy, as both read buffers whose contents are given up
    // here.
    if (gGlesSurfaceFlags.discardSupported)
    {
        ContextScopeGLES scope(surface.context);
        // Nothing is bound for this discard: it counts on the read binding made for the resolve.
        if (surface.msaaFramebuffer != 0)
            DiscardAttachmentsGLES(GL_READ_FRAMEBUFFER, true);
        if (surface.targetFramebuffer != 0)
        {
            BindGLESFramebuffer(0, surface.targetFramebuffer);
            DiscardAttachmentsGLES(GL_DRAW_FRAMEBUFFER, true);
        }
        BindGLESFramebuffer(0, surface.systemFramebuffer);
        // The system colour is kept because it is about to be presented; just its depth and
        // stencil are dropped.
        DiscardAttachmentsGLES(GL_DRAW_FRAMEBUFFER, false);
    }
}

// Shows what `PreparePresentGLES` left in the system renderbuffer, so it has to come after it. A
// record without a context or system buffer is passed over.
void PresentSurfaceGLES(NuvraDisplaySurface& surface)
{
    if (surface.context == nullptr || surface.systemColorRenderbuffer == 0)
        return;
    ContextScopeGLES scope(surface.context);
    // `presentRenderbuffer` shows the renderbuffer that is bound, so the system one must be bound
    // first.
    glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer);
    NUVRA_CHECK_GLES();
    surface.context->presentRenderbuffer(GL_RENDERBUFFER);
}
