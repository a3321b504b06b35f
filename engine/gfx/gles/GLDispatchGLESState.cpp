// The cached state setters, draws, clears, blits and the state reset of `GLDispatchGLES`.
#include "engine/gfx/gles/GLDispatchGLES.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "platform/gles/EAGLContext.h"

#include <cstring>

namespace
{
bool IsNoGLObject(uint32_t name)
{
    return name == 0 || name == kGLNoObject;
}
} // namespace

// Capabilities are tracked as bits of a 64-bit mask, so the index must be from 0 to 63: capability
// 3 is bit 8. While the cache is invalid the call goes to GL regardless, and the bit is recorded
// all the same.
void GLDispatchGLES::Enable(int capability)
{
    const uint64_t bit = uint64_t{1} << capability;
    if (m_CacheValid && (m_Capabilities & bit) != 0)
        return;
    m_Capabilities |= bit;
    NUVRA_GL(Enable)(GLCapabilityEnum(capability));
}

void GLDispatchGLES::Disable(int capability)
{
    const uint64_t bit = uint64_t{1} << capability;
    if (m_CacheValid && (m_Capabilities & bit) == 0)
        return;
    m_Capabilities &= ~bit;
    NUVRA_GL(Disable)(GLCapabilityEnum(capability));
}

// The value starts at 0 and stays so if GL rejects the name. Reading state back can make the
// driver wait, so this is better kept out of code that runs per draw.
int32_t GLDispatchGLES::GetInteger(uint32_t name) const
{
    GLint value = 0;
    NUVRA_GL(GetIntegerv)(name, &value);
    return value;
}

// Returns true only if a GL call was made. Unlike the other setters it trusts its cache without
// looking at m_CacheValid, which is why ResetState loads m_Framebuffers from GL itself.
bool GLDispatchGLES::BindFramebuffer(int targetIndex, uint32_t name)
{
    if (m_Framebuffers[targetIndex] == name)
        return false;
    const uint32_t target = m_Tables->FramebufferTarget(targetIndex);
    // GL_FRAMEBUFFER sets the draw and the read binding together, so both slots are updated. After
    // binding 5 this way, a call for index 1 with 5 returns false.
    if (target == GL_FRAMEBUFFER)
    {
        m_Framebuffers[0] = name;
        m_Framebuffers[1] = name;
    }
    else
    {
        m_Framebuffers[targetIndex] = name;
    }
    NUVRA_GL(BindFramebuffer)(target, name);
    return true;
}

// Moves the bindings to framebuffer 0 before the deletion, so the cache does not keep a name that
// GL may hand out again. Where both indices share one target, the first call already clears both
// slots and the second test fails.
void GLDispatchGLES::DeleteFramebuffer(uint32_t& name)
{
    if (IsNoGLObject(name))
        return;
    if (m_Framebuffers[0] == name)
        BindFramebuffer(0, 0);
    if (m_Framebuffers[1] == name)
        BindFramebuffer(1, 0);
    const GLuint names[1] = {name};
    NUVRA_GL(DeleteFramebuffers)(1, names);
    name = kGLNoObject;
}

// Takes a buffer kind, not a GL target; the tables translate it. The kind also indexes m_Buffers,
// so it must be a valid index there. Binding an element array buffer should go through
// BindElementArrayBuffer, which also raises vertexInputDirty.
void GLDispatchGLES::BindBuffer(int kind, uint32_t name)
{
    if (m_CacheValid && m_Buffers[kind] == name)
        return;
    m_Buffers[kind] = name;
    NUVRA_GL(BindBuffer)(m_Tables->BufferTarget(kind), name);
}

// The single-buffer form is used only on desktop levels with a count of 1 or less. It reads
// buffers[0] without looking at the count, so the array needs at least one entry even for a count
// of 0.
void GLDispatchGLES::SetDrawBuffers(int count, const uint32_t* buffers)
{
    if (count > 1 || !IsDesktopGLLevel(GetGraphicsCapsGLES().level))
        NUVRA_GL(DrawBuffers)(count, buffers);
    else
        NUVRA_GL_EXT(DrawBuffer)(buffers[0]);
}

// Copies a rectangle between framebuffers, resolving and scaling as needed. With directStateAccess
// 2 it works by name and leaves the bindings alone. Otherwise it binds through BindFramebuffer and
// puts the earlier draw and read framebuffers back at the end. The intermediate is used only for a
// two-step blit.
void GLDispatchGLES::BlitFramebuffer(uint32_t source, int readSelector, uint32_t destination,
                                     uint32_t intermediate, int srcX, int srcY, int srcWidth, int srcHeight,
                                     int dstX, int dstY, int dstWidth, int dstHeight, int maskSelector)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const bool sizeDiffers = srcWidth != dstWidth || srcHeight != dstHeight;
    const bool direct = gles.directStateAccess == 2;
    const uint32_t previousDraw = m_Framebuffers[0];
    const uint32_t previousRead = m_Framebuffers[1];

    GLint samples = 0;
    if (direct)
    {
        NUVRA_GL_EXT(GetNamedFramebufferParameteriv)(source, GL_SAMPLES, &samples);
    }
    else
    {
        // GL_SAMPLES describes the framebuffer bound for drawing, so the source is bound there for
        // the query, although the blit will read from it.
        BindFramebuffer(0, source);
        NUVRA_GL(GetIntegerv)(GL_SAMPLES, &samples);
    }
    // Plain blits cannot scale and resolve at once. With a source of 4 samples going from 1920 by
    // 1080 to 1280 by 720, this is true and the extension's filter is picked. The same sizes
    // without multisampling give GL_LINEAR, and equal sizes give GL_NEAREST.
    const bool scaledResolve = sizeDiffers && samples > 0;
    const GLenum filter = scaledResolve ? GL_SCALED_RESOLVE_NICEST_EXT : (sizeDiffers ? GL_LINEAR : GL_NEAREST);
    const GLbitfield mask = GLBlitMask(maskSelector);
    const bool twoSteps = scaledResolve && !gles.hasBlitScaled;
    // Framebuffer 0 has no attachment points to read from, so selector 2 replaces whatever the
    // caller asked for.
    const GLenum readBuffer = GLColorBufferSelector(source == 0 ? 2 : readSelector);

    // GL takes the corners of a rectangle, not its size: x 10 with width 100 ends at 110.
    const int sx1 = srcX + srcWidth;
    const int sy1 = srcY + srcHeight;
    const int dx1 = dstX + dstWidth;
    const int dy1 = dstY + dstHeight;
    if (direct)
    {
        if (readSelector != 1)
            NUVRA_GL_EXT(NamedFramebufferReadBuffer)(source, readBuffer);
        auto blit = NUVRA_GL_EXT(BlitNamedFramebuffer);
        if (twoSteps)
        {
            // The first blit resolves at the original size and the second scales the result. The
            // intermediate must be single-sampled and must reach at least sx1 by sy1, since the
            // source coordinates are reused in it.
            blit(source, intermediate, srcX, srcY, sx1, sy1, srcX, srcY, sx1, sy1, mask, GL_NEAREST);
            blit(intermediate, destination, srcX, srcY, sx1, sy1, dstX, dstY, dx1, dy1, mask, GL_LINEAR);
        }
        else
        {
            blit(source, destination, srcX, srcY, sx1, sy1, dstX, dstY, dx1, dy1, mask, filter);
        }
        return;
    }

    GLint previousReadBuffer = 0;
    NUVRA_GL(GetIntegerv)(GL_READ_BUFFER, &previousReadBuffer);
    BindFramebuffer(1, source);
    const bool changeReadBuffer = readSelector != 1;
    if (changeReadBuffer)
        NUVRA_GL(ReadBuffer)(readBuffer);
    auto blit = NUVRA_GL(BlitFramebuffer);
    if (twoSteps)
    {
        // The same two steps as in the direct path, but through bindings. The intermediate is
        // first the draw target and then the read source, so it has to be rebound between the
        // blits.
        BindFramebuffer(0, intermediate);
        blit(srcX, srcY, sx1, sy1, srcX, srcY, sx1, sy1, mask, GL_NEAREST);
        BindFramebuffer(1, intermediate);
        BindFramebuffer(0, destination);
        blit(srcX, srcY, sx1, sy1, dstX, dstY, dx1, dy1, mask, GL_LINEAR);
    }
    else
    {
        BindFramebuffer(0, destination);
        blit(srcX, srcY, sx1, sy1, dstX, dstY, dx1, dy1, mask, filter);
    }
    // The read buffer belongs to the framebuffer bound for reading. The previous one must
    // therefore be bound again before its read buffer is set, or the value would land on the
    // blit's source.
    BindFramebuffer(1, previousRead);
    if (changeReadBuffer)
        NUVRA_GL(ReadBuffer)(static_cast<GLenum>(previousReadBuffer));
    BindFramebuffer(0, previousDraw);
}

// Source and destination have the same size, so no scaling takes place and the intermediate,
// passed as 0, is not touched. Without blit support it returns with nothing copied and no sign of
// it to the caller.
void GLDispatchGLES::BlitFramebufferSimple(uint32_t source, int readSelector, uint32_t destination, int width,
                                           int height, int maskSelector)
{
    if (!GetGraphicsCapsGLES().hasFramebufferBlit)
        return;
    BlitFramebuffer(source, readSelector, destination, 0, 0, 0, width, height, 0, 0, width, height, maskSelector);
}

// A request for more than one sample falls back to a single-sampled buffer where multisampling is
// missing, so callers cannot take the sample count for granted. The paths that bind leave
// GL_RENDERBUFFER at 0 and do not restore an earlier binding.
uint32_t GLDispatchGLES::CreateRenderbuffer(int samples, uint32_t internalFormat, int width, int height)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const bool multisample = samples > 1 && GetGraphicsCaps().hasMultisampleRenderbuffers;
    GLuint name = 0;
    if (gles.directStateAccess == 2)
    {
        NUVRA_GL_EXT(CreateRenderbuffers)(1, &name);
        if (multisample)
            NUVRA_GL_EXT(NamedRenderbufferStorageMultisample)(name, samples, internalFormat, width, height);
        else
            NUVRA_GL_EXT(NamedRenderbufferStorage)(name, internalFormat, width, height);
        return name;
    }
    NUVRA_GL(GenRenderbuffers)(1, &name);
    // The first bind turns the reserved name into an object, so it is needed even when the storage
    // call below goes by name.
    NUVRA_GL(BindRenderbuffer)(GL_RENDERBUFFER, name);
    if (gles.directStateAccess == 1)
    {
        if (multisample)
            NUVRA_GL_EXT(NamedRenderbufferStorageMultisample)(name, samples, internalFormat, width, height);
        else
            NUVRA_GL_EXT(NamedRenderbufferStorage)(name, internalFormat, width, height);
    }
    else if (multisample)
    {
        NUVRA_GL(RenderbufferStorageMultisample)(GL_RENDERBUFFER, samples, internalFormat, width, height);
    }
    else
    {
        NUVRA_GL(RenderbufferStorage)(GL_RENDERBUFFER, internalFormat, width, height);
    }
    NUVRA_GL(BindRenderbuffer)(GL_RENDERBUFFER, 0);
    return name;
}

void GLDispatchGLES::DeleteRenderbuffer(uint32_t& name)
{
    if (IsNoGLObject(name))
        return;
    NUVRA_GL(BindRenderbuffer)(GL_RENDERBUFFER, 0);
    const GLuint names[1] = {name};
    NUVRA_GL(DeleteRenderbuffers)(1, names);
    name = kGLNoObject;
}

// Describes the framebuffer bound at the time of the call. Fields whose feature is missing keep
// the 0 they get from the initialization, because asking for an unsupported name would raise a GL
// error.
GLDispatchGLES::FramebufferBits GLDispatchGLES::GetFramebufferBits() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    FramebufferBits bits{};
    bits.red = GetInteger(GL_RED_BITS);
    bits.green = GetInteger(GL_GREEN_BITS);
    bits.blue = GetInteger(GL_BLUE_BITS);
    bits.alpha = GetInteger(GL_ALPHA_BITS);
    bits.depth = GetInteger(GL_DEPTH_BITS);
    bits.stencil = caps.supportsStencil ? GetInteger(GL_STENCIL_BITS) : 0;
    if (caps.hasMultisampleRenderbuffers || caps.hasMultisampleRenderToTexture)
    {
        bits.samples = GetInteger(GL_SAMPLES);
        bits.sampleBuffers = GetInteger(GL_SAMPLE_BUFFERS);
    }
    if (gles.hasCoverageSample)
    {
        bits.coverageSamples = GetInteger(GL_COVERAGE_SAMPLES_NV);
        bits.coverageBuffers = GetInteger(GL_COVERAGE_BUFFERS_NV);
    }
    return bits;
}

// Records are compared by address together with the reference, so changing a record in place and
// passing it again sends nothing. A null record is remembered, but GL keeps its present stencil
// state. Of the descriptor, entry 0 switches the test, entry 1 is the read mask and entry 2 the
// write mask.
void GLDispatchGLES::SetStencilState(const GLStencilRecord* stencil, int reference)
{
    if (stencil == m_Stencil && reference == m_StencilReference)
        return;
    m_Stencil = stencil;
    m_StencilReference = reference;
    if (stencil == nullptr)
        return;
    if (stencil->descriptor[0] != 0)
        Enable(kGLCapStencilTest);
    else
        Disable(kGLCapStencilTest);
    const uint32_t readMask = stencil->descriptor[1];
    const uint32_t ref = static_cast<uint32_t>(reference);
    // Laid out in the argument order of the GL calls, one row for the front and one for the back,
    // so that each row can be compared with its cache as a unit. Both faces share the reference
    // and the read mask.
    const uint32_t func[2][3] = {{stencil->frontCompare, ref, readMask}, {stencil->backCompare, ref, readMask}};
    const uint32_t ops[2][3] = {{stencil->frontFail, stencil->frontDepthFail, stencil->frontPass},
                                {stencil->backFail, stencil->backDepthFail, stencil->backPass}};
    auto same = [this](const uint32_t (&a)[3], const uint32_t (&b)[3]) {
        return m_CacheValid && a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    };
    auto remember = [](uint32_t (&to)[3], const uint32_t (&from)[3]) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    };
    // Faces, functions and operations are compared separately. If only the reference goes from 1
    // to 2, the two function calls are sent and the operations are left alone.
    if (GetGraphicsCapsGLES().hasSeparateStencil)
    {
        static const GLenum kFaces[2] = {GL_FRONT, GL_BACK};
        for (int face = 0; face < 2; ++face)
        {
            if (!same(m_StencilFunc[face], func[face]))
            {
                remember(m_StencilFunc[face], func[face]);
                NUVRA_GL(StencilFuncSeparate)(kFaces[face], func[face][0], reference, readMask);
            }
            if (!same(m_StencilOps[face], ops[face]))
            {
                remember(m_StencilOps[face], ops[face]);
                NUVRA_GL(StencilOpSeparate)(kFaces[face], ops[face][0], ops[face][1], ops[face][2]);
            }
        }
    }
    else
    {
        // The single forms set both faces.
        if (!same(m_StencilFunc[0], func[0]) || !same(m_StencilFunc[1], func[0]))
        {
            remember(m_StencilFunc[0], func[0]);
            remember(m_StencilFunc[1], func[0]);
            NUVRA_GL(StencilFunc)(func[0][0], reference, readMask);
        }
        if (!same(m_StencilOps[0], ops[0]) || !same(m_StencilOps[1], ops[0]))
        {
            remember(m_StencilOps[0], ops[0]);
            remember(m_StencilOps[1], ops[0]);
            NUVRA_GL(StencilOp)(ops[0][0], ops[0][1], ops[0][2]);
        }
    }
    const uint32_t writeMask = stencil->descriptor[2];
    if (!m_CacheValid || m_StencilWriteMask != writeMask)
    {
        m_StencilWriteMask = writeMask;
        NUVRA_GL(StencilMask)(writeMask);
    }
}

// The four factors go to GL in one call, so a change in any of them sends the whole set. The
// arguments are GL enums already and are not translated here.
void GLDispatchGLES::SetBlendFunc(uint32_t srcColor, uint32_t dstColor, uint32_t srcAlpha, uint32_t dstAlpha)
{
    if (m_CacheValid && m_BlendFunc[0] == srcColor && m_BlendFunc[1] == dstColor && m_BlendFunc[2] == srcAlpha &&
        m_BlendFunc[3] == dstAlpha)
        return;
    m_BlendFunc[0] = srcColor;
    m_BlendFunc[1] = dstColor;
    m_BlendFunc[2] = srcAlpha;
    m_BlendFunc[3] = dstAlpha;
    NUVRA_GL(BlendFuncSeparate)(srcColor, dstColor, srcAlpha, dstAlpha);
}

// Without separate equations the alpha argument is ignored and replaced by the color one before
// the comparison. The cache thus holds what GL really uses: after a separate call with add for
// both, a joint call with add is recognized as redundant.
void GLDispatchGLES::SetBlendEquation(uint32_t colorEquation, uint32_t alphaEquation, bool separate)
{
    if (!separate)
        alphaEquation = colorEquation;
    if (m_CacheValid && m_BlendEquation[0] == colorEquation && m_BlendEquation[1] == alphaEquation)
        return;
    m_BlendEquation[0] = colorEquation;
    m_BlendEquation[1] = alphaEquation;
    if (separate)
        NUVRA_GL(BlendEquationSeparate)(colorEquation, alphaEquation);
    else
        NUVRA_GL(BlendEquation)(colorEquation);
}

// Mode 0 turns culling off, 1 culls front faces and 2 culls back faces. The culled face is cached
// apart from the mode, so going from 2 to 0 and back to 2 sends only the disable and the enable,
// not the face again.
void GLDispatchGLES::SetCullMode(int mode)
{
    if (m_CacheValid && m_CullMode == mode)
        return;
    m_CullMode = mode;
    switch (mode)
    {
    case 0:
        Disable(kGLCapCullFace);
        break;
    case 1:
    case 2:
    {
        const uint32_t face = mode == 1 ? GL_FRONT : GL_BACK;
        if (!m_CacheValid || m_CullFace != face)
        {
            m_CullFace = face;
            NUVRA_GL(CullFace)(face);
        }
        Enable(kGLCapCullFace);
        break;
    }
    default:
        break;
    }
}

// Has no effect on contexts without polygon mode, and leaves m_Wireframe unchanged there. The
// polygon offset for lines is switched together with the mode, so that an offset in force also
// applies to the edges.
void GLDispatchGLES::SetWireframe(bool on)
{
    if (!GetGraphicsCapsGLES().hasPolygonMode)
        return;
    if (m_CacheValid && m_Wireframe == on)
        return;
    m_Wireframe = on;
    if (on)
    {
        Enable(kGLCapPolygonOffsetLine);
        NUVRA_GL_EXT(PolygonMode)(GL_FRONT_AND_BACK, GL_LINE);
    }
    else
    {
        Disable(kGLCapPolygonOffsetLine);
        NUVRA_GL_EXT(PolygonMode)(GL_FRONT_AND_BACK, GL_FILL);
    }
}

// ResetState stores -1 here, which is no valid count, so the first call after a reset reaches GL.
void GLDispatchGLES::SetPatchVertices(int count)
{
    if (m_CacheValid && m_PatchVertices == count)
        return;
    m_PatchVertices = count;
    NUVRA_GL(PatchParameteri)(GL_PATCH_VERTICES, count);
}

// A program with tessellation stages accepts patches only, so the requested topology is replaced
// while one is in use. This relies on UseProgram having been given the right flag.
uint32_t GLDispatchGLES::Primitive(int topology) const
{
    return m_ProgramTessellation ? GL_PATCHES : GLPrimitiveTopology(topology);
}

// Draws with whatever program, vertex input and state are bound. Instance counts of 0 and 1 both
// take the plain call and draw once; so does a larger count where instancing is missing.
void GLDispatchGLES::DrawArrays(int topology, int first, int count, int instances)
{
    if (instances > 1 && GetGraphicsCaps().supportsInstancing)
        NUVRA_GL(DrawArraysInstanced)(Primitive(topology), first, count, instances);
    else
        NUVRA_GL(DrawArrays)(Primitive(topology), first, count);
}

// Indices are 16-bit and come from the bound element array buffer. byteOffset counts bytes, not
// indices, so starting at index 300 takes an offset of 600.
void GLDispatchGLES::DrawElements(int topology, uintptr_t byteOffset, int count, int baseVertex, int instances)
{
    const bool instanced = instances > 1 && GetGraphicsCaps().supportsInstancing;
    const void* offset = reinterpret_cast<const void*>(byteOffset);
    const GLenum primitive = Primitive(topology);
    // A base vertex of 0 needs no special call, so the common case works on contexts without that
    // feature. The plain calls below have no parameter for a base vertex.
    if (baseVertex != 0 && GetGraphicsCapsGLES().hasBaseVertex)
    {
        if (instanced)
            NUVRA_GL(DrawElementsInstancedBaseVertex)(primitive, count, GL_UNSIGNED_SHORT, offset, instances,
                                                      baseVertex);
        else
            NUVRA_GL(DrawElementsBaseVertex)(primitive, count, GL_UNSIGNED_SHORT, offset, baseVertex);
        return;
    }
    if (instanced)
        NUVRA_GL(DrawElementsInstanced)(primitive, count, GL_UNSIGNED_SHORT, offset, instances);
    else
        NUVRA_GL(DrawElements)(primitive, count, GL_UNSIGNED_SHORT, offset);
}

// The capture mode is given the plain topology, because GL_PATCHES is not a valid mode for
// BeginTransformFeedback. The program and the feedback buffers must be bound beforehand, as GL
// does not allow them to change between begin and end.
void GLDispatchGLES::DrawTransformFeedback(int topology, int count)
{
    NUVRA_GL(BeginTransformFeedback)(GLPrimitiveTopology(topology));
    NUVRA_GL(DrawArrays)(Primitive(topology), 0, count);
    NUVRA_GL(EndTransformFeedback)();
}

// The vertex and instance counts come from the bound indirect buffer, so BindDrawIndirectBuffer
// has to come first. The offset is in bytes into that buffer.
void GLDispatchGLES::DrawArraysIndirect(int topology, uintptr_t byteOffset)
{
    NUVRA_GL(DrawArraysIndirect)(GLPrimitiveTopology(topology), reinterpret_cast<const void*>(byteOffset));
}

// Sends a clear value only if its buffer is being cleared and the value has changed. In
// m_ClearValuesKnown, 1 stands for color, 2 for depth and 4 for stencil; an unset bit means that
// the cached value was not yet sent since the reset. GL applies the scissor and the write masks to
// clears, so they must be set before the call.
void GLDispatchGLES::Clear(uint32_t clearBits, const float color[4], float depth, int stencil)
{
    // Bit for bit: a value that compares equal but differs in its bits (0 and -0) is sent.
    const bool valid = m_CacheValid;
    if ((clearBits & GL_COLOR_BUFFER_BIT) != 0 &&
        !(valid && (m_ClearValuesKnown & 1u) != 0 && std::memcmp(m_ClearColor, color, sizeof(m_ClearColor)) == 0))
    {
        std::memcpy(m_ClearColor, color, sizeof(m_ClearColor));
        m_ClearValuesKnown |= 1u;
        NUVRA_GL(ClearColor)(color[0], color[1], color[2], color[3]);
    }
    if ((clearBits & GL_DEPTH_BUFFER_BIT) != 0 &&
        !(valid && (m_ClearValuesKnown & 2u) != 0 && std::memcmp(&m_ClearDepth, &depth, sizeof(depth)) == 0))
    {
        m_ClearDepth = depth;
        m_ClearValuesKnown |= 2u;
        // GLES takes the clear depth as a float, while the older desktop entry point takes a
        // double. The cached value stays a float in both cases.
        if (GetGraphicsCapsGLES().hasClearDepthFloat)
            NUVRA_GL(ClearDepthf)(depth);
        else
            NUVRA_GL_EXT(ClearDepth)(static_cast<double>(depth));
    }
    if ((clearBits & GL_STENCIL_BUFFER_BIT) != 0 &&
        !(valid && (m_ClearValuesKnown & 4u) != 0 && m_ClearStencil == stencil))
    {
        m_ClearStencil = stencil;
        m_ClearValuesKnown |= 4u;
        NUVRA_GL(ClearStencil)(stencil);
    }
    NUVRA_GL(Clear)(clearBits);
}

// The capabilities can promise labels that this driver only offers under an extension name that
// was not found (the slot stayed null): then labelling does nothing.
void GLDispatchGLES::SetObjectLabel(int objectKind, uint32_t name, int length, const char* text)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!gles.hasDebugLabels)
        return;
    const GLenum kind = m_Tables->ObjectLabelKind(objectKind);
    if (gles.hasKHRDebug)
    {
        // The debug form reads a zero-terminated text from a negative length (0 would be an
        // empty label); callers give 0, as the label extension takes it.
        if (slots[kGL_ObjectLabel] != nullptr)
            NUVRA_GL(ObjectLabel)(kind, name, length == 0 ? -1 : length, text);
    }
    else if (slots[kGL_LabelObjectEXT] != nullptr)
    {
        NUVRA_GL_EXT(LabelObjectEXT)(kind, name, length, text);
    }
}

// If labels are unsupported or the entry point was not found, length and text are left unwritten,
// so callers should initialize them before the call.
void GLDispatchGLES::GetObjectLabel(int objectKind, uint32_t name, int bufferSize, int* length, char* text)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!gles.hasDebugLabels)
        return;
    const GLenum kind = m_Tables->ObjectLabelKind(objectKind);
    if (gles.hasKHRDebug)
    {
        if (slots[kGL_GetObjectLabel] != nullptr)
            NUVRA_GL(GetObjectLabel)(kind, name, bufferSize, length, text);
    }
    else if (slots[kGL_GetObjectLabelEXT] != nullptr)
    {
        NUVRA_GL_EXT(GetObjectLabelEXT)(kind, name, bufferSize, length, text);
    }
}

// Brings GL and the caches to one known state, for use when GL's state is unknown, such as with a
// new context. The context must be current. m_CacheValid is false throughout, so the setters
// called here send their values even if they match the cache, and it turns true only at the end.
void GLDispatchGLES::ResetState(uint32_t defaultVertexArray)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();

    m_Context = GetCurrentGLContext();
    m_CacheValid = false;
    m_Capabilities = 0;
    m_ClearValuesKnown = 0;

    Disable(kGLCapDepthTest);
    Disable(kGLCapBlend);
    Disable(kGLCapStencilTest);
    Disable(kGLCapPolygonOffsetFill);
    Disable(kGLCapScissorTest);
    Disable(kGLCapSampleAlphaToCoverage);
    if (gles.hasSRGBWriteControl)
        Disable(kGLCapFramebufferSRGB);
    // Dithering is on by default in GL, and this call also records it in the capability mask that
    // was cleared above.
    Enable(kGLCapDither);
    if (IsDesktopGLLevel(gles.level) && caps.hasMultisampleRenderbuffers)
        Enable(kGLCapMultisample);
    if (gles.hasSeamlessCubeMap)
        Enable(kGLCapTextureCubeMapSeamless);

    NUVRA_GL(DepthFunc)(GL_NEVER);
    NUVRA_GL(DepthMask)(GL_FALSE);
    NUVRA_GL(ColorMask)(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    SetBlendFunc(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    SetBlendEquation(GL_FUNC_ADD, GL_FUNC_ADD, true);
    NUVRA_GL(StencilFuncSeparate)(GL_FRONT, GL_ALWAYS, 0, 255);
    NUVRA_GL(StencilOpSeparate)(GL_FRONT, GL_KEEP, GL_KEEP, GL_KEEP);
    NUVRA_GL(StencilFuncSeparate)(GL_BACK, GL_ALWAYS, 0, 255);
    NUVRA_GL(StencilOpSeparate)(GL_BACK, GL_KEEP, GL_KEEP, GL_KEEP);
    NUVRA_GL(StencilMask)(255);
    // The stencil calls above went to GL directly, so their values are copied into the caches by
    // hand. The two must be kept in step, or SetStencilState would skip a change that GL needs.
    for (int face = 0; face < 2; ++face)
    {
        m_StencilFunc[face][0] = GL_ALWAYS;
        m_StencilFunc[face][1] = 0;
        m_StencilFunc[face][2] = 255;
        m_StencilOps[face][0] = GL_KEEP;
        m_StencilOps[face][1] = GL_KEEP;
        m_StencilOps[face][2] = GL_KEEP;
    }
    m_StencilWriteMask = 255;

    // Culls back faces. Together with the clockwise front face set next, triangles that appear
    // counterclockwise are dropped.
    SetCullMode(2);
    NUVRA_GL(FrontFace)(GL_CW);
    if (gles.hasPolygonMode)
        SetWireframe(false);

    const int unitCount = caps.maxTextureUnits < kGLMaxTextureUnits ? caps.maxTextureUnits : kGLMaxTextureUnits;
    // Entries for units that are not reset below keep kGLNoObject, which matches no real sampler,
    // so the first bind on them goes through.
    for (uint32_t& sampler : m_UnitSamplers)
        sampler = kGLNoObject;
    if (gles.hasSamplerObjects)
    {
        for (int unit = 0; unit < unitCount; ++unit)
        {
            NUVRA_GL(BindSampler)(static_cast<GLuint>(unit), 0);
            m_UnitSamplers[unit] = 0;
        }
    }

    // Kinds that are cleared by direct GL calls below keep kGLNoObject in the cache. Their next
    // BindBuffer is sent even for 0, which costs one redundant call and hides nothing.
    for (uint32_t& buffer : m_Buffers)
        buffer = kGLNoObject;
    BindBuffer(kGLBufferElementArray, 0);
    BindBuffer(kGLBufferArray, 0);
    if (gles.hasQueryBuffer)
        NUVRA_GL(BindBuffer)(GL_QUERY_BUFFER, 0);
    if (gles.hasIndirectParameters)
        NUVRA_GL(BindBuffer)(GL_PARAMETER_BUFFER, 0);
    if (gles.hasDrawIndirect)
        NUVRA_GL(BindBuffer)(GL_DRAW_INDIRECT_BUFFER, 0);
    if (gles.hasCopyBuffer)
    {
        NUVRA_GL(BindBuffer)(GL_COPY_READ_BUFFER, 0);
        NUVRA_GL(BindBuffer)(GL_COPY_WRITE_BUFFER, 0);
    }

    // Binding 0 to an index also clears the target's general binding point. The loop writes as
    // many cache entries as the count says, so the reported limit has to fit the array passed in.
    auto resetIndexed = [this](uint32_t* bindings, int count, GLenum target) {
        for (int index = 0; index < count; ++index)
        {
            bindings[index] = kGLNoObject;
            bindings[index] = 0;
            NUVRA_GL(BindBufferBase)(target, static_cast<GLuint>(index), 0);
        }
    };
    if (gles.hasUniformBuffers)
        resetIndexed(m_UniformBuffers, gles.maxUniformBufferBindings, GL_UNIFORM_BUFFER);
    m_PatchVertices = -1;
    if (caps.hasTransformFeedback)
        resetIndexed(m_TransformFeedbackBuffers, gles.maxTransformFeedbackBuffers, GL_TRANSFORM_FEEDBACK_BUFFER);
    if (caps.supportsComputeShaders)
    {
        resetIndexed(m_ShaderStorageBuffers, gles.maxShaderStorageBufferBindings, GL_SHADER_STORAGE_BUFFER);
        resetIndexed(m_AtomicCounterBuffers, gles.maxAtomicCounterBufferBindings, GL_ATOMIC_COUNTER_BUFFER);
        NUVRA_GL(BindBuffer)(GL_DISPATCH_INDIRECT_BUFFER, 0);
    }

    m_Program = 0;
    m_ProgramTessellation = false;
    NUVRA_GL(UseProgram)(0);

    m_ActiveUnit = kGLNoObject;
    // Runs downwards so that unit 0 is the active one at the end, in GL and in m_ActiveUnit. The
    // dimension 2 goes with the 2D target bound here, so that a TextureRebind of the empty unit
    // has a valid target.
    for (int unit = unitCount - 1; unit >= 0; --unit)
    {
        m_UnitTextures[unit] = 0;
        m_UnitDimensions[unit] = 2;
        m_ActiveUnit = static_cast<uint32_t>(unit);
        NUVRA_GL(ActiveTexture)(static_cast<GLenum>(GL_TEXTURE0 + unit));
        NUVRA_GL(BindTexture)(GL_TEXTURE_2D, 0);
    }

    // Rows are taken as tightly packed. Three RGB pixels of one byte per channel fill 9 bytes, but
    // under GL's default alignment of 4 the next row would be expected at byte 12.
    NUVRA_GL(PixelStorei)(GL_PACK_ALIGNMENT, 1);
    NUVRA_GL(PixelStorei)(GL_UNPACK_ALIGNMENT, 1);

    // The bindings are read from GL and not forced to 0, so the framebuffer in use before the
    // reset stays bound. With a single shared target one query serves both slots.
    const bool separateTargets = m_Tables->FramebufferTarget(0) != GL_FRAMEBUFFER;
    m_Framebuffers[0] = static_cast<uint32_t>(GetInteger(GL_DRAW_FRAMEBUFFER_BINDING));
    m_Framebuffers[1] = separateTargets ? static_cast<uint32_t>(GetInteger(GL_READ_FRAMEBUFFER_BINDING))
                                        : m_Framebuffers[0];

    m_DefaultVertexArray = defaultVertexArray;
    // The vertex array must be bound before the loop below, because attribute enables are stored
    // in the bound vertex array.
    if (slots[kGL_BindVertexArray] != nullptr && gles.isES3OrLater)
    {
        m_VertexArray = defaultVertexArray;
        NUVRA_GL(BindVertexArray)(defaultVertexArray);
    }

    for (int attribute = 0; attribute < gles.maxVertexAttribs; ++attribute)
        NUVRA_GL(DisableVertexAttribArray)(static_cast<GLuint>(attribute));
    m_EnabledAttributes = 0;

    // Must remain the last step: from here on the setters skip calls whose values match the cache.
    m_CacheValid = true;
}
