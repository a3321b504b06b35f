/*
 * Carries the script-side canvas, group and renderer members to the engine through a table of
 * typed call objects, each identified by a full managed signature. The wrappers convert between
 * the C++ types and what the calls carry: a bool travels as int32_t, a RenderMode as its number,
 * and a colour or rectangle being set as a pointer. The pre-render event keeps its subscribers
 * here, in one static delegate slot that the subscribe, unsubscribe and send methods share. The
 * registration function at the end puts the classes into the engine image and does its work on the
 * first entry alone.
 */
#include "engine/scripting/api/graphics/Canvas.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Display.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/MetadataRegistry.h"

namespace NuvraEngine
{
namespace
{
using Events::EngineAction;
using Obj = System::Object*;

// The string names the type, method and parameter types, while the template argument gives the C++
// signature used at the call. The compiler cannot compare the two, so they have to change
// together. For instance methods the object is an explicit first argument in C++ that the string
// does not list.
InternalCall<int32_t(Canvas*)> s_UiGetRenderMode{"NuvraEngine.Canvas::get_renderMode()"};
InternalCall<void(Canvas*, int32_t)> s_UiSetRenderMode{"NuvraEngine.Canvas::set_renderMode(NuvraEngine.RenderMode)"};
// Booleans cross as int32_t, so the wrappers test a result with `!= 0` and pass exactly 1 or 0.
InternalCall<int32_t(Canvas*)> s_UiGetIsRootCanvas{"NuvraEngine.Canvas::get_isRootCanvas()"};
InternalCall<Camera*(Canvas*)> s_UiGetWorldCamera{"NuvraEngine.Canvas::get_worldCamera()"};
InternalCall<void(Canvas*, Camera*)> s_UiSetWorldCamera{"NuvraEngine.Canvas::set_worldCamera(NuvraEngine.Camera)"};
InternalCall<float(Canvas*)> s_UiGetScaleFactor{"NuvraEngine.Canvas::get_scaleFactor()"};
InternalCall<void(Canvas*, float)> s_UiSetScaleFactor{"NuvraEngine.Canvas::set_scaleFactor(System.Single)"};
InternalCall<float(Canvas*)> s_UiGetReferencePixelsPerUnit{"NuvraEngine.Canvas::get_referencePixelsPerUnit()"};
InternalCall<void(Canvas*, float)> s_UiSetReferencePixelsPerUnit{
    "NuvraEngine.Canvas::set_referencePixelsPerUnit(System.Single)"};
InternalCall<int32_t(Canvas*)> s_UiGetPixelPerfect{"NuvraEngine.Canvas::get_pixelPerfect()"};
InternalCall<void(Canvas*, int32_t)> s_UiSetPixelPerfect{"NuvraEngine.Canvas::set_pixelPerfect(System.Boolean)"};
InternalCall<void(Canvas*, float)> s_UiSetPlaneDistance{"NuvraEngine.Canvas::set_planeDistance(System.Single)"};
InternalCall<int32_t(Canvas*)> s_UiGetRenderOrder{"NuvraEngine.Canvas::get_renderOrder()"};
InternalCall<int32_t(Canvas*)> s_UiGetOverrideSorting{"NuvraEngine.Canvas::get_overrideSorting()"};
InternalCall<void(Canvas*, int32_t)> s_UiSetOverrideSorting{"NuvraEngine.Canvas::set_overrideSorting(System.Boolean)"};
InternalCall<int32_t(Canvas*)> s_UiGetSortingOrder{"NuvraEngine.Canvas::get_sortingOrder()"};
InternalCall<void(Canvas*, int32_t)> s_UiSetSortingOrder{"NuvraEngine.Canvas::set_sortingOrder(System.Int32)"};
InternalCall<int32_t(Canvas*)> s_UiGetSortingLayerID{"NuvraEngine.Canvas::get_sortingLayerID()"};
InternalCall<void(Canvas*, int32_t)> s_UiSetSortingLayerID{"NuvraEngine.Canvas::set_sortingLayerID(System.Int32)"};
// Static on the managed side, so no object argument is passed.
InternalCall<Material*()> s_UiGetDefaultCanvasMaterial{"NuvraEngine.Canvas::GetDefaultCanvasMaterial()"};

InternalCall<float(CanvasGroup*)> s_UiGetAlpha{"NuvraEngine.CanvasGroup::get_alpha()"};
InternalCall<void(CanvasGroup*, float)> s_UiSetAlpha{"NuvraEngine.CanvasGroup::set_alpha(System.Single)"};
InternalCall<int32_t(CanvasGroup*)> s_UiGetInteractable{"NuvraEngine.CanvasGroup::get_interactable()"};
InternalCall<int32_t(CanvasGroup*)> s_UiGetBlocksRaycasts{"NuvraEngine.CanvasGroup::get_blocksRaycasts()"};
InternalCall<int32_t(CanvasGroup*)> s_UiGetIgnoreParentGroups{"NuvraEngine.CanvasGroup::get_ignoreParentGroups()"};

// The colour goes by address, matching `Color&` in the name. The INTERNAL_CALL_ forms also list
// the renderer itself as a parameter, unlike the instance forms around them. `GetColor` takes the
// other route and returns its colour by value.
InternalCall<void(CanvasRenderer*, Color*)> s_UiSetColor{
    "NuvraEngine.CanvasRenderer::INTERNAL_CALL_SetColor(NuvraEngine.CanvasRenderer,NuvraEngine.Color&)"};
InternalCall<Color(CanvasRenderer*)> s_UiGetColor{"NuvraEngine.CanvasRenderer::GetColor()"};
InternalCall<void(CanvasRenderer*, Rect*)> s_UiEnableRectClipping{
    "NuvraEngine.CanvasRenderer::INTERNAL_CALL_EnableRectClipping(NuvraEngine.CanvasRenderer,NuvraEngine.Rect&)"};
InternalCall<void(CanvasRenderer*)> s_UiDisableRectClipping{"NuvraEngine.CanvasRenderer::DisableRectClipping()"};
InternalCall<void(CanvasRenderer*, int32_t)> s_UiSetHasPopInstruction{
    "NuvraEngine.CanvasRenderer::set_hasPopInstruction(System.Boolean)"};
InternalCall<int32_t(CanvasRenderer*)> s_UiGetMaterialCount{"NuvraEngine.CanvasRenderer::get_materialCount()"};
InternalCall<void(CanvasRenderer*, int32_t)> s_UiSetMaterialCount{
    "NuvraEngine.CanvasRenderer::set_materialCount(System.Int32)"};
InternalCall<void(CanvasRenderer*, Material*, int32_t)> s_UiSetMaterial{
    "NuvraEngine.CanvasRenderer::SetMaterial(NuvraEngine.Material,System.Int32)"};
InternalCall<void(CanvasRenderer*, int32_t)> s_UiSetPopMaterialCount{
    "NuvraEngine.CanvasRenderer::set_popMaterialCount(System.Int32)"};
InternalCall<void(CanvasRenderer*, Material*, int32_t)> s_UiSetPopMaterial{
    "NuvraEngine.CanvasRenderer::SetPopMaterial(NuvraEngine.Material,System.Int32)"};
InternalCall<void(CanvasRenderer*, Texture*)> s_UiSetTexture{"NuvraEngine.CanvasRenderer::SetTexture(NuvraEngine.Texture)"};
InternalCall<void(CanvasRenderer*, Mesh*)> s_UiSetMesh{"NuvraEngine.CanvasRenderer::SetMesh(NuvraEngine.Mesh)"};
InternalCall<void(CanvasRenderer*)> s_UiClear{"NuvraEngine.CanvasRenderer::Clear()"};
// The streams are typed only as System.Object, so neither the compiler nor the signature notices
// two swapped lists; keep the argument order the same here, in the wrappers and in the header.
InternalCall<void(Obj, Obj, Obj, Obj, Obj, Obj, Obj)> s_UiSplitStreams{
    "NuvraEngine.CanvasRenderer::SplitUIVertexStreamsInternal(System.Object,System.Object,System.Object,System.Object,"
    "System.Object,System.Object,System.Object)"};
// Indices have a call of their own, which lets the seven-argument split leave them out.
InternalCall<void(Obj, Obj)> s_UiSplitIndices{
    "NuvraEngine.CanvasRenderer::SplitIndiciesStreamsInternal(System.Object,System.Object)"};
InternalCall<void(Obj, Obj, Obj, Obj, Obj, Obj, Obj, Obj)> s_UiCreateStream{
    "NuvraEngine.CanvasRenderer::CreateUIVertexStreamInternal(System.Object,System.Object,System.Object,System.Object,"
    "System.Object,System.Object,System.Object,System.Object)"};
InternalCall<int32_t(CanvasRenderer*)> s_UiGetCull{"NuvraEngine.CanvasRenderer::get_cull()"};
InternalCall<void(CanvasRenderer*, int32_t)> s_UiSetCull{"NuvraEngine.CanvasRenderer::set_cull(System.Boolean)"};
InternalCall<int32_t(CanvasRenderer*)> s_UiGetAbsoluteDepth{"NuvraEngine.CanvasRenderer::get_absoluteDepth()"};
InternalCall<int32_t(CanvasRenderer*)> s_UiGetHasMoved{"NuvraEngine.CanvasRenderer::get_hasMoved()"};

// Null while nobody is subscribed. The event is static, so this one slot serves all canvases.
EngineAction* s_UiWillRenderCanvases = nullptr;
} // namespace

// The cast is unchecked in both directions: ScreenSpaceCamera is sent as 1, and a number outside
// 0..2 would come back as a RenderMode with no named value.
RenderMode Canvas::get_renderMode() { return RenderMode(s_UiGetRenderMode(this)); }
void Canvas::set_renderMode(RenderMode mode) { s_UiSetRenderMode(this, int32_t(mode)); }
bool Canvas::get_isRootCanvas() { return s_UiGetIsRootCanvas(this) != 0; }
Camera* Canvas::get_worldCamera() { return s_UiGetWorldCamera(this); }
void Canvas::set_worldCamera(Camera* camera) { s_UiSetWorldCamera(this, camera); }
float Canvas::get_scaleFactor() { return s_UiGetScaleFactor(this); }
void Canvas::set_scaleFactor(float value) { s_UiSetScaleFactor(this, value); }
float Canvas::get_referencePixelsPerUnit() { return s_UiGetReferencePixelsPerUnit(this); }
void Canvas::set_referencePixelsPerUnit(float value) { s_UiSetReferencePixelsPerUnit(this, value); }
bool Canvas::get_pixelPerfect() { return s_UiGetPixelPerfect(this) != 0; }
void Canvas::set_pixelPerfect(bool value) { s_UiSetPixelPerfect(this, value ? 1 : 0); }
void Canvas::set_planeDistance(float value) { s_UiSetPlaneDistance(this, value); }
int32_t Canvas::get_renderOrder() { return s_UiGetRenderOrder(this); }
bool Canvas::get_overrideSorting() { return s_UiGetOverrideSorting(this) != 0; }
void Canvas::set_overrideSorting(bool value) { s_UiSetOverrideSorting(this, value ? 1 : 0); }
int32_t Canvas::get_sortingOrder() { return s_UiGetSortingOrder(this); }
void Canvas::set_sortingOrder(int32_t value) { s_UiSetSortingOrder(this, value); }
int32_t Canvas::get_sortingLayerID() { return s_UiGetSortingLayerID(this); }
void Canvas::set_sortingLayerID(int32_t value) { s_UiSetSortingLayerID(this, value); }
Material* Canvas::GetDefaultCanvasMaterial() { return s_UiGetDefaultCanvasMaterial(); }

// Combine leaves the existing delegates untouched and returns one that runs the old handlers and
// then the new one, so the result must be stored back. The first subscription combines with null
// and yields the handler itself; adding the same handler twice makes it run twice per send. The
// cast is needed because Combine returns the base Delegate type.
void Canvas::add_willRenderCanvases(EngineAction* handler)
{
    s_UiWillRenderCanvases = static_cast<EngineAction*>(CastChecked(
        System::Delegate::Combine(s_UiWillRenderCanvases, handler), Runtime::ClassOf<EngineAction>()));
}

// Takes out one matching subscription, the latest, so a handler added twice must be removed twice.
// A handler that is not subscribed leaves the list as it was. Removing the last one yields null,
// the state that `SendWillRenderCanvases` tests for.
void Canvas::remove_willRenderCanvases(EngineAction* handler)
{
    s_UiWillRenderCanvases = static_cast<EngineAction*>(CastChecked(
        System::Delegate::Remove(s_UiWillRenderCanvases, handler), Runtime::ClassOf<EngineAction>()));
}

// Runs the handlers in the order they subscribed. Delegates are immutable, so a handler that
// subscribes or unsubscribes during the call changes the slot for the next send, not the list now
// running. `ForceUpdateCanvases` also comes through here, so handlers must cope with running more
// than once in a frame.
void Canvas::SendWillRenderCanvases()
{
    if (s_UiWillRenderCanvases != nullptr)
        s_UiWillRenderCanvases->Invoke();
}

void Canvas::RegisterClass(Runtime::ClassBuilder<Canvas>& builder)
{
    // Bound by name for the engine's per-frame call, so renaming the C++ method must leave this
    // string alone.
    builder.Method<&Canvas::SendWillRenderCanvases>("SendWillRenderCanvases");
}

float CanvasGroup::get_alpha() { return s_UiGetAlpha(this); }
void CanvasGroup::set_alpha(float value) { s_UiSetAlpha(this, value); }
bool CanvasGroup::get_interactable() { return s_UiGetInteractable(this) != 0; }
bool CanvasGroup::get_blocksRaycasts() { return s_UiGetBlocksRaycasts(this) != 0; }
bool CanvasGroup::get_ignoreParentGroups() { return s_UiGetIgnoreParentGroups(this) != 0; }
// The parameters stay unnamed because the answer does not depend on them; the group's alpha and
// interactable state play no part either.
bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) { return get_blocksRaycasts(); }

// No field or method of this class is bound by name, in contrast to Canvas.
void CanvasGroup::RegisterClass(Runtime::ClassBuilder<CanvasGroup>&) {}

// `color` is this function's own copy, so the address handed over is valid only until the call
// returns. The same holds for `rect` in `EnableRectClipping`.
void CanvasRenderer::SetColor(Color color) { s_UiSetColor(this, &color); }
Color CanvasRenderer::GetColor() { return s_UiGetColor(this); }
void CanvasRenderer::EnableRectClipping(Rect rect) { s_UiEnableRectClipping(this, &rect); }
void CanvasRenderer::DisableRectClipping() { s_UiDisableRectClipping(this); }
void CanvasRenderer::set_hasPopInstruction(bool value) { s_UiSetHasPopInstruction(this, value ? 1 : 0); }
int32_t CanvasRenderer::get_materialCount() { return s_UiGetMaterialCount(this); }
void CanvasRenderer::set_materialCount(int32_t value) { s_UiSetMaterialCount(this, value); }
void CanvasRenderer::SetMaterial(Material* material, int32_t index) { s_UiSetMaterial(this, material, index); }

void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    const int32_t count = get_materialCount();
    // Slot 0 has to exist before it is filled, so the count is raised to at least one; a larger
    // count is kept. A count of 0 becomes 1, and 3 stays 3, with slots 1 and 2 not written here.
    set_materialCount(count > 1 ? count : 1);
    // The literal 0 matches the int32_t overload exactly, which beats its conversion to a null
    // Texture pointer, so this does not call itself.
    SetMaterial(material, 0);
    SetTexture(texture);
}

void CanvasRenderer::set_popMaterialCount(int32_t value) { s_UiSetPopMaterialCount(this, value); }
void CanvasRenderer::SetPopMaterial(Material* material, int32_t index) { s_UiSetPopMaterial(this, material, index); }
void CanvasRenderer::SetTexture(Texture* texture) { s_UiSetTexture(this, texture); }
void CanvasRenderer::SetMesh(Mesh* mesh) { s_UiSetMesh(this, mesh); }
void CanvasRenderer::Clear() { s_UiClear(this); }
bool CanvasRenderer::get_cull() { return s_UiGetCull(this) != 0; }
void CanvasRenderer::set_cull(bool value) { s_UiSetCull(this, value ? 1 : 0); }
int32_t CanvasRenderer::get_absoluteDepth() { return s_UiGetAbsoluteDepth(this); }
bool CanvasRenderer::get_hasMoved() { return s_UiGetHasMoved(this) != 0; }

// Splits in two calls that are given the same `vertices`: first the attribute streams, then the
// indices.
void CanvasRenderer::SplitUIVertexStreams(Obj vertices, Obj positions, Obj colors, Obj uv0s, Obj uv1s, Obj normals,
                                          Obj tangents, Obj indices)
{
    s_UiSplitStreams(vertices, positions, colors, uv0s, uv1s, normals, tangents);
    s_UiSplitIndices(vertices, indices);
}

// For callers with no index list: the attribute call alone is made.
void CanvasRenderer::SplitUIVertexStreams(Obj vertices, Obj positions, Obj colors, Obj uv0s, Obj uv1s, Obj normals,
                                          Obj tangents)
{
    s_UiSplitStreams(vertices, positions, colors, uv0s, uv1s, normals, tangents);
}

// The opposite direction to the splits; here the indices travel in the same call as the
// attributes.
void CanvasRenderer::CreateUIVertexStream(Obj vertices, Obj positions, Obj colors, Obj uv0s, Obj uv1s, Obj normals,
                                          Obj tangents, Obj indices)
{
    s_UiCreateStream(vertices, positions, colors, uv0s, uv1s, normals, tangents, indices);
}

void CanvasRenderer::RegisterClass(Runtime::ClassBuilder<CanvasRenderer>&) {}

// Each string is the field's managed name and each member pointer ties it to the C++ layout, so
// the two must stay paired when a field is added or renamed.
void UIVertex::RegisterClass(Runtime::ClassBuilder<UIVertex>& builder)
{
    builder.Field("position", &UIVertex::position, Runtime::kFieldPublic);
    builder.Field("normal", &UIVertex::normal, Runtime::kFieldPublic);
    builder.Field("color", &UIVertex::color, Runtime::kFieldPublic);
    builder.Field("uv0", &UIVertex::uv0, Runtime::kFieldPublic);
    builder.Field("uv1", &UIVertex::uv1, Runtime::kFieldPublic);
    builder.Field("tangent", &UIVertex::tangent, Runtime::kFieldPublic);
}
} // namespace NuvraEngine

void RegisterNuvraEngineCanvasClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Canvas stands for the whole set: once it is found, nothing below runs again. That is why
    // UIVertex needs no test of its own.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Canvas") != nullptr)
        return;
    Runtime::RegisterValueType<UIVertex>(engine, "NuvraEngine", "UIVertex");
    // BoneWeight and Mesh are tested one by one because they can already be in the image when
    // Canvas is not; registering them again is then skipped.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "BoneWeight") == nullptr)
        Runtime::RegisterValueType<BoneWeight>(engine, "NuvraEngine", "BoneWeight");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Mesh") == nullptr)
        Runtime::RegisterClass<NuvraEngine::Mesh, Object>(engine, "NuvraEngine", "Mesh");
    // Needs no test, as the camera registration is itself idempotent.
    RegisterNuvraEngineCameraClasses();
    RegisterNuvraEngineDisplayClasses();
    Runtime::RegisterClass<Canvas, Behaviour>(engine, "NuvraEngine", "Canvas");
    Runtime::RegisterClass<CanvasGroup, Behaviour>(engine, "NuvraEngine", "CanvasGroup");
    Runtime::RegisterClass<CanvasRenderer, Component>(engine, "NuvraEngine", "CanvasRenderer");
    Runtime::RegisterClass<RectTransformUtility>(engine, "NuvraEngine", "RectTransformUtility");
}
