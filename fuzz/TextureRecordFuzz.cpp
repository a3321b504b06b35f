// Opens arbitrary bytes as a serialized file held in memory and reads every Texture2D, Cubemap,
// Texture3D and RenderTexture object in it through whichever transfer the file calls for, then
// runs each texture's post-load hook and a pixel read on the null device. Any crash, sanitizer
// report or leak is a finding; refused records are the expected outcome for most inputs.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/Texture3D.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool InitializeTextureFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    GetGraphicsCaps().maxTextureSize = 4096;
    GetGraphicsCaps().npotSupport = 1;
    GetGraphicsCaps().supports3DTextures = true;
    return true;
}

bool IsTextureClass(int32_t classID)
{
    return classID == Nuvra::Texture2D::kClassID || classID == Nuvra::Cubemap::kClassID ||
           classID == Nuvra::Texture3D::kClassID || classID == Nuvra::RenderTexture::kClassID;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeTextureFuzz();
    (void)initialized;

    SerializedFile* file = new SerializedFile();
    const int result =
        file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (!IsTextureClass(entry.classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemTexture, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            object->Reset();
            file->ReadObject(pathID, 1, false, *object);
            object->CheckConsistency();
            object->OnAfterLoad(kLoadModeFromFile);
            if (entry.classID == Nuvra::Texture2D::kClassID || entry.classID == Nuvra::Cubemap::kClassID)
            {
                auto* texture = static_cast<Nuvra::Texture2D*>(object);
                texture->GetPixelBilinear(0, 0.5f, 0.5f);
                texture->Apply(true, false);
            }
            DestroySingleObject(object);
        }
    }
    file->Release();
    // Messages reported once are keyed by the objects' instance IDs, new with every input: the
    // keys go with the input, so what an input leaves behind is a leak the checker sees.
    ClearReportedMessages();
    return 0;
}
