/*
 * Builds the engine surroundings for the UI tests and gives their fixture its canvas, element,
 * frame and log helpers. RegisterUITestClasses comes first: it registers the script classes and
 * creates the script mapper, screen manager and canvas manager that the helpers rely on. A test
 * then builds a canvas, hangs elements below it and calls DrawFrame to carry its changes through
 * to rendering. The graphic and the two modifiers are probes that emit a known mesh or note what
 * they were handed.
 */
#include "tests/engine/ui/api/UITestSupport.h"
#include "tests/engine/ui/api/ControlTestSupport.h"

#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

namespace
{
using NuvraEngine::Color32;
using NuvraEngine::GameObject;
using NuvraEngine::Material;
using NuvraEngine::RectTransform;
using NuvraEngine::RenderMode;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;
// Reports a fixed size, so results that depend on the screen are the same on every machine.
class UITestScreen : public ScreenManager
{
public:
    int GetWidth() const override { return kScreenWidth; }
    int GetHeight() const override { return kScreenHeight; }
};
} // namespace

void CountedVertsGraphic::OnPopulateMesh(NuvraEngine::UI::VertexHelper* vertexHelper)
{
    // Drops what the helper already holds, so the mesh has exactly vertexCount vertices.
    vertexHelper->Clear();
    for (int32_t i = 0; i < vertexCount; ++i)
        vertexHelper->AddVertex(Vector3{float(i), float(i % 7), 0.0f}, Color32{255, 255, 255, 255}, Vector2{0, 0});
    // A fan around vertex 0: five vertices give (0,1,2), (0,2,3) and (0,3,4). Fewer than three
    // give no triangle.
    for (int32_t i = 2; i < vertexCount; ++i)
        vertexHelper->AddTriangle(0, i - 1, i);
}

void OffsetMeshEffect::ModifyMesh(NuvraEngine::UI::VertexHelper* vertexHelper)
{
    NuvraEngine::UIVertex vertex{};
    for (int32_t i = 0; i < vertexHelper->vertexCount(); ++i)
    {
        vertexHelper->ReadVertex(vertex, i);
        // Notes the first x before the shift, which shows what an earlier modifier left: with x =
        // 0 and an offset of 5 it keeps 0 and writes 5. An empty mesh leaves the old value in
        // place.
        if (i == 0)
            seenX = vertex.position.x;
        vertex.position.x += offset;
        // The shift is made on a local copy and reaches the mesh only through this write.
        vertexHelper->WriteVertex(vertex, i);
    }
}

void OffsetMeshEffect::RegisterClass(Runtime::ClassBuilder<OffsetMeshEffect>& builder)
{
    builder.Implements<NuvraEngine::UI::IMeshModifier>();
}

Material* SwapMaterialModifier::GetModifiedMaterial(Material* baseMaterial)
{
    // Keeps the incoming material for the test to compare. The replacement is returned as it is,
    // even when null.
    seen = baseMaterial;
    return replacement;
}

void SwapMaterialModifier::RegisterClass(Runtime::ClassBuilder<SwapMaterialModifier>& builder)
{
    builder.Implements<NuvraEngine::UI::IMaterialModifier>();
}

void RegisterUITestClasses()
{
    // Must precede the registrations below, which name UI classes such as MaskableGraphic as their
    // base.
    RegisterNuvraEngineUIClasses();
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    Runtime::RegisterClass<CountedVertsGraphic, NuvraEngine::UI::MaskableGraphic>(tests, "Tests", "CountedVertsGraphic");
    Runtime::RegisterClass<OffsetMeshEffect, NuvraEngine::MonoBehaviour>(tests, "Tests", "OffsetMeshEffect");
    Runtime::RegisterClass<SwapMaterialModifier, NuvraEngine::MonoBehaviour>(tests, "Tests", "SwapMaterialModifier");
    Runtime::RegisterClass<RecordingCall, NuvraEngine::Events::ListenerCall>(tests, "Tests", "RecordingCall");
    // The project's script mapper naming our built-in shaders (kept for the process, as the default
    // UI material is); their texts are parsed as a loaded shader's would be.
    auto* writer = new BuiltinResourcesWriter();
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    writer->NameShaders(*mapper);
    // A name the mapper does not know is passed over here without an error.
    if (::Shader* shader = mapper->FindShader("UI/Default"))
        shader->SetScript(EngineString(shader->GetScriptText()));
    Nuvra::InitializeBuiltinTextures();
    SetScreenManager(new UITestScreen());
    UI::InitializeCanvasBatchProperties();
    UI::CanvasManager::Create();
}

void UITest::DrawFrame()
{
    // Rects are refreshed first so that the rebuild works on current sizes, and the canvases
    // render last, from what the rebuild produced.
    UI::CanvasManager::RefreshRectTransforms();
    Rebuild();
    UI::CanvasManager::WillRenderCanvases();
}

Material* DefaultUIMaterial()
{
    return NuvraEngine::Canvas::GetDefaultCanvasMaterial();
}

// Returns the game object and not the canvas component, so it can be passed on as the parent of
// elements.
GameObject* UITest::MakeCanvas(const char* name, RenderMode mode)
{
    GameObject* root = NewObject(name);
    Add<RectTransform>(root);
    NuvraEngine::Canvas* canvas = Add<NuvraEngine::Canvas>(root);
    canvas->set_renderMode(mode);
    return root;
}

GameObject* UITest::MakeElement(const char* name, GameObject* parent, float x, float y, float w, float h)
{
    GameObject* element = NewObject(name, parent);
    RectTransform* rect = Add<RectTransform>(element);
    // Both anchors sit at the parent's middle, so the size delta is the whole size and the
    // position counts from that middle. An 80 by 30 element at (0, 0) with a centred pivot spans
    // -40 to 40 and -15 to 15.
    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    rect->set_sizeDelta(Vector2{w, h});
    rect->set_anchoredPosition(Vector2{x, y});
    Add<NuvraEngine::CanvasRenderer>(element);
    return element;
}

// Counts messages and not occurrences: a fragment found twice in one message adds one. The match
// is case-sensitive, and an empty fragment matches every message.
int UITest::CountLogged(const std::string& fragment) const
{
    int count = 0;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find(fragment) != std::string::npos)
            ++count;
    return count;
}
