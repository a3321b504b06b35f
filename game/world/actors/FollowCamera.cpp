#include "game/world/actors/FollowCamera.h"

#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"

void FollowCamera::SetTarget(NuvraEngine::Transform* value)
{
    target = value;
    offset = NuvraEngine::Object::op_Implicit(value)
                 ? get_CachedTransform()->get_position() - value->get_position()
                 : NuvraEngine::Vector3{};
}

void FollowCamera::LateUpdate()
{
    if (!following || !get_enabled() || !NuvraEngine::Object::op_Implicit(target))
        return;
    get_CachedTransform()->set_position(target->get_position() + offset);
}

void FollowCamera::RegisterClass(Runtime::ClassBuilder<FollowCamera>& builder)
{
    builder.Field("target", &FollowCamera::target);
    builder.Field("following", &FollowCamera::following);
    builder.Field("offset", &FollowCamera::offset);
    builder.Method<&FollowCamera::LateUpdate>("LateUpdate");
}
