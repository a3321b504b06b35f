// The host's displays: one `DisplayConnection` per screen under the `DisplayManager`, the main one
// kept apart as the main display. The manager follows screens as they connect and disconnect
// (each change hands the display list to scripts again). A connection keeps its window, view and
// its surface record (sizes and flags of the rendering surfaces; the GL storage of the surfaces
// is not kept here), which exists once rendering started on it; per-frame start, end and present
// reach only displays with a record. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class UIScreen;
class UIView;
class UIWindow;
class EAGLContext;

struct RenderingSurfaceParams
{
    int sampleCount = 0;
    int renderWidth = 0;
    int renderHeight = 0;
    bool srgb = false;
    bool disableDepthAndStencil = false;
    int useTextureCache = 0;
};

// A display's surface record.
struct NuvraDisplaySurface
{
    int systemWidth = 0; // pixels of the screen
    int systemHeight = 0;
    int targetWidth = 0; // pixels rendered at
    int targetHeight = 0;
    int sampleCount = 0;
    bool srgb = false;
    bool disableDepthAndStencil = false;
    bool multisampleSupported = false;
    bool allowScreenshot = false;
    void* renderColorBuffer = nullptr;
    void* renderDepthBuffer = nullptr;
    EAGLContext* context = nullptr;
    int recreateCount = 0;
};

class DisplayConnection
{
public:
    explicit DisplayConnection(UIScreen* screen) : m_Screen(screen) {}
    void createWithWindow(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& view);
    // The rendering set-up of the chosen API (multisampling is not offered headless).
    // Makes the surface record (once).
    void initRendering();
    // Applies the request: the target size (the screen's when 0), flags and samples.
    void recreateSurface(const RenderingSurfaceParams& params);
    // The frame is resolved (the render delegate hears `onFrameResolved`), then presented.
    void present();
    // The screen's size in pixels.
    void screenSize(double& width, double& height) const;

    UIScreen* screen() const { return m_Screen; }
    NuvraDisplaySurface& surface() { return m_Surface; }
    bool hasSurfaceRecord() const { return m_HasRecord; }
    int presentCount() const { return m_PresentCount; }

private:
    UIScreen* m_Screen;
    std::shared_ptr<UIWindow> m_Window;
    std::shared_ptr<UIView> m_View;
    NuvraDisplaySurface m_Surface;
    bool m_HasRecord = false;
    int m_PresentCount = 0;
};

class DisplayManager
{
public:
    // Creates the instance with a connection per connected screen, observing screens that
    // connect and disconnect; again: nothing.
    static void Initialize();
    static DisplayManager& Instance();
    // Tests: drops the instance.
    static void Destroy();
    ~DisplayManager();

    DisplayConnection* mainDisplay() const { return m_MainDisplay; }
    // A new connection for `screen` (replacing one it had).
    void registerScreen(UIScreen* screen);
    bool IsDisplayAvailable(const UIScreen* screen) const { return display(screen) != nullptr; }
    DisplayConnection* display(const UIScreen* screen) const;
    size_t displayCount() const { return m_Displays.size(); }
    // Hands the display list to scripts (`UpdateDisplayListInEngine`).
    void updateDisplayListInNuvra();
    void startFrameRendering();
    void endFrameRendering();
    void present();
    int framesStarted() const { return m_FramesStarted; }

    // A screen came (registered, then the list goes to scripts) or went (its connection removed,
    // then the list goes to scripts).
    void screenDidConnect(UIScreen* screen);
    void screenDidDisconnect(const UIScreen* screen);

private:
    DisplayManager();

    std::vector<std::unique_ptr<DisplayConnection>> m_Displays;
    DisplayConnection* m_MainDisplay = nullptr;
    uint64_t m_ConnectObserver = 0;
    uint64_t m_DisconnectObserver = 0;
    int m_FramesStarted = 0;
    int m_FramesEnded = 0;
};
