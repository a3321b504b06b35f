// The engine's screen manager base: the requested resolution and orientation, the auto-rotation
// mask (bit 1 << (orientation - 1) for orientations 1-4) and the screen figures scripts read. The
// platform derives its own manager and installs it with `SetScreenManager`; a change of allowed
// orientation calls the host's rotation hook. Main thread only.
#pragma once

#include <cstdint>

// The texture the host samples when it copies a frame rendered at a lower resolution onto the
// display: an engine texture id (made on first use) that the host points at the rendering
// surface's texture, with that surface's size and texel size.
struct LowerResBlitTexture
{
    int32_t textureID = 0;
    int32_t width = 0;
    int32_t height = 0;
    float texelSizeX = 0.0f;
    float texelSizeY = 0.0f;
};

class ScreenManager
{
public:
    virtual ~ScreenManager() = default;

    virtual void RequestResolution(int width, int height, bool fullscreen, int refreshRate);
    virtual bool IsFullscreen() const { return m_RequestedFullscreen; }
    // Current resolution: width, height and refresh rate.
    virtual void GetCurrentResolution(int& width, int& height, int& refreshRate) const;
    virtual int GetScreenTimeout() const { return -1; }
    virtual void SetScreenTimeout(int) {}
    virtual int GetWidth() const { return m_RequestedWidth; }
    virtual int GetHeight() const { return m_RequestedHeight; }
    virtual float GetDPI() const { return 0; }
    // Whether the display can show stereoscopic 3D (none of this platform's can).
    virtual bool IsStereoscopic3DAvailable() const { return false; }
    virtual void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_RequestedOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_RequestedOrientation = orientation; }
    // Sets or clears the orientation's bit of the auto-rotation mask, then calls the host hook.
    virtual void SetIsOrientationEnabled(int orientation, bool enabled);

    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    // The full-screen state scripts asked for: -1 none asked, 0 windowed, 1 full screen.
    int GetRequestedFullScreenState() const { return m_RequestedFullScreenState; }
    void SetRequestedFullScreenState(int state) { m_RequestedFullScreenState = state; }
    int GetAutoRotationMask() const { return m_AutoRotationMask; }
    bool IsOrientationEnabled(int orientation) const;

    // Called after every change of the auto-rotation mask (the host's
    // `AttemptRotationToDeviceOrientation`); null: none.
    static void SetRotationHook(void (*hook)());

    // The blit texture, its id created by the graphics device on first use.
    LowerResBlitTexture& GetBlitTexture();

protected:
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    bool m_RequestedFullscreen = true;
    int m_RequestedRefreshRate = 0;
    int m_RequestedOrientation = 0;
    int m_AutoRotationMask = 0;
    int m_RequestedFullScreenState = -1;
    LowerResBlitTexture m_BlitTexture;
};

// The installed manager; null before one is installed.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
void SetScreenManager(ScreenManager* manager);

// Sets the mask from the four "allowedAutorotateTo..." player settings (portrait 1, upside down 2,
// landscape right 8, landscape left 4). Nothing without player settings.
void InitAutoRotationFromPlayerSettings(ScreenManager& manager);
// Setting 0, 1, 2, 3 requests orientation 1, 2, 4, 3; 4 requests 5 (automatic rotation).
void RequestDefaultOrientation(ScreenManager& manager, int setting);
