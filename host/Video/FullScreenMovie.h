// Full-screen movies: the engine pauses itself, lays the platform movie player over the rendering
// view and resumes when the movie ends, when the user leaves full screen, when a touch ends it (in
// the cancel-on-input mode) or when the application resigns active. At most one movie plays; the
// most recent context is the current movie context. Main thread; the movie starts one run-loop
// turn after the request.
#pragma once

#include "platform/ios/MediaPlayer.h"

#include <cstdint>
#include <memory>
#include <string>

class MovieHolderView;

class MPVideoContext : public NSObject, public std::enable_shared_from_this<MPVideoContext>
{
public:
    // Pauses the player and schedules the start for the next run-loop turn.
    static std::shared_ptr<MPVideoContext> initAndPlay(const NSURLRef& url, const UIColor& background,
                                                       int controlStyle, int scalingMode, bool cancelOnTouch);
    ~MPVideoContext() override;

    // Makes the player and the holder view; a URL the player cannot play finishes at once.
    void actuallyStartTheMovie(const NSURLRef& url);
    void moviePlayBackDidFinish() { finish(); }
    // A route change pauses the platform player; playing again keeps the movie going.
    void audioRouteChanged();
    // Removes the observations and the holder view, stops and drops the player, empties the current
    // movie context when it is this one and resumes a paused player. A context finished before its
    // start turn never starts.
    void finish();

    const std::shared_ptr<MPMoviePlayerController>& moviePlayer() const { return m_MoviePlayer; }
    const std::shared_ptr<MovieHolderView>& movieHolderView() const { return m_HolderView; }
    int controlMode() const { return m_ControlMode; }
    int scalingMode() const { return m_ScalingMode; }
    bool cancelOnTouch() const { return m_CancelOnTouch; }

private:
    std::shared_ptr<MPMoviePlayerController> m_MoviePlayer;
    std::shared_ptr<MovieHolderView> m_HolderView;
    int m_ControlMode = 0;
    int m_ScalingMode = 0;
    UIColor m_BackgroundColor;
    bool m_CancelOnTouch = false;
    bool m_Finished = false;
    uint64_t m_Observers[3] = {0, 0, 0};
};

class MovieHolderView : public UIView
{
public:
    // The rendering root's bounds, the movie view inside with the same frame, a clear background;
    // scripted touches that end over the movie arrive at `touchesEnded`.
    MovieHolderView(std::shared_ptr<UIView> movieView, bool cancelOnTouch);
    ~MovieHolderView() override;

    // Finishes the current movie when cancel-on-touch is set; the other phases do nothing, so no
    // touch reaches the views below.
    void touchesEnded();
    bool onNuvraUpdateViewLayout() override;
    const std::shared_ptr<UIView>& movieView() const { return m_MovieView; }

private:
    std::shared_ptr<UIView> m_MovieView;
    bool m_CancelOnTouch;
};

// The movie URL of a script path: "://" keeps the text as a URL, "/" starts an absolute file path,
// any other path is a file under <bundle>/Data/Raw; a relative path with a ".." component is
// refused (null).
NSURLRef MovieURLForPath(const std::string& path, const std::string& bundlePath);
// Finishes any current movie, then starts this one (`colour` as four floats in 0..1).
void StartFullScreenMovie(const char* utf8Path, const float colour[4], int controlMode, int scalingMode);
void FinishFullScreenMovie();
const std::shared_ptr<MPVideoContext>& GetCurrentMovieContext();
