// A script observed by a network view sends and applies its own state through
// "OnSerializeNetworkView" and the managed BitStream: the initial state and later changes reach the
// client's script with the message information, unchanged values send nothing in mode 1, and a
// stream kept past the call does nothing.
#include "engine/modules/network/NetworkBindings.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/api/web/BitStream.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class CounterStateScript : public NuvraEngine::MonoBehaviour
{
public:
    int32_t count = 0;
    NuvraEngine::Vector3 where{0, 0, 0};
    bool flag = false;
    int32_t heardFrom = -9;
    double heardAt = -9.0;
    int32_t calls = 0;
    NuvraEngine::BitStream* kept = nullptr;

    void OnSerializeNetworkView(NuvraEngine::BitStream* stream, NuvraEngine::NetworkMessageInfo info)
    {
        ++calls;
        stream->Serialize(count);
        stream->Serialize(where, 0.01f);
        stream->Serialize(flag);
        if (stream->get_isReading())
        {
            heardFrom = info.m_Sender.index;
            heardAt = info.m_TimeStamp;
        }
        kept = stream;
    }
    static void RegisterClass(Runtime::ClassBuilder<CounterStateScript>& builder)
    {
        builder.Method<&CounterStateScript::OnSerializeNetworkView>("OnSerializeNetworkView");
    }
};

class NetworkScriptStateTest : public testing::Test
{
protected:
    NetworkScriptStateTest()
    {
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        RegisterNetworkInternalCalls();
    }
    ~NetworkScriptStateTest() override
    {
        Nuvra::SetNetworkRPCInvoker(Nuvra::NetworkRPCInvoker{});
        SetScriptingManager(nullptr);
    }

    // A mode-1 scene view on the side that observes a state script of its game object.
    CounterStateScript& MakeScripted(NetSide& side)
    {
        Nuvra::NetworkView& view = side.MakeView("Scripted", 1, NetworkViewID::Scene(3));
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->AssignScriptForClass(const_cast<ScriptingClassPtr>(Runtime::ClassOf<CounterStateScript>()));
        view.GetGameObject().AddComponentInternal(*behaviour);
        view.SetObserved(behaviour->GetInstanceID());
        return *static_cast<CounterStateScript*>(behaviour->GetInstance());
    }

    ScriptingManager m_Scripting;
    NetSide server;
    NetSide client;
};

TEST_F(NetworkScriptStateTest, AScriptsStateTravelsThroughItsSerializeMethod)
{
    CounterStateScript& sent = MakeScripted(server);
    CounterStateScript& mirror = MakeScripted(client);
    sent.count = 5;
    sent.where = NuvraEngine::Vector3{1, 2, 3};
    sent.flag = true;
    server.Select();
    ASSERT_TRUE(server->InitializeServer(2, 0, "127.0.0.1"));
    client.Select();
    ASSERT_EQ(client->ConnectToAddress("127.0.0.1", server->GetOwnPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return mirror.count == 5; }));
    EXPECT_EQ(mirror.where.y, 2.0f);
    EXPECT_TRUE(mirror.flag);
    EXPECT_EQ(mirror.heardFrom, 0) << "the server's player";
    EXPECT_GT(mirror.heardAt, 0.0);

    {
        // Within the script's own epsilon nothing is sent.
        LogCapture log;
        server->SetDebugLevel(2);
        sent.where.x = 1.001f;
        PumpRounds({&server, &client}, 40);
        EXPECT_EQ(CountPrefix(log, "Sending generic state update"), 0);
        EXPECT_EQ(mirror.where.x, 1.0f);
        server->SetDebugLevel(0);
    }
    sent.count = 6;
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return mirror.count == 6; }));

    // The stream outlives the call but no longer reaches a packer.
    ASSERT_NE(sent.kept, nullptr);
    EXPECT_EQ(sent.kept->GetNativePtr(), nullptr);
    int32_t untouched = 77;
    sent.kept->Serialize(untouched);
    EXPECT_EQ(untouched, 77);
    EXPECT_FALSE(sent.kept->get_isReading());
    EXPECT_FALSE(sent.kept->get_isWriting());

    // A script of an inactive game object is not asked.
    const int32_t before = sent.calls;
    sent.count = 7;
    server.Select();
    server->FindView(NetworkViewID::Scene(3))->GetGameObject().SetActive(false);
    PumpRounds({&server, &client}, 20);
    EXPECT_EQ(sent.calls, before);
}
} // namespace

void RegisterNetworkStateTestScripts()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("NetworkTests.dll");
    Runtime::RegisterClass<CounterStateScript, NuvraEngine::MonoBehaviour>(tests, "NetworkTests", "CounterStateScript");
}
