/*
 * Keeps one event object and refills it for each report, so a receiver that holds on to the
 * pointer sees later changes.
 */
#include "game/world/scene/BodyWatch.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/SceneObjectEvent.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

void BodyWatch::Awake()
{
    Event = Runtime::New<SceneObjectEvent>();
}

void BodyWatch::SetBody(ActorBody* body)
{
    Body = body;
    // Covers a call made before Awake has created the event.
    if (Event == nullptr)
        Event = Runtime::New<SceneObjectEvent>();
    Event->SetTarget(nullptr);
    Event->SetKind(0);
}

bool BodyWatch::IsBodyMissing() const
{
    // True both for a body never set and for one already destroyed.
    return !NuvraEngine::Object::op_Implicit(Body);
}

void BodyWatch::Report()
{
    if (IsBodyMissing())
        return;
    if (Event == nullptr)
        Event = Runtime::New<SceneObjectEvent>();
    Event->SetTarget(Body->get_CachedGameObject());
    Event->SetKind(kReported);
    // The event is filled in before this check, so GetEvent shows the report even when no hub
    // received it.
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->Fire<SceneObjectEvent*>(Event);
}

void BodyWatch::RegisterClass(Runtime::ClassBuilder<BodyWatch>& builder)
{
    builder.Field("Body", &BodyWatch::Body);
    builder.Field("Event", &BodyWatch::Event);
    builder.Method<&BodyWatch::Awake>("Awake");
}
