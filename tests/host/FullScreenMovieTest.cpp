// Full-screen movies over the headless movie player: the path rules, the pause around a movie,
// the control modes, touches, the end of playback, a second request and the resign path.
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/PlatformHelpers.h"
#include "host/PlayerEntryPoints.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/Keyboard.h"
#include "host/UI/SplashScreen.h"
#include "host/Video/FullScreenMovie.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// Drives full-screen movie playback through the host's own calls and checks the player, the
// keyboard and the view tree afterwards. The fixture installs a fresh application controller and a
// temporary bundle holding one clip. An accepted request pauses the player at once, but its movie
// player appears on the next run-loop turn, so tests call Turn before looking at it. Scripted
// events then stand for touches, the end of playback and audio route changes. The movie context,
// pause state and application are process-wide, so TearDown has to put them back.
void InstallScriptHostHooks();

namespace
{
class FullScreenMovieTest : public testing::Test
{
protected:
    void SetUp() override
    {
        NSRunLoop::mainRunLoop().reset();
        InstallScreenManagerIPhone();
        auto controller = std::make_unique<NuvraAppController>();
        // The next line hands ownership to UIApplication, so this raw pointer is good until
        // TearDown calls UIApplication::reset().
        m_Controller = controller.get();
        UIApplication::setDelegateForTesting(std::move(controller));
        // Orientation 1 must be enabled and requested before createUI, which picks the view
        // controller from the request.
        GetScreenManager().SetIsOrientationEnabled(1, true);
        GetScreenManager().RequestOrientation(1);
        try
        {
            m_Controller->createWindowAndView();
            m_Controller->createUI();
        }
        catch (const NSException& exception)
        {
            FAIL() << exception.reason;
        }
        // The process id keeps test processes running side by side out of each other's directory.
        m_Bundle = std::filesystem::temp_directory_path() / ("movie-bundle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Bundle / "Data" / "Raw");
        std::FILE* file = std::fopen((m_Bundle / "Data" / "Raw" / "clip.mp4").c_str(), "wb");
        // The headless player accepts this short text as a movie, so a file that exists is enough
        // for a start.
        std::fputs("movie", file);
        std::fclose(file);
        m_PreviousBundle = NSBundle::mainBundle().bundlePath();
        NSBundle::setMainBundlePath(m_Bundle.string());
        // Pausing needs the build settings of a started player.
        SetManagerInContext(ManagerContext::kBuildSettings, &m_BuildSettings);
        PlayerSetPaused(false);
    }
    // The order matters: the movie is finished while the controller and its views still exist, and
    // the build settings leave the context before the fixture member they point to is destroyed.
    void TearDown() override
    {
        KeyboardDelegate::DestroyForTesting();
        FinishFullScreenMovie();
        PlayerSetPaused(false);
        SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
        NSBundle::setMainBundlePath(m_PreviousBundle);
        std::filesystem::remove_all(m_Bundle);
        HideActivityIndicator();
        HideSplashScreen();
        UIApplication::reset();
        NSRunLoop::mainRunLoop().reset();
    }

    // Fixes the colour and the last argument so that tests vary the path and the control mode. The
    // movie player does not exist yet when this returns.
    void Play(const char* path, int controlMode)
    {
        const unsigned char colour[4] = {255, 0, 0, 255};
        PlayFullScreenMovieImpl(path, colour, controlMode, 1);
    }
    void Turn() { NSRunLoop::mainRunLoop().runOneTurn(); }
    void Script(UIScriptedEvent::Kind kind)
    {
        UIScriptedEvent event;
        event.kind = kind;
        UIApplication::sharedApplication().deliver(event);
    }
    // Looks at the root view's direct subviews. A count, unlike a flag, exposes a holder left
    // behind by a replaced movie: the result would be 2 instead of 1.
    size_t HolderCount() const
    {
        const auto& views = m_Controller->rootView()->subviews();
        return static_cast<size_t>(std::count_if(views.begin(), views.end(), [](const auto& view) {
            return dynamic_cast<MovieHolderView*>(view.get()) != nullptr;
        }));
    }
    bool HolderShown() const { return HolderCount() > 0; }

    Nuvra::BuildSettings m_BuildSettings{kMemBaseObject, kCreateObjectDefault};
    NuvraAppController* m_Controller = nullptr;
    std::filesystem::path m_Bundle;
    std::string m_PreviousBundle;
};
} // namespace

TEST_F(FullScreenMovieTest, PathsBecomeUrls)
{
    struct Case
    {
        const char* path;
        bool file;
        std::string expected; // the file path or the URL text; "" for refused
    };
    // Relative paths land under Data/Raw, while absolute paths and URLs pass unchanged. A ".." is
    // refused as a whole path component, so "a..b.mp4" is still a valid file name.
    const Case cases[] = {
        {"clip.mp4", true, "/b/Data/Raw/clip.mp4"},
        {"sub/clip.mp4", true, "/b/Data/Raw/sub/clip.mp4"},
        {"a..b.mp4", true, "/b/Data/Raw/a..b.mp4"},
        {"/abs.mp4", true, "/abs.mp4"},
        {"http://x/y", false, "http://x/y"},
        {"../clip.mp4", false, ""},
        {"sub/../../clip.mp4", false, ""},
        {"..", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        NSURLRef url = MovieURLForPath(c.path, "/b");
        if (c.expected.empty())
        {
            EXPECT_EQ(url, nullptr);
            continue;
        }
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(url->isFileURL(), c.file);
        EXPECT_EQ(c.file ? url->path() : url->absoluteString(), c.expected);
    }
}

TEST_F(FullScreenMovieTest, AnEmptyPathChangesNothing)
{
    KeyboardSetup(0, false, false, false, false, "x", "");
    KeyboardShow();
    // The refusal has to come before any side effect; otherwise the keyboard would vanish for a
    // movie that never plays.
    Play("", 0);
    EXPECT_EQ(GetCurrentMovieContext(), nullptr);
    EXPECT_FALSE(PlayerIsPaused());
    EXPECT_TRUE(KeyboardIsActive()) << "an empty path leaves the keyboard";
    Play("../escape.mp4", 0);
    EXPECT_EQ(GetCurrentMovieContext(), nullptr);
    EXPECT_FALSE(PlayerIsPaused());
}

TEST_F(FullScreenMovieTest, AMovieHidesTheKeyboard)
{
    KeyboardSetup(0, false, false, false, false, "x", "");
    KeyboardShow();
    ASSERT_TRUE(KeyboardIsActive());
    Play("clip.mp4", 0);
    // No Turn() has run, so the keyboard is hidden by the request itself and not by the later
    // start.
    EXPECT_FALSE(KeyboardIsActive());
}

// The host's scene-loaded hook (installed once however often the hooks are) hides the keyboard.
TEST_F(FullScreenMovieTest, ASceneLoadHidesTheKeyboard)
{
    InstallScriptHostHooks();
    InstallScriptHostHooks();
    const CallbackArray& sceneLoaded = GetGlobalCallbacks().sceneLoaded;
    KeyboardSetup(0, false, false, false, false, "x", "");
    KeyboardShow();
    ASSERT_TRUE(KeyboardIsActive());
    // Taken after two installs and compared after a third. sceneLoaded is a reference, so its
    // count is read live, and an unchanged value shows that no second hook was added.
    const uint32_t before = sceneLoaded.count;
    InvokeSceneLoaded(sceneLoaded, 0, nullptr, 2);
    EXPECT_FALSE(KeyboardIsActive());
    InstallScriptHostHooks();
    EXPECT_EQ(sceneLoaded.count, before);
    Scripting::Bindings::SetScriptHostServices(nullptr);
}

TEST_F(FullScreenMovieTest, ControlModesMapToStylesAndTouchCancelling)
{
    struct Case
    {
        int mode;
        int style;
        bool touchEnds;
    };
    // Modes 2 and 3 share style 0 and differ only in whether a touch ends the movie.
    const Case cases[] = {{0, 2, false}, {1, 1, false}, {2, 0, true}, {3, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Play("clip.mp4", c.mode);
        EXPECT_TRUE(PlayerIsPaused());
        EXPECT_EQ(GetCurrentMovieContext()->moviePlayer(), nullptr); // starts on the next turn
        Turn();
        // This reference keeps the context alive to the end of the loop body, so the live count of
        // 0 below requires finishing to release the movie player itself, not just the current
        // context.
        std::shared_ptr<MPVideoContext> context = GetCurrentMovieContext();
        ASSERT_NE(context, nullptr);
        ASSERT_NE(context->moviePlayer(), nullptr);
        EXPECT_EQ(context->moviePlayer()->controlStyle(), c.style);
        EXPECT_EQ(context->moviePlayer()->scalingMode(), 1);
        EXPECT_EQ(context->moviePlayer()->contentURL()->path(), (m_Bundle / "Data" / "Raw" / "clip.mp4").string());
        EXPECT_TRUE(HolderShown());

        Script(UIScriptedEvent::kMovieTouchEnded);
        EXPECT_EQ(GetCurrentMovieContext() == nullptr, c.touchEnds);
        EXPECT_EQ(PlayerIsPaused(), !c.touchEnds);
        // The end of playback finishes every mode.
        Script(UIScriptedEvent::kMovieEnds);
        EXPECT_EQ(GetCurrentMovieContext(), nullptr);
        EXPECT_FALSE(PlayerIsPaused());
        EXPECT_FALSE(HolderShown());
        EXPECT_EQ(MPMoviePlayerController::liveCount(), 0u);
    }
}

TEST_F(FullScreenMovieTest, ASecondMovieFinishesTheFirst)
{
    Play("clip.mp4", 0);
    Turn();
    // Holding the first player allows its state to be read after its context has been replaced.
    std::shared_ptr<MPMoviePlayerController> first = GetCurrentMovieContext()->moviePlayer();
    Play("http://x/y", 0);
    EXPECT_EQ(first->playbackState(), MPMoviePlayerController::kStopped);
    // Finishing the first movie must not leave the player running while the second waits for its
    // start turn.
    EXPECT_TRUE(PlayerIsPaused());
    Turn();
    ASSERT_NE(GetCurrentMovieContext()->moviePlayer(), nullptr);
    EXPECT_EQ(GetCurrentMovieContext()->moviePlayer()->contentURL()->absoluteString(), "http://x/y");
    EXPECT_EQ(HolderCount(), 1u);

    // A request replaced before its start turn never starts.
    first.reset();
    Play("clip.mp4", 0);
    Play("clip.mp4", 3);
    Turn();
    // Just one player is alive: `first` was released above, the URL's player went when it was
    // replaced, and the mode 0 request lost its turn.
    EXPECT_EQ(MPMoviePlayerController::liveCount(), 1u);
    // Style 0 belongs to the mode 3 request; mode 0 would have given style 2.
    EXPECT_EQ(GetCurrentMovieContext()->moviePlayer()->controlStyle(), 0);
    EXPECT_EQ(GetCurrentMovieContext()->cancelOnTouch(), false);
}

TEST_F(FullScreenMovieTest, ResigningAndUnplayableMoviesResumeThePlayer)
{
    Play("clip.mp4", 0);
    Turn();
    StopFullScreenMovie(); // the resign-active path
    EXPECT_EQ(GetCurrentMovieContext(), nullptr);
    EXPECT_FALSE(PlayerIsPaused());

    // The path is well formed, so the request is accepted and pauses the player. The failure shows
    // up on the start turn, which must undo that pause.
    Play("missing.mp4", 0);
    EXPECT_TRUE(PlayerIsPaused());
    Turn();
    EXPECT_EQ(GetCurrentMovieContext(), nullptr);
    EXPECT_FALSE(PlayerIsPaused());
}

TEST_F(FullScreenMovieTest, ARouteChangeKeepsTheMoviePlaying)
{
    Play("clip.mp4", 0);
    Turn();
    std::shared_ptr<MPMoviePlayerController> player = GetCurrentMovieContext()->moviePlayer();
    // Without this pause the final check would hold even if the route change did nothing.
    player->pause();
    Script(UIScriptedEvent::kAudioRouteChanged);
    EXPECT_EQ(player->playbackState(), MPMoviePlayerController::kPlaying);
}
