// Display lists: a recorded run of device commands, replayed any number of times. Values of GPU
// program parameters that may change between replays are noted as patches: where the value sits
// in the recorded bytes, which property (or built-in value) it came from, and its offset in the
// recording's property sheet. Each replay fetches every patch's value from the sheet it is given
// (checking the name at the recorded offset, and looking the property up by name when a sheet of
// another layout holds another property there) and from the device's built-in values, writes
// them into the recorded bytes just before playback, and plays the bytes through the worker.
//
// A list is reference counted: the creator holds one reference, each call takes one that the
// worker drops at the list's end. Patches are written by the thread that plays the list.
#pragma once

#include "engine/core/Utilities/ThreadSharedObject.h"
#include "engine/core/Threads/ThreadedStreamBuffer.h"

#include <cstdint>
#include <vector>

class GfxDevice;
class GfxDeviceClient;
class ThreadedDisplayList;

namespace Marliq
{
class PropertySheet;
}

// One patched value.
struct GfxPatch
{
    // Byte offset of the value in the recording's property sheet; -1: found in no sheet while
    // recording, looked up by name at replay.
    int32_t sheetOffset = -1;
    // Property name id; a name whose two top bits are not both 0 (and not -1) is a built-in value
    // whose index is the low 30 bits.
    int32_t name = -1;
    // Byte offset of the value in the recorded command bytes.
    uint64_t dataOffset = 0;
    // Texture patches: the unit and sampler of the binding.
    int32_t textureUnit = 0;
    int32_t samplerIndex = 0;
};

enum GfxPatchKind : int
{
    kGfxPatchFloat = 0,
    kGfxPatchVector = 1,
    kGfxPatchMatrix = 2,
    kGfxPatchTexture = 3,
    kGfxPatchBuffer = 4,
    kGfxPatchKindCount = 5,
};

// Bytes of one value of each kind: 4, 16, 64, 12 (unit, sampler, texture id) and 4.
uint32_t GetGfxPatchValueSize(int kind);

struct GfxPatchInfo
{
    std::vector<GfxPatch> patches[kGfxPatchKindCount];

    void Clear();
    size_t TotalValueBytes() const;
};

// Value fetchers: the patch's current value from the sheet (null sheet: not found) or the
// global device's built-in values; the kind's default when missing (0, zeros, identity,
// binding (0, 0, 0), 0).
void FetchPatchFloat(const GfxPatch& patch, void* destination, const Marliq::PropertySheet* sheet);
void FetchPatchVector(const GfxPatch& patch, void* destination, const Marliq::PropertySheet* sheet);
void FetchPatchMatrix(const GfxPatch& patch, void* destination, const Marliq::PropertySheet* sheet);
void FetchPatchTexture(const GfxPatch& patch, void* destination, const Marliq::PropertySheet* sheet);
void FetchPatchBuffer(const GfxPatch& patch, void* destination, const Marliq::PropertySheet* sheet);

// The client's recording state of one depth.
class DisplayListContext
{
public:
    DisplayListContext();
    ~DisplayListContext();
    DisplayListContext(const DisplayListContext&) = delete;
    DisplayListContext& operator=(const DisplayListContext&) = delete;

    void Reset();

    ThreadedStreamBuffer* stream;
    GfxPatchInfo patchInfo;
    bool recordingFailed = false;
    bool hasShaderState = false;
    bool stageActive[6] = {};
    int32_t stencilRefBits = 0;
    // Lists called while recording: the recording holds one reference to each for its life.
    std::vector<ThreadedDisplayList*> nestedLists;
};

class GfxDisplayList
{
public:
    virtual ~GfxDisplayList() = default;
    // Plays the list with the sheet's values (null: every sheet property missing).
    virtual void Call(const Marliq::PropertySheet* sheet) = 0;
};

class ThreadedDisplayList : public GfxDisplayList, public ThreadSharedObject
{
public:
    // A list of the recorded bytes, taking the context's patches, flags and nested lists; played
    // through `client`.
    ThreadedDisplayList(GfxDeviceClient& client, const void* data, uint32_t size, DisplayListContext& context);
    ~ThreadedDisplayList() override;

    void Call(const Marliq::PropertySheet* sheet) override;

    // Worker side of a call: reads the patch values from the stream into the recorded bytes.
    void Patch(ThreadedStreamBuffer& stream);
    // Writes the patch values of the sheet at the stream's write position.
    void WriteParameters(ThreadedStreamBuffer& stream, const Marliq::PropertySheet* sheet) const;
    // Fetches the values straight into the recorded bytes.
    void PatchImmediate(const Marliq::PropertySheet* sheet);
    void UpdateClientDeviceState(GfxDeviceClient& client) const;

    const uint8_t* GetData() const { return m_Data.data(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_Data.size()); }
    const GfxPatchInfo& GetPatchInfo() const { return m_Patches; }

private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Data;
    GfxPatchInfo m_Patches;
    std::vector<ThreadedDisplayList*> m_NestedLists;
    bool m_HasShaderState;
    bool m_StageActive[6];
    int32_t m_StencilRefBits;
};
