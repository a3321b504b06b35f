// Voice messages: a generated tone becomes the upload of (8, 2) sub 2, the key the server answers
// becomes a voice line of kind 2, and a received line's file comes over the engine's WWW from a
// loopback HTTP server once (the second load reads the cached file); keys that name no file
// fetch nothing; damaged payloads decode to nothing; the chat window's voice button marks a
// line played and plays its file on the line's source, the music paused for its length; against
// the scripted world: the file server's address with the permission, the upload kept under the
// key it answers.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "host/web/WWWConnection.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/scripting/api/web/WWW.h"
#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/net/PacketCodec.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/audio/MusicPlayer.h"
#include "game/features/chat/views/ChatWindow.h"
#include "tests/game/features/audio/AudioTestHost.h"
#include "game/features/audio/VoiceCodec.h"
#include "game/features/chat/VoiceRoutines.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cmath>
#include <filesystem>
#include <thread>

namespace
{
System::ArrayOf<float>* Tone(int32_t samples)
{
    System::ArrayOf<float>* out = System::ArrayOf<float>::New(samples);
    for (int32_t i = 0; i < samples; ++i)
        out->Data()[i] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 440.0 * i / 8000.0));
    return out;
}

class ChatVoiceTest : public ChatTest
{
protected:
    ChatVoiceTest()
    {
        folder = ::testing::TempDir() + "chat-voice-" + std::to_string(::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetDocumentsFolder(folder);
    }
    ~ChatVoiceTest() override { std::filesystem::remove_all(folder); }

    // Steps a routine to its end, waiting out each web request it yields (nested routines are
    // stepped in place).
    static void RunRoutine(System::Collections::IEnumerator* routine)
    {
        std::vector<System::Collections::IEnumerator*> stack{routine};
        for (int guard = 0; guard < 5000 && !stack.empty(); ++guard)
        {
            System::Collections::IEnumerator* top = stack.back();
            if (!top->MoveNext())
            {
                stack.pop_back();
                continue;
            }
            System::Object* current = top->get_Current();
            if (auto* nested = dynamic_cast<System::Collections::IEnumerator*>(current))
                stack.push_back(nested);
            else if (auto* request = dynamic_cast<NuvraEngine::WWW*>(current))
            {
                for (int wait = 0; wait < 400 && !request->get_isDone(); ++wait)
                {
                    PumpWWWConnections();
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
        }
    }

    std::string folder;
};
} // namespace

TEST_F(ChatVoiceTest, ToneUploadKeyLineDownloadAndCachedSecondPlay)
{
    // Two seconds at 8000 Hz: 25 blocks of 640 kept minus one.
    Chat()->AcceptRecording(Tone(16000));
    System::ArrayOf<uint8_t>* payload = Chat()->GetVoiceData();
    ASSERT_NE(payload, nullptr);
    EXPECT_GT(Chat()->GetEncodedLength(), 0);
    // The server answers the upload with the key; the voice line then goes to the current tab
    // (2) under the player's name.
    const std::u16string key = u"abcdefgh_ijklmno_rest";
    FrameWriter w;
    w.PutByte(2).PutText(key);
    server.SetScriptedReply(8, 2, {w.Frame(8, 2)});
    Chat()->SetCurrentTab(2);
    Chat()->UploadVoice();
    auto upload = server.ReadFrame(1000);
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->group, 8);
    EXPECT_EQ(upload->subtype, 2);
    ASSERT_EQ(upload->body.size(), size_t(payload->GetLength()) + 1);
    EXPECT_EQ(upload->body[0], 2);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Shown(Chat()->GetVoiceKey()) == "abcdefgh_ijklmno_rest"; }));
    server.ClearScriptedReplies();
    auto line = server.ReadFrame(1000);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->subtype, 1);
    FrameWriter expected;
    expected.PutByte(2).PutText(u"Ayla").PutByte(2).PutText(u"t220117").PutText(key).PutInt32(payload->GetLength());
    EXPECT_EQ(line->body, expected.Body());
    EXPECT_EQ(Chat()->GetVoiceState(), 0);
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220229"}) << "the permission asked again finds no microphone";

    // Another player's line of kind 2 with that key.
    FrameWriter received;
    received.PutBytes(Line(2, 7, u"t220117", 0, 2)).PutText(key).PutInt32(payload->GetLength());
    Deliver(1, received.Body());
    const ChatMessage voiceLine = Chat()->GetChannelMessage(2, 0);
    EXPECT_EQ(voiceLine.kind, 2);
    EXPECT_EQ(voiceLine.unplayed, 1);
    EXPECT_EQ(Shown(voiceLine.voiceKey), "abcdefgh_ijklmno_rest");

    // The file server: <address>/voice<server>/<0-7>/<9-15>_<sender>.spx.
    LoopbackHttpServer files;
    const std::string path = "/voice0/abcdefgh/ijklmno_7.spx";
    LoopbackHttpServer::Route route;
    route.body.assign(reinterpret_cast<const char*>(payload->Data()), size_t(payload->GetLength()));
    files.Add(path, route);
    // The server named no file server: the settings' default address serves.
    const std::string address = "127.0.0.1:" + std::to_string(files.Port());
    PlayerDataMgr::get_Instance()->SetVoiceAddress(System::String::NewUtf8(address.c_str()));

    for (int play = 0; play < 2; ++play)
    {
        RunRoutine(Chat()->LoadVoice(voiceLine.voiceKey, voiceLine.senderId));
        System::ArrayOf<uint8_t>* loaded = Chat()->GetLoadedVoice();
        ASSERT_NE(loaded, nullptr) << play;
        ASSERT_EQ(loaded->GetLength(), payload->GetLength());
        System::ArrayOf<float>* samples = ChatMgr::DecodeVoice(loaded);
        EXPECT_EQ(samples->GetLength(), 15360) << "the clip has the recording's length";
    }
    EXPECT_EQ(files.Requests().size(), 1u) << "the second play reads the cached file";
    EXPECT_EQ(files.Requests()[0].path, path);
    EXPECT_EQ(Shown(Chat()->GetVoiceBaseAddress()), address);

    Chat()->MarkVoicePlayed(voiceLine, 0);
    EXPECT_EQ(Chat()->GetChannelMessage(2, 0).unplayed, 0);
    EXPECT_EQ(Chat()->GetChannelMessage(0, 0).unplayed, 0);
}

TEST_F(ChatVoiceTest, KeysThatNameNoFileLoadNothing)
{
    const std::pair<const char*, bool> keys[] = {
        {"abcdefgh_ijklmno", true},   {"ABCDEFGH-ijklmno_0123", true}, {"abcdefgh_ijklmn", false},
        {"abcdefgh/../../etc", false}, {"abcdefgh_ijkl.mno", false},   {"", false},
        {"abcdefgh_ijklmno_abcdefgh_ijklmno_abcdefgh_ijklmno_abcdefgh_ijklmn", false},
    };
    for (const auto& [key, usable] : keys)
    {
        System::String* text = System::String::NewUtf8(key);
        EXPECT_EQ(ChatMgr::IsUsableVoiceKey(text), usable) << key;
        EXPECT_EQ(ChatMgr::VoiceFileName(text, 7) != nullptr, usable) << key;
        if (!usable)
        {
            RunRoutine(Chat()->LoadVoice(text, 7));
            EXPECT_EQ(Chat()->GetLoadedVoice(), nullptr) << key;
        }
    }
    EXPECT_EQ(Shown(ChatMgr::VoiceFileName(System::String::NewUtf8("abcdefgh_ijklmno"), 42)), "ijklmno_42.spx");
    EXPECT_EQ(ChatMgr::ReadVoiceFile(nullptr, 1), nullptr);
}

TEST_F(ChatVoiceTest, DamagedPayloadsDecodeToNothingOrSilence)
{
    auto bytes = [](std::initializer_list<uint8_t> list) {
        System::ArrayOf<uint8_t>* out = System::ArrayOf<uint8_t>::New(int32_t(list.size()));
        int32_t i = 0;
        for (uint8_t b : list)
            out->At(i++) = b;
        return out;
    };
    EXPECT_EQ(ChatMgr::DecodeVoice(nullptr)->GetLength(), 0);
    EXPECT_EQ(ChatMgr::DecodeVoice(bytes({1, 2, 3}))->GetLength(), 0);
    // Inflating past 60 s of samples is refused.
    System::ArrayOf<uint8_t>* big = System::ArrayOf<uint8_t>::New(VoiceCodec::kMaxPayloadBytes + 640);
    EXPECT_EQ(ChatMgr::DecodeVoice(PacketCodec::Compress(big, 0, big->GetLength()))->GetLength(), 0);
    // Bytes that are no Speex stream inflate and decode without a fault.
    System::ArrayOf<uint8_t>* junk = System::ArrayOf<uint8_t>::New(1280);
    for (int32_t i = 0; i < junk->GetLength(); ++i)
        junk->At(i) = static_cast<uint8_t>(i * 37 + 11);
    EXPECT_EQ(ChatMgr::DecodeVoice(PacketCodec::Compress(junk, 0, junk->GetLength()))->GetLength(), 1280);
}

TEST_F(ChatVoiceTest, RecordingThatWouldNotFitOneUploadIsCut)
{
    // Noise at full scale: 60 s of samples compress to more than one frame holds.
    System::ArrayOf<float>* noise = System::ArrayOf<float>::New(8000 * 60);
    uint32_t seed = 1;
    for (int32_t i = 0; i < noise->GetLength(); ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        noise->Data()[i] = static_cast<float>(int32_t(seed >> 8) % 2001 - 1000) / 1000.0f;
    }
    Chat()->AcceptRecording(noise);
    ASSERT_NE(Chat()->GetVoiceData(), nullptr);
    EXPECT_LE(Chat()->GetVoiceData()->GetLength(), ChatMgr::kMaxUploadBytes);
    System::ArrayOf<float>* decoded = ChatMgr::DecodeVoice(Chat()->GetVoiceData());
    EXPECT_GT(decoded->GetLength(), 8000 * 10);
    EXPECT_LT(decoded->GetLength(), 8000 * 60);
    EXPECT_EQ(decoded->GetLength() % 640, 0);
    Chat()->UploadVoice();
    auto upload = server.ReadFrame(1000);
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->body.size(), size_t(Chat()->GetVoiceData()->GetLength()) + 1);
}

TEST_F(ChatVoiceTest, VoiceButtonMarksTheLinePlayedAndPlaysItsFileOnTheLinesSource)
{
    AudioTestHost audio;
    audio.Start();
    GameAudioMgr::DestroyInstance();
    MusicPlayer::ResetStatics();
    MusicPlayer* music = MusicPlayer::get_Instance();
    music->Start();

    // A received voice line on channel 2 whose file is already in the persistent folder.
    Chat()->AcceptRecording(Tone(16000));
    System::ArrayOf<uint8_t>* payload = Chat()->GetVoiceData();
    const std::u16string key = u"abcdefgh_ijklmno_rest";
    FrameWriter received;
    received.PutBytes(Line(2, 7, u"t220117", 0, 2)).PutText(key).PutInt32(payload->GetLength());
    Deliver(1, received.Body());
    ASSERT_TRUE(ResPath::WriteBytes(payload, ChatMgr::VoiceFileName(System::String::NewUtf8("abcdefgh_ijklmno_rest"), 7)));

    NuvraEngine::GameObject* root = NewObject("Chat");
    auto* window = root->AddComponent<ChatWindow>();
    window->channelTabs = System::ArrayOf<NuvraEngine::UI::Toggle*>::New(ChatWindow::kTabCount);
    for (int32_t i = 0; i < ChatWindow::kTabCount; ++i)
        window->channelTabs->At(i) = NewObject("Tab", root)->AddComponent<NuvraEngine::UI::Toggle>();
    window->SelectChannelTab(2);
    auto* source = NewObject("Line", root)->AddComponent<NuvraEngine::AudioSource>();

    window->PlayVoiceLine(0, source);
    CoroutineMgr::StopAll();
    EXPECT_EQ(window->playingVoiceSource, source);
    EXPECT_EQ(Chat()->GetChannelMessage(2, 0).unplayed, 0);
    EXPECT_EQ(Chat()->GetChannelMessage(0, 0).unplayed, 0);

    RunRoutine(window->PlayVoiceRoutine(0));
    EXPECT_EQ(Chat()->GetLoadedVoice(), nullptr) << "the play takes the loaded bytes";
    NuvraEngine::AudioClip* clip = source->get_clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->get_samples(), 15360);
    EXPECT_EQ(clip->get_frequency(), 8000);
    EXPECT_TRUE(source->get_isPlaying());
    EXPECT_TRUE(music->IsPauseRequested()) << "the music pauses while the line plays";
    EXPECT_NEAR((music->GetResumeAt().GetTicks() - MusicPlayer::Now().GetTicks()) / 1e7,
                VoiceCodec::EstimateSeconds(payload), 1.0);

    // An index past the tab's lines plays nothing.
    source->Stop();
    RunRoutine(window->PlayVoiceRoutine(5));
    EXPECT_FALSE(source->get_isPlaying());
    NuvraEngine::Object::DestroyImmediate(music->get_CachedGameObject());
    MusicPlayer::ResetStatics();
    GameAudioMgr::DestroyInstance();
}

TEST_F(ChatVoiceTest, ScriptedWorldNamesTheFileServerAndKeepsTheUploadUnderItsKey)
{
    AudioTestHost audio;
    audio.Start();
    LoopbackGameWorld world(server, GameWorldConfig{});
    LoopbackHttpServer files;
    const std::string address = "127.0.0.1:" + std::to_string(files.Port());
    EXPECT_FALSE(world.SetVoiceAddress("10.1.2.3:80")) << "only a file server on this machine";
    EXPECT_FALSE(world.SetVoiceAddress("127.0.0.1/x"));
    ASSERT_TRUE(world.SetVoiceAddress(address));

    Chat()->RequestVoicePermission();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Chat()->GetVoiceState() == 1; }));
    EXPECT_EQ(Shown(Chat()->GetVoiceBaseAddress()), address);

    Chat()->AcceptRecording(Tone(16000));
    System::ArrayOf<uint8_t>* payload = Chat()->GetVoiceData();
    Chat()->SetCurrentTab(2);
    Chat()->UploadVoice();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return !Shown(Chat()->GetVoiceKey()).empty(); }));
    const std::string key = Shown(Chat()->GetVoiceKey());
    EXPECT_EQ(key, "loopback_0000001");
    const std::vector<uint8_t> kept = world.GetVoiceFile(key);
    ASSERT_EQ(kept.size(), size_t(payload->GetLength()));
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), payload->Data()));

    // The player's own line fetched from the file server the world named.
    LoopbackHttpServer::Route route;
    route.body.assign(kept.begin(), kept.end());
    files.Add("/voice0/loopback/0000001_" + std::to_string(kOwnId) + ".spx", route);
    RunRoutine(Chat()->LoadVoice(Chat()->GetVoiceKey(), kOwnId));
    ASSERT_NE(Chat()->GetLoadedVoice(), nullptr);
    EXPECT_EQ(ChatMgr::DecodeVoice(Chat()->GetLoadedVoice())->GetLength(), 15360);
    EXPECT_EQ(files.Requests().size(), 1u);
    // Permission is asked again after the line.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Chat()->GetVoiceState() == 1; }));
    EXPECT_EQ(world.GetLog().back(), "8/2 voice permission: granted");
    // The world sends the line back as channel 2's voice line of its character; a private line
    // it does not.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Chat()->GetChannelCount(2) == 1; }));
    const ChatMessage echoed = Chat()->GetChannelMessage(2, 0);
    EXPECT_EQ(echoed.kind, 2);
    EXPECT_EQ(Shown(echoed.voiceKey), key);
    EXPECT_EQ(echoed.voiceLength, payload->GetLength());
    EXPECT_EQ(echoed.senderId, static_cast<uint32_t>(GameWorldConfig{}.characterId));
    PacketCodec::WriteByte(4);
    PacketCodec::WriteString(System::String::NewUtf8("Brin"));
    PacketCodec::WriteByte(1);
    PacketCodec::WriteString(System::String::NewUtf8("hello"));
    NetClient::Send(8, 1, false);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return world.GetLog().back() == "8/1 line on channel 4 kind 1: refused"; }));
    EXPECT_EQ(Chat()->GetChannelCount(5), 0);
    // An empty upload is refused: voice waits.
    PacketCodec::WriteSByte(2);
    NetClient::Send(8, 2, false);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Chat()->GetVoiceState() == 4; }));
}
