// Downloaded notice pictures: any bytes through the notice page's picture path (the size and
// signature check, then, for what passes, the PNG and JPEG decoders into a 2D texture), and the
// same bytes as a page address through the content-host check. Nothing may crash or read outside
// the input; what passes is a bounded PNG or JPEG and leaves a texture of a valid size; an origin
// is empty or has the form scheme://host:port.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/textures/Texture2D.h"
#include "fuzz/FuzzEngineSetup.h"
#include "game/windows/noticepages/NoticePicture.h"

#include <cstdlib>
#include <new>
#include <string>

namespace
{
bool SetUpNoticePictureFuzz()
{
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    SetPrintfConsoleCallback(&SwallowConsole);
    void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
    SetGfxDevice(new (memory) NullGfxDevice());
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUpNoticePictureFuzz();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string origin = NoticePicture::OriginOf(text);
    if (!origin.empty() && (origin.find("://") == std::string::npos || origin.rfind(':') <= origin.find("://") + 2))
        std::abort();
    if (!NoticePicture::IsAcceptable(size != 0 ? data : nullptr, size))
        return 0;
    if (size > NoticePicture::kMaxBytes || size < 3 || (data[0] != 0x89 && data[0] != 0xFF))
        std::abort();
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    const bool loaded = LoadImageIntoTexture(*texture, data, size, false, false);
    if (loaded && (texture->GetDataWidth() < 1 || texture->GetDataHeight() < 1 || texture->GetDataWidth() > 16384 ||
                   texture->GetDataHeight() > 16384))
        std::abort();
    DestroySingleObject(texture);
    return 0;
}
