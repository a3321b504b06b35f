/*
 * Checks how rect transforms compute their rectangle from anchors, pivot, size and parent, and how
 * changes travel. Tests build small hierarchies in a scene helper, change one property and then
 * compare the rect, the local position or the recorded listener events. The middle tests cover the
 * two directions of flow: a moved local position feeds back into the anchored position, and a
 * resized parent spreads down to stretched descendants. The rest covers reparenting, stored fields
 * including an older field name, and a hierarchy deep enough to exhaust the stack if layout were
 * recursive.
 */
#include "engine/core/Objects/RectTransform.h"

#include "RecordingTransfer.h"
#include "TransformTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using UI::RectTransform;

namespace
{
void ExpectRect(const RectTransform::Rectf& r, float x, float y, float width, float height)
{
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, width, 1e-4f);
    EXPECT_NEAR(r.height, height, 1e-4f);
}

// The cast is valid because the scene is asked for an object of exactly this class ID.
RectTransform* MakeRect(TransformTestScene& scene, const char* name, Nuvra::Transform* parent = nullptr,
                        bool listener = false)
{
    return static_cast<RectTransform*>(scene.Make(name, parent, listener, RectTransform::kClassID));
}

// Keeps the dimension messages from the shared event list and cuts each at its first space, which
// leaves the object's name. Object names used with it must therefore contain no spaces.
std::vector<std::string> DimensionEvents()
{
    std::vector<std::string> events;
    for (const std::string& e : TransformListener::s_Events)
        if (e.find("OnRectTransformDimensionsChange") != std::string::npos)
            events.push_back(e.substr(0, e.find(' ')));
    return events;
}
} // namespace

TEST(RectTransformTest, DefaultsUnderARoot)
{
    TransformTestScene scene;
    auto* rt = static_cast<RectTransform*>(scene.MakeBare(RectTransform::kClassID));
    rt->SetLocalPosition(Vector3f(3, 4, 7));
    rt->UpdateRect();
    ExpectRect(rt->GetRect(), -50, -50, 100, 100);
    // Layout owns x and y, so the 3 and 4 set above are replaced by the anchored position 0, 0,
    // while z is kept at 7.
    EXPECT_EQ(rt->GetLocalPosition(), Vector3f(0, 0, 7));
    EXPECT_TRUE(rt->GetListensForTransformChanged());
    // Even with no supported messages the transform must go on listening, since that is how it
    // notices moves of its local position.
    rt->SupportedMessagesDidChange(0);
    EXPECT_TRUE(rt->GetListensForTransformChanged());
}

// Per axis, the size is the parent size times the anchor span plus sizeDelta, and the rect starts
// at minus pivot times size. The local position is the parent's minimum, plus the parent size
// times the anchors blended by the pivot, plus the anchored position. Last row: width 200 * 1 - 20
// = 180, height 0 + 50 = 50, rect start (-90, -50), local x -100 + 200 * 0.5 = 0 and local y -50 +
// 0 - 5 = -55.
TEST(RectTransformTest, LayoutInsideTheParentRect)
{
    struct Case
    {
        Vector2f anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        float x, y, width, height; // expected rect (relative to the pivot)
        Vector2f local;            // expected local position
    };
    // The parent's rect is (-100, -50, 200, 100), centred on its own local origin.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 0.5f}, -50, -50, 100, 100, {0, 0}},
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, -100, -50, 200, 100, {0, 0}},
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, 0, 0, 200, 100, {-100, -50}},
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, -200, -100, 200, 100, {100, 50}},
        {{0, 0}, {0, 0}, {10, 20}, {30, 40}, {0, 0}, 0, 0, 30, 40, {-90, -30}},
        {{0, 0}, {1, 0}, {0, -5}, {-20, 50}, {0.5f, 1}, -90, -50, 180, 50, {0, -55}},
    };
    for (const Case& c : cases)
    {
        TransformTestScene scene;
        RectTransform* parent = MakeRect(scene, "parent");
        parent->SetSizeDelta(Vector2f(200, 100));
        RectTransform* child = MakeRect(scene, "child", parent);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetSizeDelta(c.sizeDelta);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(child->GetRect(), c.x, c.y, c.width, c.height);
        EXPECT_NEAR(child->GetLocalPosition().x, c.local.x, 1e-4f);
        EXPECT_NEAR(child->GetLocalPosition().y, c.local.y, 1e-4f);
        const RectTransform::Rectf inParent = child->GetRectInParentSpace();
        // The parent-space rect is the same rect shifted by the local position, so the last row
        // starts at -90 + 0.
        EXPECT_NEAR(inParent.x, c.x + c.local.x, 1e-4f);
        EXPECT_NEAR(inParent.width, c.width, 1e-4f);
    }
}

// The tolerance grows with the values compared. Near 1 a change of 7e-5 is dropped and 1e-4 is
// stored; near 1000 even 9e-4 is dropped and 1.1e-3 is stored. It does not shrink to nothing at
// zero, where 7e-5 is still ignored. One component beyond the tolerance is enough to store the
// vector.
TEST(RectTransformTest, SettersIgnoreApproximatelyEqualValues)
{
    struct Case
    {
        Vector2f stored;
        Vector2f offered;
        bool stores;
    };
    const Case cases[] = {
        {{1, 1}, {1 + 7e-5f, 1}, false},
        {{1, 1}, {1, 1 + 1e-4f}, true},
        {{1000, 1000}, {1000 + 9e-4f, 1000}, false},
        {{1000, 1000}, {1000, 1000 + 1.1e-3f}, true},
        {{0, 0}, {-7e-5f, 0}, false},
    };
    for (const Case& c : cases)
    {
        TransformTestScene scene;
        auto* rt = static_cast<RectTransform*>(scene.MakeBare(RectTransform::kClassID));
        rt->SetSizeDelta(c.stored);
        rt->SetSizeDelta(c.offered);
        EXPECT_EQ(rt->GetSizeDelta() == c.offered, c.stores) << c.offered.x << " " << c.offered.y;
        // A stored value is laid out at once.
        EXPECT_NEAR(rt->GetRect().width, rt->GetSizeDelta().x, 1e-6f);
    }
}

TEST(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition)
{
    TransformTestScene scene;
    RectTransform* parent = MakeRect(scene, "parent");
    RectTransform* rt = MakeRect(scene, "rt", parent);
    rt->SetAnchoredPosition(Vector2f(10, 20));
    const Vector3f before = rt->GetLocalPosition();

    // The move bypasses the anchored position, so the transform has to work back from it: 10 + 5
    // gives 15, and y stays 20.
    rt->SetLocalPosition(before + Vector3f(5, 0, 0));
    EXPECT_NEAR(rt->GetAnchoredPosition().x, 15.0f, 1e-4f);
    EXPECT_NEAR(rt->GetAnchoredPosition().y, 20.0f, 1e-4f);
    EXPECT_NEAR(rt->GetLocalPosition().x, before.x + 5.0f, 1e-4f);

    // Layout moves (mask 65) and sibling-order changes are not turned back.
    rt->OnTransformChanged(kLoadOrLayoutChanged | kPositionChanged);
    // Both masks contain the position bit, so that bit alone must not decide; applying the move a
    // second time would change the 15.
    rt->OnTransformChanged(kSiblingOrderChanged | kPositionChanged);
    EXPECT_NEAR(rt->GetAnchoredPosition().x, 15.0f, 1e-4f);
}

TEST(RectTransformTest, SizeChangesReachGrandchildrenDeepestFirst)
{
    TransformTestScene scene;
    RectTransform* root = MakeRect(scene, "root", nullptr, true);
    root->SetSizeDelta(Vector2f(200, 100));
    RectTransform* child = MakeRect(scene, "child", root, true);
    scene.Make("plain", child, true); // not a rect transform: skipped
    RectTransform* grandchild = MakeRect(scene, "grandchild", child, true);
    RectTransform* fixed = MakeRect(scene, "fixed", root, true); // rect does not depend on size
    for (RectTransform* rt : {child, grandchild})
    {
        rt->SetAnchorMin(Vector2f(0, 0));
        rt->SetAnchorMax(Vector2f(1, 1));
        rt->SetSizeDelta(Vector2f(-10, -10));
    }
    (void)fixed;

    // Building the hierarchy has already raised events, so only those from the resize below may
    // remain.
    TransformListener::s_Events.clear();
    root->SetSizeDelta(Vector2f(300, 100));
    // The object named "fixed" is missing because its rect did not change. Each stretched level is
    // 10 smaller than its parent, so a root of 300 x 100 gives 290 x 90 and then 280 x 80, which
    // centred on the pivot starts at (-140, -40).
    EXPECT_EQ(DimensionEvents(), (std::vector<std::string>{"grandchild", "child", "root"}));
    ExpectRect(grandchild->GetRect(), -140, -40, 280, 80);
}

TEST(RectTransformTest, ReparentingWithWorldValuesKeepsSizeAndPosition)
{
    TransformTestScene scene;
    RectTransform* a = MakeRect(scene, "a");
    a->SetSizeDelta(Vector2f(200, 100));
    RectTransform* b = MakeRect(scene, "b");
    b->SetSizeDelta(Vector2f(400, 300));
    b->SetAnchoredPosition(Vector2f(50, 20));
    RectTransform* rt = MakeRect(scene, "rt", a);
    rt->SetAnchorMin(Vector2f(0, 0));
    rt->SetAnchorMax(Vector2f(1, 1));
    rt->SetSizeDelta(Vector2f(-20, -10));
    rt->SetAnchoredPosition(Vector2f(5, 5));
    // Taken before the move: the size is 200 - 20 by 100 - 10, so 180 x 90. Under b, which is 400
    // x 300 and placed elsewhere, the same offsets would give another size and position, so they
    // have to be recomputed.
    const RectTransform::Rectf rect = rt->GetRect();
    const Vector3f world = rt->GetPosition();

    ASSERT_TRUE(rt->SetParent(b, kWorldPositionStays));
    EXPECT_NEAR(rt->GetRect().width, rect.width, 1e-3f);
    EXPECT_NEAR(rt->GetRect().height, rect.height, 1e-3f);
    EXPECT_NEAR(rt->GetPosition().x, world.x, 1e-3f);
    EXPECT_NEAR(rt->GetPosition().y, world.y, 1e-3f);
    EXPECT_NEAR(rt->GetPosition().z, world.z, 1e-3f);
}

TEST(RectTransformTest, TransferAddsTheFiveVectors)
{
    TransformTestScene scene;
    auto* rt = static_cast<RectTransform*>(scene.MakeBare(RectTransform::kClassID));
    rt->SetAnchoredPosition(Vector2f(12, -3));
    rt->SetPivot(Vector2f(0.25f, 1));

    RecordingTransfer tree(RecordingTransfer::kTypeTree, 0);
    rt->TransferFields(tree);
    std::vector<std::string> vectors;
    // The spaces around the type name match it as a whole word in the "begin" lines, and the order
    // of the matches is the order in which the fields are transferred.
    for (const std::string& line : tree.log)
        if (line.find(" Vector2f ") != std::string::npos)
            vectors.push_back(line);
    EXPECT_EQ(vectors, (std::vector<std::string>{
                           "begin m_AnchorMin Vector2f 2097152", "begin m_AnchorMax Vector2f 2097152",
                           "begin m_AnchoredPosition Vector2f 2097152", "begin m_SizeDelta Vector2f 2097152",
                           "begin m_Pivot Vector2f 2097152"}));

    // Stored data under the old name "m_Position" is read into the anchored position.
    RecordingTransfer writer(RecordingTransfer::kWrite, kTransferOmitHierarchyLinks);
    rt->TransferFields(writer);
    auto* copy = static_cast<RectTransform*>(scene.MakeBare(RectTransform::kClassID));
    RecordingTransfer reader(RecordingTransfer::kRead, kTransferOmitHierarchyLinks);
    reader.bytes = writer.bytes;
    // Refusing the current name leaves the cursor in place, so the old name picks up the same
    // bytes. The pivot follows later in the stream, so its check shows that nothing was skipped or
    // read twice.
    reader.absent.insert("m_AnchoredPosition");
    copy->TransferFields(reader);
    EXPECT_EQ(copy->GetAnchoredPosition(), Vector2f(12, -3));
    EXPECT_EQ(copy->GetPivot(), Vector2f(0.25f, 1));
}

TEST(RectTransformTest, VeryDeepLayoutDoesNotRecurse)
{
    constexpr int kDepth = 50000;
    TransformTestScene scene;
    std::vector<RectTransform*> chain;
    chain.reserve(kDepth);
    for (int i = 0; i < kDepth; ++i)
    {
        auto* rt = static_cast<RectTransform*>(scene.MakeBare(RectTransform::kClassID));
        rt->SetAnchorMin(Vector2f(0, 0));
        rt->SetAnchorMax(Vector2f(1, 1));
        rt->SetSizeDelta(Vector2f(0, 0));
        // The child is passed first and its parent second, which makes chain[0] the top of the
        // hierarchy.
        if (!chain.empty())
            TransformTestScene::Link(*rt, *chain.back());
        chain.push_back(rt);
    }
    // Every rect is still "not computed": the lazy layout must not nest per level.
    ExpectRect(chain.back()->GetRect(), 0, 0, 0, 0);
    // All anchors stretch with a zero sizeDelta, so each rect equals its parent's and one resize
    // at the top must reach the last of 50000 levels as 100 x 50.
    chain[0]->SetSizeDelta(Vector2f(100, 50));
    ExpectRect(chain.back()->GetRect(), -50, -25, 100, 50);
    // Takes the chain apart link by link from the top, so no deep hierarchy is left when the scene
    // goes out of scope.
    for (RectTransform* rt : chain)
    {
        rt->SetParentPointerInternal(nullptr);
        while (rt->GetChildrenCount() > 0)
            rt->RemoveChildSlot(0);
    }
}
