// NuvraEngine.UI.Graphic: the abstract base of every drawable UI element. A graphic owns the
// element's colour, material and raycast flag; while enabled it is listed in the graphic registry
// under its nearest canvas (for the graphic raycaster). It never draws on the spot: a change marks
// it layout dirty (passed on to the layout rebuild at once), vertices dirty or material dirty, and
// the last two queue it with the canvas update registry, whose BeforeRender stage regenerates what
// is stale: the quads are built into the one shared vertex helper, rewritten by the mesh
// modifiers on the game object, written into the one shared scratch mesh and handed with the
// material and texture to the object's canvas renderer (which copies them).
//
// `IMaterialModifier` and `ICanvasRaycastFilter` are the interfaces a graphic consults on the
// components of its own object (material modifiers) and of its ancestors (raycast filters).
//
// Stored fields: "m_Material" (former name "m_Mat"), "m_Color", "m_RaycastTarget". Dirty setters
// act only while the graphic is active; enabling it marks everything dirty. Main thread only: the
// shared scratch mesh and vertex helper require that one graphic's mesh generation ends before the
// next starts.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/UIBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Camera;
class Canvas;
class CanvasRenderer;
class Material;
class Mesh;
class RectTransform;
class Texture;
namespace Events
{
class EngineAction;
}
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class VertexHelper;
struct ColorTweenInfo;
template <class T>
class TweenCoroutineRunner;

class IMaterialModifier
{
public:
    virtual ~IMaterialModifier() = default;
    // The material to render instead of baseMaterial.
    virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

class ICanvasRaycastFilter
{
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

class Graphic : public UIBehaviour, public ICanvasRebuildTarget
{
public:
    Graphic();

    // ---- Colour, raycast flag, generation path ----
    Color get_color() const { return m_Color; }
    // An exactly equal colour changes nothing; otherwise stores it and marks the vertices dirty.
    void set_color(Color color);
    bool get_raycastTarget() const { return m_RaycastTarget; }
    void set_raycastTarget(bool value) { m_RaycastTarget = value; }
    bool get_useLegacyMeshGeneration() const { return m_UseLegacyMeshGeneration; }
    void set_useLegacyMeshGeneration(bool value) { m_UseLegacyMeshGeneration = value; }
    // The renderer's place in the canvas's drawing order; -1 when the canvas does not draw it.
    int32_t get_depth();

    // ---- Cached components ----
    RectTransform* get_rectTransform();
    // The nearest canvas (found again when the cache is engine null), or null.
    Canvas* get_canvas();
    CanvasRenderer* get_canvasRenderer();

    // ---- Materials and texture ----
    static Material* get_defaultGraphicMaterial();
    virtual Material* get_defaultMaterial();
    // m_Material when alive, else the default material.
    virtual Material* get_material();
    virtual void set_material(Material* material);
    // get_material through every IMaterialModifier of the game object, in component order.
    virtual Material* get_materialForRendering();
    virtual Texture* get_mainTexture();
    static Mesh* get_workerMesh();
    static VertexHelper* GetSharedVertexHelper();

    // ---- Pixel snapping ----
    Rect GetPixelAdjustedRect();
    Vector2 PixelAdjustPoint(Vector2 point);
    static Color CreateColorFromAlpha(float alpha) { return Color{0.0f, 0.0f, 0.0f, alpha}; }

    // ---- Dirtiness ----
    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool IsVerticesDirty() const { return m_VertsDirty; }
    bool IsMaterialDirty() const { return m_MaterialDirty; }
    void RegisterDirtyLayoutCallback(Events::EngineAction* action);
    void UnregisterDirtyLayoutCallback(Events::EngineAction* action);
    void RegisterDirtyVerticesCallback(Events::EngineAction* action);
    void UnregisterDirtyVerticesCallback(Events::EngineAction* action);
    void RegisterDirtyMaterialCallback(Events::EngineAction* action);
    void UnregisterDirtyMaterialCallback(Events::EngineAction* action);

    // ---- ICanvasRebuildTarget ----
    // BeforeRender on an unculled renderer: geometry when vertices are dirty, then the material
    // when it is dirty; each flag is cleared after its update ran.
    void Rebuild(CanvasUpdateStage stage) override;
    Transform* GetTransform() override;
    void OnLayoutRebuilt() override {}
    void OnGraphicRebuilt() override {}
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }

    virtual void UpdateMaterial();
    virtual void UpdateGeometry();
    // Fills the vertex helper with this graphic's quads (the default: one quad over the
    // pixel-adjusted rectangle in the colour, UVs 0..1).
    virtual void OnPopulateMesh(VertexHelper* vertexHelper);
    // Obsolete ("Use OnPopulateMesh(VertexHelper vh) instead."): the legacy path's hook.
    virtual void OnPopulateMesh(Mesh* mesh);
    virtual void SetNativeSize() {}
    // False unless active and enabled; then every canvas raycast filter of the object and its
    // ancestors must accept the point (canvas groups above one that ignores its parents skipped).
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);

    // ---- Cross-fades: tween the renderer's colour (never m_Color), one at a time ----
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // ---- Life cycle ----
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override;
    void OnCanvasHierarchyChanged() override;

    static void RegisterClass(Runtime::ClassBuilder<Graphic>& builder);

protected:
    void CacheCanvas();
    void DoMeshGeneration();
    void DoLegacyMeshGeneration();

    // Stored.
    Material* m_Material = nullptr;
    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
    // Caches and state.
    RectTransform* m_RectTransform = nullptr;
    CanvasRenderer* m_CanvasRenderer = nullptr;
    Canvas* m_Canvas = nullptr;
    bool m_VertsDirty = false;
    bool m_MaterialDirty = false;
    Events::EngineAction* m_OnDirtyLayoutCallback = nullptr;
    Events::EngineAction* m_OnDirtyVertsCallback = nullptr;
    Events::EngineAction* m_OnDirtyMaterialCallback = nullptr;
    TweenCoroutineRunner<ColorTweenInfo>* m_ColorTweenRunner = nullptr;
    bool m_UseLegacyMeshGeneration = true;

    static Material* s_DefaultMaterial;
    static Texture* s_WhiteTexture;
    static Mesh* s_WorkerMesh;
    static VertexHelper* s_VertexHelper;
};
} // namespace NuvraEngine::UI
