/*
 * Keeps one connection per screen in a single process-wide manager and passes surface, present and
 * screen-change events to them. Screens enter through registerScreen, both at construction and on
 * the connect notification, and leave through screenDidDisconnect; either notification then hands
 * the list on. A connection measures itself by its view when it has one and by its screen
 * otherwise. Manager-wide present skips a connection until initRendering or recreateSurface has
 * marked its record as existing.
 */
#include "Classes/Nuvra/DisplayManager.h"

#include "Classes/NuvraAppController.h"
#include "Classes/RenderPluginDelegate.h"
#include "Classes/ScreenManagerIPhone.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIView.h"

#include <algorithm>

namespace
{
// Lives for the process (never freed at exit: the engine's allocator is gone by then).
DisplayManager* gDisplayManager = nullptr;
}

void DisplayConnection::createWithWindow(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& view)
{
    m_Window = window;
    m_View = view;
}

void DisplayConnection::initRendering()
{
    double width = 0;
    double height = 0;
    screenSize(width, height);
    // The cast drops any fraction: a width of 1126.5 pixels is stored as 1126.
    m_Surface.systemWidth = static_cast<int>(width);
    m_Surface.systemHeight = static_cast<int>(height);
    m_Surface.multisampleSupported = false;
    // Nothing resets this flag, so the display takes part in DisplayManager::present for the rest
    // of the connection's life.
    m_HasRecord = true;
}

void DisplayConnection::present()
{
    NuvraAppController* controller = GetAppController();
    RenderPluginDelegateProtocol* delegate = controller != nullptr ? controller->renderDelegate().get() : nullptr;
    // The callback is optional, and calling an empty std::function would throw, so it is tested
    // along with the delegate.
    if (delegate != nullptr && delegate->onFrameResolved)
        delegate->onFrameResolved();
    ++m_PresentCount;
}

void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params)
{
    initRendering();
    double width = 0;
    double height = 0;
    screenSize(width, height);
    m_Surface.systemWidth = static_cast<int>(width);
    m_Surface.systemHeight = static_cast<int>(height);
    // Width and height fall back separately: on a 1170 x 2532 display a request of 0 x 1266 gives
    // a target of 1170 x 1266.
    m_Surface.targetWidth = params.renderWidth > 0 ? params.renderWidth : m_Surface.systemWidth;
    m_Surface.targetHeight = params.renderHeight > 0 ? params.renderHeight : m_Surface.systemHeight;
    // initRendering has just set multisampleSupported to false, so a request for 4 samples is
    // recorded as 0.
    m_Surface.sampleCount = m_Surface.multisampleSupported ? params.sampleCount : 0;
    m_Surface.srgb = params.srgb;
    m_Surface.disableDepthAndStencil = params.disableDepthAndStencil;
    ++m_Surface.recreateCount;
    if (this == DisplayManager::Instance().mainDisplay())
        UpdateScreenSizeFromSurface(m_Surface.targetWidth, m_Surface.targetHeight);
}

void DisplayConnection::screenSize(double& width, double& height) const
{
    if (m_View != nullptr)
    {
        // Bounds are in points, so the scale factor turns them into pixels: 390 x 844 at scale 3
        // gives 1170 x 2532.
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
    m_ConnectObserver = center.addObserverForName(
        "UIScreenDidConnectNotification", nullptr, [this](const NSNotification& notification) {
            screenDidConnect(static_cast<UIScreen*>(const_cast<void*>(notification.object)));
        });
    m_DisconnectObserver = center.addObserverForName(
        "UIScreenDidDisconnectNotification", nullptr,
        [this](const NSNotification& notification) { screenDidDisconnect(static_cast<const UIScreen*>(notification.object)); });
    for (UIScreen* screen : UIScreen::screens())
        registerScreen(screen);
    // Looked up after the loop because it searches the connections made there; the result is null
    // if the main screen was not among them.
    m_MainDisplay = display(&UIScreen::mainScreen());
}

DisplayManager::~DisplayManager()
{
    // Both observer callbacks hold a raw pointer to this manager, so they must be gone before it
    // is.
    NSNotificationCenter::defaultCenter().removeObserver(m_ConnectObserver);
    NSNotificationCenter::defaultCenter().removeObserver(m_DisconnectObserver);
}

void DisplayManager::Initialize()
{
    if (gDisplayManager != nullptr)
        return;
    // The pointer is set only once the constructor has returned, so nothing the constructor runs
    // may call Instance, which would start building a second manager.
    gDisplayManager = new DisplayManager();
}

DisplayManager& DisplayManager::Instance()
{
    Initialize();
    return *gDisplayManager;
}

void DisplayManager::Destroy()
{
    delete gDisplayManager;
    gDisplayManager = nullptr;
}

void DisplayManager::registerScreen(UIScreen* screen)
{
    if (screen == nullptr)
        return;
    auto connection = std::make_unique<DisplayConnection>(screen);
    for (auto& display : m_Displays)
    {
        if (display->screen() == screen)
        {
            // Must come before the move below, which destroys the old connection and would leave
            // the main display pointing at freed memory. Other pointers to the old connection do
            // end here.
            if (m_MainDisplay == display.get())
                m_MainDisplay = connection.get();
            display = std::move(connection);
            return;
        }
    }
    m_Displays.push_back(std::move(connection));
}

DisplayConnection* DisplayManager::display(const UIScreen* screen) const
{
    for (const auto& display : m_Displays)
    {
        if (display->screen() == screen)
            return display.get();
    }
    return nullptr;
}

void DisplayManager::updateDisplayListInNuvra()
{
    UpdateDisplayListInEngine(*this);
}

void DisplayManager::startFrameRendering()
{
    ++m_FramesStarted;
}

void DisplayManager::endFrameRendering()
{
    ++m_FramesEnded;
}

void DisplayManager::present()
{
    for (const auto& display : m_Displays)
    {
        if (display->hasSurfaceRecord())
            display->present();
    }
}

void DisplayManager::screenDidConnect(UIScreen* screen)
{
    registerScreen(screen);
    updateDisplayListInNuvra();
}

void DisplayManager::screenDidDisconnect(const UIScreen* screen)
{
    const auto found = std::find_if(m_Displays.begin(), m_Displays.end(),
                                    [screen](const auto& display) { return display->screen() == screen; });
    if (found != m_Displays.end())
    {
        // Cleared before the erase frees the connection; mainDisplay returns null afterwards, so
        // callers have to allow for that.
        if (m_MainDisplay == found->get())
            m_MainDisplay = nullptr;
        m_Displays.erase(found);
    }
    updateDisplayListInNuvra();
}
