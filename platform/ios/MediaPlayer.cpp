/*
 * Simulates movie playback as a state value per player, with no decoding. Creation enters each
 * player in a global list and destruction takes it out; finishPlayingMovies walks that list to
 * stop the playing ones and notify observers. Touches go through one replaceable global callback,
 * and route changes go straight to the notification center. The globals have no lock.
 */
#include "platform/ios/MediaPlayer.h"

#include "platform/ios/NSNotificationCenter.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>

const char* const MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
const char* const MPMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
const char* const AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

namespace
{
std::vector<MPMoviePlayerController*> gMoviePlayers;
std::function<void()> gMovieTouchReceiver;

bool MovieFileExists(const std::string& path)
{
    struct stat info{};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

std::shared_ptr<MPMoviePlayerController> MPMoviePlayerController::initWithContentURL(const NSURLRef& url)
{
    // Only file URLs are checked on disk; other URLs are accepted without a check.
    if (url == nullptr || (url->isFileURL() && !MovieFileExists(url->path())))
        return nullptr;
    auto player = std::make_shared<MPMoviePlayerController>();
    player->m_URL = url;
    player->m_View = std::make_shared<UIView>();
    player->m_BackgroundView = std::make_shared<UIView>();
    // A raw pointer, so the list does not keep the player alive; the destructor must remove it.
    gMoviePlayers.push_back(player.get());
    return player;
}

MPMoviePlayerController::~MPMoviePlayerController()
{
    gMoviePlayers.erase(std::remove(gMoviePlayers.begin(), gMoviePlayers.end(), this), gMoviePlayers.end());
}

void MPMoviePlayerController::prepareToPlay()
{
    m_State = kPlaying;
}

void MPMoviePlayerController::finishPlayingMovies()
{
    // Strong references are gathered before anything is posted, because an observer may release or
    // create players, which would change the global list during the loop and could destroy the
    // player being announced.
    std::vector<std::shared_ptr<MPMoviePlayerController>> playing;
    for (MPMoviePlayerController* player : gMoviePlayers)
        if (player->m_State == kPlaying)
            playing.push_back(player->shared_from_this());
    for (const std::shared_ptr<MPMoviePlayerController>& player : playing)
    {
        // Set before posting, so observers already see the player stopped.
        player->m_State = kStopped;
        NSNotificationCenter::defaultCenter().postNotificationName(MPMoviePlayerPlaybackDidFinishNotification,
                                                                   player.get());
    }
}

size_t MPMoviePlayerController::liveCount()
{
    return gMoviePlayers.size();
}

void SetScriptedMovieTouchReceiver(std::function<void()> receiver)
{
    gMovieTouchReceiver = std::move(receiver);
}

void DeliverScriptedMovieTouchEnded()
{
    if (gMovieTouchReceiver)
    {
        // Called through a copy, so a receiver that installs another or clears itself does not
        // destroy the function while it runs.
        std::function<void()> receiver = gMovieTouchReceiver;
        receiver();
    }
}

void PostAudioRouteChange()
{
    NSNotificationCenter::defaultCenter().postNotificationName(AVAudioSessionRouteChangeNotification, nullptr);
}
