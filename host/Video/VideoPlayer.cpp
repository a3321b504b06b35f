/*
 * Loading runs as a chain of callbacks: the asset's values arrive, the main queue builds a player
 * item, and two later notices, the item's status and the player's current item, together set
 * m_PlayerReady. Playing, pausing, resuming and setting the volume do nothing before that flag is
 * up. In texture mode the caller polls curFrameTexture, which pulls decoded samples until they
 * pass the player's clock. Callbacks that reach a player hold it through weak_from_this, so the
 * object must be owned by a shared_ptr before loadVideo is called. unloadPlayer undoes the whole
 * chain and also runs from the destructor.
 */
#include "host/Video/VideoPlayer.h"

#include "platform/ios/MediaPlayer.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSRunLoop.h"

#include <atomic>
#include <cstdio>

namespace
{
// The route observer's block captures no player, so this one flag serves every player in the
// process. The first curFrameTexture call that restarts a paused player clears it.
std::atomic<bool> gVideoRouteChanged{false};

std::string VideoErrorText(const std::shared_ptr<NSError>& error)
{
    // A null error and a description that gives no string both end up printed as "(null)".
    const NSString* text = error != nullptr ? AsString(error->localizedDescription) : nullptr;
    return text != nullptr ? text->utf8 : "(null)";
}
} // namespace

bool VideoPlayer::routeChanged()
{
    return gVideoRouteChanged.load();
}

void VideoPlayer::setRouteChanged(bool changed)
{
    gVideoRouteChanged.store(changed);
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer()
{
    // When the last shared_ptr brings us here, the weak pointers in the callbacks no longer lock,
    // so a late callback does nothing.
    unloadPlayer();
}

void VideoPlayer::reportError(const std::shared_ptr<NSError>& error, const char* category)
{
    std::printf("[%s]Error: %s\n", category, VideoErrorText(error).c_str());
    std::printf("%s\n", "(null)");
}

void VideoPlayer::reportErrorWithString(const char* text, const char* category)
{
    std::printf("[%s]Error: %s\n", category, text);
}

bool VideoPlayer::loadVideo(const NSURLRef& url)
{
    AVURLAssetRef asset = AVURLAsset::URLAssetWithURL(url);
    if (asset == nullptr)
        return false;
    // Weak, so that a pending load does not keep the player alive. The asset is captured by value
    // in both blocks and so lives until the main queue has used it.
    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    asset->loadValuesAsynchronouslyForKeys({"tracks", "playable"}, [weak, asset] {
        NSRunLoop::mainRunLoop().dispatchAsync([weak, asset] {
            if (std::shared_ptr<VideoPlayer> self = weak.lock())
                self->prepareAsset(asset);
        });
    });
    // True means only that loading has begun; a later failure shows up as a line printed by
    // prepareAsset.
    return true;
}

void VideoPlayer::stopObservingItem()
{
    // The status observer is removed through the item itself, so this has to run while
    // m_PlayerItem still points to the observed item.
    if (m_PlayerItem == nullptr)
        return;
    m_PlayerItem->removeStatusObserver(m_StatusObserver);
    NSNotificationCenter::defaultCenter().removeObserver(m_ItemEndObserver);
    m_StatusObserver = 0;
    m_ItemEndObserver = 0;
}

void VideoPlayer::prepareAsset(const AVURLAssetRef& asset)
{
    for (const char* key : {"tracks", "playable"})
    {
        std::shared_ptr<NSError> error;
        // Only an outright failure stops here; with any other status the decision is left to
        // isPlayable below.
        if (asset->statusOfValueForKey(key, &error) == AVURLAsset::kFailed)
        {
            reportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->isPlayable())
    {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    // The order matters: with m_PlayerItem reset first, stopObservingItem would return early and
    // the old item's end observer would stay registered.
    stopObservingItem();
    m_PlayerItem.reset();

    m_PlayerItem = AVPlayerItem::playerItemWithAsset(asset);
    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    // Both item observers are in place before the player receives the item, so a status change
    // that follows from attaching it is not missed.
    m_StatusObserver = m_PlayerItem->addStatusObserver([weak](int status) {
        if (std::shared_ptr<VideoPlayer> self = weak.lock())
            self->itemStatusChanged(status);
    });
    m_ItemEndObserver = NSNotificationCenter::defaultCenter().addObserverForName(
        AVPlayerItemDidPlayToEndTimeNotification, m_PlayerItem.get(), [weak](const NSNotification&) {
            std::shared_ptr<VideoPlayer> self = weak.lock();
            if (self != nullptr && self->m_Delegate != nullptr)
                self->m_Delegate->onPlayerDidFinishPlayingVideo();
        });

    // The player is made once and reused for later videos, so its current-item and route observers
    // are registered once too; later loads only swap the item.
    if (m_Player == nullptr)
    {
        m_Player = AVPlayer::playerWithPlayerItem(m_PlayerItem);
        m_CurrentItemObserver = m_Player->addCurrentItemObserver([weak](const AVPlayerItemRef& item) {
            if (std::shared_ptr<VideoPlayer> self = weak.lock())
                self->currentItemChanged(item);
        });
        m_Player->setAllowsExternalPlayback(false);
        m_RouteObserver = NSNotificationCenter::defaultCenter().addObserverForName(
            AVAudioSessionRouteChangeNotification, nullptr, [](const NSNotification&) { setRouteChanged(true); });
    }
    // A player just created with this item already holds it and is only sent to the start, while a
    // reused player still holds an earlier item and gets it replaced.
    if (m_Player->currentItem() != m_PlayerItem)
        m_Player->replaceCurrentItemWithPlayerItem(m_PlayerItem);
    else
        m_Player->seekToTime(CMTime::zero());
}

void VideoPlayer::currentItemChanged(const AVPlayerItemRef& item)
{
    if (item == nullptr)
        return;
    // The two readiness notices may come in either order, and the second one reports. If the
    // status comes first, m_AssetReady is set but nothing is announced because m_ItemReady is
    // false; this call then finds m_AssetReady set, raises m_PlayerReady and tells the delegate.
    m_ItemReady = true;
    if (m_AssetReady)
    {
        m_PlayerReady = true;
        if (m_Delegate != nullptr)
            m_Delegate->onPlayerReady();
    }
}

void VideoPlayer::itemStatusChanged(int status)
{
    if (status == AVPlayerItem::kStatusReadyToPlay)
    {
        const AVURLAssetRef& asset = m_PlayerItem->asset();
        // For an asset without a video track the size fields keep the values they had.
        if (asset->fake() != nullptr && asset->fake()->hasVideoTrack)
        {
            m_VideoWidth = asset->fake()->naturalWidth;
            m_VideoHeight = asset->fake()->naturalHeight;
        }
        m_Duration = m_PlayerItem != nullptr ? m_PlayerItem->duration() : CMTime::zero();
        m_AssetReady = true;
        // The other half of the check in currentItemChanged: the delegate hears from here when the
        // current item was seen first.
        if (m_ItemReady)
        {
            m_PlayerReady = true;
            if (m_Delegate != nullptr)
                m_Delegate->onPlayerReady();
        }
    }
    else if (status == AVPlayerItem::kStatusFailed)
        reportError(std::make_shared<NSError>(MakeString("The item failed to load")), "prepareAsset");
}

bool VideoPlayer::playToView(const std::shared_ptr<VideoPlayerView>& view)
{
    return play(view);
}

bool VideoPlayer::playToTexture()
{
    return play(nullptr);
}

bool VideoPlayer::play(const std::shared_ptr<VideoPlayerView>& view)
{
    if (!m_PlayerReady)
        return false;
    // A view shows the player directly; a null view selects texture mode. For a URL that is not a
    // file, prepareReader leaves no reader, so the player still plays but curFrameTexture gives 0.
    if (view != nullptr)
        view->setPlayer(m_Player);
    else
        prepareReader();
    m_CurFrameTimestamp = CMTime::zero();
    m_LastFrameTimestamp = CMTime::zero();
    m_Player->play();
    return true;
}

bool VideoPlayer::prepareReader()
{
    if (!m_PlayerReady)
        return false;
    // An earlier reader is cancelled and dropped first, so each start in texture mode reads the
    // file from its beginning again.
    cleanupAssetReader();
    const AVURLAssetRef& asset = m_PlayerItem->asset();
    if (!asset->URL()->isFileURL())
    {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    std::shared_ptr<NSError> error;
    m_Reader = AVAssetReader::assetReaderWithAsset(asset, &error);
    if (error != nullptr)
        reportError(error, "prepareReader");
    if (m_Reader == nullptr)
        return false;
    // The range has to be set before startReading. m_Duration is filled in by itemStatusChanged,
    // which is one reason why m_PlayerReady is required above.
    m_Reader->setTimeRange(CMTime::zero(), m_Duration);
    m_VideoOut = std::make_shared<AVAssetReaderTrackOutput>(kCVPixelFormatType_32BGRA);
    // The output may now hand out its own buffers instead of copies, so the samples must be
    // treated as read-only.
    m_VideoOut->alwaysCopiesSampleData = false;
    if (!m_Reader->canAddOutput(m_VideoOut))
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    m_Reader->addOutput(m_VideoOut);
    if (m_Reader->startReading())
    {
        // The previous sampling state is released before Initialize sets up the struct again.
        cleanupCVTextureCache();
        CMVideoSampling_Initialize(&m_VideoSampling);
    }
    else
        reportError(m_Reader->error(), "prepareReader");
    return false;
}

void VideoPlayer::pause()
{
    if (m_PlayerReady && m_Player->rate() != 0.0f)
        m_Player->pause();
}

void VideoPlayer::resume()
{
    if (m_PlayerReady && m_Player->rate() == 0.0f)
        m_Player->play();
}

void VideoPlayer::rewind()
{
    seekToTimestamp(CMTime::zero());
}

void VideoPlayer::seekTo(float seconds)
{
    seekToTimestamp(CMTime::makeWithSeconds(seconds, 1));
}

void VideoPlayer::seekToTimestamp(const CMTime& time)
{
    if (m_Player != nullptr)
        m_Player->seekToTime(time);
    // Both stamps move to the target, so curFrameTexture samples again only once it has read a
    // frame stamped later than that.
    m_LastFrameTimestamp = time;
    m_CurFrameTimestamp = time;
}

uintptr_t VideoPlayer::curFrameTexture()
{
    if (m_Reader == nullptr)
        return 0;
    // The fallback result: when no newer frame is due, the caller gets the last sampled texture
    // again.
    uintptr_t texture = CMVideoSampling_LastSampledTexture(&m_VideoSampling);
    const CMTime time = m_Player != nullptr ? m_Player->currentTime() : CMTime::zero();
    // A route change pauses the player: play on once, then the flag is spent, so a caller's own
    // pause afterwards sticks.
    if (routeChanged() && m_Player != nullptr && m_Player->rate() == 0.0f)
    {
        m_Player->setRate(1.0f);
        setRouteChanged(false);
    }
    // While the clock stands still, as in a pause, no samples are read.
    if (CMTimeCompare(time, m_CurTime) != 0 && m_Reader->status() == AVAssetReader::kReading)
    {
        m_CurTime = time;
        // Reads ahead to the first frame later than the clock. With frames 0.04 s apart and the
        // clock at 1.00, samples are read until the one stamped 1.04; a call at 1.02 then reads
        // nothing, since 1.04 is still ahead. Frames passed over on the way never become textures.
        while (m_Reader->status() == AVAssetReader::kReading)
        {
            if (CMTimeCompare(m_CurFrameTimestamp, m_CurTime) > 0)
                break;
            m_CmSampleBuffer.reset();
            m_CmSampleBuffer = m_VideoOut->copyNextSampleBuffer();
            if (m_CmSampleBuffer == nullptr)
            {
                cleanupCVTextureCache();
                return 0;
            }
            m_CurFrameTimestamp = m_CmSampleBuffer->presentationTimeStamp;
        }
    }
    // The strict comparison lets each new stamp be sampled once; repeated calls for the same frame
    // skip the conversion.
    if (CMTimeCompare(m_LastFrameTimestamp, m_CurFrameTimestamp) < 0 && m_CmSampleBuffer != nullptr)
    {
        m_LastFrameTimestamp = m_CurFrameTimestamp;
        int width = 0;
        int height = 0;
        texture = CMVideoSampling_SampleBuffer(&m_VideoSampling, m_CmSampleBuffer, &width, &height);
        // The size of the decoded frame replaces the one taken from the asset.
        m_VideoWidth = width;
        m_VideoHeight = height;
    }
    return texture;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    std::vector<AVAudioMixInputParameters> mix;
    const AVURLAssetRef& asset = m_PlayerItem->asset();
    if (asset->fake() != nullptr)
        for (int32_t track : asset->fake()->audioTrackIDs)
            mix.push_back({track, volume, CMTime::zero()});
    // The new mix replaces the whole previous one, with one entry per audio track that applies
    // from time zero.
    m_PlayerItem->setAudioMix(std::move(mix));
    return true;
}

float VideoPlayer::durationSeconds() const
{
    return m_Duration.timescale != 0 ? static_cast<float>(m_Duration.seconds()) : 0.0f;
}

void VideoPlayer::cleanupCVTextureCache()
{
    m_CmSampleBuffer.reset();
    // unloadPlayer gets here even if no reader was ever prepared, so Uninitialize has to accept a
    // struct that was not initialised.
    CMVideoSampling_Uninitialize(&m_VideoSampling);
}

void VideoPlayer::cleanupAssetReader()
{
    if (m_Reader != nullptr)
        m_Reader->cancelReading();
    m_Reader.reset();
    m_VideoOut.reset();
}

void VideoPlayer::cleanupPlayer()
{
    if (m_Player != nullptr)
    {
        // Observers come off before the player is paused and released, so those steps do not call
        // back into this object.
        NSNotificationCenter::defaultCenter().removeObserver(m_RouteObserver);
        m_RouteObserver = 0;
        if (m_Player->currentItem() != nullptr)
            m_Player->currentItem()->removeStatusObserver(m_StatusObserver);
        m_Player->removeCurrentItemObserver(m_CurrentItemObserver);
        m_CurrentItemObserver = 0;
        m_Player->pause();
        m_Player.reset();
    }
    if (m_PlayerItem != nullptr)
    {
        NSNotificationCenter::defaultCenter().removeObserver(m_ItemEndObserver);
        m_ItemEndObserver = 0;
        m_PlayerItem.reset();
    }
}

void VideoPlayer::unloadPlayer()
{
    cleanupCVTextureCache();
    cleanupAssetReader();
    cleanupPlayer();
    m_VideoWidth = 0;
    m_VideoHeight = 0;
    m_Duration = CMTime::zero();
    m_CurTime = CMTime::zero();
    m_CurFrameTimestamp = CMTime::zero();
    m_LastFrameTimestamp = CMTime::zero();
    // With the three flags down, play refuses until a new load has passed both readiness notices.
    // The delegate is kept.
    m_PlayerReady = false;
    m_AssetReady = false;
    m_ItemReady = false;
}
