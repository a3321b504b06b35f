#include "engine/gfx/ScreenManager.h"

#include "engine/gfx/device/GfxDevice.h"

#include "engine/core/Objects/PlayerSettings.h"

namespace
{
ScreenManager* gScreenManager = nullptr;
void (*gRotationHook)() = nullptr;
} // namespace

void ScreenManager::RequestResolution(int width, int height, bool fullscreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullscreen = fullscreen;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::GetCurrentResolution(int& width, int& height, int& refreshRate) const
{
    width = GetWidth();
    height = GetHeight();
    refreshRate = m_RequestedRefreshRate;
}

void ScreenManager::SetIsOrientationEnabled(int orientation, bool enabled)
{
    if (orientation < 1 || orientation > 4)
        return;
    const int bit = 1 << (orientation - 1);
    m_AutoRotationMask = enabled ? (m_AutoRotationMask | bit) : (m_AutoRotationMask & ~bit);
    if (gRotationHook != nullptr)
        gRotationHook();
}

bool ScreenManager::IsOrientationEnabled(int orientation) const
{
    return (m_AutoRotationMask & (1u << ((orientation - 1) & 31))) != 0;
}

void ScreenManager::SetRotationHook(void (*hook)())
{
    gRotationHook = hook;
}

ScreenManager* GetScreenManagerPtr()
{
    return gScreenManager;
}

ScreenManager& GetScreenManager()
{
    return *gScreenManager;
}

void SetScreenManager(ScreenManager* manager)
{
    gScreenManager = manager;
}

void InitAutoRotationFromPlayerSettings(ScreenManager& manager)
{
    const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded();
    if (settings == nullptr)
        return;
    manager.SetIsOrientationEnabled(1, settings->allowedAutorotateToPortrait);
    manager.SetIsOrientationEnabled(2, settings->allowedAutorotateToPortraitUpsideDown);
    manager.SetIsOrientationEnabled(4, settings->allowedAutorotateToLandscapeRight);
    manager.SetIsOrientationEnabled(3, settings->allowedAutorotateToLandscapeLeft);
}

void RequestDefaultOrientation(ScreenManager& manager, int setting)
{
    static const int kOrientationForSetting[] = {1, 2, 4, 3, 5};
    if (setting >= 0 && setting <= 4)
        manager.RequestOrientation(kOrientationForSetting[setting]);
}

LowerResBlitTexture& ScreenManager::GetBlitTexture()
{
    if (m_BlitTexture.textureID == 0 && IsGfxDeviceCreated())
        m_BlitTexture.textureID = GetGfxDevice().CreateTextureID();
    return m_BlitTexture;
}
