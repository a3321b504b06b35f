/*
 * Tracks the size and orientation of the drawable area and rebuilds the main display's render
 * buffers to match. A layout pass compares the bounds with the stored size, raises m_RecreateView
 * on a difference and reports the size to the engine. The flag is acted on later by didRotate, or
 * by recreateGLESSurfaceIfNeeded, which also compares the live surface with the engine's current
 * request. Both end in recreateGLESSurface, which clears the flag.
 */
#include "host/UI/NuvraView.h"

#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/RenderPluginDelegate.h"
#include "host/RenderSurfaceBridge.h"
#include "host/ScreenManagerIPhone.h"
#include "host/TouchInput.h"
#include "host/UI/OrientationSupport.h"
#include "host/display/DisplayManager.h"

std::shared_ptr<NuvraView> NuvraView::initFromMainScreen()
{
    const UIScreen& screen = UIScreen::mainScreen();
    return std::make_shared<NuvraView>(screen.bounds(), screen.scale());
}

std::atomic<int> NuvraView::s_SharedOrientation{0};

void NuvraView::setContentOrientation(int orientation)
{
    m_CurOrientation.store(orientation, std::memory_order_relaxed);
    s_SharedOrientation.store(orientation, std::memory_order_relaxed);
}

NuvraView::NuvraView(CGRect frame, double scale) : NuvraRenderingView(frame)
{
    // The scale has to be set first, because onUpdateSurfaceSize multiplies by
    // contentScaleFactor().
    setContentScaleFactor(scale);
    onUpdateSurfaceSize({frame.width, frame.height});
}

// Converts points to pixels and drops fractions: 375 by 667 at scale 2 is reported as 750 by 1334.
// UpdateScreenSize answers with an orientation, which replaces the stored one.
void NuvraView::onUpdateSurfaceSize(CGSize size)
{
    m_SurfaceSize = size;
    const auto width = static_cast<unsigned>(size.width * contentScaleFactor());
    const auto height = static_cast<unsigned>(size.height * contentScaleFactor());
    setContentOrientation(UpdateScreenSize(width, height, contentOrientation()));
}

void NuvraView::layoutSubviews()
{
    const CGRect area = bounds();
    // Has to run before onUpdateSurfaceSize overwrites m_SurfaceSize; after that the sizes would
    // be equal and a resize would go unnoticed.
    if (m_SurfaceSize.width != area.width || m_SurfaceSize.height != area.height)
        m_RecreateView = true;
    onUpdateSurfaceSize({area.width, area.height});
    for (const auto& subview : subviews())
        subview->onNuvraUpdateViewLayout();
}

// Applies the interface's turn to the content orientation, since the two may differ. Going from 1
// to 3 is a turn of 90 degrees, so content at 1 becomes 3 and content at 4 becomes 1. A previous
// orientation of 0 gives no turn to measure, so the new value is taken directly.
void NuvraView::willRotateToOrientation(int to, int from)
{
    to = ClampInterfaceOrientation(to);
    from = ClampInterfaceOrientation(from);
    if (from == 0)
        setContentOrientation(to);
    else
        setContentOrientation(OrientationAfterTransform(contentOrientation(), TransformBetweenOrientations(from, to)));
}

void NuvraView::didRotate()
{
    if (!m_RecreateView)
        return;
    recreateGLESSurface();
    if (appReady && !PlayerIsPaused())
        RenderOneFrame();
}

void NuvraView::recreateGLESSurfaceIfNeeded()
{
    NuvraAppController* controller = GetAppController();
    DisplayConnection* main = controller != nullptr ? controller->mainDisplay() : nullptr;
    if (main == nullptr)
        return;
    int width = 0;
    int height = 0;
    GetRequestedRenderingResolution(width, height);
    const int samples = GetQualityAntiAliasing(0);
    const bool srgb = IsLinearColorSpace();
    const bool noDepth = GetSurfaceDepthSetting();
    const NuvraDisplaySurface& surface = main->surface();
    // The sample count is compared only on a surface that supports multisampling; elsewhere a
    // differing request does not cause a rebuild.
    if (!m_RecreateView && surface.targetWidth == width && surface.targetHeight == height &&
        surface.disableDepthAndStencil == noDepth && surface.srgb == srgb &&
        (!surface.multisampleSupported || surface.sampleCount == samples))
        return;
    recreateGLESSurface();
}

void NuvraView::recreateGLESSurface()
{
    NuvraAppController* controller = GetAppController();
    DisplayConnection* main = controller != nullptr ? controller->mainDisplay() : nullptr;
    if (renderingInited && main != nullptr)
    {
        // Held until the block ends, so the rebuild, both delegate callbacks and the redraw run
        // within it.
        const HostGfxDeviceScope hold;
        RenderingSurfaceParams params;
        GetRequestedRenderingResolution(params.renderWidth, params.renderHeight);
        params.sampleCount = GetQualityAntiAliasing(0);
        params.srgb = IsLinearColorSpace();
        params.disableDepthAndStencil = GetSurfaceDepthSetting();
        params.useTextureCache = 0;
        RenderPluginDelegateProtocol* delegate = controller->renderDelegate().get();
        if (delegate != nullptr && delegate->onBeforeMainDisplaySurfaceRecreate)
            delegate->onBeforeMainDisplaySurfaceRecreate(params);
        main->recreateSurface(params);
        OnMainSurfaceRecreated(main->surface().renderColorBuffer, main->surface().renderDepthBuffer);
        if (delegate != nullptr && delegate->onAfterMainDisplaySurfaceRecreate)
            delegate->onAfterMainDisplaySurfaceRecreate();
        if (appReady)
        {
            // Draws into the new buffers without presenting; didRotate follows with RenderOneFrame
            // when the player is not paused.
            RenderOneFrameWithoutPresent();
        }
    }
    m_RecreateView = false;
}

void NuvraView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    TouchesBegan(touches, event);
}

void NuvraView::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    TouchesMoved(touches, event);
}

void NuvraView::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    TouchesEnded(touches, event);
}

void NuvraView::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    TouchesCancelled(touches, event);
}
