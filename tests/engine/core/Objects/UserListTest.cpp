/*
 * Checks the two-way links between user lists and their nodes: linking, retargeting or clearing
 * one end has to show up in the other end's size, order and index. The first two tests use made-up
 * owner addresses, while the last sends a message through real objects whose handler detaches
 * nodes in the middle of the walk. That last scene runs in a child process through EXPECT_EXIT, so
 * the registries and the static party table it fills do not reach the other tests.
 */
#include "engine/core/Objects/UserList.h"

#include "engine/core/Objects/MessageRegistry.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Nuvra::Object;

namespace
{
// Gives a distinct, non-null address for each n from 1, such as 0x2000 for 2. No object lives
// there, so these owners can be compared but not sent messages.
Object* Owner(int n)
{
    return reinterpret_cast<Object*>(uintptr_t(0x1000) * uintptr_t(n));
}
} // namespace

TEST(UserList, LinksStayTwoWayThroughRemovalAndRetargeting)
{
    UserList asset(Owner(1));
    UserList animatorA(Owner(2));
    UserList animatorB(Owner(3));
    UserListNode follower(Owner(4));

    asset.AddUser(animatorA);
    follower.SetTarget(&asset);
    asset.AddUser(animatorB);
    ASSERT_EQ(asset.size(), 3u);
    EXPECT_EQ(follower.GetIndex(), 1);
    EXPECT_EQ(asset.GetPartyOwner(0), Owner(2));
    EXPECT_EQ(animatorB.GetPartyOwner(0), Owner(1));

    // Removing the first entry moves the last one (animator B) into its slot.
    animatorA.Clear();
    ASSERT_EQ(asset.size(), 2u);
    EXPECT_EQ(asset.GetPartyOwner(0), Owner(3));
    EXPECT_EQ(asset.GetPartyOwner(1), Owner(4));
    EXPECT_EQ(animatorA.size(), 0u);

    // The node follows one target at a time.
    UserList otherAsset(Owner(5));
    follower.SetTarget(&otherAsset);
    EXPECT_EQ(asset.size(), 1u);
    EXPECT_EQ(otherAsset.size(), 1u);
    EXPECT_EQ(follower.GetTarget(), &otherAsset);
    EXPECT_EQ(follower.GetIndex(), 0);

    // Clearing the target detaches the node; clearing the asset removes the twin in B.
    otherAsset.Clear();
    EXPECT_FALSE(follower.IsConnected());
    EXPECT_EQ(follower.GetIndex(), -1);
    asset.Clear();
    EXPECT_EQ(animatorB.size(), 0u);
    EXPECT_EQ(asset.size(), 0u);
    follower.SetTarget(nullptr);
    EXPECT_FALSE(follower.IsConnected());
}

TEST(UserList, DoubleLinksBetweenTwoListsClearCleanly)
{
    UserList a(Owner(1));
    UserList b(Owner(2));
    UserListNode n(Owner(3));
    a.AddUser(b);
    n.SetTarget(&b);
    a.AddUser(b);
    a.AddUser(a); // refused
    EXPECT_EQ(a.size(), 2u);
    // b holds the two twins of a's entries plus n, which sits between them at index 1. Clearing a
    // has to take out both twins, and n drops to index 0.
    EXPECT_EQ(b.size(), 3u);
    a.Clear();
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(b.GetPartyOwner(0), Owner(3));
    EXPECT_EQ(n.GetIndex(), 0);
}

namespace
{
struct Party
{
    Object* owner;
    UserListNode* node;
};
// Filled with pointers to the locals of SendToSelfDetachingParties, so the entries are valid only
// while that function runs.
Party s_Parties[3];
std::string s_Calls;

void OnModified(Object* receiver, int32_t, MessageData&)
{
    // Each receiver detaches itself while the walk runs.
    for (Party& party : s_Parties)
    {
        if (party.owner == receiver)
        {
            s_Calls += std::string(receiver->GetName()) + " ";
            party.node->Clear();
        }
    }
}

bool SendToSelfDetachingParties()
{
    RegisterObjectTestClasses();
    InitializeMessageRegistry();
    RegisterMessage(TestThing::kClassID, kOnDidModifyMotion, &OnModified, 0);
    BuildMessageMasks();
    TestThing* a = CreateTestObject<TestThing>();
    TestThing* b = CreateTestObject<TestThing>();
    TestThing* c = CreateTestObject<TestThing>();
    a->SetName("a");
    b->SetName("b");
    c->SetName("c");
    TestGlobalManager* deaf = CreateTestObject<TestGlobalManager>();
    UserList asset(deaf);
    UserListNode na(a);
    UserListNode nb(b);
    UserListNode nc(c);
    UserListNode nd(deaf);
    s_Parties[0] = {a, &na};
    s_Parties[1] = {b, &nb};
    s_Parties[2] = {c, &nc};
    na.SetTarget(&asset);
    nb.SetTarget(&asset);
    nd.SetTarget(&asset);
    nc.SetTarget(&asset);
    // The entries are a, b, deaf, c. c goes from slot 3, deaf in slot 2 is passed over, b goes and
    // deaf moves into slot 1, then a goes and deaf ends in slot 0.
    asset.SendMessage(kOnDidModifyMotion);
    // From the last entry to the first; the manager's class does not handle the message.
    return s_Calls == "c b a " && asset.size() == 1u && nd.IsConnected() && nd.GetIndex() == 0;
}
} // namespace

TEST(UserList, SendMessageReachesHandlingPartiesWhileEntriesGo)
{
    EXPECT_EXIT(exit(SendToSelfDetachingParties() ? 0 : 1), testing::ExitedWithCode(0), "");
}
