// `VideoPlayer` plays a video into a view (`VideoPlayerView`, whose layer shows an AVPlayer) or
// into a texture: in texture mode an asset reader decodes the first video track's frames in step
// with the player's clock, and CMVideoSampling turns each frame into a texture. Failures print one
// "[%s]Error: %s\n" line (categories "prepareAsset" and "prepareReader") and leave the player as
// it was; none reaches the delegate. Main thread.
#pragma once

#include "host/Video/CMVideoSampling.h"
#include "platform/ios/AVPlayer.h"
#include "platform/ios/UIView.h"

#include <cstdint>
#include <memory>

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
};

class VideoPlayerView : public UIView
{
public:
    ~VideoPlayerView() override { m_Player.reset(); }
    const AVPlayerRef& player() const { return m_Player; }
    void setPlayer(AVPlayerRef player) { m_Player = std::move(player); }

private:
    AVPlayerRef m_Player; // the player layer's player
};

class VideoPlayer : public std::enable_shared_from_this<VideoPlayer>
{
public:
    VideoPlayer();
    ~VideoPlayer();

    // Asks the asset for "tracks" and "playable"; the answer prepares the asset on the main queue.
    bool loadVideo(const NSURLRef& url);
    bool playToView(const std::shared_ptr<VideoPlayerView>& view);
    bool playToTexture();
    void pause();
    void resume();
    void rewind();
    // Whole seconds: the time has timescale 1.
    void seekTo(float seconds);
    void seekToTimestamp(const CMTime& time);
    // The texture of the frame at the player's time; 0 without a reader or when the samples ran out.
    uintptr_t curFrameTexture();
    bool setAudioVolume(float volume);
    bool readyToPlay() const { return m_PlayerReady; }
    double videoWidth() const { return m_VideoWidth; }
    double videoHeight() const { return m_VideoHeight; }
    CMTime duration() const { return m_Duration; }
    float durationSeconds() const;
    static bool CanPlayToTexture(const NSURLRef& url) { return url != nullptr && url->isFileURL(); }
    void unloadPlayer();

    void setDelegate(std::shared_ptr<VideoPlayerDelegate> delegate) { m_Delegate = std::move(delegate); }
    const std::shared_ptr<VideoPlayerDelegate>& delegate() const { return m_Delegate; }
    const AVPlayerRef& player() const { return m_Player; }
    const AVPlayerItemRef& playerItem() const { return m_PlayerItem; }
    const std::shared_ptr<AVAssetReaderTrackOutput>& videoOutput() const { return m_VideoOut; }

    // The process-wide route-changed flag (tests).
    static bool routeChanged();
    static void setRouteChanged(bool changed);

private:
    void prepareAsset(const AVURLAssetRef& asset);
    bool play(const std::shared_ptr<VideoPlayerView>& view);
    bool prepareReader();
    void itemStatusChanged(int status);
    void currentItemChanged(const AVPlayerItemRef& item);
    void cleanupCVTextureCache();
    void cleanupAssetReader();
    void cleanupPlayer();
    void stopObservingItem();
    static void reportError(const std::shared_ptr<NSError>& error, const char* category);
    static void reportErrorWithString(const char* text, const char* category);

    std::shared_ptr<VideoPlayerDelegate> m_Delegate;
    AVPlayerItemRef m_PlayerItem;
    AVPlayerRef m_Player;
    std::shared_ptr<AVAssetReader> m_Reader;
    std::shared_ptr<AVAssetReaderTrackOutput> m_VideoOut;
    CMSampleBufferRef m_CmSampleBuffer;
    CMVideoSampling m_VideoSampling;
    CMTime m_Duration = CMTime::zero();
    CMTime m_CurTime = CMTime::zero();
    CMTime m_CurFrameTimestamp = CMTime::zero();
    CMTime m_LastFrameTimestamp = CMTime::zero();
    double m_VideoWidth = 0;
    double m_VideoHeight = 0;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    uint64_t m_StatusObserver = 0;
    uint64_t m_ItemEndObserver = 0;
    uint64_t m_CurrentItemObserver = 0;
    uint64_t m_RouteObserver = 0;
};
