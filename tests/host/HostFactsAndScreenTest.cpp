// The host's arithmetic and tables: orientation after a rotation, the screen manager's fits and
// reports, device generation codes and densities, target resolutions, launch-image names, and
// the small platform helpers (text, backup attribute, system fonts).
#include "host/DeviceFacts.h"
#include "host/PlatformHelpers.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/OrientationSupport.h"
#include "host/UI/SplashScreen.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Semaphore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

// Most checks here are tables of literal inputs and expected results, walked row by row, with
// SCOPED_TRACE naming the row's key when one fails. The screen tests work on figures kept outside
// the test, so they run in a fixture that resets them and reset again between their own steps. The
// remaining tests call helpers directly and lean on the machine: a file in /tmp, the installed
// DejaVu fonts and a second thread.
TEST(OrientationSupportTest, OrientationAfterRotationFollowsTheTable)
{
    // A positive quarter turn steps through 1, 3, 2, 4 and back to 1; a negative one goes the
    // other way. So {4, -90, 2} undoes the step from 2 to 4, and a half turn skips one: 3 becomes
    // 4.
    const struct
    {
        int current;
        double degrees;
        int expected;
    } rows[] = {{1, 90, 3}, {4, -90, 2}, {2, 180, 1}, {3, 90, 2}, {4, 90, 1}, {1, -90, 4}, {3, -180, 4}, {2, 0, 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.current);
        EXPECT_EQ(OrientationAfterTransform(row.current, CGAffineTransform::rotation(row.degrees * M_PI / 180)),
                  row.expected);
    }
    // 7 is no orientation of the table: it comes back unchanged and the angle is printed in
    // degrees. The capture has to start before the call to catch that line.
    testing::internal::CaptureStdout();
    EXPECT_EQ(OrientationAfterTransform(7, CGAffineTransform::rotation(M_PI_2)), 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rotation unhandled: 90\n");
    // Between orientations: portrait to landscape (home right) is a quarter turn.
    EXPECT_EQ(OrientationAfterTransform(1, TransformBetweenOrientations(1, 3)), 3);
    EXPECT_EQ(ClampInterfaceOrientation(5), 1);
}

// The figures outlive a single test, so they are reset on both sides: before, against what earlier
// tests left, and after, for the tests of other suites.
class ScreenManagerIPhoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallScreenManagerIPhone();
        ResetScreenFiguresForTesting();
    }
    void TearDown() override { ResetScreenFiguresForTesting(); }
};

TEST_F(ScreenManagerIPhoneTest, RequestsFollowTheOrientationAndTheSurfaceAspectWins)
{
    EXPECT_EQ(UpdateScreenSize(640, 1136, 1), 1);
    // The request is landscape but the screen was just reported as portrait, so the sides come
    // back swapped, 768 x 1024.
    GetScreenManager().RequestResolution(1024, 768, true, -1);
    int width = 0;
    int height = 0;
    GetRequestedRenderingResolution(width, height);
    EXPECT_EQ(width, 768);
    EXPECT_EQ(height, 1024);
    // The frame's end applies the request (the host resizes its surfaces itself) at 60 Hz.
    EXPECT_EQ(GetScreenManager().QueryCurrentResolution().refreshRate, 60);
    // The first call uses up the pending request; the second finds none and returns false.
    EXPECT_TRUE(GetScreenManager().ApplyRequestedResolution());
    EXPECT_FALSE(GetScreenManager().ApplyRequestedResolution());

    // With the earlier request dropped, the 1136 x 640 read below can only come from the reported
    // surface.
    ResetScreenFiguresForTesting();
    // A landscape surface reported as portrait is landscape (home right).
    EXPECT_EQ(UpdateScreenSize(1136, 640, 1), 3);
    EXPECT_EQ(GetRequestedOrientation(), 3);
    GetRequestedRenderingResolution(width, height);
    EXPECT_EQ(width, 1136);
    EXPECT_EQ(height, 640);

    // Automatic rotation stays automatic through size reports.
    GetScreenManager().RequestOrientation(5);
    EXPECT_EQ(UpdateScreenSize(640, 1136, 1), 1);
    EXPECT_TRUE(IsAutoRotation());
    EXPECT_EQ(GetRequestedOrientation(), 1);
}

TEST_F(ScreenManagerIPhoneTest, NativeRequestsLogAndSleepTimeoutReadsBack)
{
    // The callback is a lambda without captures, so it can only reach a static string. A static
    // keeps its text when the test is repeated in one process, hence the clear.
    static std::string logged;
    logged.clear();
    SetPrintfConsoleCallback([](int, const char* format, va_list args) {
        char text[128];
        std::vsnprintf(text, sizeof text, format, args);
        logged += text;
        return 0;
    });
    RequestRenderingResolution(0, 600);
    RequestRenderingResolution(320, 480);
    SetPrintfConsoleCallback(nullptr);
    EXPECT_EQ(logged, "Requesting Native Resolution\nRequesting Resolution: 320x480\n");

    ResetScreenFiguresForTesting();
    UpdateScreenSize(100, 100, 1);
    RequestRenderingResolution(0, 600);
    int width = -1;
    int height = -1;
    GetRequestedRenderingResolution(width, height);
    EXPECT_EQ(width, 100); // 0 asks for the screen's own width
    EXPECT_EQ(height, 600);

    GetScreenManager().SetScreenTimeout(-1);
    EXPECT_EQ(GetScreenManager().GetScreenTimeout(), -1);
    // Unlike -1, which reads back as given, -2 reads back as 15.
    GetScreenManager().SetScreenTimeout(-2);
    EXPECT_EQ(GetScreenManager().GetScreenTimeout(), 15);

    GetScreenManager().SetIsOrientationEnabled(3, true);
    // Orientation 3 gives 4, that is 1 << (3 - 1). The exact match also requires every other
    // orientation to be off.
    EXPECT_EQ(GetScreenManager().GetAutoRotationMask(), 4);
    EXPECT_TRUE(IsOrientationAllowed(3));
    EXPECT_FALSE(IsOrientationAllowed(4));
}

TEST(DeviceFactsTest, MachineIdentifiersGiveTheirGenerationAndDensity)
{
    // The whole identifier counts, not a prefix: "iPhone2,1" is 3 while "iPhone2,10" gets 10001,
    // as "iPhone9,1" does. The number after the comma can change both results, as with "iPad4,3"
    // and "iPad4,7". For "AppleTV5,3" the code is 0 and dpi still reads -1, its starting value.
    const struct
    {
        const char* machine;
        int code;
        float dpi;
    } rows[] = {
        {"iPhone5,3", 17, 326}, {"iPhone5,1", 13, 326},  {"iPad4,7", 23, 326},    {"iPad4,3", 19, 264},
        {"iPad5,1", 10002, 264}, {"iPad6,11", 10002, 264}, {"iPhone9,1", 10001, 326}, {"iPhone7,2", 21, 326},
        {"iPhone7,1", 22, 401},  {"iPhone2,1", 3, 163},    {"iPhone2,10", 10001, 326}, {"iPad2,5", 15, 163},
        {"AppleTV5,3", 0, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.machine);
        float dpi = -1;
        EXPECT_EQ(DeviceGenerationForMachine(row.machine, &dpi), row.code);
        EXPECT_EQ(dpi, row.dpi);
    }
}

TEST(DeviceFactsTest, TargetResolutionsScaleTheScreen)
{
    // Settings 3 and 4 scale the screen by a factor that depends on the generation, and fractions
    // are cut off: for generation 8, setting 3 takes 0.6, so 1136 gives 681.6 and then 681. For
    // generation 25 it takes 0.75, giving 480 x 852. Settings 5 and 7 give fixed sizes whatever
    // the screen's shape, and 0 x 0 means no target.
    const struct
    {
        int setting, generation, width, height;
    } rows[] = {{3, 25, 480, 852}, {3, 8, 384, 681}, {4, 8, 512, 908}, {4, 25, 0, 0},
                {5, 25, 320, 480}, {7, 25, 768, 1024}, {0, 25, 0, 0}, {9, 25, 0, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.setting);
        // Starting from -1 proves that the rows without a target really write 0.
        int width = -1;
        int height = -1;
        TargetResolutionFor(row.setting, 640, 1136, row.generation, &width, &height);
        EXPECT_EQ(width, row.width);
        EXPECT_EQ(height, row.height);
    }
}

TEST(DeviceFactsTest, BackupAttributeOnFiles)
{
    EXPECT_FALSE(SetFileNoBackup("/nonexistent/folder/file", true));
    // mkstemp writes the final name over the X characters, so the path must be a writable array.
    char path[] = "/tmp/no-backup-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // Filesystems without user attributes refuse; where they exist the attribute comes and goes.
    if (SetFileNoBackup(path, true))
    {
        EXPECT_TRUE(SetFileNoBackup(path, false));
        EXPECT_FALSE(SetFileNoBackup(path, false)); // nothing left to remove
        // The second argument selects the bits to change and the third gives their values: 8, 8
        // sets the backup bit and 8, 0 clears it.
        EXPECT_TRUE(SetFileBackupFlags(path, 8, 8));
        EXPECT_TRUE(SetFileBackupFlags(path, 8, 0));
    }
    // This succeeds even where attributes are refused, so it stands outside the condition.
    EXPECT_TRUE(SetFileBackupFlags(path, 2, 2)); // no backup bit in the mask
    unlink(path);
}

TEST(SplashScreenTest, LaunchImageNamesByDevice)
{
    // The height picks the suffix here: 667 gives @2x although the scale passed is 3.
    EXPECT_EQ(LaunchImageResourceName(0, true, "", 375, 667, 3), "LaunchImage-800-667h@2x");
    EXPECT_EQ(LaunchImageResourceName(0, true, "", 320, 568, 2), "LaunchImage-700-568h@2x");
    EXPECT_EQ(LaunchImageResourceName(1, true, "-Landscape", 1024, 768, 2), "LaunchImage-700-Landscape@2x~ipad");
    EXPECT_EQ(LaunchImageResourceName(0, false, "", 320, 480, 1), "LaunchImage");
    // The orientation goes before the height part and the scale after it.
    EXPECT_EQ(LaunchImageResourceName(0, true, "-Portrait", 414, 736, 3), "LaunchImage-800-Portrait-736h@3x");
}

TEST(PlatformHelpersTest, TextConversionRefusesInvalidUtf8)
{
    EXPECT_EQ(NSStringToEngineString(MakeString("h\xc3\xa9")), EngineString("h\xc3\xa9"));
    // One bad byte empties the whole text; the valid part before it is not kept.
    EXPECT_EQ(NSStringToEngineString(MakeString("bad \xff")), EngineString());
    EXPECT_EQ(NSStringToEngineString(nullptr), EngineString());
    // In order: a two-byte and a three-byte sequence cut short, a surrogate (U+D800), an overlong
    // form of "/", and a value past U+10FFFF.
    for (const char* bad : {"\xc3", "\xe2\x82", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"})
    {
        const id converted = EngineStringToNSString(bad);
        // Refused text becomes an empty string object, not null. The assertion stops the test
        // before the next line would dereference a null.
        ASSERT_NE(AsString(converted), nullptr);
        EXPECT_EQ(AsString(converted)->utf8, "");
    }
    EXPECT_EQ(AsString(EngineStringToNSString(nullptr))->utf8, "");
    EXPECT_EQ(AsString(EngineStringToNSString("\xe2\x82\xac"))->utf8, "\xe2\x82\xac");
}

TEST(PlatformHelpersTest, SystemFontsAreFoundByFamily)
{
    const FontDescription bold = FindSystemFont("DejaVu Sans", true, false);
    EXPECT_EQ(bold.family, EngineString("DejaVu Sans"));
    // Only the file name is compared, since the font folder differs between machines.
    EXPECT_NE(bold.path.find("DejaVuSans-Bold.ttf"), EngineString::npos) << bold.path;
    EXPECT_TRUE(bold.bold);
    EXPECT_FALSE(bold.italic);

    const FontDescription unknown = FindSystemFont("No Such Family 42", false, false);
    // An unknown family gives an empty description, not a substitute font.
    EXPECT_TRUE(unknown.family.empty() && unknown.name.empty() && unknown.path.empty());
    EXPECT_FALSE(unknown.bold || unknown.italic);

    bool listed = false;
    for (const FontDescription& font : ListSystemFonts())
        listed = listed || font.path.find("DejaVuSans-Bold.ttf") != EngineString::npos;
    EXPECT_TRUE(listed);
}

TEST(PlatformHelpersTest, SemaphoreResetDropsPendingSignals)
{
    Semaphore semaphore;
    semaphore.Create();
    semaphore.Signal();
    semaphore.Signal();
    semaphore.Reset();
    std::atomic<bool> woke{false};
    // The wait needs its own thread, because after the reset it blocks until the next signal.
    std::thread waiter([&] {
        semaphore.WaitForSignal();
        woke = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // This must not become an ASSERT: returning here would destroy a joinable thread, which
    // terminates the process. A waiter that starts late cannot make the check fail.
    EXPECT_FALSE(woke.load());
    // Without this signal the join below would never return.
    semaphore.Signal();
    waiter.join();
    EXPECT_TRUE(woke.load());
}
