// Two measurements of the sprite and skinned mesh renderers in one run, each followed by its ratio.
//
// CPU skinning: 100 skinned mesh renderers of 1,000 vertices each (four bones a vertex of sixteen,
// normals and tangents) skinned by the per-frame pass of the visible skinned renderers into their
// skin buffers, on a device whose buffers are CPU memory, with one job worker against four; every
// iteration waits for all the skins. Each run counts the processors it had ("processors": the
// process's processor time over the wall-clock time of its iterations; waiting threads spin, so
// four free processors show close to 5 with four workers, and what other work on the processors
// takes shows as less) and the main thread's part of them ("main": it prepares, then waits for
// each renderer in turn). Prints the machine's core count and one worker's time relative to four's
// (target: at least 1.8 with 4 cores).
//
// Sprites: 2,000 sprite renderers of one quad sprite of a texture made in code, drawn batched
// (`SpriteRenderer::RenderBatched`: transformed on the CPU into the dynamic vertex buffer, at most
// 2,048 indices a draw) against one raw GL draw each (the sprite's four vertices written into a
// vertex buffer, the attribute pointers, the world-view-projection matrix and glDrawElements), into
// a 128 x 128 render texture on Mesa's llvmpipe through a surfaceless EGL context. Every iteration
// waits for the GPU. Prints the raw draws' time relative to the batched draws' (target: at least 3).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace
{
constexpr int kSkinnedRenderers = 100;
// Must be even, as the ribbon has two vertices a column, and small enough for its 16-bit indices.
constexpr int kSkinnedVertices = 1000;
constexpr int kSkinBones = 16;
constexpr int kSprites = 2000;

// Every object made through MakeGameObject is listed here, for both halves of the run. Each half
// empties the list before the next one starts.
std::vector<Nuvra::GameObject*>& MadeObjects()
{
    static std::vector<Nuvra::GameObject*> s_Objects;
    return s_Objects;
}

// The Transform is added by hand here, and callers rely on it when they call GetTransform on the
// result.
Nuvra::GameObject& MakeGameObject(const char* name)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    MadeObjects().push_back(go);
    return *go;
}

// Objects go in the reverse of the order they were made: renderers before the bones they use, and
// the last bone before its parent. Destroying a parent therefore cannot reach a child whose
// pointer is still waiting in the list.
void DestroyMadeObjects()
{
    std::vector<Nuvra::GameObject*>& objects = MadeObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectHighLevel(*it, true);
    objects.clear();
    FlushPendingRendererUpdates(true);
}

// ---- CPU skinning ----

struct SkinBench
{
    CpuBufferDevice* device = nullptr;
    Mesh* mesh = nullptr;
    // Not owned: the components belong to the game objects, so this list is cleared before those
    // are destroyed.
    std::vector<SkinnedMeshRenderer*> renderers;
};

SkinBench& Skin()
{
    static SkinBench s_Skin;
    return s_Skin;
}

// A ribbon of 1,000 vertices along x, each on four of sixteen bones spread along it.
Mesh* MakeSkinnedRibbon()
{
    auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector4f> tangents;
    std::vector<BoneInfluence> weights;
    std::vector<uint16_t> indices;
    const int columns = kSkinnedVertices / 2;
    for (int i = 0; i < columns; ++i)
    {
        // The 500 columns run from x = 0 to x = 15, which puts the ends of the ribbon at the first
        // and last bone's rest position.
        const float x = float(kSkinBones - 1) * float(i) / float(columns - 1);
        // The first bone is capped at 12 so that bone + 3 stays within the sixteen. At x = 14.2
        // the vertex uses bones 12 to 15, not 14 to 17.
        const int bone = std::min(int(x), kSkinBones - 4);
        for (int side = 0; side < 2; ++side)
        {
            positions.emplace_back(x, side == 0 ? -0.2f : 0.2f, 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            tangents.emplace_back(1.0f, 0.0f, 0.0f, 1.0f);
            const float t = x - float(bone);
            // The t terms cancel, so the four weights add up to 1 whatever t is. At t = 0.5 they
            // are 0.2, 0.4, 0.3 and 0.1.
            weights.push_back(BoneInfluence{{0.4f * (1.0f - t), 0.4f * t + 0.2f, 0.3f, 0.1f},
                                            {bone, bone + 1, bone + 2, bone + 3}});
        }
        // The last column has no neighbour to join, so 500 columns give 499 quads and 2,994
        // indices. The first quad is 0, 1, 3 and 0, 3, 2, with both triangles wound the same way;
        // the highest index is 999.
        if (i + 1 < columns)
        {
            const uint16_t v = uint16_t(i * 2);
            const uint16_t quad[] = {v, uint16_t(v + 1), uint16_t(v + 3), v, uint16_t(v + 3), uint16_t(v + 2)};
            indices.insert(indices.end(), quad, quad + 6);
        }
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetBoneWeights(weights.data(), uint32_t(weights.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetTangents(tangents.data(), uint32_t(tangents.size()));
    mesh->SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    // Each bind pose undoes its bone's rest position at x = b: for bone 5, a vertex at x = 5.3
    // becomes 0.3 in the bone's space. The spacing of one unit has to agree with the chain built
    // in SetupSkinBench.
    std::vector<Matrix4x4f> bind(kSkinBones);
    for (int b = 0; b < kSkinBones; ++b)
        bind[size_t(b)].SetTranslate(Vector3f(-float(b), 0, 0));
    mesh->SetBindposes(bind.data(), uint32_t(bind.size()));
    mesh->RecalculateBounds();
    return mesh;
}

// The device is created before the mesh and renderers that use it, and main must have registered
// the classes by then. Nothing here is timed.
void SetupSkinBench()
{
    SkinBench& skin = Skin();
    skin.device = CpuBufferDevice::CreateGlobal();
    skin.mesh = MakeSkinnedRibbon();
    // One bent chain of sixteen bones, shared by every renderer.
    Nuvra::GameObject& chain = MakeGameObject("chain");
    std::vector<int32_t> bones;
    Nuvra::Transform* parent = &chain.GetTransform();
    for (int b = 0; b < kSkinBones; ++b)
    {
        Nuvra::Transform& bone = MakeGameObject("bone").GetTransform();
        // The parent is set before the local position and rotation, because those are relative to
        // it. Each bone sits one unit along the previous one, and the small turns add up along the
        // chain, so the bones leave their rest pose and the skin really bends.
        bone.SetParent(parent, true);
        bone.SetLocalPosition(Vector3f(b == 0 ? 0.0f : 1.0f, 0, 0));
        bone.SetLocalRotation(EulerToQuaternion(Vector3f(0, 0.05f, 0.1f)));
        bones.push_back(bone.GetInstanceID());
        parent = &bone;
    }
    for (int i = 0; i < kSkinnedRenderers; ++i)
    {
        Nuvra::GameObject& go = MakeGameObject("skinned");
        go.GetTransform().SetPosition(Vector3f(0, float(i), 0));
        auto* renderer = static_cast<SkinnedMeshRenderer*>(
            AddComponentWithClassID(go, SkinnedMeshRenderer::kClassID, nullptr, nullptr, nullptr));
        renderer->SetMesh(skin.mesh->GetInstanceID());
        renderer->SetBones(bones.data(), int(bones.size()));
        renderer->SetQuality(4);
        // The components are built in code and not loaded, so the step that follows a load is
        // called by hand once mesh, bones and quality are set.
        renderer->OnAfterLoad(0);
        // No camera culls in this program, so each renderer is told directly that it is visible.
        // SkinWithWorkers later checks that all 100 are counted as such.
        renderer->BecameVisible();
        skin.renderers.push_back(renderer);
    }
    FlushPendingRendererUpdates(true);
}

// Every skin is waited for before anything it reads or writes is destroyed. The renderers go
// before the mesh they share, and the device goes last.
void TeardownSkinBench()
{
    SkinBench& skin = Skin();
    for (SkinnedMeshRenderer* renderer : skin.renderers)
        renderer->WaitForSkin();
    skin.renderers.clear();
    DestroyMadeObjects();
    DestroySingleObject(skin.mesh);
    skin.mesh = nullptr;
    DestroyGfxDevice();
    skin.device = nullptr;
}

// Processor seconds so far of the whole process (RUSAGE_SELF) or the calling thread
// (RUSAGE_THREAD).
double ProcessorSeconds(int who)
{
    // The struct starts zeroed, so a failed getrusage yields 0 and not garbage.
    rusage usage{};
    getrusage(who, &usage);
    // User and system time are added together, seconds and microseconds apart: 2 s and 1 s with
    // 300,000 and 200,000 microseconds give 3.5.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Runs the same workload on a scheduler of its own. The library calls this several times, to
// settle the iteration count and for the repetitions, so each call must destroy the scheduler it
// created. SetupSkinBench must have run.
void SkinWithWorkers(benchmark::State& state, int workers)
{
    CreateJobScheduler(workers);
    SkinBench& skin = Skin();
    // The clocks are read after the scheduler has started, so its creation does not count. The
    // thread's time has to be read on this same thread at both ends.
    const double processorStart = ProcessorSeconds(RUSAGE_SELF);
    const double mainStart = ProcessorSeconds(RUSAGE_THREAD);
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        SkinVisibleSkinnedMeshes();
        // The waits go in list order, but the total is set by the last skin to finish; a renderer
        // that is already done adds almost nothing.
        for (SkinnedMeshRenderer* renderer : skin.renderers)
            renderer->WaitForSkin();
        // The device's record of finished writes stays small.
        skin.device->ends.clear();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Processor time over wall time gives the average number of busy processors: 10 s of processor
    // time in 2.5 s is 4.0. The test on wall avoids a division by zero.
    state.counters["processors"] = wall > 0 ? (ProcessorSeconds(RUSAGE_SELF) - processorStart) / wall : 0.0;
    state.counters["main"] = wall > 0 ? (ProcessorSeconds(RUSAGE_THREAD) - mainStart) / wall : 0.0;
    // An item is one skinned vertex, 100,000 an iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * kSkinnedRenderers * kSkinnedVertices);
    DestroyJobScheduler();
    // These checks come after the timing and turn a run that did the wrong work into an error. A
    // renderer that was skipped, or skinned on the GPU, would otherwise just look like fast CPU
    // skinning.
    if (GetVisibleSkinnedMeshCount() != kSkinnedRenderers)
        state.SkipWithError("the renderers are not all visible");
    for (SkinnedMeshRenderer* renderer : skin.renderers)
        if (renderer->WasLastSkinOnGPU() || renderer->GetSkinVertexBuffer() == nullptr)
            state.SkipWithError("a renderer was not skinned on the CPU");
}

void BM_SkinOneWorker(benchmark::State& state)
{
    SkinWithWorkers(state, 1);
}
// The skinning happens on worker threads, so wall-clock time is what counts; by default the
// library goes by the main thread's processor time, which leaves the workers out.
BENCHMARK(BM_SkinOneWorker)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

void BM_SkinFourWorkers(benchmark::State& state)
{
    SkinWithWorkers(state, 4);
}
BENCHMARK(BM_SkinFourWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// ---- Sprites ----

// The raw path's vertex: position, colour, texture coordinate.
struct RawSpriteVertex
{
    // The layout is fixed by the attribute pointers in BM_RawGLSpriteDraws: position at byte 0,
    // colour at 12, texture coordinate at 16, 24 bytes in all. A changed field needs those offsets
    // changed too.
    float position[3];
    // Four packed bytes, which GL reads as normalised values, so 255 becomes 1.0.
    uint32_t color;
    float uv[2];
};

struct SpriteBench
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* target = nullptr;
    Shader* shader = nullptr;
    Nuvra::Material* material = nullptr;
    Nuvra::Texture2D* texture = nullptr;
    Nuvra::Sprite* sprite = nullptr;
    std::vector<SpriteBatchInstance> instances;
    // Zero means not yet made. The first raw run generates both buffers, later runs reuse them,
    // and teardown deletes them only when they are set.
    GLuint rawVertices = 0;
    GLuint rawIndices = 0;
};

SpriteBench& Sprites()
{
    static SpriteBench s_Sprites;
    return s_Sprites;
}

// The device comes first, since building the shader and filling the texture depend on it. The
// sprite, texture, material and shader are shared by all the renderers.
void SetupSpriteBench()
{
    SpriteBench& bench = Sprites();
    bench.device = BenchGLES::CreateDevice();
    bench.shader = static_cast<Shader*>(Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    const char* text = FindBuiltinShaderText("Sprites-Default.shader");
    bench.shader->SetScript(EngineString(text != nullptr ? text : ""));
    // A shader that did not build ends the program here with status 1, before any sprite timing
    // could be reported.
    if (!bench.shader->IsSupported())
    {
        std::fprintf(stderr, "the sprite shader did not build\n");
        std::exit(1);
    }
    bench.material = Nuvra::Material::CreateMaterial(bench.shader, 0);

    // A 16 x 16 checker, cut whole into one quad sprite of 0.08 units.
    bench.texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    bench.texture->InitTexture(16, 16, kTexFormatRGBA32, false);
    std::vector<ColorRGBA32> pixels(256);
    // Integer division by 4 makes cells of 4 x 4 pixels: pixel (0, 0) gives 0 and is orange, pixel
    // (4, 0) gives 1 and is blue.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y * 16 + x)] = ((x / 4) + (y / 4)) % 2 == 0 ? ColorRGBA32(255, 160, 0, 255)
                                                                       : ColorRGBA32(40, 40, 200, 255);
    bench.texture->SetPixels32(0, pixels.data(), int(pixels.size()));
    bench.texture->Apply(false, false);
    bench.sprite = static_cast<Nuvra::Sprite*>(
        Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault));
    bench.sprite->m_Rect = Rectf(0, 0, 16, 16);
    // 16 pixels at 200 a unit are 0.08 units, which must agree with the corners at plus and minus
    // 0.04 below.
    bench.sprite->m_PixelsToUnits = 200.0f;
    bench.sprite->m_RD.texture = bench.texture->GetInstanceID();
    bench.sprite->m_RD.textureRect = Rectf(0, 0, 16, 16);
    bench.sprite->m_RD.uvTransform = Vector4f(200, 8, 200, 8);
    bench.sprite->m_RD.vertices = {SpriteVertex{{-0.04f, -0.04f, 0}, {0, 0}}, SpriteVertex{{0.04f, -0.04f, 0}, {1, 0}},
                                   SpriteVertex{{0.04f, 0.04f, 0}, {1, 1}}, SpriteVertex{{-0.04f, 0.04f, 0}, {0, 1}}};
    // Two triangles that share the diagonal from corner 0 to corner 2. The raw path draws these
    // same six indices.
    bench.sprite->m_RD.indices = {0, 2, 1, 0, 3, 2};
    // Called by hand after all the fields are filled in, as the sprite is made in code and not
    // loaded.
    bench.sprite->OnAfterLoad(0);

    // A grid of 50 x 40 sprites over the target, each turned a little.
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < kSprites; ++i)
    {
        Nuvra::GameObject& go = MakeGameObject("sprite");
        // The remainder is the column and the quotient the row: sprite 1234 is in column 34 of row
        // 24, at x = 0.38 and y = 0.22. The grid spans -0.98 to 0.98 across and -0.98 to 0.97 up,
        // inside clip space. Sprites 0.08 wide at steps of 0.04 and 0.05 overlap, so the centre of
        // the target is covered.
        go.GetTransform().SetPosition(Vector3f(-0.98f + 0.04f * float(i % 50), -0.98f + 0.05f * float(i / 50), 0));
        // The angle runs from 0 to 0.96 and starts again after 97 sprites, out of step with the
        // rows of 50.
        go.GetTransform().SetRotation(EulerToQuaternion(Vector3f(0, 0, 0.01f * float(i % 97))));
        auto* renderer = static_cast<SpriteRenderer*>(
            AddComponentWithClassID(go, SpriteRenderer::kClassID, nullptr, nullptr, nullptr));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(bench.material->GetInstanceID(), 0);
        renderer->SetSprite(bench.sprite->GetInstanceID());
        // Even sprites get alpha 0.5 and odd ones 1, so neighbours differ in vertex colour.
        renderer->SetColor(ColorRGBAf(1, 1, 1, 0.5f + 0.5f * float(i % 2)));
        renderers.push_back(renderer);
    }
    // Pending changes are flushed before the loop below reads each renderer's world matrix.
    FlushPendingRendererUpdates(true);
    for (SpriteRenderer* renderer : renderers)
        bench.instances.push_back(SpriteBatchInstance{renderer, renderer->GetTransformInfo().worldMatrix});
    bench.target = BenchGLES::CreateTarget(*bench.device);
}

// The GL buffers are deleted while the context still exists, and the context is released last.
// Users go before what they use: renderers, then the sprite and its texture, then the material and
// its shader.
void TeardownSpriteBench()
{
    SpriteBench& bench = Sprites();
    if (bench.rawVertices != 0)
        glDeleteBuffers(1, &bench.rawVertices);
    if (bench.rawIndices != 0)
        glDeleteBuffers(1, &bench.rawIndices);
    bench.instances.clear();
    DestroyMadeObjects();
    DestroySingleObject(bench.sprite);
    DestroySingleObject(bench.texture);
    DestroySingleObject(bench.material);
    DestroySingleObject(bench.shader);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
}

// The device's cached state is dropped first, so the calls after it are not skipped on account of
// what raw GL calls changed behind its back. With identity matrices, world positions are clip
// coordinates. The clear happens once a benchmark call, not once an iteration, and gives
// PixelWasDrawn a known background.
void BindSpriteTarget(SpriteBench& bench)
{
    GfxDeviceGLES& device = *bench.device;
    device.InvalidateState();
    BenchGLES::SetTarget(device, bench.target);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
}

// Applies the material's first pass and returns its channels. The result can be null, so callers
// have to check it before drawing.
const ChannelMap* SpritePass(SpriteBench& bench)
{
    Marliq::RuntimeShader* runtime = bench.shader->GetRuntimeShader();
    return bench.material->SetPass(0, GetGlobalShaderState(), runtime->GetActiveSubShaderIndex());
}

void BM_BatchedSprites(benchmark::State& state)
{
    SpriteBench& bench = Sprites();
    BindSpriteTarget(bench);
    for (auto _ : state)
    {
        // The pass is applied inside the loop, so its cost is part of the batched time.
        const ChannelMap* channels = SpritePass(bench);
        if (channels == nullptr)
        {
            state.SkipWithError("SetPass failed");
            // After SkipWithError the library expects the loop to be left at once.
            return;
        }
        SpriteRenderer::RenderBatched(bench.instances.data(), kSprites, *channels);
        // Waits for the GPU, as glFinish does in the raw loop, so both times cover finished
        // drawing.
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
    // Pixel (64, 64) is the centre of the target. The check runs after the loop, so reading it
    // back is not timed.
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 64))
        state.SkipWithError("the sprites did not reach the target");
}

void BM_RawGLSpriteDraws(benchmark::State& state)
{
    SpriteBench& bench = Sprites();
    BindSpriteTarget(bench);
    // The program and texture the batched path uses, from one batched draw.
    const ChannelMap* channels = SpritePass(bench);
    // This draw leaves the program and the texture bound in GL. The program is read back below,
    // but the timed loop never binds a texture itself, so it depends on this binding staying in
    // place.
    if (channels != nullptr)
        SpriteRenderer::RenderBatched(bench.instances.data(), 1, *channels);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    const GLuint program = GLuint(current);
    // Location 0 is valid and a missing name gives -1, so the test below looks for negative
    // values. With no program every location is -1 too, and the one test covers both cases.
    const GLint mvp = program != 0 ? glGetUniformLocation(program, "glstate_matrix_mvp") : -1;
    const GLint position = program != 0 ? glGetAttribLocation(program, "in_POSITION0") : -1;
    const GLint color = program != 0 ? glGetAttribLocation(program, "in_COLOR0") : -1;
    const GLint uv = program != 0 ? glGetAttribLocation(program, "in_TEXCOORD0") : -1;
    if (channels == nullptr || mvp < 0 || position < 0 || color < 0 || uv < 0)
    {
        state.SkipWithError("no program or attributes");
        return;
    }
    // Clears the target again, so the sprite drawn just above does not count as output of the raw
    // draws.
    BindSpriteTarget(bench);
    if (bench.rawVertices == 0)
    {
        glGenBuffers(1, &bench.rawVertices);
        glGenBuffers(1, &bench.rawIndices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bench.rawIndices);
        const std::vector<uint16_t>& indices = bench.sprite->m_RD.indices;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    }
    // With vertex array object 0 bound, the attribute pointers set below do not overwrite those of
    // another vertex array object. The element buffer binding belongs to the vertex array object
    // as well, so the loop binds it again.
    glBindVertexArray(0);
    const std::vector<SpriteVertex>& spriteVertices = bench.sprite->m_RD.vertices;
    const GLsizeiptr spriteBytes = GLsizeiptr(spriteVertices.size() * sizeof(RawSpriteVertex));
    const GLsizei stride = GLsizei(sizeof(RawSpriteVertex));
    // Identity, matching the view and projection set in BindSpriteTarget. The product is still
    // worked out for each sprite, so the raw path pays for its matrix.
    Matrix4x4f viewProjection;
    viewProjection.SetIdentity();
    RawSpriteVertex vertices[4];
    for (auto _ : state)
    {
        glUseProgram(program);
        glBindBuffer(GL_ARRAY_BUFFER, bench.rawVertices);
        // A fresh store each frame, each sprite in its own part of it.
        glBufferData(GL_ARRAY_BUFFER, spriteBytes * kSprites, nullptr, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bench.rawIndices);
        glEnableVertexAttribArray(GLuint(position));
        glEnableVertexAttribArray(GLuint(color));
        glEnableVertexAttribArray(GLuint(uv));
        for (int i = 0; i < kSprites; ++i)
        {
            const SpriteRenderer& renderer = *bench.instances[size_t(i)].renderer;
            const uint32_t vertexColor = renderer.GetVertexColor();
            for (size_t v = 0; v < 4; ++v)
            {
                const SpriteVertex& source = spriteVertices[v];
                vertices[v] = RawSpriteVertex{{source.position[0], source.position[1], source.position[2]},
                                              vertexColor,
                                              {source.uv[0], source.uv[1]}};
            }
            // Each sprite takes 4 x 24 = 96 bytes: sprite 10 starts at byte 960, with its colours
            // from 972 and texture coordinates from 976. As no two sprites share bytes, an upload
            // never touches data that an earlier draw of the frame still needs.
            const GLintptr offset = GLintptr(i) * spriteBytes;
            glBufferSubData(GL_ARRAY_BUFFER, offset, spriteBytes, vertices);
            glVertexAttribPointer(GLuint(position), 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            glVertexAttribPointer(GLuint(color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offset + 12));
            glVertexAttribPointer(GLuint(uv), 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + 16));
            Matrix4x4f matrix;
            MultiplyMatrices4x4(viewProjection, bench.instances[size_t(i)].worldMatrix, matrix);
            glUniformMatrix4fv(mvp, 1, GL_FALSE, matrix.GetPtr());
            // The attribute pointers have moved to this sprite's vertices, so indices 0 to 3 fit
            // every sprite and the index offset stays zero.
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
    // The raw calls went around the device's caches.
    bench.device->InvalidateState();
    // The target is set again after the invalidation, so that the pixel is read from the right
    // surface.
    BenchGLES::SetTarget(*bench.device, bench.target);
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 64))
        state.SkipWithError("the raw draws did not reach the target");
}

BENCHMARK(BM_RawGLSpriteDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchedSprites)->Unit(benchmark::kMicrosecond);
} // namespace

// The engine is brought up in order: names and statics, then class callbacks and registries, then
// the classes' own initialisation, and only then the message masks. The two halves run one after
// the other because each creates its own graphics device and destroys it before the next begins.
int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Renderer::InitializeClass();
    BuildMessageMasks();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;

    SetupSkinBench();
    // The filter is matched against benchmark names: "BM_Skin" selects the two skinning runs and
    // "Sprite" the two sprite runs. A renamed benchmark could drop out, or run without its setup.
    benchmark::RunSpecifiedBenchmarks(&reporter, "BM_Skin");
    TeardownSkinBench();

    SetupSpriteBench();
    benchmark::RunSpecifiedBenchmarks(&reporter, "Sprite");
    TeardownSpriteBench();

    // Printed beside the ratios because the skinning target assumes 4 cores. The standard library
    // may return 0 here when it cannot tell.
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    // One reporter served both runs, so it still holds all four results here, after the devices
    // are gone. The names must match the registered functions.
    reporter.PrintRatio("CPU skinning of 100 renderers of 1000 vertices, 1 worker / 4 workers", "BM_SkinOneWorker",
                        "BM_SkinFourWorkers", "at least 1.8 with 4 cores");
    reporter.PrintRatio("2000 sprites, one raw GL draw each / batched", "BM_RawGLSpriteDraws", "BM_BatchedSprites",
                        "at least 3");
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
