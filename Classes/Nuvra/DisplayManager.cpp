#include "Classes/Nuvra/DisplayManager.h"

#include "Classes/ScreenManagerIPhone.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIView.h"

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
    m_Surface.systemWidth = static_cast<int>(width);
    m_Surface.systemHeight = static_cast<int>(height);
    m_Surface.multisampleSupported = false;
}

void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params)
{
    double width = 0;
    double height = 0;
    screenSize(width, height);
    m_Surface.systemWidth = static_cast<int>(width);
    m_Surface.systemHeight = static_cast<int>(height);
    m_Surface.targetWidth = params.renderWidth > 0 ? params.renderWidth : m_Surface.systemWidth;
    m_Surface.targetHeight = params.renderHeight > 0 ? params.renderHeight : m_Surface.systemHeight;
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
        width = m_View->bounds().width * m_View->contentScaleFactor();
        height = m_View->bounds().height * m_View->contentScaleFactor();
        return;
    }
    const CGSize size = m_Screen->nativeSize();
    width = size.width;
    height = size.height;
}

void DisplayManager::Initialize()
{
    if (gDisplayManager != nullptr)
        return;
    gDisplayManager = new DisplayManager();
    for (UIScreen* screen : UIScreen::screens())
        gDisplayManager->m_Displays.push_back(std::make_unique<DisplayConnection>(screen));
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

bool DisplayManager::IsDisplayAvailable(const UIScreen* screen) const
{
    for (const auto& display : m_Displays)
    {
        if (display->screen() == screen)
            return true;
    }
    return false;
}

void DisplayManager::updateDisplayListInNuvra()
{
    UpdateDisplayListInEngine(*this);
}

void DisplayManager::present()
{
    for (const auto& display : m_Displays)
        display->present();
}
