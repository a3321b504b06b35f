// The host's displays: one `DisplayConnection` per screen under the `DisplayManager`, the main one
// kept apart as the main display. The manager follows screens as they connect and disconnect
// (each change hands the display list to scripts again). A connection keeps its window, view and
// its surface record, which exists once rendering started on it: sizes and flags of the rendering
// surfaces and, on OpenGL ES, the display's context, its GL buffers and the engine surfaces over
// them (built by `ApplySurfaceParams`, host/display/GlesHelper). Per-frame start, end and present
// reach only displays with a record. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class UIScreen;
class UIView;
class UIWindow;
class EAGLContext;
class EAGLDrawable;
struct NuvraDisplaySurfaceMTL;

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
    // Owned by the record.
    EAGLContext* context = nullptr;
    int recreateCount = 0;

    // The rendering API of the record (0 until rendering starts on the display).
    int api = 0;
    int useTextureCache = 0;
    // The view's layer as the drawable of the system colour renderbuffer (owned by the record).
    EAGLDrawable* layer = nullptr;
    void* systemColorBuffer = nullptr;
    void* systemDepthBuffer = nullptr;
    void* resolvedColorBuffer = nullptr;
    uint32_t systemFramebuffer = 0;
    uint32_t systemColorRenderbuffer = 0;
    uint32_t targetFramebuffer = 0;
    uint32_t targetColorTexture = 0;
    uint32_t msaaFramebuffer = 0;
    uint32_t msaaColorRenderbuffer = 0;
    uint32_t depthRenderbuffer = 0;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

class DisplayConnection
{
public:
    explicit DisplayConnection(UIScreen* screen);
    // Releases the record's buffers (system, target, depth, engine surfaces) and its context.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    void createWithWindow(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& view);
    // A window and a view on a further screen (a rendering view when `forRendering`), shown at
    // once when asked; the main screen's connection is made by `createWithWindow` instead.
    void createView(bool forRendering, bool showRightAway = true);
    bool hasView() const { return m_View != nullptr; }
    UIView* view() const { return m_View.get(); }
    // The record of the chosen API; on OpenGL ES with a context in the engine's sharegroup.
    void initRendering();
    // Applies the request by the reconfiguration rule (a target size of 0 or less: the screen's).
    void recreateSurface(const RenderingSurfaceParams& params);
    // Prepares the frame on OpenGL ES (resolving it; the render delegate hears `onFrameResolved`),
    // presents it, then applies a pending resolution request.
    void present();
    // Asks for a rendering resolution applied after the next present.
    void requestRenderingResolution(double width, double height);
    // The screen's size in pixels.
    void screenSize(double& width, double& height) const;

    UIScreen* screen() const { return m_Screen; }
    // The record (the Metal one once Metal rendering started on the display).
    NuvraDisplaySurface& surface();
    // Whether the record is a Metal one.
    bool rendersWithMetal() const { return m_SurfaceMTL != nullptr; }
    // The record as OpenGL ES's: asking on a Metal record is a programming error reported through
    // the assertion handler ("_surface->api != apiMetal").
    NuvraDisplaySurface& surfaceGLES();
    // The Metal record: asking on any other is a programming error ("_surface->api == apiMetal").
    NuvraDisplaySurfaceMTL& surfaceMTL() const;
    bool hasSurfaceRecord() const { return m_HasRecord; }
    int presentCount() const { return m_PresentCount; }

private:
    UIScreen* m_Screen;
    std::shared_ptr<UIWindow> m_Window;
    std::shared_ptr<UIView> m_View;
    NuvraDisplaySurface m_Surface;
    std::unique_ptr<NuvraDisplaySurfaceMTL> m_SurfaceMTL;
    bool m_HasRecord = false;
    int m_PresentCount = 0;
    bool m_NeedRecreateSurface = false;
    double m_RequestedWidth = -1;
    double m_RequestedHeight = -1;
};

// The engine's display queries. Each builds the screen's window, view and surfaces first when
// they do not exist yet (`PrepareDisplayConnection`); a screen without a connection answers
// nothing.
void PrepareDisplayConnection(DisplayConnection& connection);
size_t GetDisplayCount();
// The system size also when a smaller rendering resolution is set.
void GetDisplaySystemExtent(UIScreen* screen, int* width, int* height);
void GetDisplayRenderingBuffers(UIScreen* screen, void** color, void** depth);
// The main screen's request goes to the engine's requested resolution; another screen's is
// applied after that display's next present.
void SetDisplayRenderingResolution(UIScreen* screen, int width, int height);
EAGLContext* GetMainDisplayContextGLES();
void StartDisplaysFrameRendering();

// Every display context created from now on hands its presented pixels to the hook.
using DisplayPresentHook = void (*)(EAGLContext* context, int width, int height, const uint8_t* pixels,
                                    void* userData);
void SetDisplayPresentHook(DisplayPresentHook hook, void* userData);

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
    // Each display by its screen, so that a look-up does not walk the list (the display list is
    // rebuilt at every connect, asking after every screen).
    std::unordered_map<const UIScreen*, DisplayConnection*> m_ByScreen;
    DisplayConnection* m_MainDisplay = nullptr;
    uint64_t m_ConnectObserver = 0;
    uint64_t m_DisconnectObserver = 0;
    int m_FramesStarted = 0;
    int m_FramesEnded = 0;
};
