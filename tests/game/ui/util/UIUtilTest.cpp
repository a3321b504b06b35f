// The hierarchy helpers (search by name, the marked object, paths) and the transform helpers
// (one-component setters, reset, copy), on objects of a scene.
#include "game/ui/UIUtil.h"

#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

using NuvraEngine::GameObject;
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

namespace
{
// Builds small object trees in a test scene and checks how UIUtil searches them by name and
// marker, joins their paths, and writes single transform components. Each test makes its own
// objects through NewObject and hangs them under a parent with Child, so the order of the Child
// calls is the sibling order that the search tests rely on. The transform tests then read the
// values back through the engine's own getters, in local and in world space.
class UIUtilTest : public SceneTest
{
protected:
    GameObject* Child(GameObject* parent, const char* name)
    {
        GameObject* child = NewObject(name);
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }
};
} // namespace

TEST_F(UIUtilTest, FindChildByNamePrefersDirectChildrenThenSearchesChildByChild)
{
    GameObject* root = NewObject("Root");
    GameObject* first = Child(root, "First");
    GameObject* deepB = Child(first, "B");
    GameObject* directB = Child(root, "B");
    GameObject* second = Child(root, "Second");
    GameObject* deepC = Child(Child(first, "Inner"), "C");
    Child(second, "C");
    // Root's own child B wins although First, an earlier sibling, holds another B one level down.
    // A plain depth-first walk would return deepB here.
    EXPECT_EQ(UIUtil::FindChildByName(root, SceneText("B")), directB);
    EXPECT_EQ(UIUtil::FindChildByName(first, SceneText("B")), deepB);
    // The first child's whole subtree comes before the second child's.
    EXPECT_EQ(UIUtil::FindChildByName(root, SceneText("C")), deepC);
    // The object searched from is not a candidate itself: deepC is named C but has no children, so
    // the result is null. The Root case below shows the same, and the lower-case b shows that case
    // matters.
    EXPECT_EQ(UIUtil::FindChildByName(deepC, SceneText("C")), nullptr);
    EXPECT_EQ(UIUtil::FindChildByName(root, SceneText("b")), nullptr);
    EXPECT_EQ(UIUtil::FindChildByName(root, SceneText("Root")), nullptr);
    EXPECT_THROW(UIUtil::FindChildByName(nullptr, SceneText("B")), System::NullReferenceException*);
}

TEST_F(UIUtilTest, FindMarkedChildTakesTheFirstActiveMarkedObject)
{
    GameObject* root = NewObject("Root");
    // Three candidates in child order: an inactive one, one nested under Branch, and one directly
    // under Root. The nested one must win over the later direct one, so this search does not try
    // direct children first as FindChildByName does.
    GameObject* hidden = Child(root, UIUtil::kMarkerName);
    hidden->SetActive(false);
    GameObject* branch = Child(root, "Branch");
    GameObject* marked = Child(branch, UIUtil::kMarkerName);
    Child(root, UIUtil::kMarkerName);
    EXPECT_EQ(UIUtil::FindMarkedChild(root), marked);
    // Unlike the search by name, the starting object counts here, provided that it is active:
    // hidden, started from itself, gives null.
    EXPECT_EQ(UIUtil::FindMarkedChild(marked), marked);
    EXPECT_EQ(UIUtil::FindMarkedChild(hidden), nullptr);
    EXPECT_EQ(UIUtil::FindMarkedChild(NewObject("Alone")), nullptr);
}

TEST_F(UIUtilTest, PathsJoinNamesFromTheRoot)
{
    GameObject* root = NewObject("Root");
    GameObject* grandchild = Child(Child(root, "Window"), "Button");
    EXPECT_EQ(System::String::ToUtf8(UIUtil::GetFullPath(root)), "Root");
    // The short path drops the topmost name, but an object without a parent keeps its own name
    // instead of giving an empty text.
    EXPECT_EQ(System::String::ToUtf8(UIUtil::GetShortPath(root)), "Root");
    EXPECT_EQ(System::String::ToUtf8(UIUtil::GetFullPath(grandchild)), "Root/Window/Button");
    EXPECT_EQ(System::String::ToUtf8(UIUtil::GetShortPath(grandchild)), "Window/Button");
}

TEST_F(UIUtilTest, ComponentSettersKeepTheOtherComponents)
{
    GameObject* parent = NewObject("Parent");
    // The parent's offset makes local and world x differ: local 7 reads as world 107. A world
    // setter that mixed the two spaces up would move x when only y is set.
    parent->get_transform()->set_position(Vector3{100, 0, 0});
    Transform* t = Child(parent, "Item")->get_transform();
    t->set_localPosition(Vector3{1, 2, 3});
    UIUtil::SetLocalX(t, 7);
    UIUtil::SetLocalZ(t, 9);
    EXPECT_EQ(t->get_localPosition().x, 7.0f);
    EXPECT_EQ(t->get_localPosition().y, 2.0f);
    EXPECT_EQ(t->get_localPosition().z, 9.0f);
    UIUtil::SetPositionY(t, 50);
    EXPECT_NEAR(t->get_position().x, 107.0f, 1e-4f);
    EXPECT_NEAR(t->get_position().y, 50.0f, 1e-4f);
    EXPECT_NEAR(t->get_localPosition().y, 50.0f, 1e-4f);
    UIUtil::SetLocalScaleY(t, 3);
    EXPECT_EQ(t->get_localScale().x, 1.0f);
    EXPECT_EQ(t->get_localScale().y, 3.0f);
    UIUtil::SetLocalEulerZ(t, 90);
    // Setting x after z shows that the second setter keeps the first angle. Angles are compared
    // with a tolerance, while the positions and scales written directly above are compared
    // exactly.
    UIUtil::SetLocalEulerX(t, 30);
    EXPECT_NEAR(t->get_localEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(t->get_localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_THROW(UIUtil::SetLocalY(nullptr, 1), System::NullReferenceException*);
}

TEST_F(UIUtilTest, CopyAndResetLocalTransform)
{
    Transform* source = NewObject("Source")->get_transform();
    source->set_localPosition(Vector3{4, 5, 6});
    source->set_localScale(Vector3{2, 2, 0.5f});
    UIUtil::SetLocalEuler(source, 10, 20, 30);
    Transform* target = NewObject("Target")->get_transform();
    UIUtil::CopyLocalTransform(target, source);
    EXPECT_EQ(target->get_localPosition().z, 6.0f);
    EXPECT_EQ(target->get_localScale().z, 0.5f);
    const Vector3 euler = target->get_localEulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 20.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 30.0f, 1e-3f);
    // Reset gives a scale of one, not zero, along with a zero position and rotation.
    UIUtil::ResetLocalTransform(target);
    EXPECT_EQ(target->get_localPosition().x, 0.0f);
    EXPECT_EQ(target->get_localScale().y, 1.0f);
    EXPECT_NEAR(target->get_localEulerAngles().y, 0.0f, 1e-4f);
}
