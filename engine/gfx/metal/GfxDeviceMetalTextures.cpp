// The Metal device's textures: per-id records in `TextureIdMap` (from a chunked pool, a runtime
// static), uploads with the pixel format each texture format maps to, samplers made once per
// parameter set, and the bound-texture table that skips rebinding an unchanged id.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/TextureIdMap.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// ---- Records and their pool ----

namespace
{
// Chunks of 255 records; free records are chained through an index per record.
class TextureEntryPool
{
public:
    // With 255 records, each index fits a byte and the value 255 is left over to mark the end of
    // the free chain: nextFree[254] is 255, which is not a record.
    static constexpr int kPerChunk = 255;

    // Records still in use at cleanup are destroyed by hand, because a chunk holds them as raw
    // bytes and deleting it would not run their destructors. That would leave their texture
    // references held.
    ~TextureEntryPool()
    {
        while (m_First != nullptr)
        {
            // The next pointer is read before the chunk that holds it is deleted.
            Chunk* next = m_First->next;
            for (int i = 0; i < kPerChunk; ++i)
                if (m_First->used[i])
                    reinterpret_cast<TextureEntryMetal*>(&m_First->records[i])->~TextureEntryMetal();
            delete m_First;
            m_First = next;
        }
    }

    // Tries the chunk that served the last call, then the first chunk in the list with room, and
    // adds a chunk only when all are full. The record is default-constructed in place, so a reused
    // slot keeps nothing from its former owner.
    TextureEntryMetal* Allocate()
    {
        Chunk* chunk = m_LastAllocated != nullptr && m_LastAllocated->freeCount > 0 ? m_LastAllocated : nullptr;
        for (Chunk* c = m_First; chunk == nullptr && c != nullptr; c = c->next)
            if (c->freeCount > 0)
                chunk = c;
        if (chunk == nullptr)
        {
            chunk = new Chunk();
            // Chains each record to the one after it. In a fresh chunk the first call takes record
            // 0 and moves firstFree to nextFree[0], which is 1.
            for (int i = 0; i < kPerChunk; ++i)
                chunk->nextFree[i] = uint8_t(i + 1);
            // The new chunk goes at the tail. Chunks stay where they are until the pool is
            // destroyed, so record pointers and the two chunk hints remain valid.
            Chunk** link = &m_First;
            while (*link != nullptr)
                link = &(*link)->next;
            *link = chunk;
        }
        // The chosen chunk has freeCount above zero, so firstFree is a real index here. When the
        // last record goes, firstFree becomes the end mark and freeCount 0 keeps the chunk from
        // being picked.
        const int index = chunk->firstFree;
        chunk->firstFree = chunk->nextFree[index];
        --chunk->freeCount;
        chunk->used[index] = true;
        m_LastAllocated = chunk;
        return new (&chunk->records[index]) TextureEntryMetal();
    }

    // Finds the owning chunk by address, trying the one used by the last Free first. A pointer
    // from outside the pool, or a record that is already free, is ignored.
    void Free(TextureEntryMetal* entry)
    {
        Chunk* chunk = m_LastFreed != nullptr && m_LastFreed->Holds(entry) ? m_LastFreed : nullptr;
        for (Chunk* c = m_First; chunk == nullptr && c != nullptr; c = c->next)
            if (c->Holds(entry))
                chunk = c;
        // A Slot has the size of a record, so the pointer difference is the record's index.
        const int index = chunk != nullptr ? int(reinterpret_cast<Slot*>(entry) - chunk->records) : -1;
        if (index < 0 || !chunk->used[index])
            return;
        entry->~TextureEntryMetal();
        chunk->used[index] = false;
        // The freed record becomes the head of the chain and is the next one this chunk hands out.
        // In a full chunk firstFree is 255, so the end mark is carried over into nextFree.
        chunk->nextFree[index] = uint8_t(chunk->firstFree);
        chunk->firstFree = index;
        ++chunk->freeCount;
        m_LastFreed = chunk;
    }

    int ChunkCount() const
    {
        int count = 0;
        for (const Chunk* c = m_First; c != nullptr; c = c->next)
            ++count;
        return count;
    }

private:
    struct Slot
    {
        // Aligned raw storage, so making a chunk constructs no records; Allocate does that one at
        // a time.
        alignas(TextureEntryMetal) unsigned char bytes[sizeof(TextureEntryMetal)];
    };
    struct Chunk
    {
        Chunk* next = nullptr;
        int firstFree = 0;
        int freeCount = kPerChunk;
        uint8_t nextFree[kPerChunk];
        // Tells live records from free ones, which the free chain alone can't do cheaply. Free and
        // the destructor both rely on it.
        bool used[kPerChunk] = {};
        Slot records[kPerChunk];
        bool Holds(const TextureEntryMetal* entry) const
        {
            const auto* slot = reinterpret_cast<const Slot*>(entry);
            return slot >= records && slot < records + kPerChunk;
        }
    };
    Chunk* m_First = nullptr;
    Chunk* m_LastAllocated = nullptr;
    Chunk* m_LastFreed = nullptr;
};

// Made in the runtime-static pass at start (or on first use in a process that runs none) and
// destroyed with its chunks when the runtime statics are cleaned up.
constinit RuntimeStatic<TextureEntryPool> g_Pool(kMemGfxDevice);
// The comma expression gives the registration call a value, so it runs as the initializer of this
// constant during static initialization.
[[maybe_unused]] const bool g_PoolRegistered =
    (g_Pool.Register("TextureEntryPool", "GfxDeviceMetal", kRuntimeStaticCreateInPass, 0), true);

TextureEntryPool& Pool()
{
    if (!g_Pool.IsCreated())
        g_Pool.Create();
    return *g_Pool;
}

// Returns null for an unknown id. The map holds a plain pointer and the pool owns the record, so
// removing a texture takes both an Erase and a Free.
TextureEntryMetal* FindEntry(TextureID id)
{
    TextureIdMap& map = TextureIdMap::Get();
    TextureIdMap::Bucket* bucket = map.Find(id);
    return bucket == map.End() ? nullptr : static_cast<TextureEntryMetal*>(bucket->value);
}

// Callers first make sure that the id has no record: a bucket's old value is overwritten here
// without being freed. Returns null when the map can't take the id.
TextureEntryMetal* InsertEntry(TextureID id, std::shared_ptr<MTLTexture> texture)
{
    TextureEntryMetal* entry = Pool().Allocate();
    entry->texture = std::move(texture);
    TextureIdMap& map = TextureIdMap::Get();
    TextureIdMap::Bucket* bucket = map.Find(id);
    if (bucket != map.End())
        bucket->value = entry;
    else if (!map.Insert(id, entry))
    {
        // Nothing refers to the record after a failed insert, so it goes back to the pool and its
        // texture reference is released.
        Pool().Free(entry);
        return nullptr;
    }
    return entry;
}

// The smallest level edge kept by an upload (levels below it are left out).
int SmallestUploadedEdge(int uploadFormat, bool cube)
{
    // Has to come before the general test for 32 and 33 below, which would give a cube 8 instead
    // of 16.
    if (cube && (uploadFormat == 32 || uploadFormat == 33))
        return 16;
    if (uploadFormat == 30 || uploadFormat == 31)
        return 16;
    if (uploadFormat == 32 || uploadFormat == 33)
        return 8;
    if ((uploadFormat >= 10 && uploadFormat <= 12) || (uploadFormat >= 34 && uploadFormat <= 36) ||
        (uploadFormat >= 41 && uploadFormat <= 47))
        return 4;
    return 1;
}
} // namespace

int TextureEntryPoolChunkCount()
{
    // Asking for the count does not create the pool.
    return g_Pool.IsCreated() ? g_Pool->ChunkCount() : 0;
}

// ---- Pixel formats ----

uint32_t MetalPixelFormatForTextureFormat(int format, bool sRGB, int* uploadFormat)
{
    // The format the pixels must have when handed to Metal. It differs from the input only for
    // format 2, which becomes 13, and for 3, 5 and 8, which become 4; the upload then converts the
    // pixels.
    int converted = format;
    uint32_t pixel = 0;
    uint32_t pixelSRGB = 0;
    switch (format)
    {
    case 1: pixel = MTLPixelFormatA8Unorm; break;
    case 2: pixel = MTLPixelFormatABGR4Unorm; converted = 13; break;
    case 3:
    case 5:
    case 8: pixel = MTLPixelFormatRGBA8Unorm; pixelSRGB = MTLPixelFormatRGBA8Unorm_sRGB; converted = 4; break;
    case 4: pixel = MTLPixelFormatRGBA8Unorm; pixelSRGB = MTLPixelFormatRGBA8Unorm_sRGB; break;
    case 6:
    case 20: pixel = MTLPixelFormatRGBA32Float; break;
    case 7: pixel = MTLPixelFormatB5G6R5Unorm; break;
    case 9: pixel = MTLPixelFormatR16Unorm; break;
    case 13: pixel = MTLPixelFormatABGR4Unorm; break;
    case 14: pixel = MTLPixelFormatBGRA8Unorm; pixelSRGB = MTLPixelFormatBGRA8Unorm_sRGB; break;
    case 15: pixel = MTLPixelFormatR16Float; break;
    case 16: pixel = MTLPixelFormatRG16Float; break;
    case 17: pixel = MTLPixelFormatRGBA16Float; break;
    case 18: pixel = MTLPixelFormatR32Float; break;
    case 19: pixel = MTLPixelFormatRG32Float; break;
    case 30: pixel = MTLPixelFormatPVRTC_RGB_2BPP; pixelSRGB = MTLPixelFormatPVRTC_RGB_2BPP_sRGB; break;
    case 31: pixel = MTLPixelFormatPVRTC_RGBA_2BPP; pixelSRGB = MTLPixelFormatPVRTC_RGBA_2BPP_sRGB; break;
    case 32: pixel = MTLPixelFormatPVRTC_RGB_4BPP; pixelSRGB = MTLPixelFormatPVRTC_RGB_4BPP_sRGB; break;
    case 33: pixel = MTLPixelFormatPVRTC_RGBA_4BPP; pixelSRGB = MTLPixelFormatPVRTC_RGBA_4BPP_sRGB; break;
    case 41: pixel = MTLPixelFormatEAC_R11Unorm; break;
    case 42: pixel = MTLPixelFormatEAC_R11Snorm; break;
    case 43: pixel = MTLPixelFormatEAC_RG11Unorm; break;
    case 44: pixel = MTLPixelFormatEAC_RG11Snorm; break;
    case 45: pixel = MTLPixelFormatETC2_RGB8; pixelSRGB = MTLPixelFormatETC2_RGB8_sRGB; break;
    case 46: pixel = MTLPixelFormatETC2_RGB8A1; pixelSRGB = MTLPixelFormatETC2_RGB8A1_sRGB; break;
    case 47: pixel = MTLPixelFormatEAC_RGBA8; pixelSRGB = MTLPixelFormatEAC_RGBA8_sRGB; break;
    // Unlisted formats leave the pixel format at 0, and UploadTextureMetal then makes no texture
    // for them.
    default: break;
    }
    if (uploadFormat != nullptr)
        *uploadFormat = converted;
    // An sRGB request for a format with no sRGB variant falls back to the plain one: format 17
    // gives RGBA16Float either way.
    return sRGB && pixelSRGB != 0 ? pixelSRGB : pixel;
}

uint32_t MetalColorPixelFormat(int renderTextureFormat, bool sRGB)
{
    // The sRGB flag changes the result for formats 0, 20, 7 and 16 and is ignored for the others.
    switch (renderTextureFormat)
    {
    case 0:
    case 20: return sRGB ? MTLPixelFormatBGRA8Unorm_sRGB : MTLPixelFormatBGRA8Unorm;
    case 2: return MTLPixelFormatRGBA16Float;
    case 4: return MTLPixelFormatB5G6R5Unorm;
    case 5: return MTLPixelFormatABGR4Unorm;
    case 6: return MTLPixelFormatA1BGR5Unorm;
    case 7: return sRGB ? MTLPixelFormatRGBA8Unorm_sRGB : MTLPixelFormatRGBA8Unorm;
    case 8: return MTLPixelFormatRGB10A2Unorm;
    case 9: return MTLPixelFormatRG11B10Float;
    case 11: return MTLPixelFormatRGBA32Float;
    case 12: return MTLPixelFormatRG32Float;
    case 13: return MTLPixelFormatRG16Float;
    case 14: return MTLPixelFormatR32Float;
    case 15: return MTLPixelFormatR16Float;
    case 16: return sRGB ? MTLPixelFormatR8Unorm_sRGB : MTLPixelFormatR8Unorm;
    case 17: return MTLPixelFormatRGBA32Uint;
    case 18: return MTLPixelFormatRG32Uint;
    case 19: return MTLPixelFormatR32Uint;
    default: return MTLPixelFormatInvalid;
    }
}

int TextureFormatForMetalPixelFormat(uint32_t pixelFormat)
{
    // Not a full inverse of the mapping above: the sRGB variant of RGBA8 loses its sRGB property,
    // and each format not listed is reported as BGRA32.
    switch (pixelFormat)
    {
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatRGBA8Unorm_sRGB: return kTexFormatRGBA32;
    case MTLPixelFormatRGBA16Float: return kTexFormatRGBAHalf;
    case MTLPixelFormatRGBA32Float: return kTexFormatRGBAFloat;
    default: return kTexFormatBGRA32;
    }
}

// ---- Record operations ----

void GfxDeviceMetal::RegisterTextureMetal(TextureID id, std::shared_ptr<MTLTexture> texture)
{
    // An existing record only has its texture swapped, so the filter, wrap and anisotropy set for
    // the id survive. A new record starts with default settings.
    if (TextureEntryMetal* entry = FindEntry(id))
        entry->texture = std::move(texture);
    else
        InsertEntry(id, std::move(texture));
}

void GfxDeviceMetal::UnregisterTextureMetal(TextureID id)
{
    TextureEntryMetal* entry = FindEntry(id);
    if (entry == nullptr)
        return;
    // The id leaves the map before its record is freed, so a lookup can't return a record that has
    // gone back to the pool.
    TextureIdMap::Get().Erase(id);
    Pool().Free(entry);
}

MTLTexture* GfxDeviceMetal::GetNativeTextureMetal(TextureID id) const
{
    const TextureEntryMetal* entry = FindEntry(id);
    // A borrowed pointer: the record keeps the reference, so hold it no longer than the id stays
    // registered with this texture.
    return entry != nullptr ? entry->texture.get() : nullptr;
}

const TextureEntryMetal* GfxDeviceMetal::GetTextureEntry(TextureID id) const
{
    return FindEntry(id);
}

void GfxDeviceMetal::CreateDefaultTextureMetal(TextureID id)
{
    // One 4x4 texture, made on the first call and shared by the ids given to later calls. Each id
    // still has its own record and sampler settings.
    static std::shared_ptr<MTLTexture> defaultTexture;
    if (!defaultTexture)
    {
        MTLTextureDescriptor desc;
        desc.pixelFormat = MTLPixelFormatBGRA8Unorm;
        desc.width = 4;
        desc.height = 4;
        defaultTexture = m_Device->NewTexture(desc);
    }
    RegisterTextureMetal(id, defaultTexture);
    // Looked up again because registering can fail to insert the id, in which case there is no
    // record to set up.
    if (TextureEntryMetal* entry = FindEntry(id))
    {
        entry->filter = 1;
        entry->wrap = 1;
        entry->anisotropy = 1;
        entry->flags = 0;
    }
}

intptr_t GfxDeviceMetal::GetNativeTexturePointer(TextureID texture)
{
    return reinterpret_cast<intptr_t>(GetNativeTextureMetal(texture));
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int)
{
    // A handle that yields no texture leaves the id as it was.
    if (std::shared_ptr<MTLTexture> native = MTLTexture::FromNativePointer(nativeTexture))
        RegisterTextureMetal(texture, std::move(native));
}

void GfxDeviceMetal::UnregisterNativeTexture(TextureID texture)
{
    UnregisterTextureMetal(texture);
}

void GfxDeviceMetal::SetTextureDebugName(TextureID texture, const char* name)
{
    if (MTLTexture* native = GetNativeTextureMetal(texture); native != nullptr && name != nullptr)
        native->SetLabel(name);
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, const GfxTextureParams& params)
{
    // The settings live in the record, so they are dropped if the id has not been uploaded or
    // registered yet.
    TextureEntryMetal* entry = FindEntry(texture);
    if (entry == nullptr)
        return;
    // Clamping keeps each value within its byte before the cast. An anisotropy of 300 is stored as
    // 255 rather than wrapping to 44, and the sampler later lowers it to 16.
    entry->filter = uint8_t(std::clamp(params.filter, 0, 2));
    entry->wrap = uint8_t(std::clamp(params.wrap, 0, 1));
    entry->anisotropy = uint8_t(std::clamp(params.anisotropy, 0, 255));
    entry->flags = params.hasMipmaps ? 1 : 0;
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    UnregisterTextureMetal(texture);
}

// ---- Uploads ----

void GfxDeviceMetal::UploadTextureMetal(TextureID id, int dimension, int format, const uint8_t* data,
                                        size_t dataSize, size_t faceSize, int width, int height, int depth,
                                        int mipCount, int colorSpace)
{
    if (width <= 0 || height <= 0 || depth <= 0)
        return;
    int uploadFormat = format;
    const uint32_t pixelFormat = MetalPixelFormatForTextureFormat(format, colorSpace == 1, &uploadFormat);
    const bool cube = dimension == 4;
    // Counts the halvings from the smallest kept edge down to 1, which is how many levels drop off
    // the end of the chain. A 256x256 texture in format 33 has 9 levels and a smallest edge of 8,
    // so 3 are skipped and 6 remain, from 256 down to 8.
    int skipped = 0;
    for (int edge = SmallestUploadedEdge(uploadFormat, cube); edge > 1; edge >>= 1)
        ++skipped;
    // At least the top level is kept, even when the chain is shorter than the number skipped.
    const int levels = std::max(1, mipCount - skipped);

    // An id that already has a texture keeps it, and the data is written into it. Its size, format
    // and level count are not compared with the arguments, so they have to match.
    TextureEntryMetal* entry = FindEntry(id);
    if (entry == nullptr || !entry->texture)
    {
        std::shared_ptr<MTLTexture> texture;
        if (pixelFormat != MTLPixelFormatInvalid)
        {
            MTLTextureDescriptor desc;
            desc.width = uint32_t(width);
            desc.height = uint32_t(height);
            desc.depth = uint32_t(depth);
            desc.pixelFormat = MTLPixelFormat(pixelFormat);
            desc.arrayLength = 1;
            desc.mipmapLevelCount = uint32_t(levels);
            desc.textureType = dimension == 3 ? 7u : cube ? 5u : 2u;
            texture = m_Device->NewTexture(desc);
        }
        if (!texture)
        {
            // With an unmapped format or a failed creation, a record without a texture is removed
            // too, so the id becomes unknown.
            UnregisterTextureMetal(id);
            return;
        }
        // InsertEntry would overwrite the map's pointer to the empty record, so that record is
        // freed first. The fresh one starts with default sampler settings.
        if (entry != nullptr)
            UnregisterTextureMetal(id);
        entry = InsertEntry(id, texture);
        if (entry == nullptr)
            return;
    }
    // Null data still leaves a created texture behind, which can be filled later.
    if (dimension < 2 || dimension > 4 || data == nullptr)
        return;
    MTLTexture& texture = *entry->texture;
    const bool pvrtc = uploadFormat >= 30 && uploadFormat <= 33;
    // Cube faces are stored one after another, each with its whole mip chain, faceSize bytes
    // apart. The 2D and 3D callers pass a faceSize of 0, which is harmless with a single slice.
    const int slices = cube ? 6 : 1;
    for (int face = 0; face < slices; ++face)
    {
        const size_t faceStart = size_t(face) * faceSize;
        // Checked before the pointer is formed, so source starts no further than end and the
        // difference taken below can't be negative.
        if (faceStart > dataSize)
            return;
        const uint8_t* source = data + faceStart;
        const uint8_t* const end = data + dataSize;
        std::vector<uint8_t> converted;
        // Sized for the top level and reused by the smaller ones. It stays empty when no
        // conversion is needed.
        if (uploadFormat != format)
            converted.resize(size_t(std::max(0, CalculateImageSize(width, height, uploadFormat))));
        for (int level = 0; level < levels; ++level)
        {
            // Each edge halves per level but stops at 1: a 256x4 texture is 32x1 at level 3.
            const int w = std::max(width >> level, 1);
            const int h = std::max(height >> level, 1);
            const int d = std::max(depth >> level, 1);
            const int rowBytes = CalculateImageSize(w, 1, uploadFormat);
            // Measured in the source format, since this is the distance to the next image in the
            // data; rowBytes is in the upload format, which is what Metal reads.
            const int sourceImageBytes = CalculateImageSize(w, h, format);
            for (int z = 0; z < d; ++z)
            {
                // A texture's bytes come from its asset: never read past them.
                if (sourceImageBytes <= 0 || size_t(end - source) < size_t(sourceImageBytes))
                    return;
                const uint8_t* bytes = source;
                if (uploadFormat != format)
                {
                    ImageReference from(w, h, CalculateImageSize(w, 1, format), format, const_cast<uint8_t*>(source));
                    ImageReference to(w, h, rowBytes, uploadFormat, converted.data());
                    ImageReference::BlitImage(to, from, 0);
                    bytes = converted.data();
                }
                // A volume is uploaded one depth slice at a time, with z as the slice; other
                // textures use the face, which is 0 for 2D.
                const uint32_t slice = dimension == 3 ? uint32_t(z) : uint32_t(face);
                // Metal expects 0 bytes per row for PVRTC data, which isn't laid out in rows.
                texture.ReplaceRegion(0, 0, uint32_t(w), uint32_t(h), uint32_t(level), slice, bytes,
                                      pvrtc ? 0 : size_t(rowBytes));
                source += sourceImageBytes;
            }
        }
    }
}

void GfxDeviceMetal::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                     int format, int width, int height, int mipCount, uint32_t, int colorSpace)
{
    if (width == 0 || height == 0)
        return;
    // A negative size becomes 0 instead of a huge unsigned value, so the texture is created but no
    // pixels are read.
    UploadTextureMetal(texture, dimension, format, data, size_t(std::max(dataSize, 0)), 0, width, height, 1, mipCount,
                       colorSpace);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int totalSize, int faceDataSize,
                                       int size, int format, int mipCount, uint32_t, int colorSpace)
{
    // totalSize bounds all six faces together, and faceDataSize sets where each one starts.
    UploadTextureMetal(texture, 4, format, data, size_t(std::max(totalSize, 0)), size_t(std::max(faceDataSize, 0)),
                       size, size, 1, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                     int depth, int format, int mipCount, uint32_t)
{
    // The colour space is passed as 0, so volumes get the plain pixel format and not the sRGB one.
    UploadTextureMetal(texture, 3, format, data, size_t(std::max(dataSize, 0)), 0, width, height, depth, mipCount,
                       0);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, const RectInt& rect,
                                            int format, int)
{
    TextureEntryMetal* entry = FindEntry(texture);
    if (entry == nullptr || !entry->texture || data == nullptr || rect.x < 0 || rect.y < 0 || rect.width <= 0 ||
        rect.height <= 0)
        return;
    // Writes to level 0 and slice 0. The row pitch comes from the rectangle's width and not the
    // texture's, so the rows must be packed tightly.
    entry->texture->ReplaceRegion(uint32_t(rect.x), uint32_t(rect.y), uint32_t(rect.width), uint32_t(rect.height),
                                  0, 0, data, size_t(GetRowBytesFromWidthAndFormat(rect.width, format)));
}

// ---- Samplers and binding ----

uint64_t GfxDeviceMetal::SamplerKeyOf(const TextureEntryMetal& entry)
{
    // Packs the four settings into one integer, so records with equal settings share a sampler.
    // The value depends on the machine's byte order and has meaning only within the process.
    uint64_t key = 0;
    const uint8_t bytes[8] = {0, 0, 0, 0, entry.filter, entry.wrap, entry.anisotropy, entry.flags};
    std::memcpy(&key, bytes, sizeof(key));
    return key;
}

const std::shared_ptr<MTLStateObject>& GfxDeviceMetal::GetOrCreateSampler(const TextureEntryMetal& entry)
{
    // Indexing adds an empty slot for a new key, and the block below fills it through this
    // reference.
    std::shared_ptr<MTLStateObject>& sampler = m_Samplers[SamplerKeyOf(entry)];
    if (!sampler)
    {
        // Filter 0 picks nearest sampling and 1 or 2 linear; only 2 also blends between mip
        // levels. Filter 1 thus gives min and mag 1 with mip 1, while filter 2 gives 1 and 2.
        const double minMag = entry.filter == 0 ? 0 : 1;
        const double mip = entry.filter == 2 ? 2 : 1;
        // Metal accepts 1 to 16, so an unset 0 becomes 1 and 255 becomes 16.
        const double anisotropy = entry.anisotropy != 0 ? std::min<int>(entry.anisotropy, 16) : 1;
        // In Metal's address modes 2 repeats and 0 clamps to the edge, so wrap 0 repeats and wrap
        // 1 clamps.
        const double address = entry.wrap == 0 ? 2 : 0;
        // Summary: min, mag and mip filters, max anisotropy, r, t and s address modes.
        sampler = m_Device->NewState("MTLSamplerState", {minMag, minMag, mip, anisotropy, address, address, address});
        char label[48];
        // Filter 2 with wrap 1 reads "Sampler_flt2_wrap1". Anisotropy is left out, so different
        // samplers can carry the same label.
        std::snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", int(entry.filter), int(entry.wrap));
        sampler->SetLabel(label);
    }
    return sampler;
}

// Returns false only when the id has no record. True can also mean that binding was put off
// because no encoder is open, and the caller then records the id for RebindTextures.
bool GfxDeviceMetal::BindTextureMetal(int stage, int textureUnit, int samplerUnit, TextureID id)
{
    TextureEntryMetal* entry = FindEntry(id);
    if (entry == nullptr)
        return false;
    const std::shared_ptr<MTLStateObject>& sampler = GetOrCreateSampler(*entry);
    if (!m_Encoder)
    {
        // No pass is open: the next draw binds the recorded textures into the new encoder.
        m_RebindTextures = true;
        return true;
    }
    if (stage == kMetalStageFragment)
    {
        m_Encoder->Record("setFragmentTexture:atIndex:", {double(textureUnit)}, {entry->texture});
        m_Encoder->Record("setFragmentSamplerState:atIndex:", {double(samplerUnit)}, {sampler});
    }
    else if (stage == kMetalStageVertex)
    {
        m_Encoder->Record("setVertexTexture:atIndex:", {double(textureUnit)}, {entry->texture});
        m_Encoder->Record("setVertexSamplerState:atIndex:", {double(samplerUnit)}, {sampler});
    }
    return true;
}

void GfxDeviceMetal::SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures)
{
    const int s = int(stage);
    if (s < 0 || s >= kMetalStages || textures == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        const GfxTextureBinding& binding = textures[i];
        // A unit out of range is skipped by itself; the remaining bindings still apply.
        if (binding.textureUnit < 0 || binding.textureUnit >= kMetalTextureUnits)
            continue;
        TextureID& bound = m_BoundTextures[s][binding.textureUnit];
        // The table takes the new id only after a successful bind, so an unknown id is tried again
        // on the next call instead of being treated as already bound.
        if (binding.textureID != bound && BindTextureMetal(s, binding.textureUnit, binding.samplerIndex,
                                                           binding.textureID))
            bound = binding.textureID;
    }
}

void GfxDeviceMetal::RebindTextures()
{
    if (!m_RebindTextures || !m_Encoder)
        return;
    // Cleared before the loop; the binds below can't set it again, because an encoder is open.
    m_RebindTextures = false;
    for (int stage = 0; stage < kMetalStages; ++stage)
        for (int unit = 0; unit < kMetalTextureUnits; ++unit)
            if (m_BoundTextures[stage][unit] != -1)
                BindTextureMetal(stage, unit, unit, m_BoundTextures[stage][unit]);
}
