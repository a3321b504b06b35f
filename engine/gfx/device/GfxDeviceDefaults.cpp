// The base behaviour of every `GfxDevice` operation, the shared helpers and `GfxThreadableDevice`.
#include "engine/gfx/device/GfxDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Utilities/Clock.h"
#include "engine/core/Utilities/ThreadSharedObject.h"
#include "engine/gfx/device/AsyncCommandQueue.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/ImmediateModeData.h"
#include "engine/gfx/device/NativePluginRecord.h"
#include "engine/gfx/device/TextureIdMap.h"
#include "engine/gfx/vr/IVRDevice.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// The first texture id handed out is 11, the first compute buffer id 1.
std::atomic<int32_t> g_TextureIDCounter{10};
std::atomic<int32_t> g_ComputeBufferIDCounter{0};

// An empty list is a head linked to itself, so adding and removing elements needs no null checks
// at the ends. The head is built in raw labelled memory, so the destructor has to destroy and free
// it in two steps.
ListElement* NewBufferListHead()
{
    void* memory = AllocateMemory(sizeof(ListElement), alignof(ListElement), kMemGfxDevice);
    ListElement* head = new (memory) ListElement();
    head->next = head;
    head->prev = head;
    return head;
}

void RegisterInList(ListElement* head, ListElement* element)
{
    // Linking the head into its own ring would corrupt it, so it is refused along with null.
    if (element == nullptr || element == head)
        return;
    head->InsertAfter(element);
}
} // namespace

BuiltinShaderValues::BuiltinShaderValues()
{
    // The built-in matrices start as all zeros, not as identity, until something sets them.
    std::memset(vectors, 0, sizeof(vectors));
    std::memset(matrices, 0, sizeof(matrices));
    // The eight vertex-light positions.
    for (int i = 8; i <= 15; ++i)
        vectors[i][0] = 1.0f;
    for (BuiltinTextureSlot& slot : textures)
        slot = BuiltinTextureSlot{0, 5, 0, 0, -1, {1.0f, 1.0f, 1.0f, 1.0f}, 0, -1};
}

GfxDevice::GfxDevice()
{
    // Each stage starts at the shared unbound table rather than at null, and
    // SetBuiltinMatrixBindings keeps it so. Readers can follow the pointer without a test.
    for (const BuiltinMatrixBinding*& bindings : m_StageMatrixBindings)
        bindings = m_UnboundMatrixBindings;
    m_IndexBuffers = NewBufferListHead();
    m_VertexBuffers = NewBufferListHead();
    m_AsyncFences = new VersionedIdPool(kMemGfxDevice);
    m_AsyncQueue = new AsyncCommandQueue();
}

GfxDevice::~GfxDevice()
{
    // Asynchronous work has to finish before the queue and the fence pool it uses are deleted
    // below.
    WaitOnAllAsync();
    DeleteDynamicVBO();
    delete m_AsyncQueue;
    delete m_AsyncFences;
    // A device whose concrete destructor did not release it (a test device) still frees it.
    delete m_ImmediateData;
    // Only the list head goes away here. Buffers still linked to it are not deleted.
    m_IndexBuffers->~ListElement();
    FreeMemory(m_IndexBuffers, kMemGfxDevice);
    m_VertexBuffers->~ListElement();
    FreeMemory(m_VertexBuffers, kMemGfxDevice);
}

// Puts back the defaults of the state this class remembers: normal winding, no forced cull mode
// and a fresh current vertex if immediate-mode data exists.
void GfxDevice::InvalidateState()
{
    m_InvertWinding = false;
    m_ForcedCullMode = -1;
    if (m_ImmediateData != nullptr)
        m_ImmediateData->ResetCurrentVertex();
}

// Plugin code can change graphics state behind the device's back, so the remembered state is
// dropped both before and after it runs.
void GfxDevice::BeginPluginRendering()
{
    InvalidateState();
}

void GfxDevice::EndPluginRendering()
{
    InvalidateState();
}

int GfxDevice::GetGLLevel() const
{
    return 0;
}

void GfxDevice::SetDeviceHint(int hint)
{
    m_DeviceHint = hint;
}

// The projection entries are negated in place, so the early return matters: repeating the same
// value would otherwise flip them back while the flag stayed set. Turning it on and then off
// restores the original numbers.
void GfxDevice::SetInvertProjectionMatrix(bool enable)
{
    if (enable == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = enable;
    m_BuiltinValues.vectors[kBuiltinVectorProjectionParams][0] = enable ? -1.0f : 1.0f;
    float* projection = m_BuiltinValues.matrices[kBuiltinMatrixProjection];
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::BlendBarrier() {}

void GfxDevice::SetStencilRefBits(int bits)
{
    m_StencilRefBits = bits;
}

// Bit 4 of the transform type asks for flipped front faces: type 5 flips them, type 3 does not.
void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType)
{
    SetWorldMatrix(matrix);
    SetFrontFaceFlip((transformType & 4) != 0);
}

// Changes a projection in place, with elements stored column by column. The depth row becomes half
// of itself plus half of the w row, so depth -1 with w 1 gives 0 and depth 1 gives 1. With
// keepClipSpace the matrix is left alone, even when invertY is set.
void GfxDevice::CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool keepClipSpace, bool invertY) const
{
    if (keepClipSpace)
        return;
    if (invertY)
    {
        // Elements 1, 5, 9 and 13 form the y row, so negating them turns the image upside down.
        for (int i = 1; i <= 13; i += 4)
            matrix[i] = -matrix[i];
    }
    // Clip depth -1..1 becomes 0..1.
    for (int i = 2; i <= 14; i += 4)
        matrix[i] = 0.5f * matrix[i] + 0.5f * matrix[i + 1];
}

// Stores the fade and the same value rounded down to sixteenths. 0.53 gives floor(8.48) = 8 and so
// 0.5. A fade of 1 would give 16 steps and is held at 15/16 = 0.9375. Negative fades are not
// clamped.
void GfxDevice::SetLODFade(float fade)
{
    const float steps = std::floor(16.0f * fade);
    const float quantized = steps > 15.0f ? 0.9375f : steps / 16.0f;
    float* vector = m_BuiltinValues.vectors[kBuiltinVectorLODFade];
    vector[0] = fade;
    vector[1] = quantized;
    vector[2] = 0.0f;
    vector[3] = 0.0f;
}

GpuProgram* GfxDevice::CreateGpuProgram(std::string_view source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromSnippet(source, output);
}

void GfxDevice::DestroyGpuProgram(const GpuProgram* program)
{
    delete program;
}

void GfxDevice::RegisterConstantBuffer(int, int) {}
// The base device has no buffers: its create and write calls return null and its updates do
// nothing. Callers have to accept null, as GetDefaultVertexStream does.
IndexBuffer* GfxDevice::CreateIndexBuffer()
{
    return nullptr;
}
void GfxDevice::UpdateIndexBuffer(IndexBuffer*, int, int, size_t, const void*, uint32_t) {}
void* GfxDevice::BeginIndexBufferWrite(IndexBuffer*, size_t, size_t)
{
    return nullptr;
}
void GfxDevice::EndIndexBufferWrite(IndexBuffer*, size_t) {}
void GfxDevice::DeleteIndexBuffer(IndexBuffer*) {}
VertexBuffer* GfxDevice::CreateVertexBuffer()
{
    return nullptr;
}
void GfxDevice::UpdateVertexBuffer(VertexBuffer*, int, int, size_t, const void*, uint32_t) {}
void* GfxDevice::BeginVertexBufferWrite(VertexBuffer*, size_t, size_t)
{
    return nullptr;
}
void GfxDevice::EndVertexBufferWrite(VertexBuffer*, size_t) {}
void GfxDevice::DeleteVertexBuffer(VertexBuffer*) {}
VertexDeclaration* GfxDevice::GetVertexDeclaration(const VertexChannelsLayout&)
{
    return nullptr;
}
void GfxDevice::DrawBuffers(IndexBuffer*, const VertexStreamSource*, int, const DrawBuffersRange*, int,
                            VertexDeclaration*, const ChannelMap&)
{
}


void GfxDevice::AddStaticBatchStats(int primitives, int vertices, int submeshes)
{
    m_Stats.AddStaticBatch(primitives, vertices, submeshes);
}


void GfxDevice::AddDynamicBatchStats(int primitives, int vertices, int batchedDraws)
{
    m_Stats.AddDynamicBatch(primitives, vertices, batchedDraws);
}

void GfxDevice::SetShaderProperties(const PropertyBlock&) {}

void GfxDevice::AddSetPassCall()
{
    ++m_Stats.setPassCalls;
}

// The three release helpers differ only in the memory label they pass on, so data has to go
// through the one that matches its kind. Null is ignored.
void GfxDevice::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemVertexData);
}

void GfxDevice::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemTexture);
}

void GfxDevice::ReleaseSharedData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemGfxDevice);
}

GPUSkinPoseBuffer* GfxDevice::CreateGPUSkinPoseBuffer()
{
    return nullptr;
}
void GfxDevice::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer*) {}
void GfxDevice::UpdateSkinPoseBuffer(GPUSkinPoseBuffer*, const Matrix4x4f*, int) {}
void GfxDevice::SkinOnGPU(const GPUSkinningInputs&, VertexBuffer*) {}
void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) {}
void GfxDevice::IgnoreNextUnresolveOnCurrentRenderTarget() {}
void GfxDevice::IgnoreNextUnresolveOnRenderSurface(RenderSurfaceBase*) {}

// Reads colour target 0. With no active colour surface the size is 0, so check before dividing by
// it.
int GfxDevice::GetCurrentTargetWidth() const
{
    const RenderSurfaceBase* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->width : 0;
}

int GfxDevice::GetCurrentTargetHeight() const
{
    const RenderSurfaceBase* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->height : 0;
}

RenderSurfaceBase* GfxDevice::GetBackBufferColorSurface()
{
    return m_BackBufferColor;
}

RenderSurfaceBase* GfxDevice::GetBackBufferDepthSurface()
{
    return m_BackBufferDepth;
}

// The device keeps its own surface record and makes it an alias of the given one. Pointers handed
// out by GetBackBufferColorSurface therefore stay the same. Nothing happens if either record is
// missing.
void GfxDevice::SetBackBufferColorSurface(RenderSurfaceBase* surface)
{
    if (m_BackBufferColor != nullptr && surface != nullptr)
        AliasRenderSurface(m_BackBufferColor, surface);
}

void GfxDevice::SetBackBufferDepthSurface(RenderSurfaceBase* surface)
{
    if (m_BackBufferDepth != nullptr && surface != nullptr)
        AliasRenderSurface(m_BackBufferDepth, surface);
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    const int32_t maxSize = GetGraphicsCaps().maxTextureSize;
    return maxSize >= width && maxSize >= height;
}

// fetch_add returns the old value, so one is added to get the new id: a counter at 10 yields 11.
// The atomic step gives concurrent callers different ids, and relaxed order is enough because the
// id publishes no other data.
TextureID GfxDevice::CreateTextureID()
{
    return g_TextureIDCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The base does not take ids back, so a freed number is not handed out again by the counter.
void GfxDevice::FreeTextureID(TextureID) {}

// Registering an id a second time replaces the stored pointer in place instead of adding another
// entry.
void GfxDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int)
{
    TextureIdMap& map = TextureIdMap::Get();
    TextureIdMap::Bucket* bucket = map.Find(texture);
    if (bucket == map.End())
        map.Insert(texture, reinterpret_cast<void*>(nativeTexture));
    else
        bucket->value = reinterpret_cast<void*>(nativeTexture);
}

void GfxDevice::UnregisterNativeTexture(TextureID texture)
{
    TextureIdMap::Get().Erase(texture);
}

GfxDevice::IntPair GfxDevice::QueryTextureResult(int, int, int, int, int, int)
{
    return IntPair{1, 1};
}

void GfxDevice::UploadTextureRaw(TextureID, int, int, int, int, const void*, size_t, uint32_t) {}

void GfxDevice::PresentFrameWithRecord(const PresentRecord*)
{
    PresentFrame();
}

// Goes through GetDynamicVBO, so the buffer is created here if nothing has asked for it before.
void GfxDevice::FinishDynamicVBOFrame()
{
    GetDynamicVBO().AdvanceFrame();
}

bool GfxDevice::HandleInvalidState()
{
    return true;
}

void GfxDevice::ResetDynamicResources() {}
int GfxDevice::InsertCPUFence()
{
    return 0;
}
int GfxDevice::GetNextCPUFence()
{
    return 0;
}
void GfxDevice::WaitOnCPUFence(int) {}
void GfxDevice::AcquireThreadOwnership() {}
void GfxDevice::ReleaseThreadOwnership() {}
void GfxDevice::ReservedHook144() {}
void GfxDevice::SetActiveContext(void*) {}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetFrame();
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.timing = true;
    m_Stats.frameTimerStart = GetTimeSinceStartup();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.timing = false;
    // The elapsed time is added to what is already there, so several Begin and End pairs
    // accumulate until the statistics are reset: 4 ms and 3 ms make 7 ms.
    m_Stats.frameTime = static_cast<float>(m_Stats.frameTime + (GetTimeSinceStartup() - m_Stats.frameTimerStart));
}

// There is a single saved copy. A second save before the restore overwrites the first, so pairs
// cannot be nested.
void GfxDevice::SaveDrawStats()
{
    m_SavedStats.CopyDrawStats(m_Stats);
}

void GfxDevice::RestoreDrawStats()
{
    m_Stats.CopyDrawStats(m_SavedStats);
}

void GfxDevice::SynchronizeStats() {}

void GfxDevice::SetGlobalDepthBias(float factor, float units)
{
    m_GlobalDepthBiasFactor = factor;
    m_GlobalDepthBiasUnits = units;
}

void GfxDevice::SetTextureDebugName(TextureID, const char*) {}
void GfxDevice::SetRenderSurfaceDebugName(RenderSurfaceBase*, const char*) {}
void GfxDevice::SetVertexBufferDebugName(VertexBuffer*, const char*) {}
void GfxDevice::SetIndexBufferDebugName(IndexBuffer*, const char*) {}
void GfxDevice::SetGpuProgramDebugName(GpuProgram*, const char*) {}
void GfxDevice::FlushCommands() {}

int GfxDevice::GetDefaultRenderTextureFormat() const
{
    return 0;
}

int GfxDevice::GetDefaultHDRRenderTextureFormat() const
{
    return 2;
}

void* GfxDevice::GetNativeGfxDevice()
{
    return nullptr;
}

intptr_t GfxDevice::GetNativeTexturePointer(TextureID)
{
    return 0;
}

// The leading colons in the call pick the free function of the same name. Without them the method
// would call itself without end.
void GfxDevice::IssuePluginEvent(int eventID)
{
    ::IssuePluginEvent(eventID);
}

// The remembered state is dropped on both sides of the callback, and this happens even when the
// callback is null.
void GfxDevice::RunPluginCallback(RenderPluginCallback callback, void* userData)
{
    BeginPluginRendering();
    if (callback != nullptr)
        callback(userData);
    EndPluginRendering();
}

ComputeBufferID GfxDevice::CreateComputeBufferID()
{
    return g_ComputeBufferIDCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Ids start again from 1 after this, so call it only when no earlier compute buffer id is still in
// use, or two buffers would share a number.
void ResetComputeBufferIDCounter()
{
    g_ComputeBufferIDCounter.store(0, std::memory_order_relaxed);
}

void GfxDevice::FreeComputeBufferID(ComputeBufferID) {}
void GfxDevice::SetComputeBufferData(ComputeBufferID, const void*, size_t) {}
void GfxDevice::GetComputeBufferData(ComputeBufferID, void*, size_t) {}
void GfxDevice::CopyComputeBufferCount(ComputeBufferID, ComputeBufferID, uint32_t) {}
void GfxDevice::SetRandomWriteTargetTexture(int, TextureID) {}
void GfxDevice::SetRandomWriteTargetBuffer(int, ComputeBufferID) {}
void GfxDevice::ClearRandomWriteTargets() {}
bool GfxDevice::HasRandomWriteTargets() const
{
    return false;
}
ComputeProgram* GfxDevice::CreateComputeProgram(const uint8_t*, size_t)
{
    return nullptr;
}
// The pointer comes by reference, but this base version leaves it unchanged, so the caller's
// pointer is not cleared.
void GfxDevice::DestroyComputeProgram(ComputeProgram*&) {}
void GfxDevice::ResolveComputeProgramResources(ComputeProgram*, ComputeKernelDescription&, ComputeConstantBufferList&,
                                               ComputeValueList&, bool)
{
}
void GfxDevice::CreateComputeConstantBuffers(int, const uint32_t*, ComputeConstantBuffer**) {}
void GfxDevice::DestroyComputeConstantBuffers(int, ComputeConstantBuffer**) {}
void GfxDevice::CreateComputeBuffer(ComputeBufferID, size_t, size_t, uint32_t) {}
void GfxDevice::DestroyComputeBuffer(ComputeBufferID) {}
void GfxDevice::SetComputeUniform(ComputeProgram*, const ComputeValueParameter&, size_t, const void*) {}
void GfxDevice::SetComputeConstantBuffers(int, ComputeConstantBuffer**, uint32_t, const uint8_t*, const uint32_t*,
                                          const uint32_t*, const int*)
{
}
void GfxDevice::SetComputeResources(const ComputeResourceTables&) {}
void GfxDevice::ReservedComputeHook(ComputeProgram*) {}
void GfxDevice::DispatchComputeProgram(ComputeProgram*, int, int, int) {}
void GfxDevice::DrawNullGeometry(int, int, int) {}
void GfxDevice::DrawNullGeometryIndirect(int, ComputeBufferID, uint32_t) {}
void GfxDevice::SetStereoTarget(int) {}
// The three notifications go on to the installed VR device, when there is one.
void GfxDevice::ForwardToVRDeviceA(int value)
{
    if (IVRDevice* vr = GetIVRDevice())
        vr->NotifyA(value);
}
void GfxDevice::ForwardToVRDeviceB(int value)
{
    if (IVRDevice* vr = GetIVRDevice())
        vr->NotifyB(value);
}
void GfxDevice::ForwardToVRDeviceC(int value)
{
    if (IVRDevice* vr = GetIVRDevice())
        vr->NotifyC(value);
}

bool GfxDevice::SupportsAsyncCommands() const
{
    return true;
}

uint64_t GfxDevice::GetFrameValue(const void*) const
{
    return 0;
}

int GfxDevice::ReservedQuery195() const
{
    return 0;
}

int GfxDevice::ReservedQuery196(int) const
{
    return 0;
}

// Null means "unbind" and is stored as the shared unbound table, which keeps the stage pointer
// usable. The table itself is not copied, so it has to outlive the binding.
void GfxDevice::SetBuiltinMatrixBindings(ShaderStage stage, const BuiltinMatrixBinding* bindings)
{
    m_StageMatrixBindings[stage] = bindings != nullptr ? bindings : m_UnboundMatrixBindings;
}

// Created on first use rather than in the constructor, when the concrete device's part does not
// exist yet. CreateDynamicVBO must return an object, since the result is dereferenced without a
// test.
DynamicVBO& GfxDevice::GetDynamicVBO()
{
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = CreateDynamicVBO();
    return *m_DynamicVBO;
}

// Clearing the pointer lets the next GetDynamicVBO build a new buffer and makes a repeated call
// harmless. References taken earlier are no longer valid.
void GfxDevice::DeleteDynamicVBO()
{
    delete m_DynamicVBO;
    m_DynamicVBO = nullptr;
}

void GfxDevice::RegisterIndexBuffer(IndexBuffer* buffer)
{
    RegisterInList(m_IndexBuffers, buffer);
}

void GfxDevice::UnregisterIndexBuffer(IndexBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->RemoveFromList();
}

void GfxDevice::RegisterVertexBuffer(VertexBuffer* buffer)
{
    RegisterInList(m_VertexBuffers, buffer);
}

void GfxDevice::UnregisterVertexBuffer(VertexBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->RemoveFromList();
}

// Returns a buffer that repeats one constant 8-byte element per vertex, for meshes that lack the
// data. It is kept per stream and grows in powers of two: 100 vertices make 128 elements or 1024
// bytes, 120 reuse them, and 129 force 256 elements. The stride is set even when null is returned.
VertexBuffer* GfxDevice::GetDefaultVertexStream(int stream, int vertexCount, int& outStride)
{
    outStride = 8;
    NUVRA_FAIL_COND_V(stream != 0 && stream != 1, nullptr, "Default vertex stream must be 0 or 1");
    // Zero and negative counts are treated as one vertex, so the buffer is not empty.
    const int64_t wanted = std::max(vertexCount, 1);
    // Doubling in 64 bits cannot overflow for any int count. The size check below then allows at
    // most 2^27 elements, because 2^28 times 8 is already one more than INT32_MAX.
    int64_t elements = 1;
    while (elements < wanted)
        elements *= 2;
    // Sizes are 32-bit signed in the buffer updates.
    NUVRA_FAIL_COND_V(elements * 8 > INT32_MAX, nullptr, "Default vertex stream: too many vertices requested");

    // A reference to the slot, so a newly created buffer is stored in the device and found again
    // by the next call.
    VertexBuffer*& buffer = m_DefaultStreams[stream];
    if (buffer == nullptr)
        buffer = CreateVertexBuffer();
    if (buffer == nullptr)
        return nullptr;
    // Compares with the bytes really needed, not with the rounded size, so an existing buffer is
    // replaced only when it is too small.
    if (buffer->GetBufferSize() >= static_cast<uint64_t>(wanted) * 8)
        return buffer;

    static const uint8_t kElements[2][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
                                            {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}};
    const size_t bytes = static_cast<size_t>(elements) * 8;
    uint8_t* data = static_cast<uint8_t*>(AllocateMemory(bytes, 16, kMemGfxDevice));
    NUVRA_FAIL_COND_V(data == nullptr, nullptr, "Default vertex stream: out of memory");
    for (size_t offset = 0; offset < bytes; offset += 8)
        std::memcpy(data + offset, kElements[stream], 8);
    // The source memory is freed a few lines further on, so an implementation must be finished
    // with it, or have copied it, when this returns.
    UpdateVertexBuffer(buffer, 0, 1, bytes, data, 0);
    // The recorded size is what the reuse test above reads on the next call.
    buffer->SetBufferSize(static_cast<uint32_t>(bytes));
    FreeMemory(data, kMemGfxDevice);
    return buffer;
}

// The base destructor does not release the default streams. This has to run while the concrete
// device can still delete vertex buffers.
void GfxDevice::ReleaseDeviceResources()
{
    delete m_ImmediateData;
    m_ImmediateData = nullptr;
    for (VertexBuffer*& buffer : m_DefaultStreams)
    {
        if (buffer != nullptr)
            DeleteVertexBuffer(buffer);
        // An emptied slot makes GetDefaultVertexStream create a new buffer if it is asked again.
        buffer = nullptr;
    }
}

// Converts between top-left and bottom-left origins. With height 100, y 10 and height 20 become y
// 70 and height 20. A negative height is turned positive, because the smaller edge is taken as the
// start. Parts below zero are cut off: y 90 and height 20 give edges -10 and 10, so y 0 and height
// 10.
RectInt GfxDevice::FlipRectY(const RectInt& rect, int targetHeight)
{
    const int64_t bottom = int64_t{targetHeight} - rect.y - rect.height;
    const int64_t top = int64_t{targetHeight} - rect.y;
    const int64_t y = std::max<int64_t>(0, std::min(bottom, top));
    const int64_t height = std::max<int64_t>(0, std::max(bottom, top) - y);
    // The edges are computed in 64 bits and can exceed the 32-bit range, so large values are held
    // at INT32_MAX. Both inputs are already at least zero, so no lower limit is needed.
    auto narrow = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); };
    return RectInt{rect.x, narrow(y), rect.width, narrow(height)};
}

void GfxThreadableDevice::SetShadersMainThread(const GfxPassPrograms&)
{
    NUVRA_ERROR_MSG("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

void GfxThreadableDevice::NotifyClientCreated(int) {}

// Only the programs and parameter blocks are passed on. The patch lists and the flag are ignored
// in this version.
void GfxThreadableDevice::SetShadersRecorded(const GfxPassPrograms& programs, const void* const* parameterBlocks,
                                             const GpuProgramPatchList* const*, bool)
{
    SetShadersThreadable(programs, parameterBlocks);
}

// A negative capacity marks memory that the record does not own, which is left untouched along
// with its pointer. Owned memory is freed under the label stored in the record, and the pointer is
// cleared. The capacity is not changed, so a second call reaches FreeMemory again, with null.
OwnedBufferRecord& ReleaseOwnedBuffer(OwnedBufferRecord& record)
{
    if (record.capacity >= 0)
    {
        FreeMemory(record.data, static_cast<MemLabel>(record.label));
        record.data = nullptr;
    }
    return record;
}
