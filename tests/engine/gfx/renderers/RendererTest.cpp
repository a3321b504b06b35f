// The renderer base: sort keys, scene membership through the pending-update lists, the visibility
// messages and the transform info refresh.
#include "engine/gfx/renderers/Renderer.h"

#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/IntermediateRenderer.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The scene is global and may hold other nodes, so tests compare with a count taken beforehand.
class RendererTest : public testing::Test
{
protected:
    RendererTestScene scene;
    RendererScene& rendererScene = GetRendererScene();

    // Events go into the same log as the renderer's visible and invisible messages, so one
    // comparison checks both the content and the order. Type 0 is logged when a renderer becomes
    // visible and type 1 when it becomes invisible.
    static void RecordEvent(void*, Nuvra::Object* sender, int type)
    {
        RendererEventLog().push_back(std::string(static_cast<Nuvra::Component*>(sender)->GetName()) + ":event" +
                                     std::to_string(type));
    }
};

// Both halves are shifted by 0x8000 so that signed values sort correctly as unsigned ones. Layer 1
// with order 5 gives 0x8001 above 0x8005, and layer -1 gives 0x7FFF, just below layer 0.
TEST(RendererSortingKeyTest, LayerValueThenOrderPackIntoOneUnsignedKey)
{
    const struct
    {
        int layer;
        int order;
        uint32_t key;
    } cases[] = {
        {0, 0, 0x80008000u},      {-1, 0, 0x7FFF8000u},     {0, -32768, 0x80000000u},
        {1, 5, 0x80018005u},      {32767, 32767, 0xFFFFFFFFu}, {-32768, -32768, 0x00000000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Renderer::ComputeSortingKey(uint16_t(c.layer), int16_t(c.order)), c.key)
            << "layer " << c.layer << " order " << c.order;
    // The layer outranks the order: layer -1 with order 0 still sorts before layer 0 with the
    // lowest order, 0x7FFF8000 against 0x80000000.
    EXPECT_LT(Renderer::ComputeSortingKey(uint16_t(-1), 0), Renderer::ComputeSortingKey(0, -32768));
}

TEST_F(RendererTest, ANewRendererHasTheDefaultKeyAndTheOrderMovesIt)
{
    CountingRenderer& renderer = scene.MakeRenderer("a");
    EXPECT_EQ(renderer.GetSortingKey(), 0x80008000u);
    // The lowest order turns the low half from 0x8000 into 0 and leaves the layer half alone.
    renderer.SetSortingOrder(-32768);
    EXPECT_EQ(renderer.GetSortingKey(), 0x80000000u);
}

// Entering the scene takes two steps. Activation links the renderer into the pending list, and the
// flush then gives it a node; an inactive renderer skips the first step, so a flush does not touch
// it.
TEST_F(RendererTest, AnInactiveObjectIsNeverLinkedAndEntersTheSceneOnlyAfterActivationAndAFlush)
{
    const int before = rendererScene.GetNodeCount();
    CountingRenderer& renderer = scene.MakeRenderer("inactive", false);
    EXPECT_FALSE(renderer.IsPendingUpdate());
    FlushPendingRendererUpdates(true);
    EXPECT_EQ(renderer.GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_EQ(renderer.updates, 0);

    // Activation alone must leave the handle invalid, since the node is added by the flush.
    renderer.GetGameObject().Activate();
    EXPECT_TRUE(renderer.IsPendingUpdate());
    EXPECT_EQ(renderer.GetSceneHandle(), kInvalidSceneHandle);
    FlushPendingRendererUpdates(true);
    EXPECT_FALSE(renderer.IsPendingUpdate());
    ASSERT_NE(renderer.GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_EQ(rendererScene.GetNodeCount(), before + 1);
    EXPECT_EQ(rendererScene.GetNodes()[renderer.GetSceneHandle()].renderer, static_cast<BaseRenderer*>(&renderer));
}

// The newest renderer is updated first and so takes the next free handle. With n nodes before,
// `second` gets n and `first` gets n + 1.
TEST_F(RendererTest, RenderersLinkedOneAfterTheOtherAreUpdatedNewestFirst)
{
    const int before = rendererScene.GetNodeCount();
    CountingRenderer& first = scene.MakeRenderer("first");
    CountingRenderer& second = scene.MakeRenderer("second");
    FlushPendingRendererUpdates(true);
    EXPECT_EQ(second.GetSceneHandle(), before);
    EXPECT_EQ(first.GetSceneHandle(), before + 1);
}

// A renderer that links itself again from its own update goes to a deferred list. Put back on the
// list being walked, it would be updated again in the same flush, possibly without end.
TEST_F(RendererTest, ARendererLinkedAgainDuringTheFlushWaitsForTheNextJoiningFlush)
{
    CountingRenderer& renderer = scene.MakeRenderer("skinned");
    renderer.relinkOnUpdate = true;
    FlushPendingRendererUpdates(true);
    // One update, an empty pending list and one deferred entry together show that the new link was
    // kept but not acted on.
    EXPECT_EQ(renderer.updates, 1);
    EXPECT_EQ(GetPendingRendererCount(), 0);
    EXPECT_EQ(GetDeferredRendererCount(), 1);

    // A camera's flush leaves the deferred list alone.
    FlushPendingRendererUpdates(false);
    EXPECT_EQ(renderer.updates, 1);

    renderer.relinkOnUpdate = false;
    // Passing true joins the deferred list to the pending one, so the second update happens here
    // and nothing is left waiting.
    FlushPendingRendererUpdates(true);
    EXPECT_EQ(renderer.updates, 2);
    EXPECT_EQ(GetDeferredRendererCount(), 0);
}

// The flush must not hold on to the next entry while it runs an update, because the update may
// unlink or destroy that entry.
TEST_F(RendererTest, AnUpdateThatDisablesTheNextRendererOfTheWalkDoesNotBreakTheFlush)
{
    CountingRenderer& older = scene.MakeRenderer("older");
    CountingRenderer& newer = scene.MakeRenderer("newer");
    // `newer` is updated first; destroying `older` from there unlinks the walk's next entry.
    Nuvra::GameObject* olderObject = &older.GetGameObject();
    // The callback destroys at once, so `older` is a dead reference after the flush and only
    // `newer` is checked.
    newer.onUpdate = [olderObject] { DestroyObjectHighLevel(olderObject, true); };
    FlushPendingRendererUpdates(true);
    EXPECT_EQ(newer.updates, 1);
    EXPECT_NE(newer.GetSceneHandle(), kInvalidSceneHandle);
}

// Visibility messages are sent on a change, not on each sighting. A second camera in the same
// frame, or a sighting in the next frame, adds nothing to the log.
TEST_F(RendererTest, VisibilityIsToldOncePerFrameAndAgesOutOneFrameLater)
{
    CountingRenderer& renderer = scene.MakeRenderer("seen");
    FlushPendingRendererUpdates(true);
    renderer.AddEvent(&RecordEvent, nullptr);
    // `NotifyVisible` expects an index among the dynamic nodes, so the static count is subtracted
    // from the handle.
    const int32_t dynamicIndex = renderer.GetSceneHandle() - rendererScene.GetStaticNodeCount();

    // Two cameras see it in one frame.
    rendererScene.NotifyVisible(nullptr, 0, &dynamicIndex, 1);
    rendererScene.NotifyVisible(nullptr, 0, &dynamicIndex, 1);
    EXPECT_EQ(RendererEventLog(), (std::vector<std::string>{"seen:event0", "seen:visible"}));
    EXPECT_TRUE(renderer.IsVisibleInScene());

    // Next frame: seen again, nothing new.
    rendererScene.NotifyInvisible();
    rendererScene.NotifyVisible(nullptr, 0, &dynamicIndex, 1);
    EXPECT_EQ(RendererEventLog().size(), 2u);

    // Not seen in this frame: told at the start of the next one, message first.
    rendererScene.NotifyInvisible();
    // The first ageing step after a sighting only notes that the renderer was seen in the last
    // frame, so the log stays at two entries.
    EXPECT_EQ(RendererEventLog().size(), 2u);
    // With no sighting in between, the second step finds it unseen and sends the message, then the
    // event.
    rendererScene.NotifyInvisible();
    EXPECT_EQ(RendererEventLog(),
              (std::vector<std::string>{"seen:event0", "seen:visible", "seen:invisible", "seen:event1"}));
    EXPECT_FALSE(renderer.IsVisibleInScene());
    renderer.RemoveEvent(&RecordEvent, nullptr);
}

// Leaving the scene while visible has to tell listeners at once, since a renderer without a node
// can no longer age out through `NotifyInvisible`.
TEST_F(RendererTest, DisablingAVisibleRendererSendsOnBecameInvisibleBeforeTheEvents)
{
    CountingRenderer& renderer = scene.MakeRenderer("shown");
    FlushPendingRendererUpdates(true);
    const int32_t dynamicIndex = renderer.GetSceneHandle() - rendererScene.GetStaticNodeCount();
    rendererScene.NotifyVisible(nullptr, 0, &dynamicIndex, 1);
    renderer.AddEvent(&RecordEvent, nullptr);
    // The log is emptied after the renderer has been shown, so only what disabling sends is
    // compared.
    RendererEventLog().clear();

    const int before = rendererScene.GetNodeCount();
    // Disabling takes effect without a flush: the node is gone and the handle invalid when the
    // call returns.
    renderer.SetEnabled(false);
    EXPECT_EQ(renderer.GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_EQ(rendererScene.GetNodeCount(), before - 1);
    EXPECT_FALSE(renderer.IsPendingUpdate());
    // The whole log is compared, so the order and the number of entries are fixed: one message,
    // then the type 1 event twice.
    EXPECT_EQ(RendererEventLog(), (std::vector<std::string>{"shown:invisible", "shown:event1", "shown:event1"}));

    // Enabling only links it; the next flush puts it back.
    renderer.SetEnabled(true);
    EXPECT_TRUE(renderer.IsPendingUpdate());
    EXPECT_EQ(renderer.GetSceneHandle(), kInvalidSceneHandle);
    FlushPendingRendererUpdates(true);
    EXPECT_NE(renderer.GetSceneHandle(), kInvalidSceneHandle);
    renderer.RemoveEvent(&RecordEvent, nullptr);
}

// Leaving is immediate although entering waits for a flush. A node left behind until the next
// flush could still be culled and drawn for an inactive object.
TEST_F(RendererTest, DeactivatingTheGameObjectLeavesTheSceneAtOnce)
{
    CountingRenderer& renderer = scene.MakeRenderer("leaving");
    FlushPendingRendererUpdates(true);
    ASSERT_NE(renderer.GetSceneHandle(), kInvalidSceneHandle);
    renderer.GetGameObject().Deactivate(kDeactivateNormal);
    EXPECT_EQ(renderer.GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_FALSE(renderer.IsPendingUpdate());
}

// The box is cached. The first read computes it, the second reuses it, and a move marks it dirty
// again and queues the node for the scene's refresh.
TEST_F(RendererTest, TheWorldBoxFollowsTheTransformAndIsRefreshedOnlyWhenDirty)
{
    CountingRenderer& renderer = scene.MakeRenderer("moved");
    AABB box;
    renderer.GetWorldAABB(box);
    EXPECT_EQ(renderer.boundsRefreshes, 1);
    // The refresh count stays at 1, so this read came from the cache.
    renderer.GetWorldAABB(box);
    EXPECT_EQ(renderer.boundsRefreshes, 1);

    FlushPendingRendererUpdates(true);
    const SceneHandle handle = renderer.GetSceneHandle();
    renderer.GetGameObject().GetTransform().SetPosition(Vector3f(5, 0, 0));
    EXPECT_TRUE(renderer.IsTransformDirty());
    EXPECT_TRUE(rendererScene.GetNodes()[handle].boundsQueued);
    // The refresh works from the queue and clears the flag afterwards, so a later move can queue
    // the node again.
    rendererScene.UpdateDirtyBounds();
    EXPECT_EQ(rendererScene.GetBounds()[handle].m_Center, Vector3f(5, 0, 0));
    // The move changes the centre only; the extent stays at 1 on each axis.
    EXPECT_EQ(rendererScene.GetBounds()[handle].m_Extent, Vector3f(1, 1, 1));
    EXPECT_FALSE(rendererScene.GetNodes()[handle].boundsQueued);
}

// The flush has to write each field it owns, not just the bounds. Fields it skipped would keep
// values from an earlier state of the renderer.
TEST_F(RendererTest, TheFlushRewritesAMovedRenderersWholeSceneEntry)
{
    CountingRenderer& renderer = scene.MakeRenderer("flushed");
    renderer.GetGameObject().SetLayer(4);
    FlushPendingRendererUpdates(true);
    const SceneHandle handle = renderer.GetSceneHandle();
    ASSERT_NE(handle, kInvalidSceneHandle);
    // Stale values in every field the update owns, then a move and a flush.
    SceneNode& stale = rendererScene.GetNodes()[handle];
    stale.layer = 0;
    stale.needsWillRenderObject = true;
    stale.lodTableIndex = 3;
    stale.lodGroupIndex = 7;
    stale.lodMask = 5;
    renderer.GetGameObject().GetTransform().SetPosition(Vector3f(2, 3, 4));
    // The renderer is linked explicitly so that the flush is certain to visit it.
    renderer.SetPendingUpdate(true);
    FlushPendingRendererUpdates(true);

    ASSERT_EQ(renderer.GetSceneHandle(), handle);
    // The node is looked up again by handle, so the checks do not depend on a reference taken
    // before the flush.
    const SceneNode& node = rendererScene.GetNodes()[handle];
    EXPECT_EQ(rendererScene.GetBounds()[handle].m_Center, Vector3f(2, 3, 4));
    EXPECT_EQ(rendererScene.GetBounds()[handle].m_Extent, Vector3f(1, 1, 1));
    EXPECT_FALSE(renderer.IsTransformDirty());
    EXPECT_FALSE(renderer.IsBoundsDirty());
    EXPECT_FALSE(node.boundsQueued);
    // The layer comes back as 4, the value set on the game object, while the other overwritten
    // fields return to false and zero.
    EXPECT_EQ(node.layer, 4);
    EXPECT_FALSE(node.needsWillRenderObject);
    EXPECT_EQ(node.lodTableIndex, 0);
    EXPECT_EQ(node.lodGroupIndex, 0);
    EXPECT_EQ(node.lodMask, 0u);
}

TEST_F(RendererTest, ALayerChangeReachesTheSceneNode)
{
    CountingRenderer& renderer = scene.MakeRenderer("layered");
    FlushPendingRendererUpdates(true);
    // No flush follows: a layer change is written to the node directly.
    renderer.GetGameObject().SetLayer(9);
    EXPECT_EQ(rendererScene.GetNodes()[renderer.GetSceneHandle()].layer, 9);
}

// A slot with no index of its own answers with its position. Setting slot 1 to 7 leaves slot 0 at
// 0, growing to three slots gives the new one 2, and clearing the table brings slot 1 back to 1.
TEST_F(RendererTest, SubsetIndicesFollowTheMaterialCount)
{
    CountingRenderer& renderer = scene.MakeRenderer("batched");
    renderer.SetMaterialCount(2);
    renderer.SetSubsetIndex(1, 7);
    EXPECT_EQ(renderer.GetSubsetIndex(0), 0);
    EXPECT_EQ(renderer.GetSubsetIndex(1), 7);
    // Outside the table: ignored.
    renderer.SetSubsetIndex(5, 3);
    EXPECT_EQ(renderer.GetSubsetIndices().size(), 2u);
    renderer.SetMaterialCount(3);
    EXPECT_EQ(renderer.GetSubsetIndex(2), 2);
    renderer.ClearSubsetIndices();
    EXPECT_EQ(renderer.GetSubsetIndex(1), 1);
}

// Batched geometry is placed relative to its root, so the renderer's own transform must not be
// applied to it. With no root to be found the matrix is the identity, and the position (3, 0, 0)
// does not show.
TEST_F(RendererTest, AStaticallyBatchedRendererWithoutItsRootUsesTheIdentity)
{
    CountingRenderer& renderer = scene.MakeRenderer("static");
    renderer.GetGameObject().GetTransform().SetPosition(Vector3f(3, 0, 0));
    renderer.SetMaterialCount(1);
    // Setting the index is what makes the renderer count as batched, even though 0 is also what
    // the slot would answer by default.
    renderer.SetSubsetIndex(0, 0);
    // The ID belongs to no object in the test, so the root lookup finds nothing.
    renderer.SetStaticBatchRoot(-123456);
    const Matrix4x4f matrix = renderer.GetLocalToWorldMatrix();
    EXPECT_EQ(matrix.GetPosition(), Vector3f(0, 0, 0));
    // Without subset indices the renderer is no longer batched and its own transform applies
    // again, although the root ID is still set.
    renderer.ClearSubsetIndices();
    EXPECT_EQ(renderer.GetLocalToWorldMatrix().GetPosition(), Vector3f(3, 0, 0));
}
} // namespace

namespace
{
// The renderer keeps its own block, so the caller's can be a local that goes away or changes
// later.
TEST_F(RendererTest, ThePropertyBlockIsACopyWithItsOwnHash)
{
    CountingRenderer& renderer = scene.MakeRenderer("tinted");
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    PropertyBlock block;
    const float green[4] = {0, 1, 0, 1};
    block.AddVector(17, green);
    renderer.SetPropertyBlock(block);
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    EXPECT_NE(renderer.GetCustomProperties(), &block);
    EXPECT_EQ(renderer.GetCustomProperties()->GetEntryCount(), 1u);
    EXPECT_NE(renderer.GetCustomProperties()->GetHash(), PropertyBlock::GetEmptyHash());
    // Handing the renderer its own block keeps it.
    PropertyBlock* own = renderer.GetCustomProperties();
    // Here source and target are the same object. A copy that emptied the target first would lose
    // the entry, so both the pointer and the entry count are checked.
    renderer.SetPropertyBlock(*own);
    EXPECT_EQ(renderer.GetCustomProperties(), own);
    EXPECT_EQ(own->GetEntryCount(), 1u);
    // Clearing leaves a null pointer, not an empty block, which is how callers tell that there are
    // no custom properties.
    renderer.ClearPropertyBlock();
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
}

// The first request copies the shared material and puts the copy's ID into the slot. Later
// requests recognise the copy and return it, so no copies of copies pile up.
TEST_F(RendererTest, TheMaterialInstanceIsMadeOnceAndTakesTheSlot)
{
    CountingRenderer& renderer = scene.MakeRenderer("instanced");
    Nuvra::Material* shared = Nuvra::Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader);
    ASSERT_NE(shared, nullptr);
    shared->SetName("Paint");
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(shared->GetInstanceID(), 0);

    Nuvra::Material* instance = renderer.GetMaterialInstance(0, true);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, shared);
    // The suffix is added once to the shared material's name.
    EXPECT_STREQ(instance->GetName(), "Paint (Instance)");
    EXPECT_EQ(renderer.GetMaterial(0), instance->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialInstance(0, true), instance);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    // The test destroys both materials itself, the instance as well as the shared one it was made
    // from.
    DestroySingleObject(instance);
    DestroySingleObject(shared);
}
} // namespace

namespace
{
// Counts destructions in an integer owned by the test, which therefore has to outlive the
// renderer. This makes it visible when the scene deletes the object.
class CountedIntermediateRenderer : public IntermediateRenderer
{
public:
    explicit CountedIntermediateRenderer(int& destroyed) : m_Destroyed(destroyed) {}
    ~CountedIntermediateRenderer() override { ++m_Destroyed; }
    void Render(int, const ChannelMap&) override {}

private:
    int& m_Destroyed;
};

// Calls the same steps through the function table that the player loop uses, in frame order:
// flush, visibility ageing, end of frame.
TEST_F(RendererTest, ThePlayerLoopStepsFlushAgeVisibilityAndEndTheScenesFrame)
{
    const PlayerLoopServices& services = GetPlayerLoopServices();
    // A missing table entry would be a call through null, so the pointers are asserted before use.
    ASSERT_NE(services.updateAllRenderers, nullptr);
    ASSERT_NE(services.applyPendingRendererChanges, nullptr);
    ASSERT_NE(services.rendererSceneEndOfFrame, nullptr);

    CountingRenderer& renderer = scene.MakeRenderer("looped");
    services.updateAllRenderers();
    ASSERT_NE(renderer.GetSceneHandle(), kInvalidSceneHandle);
    const int32_t dynamicIndex = renderer.GetSceneHandle() - rendererScene.GetStaticNodeCount();
    rendererScene.NotifyVisible(nullptr, 0, &dynamicIndex, 1);
    // Two calls are needed. The first ages the sighting made above and the second finds the
    // renderer unseen.
    services.applyPendingRendererChanges();
    services.applyPendingRendererChanges();
    EXPECT_FALSE(renderer.IsVisibleInScene());

    int destroyed = 0;
    auto* intermediate = new CountedIntermediateRenderer(destroyed);
    Matrix4x4f identity;
    identity.SetIdentity();
    intermediate->Initialize(identity, AABB::zero, 0, 0, 0, false);
    // From here the scene's list owns the object, so the test does not delete it.
    rendererScene.GetIntermediateRenderers().Add(*intermediate);
    services.rendererSceneEndOfFrame();
    // The end of the frame deletes intermediate renderers once and empties the list, so one that
    // should be drawn again has to be added again.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(rendererScene.GetIntermediateRenderers().GetCount(), 0);
}
} // namespace

namespace
{
// Both ways of destroying a renderer must remove its node. `goes` is newer and is added first, at
// n, with `stays` at n + 1; the removal then moves `stays` down to n.
TEST_F(RendererTest, ADestroyedRendererLeavesTheScene)
{
    for (bool lowLevel : {false, true})
    {
        CountingRenderer& stays = scene.MakeRenderer("stays");
        CountingRenderer& goes = scene.MakeRenderer("goes");
        FlushPendingRendererUpdates(true);
        // The count is taken anew in each pass, because the renderer that stayed in the first pass
        // is still in the scene during the second.
        const int count = rendererScene.GetNodeCount();
        if (lowLevel)
            RendererTestScene::DestroyDetached(goes);
        else
            DestroyObjectHighLevel(&goes, true);
        EXPECT_EQ(rendererScene.GetNodeCount(), count - 1) << lowLevel;
        // No node may be left with a null renderer, which would mean the slot was emptied but not
        // removed.
        for (int i = 0; i < rendererScene.GetNodeCount(); ++i)
            EXPECT_NE(rendererScene.GetNodes()[i].renderer, nullptr);
        // The handle is read after the removal, so this checks that the moved node and its
        // renderer still agree.
        EXPECT_EQ(rendererScene.GetNodes()[stays.GetSceneHandle()].renderer, static_cast<BaseRenderer*>(&stays));
    }
}
} // namespace
