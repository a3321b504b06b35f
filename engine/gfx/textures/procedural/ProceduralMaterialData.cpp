/*
 * Serializes a material's inputs and carries out the ownership rules of the data copied between
 * the main and processing threads. Copying a `ProceduralMaterialData` duplicates its inputs and
 * outputs but shares the handle and archive data, each copy holding one more reference to both.
 * Input images are the exception: a copy takes over the source texture ID and none of the working
 * pixels. Whichever thread drops the last reference destroys the shared object, and for a handle
 * that also means leaving the system and releasing the kit handle.
 */
#include "engine/gfx/textures/procedural/ProceduralMaterialData.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"

#include <cstring>

namespace Nuvra
{
int SubstanceComponentCount(int internalType)
{
    switch (internalType)
    {
    case 0:
    case 4:
        return 1;
    case 1:
    case 8:
        return 2;
    case 2:
    case 9:
        return 3;
    case 3:
    case 10:
        return 4;
    // Callers have to expect 0: an image or unknown type has no scalars to read, whereas types 2
    // and 9 both give 3.
    default:
        return 0;
    }
}

bool IsSubstanceIntegerType(int internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

bool IsSubstanceLinkTimeInput(const EngineString& name)
{
    return name == "$outputsize" || name == "$randomseed";
}

void SubstanceInput::TransferFields(Transfer& transfer)
{
    TransferField(transfer, "name", name);
    TransferField(transfer, "label", label);
    TransferField(transfer, "group", group);
    TransferField(transfer, "visibleIf", visibleIf);
    TransferField(transfer, "type", type);
    if (transfer.BeginField("value", "SubstanceValue", 0))
    {
        TransferField(transfer, "scalar[0]", value.scalar[0]);
        TransferField(transfer, "scalar[1]", value.scalar[1]);
        TransferField(transfer, "scalar[2]", value.scalar[2]);
        TransferField(transfer, "scalar[3]", value.scalar[3]);
        TransferPPtr(transfer, "texture", "PPtr<Texture2D>", value.texture);
        transfer.EndField();
    }
    TransferField(transfer, "internalType", internalType);
    TransferField(transfer, "internalIndex", internalIndex);
    TransferField(transfer, "internalIdentifier", internalIdentifier);
    TransferSequence(transfer, "componentLabels", "vector", "string", componentLabels,
                     [](Transfer& t, EngineString& text) {
                         // Each label is aligned after its characters, so the next label starts on
                         // an aligned position whatever the length of this one.
                         t.ValueString(text);
                         if (!AlignInPlace(t))
                             t.Align();
                     });
    TransferField(transfer, "minimum", minimum);
    TransferField(transfer, "maximum", maximum);
    TransferField(transfer, "step", step);
    TransferField(transfer, "flags", flags);
    // The set goes through a vector because the array transfer works on contiguous elements; when
    // reading, the vector holds the loaded values and the set is rebuilt from it below.
    std::vector<uint32_t> altered(alteredTexturesUID.begin(), alteredTexturesUID.end());
    TransferArrayField(transfer, "alteredTexturesUID", altered, 0, 0, TransferTypeName::kUnsignedInt, "set");
    TransferSequence(transfer, "enumValues", "vector", "SubstanceEnumItem", enumValues,
                     [](Transfer& t, SubstanceEnumItem& item) {
                         TransferField(t, "value", item.value);
                         TransferField(t, "text", item.text);
                     });
    if (transfer.IsReading())
    {
        alteredTexturesUID = std::set<uint32_t>(altered.begin(), altered.end());
        // A loaded input loses its stored-only mark and is queued for pushing, while its other
        // flags survive: 0x16 becomes 0x12 after the mask and 0x1A after the OR.
        flags = (flags & ~(kInputStoredOnly | kInputPushNext)) | kInputPushNext;
    }
}

// ---- Input images ----

SubstanceInputImage::SubstanceInputImage(const SubstanceInputImage& other) : sourceTexture(other.sourceTexture) {}

SubstanceInputImage& SubstanceInputImage::operator=(const SubstanceInputImage& other)
{
    // Without this check, self-assignment would destroy the object's own image and wide buffer.
    if (this != &other)
    {
        DropImage();
        FreeWideBuffer();
        sourceTexture = other.sourceTexture;
        // `image` and `wideBuffer` are owned raw pointers, so they are not copied, as two objects
        // would then free them. The descriptor is reset to match the missing pixels.
        descriptor = ProceduralKit::TextureRecord{};
    }
    return *this;
}

SubstanceInputImage::~SubstanceInputImage()
{
    DropImage();
    FreeWideBuffer();
}

void SubstanceInputImage::DropImage()
{
    delete image;
    image = nullptr;
}

void SubstanceInputImage::FreeWideBuffer()
{
    if (wideBuffer != nullptr)
        FreeMemory(wideBuffer, kMemSubstance);
    wideBuffer = nullptr;
}

// ---- Archive data ----

SubstanceArchiveData::~SubstanceArchiveData() = default;

void SubstanceArchiveData::Release()
{
    // `fetch_sub` returns the count before the decrement, so 1 means this call dropped the last
    // reference. The acquire-release order makes the other threads' earlier writes visible before
    // the delete.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

bool SubstanceArchiveData::SaveLinkedData(const std::string& prototypeName, const void* data, size_t size)
{
    // Stored data is never replaced, so a pointer handed out by `GetLinkedData` keeps its
    // contents. The test comes before `operator[]`, which would create the entry itself.
    if (m_LinkedData.count(prototypeName) != 0)
    {
        ReportEngineMessage("Trying to save linked substance data to a package that already has it", 0, "", __LINE__,
                            512);
        return false;
    }
    std::vector<uint8_t>& stored = m_LinkedData[prototypeName];
    const auto* bytes = static_cast<const uint8_t*>(data);
    stored.assign(bytes, bytes + size);
    return true;
}

bool SubstanceArchiveData::HasLinkedData(const std::string& prototypeName) const
{
    return m_LinkedData.count(prototypeName) != 0;
}

const std::vector<uint8_t>* SubstanceArchiveData::GetLinkedData(const std::string& prototypeName) const
{
    // The result points into the map, whose nodes do not move on later insertions; the caller
    // needs a reference to the archive data for as long as it uses the pointer.
    auto found = m_LinkedData.find(prototypeName);
    return found != m_LinkedData.end() ? &found->second : nullptr;
}

// ---- Handle ----

void SubstanceHandle::Release()
{
    if (references.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        // The handle leaves the system before its kit handle is released and before it is deleted,
        // so the system does not keep a pointer to a dead object.
        system->UnregisterHandle(this);
        system->ReleaseKitHandle(kitHandle);
    }
    else if (kitHandle != nullptr)
        ProceduralKit::substanceHandleRelease(kitHandle);
    delete this;
}

bool SubstanceHandle::CopyLinkedData(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    privateData.assign(bytes, bytes + size);
    // `linkedData` points into `privateData`, so changing that vector later would leave it
    // dangling. The source bytes must not come from `privateData` itself, because `assign` does
    // not allow that.
    linkedData = privateData.data();
    linkedSize = size;
    return true;
}

// ---- Material data ----

ProceduralMaterialData::ProceduralMaterialData(const ProceduralMaterialData& other)
    : owner(other.owner), prototypeName(other.prototypeName), flags(other.flags), inputs(other.inputs),
      inputImages(other.inputImages), outputs(other.outputs), hash(other.hash), loadingBehavior(other.loadingBehavior)
{
    // Both pointers start out null, so these calls only add references and release nothing.
    SetHandle(other.m_Handle);
    SetArchiveData(other.m_ArchiveData);
}

ProceduralMaterialData& ProceduralMaterialData::operator=(const ProceduralMaterialData& other)
{
    if (this == &other)
        return *this;
    SetHandle(other.m_Handle);
    SetArchiveData(other.m_ArchiveData);
    owner = other.owner;
    prototypeName = other.prototypeName;
    flags = other.flags;
    inputs = other.inputs;
    inputImages = other.inputImages;
    outputs = other.outputs;
    hash = other.hash;
    loadingBehavior = other.loadingBehavior;
    return *this;
}

ProceduralMaterialData::~ProceduralMaterialData()
{
    SetHandle(nullptr);
    SetArchiveData(nullptr);
}

void ProceduralMaterialData::SetHandle(SubstanceHandle* handle)
{
    // The new reference is taken before the old one is dropped. If the same handle is set again
    // with a count of 1, it goes to 2 and back to 1; the other order would delete it first.
    if (handle != nullptr)
        handle->AddRef();
    if (m_Handle != nullptr)
        m_Handle->Release();
    m_Handle = handle;
}

void ProceduralMaterialData::SetArchiveData(SubstanceArchiveData* data)
{
    // Same order as in `SetHandle`, for the same reason.
    if (data != nullptr)
        data->AddRef();
    if (m_ArchiveData != nullptr)
        m_ArchiveData->Release();
    m_ArchiveData = data;
}
} // namespace Nuvra
