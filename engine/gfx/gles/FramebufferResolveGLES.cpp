// Resolve, grab and read-back of the framebuffer manager.
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/BlitProgramGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/TextureUploadGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/image/ImageReference.h"

#include <vector>

namespace
{
// Base of the colour selectors the blit calls take: colour slot i is passed as 3 + i, so slot 2
// becomes 5.
constexpr int kColorAttachmentSelector = 3;
constexpr int kBlitColor = 0;
constexpr int kBlitDepth = 1;

// Decides whether `GrabIntoTexture` may use a plain copy between two different formats. The list
// is not the same as the one in `IsResolveFloatFormat`: this one has R11F_G11F_B10F, the other has
// RGB16F, so the two cannot be swapped.
bool IsFloatFormatGLES(uint32_t f)
{
    return f == GL_R16F || f == GL_R32F || f == GL_RG16F || f == GL_RG32F || f == GL_RGBA32F || f == GL_RGB32F ||
           f == GL_RGBA16F || f == GL_R11F_G11F_B10F;
}

// `GrabIntoTexture` relies on this to keep integer sources away from the blit program and to
// require that both sides agree before a converting copy or a framebuffer blit.
bool IsIntegerFormatGLES(uint32_t f)
{
    return f == GL_R32I || f == GL_RG32I || f == GL_RGBA32I;
}

// `NeedsResolvedCopy` compares this answer for source and destination; only a difference between
// the two matters there, not the value itself.
bool IsResolveFloatFormat(uint32_t f)
{
    return f == GL_R16F || f == GL_R32F || f == GL_RG16F || f == GL_RG32F || f == GL_RGBA32F || f == GL_RGB32F ||
           f == GL_RGBA16F || f == GL_RGB16F;
}

// (colour channels, alpha channels); false without a layout.
bool GetChannelLayoutGLES(uint32_t baseFormat, int& color, int& alpha)
{
    // Depth formats answer true with 0 and 0, so a caller that needs real channels must test for
    // that as well. On false the outputs are left as they were, which is why the caller starts
    // them at 0.
    switch (baseFormat)
    {
    case GL_DEPTH_COMPONENT: case GL_DEPTH_STENCIL: color = 0; alpha = 0; return true;
    case GL_ALPHA: color = 0; alpha = 1; return true;
    case GL_RED: case GL_RED_INTEGER: color = 1; alpha = 0; return true;
    case GL_RG: case GL_RG_INTEGER: color = 2; alpha = 0; return true;
    case GL_RGB: case GL_RGB_INTEGER: color = 3; alpha = 0; return true;
    case GL_RGBA: case GL_RGBA_INTEGER: color = 3; alpha = 1; return true;
    default: return false;
    }
}

const RenderSurfaceGLES* AsGLESConst(const RenderSurfaceBase* surface)
{
    // Unchecked downcast: the surface must really be a `RenderSurfaceGLES`, and null stays null.
    return static_cast<const RenderSurfaceGLES*>(surface);
}

// The GL format of a surface; back-buffer surfaces have the default render-texture format's.
uint32_t SurfaceGLFormat(GLDispatchGLES& dispatch, const RenderSurfaceBase* surface)
{
    const RenderSurfaceGLES* record = AsGLESConst(surface);
    // The record's own `glFormat` is not consulted for a back buffer, so the surface must be
    // non-null but its format field may be unset.
    if (record->backBuffer)
        return dispatch.GetTables().RenderTextureFormat(GetGraphicsCapsGLES().defaultRenderTextureFormat);
    return record->glFormat;
}

int GetIntegerGL(GLDispatchGLES& dispatch, GLenum name)
{
    // Starts at 0 because a query that GL rejects leaves the output untouched, and callers then
    // read 0.
    GLint value = 0;
    reinterpret_cast<decltype(&::glGetIntegerv)>(dispatch.slots[kGL_GetIntegerv])(name, &value);
    return value;
}
} // namespace

// Tells whether a source must first be resolved into a single-sampled texture. Without a resolve
// path, or when the driver renders multisampled straight into textures, the answer is false
// whatever the surfaces are.
bool FramebufferGLES::NeedsResolvedCopy(const RenderSurfaceBase* source, const RenderSurfaceBase* destination) const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!gles.hasMultisampleResolve || caps.hasMultisampleRenderToTexture)
        return false;
    // Tested before the sample count, so a single-sampled RGBA16F source with an RGBA8 destination
    // also answers true. A null destination skips this test.
    if (destination != nullptr && gles.hasFramebufferBlit &&
        IsResolveFloatFormat(SurfaceGLFormat(m_Dispatch, source)) !=
            IsResolveFloatFormat(SurfaceGLFormat(m_Dispatch, destination)))
        return true;
    // The back buffer's sample count is asked of GL instead of the record. GL_SAMPLES describes
    // the bound draw framebuffer, so the back buffer has to be bound there for the answer to be
    // about it.
    if (AsGLESConst(source)->backBuffer)
        return GetIntegerGL(m_Dispatch, GL_SAMPLES) > 0;
    return source->samples > 1;
}

// Transfers one colour buffer of the bound draw framebuffer into the destination. `source` is not
// bound here: it only selects the attachment by its place in the active setup, so the caller must
// have that setup's framebuffer bound for drawing.
void FramebufferGLES::ResolveColor(RenderSurfaceBase* destination, RenderSurfaceBase* source)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!gles.hasMultisampleResolve || GetGraphicsCaps().hasMultisampleRenderToTexture)
        return;
    // A depth store action of 1 is carried out now, with all colour flags false so that only depth
    // is discarded. Resetting it to 0 keeps the one-shot action from being left pending for
    // `ApplyStoreActions` below.
    if (m_Active.depth != nullptr && static_cast<RenderSurfaceGLES*>(m_Active.depth)->storeAction == 1)
    {
        const bool noColor[8] = {};
        Discard(noColor, true);
        static_cast<RenderSurfaceGLES*>(m_Active.depth)->storeAction = 0;
    }
    int slot = m_Active.colorCount;
    for (int i = 0; i < m_Active.colorCount && i < 8; ++i)
    {
        if (m_Active.color[i] == source)
        {
            slot = i;
            break;
        }
    }
    // Read before the destination's framebuffer is looked up, so that it names the framebuffer
    // holding the source whatever that lookup does to the bindings.
    const uint32_t draw = m_Dispatch.GetBoundFramebuffer(0);
    const uint32_t target = GetFramebufferForColor(destination);
    if (gles.level == 1 && source->samples > 1 && m_Dispatch.slots[kGL_ResolveMultisampleFramebufferAPPLE] != nullptr)
    {
        // The APPLE entry point takes no arguments: it resolves from the bound read framebuffer
        // (index 1) into the bound draw framebuffer (index 0). Both bindings are therefore swapped
        // for the call and put back afterwards.
        const uint32_t read = m_Dispatch.GetBoundFramebuffer(1);
        m_Dispatch.BindFramebuffer(1, draw);
        m_Dispatch.BindFramebuffer(0, target);
        reinterpret_cast<void (*)()>(m_Dispatch.slots[kGL_ResolveMultisampleFramebufferAPPLE])();
        m_Dispatch.BindFramebuffer(0, draw);
        m_Dispatch.BindFramebuffer(1, read);
    }
    else
    {
        // The size comes from the destination. A source found in slot 1 is read through selector 3
        // + 1 = 4.
        m_Dispatch.BlitFramebufferSimple(draw, kColorAttachmentSelector + (slot < 8 ? slot : 0), target,
                                         destination->width, destination->height, kBlitColor);
    }
    // Must follow the transfer, since a discard ahead of it could lose the contents being read.
    ApplyStoreActions();
}

// Returns null when no copy is needed. Otherwise the caller owns the copy and must hand it to
// `ReleaseResolvedCopy`; on return the copy's framebuffer is bound for reading, so the caller has
// to save the read binding beforehand.
RenderSurfaceGLES* FramebufferGLES::MakeResolvedCopy(RenderSurfaceBase* source, const RenderSurfaceBase* destination)
{
    if (!NeedsResolvedCopy(source, destination))
        return nullptr;
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const RenderSurfaceGLES* record = AsGLESConst(source);
    int format = gles.defaultRenderTextureFormat;
    if (!record->backBuffer)
    {
        // Maps the GL format back to a render-texture format; one that the table does not know
        // falls back to the default format instead of failing.
        const uint32_t found = m_Dispatch.GetTables().FindRenderTextureFormat(record->glFormat);
        format = found == kGLInvalidEnum ? gles.defaultRenderTextureFormat : static_cast<int>(found);
    }
    SurfaceDescription desc;
    desc.width = source->width;
    desc.height = source->height;
    desc.samples = 1;
    desc.volumeDepth = 1;
    const TextureID texture = IsRealGfxDeviceCreated() ? GetRealGfxDevice().CreateTextureID() : 0;
    RenderSurfaceGLES* copy = CreateColorSurfaceGLES(m_Dispatch, format, texture, 0, 2, 0, desc);
    ++m_ResolvedCopies;
    // Reads from the framebuffer bound for drawing, so the source's must still be bound there at
    // this point.
    ResolveColor(copy, source);
    m_Dispatch.BindFramebuffer(1, GetFramebufferForColor(copy));
    return copy;
}

// Accepts null, so callers need not check whether a copy was made. The draw framebuffer is bound
// again before the copy is released, so that the copy's framebuffer is not the draw target while
// it goes away.
void FramebufferGLES::ReleaseResolvedCopy(uint32_t drawFramebuffer, RenderSurfaceGLES* copy)
{
    if (copy == nullptr)
        return;
    m_Dispatch.BindFramebuffer(0, drawFramebuffer);
    ReleaseSurface(copy, true);
}

void FramebufferGLES::ResolveDepth(RenderSurfaceBase* depth)
{
    if (!GetGraphicsCapsGLES().hasFramebufferBlit || depth == nullptr)
        return;
    // Reads from the active framebuffer by name, not from whatever is bound. `Activate` afterwards
    // brings the active setup back after the blit.
    m_Dispatch.BlitFramebufferSimple(m_ActiveName, 1, GetFramebufferForDepth(depth), depth->width, depth->height,
                                     kBlitDepth);
    Activate(kSetupActive);
}

// Copies a rectangle of the first active colour buffer to the destination's origin. It tries, in
// this order, a direct resolve, the blit program, a texture copy, a framebuffer blit and a trip
// through CPU memory, and reports an error if none fits.
void FramebufferGLES::GrabIntoTexture(RenderSurfaceBase* destination, int x, int y, int width, int height)
{
    void* const* slots = m_Dispatch.slots;
    RenderSurfaceBase* source = m_Active.color[0];
    if (source == nullptr || destination == nullptr)
        return;
    const uint32_t draw = m_Dispatch.GetBoundFramebuffer(0);
    const uint32_t read = m_Dispatch.GetBoundFramebuffer(1);
    // `CopyTexSubImage2D` and `ReadPixels` take their pixels from the read framebuffer, so the
    // current draw framebuffer is bound there too; both saved names are restored on the way out.
    m_Dispatch.BindFramebuffer(1, draw);
    RenderSurfaceGLES* copy = nullptr;
    const uint32_t sourceFormat = SurfaceGLFormat(m_Dispatch, source);
    const uint32_t destFormat = SurfaceGLFormat(m_Dispatch, destination);
    int sourceColor = 0, sourceAlpha = 0, destColor = 0, destAlpha = 0;
    const bool sourceLayout = GetChannelLayoutGLES(GetBaseFormatGLES(sourceFormat), sourceColor, sourceAlpha);
    const bool destLayout = GetChannelLayoutGLES(GetBaseFormatGLES(destFormat), destColor, destAlpha);
    if (NeedsResolvedCopy(source, destination))
    {
        const bool fullSize = x == 0 && y == 0 && width == source->width && height == source->height;
        // The source may have channels to spare but not lack one: RGBA to RGB passes (3 >= 3, 1 >=
        // 0), RGB to RGBA fails because alpha is 0 against 1.
        const bool compatible = sourceFormat == destFormat ||
                                (sourceLayout && destLayout && sourceColor >= destColor && sourceAlpha >= destAlpha);
        if (fullSize && compatible)
        {
            // A resolve covers the whole surface, so this shortcut, which saves the temporary
            // copy, is open only to a full-size rectangle.
            ResolveColor(destination, source);
            m_Dispatch.BindFramebuffer(0, draw);
            m_Dispatch.BindFramebuffer(1, read);
            return;
        }
        copy = MakeResolvedCopy(source, destination);
        if (copy != nullptr)
            source = copy;
    }
    // Bound up front because the texture copy and the upload further down write to the currently
    // bound texture, not to a named one.
    const TextureRecordGLES* destRecord = FindTextureRecordGLES(destination->textureID);
    if (destRecord != nullptr)
        m_Dispatch.ActivateAndBind(0, destRecord->glName, 2);
    const RenderSurfaceGLES* sourceRecord = AsGLESConst(source);
    const bool sourceInteger = IsIntegerFormatGLES(sourceFormat);
    BlitProgramGLES* blitter = nullptr;
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    // The blit program samples the source, so a surface backed only by a renderbuffer (texture id
    // 0) cannot use it, nor can an integer format.
    if (sourceRecord->textureID != 0 && !sourceInteger && device != nullptr)
        blitter = GetBlitter();
    if (blitter != nullptr)
    {
        // The source texture's rectangle is drawn into the destination.
        const uint32_t target = GetFramebufferForColor(destination);
        m_Dispatch.BindFramebuffer(0, target);
        m_Dispatch.BindFramebuffer(1, target);
        // The blit draws through the device, which can go through this manager's pending state.
        // The requested setup, its name and the applied flag are saved and put back so that the
        // caller's request survives.
        const RenderTargetSetup requested = m_Requested;
        const uint32_t requestedName = m_RequestedName;
        const bool applied = m_Applied;
        blitter->BlitTextureRect(*device, source->width, source->height, source->textureID, x, y, width, height, 0, 0,
                                 width, height);
        m_Requested = requested;
        m_RequestedName = requestedName;
        m_Applied = applied;
        m_Dispatch.BindFramebuffer(0, draw);
    }
    else
    {
        // Equal formats always copy. Different ones copy only if neither is float, both agree on
        // being integer, both have channels and the source has enough of them: RGBA8 to RGB8 does,
        // RGB8 to RGBA8 does not.
        const bool plainCopy =
            sourceFormat == destFormat ||
            !(IsFloatFormatGLES(sourceFormat) || IsFloatFormatGLES(destFormat) ||
              sourceInteger != IsIntegerFormatGLES(destFormat) || !sourceLayout || !destLayout ||
              (sourceColor == 0 && sourceAlpha == 0) || (destColor == 0 && destAlpha == 0) ||
              sourceColor < destColor || sourceAlpha < destAlpha);
        if (plainCopy)
        {
            NUVRA_GL(CopyTexSubImage2D)(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        }
        else if (GetGraphicsCapsGLES().hasFramebufferBlit && sourceInteger == IsIntegerFormatGLES(destFormat))
        {
            // With a resolved copy the pixels come from the copy's framebuffer, otherwise from the
            // active one.
            const uint32_t from = copy != nullptr ? GetFramebufferForColor(copy) : m_ActiveName;
            m_Dispatch.BlitFramebuffer(from, kColorAttachmentSelector, GetFramebufferForColor(destination), 0, x, y,
                                       width, height, 0, 0, width, height, kBlitColor);
        }
        else if (destFormat == GL_RGBA8)
        {
            // Widened before multiplying so that large sizes do not overflow int; 64 x 32 gives
            // 8192 bytes. Four bytes per pixel also keep rows a multiple of 4, so the default pack
            // alignment adds no padding.
            std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
            NUVRA_GL(ReadPixels)(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            m_Dispatch.UploadImage(2, GL_TEXTURE_2D, 4, false, 0, 0, 0, 0, width, height, 1, pixels.data());
        }
        else
        {
            // The destination stays unwritten, but control still reaches the clean-up below.
            ReportEngineMessage(Format("Unsupported render texture format :%d", static_cast<int>(destFormat)).c_str(),
                                0, __FILE__, 310, 1);
        }
    }
    m_Dispatch.BindFramebuffer(1, read);
    ReleaseResolvedCopy(draw, copy);
}

// Answers false for an image format without a pixel size here or a rectangle outside the image. An
// image without memory answers true with nothing read.
bool FramebufferGLES::ReadPixels(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    void* const* slots = m_Dispatch.slots;
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const uint32_t draw = m_Dispatch.GetBoundFramebuffer(0);
    const uint32_t read = m_Dispatch.GetBoundFramebuffer(1);
    m_Dispatch.BindFramebuffer(1, draw);
    RenderSurfaceGLES* requested = static_cast<RenderSurfaceGLES*>(m_Requested.color[0]);
    // A requested surface without a GL format is recorded as RGBA8, so the format lookups in
    // `MakeResolvedCopy` have something to work with. The change stays in the record.
    if (requested != nullptr && requested->glFormat == 0 && !requested->backBuffer)
        requested->glFormat = GL_RGBA8;
    RenderSurfaceGLES* copy = requested != nullptr ? MakeResolvedCopy(requested, m_Active.color[0]) : nullptr;

    int bytesPerPixel = 0;
    switch (image.GetFormat())
    {
    case 1: bytesPerPixel = 1; break;
    case 3: bytesPerPixel = 3; break;
    case 4: case 5: bytesPerPixel = 4; break;
    case 7: bytesPerPixel = 2; break;
    case 17: bytesPerPixel = 8; break;
    case 6: case 20: bytesPerPixel = 16; break;
    default: break;
    }
    // Each return below goes through this, so the temporary copy is released and the read binding
    // restored on failure as well.
    auto finish = [&](bool result) {
        ReleaseResolvedCopy(draw, copy);
        m_Dispatch.BindFramebuffer(1, read);
        return result;
    };
    if (bytesPerPixel == 0)
        return finish(false);
    // The rectangle must land inside the image.
    if (width <= 0 || height <= 0 || destX < 0 || destY < 0 || destX > image.GetWidth() - width ||
        destY > image.GetHeight() - height || image.GetRowBytes() < image.GetWidth() * bytesPerPixel)
        return finish(false);
    // The row offset is computed in 64 bits. With 1024 row bytes, 4 bytes per pixel, destX 3 and
    // destY 2, the start is 2048 + 12 = 2060 bytes in.
    uint8_t* destination = image.GetImageData() != nullptr
                               ? image.GetImageData() + static_cast<int64_t>(image.GetRowBytes()) * destY + destX * bytesPerPixel
                               : nullptr;
    if (destination == nullptr)
        return finish(true);

    const GLTextureFormatRow& row = m_Dispatch.GetTables().TextureFormat(image.GetFormat());
    // Format 5 gets zeros in place of its table row, so it does not match the pair GL reports and
    // takes the converting path.
    const uint32_t rowFormat = image.GetFormat() == 5 ? 0 : row.format;
    const uint32_t rowType = image.GetFormat() == 5 ? 0 : row.type;
    const bool halfImage = image.GetFormat() == 6 || image.GetFormat() == 17 || image.GetFormat() == 20;
    GLenum expectedType = halfImage ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
    GLenum expectedFormat = GL_RGBA;
    if (gles.hasReadFormatQuery)
    {
        // The implementation's preferred pair depends on the bound read framebuffer, so it is
        // queried only after the source or its copy has been bound.
        expectedFormat = static_cast<GLenum>(GetIntegerGL(m_Dispatch, GL_IMPLEMENTATION_COLOR_READ_FORMAT));
        expectedType = static_cast<GLenum>(GetIntegerGL(m_Dispatch, GL_IMPLEMENTATION_COLOR_READ_TYPE));
    }
    const bool direct = (rowType == expectedType && rowFormat == expectedFormat && width == image.GetWidth()) ||
                        (image.GetFormat() == 17 && expectedType == gles.halfFloatType) ||
                        (image.GetFormat() == 20 && gles.level > 4 && expectedType == GL_FLOAT);
    // The pack row length counts pixels, not bytes: 1024 row bytes at 4 bytes per pixel give 256.
    // It lets a direct read step over the part of each image row outside the rectangle.
    NUVRA_GL(PixelStorei)(GL_PACK_ROW_LENGTH, image.GetRowBytes() / bytesPerPixel);
    if (direct)
    {
        NUVRA_GL(ReadPixels)(x, y, width, height, rowFormat, rowType, destination);
    }
    else
    {
        const int tempFormat =
            (expectedType == GL_FLOAT || expectedType == gles.halfFloatType) && halfImage ? 20 : 4;
        const GLTextureFormatRow& tempRow = m_Dispatch.GetTables().TextureFormat(tempFormat);
        std::vector<uint8_t> temp(static_cast<size_t>(int64_t(CalculateImageSize(width, height, tempFormat))));
        // The temporary buffer has rows of exactly `width` pixels, so the image's row length must
        // not apply to this read.
        NUVRA_GL(PixelStorei)(GL_PACK_ROW_LENGTH, 0);
        NUVRA_GL(ReadPixels)(x, y, width, height, tempRow.format, tempRow.type, temp.data());
        const ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, tempFormat), tempFormat, temp.data());
        // Wraps the image's own memory from the first target pixel, with the full row stride, so
        // `BlitImage` converts into the rectangle and leaves the rest of each row alone.
        ImageReference target(width, height, image.GetRowBytes(), image.GetFormat(), destination);
        ImageReference::BlitImage(target, source, 0);
    }
    // Back to the GL default, so that later reads elsewhere do not inherit this image's stride.
    NUVRA_GL(PixelStorei)(GL_PACK_ROW_LENGTH, 0);
    return finish(true);
}
