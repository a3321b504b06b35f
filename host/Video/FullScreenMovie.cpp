/*
 * Plays one movie over the rendering view while the engine is paused. A start request resolves the
 * path, finishes the current movie, pauses the player and schedules the real start on the main run
 * loop; that step creates the platform player, its observers and the holder view. Playback end,
 * leaving full screen, a cancelling touch and an explicit request all lead to the same finish
 * call, which undoes the setup and resumes the player. The global pointer is what keeps the
 * current context alive here, since the callbacks hold weak references.
 */
#include "host/Video/FullScreenMovie.h"

#include "host/NuvraAppController.h"
#include "host/PlayerEntryPoints.h"
#include "engine/core/Logging/LogAssert.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSRunLoop.h"

#include <cstdio>

namespace
{
std::shared_ptr<MPVideoContext> gCurrentMovieContext;

// Engine control mode 0-3 to the platform's control style, engine scaling mode to its own.
constexpr int kMovieControlStyles[4] = {2, 1, 0, 0};
// Modes 2 and 3 share control style 0; this is the one that also lets a touch end the movie.
constexpr int kCancelOnInputMode = 2;

std::shared_ptr<UIView> MovieRootView()
{
    NuvraAppController* controller = GetAppController();
    return controller != nullptr ? controller->rootView() : nullptr;
}

// Compares whole components between slashes: "a/../b" is caught, "a..b/c" is not. The loop bound
// includes path.size() so that the last component, or the empty one after a trailing slash, is
// looked at too.
bool MoviePathLeavesFolder(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

// ---- MPVideoContext ----
std::shared_ptr<MPVideoContext> MPVideoContext::initAndPlay(const NSURLRef& url, const UIColor& background,
                                                            int controlStyle, int scalingMode, bool cancelOnTouch)
{
    auto context = std::make_shared<MPVideoContext>();
    PlayerSetPaused(true);
    context->m_MoviePlayer.reset();
    context->m_HolderView.reset();
    context->m_ControlMode = controlStyle;
    context->m_ScalingMode = scalingMode;
    context->m_BackgroundColor = background;
    context->m_CancelOnTouch = cancelOnTouch;
    // Weak, so the pending call doesn't prolong the context: if it is released before the turn
    // comes, the start simply doesn't happen.
    std::weak_ptr<MPVideoContext> weak = context;
    NSRunLoop::mainRunLoop().performAfterDelay(0, [weak, url] {
        if (std::shared_ptr<MPVideoContext> self = weak.lock())
            self->actuallyStartTheMovie(url);
    });
    return context;
}

// Covers a context dropped without being finished. After an earlier finish the player and view are
// already null, so their teardown is skipped.
MPVideoContext::~MPVideoContext()
{
    finish();
}

void MPVideoContext::actuallyStartTheMovie(const NSURLRef& url)
{
    // Finished between the request and this turn; the player has been resumed by then, so starting
    // now would lay a movie over a running game.
    if (m_Finished)
        return;
    m_MoviePlayer = MPMoviePlayerController::initWithContentURL(url);
    if (m_MoviePlayer == nullptr)
    {
        // Nothing will ever end this movie: end it now rather than leave the player paused.
        std::printf("Could not play movie %s\n", url != nullptr ? url->absoluteString().c_str() : "(null)");
        finish();
        return;
    }
    m_MoviePlayer->setBackgroundColor(m_BackgroundColor);
    m_MoviePlayer->prepareToPlay();
    m_MoviePlayer->setControlStyle(m_ControlMode);
    m_MoviePlayer->setScalingMode(m_ScalingMode);
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // The notification centre stores these callbacks; a strong reference in them would keep the
    // context alive until its observers were removed.
    std::weak_ptr<MPVideoContext> weak = shared_from_this();
    auto onFinish = [weak](const NSNotification&) {
        if (std::shared_ptr<MPVideoContext> self = weak.lock())
            self->moviePlayBackDidFinish();
    };
    // The first two observers listen to this player alone, while the route change is taken from
    // any sender. Playback end and full-screen exit share one handler: whichever comes first
    // removes both.
    m_Observers[0] = center.addObserverForName(MPMoviePlayerPlaybackDidFinishNotification, m_MoviePlayer.get(), onFinish);
    m_Observers[1] = center.addObserverForName(MPMoviePlayerDidExitFullscreenNotification, m_MoviePlayer.get(), onFinish);
    m_Observers[2] = center.addObserverForName(AVAudioSessionRouteChangeNotification, nullptr, [weak](const NSNotification&) {
        if (std::shared_ptr<MPVideoContext> self = weak.lock())
            self->audioRouteChanged();
    });
    m_HolderView = std::make_shared<MovieHolderView>(m_MoviePlayer->view(), m_CancelOnTouch);
    if (std::shared_ptr<UIView> root = MovieRootView())
        root->addSubview(m_HolderView);
    // The receiver is stored outside this context, so it must not own the view either; the lock
    // keeps the view alive for the duration of one touch.
    std::weak_ptr<MovieHolderView> holder = m_HolderView;
    SetScriptedMovieTouchReceiver([holder] {
        if (std::shared_ptr<MovieHolderView> view = holder.lock())
            view->touchesEnded();
    });
}

void MPVideoContext::audioRouteChanged()
{
    if (m_MoviePlayer != nullptr)
        m_MoviePlayer->play();
}

// Can run more than once for a context, the destructor included; each step tests its member and
// clears it.
void MPVideoContext::finish()
{
    m_Finished = true;
    // Observers exist only if a player was made. They go before the player is stopped, so a
    // notification sent by stopping it can't re-enter this method.
    if (m_MoviePlayer != nullptr)
    {
        for (uint64_t& observer : m_Observers)
        {
            NSNotificationCenter::defaultCenter().removeObserver(observer);
            observer = 0;
        }
    }
    // A holder view means this context installed the touch receiver. One that never started leaves
    // the receiver alone.
    if (m_HolderView != nullptr)
    {
        SetScriptedMovieTouchReceiver(nullptr);
        m_HolderView->removeFromSuperview();
        m_HolderView.reset();
    }
    if (m_MoviePlayer != nullptr)
    {
        m_MoviePlayer->pause();
        m_MoviePlayer->stop();
        m_MoviePlayer.reset();
    }
    // Keep this context alive until the end of the call when it was the current one.
    std::shared_ptr<MPVideoContext> keep;
    if (gCurrentMovieContext.get() == this)
        keep.swap(gCurrentMovieContext);
    // Needed for a context that never started as well, because initAndPlay pauses the player at
    // the request, one turn before the movie exists.
    if (PlayerIsPaused())
        PlayerSetPaused(false);
}

// ---- MovieHolderView ----
MovieHolderView::MovieHolderView(std::shared_ptr<UIView> movieView, bool cancelOnTouch)
    : m_MovieView(std::move(movieView)), m_CancelOnTouch(cancelOnTouch)
{
    std::shared_ptr<UIView> root = MovieRootView();
    const CGRect bounds = root != nullptr ? root->bounds() : CGRect{};
    setFrame(bounds);
    if (m_MovieView != nullptr)
    {
        m_MovieView->setFrame(bounds);
        addSubview(m_MovieView);
    }
}

MovieHolderView::~MovieHolderView() = default;

// Acts on the current context, not on a stored owner. Finishing drops the context's reference to
// this view, so the caller has to hold one across the call, as the touch receiver does.
void MovieHolderView::touchesEnded()
{
    if (gCurrentMovieContext != nullptr && m_CancelOnTouch)
        gCurrentMovieContext->finish();
}

// Refits both views when the root's bounds change; the movie view fills the holder because both
// get the same rectangle. Without a root view they collapse to an empty one.
bool MovieHolderView::onNuvraUpdateViewLayout()
{
    std::shared_ptr<UIView> root = MovieRootView();
    const CGRect bounds = root != nullptr ? root->bounds() : CGRect{};
    if (m_MovieView != nullptr)
        m_MovieView->setFrame(bounds);
    setFrame(bounds);
    return true;
}

// ---- Entry points ----
NSURLRef MovieURLForPath(const std::string& path, const std::string& bundlePath)
{
    if (path.find("://") != std::string::npos)
        return NSURL::URLWithString(path);
    if (!path.empty() && path[0] == '/')
        return NSURL::fileURLWithPath(path);
    if (MoviePathLeavesFolder(path))
        return nullptr;
    return NSURL::fileURLWithPath(bundlePath + "/Data/Raw/" + path);
}

// A refused path returns before anything is touched, so a movie already playing carries on.
void StartFullScreenMovie(const char* utf8Path, const float colour[4], int controlMode, int scalingMode)
{
    const std::string path = utf8Path != nullptr ? utf8Path : "";
    NSURLRef url = MovieURLForPath(path, NSBundle::mainBundle().bundlePath());
    if (url == nullptr)
    {
        printf_console("Movie path '%s' leaves the Data/Raw folder; not played.\n", path.c_str());
        return;
    }
    // Must come before initAndPlay: finishing resumes the player, and doing it afterwards would
    // undo the pause made for the new movie.
    if (gCurrentMovieContext != nullptr)
        gCurrentMovieContext->finish();
    // An out-of-range mode falls back to 0: mode 7 gets style 2. The cancel flag below compares
    // the raw value, so such a mode doesn't cancel on touch.
    const int mode = controlMode >= 0 && controlMode < 4 ? controlMode : 0;
    const UIColor background{colour[0], colour[1], colour[2], colour[3]};
    gCurrentMovieContext = MPVideoContext::initAndPlay(url, background, kMovieControlStyles[mode], scalingMode,
                                                       controlMode == kCancelOnInputMode);
}

void FinishFullScreenMovie()
{
    if (gCurrentMovieContext != nullptr)
        gCurrentMovieContext->finish();
}

// Refers to the global itself, which becomes null when the movie finishes; copy the pointer to
// keep the context across a call that may end it.
const std::shared_ptr<MPVideoContext>& GetCurrentMovieContext()
{
    return gCurrentMovieContext;
}
