// The application delegate of the host: it starts the engine in two phases (no graphics while
// launching finishes, graphics on the next run-loop turn after the application first becomes
// active), owns the life-cycle reactions (focus, pause, background, terminate), posts every
// system notification and opened URL on the default notification center and queues the payloads
// for the engine. Its rendering group (API choice, display link, frame step) lives in
// NuvraAppControllerRendering.cpp, its view handling in UI/NuvraAppControllerViewHandling.cpp.
// Main thread only.
#pragma once

#include "platform/ios/UIApplication.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CADisplayLink;
class DisplayConnection;
class NuvraView;
struct RenderPluginDelegateProtocol;
class UIView;
class UIViewController;
class UIWindow;
struct NuvraFrameStats;

// Process-wide host flags (bytes, cleared at load).
extern uint8_t gSystemVersion70OrLater;
extern uint8_t gSystemVersion80OrLater;
extern uint8_t gSystemVersion81OrLater;
extern uint8_t gSystemVersion90OrLater;
extern uint8_t gSystemVersion91OrLater;
extern uint8_t renderingInited;
extern uint8_t appReady;
extern uint8_t skipPresent;
extern uint8_t didResignActive;

class NuvraAppController : public UIApplicationDelegate
{
public:
    NuvraAppController();
    ~NuvraAppController() override;

    // ---- Application delegate ----
    bool willFinishLaunchingWithOptions(UIApplication& application, const id& options) override;
    bool didFinishLaunchingWithOptions(UIApplication& application, const id& options) override;
    void applicationDidBecomeActive(UIApplication& application) override;
    void applicationWillResignActive(UIApplication& application) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillEnterForeground(UIApplication& application) override;
    void applicationDidReceiveMemoryWarning(UIApplication& application) override;
    void applicationWillTerminate(UIApplication& application) override;
    void didReceiveLocalNotification(UIApplication& application, const id& notification) override;
    void didReceiveRemoteNotification(UIApplication& application, const id& dictionary) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication& application, const id& token) override;
    void didFailToRegisterForRemoteNotificationsWithError(UIApplication& application, const id& error) override;
    bool openURL(UIApplication& application, const id& url, const id& sourceApplication,
                 const id& annotation) override;
    int supportedInterfaceOrientationsForWindow() const { return 30; }

    // The graphics start, once.
    void startNuvra(UIApplication& application);
    // Hooks for subclasses.
    virtual void preStartNuvra() {}
    virtual void shouldAttachRenderDelegate() {}

    // ---- Rendering ----
    void selectRenderingAPI();
    int renderingAPI() const;
    void createDisplayLink();
    void repaintDisplayLink();
    void repaint();
    void callbackGfxInited();
    void callbackPresent(const NuvraFrameStats* stats);
    void callbackFramerateChange(int framesPerSecond);
    bool paused() const;
    void setPaused(bool paused);

    // ---- View handling ----
    virtual std::shared_ptr<NuvraView> createNuvraView();
    virtual std::shared_ptr<UIViewController> createAutorotatingNuvraViewController();
    std::shared_ptr<UIViewController> createNuvraViewControllerForOrientation(int orientation);
    std::shared_ptr<UIViewController> createRootViewControllerForOrientation(int orientation);
    std::shared_ptr<UIViewController> createRootViewController();
    virtual void willStartWithViewController(const std::shared_ptr<UIViewController>& controller);
    void willTransitionToViewController(const std::shared_ptr<UIViewController>& to,
                                        const std::shared_ptr<UIViewController>& from);
    void transitionToViewController(const std::shared_ptr<UIViewController>& controller);
    void interfaceWillChangeOrientationTo(int orientation);
    void interfaceDidChangeOrientationFrom(int orientation);
    void updateAppOrientation(int orientation);
    void orientInterface(int orientation);
    void orientNuvra(int orientation);
    void checkOrientationRequest();
    std::shared_ptr<UIView> createSnapshotView();
    // The screen took a new size in points (a desktop window resized). When its shape (wider or
    // taller) is not the interface's and the root controller supports an orientation of that
    // shape, the interface turns to it as on a device rotation; then the rendering view, the
    // window and the main screen take the largest size of the interface's first aspect that fits
    // (a landscape-only game stays landscape in a tall window): the present letterboxes the rest
    // and never stretches the frame. A size with no area is ignored, one line on stderr and then
    // only counted. False when ignored or when there is no interface yet.
    bool resizeScreen(CGSize points);
    int64_t ignoredScreenResizes() const { return m_IgnoredScreenResizes; }
    // Launching's window, rendering view and main display.
    void createWindowAndView();
    void createUI();
    void showGameUI();

    // ---- Properties ----
    const std::shared_ptr<UIWindow>& window() const { return m_Window; }
    void setWindow(const std::shared_ptr<UIWindow>&) {}
    const std::shared_ptr<NuvraView>& nuvraView() const { return m_NuvraView; }
    CADisplayLink* nuvraDisplayLink() const { return m_DisplayLink.get(); }
    const std::shared_ptr<UIView>& rootView() const { return m_RootView; }
    const std::shared_ptr<UIViewController>& rootViewController() const { return m_RootController; }
    DisplayConnection* mainDisplay() const { return m_MainDisplay; }
    int interfaceOrientation() const { return m_CurOrientation; }
    const std::shared_ptr<UIView>& snapshotView() const { return m_SnapshotView; }
    const std::shared_ptr<RenderPluginDelegateProtocol>& renderDelegate() const { return m_RenderDelegate; }
    void setRenderDelegate(std::shared_ptr<RenderPluginDelegateProtocol> delegate) { m_RenderDelegate = std::move(delegate); }
    // The controller in slot 0 (auto-rotating) or 1-4 (per orientation), or null.
    const std::shared_ptr<UIViewController>& viewControllerForOrientation(int slot) const
    {
        return m_ViewControllerForOrientation[slot];
    }

private:
    std::shared_ptr<NuvraView> m_NuvraView;
    std::unique_ptr<CADisplayLink> m_DisplayLink;
    std::shared_ptr<UIWindow> m_Window;
    std::shared_ptr<UIView> m_RootView;
    std::shared_ptr<UIViewController> m_RootController;
    std::shared_ptr<UIView> m_SnapshotView;
    DisplayConnection* m_MainDisplay = nullptr;
    std::shared_ptr<UIViewController> m_ViewControllerForOrientation[5];
    int m_CurOrientation = 0;
    std::shared_ptr<RenderPluginDelegateProtocol> m_RenderDelegate;
    bool m_StartRequested = false;
    // The interface's first size in points (longer side, shorter side): every resize keeps its
    // aspect, so that a run of resizes does not drift by rounding.
    CGSize m_ScreenAspect{0, 0};
    int64_t m_IgnoredScreenResizes = 0;
};

// The delegate class name `main` hands to the application: "NuvraAppController".
extern const char* const kNuvraAppControllerClassName;
// Registers the class under that name (the player and tests call it before `UIApplicationMain`).
void RegisterNuvraAppControllerClass();

// Process entry: platform flags, the engine's command line, SIGPIPE ignored, then the application
// run loop with the controller as delegate. Returns 0 when the run loop returns.
int NuvraMain(int argc, char** argv);
// Logs the (empty) static-module table: "-> registered mono modules <address>".
void LogStaticModuleTable();
// Exception hook, version flags, console mirroring when standard output is not seekable.
void InitPlatformFlags();
void InstallExceptionHook();
void OnUncaughtException(const NSException& exception);
// Stops the process with a breakpoint trap.
[[noreturn]] void HostCrashTrap();
// Posts `name` with the application delegate as object.
void PostAppDelegateNotification(const char* name, const id& userInfo);
// Posts `name` with the root view controller as object and no user info.
void PostViewControllerNotification(const char* name);
// The application delegate as this controller (null when another delegate is installed).
NuvraAppController* GetAppController();
UIViewController* GetAppRootViewController();
NuvraView* GetAppNuvraView();
int GetAppContentOrientation();

// Notification names.
extern const char* const kNuvraDidReceiveLocalNotification;
extern const char* const kNuvraDidReceiveRemoteNotification;
extern const char* const kNuvraDidRegisterForRemoteNotificationsWithDeviceToken;
extern const char* const kNuvraDidFailToRegisterForRemoteNotificationsWithError;
extern const char* const kNuvraOnOpenURL;
extern const char* const kNuvraViewWillAppear;
extern const char* const kNuvraViewDidAppear;
extern const char* const kNuvraViewWillDisappear;
extern const char* const kNuvraViewDidDisappear;
extern const char* const kNuvraInterfaceWillChangeOrientation;
extern const char* const kNuvraInterfaceDidChangeOrientation;

// ---- Rendering entry points for the engine ----
int NuvraSelectedRenderingAPI();
// API values for the build settings' graphics-API list (16 -> 4, 11 -> 3, 8 -> 2, others
// skipped); the single value 2 when nothing was written. Returns the count.
int GetRenderingApiList(int capacity, int* out);
int RenderingApiListFrom(const int32_t* identifiers, size_t length, int capacity, int* out);
// The first candidate that can be brought up on this system (Metal on 8.0 or later, OpenGL ES 3
// on 7.0 or later, OpenGL ES 2), its context kept; 0 when none.
int ChooseRenderingApi(const int* candidates, int count);
void NotifyGfxInited();
void NotifyPresent(const NuvraFrameStats* stats);
// Renders one frame (unless the player is paused) whose present is dropped: the frame drawn while
// surfaces are built. With a render thread the frame's present is reached before this returns,
// so the drop applies to that frame and no other.
void RenderOneFrameWithoutPresent();
void NotifyFramerateChange(int framesPerSecond);
void InitRenderingForEngine();
void* GetMetalBundle();
void* GetMetalDevice();
class EAGLContext;
EAGLContext* GetMainGLESContext();
void* GetMainColorSurface();
void* GetMainDepthSurface();
void RenderOneFrame();
// Tests: back to no API chosen (the kept context released).
void ResetRenderingApiForTesting();
// Tests: the API chosen as the selection would choose it alone (its context kept); whether it came up.
bool SelectRenderingApiForTesting(int api);
