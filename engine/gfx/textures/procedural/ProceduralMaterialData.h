// The state of a procedural material that travels to the procedural system's processing thread:
// `ProceduralMaterialData` (copied whole into each queued snapshot; a copy holds one more
// reference to the linked handle and to the archive's data), its inputs (`SubstanceInput`), the
// output records copied from the material's textures (`SubstanceOutput`) and the image inputs'
// working pixels (`SubstanceInputImage`). Also the archive's shared data (`SubstanceArchiveData`)
// and the linked assembly shared by the materials linked together (`SubstanceHandle`).
//
// Reference counts are atomic: the main thread (materials) and the processing thread (snapshots)
// drop references concurrently. Everything else in a snapshot belongs to the thread holding it.
#pragma once

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/Hash128.h"
#include "platform/kits/procedural/ProceduralKit.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Image;
class Transfer;

namespace Nuvra
{
// ---- m_Flags of the material data ----
enum ProceduralFlags : uint32_t
{
    kProceduralOldLoadingBehavior = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralCloneSharedTextures = 0x8,
    kProceduralFixedSizeAndSeed = 0x20,
    kProceduralGenerateAfterLink = 0x40,
    kProceduralKeepLinkedData = 0x80,
    kProceduralBroken = 0x800,
    kProceduralReadable = 0x1000,
    kProceduralNewlyLinked = 0x8000,
    kProceduralCacheWritten = 0x10000,
    kProceduralCacheStale = 0x20000,
};

// ---- flags of an input ----
enum SubstanceInputFlags : uint32_t
{
    kInputNoHint = 0x1,
    kInputModified = 0x2,
    kInputStoredOnly = 0x4,
    kInputPushNext = 0x8,
    kInputClamp = 0x10,
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    EngineString text;
};

struct SubstanceValue
{
    float scalar[4] = {};
    PPtr<Object> texture; // a Texture2D
};

struct SubstanceInput
{
    EngineString name;
    EngineString label;
    EngineString group;
    EngineString visibleIf;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t linkedIdentifier = 0;
    std::vector<EngineString> componentLabels;
    float minimum = -3.4028235e38f;
    float maximum = 3.4028235e38f;
    float step = 0.0f;
    std::vector<SubstanceEnumItem> enumValues;
    uint32_t flags = kInputPushNext;
    std::set<uint32_t> alteredTexturesUID;

    // Every field in the stored order, for every transfer kind.
    void TransferFields(Transfer& transfer);
};

// The component count of an internal input type (0 for images and unsupported kinds).
int SubstanceComponentCount(int internalType);
bool IsSubstanceIntegerType(int internalType);
// "$outputsize" and "$randomseed": fixed into the linked assembly when the material asks so.
bool IsSubstanceLinkTimeInput(const EngineString& name);

struct SubstanceOutput
{
    int32_t textureInstanceID = 0;
    int32_t type = 0;
    int32_t flags = 0;
    int32_t alphaSource = 0;
    uint32_t preLinkUID = 0;
    int32_t chosenFormat = 0;
    int32_t format = 0;
    bool alphaSourceIsGrayscale = true;
    bool alphaSourceIsInverted = false;
    int32_t mipmaps = 0;
    uint64_t substanceTextureUID = 0;
    uint64_t alphaSourceUID = 0;
    int32_t uploadState = 0;
    bool hasSize = false;
    int32_t usage = 0;

    // Package half (high 32 bits) and linked half (low 32 bits) of a UID.
    static uint32_t PackageHalf(uint64_t uid) { return uint32_t(uid >> 32); }
    static uint32_t LinkedHalf(uint64_t uid) { return uint32_t(uid); }
    static void SetLinkedHalf(uint64_t& uid, uint32_t half) { uid = (uid & 0xFFFFFFFF00000000ull) | half; }
    static void SetPackageHalf(uint64_t& uid, uint32_t half) { uid = (uid & 0xFFFFFFFFull) | (uint64_t(half) << 32); }
};

// The pixels of one generated or cache-loaded output: the first 16 bytes of a kit texture record.
struct SubstanceOutputImage
{
    uint8_t* pixels = nullptr; // allocated by `SubstanceSystem::OnMalloc`
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelFormat = 0;
    uint8_t formatByte2 = 0;
    uint8_t mipCount = 0; // 0 = full chain
};

struct SubstanceInputImage
{
    SubstanceInputImage() = default;
    SubstanceInputImage(const SubstanceInputImage& other);
    SubstanceInputImage& operator=(const SubstanceInputImage& other);
    ~SubstanceInputImage();

    int32_t sourceTexture = 0;
    ProceduralKit::TextureRecord descriptor{};
    Image* image = nullptr;
    uint8_t* wideBuffer = nullptr;

    void DropImage();
    void FreeWideBuffer();
};

class SubstanceArchiveData
{
public:
    SubstanceArchiveData() = default;
    ~SubstanceArchiveData();
    SubstanceArchiveData(const SubstanceArchiveData&) = delete;
    SubstanceArchiveData& operator=(const SubstanceArchiveData&) = delete;

    void AddRef() { m_References.fetch_add(1, std::memory_order_acq_rel); }
    void Release();

    // Fails (with its message) when linked data is already stored under the name.
    bool SaveLinkedData(const std::string& prototypeName, const void* data, size_t size);
    bool HasLinkedData(const std::string& prototypeName) const;
    // Null when none; {pointer, size}.
    const std::vector<uint8_t>* GetLinkedData(const std::string& prototypeName) const;

    int32_t owner = 0;
    std::vector<uint8_t> packageData;
    bool pushed = false;
    std::set<std::string> pushedPrototypes;

private:
    std::atomic<int32_t> m_References{1};
    std::map<std::string, std::vector<uint8_t>> m_LinkedData;
};

class SubstanceHandle
{
public:
    SubstanceHandle() = default;
    SubstanceHandle(const SubstanceHandle&) = delete;
    SubstanceHandle& operator=(const SubstanceHandle&) = delete;

    void AddRef() { references.fetch_add(1, std::memory_order_acq_rel); }
    // At 0: unregisters from the system, releases the kit handle, frees the private linked data.
    void Release();
    // A private copy of the linked data; false when it cannot be had.
    bool CopyLinkedData(const void* data, size_t size);

    const void* linkedData = nullptr;
    size_t linkedSize = 0;
    std::vector<uint8_t> privateData;
    ProceduralKit::Handle* kitHandle = nullptr;
    std::atomic<int32_t> references{1};
    std::atomic<int32_t> awaitingFirstResults{0};
    bool archiveOwned = false;
    int32_t idleBudgetLevel = 0;
    int32_t workingBudgetLevel = 4;
};

class ProceduralMaterialData
{
public:
    ProceduralMaterialData() = default;
    ProceduralMaterialData(const ProceduralMaterialData& other);
    ProceduralMaterialData& operator=(const ProceduralMaterialData& other);
    ~ProceduralMaterialData();

    void SetHandle(SubstanceHandle* handle);
    void SetArchiveData(SubstanceArchiveData* data);
    SubstanceHandle* GetHandle() const { return m_Handle; }
    SubstanceArchiveData* GetArchiveData() const { return m_ArchiveData; }
    bool IsBroken() const { return (flags & kProceduralBroken) != 0; }

    int32_t owner = 0;
    std::string prototypeName;
    uint32_t flags = 0;
    std::vector<SubstanceInput> inputs;
    std::vector<SubstanceInputImage> inputImages;
    std::vector<SubstanceOutput> outputs;
    Hash128 hash;
    int32_t loadingBehavior = 1;

private:
    SubstanceHandle* m_Handle = nullptr;
    SubstanceArchiveData* m_ArchiveData = nullptr;
};
} // namespace Nuvra
