// Remote procedure calls over loopback between one server and clients in one process: relay and
// buffering by mode, buffered calls reaching a late joiner with their timestamps, removal by mask
// and by the requesting player, view-ID batches, network destruction and instantiation, and the
// refusals of calls a client may not make. Scripts are stood in for by an invoker that knows the
// methods "Hello" (an RPC taking an int) and "Secret" (a method without the RPC mark).
#include "engine/core/Math/Quaternionf.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkClock.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/network/NetworkFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Nuvra;

namespace
{
struct Invocation
{
    // The manager the context slot pointed at when the call ran, which tells apart the four sides
    // that share this one list.
    NetworkManager* side;
    std::string name;
    int32_t value;
    // Player index as `side` itself resolves it from the sender's address, not a number carried in
    // the call's parameters.
    int32_t sender;
    uint64_t timestampMS;
};

std::vector<Invocation>& Invocations()
{
    // One list for the whole process, so it outlives each test; `SetUp` empties it, and tests may
    // then index it from 0.
    static std::vector<Invocation> invocations;
    return invocations;
}

// Its answer decides whether a client's call is accepted: "Secret" gets false here although every
// side registers that name.
bool FindTestMethod(GameObject&, const char* name, NetworkView*) { return std::string(name) == "Hello"; }

void InvokeTestMethod(GameObject&, const char* name, NetworkBitStream& parameters, const SystemAddress& sender,
                      const NetworkViewID&, uint64_t timestampMS, NetworkView*)
{
    int32_t value = 0;
    parameters.ReadInt32(value);
    // The invoker is not told which side it runs for. `NetSide::Pump` selects its manager before
    // updating it, so the slot names the right one while incoming calls are handled.
    NetworkManager* side = GetNetworkManagerPtr();
    Invocations().push_back({side, name, value, side->GetPlayerIDByAddress(sender), timestampMS});
}

// Counts runs by side and value only, ignoring the method name, so the calls within a test carry
// different values (42, 43, 44) to be told apart.
int Heard(NetworkManager* side, int32_t value)
{
    return int(std::count_if(Invocations().begin(), Invocations().end(),
                             [&](const Invocation& i) { return i.side == side && i.value == value; }));
}

// `MakePrefabs` files a root under this key on three sides and `Instantiate` names the same key,
// which lets one call find a different object on each side.
constexpr uint32_t kPrefabGUID[4] = {0x11, 0x22, 0x33, 0x44};

class NetworkRPCTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Invocations().clear();
        // The invoker is shared by the whole process, not held per manager, so it is set once,
        // before any side can receive a call.
        SetNetworkRPCInvoker(NetworkRPCInvoker{&FindTestMethod, &InvokeTestMethod});
        // Port 0 lets the system choose a free port; `Join` asks the server for the result with
        // `GetOwnPort`.
        ASSERT_TRUE(server->InitializeServer(8, 0, "127.0.0.1"));
        // `late` is prepared like the others but not joined, so its names and its board already
        // exist when the buffered calls are replayed to it.
        for (NetSide* side : {&server, &a, &b, &late})
        {
            side->Select();
            (*side)->RegisterRPC("Hello");
            (*side)->RegisterRPC("Secret");
            (*side)->RegisterRPC("__Hidden");
            // The same scene identifier on all four sides makes one call address the matching
            // board wherever it arrives.
            side->MakeView("Board", 0, NetworkViewID::Scene(1));
        }
        // The join order fixes the player numbers the tests rely on: `a` becomes player 1 and `b`
        // player 2, with 0 left to the server.
        ASSERT_TRUE(Join(a));
        ASSERT_TRUE(Join(b));
    }
    // Runs before the fixture's sides are destroyed, so their disconnects happen with the test
    // invoker already removed.
    void TearDown() override { SetNetworkRPCInvoker(NetworkRPCInvoker{}); }

    bool Join(NetSide& client)
    {
        client.Select();
        // A non-zero result means that the attempt did not even start, so there is nothing to pump
        // for.
        if (client->ConnectToAddress("127.0.0.1", server->GetOwnPort(), "") != 0)
            return false;
        // The server has to take its turns for the handshake to finish, so all sides are driven
        // and not just the client.
        return PumpUntil(Everyone(), [&] { return client->IsClient(); });
    }
    // An unconnected `late` can stay in the list: `PumpUntil` waits only on the sockets of active
    // peers.
    std::vector<NetSide*> Everyone() { return {&server, &a, &b, &late}; }

    // A client's call for the scene view: the head, then the int.
    void Call(NetSide& client, const std::string& name, uint8_t mode, int32_t value)
    {
        NetworkBitStream argument;
        argument.WriteInt32(value);
        // The -1 fills the place of the target player, as these modes name none; the targeted test
        // passes 2 there.
        const NetworkBitStream parameters = netfixtures::ViewCallParameters(NetworkViewID::Scene(1), mode, -1, argument);
        client.Select();
        // Sent through the peer and not through `NetworkView::RPC`, so the decision about the call
        // is left to the server. A failed assertion here leaves only this helper, not the calling
        // test.
        ASSERT_TRUE(client->GetPeer().CallRemote(name, parameters, client->GetServerAddress(), true));
    }

    // Members are destroyed in reverse order, so the clients disconnect while the server still
    // exists.
    NetSide server, a, b, late;
};

TEST_F(NetworkRPCTest, ABufferedCallPassesToTheOthersAndReachesALateJoinerWithItsAdmissionTime)
{
    Call(a, "Hello", 5, 42);
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Heard(b.get(), 42) == 1 && Heard(server.get(), 42) == 1; }));
    ASSERT_EQ(server->GetRPCBuffer().size(), 1u);
    EXPECT_EQ(server->GetRPCBuffer()[0].playerID, 1);
    EXPECT_EQ(Heard(a.get(), 42), 0) << "the sender is excepted";
    // Entry 0 is the server's own run, since `b` can hear the call only after the server has
    // passed it on.
    EXPECT_EQ(Invocations()[0].sender, 1) << "the server names the calling player";

    // Mode 4 is buffered and passed to nobody; mode 0 only runs on the server.
    Call(a, "Hello", 4, 43);
    Call(a, "Hello", 0, 44);
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Heard(server.get(), 44) == 1; }));
    // A call passed on by mistake would need time to arrive, so extra rounds are driven before its
    // absence is checked.
    PumpRounds(Everyone(), 20);
    EXPECT_EQ(Heard(b.get(), 43) + Heard(b.get(), 44), 0);
    // The two entries are 42 and 43; the call with 44 ran without being kept.
    EXPECT_EQ(server->GetRPCBuffer().size(), 2u);

    // Read after the original calls were sent, so a replay that kept their sending times would
    // fall below it.
    const uint64_t before = GetNetworkTimeMS();
    ASSERT_TRUE(Join(late));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Heard(late.get(), 42) == 1 && Heard(late.get(), 43) == 1; }));
    for (const Invocation& call : Invocations())
    {
        // The runs on the server and on `b` happened before `before` was read and would fail the
        // comparison.
        if (call.side == late.get())
        {
            EXPECT_GE(call.timestampMS, before) << "replayed with the time of the admission";
        }
    }
    // The replays to `late` are the last two entries, so 42 must stand just before 43.
    EXPECT_EQ(Invocations()[Invocations().size() - 2].value, 42) << "in buffer order";
}

TEST_F(NetworkRPCTest, RemovalsTakeOnlyTheRequestersEntriesAndTheWholeMaskEmptiesTheBuffer)
{
    server->SetDebugLevel(1);
    Call(a, "Hello", 4, 1);
    Call(b, "Hello", 4, 2);
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return server->GetRPCBuffer().size() == 2; }));

    // B names A's player: nothing; A asks for any player: only its own entry goes.
    b.Select();
    // The arguments are a player, a view and a mask; -1 and the default identifier leave the first
    // two open, and all bits set matches whatever the mask is compared with.
    b->RemoveRPCs(1, NetworkViewID{}, 0xFFFFFFFFu);
    a.Select();
    a->RemoveRPCs(-1, NetworkViewID{}, 0xFFFFFFFFu);
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return server->GetRPCBuffer().size() == 1; }));
    // The size also reaches 1 if A's request is handled first, so B's gets ten more rounds to show
    // that it removes nothing.
    PumpRounds(Everyone(), 10);
    ASSERT_EQ(server->GetRPCBuffer().size(), 1u);
    EXPECT_EQ(server->GetRPCBuffer()[0].playerID, 2);

    // Opened after the clients' requests have been handled, so only the server's own two removals
    // are counted below.
    LogCapture log;
    server.Select();
    // A mask without bits matches no entry, even for the server, and is still logged with a count
    // of 0. The next call removes the remaining entry, which belongs to player 2: the server is
    // not limited to its own.
    server->RemoveRPCs(-1, NetworkViewID{}, 0);
    EXPECT_EQ(server->GetRPCBuffer().size(), 1u);
    server->RemoveRPCs(-1, NetworkViewID{}, 0xFFFFFFFFu);
    EXPECT_TRUE(server->GetRPCBuffer().empty());
    EXPECT_EQ(CountPrefix(log, "0 RPC function were removed with RemoveRPC"), 1);
    EXPECT_EQ(CountPrefix(log, "1 RPC function were removed with RemoveRPC"), 1);
}

TEST_F(NetworkRPCTest, AClientsCallOfAMethodWithoutTheRPCMarkOrOfAnInternalNameIsRefused)
{
    LogCapture log;
    Call(a, "Secret", 6, 5);
    Call(a, "__Hidden", 6, 6);
    // The short prefix matches both refusals, so the wait ends once each call has been judged; the
    // full texts are compared afterwards.
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return CountPrefix(log, "RPC '") == 2; }));
    PumpRounds(Everyone(), 20);
    // The name is registered on the server, so the refusal comes from `FindTestMethod` and not
    // from an unknown name.
    EXPECT_EQ(CountPrefix(log, "RPC 'Secret' from player 1 was refused: no script of 'Board' marks it as an RPC"), 1);
    EXPECT_EQ(CountPrefix(log, "RPC '__Hidden' from player 1 was refused: internal calls are not taken from clients"), 1);
    EXPECT_TRUE(Invocations().empty());
    EXPECT_TRUE(server->GetRPCBuffer().empty());
}

TEST_F(NetworkRPCTest, ATargetedCallIsForwardedWithTheFlagClearedAndNotRunOnTheServer)
{
    NetworkBitStream argument;
    argument.WriteInt32(77);
    // Mode 3 with target 2 names `b`, the second client to join.
    const NetworkBitStream parameters = netfixtures::ViewCallParameters(NetworkViewID::Scene(1), 3, 2, argument);
    a.Select();
    ASSERT_TRUE(a->GetPeer().CallRemote("Hello", parameters, a->GetServerAddress(), true));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Heard(b.get(), 77) == 1; }));
    EXPECT_EQ(Heard(server.get(), 77), 0);
    EXPECT_TRUE(server->GetRPCBuffer().empty());
}

TEST_F(NetworkRPCTest, AViewSendsItsCallsByMode)
{
    // Selects the side before returning its view, because a view finds its manager through the
    // slot; the selection still holds when `RPC` is called on the result.
    auto board = [](NetSide& side) -> NetworkView& {
        side.Select();
        return *side->FindView(NetworkViewID::Scene(1));
    };
    NetworkBitStream arguments;
    arguments.WriteInt32(8);
    // The server's mode 2 runs here and on both clients.
    ASSERT_TRUE(board(server).RPC("Hello", 2, arguments));
    // Checked before any pumping: the server's own run happens inside the `RPC` call.
    EXPECT_EQ(Heard(server.get(), 8), 1);
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Heard(a.get(), 8) == 1 && Heard(b.get(), 8) == 1; }));

    // A client's mode 1 reaches the server and the other client, not itself.
    NetworkBitStream more;
    more.WriteInt32(9);
    ASSERT_TRUE(board(a).RPC("Hello", 1, more));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Heard(b.get(), 9) == 1 && Heard(server.get(), 9) == 1; }));
    EXPECT_EQ(Heard(a.get(), 9), 0);

    // A client's call for one player.
    NetworkBitStream one;
    one.WriteInt32(10);
    ASSERT_TRUE(board(b).RPC("Hello", 3, one, 1));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Heard(a.get(), 10) == 1; }));
    // The call travels from `b` to `a` through the server, which hands it on without running it.
    EXPECT_EQ(Heard(server.get(), 10), 0);
}

TEST_F(NetworkRPCTest, BatchesComeOnRequestOnlyFromTheServer)
{
    a.Select();
    ASSERT_TRUE(a->GetPeer().CallRemote("__RPCRequestViewIDBatch", NetworkBitStream(), a->GetServerAddress(), false));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return a->GetViewIDAllocator().GetOwnBatches().size() == 3; }));
    // The client's newest batch index and the server's last owner entry describe the same grant:
    // batch 4, given to player 1.
    EXPECT_EQ(a->GetViewIDAllocator().GetOwnBatches().back(), 4u);
    EXPECT_EQ(server->GetViewIDAllocator().GetBatchOwners().back(), 1u);

    // A short batch call from the server, and a batch from any other address (a client's
    // connections reach only its server, so that one is handed in directly).
    LogCapture log;
    server.Select();
    // The parameters are empty, so the sender is the right one and only the missing batch index
    // can cause the refusal.
    ASSERT_TRUE(server->GetPeer().CallRemote("__RPCReceiveViewIDBatch", NetworkBitStream(),
                                             server->GetAddressByPlayerID(1), false));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return CountPrefix(log, "Failed receiving RPC batch index") == 1; }));
    const uint8_t batch[4] = {0, 0, 0, 9};
    RemoteCallRecord foreign;
    foreign.parameters = batch;
    // 32 bits cover the four bytes in full, so this record is not refused for its length but for
    // its sender, which is not A's server.
    foreign.bitCount = 32;
    foreign.sender = b->GetOwnAddress();
    foreign.name = "__RPCReceiveViewIDBatch";
    a.Select();
    a->HandleReceiveViewIDBatchRPC(foreign);
    EXPECT_EQ(CountPrefix(log, "Failed receiving RPC batch index"), 2);
    EXPECT_EQ(a->GetViewIDAllocator().GetOwnBatches().size(), 3u);
}

TEST_F(NetworkRPCTest, OnlyAViewsOwnerDestroysIt)
{
    const NetworkViewID aID = a->AllocateViewID();
    const NetworkViewID bID = b->AllocateViewID();
    ASSERT_EQ(aID, NetworkViewID::Allocated(1)) << "allocated 0 is the zero identifier";
    // Each side needs its own copy of both views, since a destruction is observed as a copy that
    // can no longer be found.
    for (NetSide* side : {&server, &a, &b})
    {
        side->MakeView("A's", 0, aID);
        side->MakeView("B's", 0, bID);
    }
    LogCapture log;
    NetworkBitStream parameters;
    bID.Write(parameters);
    a.Select();
    ASSERT_TRUE(a->GetPeer().CallRemote("__RPCNetworkDestroy", parameters, a->GetServerAddress(), false));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return CountPrefix(log, "Network.Destroy of view") == 1; }));
    EXPECT_EQ(CountPrefix(log, "Network.Destroy of view 'AllocatedID: 100' from player 1 was refused"), 1);
    server.Select();
    EXPECT_NE(server->FindView(bID), nullptr);

    NetworkBitStream own;
    aID.Write(own);
    a.Select();
    ASSERT_TRUE(a->GetPeer().CallRemote("__RPCNetworkDestroy", own, a->GetServerAddress(), false));
    ASSERT_TRUE(PumpUntil(Everyone(), [&] {
        server.Select();
        // Kept in a local because the slot must move to `b` before B's view can be looked up.
        const bool onServer = server->FindView(aID) == nullptr;
        b.Select();
        return onServer && b->FindView(aID) == nullptr;
    }));
}

class NetworkInstantiateTest : public NetworkRPCTest
{
protected:
    // A root with a view and two children with one each, on every side, named by the same GUID.
    void MakePrefabs()
    {
        for (NetSide* side : {&server, &a, &b})
        {
            side->Select();
            GameObject* root = netfixtures::BuildNetworkPrefab("Ship", {"Turret", "Flag"}, 0);
            // Handing the root to the side has it destroyed with that side's other objects.
            side->Adopt(*root);
            (*side)->SetPrefab(kPrefabGUID, root->GetInstanceID());
        }
    }
    void Instantiate(NetSide& client, const std::vector<NetworkViewID>& ids, uint8_t component = 255)
    {
        const NetworkBitStream parameters = netfixtures::InstantiateParameters(
            0, kPrefabGUID, component, Vector3f(5, 6, 7), Quaternionf(0, 0, 0, 1), ids);
        client.Select();
        ASSERT_TRUE(client->GetPeer().CallRemote("__RPCNetworkInstantiate", parameters, client->GetServerAddress(), true));
    }
    NetworkView* Find(NetSide& side, const NetworkViewID& id)
    {
        side.Select();
        // Gives null when no view carries the identifier, which the waits below read as "not made
        // yet".
        for (NetworkView* view : side->GetAllViews())
            if (view->GetViewID() == id)
                return view;
        return nullptr;
    }
};

TEST_F(NetworkInstantiateTest, APrefabWithThreeViewsIsMadeOnEveryPeerAndIDsMustBeTheSenders)
{
    MakePrefabs();
    // A braced list is evaluated from left to right, so the identifiers stand in the order of
    // allocation: `ids[0]` goes to the root and `ids[1]` to "Turret".
    const std::vector<NetworkViewID> ids = {a->AllocateViewID(), a->AllocateViewID(), a->AllocateViewID()};
    Instantiate(a, ids);
    ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Find(b, ids[2]) != nullptr && Find(server, ids[2]) != nullptr; }));
    NetworkView* root = Find(b, ids[0]);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TransformOf(*root).GetPosition(), Vector3f(5, 6, 7));
    EXPECT_EQ(std::string(Find(b, ids[1])->GetGameObject().GetName()), "Turret");
    EXPECT_EQ(server->GetRPCBuffer().size(), 1u) << "kept for later players";
    EXPECT_EQ(Find(server, ids[0])->GetOwnerAddress(), server->GetAddressByPlayerID(1));

    // Two identifiers for three views: the first two get them and the mismatch is logged.
    {
        LogCapture log;
        const std::vector<NetworkViewID> two = {a->AllocateViewID(), a->AllocateViewID()};
        Instantiate(a, two);
        ASSERT_TRUE(PumpUntil(Everyone(), [&] { return Find(b, two[1]) != nullptr; }));
        // At least one and not exactly one, because the capture hears all sides and more than one
        // peer may report the mismatch.
        EXPECT_GE(CountPrefix(log, "Network.Instantiate received non-matching number of view id's"), 1);
    }
    // Identifiers of another player's batch, or a scene one, are refused and nothing is made.
    {
        LogCapture log;
        const size_t buffered = server->GetRPCBuffer().size();
        const size_t views = server->GetAllViews().size();
        // One foreign identifier among two of the sender's own is enough to refuse the whole call.
        Instantiate(a, {b->AllocateViewID(), a->AllocateViewID(), a->AllocateViewID()});
        Instantiate(a, {NetworkViewID::Scene(9), a->AllocateViewID(), a->AllocateViewID()});
        ASSERT_TRUE(PumpUntil(Everyone(), [&] { return CountPrefix(log, "Network.Instantiate from player 1") == 2; }));
        EXPECT_EQ(server->GetRPCBuffer().size(), buffered);
        EXPECT_EQ(server->GetAllViews().size(), views);
    }
}

TEST_F(NetworkInstantiateTest, AComponentIndexPastTheComponentsIsOutOfBounds)
{
    MakePrefabs();
    LogCapture log;
    // The valid indices are 0 and 1, so 2 is the first one past the end. The default 255 of
    // `Instantiate` is accepted in the test above although it is larger still.
    Instantiate(a, {a->AllocateViewID()}, 2); // the root has a Transform and a view
    ASSERT_TRUE(PumpUntil(Everyone(), [&] {
        return CountPrefix(log, "Network.Instantiate component index is out of bounds.") >= 1;
    }));
}
} // namespace
