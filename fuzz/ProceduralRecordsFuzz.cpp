// Arbitrary bytes through the procedural paths that read outside data. The first byte picks the
// path, the rest is the input:
//   0  a package: pushed into a linker, a plain output of each of its first outputs shuffled,
//      linked, a kit handle made and every output computed;
//   1  a serialized file: every SubstanceArchive, ProceduralTexture and ProceduralMaterial in it
//      read through whichever transfer the file calls for and given its post-load step (the
//      archive's bytes also go through the linker as a package);
//   2  a disk-cache file: read for a RAW and a compressed output.
// Any crash, sanitizer report or leak is a finding; refusals are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "platform/kits/procedural/ProceduralKit.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using namespace ProceduralKit;

void* FuzzMalloc(size_t size, size_t alignment)
{
    // std::aligned_alloc wants a size that is a multiple of the alignment, so the request is
    // rounded up: 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32. The alignment must not
    // be zero, as it is a divisor here.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void FuzzFree(void* block)
{
    std::free(block);
}
// Called by the kit for a computed output. The kit names the output by index, but fetching needs
// its UID, so the description is read first. A fetched record's pixels belong to this callback,
// which frees them at once to keep long runs from growing; if either call fails there is nothing
// to free.
void FuzzOutput(Handle* handle, uint32_t index)
{
    OutputDesc desc{};
    TextureRecord record{};
    if (substanceHandleGetOutputDesc(handle, index, &desc) == kOK &&
        substanceHandleGetOutputs(handle, 2, desc.uid, 1, &record) == kOK)
        std::free(record.pixels);
}

// Made once and shared by every input; each kit handle is initialized on it, so its callbacks must
// be set before the first link.
Context* g_Context = nullptr;

// Runs once per process. The class callbacks are registered before the class registry is
// initialized, and the result only serves to initialize the caller's static.
bool InitializeProceduralFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    CreateFileSystem();
    GetGraphicsCaps().maxTextureSize = 4096;
    substanceContextInit(&g_Context, nullptr, kContextVersion, 0);
    substanceContextSetCallback(g_Context, kCallbackMalloc, reinterpret_cast<AnyCallback>(&FuzzMalloc));
    substanceContextSetCallback(g_Context, kCallbackFree, reinterpret_cast<AnyCallback>(&FuzzFree));
    substanceContextSetCallback(g_Context, kCallbackOutputComputed, reinterpret_cast<AnyCallback>(&FuzzOutput));
    return true;
}

void LinkAndCompute(const uint8_t* data, size_t size)
{
    LinkerContext* context = nullptr;
    LinkerHandle* linker = nullptr;
    substanceLinkerContextInit(&context, kLinkerVersion, kLinkerTarget);
    substanceLinkerHandleInit(&linker, context);
    // The header bytes below are indexed without a length check of their own, so nothing may read
    // them unless this push succeeded.
    if (substanceLinkerHandlePushAssemblyMemory(linker, data, size) == kOK)
    {
        // The package is valid: its output UIDs sit at fixed places.
        const uint32_t inputs = uint32_t(data[8]) | uint32_t(data[9]) << 8;
        const uint32_t outputs = uint32_t(data[12]) | uint32_t(data[13]) << 8;
        // At most four outputs are connected, which bounds the work of a package that declares up
        // to 65535.
        for (uint32_t k = 0; k < outputs && k < 4; ++k)
        {
            // Output records follow the header and all input records, so the input count is needed
            // to find them. Each begins with its UID, low byte first.
            const uint8_t* record = data + kPackageHeaderBytes + inputs * kPackageInputBytes + k * kPackageOutputBytes;
            const uint32_t source =
                uint32_t(record[0]) | uint32_t(record[1]) << 8 | uint32_t(record[2]) << 16 | uint32_t(record[3]) << 24;
            // Channel c of the new output takes channel c of the same source, so nothing is
            // reordered.
            ChannelMapping mapping{};
            for (uint32_t c = 0; c < 4; ++c)
                mapping.channels[c] = {source, c, 0.0f, 1.0f};
            uint32_t uid = 0;
            // Even k asks for RGBA8 and odd k for PVRTC4, so a package with two outputs exercises
            // both formats. Only a connected output has a UID to select.
            if (substanceLinkerHandleConnectOutputs(linker, k % 2 == 0 ? kOutputRGBA8 : kOutputPVRTC4, int(k), 2,
                                                    &mapping, &uid) == kOK)
                substanceLinkerHandleSelectOutputs(linker, 1, uid);
        }
        const void* assembly = nullptr;
        size_t assemblySize = 0;
        Handle* handle = nullptr;
        if (substanceLinkerHandleLink(linker, &assembly, &assemblySize) == kOK &&
            substanceHandleInit(&handle, g_Context, assembly, assemblySize) == kOK)
        {
            // The status is ignored, since a refused computation is a normal result. The handle is
            // released before the linker that produced its assembly.
            substanceHandleStart(handle, 0);
            substanceHandleRelease(handle);
        }
    }
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(context);
}

bool IsProceduralClass(int32_t classID)
{
    return classID == Nuvra::SubstanceArchive::kClassID || classID == Nuvra::ProceduralTexture::kClassID ||
           classID == Nuvra::ProceduralMaterial::kClassID;
}

void ReadRecords(const uint8_t* data, size_t size)
{
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1) ==
        kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (!IsProceduralClass(entry.classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemTexture, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            // The object is given an instance ID and its defaults before the read, so fields that
            // a damaged record never fills still hold reset values. The read's result is ignored:
            // a partly read object takes the post-load step too.
            object = Nuvra::Object::AllocateAndAssignInstanceID(object);
            object->Reset();
            file->ReadObject(pathID, 1, false, *object);
            object->OnAfterLoad(kLoadModeFromFile);
            if (auto* archive = dynamic_cast<Nuvra::SubstanceArchive*>(object))
            {
                const std::vector<uint8_t>& package = archive->GetData()->packageData;
                if (!package.empty())
                    LinkAndCompute(package.data(), package.size());
            }
            if (auto* texture = dynamic_cast<Nuvra::ProceduralTexture*>(object))
            {
                // The destination is the caller's: as large as the stored parameters say.
                const uint64_t bytes = uint64_t(std::max(texture->GetBakedParameters().width, 0)) *
                                       uint64_t(std::max(texture->GetBakedParameters().height, 0)) * 4;
                // Negative sides count as 0, and two sides of at most 2^31 - 1 times 4 still fit
                // in 64 bits. The limit is 16 MiB: 2048 x 2048 x 4 just passes, larger sizes skip
                // the read. The 4 spare bytes keep the buffer non-empty when the size is 0.
                if (bytes <= (uint64_t(1) << 24))
                {
                    std::vector<uint8_t> pixels(size_t(bytes) + 4);
                    texture->GetPixels32(pixels.data());
                }
                texture->RecreateDeviceTexture();
            }
            // Work that the load or texture calls queued may still use the object, so the system
            // has to be idle before the object is destroyed.
            if (Nuvra::SubstanceSystem* system = Nuvra::GetSubstanceSystem())
                system->WaitUntilIdle(nullptr);
            DestroySingleObject(object);
        }
    }
    file->Release();
}

void ReadCacheFile(const uint8_t* data, size_t size)
{
    // The process ID keeps fuzzers running in parallel from overwriting each other's file.
    static const std::string path = "/tmp/fuzz-procedural-" + std::to_string(getpid()) + ".cache";
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    fwrite(data, 1, size, file);
    fclose(file);
    // The same bytes are read once per format, each time into a fresh output and image. Pixels are
    // handed back through the system's own free function, and only after a successful read.
    for (int chosen : {4, 33})
    {
        Nuvra::SubstanceOutput output;
        output.chosenFormat = chosen;
        Nuvra::SubstanceOutputImage image;
        if (Nuvra::ReadCachedOutputFile(path, output, image))
            Nuvra::SubstanceSystem::OnFree(image.pixels);
    }
    remove(path.c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeProceduralFuzz();
    (void)initialized;
    if (size < 1)
        return 0;
    // For example, a first byte of 7 gives 7 % 3 = 1, the serialized file. An input of one byte is
    // valid and passes an empty payload on.
    switch (data[0] % 3)
    {
    case 0:
        LinkAndCompute(data + 1, size - 1);
        break;
    case 1:
        ReadRecords(data + 1, size - 1);
        break;
    default:
        ReadCacheFile(data + 1, size - 1);
        break;
    }
    return 0;
}
