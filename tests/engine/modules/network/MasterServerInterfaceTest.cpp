// The master server interface against the master server of nuvra-netmaster (`NetMasterServer`,
// in this process on 127.0.0.1 with an ephemeral port): registration refusals, registration with
// its identifier, the 2-second rule, unchanged updates, removal, a client's host-list query and a
// redirect; and the interface's handling of the master server's replies as outside data.
#include "engine/modules/network/LocalAddress.h"
#include "engine/modules/network/MasterServerInterface.h"
#include "engine/modules/network/NetworkBindings.h"
#include "engine/scripting/api/web/HostData.h"
#include "engine/scripting/api/web/MasterServer.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/network/NetMasterServer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Nuvra;

namespace
{
// A network manager with a master server interface of its own; selecting it points both context
// slots at them. Events are heard by every listener in the process, each noting the selected side:
// one listener is enough.
class MasterSide
{
public:
    // Pass false for `listen` on any further side: a second listener would hear the same events
    // and double the counts.
    explicit MasterSide(bool listen = true)
    {
        m_Interface = static_cast<MasterServerInterface*>(
            Object::Produce(MasterServerInterface::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Select();
        if (listen)
            side.MakeListener();
    }
    // The interface is destroyed in the body, while the member `side` still exists, and with this
    // pair selected so that the context slots don't point at another side's objects.
    ~MasterSide()
    {
        Select();
        DestroySingleObject(m_Interface);
    }
    // The pointer is owned and destroyed once, so a copy would destroy it twice.
    MasterSide(const MasterSide&) = delete;
    MasterSide& operator=(const MasterSide&) = delete;

    // The arrow reaches the master server interface; the network manager is reached through
    // `.side`. Thus `host->` and `host.side->` address different objects.
    MasterServerInterface* operator->() { return m_Interface; }
    void Select()
    {
        side.Select();
        SetManagerInContext(ManagerContext::kMasterServerInterface, m_Interface);
    }
    // Several sides take turns in one process, so each frame selects its own pair first. Then the
    // manager is updated, and the interface after it.
    void Pump()
    {
        Select();
        side->NetworkUpdate();
        m_Interface->NetworkUpdate();
    }

    NetSide side;

private:
    MasterServerInterface* m_Interface = nullptr;
};

// Drives the master servers and the sides until `done` holds (about 8 s at most).
bool PumpAll(std::vector<NetMasterServer*> masters, std::vector<MasterSide*> sides, const std::function<bool()>& done)
{
    // The condition is tested before the first round, so one that already holds costs nothing.
    // Each round waits briefly on each master server, which keeps the loop from spinning and makes
    // the total time grow with their number.
    for (int round = 0; round < 4000; ++round)
    {
        if (done())
            return true;
        for (NetMasterServer* master : masters)
        {
            master->WaitForTraffic(1);
            master->Pump();
        }
        for (MasterSide* side : sides)
            side->Pump();
    }
    // The last round may have fulfilled the condition, so it is tested once more.
    return done();
}

// Counts since the recorder was last cleared, which is why a second host list in the same test is
// awaited as 2 and not as 1.
int Heard(MasterSide& side, const std::string& name, int32_t value)
{
    return NetworkEventRecorder::Count(side.side.get(), name, value);
}

// Members are destroyed in reverse order, so the host goes first, while the master server still
// exists.
class MasterServerInterfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        NetworkEventRecorder::Heard().clear();
        ASSERT_TRUE(master.Start("127.0.0.1", 0));
        // The master server's port is ephemeral, so it can be passed on only after Start.
        host->SetMasterServerHost("127.0.0.1", master.GetPort());
    }

    // Kept out of SetUp because the refusal test needs a host that isn't running yet.
    void StartHost()
    {
        host.Select();
        ASSERT_TRUE(host.side->InitializeServer(4, 0, "127.0.0.1"));
    }

    // Registers and waits for the row identifier.
    void Register(const std::string& name, const std::string& comment)
    {
        host.Select();
        host->RegisterHost("nuvra-test", name, comment);
        // -1 means no row. The identifier comes with the master server's reply, so both ends have
        // to be pumped until it changes.
        ASSERT_TRUE(PumpAll({&master}, {&host}, [&] { return host->GetRowIdentifier() != -1; }));
    }

    NetMasterServer master;
    MasterSide host;
};

// The order of the cases matters: the first needs a host that isn't running, the second starts it,
// and the third finds it running already.
TEST_F(MasterServerInterfaceTest, RefusedRegistrationsLogTheReasonSendTheirEventAndSendNothing)
{
    const struct
    {
        bool running;
        const char* type;
        const char* name;
        const char* error;
        int32_t event;
    } cases[] = {
        {false, "nuvra-test", "Game", "It's not possible to register a host until it is running.",
         kMasterServerNotRunning},
        {true, "", "Game", "Empty game type given during host registration, aborting", kMasterServerEmptyGameType},
        {true, "nuvra-test", "", "Empty game name given during host registration, aborting",
         kMasterServerEmptyGameName},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        NetworkEventRecorder::Heard().clear();
        host.Select();
        // The own port is 0 until InitializeServer has run, so the host is started only once
        // across the cases.
        if (c.running && host.side->GetOwnPort() == 0)
            StartHost();
        LogCapture log;
        host->RegisterHost(c.type, c.name, "");
        EXPECT_EQ(CountExact(log, c.error), 1);
        EXPECT_EQ(Heard(host, "OnMasterServerEvent", c.event), 1);
        EXPECT_FALSE(host->IsRegistrationPending());
        // That nothing is sent can only be shown by giving it time. The counter lets 100 full
        // rounds pass and then reports done, after which both ends must still count no update.
        int rounds = 100;
        PumpAll({&master}, {&host}, [&rounds] { return rounds-- <= 0; });
        EXPECT_EQ(host->GetSentUpdateCount(), 0);
        EXPECT_EQ(master.GetUpdateCount(), 0);
    }
}

// The counter of sent updates grows when the call is made, while the master server's own count
// follows only after pumping. The refused call can therefore be checked at once.
TEST_F(MasterServerInterfaceTest, ARegistrationGetsItsIdentifierAndASecondWithinTwoSecondsDoesNothing)
{
    StartHost();
    Register("Nuvra Arena", "first");
    EXPECT_EQ(Heard(host, "OnMasterServerEvent", kMasterServerRegistrationSucceeded), 1);
    EXPECT_TRUE(host->IsRegistered());
    EXPECT_EQ(master.GetRowCount("nuvra-test"), 1u);
    EXPECT_EQ(host->GetSentUpdateCount(), 1);

    // The comment differs from the first registration, so it is the two-second rule that stops
    // this call and not an unchanged row.
    host->RegisterHost("nuvra-test", "Nuvra Arena", "second");
    EXPECT_EQ(host->GetSentUpdateCount(), 1);
    EXPECT_FALSE(host->IsRegistrationPending());

    // Past the two seconds the registration goes out again.
    host->AgeTimes(3.0);
    host->RegisterHost("nuvra-test", "Nuvra Arena", "second");
    EXPECT_EQ(host->GetSentUpdateCount(), 2);
    // Waits until the second update has really arrived, not merely been sent.
    ASSERT_TRUE(PumpAll({&master}, {&host}, [&] { return master.GetUpdateCount() == 2; }));
}

// An update goes out only when the host's data differ from what was sent last. The identifier ties
// it to the existing row, so the master server counts two updates but still one row.
TEST_F(MasterServerInterfaceTest, UnchangedUpdatesSendNothingAndAChangeUpdatesTheSameRow)
{
    StartHost();
    Register("Nuvra Arena", "open");
    host->SendHostUpdate();
    EXPECT_EQ(host->GetSentUpdateCount(), 1);

    // A password is the change here: it sets cell 4 of the host's row to 1, and that difference
    // makes the next update go out.
    host.side->SetIncomingPassword("secret");
    {
        LogCapture log;
        // The line about the sent update is expected at debug level 1, so the level is raised just
        // for this call.
        host.side->SetDebugLevel(1);
        host->SendHostUpdate();
        host.side->SetDebugLevel(0);
        EXPECT_EQ(CountExact(log, "Sent host update to master server with identifier " +
                                      std::to_string(host->GetRowIdentifier())),
                  1);
    }
    EXPECT_EQ(host->GetSentUpdateCount(), 2);
    EXPECT_EQ(host->GetHostCells()[4].number, 1.0);
    ASSERT_TRUE(PumpAll({&master}, {&host}, [&] { return master.GetUpdateCount() == 2; }));
    EXPECT_EQ(master.GetRowCount("nuvra-test"), 1u);

    // Within the update interval the periodic update sends nothing.
    host.Pump();
    EXPECT_EQ(host->GetSentUpdateCount(), 2);

    // The registration client works on the manager's peer from the registration to the removal;
    // detached, it sends nothing more.
    EXPECT_EQ(host->GetRegistrationClient().GetPeer(), &host.side->GetPeer());
    // The host forgets its identifier at once, but the row vanishes only when the master server
    // has handled the message, hence the pumping at the end.
    host->UnregisterHost();
    EXPECT_EQ(host->GetRowIdentifier(), -1);
    EXPECT_FALSE(host->IsRegistered());
    EXPECT_FALSE(host->GetRegistrationClient().IsAttached());
    ASSERT_TRUE(PumpAll({&master}, {&host}, [&] { return master.GetRowCount("nuvra-test") == 0; }));
}

// AgeTimes moves the stored times back, so intervals of 10 and 20 seconds pass without waiting.
TEST_F(MasterServerInterfaceTest, ThePerFrameUpdateSendsChangedHostsAfterTheIntervalAndIdlesTheQueryPeerOut)
{
    StartHost();
    // A one-character game name is registered, but never updated periodically.
    Register("A", "");
    EXPECT_EQ(host->GetSentUpdateCount(), 1);
    // With a changed password and 11 seconds gone, an update would be due. The short name is the
    // only thing left to hold it back.
    host.side->SetIncomingPassword("secret");
    host->AgeTimes(11.0);
    host.Pump();
    EXPECT_EQ(host->GetSentUpdateCount(), 1);

    // The 11 seconds from above have also passed the two-second rule, so this registration is sent
    // at once.
    host->RegisterHost("nuvra-test", "Arena", "");
    EXPECT_EQ(host->GetSentUpdateCount(), 2);
    // The password is changed again so that an update is due in content; the first Pump then fails
    // on the interval alone, and the one after ageing succeeds.
    host.side->SetIncomingPassword("");
    host.Pump();
    EXPECT_EQ(host->GetSentUpdateCount(), 2) << "within the 10-second interval";
    host->AgeTimes(11.0);
    host.Pump();
    EXPECT_EQ(host->GetSentUpdateCount(), 3);
    host->AgeTimes(11.0);
    host.Pump();
    EXPECT_EQ(host->GetSentUpdateCount(), 3) << "nothing changed";

    // A client's query peer is shut down after 20 idle seconds.
    MasterSide client(false);
    client->SetMasterServerHost("127.0.0.1", master.GetPort());
    client.Select();
    client->QueryHostList("nuvra-test");
    ASSERT_TRUE(PumpAll({&master}, {&host, &client},
                        [&] { return Heard(client, "OnMasterServerEvent", kMasterServerHostListReceived) == 1; }));
    // The ageing adds up: 19 seconds leave the peer active, and 2 more make 21, past the limit of
    // 20.
    client->AgeTimes(19.0);
    client.Pump();
    EXPECT_TRUE(client->GetQueryPeer().IsActive());
    client->AgeTimes(2.0);
    client.Pump();
    EXPECT_FALSE(client->GetQueryPeer().IsActive());

    // The quit path forgets the registration and restores the defaults.
    host.Select();
    // A value other than the default, so that the 10 read after quitting shows a reset.
    host->SetUpdateInterval(30);
    host->NetworkOnQuit();
    EXPECT_EQ(host->GetRowIdentifier(), -1);
    EXPECT_FALSE(host->IsRegistered());
    EXPECT_EQ(host->GetUpdateInterval(), 10);
    EXPECT_EQ(host->GetMasterServerAddress(), (SystemAddress{0, MasterServerInterface::kDefaultPort}));
}

// Scripts reach the same through NuvraEngine.MasterServer: its settings, a registration, a query and
// the list as HostData.
TEST_F(MasterServerInterfaceTest, ScriptsRegisterAndPollHostListsThroughMasterServer)
{
    // The MasterServer calls below rely on the network module's internal calls, so these are
    // registered before the first one.
    RegisterNetworkInternalCalls();
    using NuvraEngine::MasterServer;
    StartHost();
    // MasterServer has only static calls, and they act on whichever interface is selected. Each
    // Select in this test therefore decides whether the host or the client is meant.
    host.Select();
    MasterServer::set_ipAddress(System::String::NewUtf8("127.0.0.1"));
    MasterServer::set_port(master.GetPort());
    MasterServer::set_updateRate(30);
    EXPECT_EQ(System::String::ToUtf8(MasterServer::get_ipAddress()), "127.0.0.1");
    EXPECT_EQ(MasterServer::get_port(), master.GetPort());
    EXPECT_EQ(MasterServer::get_updateRate(), 30);
    MasterServer::RegisterHost(System::String::NewUtf8("nuvra-test"), System::String::NewUtf8("Scripted"),
                               System::String::NewUtf8("hello"));
    ASSERT_TRUE(PumpAll({&master}, {&host}, [&] { return host->GetRowIdentifier() != -1; }));

    MasterSide client(false);
    client.Select();
    EXPECT_EQ(MasterServer::PollHostList()->GetLength(), 0) << "nothing before a list arrived";
    // Address and port belong to the interface, so the client needs its own settings although the
    // host's were made above.
    MasterServer::set_ipAddress(System::String::NewUtf8("127.0.0.1"));
    MasterServer::set_port(master.GetPort());
    MasterServer::RequestHostList(System::String::NewUtf8("nuvra-test"));
    ASSERT_TRUE(PumpAll({&master}, {&host, &client},
                        [&] { return Heard(client, "OnMasterServerEvent", kMasterServerHostListReceived) == 1; }));
    // PumpAll selects each side in turn; the client is selected explicitly so that the poll
    // doesn't depend on their order.
    client.Select();
    System::ArrayOf<NuvraEngine::HostData*>* list = MasterServer::PollHostList();
    ASSERT_EQ(list->GetLength(), int32_t(client->GetHostList().size()));
    // On a machine without an interface address the host's row is skipped and the list is empty,
    // so the fields are compared only when there is a row.
    if (list->GetLength() == 1)
    {
        const NuvraEngine::HostData* found = (*list)[0];
        EXPECT_EQ(System::String::ToUtf8(found->get_gameName()), "Scripted");
        EXPECT_EQ(System::String::ToUtf8(found->get_comment()), "hello");
        EXPECT_EQ(found->get_port(), host.side->GetOwnPort());
        EXPECT_EQ(found->get_ip()->GetLength(), int32_t(client->GetHostList()[0].ip.size()));
    }
    MasterServer::ClearHostList();
    EXPECT_EQ(MasterServer::PollHostList()->GetLength(), 0);

    // Without this the removal would go to the client's interface, which has registered nothing,
    // and the row would stay.
    host.Select();
    MasterServer::UnregisterHost();
    ASSERT_TRUE(PumpAll({&master}, {&host}, [&] { return master.GetRowCount("nuvra-test") == 0; }));
}

// Host and client run as two sides in one process, so the row makes the full way: registered by
// one, stored by the master server, and read back by the other.
TEST_F(MasterServerInterfaceTest, AClientQueriesTheHostListOfTheRegisteredServer)
{
    StartHost();
    Register("Nuvra Arena", "come in");
    ASSERT_EQ(master.GetRowCount("nuvra-test"), 1u);

    MasterSide client(false);
    client->SetMasterServerHost("127.0.0.1", master.GetPort());
    client.Select();
    client->QueryHostList("nuvra-test");
    EXPECT_TRUE(client->IsQueryPending());
    // Queries run over a peer of the interface's own, whereas a registration uses the manager's
    // peer. A client can therefore ask for hosts without a running server.
    EXPECT_EQ(client->GetQueryClient().GetPeer(), &client->GetQueryPeer());
    ASSERT_TRUE(PumpAll({&master}, {&host, &client},
                        [&] { return Heard(client, "OnMasterServerEvent", kMasterServerHostListReceived) == 1; }));
    EXPECT_EQ(master.GetQueryCount(), 1);

    InterfaceAddressBuffer addresses;
    // The expected addresses come from the same function that lists this machine's interfaces, so
    // the test fits any machine.
    const int count = GetInterfaceAddresses(addresses);
    if (count == 0)
    {
        // Without an interface address the row is published without addresses, which a client skips.
        EXPECT_TRUE(client->GetHostList().empty());
        return;
    }
    ASSERT_EQ(client->GetHostList().size(), 1u);
    const HostData& found = client->GetHostList()[0];
    EXPECT_EQ(found.gameType, "nuvra-test");
    EXPECT_EQ(found.gameName, "Nuvra Arena");
    EXPECT_EQ(found.comment, "come in");
    EXPECT_EQ(found.port, host.side->GetOwnPort());
    // No client has joined, so the 1 is the server itself. It is counted in the limit too:
    // InitializeServer allowed 4 connections, and 4 + 1 gives 5.
    EXPECT_EQ(found.connectedPlayers, 1);
    EXPECT_EQ(found.playerLimit, 5);
    EXPECT_FALSE(found.passwordProtected);
    EXPECT_EQ(found.useNat, 0);
    // The row carries one address per interface, in the order of the local list.
    ASSERT_EQ(found.ip.size(), size_t(count));
    EXPECT_EQ(found.ip[0], std::string(addresses));

    // A second query on the connected peer is sent at once.
    client->QueryHostList("nuvra-test");
    ASSERT_TRUE(PumpAll({&master}, {&host, &client},
                        [&] { return Heard(client, "OnMasterServerEvent", kMasterServerHostListReceived) == 2; }));
    EXPECT_EQ(master.GetQueryCount(), 2);

    // The manager's disconnect ends the query peer's connection and detaches its client.
    client.side->Disconnect(0, true);
    // The manager's Disconnect has to reach a peer it doesn't own; the check shows that the query
    // connection ends with it.
    EXPECT_FALSE(client->GetQueryPeer().IsActive());
    EXPECT_FALSE(client->GetQueryClient().IsAttached());
}

// The redirect alone must repeat the query: QueryHostList is called once, yet a second list
// arrives, this time from the other master server.
TEST_F(MasterServerInterfaceTest, AfterARedirectAClientQueriesTheNewMasterServer)
{
    NetMasterServer other;
    ASSERT_TRUE(other.Start("127.0.0.1", 0));
    MasterSide client(false);
    client->SetMasterServerHost("127.0.0.1", master.GetPort());
    client.Select();
    client->QueryHostList("nuvra-test");
    ASSERT_TRUE(PumpAll({&master, &other}, {&client},
                        [&] { return Heard(client, "OnMasterServerEvent", kMasterServerHostListReceived) == 1; }));

    // 127.0.0.1 with every bit inverted, then the port; the facilitator at 127.0.0.1:50005.
    const uint16_t port = other.GetPort();
    // The packet is built by hand and handed straight to the interface, with the current master
    // server as its sender.
    NetworkPacket redirect;
    redirect.sender = client->GetMasterServerAddress();
    // Message 201, then address and port twice. Inverting 127, 0, 0, 1 gives 80 FF FF FE; the
    // ports are not inverted and have the high byte first, so C3 55 is 195 * 256 + 85 = 50005.
    redirect.data = {201, 0x80, 0xFF, 0xFF, 0xFE, uint8_t(port >> 8), uint8_t(port), 0x80, 0xFF, 0xFF, 0xFE, 0xC3, 0x55};
    client->HandlePacket(redirect);
    EXPECT_EQ(client->GetMasterServerAddress().ToString(), "127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(client.side->GetFacilitatorAddress().ToString(), "127.0.0.1:50005");
    EXPECT_EQ(client.side->GetPreviousMasterServerAddress().ToString(),
              "127.0.0.1:" + std::to_string(master.GetPort()));
    ASSERT_TRUE(PumpAll({&master, &other}, {&client},
                        [&] { return Heard(client, "OnMasterServerEvent", kMasterServerHostListReceived) == 2; }));
    // One query at each master server: the first went to the old one and the repeated one only to
    // the new one.
    EXPECT_EQ(other.GetQueryCount(), 1);
    EXPECT_EQ(master.GetQueryCount(), 1);
}

// Number and bytes are both filled whatever the type, so callers pass 0 as the number for text and
// binary cells.
DatabaseCell Cell(uint8_t type, double number, const std::string& bytes = "")
{
    DatabaseCell cell;
    cell.type = type;
    cell.present = true;
    cell.number = number;
    cell.bytes = bytes;
    return cell;
}

// A reply table in the master server's layout with one row of the given address bytes and port.
DatabaseRow ReplyRow(const std::string& addresses, double port, bool withExtraText = true)
{
    DatabaseRow row;
    // Cells are found by position: 5 is the game name, 6 the connected players, 7 the player
    // limit, 9 the address bytes, 10 the port, 11 the comment and 12 the identifier text. The 2.9
    // is there to show that a fraction is cut off, giving 2 players.
    row.cells = {Cell(kCellNumeric, 1),         Cell(kCellNumeric, 0),         Cell(kCellText, 0, "a"),
                 Cell(kCellNumeric, 1),         Cell(kCellNumeric, 1),         Cell(kCellText, 0, "Arena"),
                 Cell(kCellNumeric, 2.9),       Cell(kCellNumeric, 8),         Cell(kCellNumeric, 1),
                 Cell(kCellBinary, 0, addresses), Cell(kCellNumeric, port),    Cell(kCellText, 0, "hi"),
                 Cell(kCellText, 0, "g")};
    // The cell is marked as absent, which is not the same as an empty text.
    if (!withExtraText)
        row.cells[12].present = false;
    return row;
}

NetworkPacket TablePacket(const std::vector<DatabaseRow>& rows)
{
    DatabaseTable table;
    // The column types must match the cells of ReplyRow position by position; a change to one
    // needs the same change to the other.
    const uint8_t types[13] = {0, 0, 1, 0, 0, 1, 0, 0, 0, 2, 0, 1, 1};
    for (int c = 0; c < 13; ++c)
        table.columns.push_back({"c" + std::to_string(c), types[c]});
    table.rows = rows;
    NetworkPacket packet;
    packet.data = WriteTable(table);
    return packet;
}

// Builds the address cell: each text takes a slot of 16 bytes padded with zeros, so two addresses
// make 32 bytes. A text may not be longer than its slot, as the copy doesn't check it.
std::string Slots(std::initializer_list<const char*> texts)
{
    std::string bytes;
    for (const char* text : texts)
    {
        std::string slot(16, '\0');
        std::memcpy(slot.data(), text, std::strlen(text));
        bytes += slot;
    }
    return bytes;
}

// A bad row must cost only itself: the remaining rows are still listed, in their order, and the
// event is sent once for the whole table.
TEST_F(MasterServerInterfaceTest, HostListRowsAreCheckedAndMalformedOnesSkipped)
{
    host.Select();
    host->QueryHostList("nuvra-test");
    LogCapture log;
    // The second row has an empty slot, which yields no address. The third holds 20 bytes, no
    // multiple of 16, so it is kept without addresses. The fourth has port 0 and the fifth lacks
    // its last text; both are dropped, which leaves three rows and two lines about malformed data.
    host->HandlePacket(TablePacket({ReplyRow(Slots({"10.0.0.7", "192.168.1.20"}), 25000),
                                    ReplyRow(Slots({"10.0.0.8", ""}), 25001), ReplyRow(std::string(20, 'x'), 25002),
                                    ReplyRow(Slots({"10.0.0.9"}), 0), ReplyRow(Slots({"10.0.0.9"}), 25003, false)}));
    EXPECT_EQ(Heard(host, "OnMasterServerEvent", kMasterServerHostListReceived), 1);
    const std::vector<HostData>& list = host->GetHostList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].ip, (std::vector<std::string>{"10.0.0.7", "192.168.1.20"}));
    EXPECT_EQ(list[0].gameName, "Arena");
    EXPECT_EQ(list[0].connectedPlayers, 2);
    EXPECT_EQ(list[0].playerLimit, 8);
    EXPECT_TRUE(list[0].passwordProtected);
    EXPECT_EQ(list[0].useNat, 1);
    EXPECT_EQ(list[0].comment, "hi");
    EXPECT_EQ(list[0].guid, "g");
    EXPECT_EQ(list[1].ip, (std::vector<std::string>{"10.0.0.8"}));
    EXPECT_TRUE(list[2].ip.empty());
    EXPECT_EQ(list[2].port, 25002);
    EXPECT_EQ(CountExact(log, "Malformed data inside IP information packet. Size was 20.000000"), 1);
    EXPECT_EQ(CountExact(log, "Received malformed data in the host list from the master server\n"), 2);

    // A table cut short decodes to nothing: the list is emptied and still reported.
    NetworkPacket cut = TablePacket({ReplyRow(Slots({"10.0.0.7"}), 25000)});
    // The whole table would give one good row, so the empty list comes from the three missing
    // bytes.
    cut.data.resize(cut.data.size() - 3);
    host->HandlePacket(cut);
    EXPECT_TRUE(host->GetHostList().empty());
    EXPECT_EQ(Heard(host, "OnMasterServerEvent", kMasterServerHostListReceived), 2);
}

TEST_F(MasterServerInterfaceTest, RepliesOfTheMasterServerAreBoundedByTheirLength)
{
    host.Select();
    host.side->SetDebugLevel(1);
    // A text message holds its length in four bytes, high byte first, before the text. A length of
    // 2 with two bytes following is printed, 9 with the same two bytes is dropped, and 0 prints
    // nothing. The row identifier and redirect messages are too short for their fields.
    const struct
    {
        std::vector<uint8_t> data;
        const char* line; // the one line expected, empty for none
    } cases[] = {
        {{202, 0, 0, 0, 0}, ""},
        {{202, 0, 0, 0, 2, 'h', 'i'}, "Message from master server: hi"},
        {{202, 0, 0, 0, 9, 'h', 'i'}, "Dropped a malformed text message from 127.0.0.1:1"},
        {{200, 0, 0}, "Dropped a malformed row identifier message from 127.0.0.1:1"},
        {{201, 1, 2, 3}, "Dropped a malformed redirect message from 127.0.0.1:1"},
        {{79}, "Unkown game type"},
        {{80}, "Incorrect master server password"},
        {{22}, "Temporarily banned from the master server"},
        {{99}, "Unknown message from master server (127.0.0.1:1) 99"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        LogCapture log;
        NetworkPacket packet;
        // A made-up sender: the lines must name the address the packet carries, whatever master
        // server is set.
        packet.sender.SetHost("127.0.0.1");
        packet.sender.port = 1;
        packet.data = c.data;
        host->HandlePacket(packet);
        // The count is checked as well as the text, so a reply that logs a second line fails too.
        if (*c.line == '\0')
            EXPECT_TRUE(log.Messages().empty());
        else
        {
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_EQ(log.Messages()[0].text, c.line);
        }
    }
    // Holds after all the cases, so the row identifier message that was cut short has not set an
    // identifier from its two bytes.
    EXPECT_EQ(host->GetRowIdentifier(), -1);
    host.side->SetDebugLevel(0);
}
} // namespace
