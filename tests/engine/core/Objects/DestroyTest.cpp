/*
 * Exercises DestroyObjectHighLevel on live game objects: which components it refuses to remove, in
 * what order a hierarchy is torn down, and when the whole call is refused. A refusal shows up
 * twice, as text caught by ConsoleCapture and as an instance ID that still resolves through
 * Object::IDToPointer. A refused object stays alive, so the tests finish by destroying the game
 * object itself.
 */
#include "engine/core/Objects/DestroyObject.h"

#include "engine/core/Objects/RectTransform.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

#include <string>

using Nuvra::Component;
using Nuvra::GameObject;
using Nuvra::Object;

TEST(DestroyTest, TransformAndRectTransformCannotBeDestroyed)
{
    GameObject* go = MakeGameObject("keeper");
    Component* transform = go->GetTransformComponent();
    GameObject* ui = MakeGameObject("panel");
    // The object already has a Transform from MakeGameObject. The RectTransform takes over slot 0
    // instead of being appended, which is why the index check in the loop expects 0 for it too.
    Component* rect = AddComponent(*ui, UI::RectTransform::kClassID);
    ASSERT_NE(rect, nullptr);
    struct Case
    {
        Component* target;
        bool force;
        const char* message;
    } cases[] = {
        {transform, false,
         "Can't destroy Transform component of 'keeper'. If you want to destroy the game object, please call "
         "'Destroy' on the game object instead. Destroying the transform component is not allowed."},
        {rect, false, "Can't destroy RectTransform component of 'panel'."},
        {rect, true, "Can't destroy RectTransform component of 'panel'."},
    };
    for (const Case& c : cases)
    {
        // Read before the call: if the refusal failed, the target would be gone and could no
        // longer be asked for its ID.
        const int32_t id = c.target->GetInstanceID();
        ConsoleCapture console;
        DestroyObjectHighLevel(c.target, c.force);
        EXPECT_TRUE(console.Contains(c.message)) << console.Text();
        EXPECT_EQ(Object::IDToPointer(id), c.target);
        EXPECT_EQ(c.target->GetGameObject().GetComponentIndex(c.target), 0);
    }
    DestroyObjectHighLevel(go);
    DestroyObjectHighLevel(ui);
}

TEST(DestroyTest, RequiredComponentStaysUnlessASecondOneExists)
{
    GameObject* go = MakeGameObject("joints");
    // The Transform holds slot 0, so the body gets slot 1 and the joint slot 2.
    Component* body = AddComponent(*go, TestRigidbody2D::kClassID);
    ASSERT_NE(AddComponent(*go, TestJoint2D::kClassID), nullptr);
    {
        ConsoleCapture console;
        DestroyObjectHighLevel(body);
        EXPECT_TRUE(console.Contains("Can't remove Rigidbody2D because Joint2D depends on it"));
        EXPECT_EQ(go->GetComponentIndex(body), 1);
    }
    // Forced, or with a second one of the same kind, it goes.
    Component* second = AddComponentWithClassID(*go, TestRigidbody2D::kClassID, nullptr, nullptr, nullptr);
    EngineString error;
    // With two bodies on the object the joint keeps one whichever is removed, so the check passes
    // and leaves the error text empty.
    EXPECT_TRUE(CanRemoveComponent(*body, &error));
    EXPECT_TRUE(error.empty());
    const int32_t bodyID = body->GetInstanceID();
    DestroyObjectHighLevel(body);
    EXPECT_EQ(Object::IDToPointer(bodyID), nullptr);
    const int32_t secondID = second->GetInstanceID();
    // This is now the last body and the joint still needs it, so an unforced call would be refused
    // like the first one. Force overrides the dependency.
    DestroyObjectHighLevel(second, true);
    EXPECT_EQ(Object::IDToPointer(secondID), nullptr);
    // The Transform and the joint are left.
    EXPECT_EQ(go->GetComponentCount(), 2);
    DestroyObjectHighLevel(go);
}

TEST(DestroyTest, DestroyingGameObjectTearsDownTheHierarchyChildrenFirst)
{
    GameObject* parent = MakeGameObject("parent");
    GameObject* child = MakeGameObject("child");
    SetParent(*child, *parent);
    GameObject* outside = MakeGameObject("outside");
    // Puts the doomed hierarchy under an object that survives, to show that the destroyed parent
    // is also unlinked from its own parent's child list.
    SetParent(*parent, *outside);
    AddRecorder(*parent);
    AddRecorder(*child);
    RecordingComponent::ResetLog();
    const int32_t childID = child->GetInstanceID();
    // ResetLog leaves this counter alone, so the test compares against its value from before the
    // call.
    const int destroyedBefore = RecordingComponent::s_Destroyed;

    DestroyObjectHighLevel(parent);
    // Deactivation (operation 2) first, then the mark pass, parent before child.
    EXPECT_EQ(RecordingComponent::s_Log,
              (std::vector<std::string>{"child:deactivate2", "parent:deactivate2", "parent:willDestroy",
                                        "child:willDestroy"}));
    EXPECT_EQ(Object::IDToPointer(childID), nullptr);
    EXPECT_EQ(outside->GetTransform().GetChildrenCount(), 0);
    EXPECT_EQ(RecordingComponent::s_Destroyed - destroyedBefore, 2);
    DestroyObjectHighLevel(outside);
}

TEST(DestroyTest, DestroyDuringActivationAndWhenDisallowedIsRefused)
{
    GameObject* go = MakeGameObject("busy");
    AddRecorder(*go);
    const int32_t id = go->GetInstanceID();
    // Tries to destroy the game object from inside its own deactivation, while SetActive(false) is
    // still walking it.
    RecordingComponent::s_OnDeactivate = [](RecordingComponent& c) { DestroyObjectHighLevel(c.GetGameObjectPtr()); };
    {
        ConsoleCapture console;
        go->SetActive(false);
        EXPECT_TRUE(console.Contains("Cannot destroy GameObject while it is being activated or deactivated."));
        EXPECT_EQ(Object::IDToPointer(id), go);
    }
    // The hook is static and would outlive this test if it were not dropped here.
    RecordingComponent::ResetLog();

    SetImmediateDestroyDisallowed(true);
    {
        ConsoleCapture console;
        DestroyObjectHighLevel(go);
        EXPECT_TRUE(console.Contains("Destroying GameObjects immediately is not permitted during physics "
                                     "trigger/contact, animation event callbacks or OnValidate. You must use "
                                     "Destroy instead."));
    }
    // The switch is global, so it has to be lifted before the final destroy. The same call then
    // succeeds, which shows that only the switch stood in its way.
    SetImmediateDestroyDisallowed(false);
    EXPECT_EQ(Object::IDToPointer(id), go);
    DestroyObjectHighLevel(go);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}
