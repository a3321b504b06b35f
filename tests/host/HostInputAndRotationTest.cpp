// The host's input and rotation without a running engine: touches from the rendering view into
// the touch table, the emulated mouse, the motion values in the interface's frame, the keyboard
// instance, device rotations through the view controllers and the launch controller, orientation
// requests, screens that come and go, and scripted notification payloads.
#include "host/display/DisplayManager.h"
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/ScreenManagerIPhone.h"
#include "host/SensorsAndJoysticks.h"
#include "host/TouchInput.h"
#include "host/UI/Keyboard.h"
#include "host/UI/NuvraView.h"
#include "host/UI/NuvraViewControllerBase.h"
#include "host/UI/OrientationSupport.h"
#include "host/UI/SplashScreen.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/CoreMotion.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSPropertyList.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UITouch.h"
#include "tests/host/HostTestSupport.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::shared_ptr<UITouch> NewTouchIn(const std::shared_ptr<UIView>& view, double x, double y, double timestamp)
{
    auto touch = std::make_shared<UITouch>();
    touch->view = view;
    touch->location = touch->previousLocation = {x, y};
    touch->timestamp = timestamp;
    touch->tapCount = 1;
    return touch;
}

// The touch takes `phase` at `location` (its previous location becomes the old one).
void MoveTouch(UITouch& touch, int phase, double x, double y, double timestamp)
{
    touch.phase = phase;
    touch.previousLocation = touch.location;
    touch.location = {x, y};
    touch.timestamp = timestamp;
}

TouchRecord ExportedTouch(uint32_t index)
{
    TouchRecord record{};
    EXPECT_TRUE(GetTouch(index, record)) << index;
    return record;
}

// Writes the current device as a property list (system version and idiom) and loads it.
void UseDevice(const std::string& folder, const char* systemVersion, int idiom)
{
    auto facts = std::make_shared<NSDictionary>();
    facts->setObject("systemVersion", MakeString(systemVersion));
    facts->setObject("idiom", MakeNumber(idiom));
    std::string error;
    ASSERT_TRUE(WritePropertyListFile(folder + "/device.plist", facts, error)) << error;
    UIDevice::loadDeviceFile(folder + "/device.plist");
    gSystemVersion70OrLater = CompareVersionsNumeric(systemVersion, "7.0") >= 0;
    gSystemVersion80OrLater = CompareVersionsNumeric(systemVersion, "8.0") >= 0;
}

// A bundle whose Info.plist allows portrait and both landscape orientations.
void UseBundleWithOrientations(const std::string& folder)
{
    auto orientations = std::make_shared<NSArray>();
    for (const char* name : {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeRight",
                             "UIInterfaceOrientationLandscapeLeft"})
        orientations->items.push_back(MakeString(name));
    auto info = std::make_shared<NSDictionary>();
    info->setObject("UISupportedInterfaceOrientations", orientations);
    std::string error;
    ASSERT_TRUE(WritePropertyListFile(folder + "/Info.plist", info, error)) << error;
    NSBundle::setMainBundlePath(folder);
}
} // namespace

class HostInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Controller = InstallFreshHostController();
        m_Controller->createWindowAndView();
        m_View = m_Controller->nuvraView();
        UpdateScreenSize(320, 480, 1); // the engine renders 320 x 480 pixels
        InitTouchInput();
    }
    void TearDown() override
    {
        ResetTouchTable();
        HideSplashScreen();
        RemoveHostController();
        KeyboardDelegate::DestroyForTesting();
        StopMotionSensors();
        CMMotionManager::setSensorsAvailable(false, false, false);
        UIDevice::resetToDefaults();
        NSBundle::setMainBundlePath(".");
        gSystemVersion70OrLater = gSystemVersion80OrLater = 0;
        UIView::setAnimationsEnabled(true);
    }

    // The touches go to the rendering view as one event of the given touches.
    void Send(int phase, const UITouchSet& changed, const UITouchSet& all)
    {
        UIEvent event;
        event.allTouches = all;
        for (const auto& touch : changed)
            touch->phase = phase;
        switch (phase)
        {
        case 0: m_View->touchesBegan(changed, event); break;
        case 1:
        case 2: m_View->touchesMoved(changed, event); break;
        case 3: m_View->touchesEnded(changed, event); break;
        default: m_View->touchesCancelled(changed, event); break;
        }
    }

    NuvraAppController* m_Controller = nullptr;
    std::shared_ptr<NuvraView> m_View;
};

// A tap between two frames is seen as began, then as ended without movement, then its slot is
// free and the next finger gets id 0 again. Positions are screen pixels from the bottom left.
TEST_F(HostInputTest, TapBetweenFramesIsBeganThenEndedThenFree)
{
    auto tap = NewTouchIn(m_View, 10, 20, 1.0);
    Send(0, {tap}, {tap});
    MoveTouch(*tap, 3, 12, 20, 1.1);
    Send(3, {tap}, {tap});
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), 1u);
    TouchRecord record = ExportedTouch(0);
    EXPECT_EQ(record.fingerId, 0);
    EXPECT_EQ(record.phase, 0);
    EXPECT_FLOAT_EQ(record.position[0], 12.0f);
    EXPECT_FLOAT_EQ(record.position[1], 460.0f);
    EXPECT_FLOAT_EQ(record.rawPosition[1], 20.0f);
    EXPECT_FLOAT_EQ(record.force, 1.0f);
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), 1u);
    record = ExportedTouch(0);
    EXPECT_EQ(record.phase, 3);
    EXPECT_EQ(record.positionDelta[0], 0.0f);
    AdvanceTouches();
    EXPECT_EQ(GetTouchCount(), 0u);
    EXPECT_FALSE(GetTouch(0, record));

    auto next = NewTouchIn(m_View, 100, 100, 2.0);
    Send(0, {next}, {next});
    AdvanceTouches();
    EXPECT_EQ(ExportedTouch(0).fingerId, 0);
}

// Moves within one frame add up; a frame without events leaves the touch stationary; a move
// after a stationary event of the same frame makes it moved.
TEST_F(HostInputTest, MovesAddUpAndQuietFramesAreStationary)
{
    auto finger = NewTouchIn(m_View, 0, 0, 1.0);
    Send(0, {finger}, {finger});
    AdvanceTouches();
    MoveTouch(*finger, 1, 32, 48, 1.25);
    Send(1, {finger}, {finger});
    MoveTouch(*finger, 1, 64, 48, 1.5);
    Send(1, {finger}, {finger});
    AdvanceTouches();
    TouchRecord record = ExportedTouch(0);
    EXPECT_EQ(record.phase, 1);
    EXPECT_FLOAT_EQ(record.positionDelta[0], 64.0f);
    EXPECT_FLOAT_EQ(record.positionDelta[1], -48.0f);
    EXPECT_FLOAT_EQ(record.timeDelta, 0.5f);
    AdvanceTouches();
    record = ExportedTouch(0);
    EXPECT_EQ(record.phase, 2);
    EXPECT_EQ(record.positionDelta[0], 0.0f);

    MoveTouch(*finger, 2, 64, 48, 1.75);
    Send(2, {finger}, {finger});
    MoveTouch(*finger, 1, 80, 48, 2.0);
    Send(1, {finger}, {finger});
    AdvanceTouches();
    EXPECT_EQ(ExportedTouch(0).phase, 1);
}

// Touches on an ignored view never reach the table; a view registered for rendering-view
// coordinates is measured in the rendering view; any other view over its own bounds.
TEST_F(HostInputTest, ViewSetsChooseWhichTouchesCountAndHowTheyAreMeasured)
{
    auto toolbar = std::make_shared<UIView>(CGRect{0, 160, 320, 64});
    auto banner = std::make_shared<UIView>(CGRect{0, 400, 320, 50});
    auto half = std::make_shared<UIView>(CGRect{0, 0, 160, 240});
    m_View->addSubview(toolbar);
    m_View->addSubview(banner);
    SetViewTouchProcessing(toolbar, 0);
    SetViewTouchProcessing(banner, 1);

    auto onToolbar = NewTouchIn(toolbar, 5, 5, 1.0);
    auto onBanner = NewTouchIn(banner, 10, 10, 1.0);
    auto onHalf = NewTouchIn(half, 80, 120, 1.0);
    Send(0, {onToolbar, onBanner, onHalf}, {onToolbar, onBanner, onHalf});
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), 2u);
    TouchRecord record = ExportedTouch(0);
    EXPECT_FLOAT_EQ(record.rawPosition[1], 410.0f);
    EXPECT_FLOAT_EQ(record.position[1], 70.0f);
    record = ExportedTouch(1);
    EXPECT_FLOAT_EQ(record.position[0], 160.0f);
    EXPECT_FLOAT_EQ(record.position[1], 240.0f);

    // Once cleared, the toolbar's touches count like any other view's.
    ClearViewTouchProcessing(toolbar);
    auto again = NewTouchIn(toolbar, 5, 5, 2.0);
    Send(0, {again}, {onBanner, onHalf, again});
    AdvanceTouches();
    EXPECT_EQ(GetTouchCount(), 3u);
    ClearViewTouchProcessing(banner);
}

// The 129th finger is refused with an error and the others go on; a touch UIKit no longer
// reports is cancelled with an error, exported once as cancelled and freed.
TEST_F(HostInputTest, TooManyTouchesAndStaleTouchesAreReported)
{
    UITouchSet fingers;
    for (int i = 0; i <= kMaxTouchSlots; ++i)
        fingers.push_back(NewTouchIn(m_View, i, i, 1.0));
    const long long errorsBefore = GetLoggedErrorCount();
    Send(0, fingers, fingers);
    EXPECT_EQ(GetLoggedErrorCount(), errorsBefore + 1);
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), static_cast<uint32_t>(kMaxTouchSlots));
    EXPECT_EQ(ExportedTouch(kMaxTouchSlots - 1).fingerId, kMaxTouchSlots - 1);

    // Every finger but the first lifts; then an event that no longer lists the first.
    const UITouchSet held(fingers.begin(), fingers.end() - 1);
    const UITouchSet lifted(fingers.begin() + 1, fingers.end() - 1);
    Send(3, lifted, held);
    EXPECT_EQ(GetLoggedErrorCount(), errorsBefore + 1);
    AdvanceTouches();
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), 1u);
    auto other = NewTouchIn(m_View, 50, 50, 3.0);
    Send(0, {other}, {other});
    EXPECT_EQ(GetLoggedErrorCount(), errorsBefore + 2);
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), 2u);
    EXPECT_EQ(ExportedTouch(0).phase, 4);
    EXPECT_EQ(ExportedTouch(1).fingerId, 1);
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), 1u);
    EXPECT_EQ(ExportedTouch(0).fingerId, 1);
}

// Two fingers hold mouse buttons 0 and 1 with the mouse at their mean; lifting both lets the
// buttons go.
TEST_F(HostInputTest, TouchesDriveTheEmulatedMouse)
{
    Nuvra::InputManager input(kMemBaseObject, kCreateObjectDefault);
    input.Reset();
    SetManagerInContext(ManagerContext::kInputManager, &input);
    auto first = NewTouchIn(m_View, 0, 480, 1.0);
    auto second = NewTouchIn(m_View, 100, 280, 1.0);
    Send(0, {first, second}, {first, second});
    AdvanceTouches();
    EXPECT_TRUE(input.GetKey(Nuvra::InputManager::kFirstMouseButtonKey));
    EXPECT_TRUE(input.GetKey(Nuvra::InputManager::kFirstMouseButtonKey + 1));
    EXPECT_FALSE(input.GetKey(Nuvra::InputManager::kFirstMouseButtonKey + 2));
    EXPECT_FLOAT_EQ(input.mousePosition[0], 50.0f);
    EXPECT_FLOAT_EQ(input.mousePosition[1], 100.0f);
    input.EndFrame();
    MoveTouch(*first, 3, 0, 480, 1.5);
    MoveTouch(*second, 3, 100, 280, 1.5);
    Send(3, {first, second}, {first, second});
    AdvanceTouches();
    EXPECT_FALSE(input.GetKey(Nuvra::InputManager::kFirstMouseButtonKey));
    EXPECT_FALSE(input.GetKey(Nuvra::InputManager::kFirstMouseButtonKey + 1));
    SetManagerInContext(ManagerContext::kInputManager, nullptr);
}

// Vectors and the attitude follow the interface orientation; without sensors every frame still
// hands the engine zero rates and the converted resting attitude; accelerometer samples are kept
// per frame, at most 120.
TEST_F(HostInputTest, MotionValuesAreTurnedIntoTheInterfaceFrame)
{
    const struct
    {
        int orientation;
        float x, y;
        float attitude[4];
    } rows[] = {
        {1, 0.1f, 0.2f, {0, 0, 0, 1}},
        {2, -0.1f, -0.2f, {0, 0, 1, 0}},
        {3, -0.2f, 0.1f, {0, 0, 0.7071068f, -0.7071068f}},
        {4, 0.2f, -0.1f, {0, 0, -0.7071068f, -0.7071068f}},
    };
    StartMotionSensors(); // no sensor on this machine: nothing starts
    ASSERT_NE(GetMotionManager(), nullptr);
    EXPECT_FALSE(GetMotionManager()->isAccelerometerActive());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.orientation);
        float x = 0.1f;
        float y = 0.2f;
        ApplyOrientationRule(row.orientation, x, y);
        EXPECT_FLOAT_EQ(x, row.x);
        EXPECT_FLOAT_EQ(y, row.y);

        m_View->willRotateToOrientation(row.orientation, 0);
        PollMotionSensors();
        const MotionValues values = GetMotionValues();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(values.attitude[i], row.attitude[i], 1e-6) << i;
        EXPECT_EQ(values.rotationRate[0], 0.0f);
        EXPECT_EQ(values.gravity[1], 0.0f);

        CMAccelerometerData sample;
        sample.acceleration = {0.1, 0.2, -1.0};
        sample.timestamp = 10.0;
        HandleAccelerometerSample(sample);
        float ax = 0, ay = 0, az = 0;
        GetLastAcceleration(ax, ay, az);
        EXPECT_FLOAT_EQ(ax, row.x);
        EXPECT_FLOAT_EQ(ay, row.y);
        EXPECT_FLOAT_EQ(az, -1.0f);
    }

    AdvanceTouches(); // a new frame
    for (int i = 0; i <= kMaxAccelerationSamples; ++i)
        AddAccelerationSample(0, 0, 1, 20.0 + i * 0.01);
    EXPECT_EQ(GetAccelerationSampleCount(), kMaxAccelerationSamples);
    EXPECT_NEAR(GetAccelerationSample(1).timeDelta, 0.01f, 1e-5);
    AdvanceTouches();
    AddAccelerationSample(0, 0, 1, 30.0);
    EXPECT_EQ(GetAccelerationSampleCount(), 1);
}

// Samples arrive on the motion queue's thread while the main thread moves from frame to frame.
TEST_F(HostInputTest, AccelerometerSamplesFromAnotherThreadAreKeptWhole)
{
    std::thread queue([] {
        for (int i = 0; i < 2000; ++i)
            QueueAccelerometerSample(0.5f, 0.5f, 0.5f, 1.0 + i * 0.001);
    });
    for (int frame = 0; frame < 200; ++frame)
    {
        AdvanceTouches();
        EXPECT_LE(GetAccelerationSampleCount(), kMaxAccelerationSamples);
    }
    queue.join();
    float x = 0, y = 0, z = 0;
    GetLastAcceleration(x, y, z);
    EXPECT_TRUE((x == 0.0f && y == 0.0f) || (x == 0.5f && y == 0.5f && z == 0.5f));
}

// With an accelerometer but an "accelerometerFrequency" of 0 (no player settings) no updates run.
TEST_F(HostInputTest, NoAccelerometerUpdatesWithoutAFrequency)
{
    CMMotionManager::setSensorsAvailable(true, true, true);
    ClearInputSwitches();
    StartMotionSensors();
    ASSERT_NE(GetMotionManager(), nullptr);
    EXPECT_FALSE(GetMotionManager()->isAccelerometerActive());
    EXPECT_FALSE(GetMotionManager()->isGyroActive()) << "the gyroscope switch is off";
    StopMotionSensors();
    EXPECT_EQ(GetMotionManager(), nullptr);
}

TEST_F(HostInputTest, KeyboardDelegateIsMadeOnce)
{
    KeyboardDelegate::Initialize();
    ASSERT_NE(KeyboardDelegate::Existing(), nullptr);
    EXPECT_FALSE(KeyboardDelegate::Instance().active());
    try
    {
        KeyboardDelegate::Initialize();
        FAIL() << "no exception";
    }
    catch (const NSException& exception)
    {
        EXPECT_EQ(exception.reason, "[KeyboardDelegate Initialize] called after creating keyboard");
    }
    // An inactive keyboard is left alone around a rotation.
    KeyboardDelegate::StartReorientation();
    EXPECT_FALSE(KeyboardDelegate::Instance().rotating());
}

// A device rotation under the auto-rotating controller: on system 7 through will-rotate and
// did-rotate with the orientation notifications, on system 8 through the size transition without
// them; either way the rendering view turns with the interface and the screen follows.
TEST_F(HostInputTest, DeviceRotationTurnsTheRenderingView)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    ScreenManager& screen = GetScreenManager();
    for (const char* version : {"7.1", "9.1"})
    {
        SCOPED_TRACE(version);
        UseDevice(folder.Path(), version, 0);
        RemoveHostController();
        NuvraAppController* host = InstallFreshHostController();
        for (int orientation = 1; orientation <= 4; ++orientation)
            screen.SetIsOrientationEnabled(orientation, true);
        screen.RequestOrientation(5);
        host->createWindowAndView();
        host->createUI();
        HideSplashScreen();
        host->window()->setRootViewController(host->rootViewController());
        ASSERT_EQ(host->rootViewController(), host->viewControllerForOrientation(0));

        std::vector<std::string> posted;
        std::vector<uint64_t> observers;
        for (const char* name : {kNuvraInterfaceWillChangeOrientation, kNuvraInterfaceDidChangeOrientation})
            observers.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
                name, nullptr, [&](const NSNotification& note) { posted.push_back(note.name); }));
        ASSERT_TRUE(host->window()->rotateToInterfaceOrientation(3));
        for (uint64_t observer : observers)
            NSNotificationCenter::defaultCenter().removeObserver(observer);

        const bool system8 = version[0] == '9';
        const std::vector<std::string> notified =
            system8 ? std::vector<std::string>{}
                    : std::vector<std::string>{kNuvraInterfaceWillChangeOrientation, kNuvraInterfaceDidChangeOrientation};
        EXPECT_EQ(posted, notified);
        EXPECT_EQ(host->rootViewController()->systemRotationCalls(), system8 ? 1 : 2);
        EXPECT_EQ(host->interfaceOrientation(), 3);
        EXPECT_EQ(host->nuvraView()->contentOrientation(), 3);
        EXPECT_EQ(host->nuvraView()->surfaceSize().width, 480);
        EXPECT_EQ(screen.GetScreenOrientation(), 3);
        EXPECT_FALSE(host->nuvraView()->recreateRequested()) << "the turn rebuilt the surfaces";
        EXPECT_TRUE(UIView::areAnimationsEnabled());
    }
}

// On system 8 a transition to an orientation the controller does not support changes nothing and
// does not reach UIViewController's implementation.
TEST_F(HostInputTest, UnsupportedTransitionIsIgnored)
{
    gSystemVersion80OrLater = 1;
    NuvraPortraitOnlyViewController portrait;
    ASSERT_TRUE(portrait.hasWillTransitionMethod());
    EXPECT_FALSE(portrait.hasWillRotateMethod());
    const int before = m_Controller->interfaceOrientation();
    UIViewControllerTransitionCoordinator coordinator(TransformBetweenOrientations(1, 3));
    portrait.viewWillTransitionToSize({480, 320}, coordinator);
    coordinator.completeTransition();
    EXPECT_EQ(portrait.systemRotationCalls(), 0);
    EXPECT_EQ(m_Controller->interfaceOrientation(), before);

    gSystemVersion80OrLater = 0;
    NuvraPortraitOnlyViewController older;
    EXPECT_TRUE(older.hasWillRotateMethod());
    EXPECT_FALSE(older.hasWillTransitionMethod());
}

// A launch screen that rotates (a pad) follows the device on both systems with its launch image.
TEST_F(HostInputTest, RotatingLaunchScreenFollowsTheDevice)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    UseBundleWithOrientations(folder.Path());
    for (const char* version : {"7.1", "9.1"})
    {
        SCOPED_TRACE(version);
        UseDevice(folder.Path(), version, 1);
        auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        ShowSplashScreen(window);
        ASSERT_NE(SplashScreen::Instance(), nullptr);
        EXPECT_EQ(SplashScreen::Instance()->imageResourceName(), "LaunchImage-700-Portrait~ipad");
        ASSERT_TRUE(window->rotateToInterfaceOrientation(3));
        EXPECT_EQ(SplashScreen::Instance()->imageResourceName(), "LaunchImage-700-Landscape~ipad");
        EXPECT_EQ(SplashScreenController::Instance()->systemRotationCalls(), version[0] == '9' ? 1 : 2);
        HideSplashScreen();
    }
}

// A fixed orientation request turns the interface inside one transaction and sets the status bar.
TEST_F(HostInputTest, OrientationRequestTurnsTheInterfaceInOneTransaction)
{
    ScreenManager& screen = GetScreenManager();
    screen.RequestOrientation(1);
    m_Controller->createUI();
    HideSplashScreen();
    int statusBarChanges = 0;
    const uint64_t observer = NSNotificationCenter::defaultCenter().addObserverForName(
        "UIApplicationWillChangeStatusBarOrientationNotification", nullptr,
        [&](const NSNotification&) { ++statusBarChanges; });
    const int commits = CATransaction::commitCount();
    screen.RequestOrientation(3);
    m_Controller->checkOrientationRequest();
    NSNotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(CATransaction::commitCount(), commits + 1);
    EXPECT_EQ(CATransaction::depth(), 0);
    EXPECT_EQ(UIApplication::sharedApplication().statusBarOrientation(), 3);
    EXPECT_EQ(statusBarChanges, 1);
    EXPECT_EQ(m_Controller->interfaceOrientation(), 3);
    EXPECT_NE(dynamic_cast<NuvraLandscapeRightOnlyViewController*>(m_Controller->rootViewController().get()),
              nullptr);
}

// A screen resize (a desktop window's) under a landscape-only interface: the rendering view, the
// window, the main screen and the engine's rendering size take the largest size of the first
// aspect that fits, so the present fills it pixel for pixel with bars on one side only; a tall
// window keeps the landscape interface; a size with no area changes nothing and is counted; a
// run of resizes does not drift. Under automatic rotation the interface turns to the window's
// shape as on a device rotation.
TEST_F(HostInputTest, ScreenResizeKeepsTheInterfacesAspect)
{
    struct Case
    {
        CGSize window;
        CGSize view;
        int orientation;
    };
    const auto check = [](NuvraAppController& host, const Case& step, int64_t ignored) {
        SCOPED_TRACE(testing::Message() << step.window.width << "x" << step.window.height);
        const bool applied = step.window.width >= 1 && step.window.height >= 1;
        EXPECT_EQ(host.resizeScreen(step.window), applied);
        EXPECT_EQ(host.ignoredScreenResizes(), ignored);
        const CGRect view = host.rootView()->frame();
        EXPECT_EQ(view.width, step.view.width);
        EXPECT_EQ(view.height, step.view.height);
        EXPECT_EQ(UIScreen::mainScreen().bounds().width, step.view.width);
        EXPECT_EQ(UIScreen::mainScreen().bounds().height, step.view.height);
        EXPECT_EQ(host.window()->frame().width, step.view.width);
        EXPECT_EQ(host.nuvraView()->surfaceSize().width, step.view.width);
        EXPECT_EQ(host.interfaceOrientation(), step.orientation);
        EXPECT_EQ(host.nuvraView()->contentOrientation(), step.orientation);
        EXPECT_FALSE(host.nuvraView()->recreateRequested());
        const double scale = UIScreen::mainScreen().scale();
        int width = 0;
        int height = 0;
        GetRequestedRenderingResolution(width, height);
        EXPECT_EQ(width, static_cast<int>(step.view.width * scale));
        EXPECT_EQ(height, static_cast<int>(step.view.height * scale));
        if (!applied)
            return;
        // The present's letterbox of that frame in the window's pixels: the frame as it is.
        const EAGLLetterbox box = FitFrameInWindow(width, height, static_cast<int>(step.window.width * scale),
                                                   static_cast<int>(step.window.height * scale));
        EXPECT_EQ(box.width, width);
        EXPECT_EQ(box.height, height);
    };

    // The game session's screen at scale 2, its interface landscape only.
    RemoveHostController();
    UIDevice::useMainScreen(UIDevice::kSessionScreen, 2);
    NuvraAppController* host = InstallFreshHostController();
    for (int orientation = 1; orientation <= 4; ++orientation)
        GetScreenManager().SetIsOrientationEnabled(orientation, orientation == 3);
    GetScreenManager().RequestOrientation(3);
    host->createWindowAndView();
    host->createUI();
    HideSplashScreen();
    host->window()->setRootViewController(host->rootViewController());
    const Case landscapeOnly[] = {
        {{568, 320}, {568, 320}, 3},    {{1136, 900}, {1136, 640}, 3}, {{2000, 640}, {1136, 640}, 3},
        {{800, 1200}, {800, 451}, 3},   {{0, 0}, {800, 451}, 3},       {{0, 500}, {800, 451}, 3},
        {{1000, 1000}, {1000, 563}, 3}, {{1136, 640}, {1136, 640}, 3},
    };
    int64_t ignored = 0;
    for (const Case& step : landscapeOnly)
        check(*host, step, ignored += step.window.width < 1 || step.window.height < 1 ? 1 : 0);

    // The default portrait screen, every orientation allowed and automatic rotation asked.
    RemoveHostController();
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    UseDevice(folder.Path(), "9.1", 0);
    host = InstallFreshHostController();
    ScreenManager& screen = GetScreenManager();
    for (int orientation = 1; orientation <= 4; ++orientation)
        screen.SetIsOrientationEnabled(orientation, true);
    screen.RequestOrientation(5);
    host->createWindowAndView();
    host->createUI();
    HideSplashScreen();
    host->window()->setRootViewController(host->rootViewController());
    const Case rotating[] = {{{960, 400}, {600, 400}, 3}, {{300, 1000}, {300, 450}, 1}, {{640, 960}, {640, 960}, 1}};
    for (const Case& step : rotating)
        check(*host, step, 0);
}

// Screens that connect and disconnect are added to and removed from the displays, and each change
// hands the display list to scripts; the scripted events do the same.
TEST_F(HostInputTest, ScreensComeAndGoFromTheDisplayList)
{
    DisplayManager& displays = DisplayManager::Instance();
    ASSERT_EQ(displays.displayCount(), 1u);
    UIApplication::sharedApplication().deliver({1, UIScriptedEvent::kConnectScreen});
    ASSERT_EQ(UIScreen::screens().size(), 2u);
    UIScreen* external = UIScreen::screens()[1];
    EXPECT_EQ(displays.displayCount(), 2u);
    EXPECT_TRUE(displays.IsDisplayAvailable(external));
    EXPECT_EQ(GetLastDisplayListLength(), 2);
    EXPECT_EQ(displays.mainDisplay(), displays.display(&UIScreen::mainScreen()));

    // The second screen renders; the main one has no surface record yet: only it presents.
    displays.display(external)->initRendering();
    displays.present();
    EXPECT_EQ(displays.display(external)->presentCount(), 1);
    EXPECT_EQ(displays.mainDisplay()->presentCount(), 0);

    UIApplication::sharedApplication().deliver({2, UIScriptedEvent::kDisconnectScreen});
    EXPECT_EQ(displays.displayCount(), 1u);
    EXPECT_FALSE(displays.IsDisplayAvailable(external));
    EXPECT_EQ(GetLastDisplayListLength(), 1);
    EXPECT_NE(displays.mainDisplay(), nullptr);
}

// A scripted remote notification reaches the engine with its own payload, an opened URL with its
// source application and annotation.
TEST_F(HostInputTest, ScriptedNotificationsCarryTheirPayloads)
{
    std::vector<UIScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(ParseEventScript("1 remoteNotification {\"aps\": {\"alert\": \"Hi\", \"badge\": 5}, \"gift\": 7}\n"
                                 "2 remoteNotification [1]\n3 openURL nuvra://x com.example.mail {\"k\": 1}\n"
                                 "4 remoteNotification {\"aps\": {\"badge\": -1e300}}\n",
                                 events, error))
        << error;
    id opened;
    const uint64_t observer = NSNotificationCenter::defaultCenter().addObserverForName(
        kNuvraOnOpenURL, nullptr, [&](const NSNotification& note) { opened = note.userInfo; });
    for (const UIScriptedEvent& event : events)
        UIApplication::sharedApplication().deliver(event);
    NSNotificationCenter::defaultCenter().removeObserver(observer);
    const auto& records = GetQueuedRemoteNotifications();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].badge, -2147483647 - 1) << "a badge beyond the int range reads as its nearest end";
    EXPECT_EQ(records[0].alertBody, "Hi");
    EXPECT_EQ(records[0].badge, 5);
    ASSERT_NE(records[0].userInfo, nullptr);
    EXPECT_EQ(records[0].userInfo->entries[0].first, "gift");
    EXPECT_EQ(records[1].alertBody, "");
    EXPECT_TRUE(records[1].showView);
    const NSDictionary* info = AsDictionary(opened);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->count(), 3u);
    EXPECT_EQ(AsString(info->objectForKey("sourceApplication"))->utf8, "com.example.mail");
    EXPECT_NE(AsDictionary(info->objectForKey("annotation")), nullptr);
}
