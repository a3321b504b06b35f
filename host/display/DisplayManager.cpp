/*
 * One connection per screen holds that screen's window, view and rendering surface, and a single
 * manager owns them all and takes them through each frame. Connections appear when the manager is
 * built and when a screen connects, but their surface is made only on demand, by
 * PrepareDisplayConnection or a call to recreateSurface. The free functions find a connection by
 * its screen and prepare it before they read from it. A connection has either a Metal or an OpenGL
 * ES surface, and most steps branch on which one is there. A change of resolution is only noted at
 * first and takes effect after the next present.
 */
#include "host/display/DisplayManager.h"

#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/RenderPluginDelegate.h"
#include "host/RenderSurfaceBridge.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/NuvraView.h"
#include "host/display/GlesHelper.h"
#include "host/display/MetalHelper.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/Foundation.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIView.h"
#include "platform/metal/MetalStandIn.h"

#include <algorithm>

namespace
{
// Lives for the process (never freed at exit: the engine's allocator is gone by then).
DisplayManager* gDisplayManager = nullptr;
DisplayPresentHook gPresentHook = nullptr;
void* gPresentHookData = nullptr;

// The rendering view's layer as the drawable: its bounds times its scale, in pixels.
class ViewLayerDrawable : public EAGLDrawable
{
public:
    explicit ViewLayerDrawable(std::shared_ptr<UIView> view, UIScreen* screen) : m_View(std::move(view)), m_Screen(screen)
    {
    }
    int PixelWidth() const override
    {
        // Adding 0.5 before the cast rounds to the nearest pixel: 100.3 points at scale 2 give
        // 200.6 and become 201, where the bare cast would give 200. The size is worked out on each
        // call, so it follows changes to the view.
        return m_View != nullptr ? static_cast<int>(m_View->bounds().width * m_View->contentScaleFactor() + 0.5)
                                 : static_cast<int>(m_Screen->nativeSize().width + 0.5);
    }
    int PixelHeight() const override
    {
        return m_View != nullptr ? static_cast<int>(m_View->bounds().height * m_View->contentScaleFactor() + 0.5)
                                 : static_cast<int>(m_Screen->nativeSize().height + 0.5);
    }

private:
    // Shared, so the view lives as long as the drawable that measures it. It may be null, in which
    // case the screen's native size is used.
    std::shared_ptr<UIView> m_View;
    UIScreen* m_Screen;
};
} // namespace

void SetDisplayPresentHook(DisplayPresentHook hook, void* userData)
{
    // The hook is handed to a context when initRendering creates it, so it has to be set before
    // that; contexts that already exist keep what they have.
    gPresentHook = hook;
    gPresentHookData = userData;
}

DisplayConnection::DisplayConnection(UIScreen* screen) : m_Screen(screen)
{
}

DisplayConnection::~DisplayConnection()
{
    // The buffers are released while the surface record still exists, since the record is what
    // names them.
    if (m_SurfaceMTL != nullptr)
    {
        ReleaseSystemBuffersMTL(*m_SurfaceMTL);
        ReleaseTargetBuffersMTL(*m_SurfaceMTL);
        ReleaseDepthBufferMTL(*m_SurfaceMTL);
        ReleaseEngineSurfacesMTL(*m_SurfaceMTL);
        m_SurfaceMTL.reset();
    }
    // The api stays 0 when no OpenGL ES surface was set up, and then there are no GL buffers to
    // release.
    if (m_Surface.api == 2 || m_Surface.api == 3)
    {
        ReleaseSystemBuffersGLES(m_Surface);
        ReleaseTargetBuffersGLES(m_Surface);
        ReleaseDepthBufferGLES(m_Surface);
        ReleaseEngineSurfacesGLES(m_Surface);
    }
    // The context goes after the GL buffers that were made in it. Both it and the layer are owned
    // through raw pointers since initRendering, and deleting null is harmless where none was
    // created.
    delete m_Surface.context;
    m_Surface.context = nullptr;
    delete m_Surface.layer;
    m_Surface.layer = nullptr;
}

void DisplayConnection::createWithWindow(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& view)
{
    m_Window = window;
    m_View = view;
}

void DisplayConnection::createView(bool forRendering, bool showRightAway)
{
    // The main screen's window and view come from the application through createWithWindow, so
    // only other screens may have theirs made here.
    if (m_Screen == &UIScreen::mainScreen())
        NSAssertionHandler::handleFailureInMethod("-[DisplayConnection createView:showRightAway:]", __FILE__, __LINE__,
                                                  "DisplayConnection for mainScreen should be created with "
                                                  "createWithWindow:andView:");
    // An existing view is kept, so a second call changes nothing, whatever its arguments.
    if (m_View != nullptr)
        return;
    const CGRect bounds = m_Screen->bounds();
    auto window = std::make_shared<UIWindow>(bounds);
    std::shared_ptr<UIView> view =
        forRendering ? std::shared_ptr<UIView>(std::make_shared<NuvraRenderingView>(bounds)) : std::make_shared<UIView>(bounds);
    // Bounds are in points, and the scale turns them into pixels: 960 by 540 points at scale 2
    // make screenSize report 1920 by 1080.
    view->setContentScaleFactor(m_Screen->scale());
    createWithWindow(window, view);
    // Otherwise the view is not yet part of the window, and both wait in the connection until
    // someone shows them.
    if (showRightAway)
    {
        window->addSubview(view);
        window->makeKeyAndVisible();
    }
}

NuvraDisplaySurface& DisplayConnection::surface()
{
    // The Metal record is used through its base type here, so callers can read sizes and settings
    // without knowing the API.
    return m_SurfaceMTL != nullptr ? *m_SurfaceMTL : m_Surface;
}

NuvraDisplaySurface& DisplayConnection::surfaceGLES()
{
    if (m_SurfaceMTL != nullptr)
        NSAssertionHandler::handleFailureInMethod("-[DisplayConnection surfaceGLES]", "Classes/Nuvra/DisplayManager",
                                                  __LINE__, "_surface->api != apiMetal");
    return m_Surface;
}

NuvraDisplaySurfaceMTL& DisplayConnection::surfaceMTL() const
{
    if (m_SurfaceMTL == nullptr)
        NSAssertionHandler::handleFailureInMethod("-[DisplayConnection surfaceMTL]", "Classes/Nuvra/DisplayManager",
                                                  __LINE__, "_surface->api == apiMetal");
    return *m_SurfaceMTL;
}

void DisplayConnection::initRendering()
{
    m_HasRecord = true;
    // The surface is set up once; later calls, such as the one at the start of each
    // recreateSurface, end here and keep the existing context or Metal layer.
    if (m_Surface.api != 0 || m_SurfaceMTL != nullptr)
        return;
    const int api = NuvraSelectedRenderingAPI();
    if (api == 4)
    {
        // The view's Metal layer, its drawables of the screen's size.
        m_SurfaceMTL = CreateDisplaySurfaceMTL(std::make_shared<CAMetalLayer>());
        // A sample count already stored in the plain record is carried over to the Metal one that
        // replaces it.
        m_SurfaceMTL->sampleCount = m_Surface.sampleCount;
        return;
    }
    if (api != 2 && api != 3)
        return; // no OpenGL ES rendering chosen: the record keeps sizes only
    m_Surface.api = api;
    m_Surface.layer = new ViewLayerDrawable(m_View, m_Screen);
    // The new context shares objects with the engine's context, or with the main one while the
    // engine has none, so textures made there can be used for this display. release hands
    // ownership to the raw pointer that the destructor deletes.
    EAGLContext* engine = GetEngineGLESContext() != nullptr ? GetEngineGLESContext() : GetMainGLESContext();
    m_Surface.context = CreateSharedContextGLES(engine).release();
    if (m_Surface.context != nullptr && gPresentHook != nullptr)
        m_Surface.context->setPresentHook(gPresentHook, gPresentHookData);
}

void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params)
{
    // Must come first: it decides which of the two records exists, and the choice below depends on
    // that.
    initRendering();
    double width = 0;
    double height = 0;
    screenSize(width, height);
    if (m_SurfaceMTL != nullptr)
        ApplySurfaceParamsMTL(*m_SurfaceMTL, params, width, height);
    else
        ApplySurfaceParams(m_Surface, params, width, height);
    NuvraDisplaySurface& record = surface();
    ++record.recreateCount;
    // Only the main display determines the screen size the engine works with; other displays
    // change just their own record.
    if (this == DisplayManager::Instance().mainDisplay())
        UpdateScreenSizeFromSurface(record.targetWidth, record.targetHeight);
}

void DisplayConnection::present()
{
    // Counted even when there is neither a context nor a Metal surface to present.
    ++m_PresentCount;
    if (m_Surface.context != nullptr)
        PreparePresentGLES(m_Surface);
    else if (m_SurfaceMTL != nullptr)
        PreparePresentMTL(*m_SurfaceMTL);
    // The frame is resolved: the render delegate hears it before the present.
    NuvraAppController* controller = GetAppController();
    RenderPluginDelegateProtocol* delegate = controller != nullptr ? controller->renderDelegate().get() : nullptr;
    if (delegate != nullptr && delegate->onFrameResolved)
        delegate->onFrameResolved();
    if (m_Surface.context != nullptr)
        PresentSurfaceGLES(m_Surface);
    else if (m_SurfaceMTL != nullptr)
        PresentSurfaceMTL(*m_SurfaceMTL);
    // A requested size is applied only now, after the finished frame has gone out at its old size,
    // so buffers are not replaced in the middle of a frame.
    if (!m_NeedRecreateSurface)
        return;
    const NuvraDisplaySurface& record = surface();
    RenderingSurfaceParams params;
    // Everything except the size is copied from the present record, so the rebuild keeps the
    // sampling, colour and depth settings.
    params.sampleCount = record.sampleCount;
    params.renderWidth = static_cast<int>(m_RequestedWidth);
    params.renderHeight = static_cast<int>(m_RequestedHeight);
    params.srgb = record.srgb;
    params.disableDepthAndStencil = record.disableDepthAndStencil;
    params.useTextureCache = 0;
    recreateSurface(params);
    m_NeedRecreateSurface = false;
    // The surface may have settled on a different size from the one requested, so the size it
    // really has is stored.
    m_RequestedWidth = surface().targetWidth;
    m_RequestedHeight = surface().targetHeight;
}

void DisplayConnection::requestRenderingResolution(double width, double height)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    // Several requests before the next present collapse into one rebuild with the last size given.
    m_NeedRecreateSurface = true;
}

void DisplayConnection::screenSize(double& width, double& height) const
{
    // The view's size wins over the screen's, since a view need not fill its screen; the native
    // size serves while no view exists.
    if (m_View != nullptr)
    {
        width = m_View->bounds().width * m_View->contentScaleFactor();
        height = m_View->bounds().height * m_View->contentScaleFactor();
        return;
    }
    const CGSize size = m_Screen->nativeSize();
    width = size.width;
    height = size.height;
}

DisplayManager::DisplayManager()
{
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // Both observers capture this, so the destructor has to remove them before the manager goes
    // away.
    m_ConnectObserver = center.addObserverForName(
        "UIScreenDidConnectNotification", nullptr, [this](const NSNotification& notification) {
            screenDidConnect(static_cast<UIScreen*>(const_cast<void*>(notification.object)));
        });
    m_DisconnectObserver = center.addObserverForName(
        "UIScreenDidDisconnectNotification", nullptr,
        [this](const NSNotification& notification) { screenDidDisconnect(static_cast<const UIScreen*>(notification.object)); });
    // Screens that were attached before this point send no connect notice, so they are registered
    // by hand. The main display can be looked up only after that.
    for (UIScreen* screen : UIScreen::screens())
        registerScreen(screen);
    m_MainDisplay = display(&UIScreen::mainScreen());
}

DisplayManager::~DisplayManager()
{
    NSNotificationCenter::defaultCenter().removeObserver(m_ConnectObserver);
    NSNotificationCenter::defaultCenter().removeObserver(m_DisconnectObserver);
}

void DisplayManager::Initialize()
{
    if (gDisplayManager != nullptr)
        return;
    // The pointer is set only after the constructor returns. Code run by the constructor must
    // therefore not call Instance, which would still find null and start building another manager.
    gDisplayManager = new DisplayManager();
}

DisplayManager& DisplayManager::Instance()
{
    Initialize();
    return *gDisplayManager;
}

void DisplayManager::Destroy()
{
    // References and connection pointers obtained earlier are invalid from here on; the next call
    // to Instance builds a new manager.
    delete gDisplayManager;
    gDisplayManager = nullptr;
}

void DisplayManager::registerScreen(UIScreen* screen)
{
    if (screen == nullptr)
        return;
    auto connection = std::make_unique<DisplayConnection>(screen);
    // For a new screen operator[] inserts a null entry, and the reference lets the code below fill
    // it in place.
    DisplayConnection*& indexed = m_ByScreen[screen];
    // A screen that is already known gets a fresh connection in the same slot of the list, so the
    // order of displays stays as it was.
    if (indexed != nullptr)
    {
        for (auto& display : m_Displays)
        {
            if (display.get() != indexed)
                continue;
            // The main display and the index are redirected first, because the assignment to
            // display destroys the old connection and empties the local pointer. Done afterwards,
            // they would be left pointing at a deleted object.
            if (m_MainDisplay == indexed)
                m_MainDisplay = connection.get();
            indexed = connection.get();
            display = std::move(connection);
            return;
        }
    }
    // The map holds plain pointers into objects owned by m_Displays. They stay valid when the
    // vector grows, since only the unique_ptrs move, not the connections.
    indexed = connection.get();
    m_Displays.push_back(std::move(connection));
}

void PrepareDisplayConnection(DisplayConnection& connection)
{
    if (!connection.hasView())
        connection.createView(true);
    // What counts as built depends on the API: Metal needs a layer and a colour buffer, OpenGL ES
    // a system framebuffer. A connection that passes is left alone, so callers may prepare it
    // before every query.
    const bool built = connection.rendersWithMetal() ? connection.surfaceMTL().metalLayer != nullptr &&
                                                           connection.surfaceMTL().renderColorBuffer != nullptr
                                                     : connection.surface().systemFramebuffer != 0;
    if (connection.surface().api == 0 || !built)
    {
        const HostGfxDeviceScope hold;
        RenderingSurfaceParams params;
        params.sampleCount = 0;
        params.renderWidth = -1;
        params.renderHeight = -1;
        params.srgb = false;
        params.disableDepthAndStencil = GetSurfaceDepthSetting();
        params.useTextureCache = 0;
        connection.recreateSurface(params);
        // Whatever context the rebuild left current, the main display's is current again when the
        // caller goes on drawing.
        if (connection.surface().api == 2 || connection.surface().api == 3)
            MakeContextCurrentGLES(GetMainDisplayContextGLES());
        // On Metal the main display's frame starts again, with a fresh drawable.
        else if (DisplayConnection* main = DisplayManager::Instance().mainDisplay();
                 main != nullptr && main->rendersWithMetal())
            BeginDisplayFrameMTL(main->surfaceMTL());
    }
}

size_t GetDisplayCount()
{
    return DisplayManager::Instance().displayCount();
}

void GetDisplaySystemExtent(UIScreen* screen, int* width, int* height)
{
    DisplayConnection* connection = DisplayManager::Instance().display(screen);
    // For an unknown screen the outputs are not written, so callers should initialise them. Either
    // pointer may also be null if that value is not wanted.
    if (connection == nullptr)
        return;
    PrepareDisplayConnection(*connection);
    if (width != nullptr)
        *width = connection->surface().systemWidth;
    if (height != nullptr)
        *height = connection->surface().systemHeight;
}

void GetDisplayRenderingBuffers(UIScreen* screen, void** color, void** depth)
{
    DisplayConnection* connection = DisplayManager::Instance().display(screen);
    if (connection == nullptr)
        return;
    // Preparing first gives a display that has not rendered yet the chance to create its buffers
    // before they are handed out. They still belong to the surface, so ask again after it has been
    // recreated.
    PrepareDisplayConnection(*connection);
    if (color != nullptr)
        *color = connection->surface().renderColorBuffer;
    if (depth != nullptr)
        *depth = connection->surface().renderDepthBuffer;
}

void SetDisplayRenderingResolution(UIScreen* screen, int width, int height)
{
    DisplayConnection* connection = DisplayManager::Instance().display(screen);
    if (connection == nullptr)
        return;
    PrepareDisplayConnection(*connection);
    // The main display's request goes through the application-wide path; another display notes it
    // on its own connection and rebuilds after its next present.
    if (connection == DisplayManager::Instance().mainDisplay())
        RequestRenderingResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
    else
        connection->requestRenderingResolution(width, height);
}

EAGLContext* GetMainDisplayContextGLES()
{
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    // surfaceGLES asserts on a Metal display, so this is meant for OpenGL ES only. The result is
    // null without a main display or when its surface has no context.
    return main != nullptr ? main->surfaceGLES().context : nullptr;
}

void StartDisplaysFrameRendering()
{
    DisplayManager::Instance().startFrameRendering();
}

DisplayConnection* DisplayManager::display(const UIScreen* screen) const
{
    const auto found = m_ByScreen.find(screen);
    // Null for a screen that was never registered or has been disconnected. A null screen finds
    // nothing either, as registerScreen does not store one.
    return found != m_ByScreen.end() ? found->second : nullptr;
}

void DisplayManager::updateDisplayListInNuvra()
{
    UpdateDisplayListInEngine(*this);
}

void DisplayManager::startFrameRendering()
{
    ++m_FramesStarted;
    // Only Metal displays have per-frame work at this point, and endFrameRendering closes the
    // frame for the same kind of display. For the others just the counter moves.
    for (const auto& display : m_Displays)
        if (display->rendersWithMetal())
            BeginDisplayFrameMTL(display->surfaceMTL());
}

void DisplayManager::endFrameRendering()
{
    ++m_FramesEnded;
    for (const auto& display : m_Displays)
        if (display->rendersWithMetal())
            EndDisplayFrameMTL(display->surfaceMTL());
}

void DisplayManager::present()
{
    for (const auto& display : m_Displays)
    {
        // Displays for which no surface was ever asked are passed over, so a screen that is merely
        // attached costs nothing here.
        if (display->hasSurfaceRecord())
            display->present();
    }
}

void DisplayManager::screenDidConnect(UIScreen* screen)
{
    // Registered before the engine is told, so the list it reads already contains the new screen.
    registerScreen(screen);
    updateDisplayListInNuvra();
}

void DisplayManager::screenDidDisconnect(const UIScreen* screen)
{
    const auto found = std::find_if(m_Displays.begin(), m_Displays.end(),
                                    [screen](const auto& display) { return display->screen() == screen; });
    if (found != m_Displays.end())
    {
        // The main pointer and the index entry are cleared before the connection is destroyed, so
        // neither is left dangling. mainDisplay may be null from then on, which is why its users
        // test for it.
        if (m_MainDisplay == found->get())
            m_MainDisplay = nullptr;
        m_ByScreen.erase(screen);
        m_Displays.erase(found);
    }
    // The engine is updated even if the screen was not in the list.
    updateDisplayListInNuvra();
}
