/*
 * Tests the game object's own bookkeeping: activation walks, layer and tag filing, component
 * lookup and the repairs made by CheckConsistency. Tests build small hierarchies with the helpers
 * from GameObjectTestClasses.h and read the outcome from getters, captured console text or the
 * shared log of RecordingComponent. That log and its hooks are static, so the fixture clears them
 * before and after each test. The fixture also owns the root objects and destroys them at the end.
 */
#include "engine/core/Objects/GameObject.h"

#include "engine/core/Objects/DestroyObject.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nuvra::GameObject;
using Nuvra::Transform;

namespace
{
class GameObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGameObjectTestClasses();
        RecordingComponent::ResetLog();
    }
    void TearDown() override
    {
        // Must come before the destroys: hooks may capture locals of the test body by reference,
        // and those are gone by now, while destroying an active object deactivates its components
        // and would call the deactivation hook.
        RecordingComponent::ResetLog();
        for (GameObject* go : m_Roots)
            DestroyObjectHighLevel(go);
    }
    // Makes an object that TearDown destroys. Use it for top-level objects only and MakeGameObject
    // for anything that gets a parent.
    GameObject* Root(const char* name, bool active = true)
    {
        GameObject* go = MakeGameObject(name, active);
        m_Roots.push_back(go);
        return go;
    }
    // Children are left out because destroying a root takes its whole hierarchy along; a child
    // listed here as well would be destroyed twice.
    std::vector<GameObject*> m_Roots;
};

// Returns the log lines that end in the suffix, in log order: ":load8" keeps "child:load8" and
// drops "child:deactivate2". The size check comes first so that a line shorter than the suffix
// does not underflow the start position.
std::vector<std::string> Filter(const std::string& suffix)
{
    std::vector<std::string> out;
    for (const std::string& line : RecordingComponent::s_Log)
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    return out;
}
} // namespace

TEST_F(GameObjectTest, ActivatingParentQueuesWholeHierarchyBeforeWakingAny)
{
    // Starts inactive, so the children below it are inactive in the hierarchy although their own
    // flags are set.
    GameObject* parent = Root("parent", false);
    GameObject* child = MakeGameObject("child");
    GameObject* grandChild = MakeGameObject("grandChild");
    SetParent(*child, *parent);
    SetParent(*grandChild, *child);
    AddRecorder(*parent);
    AddRecorder(*child);
    AddRecorder(*grandChild);
    EXPECT_FALSE(grandChild->IsActiveInHierarchy());
    // Drops the load events logged while the recorders were added. It also clears the hooks, so it
    // has to run before s_OnAwake is set.
    RecordingComponent::ResetLog();

    // Every wake-up must see the whole walk finished: all three active, no guard set.
    bool allActiveAtEveryWake = true;
    RecordingComponent::s_OnAwake = [&](RecordingComponent&) {
        for (GameObject* go : {parent, child, grandChild})
            allActiveAtEveryWake &= go->IsActiveInHierarchy() && !go->IsActivating();
    };
    parent->Activate();

    EXPECT_TRUE(allActiveAtEveryWake);
    // Children's components are collected before the parent's own.
    EXPECT_EQ(Filter(":load8"),
              (std::vector<std::string>{"grandChild:load8", "child:load8", "parent:load8"}));
}

TEST_F(GameObjectTest, NestedSetActiveDuringDeactivationIsRefused)
{
    GameObject* go = Root("nested");
    AddRecorder(*go);
    // Asks for the opposite state while SetActive(false) is still running on the same object.
    RecordingComponent::s_OnDeactivate = [](RecordingComponent& c) { c.GetGameObject().SetActive(true); };
    ConsoleCapture console;
    go->SetActive(false);
    EXPECT_TRUE(console.Contains("GameObject is already being activated or deactivated."));
    // The outer walk decides the state.
    EXPECT_FALSE(go->IsActiveInHierarchy());
    // The guard is released even though a nested call was refused, so later SetActive calls are
    // not blocked.
    EXPECT_FALSE(go->IsActivating());
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsSelfAncestorsAndPersistence)
{
    GameObject* parent = Root("p");
    GameObject* child = MakeGameObject("c");
    SetParent(*child, *parent);
    EXPECT_TRUE(child->IsActiveInHierarchy());
    parent->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    // The parent's change leaves the child's own flag untouched, and that is why reactivating the
    // parent alone brings the child back.
    EXPECT_TRUE(child->IsSelfActive());
    parent->SetActive(true);
    EXPECT_TRUE(child->IsActiveInHierarchy());

    // Objects of asset files are never active, whatever their flag.
    GameObject* asset = Root("asset", false);
    asset->SetIsPersistent(true);
    asset->Activate();
    EXPECT_FALSE(asset->IsActiveInHierarchy());
    EXPECT_TRUE(asset->IsActiveIgnoringPersistence());
    // Cleared so that TearDown destroys an ordinary scene object.
    asset->SetIsPersistent(false);
}

TEST_F(GameObjectTest, DeepHierarchyActivatesWithoutRecursion)
{
    GameObject* root = Root("deep", false);
    GameObject* last = root;
    // Builds one chain 20000 levels deep, each object the only child of the one before. A walk
    // using one or more stack frames per level could exhaust the call stack here.
    for (int i = 0; i < 20000; ++i)
    {
        GameObject* go = MakeGameObject("d");
        go->GetTransform().SetParent(&last->GetTransform(), kLocalPositionStays);
        last = go;
    }
    root->Activate();
    // Checking the deepest object shows that the walk went all the way down.
    EXPECT_TRUE(last->IsActiveInHierarchy());
    root->Deactivate(kDeactivateNormal);
    EXPECT_FALSE(last->IsActiveInHierarchy());
}

TEST_F(GameObjectTest, SetLayerRefusesThirtyTwoAndAbove)
{
    GameObject* go = Root("layers");
    struct Case
    {
        uint32_t layer;
        uint32_t expected;
        // The rows share one object and depend on their order: 31 is stored by the second row, and
        // the refused 32 and 1000 must leave it at 31.
        bool refused;
    } cases[] = {{0, 0, false}, {31, 31, false}, {32, 31, true}, {1000, 31, true}};
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        go->SetLayer(c.layer);
        EXPECT_EQ(go->GetLayer(), c.expected) << c.layer;
        EXPECT_EQ(console.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"),
                  c.refused)
            << c.layer;
    }
}

TEST_F(GameObjectTest, ActiveGameObjectsAreFiledByTag)
{
    GameObject* go = Root("tagged");
    // The list is circular and its head is a sentinel without an owner to compare, so the walk
    // starts at head->next and stops on returning to the head. An empty list ends at once.
    auto inList = [&](Nuvra::GameObjectListNode* head) {
        for (Nuvra::GameObjectListNode* n = head->next; n != head; n = n->next)
            if (n->owner == go)
                return true;
        return false;
    };
    EXPECT_TRUE(inList(Nuvra::GetActiveGameObjectList()));
    // A nonzero tag moves the object from one list to the other; it is not filed in both.
    go->SetTag(5);
    EXPECT_TRUE(inList(Nuvra::GetTaggedGameObjectList()));
    EXPECT_FALSE(inList(Nuvra::GetActiveGameObjectList()));
    go->SetActive(false);
    EXPECT_FALSE(inList(Nuvra::GetTaggedGameObjectList()));
}

TEST_F(GameObjectTest, ConsistencyMergesDuplicatesAndAddsMissingTransform)
{
    // Two entries of one component and no Transform.
    GameObject* go = Root("repair");
    Nuvra::Component* transform = go->GetTransformComponent();
    // Only takes the entry out of the container. The Transform object still exists afterwards and
    // is destroyed separately on the next line.
    go->RemoveComponentAtIndex(0);
    DestroySingleObject(transform);
    RecordingComponent* recorder = AddRecorder(*go);
    // Writes to the container directly to get the same component listed twice, bypassing the
    // normal way of adding one.
    go->GetComponentContainerInternal().PushBack(GameObject::ComponentPair{RecordingComponent::kClassID, recorder});

    ConsoleCapture console;
    go->CheckConsistency();
    EXPECT_TRUE(console.Contains("Object GameObject (named 'repair') has multiple entries of the same "
                                 "RecordingComponent component. Removing it!"));
    EXPECT_TRUE(console.Contains("Transform component could not be found on game object. Adding one!"));
    EXPECT_FALSE(console.Contains("multiple Transform components"));
    // The two recorder entries became one and the new Transform went in front of it, so the
    // recorder now sits in slot 1.
    ASSERT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentClassIDAtIndex(0), Transform::kClassID);
    EXPECT_EQ(go->GetComponentPtrAtIndex(1), recorder);
}

TEST_F(GameObjectTest, ConsistencyMergesSecondTransformKeepingFirstAndAdoptingChildren)
{
    GameObject* go = Root("twoTransforms");
    Transform* first = go->GetTransformPtr();
    // A second Transform appended raw, with a child of its own.
    Transform* second =
        static_cast<Transform*>(Nuvra::Object::Produce(Transform::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // Produce returns an object without its default values; Reset fills them in before the
    // Transform is used.
    second->Reset();
    go->AppendComponentRaw(*second);
    GameObject* child = MakeGameObject("orphan");
    // The parent's child list and the child's parent pointer are two separate records, so both
    // sides of the link are set by hand here and on the next line.
    second->AddChildSlot(&child->GetTransform());
    child->GetTransform().SetParentPointerInternal(second);
    // Kept because the merge destroys the second Transform and leaves its pointer dangling.
    const int32_t secondID = second->GetInstanceID();

    ConsoleCapture console;
    go->CheckConsistency();
    EXPECT_TRUE(console.Contains("GameObject has multiple Transform components! Merged into single one."));
    EXPECT_EQ(go->GetComponentCount(), 1);
    EXPECT_EQ(go->GetTransformPtr(), first);
    EXPECT_EQ(Nuvra::Object::IDToPointer(secondID), nullptr);
    EXPECT_EQ(child->GetTransform().GetParent(), first);
    EXPECT_EQ(first->GetChildrenCount(), 1);
}

TEST_F(GameObjectTest, ComponentQueriesUseRecordedClasses)
{
    GameObject* go = Root("queries");
    Nuvra::Component* box = AddComponent(*go, TestBoxCollider::kClassID);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(go->QueryComponentByClassID(56), nullptr); // Collider is abstract: exact match fails
    EXPECT_EQ(go->QueryComponentDerivedFrom(56), box);
    // The Transform and the box collider both derive from Component.
    EXPECT_EQ(go->CountComponentsDerivedFrom(Nuvra::Component::kClassID), 2);
    EXPECT_EQ(go->GetComponentIndex(box), 1);
    EXPECT_EQ(go->QueryComponent<Transform>(), go->GetTransformPtr());

    GameObject* child = MakeGameObject("queryChild");
    SetParent(*child, *go);
    EXPECT_EQ(child->GetComponentInParents(TestBoxCollider::kClassID), box);
    AddComponent(*child, TestBoxCollider::kClassID);
    // The child now has a box collider of its own but is inactive, so the first search finds only
    // the parent's and the second, which includes inactive objects, finds both.
    child->SetActive(false);
    DynamicArray<Nuvra::Component*> found(kMemTempAlloc);
    go->GetComponentsInChildren(false, TestBoxCollider::kClassID, found);
    EXPECT_EQ(found.size(), 1u);
    // Emptied so that the second count stands on its own.
    found.Clear();
    go->GetComponentsInChildren(true, TestBoxCollider::kClassID, found);
    EXPECT_EQ(found.size(), 2u);
}
