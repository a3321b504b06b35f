/*
 * Tests how a component depends on its game object: it takes its name, activity, transform and
 * hide flags from there, and falls back to its class name when detached. Two tests build damaged
 * links through the internal setters and check that CheckConsistency or destruction repairs both
 * sides. The objects are destroyed at the end of each test, which also exercises the repaired
 * links, since destruction walks them.
 */
#include "engine/core/Objects/Component.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Transform.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

using Nuvra::Component;
using Nuvra::GameObject;

TEST(ComponentTest, NameIsTheGameObjectsOrTheClassNameWhenDetached)
{
    RegisterGameObjectTestClasses();
    Component* detached = static_cast<Component*>(
        Nuvra::Object::Produce(RecordingComponent::kClassID, 0, kMemDefault, kCreateObjectDefault));
    EXPECT_STREQ(detached->GetName(), "RecordingComponent");
    // There is no game object to rename, so the call has no name to store and must simply return.
    detached->SetName("ignored");
    EXPECT_EQ(detached->GetTransformPtr(), nullptr);
    EXPECT_FALSE(detached->IsActive());
    DestroySingleObject(detached);

    GameObject* go = MakeGameObject("owner");
    RecordingComponent* recorder = AddRecorder(*go);
    EXPECT_STREQ(recorder->GetName(), "owner");
    // A component keeps no name of its own: renaming it renames the game object, and with it the
    // name that the object's other components report.
    recorder->SetName("renamed");
    EXPECT_STREQ(go->GetName(), "renamed");
    EXPECT_EQ(recorder->GetTransformPtr(), go->GetTransformPtr());
    EXPECT_TRUE(recorder->IsActive());
    DestroyObjectHighLevel(go);
}

TEST(ComponentTest, CheckConsistencyRelistsAComponentItsGameObjectLost)
{
    GameObject* go = MakeGameObject("lost");
    RecordingComponent* recorder = AddRecorder(*go);
    // The Transform came first and the recorder second, so removing the last entry drops the
    // recorder and leaves the Transform at index 0.
    go->GetComponentContainerInternal().PopBack(); // the list forgets it; the component does not
    ConsoleCapture console;
    recorder->CheckConsistency();
    EXPECT_TRUE(console.Contains("CheckConsistency: GameObject does not reference component RecordingComponent. Fixing."));
    // The repair appends, so the recorder is back at index 1, behind the Transform.
    EXPECT_EQ(go->GetComponentIndex(recorder), 1);
    DestroyObjectHighLevel(go);
}

// Damaged data: a second transform that names a game object which already has one, and a
// transform of no game object that is another object's parent. Both are cut out of the
// hierarchy, so destroying them leaves no transform pointing at freed memory.
TEST(ComponentTest, StrayTransformsAreCutOutOfTheHierarchy)
{
    GameObject* owner = MakeGameObject("owner");
    GameObject* child = MakeGameObject("child");
    auto produceTransform = [] {
        return static_cast<Nuvra::Transform*>(
            Nuvra::Object::Produce(Nuvra::Transform::kClassID, 0, kMemDefault, kCreateObjectDefault));
    };
    // Sets both directions of the link by hand, the kid's parent pointer and the parent's child
    // slot, as damaged data could contain them.
    auto adopt = [](Nuvra::Transform& parent, Nuvra::Transform& kid) {
        kid.SetParentPointerInternal(&parent);
        parent.AddChildSlot(&kid);
    };

    Nuvra::Transform* second = produceTransform();
    // Sets the transform's own pointer only. The owner does not list it, and its component count
    // must still be 1 after the check.
    second->SetGameObjectInternal(owner);
    adopt(*second, child->GetTransform());
    ConsoleCapture console;
    second->CheckConsistency();
    EXPECT_TRUE(console.Contains(
        "CheckConsistency: GameObject already has a Transform; the Transform that claims it is detached."));
    EXPECT_EQ(second->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(owner->GetComponentCount(), 1);
    // The cut has to clear both ends: a parent pointer left in the child would dangle once second
    // is destroyed.
    EXPECT_EQ(child->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(second->GetChildrenCount(), 0);
    DestroyObjectHighLevel(second);

    Nuvra::Transform* orphan = produceTransform();
    adopt(*orphan, child->GetTransform());
    // CheckConsistency is not called for this one, so destruction itself has to release the child.
    DestroyObjectHighLevel(orphan);
    EXPECT_EQ(child->GetTransform().GetParent(), nullptr);
    DestroyObjectHighLevel(child); // reads its parent: must not reach the destroyed orphan
    DestroyObjectHighLevel(owner);
}

// An active game object must give "load8" as the recorder's first entry and an inactive one
// "load0". The hide flags are set before the component is added, so the value 1 on the recorder
// can only have come from attaching.
TEST(ComponentTest, AttachingWakesAccordingToActivityAndCopiesHideFlags)
{
    struct Case
    {
        bool active;
        const char* expectedLoad;
    } cases[] = {{true, "load8"}, {false, "load0"}};
    for (const Case& c : cases)
    {
        GameObject* go = MakeGameObject("attach", c.active);
        go->SetHideFlags(1);
        // Drops what was logged before the component is attached, so that index 0 is the first
        // entry caused by attaching.
        RecordingComponent::ResetLog();
        RecordingComponent* recorder = AddRecorder(*go);
        ASSERT_GE(RecordingComponent::s_Log.size(), 1u);
        EXPECT_EQ(RecordingComponent::s_Log[0], std::string("attach:") + c.expectedLoad);
        EXPECT_EQ(recorder->GetHideFlags(), 1u);
        DestroyObjectHighLevel(go);
    }
}
