/*
 * Builds small object trees in the API test host and checks GameUtil's layer walks and its cloning
 * on them. Each test calls Build first, as the four object pointers are null until then.
 */
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/ArgumentException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
class GameUtilHierarchyTest : public ApiTest
{
protected:
    // root -> a -> a1, root -> b
    void Build()
    {
        // Parents come before their children, because NewObject takes the parent as an argument.
        root = NewObject("root");
        a = NewObject("a", root);
        a1 = NewObject("a1", a);
        b = NewObject("b", root);
    }
    // The order is root, a, a1, b, so an expected {0, 8, 8, 8} means that only the root was left
    // alone.
    std::vector<int32_t> Layers() const
    {
        return {root->get_layer(), a->get_layer(), a1->get_layer(), b->get_layer()};
    }

    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
};
} // namespace

TEST_F(GameUtilHierarchyTest, LayerWalksReachEveryDescendant)
{
    Build();
    GameUtil::SetChildrenLayer(root, 8);
    // New objects start on layer 0, which the root keeps; a1 shows that the walk goes below the
    // direct children.
    EXPECT_EQ(Layers(), (std::vector<int32_t>{0, 8, 8, 8}));
    GameUtil::SetLayerRecursively(root, 9);
    EXPECT_EQ(Layers(), (std::vector<int32_t>{9, 9, 9, 9}));

    // A childless object: the children's walk changes nothing, the recursive one the object.
    GameObject* alone = NewObject("alone");
    GameUtil::SetChildrenLayer(alone, 3);
    EXPECT_EQ(alone->get_layer(), 0);
    GameUtil::SetLayerRecursively(alone, 3);
    EXPECT_EQ(alone->get_layer(), 3);
}

TEST_F(GameUtilHierarchyTest, ClonesSitBesideTheirTemplate)
{
    Build();
    // Position, scale and layer are set to values other than the defaults before cloning, so that
    // a clone which failed to copy them would show.
    a->get_transform()->set_localPosition(NuvraEngine::Vector3{1.0f, 2.0f, 3.0f});
    a->get_transform()->set_localScale(NuvraEngine::Vector3{2.0f, 2.0f, 2.0f});
    a->set_layer(7);
    GameObject* clone = GameUtil::CloneBeside(a, Text("copy"));
    EXPECT_EQ(Utf8(clone->get_name()), "copy");
    EXPECT_TRUE(NuvraEngine::Object::op_Equality(clone->get_transform()->get_parent(), root->get_transform()));
    EXPECT_EQ(clone->get_transform()->get_localPosition().y, 2.0f);
    EXPECT_EQ(clone->get_transform()->get_localScale().x, 2.0f);
    EXPECT_EQ(clone->get_layer(), 7);
    // The one child is the copy of a1: the clone takes the subtree along.
    EXPECT_EQ(clone->get_transform()->get_childCount(), 1);

    // An empty name keeps the engine-given name.
    GameObject* unnamed = GameUtil::CloneBeside(b, System::String::GetEmpty());
    EXPECT_NE(Utf8(unnamed->get_name()), "");
    // A null template is reported as an exception, thrown as a pointer like the other managed
    // ones.
    EXPECT_THROW(GameUtil::CloneBeside(nullptr, Text("x")), System::ArgumentException*);
    // Both clones were added under root by the calls above, and the test removes them itself.
    NuvraEngine::Object::DestroyImmediate(clone);
    NuvraEngine::Object::DestroyImmediate(unnamed);
}
