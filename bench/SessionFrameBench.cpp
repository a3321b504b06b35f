// The session's battle frame at 1136 x 640 as the player draws it: the six units of the demo's
// first wave (three heroes, three monsters, each the battle bundle's capsule body in the battle
// unit shader) on their slots, seen by the session demo's arena camera, drawn by the forward render
// loop (pass selection, sort, state keys and the draw batcher) after the frame's clear, then the
// battle window's overlay canvas over them (the round panel, the speed button, the three own
// units' cards with portrait, hit-point and energy bars, and the four skill slots: 28 images in
// the default UI material) through the canvas manager's frame (the will-render pass and the
// overlays' draw). Against a minimal program of the same draws through the landed device: the
// clear, the unit pass set once and per unit its world matrix and the mesh's draw, then the UI
// pass set once under the screen's orthographic matrix and the canvas's quads as one mesh. Both
// draw into a 1136 x 640 render texture on Mesa's llvmpipe and wait for the GPU each iteration.
// Prints the ratio of the medians (target 1.5).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderloops/ForwardRenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/canvas/CanvasRenderer.h"
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "tools/builtin/BuiltinResourcesWriter.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kUnits = 6;
// Side, slot of the first wave's units; the slots' columns and rows of the demo's ground.
constexpr int kSlots[kUnits][2] = {{0, 0}, {0, 1}, {0, 4}, {1, 1}, {1, 4}, {1, 7}};
constexpr float kColumnX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRowDepth[3] = {3.0f, 5.0f, 7.0f};

// The battle window's images in canvas pixels (x0, y0, x1, y1, r, g, b, a), bottom-up.
struct UIQuad
{
    float x0, y0, x1, y1;
    ColorRGBAf colour;
};

std::vector<UIQuad> BattleWindowQuads()
{
    std::vector<UIQuad> quads;
    quads.push_back({468, 590, 668, 632, ColorRGBAf(0.1f, 0.1f, 0.15f, 0.8f)});  // the round panel
    quads.push_back({1040, 590, 1120, 632, ColorRGBAf(0.8f, 0.6f, 0.2f, 1.0f)}); // the speed button
    for (int card = 0; card < 3; ++card)
    {
        const float x = 300.0f + 180.0f * float(card);
        quads.push_back({x, 10, x + 160, 100, ColorRGBAf(0.15f, 0.15f, 0.2f, 0.9f)});      // the card
        quads.push_back({x + 6, 18, x + 70, 92, ColorRGBAf(0.7f, 0.65f, 0.6f, 1.0f)});     // the portrait
        quads.push_back({x + 76, 60, x + 154, 72, ColorRGBAf(0.2f, 0.05f, 0.05f, 1.0f)});  // hit points
        quads.push_back({x + 76, 60, x + 140, 72, ColorRGBAf(0.1f, 0.85f, 0.2f, 1.0f)});
        quads.push_back({x + 76, 38, x + 154, 48, ColorRGBAf(0.05f, 0.05f, 0.2f, 1.0f)});  // energy
        quads.push_back({x + 76, 38, x + 110, 48, ColorRGBAf(0.2f, 0.5f, 1.0f, 1.0f)});
        quads.push_back({x + 6, 18, x + 26, 38, ColorRGBAf(1.0f, 0.85f, 0.2f, 1.0f)});     // the grade
    }
    for (int slot = 0; slot < 4; ++slot)
    {
        const float x = 860.0f + 68.0f * float(slot);
        quads.push_back({x, 12, x + 60, 72, ColorRGBAf(0.3f, 0.3f, 0.35f, 1.0f)});
        quads.push_back({x + 6, 18, x + 54, 66, ColorRGBAf(0.55f, 0.3f, 0.7f, 1.0f)});
    }
    return quads;
}
// The first card's hit-point fill: where both programs must show its green.
constexpr int kFillPixel[2] = {400, 66};

struct SessionFrameBench
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* target = nullptr;
    Shader* shader = nullptr;
    Nuvra::Material* hero = nullptr;
    Nuvra::Material* monster = nullptr;
    Mesh* mesh = nullptr;
    Nuvra::Camera* camera = nullptr;
    Matrix4x4f view;
    Matrix4x4f projection;
    std::vector<MeshRenderer*> renderers;
    std::vector<VisibleNode> nodes;
    DynamicArray<RenderObjectData> objects;
    ActiveLights lights;
    // The battle window's canvas (its objects, for the end) and, for the peer, its quads as one
    // mesh under the screen's orthographic projection.
    std::vector<Nuvra::GameObject*> uiObjects;
    std::vector<Mesh*> uiMeshes;
    Mesh* uiMesh = nullptr;
    Nuvra::Material* uiMaterial = nullptr;
    Matrix4x4f screenProjection;
};

SessionFrameBench& Bench()
{
    static SessionFrameBench s_Bench;
    return s_Bench;
}

template <class T>
T* Make(MemLabel label)
{
    auto* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
    object->Reset();
    return object;
}

Nuvra::Material* UnitMaterial(Shader* shader, float r, float g, float b)
{
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    material->SetColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(r, g, b, 1.0f));
    const float rest = 189.0f / 255.0f;
    material->SetColor(ShaderPropertyName::NameToID("_Tint"), ColorRGBAf(rest, rest, rest, 1.0f));
    return material;
}

// The demo's arena camera: from (0, 12, -13) at (0, 0, 0.5), looking down the view's -z.
Matrix4x4f ArenaView()
{
    const Vector3f eye(0.0f, 12.0f, -13.0f);
    Vector3f forward = Vector3f(0.0f, 0.0f, 0.5f) - eye;
    forward = forward / Magnitude(forward);
    Vector3f right = Cross(Vector3f(0.0f, 1.0f, 0.0f), forward);
    right = right / Magnitude(right);
    const Vector3f up = Cross(forward, right);
    Matrix4x4f view;
    view.SetIdentity();
    const Vector3f rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r)
    {
        view.Get(r, 0) = rows[r].x;
        view.Get(r, 1) = rows[r].y;
        view.Get(r, 2) = rows[r].z;
        view.Get(r, 3) = -Dot(rows[r], eye);
    }
    return view;
}

Nuvra::GameObject* UIObject(SessionFrameBench& bench, const char* name, Nuvra::GameObject* parent)
{
    Nuvra::GameObject* object = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
    AddComponentWithClassID(*object, UI::RectTransform::kClassID, nullptr, nullptr, nullptr);
    if (parent != nullptr)
        object->GetTransform().SetParent(&parent->GetTransform(), kLocalPositionStays);
    bench.uiObjects.push_back(object);
    return object;
}

Mesh* QuadMesh(const UIQuad* quads, size_t count)
{
    Mesh* mesh = Make<Mesh>(kMemGeometry);
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBAf> colours;
    std::vector<uint16_t> indices;
    for (size_t i = 0; i < count; ++i)
    {
        const UIQuad& q = quads[i];
        const uint16_t base = uint16_t(positions.size());
        positions.insert(positions.end(), {Vector3f(q.x0, q.y0, 0), Vector3f(q.x0, q.y1, 0), Vector3f(q.x1, q.y1, 0),
                                           Vector3f(q.x1, q.y0, 0)});
        uvs.insert(uvs.end(), {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)});
        colours.insert(colours.end(), 4, q.colour);
        for (uint16_t index : {0, 1, 2, 2, 3, 0})
            indices.push_back(uint16_t(base + index));
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetColors(colours.data(), uint32_t(colours.size()));
    mesh->SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

// The canvas classes, our "UI/Default" shader behind the default UI material (as in a player),
// the built-in textures and the canvas manager; then the battle window's overlay canvas with one
// image a quad (vertex colour white, the image's colour its renderer's) and the peer's mesh.
void SetupCanvas(SessionFrameBench& bench)
{
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    UI::RectTransform::InitializeClass();
    UI::CanvasRenderer::InitializeClass();
    UI::CanvasGroup::InitializeClass();
    UI::Canvas::InitializeClass();
    BuildMessageMasks();
    auto* writer = new BuiltinResourcesWriter();
    auto* mapper = Make<ScriptMapper>(kMemBaseObject);
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    writer->NameShaders(*mapper);
    if (Shader* shader = mapper->FindShader("UI/Default"))
        shader->SetScript(EngineString(shader->GetScriptText()));
    Nuvra::InitializeBuiltinTextures();
    UI::InitializeCanvasBatchProperties();
    UI::CanvasManager::Create();
    bench.uiMaterial = UI::Canvas::GetDefaultCanvasMaterial();
    if (bench.uiMaterial == nullptr)
    {
        std::fprintf(stderr, "the default UI material is missing\n");
        std::exit(1);
    }

    Nuvra::GameObject* root = UIObject(bench, "BattleWindow", nullptr);
    auto* canvas = static_cast<UI::Canvas*>(AddComponentWithClassID(*root, UI::Canvas::kClassID, nullptr, nullptr, nullptr));
    canvas->SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
    canvas->GetTransform().SetPosition(Vector3f(0, 0, 0));
    canvas->GetTransform().SetLocalScale(Vector3f(1, 1, 1));
    const std::vector<UIQuad> quads = BattleWindowQuads();
    const UIQuad white{0, 0, 0, 0, ColorRGBAf(1, 1, 1, 1)};
    for (const UIQuad& q : quads)
    {
        Nuvra::GameObject* image = UIObject(bench, "Image", root);
        auto* renderer = static_cast<UI::CanvasRenderer*>(
            AddComponentWithClassID(*image, UI::CanvasRenderer::kClassID, nullptr, nullptr, nullptr));
        UIQuad shape = q;
        shape.colour = white.colour;
        Mesh* mesh = QuadMesh(&shape, 1);
        bench.uiMeshes.push_back(mesh);
        renderer->SetMesh(mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(bench.uiMaterial->GetInstanceID(), 0);
        renderer->SetColor(q.colour);
    }
    bench.uiMesh = QuadMesh(quads.data(), quads.size());
    bench.screenProjection.SetOrtho(0.0f, float(kWidth), 0.0f, float(kHeight), -1000.0f, 1000.0f);
}

void Setup()
{
    SessionFrameBench& bench = Bench();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    bench.device = BenchGLES::CreateDevice();
    SetupCanvas(bench);
    bench.shader = Make<Shader>(kMemShader);
    if (!bench.shader->SetScript(EngineString(FindBuiltinShaderText("BattleUnit.shader"))))
    {
        std::fprintf(stderr, "the battle unit shader did not build\n");
        std::exit(1);
    }
    bench.hero = UnitMaterial(bench.shader, 60.0f / 255.0f, 140.0f / 255.0f, 230.0f / 255.0f);
    bench.monster = UnitMaterial(bench.shader, 220.0f / 255.0f, 70.0f / 255.0f, 60.0f / 255.0f);
    bench.mesh = Make<Mesh>(kMemGeometry);
    BuildCapsuleMesh(*bench.mesh, 0.45f, 1.8f, 12, 4);
    bench.camera = Make<Nuvra::Camera>(kMemRenderer);
    bench.camera->SetClearFlags(Nuvra::Camera::kClearNothing);
    bench.view = ArenaView();
    bench.projection.SetPerspective(60.0f, float(kWidth) / float(kHeight), 0.3f, 1000.0f);

    bench.nodes.resize(kUnits);
    for (int i = 0; i < kUnits; ++i)
    {
        const int side = kSlots[i][0];
        const int slot = kSlots[i][1];
        Nuvra::Material* material = side == 0 ? bench.hero : bench.monster;
        MeshRenderer* renderer = Make<MeshRenderer>(kMemRenderer);
        renderer->CacheMesh(bench.mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material->GetInstanceID(), 0);
        bench.renderers.push_back(renderer);
        VisibleNode& node = bench.nodes[size_t(i)];
        node.renderer = renderer;
        const Vector3f position(kColumnX[slot % 3], 0.0f, kRowDepth[slot / 3] * (side == 0 ? -1.0f : 1.0f));
        node.transformInfo.worldMatrix.SetTranslate(position);
        node.transformInfo.worldAABB = AABB(position + Vector3f(0.0f, 0.9f, 0.0f), Vector3f(0.45f, 0.9f, 0.45f));
        RenderObjectData data;
        data.material = material;
        data.queue = 2000;
        data.node = &node;
        data.shader = bench.shader;
        data.sortingKey = BaseRenderer::kDefaultSortingKey;
        data.distanceKey = -float(i);
        bench.objects.PushBack(data);
    }
    SurfaceDescription desc;
    desc.width = kWidth;
    desc.height = kHeight;
    bench.target = bench.device->CreateRenderColorSurface(bench.device->CreateTextureID(), desc);
}

// The frame's start: the target, the camera's matrices and the clear.
void BeginFrame(SessionFrameBench& bench)
{
    GfxDeviceGLES& device = *bench.device;
    RenderTargetSetup setup;
    setup.color[0] = bench.target;
    setup.colorCount = 1;
    device.SetRenderTargets(setup);
    device.SetViewport(RectInt{0, 0, kWidth, kHeight});
    device.SetProjectionMatrix(bench.projection);
    device.SetViewMatrix(bench.view);
    device.Clear(kGfxClearAll, ColorRGBAf(0.3f, 0.27f, 0.25f, 1.0f), 1.0f, 0);
}

// Whether the middle hero's body reached the target (its colour at its centre's pixel).
bool HeroDrawn(SessionFrameBench& bench)
{
    static std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    ImageReference image(kWidth, kHeight, kWidth * 4, 4, pixels.data());
    if (!bench.device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0))
        return false;
    // The hero of slot 0/4 at (0, 0.9, -5): through the camera's matrices to a pixel.
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(bench.projection, bench.view, viewProjection);
    const Vector3f world(0.0f, 0.9f, -5.0f);
    const float clip[4] = {viewProjection.Get(0, 0) * world.x + viewProjection.Get(0, 1) * world.y +
                               viewProjection.Get(0, 2) * world.z + viewProjection.Get(0, 3),
                           viewProjection.Get(1, 0) * world.x + viewProjection.Get(1, 1) * world.y +
                               viewProjection.Get(1, 2) * world.z + viewProjection.Get(1, 3),
                           0.0f,
                           viewProjection.Get(3, 0) * world.x + viewProjection.Get(3, 1) * world.y +
                               viewProjection.Get(3, 2) * world.z + viewProjection.Get(3, 3)};
    const int x = int((clip[0] / clip[3] * 0.5f + 0.5f) * kWidth);
    const int y = int((clip[1] / clip[3] * 0.5f + 0.5f) * kHeight);
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight)
        return false;
    const uint8_t* pixel = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
    if (std::abs(int(pixel[0]) - 60) >= 8 || std::abs(int(pixel[2]) - 230) >= 8)
        return false;
    // The canvas over them: the first card's hit-point green.
    const uint8_t* fill = &pixels[(size_t(kFillPixel[1]) * kWidth + size_t(kFillPixel[0])) * 4];
    return std::abs(int(fill[0]) - 26) < 8 && std::abs(int(fill[1]) - 217) < 8 && std::abs(int(fill[2]) - 51) < 8;
}

void BM_SessionFrame(benchmark::State& state)
{
    SessionFrameBench& bench = Bench();
    bench.device->InvalidateState();
    RenderLoopContext& context = bench.camera->GetRenderLoopContext();
    context.firstQueue = 0;
    context.endQueue = kLastOpaqueQueue + 1;
    context.worldToCamera = bench.view;
    for (auto _ : state)
    {
        BeginFrame(bench);
        DoForwardLoop(context, bench.objects, true, false, bench.lights, false);
        UI::CanvasManager::WillRenderCanvases();
        UI::CanvasManager::RenderOverlays(kWidth, kHeight);
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kUnits);
    if (!HeroDrawn(bench))
        state.SkipWithError("the frame's units did not reach the target");
}

void BM_SameDrawsThroughTheDevice(benchmark::State& state)
{
    SessionFrameBench& bench = Bench();
    bench.device->InvalidateState();
    const int subShader = bench.shader->GetActiveSubShaderIndex();
    Matrix4x4f identity;
    identity.SetIdentity();
    for (auto _ : state)
    {
        BeginFrame(bench);
        Nuvra::Material* current = nullptr;
        const ChannelMap* channels = nullptr;
        for (int i = 0; i < kUnits; ++i)
        {
            Nuvra::Material* material = bench.objects[size_t(i)].material;
            if (material != current)
            {
                current = material;
                channels = material->SetPass(0, GetGlobalShaderState(), subShader);
            }
            if (channels == nullptr)
                continue;
            bench.device->SetWorldMatrix(bench.nodes[size_t(i)].transformInfo.worldMatrix);
            DrawUtil::DrawMesh(*channels, *bench.mesh, 0, nullptr);
        }
        // The canvas: the UI pass under the screen's projection, its quads in one draw.
        bench.device->SetProjectionMatrix(bench.screenProjection);
        bench.device->SetViewMatrix(identity);
        bench.device->SetWorldMatrix(identity);
        if (const ChannelMap* ui = bench.uiMaterial->SetPass(0, GetGlobalShaderState(), 0))
            DrawUtil::DrawMesh(*ui, *bench.uiMesh, 0, nullptr);
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kUnits);
    if (!HeroDrawn(bench))
        state.SkipWithError("the device's draws did not reach the target");
}

BENCHMARK(BM_SameDrawsThroughTheDevice);
BENCHMARK(BM_SessionFrame);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    Setup();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("session_frame", "BM_SessionFrame", "BM_SameDrawsThroughTheDevice", "1.5");
    benchmark::Shutdown();
    SessionFrameBench& bench = Bench();
    bench.objects.Clear();
    for (auto it = bench.uiObjects.rbegin(); it != bench.uiObjects.rend(); ++it)
        DestroyObjectHighLevel(*it, true);
    for (Mesh* mesh : bench.uiMeshes)
        DestroySingleObject(mesh);
    DestroySingleObject(bench.uiMesh);
    for (MeshRenderer* renderer : bench.renderers)
        DestroySingleObject(renderer);
    DestroySingleObject(bench.camera);
    DestroySingleObject(bench.mesh);
    DestroySingleObject(bench.hero);
    DestroySingleObject(bench.monster);
    DestroySingleObject(bench.shader);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
