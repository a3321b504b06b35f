// The renderer scene: node moves on removal, deferred removals and refused additions, bounds
// refreshes and visibility bytes.
#include "engine/gfx/renderers/RendererScene.h"

#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The renderer scene is global, so the tests count from `base` and from the current node count
// instead of assuming an empty scene.
class RendererSceneTest : public testing::Test
{
protected:
    RendererSceneTest()
    {
        // Three renderers in the scene, handles base, base + 1, base + 2 (oldest last).
        c = &scene.MakeRenderer("c");
        b = &scene.MakeRenderer("b");
        a = &scene.MakeRenderer("a");
        // Creating a renderer only links it for an update. The flush is what gives it a node, so
        // the handle can be read only after this.
        FlushPendingRendererUpdates(true);
        base = a->GetSceneHandle();
    }

    RendererTestScene scene;
    RendererScene& rendererScene = GetRendererScene();
    CountingRenderer* a;
    CountingRenderer* b;
    CountingRenderer* c;
    SceneHandle base;
};

// Removal keeps the node array dense by moving the last node into the gap: c goes from base + 2 to
// base + 1. Its queued bounds refresh must follow it, or the new slot would keep an old box.
TEST_F(RendererSceneTest, RemovingAMiddleNodeMovesTheLastIntoItsSlotWithItsQueuedBounds)
{
    ASSERT_EQ(b->GetSceneHandle(), base + 1);
    ASSERT_EQ(c->GetSceneHandle(), base + 2);
    const int count = rendererScene.GetNodeCount();
    // The move is left unflushed on purpose, so c still has a refresh waiting when its slot
    // changes.
    c->GetGameObject().GetTransform().SetPosition(Vector3f(0, 7, 0));
    ASSERT_TRUE(rendererScene.GetNodes()[base + 2].boundsQueued);

    b->SetEnabled(false);
    EXPECT_EQ(rendererScene.GetNodeCount(), count - 1);
    EXPECT_EQ(c->GetSceneHandle(), base + 1);
    EXPECT_EQ(rendererScene.GetNodes()[base + 1].renderer, static_cast<BaseRenderer*>(c));
    rendererScene.UpdateDirtyBounds();
    EXPECT_EQ(rendererScene.GetBounds()[base + 1].m_Center, Vector3f(0, 7, 0));
}

TEST_F(RendererSceneTest, FramesWithoutACullKeepTheDirtyListBoundedAndItsRefreshWhole)
{
    // Each frame moves a and flushes it, which clears its node's byte but not its entry; nothing
    // refreshes the bounds in between.
    for (int frame = 0; frame < 300; ++frame)
    {
        a->GetGameObject().GetTransform().SetPosition(Vector3f(float(frame), 0, 0));
        // Linking a by hand makes the flush visit it in each of the 300 frames.
        a->SetPendingUpdate(true);
        FlushPendingRendererUpdates(true);
    }
    // With three nodes the limit is 2 * 3 + 64 + 1 = 71 entries, well under the 300 that one entry
    // per frame would leave.
    EXPECT_LE(rendererScene.GetDirtyCount(), 2 * rendererScene.GetNodeCount() + 64 + 1);
    // What the refresh does is unchanged: every queued node once, whichever entries were dropped.
    c->GetGameObject().GetTransform().SetPosition(Vector3f(0, 5, 0));
    a->GetGameObject().GetTransform().SetPosition(Vector3f(0, 0, 9));
    rendererScene.UpdateDirtyBounds();
    EXPECT_EQ(rendererScene.GetDirtyCount(), 0);
    EXPECT_EQ(rendererScene.GetBounds()[a->GetSceneHandle()].m_Center, Vector3f(0, 0, 9));
    EXPECT_EQ(rendererScene.GetBounds()[c->GetSceneHandle()].m_Center, Vector3f(0, 5, 0));
    EXPECT_FALSE(rendererScene.GetNodes()[a->GetSceneHandle()].boundsQueued);
}

TEST_F(RendererSceneTest, AMovedNodeKeepsOnlyWhetherItWasVisible)
{
    // Visibility lists count from the first dynamic node, so the number of static nodes is taken
    // off the handle.
    const int32_t visible[] = {c->GetSceneHandle() - rendererScene.GetStaticNodeCount()};
    rendererScene.NotifyVisible(nullptr, 0, visible, 1);
    ASSERT_EQ(rendererScene.GetVisibility()[base + 2], 1 | 4);
    // Removing a at `base` moves c there from the last slot. Its byte goes from 5 to 1: the 1
    // survives the move and the 4 is dropped. b keeps its 0.
    a->SetEnabled(false);
    EXPECT_EQ(c->GetSceneHandle(), base);
    EXPECT_EQ(rendererScene.GetVisibility()[base], 1);
    EXPECT_EQ(rendererScene.GetVisibility()[base + 1], 0);
}

TEST_F(RendererSceneTest, WhilePreventedAdditionsAreRefusedAndRemovalsWaitHighestFirst)
{
    CountingRenderer& late = scene.MakeRenderer("late");
    // `late` has not been flushed, so this count does not include it.
    const int count = rendererScene.GetNodeCount();
    rendererScene.SetPreventAddRemove(true);
    FlushPendingRendererUpdates(true);
    EXPECT_EQ(late.GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_EQ(rendererScene.GetNodeCount(), count);

    // The call still returns the renderer, but the node stays in place and is only marked, so
    // handles in use keep their meaning while changes are prevented.
    EXPECT_EQ(rendererScene.RemoveRenderer(base), static_cast<BaseRenderer*>(a));
    EXPECT_EQ(rendererScene.RemoveRenderer(base + 2), static_cast<BaseRenderer*>(c));
    EXPECT_EQ(rendererScene.GetNodeCount(), count);
    EXPECT_TRUE(rendererScene.GetNodes()[base].removalPending);
    EXPECT_TRUE(rendererScene.GetNodes()[base + 2].removalPending);
    rendererScene.SetPreventAddRemove(false);

    // The renderers forget their handles as `RemoveFromScene` does.
    a->SetSceneHandle(kInvalidSceneHandle);
    c->SetSceneHandle(kInvalidSceneHandle);
    // Order matters here. Were `base` removed first, c would move into it from base + 2, and the
    // waiting handle base + 2 would point past the end.
    rendererScene.ApplyPendingRemovals();
    EXPECT_EQ(rendererScene.GetNodeCount(), count - 2);
    EXPECT_EQ(rendererScene.GetPendingRemovalCount(), 0);
    // Highest first: c goes (it was last), then b moves into a's slot.
    EXPECT_EQ(b->GetSceneHandle(), base);
    EXPECT_EQ(rendererScene.GetNodes()[base].renderer, static_cast<BaseRenderer*>(b));

    // `late` adds itself on a later update.
    late.SetPendingUpdate(true);
    // The refused addition was not queued anywhere, so `late` has to be linked again before a
    // flush can add it.
    FlushPendingRendererUpdates(true);
    EXPECT_NE(late.GetSceneHandle(), kInvalidSceneHandle);
}

// The handles cover one below the first slot, one just past the last and one far outside. Each
// must log an error, return null and leave the scene as it was.
TEST_F(RendererSceneTest, AHandleOutOfRangeIsRejected)
{
    const int count = rendererScene.GetNodeCount();
    for (SceneHandle handle : {-1, count, count + 100})
    {
        // A new capture per handle keeps one handle's message from satisfying the check for the
        // next.
        ConsoleCapture capture;
        EXPECT_EQ(rendererScene.RemoveRenderer(handle), nullptr) << handle;
        ASSERT_FALSE(capture.lines.empty()) << handle;
        EXPECT_NE(capture.lines.back().text.find("Invalid SceneHandle"), std::string::npos);
        EXPECT_EQ(rendererScene.GetNodeCount(), count);
    }
}

TEST_F(RendererSceneTest, WithoutOcclusionDataARebuildLeavesEveryNodeDynamic)
{
    const int count = rendererScene.GetNodeCount();
    rendererScene.SetOcclusionDataDirty();
    rendererScene.RebuildIfDirty();
    EXPECT_EQ(rendererScene.GetStaticNodeCount(), 0);
    EXPECT_EQ(rendererScene.GetDynamicNodeCount(), count);
    // An occlusion index of -1 marks a node that has no occlusion data.
    EXPECT_EQ(rendererScene.GetNodes()[base].occlusionIndex, -1);
}
} // namespace

namespace
{
// The node outlives its renderer here. Its pointer is cleared at once so that nothing follows it
// to freed memory, while the slot itself waits for the pending removals.
TEST_F(RendererSceneTest, ARendererDestroyedWhileRemovalsWaitIsForgottenAtOnce)
{
    const int count = rendererScene.GetNodeCount();
    rendererScene.SetPreventAddRemove(true);
    RendererTestScene::DestroyDetached(*b);
    EXPECT_EQ(rendererScene.GetNodeCount(), count);
    EXPECT_EQ(rendererScene.GetNodes()[base + 1].renderer, nullptr);
    EXPECT_TRUE(rendererScene.GetNodes()[base + 1].removalPending);
    // Visibility calls skip the forgotten node.
    const int32_t visible[] = {base + 1 - rendererScene.GetStaticNodeCount()};
    // b's node is reported visible while its renderer pointer is null; the call has to pass over
    // it without a crash.
    rendererScene.NotifyVisible(nullptr, 0, visible, 1);
    rendererScene.SetPreventAddRemove(false);
    rendererScene.ApplyPendingRemovals();
    EXPECT_EQ(rendererScene.GetNodeCount(), count - 1);
    // Applying the removal closes the gap as usual: c, the last node, moves from base + 2 to base
    // + 1.
    EXPECT_EQ(c->GetSceneHandle(), base + 1);
    EXPECT_EQ(rendererScene.GetNodes()[base + 1].renderer, static_cast<BaseRenderer*>(c));
}
} // namespace
