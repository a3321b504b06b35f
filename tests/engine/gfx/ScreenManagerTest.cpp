// The screen manager base: resolution requests consumed once and completed from the current
// figures, the default orientation requests, the allow flag and cursor hooks, and the blit
// texture made once.
#include "engine/gfx/ScreenManager.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/textures/LowerResBlitTexture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Drives the screen manager base class through a stub that records each overridden call instead of
// touching a window, so the tests read back what the base decided. A setter stores a request,
// ApplyRequestedResolution consumes it, and the result arrives as one row in `applied`. The stub
// reports a fixed 320 x 480 screen, which is where missing sizes come from. One test installs its
// stub as the global manager and goes through the player loop; the others call their own local
// object directly.
class RecordingScreen : public ScreenManager
{
public:
    bool SetResolutionImmediate(int width, int height, bool fullscreen, int refreshRate) override
    {
        // The full-screen flag is stored as 1 or 0 so that a whole call compares with one vector
        // of four ints.
        applied.push_back({width, height, fullscreen ? 1 : 0, refreshRate});
        return true;
    }
    int GetWidth() const override { return 320; }
    int GetHeight() const override { return 480; }
    void SetPointerLockState(int state) override { lockStates.push_back(state); }
    void SetCursorVisible(bool visible) override { cursorCalls.push_back(visible); }

    std::vector<std::vector<int>> applied;
    std::vector<int> lockStates;
    std::vector<bool> cursorCalls;
};
} // namespace

TEST(ScreenManagerTest, RequestsAreAppliedOnceAndCompletedFromTheScreen)
{
    RecordingScreen screen;
    EXPECT_FALSE(screen.ApplyRequestedResolution());
    EXPECT_TRUE(screen.applied.empty());

    // Only a full-screen request: the size of the screen and the current refresh rate (0).
    screen.SetRequestedFullScreenState(1);
    EXPECT_TRUE(screen.ApplyRequestedResolution());
    ASSERT_EQ(screen.applied.size(), 1u);
    EXPECT_EQ(screen.applied[0], (std::vector<int>{320, 480, 1, 0}));
    // -1 means that no request is pending. Applying puts the state back to it, which is why the
    // next apply has nothing to do.
    EXPECT_EQ(screen.GetRequestedFullScreenState(), -1);
    EXPECT_FALSE(screen.ApplyRequestedResolution());

    // The last request of a frame wins.
    screen.RequestResolution(100, 200, false, 30);
    screen.RequestResolution(640, 960, false, 60);
    EXPECT_TRUE(screen.ApplyRequestedResolution());
    // Row 1 is the second call over the whole test. Had the 100 x 200 request been applied as
    // well, it would sit at this index.
    EXPECT_EQ(screen.applied[1], (std::vector<int>{640, 960, 0, 60}));
}

// The installed manager's requests are applied by the player loop's end-of-frame step.
TEST(ScreenManagerTest, TheInstalledManagerAppliesRequestsAtTheEndOfTheFrame)
{
    // The installed manager is global state, while `screen` is a local. The earlier manager is
    // kept here and put back at the end so that no pointer to a dead local stays installed.
    ScreenManager* previous = GetScreenManagerPtr();
    RecordingScreen screen;
    SetScreenManager(&screen);
    // Installing a manager fills this player loop hook and uninstalling it clears the hook again.
    // The check is an ASSERT because the test calls through the pointer next.
    ASSERT_NE(GetPlayerLoopServices().applyPendingResolution, nullptr);
    screen.RequestResolution(640, 960, false, 60);
    GetPlayerLoopServices().applyPendingResolution();
    ASSERT_EQ(screen.applied.size(), 1u);
    EXPECT_EQ(screen.applied[0], (std::vector<int>{640, 960, 0, 60}));
    SetScreenManager(nullptr);
    EXPECT_EQ(GetPlayerLoopServices().applyPendingResolution, nullptr);
    SetScreenManager(previous);
}

TEST(ScreenManagerTest, DefaultOrientationSettingsMapToRequests)
{
    // Each pair is {setting, expected request}. The mapping is no plain offset: 2 gives 4 while 3
    // stays 3.
    const int expected[][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}};
    for (const auto& pair : expected)
    {
        // A new screen for each pair keeps the request of the previous setting from satisfying
        // this one.
        RecordingScreen screen;
        RequestDefaultOrientation(screen, pair[0]);
        EXPECT_EQ(screen.GetRequestedOrientation(), pair[1]) << "setting " << pair[0];
    }
    RecordingScreen screen;
    // 7 lies outside the table above, so no orientation request is left behind and the value reads
    // 0.
    RequestDefaultOrientation(screen, 7);
    EXPECT_EQ(screen.GetRequestedOrientation(), 0);
    EXPECT_EQ(screen.GetScreenOrientation(), 1);
}

TEST(ScreenManagerTest, AllowFlagReleasesThePointerLockAndCursorStateReappliesVisibility)
{
    RecordingScreen screen;
    screen.SetAllowFlag(true);
    // Granting the flag leaves the pointer lock alone; only withdrawing it sends state 0.
    EXPECT_TRUE(screen.lockStates.empty());
    screen.SetAllowFlag(false);
    EXPECT_EQ(screen.lockStates, (std::vector<int>{0}));
    screen.SetCursorInsideWindow(true);
    EXPECT_TRUE(screen.GetCursorInsideWindow());
    EXPECT_EQ(screen.cursorCalls, (std::vector<bool>{true}));
}

TEST(ScreenManagerTest, BlitTextureIsMadeOnceAndHidden)
{
    RecordingScreen screen;
    Nuvra::LowerResBlitTexture* first = screen.GetLowerResBlitTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(screen.GetLowerResBlitTexture(), first);
    EXPECT_EQ(first->GetHideFlags(), 61u);
    EXPECT_EQ(first->GetDimension(), 2);
    first->SetSize(240, 360);
    EXPECT_EQ(first->GetDataWidth(), 240);
    DestroySingleObject(first);
    Nuvra::LowerResBlitTexture* again = screen.GetLowerResBlitTexture();
    // Only non-null is checked, because a new texture may well land at the address of the
    // destroyed one.
    ASSERT_NE(again, nullptr);
    DestroySingleObject(again);
}
