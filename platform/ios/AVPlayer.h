// AVFoundation's playback and reading classes, headless. An asset's keys load only for a fake
// asset a test installs at its URL (a duration, a natural size, audio track ids and timed BGRA
// frames); any other asset fails its keys. Key loading and item readiness complete on the main
// queue's next turn. A player's clock stands still: tests set its current time; `seekToTime:`
// moves it. Observers registered with "initial" hear the current value at once. Main thread.
#pragma once

#include "platform/ios/CoreMedia.h"
#include "platform/ios/NSURL.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern const char* const AVPlayerItemDidPlayToEndTimeNotification;

struct AVFakeAsset
{
    CMTime duration;
    double naturalWidth = 0;
    double naturalHeight = 0;
    bool playable = true;
    bool hasVideoTrack = true;
    std::vector<int32_t> audioTrackIDs;
    std::vector<CMSampleBufferRef> frames; // in presentation order
};

// Installs the asset for the URL's absolute text (null removes it); `clearFakeAssets` all.
void InstallFakeAsset(const std::string& url, std::shared_ptr<AVFakeAsset> asset);
void ClearFakeAssets();

class AVURLAsset : public NSObject, public std::enable_shared_from_this<AVURLAsset>
{
public:
    enum KeyStatus
    {
        kUnknown = 0,
        kLoading = 1,
        kLoaded = 2,
        kFailed = 3,
    };
    static std::shared_ptr<AVURLAsset> URLAssetWithURL(const NSURLRef& url);
    const NSURLRef& URL() const { return m_URL; }
    // Completes on the main queue's next turn.
    void loadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys, std::function<void()> completion);
    int statusOfValueForKey(const std::string& key, std::shared_ptr<NSError>* error) const;
    bool isPlayable() const { return m_Fake != nullptr && m_Fake->playable; }
    const std::shared_ptr<AVFakeAsset>& fake() const { return m_Fake; }

private:
    NSURLRef m_URL;
    std::shared_ptr<AVFakeAsset> m_Fake;
    bool m_Loaded = false;
};
using AVURLAssetRef = std::shared_ptr<AVURLAsset>;

struct AVAudioMixInputParameters
{
    int32_t trackID = 0;
    float volume = 1;
    CMTime time;
};

class AVPlayerItem : public NSObject, public std::enable_shared_from_this<AVPlayerItem>
{
public:
    enum Status
    {
        kStatusUnknown = 0,
        kStatusReadyToPlay = 1,
        kStatusFailed = 2,
    };
    static std::shared_ptr<AVPlayerItem> playerItemWithAsset(const AVURLAssetRef& asset);
    const AVURLAssetRef& asset() const { return m_Asset; }
    int status() const { return m_Status; }
    CMTime duration() const;
    // "status" with new and initial: the handler hears the current status now and each change.
    uint64_t addStatusObserver(std::function<void(int)> handler);
    void removeStatusObserver(uint64_t handle);
    size_t statusObserverCount() const { return m_Observers.size(); }
    void setAudioMix(std::vector<AVAudioMixInputParameters> mix) { m_AudioMix = std::move(mix); }
    const std::vector<AVAudioMixInputParameters>& audioMix() const { return m_AudioMix; }
    // Tests: the item reaches its end.
    void playToEnd();

private:
    void SetStatus(int status);
    AVURLAssetRef m_Asset;
    int m_Status = kStatusUnknown;
    std::map<uint64_t, std::function<void(int)>> m_Observers;
    uint64_t m_NextObserver = 1;
    std::vector<AVAudioMixInputParameters> m_AudioMix;
};
using AVPlayerItemRef = std::shared_ptr<AVPlayerItem>;

class AVPlayer : public NSObject
{
public:
    static std::shared_ptr<AVPlayer> playerWithPlayerItem(const AVPlayerItemRef& item);
    const AVPlayerItemRef& currentItem() const { return m_Item; }
    void replaceCurrentItemWithPlayerItem(const AVPlayerItemRef& item);
    // "currentItem" with new and initial.
    uint64_t addCurrentItemObserver(std::function<void(const AVPlayerItemRef&)> handler);
    void removeCurrentItemObserver(uint64_t handle);
    void setAllowsExternalPlayback(bool allows) { m_External = allows; }
    bool allowsExternalPlayback() const { return m_External; }
    void play() { m_Rate = 1.0f; }
    void pause() { m_Rate = 0.0f; }
    float rate() const { return m_Rate; }
    void setRate(float rate) { m_Rate = rate; }
    CMTime currentTime() const { return m_Time; }
    void seekToTime(const CMTime& time) { m_Time = time; }
    // Tests: the clock.
    void setCurrentTime(const CMTime& time) { m_Time = time; }

private:
    AVPlayerItemRef m_Item;
    std::map<uint64_t, std::function<void(const AVPlayerItemRef&)>> m_Observers;
    uint64_t m_NextObserver = 1;
    bool m_External = true;
    float m_Rate = 0;
    CMTime m_Time = CMTime::zero();
};
using AVPlayerRef = std::shared_ptr<AVPlayer>;

class AVAssetReaderTrackOutput : public NSObject
{
public:
    explicit AVAssetReaderTrackOutput(uint32_t pixelFormat) : m_PixelFormat(pixelFormat) {}
    uint32_t pixelFormat() const { return m_PixelFormat; }
    bool alwaysCopiesSampleData = true;
    // The next frame in the reader's time range, or null (the reader then completes).
    CMSampleBufferRef copyNextSampleBuffer();
    size_t samplesRead() const { return m_Read; }

private:
    friend class AVAssetReader;
    uint32_t m_PixelFormat;
    class AVAssetReader* m_Reader = nullptr;
    size_t m_Next = 0;
    size_t m_Read = 0;
};

class AVAssetReader : public NSObject
{
public:
    enum Status
    {
        kUnknown = 0,
        kReading = 1,
        kCompleted = 2,
        kFailed = 3,
        kCancelled = 4,
    };
    // Null (and an error) for an asset without a fake.
    static std::shared_ptr<AVAssetReader> assetReaderWithAsset(const AVURLAssetRef& asset, std::shared_ptr<NSError>* error);
    void setTimeRange(const CMTime& start, const CMTime& duration) { m_Start = start, m_Duration = duration; }
    bool canAddOutput(const std::shared_ptr<AVAssetReaderTrackOutput>& output) const;
    void addOutput(const std::shared_ptr<AVAssetReaderTrackOutput>& output);
    bool startReading();
    void cancelReading() { m_Status = kCancelled; }
    int status() const { return m_Status; }
    const std::shared_ptr<NSError>& error() const { return m_Error; }

private:
    friend class AVAssetReaderTrackOutput;
    AVURLAssetRef m_Asset;
    CMTime m_Start = CMTime::zero();
    CMTime m_Duration;
    std::vector<std::shared_ptr<AVAssetReaderTrackOutput>> m_Outputs;
    int m_Status = kUnknown;
    std::shared_ptr<NSError> m_Error;
};
