// The compute side of the OpenGL ES device: compute programs and the reflection of their
// resources into the kernel descriptions, compute buffers with their append/consume counters,
// constant buffers and uniforms of compute programs, random-write targets, and the memory-barrier
// bookkeeping every write-then-read hazard goes through.
//
// Every writable resource carries the serial of its last write: GPU writers stamp the serial of
// the next barrier batch (counter + 1), CPU uploads the current counter. A barrier of a kind
// records the counter of its time, so a resource needs a barrier of a kind exactly when its
// write serial is newer than that kind's last barrier.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxComputeTypes.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/ComputeBufferGLES.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/shaders/ComputeKernelDescription.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/TextureIDMap.h"

#include <cstring>
#include <string>

namespace
{
// Turns ids into pooled GL buffers and texture records, binds them for dispatches and draws, and
// keeps shader writes visible to what reads them next. Reflection fills a kernel description from
// a linked program; the caller's resource tables go through SetComputeResources, which binds and
// only queues the barriers needed, and DispatchComputeProgram sends them before starting the work,
// so it has to come last. CPU reads, uploads and counter copies cannot wait for a dispatch and
// issue their barriers at once. The binding and transfer paths share the serial counter and the
// pending bits in m_State.
constexpr int kComputeBufferUsage = 7;
constexpr int kConstantBufferUsage = 6;
constexpr int kCounterBufferUsage = 8;
// Room for 256 counters of 4 bytes each in the buffer of one slot.
constexpr size_t kCounterBufferBytes = 1024;
constexpr int kRandomWriteTargetCount = 8;
constexpr int kCounterSlotCount = 8;
constexpr int kSamplerKindOwnParameters = 4;

bool IsNoProgram(uint32_t name)
{
    // GL never hands out 0 as a program name, and kGLNoObject is treated the same way.
    return name == 0 || name == kGLNoObject;
}

DataBufferGLES* AsDataBuffer(ComputeConstantBuffer* buffer)
{
    // ComputeConstantBuffer is just a handle here: the pointer is a DataBufferGLES that went
    // through AsConstantBuffer, so it may be cast back but not used as the other type.
    return reinterpret_cast<DataBufferGLES*>(buffer);
}

ComputeConstantBuffer* AsConstantBuffer(DataBufferGLES* buffer)
{
    return reinterpret_cast<ComputeConstantBuffer*>(buffer);
}

// Fills `size` bytes at `offset` with zeros through a write mapping.
void ZeroThroughMapping(DataBufferGLES& buffer, size_t offset, size_t size)
{
    // GL reports an error for a mapping of length 0, and a compute buffer without elements arrives
    // here with that size.
    if (size == 0)
        return;
    // Only a fill of the whole buffer may discard all of it. Resetting one 4-byte counter in a
    // 1024-byte buffer invalidates just its range, so the neighbouring counters survive.
    const uint32_t access =
        GL_MAP_WRITE_BIT | (offset == 0 && size == buffer.GetSize() ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT);
    if (void* pointer = buffer.Map(offset, size, access))
        std::memset(pointer, 0, size);
    buffer.Unmap();
}

// The render-texture format a texture is bound with for random writes, from the engine's texture
// object of the id: a render texture's own colour format, the default colour format 0 (ARGB32)
// for other textures; -1 when no engine texture owns the id.
int RandomWriteRenderTextureFormat(TextureID texture)
{
    const Nuvra::Texture* object = Nuvra::TextureIDMap::Find(texture);
    if (object == nullptr)
        return -1;
    if (object->GetClassID() == Nuvra::RenderTexture::kClassID)
        return static_cast<const Nuvra::RenderTexture*>(object)->GetColorFormat();
    return 0;
}

// The list is indexed by binding point, and points without a buffer sit in it as entries with
// nameID -1. Those give null, as do a binding outside the list and missing parameters.
const GpuProgramParameters::BufferParameter* BufferParameterOfBinding(const void* parameters, int binding)
{
    if (parameters == nullptr || binding < 0)
        return nullptr;
    const auto& buffers = static_cast<const GpuProgramParameters*>(parameters)->GetBufferParameters();
    if (static_cast<size_t>(binding) >= buffers.size())
        return nullptr;
    const GpuProgramParameters::BufferParameter& entry = buffers[static_cast<size_t>(binding)];
    return entry.nameID == -1 ? nullptr : &entry;
}

// Reduces the reflected types to the three that SetComputeUniform tells apart: 0 picks the float
// setters, 1 the signed ones and 2 the unsigned ones.
ComputeValueParameter ToComputeValue(const GpuProgramParameters::ValueParameter& value)
{
    // Boolean uniforms (type 2) and unsigned ones (5) are set with the unsigned setters.
    const int32_t baseType = value.type == 0 ? 0 : (value.type == 1 ? 1 : 2);
    return ComputeValueParameter{value.nameID, baseType, value.index, value.arraySize, value.columns, value.rows};
}
} // namespace

// ---- Barriers ----

void GfxDeviceGLES::IssuePendingBarriers()
{
    if (m_State.pendingBarriers == 0)
        return;
    // Only the bits that matter to the coming kind of work are sent; the others stay pending for a
    // later call with another mask.
    const uint32_t send = m_State.pendingBarriers & m_State.barrierMask;
    // Where glMemoryBarrier is absent the call is skipped, yet the serials below advance as usual.
    if (send != 0 && m_Dispatch.slots[kGL_MemoryBarrier] != nullptr)
    {
        void* const* slots = m_Dispatch.slots;
        NUVRA_GL(MemoryBarrier)(send);
    }
    for (int kind = 0; kind < kBarrierKindCount; ++kind)
    {
        const uint32_t bit = GLMemoryBarrierBit(kind);
        if ((send & bit) == 0)
            continue;
        // With the counter at 5, writes bound for the coming work are already stamped 6. This
        // batch records 5 and the counter moves to 6, so 6 > 5 still asks for a barrier before the
        // next read; the batch after that records 6 and settles it.
        m_State.lastBarrierSerials[kind] = m_State.serialCounter;
        m_State.pendingBarriers &= ~bit;
    }
    ++m_State.serialCounter;
    // Draws are the default; DispatchComputeProgram sets its own mask right before it calls this.
    m_State.barrierMask = kBarrierMaskDraw;
}

// Sends a single barrier at once instead of queueing it, for transfers that cannot wait for the
// next draw or dispatch. With a write serial of 6, a last barrier of 4 and the counter at 6, it
// records 6 and moves the counter to 7, so a second call with 6 returns early. A kind outside the
// table is ignored.
void GfxDeviceGLES::BarrierIfWritten(uint64_t writeSerial, int kind)
{
    if (kind < 0 || kind >= kBarrierKindCount || writeSerial <= m_State.lastBarrierSerials[kind])
        return;
    const uint32_t bit = GLMemoryBarrierBit(kind);
    if (m_Dispatch.slots[kGL_MemoryBarrier] != nullptr)
    {
        void* const* slots = m_Dispatch.slots;
        NUVRA_GL(MemoryBarrier)(bit);
    }
    m_State.lastBarrierSerials[kind] = m_State.serialCounter;
    ++m_State.serialCounter;
    // The barrier just sent also answers a queued request for the same bit, so that request is
    // dropped.
    m_State.pendingBarriers &= ~bit;
}

// ---- Random-write bindings ----

void GfxDeviceGLES::BindRandomWriteTexture(TextureID texture, int unit)
{
    if (texture == 0)
        return;
    TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record == nullptr || record->glName == 0)
        return;
    const int format = RandomWriteRenderTextureFormat(texture);
    if (format < 0)
        return;
    // The range test has to come first, because the format then indexes the capability table.
    if (format >= kRenderTextureFormatCount || !GetGraphicsCaps().randomWriteFormatSupported[format])
    {
        ReportEngineMessage("Bad render texture format for random writes: Not supported as GL image unit format.", 0,
                            __FILE__, __LINE__, kLogWarningWithFileLine);
        return;
    }
    // The comparison must precede the new stamp; otherwise the write of this very binding, which
    // has not happened yet, would ask for a barrier.
    if (record->lastWriteSerial > m_State.lastBarrierSerials[kBarrierShaderImageAccess])
        m_State.pendingBarriers |= GLMemoryBarrierBit(kBarrierShaderImageAccess);
    record->lastWriteSerial = m_State.serialCounter + 1;
    ForgetBoundTextureID(texture);
    void* const* slots = m_Dispatch.slots;
    // Mip level 0 is bound as layered, so the shader can reach every layer of an array, cube or 3D
    // texture.
    NUVRA_GL(BindImageTexture)(static_cast<GLuint>(unit), record->glName, 0, GL_TRUE, 0, GL_READ_WRITE,
                               m_Dispatch.GetTables().RenderTextureFormat(format));
}

// Binds a buffer as shader storage together with its append/consume counter, if it has one. The
// callers differ in the flags: draws zero the counter, while SetComputeResources leaves it alone,
// so a count built up by one dispatch carries on into the next. An id without a buffer changes
// nothing, and the previous binding stays in place.
void GfxDeviceGLES::BindComputeBuffer(ComputeBufferID id, int binding, int counterSlot, int counterOffset,
                                      bool resetCounter, bool recordUse, bool markWritten)
{
    ComputeBufferGLES* record = FindComputeBuffer(id);
    if (record == nullptr || record->buffer == nullptr)
        return;
    DataBufferGLES& buffer = *record->buffer;
    m_Dispatch.BindShaderStorageBufferBase(binding, buffer.GetGLName());
    if (recordUse)
        buffer.RecordUse();
    if (record->lastWriteSerial > m_State.lastBarrierSerials[kBarrierShaderStorage])
        m_State.pendingBarriers |= GLMemoryBarrierBit(kBarrierShaderStorage);
    // Indirect arguments are fetched by GL itself and not by a shader, so the shader storage
    // barrier alone would not cover them.
    if ((record->flags & kComputeBufferIndirectArguments) != 0 &&
        record->lastWriteSerial > m_State.lastBarrierSerials[kBarrierCommand])
        m_State.pendingBarriers |= GLMemoryBarrierBit(kBarrierCommand);
    if (markWritten)
    {
        // From here on the buffer counts as written by the coming work, even if the shader ends up
        // storing nothing.
        record->lastWriteSerial = m_State.serialCounter + 1;
        buffer.MarkWritten();
    }
    // Slots name the device's eight counter buffers; others have no counter.
    if (counterSlot < 0 || counterSlot >= kCounterSlotCount)
        return;
    // Kept for CopyComputeBufferCount, which finds the counter through the slot and offset of the
    // last binding that had a valid slot.
    record->counterSlot = counterSlot;
    record->counterOffset = counterOffset;
    DataBufferGLES*& counters = m_CounterBuffers[counterSlot];
    // A counter buffer is made on the first use of its slot. Compute buffers that name the same
    // slot share it and are told apart by their offsets.
    if (counters == nullptr)
    {
        counters = DataBufferPoolGLES::Get().Acquire(kCounterBufferBytes, kCounterBufferUsage);
        counters->EnsureSize(kCounterBufferBytes);
        ZeroThroughMapping(*counters, 0, kCounterBufferBytes);
    }
    // Clears just the 4 bytes of this counter. In a counter buffer of 1024 bytes, 1020 is the last
    // offset accepted.
    if (resetCounter && counterOffset >= 0 && static_cast<size_t>(counterOffset) + 4 <= counters->GetSize())
        ZeroThroughMapping(*counters, static_cast<size_t>(counterOffset), 4);
    // The whole counter buffer is bound without an offset, since the shader's layout states where
    // each counter lies.
    m_Dispatch.BindAtomicCounterBufferBase(counterSlot, counters->GetGLName());
}

void GfxDeviceGLES::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    if (index < 0 || index >= kRandomWriteTargetCount)
    {
        ReportEngineMessage("Random write target index out of bounds", 0, __FILE__, __LINE__, kLogWarningWithFileLine);
        return;
    }
    // Targets stay set until ClearRandomWriteTargets. The highest index used so far bounds the
    // loops there and in BindRandomWriteTargetsForDraw.
    if (index > m_State.randomWriteHighest)
        m_State.randomWriteHighest = index;
    // An index holds a texture or a buffer, not both, so setting one clears the other.
    m_State.randomWriteTextures[index] = texture;
    m_State.randomWriteBuffers[index] = 0;
}

void GfxDeviceGLES::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    if (index < 0 || index >= kRandomWriteTargetCount)
    {
        ReportEngineMessage("Random write target index out of bounds", 0, __FILE__, __LINE__, kLogWarningWithFileLine);
        return;
    }
    if (index > m_State.randomWriteHighest)
        m_State.randomWriteHighest = index;
    // The texture entry has to be zeroed as well, because the draw loop looks at it first and
    // would pass over the buffer.
    m_State.randomWriteBuffers[index] = buffer;
    m_State.randomWriteTextures[index] = 0;
}

void GfxDeviceGLES::ClearRandomWriteTargets()
{
    for (int index = 0; index <= m_State.randomWriteHighest; ++index)
    {
        // At most one of the two is non-zero, so clearing that one is enough.
        if (m_State.randomWriteTextures[index] != 0)
            m_State.randomWriteTextures[index] = 0;
        else
            m_State.randomWriteBuffers[index] = 0;
    }
    // With -1 the loops over the targets run zero times.
    m_State.randomWriteHighest = -1;
}

void GfxDeviceGLES::BindRandomWriteTargetsForDraw()
{
    // Gaps below the highest index are visited too: with only target 3 set, indices 0 to 2 carry
    // texture 0 and buffer 0, and BindComputeBuffer returns at once for id 0.
    for (int index = 0; index <= m_State.randomWriteHighest; ++index)
    {
        if (m_State.randomWriteTextures[index] != 0)
        {
            BindRandomWriteTexture(m_State.randomWriteTextures[index], index);
            continue;
        }
        // The current program's parameters tell whether the buffer at this binding has a counter:
        // valueA is the slot and valueB the byte offset. Without an entry the slot is -1, which
        // binds the storage alone.
        const GpuProgramParameters::BufferParameter* entry = BufferParameterOfBinding(m_State.currentParameters, index);
        BindComputeBuffer(m_State.randomWriteBuffers[index], index, entry != nullptr ? entry->valueA : -1,
                          entry != nullptr ? entry->valueB : 0, true, false, true);
    }
}

// ---- Compute buffers ----

ComputeBufferGLES* GfxDeviceGLES::FindComputeBuffer(ComputeBufferID id)
{
    // Id 0 means no buffer. An unknown id gives null as well, and the callers treat both as
    // nothing to do.
    if (id == 0)
        return nullptr;
    const auto found = m_ComputeBuffers.find(id);
    return found != m_ComputeBuffers.end() ? found->second : nullptr;
}

void GfxDeviceGLES::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags)
{
    if (!GetGraphicsCaps().supportsComputeShaders)
        return;
    // Sizes come from scripts: the buffer's byte size must fit 32 bits.
    if (stride != 0 && count > UINT32_MAX / stride)
    {
        // With a stride of 16, 268435455 elements pass, while 268435456 would make exactly 4 GB
        // and end up here. Dividing keeps the test itself from overflowing.
        ReportEngineMessage(Format("ComputeBuffer: %zu elements of stride %zu do not fit in 4 GB; no buffer is "
                                   "created.",
                                   count, stride)
                                .c_str(),
                            0, __FILE__, __LINE__, kLogError);
        return;
    }
    // An id that already names a buffer gets the new one; the old one goes back to the pool.
    DestroyComputeBuffer(id);
    const size_t size = count * stride;
    DataBufferGLES* buffer = DataBufferPoolGLES::Get().Acquire(size, kComputeBufferUsage);
    buffer->EnsureSize(size);
    // A pooled buffer may still hold the bytes of its last user, so it is cleared before a shader
    // can read it.
    ZeroThroughMapping(*buffer, 0, size);
    auto* record = new ComputeBufferGLES();
    record->buffer = buffer;
    record->elementCount = static_cast<int64_t>(count);
    record->stride = static_cast<int64_t>(stride);
    record->flags = flags;
    // The map owns the record, and the record holds its pooled buffer until DestroyComputeBuffer
    // or ReleaseComputeResources gives it back.
    m_ComputeBuffers[id] = record;
}

void GfxDeviceGLES::DestroyComputeBuffer(ComputeBufferID id)
{
    // An unknown id is no error, which lets CreateComputeBuffer call this without checking first.
    const auto found = m_ComputeBuffers.find(id);
    if (found == m_ComputeBuffers.end())
        return;
    if (found->second->buffer != nullptr)
        found->second->buffer->Release();
    delete found->second;
    m_ComputeBuffers.erase(found);
}

void GfxDeviceGLES::SetComputeBufferData(ComputeBufferID id, const void* data, size_t size)
{
    ComputeBufferGLES* record = FindComputeBuffer(id);
    if (record == nullptr || data == nullptr)
        return;
    // Never more than the buffer holds, whatever the caller asks.
    const size_t capacity = record->ByteSize();
    // With a capacity of 1024 bytes, a request for 1500 uploads 1024.
    const size_t bytes = size < capacity ? size : capacity;
    DataBufferGLES*& buffer = record->buffer;
    // Writing into a buffer that the GPU still uses could stall, so the record switches to another
    // one. The id stays the same but the GL name may change, so the buffer has to be bound again
    // before the next use.
    if (buffer == nullptr || buffer->IsBusy() || buffer->GetSize() < capacity)
    {
        if (buffer != nullptr)
            buffer->Release();
        buffer = DataBufferPoolGLES::Get().Acquire(capacity, kComputeBufferUsage);
        buffer->EnsureSize(capacity);
    }
    else
    {
        // Only a buffer that is kept can have earlier shader writes behind it; they must be
        // ordered before the upload, or they could land on top of it.
        BarrierIfWritten(record->lastWriteSerial, kBarrierBufferUpdate);
    }
    if (bytes != 0)
        buffer->Upload(0, bytes, data);
    // Read after BarrierIfWritten, which may have moved the counter. If that call recorded 6, the
    // counter is now 7, so the upload is stamped 7 and counts as newer than the barrier.
    record->lastWriteSerial = m_State.serialCounter;
    if (m_State.lastBarrierSerials[kBarrierBufferUpdate] < record->lastWriteSerial)
        m_State.pendingBarriers |= GLMemoryBarrierBit(kBarrierBufferUpdate);
}

void GfxDeviceGLES::GetComputeBufferData(ComputeBufferID id, void* destination, size_t size)
{
    ComputeBufferGLES* record = FindComputeBuffer(id);
    if (record == nullptr || record->buffer == nullptr || destination == nullptr)
        return;
    // Shader writes are guaranteed to show up in a mapping only after this barrier, so it has to
    // precede Map.
    BarrierIfWritten(record->lastWriteSerial, kBarrierBufferUpdate);
    size_t bytes = size < record->ByteSize() ? size : record->ByteSize();
    if (bytes > record->buffer->GetSize())
        bytes = record->buffer->GetSize();
    if (bytes == 0)
        return;
    if (const void* mapped = record->buffer->Map(0, bytes, GL_MAP_READ_BIT))
        std::memcpy(destination, mapped, bytes);
    record->buffer->Unmap();
}

void GfxDeviceGLES::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset)
{
    ComputeBufferGLES* from = FindComputeBuffer(source);
    ComputeBufferGLES* to = FindComputeBuffer(destination);
    if (from == nullptr || to == nullptr || from->counterSlot < 0 || to->buffer == nullptr)
        return;
    // Counter buffers carry no write serial, so the source buffer's serial stands in: the work
    // that appended to it also moved its counter. Those writes, and earlier ones to the
    // destination, have to be ordered before the copy.
    BarrierIfWritten(from->lastWriteSerial, kBarrierBufferUpdate);
    BarrierIfWritten(from->lastWriteSerial, kBarrierAtomicCounter);
    BarrierIfWritten(to->lastWriteSerial, kBarrierBufferUpdate);
    DataBufferGLES* counters = m_CounterBuffers[from->counterSlot];
    if (counters == nullptr)
        return;
    // The 4 bytes must lie inside both buffers.
    if (from->counterOffset < 0 || static_cast<size_t>(from->counterOffset) + 4 > counters->GetSize() ||
        static_cast<size_t>(offset) + 4 > to->ByteSize())
        return;
    to->buffer->CopyFrom(*counters, static_cast<size_t>(from->counterOffset), offset, 4);
}

void GfxDeviceGLES::ReleaseComputeResources()
{
    // Buffers and records are given up first; clearing the map then only drops pointers that are
    // no longer valid.
    for (auto& entry : m_ComputeBuffers)
    {
        if (entry.second->buffer != nullptr)
            entry.second->buffer->Release();
        delete entry.second;
    }
    m_ComputeBuffers.clear();
    for (DataBufferGLES*& counters : m_CounterBuffers)
    {
        if (counters != nullptr)
            counters->Release();
        // A null slot makes BindComputeBuffer create and zero a new counter buffer if the slot is
        // used again.
        counters = nullptr;
    }
}

// ---- Constant buffers ----

void GfxDeviceGLES::CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeConstantBuffer** outBuffers)
{
    if (outBuffers == nullptr)
        return;
    const bool compute = GetGraphicsCaps().supportsComputeShaders;
    // Each of the count entries is written, with null when compute is unsupported or no sizes are
    // given, so the caller's array is not left uninitialised.
    for (int i = 0; i < count; ++i)
        outBuffers[i] = compute && sizes != nullptr
                            ? AsConstantBuffer(DataBufferPoolGLES::Get().Acquire(sizes[i], kConstantBufferUsage))
                            : nullptr;
}

void GfxDeviceGLES::DestroyComputeConstantBuffers(int count, ComputeConstantBuffer** buffers)
{
    if (buffers == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        if (buffers[i] != nullptr)
            AsDataBuffer(buffers[i])->Release();
        // With the entry nulled, a second call on the same array releases nothing twice.
        buffers[i] = nullptr;
    }
}

// Uploads the buffers marked dirty and binds those with a valid binding, changed or not. With
// sizes 64 and 32, offsets 0 and 64 and dirtyMask 2, the second buffer receives 32 bytes from data
// + 64 and the first is bound as it is. An entry with a negative binding or a null buffer is
// skipped entirely.
void GfxDeviceGLES::SetComputeConstantBuffers(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                              const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                              const int* bindings)
{
    if (buffers == nullptr || sizes == nullptr || offsets == nullptr || bindings == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        if (bindings[i] < 0 || buffers[i] == nullptr)
            continue;
        // Shifting a 32-bit value by 32 or more is undefined, hence the index test. Entries from
        // index 32 on are bound but not uploaded.
        const bool dirty = i < 32 && (dirtyMask & (1u << i)) != 0;
        if (dirty && data != nullptr)
        {
            DataBufferGLES* buffer = AsDataBuffer(buffers[i]);
            // Work in flight may still read the old constants, so a busy buffer is exchanged. The
            // new handle goes back into the caller's array, which must be used from then on
            // because the old one has been released.
            if (buffer->IsBusy())
            {
                buffer->Release();
                buffer = DataBufferPoolGLES::Get().Acquire(sizes[i], kConstantBufferUsage);
                buffers[i] = AsConstantBuffer(buffer);
            }
            buffer->EnsureSize(sizes[i]);
            buffer->Upload(0, sizes[i], data + offsets[i]);
        }
        m_Dispatch.BindUniformBufferBase(bindings[i], AsDataBuffer(buffers[i])->GetGLName());
    }
}

// ---- Programs ----

ComputeProgram* GfxDeviceGLES::CreateComputeProgram(const uint8_t* source, size_t size)
{
    if (!GetGraphicsCaps().supportsComputeShaders || source == nullptr)
        return nullptr;
    // The source comes with a length and need not end in a zero byte; the string supplies the
    // terminator.
    const std::string text(reinterpret_cast<const char*>(source), size);
    uint32_t shader = m_Dispatch.CreateShader(kGLStageCompute, text.c_str());
    if (!m_Dispatch.CheckShader(shader))
        return nullptr;
    uint32_t program = m_Dispatch.CreateComputeProgram(shader);
    // The program keeps the shader it links; the shader object itself is not needed any more.
    m_Dispatch.DeleteShader(shader);
    // A failed link is logged but still yields an object, so a non-null result does not prove that
    // the program can run. The methods that use it test its name with IsNoProgram.
    if (!m_Dispatch.CheckProgram(program))
        ReportEngineMessage("ERROR: Unable to link compute shader!", 0, __FILE__, __LINE__, kLogError);
    return new ComputeProgram{program};
}

// The pointer is taken by reference and nulled, so a second call with it does nothing.
void GfxDeviceGLES::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    m_Dispatch.DeleteProgram(program->nativeProgram);
    delete program;
    program = nullptr;
}

// Reads what the linked program uses into the kernel's tables. Without update the tables are built
// from scratch. With it, existing entries are matched by name and get new binding numbers while
// their other fields survive, and textures the program lacks are removed. Constant buffers are
// rebuilt either way, and kernelValues is appended to without being cleared, so its starting
// content is up to the caller.
void GfxDeviceGLES::ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelDescription& kernel,
                                                   ComputeConstantBufferList& shaderConstantBuffers,
                                                   ComputeValueList& kernelValues, bool update)
{
    if (program == nullptr || IsNoProgram(program->nativeProgram))
        return;
    kernel.constantBuffers.clear();
    if (!update)
    {
        kernel.textures.clear();
        kernel.samplers.clear();
        kernel.buffers.clear();
        kernel.images.clear();
    }
    m_State.UseProgram(program->nativeProgram, false, 0);
    GpuProgramParameters params;
    std::vector<GlslGpuProgramGLES::ImageBinding> images;
    GlslGpuProgramGLES::DiscoverUniforms(program->nativeProgram, params, nullptr, images);

    for (const GpuProgramParameters::ValueParameter& value : params.GetValueParameters())
    {
        // Array uniforms also list their base name without components; their elements follow.
        if (value.columns == 0)
            continue;
        kernelValues.entries.push_back(ToComputeValue(value));
    }

    const auto& blocks = params.GetConstantBuffers();
    // A block's position in this list is its binding point.
    for (size_t binding = 0; binding < blocks.size(); ++binding)
    {
        const GpuProgramParameters::ConstantBuffer& block = blocks[binding];
        ComputeShaderConstantBuffer* shared = nullptr;
        // Blocks are shared by name through shaderConstantBuffers: the first kernel that mentions
        // one adds it, and later kernels find that entry.
        for (ComputeShaderConstantBuffer& entry : shaderConstantBuffers.entries)
        {
            if (entry.nameID == block.nameID)
            {
                shared = &entry;
                break;
            }
        }
        if (shared == nullptr)
        {
            shaderConstantBuffers.entries.push_back(ComputeShaderConstantBuffer{block.nameID, block.size, {}});
            // Taken after push_back, which may move the entries. The pointer is used only until
            // the end of this round, before another push could invalidate it.
            shared = &shaderConstantBuffers.entries.back();
        }
        // Values are filled in once, so a second kernel with the same block does not double the
        // list.
        if (shared->values.empty())
        {
            for (const GpuProgramParameters::ValueParameter& value : block.values)
                shared->values.push_back(ToComputeValue(value));
        }
        kernel.constantBuffers.push_back(ComputeConstantBufferBinding{block.nameID, -1, static_cast<int32_t>(binding)});
    }

    for (const GpuProgramParameters::BufferParameter& buffer : params.GetBufferParameters())
    {
        if (buffer.nameID == -1)
            continue;
        if (!update)
        {
            kernel.buffers.push_back(ComputeBufferBinding{buffer.nameID, -1, buffer.index, buffer.valueA, buffer.valueB});
            continue;
        }
        auto rebind = [&buffer](std::vector<ComputeBufferBinding>& list) {
            for (ComputeBufferBinding& entry : list)
            {
                if (entry.nameID != buffer.nameID)
                    continue;
                entry.binding = buffer.index;
                // A negative slot means that reflection found no counter, and the entry then keeps
                // the one it had.
                if (buffer.valueA >= 0)
                {
                    entry.counterSlot = buffer.valueA;
                    entry.counterOffset = buffer.valueB;
                }
                return true;
            }
            return false;
        };
        // A buffer that is missing from kernel.buffers may be listed among kernel.images, so that
        // list is searched second.
        if (!rebind(kernel.buffers))
            rebind(kernel.images);
    }

    const std::vector<GpuProgramParameters::TextureParameter>& samplers = params.GetTextureParameters();
    if (update)
    {
        // Goes from the back, so erasing entry i does not shift the ones still to be visited.
        for (size_t i = kernel.textures.size(); i-- > 0;)
        {
            const GpuProgramParameters::TextureParameter* match = nullptr;
            for (const GpuProgramParameters::TextureParameter& sampler : samplers)
            {
                if (sampler.nameID == kernel.textures[i].nameID)
                {
                    match = &sampler;
                    break;
                }
            }
            if (match != nullptr)
            {
                // The low 16 bits hold the unit and the high ones are preserved: 0x00020005 with a
                // new index of 7 becomes 0x00020007.
                kernel.textures[i].bindingWord =
                    (kernel.textures[i].bindingWord & 0xFFFF0000u) | (static_cast<uint32_t>(match->index) & 0xFFFFu);
                // Samplers run parallel to textures but the list may be shorter, so the index is
                // tested before use.
                if (i < kernel.samplers.size())
                    kernel.samplers[i].unit = match->index;
                continue;
            }
            // The program does not use this texture. Its sampler has to go with it, or the
            // samplers behind it would pair with the wrong textures.
            kernel.textures.erase(kernel.textures.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < kernel.samplers.size())
                kernel.samplers.erase(kernel.samplers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    else
    {
        for (const GpuProgramParameters::TextureParameter& sampler : samplers)
        {
            kernel.textures.push_back(ComputeTextureBinding{sampler.nameID, -1, static_cast<uint32_t>(sampler.index)});
            // One sampler is added per texture and in the same order, which is the pairing the
            // update branch relies on.
            kernel.samplers.push_back(ComputeSamplerBinding{kSamplerKindOwnParameters, 0});
        }
    }

    for (const GlslGpuProgramGLES::ImageBinding& image : images)
    {
        if (!update)
        {
            kernel.images.push_back(ComputeBufferBinding{image.nameID, -1, image.unit, -1, 0});
            continue;
        }
        // Entries whose names are not among the program's images keep their binding.
        for (ComputeBufferBinding& entry : kernel.images)
        {
            if (entry.nameID == image.nameID)
            {
                entry.binding = image.unit;
                break;
            }
        }
    }
}

void GfxDeviceGLES::SetComputeUniform(ComputeProgram* program, const ComputeValueParameter& parameter,
                                      size_t byteCount, const void* data)
{
    if (program == nullptr || data == nullptr)
        return;
    // Counts 4-byte elements, in 64 bits so that the product of the first two factors cannot
    // overflow. An array of 3 four-component vectors expects 4 * 1 * 3 = 12: 64 bytes give 16 and
    // a warning, 40 bytes give 10 and the call stops with an error.
    const int64_t expected = static_cast<int64_t>(parameter.columns) * parameter.rows * parameter.arraySize;
    const int64_t given = static_cast<int64_t>(byteCount / 4);
    // Excess data does not stop the call, because the setters take their count from the parameter
    // and read no further than that.
    if (given > expected)
    {
        ReportEngineMessage(Format("ComputeShader: Trying to set uniform with %i elements whereas only %i were "
                                   "expected. The excess data is being discarded.",
                                   static_cast<int>(given), static_cast<int>(expected))
                                .c_str(),
                            0, __FILE__, __LINE__, kLogWarningWithFileLine);
    }
    else if (given < expected)
    {
        ReportEngineMessage(Format("ComputeShader: Trying to set uniform with %i elements whereas %i were expected. "
                                   "Could not set uniform.",
                                   static_cast<int>(given), static_cast<int>(expected))
                                .c_str(),
                            0, __FILE__, __LINE__, kLogError);
        return;
    }
    const int columns = parameter.columns;
    const int rows = parameter.rows;
    // Once these ranges hold, the default cases below stand for exactly one shape: 4 columns for
    // vectors, and 4 rows by 3 columns for matrices.
    if (columns < 1 || columns > 4 || rows < 1 || rows > 4 || parameter.arraySize < 1 ||
        IsNoProgram(program->nativeProgram))
        return;
    // The ProgramUniform setters take the program by name, so it need not be current and the
    // program in use stays as it is.
    void* const* slots = m_Dispatch.slots;
    const GLuint name = program->nativeProgram;
    const GLint location = parameter.location;
    const GLsizei count = parameter.arraySize;
    if (parameter.baseType == 0)
    {
        const auto* floats = static_cast<const GLfloat*>(data);
        if (rows == 1)
        {
            switch (columns)
            {
            case 1: NUVRA_GL(ProgramUniform1fv)(name, location, count, floats); break;
            case 2: NUVRA_GL(ProgramUniform2fv)(name, location, count, floats); break;
            case 3: NUVRA_GL(ProgramUniform3fv)(name, location, count, floats); break;
            default: NUVRA_GL(ProgramUniform4fv)(name, location, count, floats); break;
            }
            return;
        }
        // GL has no matrix setter with a dimension of 1, so a single column of several rows is not
        // set.
        if (columns == 1)
            return;
        // Rows and columns, each from 2 to 4 here, form a two-digit key: 3 rows and 4 columns give
        // 34 and pick the Matrix3x4 setter. Of the nine combinations only 43 is left to the
        // default.
        switch (rows * 10 + columns)
        {
        case 22: NUVRA_GL(ProgramUniformMatrix2fv)(name, location, count, GL_FALSE, floats); break;
        case 33: NUVRA_GL(ProgramUniformMatrix3fv)(name, location, count, GL_FALSE, floats); break;
        case 44: NUVRA_GL(ProgramUniformMatrix4fv)(name, location, count, GL_FALSE, floats); break;
        case 23: NUVRA_GL(ProgramUniformMatrix2x3fv)(name, location, count, GL_FALSE, floats); break;
        case 32: NUVRA_GL(ProgramUniformMatrix3x2fv)(name, location, count, GL_FALSE, floats); break;
        case 24: NUVRA_GL(ProgramUniformMatrix2x4fv)(name, location, count, GL_FALSE, floats); break;
        case 42: NUVRA_GL(ProgramUniformMatrix4x2fv)(name, location, count, GL_FALSE, floats); break;
        case 34: NUVRA_GL(ProgramUniformMatrix3x4fv)(name, location, count, GL_FALSE, floats); break;
        default: NUVRA_GL(ProgramUniformMatrix4x3fv)(name, location, count, GL_FALSE, floats); break;
        }
        return;
    }
    if (parameter.baseType == 1)
    {
        const auto* ints = static_cast<const GLint*>(data);
        switch (columns)
        {
        case 1: NUVRA_GL(ProgramUniform1iv)(name, location, count, ints); break;
        case 2: NUVRA_GL(ProgramUniform2iv)(name, location, count, ints); break;
        case 3: NUVRA_GL(ProgramUniform3iv)(name, location, count, ints); break;
        default: NUVRA_GL(ProgramUniform4iv)(name, location, count, ints); break;
        }
        return;
    }
    // GL accepts the unsigned setters for boolean uniforms too and takes any non-zero value as
    // true.
    const auto* uints = static_cast<const GLuint*>(data);
    switch (columns)
    {
    case 1: NUVRA_GL(ProgramUniform1uiv)(name, location, count, uints); break;
    case 2: NUVRA_GL(ProgramUniform2uiv)(name, location, count, uints); break;
    case 3: NUVRA_GL(ProgramUniform3uiv)(name, location, count, uints); break;
    default: NUVRA_GL(ProgramUniform4uiv)(name, location, count, uints); break;
    }
}

// ---- Dispatch ----

void GfxDeviceGLES::SetComputeResources(const ComputeResourceTables& resources)
{
    // A missing required table turns its count into 0, so the loops need not test for it.
    // Dimensions, sampler kinds, counter offsets and the random-write counter slots are optional
    // and have fallbacks.
    const int textureCount = resources.textures != nullptr && resources.textureUnits != nullptr ? resources.textureCount : 0;
    const int bufferCount = resources.buffers != nullptr && resources.bufferBindings != nullptr &&
                                    resources.bufferCounterSlots != nullptr
                                ? resources.bufferCount
                                : 0;
    const int randomWriteCount = resources.randomWriteTextures != nullptr && resources.randomWriteBuffers != nullptr &&
                                         resources.randomWriteBindings != nullptr
                                     ? resources.randomWriteCount
                                     : 0;
    for (int i = 0; i < textureCount; ++i)
    {
        const TextureID texture = resources.textures[i];
        const TextureRecordGLES* record = texture != 0 ? FindTextureRecordGLES(texture) : nullptr;
        if (record == nullptr)
            continue;
        // This only queues the barrier; DispatchComputeProgram sends it, so the resources have to
        // be set before the dispatch.
        if (record->lastWriteSerial > m_State.lastBarrierSerials[kBarrierTextureFetch])
            m_State.pendingBarriers |= GLMemoryBarrierBit(kBarrierTextureFetch);
        const int dimension = resources.textureDimensions != nullptr ? resources.textureDimensions[i] : record->dimension;
        const int samplerKind = resources.samplerKinds != nullptr ? resources.samplerKinds[i] : kSamplerKindOwnParameters;
        BindTextureUnit(record->glName, dimension, resources.textureUnits[i], samplerKind);
    }
    for (int i = 0; i < bufferCount; ++i)
    {
        const int32_t offset = resources.bufferCounterOffsets != nullptr ? resources.bufferCounterOffsets[i] : 0;
        // Bound for reading: the counter is not reset and the write serial stays as it was.
        BindComputeBuffer(resources.buffers[i], resources.bufferBindings[i], resources.bufferCounterSlots[i], offset,
                          false, true, false);
    }
    // Runs after the read loops, so those compare against the serials of earlier work. In the
    // other order, a resource in both lists would already bear this dispatch's own stamp and queue
    // a barrier for a write that has not happened.
    for (int i = 0; i < randomWriteCount; ++i)
    {
        const uint32_t binding = resources.randomWriteBindings[i];
        // The top bit marks a texture: 0x80000003 means image unit 3, while a plain 3 means a
        // buffer at binding 3.
        if ((binding & 0x80000000u) != 0)
        {
            BindRandomWriteTexture(resources.randomWriteTextures[i], static_cast<int>(binding & 0x7FFFFFFFu));
            continue;
        }
        const int32_t slot = resources.randomWriteCounterSlots != nullptr ? resources.randomWriteCounterSlots[i] : -1;
        const int32_t offset =
            resources.randomWriteCounterOffsets != nullptr ? resources.randomWriteCounterOffsets[i] : 0;
        // Stamps the buffer as written but leaves its counter alone, so appends continue from the
        // previous count.
        BindComputeBuffer(resources.randomWriteBuffers[i], static_cast<int>(binding), slot, offset, false, false,
                          true);
    }
}

void GfxDeviceGLES::DispatchComputeProgram(ComputeProgram* program, int groupsX, int groupsY, int groupsZ)
{
    if (program == nullptr || IsNoProgram(program->nativeProgram))
        return;
    m_State.UseProgram(program->nativeProgram, false, 0);
    // Has to be set before the next call, which would otherwise filter the pending bits with
    // whatever mask was there before.
    m_State.barrierMask = kBarrierMaskDispatch;
    // A memory barrier orders earlier writes against later commands, so it must go out before the
    // dispatch that reads them.
    IssuePendingBarriers();
    void* const* slots = m_Dispatch.slots;
    NUVRA_GL(DispatchCompute)(static_cast<GLuint>(groupsX), static_cast<GLuint>(groupsY),
                              static_cast<GLuint>(groupsZ));
}
