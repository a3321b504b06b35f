// The actor attachment set: the chain of followers behind a body (sorted by order key, each
// following the one before), lookups by kind and key, removal notices, the speed handed to every
// follower's body, and release on Clear.
#include "game/world/scene/ActorAttachmentSet.h"

#include "game/world/scene/ActorBody.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
// A follower that records what the set does to it: whether it is shown, which body it was told to
// follow, and how often it was released or told of its removal. Key, kind and body are inputs that
// the test chooses and the set reads back through the attachment calls. The test adds followers
// out of order and then reads the chain from their leader fields.
class FakeFollower final : public System::Object, public IActorAttachment
{
public:
    FakeFollower() {}
    int32_t GetOrderKey() override { return key; }
    void SetAttachmentShown(bool value) override { shown = value; }
    ActorBody* GetAttachmentBody() override { return body; }
    void SetLeader(ActorBody* value) override { leader = value; }
    int32_t GetAttachmentKind() override { return kind; }
    void Release() override { ++releases; }
    void OnRemoved() override { ++removals; }

    int32_t key = 0;
    int32_t kind = 3;
    bool shown = false;
    ActorBody* body = nullptr;
    ActorBody* leader = nullptr;
    int releases = 0;
    int removals = 0;

    static void RegisterClass(Runtime::ClassBuilder<FakeFollower>& builder)
    {
        builder.Field("body", &FakeFollower::body);
        builder.Field("leader", &FakeFollower::leader);
    }
};

class ActorAttachmentSetTest : public SceneTest
{
protected:
    ActorAttachmentSetTest()
    {
        // Class registration lasts for the whole process while the fixture is built anew for a
        // test, so the class is registered only if an earlier fixture has not done it.
        if (!Runtime::ClassOf<FakeFollower>()->IsRegistered())
            Runtime::RegisterClass<FakeFollower, System::Object>(Runtime::MetadataRegistry::CreateImage("BodiesTests.dll"),
                                                                 "Tests", "FakeFollower");
        RefreshClassTables();
        owner = Body();
    }
    ActorBody* Body() { return Track(ActorBody::CreateObject())->GetComponent<ActorBody>(); }
    FakeFollower* Follower(int32_t key, int32_t kind = 3)
    {
        auto* follower = Runtime::New<FakeFollower>();
        follower->key = key;
        follower->kind = kind;
        follower->body = Body();
        return follower;
    }

    ActorBody* owner = nullptr;
};
} // namespace

// Followers added as 3, 1, 2 must end up as owner, 1, 2, 3, so the last one added goes into the
// middle and the one behind it gets a new leader.
TEST_F(ActorAttachmentSetTest, FollowersChainBehindTheOwnerInKeyOrder)
{
    auto* set = Runtime::New<ActorAttachmentSet>(owner, 0.5f);
    FakeFollower* three = Follower(3);
    FakeFollower* one = Follower(1);
    FakeFollower* two = Follower(2, 4);
    EXPECT_TRUE(set->Add(three));
    EXPECT_TRUE(set->Add(one));
    EXPECT_TRUE(set->Add(two));
    EXPECT_TRUE(set->Add(two)) << "already present: kept once";
    EXPECT_FALSE(set->Add(Runtime::New<System::Object>())) << "not an attachment";
    ASSERT_EQ(set->GetCount(), 3);
    EXPECT_EQ(set->GetAt(0), one);
    EXPECT_EQ(one->leader, owner);
    EXPECT_EQ(two->leader, one->body);
    EXPECT_EQ(three->leader, two->body);

    // The kinds are 3, 4 and 3 in key order, and -1 stands for any key. Find(4, 1) fails although
    // both numbers occur, because the follower of kind 4 has key 2.
    EXPECT_EQ(set->Find(3, -1), one) << "any key: the first of the kind";
    EXPECT_EQ(set->Find(3, 3), three);
    EXPECT_EQ(set->Find(4, 1), nullptr);

    set->SetShown(true);
    EXPECT_TRUE(one->shown && two->shown && three->shown);
    set->SetMoveSpeed(11.0f);
    EXPECT_FLOAT_EQ(three->body->get_MoveSpeed(), 11.0f);

    // Leaving the set has two forms: Remove calls OnRemoved on the one follower and closes the gap
    // behind it, while Clear calls Release on the followers that are still in the set.
    set->Remove(one);
    EXPECT_EQ(one->removals, 1);
    EXPECT_EQ(two->leader, owner) << "relinked: the next one follows the owner";
    EXPECT_EQ(set->GetCount(), 2);

    set->Clear();
    EXPECT_EQ(two->releases, 1);
    EXPECT_EQ(three->releases, 1);
    EXPECT_EQ(set->GetCount(), 0);
    EXPECT_EQ(set->GetOwnerPosition(), owner->get_Position());
}
