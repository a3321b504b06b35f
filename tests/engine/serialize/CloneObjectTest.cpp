#include "engine/serialize/CloneObject.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Nuvra::GameObject;
using Nuvra::Object;
using Nuvra::Transform;

namespace
{
// A component with a value, a reference to another object and a count of its post-load hooks.
class LinkComponent : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 320;
    LinkComponent(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override
    {
        ++afterLoadCount;
        lastLoadMode = mode;
    }
    void TransferFields(Transfer& transfer) override
    {
        Component::TransferFields(transfer);
        TransferField(transfer, "m_Value", value);
        TransferPPtr(transfer, "m_Target", "PPtr<Object>", target);
    }
    int32_t value = 0;
    int32_t target = 0;
    int afterLoadCount = 0;
    int lastLoadMode = -1;
};

void RegisterLinkComponent()
{
    RegisterClass(LinkComponent::kClassID, Nuvra::Component::kClassID, "LinkComponent", sizeof(LinkComponent),
                  &ProduceObjectOfClass<LinkComponent>, false);
}

class CloneObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGameObjectTestClasses();
        if (FindClassByID(LinkComponent::kClassID) == nullptr)
        {
            RegisterClassCallback(LinkComponent::kClassID, &RegisterLinkComponent, nullptr, nullptr, nullptr);
            InitializeClassRegistry();
        }
    }
    void TearDown() override
    {
        for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
            DestroyObjectHighLevel(Object::IDToPointer(*it), true);
    }
    GameObject* Track(GameObject* go)
    {
        m_Roots.push_back(go->GetInstanceID());
        return go;
    }
    static LinkComponent& AddLink(GameObject& go)
    {
        return *static_cast<LinkComponent*>(
            AddComponentWithClassID(go, LinkComponent::kClassID, nullptr, nullptr, nullptr));
    }
    std::vector<int32_t> m_Roots;
};

TEST_F(CloneObjectTest, HierarchyIsClonedWithInsideReferencesRemappedAndOnlyTheTopRenamed)
{
    GameObject* root = Track(MakeGameObject("Root"));
    GameObject* child = MakeGameObject("Child");
    SetParent(*child, *root);
    GameObject* outside = Track(MakeGameObject("Outside"));
    root->GetTransform().SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    child->GetTransform().SetLocalPosition(Vector3f(0.0f, 5.0f, 0.0f));
    LinkComponent& rootLink = AddLink(*root);
    LinkComponent& childLink = AddLink(*child);
    rootLink.value = 7;
    rootLink.target = childLink.GetInstanceID();         // inside the hierarchy
    childLink.value = 9;
    childLink.target = outside->GetInstanceID();         // outside it

    // Cloning a component clones its whole game object and answers that component's clone.
    Object* cloned = CloneObject(&rootLink);
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->GetClassID(), LinkComponent::kClassID);
    LinkComponent& rootLinkClone = *static_cast<LinkComponent*>(cloned);
    GameObject& rootClone = rootLinkClone.GetGameObject();
    Track(&rootClone);
    EXPECT_NE(&rootClone, root);
    EXPECT_EQ(std::string(rootClone.GetName()), "Root(Clone)");
    EXPECT_EQ(std::string(root->GetName()), "Root");
    EXPECT_EQ(rootLinkClone.value, 7);

    Transform& cloneTransform = rootClone.GetTransform();
    EXPECT_EQ(cloneTransform.GetLocalPosition().z, 3.0f);
    ASSERT_EQ(cloneTransform.GetChildrenCount(), 1);
    GameObject& childClone = cloneTransform.GetChild(0).GetGameObject();
    EXPECT_NE(&childClone, child);
    EXPECT_EQ(std::string(childClone.GetName()), "Child");
    EXPECT_EQ(cloneTransform.GetChild(0).GetParent(), &cloneTransform);
    EXPECT_EQ(cloneTransform.GetChild(0).GetLocalPosition().y, 5.0f);

    // The original hierarchy is untouched.
    ASSERT_EQ(root->GetTransform().GetChildrenCount(), 1);
    EXPECT_EQ(&root->GetTransform().GetChild(0), &child->GetTransform());

    LinkComponent* childLinkClone = nullptr;
    for (int k = 0; k < childClone.GetComponentCount(); ++k)
        if (childClone.GetComponentAtIndex(k).GetClassID() == LinkComponent::kClassID)
            childLinkClone = static_cast<LinkComponent*>(&childClone.GetComponentAtIndex(k));
    ASSERT_NE(childLinkClone, nullptr);
    EXPECT_EQ(rootLinkClone.target, childLinkClone->GetInstanceID());
    EXPECT_EQ(childLinkClone->value, 9);
    EXPECT_EQ(childLinkClone->target, outside->GetInstanceID());
    EXPECT_EQ(childLinkClone->lastLoadMode, 4);
    EXPECT_EQ(rootLinkClone.lastLoadMode, 4);
}

TEST_F(CloneObjectTest, PositionAndRotationPlaceTheRootInWorldSpace)
{
    GameObject* root = Track(MakeGameObject("Placed"));
    root->GetTransform().SetLocalPosition(Vector3f(1.0f, 1.0f, 1.0f));
    const Quaternionf quarterTurn(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f));
    Object* cloned = CloneObject(root, Vector3f(10.0f, 0.0f, -2.0f), quarterTurn);
    ASSERT_NE(cloned, nullptr);
    GameObject& clone = *static_cast<GameObject*>(cloned);
    Track(&clone);
    EXPECT_EQ(std::string(clone.GetName()), "Placed(Clone)");
    const Vector3f position = clone.GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(position.x, 10.0f);
    EXPECT_FLOAT_EQ(position.z, -2.0f);
    EXPECT_EQ(root->GetTransform().GetPosition().x, 1.0f);
}

TEST_F(CloneObjectTest, NullSourceGivesNoClone)
{
    EXPECT_EQ(CloneObject(nullptr), nullptr);
}
} // namespace
