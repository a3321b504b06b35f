/*
 * Copies a texture, or a rectangle of it, to the current target by drawing one oversized triangle.
 * Create builds the program, buffers and device states once. Both blits reduce their input to an
 * offset and scale for Draw, which binds what it needs itself. Release drops the GL objects and
 * returns the object to its initial state, after which Create may run again. A zero program means
 * there is nothing to draw with, and Draw then returns at once.
 */
#include "engine/gfx/gles/BlitProgramGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <cstdio>

namespace
{
const char kBlitVertexSource[] =
    "precision mediump float;attribute vec4 vertex;\n"
    "uniform vec4 uvOffsetAndScale;\n"
    "varying vec2 texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vec4(vertex.xy, 0.0, 1.0);\n"
    "    texCoord = vertex.zw * uvOffsetAndScale.zw + uvOffsetAndScale.xy;\n"
    "}\n";

const char kBlitFragmentTemplate[] =
    "precision mediump float;varying vec2 texCoord;\n"
    "uniform sampler2D tex;\n"
    "void main()\n"
    "{\n"
    "    vec4 c = texture2D(tex, texCoord);\n"
    "    gl_FragColor = %s;\n"
    "}\n";

// Each corner is x, y, u, v. The corners (-1, 3), (-1, -1) and (3, -1) reach past the clip volume
// so that one triangle covers it, and u = (x + 1) / 2 makes the coordinates run from 0 to 1 across
// the visible part.
const float kBlitVertices[12] = {-1.0f, 3.0f, 0.0f, 2.0f, -1.0f, -1.0f, 0.0f, 0.0f, 3.0f, -1.0f, 2.0f, 0.0f};
const uint16_t kBlitIndices[3] = {0, 1, 2};
} // namespace

bool BlitProgramGLES::Create(int variant)
{
    // An existing program is kept whatever variant is passed; Release must come first to change
    // it.
    if (m_Program != 0)
        return true;
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    if (device == nullptr)
        return false;
    GLDispatchGLES& dispatch = device->GetDispatch();
    void* const* slots = dispatch.slots;
    char fragment[sizeof(kBlitFragmentTemplate) + 32];
    std::snprintf(fragment, sizeof(fragment), kBlitFragmentTemplate, variant == 0 ? "vec4(c.rgb, 1.0)" : "c");
    uint32_t vertexShader = dispatch.CreateShader(0, kBlitVertexSource);
    uint32_t fragmentShader = dispatch.CreateShader(4, fragment);
    uint32_t program = dispatch.CreateProgram(vertexShader, 0, 0, 0, fragmentShader);
    // Attribute bindings take effect at link time, so this must precede LinkProgram; Draw feeds
    // attribute 0.
    NUVRA_GL(BindAttribLocation)(program, 0, "vertex");
    dispatch.LinkProgram(program);
    dispatch.DeleteShader(vertexShader);
    dispatch.DeleteShader(fragmentShader);
    // A program that did not link is deleted here, so no blit draws with it.
    if (program == 0 || !dispatch.CheckProgram(program))
    {
        m_Program = 0;
        return false;
    }
    m_Program = program;
    m_TexLocation = NUVRA_GL(GetUniformLocation)(m_Program, "tex");
    m_OffsetScaleLocation = NUVRA_GL(GetUniformLocation)(m_Program, "uvOffsetAndScale");
    m_VertexBuffer = dispatch.CreateBuffer(1, sizeof(kBlitVertices), kBlitVertices, GL_STATIC_DRAW);
    m_IndexBuffer = dispatch.CreateBuffer(0, sizeof(kBlitIndices), kBlitIndices, GL_STATIC_DRAW);
    m_Depth = device->CreateDepthState(GfxDepthState());
    m_Stencil = device->CreateStencilState(GfxStencilState());
    m_Blend = device->CreateBlendState(GfxBlendState());
    GfxRasterState raster;
    raster.cullMode = 0;
    m_Raster = device->CreateRasterState(raster);
    return true;
}

void BlitProgramGLES::Release()
{
    GLDispatchGLES* dispatch = GetCurrentGLDispatch();
    if (dispatch != nullptr)
    {
        if (m_Program != 0)
        {
            // Unbound first, so that the program being deleted is no longer the current one.
            if (dispatch->GetCurrentProgram() == m_Program)
                dispatch->UseProgram(0, false);
            dispatch->DeleteProgram(m_Program);
        }
        if (m_VertexBuffer != 0)
            dispatch->DeleteBuffer(m_VertexBuffer);
        if (m_IndexBuffer != 0)
            dispatch->DeleteBuffer(m_IndexBuffer);
    }
    *this = BlitProgramGLES();
}

void BlitProgramGLES::Draw(GfxDeviceGLES& device, TextureID texture, const float offsetAndScale[4])
{
    if (m_Program == 0)
        return;
    GLDispatchGLES& dispatch = device.GetDispatch();
    void* const* slots = dispatch.slots;
    for (int i = 0; i < 4; ++i)
        m_LastOffsetAndScale[i] = offsetAndScale[i];
    dispatch.UseProgram(m_Program, false);
    // The blit has bound its own program, so the device's record is cleared and does not go on
    // naming the earlier program as bound.
    device.GetState().currentProgram = nullptr;
    dispatch.SetVertexAttribute(0, m_VertexBuffer, 0, 4, 0, 0, 0);
    dispatch.BindElementArrayBuffer(m_IndexBuffer);
    // A texture without a record binds GL name 0, and the draw still goes ahead.
    const TextureRecordGLES* record = FindTextureRecordGLES(texture);
    device.BindTextureUnit(record != nullptr ? record->glName : 0, 2, 0, 4);
    NUVRA_GL(Uniform1i)(m_TexLocation, 0);
    NUVRA_GL(Uniform4fv)(m_OffsetScaleLocation, 1, offsetAndScale);
    device.SetBlendState(m_Blend);
    device.SetDepthState(m_Depth);
    device.SetStencilState(m_Stencil, 0);
    device.SetRasterState(m_Raster);
    // Pending framebuffer changes have to be applied before the draw for it to reach the intended
    // target.
    device.GetFramebufferManager().ApplyPending();
    dispatch.DrawElements(0, 0, 3, 0, 1);
    dispatch.BindElementArrayBuffer(0);
}

void BlitProgramGLES::BlitTexture(GfxDeviceGLES& device, TextureID texture)
{
    const float offsetAndScale[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Draw(device, texture, offsetAndScale);
}

void BlitProgramGLES::BlitTextureRect(GfxDeviceGLES& device, int textureWidth, int textureHeight, TextureID texture,
                                      int srcX, int srcY, int srcWidth, int srcHeight, int dstX, int dstY,
                                      int dstWidth, int dstHeight)
{
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    // Source texels become fractions of the texture, whose sides must not be zero: a 128 x 64
    // rectangle at (64, 32) in a 256 x 128 texture gives offset 0.25, 0.25 and scale 0.5, 0.5, so
    // sampling runs from 0.25 to 0.75.
    const float offsetAndScale[4] = {static_cast<float>(srcX) / w, static_cast<float>(srcY) / h,
                                     static_cast<float>(srcWidth) / w, static_cast<float>(srcHeight) / h};
    const bool scissor = device.IsScissorEnabled();
    const RectInt scissorRect = device.GetScissorRect();
    const RectInt viewport = device.GetViewport();
    // Runs on scope exit, after Draw. The old values are read before they are changed, and the
    // scissor rectangle is set again only if scissoring was on.
    struct Restore
    {
        GfxDeviceGLES& device;
        bool scissor;
        RectInt scissorRect;
        RectInt viewport;
        ~Restore()
        {
            device.SetViewport(viewport);
            if (scissor)
                device.SetScissorRect(scissorRect);
        }
    } restore{device, scissor, scissorRect, viewport};
    device.SetViewport({dstX, dstY, dstWidth, dstHeight});
    device.DisableScissor();
    Draw(device, texture, offsetAndScale);
}
