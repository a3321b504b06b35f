#include "host/NuvraAppController.h"

#include "host/PlatformConsole.h"
#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/SensorsAndJoysticks.h"
#include "host/UI/Keyboard.h"
#include "host/UI/NuvraView.h"
#include "host/display/DisplayManager.h"
#include "platform/ios/CADisplayLink.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIView.h"

#include <csignal>
#include <cstdio>
#include <memory>

uint8_t gSystemVersion70OrLater = 0;
uint8_t gSystemVersion80OrLater = 0;
uint8_t gSystemVersion81OrLater = 0;
uint8_t gSystemVersion90OrLater = 0;
uint8_t gSystemVersion91OrLater = 0;
uint8_t renderingInited = 0;
uint8_t appReady = 0;
uint8_t skipPresent = 0;
uint8_t didResignActive = 0;

const char* const kNuvraAppControllerClassName = "NuvraAppController";
const char* const kNuvraDidReceiveLocalNotification = "kNuvraDidReceiveLocalNotification";
const char* const kNuvraDidReceiveRemoteNotification = "kNuvraDidReceiveRemoteNotification";
const char* const kNuvraDidRegisterForRemoteNotificationsWithDeviceToken =
    "kNuvraDidRegisterForRemoteNotificationsWithDeviceToken";
const char* const kNuvraDidFailToRegisterForRemoteNotificationsWithError =
    "kNuvraDidFailToRegisterForRemoteNotificationsWithError";
const char* const kNuvraOnOpenURL = "kNuvraOnOpenURL";
const char* const kNuvraViewWillAppear = "kNuvraViewWillAppear";
const char* const kNuvraViewDidAppear = "kNuvraViewDidAppear";
const char* const kNuvraViewWillDisappear = "kNuvraViewWillDisappear";
const char* const kNuvraViewDidDisappear = "kNuvraViewDidDisappear";
const char* const kNuvraInterfaceWillChangeOrientation = "kNuvraInterfaceWillChangeOrientation";
const char* const kNuvraInterfaceDidChangeOrientation = "kNuvraInterfaceDidChangeOrientation";

namespace
{
NSUncaughtExceptionHandler gPreviousExceptionHandler = nullptr;
// The static-module table (no static modules are registered on this platform).
const void* const kStaticModuleTable[1] = {nullptr};

bool SystemVersionAtLeast(const char* version)
{
    return CompareVersionsNumeric(UIDevice::currentDevice().systemVersion(), version) >= 0;
}

void PrintLifeCycleLine(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}
} // namespace

void InstallExceptionHook()
{
    gPreviousExceptionHandler = NSGetUncaughtExceptionHandler();
    if (gPreviousExceptionHandler == &OnUncaughtException)
        gPreviousExceptionHandler = nullptr;
    NSSetUncaughtExceptionHandler(&OnUncaughtException);
}

void OnUncaughtException(const NSException& exception)
{
    std::string symbols;
    for (const std::string& symbol : exception.callStackSymbols)
        symbols += symbol + "\n";
    NSLog("Uncaught exception: %s: %s\n%s", exception.name.c_str(), exception.reason.c_str(), symbols.c_str());
    if (gPreviousExceptionHandler != nullptr)
        gPreviousExceptionHandler(exception);
}

void HostCrashTrap()
{
    __builtin_trap();
}

void InitPlatformFlags()
{
    InstallExceptionHook();
    gSystemVersion70OrLater = SystemVersionAtLeast("7.0");
    gSystemVersion80OrLater = SystemVersionAtLeast("8.0");
    gSystemVersion81OrLater = SystemVersionAtLeast("8.1");
    gSystemVersion90OrLater = SystemVersionAtLeast("9.0");
    gSystemVersion91OrLater = SystemVersionAtLeast("9.1");
    InitConsoleLogMirror();
    InitJoysticks();
}

int NuvraMain(int argc, char** argv)
{
    InitPlatformFlags();
    PlayerSetupCommandLine(argc, argv);
    LogStaticModuleTable();
    ClearInputSwitches();
    std::signal(SIGPIPE, SIG_IGN);
    RegisterNuvraAppControllerClass();
    UIApplicationMain(argc, argv, nullptr, kNuvraAppControllerClassName);
    return 0;
}

void LogStaticModuleTable()
{
    NSLog("-> registered mono modules %p\n", static_cast<const void*>(kStaticModuleTable));
}

void RegisterNuvraAppControllerClass()
{
    UIApplication::registerDelegateClass(kNuvraAppControllerClassName, []() -> std::unique_ptr<UIApplicationDelegate> {
        return std::make_unique<NuvraAppController>();
    });
}

NuvraAppController* GetAppController()
{
    return dynamic_cast<NuvraAppController*>(UIApplication::sharedApplication().delegate());
}

void PostAppDelegateNotification(const char* name, const id& userInfo)
{
    NSNotificationCenter::defaultCenter().postNotificationName(name, UIApplication::sharedApplication().delegate(),
                                                               userInfo);
}

void PostViewControllerNotification(const char* name)
{
    NSNotificationCenter::defaultCenter().postNotificationName(name, GetAppRootViewController());
}

UIViewController* GetAppRootViewController()
{
    NuvraAppController* controller = GetAppController();
    return controller != nullptr ? controller->rootViewController().get() : nullptr;
}

NuvraView* GetAppNuvraView()
{
    NuvraAppController* controller = GetAppController();
    return controller != nullptr ? controller->nuvraView().get() : nullptr;
}

int GetAppContentOrientation()
{
    const NuvraView* view = GetAppNuvraView();
    return view != nullptr ? view->contentOrientation() : 0;
}

NuvraAppController::NuvraAppController() = default;

NuvraAppController::~NuvraAppController()
{
    if (m_DisplayLink != nullptr)
        m_DisplayLink->invalidate();
}

bool NuvraAppController::willFinishLaunchingWithOptions(UIApplication&, const id&)
{
    return true;
}

bool NuvraAppController::didFinishLaunchingWithOptions(UIApplication&, const id& options)
{
    PrintLifeCycleLine("-> applicationDidFinishLaunching()");
    if (const NSDictionary* launch = AsDictionary(options))
    {
        if (id local = launch->objectForKey("UIApplicationLaunchOptionsLocalNotificationKey"))
            QueueLocalNotification(local);
        if (id remote = launch->objectForKey("UIApplicationLaunchOptionsRemoteNotificationKey"))
            QueueRemoteNotification(remote);
    }
    UIDevice& device = UIDevice::currentDevice();
    if (!device.isGeneratingDeviceOrientationNotifications())
        device.beginGeneratingDeviceOrientationNotifications();
    PlayerInitNoGraphics(NSBundle::mainBundle().bundlePath().c_str());
    selectRenderingAPI();
    NuvraRenderingView::InitializeForAPI(renderingAPI());
    createWindowAndView();
    createUI();
    preStartNuvra();
    KeyboardDelegate::Initialize();
    return true;
}

void NuvraAppController::createWindowAndView()
{
    m_Window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    m_NuvraView = createNuvraView();
    DisplayManager::Initialize();
    m_MainDisplay = DisplayManager::Instance().mainDisplay();
    m_MainDisplay->createWithWindow(m_Window, m_NuvraView);
}

void NuvraAppController::applicationDidBecomeActive(UIApplication& application)
{
    PrintLifeCycleLine("-> applicationDidBecomeActive()");
    if (m_SnapshotView != nullptr)
    {
        m_SnapshotView->removeFromSuperview();
        m_SnapshotView.reset();
    }
    if (appReady)
    {
        if (PlayerIsPaused())
        {
            PlayerSetPaused(false);
            PlayerNotifyWillResume();
        }
        PlayerSetFocus(true);
    }
    else if (!m_StartRequested)
    {
        m_StartRequested = true;
        UIApplication* target = &application;
        NSRunLoop::mainRunLoop().performAfterDelay(0, [this, target] { startNuvra(*target); });
    }
    didResignActive = 0;
}

void NuvraAppController::startNuvra(UIApplication&)
{
    if (appReady)
        NSAssertionHandler::handleFailureInMethod("-[NuvraAppController startNuvra:]", __FILE__, __LINE__,
                                                  "[NuvraAppController startNuvra:] called after Nuvra has been initialized");
    PlayerInitGraphics();
    DisplayManager::Instance().updateDisplayListInNuvra();
    PlayerLoadFirstScene();
    showGameUI();
    createDisplayLink();
    PlayerSetFocus(true);
}

void NuvraAppController::applicationWillResignActive(UIApplication&)
{
    PrintLifeCycleLine("-> applicationWillResignActive()");
    if (appReady)
    {
        StopFullScreenMovie();
        PlayerSetFocus(false);
        const int behaviour = GetBackgroundBehaviourSetting();
        if (behaviour == 0 || behaviour == 1)
        {
            PlayerNotifyWillPause();
            repaint();
            PlayerSetPaused(true);
            m_SnapshotView = createSnapshotView();
            if (m_SnapshotView != nullptr)
                m_RootView->addSubview(m_SnapshotView);
        }
    }
    didResignActive = 1;
}

void NuvraAppController::applicationDidEnterBackground(UIApplication&)
{
    PrintLifeCycleLine("-> applicationDidEnterBackground()");
}

void NuvraAppController::applicationWillEnterForeground(UIApplication&)
{
    PrintLifeCycleLine("-> applicationWillEnterForeground()");
    if (appReady && m_NuvraView != nullptr)
        m_NuvraView->recreateGLESSurfaceIfNeeded();
}

void NuvraAppController::applicationDidReceiveMemoryWarning(UIApplication&)
{
    PrintLifeCycleLine("WARNING -> applicationDidReceiveMemoryWarning()");
}

void NuvraAppController::applicationWillTerminate(UIApplication&)
{
    PrintLifeCycleLine("-> applicationWillTerminate()");
    PlayerCleanup();
    StopMotionSensors();
}

void NuvraAppController::didReceiveLocalNotification(UIApplication&, const id& notification)
{
    PostAppDelegateNotification(kNuvraDidReceiveLocalNotification, notification);
    QueueLocalNotification(notification);
}

void NuvraAppController::didReceiveRemoteNotification(UIApplication&, const id& dictionary)
{
    PostAppDelegateNotification(kNuvraDidReceiveRemoteNotification, dictionary);
    QueueRemoteNotification(dictionary);
}

void NuvraAppController::didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const id& token)
{
    PostAppDelegateNotification(kNuvraDidRegisterForRemoteNotificationsWithDeviceToken, token);
    SetDeviceToken(token);
}

void NuvraAppController::didFailToRegisterForRemoteNotificationsWithError(UIApplication&, const id& error)
{
    PostAppDelegateNotification(kNuvraDidFailToRegisterForRemoteNotificationsWithError, error);
    SetRemoteRegistrationError(error);
}

bool NuvraAppController::openURL(UIApplication&, const id& url, const id& sourceApplication, const id& annotation)
{
    auto info = std::make_shared<NSDictionary>();
    const std::pair<const char*, const id*> pairs[] = {
        {"url", &url}, {"sourceApplication", &sourceApplication}, {"annotation", &annotation}};
    for (const auto& [key, value] : pairs)
    {
        if (*value != nullptr)
            info->setObject(key, *value);
    }
    PostAppDelegateNotification(kNuvraOnOpenURL, info);
    return true;
}
