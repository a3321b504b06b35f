// The forward render loop drawing 1,000 cubes of one material (our "Standard", its base pass under
// the scene ambient, no lights), against the same 1,000 cube draws issued raw through GL, into a
// 128 x 128 render texture on Mesa's llvmpipe through a surfaceless EGL context. The loop does all
// it does per camera pass: the pass selection and light blocks of every object, the sort, the
// state-key comparison and the draw batcher (which batches the cubes, one material and state,
// dynamically). The raw path issues per cube the program, the three vertex attributes, the two
// matrices and glDrawElements. Every iteration waits for the GPU. Prints, after the table, the
// loop's time relative to the raw calls (target: at most 2).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/renderloops/ForwardRenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Shader.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// The grid in SetupForwardBench is 40 columns wide, so 1,000 cubes fill exactly 25 rows; a larger
// count adds rows that leave the target at the top.
constexpr int kCubes = 1000;

struct ForwardBench
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* target = nullptr;
    Shader* shader = nullptr;
    Nuvra::Material* material = nullptr;
    Mesh* mesh = nullptr;
    Nuvra::Camera* camera = nullptr;
    std::vector<MeshRenderer*> renderers;
    // The entries of objects hold addresses of these elements, so the vector gets its full size
    // before the first address is taken and must not grow afterwards.
    std::vector<VisibleNode> nodes;
    DynamicArray<RenderObjectData> objects;
    ActiveLights lights;
};

// Built on the first call, which comes from SetupForwardBench after main has run
// InitializeEngineMainThread. A namespace-scope object would be constructed before main, ahead of
// that call.
ForwardBench& Bench()
{
    static ForwardBench s_Bench;
    return s_Bench;
}

// Produces an object by T's class id and resets it before the caller sets anything. The cast is
// unchecked, so T::kClassID must belong to T. The caller keeps the object until main passes it to
// DestroySingleObject.
template <class T>
T* Make(MemLabel label)
{
    auto* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Class callbacks are registered before the registry is initialized, and Make is first called
// after both, since it creates by class id. The device exists before the shader, material and mesh
// are built.
void SetupForwardBench()
{
    ForwardBench& bench = Bench();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    bench.device = BenchGLES::CreateDevice();

    bench.shader = Make<Shader>(kMemShader);
    if (!bench.shader->SetScript(EngineString(FindBuiltinShaderText("Standard.shader"))))
    {
        std::fprintf(stderr, "the Standard shader did not build\n");
        std::exit(1);
    }
    bench.material = Nuvra::Material::CreateMaterial(bench.shader, 0);
    bench.mesh = Make<Mesh>(kMemGeometry);
    BuildCubeMesh(*bench.mesh);
    bench.camera = Make<Nuvra::Camera>(kMemRenderer);
    // The camera only lends its render loop context. BindTarget does the clearing, once and
    // outside the timed loop.
    bench.camera->SetClearFlags(Nuvra::Camera::kClearNothing);

    // A 40 x 25 grid of small cubes over the target.
    bench.nodes.resize(kCubes);
    for (int i = 0; i < kCubes; ++i)
    {
        MeshRenderer* renderer = Make<MeshRenderer>(kMemRenderer);
        renderer->CacheMesh(bench.mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(bench.material->GetInstanceID(), 0);
        bench.renderers.push_back(renderer);
        VisibleNode& node = bench.nodes[size_t(i)];
        node.renderer = renderer;
        // Column and row come from integer arithmetic before the conversion to float. Cube 41 is
        // column 1, row 1, at (-0.902, -0.874); cube 999 is column 39, row 24, at (0.922, 0.874).
        // With the identity matrices of BindTarget these are clip coordinates, so the whole grid
        // stays within -1 to 1.
        const Vector3f position(-0.95f + 0.048f * float(i % 40), -0.95f + 0.076f * float(i / 40), 0.0f);
        node.transformInfo.worldMatrix.SetScale(Vector3f(0.04f, 0.04f, 0.04f));
        node.transformInfo.worldMatrix.SetPosition(position);
        node.transformInfo.worldAABB = AABB(position, Vector3f(0.02f, 0.02f, 0.02f));
        RenderObjectData data;
        data.material = bench.material;
        // Must not exceed kLastOpaqueQueue, the last queue BM_ForwardLoop asks for.
        data.queue = 2000;
        data.node = &node;
        data.shader = bench.shader;
        data.sortingKey = BaseRenderer::kDefaultSortingKey;
        // Gives each object its own key, from 0 down to -999, so no two objects tie on distance.
        data.distanceKey = -float(i);
        bench.objects.PushBack(data);
    }
    bench.target = BenchGLES::CreateTarget(*bench.device);
}

// Puts both benchmarks on the same footing: target, matrices and cleared contents. The device's
// cached state is dropped first because BM_RawGLDraws changes GL state without going through the
// device.
void BindTarget(ForwardBench& bench)
{
    GfxDeviceGLES& device = *bench.device;
    device.InvalidateState();
    BenchGLES::SetTarget(device, bench.target);
    Matrix4x4f identity;
    identity.SetIdentity();
    // View and projection stay identity, which lets the raw path upload a cube's world matrix as
    // its complete mvp matrix.
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
}

void BM_ForwardLoop(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    BindTarget(bench);
    RenderLoopContext& context = bench.camera->GetRenderLoopContext();
    context.firstQueue = 0;
    context.endQueue = kLastOpaqueQueue + 1;
    for (auto _ : state)
    {
        DoForwardLoop(context, bench.objects, true, false, bench.lights, false);
        // Counterpart of glFinish in the raw benchmark. Without it an iteration could end with its
        // draws still pending and push their cost into a later one.
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCubes);
    // In the 128-pixel target the centre of pixel (64, 61) is about (0.008, -0.039) in clip space,
    // inside cube 500 (column 20, row 12, centred at (0.01, -0.038)). Cubes 0.04 wide stand 0.048
    // and 0.076 apart, so a changed grid or pixel can land in a gap and fail the run.
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 61))
        state.SkipWithError("the loop's draws did not reach the target");
}

GLint Attribute(GLuint program, const char* name)
{
    // GL returns -1 for a name that is not an active attribute of the program; the draw loop skips
    // such inputs.
    return glGetAttribLocation(program, name);
}

void BM_RawGLDraws(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    BindTarget(bench);
    // The program of the loop's base pass, taken from one set-up of it.
    const int subShader = bench.shader->GetActiveSubShaderIndex();
    // SetPass leaves the pass's program current, which the query below reads back. A GL program
    // object keeps its uniform values, so the timed loop only has to upload the two matrices.
    const ChannelMap* channels = bench.material->SetPass(0, GetGlobalShaderState(), subShader);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    const GLuint program = GLuint(current);
    MeshBuffers buffers;
    // The order of the tests matters: channels is dereferenced only once it is known not to be
    // null.
    if (channels == nullptr || program == 0 || !bench.mesh->GetDrawBuffers(buffers, channels->channelMask, nullptr, 0))
    {
        state.SkipWithError("no program or mesh buffers");
        return;
    }
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    const GLint objectToWorld = glGetUniformLocation(program, "_Object2World");
    // The casts hold because the device is a GfxDeviceGLES. All three attributes are read from
    // stream 0 with its stride, so the mesh must keep position, normal and texture coordinate
    // interleaved there.
    const GLuint vertexBuffer = static_cast<VertexBufferGLES*>(buffers.streams[0].buffer)->state.buffer->GetGLName();
    const GLuint indexBuffer = static_cast<IndexBufferGLES*>(buffers.indexBuffer)->state.buffer->GetGLName();
    const GLsizei stride = GLsizei(buffers.streams[0].stride);
    const VertexChannelsLayout& layout = bench.mesh->GetChannelLayout();
    struct Input
    {
        GLint location;
        int channel;
    };
    const Input inputs[3] = {{Attribute(program, "in_POSITION0"), kShaderChannelVertex},
                             {Attribute(program, "in_NORMAL0"), kShaderChannelNormal},
                             {Attribute(program, "in_TEXCOORD0"), kShaderChannelTexCoord0}};
    const GLsizei indexCount = GLsizei(bench.mesh->GetSubmesh(0).indexCount);
    // Selects the default vertex array, so the attribute and index bindings below do not alter a
    // vertex array object that was bound before.
    glBindVertexArray(0);
    bench.device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    for (auto _ : state)
    {
        for (int i = 0; i < kCubes; ++i)
        {
            glUseProgram(program);
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            for (const Input& input : inputs)
            {
                // Converted to GLuint, -1 would be an invalid attribute index and raise a GL error
                // on every cube.
                if (input.location < 0)
                    continue;
                const VertexChannelsLayout::Channel& c = layout.channels[input.channel];
                glEnableVertexAttribArray(GLuint(input.location));
                // The pointer argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER
                // at this moment, so the bind has to come first.
                glVertexAttribPointer(GLuint(input.location), c.dimension, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(uintptr_t(c.offset)));
            }
            const Matrix4x4f& world = bench.nodes[size_t(i)].transformInfo.worldMatrix;
            glUniformMatrix4fv(mvp, 1, GL_FALSE, world.GetPtr());
            glUniformMatrix4fv(objectToWorld, 1, GL_FALSE, world.GetPtr());
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCubes);
    // The loop above bound its program, buffers and attributes directly, so the device must forget
    // its cached state before it sets the target again.
    bench.device->InvalidateState();
    BenchGLES::SetTarget(*bench.device, bench.target);
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 61))
        state.SkipWithError("the raw draws did not reach the target");
}

BENCHMARK(BM_RawGLDraws);
BENCHMARK(BM_ForwardLoop);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupForwardBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("forward loop, 1,000 cubes of one material / the same draws raw through GL", "BM_ForwardLoop",
                        "BM_RawGLDraws", "at most 2");
    benchmark::Shutdown();
    ForwardBench& bench = Bench();
    // The entries point to the nodes, the material and the shader, so they go before any of the
    // objects are destroyed.
    bench.objects.Clear();
    for (MeshRenderer* renderer : bench.renderers)
        DestroySingleObject(renderer);
    // Users go before what they use: the renderers and camera, then the mesh, the material and
    // last its shader.
    DestroySingleObject(bench.camera);
    DestroySingleObject(bench.mesh);
    DestroySingleObject(bench.material);
    DestroySingleObject(bench.shader);
    // The target is released through the device, and the device is destroyed while its GL context
    // still exists.
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
