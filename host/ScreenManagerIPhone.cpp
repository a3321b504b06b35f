/*
 * Keeps the screen size and orientation the host reports next to the resolution and orientation
 * the engine asks for, and works out the figures both sides read. A request is stored, turned to
 * match the orientation, and becomes the current screen size when the host next calls
 * UpdateScreenSize with a known orientation. The manager's methods and the free functions share
 * one file-level record, so a value written through one is at once visible through the other. The
 * display list takes its own path, from the system's screens straight to scripts.
 */
#include "host/ScreenManagerIPhone.h"

#include "host/DeviceFacts.h"
#include "host/display/DisplayManager.h"
#include "host/PlatformEvents.h"
#include "host/PlatformHelpers.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/ios/UIDevice.h"

#include <vector>

#include <memory>
#include <utility>

namespace
{
// Three sizes live here: the view size as reported, the size the engine is told, and the size it
// asked for. A requested value of 0 or less means no request, and the reported size stands in for
// it.
struct ScreenFigures
{
    int systemWidth = 0;
    int systemHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int requestedWidth = 0;
    int requestedHeight = 0;
    int screenOrientation = 0;
    int orientationSetting = 0;
};
ScreenFigures gScreen;
std::unique_ptr<ScreenManagerIPhone> gScreenManagerIPhone;
int gLastDisplayListLength = -1;

// Swaps the requested sides when they contradict the orientation: 1280x720 under orientation 1
// becomes 720x1280, and under 3 stays as it is. Square requests and orientations outside 1 to 4
// change nothing. A request with a side of 0 or less is left alone, since swapping would move the
// missing side to the other axis.
void FitRequestToOrientation(int orientation)
{
    if (gScreen.requestedWidth <= 0 || gScreen.requestedHeight <= 0)
        return;
    const bool portrait = orientation == 1 || orientation == 2;
    const bool landscape = orientation == 3 || orientation == 4;
    if ((portrait && gScreen.requestedHeight < gScreen.requestedWidth) ||
        (landscape && gScreen.requestedWidth < gScreen.requestedHeight))
        std::swap(gScreen.requestedWidth, gScreen.requestedHeight);
}

// While the setting is 5 it names no direction itself, so the last reported orientation decides.
int FitOrientation()
{
    return gScreen.orientationSetting == 5 ? gScreen.screenOrientation : gScreen.orientationSetting;
}
} // namespace

// The current size does not change here; GetWidth and GetHeight follow at the next
// UpdateScreenSize.
void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullscreen, int refreshRate)
{
    ScreenManager::RequestResolution(width, height, fullscreen, refreshRate);
    gScreen.requestedWidth = width;
    gScreen.requestedHeight = height;
    FitRequestToOrientation(FitOrientation());
}

void ScreenManagerIPhone::GetCurrentResolution(int& width, int& height, int& refreshRate) const
{
    width = gScreen.screenWidth;
    height = gScreen.screenHeight;
    refreshRate = 60;
}

ScreenManager::Resolution ScreenManagerIPhone::QueryCurrentResolution() const
{
    return Resolution{gScreen.screenWidth, gScreen.screenHeight, 60};
}

int ScreenManagerIPhone::GetScreenTimeout() const
{
    return IsScreenSleepAllowed() ? 15 : -1;
}

void ScreenManagerIPhone::SetScreenTimeout(int timeout)
{
    SetScreenSleepAllowed(timeout != -1);
}

int ScreenManagerIPhone::GetWidth() const
{
    return gScreen.screenWidth;
}

int ScreenManagerIPhone::GetHeight() const
{
    return gScreen.screenHeight;
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetDeviceDPI();
}

// Changing the setting can turn a pending request: 720x1280 becomes 1280x720 when the setting goes
// from 1 to 3.
void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    ScreenManager::RequestOrientation(orientation);
    gScreen.orientationSetting = orientation;
    FitRequestToOrientation(FitOrientation());
}

int ScreenManagerIPhone::GetScreenOrientation() const
{
    return gScreen.screenOrientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    printf_console("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void InstallScreenManagerIPhone()
{
    if (gScreenManagerIPhone != nullptr)
        return;
    gScreenManagerIPhone = std::make_unique<ScreenManagerIPhone>();
    // The pointer stays owned here, so the object has to outlive its use as the installed manager.
    SetScreenManager(gScreenManagerIPhone.get());
}

void ResetScreenFiguresForTesting()
{
    gScreen = ScreenFigures();
    // Assigned in place, not replaced, because the address given to SetScreenManager must stay
    // valid.
    if (gScreenManagerIPhone != nullptr)
        *gScreenManagerIPhone = ScreenManagerIPhone();
}

void RequestRenderingResolution(unsigned width, unsigned height)
{
    if (width != 0 && height != 0)
        printf_console("Requesting Resolution: %ux%u\n", width, height);
    else
        printf_console("Requesting Native Resolution\n");
    // A request may come before anything has installed the manager, so it is made sure of first.
    InstallScreenManagerIPhone();
    GetScreenManager().RequestResolution(static_cast<int>(width), static_cast<int>(height), true, -1);
}

// Each axis falls back separately. With no request and no size reported yet, both come out as 0.
void GetRequestedRenderingResolution(int& width, int& height)
{
    width = gScreen.requestedWidth > 0 ? gScreen.requestedWidth : gScreen.screenWidth;
    height = gScreen.requestedHeight > 0 ? gScreen.requestedHeight : gScreen.screenHeight;
}

bool IsOrientationAllowed(int orientation)
{
    const ScreenManager* manager = GetScreenManagerPtr();
    return manager != nullptr && manager->IsOrientationEnabled(orientation);
}

int GetRequestedOrientation()
{
    return FitOrientation();
}

bool IsAutoRotation()
{
    return gScreen.orientationSetting == 5;
}

// The request is fitted to the corrected orientation before the screen size is taken from it. A
// request of 1280x720 with a 750x1334 view in orientation 1 is turned to 720x1280, which is then
// the screen size; without a request it would be 750x1334.
int UpdateScreenSize(unsigned width, unsigned height, int orientation)
{
    gScreen.systemWidth = static_cast<int>(width);
    gScreen.systemHeight = static_cast<int>(height);
    gScreen.screenOrientation = orientation;
    // With orientation 0 the screen size, the request and the setting keep their earlier values.
    if (orientation == 0)
        return 0;
    // A 1334x750 view reported as 1 is taken as 3, and as 2 is taken as 4; a 750x1334 view
    // reported as 3 becomes 2, and as 4 becomes 1. A square view keeps the reported value.
    if (height < width && (orientation == 1 || orientation == 2))
        gScreen.screenOrientation = orientation == 1 ? 3 : 4;
    else if (width < height && (orientation == 3 || orientation == 4))
        gScreen.screenOrientation = orientation == 3 ? 2 : 1;
    FitRequestToOrientation(gScreen.screenOrientation);
    // A fixed setting follows the corrected orientation, so later requests are fitted the same
    // way. The value 5 must survive, or automatic rotation would end at the first report.
    if (gScreen.orientationSetting != 5)
        gScreen.orientationSetting = gScreen.screenOrientation;
    gScreen.screenWidth = gScreen.requestedWidth > 0 ? gScreen.requestedWidth : static_cast<int>(width);
    gScreen.screenHeight = gScreen.requestedHeight > 0 ? gScreen.requestedHeight : static_cast<int>(height);
    return gScreen.screenOrientation;
}

// Overrides the current size without touching the request, so the next UpdateScreenSize with a
// known orientation computes it afresh.
void UpdateScreenSizeFromSurface(int width, int height)
{
    gScreen.screenWidth = width;
    gScreen.screenHeight = height;
}

void UpdateDisplayListInEngine(DisplayManager& displays)
{
    RaiseDisplaysUpdated();
    std::vector<UIScreen*> available;
    for (UIScreen* screen : UIScreen::screens())
    {
        if (displays.IsDisplayAvailable(screen))
            available.push_back(screen);
    }
    // Recorded before the scripting checks, so the count also changes when no script receives the
    // list.
    gLastDisplayListLength = static_cast<int>(available.size());
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    ScriptingMethodPtr recreate = common.methods[kCommonMethod_Display_RecreateDisplayList];
    if (recreate == nullptr || common.classes[kCommonClass_SystemIntPtr] == nullptr)
        return;
    // Elements are pointer-sized because scripts receive the screens' addresses as integers. With
    // no available screen an empty array is still passed.
    ScriptingArrayPtr list = CreateScriptingArray(common.classes[kCommonClass_SystemIntPtr], sizeof(void*),
                                                  static_cast<int32_t>(available.size()));
    if (list == nullptr)
        return;
    for (size_t i = 0; i < available.size(); ++i)
        *static_cast<void**>(GetScriptingArrayElementAddress(list, static_cast<int32_t>(i), sizeof(void*))) =
            available[i];
    ScriptingInvocation invocation(recreate);
    invocation.Arguments().AddArray(list);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

int GetLastDisplayListLength()
{
    return gLastDisplayListLength;
}
