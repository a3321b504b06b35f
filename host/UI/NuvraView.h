// The rendering view: keeps the surface size handed to the engine and the content orientation,
// rebuilds the main rendering surfaces when its size or the engine's request changed, and hands
// every touch event to the engine's touch input.
#pragma once

#include "platform/ios/UIView.h"

#include <atomic>

class NuvraRenderingView : public UIView
{
public:
    using UIView::UIView;
    // The layer class for the chosen API: "CAEAGLLayer" for 2 and 3, "CAMetalLayer" for 4; null
    // before `InitializeForAPI`.
    static const char* layerClass();
    static void InitializeForAPI(int api);
};

class NuvraView : public NuvraRenderingView
{
public:
    // Frame and scale of the main screen.
    static std::shared_ptr<NuvraView> initFromMainScreen();
    NuvraView(CGRect frame, double scale);

    void onUpdateSurfaceSize(CGSize size);
    void layoutSubviews() override;
    void willRotateToOrientation(int to, int from);
    void didRotate();
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();
    // Every touch event goes to the engine's touch input.
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;
    int contentOrientation() const { return m_CurOrientation.load(std::memory_order_relaxed); }
    // The content orientation of the last rendering view that set one (0 before); safe on any
    // thread (the motion queue reads it for every accelerometer sample).
    static int sharedContentOrientation() { return s_SharedOrientation.load(std::memory_order_relaxed); }
    CGSize surfaceSize() const { return m_SurfaceSize; }
    bool recreateRequested() const { return m_RecreateView; }

private:
    CGSize m_SurfaceSize;
    void setContentOrientation(int orientation);

    std::atomic<int> m_CurOrientation{0};
    static std::atomic<int> s_SharedOrientation;
    bool m_RecreateView = false;
};
