// The selection marker: made once, inactive, under the component, with its rotation kept and the
// looping marker effect (kind 2, 4031, layer 9) on it; made again once destroyed.
#include "game/world/scene/SelectionMarker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/SceneTarget.h"
#include "game/world/effects/FxHandle.h"
#include "platform/runtime/New.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include "engine/core/Objects/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>

// Calls EnsureMarker in the three situations that matter: with no marker yet, with a live one, and
// after the marker was destroyed. Comparing the returned pointers tells reuse from rebuilding, so
// the first marker's pointer is held to the end.
TEST_F(SceneTest, TheSelectionMarkerIsMadeOnceUnderItsComponentWithItsEffect)
{
    NuvraEngine::GameObject* owner = Track(NewObject("Selection"));
    // With an unturned owner the marker's local and world rotations would be equal. The 90 degree
    // turn about y makes them differ, so the comparison with the local rotation below shows which
    // one is kept.
    owner->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(0, 90, 0));
    auto* selection = owner->AddComponent<SelectionMarker>();
    // Checked before EnsureMarker, so the owner's persistence does not depend on a marker having
    // been made.
    const DynamicArray<int32_t>& persistent = GetSceneManager().GetDontDestroyOnLoadIDs();
    EXPECT_NE(std::find(persistent.begin(), persistent.end(), owner->GetInstanceID()), persistent.end())
        << "survives scene loads";
    selection->EnsureMarker();
    NuvraEngine::GameObject* marker = selection->GetMarker();
    // An assertion rather than an expectation, since the lines below dereference the marker.
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(marker));
    EXPECT_EQ(Utf8Name(marker), SelectionMarker::kMarkerName);
    EXPECT_FALSE(marker->get_activeSelf());
    EXPECT_EQ(marker->get_transform()->get_parent(), owner->get_transform());
    const NuvraEngine::Quaternion kept = selection->GetMarkerRotation();
    const NuvraEngine::Quaternion local = marker->get_transform()->get_localRotation();
    EXPECT_NEAR(kept.y, local.y, 1e-5f);
    EXPECT_NEAR(kept.w, local.w, 1e-5f);
    FxHandle* effect = selection->GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Kind, SelectionMarker::kEffectKind);
    EXPECT_EQ(effect->Id, SelectionMarker::kEffectId);
    EXPECT_EQ(effect->Layer, SelectionMarker::kEffectLayer);
    EXPECT_TRUE(effect->Has(FxHandle::kLoop));
    EXPECT_EQ(effect->Parent, marker->get_transform());

    selection->EnsureMarker();
    EXPECT_EQ(selection->GetMarker(), marker) << "one marker";
    // Destroyed at once rather than at the end of the frame, so the EnsureMarker that follows
    // already finds it gone.
    NuvraEngine::Object::DestroyImmediate(marker);
    selection->EnsureMarker();
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(selection->GetMarker()));
    EXPECT_NE(selection->GetMarker(), marker);
    // The effects' set-up finds no asset here and ends by itself.
    Frame();
    Frame();
}

// Following the target: only between scene events 4 and 5; an invalid target hides the marker,
// an inactive one leaves it; a live one takes it under its transform with the kept rotation.
TEST_F(SceneTest, TheMarkerFollowsTargetsOnlyBetweenTheMainActorsReadinessAndTheReset)
{
    NuvraEngine::GameObject* owner = Track(NewObject("Selection"));
    auto* selection = owner->AddComponent<SelectionMarker>();
    selection->EnsureMarker();
    NuvraEngine::GameObject* marker = selection->GetMarker();
    NuvraEngine::GameObject* target = Track(NewObject("Target"));
    // Off the origin and scaled by 2, so the local values checked later mean something: a marker
    // that kept a world scale of 1 under this target would read 0.5, not 1.
    target->get_transform()->set_position(NuvraEngine::Vector3{4, 0, 6});
    target->get_transform()->set_localScale(NuvraEngine::Vector3{2, 2, 2});
    auto* record = Runtime::New<SceneTarget>();
    record->SetTarget(target);
    record->SetKind(SceneTarget::kObject);
    GameEventHub* hub = GameEventHub::get_Instance();

    // The record already names a live target, so only the missing scene event 4 can hold the
    // marker back.
    hub->Fire<SceneTarget*>(record);
    EXPECT_FALSE(marker->get_activeSelf()) << "before scene event 4: ignored";
    EXPECT_EQ(marker->get_transform()->get_parent(), owner->get_transform());
    hub->RaiseSceneEvent(4);
    hub->Fire<SceneTarget*>(record);
    EXPECT_TRUE(marker->get_activeSelf());
    EXPECT_EQ(marker->get_transform()->get_parent(), target->get_transform());
    EXPECT_EQ(marker->get_transform()->get_localPosition(), (NuvraEngine::Vector3{0, 0, 0}));
    EXPECT_EQ(marker->get_transform()->get_localScale(), (NuvraEngine::Vector3{1, 1, 1}));

    NuvraEngine::GameObject* hidden = Track(NewObject("Hidden"));
    hidden->SetActive(false);
    // The kind stays kObject, so only the target's inactive state differs from the record that was
    // followed before.
    record->SetTarget(hidden);
    hub->Fire<SceneTarget*>(record);
    EXPECT_EQ(marker->get_transform()->get_parent(), target->get_transform()) << "an inactive target: left";
    EXPECT_TRUE(marker->get_activeSelf());
    record->Reset();
    hub->Fire<SceneTarget*>(record);
    EXPECT_FALSE(marker->get_activeSelf()) << "not valid: hidden";

    // Reset emptied the record, so target and kind are both set again. Following resumes without
    // another event 4, this time for an actor.
    record->SetTarget(target);
    record->SetKind(SceneTarget::kActor);
    hub->Fire<SceneTarget*>(record);
    EXPECT_TRUE(marker->get_activeSelf());
    // Raised while the marker is visible, so the hiding can be seen. The unchanged record fired
    // next had just shown the marker, which proves that following has ended.
    hub->RaiseSceneEvent(5);
    EXPECT_FALSE(marker->get_activeSelf()) << "the reset hides it";
    hub->Fire<SceneTarget*>(record);
    EXPECT_FALSE(marker->get_activeSelf()) << "and stops following";
    NuvraEngine::Object::DestroyImmediate(owner);
    // Zero counts every listener of this event type, so the check also relies on nothing else
    // listening for it on the shared hub.
    EXPECT_EQ(hub->GetListenerCount<SceneTarget*>(), 0) << "destroyed: no longer listening";
    Frame();
}
