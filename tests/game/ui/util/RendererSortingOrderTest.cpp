// The sorting-order component: every active renderer at and below its object gets the order
// once, when the component starts; later changes are not applied. The slot holders beside it.
#include "game/ui/RendererSortingOrder.h"
#include "game/ui/UISlotHolders.h"
#include "platform/runtime/ClassOf.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

using NuvraEngine::GameObject;
using NuvraEngine::SkinnedMeshRenderer;

namespace
{
class RendererSortingOrderTest : public SceneTest
{
protected:
    // The child must hang below the parent before the frame in which the order component starts,
    // because that start is the one time the renderers are gathered.
    SkinnedMeshRenderer* ChildRenderer(GameObject* parent, const char* name)
    {
        GameObject* child = NewObject(name);
        child->get_transform()->SetParent(parent->get_transform());
        return child->AddComponent<SkinnedMeshRenderer>();
    }
};
} // namespace

TEST_F(RendererSortingOrderTest, ActiveRenderersBelowGetTheOrderOnceAtStart)
{
    GameObject* root = NewObject("Effect");
    SkinnedMeshRenderer* own = root->AddComponent<SkinnedMeshRenderer>();
    SkinnedMeshRenderer* child = ChildRenderer(root, "Sparks");
    SkinnedMeshRenderer* hidden = ChildRenderer(root, "Hidden");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_NE(hidden, nullptr);
    // The whole object is switched off here, not just its renderer, and this has to happen before
    // the first frame for the renderer to be passed over.
    hidden->get_gameObject()->SetActive(false);
    auto* order = root->AddComponent<RendererSortingOrder>();
    ASSERT_NE(order, nullptr);
    order->set_sortingOrder(10);
    // Setting the order merely stores it on the component. The renderers keep their initial 0
    // until the component's start runs in the next frame.
    EXPECT_EQ(child->get_sortingOrder(), 0);
    Frame();
    EXPECT_EQ(own->get_sortingOrder(), 10);
    EXPECT_EQ(child->get_sortingOrder(), 10);
    EXPECT_EQ(hidden->get_sortingOrder(), 0);
    // The start does not run a second time, so this 3 stays on the component and the renderers
    // keep 10. Code that needs another order must set it before the first frame.
    order->set_sortingOrder(3);
    Frame();
    EXPECT_EQ(child->get_sortingOrder(), 10);
}

// The three slot holders: components with three, two and four reference slots, empty when added.
TEST_F(RendererSortingOrderTest, SlotHoldersAreComponentsWithEmptyReferenceSlots)
{
    // All three holders sit on one object, so each lookup by type has to tell them apart.
    GameObject* holder = NewObject("Holder");
    auto* three = holder->AddComponent<UISlotHolder3>();
    auto* two = holder->AddComponent<UISlotHolder2>();
    auto* four = holder->AddComponent<UISlotHolder4>();
    ASSERT_NE(three, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(four, nullptr);
    // The counts are exact: a field added to or removed from a holder class fails here, even if
    // the slots still work.
    EXPECT_EQ(Runtime::ClassOf<UISlotHolder3>()->GetFieldCount(), 3);
    EXPECT_EQ(Runtime::ClassOf<UISlotHolder2>()->GetFieldCount(), 2);
    EXPECT_EQ(Runtime::ClassOf<UISlotHolder4>()->GetFieldCount(), 4);
    // The highest slot of each holder is checked, its index being one less than the field count.
    EXPECT_EQ(three->slot2, nullptr);
    EXPECT_EQ(two->slot1, nullptr);
    EXPECT_EQ(four->slot3, nullptr);
    // The slot is written through one pointer and read through a fresh lookup, which shows that
    // both reach the same component.
    four->slot3 = holder;
    EXPECT_EQ(holder->GetComponent<UISlotHolder4>()->slot3, holder);
}
