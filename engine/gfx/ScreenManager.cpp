/*
 * Collects resolution and orientation requests and passes them to the virtual functions that a
 * platform's manager overrides. A resolution request is just stored; the player loop later calls
 * `ApplyPendingScreenResolution`, which completes it and hands it over. `SetScreenManager`
 * connects both that step and the screen-size source to the one installed manager, so the three
 * change together. The rotation hook is kept apart from the manager and survives a change of it.
 */
#include "engine/gfx/ScreenManager.h"

#include "engine/core/Objects/PlayerLoopServices.h"

#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/LowerResBlitTexture.h"
#include "engine/gfx/textures/ScreenSize.h"

namespace
{
ScreenManager* gScreenManager = nullptr;
void (*gRotationHook)() = nullptr;
} // namespace

void ScreenManager::RequestResolution(int width, int height, bool fullscreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreenState = fullscreen ? 1 : 0;
    m_RequestedRefreshRate = refreshRate;
}

bool ScreenManager::ApplyRequestedResolution()
{
    if (m_RequestedWidth == -1 && m_RequestedHeight == -1 && m_RequestedFullScreenState == -1 &&
        m_RequestedRefreshRate == -1)
        return false;
    // A value of -1 falls back to the current figure. With just the full-screen state set to 1 on
    // a 1280 by 720 display, the call receives 1280, 720, true and the current refresh rate, which
    // is 0 unless a platform overrides the query.
    const int width = m_RequestedWidth != -1 ? m_RequestedWidth : GetWidth();
    const int height = m_RequestedHeight != -1 ? m_RequestedHeight : GetHeight();
    const bool fullscreen = m_RequestedFullScreenState != -1 ? m_RequestedFullScreenState == 1 : IsFullscreen();
    const int refreshRate = m_RequestedRefreshRate != -1 ? m_RequestedRefreshRate : QueryCurrentResolution().refreshRate;
    SetResolutionImmediate(width, height, fullscreen, refreshRate);
    // Cleared after the call, so a request made from inside `SetResolutionImmediate` is dropped
    // too. Its result is not consulted: true means that a request was consumed.
    m_RequestedWidth = -1;
    m_RequestedHeight = -1;
    m_RequestedFullScreenState = -1;
    m_RequestedRefreshRate = -1;
    return true;
}

void ScreenManager::GetCurrentResolution(int& width, int& height, int& refreshRate) const
{
    const Resolution current = QueryCurrentResolution();
    width = current.width;
    height = current.height;
    refreshRate = current.refreshRate;
}

ScreenManager::Resolution ScreenManager::QueryCurrentResolution() const
{
    return Resolution{GetWidth(), GetHeight(), 0};
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    // Looks redundant, but it lets an overriding `SetCursorVisible` decide again with the new
    // inside state.
    SetCursorVisible(GetCursorVisible());
}

void ScreenManager::SetAllowFlag(bool allow)
{
    m_Allow = allow;
    if (!allow)
        SetPointerLockState(0);
}

void ScreenManager::SetIsOrientationEnabled(int orientation, bool enabled)
{
    if (orientation < 1 || orientation > 4)
        return;
    // Orientation 3 gives bit 4: enabling it turns mask 3 into 7, disabling it turns 7 back into
    // 3. The hook below runs even when the mask stays the same.
    const int bit = 1 << (orientation - 1);
    m_AutoRotationMask = enabled ? (m_AutoRotationMask | bit) : (m_AutoRotationMask & ~bit);
    if (gRotationHook != nullptr)
        gRotationHook();
}

bool ScreenManager::IsOrientationEnabled(int orientation) const
{
    // Masking the shift count keeps it within 0 to 31, so an odd orientation such as 0 tests bit
    // 31 rather than shifting by a negative count.
    return (m_AutoRotationMask & (1u << ((orientation - 1) & 31))) != 0;
}

void ScreenManager::SetRotationHook(void (*hook)())
{
    gRotationHook = hook;
}

Nuvra::LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture()
{
    // Looked up by ID each time, so a destroyed texture is noticed and replaced instead of leaving
    // a dangling pointer.
    if (Nuvra::Object* existing = Nuvra::Object::IDToPointer(m_BlitTextureID))
        return static_cast<Nuvra::LowerResBlitTexture*>(existing);
    Nuvra::LowerResBlitTexture* texture = Nuvra::CreateLowerResBlitTexture(kLoadModeCreatedAtRunTime, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(Nuvra::kBuiltinHideFlags);
    m_BlitTextureID = texture->GetInstanceID();
    return texture;
}

ScreenManager* GetScreenManagerPtr()
{
    return gScreenManager;
}

ScreenManager& GetScreenManager()
{
    return *gScreenManager;
}

namespace
{
// The player loop's end-of-frame step: the frame's resolution requests reach the screen.
void ApplyPendingScreenResolution()
{
    if (gScreenManager != nullptr)
        gScreenManager->ApplyRequestedResolution();
}

// The size the render textures and cameras read.
bool CurrentScreenSize(int& width, int& height)
{
    if (gScreenManager == nullptr)
        return false;
    width = gScreenManager->GetWidth();
    height = gScreenManager->GetHeight();
    return true;
}
} // namespace

void SetScreenManager(ScreenManager* manager)
{
    // The pointer is stored without deleting the previous manager, so ownership stays with the
    // caller. Pass null before destroying the installed manager, which also removes both
    // callbacks.
    gScreenManager = manager;
    GetPlayerLoopServices().applyPendingResolution = manager != nullptr ? &ApplyPendingScreenResolution : nullptr;
    SetScreenSizeSource(manager != nullptr ? &CurrentScreenSize : nullptr);
}

void InitAutoRotationFromPlayerSettings(ScreenManager& manager)
{
    const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded();
    if (settings == nullptr)
        return;
    // Each of the four calls runs the rotation hook, so the hook sees partly updated masks until
    // the last one.
    manager.SetIsOrientationEnabled(1, settings->allowedAutorotateToPortrait);
    manager.SetIsOrientationEnabled(2, settings->allowedAutorotateToPortraitUpsideDown);
    manager.SetIsOrientationEnabled(4, settings->allowedAutorotateToLandscapeRight);
    manager.SetIsOrientationEnabled(3, settings->allowedAutorotateToLandscapeLeft);
}

void RequestDefaultOrientation(ScreenManager& manager, int setting)
{
    // Settings 2 and 3 map crosswise to orientations 4 and 3, so the setting cannot simply be
    // increased by one.
    static const int kOrientationForSetting[] = {1, 2, 4, 3, 5};
    if (setting >= 0 && setting <= 4)
        manager.RequestOrientation(kOrientationForSetting[setting]);
}
