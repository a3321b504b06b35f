/*
 * Builds small hierarchies and checks what Transform computes, stores and reports about them:
 * poses and matrices, the cached world matrix, links between parents and children, change
 * messages, path lookups and loading. A TransformTestScene makes the nodes; bare ones are joined
 * with Link, while Make names a node and can take its parent at once. Tests of caching query a
 * matrix first, since only a valid cache can show that a change invalidated it. Tests of messages
 * clear the shared TransformListener::s_Events before the step they judge and compare the whole
 * list, so the order and number of messages count too.
 */
#include "engine/core/Objects/Transform.h"

#include "RecordingTransfer.h"
#include "TransformTestHelpers.h"

#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Nuvra::Transform;

namespace
{
void ExpectNear(const Vector3f& a, const Vector3f& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (q and -q are equal).
void ExpectSameRotation(const Quaternionf& a, const Quaternionf& b, float eps = 1e-4f)
{
    // For unit quaternions the dot product is the cosine of half the angle between them. The
    // default tolerance of 1e-4 therefore lets through a difference of about 0.028 radians, or 1.6
    // degrees.
    EXPECT_NEAR(std::fabs(Dot(a, b)), 1.0f, eps);
}

void ExpectMatrixNear(const Matrix4x4f& a, const Matrix4x4f& b, float eps)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], eps) << "element " << i;
}

// Returns the child names in list order, so comparing the result checks both membership and order.
// Each slot must hold a child with a GameObject, because the name is read through both; a list
// with a null slot has to be repaired first.
std::vector<std::string> Children(const Transform& t)
{
    std::vector<std::string> names;
    for (int i = 0; i < t.GetChildrenCount(); ++i)
        names.push_back(t.GetChild(i).GetGameObject().GetName());
    return names;
}

// The angle is pi / 2: EulerToQuaternion takes radians, while SetLocalEulerAngles further down is
// given degrees.
const Quaternionf kRotate90AboutY = EulerToQuaternion(Vector3f(0.0f, 1.5707964f, 0.0f));
} // namespace

// The kind is a set of bits: 1 for uniform, 2 for non-uniform, 4 for mirrored, and 0 for a scale
// of one within a small tolerance. An odd number of negative axes mirrors, so (-1, -2, 3) gives 2
// but (-1, 2, 3) gives 2 + 4 = 6. A mirrored scale counts as non-uniform even when its axes are
// equal, as (-1, -1, -1) shows.
TEST(TransformTest, OwnScaleKindFollowsTheScale)
{
    struct Case
    {
        Vector3f scale;
        int kind;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0},       {{1.00005f, 1, 1}, 0}, {{2, 2, 2}, 1},  {{1, 2, 3}, 2},
        {{-1, -1, -1}, 6},    {{-1, 2, 3}, 6},       {{-1, -2, 3}, 2}, {{0.5f, 0.5f, 0.5f}, 1},
    };
    TransformTestScene scene;
    Transform* t = scene.MakeBare();
    for (const Case& c : cases)
    {
        t->SetLocalScale(c.scale);
        EXPECT_EQ(t->GetOwnScaleKind(), c.kind) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

// The mirror bits of the chain cancel in pairs, the other bits add up, and non-uniform then
// removes uniform. A parent of kind 6 over a child of kind 1 gives 7 without the uniform bit,
// which is 6. The matrix query and the pose query have to report the same kind.
TEST(TransformTest, WorldKindCombinesTheChain)
{
    struct Case
    {
        Vector3f parentScale;
        Vector3f childScale;
        int worldKind;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0},
        {{2, 2, 2}, {1, 1, 1}, 1},
        {{2, 2, 2}, {1, 2, 3}, 2},     // non-uniform clears uniform
        {{-1, 2, 3}, {-1, 2, 3}, 2},   // two mirrors cancel
        {{-1, 2, 3}, {2, 2, 2}, 6},    // one mirror stays, uniform cleared by non-uniform
        {{1, 1, 1}, {-1, -1, -1}, 6},
    };
    TransformTestScene scene;
    for (const Case& c : cases)
    {
        Transform* parent = scene.MakeBare();
        Transform* child = scene.MakeBare();
        TransformTestScene::Link(*child, *parent);
        parent->SetLocalScale(c.parentScale);
        child->SetLocalScale(c.childScale);
        Matrix4x4f m;
        EXPECT_EQ(child->GetLocalToWorldMatrixCached(m), c.worldKind);
        Vector3f p;
        Quaternionf q;
        // Starts at a value that is no valid kind, so a call that fails to write it cannot pass.
        int kind = -1;
        child->GetPositionRotationAndKind(p, q, kind);
        EXPECT_EQ(kind, c.worldKind);
    }
}

TEST(TransformTest, FortyDeepWorldMatrixIsTheProductOfTheLocals)
{
    TransformTestScene scene;
    std::vector<Transform*> chain;
    Matrix4x4f expected;
    expected.SetIdentity();
    for (int i = 0; i < 40; ++i)
    {
        Transform* t = scene.MakeBare();
        if (!chain.empty())
            TransformTestScene::Link(*t, *chain.back());
        const float f = float(i);
        // Levels 3, 10, 17, 24, 31 and 38 get a slightly uneven scale. Together with the rotations
        // this makes the order of multiplication matter, while factors close to 1 keep the
        // rounding error within the tolerance over forty levels.
        t->SetLocalTRS(Vector3f(0.1f * f, 1.0f, -0.05f * f),
                       EulerToQuaternion(Vector3f(0.01f * f, 0.03f, -0.02f * f)),
                       i % 7 == 3 ? Vector3f(1.01f, 0.99f, 1.0f) : Vector3f(1, 1, 1));
        chain.push_back(t);
        Matrix4x4f local;
        local.SetTRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
        // The running product is both an input and the result, so this relies on the
        // multiplication allowing its output to overlap an input.
        MultiplyMatrices4x4(expected, local, expected);
    }
    // With all forty caches invalid, the validity check at the end shows what the one cached query
    // below filled in.
    chain[0]->InvalidateCacheOfHierarchy();

    const Matrix4x4f cached = chain[39]->GetLocalToWorldMatrixCached();
    ExpectMatrixNear(cached, expected, 2e-3f);
    // The uncached computation and GetPosition have to leave the caches as they are, because
    // validity is checked after both have run.
    ExpectMatrixNear(chain[39]->ComputeLocalToWorldMatrixNoCache(), expected, 2e-3f);
    ExpectNear(cached.GetPosition(), chain[39]->GetPosition(), 2e-3f);

    // The deepest and its 30 nearest ancestors through the chain, the next one by the fallback,
    // the 8 above it untouched.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(chain[size_t(i)]->IsCacheValid(), i >= 8) << "level " << i;
    // A second query answers from the cache.
    ExpectMatrixNear(chain[39]->GetLocalToWorldMatrixCached(), cached, 0.0f);
}

TEST(TransformTest, ChangesInvalidateTheSubtreeOnly)
{
    TransformTestScene scene;
    Transform* root = scene.Make("root");
    Transform* middle = scene.Make("middle", root);
    Transform* leaf = scene.Make("leaf", middle);
    Transform* sibling = scene.Make("sibling", root);
    // Fills all four caches; one that was invalid from the start could not show that it was kept
    // or dropped.
    for (Transform* t : {root, middle, leaf, sibling})
        t->GetLocalToWorldMatrixCached();

    middle->SetLocalPosition(Vector3f(0, 0, 0)); // unchanged: keeps everything
    EXPECT_TRUE(middle->IsCacheValid() && leaf->IsCacheValid());

    middle->SetLocalPosition(Vector3f(1, 2, 3));
    EXPECT_TRUE(root->IsCacheValid());
    EXPECT_TRUE(sibling->IsCacheValid());
    EXPECT_FALSE(middle->IsCacheValid());
    EXPECT_FALSE(leaf->IsCacheValid());
    // Reading the leaf refills the cache of its parent on the way, which is why both are expected
    // to be valid after the sibling move below.
    ExpectNear(leaf->GetLocalToWorldMatrixCached().GetPosition(), Vector3f(1, 2, 3));

    // Sibling order does not touch matrices; deferred setters wait for the flush.
    leaf->GetLocalToWorldMatrixCached();
    sibling->SetSiblingIndex(0);
    EXPECT_TRUE(middle->IsCacheValid() && leaf->IsCacheValid());
    middle->SetLocalPositionDeferred(Vector3f(5, 0, 0));
    EXPECT_TRUE(leaf->IsCacheValid());
    // The change waits on middle, but the flush is called on root, so it has to search the subtree
    // for pending changes.
    root->FlushDeferredChanges();
    EXPECT_FALSE(leaf->IsCacheValid());
    ExpectNear(leaf->GetLocalToWorldMatrixCached().GetPosition(), Vector3f(5, 0, 0));
}

TEST(TransformTest, SetParentKeepsTheWorldPoseUnderARotatedScaledParent)
{
    TransformTestScene scene;
    Transform* parent = scene.Make("parent");
    // Rotation, offset and scale all differ from the identity, so leaving any of them out of the
    // conversion would move the child.
    parent->SetLocalTRS(Vector3f(3, -1, 2), kRotate90AboutY, Vector3f(2, 2, 2));
    Transform* child = scene.Make("child");
    child->SetLocalTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.3f, 0.2f, 0.1f)), Vector3f(1, 1, 1));
    // Taken before the move, because the local values that produce this pose are rewritten by
    // SetParent.
    const Vector3f position = child->GetPosition();
    const Quaternionf rotation = child->GetRotation();

    // The new local position undoes the parent step by step: (1, 2, 3) less (3, -1, 2) is (-2, 3,
    // 1), turned back by 90 degrees it is (-1, 3, -2), and halved it is (-0.5, 1.5, -1).
    EXPECT_TRUE(child->SetParent(parent, kWorldPositionStays));
    EXPECT_EQ(child->GetParent(), parent);
    ExpectNear(child->GetPosition(), position);
    ExpectSameRotation(child->GetRotation(), rotation);
    ExpectNear(child->GetLocalScale(), Vector3f(0.5f, 0.5f, 0.5f));
    ExpectNear(child->GetWorldScaleLossy(), Vector3f(1, 1, 1));
    ExpectNear(child->GetLocalToWorldMatrixCached().GetPosition(), position);

    // Back to the root: the world pose again stays, the scale returns to 1.
    EXPECT_TRUE(child->SetParent(nullptr, kWorldPositionStays));
    ExpectNear(child->GetLocalPosition(), position);
    ExpectNear(child->GetLocalScale(), Vector3f(1, 1, 1));

    // Keeping local values moves the world pose with the parent.
    EXPECT_TRUE(child->SetParent(parent, kLocalPositionStays));
    ExpectNear(child->GetLocalPosition(), position);
    // The local (1, 2, 3) is doubled to (2, 4, 6), turned about Y to (6, 4, -2) and shifted by the
    // parent's position to (9, 3, 0).
    ExpectNear(child->GetPosition(), parent->TransformPoint(position));
}

TEST(TransformTest, SetParentRefusesCyclesAndRedundantCalls)
{
    TransformTestScene scene;
    Transform* root = scene.Make("root", nullptr, true);
    Transform* child = scene.Make("child", root, true);
    Transform* grandchild = scene.Make("grandchild", child, true);
    TransformListener::s_Events.clear();

    // A call that changes nothing still returns true because the wanted parent is in place; the
    // refused calls below return false. None of the three may send a message.
    EXPECT_TRUE(child->SetParent(root));       // already there
    EXPECT_FALSE(root->SetParent(grandchild)); // own descendant
    EXPECT_FALSE(root->SetParent(root));       // itself
    EXPECT_TRUE(TransformListener::s_Events.empty());
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(Children(*root), std::vector<std::string>{"child"});

    // Flags 8: no message, but the moved subtree's caches are invalidated.
    grandchild->GetLocalToWorldMatrixCached();
    EXPECT_TRUE(grandchild->SetParent(root, kDisableTransformMessage));
    EXPECT_TRUE(TransformListener::s_Events.empty());
    EXPECT_FALSE(grandchild->IsCacheValid());
    // A newly attached child goes to the end of the list, behind the children already there.
    EXPECT_EQ(Children(*root), (std::vector<std::string>{"child", "grandchild"}));
    EXPECT_EQ(Children(*child), std::vector<std::string>{});
}

// A descendant gets the mask of the changed node plus 256 for the ancestor bit and 1 for its
// position, since a change above can move it. Rotation 2 thus arrives as 259, the deferred scale 8
// as 265 and the re-parent 32 as 289. Keeping local values while re-parenting adds 11 to the 32,
// which gives 43 on the child and 299 below it.
TEST(TransformTest, ChangeMasksReachChildrenWithTheAncestorBit)
{
    TransformTestScene scene;
    Transform* root = scene.Make("root", nullptr, true);
    Transform* child = scene.Make("child", root, true);
    scene.Make("grandchild", child, true);
    Transform* other = scene.Make("other", nullptr, true);
    // Send what the fresh transforms still have pending, so each case sees its own bits only.
    root->SendTransformChanged(0);
    other->SendTransformChanged(0);

    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything; the nodes they change
        // come in as arguments.
        void (*change)(Transform* root, Transform* other);
        std::vector<std::string> events;
    };
    // The cases share one scene and depend on their order: the first re-parent moves child from
    // root to other, and the last one fetches it back from there. In both, the whole moved subtree
    // hears of the coming change before any other message, and the old parent hears of its changed
    // children before the new one does.
    const Case cases[] = {
        {"position",
         [](Transform* r, Transform*) { r->SetLocalPosition(Vector3f(1, 0, 0)); },
         {"root OnTransformChanged 1", "child OnTransformChanged 257", "grandchild OnTransformChanged 257"}},
        {"rotation",
         [](Transform* r, Transform*) { r->SetLocalRotation(kRotate90AboutY); },
         {"root OnTransformChanged 2", "child OnTransformChanged 259", "grandchild OnTransformChanged 259"}},
        {"scale",
         [](Transform* r, Transform*) { r->SetLocalScale(Vector3f(2, 2, 2)); },
         {"root OnTransformChanged 11", "child OnTransformChanged 267", "grandchild OnTransformChanged 267"}},
        {"deferred flush",
         [](Transform* r, Transform*) {
             // Root itself has nothing pending, so the flush sends it no message although it
             // starts there; the messages begin at child.
             r->GetChild(0).SetLocalScaleDeferred(Vector3f(3, 3, 3));
             r->FlushDeferredChanges();
         },
         {"child OnTransformChanged 8", "grandchild OnTransformChanged 265"}},
        {"re-parent keeping local values",
         [](Transform* r, Transform* o) { r->GetChild(0).SetParent(o, kLocalPositionStays); },
         {"child OnBeforeTransformParentChanged", "grandchild OnBeforeTransformParentChanged",
          "child OnTransformChanged 43", "child OnTransformParentChanged", "grandchild OnTransformChanged 299",
          "grandchild OnTransformParentChanged", "root OnTransformChildrenChanged",
          "other OnTransformChildrenChanged"}},
        {"re-parent keeping world values",
         [](Transform* r, Transform* o) { o->GetChild(0).SetParent(r, kWorldPositionStays); },
         {"child OnBeforeTransformParentChanged", "grandchild OnBeforeTransformParentChanged",
          "child OnTransformChanged 32", "child OnTransformParentChanged", "grandchild OnTransformChanged 289",
          "grandchild OnTransformParentChanged", "other OnTransformChildrenChanged",
          "root OnTransformChildrenChanged"}},
    };
    for (const Case& c : cases)
    {
        TransformListener::s_Events.clear();
        c.change(root, other);
        EXPECT_EQ(TransformListener::s_Events, c.events) << c.what;
    }
}

// The index counts places in the finished list: b moved to 2 ends up behind a and c. A negative
// index and one past the end both mean the last place, so -1 and 0x7fffffff give the same order as
// 3.
TEST(TransformTest, SiblingIndexMovesWithinTheParentList)
{
    struct Case
    {
        int32_t index;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, {"b", "a", "c", "d"}},          {2, {"a", "c", "b", "d"}},
        {3, {"a", "c", "d", "b"}},          {-1, {"a", "c", "d", "b"}},
        {0x7fffffff, {"a", "c", "d", "b"}}, {1, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases)
    {
        // Each case needs a new scene, because b has to start at index 1 again.
        TransformTestScene scene;
        Transform* root = scene.Make("root");
        scene.Make("a", root);
        Transform* b = scene.Make("b", root, true);
        scene.Make("c", root);
        scene.Make("d", root);
        TransformListener::s_Events.clear();
        b->SetSiblingIndex(c.index);
        EXPECT_EQ(Children(*root), c.order) << c.index;
        // The index reported afterwards is the place b really took, not the number passed in: a
        // request for -1 has to read back as 3.
        EXPECT_EQ(size_t(b->GetSiblingIndex()), size_t(std::find(c.order.begin(), c.order.end(), "b") - c.order.begin()));
        // Its current index sends nothing; any move sends 128 (with the parent-changed message).
        if (c.index == 1)
            EXPECT_TRUE(TransformListener::s_Events.empty());
        else
            EXPECT_EQ(TransformListener::s_Events,
                      (std::vector<std::string>{"b OnTransformChanged 128", "b OnTransformParentChanged"}));
    }
}

TEST(TransformTest, WorldQueriesInvertEachOther)
{
    TransformTestScene scene;
    Transform* a = scene.MakeBare();
    Transform* b = scene.MakeBare();
    Transform* c = scene.MakeBare();
    TransformTestScene::Link(*b, *a);
    TransformTestScene::Link(*c, *b);
    a->SetLocalTRS(Vector3f(1, 2, 3), kRotate90AboutY, Vector3f(2, 2, 2));
    // The uneven scale sits above the rotated c, which shears the space of c. No single position,
    // rotation and scale can describe that, so the queries have to go through each level or a full
    // matrix.
    b->SetLocalTRS(Vector3f(-1, 0, 4), EulerToQuaternion(Vector3f(0.5f, 0, 0.25f)), Vector3f(1, 3, 0.5f));
    c->SetLocalTRS(Vector3f(0, 1, 0), EulerToQuaternion(Vector3f(0, 0.7f, 0)), Vector3f(1, 1, 1));

    const Vector3f point(0.3f, -2.0f, 5.0f);
    ExpectNear(c->InverseTransformPoint(c->TransformPoint(point)), point);
    // The point queries and the matrices have to agree in both directions, so a change to one way
    // of computing must be matched in the other.
    ExpectNear(c->GetLocalToWorldMatrixCached().MultiplyPoint3(point), c->TransformPoint(point));
    ExpectNear(c->GetWorldToLocalMatrix().MultiplyPoint3(c->TransformPoint(point)), point);
    ExpectNear(c->InverseTransformDirection(c->TransformDirection(point)), point);

    // A world target for a local point; then the world pose setters.
    c->SetPositionOfLocalPoint(point, Vector3f(10, 10, 10));
    ExpectNear(c->TransformPoint(point), Vector3f(10, 10, 10), 1e-3f);
    const Quaternionf target = EulerToQuaternion(Vector3f(0.1f, 0.2f, 0.3f));
    c->SetPositionAndRotation(Vector3f(4, 5, 6), target);
    ExpectNear(c->GetPosition(), Vector3f(4, 5, 6), 1e-3f);
    ExpectSameRotation(c->GetRotation(), target);

    // A zero scale collapses the axis instead of dividing by it.
    a->SetLocalScale(Vector3f(0, 1, 1));
    // Only finiteness is checked: with the x scale of the topmost node at 0, the coordinate along
    // that axis is lost and has no true value to compare with.
    const Vector3f back = c->InverseTransformPoint(point);
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
}

TEST(TransformTest, EulerAnglesAndDeferredRotation)
{
    TransformTestScene scene;
    Transform* t = scene.MakeBare();
    t->SetLocalEulerAngles(Vector3f(10, 20, 30));
    ExpectNear(t->GetLocalEulerAngles(), Vector3f(10, 20, 30), 1e-3f);

    // The negated quaternion is the same rotation: ignored.
    const Quaternionf q = t->GetLocalRotation();
    // The stored value keeps its sign too, hence the exact comparison with q and the empty set of
    // pending changes.
    t->SetLocalRotationDeferred(-q);
    EXPECT_EQ(t->GetPendingChanges(), 0);
    EXPECT_EQ(t->GetLocalRotation(), q);
    t->SetLocalRotationDeferred(kRotate90AboutY);
    EXPECT_EQ(t->GetPendingChanges(), kRotationChanged);

    // A near-zero quaternion becomes the identity.
    t->SetLocalRotation(Quaternionf(0, 0, 0, 1e-7f));
    EXPECT_EQ(t->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
}

// Each operation that climbs or descends the hierarchy is run once at full depth: matrix queries,
// the notification walk, point conversion, depth, the cycle check, cache invalidation and the
// flush. A recursive version of one of them would crash here rather than fail an expectation.
TEST(TransformTest, VeryDeepHierarchiesDoNotRecurse)
{
    // Deep enough that one stack frame per level would overflow the thread's stack.
    constexpr int kDepth = 100000;
    TransformTestScene scene;
    std::vector<Transform*> chain;
    chain.reserve(kDepth);
    for (int i = 0; i < kDepth; ++i)
    {
        Transform* t = scene.MakeBare();
        if (!chain.empty())
            TransformTestScene::Link(*t, *chain.back());
        chain.push_back(t);
    }
    Transform* leaf = chain.back();
    // Makes the leaf's cache valid. As the forty-level test shows, far ancestors can stay invalid
    // after such a query, so the invalidation walk from the top must not stop at a node whose
    // cache is already invalid.
    leaf->GetLocalToWorldMatrixCached();
    chain[0]->SetLocalPosition(Vector3f(1, 0, 0)); // notification walk
    EXPECT_FALSE(leaf->IsCacheValid());
    ExpectNear(leaf->GetLocalToWorldMatrixCached().GetPosition(), Vector3f(1, 0, 0));
    ExpectNear(leaf->InverseTransformPoint(Vector3f(1, 0, 0)), Vector3f(0, 0, 0));
    ExpectNear(leaf->GetWorldToLocalMatrix().GetPosition(), Vector3f(-1, 0, 0));
    // Depth counts the ancestors, so the root has 0 and the last of 100000 nodes has 99999.
    EXPECT_EQ(leaf->GetDepth(), kDepth - 1);
    // Refusing this cycle means climbing from the leaf through all its ancestors up to the root.
    EXPECT_FALSE(chain[0]->SetParent(leaf, kDisableTransformMessage));
    chain[0]->InvalidateCacheOfHierarchy();
    chain[0]->FlushDeferredChanges();
    // Unlink before destruction so nothing walks half-destroyed links.
    for (Transform* t : chain)
    {
        // Both sides of each link are cleared, the pointer to the parent here and the child slots
        // below; one side alone would leave the other pointing at a node that may be gone.
        t->SetParentPointerInternal(nullptr);
        while (t->GetChildrenCount() > 0)
            t->RemoveChildSlot(0);
    }
}

TEST(TransformTest, CheckConsistencyRepairsTheLinks)
{
    TransformTestScene scene;
    Transform* parent = scene.Make("parent");
    Transform* kept = scene.Make("kept", parent);
    Transform* foreign = scene.Make("foreign");
    // Writes raw slots without touching the children's parent pointers. The list then holds kept,
    // null, foreign, kept and kept, one fault for each of the three messages expected below.
    parent->AddChildSlot(nullptr);
    parent->AddChildSlot(foreign);
    parent->AddChildSlot(kept);
    parent->AddChildSlot(kept);
    Transform* orphan = scene.Make("orphan");
    orphan->SetParentPointerInternal(parent); // parent's list lacks it

    ConsoleCapture console;
    orphan->CheckConsistency();
    parent->CheckConsistency();
    EXPECT_TRUE(console.Contains("CheckConsistency: Transform child can't be loaded"));
    EXPECT_TRUE(console.Contains("CheckConsistency: Transform child has another parent"));
    EXPECT_TRUE(console.Contains(
        "CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent"));
    // One of the three links to kept survives, null and foreign are gone, and orphan, which named
    // this parent without being listed, now has its slot.
    EXPECT_EQ(Children(*parent), (std::vector<std::string>{"kept", "orphan"}));

    // Non-finite values become 0; the rotation is normalised.
    kept->SetLocalPosition(Vector3f(std::numeric_limits<float>::infinity(), 1, std::nanf("")));
    // Stores a quaternion of length 2 as it is, so that the check has something to normalise: (0,
    // 0, 0, 2) becomes (0, 0, 0, 1).
    kept->SetLocalRotationUnnormalized(Quaternionf(0, 0, 0, 2));
    kept->CheckConsistency();
    EXPECT_EQ(kept->GetLocalPosition(), Vector3f(0, 1, 0));
    EXPECT_EQ(kept->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
}

TEST(TransformTest, CheckConsistencyBreaksALoadedParentCycle)
{
    TransformTestScene scene;
    Transform* a = scene.Make("a");
    Transform* b = scene.Make("b");
    TransformTestScene::Link(*b, *a);
    TransformTestScene::Link(*a, *b); // as corrupt data would leave it

    ConsoleCapture console;
    // The cycle is cut at the node being checked: a gives up its parent and leaves the list of b,
    // while b stays a child of a.
    a->CheckConsistency();
    EXPECT_TRUE(console.Contains("Transform parent chain leads back to itself"));
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(Children(*b), std::vector<std::string>{});
    // Depth is found by climbing to the root, so an answer of 1 also shows that the climb ends
    // again.
    EXPECT_EQ(b->GetDepth(), 1);
}

TEST(TransformTest, FindByPathAndBuildPath)
{
    TransformTestScene scene;
    Transform* root = scene.Make("PathRoot");
    Transform* arm = scene.Make("Arm", root);
    Transform* hand = scene.Make("Hand", arm);
    Transform* leg = scene.Make("Leg", root);
    Transform* hidden = scene.Make("Hidden", root, false, Transform::kClassID, false);

    struct Case
    {
        const Transform* from;
        const char* path;
        bool onlyActive;
        const Transform* found;
    };
    // An empty path is the node itself, and a leading slash starts over from a root wherever the
    // search began. Names must match in full and in case, so neither Ar nor arm finds Arm, and an
    // empty part as in Arm//Hand matches nothing. An inactive node is passed over only when
    // onlyActive is set.
    const Case cases[] = {
        {root, "", false, root},          {root, "Arm/Hand", false, hand}, {hand, "..", false, arm},
        {arm, "../Leg", false, leg},      {root, "..", false, nullptr},    {root, "Arm//Hand", false, nullptr},
        {root, "arm", false, nullptr},    {root, "Hidden", false, hidden}, {root, "Hidden", true, nullptr},
        {hand, "/PathRoot/Leg", false, leg}, {root, "Ar", false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->FindByPath(c.path, c.onlyActive), c.found) << c.path;

    EXPECT_EQ(Nuvra::FindActiveTransformByPath("/PathRoot/Arm/Hand"), hand);
    EXPECT_EQ(Nuvra::FindActiveTransformByPath("/Arm"), nullptr); // not a root
    // Without the leading slash the first name may belong to a node that is not a root, so Arm is
    // found below PathRoot.
    EXPECT_EQ(Nuvra::FindActiveTransformByPath("Arm/Hand"), hand);
    EXPECT_EQ(Nuvra::FindActiveTransformByPath("PathRootX"), nullptr);

    // The node given as the end is left out of the path, which makes the result usable with
    // FindByPath on that node. If it is not an ancestor, as with leg, the path runs from the
    // topmost node and includes its name.
    EXPECT_EQ(hand->BuildPath(root), "Arm/Hand");
    EXPECT_EQ(hand->BuildPath(hand), "");
    EXPECT_EQ(hand->BuildPath(leg), "PathRoot/Arm/Hand");
}

TEST(TransformTest, TransferVisitsTheFieldsInOrder)
{
    TransformTestScene scene;
    Transform* parent = scene.Make("parent");
    Transform* t = scene.Make("t", parent);
    Transform* child = scene.Make("child", t);
    t->SetLocalTRS(Vector3f(1, 2, 3), kRotate90AboutY, Vector3f(2, 2, 2));

    RecordingTransfer tree(RecordingTransfer::kTypeTree, 0);
    t->TransferFields(tree);
    // Compares whole lines, so the field name, the type name and the flag number must all match; a
    // change to any of them changes the stored layout.
    const auto has = [&](const std::string& line) {
        return std::find(tree.log.begin(), tree.log.end(), line) != tree.log.end();
    };
    EXPECT_TRUE(has("begin m_LocalRotation Quaternionf 2099200"));
    EXPECT_TRUE(has("begin m_LocalPosition Vector3f 2099200"));
    EXPECT_TRUE(has("begin m_LocalScale Vector3f 2099200"));
    EXPECT_TRUE(has("begin m_Children vector 65601"));
    EXPECT_TRUE(has("begin m_Father PPtr<Transform> 65537"));
    EXPECT_TRUE(has("begin w float 0"));

    // With this flag neither link field may appear at all, not even as an empty entry.
    RecordingTransfer omit(RecordingTransfer::kTypeTree, kTransferOmitHierarchyLinks);
    t->TransferFields(omit);
    for (const std::string& line : omit.log)
    {
        EXPECT_EQ(line.find("m_Children"), std::string::npos);
        EXPECT_EQ(line.find("m_Father"), std::string::npos);
    }

    // Round trip into a fresh transform: values, links and the recomputed own kind.
    RecordingTransfer writer(RecordingTransfer::kWrite, 0);
    t->TransferFields(writer);
    Transform* copy = scene.MakeBare();
    // Reads the writer's bytes back. The links come back as pointers to the same parent and child
    // objects, not as copies.
    RecordingTransfer reader(RecordingTransfer::kRead, 0);
    reader.bytes = writer.bytes;
    copy->TransferFields(reader);
    EXPECT_EQ(copy->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy->GetLocalRotation(), t->GetLocalRotation());
    EXPECT_EQ(copy->GetOwnScaleKind(), kUniformScaleTransform);
    EXPECT_EQ(copy->GetParent(), parent);
    ASSERT_EQ(copy->GetChildrenCount(), 1);
    EXPECT_EQ(&copy->GetChild(0), child);
    // The copied links are one-sided: parent does not list the copy, and child still belongs to t.
    // They are removed here so that tearing down the scene does not follow them.
    copy->SetParentPointerInternal(nullptr);
    copy->RemoveChildSlot(0);
}

TEST(TransformTest, LoadedTransformsNotifyOnceAfterLoad)
{
    TransformTestScene scene;
    Transform* root = scene.Make("root", nullptr, true);
    Transform* child = scene.Make("child", root, true);
    // Makes the child's cache valid, so that the two calls below can be told apart by whether it
    // survives.
    child->GetLocalToWorldMatrixCached();
    TransformListener::s_Events.clear();

    // Created at run time: nothing more happens.
    root->OnAfterLoad(kLoadModeCreatedAtRunTime);
    EXPECT_TRUE(TransformListener::s_Events.empty());
    EXPECT_TRUE(child->IsCacheValid());

    // Read from a file: the subtree is invalidated and told with mask 75.
    root->OnAfterLoad(kLoadModeFromFile);
    EXPECT_FALSE(child->IsCacheValid());
    // 75 is 64 on top of the 11 that an immediate scale change sends, and the child gets it with
    // the ancestor bit: 256 + 75 = 331. Each node hears it once.
    EXPECT_EQ(TransformListener::s_Events,
              (std::vector<std::string>{"root OnTransformChanged 75", "child OnTransformChanged 331"}));
}
