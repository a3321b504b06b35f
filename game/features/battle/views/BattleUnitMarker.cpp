/*
 * Shows a marker over a battle unit at twice its size, shrinks it back and then hides it. Show
 * starts the run, Follow moves the marker with its target, and Finish, called by the tween, hands
 * it to the release hook. Reset readies it for another use.
 */
#include "game/features/battle/views/BattleUnitMarker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// Supplies the shrink's start value, so Show must double the scale before the tween begins.
void GetMarkerScale(System::Object* target, float* values)
{
    auto* transform = static_cast<NuvraEngine::Transform*>(target);
    if (!NuvraEngine::Object::op_Implicit(transform))
        return;
    const NuvraEngine::Vector3 s = transform->get_localScale();
    values[0] = s.x;
    values[1] = s.y;
    values[2] = s.z;
}

void SetMarkerScale(System::Object* target, const float* values)
{
    auto* transform = static_cast<NuvraEngine::Transform*>(target);
    if (NuvraEngine::Object::op_Implicit(transform))
        transform->set_localScale(NuvraEngine::Vector3{values[0], values[1], values[2]});
}

// Only x and y come from the projection; depth is fixed at -1. Without a RectTransform the marker
// stays where it is.
void PlaceOnCanvas(NuvraEngine::Component* marker, NuvraEngine::Transform* target)
{
    const NuvraEngine::Vector3 p = BattleMgr::WorldToCanvas(target);
    if (auto* rect = marker->get_gameObject()->GetComponent<NuvraEngine::RectTransform>())
        rect->set_anchoredPosition3D(NuvraEngine::Vector3{p.x, p.y, -1.0f});
}
} // namespace

void BattleUnitMarker::Show(NuvraEngine::Transform* followed)
{
    target = followed;
    // Placed before it is activated, so it does not appear at its previous spot.
    PlaceOnCanvas(this, followed);
    get_CachedGameObject()->SetActive(true);
    NuvraEngine::Transform* own = get_CachedTransform();
    // The scale found here is the size to return to: 1 jumps to 2 and shrinks to 1.
    const NuvraEngine::Vector3 s = own->get_localScale();
    own->set_localScale(NuvraEngine::Vector3{s.x * 2.0f, s.y * 2.0f, s.z * 2.0f});
    // Killed without completing, so the earlier run does not call Finish and hide the new one.
    if (tween != nullptr && tween->IsActive())
        tween->Kill(false);
    tween = DG::Tweening::DOTween::Sequence();
    tween->Pause();
    const float end[3] = {s.x, s.y, s.z};
    tween->Append(DG::Tweening::DOTween::To(own, &GetMarkerScale, &SetMarkerScale, end, 3, kShrinkSeconds)
                      ->SetEase(DG::Tweening::Ease::OutQuint));
    tween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleUnitMarker::Finish>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    tween->Play();
}

// Does nothing before the first Show or after Reset, when there is no target.
void BattleUnitMarker::Follow()
{
    if (target != nullptr)
        PlaceOnCanvas(this, target);
}

// The hook comes last, so it receives a marker already hidden and without a tween.
void BattleUnitMarker::Finish()
{
    tween = nullptr;
    get_CachedGameObject()->SetActive(false);
    if (s_ReleaseHook != nullptr)
        s_ReleaseHook(this);
}

// Separate from Reset, which leaves the sprite in place.
void BattleUnitMarker::ClearImage()
{
    if (NuvraEngine::Object::op_Implicit(image))
        image->set_sprite(nullptr);
}

// Show doubles whatever scale it finds, so a marker left at 1.5 would start at 3 and settle at
// 1.5.
void BattleUnitMarker::Reset()
{
    target = nullptr;
    get_CachedTransform()->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
}

void BattleUnitMarker::RegisterClass(Runtime::ClassBuilder<BattleUnitMarker>& builder)
{
    builder.Field("image", &BattleUnitMarker::image);
    builder.Field("tween", &BattleUnitMarker::tween);
    builder.Field("target", &BattleUnitMarker::target);
}
