// The video player over fake assets: readiness, texture mode in step with the player's clock,
// seeking, volume, failures, a second video and the audio-route flag.
#include "host/NuvraAppController.h"
#include "host/Video/VideoPlayer.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/MediaPlayer.h"
#include "platform/ios/NSRunLoop.h"
#include "tests/host/Video/VideoTestDevice.h"

#include <gtest/gtest.h>

namespace
{
class CountingVideoDelegate : public VideoPlayerDelegate
{
public:
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
    int ready = 0;
    int finished = 0;
};

// Builds a clip with one frame every half second and a duration of frames / 2 seconds: four frames
// give 2.0 s and stamps of 0, 0.5, 1.0 and 1.5 s. The two audio track IDs let a volume test look
// for one mix entry per track.
std::shared_ptr<AVFakeAsset> FakeVideo(int frames)
{
    auto asset = std::make_shared<AVFakeAsset>();
    asset->duration = CMTime::make(frames, 2);
    asset->naturalWidth = 4;
    asset->naturalHeight = 2;
    asset->audioTrackIDs = {7, 8};
    // Two rows of 64 bytes, matching the row stride given to createWithBytes. The frames are all
    // made from these same bytes, so tests tell them apart by time stamp and not by picture.
    std::vector<uint8_t> bytes(64 * 2, 0x40);
    for (int i = 0; i < frames; ++i)
    {
        auto sample = std::make_shared<CMSampleBuffer>();
        sample->imageBuffer = CVPixelBuffer::createWithBytes(4, 2, 64, bytes.data());
        sample->presentationTimeStamp = CMTime::make(i, 2); // every half second
        asset->frames.push_back(sample);
    }
    return asset;
}

class VideoPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The main run loop is shared by the whole process, so work left queued by an earlier test
        // would otherwise run in this one's turns.
        NSRunLoop::mainRunLoop().reset();
        VideoPlayer::setRouteChanged(false);
        gSystemVersion70OrLater = 1;
        const int gles3[] = {3};
        // The order matters: the API choice comes before the main context is made current, and the
        // device needs that context.
        ASSERT_EQ(ChooseRenderingApi(gles3, 1), 3);
        ASSERT_TRUE(EAGLContext::setCurrentContext(GetMainGLESContext()));
        UseVideoTestDevice();
        m_Player = std::make_shared<VideoPlayer>();
        m_Player->setDelegate(m_Delegate);
    }
    void TearDown() override
    {
        // The player goes first, while the context is still current and the fake assets are still
        // installed.
        m_Player.reset();
        ClearFakeAssets();
        VideoPlayer::setRouteChanged(false);
        EAGLContext::setCurrentContext(nullptr);
        ResetRenderingApiForTesting();
        NSRunLoop::mainRunLoop().reset();
    }
    // Loading finishes on the main run loop and not inside loadVideo, so a test has to turn the
    // loop before it looks at readiness or failure.
    void Turns(int count = 4)
    {
        for (int i = 0; i < count; ++i)
            NSRunLoop::mainRunLoop().runOneTurn();
    }
    void LoadReady(const std::string& path, const std::shared_ptr<AVFakeAsset>& asset)
    {
        NSURLRef url = path.find("://") != std::string::npos ? NSURL::URLWithString(path) : NSURL::fileURLWithPath(path);
        InstallFakeAsset(url->absoluteString(), asset);
        ASSERT_TRUE(m_Player->loadVideo(url));
        Turns();
        ASSERT_TRUE(m_Player->readyToPlay());
    }

    std::shared_ptr<CountingVideoDelegate> m_Delegate = std::make_shared<CountingVideoDelegate>();
    std::shared_ptr<VideoPlayer> m_Player;
};
} // namespace

TEST_F(VideoPlayerTest, ANonFileUrlPlaysWithoutTexture)
{
    EXPECT_FALSE(m_Player->setAudioVolume(0.5f)); // before readiness
    LoadReady("http://x/v.mp4", FakeVideo(4));
    EXPECT_EQ(m_Delegate->ready, 1);
    EXPECT_FLOAT_EQ(m_Player->durationSeconds(), 2.0f);
    EXPECT_FALSE(m_Player->player()->allowsExternalPlayback());
    // Capturing starts after the load, so the text compared is what playToTexture alone prints.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Player->playToTexture());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareReader]Error: non-file url. no video to texture.\n");
    // A remote video still plays: the call answers true and the rate is 1, but there is no texture
    // to hand out.
    EXPECT_EQ(m_Player->player()->rate(), 1.0f);
    EXPECT_EQ(m_Player->curFrameTexture(), 0u);
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture(NSURL::URLWithString("http://x/v.mp4")));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture(NSURL::fileURLWithPath("/v.mp4")));

    EXPECT_TRUE(m_Player->setAudioVolume(0.5f));
    // One entry for each of the tracks 7 and 8, so index 1 belongs to track 8.
    ASSERT_EQ(m_Player->playerItem()->audioMix().size(), 2u);
    EXPECT_EQ(m_Player->playerItem()->audioMix()[1].trackID, 8);
    EXPECT_FLOAT_EQ(m_Player->playerItem()->audioMix()[1].volume, 0.5f);
}

TEST_F(VideoPlayerTest, TextureModeFollowsThePlayersClock)
{
    LoadReady("/videos/clip.mp4", FakeVideo(4));
    EXPECT_TRUE(m_Player->playToTexture());
    AVPlayerRef player = m_Player->player();

    player->setCurrentTime(CMTime::make(6, 10)); // 0.6 s: frames 0, 0.5 and 1.0 are read
    const uintptr_t first = m_Player->curFrameTexture();
    EXPECT_NE(first, 0u);
    // Reading goes on until a sample lies beyond the player's time: 0 and 0.5 are due at 0.6 s,
    // and 1.0 is the one that ends the loop, which makes three.
    EXPECT_EQ(m_Player->videoOutput()->samplesRead(), 3u);
    EXPECT_EQ(m_Player->videoWidth(), 4);
    // The same player time reads nothing more and answers the same texture.
    EXPECT_EQ(m_Player->curFrameTexture(), first);
    EXPECT_EQ(m_Player->videoOutput()->samplesRead(), 3u);

    // Past the last frame the samples run out: the sampling ends and the answer is 0.
    player->setCurrentTime(CMTime::make(5, 1));
    EXPECT_EQ(m_Player->curFrameTexture(), 0u);

    m_Player->seekTo(2.6f);
    // The target is cut to whole seconds, not rounded: 2.6 becomes 2 / 1, where rounding would
    // give 3.
    EXPECT_EQ(player->currentTime().value, 2);
    EXPECT_EQ(player->currentTime().timescale, 1);
}

TEST_F(VideoPlayerTest, FailuresPrintAndLeaveThePlayerAlone)
{
    testing::internal::CaptureStdout();
    // The load is accepted even though no asset exists for the URL; the failure shows up during
    // the turns that follow.
    ASSERT_TRUE(m_Player->loadVideo(NSURL::fileURLWithPath("/missing.mp4")));
    Turns();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareAsset]Error: Cannot Open\n(null)\n");
    EXPECT_FALSE(m_Player->readyToPlay());
    EXPECT_EQ(m_Player->player(), nullptr);

    auto unplayable = FakeVideo(1);
    unplayable->playable = false;
    InstallFakeAsset("file:///bad.mp4", unplayable);
    testing::internal::CaptureStdout();
    m_Player->loadVideo(NSURL::fileURLWithPath("/bad.mp4"));
    Turns();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareAsset]Error: Item cannot be played\n");
    // The same delegate served both failed loads, so zero covers the missing file and the
    // unplayable one.
    EXPECT_EQ(m_Delegate->ready, 0);
}

TEST_F(VideoPlayerTest, ASecondVideoBecomesTheCurrentItem)
{
    LoadReady("/a.mp4", FakeVideo(2));
    AVPlayerRef player = m_Player->player();
    // Holding the first item keeps it alive after the switch, so its observers can be counted and
    // its end triggered later.
    AVPlayerItemRef first = m_Player->playerItem();
    LoadReady("/b.mp4", FakeVideo(3));
    // The platform player is reused and just its item changes.
    EXPECT_EQ(m_Player->player(), player);
    EXPECT_NE(player->currentItem(), first);
    EXPECT_EQ(player->currentItem(), m_Player->playerItem());
    EXPECT_EQ(first->statusObserverCount(), 0u);

    m_Player->playerItem()->playToEnd();
    EXPECT_EQ(m_Delegate->finished, 1);
    first->playToEnd(); // no longer observed
    EXPECT_EQ(m_Delegate->finished, 1);
}

TEST_F(VideoPlayerTest, ARouteChangeResumesOnceSoALaterPauseSticks)
{
    LoadReady("/clip.mp4", FakeVideo(4));
    m_Player->playToTexture();
    AVPlayerRef player = m_Player->player();
    // The notification sets a static flag shared by all players, which is why SetUp and TearDown
    // both clear it.
    PostAudioRouteChange();
    EXPECT_TRUE(VideoPlayer::routeChanged());
    player->pause(); // the route change paused the platform player
    // Asking for the frame is what restarts playback after a route change, and it uses the flag
    // up. The next call therefore leaves the caller's own pause alone.
    m_Player->curFrameTexture();
    EXPECT_EQ(player->rate(), 1.0f);
    m_Player->pause(); // the caller's own pause
    m_Player->curFrameTexture();
    EXPECT_EQ(player->rate(), 0.0f);

    m_Player->unloadPlayer();
    EXPECT_FALSE(m_Player->readyToPlay());
    EXPECT_EQ(m_Player->curFrameTexture(), 0u);
}
