// The layout rebuild of 1,000 cells: ten horizontal groups of 100 cells (each with a layout
// element giving its min and preferred size) inside a vertical group, rebuilt at once through the
// layout rebuild request (both axes: the inputs computed children first, the groups' placements
// parents first), against a loop setting the same 1,000 rectangles' anchors, sizes and positions
// to the values the layout gives them. Prints the ratio after the table (target: at most 5x).
#include "BenchmarkSupport.h"

#include "Runtime/IMGUI/BuiltinTexture2D.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/social/GameCenterPlatform.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;

constexpr int kRows = 10;
constexpr int kCellsPerRow = 100;

class BenchScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 1920; }
    int GetHeight() const override { return 1080; }
};

template <class T>
T* Add(GameObject* gameObject)
{
    return gameObject->AddComponent<T>();
}

RectTransform* MakeRect(const char* name, Transform* parent, float w, float h)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    RectTransform* rect = Add<RectTransform>(element);
    rect->set_sizeDelta(Vector2{w, h});
    return rect;
}

// What the layout wrote into one cell.
struct Placement
{
    RectTransform* rect;
    Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
};

RectTransform* gRoot = nullptr;
std::vector<Placement> gCells;

void BM_RebuildNestedGroups(benchmark::State& state)
{
    for (auto _ : state)
        NUI::LayoutRebuildRequest::RebuildNow(gRoot);
    benchmark::DoNotOptimize(gCells.front().rect->get_sizeDelta());
}
BENCHMARK(BM_RebuildNestedGroups);

void BM_SetRectanglesDirectly(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const Placement& cell : gCells)
        {
            cell.rect->set_anchorMin(cell.anchorMin);
            cell.rect->set_anchorMax(cell.anchorMax);
            cell.rect->set_sizeDelta(cell.sizeDelta);
            cell.rect->set_anchoredPosition(cell.anchoredPosition);
        }
    }
    benchmark::DoNotOptimize(gCells.front().rect->get_sizeDelta());
}
BENCHMARK(BM_SetRectanglesDirectly);

void InitializeEngine()
{
    InitializeEngineMainThread();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    InitializeMessageRegistry();
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineGameCenterClasses();
    RegisterCoreInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterCanvasInternalCalls();
    RegisterNuvraEngineUIClasses();
    // Our built-in shaders give the default UI material, as in a player.
    auto* writer = new BuiltinResourcesWriter();
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    writer->NameShaders(*mapper);
    if (::Shader* shader = mapper->FindShader("UI/Default"))
        shader->SetScript(EngineString(shader->GetScriptText()));
    Nuvra::InitializeBuiltinTextures();
    SetScreenManager(new BenchScreen());
    ::UI::InitializeCanvasBatchProperties();
    ::UI::CanvasManager::Create();
    BuildMessageMasks();
}
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Layout Rebuild Bench Domain"))
        return 1;
    InitializeEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();

    auto* canvas = Runtime::New<GameObject>(System::String::NewUtf8("Canvas"));
    Add<RectTransform>(canvas);
    Add<NuvraEngine::Canvas>(canvas)->set_renderMode(RenderMode::ScreenSpaceOverlay);
    gRoot = MakeRect("Column", canvas->get_transform(), 1800.0f, 1000.0f);
    Add<NUI::VerticalLayoutGroup>(gRoot->get_gameObject())->set_spacing(2.0f);
    for (int row = 0; row < kRows; ++row)
    {
        RectTransform* rowRect = MakeRect("Row", gRoot, 100.0f, 100.0f);
        Add<NUI::HorizontalLayoutGroup>(rowRect->get_gameObject())->set_spacing(1.0f);
        for (int i = 0; i < kCellsPerRow; ++i)
        {
            RectTransform* cell = MakeRect("Cell", rowRect, 10.0f, 10.0f);
            auto* element = Add<NUI::LayoutElement>(cell->get_gameObject());
            element->set_minWidth(8.0f + float(i % 5));
            element->set_preferredWidth(14.0f + float(i % 7));
            element->set_minHeight(20.0f);
            element->set_preferredHeight(60.0f + float(row));
            gCells.push_back(Placement{cell, {}, {}, {}, {}});
        }
    }
    // Nothing queued stays behind: the registry's pass runs once, then the layout is read back.
    NUI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
    NUI::LayoutRebuildRequest::RebuildNow(gRoot);
    for (Placement& cell : gCells)
    {
        cell.anchorMin = cell.rect->get_anchorMin();
        cell.anchorMax = cell.rect->get_anchorMax();
        cell.sizeDelta = cell.rect->get_sizeDelta();
        cell.anchoredPosition = cell.rect->get_anchoredPosition();
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_RebuildNestedGroups", "BM_SetRectanglesDirectly"))
        std::printf("1,000 cells in ten rows of a column, layout rebuild / rectangles set directly: %.2f "
                    "(target 5.00 or less)\n",
                    *ratio);
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
