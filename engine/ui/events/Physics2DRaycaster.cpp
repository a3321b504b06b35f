/*
 * Casts the pointer's ray through the 2D physics world and appends one result per hit to the
 * caller's list. Camera, ray, length and layer mask come from the base class, so the 2D and 3D
 * raycasters agree on which camera and layers count. Entries already in the list are left as they
 * are.
 */
#include "engine/ui/events/Physics2DRaycaster.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace NuvraEngine::UI
{
void Physics2DRaycaster::Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList)
{
    Camera* camera = nullptr;
    Ray ray;
    float length = 0.0f;
    if (!PointerRay(eventData, camera, ray, length))
        return;
    // Only x and y of the ray enter the query; its z part is dropped.
    System::ArrayOf<RaycastHit2D>* hits = Physics2D::RaycastAll(Vector2{ray.origin.x, ray.origin.y},
                                                                Vector2{ray.direction.x, ray.direction.y}, length,
                                                                get_finalEventMask());
    if (hits == nullptr)
        return;
    const Vector3 cameraPosition = camera->get_transform()->get_position();
    for (int32_t i = 0; i < hits->GetLength(); ++i)
    {
        const RaycastHit2D& hit = hits->At(i);
        GameObject* hitObject = hit.m_Collider->get_gameObject();
        RaycastResult result{};
        result.gameObject = hitObject;
        result.module = this;
        Transform* hitTransform = hit.get_transform();
        // Without a transform the distance keeps its initial value; the hit's own distance is not
        // consulted.
        if (hitTransform != nullptr)
            result.distance = Vector3::Distance(cameraPosition, hitTransform->get_position());
        // The list's length before the add: with 2 entries present, the first hit gets 2 and the
        // next 3.
        result.index = static_cast<float>(resultAppendList->GetCount());
        if (SpriteRenderer* sprite = hitObject->GetComponent<SpriteRenderer>(); Object::op_Implicit(sprite))
        {
            result.sortingLayer = sprite->get_sortingLayerID();
            result.sortingOrder = sprite->get_sortingOrder();
        }
        result.worldPosition = Vector3{hit.m_Point.x, hit.m_Point.y, 0.0f};
        result.worldNormal = Vector3{hit.m_Normal.x, hit.m_Normal.y, 0.0f};
        result.screenPosition = eventData->position;
        resultAppendList->Add(result);
    }
}
} // namespace NuvraEngine::UI
