/*
 * Builds replayable lists from recorded command bytes and refreshes their patched values before a
 * play. A DisplayListContext gathers patches, flags and nested lists during recording, and the
 * ThreadedDisplayList constructor takes them over. Call then either writes the list pointer and
 * freshly fetched values into the client's stream, from which Patch copies them into the bytes, or
 * patches the bytes directly and plays them at once. WriteParameters and Patch must walk the
 * patches in the same order with the same sizes, because the values carry no labels in the stream.
 */
#include "engine/gfx/threaded/ThreadedDisplayList.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/threaded/GfxCommandStream.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"

#include <cstring>

namespace
{
using Sheet = Marliq::PropertySheet;

// Indexed by GfxPatchKind, so the order must follow that enum. The largest entry, 64, also sets
// the size of the local buffer in PatchImmediate.
constexpr uint32_t kValueSizes[kGfxPatchKindCount] = {4, 16, 64, 12, 4};

// The name -1 has both top bits set, so it must be excluded explicitly. For example, 0x40000005 is
// a built-in, while 7 is a sheet property.
bool IsBuiltinName(int32_t name)
{
    return name != -1 && (static_cast<uint32_t>(name) & 0xC0000000u) != 0;
}

// Masking off the two top bits leaves a value that is never negative, so callers need to check
// only the upper bound: 0x40000005 gives 5.
int BuiltinIndex(int32_t name)
{
    return static_cast<int>(static_cast<uint32_t>(name) & 0x3FFFFFFFu);
}

// Null while no global device exists; the fetchers then keep their defaults.
const BuiltinShaderValues* Builtins()
{
    return IsGfxDeviceCreated() ? &GetGfxDevice().GetBuiltinValues() : nullptr;
}

// The patch's value offset in the sheet: the recorded one while the sheet holds the patch's
// property there, otherwise the property found by name; -1 when the sheet has no such property.
int32_t ResolveSheetOffset(const GfxPatch& patch, const Sheet* sheet, Sheet::PropertyKind kind)
{
    if (sheet == nullptr)
        return -1;
    if (patch.sheetOffset >= 0)
    {
        // Offset and name must both match, since a sheet of another layout can hold a different
        // property at the same offset. The scan stays within the range of one kind.
        for (int i = sheet->GetKindBegin(kind); i < sheet->GetKindEnd(kind); ++i)
        {
            if (sheet->GetPropertyOffset(i) == patch.sheetOffset && sheet->GetPropertyName(i) == patch.name)
                return patch.sheetOffset;
        }
    }
    // Reached when nothing was recorded or the layout differs. A property recorded at offset 16
    // that this sheet keeps at 48 resolves to 48.
    const int index = sheet->FindPropertyIndexOfKind(kind, patch.name);
    return index >= 0 ? sheet->GetPropertyOffset(index) : -1;
}

using Fetcher = void (*)(const GfxPatch&, void*, const Sheet*);
// Same order as GfxPatchKind and kValueSizes; each fetcher writes exactly the number of bytes its
// kind has there.
constexpr Fetcher kFetchers[kGfxPatchKindCount] = {&FetchPatchFloat, &FetchPatchVector, &FetchPatchMatrix,
                                                   &FetchPatchTexture, &FetchPatchBuffer};
} // namespace

uint32_t GetGfxPatchValueSize(int kind)
{
    return kind >= 0 && kind < kGfxPatchKindCount ? kValueSizes[kind] : 0;
}

void GfxPatchInfo::Clear()
{
    for (std::vector<GfxPatch>& list : patches)
        list.clear();
}

// Two floats, one vector and one texture give 2 * 4 + 16 + 12 = 36 bytes.
size_t GfxPatchInfo::TotalValueBytes() const
{
    size_t total = 0;
    for (int kind = 0; kind < kGfxPatchKindCount; ++kind)
        total += patches[kind].size() * kValueSizes[kind];
    return total;
}

void FetchPatchFloat(const GfxPatch& patch, void* destination, const Sheet* sheet)
{
    float value = 0.0f;
    if (IsBuiltinName(patch.name))
    {
        // There is no separate table of built-in floats: the value is the first component of the
        // built-in vector with that index.
        const BuiltinShaderValues* builtins = Builtins();
        const int index = BuiltinIndex(patch.name);
        if (builtins != nullptr && index < BuiltinShaderValues::kVectorCount)
            value = builtins->vectors[index][0];
    }
    else
    {
        const int32_t offset = ResolveSheetOffset(patch, sheet, Sheet::kFloat);
        if (offset >= 0)
            value = *sheet->GetValueFloats(offset);
    }
    // Copied as bytes because the destination can lie anywhere in a byte array and need not be
    // aligned for a float.
    memcpy(destination, &value, sizeof(value));
}

void FetchPatchVector(const GfxPatch& patch, void* destination, const Sheet* sheet)
{
    float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (IsBuiltinName(patch.name))
    {
        const BuiltinShaderValues* builtins = Builtins();
        const int index = BuiltinIndex(patch.name);
        if (builtins != nullptr && index < BuiltinShaderValues::kVectorCount)
            memcpy(value, builtins->vectors[index], sizeof(value));
    }
    else
    {
        const int32_t offset = ResolveSheetOffset(patch, sheet, Sheet::kVector);
        if (offset >= 0)
            memcpy(value, sheet->GetValueFloats(offset), sizeof(value));
    }
    memcpy(destination, value, sizeof(value));
}

void FetchPatchMatrix(const GfxPatch& patch, void* destination, const Sheet* sheet)
{
    // Starts as identity rather than zeros, so a missing matrix does not collapse what it
    // transforms.
    float value[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (IsBuiltinName(patch.name))
    {
        const BuiltinShaderValues* builtins = Builtins();
        const int index = BuiltinIndex(patch.name);
        if (builtins != nullptr && index < BuiltinShaderValues::kMatrixCount)
            memcpy(value, builtins->matrices[index], sizeof(value));
    }
    else
    {
        const int32_t offset = ResolveSheetOffset(patch, sheet, Sheet::kMatrix);
        if (offset >= 0)
            memcpy(value, sheet->GetValueFloats(offset), sizeof(value));
    }
    memcpy(destination, value, sizeof(value));
}

void FetchPatchTexture(const GfxPatch& patch, void* destination, const Sheet* sheet)
{
    int32_t binding[3] = {0, 0, 0};
    if (IsBuiltinName(patch.name))
    {
        const BuiltinShaderValues* builtins = Builtins();
        const int index = BuiltinIndex(patch.name);
        if (builtins != nullptr && index < BuiltinShaderValues::kTextureCount)
        {
            // Unit and sampler are filled in only once the texture is found; otherwise the whole
            // binding stays zero.
            binding[0] = patch.textureUnit;
            binding[1] = patch.samplerIndex;
            binding[2] = builtins->textures[index].textureID;
        }
    }
    else if (patch.sheetOffset >= 0)
    {
        const int32_t offset = ResolveSheetOffset(patch, sheet, Sheet::kTexture);
        if (offset >= 0)
        {
            const Sheet::TextureEntry entry = sheet->GetTextureEntry(offset);
            binding[0] = patch.textureUnit;
            binding[1] = patch.samplerIndex;
            // An entry without a slot still binds, with texture id 0 on the recorded unit and
            // sampler.
            binding[2] = entry.slot != nullptr ? entry.slot->GetEffectiveTextureID() : 0;
        }
    }
    memcpy(destination, binding, sizeof(binding));
}

// Has no built-in branch: the name is looked up in the sheet only. The four bytes are copied as
// raw bits, since the sheet's float pointer here addresses an integer.
void FetchPatchBuffer(const GfxPatch& patch, void* destination, const Sheet* sheet)
{
    int32_t value = 0;
    const int32_t offset = ResolveSheetOffset(patch, sheet, Sheet::kBuffer);
    if (offset >= 0)
        memcpy(&value, sheet->GetValueFloats(offset), sizeof(value));
    memcpy(destination, &value, sizeof(value));
}

DisplayListContext::DisplayListContext() : stream(new ThreadedStreamBuffer()) {}

DisplayListContext::~DisplayListContext()
{
    // Drops the references still held by a recording that was not turned into a list; a finished
    // list has already taken them.
    for (ThreadedDisplayList* list : nestedLists)
        list->ReleaseDeleting();
    delete stream;
}

void DisplayListContext::Reset()
{
    recordingFailed = false;
    // The stage flags are not reset with this, because a list applies them only when
    // hasShaderState is set.
    hasShaderState = false;
    stencilRefBits = 0;
    // Only a stream in growable mode is rewound here; one in another mode is left untouched.
    if (stream->GetMode() == ThreadedStreamBuffer::kModeGrowable)
        stream->ResetGrowable();
    patchInfo.Clear();
    for (ThreadedDisplayList* list : nestedLists)
        list->ReleaseDeleting();
    nestedLists.clear();
}

ThreadedDisplayList::ThreadedDisplayList(GfxDeviceClient& client, const void* data, uint32_t size,
                                         DisplayListContext& context)
    : m_Client(client),
      m_Data(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size),
      m_Patches(context.patchInfo),
      m_NestedLists(std::move(context.nestedLists)),
      m_HasShaderState(context.hasShaderState),
      m_StencilRefBits(context.stencilRefBits)
{
    // The references moved to the new list along with the pointers. The context must end up empty,
    // or its next Reset would release them a second time.
    context.nestedLists.clear();
    memcpy(m_StageActive, context.stageActive, sizeof(m_StageActive));
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* list : m_NestedLists)
        list->ReleaseDeleting();
}

// Writes one block for each kind that has patches and skips the others. With two floats and one
// matrix, the stream gets a block of 8 bytes and then one of 64.
void ThreadedDisplayList::WriteParameters(ThreadedStreamBuffer& stream, const Sheet* sheet) const
{
    for (int kind = 0; kind < kGfxPatchKindCount; ++kind)
    {
        const std::vector<GfxPatch>& list = m_Patches.patches[kind];
        if (list.empty())
            continue;
        auto* out = static_cast<uint8_t*>(stream.GetWriteDataPointer(
            static_cast<uint32_t>(list.size()) * kValueSizes[kind], 4));
        if (out == nullptr)
            return;
        for (const GfxPatch& patch : list)
        {
            kFetchers[kind](patch, out, sheet);
            out += kValueSizes[kind];
        }
    }
}

// Mirrors WriteParameters block by block. The values overwrite the recorded bytes in place and
// stay there until the next patching, so the bytes must not be patched while they are being
// played.
void ThreadedDisplayList::Patch(ThreadedStreamBuffer& stream)
{
    for (int kind = 0; kind < kGfxPatchKindCount; ++kind)
    {
        const std::vector<GfxPatch>& list = m_Patches.patches[kind];
        if (list.empty())
            continue;
        const auto* in = static_cast<const uint8_t*>(
            stream.GetReadDataPointer(static_cast<uint32_t>(list.size()) * kValueSizes[kind], 4));
        if (in == nullptr)
            return;
        for (const GfxPatch& patch : list)
        {
            // A patch that would run past the recorded bytes is not written, but the read position
            // still advances, so the following patches get their own values.
            if (patch.dataOffset + kValueSizes[kind] <= m_Data.size())
                memcpy(m_Data.data() + patch.dataOffset, in, kValueSizes[kind]);
            in += kValueSizes[kind];
        }
    }
}

void ThreadedDisplayList::PatchImmediate(const Sheet* sheet)
{
    // Room for the largest kind, a matrix of 16 floats.
    uint8_t value[64];
    for (int kind = 0; kind < kGfxPatchKindCount; ++kind)
    {
        for (const GfxPatch& patch : m_Patches.patches[kind])
        {
            kFetchers[kind](patch, value, sheet);
            if (patch.dataOffset + kValueSizes[kind] <= m_Data.size())
                memcpy(m_Data.data() + patch.dataOffset, value, kValueSizes[kind]);
        }
    }
}

void ThreadedDisplayList::Call(const Sheet* sheet)
{
    GfxDeviceClient& client = m_Client;
    if (client.IsSerializing())
    {
        // Taken before the pointer enters the stream: the command may be executed after the caller
        // has dropped its own reference, and the list must still exist then.
        AddRef();
        if (client.IsRecording())
        {
            // The recording keeps this reference for its life; every play of it takes its own.
            client.GetCurrentContext().nestedLists.push_back(this);
        }
        ThreadedStreamBuffer& stream = client.GetCurrentStream();
        // The order is fixed: command id, list pointer, then the values. The reader needs the
        // list's patch tables to know how many value bytes follow.
        WriteGfxCommand(stream, kGfxCmdCallDisplayList);
        WriteGfxPointer(stream, this);
        WriteParameters(stream, sheet);
    }
    else if (GfxDeviceWorker* worker = client.GetWorker())
    {
        // The bytes must hold the new values before playback starts. No extra reference is taken
        // on this path, as the list is played within the call.
        PatchImmediate(sheet);
        worker->CallImmediate(*this);
    }
    // Done on each path, so the client's own view of the device follows what the list leaves
    // behind, even though a threaded play may happen later.
    UpdateClientDeviceState(client);
}

void ThreadedDisplayList::UpdateClientDeviceState(GfxDeviceClient& client) const
{
    // A list that recorded no shader state leaves the client's stage flags alone, whereas the
    // stencil bits are passed on regardless.
    if (m_HasShaderState)
        client.SetShaderStageFlags(m_StageActive);
    client.SetStencilRefBits(m_StencilRefBits);
}
