/*
 * Passes collider contacts on to the linked enter trigger; the OnTriggerEnter message is
 * registered by name and reaches OnTrigger through the inline wrapper.
 */
#include "game/world/scene/BodyLink.h"

#include "engine/scripting/api/physics/Physics.h"
#include "game/world/scene/SceneTrigger.h"
#include "platform/runtime/ClassBuilder.h"

void BodyLink::Set(ActorBody* body, EnterTrigger* trigger)
{
    Body = body;
    Trigger = trigger;
}

void BodyLink::OnTrigger(NuvraEngine::Collider* other)
{
    // False for a trigger that was never set.
    if (NuvraEngine::Object::op_Implicit(Trigger))
        Trigger->OnContact(other);
}

void BodyLink::RegisterClass(Runtime::ClassBuilder<BodyLink>& builder)
{
    builder.Field("Body", &BodyLink::Body);
    builder.Field("Trigger", &BodyLink::Trigger);
    builder.Method<&BodyLink::OnTriggerEnter>("OnTriggerEnter");
}
