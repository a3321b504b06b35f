// The rendering view: keeps the surface size handed to the engine and the content orientation,
// rebuilds the main rendering surfaces when its size or the engine's request changed, and hands
// every touch event to the engine's touch input.
#pragma once

#include "platform/ios/UIView.h"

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
    int contentOrientation() const { return m_CurOrientation; }
    CGSize surfaceSize() const { return m_SurfaceSize; }
    bool recreateRequested() const { return m_RecreateView; }

private:
    CGSize m_SurfaceSize;
    int m_CurOrientation = 0;
    bool m_RecreateView = false;
};
