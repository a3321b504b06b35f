// The screen manager of this platform and the plain functions through which the host reports the
// screen and polls the engine's requests. The host owns the screen: the manager keeps the figures
// the host reports and the requests it will pick up. Main thread only.
#pragma once

#include "engine/gfx/ScreenManager.h"

class DisplayManager;

class ScreenManagerIPhone : public ScreenManager
{
public:
    void RequestResolution(int width, int height, bool fullscreen, int refreshRate) override;
    // The host resizes its surfaces itself: the request counts as applied.
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    // The reported screen at 60 Hz.
    Resolution QueryCurrentResolution() const override;
    bool IsFullscreen() const override { return true; }
    void GetCurrentResolution(int& width, int& height, int& refreshRate) const override;
    // 15 while the screen may sleep, -1 while it may not.
    int GetScreenTimeout() const override;
    // -1 keeps the screen awake; any other value lets it sleep.
    void SetScreenTimeout(int timeout) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // Refused with a console line: the host owns the orientation.
    void SetScreenOrientation(int orientation) override;
};

// Creates and installs the manager (once).
void InstallScreenManagerIPhone();
// Tests: back to the start figures.
void ResetScreenFiguresForTesting();

// Logs the request ("Requesting Resolution: %ux%u\n", or "Requesting Native Resolution\n" when
// either is 0) and asks the manager for it, fullscreen, refresh rate -1.
void RequestRenderingResolution(unsigned width, unsigned height);
// The requested size, the screen size where a request is 0 or less.
void GetRequestedRenderingResolution(int& width, int& height);
bool IsOrientationAllowed(int orientation);
// The orientation setting, the screen orientation while automatic rotation (5) is set.
int GetRequestedOrientation();
bool IsAutoRotation();
// The view's pixel size and orientation; answers the screen orientation (the surface's aspect
// wins over the reported orientation).
int UpdateScreenSize(unsigned width, unsigned height, int orientation);
void UpdateScreenSizeFromSurface(int width, int height);
// Raises the displays-updated event and hands the available screens to scripts.
void UpdateDisplayListInEngine(DisplayManager& displays);
// Elements of the last display list handed to scripts; -1 before the first.
int GetLastDisplayListLength();
