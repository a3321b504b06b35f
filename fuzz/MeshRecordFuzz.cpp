// Opens arbitrary bytes as a serialized file held in memory and reads every Mesh object in it
// through whichever transfer the file calls for (plain, compressed and old stored forms, with
// their VertexData), runs the post-load hook on the null device, then reads the geometry back:
// triangles, bounds, draw buffers and a compressed re-encoding decoded into a second mesh. Any
// crash, sanitizer report or leak is a finding; refused records are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/mesh/CompressedMesh.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
bool InitializeMeshFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeMeshFuzz();
    (void)initialized;

    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (entry.classID != Mesh::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemGeometry, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            auto* mesh = static_cast<Mesh*>(object);
            mesh->SetIsReadable(true);
            mesh->OnAfterLoad(kLoadModeFromFile);
            std::vector<int32_t> triangles;
            mesh->GetAllTriangles(triangles);
            mesh->RecalculateBounds();
            MeshBuffers buffers;
            mesh->GetDrawBuffers(buffers, 0xFF, nullptr, 0);
            CompressedMesh packed;
            packed.Encode(*mesh, GetMeshCompressionSettings(3));
            Mesh decoded;
            packed.Decode(decoded);
            DestroySingleObject(object);
        }
    }
    file->Release();
    return 0;
}
