// The chat tests' fixture: the loopback game server connected, the scene ready, the player 1000
// at level 20, texts answered as "t<id>", tips recorded as "<style>:<text>", and body builders of
// chat lines written with the frame writer.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/support/MemoryPrefsStore.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/PlayerPrefsStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Each test starts from fresh chat, player and scene managers and a live loopback connection. What
// the client sends is read back from the server with NextSent, what it shows gathers in Tips, and
// incoming lines enter either as frames through Deliver or directly as MakeLine records.
class ChatTest : public ApiTest
{
protected:
    static constexpr uint32_t kOwnId = 1000;
    // An OLE automation date: the whole part counts days and .5 is noon. Adding 1 therefore moves
    // a line by a day; one second is 1.0 / 86400.0.
    static constexpr double kNoon = 46000.5;

    ChatTest()
    {
        ::PlayerPrefs::SetStore(&prefs);
        ChatMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        NetClient::Init();
        // A constructor cannot use the ASSERT macros, so a failed start or connection is recorded
        // here and the test body still runs.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        TextUtil::SetTextSource(&texts);
        // The list is static and outlives the fixture, so tips of an earlier test would otherwise
        // remain in it.
        Tips().clear();
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            Tips().push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
        });
        SetClock(kNoon);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetPlayerId(static_cast<int32_t>(kOwnId));
        player->SetName(System::String::NewUtf8("Ayla"));
        player->SetMainLevel(20);
        player->SetFlag(1996, true);
        SceneMgr::get_Instance()->SetSceneReady(true);
    }
    ~ChatTest() override
    {
        // The client closes before its server stops. The text source and the prefs store are
        // members of this fixture, destroyed after this body, so their global pointers must be
        // withdrawn here.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        ChatMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        ::PlayerPrefs::SetStore(nullptr);
    }

    static std::vector<std::string>& Tips()
    {
        static std::vector<std::string> s_Tips;
        return s_Tips;
    }
    static void SetClock(double oaDate) { DataMgr::get_Instance()->SetServerTime(oaDate); }

    // The fields carry no labels on the wire, so their order and widths must match what the client
    // reads.
    static std::vector<uint8_t> Summary(int32_t id, const std::u16string& name, bool flag = false)
    {
        FrameWriter w;
        w.PutInt32(id).PutFixedText(name, 16).PutBytes(std::vector<uint8_t>(9, 0)).PutFixedText(u"", 16);
        w.PutUInt32(0).PutByte(0).PutByte(0).PutBool(flag).PutUInt16(0);
        return w.Body();
    }
    // A public line (one sender) or, on wire channel 4, a private one (sender, receiver).
    static std::vector<uint8_t> Line(uint8_t wire, int32_t from, const std::u16string& text, int32_t to = kOwnId,
                                     uint8_t kind = 1)
    {
        FrameWriter w;
        // The name takes only the last digit of the id: 7 gives "P7", 1000 gives "P0". MakeLine
        // uses the whole id instead.
        w.PutByte(wire).PutBytes(Summary(from, u"P" + std::u16string(1, char16_t(u'0' + from % 10))));
        // On other wire channels the receiver argument is ignored.
        if (wire == 4)
            w.PutBytes(Summary(to, u"R"));
        // For a voice line (kind 2) the caller appends the key and the length after this body.
        w.PutByte(kind).PutText(text);
        return w.Body();
    }
    // A stored line as the handlers build it; the sender's summary is named "P<id>".
    static ChatMessage MakeLine(uint8_t channel, uint32_t from, uint32_t to, const char* text, double at)
    {
        ChatMessage message = ChatMessage::Empty();
        message.channel = channel;
        message.senderId = from;
        message.receiverId = to;
        message.sender.Clear();
        message.sender.id = static_cast<int32_t>(from);
        message.sender.name = System::String::NewUtf8(("P" + std::to_string(from)).c_str());
        message.kind = 1;
        message.text = System::String::NewUtf8(text);
        message.receivedAt = System::DateTime::FromOADate(at);
        return message;
    }
    // Delivers one group-8 frame and runs frames until the client dispatched it.
    void Deliver(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        // A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(server.SendFrame(8, subtype, body));
        // Header and body must both have arrived before the pumps run, or they could meet half a
        // frame.
        ASSERT_TRUE(NetTest::WaitForAvailable(static_cast<int32_t>(body.size() + FrameWriter::kHeaderSize)));
        NetTest::PumpOnce();
        NetTest::PumpOnce();
    }

    // Takes one frame off the server as "group/subtype: hex bytes", or "none", so a second call
    // looks at the next frame.
    std::string NextSent() { return NetTest::NextSentFrame(server); }
    static std::string Shown(System::String* text) { return System::String::ToUtf8(text); }
    static ChatMgr* Chat() { return ChatMgr::get_Instance(); }

    MemoryPrefsStore prefs;
    LoopbackGameServer server;
    EchoTextSource texts{"t"};
};
