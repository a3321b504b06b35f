// The engine's screen manager base: the display's figures (width, height, DPI, full screen,
// orientation), the auto-rotation mask (bit 1 << (orientation - 1) for orientations 1-4: 1
// portrait, 2 upside down, 4 landscape left, 8 landscape right), cursor and pointer-lock state,
// and the resolution requests that `ApplyRequestedResolution` consumes once per frame (-1: none
// requested; the last request of each kind wins). The platform derives its own manager and
// installs it with `SetScreenManager`; a change of allowed orientation calls the host's rotation
// hook. The manager also keeps the lower-resolution blit texture the host draws over the
// screen. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace Nuvra
{
class LowerResBlitTexture;
}

class ScreenManager
{
public:
    struct Resolution
    {
        int width;
        int height;
        int refreshRate;
    };

    ScreenManager() = default;
    virtual ~ScreenManager() = default;

    // Stores the four requests (full screen as 1 or 0).
    virtual void RequestResolution(int width, int height, bool fullscreen, int refreshRate);
    // Nothing requested: false. Otherwise the requests, completed from the current figures,
    // go to `SetResolutionImmediate`, every request returns to -1, and the answer is true.
    virtual bool ApplyRequestedResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullscreen, int refreshRate) { return false; }
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    // The full-screen state of the display.
    virtual bool IsFullscreen() const { return m_FullScreen; }
    // Current resolution: width, height and refresh rate.
    virtual void GetCurrentResolution(int& width, int& height, int& refreshRate) const;
    // Width and height of the display, refresh rate 0.
    virtual Resolution QueryCurrentResolution() const;
    virtual bool GetCursorVisible() const { return true; }
    virtual void SetCursorVisible(bool) {}
    // While 1, the GUI moves its events' pointer to (-10000, -10000).
    virtual int GetPointerLockState() const { return 0; }
    virtual void SetPointerLockState(int) {}
    virtual int GetScreenTimeout() const { return -1; }
    virtual void SetScreenTimeout(int) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    // Stores the state, then re-applies the cursor visibility.
    virtual void SetCursorInsideWindow(bool inside);
    virtual int GetWidth() const { return 0; }
    virtual int GetHeight() const { return 0; }
    virtual float GetDPI() const { return 0; }
    // Whether the display shows stereoscopic 3D (none of this platform's does).
    virtual bool IsStereoscopic3DAvailable() const { return false; }
    virtual void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    // Sets or clears the orientation's bit of the auto-rotation mask, then calls the host hook.
    virtual void SetIsOrientationEnabled(int orientation, bool enabled);

    // Stores the flag; clearing it also releases the pointer lock. The player clears it when the
    // application loses focus or pauses.
    void SetAllowFlag(bool allow);
    bool GetAllowFlag() const { return m_Allow; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    // The full-screen state scripts asked for: -1 none asked, 0 windowed, 1 full screen.
    int GetRequestedFullScreenState() const { return m_RequestedFullScreenState; }
    void SetRequestedFullScreenState(int state) { m_RequestedFullScreenState = state; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }
    int GetAutoRotationMask() const { return m_AutoRotationMask; }
    bool IsOrientationEnabled(int orientation) const;

    // Called after every change of the auto-rotation mask (the host's
    // `AttemptRotationToDeviceOrientation`); null: none.
    static void SetRotationHook(void (*hook)());

    // The blit texture, created on the first call (hidden, run-time instance id) and kept by
    // id: the object model owns it (destroyed with every object at shutdown), and it is made
    // again when it was destroyed.
    Nuvra::LowerResBlitTexture* GetLowerResBlitTexture();

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreenState = -1;
    int m_RequestedRefreshRate = -1;
    bool m_Allow = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    int m_AutoRotationMask = 0;
    int m_ScreenOrientation = 1;
    int m_RequestedOrientation = 0;
    int32_t m_BlitTextureID = 0;
};

// The installed manager; null before one is installed.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
// Installs the manager (null: none) and with it the player loop's end-of-frame step that applies
// the frame's resolution requests.
void SetScreenManager(ScreenManager* manager);

// Sets the mask from the four "allowedAutorotateTo..." player settings (portrait 1, upside down 2,
// landscape right 8, landscape left 4). Nothing without player settings.
void InitAutoRotationFromPlayerSettings(ScreenManager& manager);
// Setting 0, 1, 2, 3 requests orientation 1, 2, 4, 3; 4 (automatic rotation) requests 5; other
// values request nothing.
void RequestDefaultOrientation(ScreenManager& manager, int setting);
