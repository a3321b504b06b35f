// The UI graphics' two hot paths on an overlay canvas of a 1920 x 1080 screen. The rebuild of 500
// raw images whose vertices are dirty (the canvas update registry's pass: each quad built in the
// shared vertex helper, written into the scratch mesh and handed to the renderer) against the same
// quads written directly with the engine's objects (each image's rectangle, colour and texture
// region read, the corners put into lists, one mesh cleared and given every channel and the
// triangles, handed to the image's renderer); beside it, against writing the same four vertices
// and six indices into 500 engine meshes with no clear and no renderer. And the graphic raycaster
// at one point over 1,000 graphics (the registry's list, the rectangle tests, the hierarchy's
// raycast filters, the sort) against a loop of the same rectangle tests. Prints the ratios after
// the table (targets: the rebuild at most 2x, the raycaster at most 3x).
#include "UIBenchSetup.h"

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <vector>

namespace
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;

constexpr int kRebuildCount = 500;
constexpr int kRaycastCount = 1000;

template <class T>
T* Add(GameObject* gameObject)
{
    return gameObject->AddComponent<T>();
}

GameObject* MakeCanvas(const char* name)
{
    auto* root = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Add<RectTransform>(root);
    Add<NuvraEngine::Canvas>(root)->set_renderMode(RenderMode::ScreenSpaceOverlay);
    return root;
}

template <class T>
T* MakeGraphic(GameObject* canvas, int index)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8("element"));
    element->get_transform()->SetParent(canvas->get_transform(), false);
    RectTransform* rect = Add<RectTransform>(element);
    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    rect->set_sizeDelta(Vector2{40.0f, 30.0f});
    rect->set_anchoredPosition(Vector2{float((index * 37) % 1800) - 900.0f, float((index * 53) % 1000) - 500.0f});
    Add<NuvraEngine::CanvasRenderer>(element);
    return Add<T>(element);
}

std::vector<NUI::RawImage*> gRebuilt;
std::vector<::Mesh*> gPeerMeshes;
GameObject* gRaycastCanvas = nullptr;
NUI::GraphicRaycaster* gRaycaster = nullptr;
std::vector<RectTransform*> gRaycastRects;

void BM_RebuildDirtyRawImages(benchmark::State& state)
{
    NUI::CanvasUpdateRegistry& registry = NUI::CanvasUpdateRegistry::GetInstance();
    for (auto _ : state)
    {
        for (NUI::RawImage* image : gRebuilt)
            image->SetVerticesDirty();
        registry.PerformUpdate();
    }
    benchmark::DoNotOptimize(gRebuilt.front()->IsVerticesDirty());
}
BENCHMARK(BM_RebuildDirtyRawImages);

void BM_WriteQuadsIntoMeshes(benchmark::State& state)
{
    const uint16_t quad[6] = {0, 1, 2, 2, 3, 0};
    const Vector2f uv[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    const Vector2f zero[4] = {};
    const ColorRGBA32 white[4] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                  ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)};
    const Vector3f normals[4] = {Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1)};
    const Vector4f tangents[4] = {Vector4f(1, 0, 0, -1), Vector4f(1, 0, 0, -1), Vector4f(1, 0, 0, -1),
                                  Vector4f(1, 0, 0, -1)};
    for (auto _ : state)
    {
        for (size_t i = 0; i < gPeerMeshes.size(); ++i)
        {
            const float x = float(i % 40) * 40.0f, y = float(i / 40) * 30.0f;
            const Vector3f positions[4] = {Vector3f(x, y, 0), Vector3f(x, y + 30, 0), Vector3f(x + 40, y + 30, 0),
                                           Vector3f(x + 40, y, 0)};
            ::Mesh* mesh = gPeerMeshes[i];
            mesh->SetVertices(positions, 4);
            mesh->SetColors32(white, 4);
            mesh->SetUv(0, uv, 4);
            mesh->SetUv(1, zero, 4);
            mesh->SetNormals(normals, 4);
            mesh->SetTangents(tangents, 4);
            mesh->SetSubMeshIndices16(quad, 6, 0, kPrimitiveTriangles);
            mesh->RecalculateBounds();
        }
    }
    benchmark::DoNotOptimize(gPeerMeshes.front());
}
BENCHMARK(BM_WriteQuadsIntoMeshes);

// The peer: each dirty image's quad written as directly as a person would with the engine's
// objects: its rectangle, colour and texture region read, the four corners and two triangles put
// into lists kept from image to image, the one mesh cleared and given the positions, colours,
// both texture coordinate sets, normals, tangents and triangles in the graphics' order, its
// bounds recalculated, and the mesh handed to the image's canvas renderer.
void BM_RawImageQuadsDirectly(benchmark::State& state)
{
    using System::Collections::Generic::List;
    static NuvraEngine::Mesh* s_Mesh = [] {
        NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
        Runtime::GCHandle::New(mesh);
        return mesh;
    }();
    static auto* positions = Runtime::New<List<Vector3>>();
    static auto* colours = Runtime::New<List<Color32>>();
    static auto* uv0 = Runtime::New<List<Vector2>>();
    static auto* uv1 = Runtime::New<List<Vector2>>();
    static auto* normals = Runtime::New<List<Vector3>>();
    static auto* tangents = Runtime::New<List<Vector4>>();
    static auto* indices = Runtime::New<List<int32_t>>();
    static const bool held = [] {
        for (System::Object* list : std::initializer_list<System::Object*>{positions, colours, uv0, uv1, normals,
                                                                         tangents, indices})
            Runtime::GCHandle::New(list);
        return true;
    }();
    benchmark::DoNotOptimize(held);
    for (auto _ : state)
    {
        for (NUI::RawImage* image : gRebuilt)
        {
            const Rect r = image->get_rectTransform()->get_rect();
            const Rect uv = image->get_textureRegion();
            const Color32 colour = Color32::FromColor(image->get_color());
            positions->Clear();
            colours->Clear();
            uv0->Clear();
            uv1->Clear();
            normals->Clear();
            tangents->Clear();
            indices->Clear();
            const Vector3 corners[4] = {{r.x, r.y, 0.0f}, {r.x, r.y + r.height, 0.0f},
                                        {r.x + r.width, r.y + r.height, 0.0f}, {r.x + r.width, r.y, 0.0f}};
            const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()},
                                    {uv.xMax(), uv.yMin()}};
            for (int v = 0; v < 4; ++v)
            {
                positions->Add(corners[v]);
                colours->Add(colour);
                uv0->Add(uvs[v]);
                uv1->Add(Vector2{0.0f, 0.0f});
                normals->Add(Vector3{0.0f, 0.0f, -1.0f});
                tangents->Add(Vector4{1.0f, 0.0f, 0.0f, -1.0f});
            }
            for (int32_t index : {0, 1, 2, 2, 3, 0})
                indices->Add(index);
            s_Mesh->Clear();
            s_Mesh->SetVerticesInternal(positions);
            s_Mesh->SetColors32Internal(colours);
            s_Mesh->SetUVs(0, uv0);
            s_Mesh->SetUVs(1, uv1);
            s_Mesh->SetNormalsInternal(normals);
            s_Mesh->SetTangentsInternal(tangents);
            s_Mesh->SetTrianglesInternal(indices, 0);
            s_Mesh->RecalculateBounds();
            image->get_canvasRenderer()->SetMesh(s_Mesh);
        }
    }
    benchmark::DoNotOptimize(s_Mesh);
}
BENCHMARK(BM_RawImageQuadsDirectly);

void BM_GraphicRaycaster(benchmark::State& state)
{
    auto* results = Runtime::New<System::Collections::Generic::List<NUI::RaycastResult>>();
    auto* pointer = Runtime::New<NUI::PointerEventData>(nullptr);
    pointer->position = Vector2{960.0f, 540.0f};
    for (auto _ : state)
    {
        results->Clear();
        gRaycaster->Raycast(pointer, results);
    }
    benchmark::DoNotOptimize(results->GetCount());
}
BENCHMARK(BM_GraphicRaycaster);

void BM_RectangleTestLoop(benchmark::State& state)
{
    const Vector2 point{960.0f, 540.0f};
    for (auto _ : state)
    {
        int hits = 0;
        for (RectTransform* rect : gRaycastRects)
            hits += RectTransformUtility::RectangleContainsScreenPoint(rect, point, nullptr) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_RectangleTestLoop);

} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("UI Graphic Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();

    GameObject* rebuildCanvas = MakeCanvas("Rebuilt");
    for (int i = 0; i < kRebuildCount; ++i)
    {
        gRebuilt.push_back(MakeGraphic<NUI::RawImage>(rebuildCanvas, i));
        gPeerMeshes.push_back(static_cast<::Mesh*>(
            Nuvra::Object::Produce(::Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    }
    NUI::CanvasUpdateRegistry::GetInstance().PerformUpdate();

    // Every graphic of the raycast canvas is hit half the time: the point is inside half of them.
    gRaycastCanvas = MakeCanvas("Raycast");
    gRaycaster = Add<NUI::GraphicRaycaster>(gRaycastCanvas);
    for (int i = 0; i < kRaycastCount; ++i)
    {
        NUI::RawImage* image = MakeGraphic<NUI::RawImage>(gRaycastCanvas, i);
        RectTransform* rect = image->get_rectTransform();
        if (i % 2 == 0)
            rect->set_anchoredPosition(Vector2{float(i % 17), float(i % 13)});
        gRaycastRects.push_back(rect);
    }
    ::UI::CanvasManager::RefreshRectTransforms();
    NUI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
    ::UI::CanvasManager::WillRenderCanvases();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("500 dirty raw images, registry rebuild / quads written directly", "BM_RebuildDirtyRawImages",
                        "BM_RawImageQuadsDirectly", "at most 2");
    reporter.PrintRatio("500 dirty raw images, registry rebuild / quads written into meshes", "BM_RebuildDirtyRawImages",
                        "BM_WriteQuadsIntoMeshes", "none");
    if (const std::optional<double> ratio = reporter.Ratio("BM_GraphicRaycaster", "BM_RectangleTestLoop"))
        std::printf("ratio 1,000 graphics at one point, graphic raycaster / rectangle tests: %.2f (target at most "
                    "3)\n",
                    *ratio);
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
