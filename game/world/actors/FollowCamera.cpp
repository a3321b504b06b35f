#include "game/world/actors/FollowCamera.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Mathf.h"
#include "game/windows/objectives/GuideGate.h"
#include "platform/runtime/ClassBuilder.h"

#include <algorithm>
#include <cmath>

void FollowCamera::SetTarget(NuvraEngine::Transform* value)
{
    target = value;
    offset = NuvraEngine::Object::op_Implicit(value)
                 ? get_CachedTransform()->get_position() - value->get_position()
                 : NuvraEngine::Vector3{};
}

void FollowCamera::Update()
{
    const int32_t touches = NuvraEngine::Input::get_touchCount();
    NuvraEngine::Vector2 first{0, 0};
    NuvraEngine::Vector2 second{0, 0};
    if (touches == 2)
    {
        first = NuvraEngine::Input::GetTouch(0).m_Position;
        second = NuvraEngine::Input::GetTouch(1).m_Position;
    }
    PinchStep(touches, first, second, NuvraEngine::Time::get_deltaTime());
}

void FollowCamera::PinchStep(int32_t touchCount, NuvraEngine::Vector2 first, NuvraEngine::Vector2 second,
                             float deltaTime)
{
    if (!NuvraEngine::Object::op_Implicit(target) || !following || !zoomEnabled)
        return;
    followFactor = deltaTime * followSpeed;
    if (touchCount != 2)
    {
        pinching = false;
        previousDistance = 0.0f;
        currentDistance = 0.0f;
        return;
    }
    ApplyZoom();
    const float dx = first.x - second.x;
    const float dy = first.y - second.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(distance))
        return;
    currentDistance = distance;
    if (pinching)
        pinchDelta = (currentDistance - previousDistance) / kPinchScale;
    previousDistance = currentDistance;
    pinching = true;
}

void FollowCamera::ApplyZoom()
{
    const float wanted = fovTarget + pinchDelta * pinchSensitivity;
    if (std::isfinite(wanted))
        fovTarget = std::clamp(wanted, kMinFieldOfView, kMaxFieldOfView);
}

float FollowCamera::EaseFieldOfView(float current, bool guidePending) const
{
    return guidePending ? fovTarget : NuvraEngine::Mathf::Lerp(current, fovTarget, followFactor);
}

void FollowCamera::OnGameEvent(int32_t kind, uint8_t flag)
{
    if (kind == kZoomEvent)
        zoomEnabled = flag == 1;
}

void FollowCamera::LateUpdate()
{
    if (!following || !get_enabled() || !NuvraEngine::Object::op_Implicit(target))
        return;
    get_CachedTransform()->set_position(target->get_position() + offset);
    if (auto* camera = get_CachedGameObject()->GetComponent<NuvraEngine::Camera>(); NuvraEngine::Object::op_Implicit(camera))
        camera->set_fieldOfView(EaseFieldOfView(camera->get_fieldOfView(), GuideGate::IsPending()));
}

void FollowCamera::RegisterClass(Runtime::ClassBuilder<FollowCamera>& builder)
{
    builder.Field("target", &FollowCamera::target);
    builder.Field("following", &FollowCamera::following);
    builder.Field("offset", &FollowCamera::offset);
    builder.Field("pinching", &FollowCamera::pinching);
    builder.Field("zoomEnabled", &FollowCamera::zoomEnabled);
    builder.Field("followSpeed", &FollowCamera::followSpeed);
    builder.Field("fovTarget", &FollowCamera::fovTarget);
    builder.Field("followFactor", &FollowCamera::followFactor);
    builder.Field("pinchSensitivity", &FollowCamera::pinchSensitivity);
    builder.Field("pinchDelta", &FollowCamera::pinchDelta);
    builder.Field("previousDistance", &FollowCamera::previousDistance);
    builder.Field("currentDistance", &FollowCamera::currentDistance);
    builder.Method<&FollowCamera::Update>("Update");
    builder.Method<&FollowCamera::LateUpdate>("LateUpdate");
}
