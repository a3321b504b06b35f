/*
 * Checks how components are added to game objects: which additions are accepted, what else they
 * bring in, and what a refusal reports. The first test reads the per-class rules (required,
 * conflicting, repeatable) that the later tests see enforced through CheckAddComponent and
 * AddComponent. The test classes have to be registered before their IDs or names are used, so
 * tests that do not create an object through a helper register them directly. Objects are
 * destroyed by hand at the end of a test, with children going along with their parent.
 */
#include "engine/core/Objects/AddComponent.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/RectTransform.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Nuvra::Component;
using Nuvra::GameObject;
using Nuvra::Transform;

namespace
{
// Passing nullptr as the component list gives an object without even a Transform, which lets a
// missing requirement be observed.
GameObject* Bare(const char* name)
{
    RegisterGameObjectTestClasses();
    return CreateGameObject(name, nullptr);
}
} // namespace

TEST(ComponentRequirementTest, RulesReachDerivedClassesAndListsStayEmptyOtherwise)
{
    RegisterGameObjectTestClasses();
    // BoxCollider inherits Collider's Transform requirement and its 2D conflicts.
    const DynamicArray<int32_t>& required = GetRequiredComponentClasses(TestBoxCollider::kClassID);
    // An assertion rather than an expectation, because the next line indexes element 0 and an
    // empty list must stop the test here.
    ASSERT_EQ(required.size(), 1u);
    EXPECT_EQ(required[0], Transform::kClassID);
    const DynamicArray<int32_t>& conflicts = GetConflictingComponentClasses(TestBoxCollider::kClassID);
    EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), 50), conflicts.end());
    EXPECT_TRUE(AllowsMultipleComponents(TestBoxCollider::kClassID));
    EXPECT_FALSE(AllowsMultipleComponents(TestRigidbody::kClassID));
    EXPECT_TRUE(GetRequiredComponentClasses(RecordingComponent::kClassID).empty());
    EXPECT_TRUE(GetConflictingComponentClasses(RecordingComponent::kClassID).empty());
}

TEST(AddComponentTest, MissingRequirementIsPlannedFirst)
{
    GameObject* go = Bare("needsTransform");
    PlannedComponents additions(kMemTempAlloc), planned(kMemTempAlloc);
    EngineString error;
    // Planning fills additions in the order the components must be created: for a bare object that
    // is Transform, then the box collider that needs it.
    ASSERT_TRUE(CheckAddComponent(*go, TestBoxCollider::kClassID, nullptr, additions, planned, &error));
    ASSERT_EQ(additions.size(), 2u);
    EXPECT_EQ(additions[0].classID, Transform::kClassID);
    EXPECT_EQ(additions[1].classID, TestBoxCollider::kClassID);

    Component* box = AddComponent(*go, TestBoxCollider::kClassID, nullptr, &error);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetClassID(), TestBoxCollider::kClassID);
    // The caller asked only for the collider, yet index 0 holds the Transform, so the requirement
    // was really added and added first.
    EXPECT_EQ(go->GetComponentClassIDAtIndex(0), Transform::kClassID);
    DestroyObjectHighLevel(go);
}

TEST(AddComponentTest, RefusalsGiveTheirTextAndAddNothing)
{
    // One refused addition. The name is also the object's name, since several messages quote it.
    // Two rows are easy to misread: adding a second Effector2D is refused with the conflict text,
    // not the "already added" text, and a plain Transform counts as already added when the object
    // holds a RectTransform.
    struct Case
    {
        const char* name;
        int32_t existing; // 0: none beyond the Transform
        int32_t added;
        const char* message;
    } cases[] = {
        {"physics", TestRigidbody::kClassID, TestRigidbody2D::kClassID,
         "Can't add component 'Rigidbody2D' to physics because it conflicts with the existing 'Rigidbody' derived component!"},
        {"twice", TestRigidbody::kClassID, TestRigidbody::kClassID,
         "Can't add component 'Rigidbody' to twice because such a component is already added to the game object!"},
        {"effector", TestEffector2D::kClassID, TestEffector2D::kClassID,
         "Can't add component 'Effector2D' to effector because it conflicts with the existing 'Effector2D' derived component!"},
        {"audio", 0, TestAudioLowPassFilter::kClassID,
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object 'audio' first."},
        {"abstract", 0, 56,
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from 'Collider' instead."},
        {"notComponent", 0, TestThing::kClassID, "Can't add component because 'TestThing' is not derived from Component."},
        {"rect", UI::RectTransform::kClassID, Transform::kClassID,
         "Can't add component 'Transform' to rect because such a component is already added to the game object!"},
    };
    for (const Case& c : cases)
    {
        GameObject* go = MakeGameObject(c.name);
        if (c.existing != 0)
        {
            ASSERT_NE(AddComponent(*go, c.existing), nullptr) << c.name;
        }
        // Counted after the existing component went in, so only the refused call can change it. In
        // the "rect" row this is 1, because RectTransform replaced the Transform instead of
        // joining it.
        const int before = go->GetComponentCount();
        // A fresh string per row keeps one row's message from satisfying the next.
        EngineString error;
        EXPECT_EQ(AddComponent(*go, c.added, nullptr, &error), nullptr) << c.name;
        EXPECT_EQ(std::string(error.c_str()), c.message);
        EXPECT_EQ(go->GetComponentCount(), before) << c.name;
        DestroyObjectHighLevel(go);
    }
}

TEST(AddComponentTest, MultipleAllowedClassesMayRepeat)
{
    GameObject* go = MakeGameObject("boxes");
    EXPECT_NE(AddComponent(*go, TestBoxCollider::kClassID), nullptr);
    EXPECT_NE(AddComponent(*go, TestBoxCollider::kClassID), nullptr);
    EXPECT_EQ(go->CountComponentsDerivedFrom(TestBoxCollider::kClassID), 2);
    DestroyObjectHighLevel(go);
}

TEST(AddComponentTest, RectTransformReplacesTransformAndTakesItsPlaceAndValues)
{
    GameObject* parent = MakeGameObject("parent");
    GameObject* go = MakeGameObject("ui");
    GameObject* child = MakeGameObject("uiChild");
    SetParent(*go, *parent);
    // With go in the middle of the chain, the replacement has to mend links both ways: the
    // parent's child entry and the child's parent pointer.
    SetParent(*child, *go);
    go->GetTransform().SetLocalPosition(Vector3f(1, 2, 3));
    // A second component makes replacing distinguishable from appending: the count must stay 2,
    // where appending would give 3.
    AddRecorder(*go);

    Component* rect = AddComponent(*go, UI::RectTransform::kClassID);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), rect);
    // Fetched only after the replacement, since a reference taken earlier would name the old
    // Transform.
    Transform& t = go->GetTransform();
    EXPECT_EQ(t.GetClassID(), UI::RectTransform::kClassID);
    EXPECT_EQ(t.GetParent(), parent->GetTransformPtr());
    EXPECT_EQ(parent->GetTransform().GetChildrenCount(), 1);
    EXPECT_EQ(&parent->GetTransform().GetChild(0), &t);
    EXPECT_EQ(child->GetTransform().GetParent(), &t);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(t.GetLocalPosition().z, 3.0f);
    DestroyObjectHighLevel(parent);
}

TEST(AddComponentTest, ByNameAndCreation)
{
    RegisterGameObjectTestClasses();
    // A null name falls back to the default text checked next.
    GameObject* go = NewGameObjectWithTransform(nullptr);
    EXPECT_STREQ(go->GetName(), "New Game Object");
    EXPECT_TRUE(go->IsActiveInHierarchy());
    ASSERT_NE(go->GetTransformPtr(), nullptr);

    EngineString error;
    EXPECT_NE(AddComponentByName(*go, "NuvraEngine.Rigidbody", &error), nullptr);
    EXPECT_EQ(AddComponentByName(*go, "NoSuchClass", &error), nullptr);
    EXPECT_STREQ(error.c_str(), "Can't add component because class 'NoSuchClass' doesn't exist!");
    // This name does resolve to a class, so the refusal differs from the one for an unknown name.
    EXPECT_EQ(AddComponentByName(*go, "TestThing", &error), nullptr);
    EXPECT_STREQ(error.c_str(), "Can't add component because 'TestThing' is not derived from Component.");
    EXPECT_STREQ(GetObjectDescription(go).c_str(), "New Game Object (NuvraEngine.GameObject)");
    EXPECT_STREQ(GetObjectDescription(nullptr).c_str(), "null");

    // The list carries no count; the closing nullptr marks its end.
    const char* const names[] = {"Transform", nullptr};
    GameObject* hidden = CreateGameObjectWithHideFlags("hidden", false, 1, names);
    EXPECT_FALSE(hidden->IsActiveInHierarchy());
    EXPECT_EQ(hidden->GetTransform().GetHideFlags(), 1u);
    // Parenting extends the path to run from the root down, and lets the final destroy of go cover
    // hidden too.
    SetParent(*hidden, *go);
    EXPECT_STREQ(GetHierarchyPath(hidden->GetTransformPtr()).c_str(), "New Game Object/hidden");
    EXPECT_STREQ(GetHierarchyPathDescription(hidden).c_str(), "Scene hierarchy path \"New Game Object/hidden\"");
    DestroyObjectHighLevel(go);
}
