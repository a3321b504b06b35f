/*
 * Gives scripts their entry points into canvases, canvas groups, canvas renderers, cameras and
 * meshes: free functions that turn a script wrapper into its engine object, convert the arguments
 * and call through. `RegisterCanvasInternalCalls` lists them under their script names and has to
 * run before a script makes one of these calls. Receivers go through `Self`, which raises on a
 * null or destroyed wrapper, while object arguments go through `NativeOf` or `IDOf` and arrive as
 * null or 0. Small structs are converted field by field; mesh and vertex streams travel in script
 * arrays and lists. The state kept between calls is the main camera's cache, checked against a
 * generation number.
 */
#include "engine/ui/canvas/CanvasBindings.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/MainCameraGeneration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/canvas/CanvasRenderer.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/canvas/ReapplyDrivenPropertiesHook.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using System::Collections::Generic::List;

// Follows the wrapper's cached pointer to the engine object. Null comes back both for a null
// wrapper and for one whose cached pointer is null, so callers cannot tell the two apart. The
// casts are static: nothing checks at run time that the object is a `T`, so the caller must name
// the type that belongs to the wrapper's script class (`RectOf` shows the checked form).
template <class T>
T* NativeOf(const NuvraEngine::Object* wrapper)
{
    return wrapper == nullptr ? nullptr : static_cast<T*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}

// The receiver rule: a null or destroyed wrapper raises NullReferenceException first.
template <class T>
T& Self(const NuvraEngine::Object* wrapper)
{
    T* native = NativeOf<T>(wrapper);
    // The raise must not come back here, because the next statement dereferences the pointer.
    // Callers rely on that too: they use the reference without a test of their own.
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *native;
}

// For setters that take an object by instance ID instead of by pointer. A null or destroyed
// wrapper gives 0, so clearing a camera or a material from a script is a call with ID 0 and not an
// exception.
int32_t IDOf(const NuvraEngine::Object* wrapper)
{
    Nuvra::Object* native = NativeOf<Nuvra::Object>(wrapper);
    return native != nullptr ? native->GetInstanceID() : 0;
}

// Canvas, group and renderer flags cross to scripts as `int32_t`, exactly 0 or 1 on the way out.
// On the way in the setters test `!= 0`, so another non-zero value such as 2 also counts as true.
int32_t Bool(bool value)
{
    return value ? 1 : 0;
}

// ---- Canvas ----
int32_t CanvasGetRenderMode(NuvraEngine::Canvas* self) { return Self<UI::Canvas>(self).GetRenderMode(); }
void CanvasSetRenderMode(NuvraEngine::Canvas* self, int32_t mode) { Self<UI::Canvas>(self).SetRenderMode(mode); }
int32_t CanvasGetIsRootCanvas(NuvraEngine::Canvas* self) { return Bool(Self<UI::Canvas>(self).IsRootCanvas()); }
NuvraEngine::Camera* CanvasGetWorldCamera(NuvraEngine::Canvas* self)
{
    return reinterpret_cast<NuvraEngine::Camera*>(Scripting::WrapperForObject(Self<UI::Canvas>(self).GetCamera()));
}
// Only the receiver can raise here. A null camera is a valid argument and reaches the canvas as ID
// 0.
void CanvasSetWorldCamera(NuvraEngine::Canvas* self, NuvraEngine::Camera* camera) { Self<UI::Canvas>(self).SetCamera(IDOf(camera)); }
float CanvasGetScaleFactor(NuvraEngine::Canvas* self) { return Self<UI::Canvas>(self).GetScaleFactor(); }
void CanvasSetScaleFactor(NuvraEngine::Canvas* self, float value) { Self<UI::Canvas>(self).SetScaleFactor(value); }
float CanvasGetReferencePixelsPerUnit(NuvraEngine::Canvas* self) { return Self<UI::Canvas>(self).GetReferencePixelsPerUnit(); }
void CanvasSetReferencePixelsPerUnit(NuvraEngine::Canvas* self, float value)
{
    Self<UI::Canvas>(self).SetReferencePixelsPerUnit(value);
}
int32_t CanvasGetPixelPerfect(NuvraEngine::Canvas* self) { return Bool(Self<UI::Canvas>(self).GetPixelPerfect()); }
void CanvasSetPixelPerfect(NuvraEngine::Canvas* self, int32_t value) { Self<UI::Canvas>(self).SetPixelPerfect(value != 0); }
void CanvasSetPlaneDistance(NuvraEngine::Canvas* self, float value) { Self<UI::Canvas>(self).SetPlaneDistance(value); }
int32_t CanvasGetRenderOrder(NuvraEngine::Canvas* self) { return Self<UI::Canvas>(self).GetRenderOrder(); }
int32_t CanvasGetOverrideSorting(NuvraEngine::Canvas* self) { return Bool(Self<UI::Canvas>(self).GetOverrideSorting()); }
void CanvasSetOverrideSorting(NuvraEngine::Canvas* self, int32_t value) { Self<UI::Canvas>(self).SetOverrideSorting(value != 0); }
int32_t CanvasGetSortingOrder(NuvraEngine::Canvas* self) { return Self<UI::Canvas>(self).GetSortingOrder(); }
void CanvasSetSortingOrder(NuvraEngine::Canvas* self, int32_t value) { Self<UI::Canvas>(self).SetSortingOrder(value); }
int32_t CanvasGetSortingLayerID(NuvraEngine::Canvas* self) { return Self<UI::Canvas>(self).GetSortingLayerID(); }
void CanvasSetSortingLayerID(NuvraEngine::Canvas* self, int32_t value) { Self<UI::Canvas>(self).SetSortingLayerID(value); }
NuvraEngine::Material* CanvasGetDefaultCanvasMaterial()
{
    // A static script method, so there is no receiver to check.
    return reinterpret_cast<NuvraEngine::Material*>(Scripting::WrapperForObject(UI::Canvas::GetDefaultCanvasMaterial()));
}

// ---- CanvasGroup ----
float GroupGetAlpha(NuvraEngine::CanvasGroup* self) { return Self<UI::CanvasGroup>(self).GetAlpha(); }
void GroupSetAlpha(NuvraEngine::CanvasGroup* self, float value) { Self<UI::CanvasGroup>(self).SetAlpha(value); }
int32_t GroupGetInteractable(NuvraEngine::CanvasGroup* self) { return Bool(Self<UI::CanvasGroup>(self).GetInteractable()); }
int32_t GroupGetBlocksRaycasts(NuvraEngine::CanvasGroup* self) { return Bool(Self<UI::CanvasGroup>(self).GetBlocksRaycasts()); }
int32_t GroupGetIgnoreParentGroups(NuvraEngine::CanvasGroup* self)
{
    return Bool(Self<UI::CanvasGroup>(self).GetIgnoreParentGroups());
}

// ---- CanvasRenderer ----
UI::CanvasRenderer& RendererOf(NuvraEngine::CanvasRenderer* self)
{
    return Self<UI::CanvasRenderer>(self);
}
void RendererSetColor(NuvraEngine::CanvasRenderer* self, NuvraEngine::Color* color)
{
    // The receiver is resolved in a statement of its own, before the colour is read, so that a
    // null receiver raises first whatever the arguments are. The renderer setters below with
    // object or struct arguments keep the same order.
    UI::CanvasRenderer& renderer = RendererOf(self);
    renderer.SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}
NuvraEngine::Color RendererGetColor(NuvraEngine::CanvasRenderer* self)
{
    // The reference leads into the renderer's own colour; the return below copies its four
    // channels, so the script's value does not follow later changes.
    const ColorRGBAf& c = RendererOf(self).GetColor();
    return NuvraEngine::Color{c.r, c.g, c.b, c.a};
}
void RendererEnableRectClipping(NuvraEngine::CanvasRenderer* self, NuvraEngine::Rect* rect)
{
    UI::CanvasRenderer& renderer = RendererOf(self);
    // The four floats are x, y, width and height, in that order, not a minimum and a maximum
    // corner. The array is local, so its contents can be read only during the call.
    const float r[4] = {rect->x, rect->y, rect->width, rect->height};
    renderer.EnableRectClipping(r);
}
void RendererDisableRectClipping(NuvraEngine::CanvasRenderer* self) { RendererOf(self).DisableRectClipping(); }
void RendererSetHasPopInstruction(NuvraEngine::CanvasRenderer* self, int32_t value)
{
    RendererOf(self).SetHasPopInstruction(value != 0);
}
int32_t RendererGetMaterialCount(NuvraEngine::CanvasRenderer* self) { return RendererOf(self).GetMaterialCount(); }
void RendererSetMaterialCount(NuvraEngine::CanvasRenderer* self, int32_t value) { RendererOf(self).SetMaterialCount(value); }
void RendererSetMaterial(NuvraEngine::CanvasRenderer* self, NuvraEngine::Material* material, int32_t index)
{
    UI::CanvasRenderer& renderer = RendererOf(self);
    // Materials go to the renderer by instance ID, so a null or destroyed material becomes 0 at
    // this index. Textures and meshes below go as pointers, with null for none.
    renderer.SetMaterial(IDOf(material), index);
}
void RendererSetPopMaterialCount(NuvraEngine::CanvasRenderer* self, int32_t value) { RendererOf(self).SetPopMaterialCount(value); }
void RendererSetPopMaterial(NuvraEngine::CanvasRenderer* self, NuvraEngine::Material* material, int32_t index)
{
    UI::CanvasRenderer& renderer = RendererOf(self);
    renderer.SetPopMaterial(IDOf(material), index);
}
void RendererSetTexture(NuvraEngine::CanvasRenderer* self, NuvraEngine::Texture* texture)
{
    UI::CanvasRenderer& renderer = RendererOf(self);
    renderer.SetTexture(NativeOf<Nuvra::Texture>(texture));
}
void RendererSetMesh(NuvraEngine::CanvasRenderer* self, NuvraEngine::Mesh* mesh)
{
    UI::CanvasRenderer& renderer = RendererOf(self);
    renderer.SetMesh(NativeOf<::Mesh>(mesh));
}
void RendererClear(NuvraEngine::CanvasRenderer* self) { RendererOf(self).Clear(); }
int32_t RendererGetCull(NuvraEngine::CanvasRenderer* self) { return Bool(RendererOf(self).GetCull()); }
void RendererSetCull(NuvraEngine::CanvasRenderer* self, int32_t value) { RendererOf(self).SetCull(value != 0); }
int32_t RendererGetAbsoluteDepth(NuvraEngine::CanvasRenderer* self) { return RendererOf(self).GetAbsoluteDepth(); }
int32_t RendererGetHasMoved(NuvraEngine::CanvasRenderer* self) { return Bool(RendererOf(self).HasMoved()); }

// ---- RectTransformUtility (null objects pass on as none) ----
UI::RectTransform* RectOf(NuvraEngine::RectTransform* wrapper)
{
    Nuvra::Transform* transform = NativeOf<Nuvra::Transform>(wrapper);
    // The class ID is compared for equality before the downcast, since `NativeOf` only vouches for
    // a transform if the wrapper is right. A plain transform therefore yields null, the same as a
    // null wrapper. The null test has to come first because the class ID is read from the object.
    return transform != nullptr && transform->GetClassID() == UI::RectTransform::kClassID
               ? static_cast<UI::RectTransform*>(transform)
               : nullptr;
}
int32_t UtilityRectangleContainsScreenPoint(NuvraEngine::RectTransform* rect, NuvraEngine::Vector2* point,
                                            NuvraEngine::Camera* camera)
{
    // A null or destroyed rectangle or camera goes on as a null pointer instead of raising; there
    // is no receiver in these utility calls, so `Self` has no place here.
    return Bool(UI::RectangleContainsScreenPoint(RectOf(rect), Vector2f(point->x, point->y),
                                                 NativeOf<Nuvra::Camera>(camera)));
}
void UtilityPixelAdjustPoint(NuvraEngine::Vector2* point, NuvraEngine::Transform* element, NuvraEngine::Canvas* canvas,
                             NuvraEngine::Vector2* result)
{
    // The point is copied into a `Vector2f` and the result is written only after the call returns,
    // so `point` and `result` may be the same script variable.
    const Vector2f adjusted = UI::PixelAdjustPoint(Vector2f(point->x, point->y), NativeOf<Nuvra::Transform>(element),
                                                   NativeOf<UI::Canvas>(canvas));
    *result = NuvraEngine::Vector2{adjusted.x, adjusted.y};
}
NuvraEngine::Rect UtilityPixelAdjustRect(NuvraEngine::RectTransform* rect, NuvraEngine::Canvas* canvas)
{
    const Rectf r = UI::PixelAdjustRect(RectOf(rect), NativeOf<UI::Canvas>(canvas));
    return NuvraEngine::Rect{r.x, r.y, r.width, r.height};
}

// ---- Camera ----
// The active game objects tagged "MainCamera" in the tagged list's order: the first whose camera
// is enabled.
Nuvra::Camera* FindMainCamera()
{
    constexpr uint16_t kMainCameraTag = 5;
    // The head is a sentinel of a circular list and carries no object itself: the walk starts at
    // `head->next` and ends on coming back to the head. With an empty list `head->next` is the
    // head, so the loop body does not run. A null link ends the walk as well.
    Nuvra::GameObjectListNode* head = Nuvra::GetTaggedGameObjectList();
    if (head == nullptr)
        return nullptr;
    for (Nuvra::GameObjectListNode* node = head->next; node != nullptr && node != head; node = node->next)
    {
        Nuvra::GameObject* go = node->owner;
        // The tagged list can hold objects of other tags, so the tag is compared for each node. A
        // node without an owner is passed over before its tag is read.
        if (go == nullptr || go->GetTag() != kMainCameraTag)
            continue;
        Nuvra::Camera* camera = go->QueryComponent<Nuvra::Camera>();
        // An object without a camera, or with a disabled one, does not end the search. If the
        // first tagged object's camera is disabled and the second's is enabled, the second is the
        // answer.
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}
// The last answer (the engine camera, not its wrapper, which the collector may replace), kept
// while nothing it reads has changed.
struct MainCameraCache
{
    // Tells "never searched" from "searched and found none". Both counters start at 0, so if the
    // engine's generation were still 0 at the first call, the generations alone would match and
    // null would be returned without a search.
    bool filled = false;
    // The generation for which `camera` was found; another number from the engine makes the answer
    // stale.
    uint32_t generation = 0;
    // Not owned, and null when the search found none. It may be dereferenced only while the
    // generation matches, so whatever destroys, disables or retags a main camera has to advance
    // the generation; otherwise this pointer outlives its object.
    Nuvra::Camera* camera = nullptr;
};
// One cache for all callers, read and written without a lock, so `CameraMain` has to be called
// from one thread at a time.
MainCameraCache g_MainCameraCache;

NuvraEngine::Camera* CameraMain()
{
    // Read once, before the search. If the generation moved during the search, the older number
    // would be stored and the next call would search again instead of keeping an answer that may
    // be out of date.
    const uint32_t generation = Nuvra::GetMainCameraGeneration();
    MainCameraCache& cache = g_MainCameraCache;
    // A search that found no camera is cached too, so a scene without a main camera does not walk
    // the tagged list on each call.
    if (!cache.filled || cache.generation != generation)
    {
        cache.camera = FindMainCamera();
        cache.filled = true;
        cache.generation = generation;
    }
    // The wrapper is asked for on every call, also on a cache hit, since only the engine object is
    // kept.
    return cache.camera != nullptr ? reinterpret_cast<NuvraEngine::Camera*>(Scripting::WrapperForObject(cache.camera))
                                   : nullptr;
}
NuvraEngine::RenderTexture* CameraTargetTexture(NuvraEngine::Camera* self)
{
    return reinterpret_cast<NuvraEngine::RenderTexture*>(
        Scripting::WrapperForObject(Self<Nuvra::Camera>(self).GetTargetTexture()));
}
void CameraSetTargetTexture(NuvraEngine::Camera* self, NuvraEngine::RenderTexture* texture)
{
    // A null or destroyed texture arrives as a null pointer, which is how a script takes the
    // target away; only the camera itself raises when null.
    Self<Nuvra::Camera>(self).SetTargetTexture(NativeOf<Nuvra::RenderTexture>(texture));
}
// A render on demand draws into the camera's target (or the screen) over its viewport.
void CameraRender(NuvraEngine::Camera* self)
{
    Self<Nuvra::Camera>(self).RenderFromScript(Nuvra::Camera::kRenderFlagSetViewport, nullptr, EngineString());
}
float CameraNear(NuvraEngine::Camera* self) { return Self<Nuvra::Camera>(self).GetNear(); }
float CameraFar(NuvraEngine::Camera* self) { return Self<Nuvra::Camera>(self).GetFar(); }
int32_t CameraCullingMask(NuvraEngine::Camera* self) { return int32_t(Self<Nuvra::Camera>(self).GetCullingMask()); }
// The mask is a set of 32 bits that scripts hold in a signed integer. The cast keeps the bits: a
// script's -1 becomes 0xFFFFFFFF, every bit set.
void CameraSetCullingMask(NuvraEngine::Camera* self, int32_t mask) { Self<Nuvra::Camera>(self).SetCullingMask(uint32_t(mask)); }
void CameraSetNear(NuvraEngine::Camera* self, float value) { Self<Nuvra::Camera>(self).SetNear(value); }
void CameraSetFar(NuvraEngine::Camera* self, float value) { Self<Nuvra::Camera>(self).SetFar(value); }
float CameraDepth(NuvraEngine::Camera* self) { return Self<Nuvra::Camera>(self).GetDepth(); }
void CameraSetDepth(NuvraEngine::Camera* self, float value) { Self<Nuvra::Camera>(self).SetDepth(value); }
int32_t CameraClearFlags(NuvraEngine::Camera* self) { return int32_t(Self<Nuvra::Camera>(self).GetClearFlags()); }
void CameraSetClearFlags(NuvraEngine::Camera* self, int32_t flags) { Self<Nuvra::Camera>(self).SetClearFlags(uint32_t(flags)); }
// This getter and its setter pass a `bool` itself, unlike the canvas flags that pass `int32_t`.
// The registration table erases function types, so a change of either form has to be made on the
// script side too.
bool CameraOrthographic(NuvraEngine::Camera* self) { return Self<Nuvra::Camera>(self).GetOrthographic(); }
void CameraSetOrthographic(NuvraEngine::Camera* self, bool value) { Self<Nuvra::Camera>(self).SetOrthographic(value); }
float CameraOrthographicSize(NuvraEngine::Camera* self) { return Self<Nuvra::Camera>(self).GetOrthographicSize(); }
void CameraSetOrthographicSize(NuvraEngine::Camera* self, float value) { Self<Nuvra::Camera>(self).SetOrthographicSize(value); }
void CameraScreenPointToRay(NuvraEngine::Camera* self, NuvraEngine::Vector3* point, NuvraEngine::Ray* ray)
{
    Vector3f origin, direction;
    // The engine fills two local vectors, which are then copied to the script's ray. When the
    // receiver raises, the ray is left as it was.
    Self<Nuvra::Camera>(self).ScreenPointToRay(Vector3f(point->x, point->y, point->z), origin, direction);
    ray->origin = NuvraEngine::Vector3{origin.x, origin.y, origin.z};
    ray->direction = NuvraEngine::Vector3{direction.x, direction.y, direction.z};
}
void CameraScreenToViewportPoint(NuvraEngine::Camera* self, NuvraEngine::Vector3* point, NuvraEngine::Vector3* out)
{
    // The result is complete before `out` is written, so `out` may be the same variable as
    // `point`.
    const Vector3f v = Self<Nuvra::Camera>(self).ScreenToViewportPoint(Vector3f(point->x, point->y, point->z));
    *out = NuvraEngine::Vector3{v.x, v.y, v.z};
}

// ---- Mesh ----
::Mesh& MeshOf(NuvraEngine::Mesh* self) { return Self<::Mesh>(self); }

// Called for a wrapper that has no engine mesh yet. That is why it tests `self` by hand: `MeshOf`
// would raise on the missing native object, which is the normal state here.
void MeshCreate(NuvraEngine::Mesh* self)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    // A wrapper that already has a mesh keeps it. Connecting a second one would replace the link
    // and leave the first mesh without its wrapper.
    if (GetCachedPtrFromScriptingWrapper(self) != nullptr)
        return;
    auto* mesh = static_cast<::Mesh*>(Nuvra::Object::Produce(::Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    // When no mesh can be produced the wrapper stays unconnected, and later calls on it raise
    // through `Self`.
    if (mesh == nullptr)
        return;
    // From here on `NativeOf` finds the mesh through the wrapper, so the other mesh calls work.
    Scripting::ConnectScriptingWrapperToObject(self, mesh);
}
void MeshClear(NuvraEngine::Mesh* self, int32_t keepLayout) { MeshOf(self).Clear(keepLayout != 0); }
int32_t MeshVertexCount(NuvraEngine::Mesh* self) { return int32_t(MeshOf(self).GetVertexCount()); }
void MeshRecalculateBounds(NuvraEngine::Mesh* self) { MeshOf(self).RecalculateBounds(); }

// The channel ids of NuvraEngine::Mesh's channel calls: vertices, normals, tangents, colours, uv0, uv1.
constexpr int kMeshChannels[] = {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelTangent,
                                 kShaderChannelColor, kShaderChannelTexCoord0, kShaderChannelTexCoord1};
constexpr int kMeshChannelDimensions[] = {3, 3, 4, 4, 2, 2};

// Copies one vertex channel into a new, tightly packed script array. `T` has to have exactly the
// size that `format` and `dimension` describe, because `sizeof(T)` bytes are taken from each
// vertex: three floats for a `Vector3`, four bytes for a `Color32`.
template <class T>
System::Object* ChannelArray(const ::Mesh& mesh, int channel, int format, int dimension)
{
    // The available channels are a bit mask indexed by channel: channel 3 is tested with 1 << 3 =
    // 8. A channel the mesh lacks counts as 0 vertices, so the script gets an empty array, not
    // null.
    const uint32_t count = (mesh.GetAvailableChannels() & (1u << channel)) != 0 ? mesh.GetVertexCount() : 0;
    if (count == 0)
        return System::ArrayOf<T>::New(0);
    StrideIterator begin = mesh.GetChannelBegin(channel, format, dimension);
    // The pointer is tested before the array is made, since an uncleared array must not be
    // returned unfilled.
    if (begin.data == nullptr)
        return System::ArrayOf<T>::New(0);
    // Every element is written by the copy below.
    auto* array = System::ArrayOf<T>::NewUncleared(int32_t(count));
    // The source advances by the mesh's stride and the target by `sizeof(T)`, which drops the
    // other channels in between. With 100 vertices at a stride of 32, a `Vector3` channel reads 12
    // bytes at offsets 0, 32, 64 and so on, and fills 1200 bytes without gaps.
    CopyStrided(reinterpret_cast<uint8_t*>(array->Data()), sizeof(T), begin.data, size_t(begin.stride), sizeof(T),
                count);
    return array;
}

System::Object* MeshGetChannel(NuvraEngine::Mesh* self, int32_t which)
{
    const ::Mesh& mesh = MeshOf(self);
    // `which` is the script's channel number, not the engine's channel ID; `kMeshChannels`
    // translates. Cases are grouped by element type, and the number must mean the same channel as
    // in `MeshSetChannel`.
    switch (which)
    {
    case 0:
    case 1:
        return ChannelArray<NuvraEngine::Vector3>(mesh, kMeshChannels[which], kChannelFormatFloat, 3);
    case 2:
        return ChannelArray<NuvraEngine::Vector4>(mesh, kShaderChannelTangent, kChannelFormatFloat, 4);
    case 3:
        // Colours are read in the colour format as `Color32`, not as four floats, matching
        // `SetColors32` on the way in.
        return ChannelArray<NuvraEngine::Color32>(mesh, kShaderChannelColor, kChannelFormatColor, 4);
    case 4:
    case 5:
        return ChannelArray<NuvraEngine::Vector2>(mesh, kMeshChannels[which], kChannelFormatFloat, 2);
    default:
        RaiseArgumentException("Unknown mesh channel %d", which);
    }
}

System::Object* MeshGetIndices(NuvraEngine::Mesh* self, int32_t submesh)
{
    uint32_t count = 0;
    // `count` is filled in by the call, and it alone decides whether `indices` is read.
    const uint16_t* indices = MeshOf(self).GetSubMeshIndices(submesh, count);
    if (count == 0)
        return System::ArrayOf<int32_t>::New(0);
    // The submesh's own indices, widened straight into the new array (each element written).
    auto* array = System::ArrayOf<int32_t>::NewUncleared(int32_t(count));
    int32_t* out = array->Data();
    // Indices are unsigned 16-bit in the mesh, so each widens to 0 .. 65535 and none turns
    // negative. A plain memory copy would not do, as the element sizes differ.
    for (uint32_t i = 0; i < count; ++i)
        out[i] = indices[i];
    return array;
}

// `items` is an untyped script array, and `which` alone decides how its bytes are read: it has to
// hold `Vector3`, `Vector4`, `Color32` or `Vector2` elements to suit the channel. `count` is
// passed apart from the array because a list's backing array can be longer than the list; it must
// not exceed the array's length.
void MeshSetChannel(NuvraEngine::Mesh* self, int32_t which, System::Object* items, int32_t count)
{
    ::Mesh& mesh = MeshOf(self);
    const void* data = items != nullptr ? static_cast<System::Array*>(items)->GetData() : nullptr;
    // Negative counts have to be stopped before the casts to `uint32_t` below, where -1 would
    // become 4294967295. A null array is accepted with a count of 0 and reaches the mesh as a null
    // pointer with no elements.
    if (count < 0 || (count > 0 && data == nullptr))
        RaiseArgumentException("The channel list is invalid.");
    switch (which)
    {
    case 0:
        mesh.SetVertices(static_cast<const Vector3f*>(data), uint32_t(count));
        break;
    case 1:
        mesh.SetNormals(static_cast<const Vector3f*>(data), uint32_t(count));
        break;
    case 2:
        mesh.SetTangents(static_cast<const Vector4f*>(data), uint32_t(count));
        break;
    case 3:
        mesh.SetColors32(static_cast<const ColorRGBA32*>(data), uint32_t(count));
        break;
    case 4:
    case 5:
        // Script channels 4 and 5 are UV sets 0 and 1.
        mesh.SetUv(which - 4, static_cast<const Vector2f*>(data), uint32_t(count));
        break;
    default:
        RaiseArgumentException("Unknown mesh channel %d", which);
    }
}

void MeshSetTriangles(NuvraEngine::Mesh* self, System::Object* items, int32_t count, int32_t submesh)
{
    ::Mesh& mesh = MeshOf(self);
    const void* data = items != nullptr ? static_cast<System::Array*>(items)->GetData() : nullptr;
    // The same rule as for channels: null is allowed only together with a count of 0.
    if (count < 0 || (count > 0 && data == nullptr))
        RaiseArgumentException("The triangle list is invalid.");
    // Checked before the mesh is touched, so a bad index raises without changing the submesh
    // count.
    if (submesh < 0)
        RaiseArgumentException("Failed setting triangles. Submesh index is out of bounds.");
    // Writing to a submesh beyond the end grows the mesh first. For submesh 2 on a mesh with one
    // submesh, 2 >= 1 holds and the count becomes 3, which leaves submesh 1 in between without
    // indices from this call. The cast keeps the comparison signed on both sides.
    if (submesh >= int32_t(mesh.GetSubMeshCount()))
        mesh.SetSubMeshCount(submesh + 1, false);
    mesh.SetSubMeshIndices(static_cast<const int32_t*>(data), uint32_t(count), submesh, kPrimitiveTriangles);
}

int32_t MeshSubMeshCount(NuvraEngine::Mesh* self) { return MeshOf(self).GetSubMeshCount(); }
void MeshSetSubMeshCount(NuvraEngine::Mesh* self, int32_t count)
{
    ::Mesh& mesh = MeshOf(self);
    if (count < 0)
        RaiseArgumentException("The submesh count cannot be negative.");
    mesh.SetSubMeshCount(count, true);
}

// The skin's records are stored as the script's value types lay them out.
static_assert(sizeof(NuvraEngine::BoneWeight) == sizeof(BoneInfluence));
// These checks cover the sizes only. The fields must also keep the same order on both sides,
// because `CopyToScript` copies raw bytes and `NativeElements` reads the script's array in place.
static_assert(sizeof(NuvraEngine::Matrix4x4) == sizeof(Matrix4x4f));

// Returns a new script array with the bytes of `values`. `Script` is named by the caller and
// `Native` is deduced; a new pair of types needs its own size check like those above.
template <class Script, class Native>
System::Object* CopyToScript(const std::vector<Native>& values)
{
    if (values.empty())
        return System::ArrayOf<Script>::New(0);
    auto* array = System::ArrayOf<Script>::NewUncleared(int32_t(values.size()));
    // The array was made uncleared, so this copy has to cover all of it. It does, as
    // `sizeof(Native)` equals `sizeof(Script)` for the pairs checked above.
    std::memcpy(array->Data(), values.data(), values.size() * sizeof(Native));
    return array;
}

// The elements of a script array as the engine's records (null and a count of 0 for none).
template <class Script, class Native>
const Native* NativeElements(System::Object* items, uint32_t& count)
{
    auto* array = static_cast<System::ArrayOf<Script>*>(items);
    count = array != nullptr ? uint32_t(array->GetLength()) : 0;
    // The pointer leads into the script array itself and nothing is copied here, so it is good
    // only while that array stays alive and in place. The callers hand it to the mesh at once and
    // do not keep it.
    return count != 0 ? reinterpret_cast<const Native*>(array->Data()) : nullptr;
}

System::Object* MeshBoneWeights(NuvraEngine::Mesh* self)
{
    return CopyToScript<NuvraEngine::BoneWeight>(MeshOf(self).GetBoneWeights());
}
void MeshSetBoneWeights(NuvraEngine::Mesh* self, System::Object* items)
{
    ::Mesh& mesh = MeshOf(self);
    uint32_t count = 0;
    // A null script array and an empty one look the same from here: a null pointer and a count of
    // 0.
    const BoneInfluence* weights = NativeElements<NuvraEngine::BoneWeight, BoneInfluence>(items, count);
    mesh.SetBoneWeights(weights, count);
}

System::Object* MeshBindposes(NuvraEngine::Mesh* self)
{
    return CopyToScript<NuvraEngine::Matrix4x4>(MeshOf(self).GetBindposes());
}
void MeshSetBindposes(NuvraEngine::Mesh* self, System::Object* items)
{
    ::Mesh& mesh = MeshOf(self);
    uint32_t count = 0;
    const Matrix4x4f* poses = NativeElements<NuvraEngine::Matrix4x4, Matrix4x4f>(items, count);
    mesh.SetBindposes(poses, count);
}

void MeshGetBounds(NuvraEngine::Mesh* self, NuvraEngine::Bounds* out)
{
    // Both sides describe a box by its centre and its extents from the centre, so the numbers
    // carry over without halving or doubling. A box from 0 to 4 on one axis is centre 2, extent 2
    // in either form.
    const AABB& box = MeshOf(self).GetBounds();
    *out = NuvraEngine::Bounds{{box.m_Center.x, box.m_Center.y, box.m_Center.z}, {box.m_Extent.x, box.m_Extent.y, box.m_Extent.z}};
}
void MeshSetBounds(NuvraEngine::Mesh* self, NuvraEngine::Bounds* bounds)
{
    MeshOf(self).SetBounds(AABB(Vector3f(bounds->center.x, bounds->center.y, bounds->center.z),
                                Vector3f(bounds->extents.x, bounds->extents.y, bounds->extents.z)));
}

// Replaces the list's contents with `count` elements made by `make`.
template <class T, class Make>
void FillList(System::Object* list, int32_t count, Make make)
{
    auto* typed = static_cast<List<T>*>(list);
    // A null list is skipped, so a caller may leave out a stream it does not want.
    if (typed == nullptr)
        return;
    // The old contents go before the first `make` call, so `make` must not read from the list
    // being filled.
    typed->Clear();
    // Grows once up front so that the additions need not grow the list step by step; a larger
    // capacity is left alone for reuse.
    if (typed->GetCapacity() < count)
        typed->SetCapacity(count);
    for (int32_t i = 0; i < count; ++i)
        typed->Add(make(i));
}

// Direct access to a list's backing array, without a null test or a bounds check. Only the first
// `CountOf` elements belong to the list; the array can be longer.
template <class T>
const T* ItemsOf(System::Object* list)
{
    return static_cast<List<T>*>(list)->GetItems()->Data();
}

// A null list counts as empty. The stream functions below rely on this to keep `ItemsOf` away from
// null lists.
template <class T>
int32_t CountOf(System::Object* list)
{
    return list != nullptr ? static_cast<List<T>*>(list)->GetCount() : 0;
}
} // namespace

namespace UI
{
// Takes a vertex list apart into one list per attribute. Element i of each output comes from
// vertex i, so the lists that are given end up equally long and in step.
void SplitUIVertexStreams(System::Object* vertices, System::Object* positions, System::Object* colors,
                          System::Object* uv0s, System::Object* uv1s, System::Object* normals, System::Object* tangents)
{
    auto* verts = static_cast<List<NuvraEngine::UIVertex>*>(vertices);
    // For a null `vertices` this is 0: the outputs are then cleared, and `at`, which would
    // dereference the list, is not called.
    const int32_t n = CountOf<NuvraEngine::UIVertex>(vertices);
    auto at = [verts](int32_t i) -> const NuvraEngine::UIVertex& { return verts->GetItems()->Data()[i]; };
    FillList<NuvraEngine::Vector3>(positions, n, [&](int32_t i) { return at(i).position; });
    FillList<NuvraEngine::Vector3>(normals, n, [&](int32_t i) { return at(i).normal; });
    FillList<NuvraEngine::Color32>(colors, n, [&](int32_t i) { return at(i).color; });
    FillList<NuvraEngine::Vector2>(uv0s, n, [&](int32_t i) { return at(i).uv0; });
    FillList<NuvraEngine::Vector2>(uv1s, n, [&](int32_t i) { return at(i).uv1; });
    FillList<NuvraEngine::Vector4>(tangents, n, [&](int32_t i) { return at(i).tangent; });
}

void SplitIndexStream(System::Object* vertices, System::Object* indices)
{
    // The split does not merge equal vertices, so the matching indices are simply 0 .. n - 1. Six
    // vertices of two triangles give 0, 1, 2, 3, 4, 5, and each run of three is still one
    // triangle.
    FillList<int32_t>(indices, CountOf<NuvraEngine::UIVertex>(vertices), [](int32_t i) { return i; });
}

// The way back from the split streams: writes one whole vertex per index, so shared corners are
// repeated. Four corners with the indices 0, 1, 2, 2, 3, 0 give six vertices, with corners 0 and 2
// written twice.
void CreateUIVertexStream(System::Object* vertices, System::Object* positions, System::Object* colors,
                          System::Object* uv0s, System::Object* uv1s, System::Object* normals, System::Object* tangents,
                          System::Object* indices)
{
    const int32_t m = CountOf<int32_t>(indices);
    // The shortest channel list sets the limit, as an index has to be good in all six. With 4
    // positions but 3 normals the limit is 3, and an index of 3 is refused. A null list counts 0,
    // which refuses every index.
    const int32_t limit = std::min({CountOf<NuvraEngine::Vector3>(positions), CountOf<NuvraEngine::Vector3>(normals), CountOf<NuvraEngine::Color32>(colors),
                                    CountOf<NuvraEngine::Vector2>(uv0s), CountOf<NuvraEngine::Vector2>(uv1s), CountOf<NuvraEngine::Vector4>(tangents)});
    // With m above 0 the list cannot be null. Otherwise the pointer stays null and neither loop
    // reads it.
    const int32_t* index = m > 0 ? static_cast<List<int32_t>*>(indices)->GetItems()->Data() : nullptr;
    bool valid = true;
    // All indices are checked before the output is touched, and the loop stops at the first bad
    // one, so a stream is written whole or left empty, not cut off partway.
    for (int32_t j = 0; j < m && valid; ++j)
        valid = index[j] >= 0 && index[j] < limit;
    // An index outside any channel list gives an empty stream.
    const int32_t count = valid ? m : 0;
    // Runs for a count of 0 too, which clears what `vertices` held before. A count above 0 means
    // that at least one index was below `limit`, so no channel list is null and `ItemsOf` can be
    // used without tests.
    FillList<NuvraEngine::UIVertex>(vertices, count, [&](int32_t j) {
        const int32_t g = index[j];
        // The values are given by position, so their order here (position, normal, colour, uv0,
        // uv1, tangent) has to follow the order of the fields in `UIVertex`.
        return NuvraEngine::UIVertex{ItemsOf<NuvraEngine::Vector3>(positions)[g], ItemsOf<NuvraEngine::Vector3>(normals)[g],
                        ItemsOf<NuvraEngine::Color32>(colors)[g],    ItemsOf<NuvraEngine::Vector2>(uv0s)[g],
                        ItemsOf<NuvraEngine::Vector2>(uv1s)[g],      ItemsOf<NuvraEngine::Vector4>(tangents)[g]};
    });
}
} // namespace UI

void RegisterCanvasInternalCalls()
{
    struct Entry
    {
        const char* name;
        // Holding the function as an untyped pointer loses its signature. The compiler cannot
        // check a function against its script declaration, so parameter and return types have to
        // be kept equal by hand.
        const void* function;
    };
    // The names are the lookup keys, a full class name, `::` and the method, and must match the
    // script declarations to the letter. Entries with `INTERNAL_CALL_` in the name take their
    // struct arguments by pointer. A new binding needs a line here as well as its function.
    static const Entry entries[] = {
        {"NuvraEngine.Canvas::get_renderMode", reinterpret_cast<const void*>(&CanvasGetRenderMode)},
        {"NuvraEngine.Canvas::set_renderMode", reinterpret_cast<const void*>(&CanvasSetRenderMode)},
        {"NuvraEngine.Canvas::get_isRootCanvas", reinterpret_cast<const void*>(&CanvasGetIsRootCanvas)},
        {"NuvraEngine.Canvas::get_worldCamera", reinterpret_cast<const void*>(&CanvasGetWorldCamera)},
        {"NuvraEngine.Canvas::set_worldCamera", reinterpret_cast<const void*>(&CanvasSetWorldCamera)},
        {"NuvraEngine.Canvas::get_scaleFactor", reinterpret_cast<const void*>(&CanvasGetScaleFactor)},
        {"NuvraEngine.Canvas::set_scaleFactor", reinterpret_cast<const void*>(&CanvasSetScaleFactor)},
        {"NuvraEngine.Canvas::get_referencePixelsPerUnit",
         reinterpret_cast<const void*>(&CanvasGetReferencePixelsPerUnit)},
        {"NuvraEngine.Canvas::set_referencePixelsPerUnit",
         reinterpret_cast<const void*>(&CanvasSetReferencePixelsPerUnit)},
        {"NuvraEngine.Canvas::get_pixelPerfect", reinterpret_cast<const void*>(&CanvasGetPixelPerfect)},
        {"NuvraEngine.Canvas::set_pixelPerfect", reinterpret_cast<const void*>(&CanvasSetPixelPerfect)},
        {"NuvraEngine.Canvas::set_planeDistance", reinterpret_cast<const void*>(&CanvasSetPlaneDistance)},
        {"NuvraEngine.Canvas::get_renderOrder", reinterpret_cast<const void*>(&CanvasGetRenderOrder)},
        {"NuvraEngine.Canvas::get_overrideSorting", reinterpret_cast<const void*>(&CanvasGetOverrideSorting)},
        {"NuvraEngine.Canvas::set_overrideSorting", reinterpret_cast<const void*>(&CanvasSetOverrideSorting)},
        {"NuvraEngine.Canvas::get_sortingOrder", reinterpret_cast<const void*>(&CanvasGetSortingOrder)},
        {"NuvraEngine.Canvas::set_sortingOrder", reinterpret_cast<const void*>(&CanvasSetSortingOrder)},
        {"NuvraEngine.Canvas::get_sortingLayerID", reinterpret_cast<const void*>(&CanvasGetSortingLayerID)},
        {"NuvraEngine.Canvas::set_sortingLayerID", reinterpret_cast<const void*>(&CanvasSetSortingLayerID)},
        {"NuvraEngine.Canvas::GetDefaultCanvasMaterial", reinterpret_cast<const void*>(&CanvasGetDefaultCanvasMaterial)},
        {"NuvraEngine.CanvasGroup::get_alpha", reinterpret_cast<const void*>(&GroupGetAlpha)},
        {"NuvraEngine.CanvasGroup::set_alpha", reinterpret_cast<const void*>(&GroupSetAlpha)},
        {"NuvraEngine.CanvasGroup::get_interactable", reinterpret_cast<const void*>(&GroupGetInteractable)},
        {"NuvraEngine.CanvasGroup::get_blocksRaycasts", reinterpret_cast<const void*>(&GroupGetBlocksRaycasts)},
        {"NuvraEngine.CanvasGroup::get_ignoreParentGroups", reinterpret_cast<const void*>(&GroupGetIgnoreParentGroups)},
        {"NuvraEngine.CanvasRenderer::INTERNAL_CALL_SetColor", reinterpret_cast<const void*>(&RendererSetColor)},
        {"NuvraEngine.CanvasRenderer::GetColor", reinterpret_cast<const void*>(&RendererGetColor)},
        {"NuvraEngine.CanvasRenderer::INTERNAL_CALL_EnableRectClipping",
         reinterpret_cast<const void*>(&RendererEnableRectClipping)},
        {"NuvraEngine.CanvasRenderer::DisableRectClipping", reinterpret_cast<const void*>(&RendererDisableRectClipping)},
        {"NuvraEngine.CanvasRenderer::set_hasPopInstruction",
         reinterpret_cast<const void*>(&RendererSetHasPopInstruction)},
        {"NuvraEngine.CanvasRenderer::get_materialCount", reinterpret_cast<const void*>(&RendererGetMaterialCount)},
        {"NuvraEngine.CanvasRenderer::set_materialCount", reinterpret_cast<const void*>(&RendererSetMaterialCount)},
        {"NuvraEngine.CanvasRenderer::SetMaterial", reinterpret_cast<const void*>(&RendererSetMaterial)},
        {"NuvraEngine.CanvasRenderer::set_popMaterialCount", reinterpret_cast<const void*>(&RendererSetPopMaterialCount)},
        {"NuvraEngine.CanvasRenderer::SetPopMaterial", reinterpret_cast<const void*>(&RendererSetPopMaterial)},
        {"NuvraEngine.CanvasRenderer::SetTexture", reinterpret_cast<const void*>(&RendererSetTexture)},
        {"NuvraEngine.CanvasRenderer::SetMesh", reinterpret_cast<const void*>(&RendererSetMesh)},
        {"NuvraEngine.Camera::get_main", reinterpret_cast<const void*>(&CameraMain)},
        {"NuvraEngine.Camera::get_targetTexture", reinterpret_cast<const void*>(&CameraTargetTexture)},
        {"NuvraEngine.Camera::set_targetTexture", reinterpret_cast<const void*>(&CameraSetTargetTexture)},
        {"NuvraEngine.Camera::Render", reinterpret_cast<const void*>(&CameraRender)},
        {"NuvraEngine.Camera::get_nearClipPlane", reinterpret_cast<const void*>(&CameraNear)},
        {"NuvraEngine.Camera::get_farClipPlane", reinterpret_cast<const void*>(&CameraFar)},
        {"NuvraEngine.Camera::get_cullingMask", reinterpret_cast<const void*>(&CameraCullingMask)},
        {"NuvraEngine.Camera::set_cullingMask", reinterpret_cast<const void*>(&CameraSetCullingMask)},
        {"NuvraEngine.Camera::set_nearClipPlane", reinterpret_cast<const void*>(&CameraSetNear)},
        {"NuvraEngine.Camera::set_farClipPlane", reinterpret_cast<const void*>(&CameraSetFar)},
        {"NuvraEngine.Camera::get_depth", reinterpret_cast<const void*>(&CameraDepth)},
        {"NuvraEngine.Camera::set_depth", reinterpret_cast<const void*>(&CameraSetDepth)},
        {"NuvraEngine.Camera::get_clearFlags", reinterpret_cast<const void*>(&CameraClearFlags)},
        {"NuvraEngine.Camera::set_clearFlags", reinterpret_cast<const void*>(&CameraSetClearFlags)},
        {"NuvraEngine.Camera::get_orthographic", reinterpret_cast<const void*>(&CameraOrthographic)},
        {"NuvraEngine.Camera::set_orthographic", reinterpret_cast<const void*>(&CameraSetOrthographic)},
        {"NuvraEngine.Camera::get_orthographicSize", reinterpret_cast<const void*>(&CameraOrthographicSize)},
        {"NuvraEngine.Camera::set_orthographicSize", reinterpret_cast<const void*>(&CameraSetOrthographicSize)},
        {"NuvraEngine.Camera::INTERNAL_CALL_ScreenPointToRay", reinterpret_cast<const void*>(&CameraScreenPointToRay)},
        {"NuvraEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint",
         reinterpret_cast<const void*>(&CameraScreenToViewportPoint)},
        {"NuvraEngine.Mesh::Internal_Create", reinterpret_cast<const void*>(&MeshCreate)},
        {"NuvraEngine.Mesh::Clear", reinterpret_cast<const void*>(&MeshClear)},
        {"NuvraEngine.Mesh::get_vertexCount", reinterpret_cast<const void*>(&MeshVertexCount)},
        {"NuvraEngine.Mesh::GetChannelInternal", reinterpret_cast<const void*>(&MeshGetChannel)},
        {"NuvraEngine.Mesh::GetIndices", reinterpret_cast<const void*>(&MeshGetIndices)},
        {"NuvraEngine.Mesh::SetChannelInternal", reinterpret_cast<const void*>(&MeshSetChannel)},
        {"NuvraEngine.Mesh::SetTrianglesInternal", reinterpret_cast<const void*>(&MeshSetTriangles)},
        {"NuvraEngine.Mesh::RecalculateBounds", reinterpret_cast<const void*>(&MeshRecalculateBounds)},
        {"NuvraEngine.Mesh::get_subMeshCount", reinterpret_cast<const void*>(&MeshSubMeshCount)},
        {"NuvraEngine.Mesh::set_subMeshCount", reinterpret_cast<const void*>(&MeshSetSubMeshCount)},
        {"NuvraEngine.Mesh::get_boneWeights", reinterpret_cast<const void*>(&MeshBoneWeights)},
        {"NuvraEngine.Mesh::set_boneWeights", reinterpret_cast<const void*>(&MeshSetBoneWeights)},
        {"NuvraEngine.Mesh::get_bindposes", reinterpret_cast<const void*>(&MeshBindposes)},
        {"NuvraEngine.Mesh::INTERNAL_get_bounds", reinterpret_cast<const void*>(&MeshGetBounds)},
        {"NuvraEngine.Mesh::INTERNAL_set_bounds", reinterpret_cast<const void*>(&MeshSetBounds)},
        {"NuvraEngine.Mesh::set_bindposes", reinterpret_cast<const void*>(&MeshSetBindposes)},
        {"NuvraEngine.CanvasRenderer::Clear", reinterpret_cast<const void*>(&RendererClear)},
        {"NuvraEngine.CanvasRenderer::SplitUIVertexStreamsInternal",
         reinterpret_cast<const void*>(&UI::SplitUIVertexStreams)},
        {"NuvraEngine.CanvasRenderer::SplitIndiciesStreamsInternal", reinterpret_cast<const void*>(&UI::SplitIndexStream)},
        {"NuvraEngine.CanvasRenderer::CreateUIVertexStreamInternal",
         reinterpret_cast<const void*>(&UI::CreateUIVertexStream)},
        {"NuvraEngine.CanvasRenderer::get_cull", reinterpret_cast<const void*>(&RendererGetCull)},
        {"NuvraEngine.CanvasRenderer::set_cull", reinterpret_cast<const void*>(&RendererSetCull)},
        {"NuvraEngine.CanvasRenderer::get_absoluteDepth", reinterpret_cast<const void*>(&RendererGetAbsoluteDepth)},
        {"NuvraEngine.CanvasRenderer::get_hasMoved", reinterpret_cast<const void*>(&RendererGetHasMoved)},
        {"NuvraEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
         reinterpret_cast<const void*>(&UtilityRectangleContainsScreenPoint)},
        {"NuvraEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
         reinterpret_cast<const void*>(&UtilityPixelAdjustPoint)},
        {"NuvraEngine.RectTransformUtility::PixelAdjustRect", reinterpret_cast<const void*>(&UtilityPixelAdjustRect)},
    };
    for (const Entry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
    // The link in the other direction: the canvas manager is given the script-side function to
    // call, where the table above lets scripts call the engine.
    UI::CanvasManager::SetWillRenderCallback(&NuvraEngine::Canvas::SendWillRenderCanvases);
    InstallReapplyDrivenPropertiesHook();
}
