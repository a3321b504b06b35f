/*
 * Implements the common part of a drawable UI element: its color and material, its mesh, its hit
 * test and its registration with a canvas. Changes do not draw at once; they set a dirty flag and
 * queue the graphic, and Rebuild later sends mesh and material to the canvas renderer. Meshes are
 * built in one helper and one mesh shared by all graphics, so each build must replace the previous
 * contents completely. The life cycle methods keep the graphic registered under its current canvas
 * and mark it dirty when it returns. Color fades run beside this path, acting on the renderer's
 * color.
 */
#include "engine/ui/Graphic.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/internal/InterfaceCast.h"
#include "engine/ui/tween/Tweens.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstdint>

namespace NuvraEngine::UI
{
Material* Graphic::s_DefaultMaterial = nullptr;
Texture* Graphic::s_WhiteTexture = nullptr;
Mesh* Graphic::s_WorkerMesh = nullptr;
VertexHelper* Graphic::s_VertexHelper = nullptr;

namespace
{
constexpr int32_t kWorkerMeshHideFlags = 61;

// The callback is null while nobody is registered, and again after the last one has been removed.
void InvokeDirtyCallback(Events::EngineAction* callback)
{
    if (callback != nullptr)
        callback->Invoke();
}

// Delegates are immutable: combining yields a new one, which the caller must store back in its
// field. A null first operand is fine and gives the second.
Events::EngineAction* CombineCallbacks(Events::EngineAction* a, Events::EngineAction* b)
{
    return static_cast<Events::EngineAction*>(System::Delegate::Combine(a, b));
}

Events::EngineAction* WithoutCallback(Events::EngineAction* a, Events::EngineAction* b)
{
    return static_cast<Events::EngineAction*>(System::Delegate::Remove(a, b));
}

Color32 GraphicColor32(const Color& color)
{
    return Color32::FromColor(color);
}

using internal::InterfaceOf;
} // namespace

Graphic::Graphic() : m_ColorTweenRunner(Runtime::New<TweenCoroutineRunner<ColorTweenInfo>>())
{
    // The runner is tied to this graphic before any fade can call StartTween on it.
    m_ColorTweenRunner->Init(this);
}

void Graphic::set_color(Color color)
{
    // An exact comparison of all four channels, so assigning the same color does not queue a
    // rebuild.
    if (color.r == m_Color.r && color.g == m_Color.g && color.b == m_Color.b && color.a == m_Color.a)
        return;
    m_Color = color;
    // The color is written into the vertices, so the mesh has to be rebuilt while the material can
    // stay. On an inactive graphic this call does nothing, and the stored color is picked up when
    // OnEnable marks everything dirty.
    SetVerticesDirty();
}

int32_t Graphic::get_depth()
{
    return get_canvasRenderer()->get_absoluteDepth();
}

// Cached after the first lookup and tested by pointer alone, unlike the canvas and the renderer,
// which are looked up again when the cached object is no longer alive.
RectTransform* Graphic::get_rectTransform()
{
    if (m_RectTransform == nullptr)
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform;
}

// Can still return null when no canvas is found among the parents, so callers in this class test
// the result before reading canvas settings.
Canvas* Graphic::get_canvas()
{
    if (!Object::op_Implicit(m_Canvas))
        CacheCanvas();
    return m_Canvas;
}

CanvasRenderer* Graphic::get_canvasRenderer()
{
    if (!Object::op_Implicit(m_CanvasRenderer))
        m_CanvasRenderer = GetComponent<CanvasRenderer>();
    return m_CanvasRenderer;
}

void Graphic::CacheCanvas()
{
    PooledList<Canvas*> canvases;
    get_gameObject()->GetComponentsInParent<Canvas>(false, canvases.get());
    // The first canvas in the result is used. An empty result leaves the cached value as it was.
    if (canvases->GetCount() > 0)
        m_Canvas = canvases->Get(0);
}

Material* Graphic::get_defaultGraphicMaterial()
{
    if (!Object::op_Implicit(s_DefaultMaterial))
        s_DefaultMaterial = Canvas::GetDefaultCanvasMaterial();
    return s_DefaultMaterial;
}

Material* Graphic::get_defaultMaterial()
{
    return get_defaultGraphicMaterial();
}

// The fallback is not written to m_Material, so the field still tells whether a material was
// assigned. Setting null therefore returns the graphic to the default.
Material* Graphic::get_material()
{
    return Object::op_Implicit(m_Material) ? m_Material : get_defaultMaterial();
}

void Graphic::set_material(Material* material)
{
    if (Object::op_Equality(m_Material, material))
        return;
    m_Material = material;
    SetMaterialDirty();
}

// Passes the material through the modifiers on this object in component order, each receiving the
// result of the one before. With modifiers A and B the renderer gets B(A(material)). The assigned
// material stays in its field, and without modifiers it is returned as it is.
Material* Graphic::get_materialForRendering()
{
    PooledList<Component*> components;
    GetComponents<Component>(components.get());
    Material* current = get_material();
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        if (auto* modifier = InterfaceOf<IMaterialModifier>(components->Get(i)))
            current = modifier->GetModifiedMaterial(current);
    }
    return current;
}

// Null until the first graphic has been enabled, since OnEnable is what fetches the shared white
// texture.
Texture* Graphic::get_mainTexture()
{
    return s_WhiteTexture;
}

// One mesh serves every graphic and holds the geometry of whichever was built last, so do not keep
// it as the mesh of a particular graphic. It is created again if it has been destroyed.
Mesh* Graphic::get_workerMesh()
{
    if (!Object::op_Implicit(s_WorkerMesh))
    {
        s_WorkerMesh = Mesh::New();
        s_WorkerMesh->set_name(System::String::NewUtf8("Shared UI Mesh"));
        s_WorkerMesh->set_hideFlags(kWorkerMeshHideFlags);
    }
    return s_WorkerMesh;
}

VertexHelper* Graphic::GetSharedVertexHelper()
{
    if (s_VertexHelper == nullptr)
        s_VertexHelper = Runtime::New<VertexHelper>();
    return s_VertexHelper;
}

// Snapping to pixels applies just when a live canvas asks for it; otherwise the plain rectangle is
// used. OnPopulateMesh builds its quad from this result.
Rect Graphic::GetPixelAdjustedRect()
{
    Canvas* canvas = get_canvas();
    if (Object::op_Implicit(canvas) && canvas->get_pixelPerfect())
        return RectTransformUtility::PixelAdjustRect(get_rectTransform(), canvas);
    return get_rectTransform()->get_rect();
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point)
{
    Canvas* canvas = get_canvas();
    if (Object::op_Implicit(canvas) && canvas->get_pixelPerfect())
        return RectTransformUtility::PixelAdjustPoint(point, get_transform(), canvas);
    return point;
}

// ---- Dirtiness ----

void Graphic::SetAllDirty()
{
    // Each of the three calls checks IsActive itself and runs its own callbacks, so nothing
    // happens here for an inactive graphic.
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty()
{
    if (!IsActive())
        return;
    // Layout has no dirty flag in this class; the request goes straight to the layout system, and
    // Rebuild handles vertices and material alone.
    LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
    InvokeDirtyCallback(m_OnDirtyLayoutCallback);
}

void Graphic::SetVerticesDirty()
{
    if (!IsActive())
        return;
    // The flag tells Rebuild what to do, and the registration makes sure Rebuild is called. One
    // without the other has no effect.
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
    InvokeDirtyCallback(m_OnDirtyVertsCallback);
}

void Graphic::SetMaterialDirty()
{
    if (!IsActive())
        return;
    // Kept apart from the vertex flag so that a new material does not cause the mesh to be
    // generated again.
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
    InvokeDirtyCallback(m_OnDirtyMaterialCallback);
}

void Graphic::RegisterDirtyLayoutCallback(Events::EngineAction* action)
{
    m_OnDirtyLayoutCallback = CombineCallbacks(m_OnDirtyLayoutCallback, action);
}

void Graphic::UnregisterDirtyLayoutCallback(Events::EngineAction* action)
{
    // Removing an action that was not registered leaves the list unchanged. An action registered
    // twice has to be removed twice.
    m_OnDirtyLayoutCallback = WithoutCallback(m_OnDirtyLayoutCallback, action);
}

void Graphic::RegisterDirtyVerticesCallback(Events::EngineAction* action)
{
    m_OnDirtyVertsCallback = CombineCallbacks(m_OnDirtyVertsCallback, action);
}

void Graphic::UnregisterDirtyVerticesCallback(Events::EngineAction* action)
{
    m_OnDirtyVertsCallback = WithoutCallback(m_OnDirtyVertsCallback, action);
}

void Graphic::RegisterDirtyMaterialCallback(Events::EngineAction* action)
{
    m_OnDirtyMaterialCallback = CombineCallbacks(m_OnDirtyMaterialCallback, action);
}

void Graphic::UnregisterDirtyMaterialCallback(Events::EngineAction* action)
{
    m_OnDirtyMaterialCallback = WithoutCallback(m_OnDirtyMaterialCallback, action);
}

// ---- Rebuild ----

void Graphic::Rebuild(CanvasUpdateStage stage)
{
    // A culled graphic returns before its flags are cleared, so the pending work is kept for a
    // later Rebuild. Stages other than BeforeRender are ignored.
    const bool culled = get_canvasRenderer()->get_cull();
    if (culled || stage != CanvasUpdateStage::BeforeRender)
        return;
    if (m_VertsDirty)
    {
        UpdateGeometry();
        m_VertsDirty = false;
    }
    if (m_MaterialDirty)
    {
        UpdateMaterial();
        m_MaterialDirty = false;
    }
}

Transform* Graphic::GetTransform()
{
    return get_transform();
}

void Graphic::UpdateMaterial()
{
    if (!IsActive())
        return;
    CanvasRenderer* renderer = get_canvasRenderer();
    // The renderer is given one material slot before slot 0 is filled.
    renderer->set_materialCount(1);
    renderer->SetMaterial(get_materialForRendering(), 0);
    renderer->SetTexture(get_mainTexture());
}

void Graphic::UpdateGeometry()
{
    if (m_UseLegacyMeshGeneration)
        DoLegacyMeshGeneration();
    else
        DoMeshGeneration();
}

namespace
{
// Whether the rect transform is alive and its rectangle has no negative side (NaN fails).
bool HasDrawableSize(RectTransform* rectTransform)
{
    if (!Object::op_Implicit(rectTransform))
        return false;
    const Rect rect = rectTransform->get_rect();
    return rect.width >= 0.0f && rect.height >= 0.0f;
}
} // namespace

void Graphic::DoMeshGeneration()
{
    VertexHelper* helper = GetSharedVertexHelper();
    // The helper still holds the vertices of the graphic built before, so a rectangle that cannot
    // be drawn needs an explicit Clear. A width of 0 still counts as drawable; -1 does not.
    if (HasDrawableSize(get_rectTransform()))
        OnPopulateMesh(helper);
    else
        helper->Clear();
    {
        PooledList<Component*> components;
        GetComponents<Component>(components.get());
        // Modifiers run in component order on the same helper, each seeing the changes of those
        // before it, and they also run when the helper was cleared. The mesh is written after the
        // last one, so it contains all their changes.
        for (int32_t i = 0; i < components->GetCount(); ++i)
        {
            if (auto* modifier = InterfaceOf<IMeshModifier>(components->Get(i)))
                modifier->ModifyMesh(helper);
        }
    }
    Mesh* mesh = get_workerMesh();
    helper->WriteToMesh(mesh);
    get_canvasRenderer()->SetMesh(mesh);
}

// Same steps as DoMeshGeneration, but the modifiers receive the mesh itself, so the vertices are
// already in it before they run.
void Graphic::DoLegacyMeshGeneration()
{
    Mesh* mesh = get_workerMesh();
    if (HasDrawableSize(get_rectTransform()))
        OnPopulateMesh(mesh);
    else
        mesh->Clear();
    {
        PooledList<Component*> components;
        GetComponents<Component>(components.get());
        for (int32_t i = 0; i < components->GetCount(); ++i)
        {
            if (auto* modifier = InterfaceOf<IMeshModifier>(components->Get(i)))
                modifier->ModifyMesh(mesh);
        }
    }
    get_canvasRenderer()->SetMesh(mesh);
}

void Graphic::OnPopulateMesh(VertexHelper* vertexHelper)
{
    const Rect r = GetPixelAdjustedRect();
    // A rectangle with x -50, y -20, width 100 and height 40 gives left -50, bottom -20, right 50
    // and top 20.
    const float left = r.x;
    const float bottom = r.y;
    const float right = r.x + r.width;
    const float top = r.y + r.height;
    const Color32 c = GraphicColor32(m_Color);
    // Needed because the helper is shared; without it the quad would be appended to the previous
    // graphic's vertices.
    vertexHelper->Clear();
    vertexHelper->AddVertex(Vector3{left, bottom, 0.0f}, c, Vector2{0.0f, 0.0f});
    vertexHelper->AddVertex(Vector3{left, top, 0.0f}, c, Vector2{0.0f, 1.0f});
    vertexHelper->AddVertex(Vector3{right, top, 0.0f}, c, Vector2{1.0f, 1.0f});
    vertexHelper->AddVertex(Vector3{right, bottom, 0.0f}, c, Vector2{1.0f, 0.0f});
    // The vertices run bottom left, top left, top right, bottom right. The two triangles share the
    // diagonal from 0 to 2 and wind the same way.
    vertexHelper->AddTriangle(0, 1, 2);
    vertexHelper->AddTriangle(2, 3, 0);
}

// Builds the geometry in the shared helper and copies it into the mesh, so both generation paths
// get their quad from the same code.
void Graphic::OnPopulateMesh(Mesh* mesh)
{
    VertexHelper* helper = GetSharedVertexHelper();
    OnPopulateMesh(helper);
    helper->WriteToMesh(mesh);
}

// ---- Hit testing ----

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera)
{
    if (!get_isActiveAndEnabled())
        return false;
    PooledList<Component*> components;
    bool ignoreParents = false;
    // Walks from this object up to the root. The hit counts when no group or filter on the way
    // rejects the point.
    for (Transform* t = get_transform(); Object::op_Implicit(t); t = t->get_parentInternal())
    {
        t->GetComponents<Component>(components.get());
        for (int32_t i = 0; i < components->GetCount(); ++i)
        {
            Component* component = components->Get(i);
            if (auto* group = Runtime::As<CanvasGroup>(component))
            {
                // A group nearer to the graphic has cut off its parents, so groups from here on
                // have no say. Other filters further up are still asked.
                if (ignoreParents)
                    continue;
                // The flag is set before this group's own test, so a group that ignores its
                // parents can still reject the point itself.
                ignoreParents = group->get_ignoreParentGroups();
                if (!group->IsRaycastLocationValid(screenPoint, eventCamera))
                    return false;
                // Groups are finished here and do not reach the filter test below, which would
                // otherwise ask them a second time or undo the skipping.
                continue;
            }
            auto* filter = InterfaceOf<ICanvasRaycastFilter>(component);
            if (filter != nullptr && !filter->IsRaycastLocationValid(screenPoint, eventCamera))
                return false;
        }
    }
    return true;
}

// ---- Life cycle ----

void Graphic::OnEnable()
{
    // The canvas is looked up first because it may have changed while the graphic was disabled,
    // and the registration must go under the current one. Marking dirty comes last and makes up
    // for changes ignored in the meantime.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    if (!Object::op_Implicit(s_WhiteTexture))
        s_WhiteTexture = Texture2D::get_whiteTexture();
    SetAllDirty();
}

void Graphic::OnDisable()
{
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    // Takes the graphic out of the rebuild queue, so a change made just before disabling does not
    // lead to a Rebuild afterwards.
    CanvasUpdateRegistry::UnregisterFromRebuild(this);
    CanvasRenderer* renderer = get_canvasRenderer();
    if (Object::op_Implicit(renderer))
        renderer->Clear();
    // Requested directly because SetLayoutDirty does nothing for an inactive graphic, while the
    // surrounding layout still has to close the gap.
    LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
}

void Graphic::OnRectTransformDimensionsChange()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    SetVerticesDirty();
    // During a layout pass the size change comes from the layout itself, and marking it again
    // would queue another pass. The vertices depend on the size and are marked in either case.
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        SetLayoutDirty();
}

void Graphic::OnBeforeTransformParentChanged()
{
    // Must happen while the old canvas is still cached, since OnTransformParentChanged replaces it
    // and registers the graphic under the new one.
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
}

void Graphic::OnTransformParentChanged()
{
    if (!IsActive())
        return;
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    SetAllDirty();
}

void Graphic::OnDidApplyAnimationProperties()
{
    // Animation writes the fields without going through the setters, so there is no telling what
    // changed and everything is marked.
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged()
{
    // Saved before CacheCanvas overwrites it, as the graphic has to be removed from the canvas it
    // was registered under. If the canvas is the same, the registration is left alone.
    Canvas* old = m_Canvas;
    CacheCanvas();
    if (Object::op_Inequality(old, m_Canvas))
    {
        GraphicRegistry::UnregisterGraphicForCanvas(old, this);
        GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    }
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
{
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

// Fades the color held by the canvas renderer. The graphic's own color stays unchanged and no
// vertices are rebuilt. Without a live renderer or any channel to change, it returns without
// starting a tween.
void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    CanvasRenderer* renderer = get_canvasRenderer();
    if (!Object::op_Implicit(renderer) || (!useRGB && !useAlpha))
        return;
    const Color current = renderer->GetColor();
    // Compares all four channels, including those the fade will not touch.
    if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b &&
        current.a == targetColor.a)
        return;
    // Both channel groups are the default. Alpha excluded gives RgbOnly, RGB excluded gives
    // AlphaOnly, and the case with neither has already returned.
    ColorTweenChannels channels = ColorTweenChannels::All;
    if (!useAlpha)
        channels = ColorTweenChannels::RgbOnly;
    else if (!useRGB)
        channels = ColorTweenChannels::AlphaOnly;
    ColorTweenInfo info{};
    info.m_Duration = duration;
    info.m_StartColor = current;
    info.m_TargetColor = targetColor;
    info.m_TweenMode = channels;
    info.m_IgnoreTimeScale = ignoreTimeScale;
    // The callback is bound to the renderer, so each color the tween produces goes straight to its
    // SetColor.
    info.AddOnChangedCallback(static_cast<Events::EngineAction1<Color>*>(System::Delegate::Of<&CanvasRenderer::SetColor>(
        Runtime::ClassOf<Events::EngineAction1<Color>>(), renderer)));
    m_ColorTweenRunner->StartTween(info);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // Only the alpha of the color built here takes part in the fade, as RGB is switched off by the
    // last argument.
    CrossFadeColor(CreateColorFromAlpha(alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::RegisterClass(Runtime::ClassBuilder<Graphic>& builder)
{
    // Material, color and raycast target are marked for storage, the material also under its
    // former name. The fields from m_RectTransform on are registered without that mark, as they
    // are caches, flags and callbacks of the running object.
    builder.Field("m_Material", &Graphic::m_Material)
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_Mat")))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_Color", &Graphic::m_Color).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_RaycastTarget", &Graphic::m_RaycastTarget).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_RectTransform", &Graphic::m_RectTransform);
    builder.Field("m_CanvasRenderer", &Graphic::m_CanvasRenderer);
    builder.Field("m_Canvas", &Graphic::m_Canvas);
    builder.Field("m_VertsDirty", &Graphic::m_VertsDirty);
    builder.Field("m_MaterialDirty", &Graphic::m_MaterialDirty);
    builder.Field("m_OnDirtyLayoutCallback", &Graphic::m_OnDirtyLayoutCallback);
    builder.Field("m_OnDirtyVertsCallback", &Graphic::m_OnDirtyVertsCallback);
    builder.Field("m_OnDirtyMaterialCallback", &Graphic::m_OnDirtyMaterialCallback);
    builder.Field("m_ColorTweenRunner", &Graphic::m_ColorTweenRunner);
    builder.Field("m_UseLegacyMeshGeneration", &Graphic::m_UseLegacyMeshGeneration);
    builder.Implements<ICanvasRebuildTarget>();
}
} // namespace NuvraEngine::UI
