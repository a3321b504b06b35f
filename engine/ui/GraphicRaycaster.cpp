/*
 * Turns a pointer position into hit results for one canvas. Raycast drops positions outside the
 * viewport, lets physics objects set a distance limit, and has RaycastGraphics collect the
 * registered graphics under the point, sorted by descending depth. Each candidate must then face
 * the viewer, if that option is on, and lie nearer than the limit before it is appended to the
 * caller's list. The sorting list and the key buffer are static and the result list is a member,
 * so one raycast must not start from inside another.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace NuvraEngine::UI
{
namespace
{
// The int32 minimum, so a canvas in another render mode never ranks above an overlay canvas.
constexpr int32_t kLowestPriority = std::numeric_limits<int32_t>::min();

// RaycastGraphics appends to this list without clearing it first, so it must be empty between
// calls; both normal exits of that method clear it.
GraphicRaycaster::GraphicList* SortedGraphics()
{
    // Static storage is among the collector's roots.
    static GraphicRaycaster::GraphicList* list = Runtime::New<GraphicRaycaster::GraphicList>();
    return list;
}

// A candidate with the depth its renderer gave just before the sort.
struct DepthKey
{
    int32_t depth;
    Graphic* graphic;
};

// Rotates the +Z unit vector into world space, which gives the direction the transform looks
// along.
Vector3 Forward(Transform* transform)
{
    return transform->get_rotation() * Vector3{0.0f, 0.0f, 1.0f};
}
} // namespace

GraphicRaycaster::GraphicRaycaster() : m_RaycastResults(Runtime::New<GraphicList>())
{
}

Canvas* GraphicRaycaster::get_canvas()
{
    // The engine-null test also catches a destroyed canvas still held in the cache, which a plain
    // pointer test would miss.
    if (!Object::op_Implicit(m_Canvas))
        m_Canvas = GetComponent<Canvas>();
    return m_Canvas;
}

int32_t GraphicRaycaster::get_sortOrderPriority()
{
    Canvas* canvas = get_canvas();
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->get_sortingOrder();
    return kLowestPriority;
}

int32_t GraphicRaycaster::get_renderOrderPriority()
{
    Canvas* canvas = get_canvas();
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->get_renderOrder();
    return kLowestPriority;
}

Camera* GraphicRaycaster::get_eventCamera()
{
    // Used without a null test, so the object must have a canvas; Raycast checks that before it
    // calls here.
    Canvas* canvas = get_canvas();
    const RenderMode mode = canvas->get_renderMode();
    if (mode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    Camera* camera = canvas->get_worldCamera();
    if (mode == RenderMode::ScreenSpaceCamera && !Object::op_Implicit(camera))
        return nullptr;
    return Object::op_Implicit(camera) ? camera : Camera::get_main();
}

// Depths 7 and 3 give -1, which puts the 7 first. RaycastGraphics applies the same rule to cached
// depths, so a change here must be made there too.
int32_t GraphicRaycaster::CompareDepthDescending(Graphic* a, Graphic* b)
{
    const int32_t depthA = a->get_depth();
    const int32_t depthB = b->get_depth();
    return depthB < depthA ? -1 : (depthB > depthA ? 1 : 0);
}

// Appends to results without clearing it, which is left to the caller. A plain null canvas throws
// in the registry lookup.
void GraphicRaycaster::RaycastGraphics(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition,
                                       GraphicList* results)
{
    const GraphicRegistry::GraphicSet& graphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    GraphicList* sorted = SortedGraphics();
    for (int32_t i = 0; i < graphics.Count(); ++i)
    {
        Graphic* graphic = graphics.Get(i);
        // The cheap tests come first: Graphic::Raycast, which consults filters up the hierarchy,
        // runs for graphics that passed the depth, flag and rectangle tests.
        if (graphic->get_depth() == -1 || !graphic->get_raycastTarget())
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(), pointerPosition,
                                                                eventCamera))
            continue;
        if (graphic->Raycast(pointerPosition, eventCamera))
            sorted->Add(graphic);
    }
    // Equal depths end in no defined order. Nothing runs between the comparisons, so each
    // graphic's depth is read once and the list's own sort orders the pairs: the comparisons
    // answer as the depth comparison would, and the order is the one it gives.
    const int32_t count = sorted->GetCount();
    if (count < 2)
    {
        if (count == 1)
            results->Add(sorted->Get(0));
        sorted->Clear();
        return;
    }
    // Static so that its capacity is reused; the clear below drops the pointers left from the
    // previous call before they can be read.
    static std::vector<DepthKey> keys;
    keys.clear();
    for (int32_t i = 0; i < count; ++i)
    {
        Graphic* graphic = sorted->Get(i);
        keys.push_back(DepthKey{graphic->get_depth(), graphic});
    }
    // Depths 3, 7, 5 come out as 7, 5, 3. Comparing instead of subtracting keeps extreme values
    // from overflowing.
    auto compare = [](const DepthKey& a, const DepthKey& b) {
        return b.depth < a.depth ? -1 : (b.depth > a.depth ? 1 : 0);
    };
    System::Collections::internal::ArraySortHelper<DepthKey, decltype(compare)>::Sort(keys.data(), 0, count, compare);
    for (const DepthKey& key : keys)
        results->Add(key.graphic);
    sorted->Clear();
}

void GraphicRaycaster::Raycast(PointerEventData* eventData,
                               System::Collections::Generic::List<RaycastResult>* resultAppendList)
{
    Canvas* canvas = get_canvas();
    if (!Object::op_Implicit(canvas))
        return;
    const Vector2 pos = eventData->position;
    Camera* camera = get_eventCamera();
    const bool hasCamera = Object::op_Implicit(camera);
    Vector2 viewport;
    // Without a camera the viewport is the whole screen: x = 480 on a screen 1920 wide gives 0.25.
    if (!hasCamera)
        viewport = Vector2{pos.x / float(Screen::get_width()), pos.y / float(Screen::get_height())};
    else
    {
        const Vector3 v = camera->ScreenToViewportPoint(Vector3{pos.x, pos.y, 0.0f});
        viewport = Vector2{v.x, v.y};
    }
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
        return;

    // The largest float means that nothing blocks: every ordinary distance passes the comparison
    // in the loop below.
    float hitDistance = std::numeric_limits<float>::max();
    Ray ray{};
    if (hasCamera)
        ray = camera->ScreenPointToRay(Vector3{pos.x, pos.y, 0.0f});
    const bool overlay = canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay;
    if (!overlay && m_BlockingObjects != BlockingObjects::None)
    {
        float distance = 100.0f;
        // The cast is as long as the view volume is deep: planes at 0.5 and 1000 give 999.5.
        if (hasCamera)
            distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
        if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All)
        {
            RaycastHit hit{};
            if (Physics::Raycast(ray.origin, ray.direction, hit, distance, m_BlockingMask))
                hitDistance = hit.get_distance();
        }
        if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All)
        {
            const RaycastHit2D hit = Physics2D::Raycast(Vector2{ray.origin.x, ray.origin.y},
                                                        Vector2{ray.direction.x, ray.direction.y}, distance,
                                                        m_BlockingMask);
            // A miss has no collider and leaves the limit alone. The fraction is scaled back to a
            // length: 0.25 of a 400 unit cast is 100.
            if (Object::op_Implicit(hit.get_collider()))
                hitDistance = distance * hit.get_fraction();
        }
    }

    // The list is reused by every raycast of this object, so the last call's graphics must go
    // before new ones are appended.
    m_RaycastResults->Clear();
    RaycastGraphics(canvas, camera, pos, m_RaycastResults);
    for (int32_t i = 0; i < m_RaycastResults->GetCount(); ++i)
    {
        Graphic* graphic = m_RaycastResults->Get(i);
        GameObject* go = graphic->get_gameObject();
        Transform* transform = go->get_transform();
        if (m_IgnoreReversedGraphics)
        {
            const Vector3 facing = Forward(transform);
            const Vector3 view = hasCamera ? Forward(camera->get_transform()) : Vector3{0.0f, 0.0f, 1.0f};
            // A graphic turned 60 degrees from the view direction gives 0.5 and stays; edge-on (0)
            // or turned right round (-1) it is skipped. Without a camera the viewer is taken to
            // look along +Z.
            if (!(Vector3::Dot(view, facing) > 0.0f))
                continue;
        }
        // Stays 0 for an overlay canvas or without a camera, so such graphics are kept in front of
        // any blocker at a positive distance.
        float distance = 0.0f;
        if (hasCamera && !overlay)
        {
            const Vector3 normal = Forward(transform);
            // Distance along the ray to the graphic's plane: with normal and ray direction both
            // (0, 0, 1), a graphic at z = 10 and an origin at z = 2 give 8. A negative value means
            // the plane lies behind the origin.
            distance = Vector3::Dot(normal, transform->get_position() - ray.origin) / Vector3::Dot(normal, ray.direction);
            if (distance < 0.0f)
                continue;
        }
        // A tie goes to the blocker: with a limit of 8, a graphic at 8 is dropped and one at 7.9
        // is kept.
        if (distance >= hitDistance)
            continue;
        RaycastResult result{};
        result.gameObject = go;
        result.module = this;
        result.distance = distance;
        // The list may already hold other results, so the index continues from its current length
        // instead of starting at 0.
        result.index = float(resultAppendList->GetCount());
        result.depth = graphic->get_depth();
        result.sortingLayer = canvas->get_sortingLayerID();
        result.sortingOrder = canvas->get_sortingOrder();
        result.worldPosition = Vector3{0.0f, 0.0f, 0.0f};
        result.worldNormal = Vector3{0.0f, 0.0f, 0.0f};
        result.screenPosition = pos;
        resultAppendList->Add(result);
    }
}

void GraphicRaycaster::RegisterClass(Runtime::ClassBuilder<GraphicRaycaster>& builder)
{
    builder.Field("m_IgnoreReversedGraphics", &GraphicRaycaster::m_IgnoreReversedGraphics)
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("ignoreReversedGraphics")))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_BlockingObjects", &GraphicRaycaster::m_BlockingObjects)
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("blockingObjects")))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_BlockingMask", &GraphicRaycaster::m_BlockingMask).Attribute(Runtime::New<SerializeField>());
    // Registered without SerializeField, unlike the three settings above: both are working state
    // that Raycast and get_canvas fill again.
    builder.Field("m_Canvas", &GraphicRaycaster::m_Canvas);
    builder.Field("m_RaycastResults", &GraphicRaycaster::m_RaycastResults);
}
} // namespace NuvraEngine::UI
