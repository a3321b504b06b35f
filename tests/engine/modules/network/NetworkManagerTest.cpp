// The network manager over loopback: one server and clients in one process. Connection and
// password refusal, admission with its view-ID batches, scope indices reused after a player leaves,
// state synchronisation of a transform (mode 1 epsilons and initial states, mode 2), the refusal of
// a client's state for a view it does not own, the message switch's unhandled and malformed
// packets, and disconnection messages.
#include "engine/core/Math/Quaternionf.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/support/NullPhysics.h"
#include "tools/network/NetworkFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Nuvra;

namespace
{
// Holds one running server. Tests create their clients as locals, which are therefore destroyed
// before the server.
class NetworkManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder is shared by the whole process, so events of an earlier test have to go
        // before the server broadcasts its own.
        NetworkEventRecorder::Heard().clear();
        server.MakeListener();
        // Port 0 leaves the choice to the system; Join asks the server for the port it got.
        ASSERT_TRUE(server->InitializeServer(8, 0, "127.0.0.1"));
    }

    // Connects the client and drives both until it is initialised (or refused).
    bool Join(NetSide& client, const std::string& password = "")
    {
        client.Select();
        // A nonzero result means the attempt could not even start, so there is nothing to wait
        // for.
        if (client->ConnectToAddress("127.0.0.1", server->GetOwnPort(), password) != 0)
            return false;
        // The wait also ends on a refusal, broadcast as 23, so a wrong password does not have to
        // run into the pump's limit. The final IsClient tells the two endings apart.
        return PumpUntil({&server, &client}, [&] {
            return client->IsClient() || NetworkEventRecorder::Count(client.get(), "OnFailedToConnect", 23) > 0;
        }) && client->IsClient();
    }

    NetSide server;
};

TEST_F(NetworkManagerTest, ClientsAreAdmittedWithTheirBatchesAndAWrongPasswordIsRefused)
{
    // Broadcast from InitializeServer in SetUp, after the recorder was emptied.
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnServerInitialized", 0), 1);
    // The password is set on a server that is already running and applies to the joins that
    // follow.
    server->SetIncomingPassword("secret");
    EXPECT_TRUE(server->IsPasswordProtected());

    NetSide refused;
    {
        LogCapture log;
        EXPECT_FALSE(Join(refused, "guess"));
        EXPECT_EQ(NetworkEventRecorder::Count(refused.get(), "OnFailedToConnect", 23), 1);
        EXPECT_EQ(CountExact(log, "The remote system is using a password and has refused our connection because we "
                                     "did not set the correct password."),
                  1);
        // A refused client uses up neither a player ID nor view-ID batches: the next one still
        // becomes player 1 with batches 0 and 1.
        EXPECT_EQ(server->GetPlayerCount(), 0);
    }

    // Default: 100 initial view IDs in batches of 50 give 2 batches; 101 give 3.
    NetSide first;
    ASSERT_TRUE(Join(first, "secret"));
    EXPECT_EQ(first->GetPlayerID(), 1);
    EXPECT_EQ(first->GetViewIDAllocator().GetOwnBatches(), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(first->GetViewIDAllocator().GetServerPlayer(), 0);
    EXPECT_EQ(NetworkEventRecorder::Count(first.get(), "OnConnectedToServer", 0), 1);
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnPlayerConnected", 1), 1);
    // A client's list holds just the server, as player 0 with scope index 0, and not the client
    // itself.
    ASSERT_EQ(first->GetPlayerCount(), 1);
    const NetworkPlayerRecord serverRecord = first->GetPlayers()[0];
    EXPECT_EQ(serverRecord.playerID, 0);
    EXPECT_EQ(serverRecord.scopeIndex, 0);
    EXPECT_TRUE(serverRecord.guidText.empty());
    EXPECT_EQ(serverRecord.address, first->GetServerAddress());

    // Affects later joins only: `first` keeps its two batches, while the next client gets 101 / 50
    // rounded up, 3 batches, numbered on from 2.
    server->SetInitialViewIDCount(101);
    NetSide second;
    ASSERT_TRUE(Join(second, "secret"));
    EXPECT_EQ(second->GetPlayerID(), 2);
    EXPECT_EQ(second->GetViewIDAllocator().GetOwnBatches(), (std::vector<uint32_t>{2, 3, 4}));
    // The same allocation seen from the server: the position is the batch and the value its owner,
    // so batches 0 and 1 belong to player 1 and 2 to 4 to player 2.
    EXPECT_EQ(server->GetViewIDAllocator().GetBatchOwners(), (std::vector<uint32_t>{1, 1, 2, 2, 2}));
    EXPECT_EQ(server->GetIPAddress(2), "127.0.0.1");
    // An unknown player gives an empty string, not an error.
    EXPECT_EQ(server->GetIPAddress(7), "");
    EXPECT_EQ(server->GetIPAddress(-2), "") << "no proxy in use";
    EXPECT_TRUE(server->GetPeer().IsOccasionalPing()) << "the manager's peer pings its connected systems";
}

TEST_F(NetworkManagerTest, ALeavingPlayersScopeIndexGoesToTheNextAndItsViewsResendTheInitialState)
{
    // In mode 1 the view keeps one "initial state sent" bit per scope index, which is what this
    // test follows.
    NetworkView& cube = server.MakeView("Cube", 1, NetworkViewID::Scene(1));
    NetSide a, b;
    ASSERT_TRUE(Join(a));
    ASSERT_TRUE(Join(b));
    std::vector<NetworkPlayerRecord> players = server->GetPlayers();
    ASSERT_EQ(players.size(), 2u);
    // Indices are handed out in the order of joining, so `a` holds 0 and `b` holds 1.
    EXPECT_EQ(players[0].scopeIndex, 0);
    EXPECT_EQ(players[1].scopeIndex, 1);
    // Both bits must be set first, or the later check that bit 0 was cleared would prove nothing.
    ASSERT_TRUE(PumpUntil({&server, &a, &b}, [&] { return cube.IsInitialStateSent(0) && cube.IsInitialStateSent(1); }));

    a.Select();
    a->Disconnect(0, true);
    // The leaving side hears its own event from within Disconnect, without a pump.
    EXPECT_EQ(NetworkEventRecorder::Count(a.get(), "OnDisconnectedFromServer", 19), 1);
    // `a` is no longer pumped: the notice it sent while closing is enough for the server to drop
    // it.
    ASSERT_TRUE(PumpUntil({&server, &b}, [&] { return server->GetPlayerCount() == 1; }));
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnPlayerDisconnected", 1), 1);

    // No state goes out while c joins (the update that admits it could send one): the bits show
    // what the admission did.
    server->SetSendrate(0.0f);
    NetSide c;
    ASSERT_TRUE(Join(c));
    players = server->GetPlayers();
    ASSERT_EQ(players.size(), 2u);
    // Player IDs are not reused: 1 and 2 were given out, so the newcomer is 3 although it takes
    // over scope index 0.
    EXPECT_EQ(players[1].playerID, 3);
    EXPECT_EQ(players[1].scopeIndex, 0) << "the first free index";
    EXPECT_FALSE(cube.IsInitialStateSent(0)) << "the new holder of index 0 has not had the initial state";
    // Only the reassigned index is reset; `b` keeps its bit and needs no second initial state.
    EXPECT_TRUE(cube.IsInitialStateSent(1));
    // Three clients have joined, but the freed index was taken again, so the count stays at 2.
    EXPECT_EQ(server->GetScopeIndexCount(), 2);

    // The server shuts down: the client hears the disconnection and is disconnected.
    server.Select();
    server->Disconnect(0, true);
    // The server is not pumped here, since Disconnect itself already sent the notice.
    ASSERT_TRUE(PumpUntil({&b}, [&] { return !b->IsClient(); }));
    EXPECT_EQ(NetworkEventRecorder::Count(b.get(), "OnDisconnectedFromServer", 19), 1);
    EXPECT_EQ(b->GetPlayerCount(), 0);
}

TEST_F(NetworkManagerTest, DisconnectWaitsUpToItsTimeOutForTheNoticeToBeAcknowledged)
{
    // The server is not pumped while the client disconnects: a time-out runs out in full, 0 closes
    // at once; either way the server hears the notice.
    // The client's peer's clock moves only by the time its shutdown waits between reads.
    const struct
    {
        // The shutdown waits in steps of 10 ms, so 250 ms take 25 waits and 0 ms takes none.
        int timeoutMS;
        int waits;
    } cases[] = {{250, 25}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.timeoutMS);
        uint64_t now = 1000;
        int waits = 0;
        NetSide client;
        ASSERT_TRUE(Join(client));
        // Read after the join, so it includes this client and must fall by one at the end.
        const int players = server->GetPlayerCount();
        client.Select();
        // Installed only after the join, which needs a clock that moves by itself. From here time
        // advances only in the wait callback, so the checks below are exact: 1250 for the first
        // case, 1000 for the second.
        client->GetPeer().SetTime([&] { return now; }, [&](int ms) {
            ++waits;
            now += uint64_t(ms);
        });
        client->Disconnect(c.timeoutMS, true);
        EXPECT_EQ(now, 1000u + uint64_t(c.timeoutMS));
        EXPECT_EQ(waits, c.waits);
        // Drops the two callbacks, which hold references to locals of this iteration.
        client->GetPeer().SetTime(nullptr, nullptr);
        EXPECT_FALSE(client->GetPeer().IsActive());
        // The server is first pumped here, after the client's peer has closed, and still finds the
        // notice, even with a time-out of 0.
        ASSERT_TRUE(PumpUntil({&server}, [&] { return server->GetPlayerCount() == players - 1; }));
    }
}

TEST_F(NetworkManagerTest, ATransformIsSynchronisedWithInitialStatesAndDeltasAboveTheEpsilons)
{
    server->SetDebugLevel(2);
    NetworkView& cube = server.MakeView("Cube", 1, NetworkViewID::Scene(1));
    TransformOf(cube).SetLocalPosition(Vector3f(1, 2, 3));
    // The client's scene holds the view before it joins (a state for a missing view is dropped).
    NetSide a;
    // The two views are matched by their scene ID, not by their names, so both sides use Scene(1).
    NetworkView& mirror = a.MakeView("Mirror", 1, NetworkViewID::Scene(1));
    ASSERT_TRUE(Join(a));
    a->SetDebugLevel(2);
    EXPECT_EQ(mirror.GetOwnerAddress().binaryAddress, 0u) << "a scene view belongs to the server";

    // The server's first message for the view has to be an initial state; in mode 1 the mirror
    // applies nothing before it.
    ASSERT_TRUE(PumpUntil({&server, &a}, [&] { return mirror.HasReceivedInitialState(); }));
    EXPECT_EQ(TransformOf(mirror).GetLocalPosition(), Vector3f(1, 2, 3));

    {
        // Below the epsilons nothing is sent.
        LogCapture log;
        // The position differs by only about 0.000001, which must count as no change.
        TransformOf(cube).SetLocalPosition(Vector3f(1.000001f, 2, 3));
        // There is no event to wait for when nothing should happen, so a fixed number of rounds is
        // run instead.
        PumpRounds({&server, &a}, 60);
        EXPECT_EQ(CountPrefix(log, "Sending generic state update"), 0);
        EXPECT_EQ(CountPrefix(log, "Received state update for view ID"), 0);
        EXPECT_EQ(TransformOf(mirror).GetLocalPosition(), Vector3f(1, 2, 3));
    }
    TransformOf(cube).SetLocalPosition(Vector3f(4, 5, 6));
    // A quarter turn about y: the sine and cosine of half the angle, 45 degrees, are both 0.7071.
    TransformOf(cube).SetLocalRotation(Quaternionf(0, 0.70710678f, 0, 0.70710678f));
    // Only the position is polled. The rotation is checked right after, so both have to arrive in
    // the same update.
    ASSERT_TRUE(PumpUntil({&server, &a}, [&] { return TransformOf(mirror).GetLocalPosition() == Vector3f(4, 5, 6); }));
    EXPECT_NEAR(TransformOf(mirror).GetLocalRotation().y, 0.70710678f, 1e-5f);

    {
        // A player seen for the first time still gets the full initial state of the unmoved cube.
        LogCapture log;
        // Lives only in this block, so it joins after the cube has moved and come to rest.
        NetSide late;
        NetworkView& lateMirror = late.MakeView("Late", 1, NetworkViewID::Scene(1));
        ASSERT_TRUE(Join(late));
        ASSERT_TRUE(PumpUntil({&server, &a, &late}, [&] { return lateMirror.HasReceivedInitialState(); }));
        EXPECT_EQ(TransformOf(lateMirror).GetLocalPosition(), Vector3f(4, 5, 6));
        EXPECT_EQ(CountPrefix(log, "Sending generic state update"), 0) << "the first client had nothing new";
        // A lower bound, because the initial state may go out more than once.
        EXPECT_GE(CountPrefix(log, "Sending generic initial state update"), 1);
    }
}

// Each body's state by its address; the bodies' own fields are not used.
class RecordingPhysics : public NullPhysics
{
public:
    // Keeps the last state applied to a body and counts the calls, so a test can tell "nothing
    // arrived" from "the same state arrived again".
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override
    {
        states[&body] = state;
        ++applied;
    }
    void GetRigidbodyState(const Rigidbody& body, RigidbodyState& state) override
    {
        // A body without an entry reports a default state and is not added to the map. An entry
        // therefore appears only through SetRigidbodyState or when a test writes one.
        const auto found = states.find(&body);
        state = found != states.end() ? found->second : RigidbodyState{};
    }

    // The pointers serve as keys and are never followed.
    std::map<const Rigidbody*, RigidbodyState> states;
    int applied = 0;
};

// A view observing a rigid body sends position, rotation, velocity and angular velocity as the
// physics module reports them and applies them through it.
TEST_F(NetworkManagerTest, ARigidBodyIsSynchronisedThroughThePhysicsModule)
{
    RecordingPhysics physics;
    IPhysics* previous = GetIPhysics();
    // Installed before the bodies are created, so both views work with the recording module from
    // the start.
    SetIPhysics(&physics);
    // Adds a body to the view's object and makes it the observed component through its instance
    // ID. The pointer is returned in the type the physics interface uses, only as a key into
    // `states`.
    auto observeBody = [](NetworkView& view) {
        Component* body = AddComponentWithClassID(view.GetGameObject(), FakeRigidbody::kClassID, nullptr, nullptr,
                                                  nullptr);
        view.SetObserved(body->GetInstanceID());
        return reinterpret_cast<const Rigidbody*>(body);
    };
    NetworkView& ball = server.MakeView("Ball", 1, NetworkViewID::Scene(2));
    const Rigidbody* sent = observeBody(ball);
    RigidbodyState moving;
    moving.position = Vector3f(1, 2, 3);
    moving.rotation = Quaternionf(0, 0.70710678f, 0, 0.70710678f);
    moving.velocity = Vector3f(0, 0, 5);
    moving.angularVelocity = Vector3f(0.5f, 0, 0);
    // Stored before the client joins, so the first state sent already carries these values.
    physics.states[sent] = moving;
    NetSide a;
    NetworkView& mirror = a.MakeView("Ball mirror", 1, NetworkViewID::Scene(2));
    const Rigidbody* received = observeBody(mirror);
    ASSERT_TRUE(Join(a));
    // Uses count, because operator[] would create the entry that this wait is looking for.
    ASSERT_TRUE(PumpUntil({&server, &a}, [&] { return physics.states.count(received) != 0; }));
    // The mirror's body has its own key, so these values came over the network and not from the
    // sender's entry.
    const RigidbodyState& got = physics.states[received];
    EXPECT_EQ(got.position, Vector3f(1, 2, 3));
    EXPECT_NEAR(got.rotation.y, 0.70710678f, 1e-6f);
    EXPECT_EQ(got.velocity, Vector3f(0, 0, 5));
    EXPECT_EQ(got.angularVelocity, Vector3f(0.5f, 0, 0));

    // A velocity change below its epsilon sends nothing; above it, the update arrives.
    const int before = physics.applied;
    // A change of about 0.000001, so 40 rounds must leave the number of applied states as it was.
    physics.states[sent].velocity = Vector3f(0, 0, 5.000001f);
    PumpRounds({&server, &a}, 40);
    EXPECT_EQ(physics.applied, before);
    physics.states[sent].velocity = Vector3f(0, 0, 6);
    ASSERT_TRUE(PumpUntil({&server, &a}, [&] { return physics.states[received].velocity == Vector3f(0, 0, 6); }));
    // The recording module is a local of this test, so the previous one goes back before it
    // disappears.
    SetIPhysics(previous);
}

TEST_F(NetworkManagerTest, AClientSendsItsOwnViewAndTheServerRefusesStateForViewsItDoesNotOwn)
{
    NetSide a, b;
    ASSERT_TRUE(Join(a));
    ASSERT_TRUE(Join(b));
    const NetworkViewID aID = NetworkViewID::Allocated(a->GetViewIDAllocator().GetAvailableRanges()[0].first + 1);
    // The second client's batches are 2 and 3. Batch 2 starts at 2 x 50 = 100, and one further
    // gives 101, the ID named in the refusal below.
    const NetworkViewID bID = NetworkViewID::Allocated(b->GetViewIDAllocator().GetAvailableRanges()[0].first + 1);
    const NetworkViewID sceneID = NetworkViewID::Scene(5);
    NetworkView& aOwn = a.MakeView("A", 2, aID);
    // The owner follows from the view ID: one from the client's own batch belongs to the client,
    // and the server resolves the same ID to player 1.
    EXPECT_EQ(aOwn.GetOwnerAddress(), a->GetOwnAddress());
    NetworkView& onServerA = server.MakeView("A on server", 2, aID);
    EXPECT_EQ(onServerA.GetOwnerAddress(), server->GetAddressByPlayerID(1));
    NetworkView& onServerB = server.MakeView("B on server", 2, bID);
    // A scene ID belongs to no client's batch, so this view is owned by the server, player 0.
    NetworkView& onServerScene = server.MakeView("Scene on server", 2, sceneID);
    // Views the client does not own, as a hostile client would send them.
    NetworkView& forgedB = a.MakeView("Forged B", 2, bID);
    NetworkView& forgedScene = a.MakeView("Forged scene", 2, sceneID);

    TransformOf(aOwn).SetLocalPosition(Vector3f(7, 0, 0));
    // The accepted case comes first: a state from the real owner arrives, so the refusals below
    // are due to ownership and not to a broken connection.
    ASSERT_TRUE(PumpUntil({&server, &a, &b},
                          [&] { return TransformOf(onServerA).GetLocalPosition() == Vector3f(7, 0, 0); }));

    LogCapture log;
    a.Select();
    for (NetworkView* forged : {&forgedB, &forgedScene})
    {
        TransformOf(*forged).SetLocalPosition(Vector3f(9, 9, 9));
        // Sent by a direct call to the server's address, so the state goes out although `a` does
        // not own the view.
        forged->SendState(a->GetServerAddress(), false);
    }
    // Waits for both refusals before looking at the transforms; otherwise they might be unchanged
    // only because the packets had not been handled yet.
    ASSERT_TRUE(PumpUntil({&server, &a, &b}, [&] { return CountPrefix(log, "State update for view '") == 2; }));
    EXPECT_EQ(CountExact(log, "State update for view 'AllocatedID: 101' from player 1 was refused: the view "
                                 "belongs to player 2"),
              1);
    EXPECT_EQ(CountExact(log, "State update for view 'SceneID: 5 Level Prefix: 0' from player 1 was refused: the "
                                 "view belongs to player 0"),
              1);
    // The forged (9, 9, 9) must not have reached either view.
    EXPECT_EQ(TransformOf(onServerB).GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(TransformOf(onServerScene).GetLocalPosition(), Vector3f(0, 0, 0));
}

TEST(NetworkViewTest, Mode2AppliesWithoutAnInitialStateAndMode1WaitsForOne)
{
    // No connection is needed: one side holds both views, and the state passes between them
    // through a bit stream by hand.
    NetSide side;
    side.MakeListener();
    for (const int32_t mode : {1, 2})
    {
        SCOPED_TRACE(mode);
        NetworkView& sender = side.MakeView("Sender", mode, NetworkViewID::Scene(3));
        NetworkView& receiver = side.MakeView("Receiver", mode, NetworkViewID::Scene(4));
        TransformOf(sender).SetLocalPosition(Vector3f(1, 1, 1));
        NetworkBitStream stream;
        std::vector<uint8_t> state;
        // Mode 1 gets a buffer for the state, which it needs to work out later differences; mode 2
        // sends the whole state each time and gets none.
        sender.Pack(stream, mode == 1 ? &state : nullptr, nullptr, 0, kNetStateUpdate);
        NetworkBitStream reading(stream.GetBytes().data(), stream.GetBytes().size());
        NetworkViewID id;
        // Skips the 10 bytes ahead of the view ID: message 27, its 8-byte time and message 127
        // make 1 + 8 + 1. Reading the ID then leaves the stream at the state itself, where Unpack
        // starts.
        ASSERT_TRUE(reading.SkipBits(8 * 10));
        ASSERT_TRUE(id.Read(reading));
        LogCapture log;
        // The state was packed by view 3 and is handed to view 4, which does not look at the ID
        // that was read above.
        receiver.Unpack(reading, NetworkMessageInfo{}, kNetStateUpdate);
        EXPECT_EQ(TransformOf(receiver).GetLocalPosition(), mode == 2 ? Vector3f(1, 1, 1) : Vector3f(0, 0, 0));
        // The line names the receiver's own ID, 4, and appears only in mode 1, where the state is
        // dropped.
        EXPECT_EQ(CountPrefix(log, "Received state update for view ID SceneID: 4 Level Prefix: 0 but no initial state"),
                  mode == 1 ? 1 : 0);
    }
}

TEST(NetworkViewTest, ScopeBeyondTheSetCountsAsInAndGrowsOutOfScope)
{
    NetSide side;
    NetworkView& view = side.MakeView("View", 1, NetworkViewID::Scene(1));
    for (int i = 0; i < 3; ++i)
        view.SetScope(i, true);
    // The set held 3 entries. Writing index 7 grows it to 8, and the entries passed over, 3 to 6,
    // come out as not in scope.
    view.SetScope(7, false);
    EXPECT_EQ(view.GetScopeSize(), 8u);
    for (int i = 3; i <= 7; ++i)
        EXPECT_FALSE(view.IsInScope(i)) << i;
    EXPECT_TRUE(view.IsInScope(2));
    // Asking about an index past the end is not a pure read: it answers true and grows the set to
    // 12 + 1 = 13 entries, which the next line checks. The order of these two checks matters.
    EXPECT_TRUE(view.IsInScope(12)) << "beyond the set";
    EXPECT_EQ(view.GetScopeSize(), 13u);

    view.SetInitialStateSent(4, false);
    EXPECT_FALSE(view.IsInitialStateSent(4));
    view.SetInitialStateSent(4, true);
    EXPECT_TRUE(view.IsInitialStateSent(4));
    // Clears the bit set just above, so a player who already had the initial state will be sent it
    // again.
    view.ClearInitialStates();
    EXPECT_FALSE(view.IsInitialStateSent(4));
}

// Packets from a raw kit peer that connected to the server without the handshake.
TEST_F(NetworkManagerTest, TheSwitchReportsUnhandledAndMalformedPacketsAndDispatchesTimestampedState)
{
    server->SetDebugLevel(2);
    NetworkView& cube = server.MakeView("Cube", 2, NetworkViewID::Scene(1));
    // A bare kit peer, not a manager: it connects but never asks to be initialised, so the server
    // does not count it as a player.
    NetworkPeer raw;
    ASSERT_TRUE(raw.Startup(1, 0, "127.0.0.1"));
    SystemAddress target;
    ASSERT_TRUE(target.SetHost("127.0.0.1"));
    target.port = server->GetOwnPort();
    ASSERT_TRUE(raw.Connect("127.0.0.1", target.port, ""));
    NetworkPacket packet;
    // Connect only starts the attempt. The peer is no NetSide, so the predicate must update it and
    // empty its queue on each round; the packets themselves are of no interest.
    ASSERT_TRUE(PumpUntil({&server}, [&] {
        raw.Update();
        while (raw.Receive(packet))
        {
        }
        return raw.IsConnected(target);
    }));
    // The sender as the server prints it. The peer was started on port 0, so the real port is read
    // back.
    const std::string rawText = "127.0.0.1:" + std::to_string(raw.GetBoundPort());

    struct Case
    {
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    // A 27 with three bytes after it is too short for its 8-byte time, so it is reported under its
    // own number. 131 and 127 are known messages with too little data and are called malformed,
    // not unhandled.
    const std::vector<Case> cases = {
        {{27, 1, 2, 3}, "Unhandled message 27 from " + rawText},
        {{200}, "Unhandled message 200 from " + rawText},
        {{129, 0, 0, 0, 1}, "Unhandled message 129 from " + rawText},
        {{131, 0, 0}, "Dropped a malformed initialization request message from " + rawText},
        {{127, 0x40}, "Dropped a malformed state message from " + rawText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        LogCapture log;
        ASSERT_TRUE(raw.Send(c.bytes.data(), c.bytes.size(), kReliableOrdered, target));
        ASSERT_TRUE(PumpUntil({&server}, [&] { return CountExact(log, c.expected) == 1; }));
        // None of these packets may turn the sender into a player.
        EXPECT_EQ(server->GetPlayerCount(), 0);
    }

    // [27, time, 127, view, state] is parsed from its first byte: the timestamp reaches the view,
    // and a sender that is no player is ignored by the group check.
    {
        LogCapture log;
        NetworkBitStream state;
        state.WriteByte(27);
        state.WriteUInt64(12345);
        state.WriteByte(127);
        // The message ends after the view ID, without a state. It is still reported as ignored and
        // not as malformed.
        NetworkViewID::Scene(1).Write(state);
        ASSERT_TRUE(raw.Send(state, kReliableOrdered, target));
        ASSERT_TRUE(PumpUntil({&server}, [&] {
            // The line names the view, which shows that the 127 behind the time was dispatched and
            // its ID read.
            return CountPrefix(log, "Received state update for view 'SceneID: 1 Level Prefix: 0' and ignored it") == 1;
        }));
        EXPECT_EQ(TransformOf(cube).GetLocalPosition(), Vector3f(0, 0, 0));
    }
    raw.Shutdown();
}

TEST(NetworkManagerStateTest, DisconnectOnADisconnectedManagerBroadcastsNothingAndNoPlayerSendsNothing)
{
    NetworkEventRecorder::Heard().clear();
    NetSide side;
    side.MakeListener();
    side->Disconnect(0, true);
    // There was no session to end, so the listener hears nothing.
    EXPECT_TRUE(NetworkEventRecorder::Heard().empty());
    EXPECT_EQ(side->GetPlayerID(), -1);

    // A server without players sends no state and its send time does not move; rate 0 never sends.
    ASSERT_TRUE(side->InitializeServer(2, 0, "127.0.0.1"));
    // Gives the server something to send, so that the lack of players is the only reason nothing
    // goes out.
    side.MakeView("Cube", 1, NetworkViewID::Scene(1));
    side.Pump();
    // -1 is the value before the first send.
    EXPECT_EQ(side->GetLastSendTime(), -1.0f);
    side->SetSendrate(0.0f);
    side.Pump();
    EXPECT_EQ(side->GetLastSendTime(), -1.0f);
}
} // namespace

#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

namespace
{
// Writes an object through its own TransferFields, the same function Load uses for reading, so
// both directions follow one field list.
template <class T>
DynamicArray<uint8_t> Store(T& object)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferNoFlags);
    writer.GetCursor().Begin(sink);
    object.TransferFields(writer);
    // Finishes the writing before the array is returned; a false result would mean the bytes are
    // incomplete.
    EXPECT_TRUE(writer.GetCursor().CompleteWriting());
    return bytes;
}

// Reads the bytes into an existing object and overwrites its stored fields.
template <class T>
void Load(T& object, const DynamicArray<uint8_t>& bytes)
{
    MemoryCacheReader reader(bytes.data(), bytes.size());
    StreamReadTransfer transfer(kTransferNoFlags);
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    object.TransferFields(transfer);
    // The cursor must stop exactly at the end, which catches a field that is read but not written,
    // or the reverse.
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
}

TEST(NetworkStoredFormTest, ManagerSettingsAndViewsReadBackWhatWasWritten)
{
    NetSide written, read;
    written->SetDebugLevel(2);
    written->SetSendrate(20.0f);
    // Two different keys for the same prefab, so the stored table has two entries that differ only
    // in the key.
    const uint32_t first[4] = {1, 2, 3, 4};
    const uint32_t second[4] = {0, 0, 0, 9};
    NetworkView& prefab = written.MakeView("Prefab", 1, NetworkViewID{});
    written->SetPrefab(first, prefab.GetGameObject().GetInstanceID());
    written->SetPrefab(second, prefab.GetGameObject().GetInstanceID());
    DynamicArray<uint8_t> bytes = Store(*written);
    // level, rate, count, 2 x (4 words and the reference)
    Load(*read, bytes);
    read->OnAfterLoad(0);
    EXPECT_EQ(read->GetDebugLevel(), 2);
    EXPECT_EQ(read->GetSendrate(), 20.0f);
    // Storing the loaded manager again and comparing the bytes also covers the prefab table, which
    // has no check of its own above.
    DynamicArray<uint8_t> again = Store(*read);
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), again.begin()));

    NetworkView& view = written.MakeView("View", 2, NetworkViewID{7, 300, 1});
    // Starts with another mode and an empty ID, so the matches below can only come from Load.
    NetworkView& copy = written.MakeView("Copy", 1, NetworkViewID{});
    const DynamicArray<uint8_t> viewBytes = Store(view);
    Load(copy, viewBytes);
    EXPECT_EQ(copy.GetStateSynchronization(), 2);
    // Written with prefix 7 and read back as 0; the other two parts of the ID survive.
    EXPECT_EQ(copy.GetViewID(), (NetworkViewID{0, 300, 1})) << "the level prefix is not stored";
    EXPECT_EQ(copy.GetObserved(), view.GetObserved());
}

// Path 1 of the writer's serialized file read by the engine into a fresh object of the class.
template <class T>
T* ReadNetworkRecord(std::vector<uint8_t> bytes)
{
    SerializedFile* file = new SerializedFile();
    // Stays null if the file does not open, which the callers check before using it.
    T* copy = nullptr;
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "record", ResourceImageGroup(), 0, 0,
                             -1) == 0)
    {
        // The new object belongs to the caller, who has to destroy it with DestroySingleObject.
        copy = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
        file->ReadObject(1, 1, false, *copy);
    }
    // The object has been read in full by now, so it outlives the file.
    file->Release();
    return copy;
}

TEST(NetworkStoredFormTest, TheWritersRecordsLoadThroughTheSerializedFileWithAndWithoutTypeTrees)
{
    NetSide written;
    written->SetDebugLevel(1);
    written->SetSendrate(30.0f);
    // The prefix is 0 here because it is not stored; any other value would not come back.
    NetworkView& view = written.MakeView("View", 2, NetworkViewID{0, 300, 1});
    // The same records are read once with the type description in the file and once without it.
    for (bool typeTrees : {true, false})
    {
        SCOPED_TRACE(typeTrees);
        NetworkManager* manager = ReadNetworkRecord<NetworkManager>(netfixtures::WriteNetworkRecord(*written, typeTrees));
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetDebugLevel(), 1);
        EXPECT_EQ(manager->GetSendrate(), 30.0f);
        DestroySingleObject(manager);

        NetworkView* copy = ReadNetworkRecord<NetworkView>(netfixtures::WriteNetworkRecord(view, typeTrees));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetStateSynchronization(), 2);
        EXPECT_EQ(copy->GetViewID(), (NetworkViewID{0, 300, 1}));
        DestroySingleObject(copy);
    }
}
} // namespace
