// The network script classes over their internal calls: NuvraEngine.Network joins a server, hands
// out view IDs and runs a connection test against nuvra-netmaster's tester; NuvraEngine.NetworkView
// reads and sets its view, finds views and sends calls with boxed arguments (a type no call
// carries refuses the call).
#include "engine/modules/network/NetworkBindings.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/api/web/NetworkView.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tools/network/NetConnectionTester.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::string>& ScriptCalls()
{
    // Shared by all tests in the process, so the fixture's constructor clears it.
    static std::vector<std::string> calls;
    return calls;
}

bool FindGreet(Nuvra::GameObject&, const char* name, Nuvra::NetworkView*) { return std::string(name) == "Greet"; }

// Greet(int, string, Vector3).
void RunGreet(Nuvra::GameObject&, const char*, NetworkBitStream& parameters, const SystemAddress&, const NetworkViewID&,
              uint64_t, Nuvra::NetworkView*)
{
    int32_t value = 0;
    std::string text;
    float x = 0, y = 0, z = 0;
    // The reads must follow the order in which the arguments were boxed, with the vector taken as
    // three floats, because a changed order would read the wrong bits.
    parameters.ReadInt32(value);
    parameters.ReadString(text);
    parameters.ReadFloat(x);
    parameters.ReadFloat(y);
    parameters.ReadFloat(z);
    // Folds a call into one line that is easy to compare: 7, "hi" and (1, 2, 3) give "7 hi 6",
    // with 6 as the sum of the components.
    ScriptCalls().push_back(std::to_string(value) + " " + text + " " + std::to_string(int(x + y + z)));
}

class NetworkScriptApiTest : public testing::Test
{
protected:
    // The members are built before this body runs, so both sides already exist when the scripting
    // manager is set and the internal calls are registered.
    NetworkScriptApiTest()
    {
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        RegisterNetworkInternalCalls();
        ScriptCalls().clear();
        Nuvra::SetNetworkRPCInvoker(Nuvra::NetworkRPCInvoker{&FindGreet, &RunGreet});
    }
    ~NetworkScriptApiTest() override
    {
        // This body runs before the members are destroyed, so the sides go down with neither the
        // test invoker nor a scripting manager set.
        Nuvra::SetNetworkRPCInvoker(Nuvra::NetworkRPCInvoker{});
        SetScriptingManager(nullptr);
    }
    static NuvraEngine::NetworkView* Wrapper(Nuvra::NetworkView& view)
    {
        // The cast is unchecked and relies on the wrapper of a native view being a script
        // `NetworkView`.
        return static_cast<NuvraEngine::NetworkView*>(Scripting::WrapperForObject(&view));
    }

    ScriptingManager m_Scripting;
    NetSide server;
    NetSide client;
};

TEST_F(NetworkScriptApiTest, NetworkJoinsAndTestsAndNetworkViewSendsCalls)
{
    using NuvraEngine::Network;
    for (NetSide* side : {&server, &client})
    {
        side->Select();
        (*side)->RegisterRPC("Greet");
        side->MakeView("Board", 0, NetworkViewID::Scene(1));
    }
    // The static `Network` calls take no manager and act on the one in the slot, so each `Select`
    // in this test decides which side the lines after it address.
    server.Select();
    ASSERT_TRUE(server->InitializeServer(4, 0, "127.0.0.1"));
    EXPECT_TRUE(Network::get_isServer());
    client.Select();
    EXPECT_FALSE(Network::get_isClient());
    EXPECT_EQ(Network::Connect(System::String::NewUtf8("127.0.0.1"), server->GetOwnPort(), nullptr), 0);
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return client->IsClient(); }));
    client.Select();
    EXPECT_TRUE(Network::get_isClient());
    const NuvraEngine::NetworkViewID allocated = Network::AllocateViewID();
    // The script's identifier is a type of its own, so a native one is put together from its
    // number and type before the client is asked for the owner.
    EXPECT_EQ(client->GetViewIDOwner(::NetworkViewID{0, allocated.m_ID, allocated.m_Type}), client->GetPlayerID());

    // The view as scripts see it.
    NuvraEngine::NetworkView* board = Wrapper(*client->FindView(NetworkViewID::Scene(1)));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->get_viewID().m_ID, 1u);
    EXPECT_FALSE(board->get_isMine()) << "a scene view is the server's";
    EXPECT_EQ(board->get_owner().index, 0);
    board->set_group(3);
    EXPECT_EQ(board->get_group(), 3);
    // Put back to 0 so that the calls below are not sent in group 3.
    board->set_group(0);
    board->set_stateSynchronization(2);
    EXPECT_EQ(board->get_stateSynchronization(), 2);
    // In the script's identifier the second field is the number and the third the type, where 1
    // marks a scene view. The same wrapper comes back, not a second one for the view.
    EXPECT_EQ(NuvraEngine::NetworkView::Find(NuvraEngine::NetworkViewID{0, 1, 1}), board);
    EXPECT_EQ(NuvraEngine::NetworkView::Find(NuvraEngine::NetworkViewID{0, 99, 1}), nullptr);

    auto* arguments = System::ArrayOf<System::Object*>::New(3);
    (*arguments)[0] = Runtime::Box(int32_t(7));
    (*arguments)[1] = System::String::NewUtf8("hi");
    (*arguments)[2] = Runtime::Box(NuvraEngine::Vector3{1, 2, 3});
    board->RPC(System::String::NewUtf8("Greet"), 0, arguments);
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return !ScriptCalls().empty(); }));
    // Mode 0 runs on the server alone, so exactly one line is expected although the client has the
    // method too.
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"7 hi 6"}));

    // The server's view: a call to the client's player alone, and the client out of its scope.
    server.Select();
    NuvraEngine::NetworkView* onServer = Wrapper(*server->FindView(NetworkViewID::Scene(1)));
    (*arguments)[0] = Runtime::Box(int32_t(8));
    // Only the first argument was replaced, so the reused array gives "8 hi 6".
    onServer->RPC(System::String::NewUtf8("Greet"), NuvraEngine::NetworkPlayer{client->GetPlayerID()}, arguments);
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return ScriptCalls().size() == 2; }));
    EXPECT_EQ(ScriptCalls()[1], "8 hi 6");
    server.Select();
    // Scope is kept by an index of its own and not by player number, so it is read from the
    // server's first player, the only client here.
    const int32_t scope = server->GetPlayers()[0].scopeIndex;
    EXPECT_TRUE(onServer->SetScope(NuvraEngine::NetworkPlayer{client->GetPlayerID()}, false));
    EXPECT_FALSE(server->FindView(NetworkViewID::Scene(1))->IsInScope(scope));
    EXPECT_FALSE(onServer->SetScope(NuvraEngine::NetworkPlayer{42}, false)) << "no such player";
    // Drops the second line so that one is left, the number the refused call below must not
    // change.
    ScriptCalls().erase(ScriptCalls().begin() + 1);

    {
        LogCapture log;
        auto* wrong = System::ArrayOf<System::Object*>::New(1);
        (*wrong)[0] = Runtime::Box(2.5);
        client.Select();
        board->RPC(System::String::NewUtf8("Greet"), 0, wrong);
        EXPECT_EQ(CountPrefix(log, "Cannot send RPC 'Greet': argument 0 is of a type a remote call cannot carry"), 1);
        PumpRounds({&server, &client}, 20);
        EXPECT_EQ(ScriptCalls().size(), 1u);
    }

    // A connection test through the script settings.
    NetConnectionTester tester;
    // Port 0 again takes a free port, so the settings below read it from the running tester.
    ASSERT_TRUE(tester.Start("127.0.0.1", 0));
    server.Select();
    Network::set_connectionTesterIP(System::String::NewUtf8("127.0.0.1"));
    Network::set_connectionTesterPort(tester.GetPort());
    EXPECT_EQ(server->GetConnectionTesterAddress(), LoopbackAddress(tester.GetPort()));
    // The first call starts the test and returns -1 while it runs; once pumping has changed the
    // status, the same call returns the result.
    EXPECT_EQ(Network::TestConnection(), -1);
    // The tester lives in this process and answers only when it is pumped along with the sides.
    ASSERT_TRUE(PumpWithServer(tester, {&server, &client}, [&] { return server->GetConnectionTesterStatus() != -1; }));
    server.Select();
    EXPECT_EQ(Network::TestConnection(), 2);

    Network::set_useProxy(true);
    Network::set_proxyIP(System::String::NewUtf8("127.0.0.1"));
    Network::set_proxyPort(4321);
    EXPECT_TRUE(server->IsUsingProxy());
    // Host and port are set by separate calls and must come together in one address.
    EXPECT_EQ(server->GetProxyAddress(), LoopbackAddress(4321));
    Network::set_useProxy(false);

    client.Select();
    Network::Disconnect(0);
    // Holds at once, with no pumping after the disconnect.
    EXPECT_FALSE(Network::get_isClient());
}
} // namespace
