/*
 * Plays and reads fake assets from one table keyed by URL. An asset picks up its table entry when
 * it is created, and items and readers reach duration, playability and frames through it. Loading
 * and item readiness arrive as blocks on the main run loop, whereas observers are called directly.
 * To read, a caller makes a reader, adds an output, starts the reader, then pulls frames until
 * null.
 */
#include "platform/ios/AVPlayer.h"

#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSRunLoop.h"

const char* const AVPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";

namespace
{
std::map<std::string, std::shared_ptr<AVFakeAsset>> gFakeAssets;
}

void InstallFakeAsset(const std::string& url, std::shared_ptr<AVFakeAsset> asset)
{
    if (asset != nullptr)
        gFakeAssets[url] = std::move(asset);
    else
        gFakeAssets.erase(url);
}

void ClearFakeAssets()
{
    gFakeAssets.clear();
}

// ---- AVURLAsset ----
std::shared_ptr<AVURLAsset> AVURLAsset::URLAssetWithURL(const NSURLRef& url)
{
    if (url == nullptr)
        return nullptr;
    auto asset = std::make_shared<AVURLAsset>();
    asset->m_URL = url;
    // Looked up once, so the fake must be installed before this call; removing it from the table
    // later does not take it from an asset that already holds it.
    auto found = gFakeAssets.find(url->absoluteString());
    if (found != gFakeAssets.end())
        asset->m_Fake = found->second;
    return asset;
}

void AVURLAsset::loadValuesAsynchronouslyForKeys(const std::vector<std::string>&, std::function<void()> completion)
{
    // The completion holds the asset, as the platform's loading does.
    NSRunLoop::mainRunLoop().dispatchAsync([self = shared_from_this(), completion] {
        // Set first, so that the completion sees kLoaded when it asks for a key's status.
        self->m_Loaded = true;
        completion();
    });
}

int AVURLAsset::statusOfValueForKey(const std::string&, std::shared_ptr<NSError>* error) const
{
    // The key itself plays no part. Without a fake the answer is kFailed even before any loading.
    if (m_Fake != nullptr)
        return m_Loaded ? kLoaded : kLoading;
    if (error != nullptr)
        *error = std::make_shared<NSError>(MakeString("Cannot Open"));
    return kFailed;
}

// ---- AVPlayerItem ----
std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithAsset(const AVURLAssetRef& asset)
{
    auto item = std::make_shared<AVPlayerItem>();
    item->m_Asset = asset;
    // Readiness is decided on a later turn, so callers can add observers first; the weak pointer
    // lets an item dropped before then go away.
    std::weak_ptr<AVPlayerItem> weak = item;
    NSRunLoop::mainRunLoop().dispatchAsync([weak] {
        if (std::shared_ptr<AVPlayerItem> self = weak.lock())
            self->SetStatus(self->m_Asset != nullptr && self->m_Asset->isPlayable() ? kStatusReadyToPlay : kStatusFailed);
    });
    return item;
}

CMTime AVPlayerItem::duration() const
{
    return m_Asset != nullptr && m_Asset->fake() != nullptr ? m_Asset->fake()->duration : CMTime{};
}

uint64_t AVPlayerItem::addStatusObserver(std::function<void(int)> handler)
{
    const uint64_t handle = m_NextObserver++;
    m_Observers[handle] = handler;
    // This first call comes before the handle is returned, so the handler cannot yet use it to
    // remove itself.
    handler(m_Status);
    return handle;
}

void AVPlayerItem::removeStatusObserver(uint64_t handle)
{
    m_Observers.erase(handle);
}

void AVPlayerItem::SetStatus(int status)
{
    m_Status = status;
    // The copy lets handlers add or remove observers without breaking the loop; one removed during
    // the round is still called in it.
    const auto observers = m_Observers;
    for (const auto& entry : observers)
        entry.second(status);
}

void AVPlayerItem::playToEnd()
{
    NSNotificationCenter::defaultCenter().postNotificationName(AVPlayerItemDidPlayToEndTimeNotification, this);
}

// ---- AVPlayer ----
std::shared_ptr<AVPlayer> AVPlayer::playerWithPlayerItem(const AVPlayerItemRef& item)
{
    auto player = std::make_shared<AVPlayer>();
    player->m_Item = item;
    return player;
}

void AVPlayer::replaceCurrentItemWithPlayerItem(const AVPlayerItemRef& item)
{
    m_Item = item;
    // The clock is reset before the observers run, so they read time zero along with the new item.
    // The rate carries over.
    m_Time = CMTime::zero();
    const auto observers = m_Observers;
    for (const auto& entry : observers)
        entry.second(item);
}

uint64_t AVPlayer::addCurrentItemObserver(std::function<void(const AVPlayerItemRef&)> handler)
{
    const uint64_t handle = m_NextObserver++;
    m_Observers[handle] = handler;
    handler(m_Item);
    return handle;
}

void AVPlayer::removeCurrentItemObserver(uint64_t handle)
{
    m_Observers.erase(handle);
}

// ---- Reading ----
std::shared_ptr<AVAssetReader> AVAssetReader::assetReaderWithAsset(const AVURLAssetRef& asset,
                                                                   std::shared_ptr<NSError>* error)
{
    if (asset == nullptr || asset->fake() == nullptr)
    {
        if (error != nullptr)
            *error = std::make_shared<NSError>(MakeString("Cannot Open"));
        return nullptr;
    }
    auto reader = std::make_shared<AVAssetReader>();
    reader->m_Asset = asset;
    reader->m_Duration = asset->fake()->duration;
    return reader;
}

bool AVAssetReader::canAddOutput(const std::shared_ptr<AVAssetReaderTrackOutput>& output) const
{
    // The kUnknown test means that outputs join before startReading.
    return output != nullptr && m_Status == kUnknown && m_Asset->fake()->hasVideoTrack &&
           output->pixelFormat() == kCVPixelFormatType_32BGRA;
}

void AVAssetReader::addOutput(const std::shared_ptr<AVAssetReaderTrackOutput>& output)
{
    // Nothing is checked here: output must not be null, and canAddOutput is the place to ask
    // whether it fits.
    output->m_Reader = this;
    m_Outputs.push_back(output);
}

bool AVAssetReader::startReading()
{
    if (m_Outputs.empty())
    {
        m_Status = kFailed;
        m_Error = std::make_shared<NSError>(MakeString("No outputs"));
        return false;
    }
    m_Status = kReading;
    return true;
}

CMSampleBufferRef AVAssetReaderTrackOutput::copyNextSampleBuffer()
{
    if (m_Reader == nullptr || m_Reader->m_Status != AVAssetReader::kReading)
        return nullptr;
    const std::vector<CMSampleBufferRef>& frames = m_Reader->m_Asset->fake()->frames;
    // The frames are in presentation order, so skipping ends at the first one not before the
    // start. With a start of 1/2 s and frames at 0/30, 10/30 and 20/30, the first two are passed
    // over and 20/30 is returned.
    while (m_Next < frames.size() && CMTimeCompare(frames[m_Next]->presentationTimeStamp, m_Reader->m_Start) < 0)
        ++m_Next;
    if (m_Next >= frames.size())
    {
        // Completion is kept on the reader, so its other outputs get null from now on as well.
        m_Reader->m_Status = AVAssetReader::kCompleted;
        return nullptr;
    }
    // Counts returned frames, not those skipped above.
    ++m_Read;
    return frames[m_Next++];
}
