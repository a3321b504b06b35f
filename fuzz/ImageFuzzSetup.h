// The set-up of the harnesses that load pictures into textures: the main-thread identifier, the
// allocators, the runtime statics, the core and graphics classes, the console swallowed, and the
// null graphics device. Once per process, from the harness's first input. And the picture
// check both harnesses make: the bytes into a new 2D texture, whose size must then be valid.
#pragma once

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

inline bool SetUpImageFuzzEngine()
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

inline void LoadPictureAndCheck(const uint8_t* data, size_t size)
{
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    const bool loaded = LoadImageIntoTexture(*texture, size != 0 ? data : nullptr, size, false, false);
    if (loaded && (texture->GetDataWidth() < 1 || texture->GetDataHeight() < 1 || texture->GetDataWidth() > 16384 ||
                   texture->GetDataHeight() > 16384))
        std::abort();
    DestroySingleObject(texture);
}
