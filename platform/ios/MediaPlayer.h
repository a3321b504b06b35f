// A MediaPlayer movie player, headless: `initWithContentURL` answers a player for a file URL whose
// file exists or for a non-file URL (a stream), nil otherwise. A player plays by itself once
// prepared; it finishes when the event script says "movieEnds" (every playing player posts
// `MPMoviePlayerPlaybackDidFinishNotification`), and the script's "movieTouchEnded" is a touch
// that ends over the movie, handed to the receiver the movie's holder installs. Main thread.
#pragma once

#include "platform/ios/NSURL.h"
#include "platform/ios/UIView.h"

#include <functional>
#include <memory>

extern const char* const MPMoviePlayerPlaybackDidFinishNotification;
extern const char* const MPMoviePlayerDidExitFullscreenNotification;
extern const char* const AVAudioSessionRouteChangeNotification;

class MPMoviePlayerController : public NSObject, public std::enable_shared_from_this<MPMoviePlayerController>
{
public:
    enum PlaybackState
    {
        kStopped = 0,
        kPlaying = 1,
        kPaused = 2,
    };

    static std::shared_ptr<MPMoviePlayerController> initWithContentURL(const NSURLRef& url);
    ~MPMoviePlayerController() override;

    const NSURLRef& contentURL() const { return m_URL; }
    const std::shared_ptr<UIView>& view() const { return m_View; }
    const std::shared_ptr<UIView>& backgroundView() const { return m_BackgroundView; }
    void setBackgroundColor(const UIColor& color) { m_BackgroundColor = color; }
    const UIColor& backgroundColor() const { return m_BackgroundColor; }
    // Autoplay: playing from here on.
    void prepareToPlay();
    void setControlStyle(int style) { m_ControlStyle = style; }
    int controlStyle() const { return m_ControlStyle; }
    void setScalingMode(int mode) { m_ScalingMode = mode; }
    int scalingMode() const { return m_ScalingMode; }
    void play() { m_State = kPlaying; }
    void pause() { m_State = kPaused; }
    void stop() { m_State = kStopped; }
    int playbackState() const { return m_State; }

    // The event script's "movieEnds": every playing player stops and posts its finish.
    static void finishPlayingMovies();
    // Players alive now (tests).
    static size_t liveCount();

private:
    NSURLRef m_URL;
    std::shared_ptr<UIView> m_View;
    std::shared_ptr<UIView> m_BackgroundView;
    UIColor m_BackgroundColor;
    int m_ControlStyle = 2;
    int m_ScalingMode = 1;
    int m_State = kStopped;
};

// The receiver of the script's "movieTouchEnded" (null: none).
void SetScriptedMovieTouchReceiver(std::function<void()> receiver);
void DeliverScriptedMovieTouchEnded();
// The script's "audioRouteChanged": posts AVAudioSessionRouteChangeNotification.
void PostAudioRouteChange();
