/*
 * Describes one raycast hit as a plain value: what was hit, which raycaster found it, and the
 * numbers used to rank and place it. Validity depends on the object and the raycaster alone, and
 * ToString relies on that check before it asks the raycaster for its camera and priorities. Equals
 * and GetHashCode work on the raw fields and must be kept in step.
 */
#include "engine/ui/events/RaycastResult.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventText.h"
#include "platform/runtime/ClassBuilder.h"

#include <string>

namespace NuvraEngine::UI
{
// The test uses the engine's object conversion instead of a plain null check, so a result can turn
// invalid later without any of its fields changing.
bool RaycastResult::isValid() const
{
    return Object::op_Implicit(module) && Object::op_Implicit(gameObject);
}

void RaycastResult::Clear()
{
    gameObject = nullptr;
    module = nullptr;
    distance = 0.0f;
    index = 0.0f;
    depth = 0;
    sortingLayer = 0;
    sortingOrder = 0;
    // The cleared normal is the up vector, not zero, so a cleared result has a unit normal.
    worldNormal = Vector3::up();
    worldPosition = Vector3::zero();
    screenPosition = Vector2::zero();
}

System::String* RaycastResult::ToString() const
{
    // An invalid result gives an empty text; the return also protects the uses of module below.
    if (!isValid())
        return EventText::ToManaged("");
    std::string out;
    EventText::Line(out, "Name", EventText::Of(gameObject));
    EventText::Line(out, "module", EventText::Of(module));
    EventText::Line(out, "module camera", EventText::Of(module->GetComponent<Camera>()));
    EventText::Line(out, "distance", std::to_string(distance));
    EventText::Line(out, "index", std::to_string(index));
    EventText::Line(out, "depth", std::to_string(depth));
    EventText::Line(out, "worldNormal", EventText::Of(worldNormal));
    EventText::Line(out, "worldPosition", EventText::Of(worldPosition));
    EventText::Line(out, "screenPosition", EventText::Of(screenPosition));
    EventText::Line(out, "module.sortOrderPriority", std::to_string(module->get_sortOrderPriority()));
    EventText::Line(out, "module.renderOrderPriority", std::to_string(module->get_renderOrderPriority()));
    EventText::Line(out, "sortingLayer", std::to_string(sortingLayer));
    EventText::Line(out, "sortingOrder", std::to_string(sortingOrder));
    return EventText::ToManaged(out);
}

// Objects are compared by address and floats exactly, without tolerance, so a result holding a NaN
// is not even equal to itself.
bool RaycastResult::Equals(const RaycastResult& other) const
{
    return gameObject == other.gameObject && module == other.module && distance == other.distance &&
           index == other.index && depth == other.depth && sortingLayer == other.sortingLayer &&
           sortingOrder == other.sortingOrder && worldPosition.x == other.worldPosition.x &&
           worldPosition.y == other.worldPosition.y && worldPosition.z == other.worldPosition.z &&
           worldNormal.x == other.worldNormal.x && worldNormal.y == other.worldNormal.y &&
           worldNormal.z == other.worldNormal.z && screenPosition.x == other.screenPosition.x &&
           screenPosition.y == other.screenPosition.y;
}

int32_t RaycastResult::GetHashCode() const
{
    // The shift keeps the two addresses from cancelling each other out should they be the same.
    const auto bits = reinterpret_cast<uintptr_t>(gameObject) ^ (reinterpret_cast<uintptr_t>(module) << 1);
    // Folds the upper half of the bits into the lower 32. Only fields that Equals compares are
    // used, so equal results hash alike, while results differing just in distance or position
    // collide. Depth 3 with sorting order 2 contributes 3 ^ 512 = 515.
    return static_cast<int32_t>(bits ^ (bits >> 32)) ^ depth ^ (sortingOrder << 8);
}

void RaycastResult::RegisterClass(Runtime::ClassBuilder<RaycastResult>& builder)
{
    // Registered under a name other than the C++ field's and without the public flag, unlike the
    // fields below.
    builder.Field("m_GameObject", &RaycastResult::gameObject);
    builder.Field("module", &RaycastResult::module, Runtime::kFieldPublic);
    builder.Field("distance", &RaycastResult::distance, Runtime::kFieldPublic);
    builder.Field("index", &RaycastResult::index, Runtime::kFieldPublic);
    builder.Field("depth", &RaycastResult::depth, Runtime::kFieldPublic);
    builder.Field("sortingLayer", &RaycastResult::sortingLayer, Runtime::kFieldPublic);
    builder.Field("sortingOrder", &RaycastResult::sortingOrder, Runtime::kFieldPublic);
    builder.Field("worldPosition", &RaycastResult::worldPosition, Runtime::kFieldPublic);
    builder.Field("worldNormal", &RaycastResult::worldNormal, Runtime::kFieldPublic);
    builder.Field("screenPosition", &RaycastResult::screenPosition, Runtime::kFieldPublic);
    builder.Method<&RaycastResult::isValid>("get_isValid");
    builder.Method<&RaycastResult::Clear>("Clear");
}
} // namespace NuvraEngine::UI
