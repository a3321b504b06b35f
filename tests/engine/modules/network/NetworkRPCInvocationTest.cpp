// Arriving calls run on scripts: the first script in component order with an "RPC" method of the
// name runs it, one whose parameters do not decode lets the next try, a method without the mark
// stops the search, and a game object without such a method logs it. The server's check of a
// client's call uses the same search.
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "engine/modules/network/NetworkRPCInvocation.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkClock.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/modules/network/LocalAddress.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tools/network/NetworkFixtures.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The scripts' shared record: each method that runs adds its name and decoded values as one line
// of text. It is static, so the fixture's constructor clears it, and tests clear it again between
// steps.
std::vector<std::string>& Ran()
{
    static std::vector<std::string> ran;
    return ran;
}

// "Hello" takes two ints here: a call with one int does not decode.
class TwoIntScript : public NuvraEngine::MonoBehaviour
{
public:
    void Hello(int32_t a, int32_t b) { Ran().push_back("TwoInt " + std::to_string(a) + " " + std::to_string(b)); }
    static void RegisterClass(Runtime::ClassBuilder<TwoIntScript>& builder)
    {
        // The attribute is the mark the search looks for. The name given here is the one a call
        // must use.
        builder.Method<&TwoIntScript::Hello>("Hello").Attribute(Runtime::New<NuvraEngine::RPC>());
    }
};

class GreetingScript : public NuvraEngine::MonoBehaviour
{
public:
    // The parameters decode in this order, and Greeting() writes its five values to match. The
    // scale is recorded times ten as an integer, so 1.5 appears as 15 and no float formatting is
    // involved.
    void Hello(int32_t value, bool flag, float scale, System::String* text, NuvraEngine::NetworkPlayer player)
    {
        Ran().push_back("Greeting " + std::to_string(value) + " " + (flag ? "true" : "false") + " " +
                        std::to_string(int(scale * 10)) + " " + System::String::ToUtf8(text) + " " +
                        std::to_string(player.index));
    }
    void Secret(int32_t) { Ran().push_back("Secret"); }
    // The message information takes no bits: the view ID after it is the call's first value.
    void Where(NuvraEngine::NetworkMessageInfo info, NuvraEngine::NetworkViewID id)
    {
        // The time is held in seconds and recorded in milliseconds: a call stamped 2500 gives 2.5
        // here and 2500 in the text.
        Ran().push_back("Where " + std::to_string(int(info.m_TimeStamp * 1000)) + " " +
                        std::to_string(info.m_Sender.index) + " " + std::to_string(info.m_ViewID.m_ID) + " " +
                        std::to_string(id.m_ID));
    }
    static void RegisterClass(Runtime::ClassBuilder<GreetingScript>& builder)
    {
        builder.Method<&GreetingScript::Hello>("Hello").Attribute(Runtime::New<NuvraEngine::RPC>());
        builder.Method<&GreetingScript::Where>("Where").Attribute(Runtime::New<NuvraEngine::RPC>());
        // Registered without the attribute, so the search finds the method but may not run it.
        // That differs from a name no script has.
        builder.Method<&GreetingScript::Secret>("Secret");
    }
};

// Records the message information "OnNetworkInstantiate" receives.
class SpawnScript : public NuvraEngine::MonoBehaviour
{
public:
    void OnNetworkInstantiate(NuvraEngine::NetworkMessageInfo info)
    {
        // The time depends on the clock, so only its being positive is recorded: 1 if it is, 0 if
        // not.
        Ran().push_back("Spawned " + std::to_string(info.m_Sender.index) + " " +
                        std::to_string(info.m_TimeStamp > 0.0) + " " + std::to_string(info.m_ViewID.m_ID));
    }
    static void RegisterClass(Runtime::ClassBuilder<SpawnScript>& builder)
    {
        // Needs no attribute, because the manager calls it by its fixed name on instantiation and
        // not as an arriving call.
        builder.Method<&SpawnScript::OnNetworkInstantiate>("OnNetworkInstantiate");
    }
};

// Arrays of the element types a call carries, and one it does not (64-bit integers).
class ArrayScript : public NuvraEngine::MonoBehaviour
{
public:
    // Takes one array of each kind that a call carries. Of each point only x and z are recorded,
    // and the loops expect all four arrays to be present.
    void Values(System::ArrayOf<float>* values, System::ArrayOf<NuvraEngine::Vector3>* points,
                System::ArrayOf<System::String*>* names, System::ArrayOf<bool>* flags)
    {
        std::string text = "Values";
        for (float value : *values)
            text += " " + std::to_string(int(value * 10));
        for (const NuvraEngine::Vector3& point : *points)
            text += " (" + std::to_string(int(point.x)) + "," + std::to_string(int(point.z)) + ")";
        // Each name adds a space before its text, so an empty string still shows up, as two spaces
        // in a row.
        for (System::String* name : *names)
            text += " " + System::String::ToUtf8(name);
        for (bool flag : *flags)
            text += flag ? " T" : " F";
        Ran().push_back(text);
    }
    // Marked like Values, so a refusal can only come from the element type and not from a missing
    // attribute.
    void Wide(System::ArrayOf<int64_t>*) { Ran().push_back("Wide"); }
    static void RegisterClass(Runtime::ClassBuilder<ArrayScript>& builder)
    {
        builder.Method<&ArrayScript::Values>("Values").Attribute(Runtime::New<NuvraEngine::RPC>());
        builder.Method<&ArrayScript::Wide>("Wide").Attribute(Runtime::New<NuvraEngine::RPC>());
    }
};

class NetworkRPCInvocationTest : public testing::Test
{
protected:
    // The scripting manager is made current before its common table is filled. The members already
    // exist when this body runs.
    NetworkRPCInvocationTest()
    {
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        Ran().clear();
    }
    // Clears the global pointer before m_Scripting, which it points to, is destroyed.
    ~NetworkRPCInvocationTest() override { SetScriptingManager(nullptr); }

    // The order of these calls on one object is the component order that the search follows. The
    // class is assigned directly, without a script asset, and the test of a missing script builds
    // on that.
    Nuvra::MonoBehaviour& AddScript(Nuvra::GameObject& gameObject, ScriptingClassPtr klass)
    {
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->AssignScriptForClass(klass);
        gameObject.AddComponentInternal(*behaviour);
        return *behaviour;
    }
    // The values are packed bit by bit: the integer takes bits 0 to 31, the flag bit 32, and the
    // float starts at bit 33. A reader expecting other types gets shifted bits, not an error, as
    // long as enough bits remain.
    static NetworkBitStream Greeting()
    {
        NetworkBitStream stream;
        stream.WriteInt32(7);
        stream.WriteBit(true);
        stream.WriteFloat(1.5f);
        stream.WriteString("hi");
        stream.WriteInt32(3);
        return stream;
    }
    // The stream is taken by value, so reading moves the position of a copy and the caller's
    // stream can be used again. The sender is empty and the time is 0.
    void Invoke(Nuvra::NetworkView& view, const char* name, NetworkBitStream stream)
    {
        InvokeRPCOnScripts(view.GetGameObject(), name, stream, SystemAddress{}, view.GetViewID(), 0, &view);
    }

    // The same as Invoke, but with a time of 2500 ms for the script to record.
    void InvokeWhere(Nuvra::NetworkView& view, NetworkBitStream stream)
    {
        InvokeRPCOnScripts(view.GetGameObject(), "Where", stream, SystemAddress{}, view.GetViewID(), 2500, &view);
    }

    // Declared before m_Side, so it is destroyed after it.
    ScriptingManager m_Scripting;
    NetSide m_Side;
};

TEST_F(NetworkRPCInvocationTest, TheFirstScriptWhoseParametersDecodeRunsTheCall)
{
    Nuvra::NetworkView& view = m_Side.MakeView("Board", 0, NetworkViewID::Scene(1));
    AddScript(view.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<TwoIntScript>()));
    AddScript(view.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<GreetingScript>()));
    LogCapture log;
    Invoke(view, "Hello", Greeting());
    // The first script's two ints read 7 and the next 32 bits; it runs and the search ends.
    ASSERT_EQ(Ran().size(), 1u);
    // Only the start is compared. The second integer is made of the flag and the first 31 bits of
    // the float, so its value says nothing useful.
    EXPECT_EQ(Ran()[0].rfind("TwoInt 7 ", 0), 0u);

    // A stream too short for the first script's ints lets the next script try, which fails too.
    Ran().clear();
    NetworkBitStream one;
    // 32 bits are enough for the first parameter of either script and leave nothing for the
    // second, so both fail and both are logged.
    one.WriteInt32(5);
    Invoke(view, "Hello", one);
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(CountPrefix(log, "Failed to invoke arriving RPC method because the parameters didn't match the "
                               "function declaration. 'Hello' of 'TwoIntScript'."),
              1);
    EXPECT_EQ(CountPrefix(log, "Failed to invoke arriving RPC method because the parameters didn't match the "
                               "function declaration. 'Hello' of 'GreetingScript'."),
              1);
}

// The scripts are added in the opposite order to the test above, so the one whose parameters fit
// the stream now comes first and the two integers are not tried.
TEST_F(NetworkRPCInvocationTest, ArgumentsDecodeByTheirTypesAndAnUnmarkedMethodStopsTheSearch)
{
    Nuvra::NetworkView& view = m_Side.MakeView("Board", 0, NetworkViewID::Scene(1));
    AddScript(view.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<GreetingScript>()));
    AddScript(view.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<TwoIntScript>()));
    Invoke(view, "Hello", Greeting());
    ASSERT_EQ(Ran().size(), 1u);
    EXPECT_EQ(Ran()[0], "Greeting 7 true 15 hi 3");
    EXPECT_TRUE(HasRPCMethod(view.GetGameObject(), "Hello", &view));

    LogCapture log;
    Ran().clear();
    Invoke(view, "Secret", Greeting());
    EXPECT_TRUE(Ran().empty());
    EXPECT_FALSE(HasRPCMethod(view.GetGameObject(), "Secret", &view));
    // Two lines, because the search runs twice: once for the call and once for HasRPCMethod, and
    // each logs the missing attribute.
    EXPECT_EQ(CountPrefix(log, "RPC call failed because the function 'Secret' in 'GreetingScript' does not have the "
                               "RPC attribute."),
              2);
    NetworkBitStream where;
    // One ID is all the stream holds. If the message information took bits from it, the ID after
    // it could not be read.
    NetworkViewID::Allocated(77).Write(where);
    Ran().clear();
    InvokeWhere(view, where);
    // In order: the time in milliseconds, -1 for a sender that is no known player, 1 for the scene
    // ID of the view called, and 77 read from the stream.
    EXPECT_EQ(Ran(), (std::vector<std::string>{"Where 2500 -1 1 77"}));

    Invoke(view, "Missing", Greeting());
    EXPECT_EQ(CountExact(log, "RPC call failed because the function 'Missing' does not exist in any script attached "
                              "to'Board'"),
              1);
    // Comes after the count above, so the one line counted there belongs to the call alone.
    EXPECT_FALSE(HasRPCMethod(view.GetGameObject(), "Missing", &view));
}
TEST_F(NetworkRPCInvocationTest, ArraysCarryACountAndTheSendersElementBytes)
{
    Nuvra::NetworkView& view = m_Side.MakeView("Board", 0, NetworkViewID::Scene(1));
    AddScript(view.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<ArrayScript>()));
    const float floats[3] = {1.5f, 2.0f, -0.5f};
    const float point[3] = {4.0f, 0.0f, 6.0f};
    const bool flags[2] = {true, false};
    NetworkBitStream values;
    values.WriteInt32(3);
    values.WriteBytes(reinterpret_cast<const uint8_t*>(floats), sizeof(floats));
    EXPECT_EQ(values.GetBitsUsed(), 32u + 96u) << "three floats: the count, then 12 raw bytes";
    values.WriteInt32(1);
    values.WriteBytes(reinterpret_cast<const uint8_t*>(point), sizeof(point));
    // Strings follow their count one by one, each written as a string, while the floats, points
    // and flags are copied as raw bytes.
    values.WriteInt32(2);
    values.WriteString("ab");
    values.WriteString("");
    values.WriteInt32(2);
    // In an array each flag takes a whole bool from memory; a single flag, as in Greeting(), takes
    // one bit.
    values.WriteBytes(reinterpret_cast<const uint8_t*>(flags), sizeof(flags));
    Invoke(view, "Values", values);
    // The floats 1.5, 2.0 and -0.5 give 15, 20 and -5, the point gives (4,6), and the empty name
    // leaves the double space before T.
    EXPECT_EQ(Ran(), (std::vector<std::string>{"Values 15 20 -5 (4,6) ab  T F"}));

    // A count past what the call holds, a negative count and an element type no call carries do
    // not match (and nothing is made for the count).
    struct Case
    {
        const char* method;
        int32_t count;
    };
    // Eight bytes follow each count. That is far too few for 0x7FFFFFFF floats, but exactly one
    // 64-bit integer, so Wide fails by its type and not for lack of data.
    for (const Case& c : {Case{"Values", 0x7FFFFFFF}, Case{"Values", -1}, Case{"Wide", 1}})
    {
        SCOPED_TRACE(c.method);
        LogCapture log;
        Ran().clear();
        NetworkBitStream bad;
        bad.WriteInt32(c.count);
        bad.WriteUInt64(0);
        Invoke(view, c.method, bad);
        EXPECT_TRUE(Ran().empty());
        EXPECT_EQ(CountPrefix(log, std::string("Failed to invoke arriving RPC method because the parameters didn't match "
                                               "the function declaration. '") +
                                       c.method + "' of 'ArrayScript'."),
                  1);
    }
}

TEST_F(NetworkRPCInvocationTest, OverLoopbackTheServerRunsAMarkedCallAndRefusesAnUnmarkedOne)
{
    // Installs the real script search as the invoker for the whole process; the last line of the
    // test takes it out again.
    InstallNetworkRPCInvocation();
    NetSide client;
    for (NetSide* side : {&m_Side, &client})
    {
        side->Select();
        (*side)->RegisterRPC("Hello");
        (*side)->RegisterRPC("Secret");
        // The same scene ID on both sides lets a call made on the client's board find the
        // server's.
        Nuvra::NetworkView& board = side->MakeView("Board", 0, NetworkViewID::Scene(1));
        AddScript(board.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<GreetingScript>()));
    }
    m_Side.Select();
    ASSERT_TRUE(m_Side->InitializeServer(2, 0, "127.0.0.1"));
    client.Select();
    ASSERT_EQ(client->ConnectToAddress("127.0.0.1", m_Side->GetOwnPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({&m_Side, &client}, [&] { return client->IsClient(); }));

    LogCapture log;
    client.Select();
    Nuvra::NetworkView& board = *client->FindView(NetworkViewID::Scene(1));
    // Sending succeeds on the client even for the unmarked method, as the refusal is the server's.
    // "Secret" goes first because the wait below ends once "Hello" has run, and by then the
    // refusal must be logged.
    ASSERT_TRUE(board.RPC("Secret", 1, Greeting()));
    ASSERT_TRUE(board.RPC("Hello", 0, Greeting()));
    ASSERT_TRUE(PumpUntil({&m_Side, &client}, [&] { return !Ran().empty(); }));
    // A single entry shows that "Hello" ran on one side only and that "Secret" did not run.
    EXPECT_EQ(Ran(), (std::vector<std::string>{"Greeting 7 true 15 hi 3"}));
    EXPECT_EQ(CountPrefix(log, "RPC 'Secret' from player 1 was refused"), 1);
    Nuvra::SetNetworkRPCInvoker(Nuvra::NetworkRPCInvoker{});
}
TEST_F(NetworkRPCInvocationTest, InstantiatedScriptsHearOnNetworkInstantiateAndAMissingScriptIsLogged)
{
    // A hierarchy's scripts, depth first, with the sender's player and the remote time.
    Nuvra::NetworkView& root = m_Side.MakeView("Spawner", 0, NetworkViewID{});
    Nuvra::NetworkView& child = m_Side.MakeView("Part", 0, NetworkViewID{});
    // The call below names only the root, so the part's script is reached through this parent
    // link.
    TransformOf(child).SetParent(&TransformOf(root));
    AddScript(root.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<SpawnScript>()));
    AddScript(child.GetGameObject(), const_cast<ScriptingClassPtr>(Runtime::ClassOf<SpawnScript>()));
    m_Side->CallOnNetworkInstantiate(TransformOf(root), 2500, SystemAddress{});
    // One line for the root and one for the part: no known player as sender, a positive time, and
    // view ID 0, since both views were made without an ID.
    EXPECT_EQ(Ran(), (std::vector<std::string>{"Spawned -1 1 0", "Spawned -1 1 0"}));

    // Over loopback the clone of a prefab whose behaviour has no script asset: the server logs it.
    NetSide client;
    const uint32_t guid[4] = {5, 6, 7, 8};
    // The call names the prefab by this GUID, so both sides must map it to the same object.
    for (NetSide* side : {&m_Side, &client})
        (*side)->SetPrefab(guid, root.GetGameObject().GetInstanceID());
    m_Side.Select();
    ASSERT_TRUE(m_Side->InitializeServer(2, 0, "127.0.0.1"));
    client.Select();
    ASSERT_EQ(client->ConnectToAddress("127.0.0.1", m_Side->GetOwnPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({&m_Side, &client}, [&] { return client->IsClient(); }));
    LogCapture log;
    // Two IDs, one for each view in the prefab: the root and its part.
    const NetworkBitStream parameters = netfixtures::InstantiateParameters(
        0, guid, 255, Vector3f(1, 0, 0), Quaternionf(0, 0, 0, 1), {client->AllocateViewID(), client->AllocateViewID()});
    client.Select();
    ASSERT_TRUE(client->GetPeer().CallRemote("__RPCNetworkInstantiate", parameters, client->GetServerAddress(), true));
    ASSERT_TRUE(PumpUntil({&m_Side, &client}, [&] {
        return CountPrefix(log, "Network instantiated object, Spawner, has a missing script component attached") == 1;
    }));
}

TEST_F(NetworkRPCInvocationTest, QueuedPingsRunOneAtATimeOnThePingThread)
{
    // The pings are reference counted: the test gives up its hold with Release and does not delete
    // them.
    PingTime* first = new PingTime("127.0.0.1");
    PingTime* second = new PingTime("127.0.0.1");
    m_Side->QueuePing(*first);
    m_Side->QueuePing(*second);
    // Nothing has been pumped since the two were queued, so both still count.
    EXPECT_EQ(m_Side->GetQueuedPingCount(), 2u);
    // The second starts once the first has finished (an ICMP reply or its 1-second time-out).
    const uint64_t deadline = GetNetworkTimeMS() + 5000;
    // Run one after the other, two time-outs take about 2 seconds, which the 5-second limit leaves
    // room for. If the queue has not emptied by then, the loop ends and the check below fails
    // instead of the test hanging.
    while (m_Side->GetQueuedPingCount() != 0 && GetNetworkTimeMS() < deadline)
    {
        m_Side.Pump();
        std::this_thread::yield();
    }
    EXPECT_EQ(m_Side->GetQueuedPingCount(), 0u);
    // Each answers a time or stops on the socket error (unprivileged ICMP may be refused).
    first->Release();
    second->Release();
}
} // namespace

// Registered by the test main while the metadata registry is open.
void RegisterNetworkTestScripts()
{
    // The tests look these classes up with ClassOf, so this must have run before the first of
    // them. The class names given here are the ones the expected log lines quote, such as
    // 'TwoIntScript'.
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("NetworkTests.dll");
    Runtime::RegisterClass<TwoIntScript, NuvraEngine::MonoBehaviour>(tests, "NetworkTests", "TwoIntScript");
    Runtime::RegisterClass<GreetingScript, NuvraEngine::MonoBehaviour>(tests, "NetworkTests", "GreetingScript");
    Runtime::RegisterClass<SpawnScript, NuvraEngine::MonoBehaviour>(tests, "NetworkTests", "SpawnScript");
    Runtime::RegisterClass<ArrayScript, NuvraEngine::MonoBehaviour>(tests, "NetworkTests", "ArrayScript");
}
