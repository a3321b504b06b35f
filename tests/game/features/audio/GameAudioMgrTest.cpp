// The sound entry of the audio manager over the engine's audio: clips from the resources (an
// effect's kept, a missing one logging and playing nothing), ids below 1, music requested again,
// music switched off and on, the effect modes (0 keeps the newest, 1 overlaps, 2 ends those below
// 4000), the ids that force mode 1, the voice effects skipped in mode 0 while a player is listed,
// the volumes and their broadcast, stopping by id, an ended clip's player removed, and the music
// player's timed pause on an injected clock.
#include "engine/modules/audio/AudioManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/audio/MusicPlayer.h"
#include "game/features/audio/SfxPlayer.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/TextUtil.h"
#include "platform/kits/audio/AudioKitHost.h"
#include "platform/runtime/System/ArrayOf.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/audio/AudioTestHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
System::DateTime g_Clock;
System::DateTime TestClock()
{
    return g_Clock;
}

class GameAudioMgrTest : public ApiTest
{
protected:
    GameAudioMgrTest() : resources(std::make_unique<Nuvra::ResourceManager>(kMemBaseObject, kCreateObjectDefault))
    {
        audio.StartWithoutMicrophone();
        previous = GetManagerFromContext(ManagerContext::kResourceManager);
        SetManagerInContext(ManagerContext::kResourceManager, resources.get());
        Reset();
        // The settings live in the account store's saved record: each test leaves them as it found
        // them, so that a later test with a preference store does not start with music off.
        musicWasOn = GameAudioMgr::IsMusicOn();
        soundWasOn = GameAudioMgr::IsSoundOn();
        g_Clock = System::DateTime::FromOADate(46000.5);
        MusicPlayer::SetClock(&TestClock);
    }
    ~GameAudioMgrTest() override
    {
        System::ArrayOf<NuvraEngine::Object*>* left = NuvraEngine::Object::FindObjectsOfType(NuvraEngine::TypeOf<SfxPlayer>());
        for (int32_t i = 0; left != nullptr && i < left->GetLength(); ++i)
            NuvraEngine::Object::DestroyImmediate(static_cast<SfxPlayer*>(left->At(i))->get_CachedGameObject());
        if (MusicPlayer::HasInstance())
            NuvraEngine::Object::DestroyImmediate(MusicPlayer::get_Instance()->get_CachedGameObject());
        AccountStore::get_Instance()->SetFlag(GameAudioMgr::kMusicFlag, musicWasOn);
        AccountStore::get_Instance()->SetFlag(GameAudioMgr::kSoundFlag, soundWasOn);
        Reset();
        MusicPlayer::SetClock(nullptr);
        SetManagerInContext(ManagerContext::kResourceManager, previous);
    }
    static void Reset()
    {
        GameAudioMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        SceneMgr::DestroyInstance();
        MusicPlayer::ResetStatics();
    }
    static GameAudioMgr* Audio() { return GameAudioMgr::get_Instance(); }
    // A clip of 0.1 s for each id, under the path the manager loads it from.
    void Clips(std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids)
        {
            NuvraEngine::AudioClip* clip = NuvraEngine::AudioClip::Create(GameAudioMgr::ClipPath(id), 800, 1, 8000, false);
            clip->SetData(System::ArrayOf<float>::New(800), 0);
            resources->AddResource(System::String::ToUtf8(GameAudioMgr::ClipPath(id)).c_str(), clip->GetInstanceID());
            clipsById[id] = clip;
        }
    }
    std::vector<int32_t> Listed()
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < Audio()->GetPlayingEffectCount(); ++i)
        {
            SfxPlayer* player = Audio()->GetPlayingEffect(i);
            ids.push_back(player->GetId());
            EXPECT_EQ(player->GetSource()->get_clip(), clipsById[player->GetId()]) << player->GetId();
        }
        return ids;
    }
    static bool Logged(const LogCapture& log, const std::string& text)
    {
        for (const CapturedMessage& message : log.Messages())
        {
            if (message.text.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    MusicPlayer* Music()
    {
        MusicPlayer* music = MusicPlayer::get_Instance();
        music->Start();
        return music;
    }

    AudioTestHost audio;
    std::unique_ptr<Nuvra::ResourceManager> resources;
    Nuvra::Object* previous = nullptr;
    std::map<int32_t, NuvraEngine::AudioClip*> clipsById;
    bool musicWasOn = true;
    bool soundWasOn = true;
};
} // namespace

TEST_F(GameAudioMgrTest, MusicRulesOnTheMusicPlayer)
{
    Clips({7, 8, 9, 1000});
    Audio()->PlaySound(0, 0, 1.0f);
    Audio()->PlaySound(-3, 0, 1.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 0);
    EXPECT_EQ(Audio()->GetPlayingEffectCount(), 0);

    // 7 twice plays once; 7, 8, 7 restarts 7; 1000 is music.
    // The first request makes the music player, whose track plays at once.
    const std::pair<int32_t, int32_t> steps[] = {{7, 1}, {7, 1}, {8, 2}, {7, 3}, {1000, 4}};
    MusicPlayer* music = nullptr;
    for (const auto& [id, starts] : steps)
    {
        Audio()->PlaySound(id, 0, 1.0f);
        EXPECT_EQ(Audio()->GetMusicId(), id);
        EXPECT_EQ(Audio()->GetMusicStarts(), starts) << id;
        EXPECT_EQ(Audio()->GetLastRequestKind(), 0);
        music = MusicPlayer::get_Instance();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->GetSource()->get_clip(), clipsById[id]);
        EXPECT_TRUE(music->GetSource()->get_isPlaying());
    }
    EXPECT_FALSE(Audio()->HasClip(7)) << "music clips are not kept";
    EXPECT_EQ(Audio()->GetEffectStarts(), 0);

    // Music off in the player's settings (flag 3, as the settings window writes it) forgets the
    // id; on again, the same id plays.
    AccountStore::get_Instance()->SetFlag(3, false);
    EXPECT_FALSE(GameAudioMgr::IsMusicOn());
    Audio()->PlaySound(9, 0, 1.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 0);
    Audio()->Play(9, false, 1.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 0);
    AccountStore::get_Instance()->SetFlag(3, true);
    Audio()->PlaySound(9, 0, 1.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 9);
    EXPECT_EQ(Audio()->GetMusicStarts(), 5);

    // A music id without a clip logs, keeps the id and plays nothing; asking again does nothing.
    LogCapture log;
    Audio()->PlaySound(11, 0, 1.0f);
    EXPECT_TRUE(Logged(log, "No sound clip sounds/sound11"));
    EXPECT_EQ(Audio()->GetMusicId(), 11);
    EXPECT_EQ(Audio()->GetMusicStarts(), 5);
    Audio()->StopMusic();
    EXPECT_EQ(Audio()->GetMusicId(), 0);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->GetSource()->get_isPlaying());
}

TEST_F(GameAudioMgrTest, EffectModes)
{
    Clips({1001, 1002, 1003, 1200, 1300, 1400, 1500, 2500, 4000, 4100, 4500, 5000});
    // 1001 is the first effect id; mode 0 keeps only the newest player.
    Audio()->PlaySound(1001, 0, 1.0f);
    Audio()->PlaySound(1500, 0, 1.0f);
    EXPECT_EQ(Listed(), std::vector<int32_t>{1500});
    EXPECT_EQ(Audio()->GetLastRequestKind(), 1);
    EXPECT_TRUE(Audio()->HasClip(1500));
    EXPECT_TRUE(Audio()->GetPlayingEffect(0)->GetSource()->get_isPlaying());
    // Voice effects are skipped in mode 0 while a player is listed, not in mode 1.
    Audio()->PlaySound(1002, 0, 1.0f);
    EXPECT_EQ(Audio()->GetEffectStarts(), 2);
    Audio()->PlaySound(1003, 1, 1.0f);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{1500, 1003}));
    // 2500 in mode 0 plays in mode 1 and stops nothing.
    Audio()->PlaySound(2500, 0, 1.0f);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{1500, 1003, 2500}));
    // 4500 overlaps only in scene kind 3; 4000 and 5000 keep the caller's mode.
    Audio()->PlaySound(4500, 0, 1.0f);
    EXPECT_EQ(Listed(), std::vector<int32_t>{4500});
    SceneMgr::get_Instance()->SetSceneKind(3);
    Audio()->PlaySound(4500, 0, 1.0f);
    Audio()->PlaySound(1200, 1, 1.0f);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{4500, 4500, 1200}));
    Audio()->PlaySound(5000, 0, 1.0f);
    EXPECT_EQ(Listed(), std::vector<int32_t>{5000});
    // Mode 2 ends those below 4000 and lists only ids from 4000.
    Audio()->PlaySound(1300, 1, 1.0f);
    Audio()->PlaySound(4000, 2, 1.0f);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5000, 4000}));
    const int32_t before = Audio()->GetEffectStarts();
    Audio()->PlaySound(1400, 2, 1.0f);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5000, 4000}));
    EXPECT_EQ(Audio()->GetEffectStarts(), before + 1) << "an unlisted player still plays";

    // Three of one id go at once, the others keep their order.
    Audio()->PlaySound(4100, 1, 1.0f);
    Audio()->PlaySound(4100, 1, 1.0f);
    Audio()->PlaySound(4100, 1, 1.0f);
    SfxPlayer* gone = Audio()->GetPlayingEffect(3);
    Audio()->StopSfxById(4100);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5000, 4000}));
    EXPECT_FALSE(gone->GetSource()->get_isPlaying());

    // An effect without a clip logs and plays nothing.
    LogCapture log;
    Audio()->PlaySound(1600, 1, 1.0f);
    EXPECT_TRUE(Logged(log, "No sound clip sounds/sound1600"));
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5000, 4000}));
}

TEST_F(GameAudioMgrTest, ATextsVoicePlaysAsAnEffectAndItsStopUnlistsIt)
{
    // The registration installs the texts' voice audio: a voice plays in mode 0, and stopping the
    // text's voice ends every listed player of its clip, other effects staying.
    RegisterGameAudioClasses();
    TextSource* const previousSource = TextUtil::GetTextSource();
    TextUtil::SetTextSource(GetDataTextSource());
    auto* rows = System::ArrayOf<TextVoiceRow>::New(1);
    rows->At(0) = TextVoiceRow{7, 4100, 0};
    DataMgr::get_Instance()->StoreDataTable75(rows);
    Clips({4100, 5000});
    Audio()->PlaySound(5000, 1, 1.0f);
    Audio()->PlaySound(4100, 1, 1.0f);
    TextUtil::PlayTextVoice(7);
    EXPECT_EQ(TextUtil::voiceId, 4100);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{4100}));
    Audio()->PlaySound(5000, 1, 1.0f);
    SfxPlayer* voice = Audio()->GetPlayingEffect(0);
    TextUtil::StopTextVoice();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5000}));
    EXPECT_FALSE(voice->GetSource()->get_isPlaying());
    EXPECT_EQ(TextUtil::voiceId, 0);
    TextUtil::SetTextSource(previousSource);
}

TEST_F(GameAudioMgrTest, VolumesSettingsAndEndedClips)
{
    Clips({4100, 5000, 5001});
    Music();
    Audio()->PlaySound(4100, 1, 1.5f);
    EXPECT_FLOAT_EQ(Audio()->GetEffectVolume(), 1.2f);
    Audio()->PlaySound(5000, 1, 1.0f);
    EXPECT_FLOAT_EQ(Audio()->GetEffectVolume(), 0.6f);
    // Sound effects off in the player's settings (flag 4).
    AccountStore::get_Instance()->SetFlag(4, false);
    Audio()->PlaySound(5001, 1, 1.0f);
    EXPECT_EQ(Audio()->GetEffectStarts(), 2);
    EXPECT_FALSE(Audio()->HasClip(5001)) << "a refused request loads nothing";
    Audio()->SetMusicMuted(false);
    EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 0.5f);
    Audio()->SetSoundMuted(true);
    EXPECT_FLOAT_EQ(Audio()->GetEffectVolume(), 0.0f);

    // A clip that ends (0.1 s) leaves its player stopped; its next frame takes it off the list.
    SfxPlayer* first = Audio()->GetPlayingEffect(0);
    first->GetSource()->Stop();
    first->Update();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Listed(), std::vector<int32_t>{5000});
}

TEST_F(GameAudioMgrTest, MusicPauseForSecondsOnTheInjectedClock)
{
    Clips({7});
    MusicPlayer* music = Music();
    Audio()->PlaySound(7, 0, 1.0f);
    Audio()->PauseMusicFor(3.0f);
    EXPECT_TRUE(music->IsPauseRequested());
    EXPECT_TRUE(music->GetSource()->get_isPlaying()) << "the pause waits for the next frame";
    music->Update();
    EXPECT_TRUE(music->IsPausedForTime());
    EXPECT_FALSE(music->GetSource()->get_isPlaying());
    g_Clock = g_Clock.AddSeconds(3.0);
    music->Update();
    EXPECT_TRUE(music->IsPausedForTime()) << "three seconds exactly are not past";
    g_Clock = g_Clock.AddSeconds(0.02);
    music->Update();
    EXPECT_FALSE(music->IsPausedForTime());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->GetSource()->get_isPlaying());

    // Play before the pause ends keeps the track going; with music off the pause is a stop.
    Audio()->PauseMusicFor(3.0f);
    music->Play(true);
    music->Update();
    EXPECT_TRUE(music->GetSource()->get_isPlaying());
    AccountStore::get_Instance()->SetFlag(3, false);
    Audio()->PauseMusicFor(3.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 0);
    EXPECT_FALSE(music->GetSource()->get_isPlaying());
}

TEST_F(GameAudioMgrTest, TheEffectVolumeReachesEveryLivePlayerListedOrNot)
{
    Clips({1400, 4100, 5000});
    Audio()->PlaySound(4100, 1, 1.0f);
    Audio()->PlaySound(5000, 1, 1.0f);
    // 1400 in mode 2 plays unlisted.
    Audio()->PlaySound(1400, 2, 1.0f);
    System::ArrayOf<NuvraEngine::Object*>* live = NuvraEngine::Object::FindObjectsOfType(NuvraEngine::TypeOf<SfxPlayer>());
    ASSERT_EQ(live->GetLength(), 3);
    ASSERT_EQ(Audio()->GetEffectListenerCount(), 3);
    const auto Volumes = [live] {
        std::multiset<float> volumes;
        for (int32_t i = 0; i < live->GetLength(); ++i)
            volumes.insert(static_cast<::AudioSource*>(
                GetCachedPtrFromScriptingWrapper(static_cast<SfxPlayer*>(live->At(i))->GetSource()))
                               ->GetVolume());
        return volumes;
    };
    // 4100 was given 1.2, which the engine's source holds as its full volume.
    EXPECT_EQ(Volumes(), (std::multiset<float>{0.6f, 0.6f, 1.0f}));
    Audio()->SetSoundMuted(true);
    EXPECT_EQ(Volumes(), (std::multiset<float>{0.0f, 0.0f, 0.0f}));
    Audio()->SetSoundMuted(false);
    EXPECT_EQ(Volumes(), (std::multiset<float>{0.6f, 0.6f, 0.6f}));
    // A negative or non-number volume changes nothing.
    Audio()->BroadcastEffectVolume(-1.0f);
    Audio()->BroadcastEffectVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Volumes(), (std::multiset<float>{0.6f, 0.6f, 0.6f}));
    // A destroyed player leaves the broadcast.
    NuvraEngine::Object::DestroyImmediate(static_cast<SfxPlayer*>(live->At(0))->get_CachedGameObject());
    EXPECT_EQ(Audio()->GetEffectListenerCount(), 2);
}
