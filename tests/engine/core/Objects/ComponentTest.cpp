#include "engine/core/Objects/Component.h"

#include "engine/core/Objects/DestroyObject.h"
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
    detached->SetName("ignored");
    EXPECT_EQ(detached->GetTransformPtr(), nullptr);
    EXPECT_FALSE(detached->IsActive());
    DestroySingleObject(detached);

    GameObject* go = MakeGameObject("owner");
    RecordingComponent* recorder = AddRecorder(*go);
    EXPECT_STREQ(recorder->GetName(), "owner");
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
    go->GetComponentContainerInternal().PopBack(); // the list forgets it; the component does not
    ConsoleCapture console;
    recorder->CheckConsistency();
    EXPECT_TRUE(console.Contains("CheckConsistency: GameObject does not reference component RecordingComponent. Fixing."));
    EXPECT_EQ(go->GetComponentIndex(recorder), 1);
    DestroyObjectHighLevel(go);
}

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
        RecordingComponent::ResetLog();
        RecordingComponent* recorder = AddRecorder(*go);
        ASSERT_GE(RecordingComponent::s_Log.size(), 1u);
        EXPECT_EQ(RecordingComponent::s_Log[0], std::string("attach:") + c.expectedLoad);
        EXPECT_EQ(recorder->GetHideFlags(), 1u);
        DestroyObjectHighLevel(go);
    }
}
