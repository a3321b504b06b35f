/*
 * Keeps the world camera's rig at a fixed offset from its target, zooms by pinch and plays
 * scripted camera moves. Update turns two touches into a wanted field of view; LateUpdate then
 * moves the rig and eases the view toward it. Camera operations go through ResolveCamera, which
 * finds the camera again when the stored one is gone. Scripted moves share the single tween field,
 * and NewSequence kills the held one before another starts. Init must run before the culling mask
 * is narrowed, since it reads the mask to restore later.
 */
#include "game/world/actors/FollowCamera.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Mathf.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/objectives/GuideGate.h"
#include "game/script/StepMotion.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/ClassBuilder.h"

#include <algorithm>
#include <cmath>

void FollowCamera::SetTarget(NuvraEngine::Transform* value)
{
    // The rig must already stand where it should be relative to the target. With the rig at (0,
    // 10, -5) and the target at (0, 2, 0) the offset becomes (0, 8, -5) and stays so until the
    // next SetTarget.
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
    // The touches are read only when there are exactly two, so both indices exist; for other
    // counts PinchStep does not use the positions.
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
    // Set before the touch count is tested, because LateUpdate needs the factor in frames without
    // a pinch too. At a deltaTime of 0.02 and a speed of 5 it is 0.1.
    followFactor = deltaTime * followSpeed;
    if (touchCount != 2)
    {
        pinching = false;
        previousDistance = 0.0f;
        currentDistance = 0.0f;
        return;
    }
    // Runs before the new distance is measured, so each step takes effect one frame after the
    // fingers moved. Fingers spreading from 200 to 250 give a step of 50 / -100 = -0.5, and the
    // next frame takes 0.5 x 30 = 15 degrees off the wanted view, from 35 to 20.
    ApplyZoom();
    const float dx = first.x - second.x;
    const float dy = first.y - second.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Returning here leaves the previous distance and the pinching flag alone, so the next finite
    // distance is compared with the last good one.
    if (!std::isfinite(distance))
        return;
    currentDistance = distance;
    // In the first frame of a pinch the previous distance is still 0, and a step taken from it
    // would make the zoom jump.
    if (pinching)
        pinchDelta = (currentDistance - previousDistance) / kPinchScale;
    previousDistance = currentDistance;
    pinching = true;
}

void FollowCamera::ApplyZoom()
{
    const float wanted = fovTarget + pinchDelta * pinchSensitivity;
    // std::clamp would let a NaN through, and it would then stay in fovTarget for good, so a value
    // that is not finite leaves the old target in place.
    if (std::isfinite(wanted))
        fovTarget = std::clamp(wanted, kMinFieldOfView, kMaxFieldOfView);
    if (!SceneMgr::HasInstance() || !SceneMgr::get_Instance()->IsZoomPlacementScene())
        return;
    // The camera's pose follows the zoom between the scene manager's two placements.
    const float fraction = (fovTarget - kMinFieldOfView) / (kMaxFieldOfView - kMinFieldOfView);
    // The fraction is 0 at 15 degrees and 1 at 35, so a wanted view of 25 asks for the pose at
    // 0.5. It follows the wanted field of view, not the eased one the camera currently has.
    const NuvraEngine::Vector3 position = SceneMgr::GetZoomPosition(fraction);
    const NuvraEngine::Vector3 euler = SceneMgr::GetZoomEuler(fraction);
    SetCameraLocalPosition(position.x, position.y, position.z);
    SetCameraLocalEuler(euler.x, euler.y, euler.z);
}

float FollowCamera::EaseFieldOfView(float current, bool guidePending) const
{
    // Each frame covers a share of the remaining gap: from 35 toward 15 with a factor of 0.1 the
    // result is 33, then 31.2.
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
    // Looks only at the rig's own object, not at the stored camera, so a camera on a child object
    // keeps the field of view it was given elsewhere.
    if (auto* camera = get_CachedGameObject()->GetComponent<NuvraEngine::Camera>(); NuvraEngine::Object::op_Implicit(camera))
        camera->set_fieldOfView(EaseFieldOfView(camera->get_fieldOfView(), GuideGate::IsPending()));
}

namespace
{
// A transform's position (Get, Set: world or local) as the three values a tweener moves.
template <NuvraEngine::Vector3 (NuvraEngine::Transform::*Get)(), void (NuvraEngine::Transform::*Set)(NuvraEngine::Vector3)>
struct TransformValues
{
    // The target must be the Transform that was given to DOTween::To, as the cast does not check
    // it. Both arrays hold three floats, matching the count of 3 that the callers pass.
    static void Read(System::Object* target, float* values)
    {
        const NuvraEngine::Vector3 at = (static_cast<NuvraEngine::Transform*>(target)->*Get)();
        values[0] = at.x;
        values[1] = at.y;
        values[2] = at.z;
    }
    static void Write(System::Object* target, const float* values)
    {
        (static_cast<NuvraEngine::Transform*>(target)->*Set)(NuvraEngine::Vector3{values[0], values[1], values[2]});
    }
};
using WorldPosition = TransformValues<&NuvraEngine::Transform::get_position, &NuvraEngine::Transform::set_position>;
using LocalPosition =
    TransformValues<&NuvraEngine::Transform::get_localPosition, &NuvraEngine::Transform::set_localPosition>;

// A destroyed engine object can still have a non-null pointer, so a plain null test is not enough;
// null gives false as well.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

void FollowCamera::Init()
{
    // Following is on from here, but LateUpdate still does nothing until SetTarget has supplied a
    // live target.
    following = true;
    initialEuler = get_CachedTransform()->get_localEulerAngles();
    if (NuvraEngine::Camera* main = NuvraEngine::Camera::get_main(); Alive(main))
    {
        // Kept as it is: its own mask is the one a restore goes back to.
        camera = main;
        savedCullingMask = camera->get_cullingMask();
        return;
    }
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kCameraName));
    object->get_transform()->SetParent(get_CachedTransform(), true);
    object->set_tag(System::String::NewUtf8(kCameraTag));
    camera = object->GetComponent<NuvraEngine::Camera>();
    if (!Alive(camera))
        camera = object->AddComponent<NuvraEngine::Camera>();
    camera->set_clearFlags(kSolidColourClear);
    camera->set_backgroundColor(NuvraEngine::Color{0, 0, 0, 1});
    auto* layers = System::ArrayOf<int32_t>::New(4);
    for (int32_t i = 0; i < 4; ++i)
        layers->At(i) = kCameraLayers[i];
    camera->set_cullingMask(GameUtil::MakeLayerMask(layers, false));
    camera->set_fieldOfView(kMaxFieldOfView);
    savedCullingMask = camera->get_cullingMask();
}

// Callers need only a null test on the result. The search below the rig runs only when the stored
// camera is gone, so a camera parented to a battle target is still found through the field.
NuvraEngine::Camera* FollowCamera::ResolveCamera()
{
    // Before Init: the camera on the rig or below it.
    if (!Alive(camera))
        camera = get_CachedGameObject()->GetComponentInChildren<NuvraEngine::Camera>();
    // Drops a pointer to a destroyed camera, which would otherwise pass the callers' null tests.
    if (!Alive(camera))
        camera = nullptr;
    return camera;
}

FollowCamera* FollowCamera::GetMainRig()
{
    NuvraEngine::Camera* main = NuvraEngine::Camera::get_main();
    if (!Alive(main))
        return nullptr;
    FollowCamera* rig = main->GetComponentInParent<FollowCamera>();
    if (Alive(rig))
        return rig;
    // A battle view parents the camera elsewhere: the rig that holds it.
    System::ArrayOf<NuvraEngine::Object*>* rigs = NuvraEngine::Object::FindObjectsOfType(NuvraEngine::TypeOf<FollowCamera>());
    // The search compares the stored camera field directly, so a rig that has not yet found its
    // camera does not match.
    for (int32_t i = 0; rigs != nullptr && i < rigs->GetLength(); ++i)
    {
        auto* candidate = static_cast<FollowCamera*>(rigs->At(i));
        if (Alive(candidate) && candidate->camera == main)
            return candidate;
    }
    return nullptr;
}

void FollowCamera::ReattachCamera()
{
    // With false the local numbers stay and the world pose changes: a camera left at local (4.15,
    // 4.85, 7.2) by a battle view lands at that offset from the rig. A caller that wants another
    // pose sets it afterwards.
    if (NuvraEngine::Transform* transform = CameraTransform())
        transform->SetParent(get_CachedTransform(), false);
}

NuvraEngine::Transform* FollowCamera::CameraTransform()
{
    return ResolveCamera() != nullptr ? camera->get_transform() : nullptr;
}

void FollowCamera::SetFov35()
{
    if (ResolveCamera() != nullptr)
        camera->set_fieldOfView(35.0f);
}

void FollowCamera::SetFov45()
{
    if (ResolveCamera() != nullptr)
        camera->set_fieldOfView(45.0f);
}

void FollowCamera::SetCameraLocalPosition(float x, float y, float z)
{
    if (NuvraEngine::Transform* transform = CameraTransform())
        transform->set_localPosition(NuvraEngine::Vector3{x, y, z});
}

void FollowCamera::SetCameraLocalEuler(float x, float y, float z)
{
    if (NuvraEngine::Transform* transform = CameraTransform())
        transform->set_localEulerAngles(NuvraEngine::Vector3{x, y, z});
}

void FollowCamera::SetNearClip(float distance)
{
    if (ResolveCamera() != nullptr)
        camera->set_nearClipPlane(distance);
}

void FollowCamera::SetCullingLayer(int32_t layer)
{
    // Shifting a 32-bit value by a negative count or by 32 or more is undefined, hence the range
    // test; the unsigned 1 keeps layer 31 clear of signed overflow. Layer 9 gives the mask 512.
    if (ResolveCamera() != nullptr && layer >= 0 && layer < 32)
        camera->set_cullingMask(static_cast<int32_t>(1u << layer));
}

void FollowCamera::RestoreCullingMask()
{
    // The saved mask is 0 until Init has run, and restoring that would leave the camera drawing no
    // layer.
    if (ResolveCamera() != nullptr)
        camera->set_cullingMask(savedCullingMask);
}

void FollowCamera::ApplyPlacement(const SceneCameraPlacement& placement)
{
    SetCameraLocalPosition(placement.position.x, placement.position.y, placement.position.z);
    SetCameraLocalEuler(placement.euler.x, placement.euler.y, placement.euler.z);
    SetNearClip(placement.nearClip);
    // Without the flag the field of view stays as the previous placement left it; it is not put
    // back to 45.
    if (placement.fov35)
        SetFov35();
}

// Does LateUpdate's position step at once, whether or not following is on or the component is
// enabled.
void FollowCamera::SnapToTarget()
{
    if (Alive(target))
        get_CachedTransform()->set_position(target->get_position() + offset);
}

void FollowCamera::SnapToTargetAndReset()
{
    // Without a live target the position stays as it is, but the rotation and the following flag
    // are still reset.
    SnapToTarget();
    get_CachedTransform()->set_rotation(NuvraEngine::Quaternion::Euler(initialEuler.x, initialEuler.y, initialEuler.z));
    following = true;
}

// Returns the sequence paused and empty, so the caller appends its tween first and then calls
// Play. OnTweenEnded clears the field on completion, so a later StopTween does not touch a
// finished sequence.
DG::Tweening::Sequence* FollowCamera::NewSequence()
{
    StopTween();
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    sequence->Pause();
    sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&FollowCamera::OnTweenEnded>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    tween = sequence;
    return sequence;
}

DG::Tweening::Sequence* FollowCamera::MoveWorld(NuvraEngine::Transform* moved, float x, float y, float z, float duration)
{
    DG::Tweening::Sequence* sequence = NewSequence();
    const float end[3] = {x, y, z};
    sequence->Append(DG::Tweening::DOTween::To(moved, &WorldPosition::Read, &WorldPosition::Write, end, 3, duration));
    sequence->Play();
    return sequence;
}

// While following is on with a live target, LateUpdate also writes the rig's position every frame
// and overrides this move, so following has to be off for it to show.
DG::Tweening::Sequence* FollowCamera::MoveRig(float x, float y, float z, float duration)
{
    return MoveWorld(get_CachedTransform(), x, y, z, duration);
}

DG::Tweening::Sequence* FollowCamera::ShowBattleView(NuvraEngine::Transform* battleTarget, int32_t layer, float time)
{
    // Comes before the checks, so a running move is stopped even when there is no target or camera
    // and the result is null.
    StopTween();
    NuvraEngine::Transform* transform = CameraTransform();
    if (!Alive(battleTarget) || transform == nullptr)
        return nullptr;
    // Starts at the children, so the target's own object keeps its layer and is not drawn if that
    // differs from the one the camera now culls to.
    for (int32_t i = 0; i < battleTarget->get_childCount(); ++i)
        GameUtil::SetLayerRecursively(battleTarget->GetChild(i)->get_gameObject(), layer);
    SetCullingLayer(layer);
    // The next two lines replace the position and rotation that true preserves. They must follow
    // the reparenting, since they are local to the target.
    transform->SetParent(battleTarget, true);
    transform->set_localPosition(NuvraEngine::Vector3{6.3f, 6.369f, 10.778f});
    transform->set_localEulerAngles(NuvraEngine::Vector3{20.0f, 211.0f, 357.0f});
    DG::Tweening::Sequence* sequence = NewSequence();
    const float end[3] = {4.15f, 4.85f, 7.2f};
    sequence->Append(
        DG::Tweening::DOTween::To(transform, &LocalPosition::Read, &LocalPosition::Write, end, 3, time * kBattleMoveShare));
    sequence->Play();
    return sequence;
}

DG::Tweening::Sequence* FollowCamera::MoveCamera(float x, float y, float z, float duration)
{
    NuvraEngine::Transform* transform = CameraTransform();
    return transform != nullptr ? MoveWorld(transform, x, y, z, duration) : nullptr;
}

DG::Tweening::Tween* FollowCamera::ShakeCamera(int32_t count, float duration, float strength, float randomness)
{
    NuvraEngine::Transform* transform = CameraTransform();
    if (transform == nullptr)
        return nullptr;
    ShakeMotion* shake = ShakeMotion::New(transform, NuvraEngine::Vector3{strength, strength, strength}, count, randomness);
    DG::Tweening::Tweener* swing = shake->NewTween(duration);
    // Tested before NewSequence, which would kill the running move. A swing returned here is not
    // held in the tween field, so StopTween does not end it. A held sequence that is paused does
    // not count as playing and is replaced below.
    if (tween != nullptr && tween->IsPlaying())
        return swing;
    DG::Tweening::Sequence* sequence = NewSequence();
    sequence->Append(swing);
    sequence->Play();
    return sequence;
}

void FollowCamera::SetTween(DG::Tweening::Sequence* value)
{
    // The value must not be the sequence already held, because that one is killed here before Play
    // is reached.
    StopTween();
    tween = value;
    if (tween != nullptr)
        tween->Play();
}

void FollowCamera::StopTween()
{
    if (tween != nullptr)
    {
        // The field is cleared first, so code reached from Pause or Kill sees no current sequence.
        // Kill with false does not jump to the end, so the moved object stays where the sequence
        // had brought it.
        DG::Tweening::Sequence* running = tween;
        tween = nullptr;
        running->Pause();
        running->Kill(false);
    }
}

void FollowCamera::RegisterClass(Runtime::ClassBuilder<FollowCamera>& builder)
{
    // The data members are registered in the order the class declares them; a new member belongs
    // in this list as well.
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
    builder.Field("camera", &FollowCamera::camera);
    builder.Field("savedCullingMask", &FollowCamera::savedCullingMask);
    builder.Field("tween", &FollowCamera::tween);
    builder.Field("initialEuler", &FollowCamera::initialEuler);
    builder.Method<&FollowCamera::Update>("Update");
    builder.Method<&FollowCamera::LateUpdate>("LateUpdate");
}
