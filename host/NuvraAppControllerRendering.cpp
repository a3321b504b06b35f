// The rendering group of the application controller: the rendering-API choice, the graphics
// device's callbacks, the display link and the frame step.
#include "host/display/DisplayManager.h"
#include "host/display/GlesHelper.h"
#include "host/display/MetalHelper.h"
#include "host/web/WWWConnection.h"
#include "host/NuvraAppController.h"
#include "host/DeviceFacts.h"
#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/RenderPluginDelegate.h"
#include "host/RenderSurfaceBridge.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/NuvraView.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/CADisplayLink.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/metal/MetalStandIn.h"

#include <algorithm>
#include <memory>

namespace
{
// Zero means nothing is chosen yet; 4 is Metal, 3 and 2 are the GLES versions. selectRenderingAPI
// and renderingAPI both test for zero to catch calls made in the wrong order.
int gChosenRenderingApi = 0;
std::shared_ptr<NSBundle> gMetalBundle;
// Lives for the process (never freed at exit: the engine's allocator is gone by then).
EAGLContext* gMainGLESContext = nullptr;
const char* gLayerClass = nullptr;

// Sets up what the given API needs and reports whether that worked. A successful try leaves its
// Metal device or GLES context in place for later use, so a try is not a mere query.
bool TryRenderingApi(int api)
{
    switch (api)
    {
    case 4:
    {
        if (!gSystemVersion80OrLater)
            return false;
        // The framework is the platform's recording Metal layer, which answers only when the
        // host enabled it.
        SetMetalDeviceRef(MTLCreateSystemDefaultDevice());
        if (GetMetalDeviceRef() == nullptr)
            return false;
        InstallMetalDeviceHost();
        return true;
    }
    case 3:
    case 2:
        if (api == 3 && !gSystemVersion70OrLater)
            return false;
        // Any earlier context is deleted first, because after release() this pointer is its sole
        // owner. If creation fails the pointer becomes null, so it never dangles.
        delete gMainGLESContext;
        gMainGLESContext = EAGLContext::initWithAPI(api).release();
        return gMainGLESContext != nullptr;
    default: return false;
    }
}
} // namespace

// Translates build identifiers to API numbers, keeping their order: 16, 11, 8 becomes 4, 3, 2.
// Unknown identifiers are skipped but still use up one of the capacity entries looked at: with
// capacity 2, the list 99, 16, 11 yields just 4.
int RenderingApiListFrom(const int32_t* identifiers, size_t length, int capacity, int* out)
{
    int count = 0;
    const int look = std::min(static_cast<int>(length), capacity);
    for (int i = 0; i < look; ++i)
    {
        const int identifier = identifiers[i];
        const int api = identifier == 16 ? 4 : identifier == 11 ? 3 : identifier == 8 ? 2 : 0;
        if (api != 0)
            out[count++] = api;
    }
    // An empty result falls back to GLES 2, so the list has at least one candidate unless capacity
    // is zero or negative.
    if (count == 0 && capacity > 0)
        out[count++] = 2;
    return count;
}

int GetRenderingApiList(int capacity, int* out)
{
    const Nuvra::BuildSettings* settings = Nuvra::GetBuildSettings();
    if (settings == nullptr)
        return RenderingApiListFrom(nullptr, 0, capacity, out);
    const auto& list = settings->GetGraphicsAPIs();
    return RenderingApiListFrom(list.data(), list.size(), capacity, out);
}

// The first candidate that works wins, so list order is preference order. Later ones are not
// tried, and 0 means that none worked.
int ChooseRenderingApi(const int* candidates, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (TryRenderingApi(candidates[i]))
            return candidates[i];
    }
    return 0;
}

int NuvraSelectedRenderingAPI()
{
    return gChosenRenderingApi;
}

void ResetRenderingApiForTesting()
{
    gChosenRenderingApi = 0;
    delete gMainGLESContext;
    gMainGLESContext = nullptr;
    gMetalBundle.reset();
    SetMetalDeviceRef(nullptr);
    ClearMetalDeviceHost();
    gLayerClass = nullptr;
}

bool SelectRenderingApiForTesting(int api)
{
    ResetRenderingApiForTesting();
    const int candidates[1] = {api};
    gChosenRenderingApi = ChooseRenderingApi(candidates, 1);
    return gChosenRenderingApi == api;
}

void NotifyGfxInited()
{
    if (NuvraAppController* controller = GetAppController())
        controller->callbackGfxInited();
}

void NotifyPresent(const NuvraFrameStats* stats)
{
    if (NuvraAppController* controller = GetAppController())
        controller->callbackPresent(stats);
}

// While skipPresent is set, callbackPresent drops presents, so the frame is rendered but does not
// reach the screen. The flag is cleared last, whether or not the player was paused.
void RenderOneFrameWithoutPresent()
{
    skipPresent = 1;
    if (!PlayerIsPaused())
        RenderOneFrame();
    // The render thread presents (and asks whether to) later than this thread issued the present.
    if (GetGfxThreadingMode() == 1 && IsGfxDeviceCreated())
        GetGfxDevice().FinishRendering();
    skipPresent = 0;
}

void NotifyFramerateChange(int framesPerSecond)
{
    if (NuvraAppController* controller = GetAppController())
        controller->callbackFramerateChange(framesPerSecond);
}

void InitRenderingForEngine()
{
    int width = 0;
    int height = 0;
    GetTargetResolutionForDevice(&width, &height);
    RequestRenderingResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (NuvraAppController* controller = GetAppController())
    {
        if (controller->mainDisplay() != nullptr)
            controller->mainDisplay()->initRendering();
    }
}

void* GetMetalBundle()
{
    return gMetalBundle.get();
}

void* GetMetalDevice()
{
    return GetMetalDeviceRef().get();
}

EAGLContext* GetMainGLESContext()
{
    return gMainGLESContext;
}

void* GetMainColorSurface()
{
    NuvraAppController* controller = GetAppController();
    return controller != nullptr && controller->mainDisplay() != nullptr
               ? controller->mainDisplay()->surface().renderColorBuffer
               : nullptr;
}

void* GetMainDepthSurface()
{
    NuvraAppController* controller = GetAppController();
    return controller != nullptr && controller->mainDisplay() != nullptr
               ? controller->mainDisplay()->surface().renderDepthBuffer
               : nullptr;
}

// Runs one player frame. Without a main display the player still runs, but no context is made
// current and no back buffer is handed over.
void RenderOneFrame()
{
    NuvraAppController* controller = GetAppController();
    DisplayConnection* main = controller != nullptr ? controller->mainDisplay() : nullptr;
    EAGLContext* previous = EAGLContext::currentContext();
    if (main != nullptr && main->surface().context != nullptr)
        EAGLContext::setCurrentContext(main->surface().context);
    PlayerProcessInput();
    PumpWWWConnections();
    if (main != nullptr)
        SetBackBufferSurfaces(main->surface().renderColorBuffer, main->surface().renderDepthBuffer);
    PlayerRunFrame();
    DisplayManager::Instance().endFrameRendering();
    CommitMetalCommandBuffer();
    if (EAGLContext::currentContext() != previous)
        EAGLContext::setCurrentContext(previous);
}

const char* NuvraRenderingView::layerClass()
{
    return gLayerClass;
}

// Must run before layerClass is asked, which otherwise returns null, as it also does for an API
// other than 2, 3 or 4.
void NuvraRenderingView::InitializeForAPI(int api)
{
    gLayerClass = api == 4 ? "CAMetalLayer" : api == 2 || api == 3 ? "CAEAGLLayer" : nullptr;
}

// Expected once per process: a second call trips the assertion. If no candidate works the choice
// stays 0, the player is not told, and renderingAPI will assert.
void NuvraAppController::selectRenderingAPI()
{
    if (gChosenRenderingApi != 0)
        NSAssertionHandler::handleFailureInMethod("-[NuvraAppController selectRenderingAPI]", __FILE__, __LINE__,
                                                  "[NuvraAppController selectRenderingApi] called twice");
    int candidates[3] = {};
    const int count = GetRenderingApiList(3, candidates);
    gChosenRenderingApi = ChooseRenderingApi(candidates, count);
    if (gChosenRenderingApi != 0)
        PlayerSetRenderingApi(gChosenRenderingApi);
}

int NuvraAppController::renderingAPI() const
{
    if (gChosenRenderingApi == 0)
        NSAssertionHandler::handleFailureInMethod(
            "-[NuvraAppController renderingAPI]", __FILE__, __LINE__,
            "[NuvraAppController renderingAPI] called before [NuvraAppController selectRenderingApi]");
    return gChosenRenderingApi;
}

void NuvraAppController::createDisplayLink()
{
    const int framesPerSecond = GetDisplayLinkFrameRate();
    // Counts 60 Hz ticks per frame, with the fraction cut off: 30 gives 2, 60 gives 1, and 45
    // gives 1.33 and so 1. GetDisplayLinkFrameRate returns 1 to 60, so the division never meets
    // zero.
    const int interval = static_cast<int>(60.0f / static_cast<float>(framesPerSecond));
    if (interval < 1)
        NSAssertionHandler::handleFailureInMethod("-[NuvraAppController createDisplayLink]", __FILE__, __LINE__,
                                                  "animationFrameInterval >= 1");
    m_DisplayLink = std::make_unique<CADisplayLink>([this](CADisplayLink&) { repaintDisplayLink(); });
    m_DisplayLink->setFrameInterval(interval);
    m_DisplayLink->addToMainRunLoop();
}

// The link is paused until the queued block has drawn, so ticks cannot pile up blocks when a frame
// takes longer than its interval. The block holds a bare this, so the controller and its link must
// still exist when it runs.
void NuvraAppController::repaintDisplayLink()
{
    m_DisplayLink->setPaused(true);
    NSRunLoop::mainRunLoop().dispatchAsync([this] {
        // Checked when the block runs, not when it is queued, since the application may resign
        // active in between. The link is resumed either way; otherwise no further tick would come.
        if (!didResignActive)
            repaint();
        m_DisplayLink->setPaused(false);
    });
}

// The surface is renewed before the frame that uses it. Orientation and keyboard requests are
// handled even while the player is paused.
void NuvraAppController::repaint()
{
    checkOrientationRequest();
    if (m_NuvraView != nullptr)
        m_NuvraView->recreateGLESSurfaceIfNeeded();
    DeliverPendingKeyboardShow();
    if (!PlayerIsPaused())
        RenderOneFrame();
}

void NuvraAppController::callbackGfxInited()
{
    if (gChosenRenderingApi == 2 || gChosenRenderingApi == 3)
        InitRenderingGLES();
    if (m_MainDisplay != nullptr)
        m_MainDisplay->initRendering();
    renderingInited = 1;
    // Runs before m_RenderDelegate is read, so a delegate attached by this call is notified too.
    shouldAttachRenderDelegate();
    if (m_RenderDelegate != nullptr && m_RenderDelegate->mainDisplayInited)
        m_RenderDelegate->mainDisplayInited(m_MainDisplay != nullptr ? &m_MainDisplay->surface() : nullptr);
    if (m_NuvraView != nullptr)
        m_NuvraView->recreateGLESSurface();
    if (m_MainDisplay != nullptr)
        m_MainDisplay->surface().allowScreenshot = true;
}

void NuvraAppController::callbackPresent(const NuvraFrameStats*)
{
    // There are two reasons to drop a present: a frame drawn through RenderOneFrameWithoutPresent,
    // or an application that is no longer active.
    if (skipPresent || didResignActive)
        return;
    DisplayManager::Instance().present();
}

void NuvraAppController::callbackFramerateChange(int framesPerSecond)
{
    // Values below 1 are caught before the division. Above 60 the quotient truncates to 0, as 60 /
    // 120 does, and is raised to 1.
    int interval = framesPerSecond < 1 ? 1 : static_cast<int>(60.0f / static_cast<float>(framesPerSecond));
    if (interval < 1)
        interval = 1;
    if (m_DisplayLink != nullptr)
        m_DisplayLink->setFrameInterval(interval);
}

bool NuvraAppController::paused() const
{
    return PlayerIsPaused();
}

void NuvraAppController::setPaused(bool paused)
{
    PlayerSetPaused(paused);
}
