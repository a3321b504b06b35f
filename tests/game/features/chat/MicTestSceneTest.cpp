// The microphone test scene: its GUI layout in the three states, the scene without a microphone
// (the warning, and a play that does nothing), and a recording from a record driver of the audio
// kit through the engine's microphone: 3 s at 8000 Hz give 24000 samples at half the driver's
// level, played back from a clip of their own. The chat's priming and voice recording through the
// same microphone.
#include "engine/modules/audio/AudioManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/audio/Microphone.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/MicTestScene.h"
#include "platform/kits/audio/AudioKitHost.h"
#include "platform/runtime/Cast.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/audio/AudioTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Action = MicTestScene::Action;

// The scene keeps half the driver's signal, so the tests expect kLevel * 0.5f. Taking the level
// from the audio host keeps both ends in step.
constexpr float kLevel = AudioTestHost::kLevel;

// Audio is not started by the fixture itself. A test that wants a microphone calls
// StartAudioWithMicrophone before MakeScene, and the test without one leaves that call out.
class MicTestSceneTest : public ApiTest
{
protected:
    void StartAudioWithMicrophone()
    {
        mic.Start();
        manager = mic.manager;
    }
    // Start is called by hand, so the check for a microphone, and its warning, have happened by
    // the time this returns.
    MicTestScene* MakeScene(bool withSource)
    {
        NuvraEngine::GameObject* object = NewObject("MicTest");
        if (withSource)
            object->AddComponent(NuvraEngine::TypeOf<NuvraEngine::AudioSource>());
        auto* scene = object->AddComponent<MicTestScene>();
        scene->Start();
        return scene;
    }

    AudioTestHost mic;
    // Borrowed from mic, and null until StartAudioWithMicrophone has run, so only tests that call
    // it may advance the output.
    AudioManager* manager = nullptr;
};

// The odd screen size shows that halves are truncated before the offsets are applied: a 200 by 50
// control is centred at x = 500 - 100 = 400 and y = 300 - 25 = 275. The last case passes recording
// without a microphone, and the warning still replaces the recording controls.
TEST_F(MicTestSceneTest, TheGuiIsCentredAndShowsOnlyTheWarningAndPlayWithoutAMicrophone)
{
    // cx = 1001 / 2 = 500, cy = 601 / 2 = 300.
    const struct
    {
        bool microphone, recording;
        std::vector<std::tuple<bool, Action, int32_t, int32_t, std::string, bool>> controls;
    } cases[] = {
        {true, true,
         {{true, Action::Stop, 400, 275, MicTestScene::kStopText, false},
          {false, Action::None, 400, 325, MicTestScene::kRecordingText, false},
          {true, Action::Play, 400, 200, MicTestScene::kPlayText, false}}},
        {true, false,
         {{true, Action::Record, 400, 275, MicTestScene::kRecordText, false},
          {true, Action::Play, 400, 200, MicTestScene::kPlayText, false}}},
        {false, true,
         {{false, Action::None, 400, 275, MicTestScene::kNoMicrophoneText, true},
          {true, Action::Play, 400, 200, MicTestScene::kPlayText, false}}},
    };
    for (const auto& c : cases)
    {
        const std::vector<MicTestScene::Control> controls = MicTestScene::Controls(c.microphone, c.recording, 1001, 601);
        // An ASSERT, because the loop below indexes the expected controls by the size of the
        // actual list.
        ASSERT_EQ(controls.size(), c.controls.size()) << c.microphone << c.recording;
        for (size_t i = 0; i < controls.size(); ++i)
        {
            const MicTestScene::Control& got = controls[i];
            EXPECT_EQ(std::make_tuple(got.button, got.action, got.x, got.y, got.text, got.red), c.controls[i]) << i;
            EXPECT_EQ(got.width, 200);
            EXPECT_EQ(got.height, 50);
        }
    }
}

TEST_F(MicTestSceneTest, WithoutAMicrophoneTheStartWarnsAndPlayDoesNothing)
{
    // The capture has to exist before the scene is made, since the warning is logged during Start.
    LogCapture log;
    MicTestScene* scene = MakeScene(true);
    EXPECT_FALSE(scene->HasMicrophone());
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, MicTestScene::kNoMicrophoneText);
    scene->Play();
    EXPECT_EQ(scene->GetClip(), nullptr);
    EXPECT_EQ(scene->GetSamples(), nullptr);
}

TEST_F(MicTestSceneTest, ThreeSecondsAt8000HzGive24000HalvedSamplesThatPlayBack)
{
    StartAudioWithMicrophone();
    MicTestScene* scene = MakeScene(true);
    ASSERT_TRUE(scene->HasMicrophone());
    scene->Play();
    EXPECT_EQ(scene->GetClip(), nullptr); // nothing recorded yet

    scene->Record();
    ASSERT_NE(scene->GetClip(), nullptr);
    EXPECT_EQ(MicTestScene::Controls(true, NuvraEngine::Microphone::IsRecording(nullptr), 200, 100)[0].action, Action::Stop);
    // Recording moves on only as the output is advanced: three seconds of 48000 samples, plus 2048
    // so that the clip's end is passed.
    AudioKitHost::AdvanceOutput(manager->GetFMODSystem(), 3 * 48000 + 2048);
    scene->Stop();
    // Stop lets go of the recorded clip and keeps only the samples, which is why Play below has to
    // build a new one.
    EXPECT_EQ(scene->GetClip(), nullptr);
    ASSERT_NE(scene->GetSamples(), nullptr);
    ASSERT_EQ(scene->GetSamples()->GetLength(), 24000);
    EXPECT_EQ(scene->GetSampleRate(), 8000);
    EXPECT_EQ(scene->GetChannels(), 1);
    // ASSERT ends the test at the first wrong sample instead of reporting up to 24000 failures.
    for (int32_t i = 0; i < 24000; ++i)
        ASSERT_NEAR((*scene->GetSamples())[i], kLevel * 0.5f, 1e-3f) << i;

    scene->Play();
    NuvraEngine::AudioClip* clip = scene->GetClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->get_samples(), 24000);
    EXPECT_EQ(clip->get_frequency(), 8000);
    auto* played = System::ArrayOf<float>::New(24000);
    clip->GetData(played, 0);
    EXPECT_NEAR((*played)[12000], kLevel * 0.5f, 1e-3f);
    auto* source = Runtime::As<NuvraEngine::AudioSource>(
        scene->get_gameObject()->GetComponent(NuvraEngine::TypeOf<NuvraEngine::AudioSource>()));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->get_clip(), clip);
    EXPECT_TRUE(source->get_isPlaying());
}
// The chat primes the microphone once (opened and closed at once, one sample kept), then records
// the whole looping 10 s clip when the record control was pressed.
TEST_F(MicTestSceneTest, ChatPrimesOnceThenRecordsTheWholeClip)
{
    StartAudioWithMicrophone();
    // A new instance has not primed yet. Without this, a manager left by an earlier test could
    // make the first PrimeMicrophone do nothing.
    ChatMgr::DestroyInstance();
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->PrimeMicrophone();
    EXPECT_FALSE(chat->IsPrimePending());
    EXPECT_FALSE(NuvraEngine::Microphone::IsRecording(nullptr));
    // Kept to compare by pointer: the second priming must leave this very array in place, and the
    // real recording must replace it.
    System::ArrayOf<uint8_t>* primed = chat->GetVoiceData();
    ASSERT_NE(primed, nullptr);
    chat->PrimeMicrophone();
    EXPECT_EQ(chat->GetVoiceData(), primed);

    // Voice state 2 is set up before recording is tried, and StopRecording moves it on to 3.
    chat->SetVoiceState(2);
    chat->TryStartRecording();
    EXPECT_TRUE(NuvraEngine::Microphone::IsRecording(nullptr));
    // Only about two seconds pass, yet the decoded length below is that of the whole clip: 10 *
    // 8000 = 80000 samples are 125 blocks, of which 124, or 79360 samples, are kept.
    AudioKitHost::AdvanceOutput(manager->GetFMODSystem(), 2 * 48000 + 2048);
    chat->StopRecording();
    EXPECT_EQ(chat->GetVoiceState(), 3);
    EXPECT_FALSE(NuvraEngine::Microphone::IsRecording(nullptr));
    ASSERT_NE(chat->GetVoiceData(), primed);
    // 10 s at 8000 Hz keep 124 blocks of 640.
    EXPECT_EQ(ChatMgr::DecodeVoice(chat->GetVoiceData())->GetLength(), 124 * 640);
    ChatMgr::DestroyInstance();
}
} // namespace
