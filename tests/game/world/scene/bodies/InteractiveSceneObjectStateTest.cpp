// A scene object's states over its body: the two shown poses and hidden, a repeated state that
// runs nothing unless forced, its name and tag from Init, its collider's trigger flag and the
// triggers Dispose takes with it.
#include "game/world/scene/InteractiveSceneObject.h"

#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/ScriptInteraction.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

TEST_F(SceneTest, ASceneObjectRunsAStateOnlyWhenItChangesOrIsForced)
{
    Nuvra::TagManager& tags = Nuvra::GetTagManager();
    if (tags.LookUpTagByName(EngineString(ScriptInteraction::kInteractableTag)) < 0)
        tags.RegisterTag(Nuvra::TagManager::kFirstUserTag + 95, EngineString(ScriptInteraction::kInteractableTag));
    NuvraEngine::GameObject* object = Track(ActorBody::CreateObject());
    object->SetActive(true);
    auto* body = object->GetComponent<ActorBody>();
    auto* scene = object->AddComponent<InteractiveSceneObject>();
    scene->Init(body, 305);
    EXPECT_EQ(Utf8Name(object), "305");
    EXPECT_TRUE(object->CompareTag(SceneText(ScriptInteraction::kInteractableTag)));
    EXPECT_EQ(scene->GetObjectId(), 305);

    struct Step
    {
        int32_t state;
        bool force;
        bool hideFirst; // hidden from outside before the call
        bool shown;
    } steps[] = {
        {InteractiveSceneObject::kHidden, false, false, false},
        {InteractiveSceneObject::kPoseB, false, false, true},
        {InteractiveSceneObject::kPoseB, false, true, false}, // the same state: nothing runs
        {InteractiveSceneObject::kPoseB, true, true, true},   // forced: it runs again
        {InteractiveSceneObject::kPoseA, false, false, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        if (steps[i].hideFirst)
            body->SetShown(false);
        scene->SetState(steps[i].state, steps[i].force);
        EXPECT_EQ(scene->GetState(), steps[i].state) << i;
        EXPECT_EQ(object->get_activeSelf(), steps[i].shown) << i;
    }

    scene->SetTrigger(true); // no collider: nothing
    auto* collider = object->AddComponent<NuvraEngine::BoxCollider>();
    scene->SetCollider(collider);
    scene->SetTrigger(true);
    EXPECT_TRUE(collider->get_isTrigger());
    scene->SetTrigger(false);
    EXPECT_FALSE(collider->get_isTrigger());

    NuvraEngine::GameObject* child = NewObject("Point");
    child->get_transform()->SetParent(object->get_transform());
    SceneTrigger* trigger = nullptr;
    SceneTrigger::Attach(child, 1, &trigger, SceneTrigger::kDirect);
    scene->Dispose();
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(trigger));
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(scene));
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(body)) << "the body stays";
}
