/*
 * Picks the camera that pointer events are seen through, turns the pointer's screen position into
 * a ray and reports the 3D colliders along it. PointerRay supplies camera, ray and length and
 * stops the cast when there is no camera; get_finalEventMask then limits the layers. The camera is
 * looked up anew in each of these steps through get_eventCamera, which caches only a camera found
 * on the raycaster's own object.
 */
#include "engine/ui/events/PhysicsRaycaster.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace NuvraEngine::UI
{
namespace
{
// The order of 3D hits: nearest first.
bool NearerHit(const RaycastHit& a, const RaycastHit& b)
{
    // Strict, so equal distances compare false both ways, as std::sort demands; the order among
    // such hits is unspecified.
    return a.m_Distance < b.m_Distance;
}
} // namespace

Camera* PhysicsRaycaster::get_eventCamera()
{
    if (!Object::op_Implicit(m_EventCamera))
        m_EventCamera = GetComponent<Camera>();
    // The main camera is returned but not stored, so a camera component added to this object later
    // takes over on the next call.
    return Object::op_Implicit(m_EventCamera) ? m_EventCamera : Camera::get_main();
}

int32_t PhysicsRaycaster::get_depth()
{
    Camera* camera = get_eventCamera();
    // The cast truncates toward zero: a depth of 1.9 gives 1 and -0.5 gives 0.
    return Object::op_Implicit(camera) ? static_cast<int32_t>(camera->get_depth()) : 0xFFFFFF;
}

int32_t PhysicsRaycaster::get_finalEventMask()
{
    Camera* camera = get_eventCamera();
    // A layer needs its bit in both masks: culling mask 0b0111 with event mask 0b0101 leaves
    // 0b0101. The default event mask has all bits set and so passes the culling mask unchanged.
    return Object::op_Implicit(camera) ? camera->get_cullingMask() & m_EventMask : kNoEventMaskSet;
}

bool PhysicsRaycaster::PointerRay(PointerEventData* eventData, Camera*& camera, Ray& ray, float& length)
{
    // Written even when the method returns false, so the caller may use it only after true.
    camera = get_eventCamera();
    if (!Object::op_Implicit(camera))
        return false;
    ray = camera->ScreenPointToRay(Vector3{eventData->position.x, eventData->position.y, 0.0f});
    length = camera->get_farClipPlane() - camera->get_nearClipPlane();
    return true;
}

void PhysicsRaycaster::Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList)
{
    Camera* camera = nullptr;
    Ray ray;
    float length = 0.0f;
    if (!PointerRay(eventData, camera, ray, length))
        return;
    System::ArrayOf<RaycastHit>* hits = Physics::RaycastAll(ray.origin, ray.direction, length, get_finalEventMask());
    if (hits == nullptr)
        return;
    const int32_t count = hits->GetLength();
    if (count > 1)
    {
        // Sorts the array's elements in place; taking the address of element 0 needs a non-empty
        // array.
        RaycastHit* first = &hits->At(0);
        std::sort(first, first + count, &NearerHit);
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const RaycastHit& hit = hits->At(i);
        RaycastResult result{};
        result.gameObject = hit.m_Collider->get_gameObject();
        result.module = this;
        result.distance = hit.m_Distance;
        result.index = static_cast<float>(resultAppendList->GetCount());
        result.worldPosition = hit.m_Point;
        result.worldNormal = hit.m_Normal;
        result.screenPosition = eventData->position;
        resultAppendList->Add(result);
    }
}

void PhysicsRaycaster::RegisterClass(Runtime::ClassBuilder<PhysicsRaycaster>& builder)
{
    builder.Field("m_EventCamera", &PhysicsRaycaster::m_EventCamera);
    builder.Field("m_EventMask", &PhysicsRaycaster::m_EventMask).Attribute(Runtime::New<SerializeField>());
    builder.Property<&PhysicsRaycaster::get_depth>("depth", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Property<&PhysicsRaycaster::get_finalEventMask>("finalEventMask",
                                                            Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace NuvraEngine::UI
