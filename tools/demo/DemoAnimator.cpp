/*
 * Turns a touch on the humanoid into one "Walk" trigger and reports when the state machine arrives
 * there. Each update moves through two one-way latches: m_Tapped ends the touch polling,
 * m_Reported ends the work altogether. The touch test is purely geometric, a ray against an
 * upright axis, so it needs no collider.
 */
#include "tools/demo/DemoAnimator.h"

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Geometry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>

const char* const kAnimatorTapperClassName = "AnimatorTapper";

namespace Demo
{
namespace
{
// The distance between the ray and the upright segment from `foot` up `height`.
float RayToUprightDistance(const NuvraEngine::Ray& ray, const NuvraEngine::Vector3& foot, float height)
{
    using NuvraEngine::Vector3;
    // Closest points of the two lines, the segment's parameter clamped to its length and the
    // ray's to its forward half.
    const Vector3 up{0.0f, 1.0f, 0.0f};
    // With a unit ray direction, the closest points satisfy t = s * b - d and s = e + t * b;
    // eliminating t gives s = (e - b * d) / (1 - b * b).
    const Vector3 w = ray.origin - foot;
    const float b = Vector3::Dot(ray.direction, up);
    const float d = Vector3::Dot(ray.direction, w), e = Vector3::Dot(up, w);
    const float denominator = 1.0f - b * b;
    // A ray almost parallel to the axis would divide by nearly zero, so the height of its origin
    // above the foot stands in. A level ray 3 above the foot has b = 0 and s = 3, which the clamp
    // below brings to 1.8 for the humanoid.
    float s = denominator > 1e-6f ? (e - b * d) / denominator : e;
    s = s < 0.0f ? 0.0f : s > height ? height : s;
    // t is solved again from the clamped s, since the clamp may have moved the point on the axis.
    // A negative t means that point lies behind the ray, and the distance is then taken from the
    // ray's origin.
    float t = Vector3::Dot(ray.direction, foot + up * s - ray.origin);
    t = t < 0.0f ? 0.0f : t;
    return Vector3::Distance(ray.GetPoint(t), foot + up * s);
}
} // namespace

bool AnimatorTapper::TappedThisFrame()
{
    const int32_t count = NuvraEngine::Input::get_touchCount();
    // No touches and no main camera both end as a null camera, so one check covers them.
    NuvraEngine::Camera* camera = count > 0 ? NuvraEngine::Camera::get_main() : nullptr;
    if (!NuvraEngine::Object::op_Implicit(camera))
        return false;
    const NuvraEngine::Vector3 foot = get_transform()->get_position();
    for (int32_t i = 0; i < count; ++i)
    {
        const NuvraEngine::Touch touch = NuvraEngine::Input::GetTouch(i);
        // Phase 0 is a touch's beginning; a finger that is held or slides onto the humanoid does
        // not count.
        if (touch.get_phase() != 0)
            continue;
        const NuvraEngine::Vector2 at = touch.get_position();
        const NuvraEngine::Ray ray = camera->ScreenPointToRay(NuvraEngine::Vector3{at.x, at.y, 0.0f});
        if (RayToUprightDistance(ray, foot, kTapHeight) <= kTapRadius)
            return true;
    }
    return false;
}

void AnimatorTapper::Update()
{
    // Counted ahead of every early return, so the logged number includes the updates spent waiting
    // for the tap.
    ++m_Frames;
    if (m_Reported)
        return;
    NuvraEngine::Animator* animator = GetComponent<NuvraEngine::Animator>();
    if (animator == nullptr)
        return;
    if (!m_Tapped)
    {
        if (!TappedThisFrame())
            return;
        // Set together with the trigger, so later touches cannot fire it again. Control then falls
        // through to the state check within the same update.
        m_Tapped = true;
        animator->SetTrigger(System::String::NewUtf8("Walk"));
    }
    NuvraEngine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!state.HashMatchesAny(System::String::NewUtf8("Walk")))
        return;
    // Latched before logging: the state stays readable as "Walk" over many updates, but the line
    // is written once.
    m_Reported = true;
    char line[80];
    std::snprintf(line, sizeof(line), "Demo animator: state Walk at frame %d", int(m_Frames));
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void AnimatorTapper::RegisterClass(Runtime::ClassBuilder<AnimatorTapper>& builder)
{
    builder.Field("m_Frames", &AnimatorTapper::m_Frames);
    builder.Method<&AnimatorTapper::Update>("Update");
}
} // namespace Demo

void RegisterDemoAnimatorScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kAnimatorTapperClassName) == nullptr)
        Runtime::RegisterClass<Demo::AnimatorTapper, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                kAnimatorTapperClassName);
}
