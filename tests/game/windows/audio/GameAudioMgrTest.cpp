// The sound entry of the audio manager, read back from the engine's play record: ids below 1,
// music requested again, music switched off and on, the effect modes (0 keeps the newest, 1
// overlaps, 2 ends those below 4000), the ids that force mode 1, the voice effects skipped in
// mode 0 while a player is listed, the effect volumes and stopping by id.
#include "Runtime/Audio/SoundPlayLog.h"
#include "game/windows/audio/GameAudioMgr.h"
#include "game/windows/scene/SceneMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class GameAudioMgrTest : public testing::Test
{
protected:
    GameAudioMgrTest()
    {
        GameAudioMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        SoundPlayLog::Clear();
    }
    ~GameAudioMgrTest() override
    {
        GameAudioMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        SoundPlayLog::Clear();
    }
    static GameAudioMgr* Audio() { return GameAudioMgr::get_Instance(); }
    static std::vector<int32_t> Played()
    {
        std::vector<int32_t> ids;
        for (const SoundPlay& play : SoundPlayLog::GetPlays())
            ids.push_back(play.clipId);
        return ids;
    }
    static std::vector<int32_t> Listed()
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < Audio()->GetPlayingEffectCount(); ++i)
            ids.push_back(Audio()->GetPlayingEffectId(i));
        return ids;
    }
};
} // namespace

TEST_F(GameAudioMgrTest, MusicRules)
{
    Audio()->PlaySound(0, 0, 1.0f);
    Audio()->PlaySound(-3, 0, 1.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 0);
    EXPECT_EQ(Audio()->GetPlayingEffectCount(), 0);

    // 7 twice plays once; 7, 8, 7 restarts 7; 1000 is music.
    const std::pair<int32_t, int32_t> steps[] = {{7, 1}, {7, 1}, {8, 2}, {7, 3}, {1000, 4}};
    for (const auto& [id, starts] : steps)
    {
        Audio()->PlaySound(id, 0, 1.0f);
        EXPECT_EQ(Audio()->GetMusicId(), id);
        EXPECT_EQ(Audio()->GetMusicStarts(), starts) << id;
        EXPECT_EQ(Audio()->GetLastRequestKind(), 0);
    }
    EXPECT_TRUE(Played().empty()) << "music goes to the music player, not the effects";

    // Music off forgets the id; on again, the same id plays.
    Audio()->SetMusicOn(false);
    Audio()->PlaySound(9, 0, 1.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 0);
    Audio()->SetMusicOn(true);
    Audio()->PlaySound(9, 0, 1.0f);
    EXPECT_EQ(Audio()->GetMusicId(), 9);
    EXPECT_EQ(Audio()->GetMusicStarts(), 5);
}

TEST_F(GameAudioMgrTest, EffectModes)
{
    // 1001 is the first effect id; mode 0 keeps only the newest player.
    Audio()->PlaySound(1001, 0, 1.0f);
    Audio()->PlaySound(1500, 0, 1.0f);
    EXPECT_EQ(Listed(), std::vector<int32_t>{1500});
    EXPECT_EQ(Audio()->GetLastRequestKind(), 1);
    // Voice effects are skipped in mode 0 while a player is listed, not in mode 1.
    Audio()->PlaySound(1002, 0, 1.0f);
    EXPECT_EQ(Played(), (std::vector<int32_t>{1001, 1500}));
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
    Audio()->PlaySound(1400, 2, 1.0f);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5000, 4000}));
    EXPECT_EQ(Played().back(), 1400) << "an unlisted player still plays";

    // Three of one id go at once.
    Audio()->PlaySound(4100, 1, 1.0f);
    Audio()->PlaySound(4100, 1, 1.0f);
    Audio()->PlaySound(4100, 1, 1.0f);
    Audio()->StopSfxById(4100);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5000, 4000}));
}

TEST_F(GameAudioMgrTest, EffectVolumesPitchAndSettings)
{
    Audio()->PlaySound(4100, 1, 1.5f);
    Audio()->PlaySound(5000, 1, 1.0f);
    ASSERT_EQ(SoundPlayLog::GetPlays().size(), 2u);
    EXPECT_FLOAT_EQ(SoundPlayLog::GetPlays()[0].volume, 1.2f);
    EXPECT_FLOAT_EQ(SoundPlayLog::GetPlays()[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(SoundPlayLog::GetPlays()[1].volume, 0.6f);
    Audio()->SetSoundOn(false);
    Audio()->PlaySound(5001, 1, 1.0f);
    EXPECT_EQ(SoundPlayLog::GetPlays().size(), 2u);
    Audio()->SetMusicMuted(false);
    EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 0.5f);
    Audio()->SetSoundMuted(true);
    EXPECT_FLOAT_EQ(Audio()->GetEffectVolume(), 0.0f);
}
