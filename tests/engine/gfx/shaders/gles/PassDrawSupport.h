// Drawing parsed passes on the OpenGL ES device in the tests: a runtime shader built from a text
// for OpenGL ES 3 (every diagnostic is a test failure), and a clip-space rectangle drawn with a
// pass applied with a sheet.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/VertexDeclarationGLES.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/parser/ParserShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pass_draw_test
{
// A square viewport of `size` pixels over the bound target, identity matrices (positions are clip
// space) and the target cleared to opaque black.
inline void ResetClipSpaceTarget(GfxDeviceGLES& device, int size)
{
    device.SetViewport(RectInt{0, 0, size, size});
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
}

inline std::unique_ptr<Marliq::RuntimeShader> BuildShader(const std::string& text)
{
    Marliq::DiagnosticList diagnostics;
    Marliq::ParserShader* parsed = nullptr;
    Marliq::RuntimeShader* shader =
        Marliq::ParseAndBuildShader(text.data(), text.size(), parsed, diagnostics, kGfxRendererOpenGLES3x);
    delete parsed;
    for (const auto& entry : diagnostics.GetEntries())
        ADD_FAILURE() << "diagnostic: " << entry.message;
    return std::unique_ptr<Marliq::RuntimeShader>(shader);
}

// Applies the pass with the sheet and draws the rectangle (in clip space) with it; the vertex
// buffer goes to `buffers` for the caller to delete. False when the pass gave no channels.
inline bool DrawQuad(GfxDeviceGLES& device, Marliq::Pass& pass, const Marliq::PropertySheet* sheet,
                     std::vector<VertexBuffer*>& buffers, float x0, float y0, float x1, float y1)
{
    const ChannelMap* channels = pass.Apply(0, sheet);
    if (channels == nullptr)
        return false;
    const std::vector<float> xyz = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y0, 0, x1, y1, 0, x0, y1, 0};
    VertexBuffer* buffer = device.CreateVertexBuffer();
    device.UpdateVertexBuffer(buffer, 0, 0, xyz.size() * sizeof(float), xyz.data(), 0);
    buffers.push_back(buffer);
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    VertexStreamSource stream = {buffer, 12, 0, 0};
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, 0, 0, 0, 6, 1};
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, device.GetVertexDeclaration(layout), *channels);
    return true;
}
} // namespace pass_draw_test
