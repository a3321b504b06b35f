// Scenes of UI components on the API test host: canvases and rect-transform elements built by
// script code, the default UI material from our built-in "UI/Default" shader, the white texture,
// and one rebuild pass of the canvas update registry. Main thread only.
#pragma once

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/MaskableGraphic.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>

// A graphic of `vertexCount` vertices (a fan of triangles), built through the vertex helper.
class CountedVertsGraphic : public NuvraEngine::UI::MaskableGraphic
{
public:
    CountedVertsGraphic() { set_useLegacyMeshGeneration(false); }
    void OnPopulateMesh(NuvraEngine::UI::VertexHelper* vertexHelper) override;
    using Graphic::OnPopulateMesh;
    int32_t vertexCount = 4;
};

// A mesh effect that moves every vertex by `offset` in x and records, in `seenX`, the x of the
// first vertex it was handed.
class OffsetMeshEffect : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::IMeshModifier
{
public:
    void ModifyMesh(NuvraEngine::Mesh*) override {}
    void ModifyMesh(NuvraEngine::UI::VertexHelper* vertexHelper) override;
    static void RegisterClass(Runtime::ClassBuilder<OffsetMeshEffect>& builder);
    float offset = 1.0f;
    float seenX = 0.0f;
};

// A material modifier that records the material it was handed and returns `replacement`.
class SwapMaterialModifier : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::IMaterialModifier
{
public:
    NuvraEngine::Material* GetModifiedMaterial(NuvraEngine::Material* baseMaterial) override;
    static void RegisterClass(Runtime::ClassBuilder<SwapMaterialModifier>& builder);
    NuvraEngine::Material* replacement = nullptr;
    NuvraEngine::Material* seen = nullptr;
};

// The UI classes, the test classes of these tests and the built-in shaders and textures; called by
// the test main.
void RegisterUITestClasses();
// The screen of these tests: 320 x 480 pixels.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 480;

// The default UI material (a "UI/Default" material: it has the stencil properties).
NuvraEngine::Material* DefaultUIMaterial();

class UITest : public ApiTest
{
protected:
    // A root canvas object with a rect transform (render mode 0 overlay, 1 camera, 2 world).
    NuvraEngine::GameObject* MakeCanvas(const char* name, NuvraEngine::RenderMode mode = NuvraEngine::RenderMode::ScreenSpaceOverlay);
    // An element under parent: a rect transform centred at (x, y) of size (w, h) and a canvas renderer.
    NuvraEngine::GameObject* MakeElement(const char* name, NuvraEngine::GameObject* parent, float x, float y, float w,
                                         float h);
    // An element carrying a T (a graphic).
    template <class T>
    T* MakeGraphic(const char* name, NuvraEngine::GameObject* parent, float x = 0, float y = 0, float w = 100,
                   float h = 100)
    {
        return Add<T>(MakeElement(name, parent, x, y, w, h));
    }
    // The frame's rebuild (what the will-render event runs).
    static void Rebuild() { NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().PerformUpdate(); }
    // A frame's canvas work: screen rectangles, the rebuild, then the canvases' batching (which
    // numbers the renderers' depths).
    static void DrawFrame();

    // Error and exception texts logged since the test began.
    int CountLogged(const std::string& fragment) const;

    LogCapture log;
};
