// 1,000 draws of a 100-triangle mesh through the renderer path, against the same GL calls issued
// raw, into a 128 x 128 render texture on Mesa's llvmpipe through a surfaceless EGL context. The
// renderer path cycles four materials of one shader of ours: `Material::SetPass`, the world matrix,
// then `BaseRenderer::Render` of a mesh renderer whose property block sets the colour. The raw
// path issues per draw what that ends in: the program, the material's colour and then the block's,
// the vertex attribute, the matrix upload and glDrawElements. Every iteration waits for the GPU.
// Prints, after the table, the renderer path's time relative to the raw calls (target: at most 1.5).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int kDraws = 1000;
// Draw i uses slot i % 4 of the materials and renderers, so two consecutive draws never share a
// material and each material gets 250 of the 1,000 draws.
constexpr int kMaterials = 4;

// One string holds both stages, told apart by the VERTEX and FRAGMENT macros, while the "fp" entry
// carries only the bare header. The raw path looks up glstate_matrix_mvp, _Color and in_POSITION0
// by name, so a rename here has to be repeated there.
const char* const kShaderText = R"(Shader "Bench/Tinted" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
	Pass {
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Color;
out mediump vec4 outColor;
void main() { outColor = _Color; }
#endif
"
			}
		}
		Program "fp" { SubProgram "gles3 " { "!!GLES3" } }
	}
}
Fallback Off
}
)";

// State shared by the setup, both benchmarks and the teardown in main. The pointers are plain ones
// that no destructor releases, so main destroys the objects itself. The two colour arrays repeat
// what the materials and property blocks were given, so that the raw path uploads the same values.
struct RendererBench
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* target = nullptr;
    Shader* shader = nullptr;
    Nuvra::Material* materials[kMaterials] = {};
    ColorRGBAf materialColors[kMaterials];
    Mesh* mesh = nullptr;
    MeshRenderer* renderers[kMaterials] = {};
    ColorRGBAf blockColors[kMaterials];
    Matrix4x4f worlds[kDraws];
    int indexCount = 0;
};

RendererBench& Bench()
{
    static RendererBench s_Bench;
    return s_Bench;
}

// The cast is unchecked: it holds because T::kClassID asks for an object of exactly the type cast
// to.
template <class T>
T* Make(MemLabel label)
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
}

void SetupRendererBench()
{
    RendererBench& bench = Bench();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    bench.device = BenchGLES::CreateDevice();

    bench.shader = Make<Shader>(kMemShader);
    bench.shader->SetScript(EngineString(kShaderText));
    if (!bench.shader->IsSupported())
    {
        // Without a usable shader neither path can draw, so the process ends here, before any
        // benchmark is registered to run and without main's teardown.
        std::fprintf(stderr, "the bench shader did not build\n");
        std::exit(1);
    }
    // The same ID goes to the materials and to the property blocks, which is what makes a block's
    // colour replace its material's.
    const int32_t colorID = ShaderPropertyName::NameToID("_Color");
    for (int i = 0; i < kMaterials; ++i)
    {
        bench.materials[i] = Nuvra::Material::CreateMaterial(bench.shader, 0);
        bench.materialColors[i] = ColorRGBAf(0.2f * float(i), 0.5f, 0.25f, 1.0f);
        bench.materials[i]->SetColor(colorID, bench.materialColors[i]);
    }

    // A grid of 10 x 5 quads: 66 vertices, 100 triangles.
    std::vector<Vector3f> positions;
    // Both bounds are inclusive because 10 x 5 quads need 11 x 6 corners. Vertices are stored row
    // by row, so corner (x, y) has index y * 11 + x, and the grid spans -0.9 to 0.9 on both axes.
    for (int y = 0; y <= 5; ++y)
        for (int x = 0; x <= 10; ++x)
            positions.emplace_back(-0.9f + 0.18f * float(x), -0.9f + 0.36f * float(y), 0.0f);
    std::vector<uint16_t> triangles;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
        {
            // For x = 3, y = 2 the corners are a = 25, b = 26, c = 36, d = 37, giving triangles
            // 25, 36, 26 and 26, 36, 37. The last quad (x = 9, y = 4) has d = 65, the last of the
            // 66 vertices.
            const uint16_t a = uint16_t(y * 11 + x);
            const uint16_t b = uint16_t(a + 1);
            const uint16_t c = uint16_t(a + 11);
            const uint16_t d = uint16_t(c + 1);
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    bench.mesh = Make<Mesh>(kMemGeometry);
    bench.mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    bench.mesh->SetSubMeshIndices16(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    // Counts indices, not triangles: 50 quads of 6 make 300, the number glDrawElements expects.
    bench.indexCount = int(triangles.size());

    for (int i = 0; i < kMaterials; ++i)
    {
        bench.renderers[i] = Make<MeshRenderer>(kMemRenderer);
        bench.renderers[i]->CacheMesh(bench.mesh);
        bench.renderers[i]->SetMaterialCount(1);
        bench.renderers[i]->SetMaterial(bench.materials[i]->GetInstanceID(), 0);
        // Differs from the material's colour in every slot: slot 2 has (1, 0.2, 0, 1) here against
        // (0.4, 0.5, 0.25, 1) in the material.
        bench.blockColors[i] = ColorRGBAf(1.0f, 0.1f * float(i), 0.0f, 1.0f);
        PropertyBlock block;
        block.AddColor(colorID, bench.blockColors[i]);
        bench.renderers[i]->SetPropertyBlock(block);
    }
    bench.target = BenchGLES::CreateTarget(*bench.device);
    for (int i = 0; i < kDraws; ++i)
    {
        // Each draw gets a matrix of its own. The last one shifts the grid by 0.0999, which takes
        // its right edge from 0.9 to 0.9999, still inside the clip range of -1 to 1.
        bench.worlds[i].SetIdentity();
        bench.worlds[i].SetPosition(Vector3f(0.0001f * float(i), 0.0f, 0.0f));
    }
}

// Puts the device in the same state before either benchmark. The cached state is dropped first,
// since the other benchmark may have left GL in a different one. With identity view and projection
// the mesh's coordinates are already clip coordinates, and the raw path counts on this when it
// uses an identity viewProjection.
void BindTarget(RendererBench& bench)
{
    GfxDeviceGLES& device = *bench.device;
    device.InvalidateState();
    BenchGLES::SetTarget(device, bench.target);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
}

// A transparent target, so that the read-back after the run tells whether the draws reached it.
void ClearTarget(RendererBench& bench)
{
    bench.device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
}

void BM_RendererDraws(benchmark::State& state)
{
    RendererBench& bench = Bench();
    BindTarget(bench);
    ClearTarget(bench);
    GlobalShaderState& global = GetGlobalShaderState();
    const int subShader = bench.shader->GetRuntimeShader()->GetActiveSubShaderIndex();
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            const int k = i % kMaterials;
            // The returned channel map says which vertex channels the pass reads, and Render needs
            // it to bind the mesh; null means the pass could not be set.
            const ChannelMap* channels = bench.materials[k]->SetPass(0, global, subShader);
            if (channels == nullptr)
            {
                // SkipWithError only marks the run as failed and does not leave the loop, hence
                // the return.
                state.SkipWithError("SetPass failed");
                return;
            }
            bench.device->SetWorldMatrix(bench.worlds[i]);
            BaseRenderer& renderer = *bench.renderers[k];
            renderer.Render(renderer.GetSubsetIndex(0), *channels);
        }
        bench.device->FinishRendering();
    }
    // Widened before the multiplication; the reported rate is therefore draws per second, not
    // iterations.
    state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
    // Pixel (64, 64) lies at the middle of the target, which the grid covers at every shift the
    // world matrices apply.
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 64))
        state.SkipWithError("the draws did not reach the target");
}

void BM_RawGLDraws(benchmark::State& state)
{
    RendererBench& bench = Bench();
    BindTarget(bench);
    // The program and buffers the renderer path uses, taken from one draw of it.
    const ChannelMap* channels = bench.materials[0]->SetPass(0, GetGlobalShaderState(), 0);
    if (channels != nullptr)
        bench.renderers[0]->Render(0, *channels);
    // The draw above leaves its program current, so GL itself can be asked for the name; 0 means
    // that none was bound.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    const GLuint program = GLuint(current);
    MeshBuffers buffers;
    // The null test has to stay first, because the last operand reads channels->channelMask.
    if (channels == nullptr || program == 0 || !bench.mesh->GetDrawBuffers(buffers, channels->channelMask, nullptr, 0))
    {
        state.SkipWithError("no program or mesh buffers");
        return;
    }
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    const GLint color = glGetUniformLocation(program, "_Color");
    const GLuint vertexBuffer = static_cast<VertexBufferGLES*>(buffers.streams[0].buffer)->state.buffer->GetGLName();
    const GLuint indexBuffer = static_cast<IndexBufferGLES*>(buffers.indexBuffer)->state.buffer->GetGLName();
    const GLsizei stride = GLsizei(buffers.streams[0].stride);
    const GLint position = glGetAttribLocation(program, "in_POSITION0");
    // A missing uniform's location of -1 is ignored by glUniform calls, but a negative attribute
    // location would turn into a huge index once cast to GLuint.
    if (position < 0)
    {
        state.SkipWithError("no position attribute");
        return;
    }
    // The element buffer binding and attribute pointers belong to the bound vertex array object,
    // so the default one is selected to keep the loop's calls out of any the renderer path left
    // bound.
    glBindVertexArray(0);
    // Cleared after the draw that supplied the program, so that its pixels cannot make the
    // read-back below succeed.
    ClearTarget(bench);
    Matrix4x4f viewProjection;
    viewProjection.SetIdentity();
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            const int k = i % kMaterials;
            glUseProgram(program);
            glUniform4fv(color, 1, &bench.materialColors[k].r);
            // Overwrites the uniform just set, so the block's colour is the one drawn. The pointer
            // to r is read as four consecutive floats.
            glUniform4fv(color, 1, &bench.blockColors[k].r);
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            glEnableVertexAttribArray(GLuint(position));
            // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so the bind
            // must come first; nullptr is offset 0 in it. Only three components are supplied, and
            // GL fills the shader's w with 1.
            glVertexAttribPointer(GLuint(position), 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            Matrix4x4f matrix;
            // The product equals the world matrix, as viewProjection is identity, but the
            // multiplication is part of the timed work.
            MultiplyMatrices4x4(viewProjection, bench.worlds[i], matrix);
            glUniformMatrix4fv(mvp, 1, GL_FALSE, matrix.GetPtr());
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            glDrawElements(GL_TRIANGLES, bench.indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
    // The raw calls went around the device's caches.
    bench.device->InvalidateState();
    BenchGLES::SetTarget(*bench.device, bench.target);
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 64))
        state.SkipWithError("the raw draws did not reach the target");
}

BENCHMARK(BM_RawGLDraws);
BENCHMARK(BM_RendererDraws);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupRendererBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names must match the functions registered with BENCHMARK, as the ratio is taken
    // between the runs found under them.
    reporter.PrintRatio("SetPass + property block + BaseRenderer::Render / raw GL draws", "BM_RendererDraws",
                        "BM_RawGLDraws", "at most 1.5");
    benchmark::Shutdown();
    RendererBench& bench = Bench();
    // Users go before what they use: renderers, then mesh and materials, then the shader. The
    // target and the device follow, and the GL context goes last because releasing GL objects
    // needs it.
    for (MeshRenderer* renderer : bench.renderers)
        DestroySingleObject(renderer);
    DestroySingleObject(bench.mesh);
    for (Nuvra::Material* material : bench.materials)
        DestroySingleObject(material);
    DestroySingleObject(bench.shader);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
