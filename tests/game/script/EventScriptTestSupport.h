// Fixtures of the event-script tests: scripts written as DataTable01 files by the event-script
// table writer, loaded by the table parser into the data manager; calls given directly for the
// tables' own tests; a connected client with the script hooks recorded.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/tables/TextTable.h"
#include "game/script/EventScriptRun.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/tables/EventScriptTableWriter.h"

#include "platform/runtime/System/String.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ScriptTest
{
constexpr int32_t kAbsent = 2147483647;
// Short for an absent argument in tables of calls.
constexpr int32_t A = kAbsent;
using Step = EventScriptSpec::Step;
using Call = EventScriptSpec::Call;
using ScriptSpec = EventScriptSpec;

inline void StoreScripts(const std::vector<ScriptSpec>& scripts)
{
    DataMgr::get_Instance()->StoreEventScriptRows(
        TableParser::LoadDataTable01(NetTest::ManagedBytes(WriteEventScriptTable(scripts))));
}

// The display texts of the script tests, stored whole (a store replaces the table).
inline void StoreTexts()
{
    const std::pair<uint32_t, const char*> texts[] = {{501, "Look out"}, {502, "Hello"}, {511, "Over here"}};
    auto* rows = System::ArrayOf<TextTable>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
    DataMgr::get_Instance()->StoreTextTable(rows);
}

// A staged step as "target kind/id, second id, duration, (vector A), motion, command, chain,
// extra 0, extra 6".
inline std::string DescribeStep(const MapSequenceStepEntry& s)
{
    return std::to_string(s.value10) + "/" + std::to_string(s.value1) + " " + std::to_string(s.value2) + " " +
           std::to_string(s.value3) + " (" + std::to_string(s.value4) + "," + std::to_string(s.value5) + "," +
           std::to_string(s.value6) + ") m" + std::to_string(s.value12) + " c" + std::to_string(s.value13) + " ch" +
           std::to_string(s.value14) + " " + std::to_string(s.values->At(0)) + "," + std::to_string(s.values->At(6));
}

inline System::ArrayOf<EventScriptCallEntry>* Calls(const std::vector<Call>& calls)
{
    auto* array = System::ArrayOf<EventScriptCallEntry>::New(static_cast<int32_t>(calls.size()));
    for (int32_t i = 0; i < array->GetLength(); ++i)
    {
        array->At(i).Init(0);
        for (size_t v = 0; v < calls[static_cast<size_t>(i)].size(); ++v)
            array->At(i).values->At(static_cast<int32_t>(v)) = calls[static_cast<size_t>(i)][v];
    }
    return array;
}

inline EventScriptStepEntry StepOf(uint8_t first, uint8_t last)
{
    EventScriptStepEntry step;
    step.Reset();
    step.firstCondition = first;
    step.lastCondition = last;
    return step;
}
} // namespace ScriptTest

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

namespace ScriptTest
{
// The hub codes the manager posted and the battle's busy flag the scripts see.
inline std::vector<int32_t>& HubCodes()
{
    static std::vector<int32_t> codes;
    return codes;
}
inline bool& BattleBusy()
{
    static bool busy = false;
    return busy;
}

// A connected client, a fresh script manager and player, the hooks recorded.
class ScriptFixture : public ApiTest
{
protected:
    ScriptFixture()
    {
        saved = EventScriptHost::Get();
        EventScriptHost host = saved;
        host.notifyHub = [](int32_t code) { HubCodes().push_back(code); };
        host.isBattleBusy = [] { return BattleBusy(); };
        EventScriptHost::Install(host);
        HubCodes().clear();
        BattleBusy() = false;
        // The player stands in an entered scene, so the scripts' gate is open.
        SceneMgr::get_Instance()->SetSceneReady(true);
        PlayerDataMgr::DestroyInstance();
        EventScriptMgr::DestroyInstance();
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~ScriptFixture() override
    {
        NetClient::Close();
        server.Stop();
        EventScriptMgr::DestroyInstance();
        EventScriptHost::Install(saved);
    }

    static EventScriptMgr* Scripts() { return EventScriptMgr::get_Instance(); }
    // The guide is done once flag 1996 is set: slot 5 then refuses to chain.
    static void SetGuideDone(bool done)
    {
        PlayerDataMgr::get_Instance()->SetFlagByte(1995 / 8, done ? uint8_t(1u << (1995 % 8)) : uint8_t(0));
    }

    // The next frame the client sent, as (group, subtype, body).
    LoopbackGameServer::ReceivedFrame NextFrame()
    {
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(LoopbackGameServer::ReceivedFrame{});
    }
    // No frame arrives: the connection is marked by a keep-alive that is answered.
    void ExpectNoFrameBeforeMark()
    {
        NetClient::SetStateFlag(0);
        const size_t before = server.ReceivedBytes().size();
        ASSERT_TRUE(server.SendFrame(1, 51, {9, 0, 0, 0}));
        EXPECT_TRUE(NetTest::PumpUntil([&] { return server.ReceivedBytes().size() > before; }));
        LoopbackGameServer::ReceivedFrame frame = NextFrame();
        EXPECT_EQ(frame.group, 1) << "group " << int(frame.group) << "/" << int(frame.subtype);
        EXPECT_EQ(frame.subtype, 51);
    }

    // The server sends the message; a keep-alive after it, answered once the message was
    // dispatched, is read back.
    void Dispatch(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body)
    {
        NetClient::SetStateFlag(0);
        ASSERT_TRUE(server.SendFrame(group, subtype, body));
        const size_t before = server.ReceivedBytes().size();
        ASSERT_TRUE(server.SendFrame(1, 51, {1, 0, 0, 0}));
        EXPECT_TRUE(NetTest::PumpUntil([&] { return server.ReceivedBytes().size() > before; }));
        LoopbackGameServer::ReceivedFrame frame = NextFrame();
        EXPECT_EQ(frame.group, 1) << "group " << int(frame.group) << "/" << int(frame.subtype);
        EXPECT_EQ(frame.subtype, 51);
    }

    LoopbackGameServer server;
    EventScriptHost saved;
};

inline std::vector<uint8_t> EndBody(int32_t id, uint8_t flag)
{
    FrameWriter w;
    w.PutInt32(id).PutByte(flag);
    return w.Body();
}
} // namespace ScriptTest

// Plays a show's 0.1 s filler all but its last moment, so that the next update reaches the show's
// first step and its motions start with that update's time (as a show started on that update would).
inline void PlayShowFiller()
{
    DG::Tweening::DOTween::ManualUpdate(0.0999f);
}
