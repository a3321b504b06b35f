/*
 * Answers engine questions about the device, computes MD5, passes joystick values to the input
 * manager and supplies native functions that scripts call by name. The script-facing functions sit
 * in the unnamed namespace, and the registration function at the end ties their addresses to their
 * script names. Display calls go on to the display manager, while the advertisement calls are
 * stubs. The one value kept between calls is the cached memory size.
 */
#include "host/PlatformServices.h"

#include "host/DeviceFacts.h"
#include "host/display/DisplayManager.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/graphics/Display.h"

#include <openssl/evp.h>

#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// Zero means not read yet, so a failed reading is not cached and the next call asks the system
// again.
int gSystemMemoryMB = 0;

// A display's handle is its screen; a handle of no connected screen answers nothing.
UIScreen* ScreenOf(void* display)
{
    // The cast is unchecked: the pointer has to be one that was given out for a UIScreen.
    return static_cast<UIScreen*>(display);
}

// Scripts read the system size for both extents.
void DisplayGetExtent(void* display, int32_t* width, int32_t* height)
{
    GetDisplaySystemExtent(ScreenOf(display), width, height);
}

void DisplayGetRenderingBuffers(void* display, NuvraEngine::RenderBuffer* color, NuvraEngine::RenderBuffer* depth)
{
    // Either buffer may be left out. A null wrapper goes on as a null output, because no member
    // address may be taken from it.
    GetDisplayRenderingBuffers(ScreenOf(display), color != nullptr ? &color->m_BufferPtr : nullptr,
                               depth != nullptr ? &depth->m_BufferPtr : nullptr);
}

void DisplaySetRenderingResolution(void* display, int32_t width, int32_t height)
{
    SetDisplayRenderingResolution(ScreenOf(display), width, height);
}

// These two have nothing to do with a single display, but they must exist so that their registered
// script names lead somewhere.
void DisplayActivate(void*, int32_t, int32_t, int32_t) {}
void DisplaySetParams(void*, int32_t, int32_t, int32_t, int32_t) {}
// (x, y, out relative x, out relative y): one screen here, so no point is relative to another.
int32_t DisplayRelativeMouseAt(int32_t, int32_t, int32_t* x, int32_t* y)
{
    *x = 0;
    *y = 0;
    // Both outputs are written without a null test, so the caller must pass valid pointers.
    return 0;
}

// The advertisement service has no host here: its calls end in nothing.
void AdsRegisterNative() {}
void AdsInit(void*, int32_t) {}
int32_t AdsShow(void*, void*, void*) { return 0; }
int32_t AdsCanShowAds(void*) { return 0; }
void AdsSetLogLevel(int32_t) {}
void AdsSetCampaignDataURL(void*) {}
} // namespace

std::string GetOperatingSystemText()
{
    // A missing part becomes empty text, since building a std::string from null is undefined. The
    // space between the parts stays either way.
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    return std::string(name != nullptr ? name : "") + " " + (version != nullptr ? version : "");
}

std::string GetProcessorTypeName()
{
    struct utsname facts = {};
    if (uname(&facts) != 0 || facts.machine[0] == '\0')
        return "UNKNOWN";
    return facts.machine;
}

int GetSystemMemorySizeMB()
{
    // The cached value returns before any system call; physical memory does not need a second
    // reading.
    if (gSystemMemoryMB != 0)
        return gSystemMemoryMB;
    // The product is formed in 64 bits because it can exceed a 32-bit long. For example, 524288
    // pages of 4096 bytes are 2147483648 bytes, which gives 2048.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        gSystemMemoryMB =
            static_cast<int>(static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / (1024 * 1024));
    return gSystemMemoryMB;
}

bool ComputeMD5(const void* data, size_t length, uint8_t digest[16])
{
    // `digest` is a plain pointer despite the bound in its declaration, so the compiler does not
    // check that the caller has room for 16 bytes.
    unsigned int size = 16;
    EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr);
    return true;
}

int KeyCodeFromName(const char* name)
{
    return name != nullptr ? Nuvra::KeyCodeForName(EngineString(name)) : 0;
}

void SetJoystickButton(int keyCode, bool pressed)
{
    // Without an input manager the value is dropped, not kept for later.
    if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
        input->SetKeyState(keyCode, pressed);
}

void SetJoystickAxis(int joystick, int axis, float value)
{
    if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
        input->SetJoystickAxisValue(joystick, axis, value);
}

void RegisterPlatformServiceInternalCalls()
{
    // The cast to `const void*` drops the signature, so the compiler cannot notice a mismatch. A
    // change to a function's parameters or to its name text must be matched by the script-side
    // declaration.
    RegisterInternalCall("NuvraEngine.Display::GetSystemExtImpl", reinterpret_cast<const void*>(&DisplayGetExtent));
    RegisterInternalCall("NuvraEngine.Display::GetRenderingExtImpl", reinterpret_cast<const void*>(&DisplayGetExtent));
    RegisterInternalCall("NuvraEngine.Display::GetRenderingBuffersImpl",
                         reinterpret_cast<const void*>(&DisplayGetRenderingBuffers));
    RegisterInternalCall("NuvraEngine.Display::SetRenderingResolutionImpl",
                         reinterpret_cast<const void*>(&DisplaySetRenderingResolution));
    RegisterInternalCall("NuvraEngine.Display::ActivateDisplayImpl", reinterpret_cast<const void*>(&DisplayActivate));
    RegisterInternalCall("NuvraEngine.Display::SetParamsImpl", reinterpret_cast<const void*>(&DisplaySetParams));
    RegisterInternalCall("NuvraEngine.Display::RelativeMouseAtImpl",
                         reinterpret_cast<const void*>(&DisplayRelativeMouseAt));
    RegisterInternalCall("NuvraEngine.Advertisements.NuvraAdsInternal::RegisterNative",
                         reinterpret_cast<const void*>(&AdsRegisterNative));
    RegisterInternalCall("NuvraEngine.Advertisements.NuvraAdsInternal::Init", reinterpret_cast<const void*>(&AdsInit));
    RegisterInternalCall("NuvraEngine.Advertisements.NuvraAdsInternal::Show", reinterpret_cast<const void*>(&AdsShow));
    RegisterInternalCall("NuvraEngine.Advertisements.NuvraAdsInternal::CanShowAds",
                         reinterpret_cast<const void*>(&AdsCanShowAds));
    RegisterInternalCall("NuvraEngine.Advertisements.NuvraAdsInternal::SetLogLevel",
                         reinterpret_cast<const void*>(&AdsSetLogLevel));
    RegisterInternalCall("NuvraEngine.Advertisements.NuvraAdsInternal::SetCampaignDataURL",
                         reinterpret_cast<const void*>(&AdsSetCampaignDataURL));
}
