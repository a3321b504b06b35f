/*
 * Forwards trigger contacts to SceneObjectMgr under the unit's id, and drops them when the id is
 * 0, the collider is gone or there is no manager to receive them.
 */
#include "game/world/scene/UnitContact.h"

#include "engine/scripting/api/physics/Physics.h"
#include "game/world/scene/SceneObjectMgr.h"

void UnitContact::OnTriggerEnter(NuvraEngine::Collider* other)
{
    if (unitId == 0 || !NuvraEngine::Object::op_Implicit(other) || !SceneObjectMgr::HasInstance())
        return;
    SceneObjectMgr::get_Instance()->OnUnitContact(unitId, other->get_gameObject());
}

void UnitContact::RegisterClass(Runtime::ClassBuilder<UnitContact>& builder)
{
    builder.Field("unitId", &UnitContact::unitId);
    builder.Method<&UnitContact::OnTriggerEnter>("OnTriggerEnter");
}
