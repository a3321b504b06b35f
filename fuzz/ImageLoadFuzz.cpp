// Downloaded pictures: any bytes loaded into a 2D texture (PNG and JPEG decoders, the error
// image, the texture's re-initialisation). Nothing may crash or read outside the input; every
// input leaves a texture of a valid size.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/textures/Texture2D.h"
#include "fuzz/FuzzEngineSetup.h"

#include <cstdlib>
#include <new>

namespace
{
bool SetUpImageFuzz()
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
    static const bool ready = SetUpImageFuzz();
    (void)ready;
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    const bool loaded = LoadImageIntoTexture(*texture, size != 0 ? data : nullptr, size, false, false);
    if (loaded && (texture->GetDataWidth() < 1 || texture->GetDataHeight() < 1 || texture->GetDataWidth() > 16384 ||
                   texture->GetDataHeight() > 16384))
        std::abort();
    DestroySingleObject(texture);
    return 0;
}
