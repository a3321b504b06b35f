/*
 * Plays the recorded graphics commands on the real device, on a thread of its own or on the
 * caller's. ExecuteCommand takes one id from the current stream and offers it to four handlers in
 * turn; the one that knows the id reads the payload in the order it was written, swaps client
 * proxies for the real objects behind them and calls the device. Display lists nest by switching
 * the current stream, with one stream and one held list for each level. Start has to run before a
 * command is played, and the quit command before a threaded worker is destroyed. Commands that
 * give the client a result write it through a client pointer first and signal m_CommandDone last.
 */
#include "engine/gfx/threaded/GfxDeviceWorker.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Utilities/ThreadSharedObject.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxComputeTypes.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/device/BatchVertices.h"
#include "engine/gfx/device/TransformVertices.h"
#include "engine/gfx/threaded/GfxCommandPayloads.h"
#include "engine/gfx/threaded/GfxCommandStream.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"
#include "engine/gfx/threaded/ThreadedResources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace
{
// The piece size passed to each ReadStreamingData call below, so large blocks leave the stream in
// equal steps whatever command they belong to.
constexpr uint32_t kBlockPieceSize = 4096;
// Shared by the whole process, not held per worker. It is stored after a command has run, so while
// a command is running it still names the one before it.
std::atomic<uint32_t> g_LastCommand{0};

void ReportError(const char* text)
{
    NUVRA_ERROR_MSG(text);
}

// Each read moves the stream forward, so the order of reads is the payload format. C++ does not
// fix the order in which call arguments are evaluated; for that reason the handlers put earlier
// values in named locals and leave at most one read inside an argument list.
template <class T>
T Read(ThreadedStreamBuffer& stream)
{
    return ReadGfxValue<T>(stream);
}

// Pointers travel as plain addresses within the process. Reading one takes no ownership, so the
// object has to stay alive until the command that names it has been played.
template <class T>
T* ReadPointer(ThreadedStreamBuffer& stream)
{
    return ReadGfxPointer<T>(stream);
}

} // namespace

// Can be called from another thread for diagnostics. The relaxed load gives the id alone and
// orders no other memory, so it must not be used to decide whether a command's effects are
// visible.
uint32_t GfxDeviceWorker::GetLastCommand()
{
    return g_LastCommand.load(std::memory_order_relaxed);
}

// Playing starts at depth 0 on the main stream. maxDepth is the number of display lists that can
// be open at once; with 0, BeginDisplayList refuses each call.
GfxDeviceWorker::GfxDeviceWorker(int maxDepth, ThreadedStreamBuffer* mainStream)
    : m_CurrentStream(mainStream), m_MainStream(mainStream), m_MaxDepth(maxDepth)
{
    // The events have to exist before Start creates the thread, since both sides use them as soon
    // as commands flow.
    m_PresentDone.Create();
    m_FenceDone.Create();
    m_CommandDone.Create();
    m_StatsCopy.ResetFrame();
    // One stream object per nesting level keeps the read position of an outer list while an inner
    // one plays. The memory is raw, so the objects are built in place here and the destructor has
    // to end them one by one.
    m_DepthStreams = static_cast<ThreadedStreamBuffer*>(
        AllocateMemory(sizeof(ThreadedStreamBuffer) * static_cast<size_t>(maxDepth), 64, kMemGfxDevice));
    for (int i = 0; i < maxDepth; ++i)
        new (&m_DepthStreams[i]) ThreadedStreamBuffer();
    // A null entry means that no list is held at that level. The destructor relies on this to tell
    // which references are still to be dropped.
    m_DepthLists = static_cast<ThreadedDisplayList**>(
        AllocateMemory(sizeof(ThreadedDisplayList*) * static_cast<size_t>(maxDepth), 8, kMemGfxDevice));
    for (int i = 0; i < maxDepth; ++i)
        m_DepthLists[i] = nullptr;
}

// For a threaded worker the quit command must already be in the stream: Run tests only m_Quit, and
// WaitForExit waits for that loop to end. The order is thread first, then device, then lists and
// streams, because the thread uses the others until it has gone.
GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        m_Thread->SignalQuit();
        m_Thread->WaitForExit(false);
        delete m_Thread;
        m_Thread = nullptr;
        // The quit handler released the device on the render thread, so this thread takes it over
        // before destroying it. m_Quit is a plain read here because the thread that wrote it has
        // already been joined.
        if (m_RealDevice != nullptr && m_Quit)
            m_RealDevice->AcquireThreadOwnership();
    }
    SetRealGfxDeviceThreadOwnership();
    if (m_RealDevice != nullptr)
    {
        // The member is cleared before the device goes, so the worker holds no pointer to a
        // destroyed device. The destruction itself goes through the global device that Start
        // registered.
        m_RealDevice = nullptr;
        DestroyRealGfxDevice();
    }
    // Levels that were still open when playing stopped hold a reference that EndDisplayList never
    // dropped; it is given back here. FreeMemory runs no destructors, hence the explicit call for
    // each stream.
    for (int i = 0; i < m_MaxDepth; ++i)
    {
        if (m_DepthLists[i] != nullptr)
            m_DepthLists[i]->ReleaseDeleting();
        m_DepthStreams[i].~ThreadedStreamBuffer();
    }
    FreeMemory(m_DepthStreams, kMemGfxDevice);
    FreeMemory(m_DepthLists, kMemGfxDevice);
}

// Placement new does not return the storage when the constructor throws, so the catch block frees
// it with the same memory label and passes the exception on to the caller.
GfxDeviceWorker* CreateGfxDeviceWorker(int maxDepth, ThreadedStreamBuffer* mainStream)
{
    void* memory = AllocateMemory(sizeof(GfxDeviceWorker), alignof(GfxDeviceWorker), kMemGfxDevice);
    try
    {
        return new (memory) GfxDeviceWorker(maxDepth, mainStream);
    }
    catch (...)
    {
        FreeMemory(memory, kMemGfxDevice);
        throw;
    }
}

// Returns null when no device could be made, and then neither the member nor the global device is
// set and no thread is started. The returned pointer stays the worker's: its destructor destroys
// the device. Without the threaded flag nothing plays the stream by itself, so the caller has to
// run the commands.
GfxDevice* GfxDeviceWorker::Start(int32_t renderer, bool threaded, bool passThrough)
{
    GfxDevice* device = CreateRealGfxDevice(renderer, passThrough);
    if (device == nullptr)
        return nullptr;
    m_RealDevice = device;
    SetRealGfxDevice(device);
    // The client takes chunk records from the real buffer on its own thread: the buffer exists
    // before the render thread does.
    device->GetDynamicVBO();
    if (threaded)
    {
        m_Thread = new Thread();
        m_Thread->SetName("NuvraGfxDeviceWorker");
        // The device belongs to one thread at a time. It is let go before the new thread runs,
        // because ThreadMain acquires it as one of its first steps.
        device->ReleaseThreadOwnership();
        m_Thread->Run(&GfxDeviceWorker::ThreadMain, this, 0, GetThreadProcessor());
        m_Thread->SetPriority(GetThreadPriority());
    }
    return device;
}

// Entry point of the render thread. It publishes the thread's id, takes over the device that Start
// released, and only then begins to play commands, since those need the device to be owned by this
// thread.
void* GfxDeviceWorker::ThreadMain(void* data)
{
    auto* worker = static_cast<GfxDeviceWorker*>(data);
    worker->m_RenderThreadId = Thread::GetCurrentThreadID();
    // The release store comes after the id is written and pairs with the acquire load in
    // IsRenderThread: a thread that sees the flag set also sees the complete id.
    worker->m_HasRenderThreadId.store(true, std::memory_order_release);
    worker->m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    worker->Run();
    return nullptr;
}

// The flag is tested first because a pthread_t has no portable value for "none"; until the flag is
// set, the id must not be compared. pthread_equal is used because the type need not support the ==
// operator.
bool GfxDeviceWorker::IsRenderThread() const
{
    return m_HasRenderThreadId.load(std::memory_order_acquire) &&
           pthread_equal(m_RenderThreadId, Thread::GetCurrentThreadID()) != 0;
}

// m_Quit is set by a command played inside this loop, on the same thread, so it needs no atomic.
// It is looked at only between commands: the quit command completes, and whatever follows it in
// the stream is not played.
void GfxDeviceWorker::Run()
{
    while (!m_Quit)
        ExecuteCommand();
}

// Only reports. The payload is still unread at this point, and ExecuteCommand skips it afterwards.
// The two texts and two ints of at most 11 characters each need 65 bytes with the terminator, so
// the 96 byte buffer does not cut the message.
void GfxDeviceWorker::OnUnhandledCommand(uint32_t lastCommand, uint32_t command, ThreadedStreamBuffer&)
{
    char text[96];
    snprintf(text, sizeof(text), "Gfx command not handled: %d (Last command: %d)", static_cast<int>(command),
             static_cast<int>(lastCommand));
    ReportError(text);
}

// Blocks until the render thread has played as many fence commands as the given number. With fence
// 5 and a counter of 3 the difference is 2 and the caller waits; once the counter is 5 the
// difference is 0 and it returns. The loop tests again after each wake, because a signal may
// belong to an earlier fence. The acquire load makes what the render thread wrote before that
// fence visible here.
void GfxDeviceWorker::WaitOnCPUFence(int32_t fence)
{
    while (fence - m_FenceCounter.load(std::memory_order_acquire) > 0)
        m_FenceDone.WaitForSignal();
}

// Gives the copy made by the last fetch command, not the live numbers, which the render thread
// goes on changing. Before the first fetch it gives the reset values set by the constructor. The
// lock keeps a copy from mixing two frames.
void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& destination)
{
    Mutex::AutoLock lock(m_StatsLock);
    destination = m_StatsCopy;
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity after
// one huge upload. Pointers that ReadDataBlock returned into this buffer are dead afterwards, so
// handlers call this only after the device call.
void GfxDeviceWorker::ReleaseTempBuffer()
{
    std::vector<uint8_t>().swap(m_TempBlock);
}

// Finds a command's data block by one of three routes: a pointer to client memory, a copy gathered
// in m_TempBlock, or the bytes in place in the stream. The result is borrowed: it holds until the
// handler releases the stream, or until m_TempBlock is filled again or freed. A handler that needs
// two blocks at once has to copy the first.
const void* GfxDeviceWorker::ReadDataBlock(ThreadedStreamBuffer& stream, uint32_t size, bool byReference,
                                           uint32_t alignment)
{
    // By reference, the stream carries only the address and size is not looked at. The client's
    // memory then has to stay valid until the device call that uses it has returned.
    if (byReference)
    {
        const void* pointer = ReadPointer<const void>(stream);
        stream.ReadReleaseData();
        return pointer;
    }
    // The main stream can hand out one contiguous piece of at most GetMaxChunkSize bytes, so a
    // larger block is put together in m_TempBlock. Inside a display list the bytes already lie in
    // one run of memory, and a block of the same size is returned in place.
    if (m_Depth == 0 && size > stream.GetMaxChunkSize())
    {
        m_TempBlock.resize(size);
        stream.ReadStreamingData(m_TempBlock.data(), size, alignment, kBlockPieceSize);
        return m_TempBlock.data();
    }
    // Only what was read before the block is released here. The block itself is not part of it and
    // stays held until the handler's own release after the device call. An empty block gives null,
    // so callers must allow for that.
    stream.ReadReleaseData();
    return size == 0 ? nullptr : stream.GetReadDataPointer(size, alignment);
}

// Plays exactly one command. The reference keeps the stream the id came from, even when the
// handler switches m_CurrentStream to a display list, so the skip below still acts on the right
// stream. The next call picks up the new one.
void GfxDeviceWorker::ExecuteCommand()
{
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    const uint32_t id = ReadGfxCommand(stream);
    // Taken before this command's id is stored, so an error message can name the command that ran
    // before it.
    const uint32_t last = g_LastCommand.load(std::memory_order_relaxed);
    bool handled = id >= kGfxCmdFirst && id <= kGfxCmdLast;
    // The first handler that returns true ends the chain. This depends on a rule in all four: a
    // handler that returns false has read nothing, so the next one finds the payload untouched. A
    // new case must not read values and then return false.
    if (handled)
        handled = ExecuteFrameCommand(id, stream) || ExecuteStateCommand(id, stream) ||
                  ExecuteResourceCommand(id, stream) || ExecuteDeviceCommand(id, stream);
    if (!handled)
    {
        OnUnhandledCommand(last, id, stream);
        // The id's fixed payload is dropped, so the next command is read where it starts.
        const GfxCommandPayloadShape shape = GetGfxCommandPayloadShape(id);
        if (shape.known)
            SkipGfxCommandPayload(stream, shape);
    }
    g_LastCommand.store(id, std::memory_order_relaxed);
}

// Handles frames, synchronisation, device ownership, frame statistics, display list calls and the
// dynamic vertex buffer. Blocking cases share one pattern: do the work, store the result, release
// the stream, signal m_CommandDone. The signal is last because the client may go on, and drop the
// result's storage, as soon as it wakes. The event does not say which command ended, so a client
// has to wait for one blocking command before it sends the next.
bool GfxDeviceWorker::ExecuteFrameCommand(uint32_t id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdBeginFrame: device.BeginFrame(); return true;
    case kGfxCmdEndFrame: device.EndFrame(); return true;
    case kGfxCmdPresentFrame:
    {
        const GfxCmdPresent present = Read<GfxCmdPresent>(stream);
        device.PresentFrame();
        // Signalled after PresentFrame has returned, and only when the client asked for it in the
        // payload, so frames nobody waits for leave the event alone.
        if (present.signal != 0)
            m_PresentDone.Signal();
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdFinishRendering:
        device.FinishRendering();
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    // The counter goes up before the signal. The other way round, a waiter could wake, still see
    // the old count, and go back to sleep with no further signal to come.
    case kGfxCmdInsertCPUFence:
        stream.ReadReleaseData();
        m_FenceCounter.fetch_add(1, std::memory_order_acq_rel);
        m_FenceDone.Signal();
        return true;
    case kGfxCmdHandleInvalidState:
    {
        // The cell belongs to the client thread that waits on m_CommandDone, so it must be written
        // before the signal below.
        bool* result = ReadPointer<bool>(stream);
        *result = device.HandleInvalidState();
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    }
    case kGfxCmdQuit:
        // The thread that destroys the worker takes the device over.
        if (m_Thread != nullptr)
            device.ReleaseThreadOwnership();
        // Set before the signal, and seen by Run once this handler returns. The client may start
        // destroying the worker right after the signal; the destructor then waits for the thread
        // to leave its loop.
        m_Quit = true;
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    case kGfxCmdAcquireThreadOwnership:
        // The client takes the device: the render thread lets go of it first.
        device.ReleaseThreadOwnership();
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    // Both ownership commands are named from the client's side: when the client releases the
    // device, this thread acquires it. Between the two commands the render thread does not own the
    // device.
    case kGfxCmdReleaseThreadOwnership:
        device.AcquireThreadOwnership();
        SetRealGfxDeviceThreadOwnership();
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    case kGfxCmdResetFrameStats: device.ResetFrameStats(); return true;
    // The reader's wait time is a running total, so its value is noted here and subtracted at the
    // end of the timing.
    case kGfxCmdBeginStatsTiming:
        device.BeginFrameStats();
        m_StatsReaderWaitStart = m_MainStream->GetReaderWaitTime();
        return true;
    case kGfxCmdEndStatsTiming:
    {
        device.EndFrameStats();
        // Time spent waiting for commands is not frame time.
        GfxDeviceStats& stats = device.GetFrameStats();
        // Example: with a total of 1.000 at the start, 1.004 now and a frame time of 0.016, 0.012
        // remains. If the wait is longer than the frame time the result is 0, not negative. stats
        // is a reference, so the corrected value lands in the device's own statistics.
        const double waited = m_MainStream->GetReaderWaitTime() - m_StatsReaderWaitStart;
        stats.frameTime = static_cast<float>(stats.frameTime - waited > 0.0 ? stats.frameTime - waited : 0.0);
        return true;
    }
    case kGfxCmdSaveFrameStats: device.SaveDrawStats(); return true;
    case kGfxCmdRestoreFrameStats: device.RestoreDrawStats(); return true;
    // The whole structure is copied under the lock that GetLastFrameStats takes. The client
    // therefore never touches the device's live statistics.
    case kGfxCmdFetchFrameStats:
    {
        Mutex::AutoLock lock(m_StatsLock);
        m_StatsCopy = device.GetFrameStats();
        return true;
    }
    // Nothing of the list is played here: the call only switches the current stream, and the
    // following ExecuteCommand calls read from the list. The stream is passed along because the
    // patch data for this call comes right after the pointer.
    case kGfxCmdCallDisplayList:
        BeginDisplayList(ReadPointer<ThreadedDisplayList>(stream), true, stream);
        return true;
    // No release here: the stream this command came from reads the memory of a list that may just
    // have been destroyed.
    case kGfxCmdEndDisplayList: EndDisplayList(); return true;
    case kGfxCmdEndDynamicVBOFrame:
        device.FinishDynamicVBOFrame();
        stream.ReadReleaseData();
        return true;
    // Fills a chunk of the dynamic buffer from the stream. The vertex block comes first, then an
    // index block of 16-bit values that is present only when indexCount is not 0. For example, 4
    // vertices with a stride of 24 and 6 indices are 96 bytes followed by 12.
    case kGfxCmdDynamicVBOChunk:
    {
        const GfxCmdDynamicChunk chunk = Read<GfxCmdDynamicChunk>(stream);
        DynamicVBOWriteHandle handle;
        handle.record = chunk.record;
        DynamicVBO& buffer = device.GetDynamicVBO();
        const bool reserved = buffer.Reserve(chunk.stride, chunk.vertexCount, chunk.indexCount, chunk.topology, handle);
        // After a failed reservation both blocks are still read, with null as the target, so that
        // the stream moves past them. Without this the next command id would be taken from vertex
        // data. Only the commit is left out.
        if (!reserved)
        {
            handle.vertices = nullptr;
            handle.indices = nullptr;
        }
        stream.ReadStreamingData(handle.vertices, chunk.vertexCount * chunk.stride, 4, kBlockPieceSize);
        if (chunk.indexCount != 0)
            stream.ReadStreamingData(handle.indices, chunk.indexCount * 2u, 4, kBlockPieceSize);
        if (reserved)
            buffer.Commit(handle, chunk.vertexCount, chunk.indexCount);
        stream.ReadReleaseData();
        return true;
    }
    // The declaration in the payload is the client's proxy; the real buffer must be given the real
    // declaration behind it.
    case kGfxCmdDynamicVBODraw:
    {
        const GfxCmdDynamicDraw draw = Read<GfxCmdDynamicDraw>(stream);
        device.GetDynamicVBO().Draw(draw.chunk, draw.channels,
                                    RealVertexDeclaration(static_cast<VertexDeclaration*>(draw.declaration)),
                                    draw.stride, draw.firstVertex, draw.vertexCount, draw.firstIndexByte,
                                    draw.indexCount);
        stream.ReadReleaseData();
        return true;
    }
    default: return false;
    }
}

// Handles render state, matrices, textures, shaders, batching and immediate mode. State objects
// are client records: a create command fills record->real and later set commands read it. Since
// commands play in order on one thread, the client can use a record in its next command without
// waiting, and the field needs no lock.
bool GfxDeviceWorker::ExecuteStateCommand(uint32_t id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdInvalidateState: device.InvalidateState(); return true;
    case kGfxCmdClear:
    {
        const GfxCmdClear clear = Read<GfxCmdClear>(stream);
        device.Clear(clear.flags, ColorRGBAf(clear.color[0], clear.color[1], clear.color[2], clear.color[3]),
                     clear.depth, clear.stencil);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdSetGlobalFrontFaceFlip: device.SetInvertWinding(Read<int32_t>(stream) != 0); return true;
    case kGfxCmdSetForceCullMode: device.SetForceCullMode(Read<int32_t>(stream)); return true;
    case kGfxCmdSetInvertProjectionMatrix: device.SetInvertProjectionMatrix(Read<int32_t>(stream) != 0); return true;
    case kGfxCmdBlendBarrier: device.BlendBarrier(); return true;
    // The descriptor is read out of the client's record at play time, not out of the stream, so
    // the record must stay alive and unchanged until this has run. The other three create commands
    // work the same way.
    case kGfxCmdCreateBlendState:
    {
        auto* record = ReadPointer<ClientDeviceBlendState>(stream);
        record->real = device.CreateBlendState(record->descriptor);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdCreateDepthState:
    {
        auto* record = ReadPointer<ClientDeviceDepthState>(stream);
        record->real = device.CreateDepthState(record->descriptor);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdCreateStencilState:
    {
        auto* record = ReadPointer<ClientDeviceStencilState>(stream);
        record->real = device.CreateStencilState(record->descriptor);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdCreateRasterState:
    {
        auto* record = ReadPointer<ClientDeviceRasterState>(stream);
        record->real = device.CreateRasterState(record->descriptor);
        stream.ReadReleaseData();
        return true;
    }
    // A null record is a legal request and reaches the device as a null state. The set commands
    // for depth, stencil and raster state treat null alike.
    case kGfxCmdSetBlendState:
    {
        auto* record = ReadPointer<ClientDeviceBlendState>(stream);
        device.SetBlendState(record != nullptr ? record->real : nullptr);
        return true;
    }
    case kGfxCmdSetDepthState:
    {
        auto* record = ReadPointer<ClientDeviceDepthState>(stream);
        device.SetDepthState(record != nullptr ? record->real : nullptr);
        return true;
    }
    case kGfxCmdSetStencilState:
    {
        auto* record = ReadPointer<ClientDeviceStencilState>(stream);
        // The reference value is read whether or not the record is null, as it is part of the
        // payload in both cases.
        const int32_t reference = Read<int32_t>(stream);
        device.SetStencilState(record != nullptr ? record->real : nullptr, reference);
        return true;
    }
    case kGfxCmdSetRasterState:
    {
        auto* record = ReadPointer<ClientDeviceRasterState>(stream);
        device.SetRasterState(record != nullptr ? record->real : nullptr);
        return true;
    }
    case kGfxCmdSetSRGBWrite: device.SetSRGBWrite(Read<int32_t>(stream) != 0); return true;
    case kGfxCmdSetWorldMatrix: device.SetWorldMatrix(Read<Matrix4x4f>(stream)); return true;
    case kGfxCmdSetViewMatrix: device.SetViewMatrix(Read<Matrix4x4f>(stream)); return true;
    case kGfxCmdSetProjectionMatrix: device.SetProjectionMatrix(Read<Matrix4x4f>(stream)); return true;
    case kGfxCmdSetLODFade: device.SetLODFade(Read<float>(stream)); return true;
    // This flag takes one byte in the stream, while the other flags here take four. The width read
    // must match the width written, or the following commands are read from the wrong place.
    case kGfxCmdSetFrontFaceFlip: device.SetFrontFaceFlip(Read<uint8_t>(stream) != 0); return true;
    case kGfxCmdSetViewport: device.SetViewport(Read<RectInt>(stream)); return true;
    case kGfxCmdSetScissorRect: device.SetScissorRect(Read<RectInt>(stream)); return true;
    case kGfxCmdDisableScissor: device.DisableScissor(); return true;
    case kGfxCmdSetTextures:
    {
        const auto stage = static_cast<ShaderStage>(Read<int32_t>(stream));
        const int32_t count = Read<int32_t>(stream);
        // The bindings are used where they lie in the stream instead of being copied, so the
        // pointer serves only for the device call below.
        const auto* bindings = static_cast<const GfxTextureBinding*>(
            ReadGfxBytes(stream, static_cast<uint32_t>(count) * sizeof(GfxTextureBinding)));
        device.SetTextures(stage, count, bindings);
        return true;
    }
    case kGfxCmdSetTextureParams:
    {
        const GfxCmdTextureParams record = Read<GfxCmdTextureParams>(stream);
        GfxTextureParams params;
        params.dimension = record.dimension;
        params.filter = record.filter;
        params.wrap = record.wrap;
        params.anisotropy = record.anisotropy;
        params.hasMipmaps = record.hasMipmaps != 0;
        params.mipBias = record.mipBias;
        params.sRGB = record.sRGB;
        device.SetTextureParams(record.texture, params);
        stream.ReadReleaseData();
        return true;
    }
    // Each program slot can bring a block of parameter data. The blocks follow the fixed record in
    // slot order, and a slot with size 0 has no bytes in the stream and keeps a null block.
    case kGfxCmdSetShaders:
    {
        const GfxCmdSetShaders record = Read<GfxCmdSetShaders>(stream);
        GfxPassPrograms programs = {};
        const void* blocks[kGfxProgramSlotCount] = {};
        for (int k = 0; k < kGfxProgramSlotCount; ++k)
        {
            programs.programs[k] = static_cast<GpuProgram*>(record.programs[k]);
            programs.parameters[k] = static_cast<GpuProgramParameters*>(record.parameters[k]);
            // Blocks are read even if the device turns out to take the main thread path, which
            // does not use them; the stream has to move past them either way. The loop does not
            // release the stream, because the pointers from earlier slots are needed until the
            // device call.
            if (record.blockSizes[k] > 0)
                blocks[k] = ReadGfxBytes(stream, static_cast<uint32_t>(record.blockSizes[k]));
        }
        if (GfxThreadableDevice* threadable = device.AsThreadableDevice())
            threadable->SetShadersThreadable(programs, blocks);
        else
            device.SetShadersMainThread(programs);
        return true;
    }
    case kGfxCmdSetGlobalDepthBias:
    {
        const float factor = Read<float>(stream);
        device.SetGlobalDepthBias(factor, Read<float>(stream));
        return true;
    }
    case kGfxCmdSetWireframe: device.SetWireframe(Read<int32_t>(stream) != 0); return true;
    case kGfxCmdSetStereoTargetIndex:
        device.SetStereoTarget(Read<int32_t>(stream));
        stream.ReadReleaseData();
        return true;
    case kGfxCmdNotifyVRDevice1: device.ForwardToVRDeviceA(Read<int32_t>(stream)); return true;
    case kGfxCmdNotifyVRDevice2: device.ForwardToVRDeviceB(Read<int32_t>(stream)); return true;
    case kGfxCmdNotifyVRDevice3: device.ForwardToVRDeviceC(Read<int32_t>(stream)); return true;
    case kGfxCmdIssuePluginEvent: device.IssuePluginEvent(Read<int32_t>(stream)); return true;
    case kGfxCmdAddStaticBatchStats:
    {
        const int32_t primitives = Read<int32_t>(stream);
        const int32_t vertices = Read<int32_t>(stream);
        device.AddStaticBatchStats(primitives, vertices, Read<int32_t>(stream));
        stream.ReadReleaseData();
        return true;
    }
    // Opens a batch; the mesh, sprite and shape commands that follow belong to it until
    // kGfxCmdEndDynamicBatching. The layout, capacities and topology are given once here and not
    // repeated by those commands.
    case kGfxCmdBeginDynamicBatching:
    {
        const GfxCmdBeginBatch begin = Read<GfxCmdBeginBatch>(stream);
        device.BeginDynamicBatching(begin.channels, begin.channelMask, begin.stride,
                                    RealVertexDeclaration(static_cast<VertexDeclaration*>(begin.declaration)),
                                    begin.vertexCapacity, begin.indexCapacity, begin.topology);
        return true;
    }
    case kGfxCmdDynamicBatchMesh:
    {
        const GfxCmdBatchMesh mesh = Read<GfxCmdBatchMesh>(stream);
        // The channel data is passed by the address of the local copy, which ends with this case.
        // The indices are a pointer carried in the payload, so that memory has to stay valid until
        // the command is played.
        device.DynamicBatchMesh(mesh.matrix, &mesh.channelData, mesh.firstVertex, mesh.vertexCount, mesh.indices,
                                mesh.indexCount, mesh.transformFlags);
        stream.ReadReleaseData();
        return true;
    }
    // Vertices and indices come in one of two layouts, chosen by their total size. Above the
    // largest chunk they are one streamed block; otherwise they are two separate reads. The writer
    // has to decide by the same sum: 4 vertices and 6 indices count as 4 * sizeof(SpriteVertex) +
    // 12 bytes.
    case kGfxCmdDynamicBatchSprite:
    {
        const GfxCmdBatchSprite sprite = Read<GfxCmdBatchSprite>(stream);
        const uint32_t vertexBytes = static_cast<uint32_t>(sprite.vertexCount) * sizeof(SpriteVertex);
        const uint32_t indexBytes = static_cast<uint32_t>(sprite.indexCount) * 2u;
        const void* vertices = nullptr;
        const uint16_t* indices = nullptr;
        if (vertexBytes + indexBytes > stream.GetMaxChunkSize())
        {
            m_TempBlock.resize(vertexBytes + indexBytes);
            stream.ReadStreamingData(m_TempBlock.data(), vertexBytes + indexBytes, 4, kBlockPieceSize);
            vertices = m_TempBlock.data();
            // In the joined block the indices begin right after the last vertex, with no padding
            // between them.
            indices = reinterpret_cast<const uint16_t*>(m_TempBlock.data() + vertexBytes);
        }
        else
        {
            vertices = ReadGfxBytes(stream, vertexBytes);
            indices = static_cast<const uint16_t*>(ReadGfxBytes(stream, indexBytes));
        }
        // The client sends only sprites with vertex memory; an empty one still names some.
        static const SpriteVertex kNoVertex = {};
        if (vertices == nullptr)
            vertices = &kNoVertex;
        device.DynamicBatchSprite(sprite.matrix, vertices, sprite.vertexCount, indices, sprite.indexCount,
                                  sprite.color);
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    // Carries two blocks, the shape templates and the instance words, followed by the vertex and
    // index counts. Negative counts are treated as 0, so the sizes worked out from them do not
    // wrap.
    case kGfxCmdDynamicBatchShapeInstances:
    {
        // The templates are copied out first: the instance block may take the ring's place.
        const int32_t shapes = std::max(Read<int32_t>(stream), 0);
        const uint32_t templateBytes = static_cast<uint32_t>(shapes) * sizeof(ShapeInstanceTemplate);
        const void* templates = ReadDataBlock(stream, templateBytes, false, 8);
        // Both blocks may also end up in m_TempBlock, where the second would overwrite the first.
        // With no templates the pointer is null, and the length of 0 keeps the range empty.
        m_ShapeTemplates.assign(static_cast<const uint8_t*>(templates),
                                static_cast<const uint8_t*>(templates) + (templates != nullptr ? templateBytes : 0));
        const int64_t words = std::max<int64_t>(Read<int64_t>(stream), 0);
        // The instance data is counted in 32-bit words, so 10 words are 40 bytes.
        const auto instanceBytes = static_cast<uint32_t>(words * 4);
        const auto* instances = static_cast<const uint32_t*>(ReadDataBlock(stream, instanceBytes, false));
        const int64_t vertexCount = Read<int64_t>(stream);
        const int64_t indexCount = Read<int64_t>(stream);
        // The counts arrive as 64-bit values and are narrowed to int only after this check. A
        // batch outside the range is dropped, but its payload has been read in full, so the next
        // command is found where it starts.
        if (vertexCount >= 0 && vertexCount <= INT32_MAX && indexCount >= 0 && indexCount <= INT32_MAX)
            device.DynamicBatchShapeInstances(m_ShapeTemplates.empty() ? nullptr : m_ShapeTemplates.data(), shapes,
                                              instances, static_cast<int>(words), static_cast<int>(vertexCount),
                                              static_cast<int>(indexCount));
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    case kGfxCmdEndDynamicBatching:
        device.EndDynamicBatching(Read<int32_t>(stream));
        stream.ReadReleaseData();
        return true;
    case kGfxCmdAddBatchStats:
    {
        const int32_t primitives = Read<int32_t>(stream);
        const int32_t vertices = Read<int32_t>(stream);
        device.AddDynamicBatchStats(primitives, vertices, Read<int32_t>(stream));
        return true;
    }
    case kGfxCmdAddSetPassStat: device.AddSetPassCall(); return true;
    // Releases the stream once per vertex. The normal, colour and texture coordinate commands
    // leave their few bytes held until a later release, such as the one here.
    case kGfxCmdImmediateVertex:
    {
        const float x = Read<float>(stream), y = Read<float>(stream), z = Read<float>(stream);
        device.ImmediateVertex(x, y, z);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdImmediateNormal:
    {
        const float x = Read<float>(stream), y = Read<float>(stream), z = Read<float>(stream);
        device.ImmediateNormal(x, y, z);
        return true;
    }
    case kGfxCmdImmediateColor:
    {
        const float r = Read<float>(stream), g = Read<float>(stream), b = Read<float>(stream), a = Read<float>(stream);
        device.ImmediateColor(r, g, b, a);
        return true;
    }
    case kGfxCmdImmediateTexCoordAll:
    {
        const float x = Read<float>(stream), y = Read<float>(stream), z = Read<float>(stream);
        device.ImmediateTexCoordAll(x, y, z);
        return true;
    }
    case kGfxCmdImmediateTexCoord:
    {
        const int32_t unit = Read<int32_t>(stream);
        const float x = Read<float>(stream), y = Read<float>(stream), z = Read<float>(stream);
        device.ImmediateTexCoord(unit, x, y, z);
        return true;
    }
    // The channel map is in the stream only when the flag is set, so the same flag decides the
    // read and the argument. The device gets null when there is no map.
    case kGfxCmdImmediateBegin:
    {
        const GfxCmdImmediateBegin begin = Read<GfxCmdImmediateBegin>(stream);
        ChannelMap channels;
        if (begin.hasChannels != 0)
            channels = Read<ChannelMap>(stream);
        device.ImmediateBegin(begin.primitive, begin.hasChannels != 0 ? &channels : nullptr);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdImmediateEnd:
        device.ImmediateEnd();
        stream.ReadReleaseData();
        return true;
    default: return false;
    }
}

// Replays a buffer write that the client made into its own memory: the bytes come through the
// stream, and the real buffer is opened, filled and closed here in one go. The block is read
// before anything is checked, so the early returns below leave the stream at the next command.
void GfxDeviceWorker::WriteMappedBuffer(bool indices, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    const GfxCmdBufferWrite write = Read<GfxCmdBufferWrite>(stream);
    const void* block = ReadDataBlock(stream, static_cast<uint32_t>(write.size), false);
    GfxBuffer* real = indices ? static_cast<GfxBuffer*>(RealIndexBuffer(static_cast<IndexBuffer*>(write.buffer)))
                              : static_cast<GfxBuffer*>(RealVertexBuffer(static_cast<VertexBuffer*>(write.buffer)));
    const uint64_t bufferSize = real != nullptr ? real->GetBufferSize() : 0;
    const uint64_t offset = static_cast<uint64_t>(write.offset);
    const uint64_t size = static_cast<uint64_t>(write.size);
    // The first two tests bound each value by the buffer size, so the sum in the third cannot
    // wrap. For a buffer of 100 bytes, offset 80 with size 20 passes, while size 30 gives 110 and
    // is refused. A negative value would turn into a huge unsigned one and fail at once.
    if (offset > bufferSize || size > bufferSize || offset + size > bufferSize)
    {
        ReportError(indices ? "Illegal offset/size in BeginWriteIndices()" : "Illegal offset/size in BeginWriteVertices()");
        return;
    }
    void* memory = indices ? device.BeginIndexBufferWrite(static_cast<IndexBuffer*>(real), offset, size)
                           : device.BeginVertexBufferWrite(static_cast<VertexBuffer*>(real), offset, size);
    // The device gave no memory, so no write is open and there is nothing to end.
    if (memory == nullptr)
        return;
    // The block is null for an empty write, and memcpy must not be given a null source. The write
    // was opened all the same, so it is still ended below.
    if (block != nullptr)
        memcpy(memory, block, size);
    if (indices)
        device.EndIndexBufferWrite(static_cast<IndexBuffer*>(real), size);
    else
        device.EndVertexBufferWrite(static_cast<VertexBuffer*>(real), size);
}

// Handles buffers, vertex declarations, surfaces, textures and constant buffers. The client holds
// a proxy at once and this thread fills in its real object later. Proxies are deleted here and not
// by the client, because commands still waiting in the stream may point to them; when the delete
// command plays, those ahead of it are done.
bool GfxDeviceWorker::ExecuteResourceCommand(uint32_t id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdCreateIndexBuffer:
        ReadPointer<ThreadedIndexBuffer>(stream)->real = device.CreateIndexBuffer();
        stream.ReadReleaseData();
        return true;
    case kGfxCmdCreateVertexBuffer:
        ReadPointer<ThreadedVertexBuffer>(stream)->real = device.CreateVertexBuffer();
        stream.ReadReleaseData();
        return true;
    // Index and vertex updates share one payload. When hasData is 0 the stream has no block and
    // the device gets null data along with the size. Bit 0 of the flags says that the block was
    // sent as a pointer to client memory; the flags are also passed on whole to the device.
    case kGfxCmdUpdateIndexBuffer:
    case kGfxCmdUpdateVertexBuffer:
    {
        const GfxCmdUpdateBuffer update = Read<GfxCmdUpdateBuffer>(stream);
        const void* data = update.hasData != 0
                               ? ReadDataBlock(stream, static_cast<uint32_t>(update.size), (update.flags & 1u) != 0)
                               : nullptr;
        const size_t size = static_cast<size_t>(update.size);
        if (id == kGfxCmdUpdateIndexBuffer)
            device.UpdateIndexBuffer(RealIndexBuffer(static_cast<IndexBuffer*>(update.buffer)), update.usage,
                                     update.mode, size, data, update.flags);
        else
            device.UpdateVertexBuffer(RealVertexBuffer(static_cast<VertexBuffer*>(update.buffer)), update.usage,
                                      update.mode, size, data, update.flags);
        return true;
    }
    case kGfxCmdEndIndexBufferWrite: WriteMappedBuffer(true, stream); return true;
    case kGfxCmdEndVertexBufferWrite: WriteMappedBuffer(false, stream); return true;
    case kGfxCmdDeleteIndexBuffer:
    {
        auto* proxy = ReadPointer<ThreadedIndexBuffer>(stream);
        // The real buffer goes first, since its only link here is the proxy deleted on the next
        // line.
        device.DeleteIndexBuffer(proxy->real);
        delete proxy;
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdDeleteVertexBuffer:
    {
        auto* proxy = ReadPointer<ThreadedVertexBuffer>(stream);
        device.DeleteVertexBuffer(proxy->real);
        delete proxy;
        stream.ReadReleaseData();
        return true;
    }
    // The layout travels by value right after the pointer, so the client's own copy is not needed
    // when this plays.
    case kGfxCmdGetVertexDeclaration:
    {
        auto* proxy = ReadPointer<ThreadedVertexDeclaration>(stream);
        const VertexChannelsLayout layout = Read<VertexChannelsLayout>(stream);
        proxy->real = device.GetVertexDeclaration(layout);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdDrawBuffers:
    {
        const GfxCmdDrawBuffers draw = Read<GfxCmdDrawBuffers>(stream);
        VertexStreamSource streams[4] = {};
        const int streamCount = draw.streamCount < 0 ? 0 : (draw.streamCount > 4 ? 4 : draw.streamCount);
        // Each source that was sent is read, but only the first four are kept. With a count of 6
        // the last two are read and dropped, because the ranges start after them. A negative count
        // reads none and draws with no streams.
        for (int i = 0; i < draw.streamCount; ++i)
        {
            const VertexStreamSource source = Read<VertexStreamSource>(stream);
            if (i < streamCount)
            {
                streams[i] = source;
                streams[i].buffer = RealVertexBuffer(source.buffer);
            }
        }
        // The ranges are used in place in the stream, which is why the release waits until the
        // draw call has returned.
        const auto* ranges = static_cast<const DrawBuffersRange*>(
            ReadGfxBytes(stream, static_cast<uint32_t>(draw.rangeCount) * sizeof(DrawBuffersRange)));
        device.DrawBuffers(RealIndexBuffer(static_cast<IndexBuffer*>(draw.indexBuffer)), streams, streamCount, ranges,
                           draw.rangeCount, RealVertexDeclaration(static_cast<VertexDeclaration*>(draw.declaration)),
                           draw.channels);
        stream.ReadReleaseData();
        return true;
    }
    // Colour and depth surfaces have the same payload and differ only in the device call. The
    // result goes into the client's record, where later commands find it.
    case kGfxCmdCreateRenderColorSurface:
    case kGfxCmdCreateRenderDepthSurface:
    {
        auto* record = ReadPointer<ClientDeviceRenderSurface>(stream);
        const GfxCmdSurfaceArguments arguments = Read<GfxCmdSurfaceArguments>(stream);
        SurfaceDescription desc;
        desc.width = arguments.width;
        desc.height = arguments.height;
        desc.samples = arguments.samples;
        desc.volumeDepth = arguments.volumeDepth;
        desc.dimension = arguments.dimension;
        desc.format = arguments.format;
        desc.flags = arguments.flags;
        record->realSurface = id == kGfxCmdCreateRenderColorSurface
                                  ? device.CreateRenderColorSurface(arguments.texture, desc)
                                  : device.CreateRenderDepthSurface(arguments.texture, desc);
        return true;
    }
    case kGfxCmdDestroyRenderSurface:
    {
        auto* record = ReadPointer<ClientDeviceRenderSurface>(stream);
        // Taken out of the record before the record is deleted. It may be null, and then only the
        // record goes.
        RenderSurfaceBase* real = record->realSurface;
        if (real != nullptr)
            device.DestroyRenderSurface(real);
        delete record;
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdDiscardContents:
        device.DiscardContents(RealRenderSurface(ReadPointer<RenderSurfaceBase>(stream)));
        return true;
    // setup is a local copy, so the surfaces in it can be replaced without touching the client's
    // data. The client stands in for the back buffer with two surfaces of its own; they are
    // swapped for the device's back buffer when the command plays, since the client's ones mean
    // nothing to the real device.
    case kGfxCmdSetRenderTargets:
    {
        RenderTargetSetup setup = Read<RenderTargetSetup>(stream);
        // The second bound keeps the index within the eight entries handled here, whatever count
        // was sent.
        for (int i = 0; i < setup.colorCount && i < 8; ++i)
            setup.color[i] = setup.color[i] == m_ClientBackBufferColor
                                 ? device.GetBackBufferColorSurface()
                                 : RealTargetSurface(setup.color[i], device.GetBackBufferColorSurface());
        setup.depth = setup.depth == m_ClientBackBufferDepth
                          ? device.GetBackBufferDepthSurface()
                          : RealTargetSurface(setup.depth, device.GetBackBufferDepthSurface());
        device.SetRenderTargets(setup);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdResolveColorSurface:
    {
        RenderSurfaceBase* source = ReadPointer<RenderSurfaceBase>(stream);
        RenderSurfaceBase* destination = ReadPointer<RenderSurfaceBase>(stream);
        device.ResolveColorSurface(RealRenderSurface(source), RealRenderSurface(destination));
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdResolveDepthIntoTexture:
    {
        RenderSurfaceBase* color = ReadPointer<RenderSurfaceBase>(stream);
        RenderSurfaceBase* depth = ReadPointer<RenderSurfaceBase>(stream);
        device.ResolveDepthIntoTexture(RealRenderSurface(color), RealRenderSurface(depth));
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdAllocRenderSurface:
    {
        auto* record = ReadPointer<ClientDeviceRenderSurface>(stream);
        const uint8_t color = Read<uint8_t>(stream);
        record->realSurface = device.AllocRenderSurface(color != 0);
        stream.ReadReleaseData();
        return true;
    }
    // The destination comes first in this payload, while the colour resolve above sends the source
    // first. Both pointers are read before the test, so a surface without a real object turns the
    // command into a no-op and the stream stays in step.
    case kGfxCmdCopyRenderSurfaceDesc:
    {
        RenderSurfaceBase* destination = ReadPointer<RenderSurfaceBase>(stream);
        RenderSurfaceBase* source = ReadPointer<RenderSurfaceBase>(stream);
        if (RealRenderSurface(destination) != nullptr && RealRenderSurface(source) != nullptr)
            device.AliasRenderSurface(RealRenderSurface(destination), RealRenderSurface(source));
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdDeallocRenderSurface:
    {
        auto* record = ReadPointer<ClientDeviceRenderSurface>(stream);
        if (record->realSurface != nullptr)
            device.DeallocRenderSurface(record->realSurface);
        delete record;
        stream.ReadReleaseData();
        return true;
    }
    // Bit 0 of blockFlags says that the pixels were sent as a pointer instead of in the stream.
    // The release and the freeing of the temporary block come after the device call, because data
    // may point into either of them.
    case kGfxCmdUploadTexture2D:
    {
        const GfxCmdUploadTexture2D upload = Read<GfxCmdUploadTexture2D>(stream);
        const void* data = ReadDataBlock(stream, static_cast<uint32_t>(upload.dataSize), (upload.blockFlags & 1u) != 0);
        device.UploadTexture2D(upload.texture, upload.dimension, static_cast<const uint8_t*>(data), upload.dataSize,
                               upload.format, upload.width, upload.height, upload.mipCount, upload.uploadFlags,
                               upload.colorSpace);
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    case kGfxCmdUploadTextureSubData2D:
    {
        const GfxCmdUploadTextureSubData2D upload = Read<GfxCmdUploadTextureSubData2D>(stream);
        const void* data = ReadDataBlock(stream, static_cast<uint32_t>(upload.dataSize), false);
        device.UploadTextureSubData2D(upload.texture, static_cast<const uint8_t*>(data), upload.mipLevel, upload.rect,
                                      upload.format, upload.colorSpace);
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    // Cube and 3D uploads carry their flags as a separate word after the fixed record, where the
    // 2D upload has them inside it. The word must be read before the block, as it decides how the
    // block was sent.
    case kGfxCmdUploadTextureCube:
    {
        const GfxCmdUploadTextureCube upload = Read<GfxCmdUploadTextureCube>(stream);
        const uint32_t flags = Read<uint32_t>(stream);
        const void* data = ReadDataBlock(stream, static_cast<uint32_t>(upload.dataSize), (flags & 1u) != 0);
        device.UploadTextureCube(upload.texture, static_cast<const uint8_t*>(data), upload.dataSize,
                                 upload.faceDataSize, upload.size, upload.format, upload.mipCount, upload.uploadFlags,
                                 upload.colorSpace);
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    case kGfxCmdUploadTexture3D:
    {
        const GfxCmdUploadTexture3D upload = Read<GfxCmdUploadTexture3D>(stream);
        const uint32_t flags = Read<uint32_t>(stream);
        const void* data = ReadDataBlock(stream, static_cast<uint32_t>(upload.dataSize), (flags & 1u) != 0);
        device.UploadTexture3D(upload.texture, static_cast<const uint8_t*>(data), upload.dataSize, upload.width,
                               upload.height, upload.depth, upload.format, upload.mipCount, upload.uploadFlags);
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    case kGfxCmdDeleteTexture: device.DeleteTexture(Read<int32_t>(stream)); return true;
    case kGfxCmdSetTextureName:
    {
        const int32_t texture = Read<int32_t>(stream);
        const uint32_t length = Read<uint32_t>(stream);
        device.SetTextureDebugName(texture, ReadGfxNameText(stream, length));
        return true;
    }
    // One payload serves three kinds of object. Its pointer has no type of its own, so the cast
    // must be chosen by the command id; a wrong pairing would read the object as another class.
    case kGfxCmdSetRenderSurfaceName:
    case kGfxCmdSetIndexBufferName:
    case kGfxCmdSetVertexBufferName:
    {
        const GfxCmdNamedObject named = Read<GfxCmdNamedObject>(stream);
        const char* name = ReadGfxNameText(stream, named.lengthPlusOne);
        if (id == kGfxCmdSetRenderSurfaceName)
            device.SetRenderSurfaceDebugName(RealRenderSurface(static_cast<RenderSurfaceBase*>(named.object)), name);
        else if (id == kGfxCmdSetIndexBufferName)
            device.SetIndexBufferDebugName(RealIndexBuffer(static_cast<IndexBuffer*>(named.object)), name);
        else
            device.SetVertexBufferDebugName(RealVertexBuffer(static_cast<VertexBuffer*>(named.object)), name);
        return true;
    }
    // Pointers beyond the array limit are read to keep the stream in step but are not stored, so
    // those records get no real buffer here. The device fills the local array, and the handles are
    // then copied to the records.
    case kGfxCmdCreateConstantBuffers:
    {
        const int32_t count = Read<int32_t>(stream);
        ClientDeviceConstantBuffer* records[GfxDeviceCountLimits::kConstantBuffers] = {};
        uint32_t sizes[GfxDeviceCountLimits::kConstantBuffers] = {};
        ComputeConstantBuffer* made[GfxDeviceCountLimits::kConstantBuffers] = {};
        for (int i = 0; i < count; ++i)
        {
            ClientDeviceConstantBuffer* record = ReadPointer<ClientDeviceConstantBuffer>(stream);
            if (i < GfxDeviceCountLimits::kConstantBuffers)
            {
                records[i] = record;
                sizes[i] = record->size;
            }
        }
        const int used = count < GfxDeviceCountLimits::kConstantBuffers ? count : GfxDeviceCountLimits::kConstantBuffers;
        device.CreateComputeConstantBuffers(used, sizes, made);
        for (int i = 0; i < used; ++i)
            records[i]->real = made[i];
        stream.ReadReleaseData();
        return true;
    }
    // The real handle is taken from each record before the record is deleted. A null record leaves
    // a null handle, and deleting null does nothing.
    case kGfxCmdDestroyConstantBuffers:
    {
        const int32_t count = Read<int32_t>(stream);
        ComputeConstantBuffer* handles[GfxDeviceCountLimits::kConstantBuffers] = {};
        for (int i = 0; i < count; ++i)
        {
            ClientDeviceConstantBuffer* record = ReadPointer<ClientDeviceConstantBuffer>(stream);
            if (i < GfxDeviceCountLimits::kConstantBuffers && record != nullptr)
                handles[i] = record->real;
            delete record;
        }
        const int used = count < GfxDeviceCountLimits::kConstantBuffers ? count : GfxDeviceCountLimits::kConstantBuffers;
        device.DestroyComputeConstantBuffers(used, handles);
        stream.ReadReleaseData();
        return true;
    }
    // Each buffer has four values in the stream: record, size, offset and binding. After the last
    // of them come a total size and one block with the data for the whole set; the sizes and
    // offsets are handed to the device together with it.
    case kGfxCmdUpdateConstantBuffers:
    {
        const GfxCmdConstantBuffers header = Read<GfxCmdConstantBuffers>(stream);
        ComputeConstantBuffer* handles[GfxDeviceCountLimits::kConstantBuffers] = {};
        uint32_t sizes[GfxDeviceCountLimits::kConstantBuffers] = {};
        uint32_t offsets[GfxDeviceCountLimits::kConstantBuffers] = {};
        int bindings[GfxDeviceCountLimits::kConstantBuffers] = {};
        for (int i = 0; i < header.count; ++i)
        {
            ClientDeviceConstantBuffer* record = ReadPointer<ClientDeviceConstantBuffer>(stream);
            const uint32_t size = Read<uint32_t>(stream);
            const uint32_t offset = Read<uint32_t>(stream);
            const int32_t binding = Read<int32_t>(stream);
            if (i < GfxDeviceCountLimits::kConstantBuffers)
            {
                handles[i] = record != nullptr ? record->real : nullptr;
                sizes[i] = size;
                offsets[i] = offset;
                bindings[i] = binding;
            }
        }
        const uint64_t dataSize = Read<uint64_t>(stream);
        // The block is always gathered in m_TempBlock, so it may be larger than one chunk of the
        // stream. The memory is kept afterwards for the next update.
        m_TempBlock.resize(static_cast<size_t>(dataSize));
        stream.ReadStreamingData(m_TempBlock.data(), static_cast<uint32_t>(dataSize), 4, kBlockPieceSize);
        const int used =
            header.count < GfxDeviceCountLimits::kConstantBuffers ? header.count : GfxDeviceCountLimits::kConstantBuffers;
        device.SetComputeConstantBuffers(used, handles, header.dirtyMask, m_TempBlock.data(), sizes, offsets, bindings);
        stream.ReadReleaseData();
        return true;
    }
    default: return false;
    }
}

// Handles programs, compute work, skinning, readbacks, plugin calls and geometry jobs. More of
// these commands have a client waiting than in the other groups, and they keep the same order:
// result, release, signal.
bool GfxDeviceWorker::ExecuteDeviceCommand(uint32_t id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdCreateGpuProgram:
    {
        const GfxCmdCreateGpuProgram create = Read<GfxCmdCreateGpuProgram>(stream);
        // The text is copied from client memory. The client waits for the signal below, so its
        // source, output and result cells may live on its stack.
        const std::string source(create.source, static_cast<size_t>(create.sourceLength));
        *static_cast<GpuProgram**>(create.result) =
            device.CreateGpuProgram(source, *static_cast<CreateGpuProgramOutput*>(create.output));
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    }
    case kGfxCmdDestroySubProgram: device.DestroySubProgram(ReadPointer<Marliq::SubProgram>(stream)); return true;
    case kGfxCmdAddConstantBuffer:
    {
        const int32_t name = Read<int32_t>(stream);
        device.RegisterConstantBuffer(name, Read<int32_t>(stream));
        return true;
    }
    // Shared data is released by commands in the stream, not directly by the client. Uploads sent
    // earlier that point to the data have therefore been played by the time it is let go.
    case kGfxCmdReleaseSharedMeshData: device.ReleaseSharedMeshData(ReadPointer<ThreadSharedObject>(stream)); return true;
    case kGfxCmdReleaseSharedTextureData:
        device.ReleaseSharedTextureData(ReadPointer<ThreadSharedObject>(stream));
        return true;
    case kGfxCmdReleaseThreadSharedObject: device.ReleaseSharedData(ReadPointer<ThreadSharedObject>(stream)); return true;
    case kGfxCmdCaptureScreenshot:
    {
        const GfxCmdCaptureScreenshot capture = Read<GfxCmdCaptureScreenshot>(stream);
        *capture.result = device.CaptureScreenshot(capture.x, capture.y, capture.width, capture.height, capture.pixels);
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    }
    case kGfxCmdCreateGPUSkinPoseBuffer:
    {
        auto* proxy = ReadPointer<ThreadedGPUSkinPoseBuffer>(stream);
        proxy->real = device.CreateGPUSkinPoseBuffer();
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdDeleteGPUSkinPoseBuffer:
    {
        auto* proxy = ReadPointer<ThreadedGPUSkinPoseBuffer>(stream);
        if (proxy->real != nullptr)
            device.DeleteGPUSkinPoseBuffer(proxy->real);
        delete proxy;
        stream.ReadReleaseData();
        return true;
    }
    // A bone is one 4x4 float matrix, 16 * 4 = 64 bytes, so 50 bones take 3200 bytes. The block is
    // read even when there is no real pose buffer, to leave the stream at the next command.
    case kGfxCmdUpdateGPUSkinPoseBuffer:
    {
        auto* proxy = ReadPointer<ThreadedGPUSkinPoseBuffer>(stream);
        const int32_t boneCount = Read<int32_t>(stream);
        const void* bones = ReadDataBlock(stream, static_cast<uint32_t>(boneCount) * 64u, false);
        if (proxy->real != nullptr)
            device.UpdateSkinPoseBuffer(proxy->real, static_cast<const Matrix4x4f*>(bones), boneCount);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdSkinOnGPU:
    {
        const GfxCmdSkinOnGPU record = Read<GfxCmdSkinOnGPU>(stream);
        GPUSkinningInputs inputs = {};
        // The source is copied whole and then only its buffer is replaced, since the copied field
        // still points to the client's proxy.
        inputs.source = record.source;
        inputs.source.buffer = RealVertexBuffer(record.source.buffer);
        inputs.skinStream = RealVertexBuffer(static_cast<VertexBuffer*>(record.skinStream));
        auto* pose = static_cast<ThreadedGPUSkinPoseBuffer*>(record.pose);
        inputs.pose = pose != nullptr ? pose->real : nullptr;
        inputs.vertexCount = record.vertexCount;
        inputs.bonesPerVertex = record.bonesPerVertex;
        inputs.channelMask = record.channelMask;
        inputs.runNow = record.runNow != 0;
        device.SkinOnGPU(inputs, RealVertexBuffer(static_cast<VertexBuffer*>(record.destination)));
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdReadbackImage:
    {
        const GfxCmdReadbackImage readback = Read<GfxCmdReadbackImage>(stream);
        *readback.result = device.ReadbackImage(*readback.image, readback.x, readback.y, readback.width,
                                                readback.height, readback.destX, readback.destY);
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    }
    // The function's address travels as a 64-bit integer and goes through uintptr_t on the way
    // back, so the payload has the same size for 32-bit and 64-bit pointers. The callback runs on
    // the thread that plays the stream.
    case kGfxCmdRunPluginCallback:
    {
        const auto callback = reinterpret_cast<RenderPluginCallback>(static_cast<uintptr_t>(Read<uint64_t>(stream)));
        device.RunPluginCallback(callback, ReadPointer<void>(stream));
        return true;
    }
    case kGfxCmdRegisterNativeTexture:
    {
        const GfxCmdRegisterNativeTexture record = Read<GfxCmdRegisterNativeTexture>(stream);
        device.RegisterNativeTexture(record.texture, static_cast<intptr_t>(record.nativeTexture), record.dimension);
        stream.ReadReleaseData();
        return true;
    }
    case kGfxCmdUnregisterNativeTexture:
        device.UnregisterNativeTexture(Read<int32_t>(stream));
        stream.ReadReleaseData();
        return true;
    case kGfxCmdSetGpuProgramName:
    {
        const GfxCmdNamedObject named = Read<GfxCmdNamedObject>(stream);
        device.SetGpuProgramDebugName(static_cast<GpuProgram*>(named.object), ReadGfxNameText(stream, named.lengthPlusOne));
        return true;
    }
    case kGfxCmdSetComputeBufferData:
    {
        const int32_t buffer = Read<int32_t>(stream);
        const uint64_t size = Read<uint64_t>(stream);
        // The data is copied out of the stream piece by piece, so its size is not bound by the
        // largest chunk.
        m_TempBlock.resize(static_cast<size_t>(size));
        stream.ReadStreamingData(m_TempBlock.data(), static_cast<uint32_t>(size), 4, kBlockPieceSize);
        device.SetComputeBufferData(buffer, m_TempBlock.data(), static_cast<size_t>(size));
        return true;
    }
    // The device writes straight into the client's memory, which the client must not read before
    // the signal.
    case kGfxCmdGetComputeBufferData:
    {
        const int32_t buffer = Read<int32_t>(stream);
        const uint64_t size = Read<uint64_t>(stream);
        device.GetComputeBufferData(buffer, ReadPointer<void>(stream), static_cast<size_t>(size));
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    }
    // Three commands with the same payload of three ints. The shared reads come first, and the id
    // then decides the call and whether the last value is taken as unsigned.
    case kGfxCmdCopyComputeBufferCount:
    case kGfxCmdDrawNullGeometry:
    case kGfxCmdDrawNullGeometryIndirect:
    {
        const int32_t a = Read<int32_t>(stream);
        const int32_t b = Read<int32_t>(stream);
        const int32_t c = Read<int32_t>(stream);
        if (id == kGfxCmdCopyComputeBufferCount)
            device.CopyComputeBufferCount(a, b, static_cast<uint32_t>(c));
        else if (id == kGfxCmdDrawNullGeometry)
            device.DrawNullGeometry(a, b, c);
        else
            device.DrawNullGeometryIndirect(a, b, static_cast<uint32_t>(c));
        return true;
    }
    case kGfxCmdSetRandomWriteTargetTexture:
    case kGfxCmdSetRandomWriteTargetBuffer:
    {
        const int32_t index = Read<int32_t>(stream);
        const int32_t target = Read<int32_t>(stream);
        if (id == kGfxCmdSetRandomWriteTargetTexture)
            device.SetRandomWriteTargetTexture(index, target);
        else
            device.SetRandomWriteTargetBuffer(index, target);
        return true;
    }
    case kGfxCmdClearRandomWriteTargets: device.ClearRandomWriteTargets(); return true;
    case kGfxCmdCreateComputeBuffer:
    {
        const int32_t buffer = Read<int32_t>(stream);
        const uint64_t count = Read<uint64_t>(stream);
        const uint64_t stride = Read<uint64_t>(stream);
        device.CreateComputeBuffer(buffer, static_cast<size_t>(count), static_cast<size_t>(stride), Read<uint32_t>(stream));
        return true;
    }
    case kGfxCmdDestroyComputeBuffer: device.DestroyComputeBuffer(Read<int32_t>(stream)); return true;
    // The payload is the function address, a count and the records; the variant for the shared
    // dynamic buffer adds a topology and a chunk pointer at the end. A negative count is treated
    // as no jobs.
    case kGfxCmdScheduleGeometryJobs:
    case kGfxCmdScheduleDynamicVBOGeometryJobs:
    {
        const auto function = reinterpret_cast<GeometryJobFunction>(static_cast<uintptr_t>(Read<uint64_t>(stream)));
        const int32_t count = Read<int32_t>(stream);
        // The records are copied out of the ring before anything else is read.
        m_JobRecords.resize(static_cast<size_t>(count > 0 ? count : 0));
        for (GeometryJobData& record : m_JobRecords)
            record = Read<GeometryJobData>(stream);
        const bool shared = id == kGfxCmdScheduleDynamicVBOGeometryJobs;
        const int32_t topology = shared ? Read<int32_t>(stream) : 0;
        DynamicVBOChunkHandle* chunk = shared ? ReadPointer<DynamicVBOChunkHandle>(stream) : nullptr;
        // The stream can be released before the jobs are scheduled because the records now lie in
        // m_JobRecords and nothing below points into the stream.
        stream.ReadReleaseData();
        ScheduleGeometryJobs(function, m_JobRecords.data(), static_cast<int>(m_JobRecords.size()), shared, topology,
                             chunk);
        return true;
    }
    case kGfxCmdEndGeometryJob: EndGeometryJob(Read<uint32_t>(stream)); return true;
    case kGfxCmdEndAllGeometryJobs:
        EndAllGeometryJobs();
        stream.ReadReleaseData();
        return true;
    case kGfxCmdSetRenderSurfaceFlags:
    {
        const GfxCmdSurfaceFlags record = Read<GfxCmdSurfaceFlags>(stream);
        device.SetRenderSurfaceFlags(RealRenderSurface(static_cast<RenderSurfaceBase*>(record.surface)),
                                     record.flagsToSet, record.flagsToKeep);
        return true;
    }
    case kGfxCmdQueryTextureResult:
    {
        const GfxCmdQueryTexture query = Read<GfxCmdQueryTexture>(stream);
        const int32_t* a = query.arguments;
        *static_cast<GfxDevice::IntPair*>(query.result) = device.QueryTextureResult(a[0], a[1], a[2], a[3], a[4], a[5]);
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    }
    // A size of 0 or less means that no block follows the record, and the device gets null with
    // size 0.
    case kGfxCmdUploadTextureRaw:
    {
        const GfxCmdUploadTextureRaw upload = Read<GfxCmdUploadTextureRaw>(stream);
        const void* data =
            upload.dataSize > 0 ? ReadDataBlock(stream, static_cast<uint32_t>(upload.dataSize), false) : nullptr;
        const int32_t* a = upload.arguments;
        device.UploadTextureRaw(upload.texture, a[0], a[1], a[2], a[3], data,
                                static_cast<size_t>(upload.dataSize > 0 ? upload.dataSize : 0), upload.flags);
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    // The client waits here too, so when it goes on the context change has been made on this
    // thread.
    case kGfxCmdSetActiveContext:
        device.SetActiveContext(ReadPointer<void>(stream));
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    case kGfxCmdCreateComputeProgram:
    {
        auto* cell = ReadPointer<ClientComputeProgramCell>(stream);
        const uint64_t size = Read<uint64_t>(stream);
        m_TempBlock.resize(static_cast<size_t>(size));
        stream.ReadStreamingData(m_TempBlock.data(), static_cast<uint32_t>(size), 4, kBlockPieceSize);
        // The size is tested because data() of an empty vector need not be null, and an empty
        // program is meant to arrive as null.
        cell->real = device.CreateComputeProgram(size != 0 ? m_TempBlock.data() : nullptr, static_cast<size_t>(size));
        stream.ReadReleaseData();
        ReleaseTempBuffer();
        return true;
    }
    case kGfxCmdDestroyComputeProgram:
    {
        auto* cell = ReadPointer<ClientComputeProgramCell>(stream);
        if (cell->real != nullptr)
            device.DestroyComputeProgram(cell->real);
        delete cell;
        return true;
    }
    // The kernel, constant buffer and value lists are the client's own objects, handed to the
    // device by reference. The client waits for the signal, so the two threads do not use them at
    // the same time.
    case kGfxCmdResolveComputeProgramResources:
    {
        const GfxCmdResolveCompute resolve = Read<GfxCmdResolveCompute>(stream);
        device.ResolveComputeProgramResources(RealComputeProgram(static_cast<ComputeProgram*>(resolve.cell)),
                                              *static_cast<ComputeKernelDescription*>(resolve.kernel),
                                              *static_cast<ComputeConstantBufferList*>(resolve.constantBuffers),
                                              *static_cast<ComputeValueList*>(resolve.values), resolve.update != 0);
        stream.ReadReleaseData();
        m_CommandDone.Signal();
        return true;
    }
    case kGfxCmdComputeProgramHook:
        device.ReservedComputeHook(RealComputeProgram(ReadPointer<ComputeProgram>(stream)));
        return true;
    case kGfxCmdSetComputeResources:
    {
        ComputeResourceTables tables;
        ReadComputeResourceTables(stream, tables);
        device.SetComputeResources(tables);
        return true;
    }
    case kGfxCmdDispatchComputeProgram:
    {
        ComputeProgram* program = RealComputeProgram(ReadPointer<ComputeProgram>(stream));
        const int32_t x = Read<int32_t>(stream);
        const int32_t y = Read<int32_t>(stream);
        device.DispatchComputeProgram(program, x, y, Read<int32_t>(stream));
        return true;
    }
    case kGfxCmdGrabIntoRenderTexture:
    {
        const GfxCmdGrab grab = Read<GfxCmdGrab>(stream);
        device.GrabIntoRenderTexture(RealRenderSurface(static_cast<RenderSurfaceBase*>(grab.surface)), grab.x, grab.y,
                                     grab.width, grab.height);
        stream.ReadReleaseData();
        return true;
    }
    default: return false;
    }
}

// Turns the client's job records into ones the real device can use, changing them in place, and
// starts them. The client names a job by its fence id; m_JobFences maps the slot part of that id
// to a fence from the device's own pool, with 0 meaning that nothing is pending in the slot.
void GfxDeviceWorker::ScheduleGeometryJobs(GeometryJobFunction function, GeometryJobData* jobs, int count,
                                           bool sharedChunk, int topology, DynamicVBOChunkHandle* chunk)
{
    GfxDevice& device = *m_RealDevice;
    VersionedIdPool& fences = device.GetAsyncFencePool();
    std::vector<GeometryJobData*> pointers;
    pointers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        GeometryJobData& job = jobs[i];
        // The mask keeps only the index part of the id, so ids that differ just in their other
        // bits share a slot. For slot 5 and a table of 3 entries, the table grows to 6 and the new
        // entries start at 0.
        const uint32_t slot = job.fence & VersionedIdPool::kIndexMask;
        if (slot >= m_JobFences.size())
            m_JobFences.resize(slot + 1, 0);
        // A slot scheduled again before its end: the earlier job ends first.
        if (m_JobFences[slot] != 0)
            device.WaitOnAsyncFence(m_JobFences[slot]);
        // From here on the record carries the device's fence and no longer the client's. The table
        // keeps the same value, so that EndGeometryJob can find it by slot.
        m_JobFences[slot] = fences.Allocate();
        job.fence = m_JobFences[slot];
        job.vertexBuffer = RealVertexBuffer(job.vertexBuffer);
        job.indexBuffer = RealIndexBuffer(job.indexBuffer);
        // These addresses point into the caller's array, which therefore must not grow or move
        // while they are in use.
        pointers.push_back(&job);
    }
    if (sharedChunk)
        device.ExecuteAsyncSharedBuffer(function, pointers.data(), count, topology, chunk);
    else
        device.ExecuteAsync(function, pointers.data(), count);
}

// Takes the plain slot index without the mask. A slot that was never scheduled or has already
// ended is ignored, so ending a job twice does no harm.
void GfxDeviceWorker::EndGeometryJob(uint32_t slot)
{
    if (slot >= m_JobFences.size() || m_JobFences[slot] == 0)
        return;
    m_RealDevice->WaitOnAsyncFence(m_JobFences[slot]);
    // Marks the slot as free; otherwise the next job scheduled in it would wait on a fence that is
    // already done.
    m_JobFences[slot] = 0;
}

// After the wait no job is pending, so the entries go back to 0. The table keeps its length and
// does not have to grow again.
void GfxDeviceWorker::EndAllGeometryJobs()
{
    m_RealDevice->WaitOnAllAsync();
    m_JobFences.assign(m_JobFences.size(), 0);
}

// Makes a list the current stream. The caller hands over one reference, which EndDisplayList drops
// after the list has played, or which is dropped here when the call is refused. With
// patchFromStream set, the list first takes this call's changes from the stream that holds the
// call.
void GfxDeviceWorker::BeginDisplayList(ThreadedDisplayList* list, bool patchFromStream, ThreadedStreamBuffer& stream)
{
    if (patchFromStream)
    {
        // Done before the depth is checked, so that the patch data leaves the stream even if the
        // list is not played.
        list->Patch(stream);
        // A call recorded into a list is played at each play of that list: each play takes its
        // own reference (the recording keeps the one taken when it was recorded).
        if (m_Depth > 0)
            list->AddRef();
    }
    // With a maximum of 2, lists can play at levels 0 and 1, and a call made from the second is
    // refused here. The caller goes on with its own next command.
    if (m_Depth >= m_MaxDepth)
    {
        ReportError("Display lists nest too deeply; the call is not played");
        list->ReleaseDeleting();
        return;
    }
    // The reference is held in the table while the list plays, because the stream below reads the
    // list's own memory and makes no sense without it.
    m_DepthLists[m_Depth] = list;
    ThreadedStreamBuffer& listStream = m_DepthStreams[m_Depth];
    listStream.CreateReadOnly(list->GetData(), list->GetSize());
    m_CurrentStream = &listStream;
    // Raised only after the slot was filled: the first list uses entry 0 and plays at depth 1.
    ++m_Depth;
}

// Drops the finished list's reference and returns to the stream that called it, whose read
// position is just after the call. At depth 0 there is no list to end and nothing happens.
void GfxDeviceWorker::EndDisplayList()
{
    if (m_Depth == 0)
        return;
    --m_Depth;
    // This may destroy the list and its data, so the level's stream must not be read again until
    // BeginDisplayList sets it up anew.
    if (ThreadedDisplayList* list = m_DepthLists[m_Depth])
        list->ReleaseDeleting();
    m_DepthLists[m_Depth] = nullptr;
    // Going from depth 2 to 1 returns to entry 0, the outer list; going from 1 to 0 returns to the
    // main stream.
    m_CurrentStream = m_Depth == 0 ? m_MainStream : &m_DepthStreams[m_Depth - 1];
}

// Plays a whole list on the calling thread before it returns. The extra reference is the one that
// EndDisplayList drops, so the caller keeps its own. No patch data is read, and the stream
// argument only fills the parameter.
void GfxDeviceWorker::CallImmediate(ThreadedDisplayList& list)
{
    list.AddRef();
    const int startDepth = m_Depth;
    BeginDisplayList(&list, false, *m_CurrentStream);
    // An unchanged depth means that the list was refused; BeginDisplayList has already dropped the
    // reference.
    if (m_Depth == startDepth)
        return;
    // Lists called from within this one raise the depth further and are played by the same loop.
    // It stops when the list's own end command brings the depth back, so the list has to contain
    // that command.
    while (m_Depth > startDepth)
        ExecuteCommand();
}
