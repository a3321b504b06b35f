/*
 * Implements a graphics device that stands in front of the real one. A call is either written as a
 * command into a stream, for a worker to carry out on the real device, or made on the real device
 * at once; `m_Serializing` holds that choice and many methods branch on it. It is set while a
 * display list is recorded, and while a threaded client does not hold the device;
 * `m_CurrentStream` is then the recording stream or the main ring. Objects are handed out as
 * client-side records whose real counterpart is filled in later by the worker or at once by the
 * direct call, so commands carry the records and direct calls unwrap them. Calls that need an
 * answer block until the worker signals, or take the device over with `AcquireThreadOwnership` and
 * give it back with `ReleaseThreadOwnership`.
 */
#include "engine/gfx/threaded/GfxDeviceClient.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GPUSkinPoseBuffer.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/device/BatchVertices.h"
#include "engine/gfx/device/TransformVertices.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/threaded/GfxCommandPayloads.h"
#include "engine/gfx/threaded/GfxCommandStream.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"
#include "engine/gfx/threaded/ThreadedDynamicVBO.h"
#include "engine/gfx/vr/IVRDevice.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
// Commands written between two publications at most; keeps the writer from filling the ring
// with bytes the reader cannot see.
constexpr int kCommandsPerPublish = 128;
// Polls of a side that finds the ring empty or full before it sleeps. A frame's commands arrive
// in bursts: a short spin keeps the render thread from taking a processor the GPU's threads and
// the client need.
constexpr uint32_t kMainStreamSpinCount = 256;

// The reader publishes what it consumed before it waits for more, so the writer never waits for
// room the reader already gave up.
bool PublishBeforeWaiting(ThreadedStreamBuffer& stream)
{
    stream.ReadReleaseData();
    return false;
}
} // namespace

// Orders records by their raw bytes. Padding bytes take part in the comparison, so two descriptors
// with equal fields but different padding count as different records; whoever fills a descriptor
// has to give its padding a fixed value to find an earlier one. The order says nothing about which
// record is larger in any field.
template <class Record>
bool GfxDeviceClient::BytewiseLess<Record>::operator()(const Record& a, const Record& b) const
{
    return memcmp(&a, &b, sizeof(Record)) < 0;
}

// Builds a client with no real device yet: `StartWorker` and `LinkClientToRealDevice` come after.
// A threaded client serializes from the start, as its worker is meant to hold the device whenever
// the client has not asked for it. An unthreaded one makes direct calls until a recording begins.
GfxDeviceClient::GfxDeviceClient(bool threaded, bool withoutWorker)
    : m_Threaded(threaded), m_WithoutWorker(withoutWorker), m_Serializing(threaded)
{
    m_Contexts[0] = new DisplayListContext();
    m_Contexts[1] = new DisplayListContext();
    if (threaded)
    {
        // The main ring exists only for a threaded client. An unthreaded one has no ring to write
        // to, so its commands may go only into the recording stream.
        m_Contexts[0]->stream->Create(ThreadedStreamBuffer::kModeThreaded, kMainStreamSize);
        m_Contexts[0]->stream->SetReaderRefillCallback(&PublishBeforeWaiting);
        m_Contexts[0]->stream->SetSpinCount(kMainStreamSpinCount);
    }
    // The recording stream grows instead of wrapping, because a list's bytes have to stay together
    // until `EndRecording` turns them into a display list. It is created for an unthreaded client
    // too, which can therefore record as well.
    m_Contexts[1]->stream->Create(ThreadedStreamBuffer::kModeGrowable, 0);
    m_CurrentStream = m_Contexts[0]->stream;
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldView.SetIdentity();
    // The two back-buffer records live as long as the client: colour first, then depth. They are
    // given no width or height here, which is why `SizedTarget` looks behind the colour record and
    // `SetRenderTargets` leaves it out of its size check.
    for (int i = 0; i < 2; ++i)
    {
        auto* record = new ClientDeviceRenderSurface();
        record->samples = 1;
        record->dimension = 2;
        record->colorSurface = i == 0;
        record->isBackBuffer = true;
        (i == 0 ? m_BackBufferColor : m_BackBufferDepth) = record;
    }
    // The back buffer starts out as the bound target, so target queries and content states have a
    // record to work on before the first `SetRenderTargets`.
    m_ColorTargets[0] = m_BackBufferColor;
    m_DepthTarget = m_BackBufferDepth;
    m_Initialized = true;
}

// The steps depend on their order: device objects go while the worker can still take commands,
// then the worker is told to quit, and only then are the records and streams it may have been
// using freed.
GfxDeviceClient::~GfxDeviceClient()
{
    // Buffers the base made through this client go first, while the worker still runs.
    ReleaseDeviceResources();
    DeleteDynamicVBO();
    // Ownership nests, so it is released as often as it was acquired. The last release waits until
    // the worker has answered, so the quit command below reaches a worker that has the device
    // back.
    while (m_OwnershipDepth > 0)
        ReleaseThreadOwnership();
    if (m_Threaded && m_RealDevice != nullptr && m_Worker != nullptr)
    {
        // The quit command goes straight into the main ring, whatever stream is current, and the
        // wait makes sure the worker has answered it before the records it refers to are deleted
        // below. A client whose worker failed to start has no `m_Worker` here and skips the
        // exchange.
        ThreadedStreamBuffer& main = *m_Contexts[0]->stream;
        WriteGfxCommand(main, kGfxCmdQuit);
        main.WriteSubmitData();
        m_Worker->WaitForSignal();
    }
    delete static_cast<ClientDeviceRenderSurface*>(m_BackBufferColor);
    delete static_cast<ClientDeviceRenderSurface*>(m_BackBufferDepth);
    m_BackBufferColor = nullptr;
    m_BackBufferDepth = nullptr;
    m_Declarations.Clear();
    m_CurrentStream = nullptr;
    if (m_Worker != nullptr)
    {
        // The worker sits in memory from the engine's allocator, so it is destroyed by an explicit
        // destructor call and a matching `FreeMemory`, as in `StartWorker`.
        m_Worker->~GfxDeviceWorker();
        FreeMemory(m_Worker, kMemGfxDevice);
        m_Worker = nullptr;
    }
    // The contexts go last: the worker was created with a pointer to the main stream, which has to
    // outlive it.
    delete m_Contexts[0];
    delete m_Contexts[1];
}

// Creates the worker on the main stream and has it open the real device. The result is not stored
// here: the caller passes it to `LinkClientToRealDevice`. Null means no device could be started.
GfxDevice* GfxDeviceClient::StartWorker(int32_t renderer, bool workerThreaded, bool passThrough)
{
    m_Worker = CreateGfxDeviceWorker(kMaxDisplayListDepth, m_Contexts[0]->stream);
    GfxDevice* real = m_Worker->Start(renderer, workerThreaded, passThrough);
    if (real == nullptr)
    {
        // With `m_Worker` back at null, the destructor does not wait for a worker that never ran.
        m_Worker->~GfxDeviceWorker();
        FreeMemory(m_Worker, kMemGfxDevice);
        m_Worker = nullptr;
    }
    return real;
}

// Ties the client to its real device and copies the values that getters report, so that asking for
// them later needs no trip to the worker. It has to run before ownership is first acquired, since
// `AcquireThreadOwnership` uses `m_RealDevice` without a check once there is a worker.
void LinkClientToRealDevice(GfxDeviceClient& client, GfxDevice* realDevice)
{
    client.m_RealDevice = realDevice;
    // A client without a device gets fixed answers instead of copied ones. Direct calls then do
    // nothing, because they test `m_RealDevice` first.
    if (realDevice == nullptr)
    {
        client.m_Renderer = 0;
        client.m_DeviceHint = 1;
        client.m_CachedFrameValue = 0;
        return;
    }
    client.m_Renderer = realDevice->GetRenderer();
    client.m_DeviceHint = realDevice->GetDeviceHint();
    client.m_CachedFrameValue = realDevice->GetFrameValue(nullptr);
    client.m_GLLevel = realDevice->GetGLLevel();
    client.m_ResetStatsAtFrameEnd = realDevice->ResetStatsAtFrameEnd();
    client.m_DefaultRenderTextureFormat = realDevice->GetDefaultRenderTextureFormat();
    client.m_DefaultHDRRenderTextureFormat = realDevice->GetDefaultHDRRenderTextureFormat();
    client.m_InvertProjectionMatrix = realDevice->GetInvertProjectionMatrix();
    // The worker learns the client's own back-buffer records here, as they were made in the
    // constructor and not by a create command it could have seen.
    if (client.m_Worker != nullptr)
        client.m_Worker->SetClientBackBuffers(client.GetBackBufferColorSurface(), client.GetBackBufferDepthSurface());
    // The back-buffer records get their real surfaces once, at this point. Other surface records
    // are filled when their create command or direct call runs.
    if (RenderSurfaceBase* color = client.GetBackBufferColorSurface())
        color->realSurface = realDevice->GetBackBufferColorSurface();
    if (RenderSurfaceBase* depth = client.GetBackBufferDepthSurface())
        depth->realSurface = realDevice->GetBackBufferDepthSurface();
}

// Constructs the client with placement new in 32-aligned memory from the engine's allocator. A
// plain `delete` does not match that allocation; the creation path below disposes of a client with
// `DeleteGfxDevice`.
GfxDeviceClient* NewGfxDeviceClient(bool threaded, bool withoutWorker)
{
    void* memory = AllocateMemory(sizeof(GfxDeviceClient), 32, kMemGfxDevice);
    return new (memory) GfxDeviceClient(threaded, withoutWorker);
}

namespace
{
// Makes a client, starts its worker and links the two. Returns null when the real device does not
// start; the half-made client is deleted first.
GfxDevice* CreateClientAndWorker(int32_t renderer, uint32_t flags)
{
    const bool clientOnly = (flags & kGfxCreateClientOnly) != 0;
    // Forcing unthreaded wins over asking for threaded: with both flags set the client is
    // unthreaded.
    const bool threaded = (flags & kGfxCreateThreaded) != 0 && (flags & kGfxCreateForceUnthreaded) == 0;
    GfxDeviceClient* client = NewGfxDeviceClient(threaded, clientOnly);
    // A client-only device is complete without a worker or a real device, so it is returned before
    // `StartWorker`.
    if (clientOnly)
    {
        LinkClientToRealDevice(*client, nullptr);
        return client;
    }
    GfxDevice* real = client->StartWorker(renderer, threaded, (flags & kGfxCreatePassThrough) != 0);
    if (real == nullptr)
    {
        DeleteGfxDevice(client);
        return nullptr;
    }
    LinkClientToRealDevice(*client, real);
    // The real device is told about its client only while this thread holds it. For an unthreaded
    // client both ownership calls return at once.
    client->AcquireThreadOwnership();
    if (GfxThreadableDevice* threadable = real->AsThreadableDevice())
        threadable->NotifyClientCreated(0);
    client->ReleaseThreadOwnership();
    return client;
}
} // namespace

// Registers the function above as the way to make client devices; it has to be called before such
// a device is asked for.
void InstallThreadedGfxDevice()
{
    SetGfxDeviceClientCreator(&CreateClientAndWorker);
}

// ---- Writing ----

void GfxDeviceClient::WriteCommand(uint32_t id)
{
    // The count is checked before the new id is written, so what gets published ends with a
    // complete command and its payload. The 128th call publishes commands 1 to 127 and then writes
    // its own; the 256th publishes 128 to 255. While recording the count still rises, but the
    // recording stream is not published here. Commands put directly into the main ring with
    // `WriteGfxCommand` are not counted.
    if (++m_UnpublishedCommands >= kCommandsPerPublish && m_CurrentStream == m_Contexts[0]->stream)
    {
        m_UnpublishedCommands = 0;
        m_CurrentStream->WriteSubmitData();
    }
    WriteGfxCommand(*m_CurrentStream, id);
}

void GfxDeviceClient::SubmitCommands()
{
    PublishCommands();
}

// Makes what was written so far visible to the reader and restarts the count that `WriteCommand`
// keeps. It does not wait for the commands to run.
void GfxDeviceClient::PublishCommands()
{
    m_UnpublishedCommands = 0;
    m_CurrentStream->WriteSubmitData();
}

// Publishes first, because the worker can only signal after it has seen the command that asks for
// the signal. Callers must have written such a command just before; otherwise this thread would
// wait for a signal nobody sends.
void GfxDeviceClient::WaitForWorker()
{
    PublishCommands();
    m_Worker->WaitForSignal();
}

// Passes on whether a list is being recorded, since a recorded block has to lie in the list
// itself. With `byReference` set, the bytes stay the caller's and have to live until the worker
// has read them.
void GfxDeviceClient::WriteBufferData(const void* data, uint32_t size, bool byReference)
{
    WriteGfxDataBlock(*m_CurrentStream, data, size, byReference, IsRecording());
}

// Marks the list being recorded as unusable, for calls whose effect cannot be replayed. Recording
// goes on as before, and `EndRecording` then drops the list instead of handing it out. Does
// nothing outside a recording.
void GfxDeviceClient::MarkRecordingFailed()
{
    if (IsRecording())
        GetCurrentContext().recordingFailed = true;
}

// Runs a function on the real device on this thread and returns when it is done, so the function
// may capture locals by reference and write results into them. Without a real device the function
// does not run, which is why callers give their results a starting value.
template <class Function>
void GfxDeviceClient::OnRealDevice(Function&& function)
{
    if (m_RealDevice == nullptr)
        return;
    // A direct call leaves no command behind, so a list recorded around it would replay without
    // its effect.
    MarkRecordingFailed();
    // Engine code the real device runs on the render thread may call back into the global
    // device: there the real device is at hand already.
    const bool onRenderThread = m_Worker != nullptr && m_Worker->IsRenderThread();
    if (m_Threaded && m_OwnershipDepth == 0 && !onRenderThread)
    {
        // This costs two waits on the worker, one to take the device and one to give it back. A
        // caller that makes several such calls can acquire ownership around them: the depth is
        // then above zero and each call goes straight to the device.
        AcquireThreadOwnership();
        function(*m_RealDevice);
        ReleaseThreadOwnership();
        return;
    }
    function(*m_RealDevice);
}

// Only the two back-buffer records are reset; the states of other surfaces carry over from one
// frame to the next.
void GfxDeviceClient::ClearContentStates()
{
    static_cast<ClientDeviceRenderSurface*>(m_BackBufferColor)->contentState = 0;
    static_cast<ClientDeviceRenderSurface*>(m_BackBufferDepth)->contentState = 0;
}

namespace
{
// The state records what has happened to a surface's contents: 1 after a clear, 2 after a draw, 3
// once a surface with a non-zero state is no longer bound, and 0 when its contents are not tracked
// or were discarded. Null surfaces are accepted, so empty target slots need no test at the call.
void SetContentState(RenderSurfaceBase* surface, int32_t state)
{
    if (surface != nullptr)
        static_cast<ClientDeviceRenderSurface*>(surface)->contentState = state;
}

// A missing surface reads as 0, the same as one whose contents are not tracked.
int32_t ContentState(const RenderSurfaceBase* surface)
{
    return surface != nullptr ? static_cast<const ClientDeviceRenderSurface*>(surface)->contentState : 0;
}
} // namespace

void GfxDeviceClient::ResetActiveSurfaceStates()
{
    // Entries past the target count are null.
    for (RenderSurfaceBase* color : m_ColorTargets)
        SetContentState(color, 0);
    SetContentState(m_DepthTarget, 0);
}

void GfxDeviceClient::ResetSurfaceState(RenderSurfaceBase* surface)
{
    SetContentState(surface, 0);
}

// Marks surfaces that are about to be unbound. It compares the bound targets with the new setup,
// so it has to run before `SetRenderTargets` overwrites them. `newCount` is the clamped colour
// count.
void GfxDeviceClient::UpdateSurfaceContentStates(const RenderTargetSetup& setup, int newCount)
{
    for (int i = 0; i < m_ColorTargetCount; ++i)
    {
        RenderSurfaceBase* target = m_ColorTargets[i];
        // A colour target stays only if the same slot holds it again. With A and B bound in slots
        // 0 and 1, a setup of B and A counts both as leaving and moves their non-zero states to 3.
        const bool stays = i < newCount && setup.color[i] == target;
        // A surface still at 0 keeps 0: it was neither cleared nor drawn to while bound, so there
        // is nothing to mark.
        if (!stays && ContentState(target) != 0)
            SetContentState(target, 3);
    }
    if (m_DepthTarget != setup.depth && ContentState(m_DepthTarget) != 0)
        SetContentState(m_DepthTarget, 3);
}

// Called by the methods that draw, before their command is written or the real device is called.
// It marks the bound colour and depth targets as drawn to.
void GfxDeviceClient::BeforeDrawCall()
{
    if (!TracksContentStates())
        return;
    for (int i = 0; i < m_ColorTargetCount; ++i)
        SetContentState(m_ColorTargets[i], 2);
    SetContentState(m_DepthTarget, 2);
}

// Takes exactly six flags, one per shader stage. The client's copy and the current context's copy
// are set together, because `IsShaderActive` reads the first and a new recording starts from the
// second.
void GfxDeviceClient::SetShaderStageFlags(const bool flags[6])
{
    memcpy(m_StageActive, flags, sizeof(m_StageActive));
    memcpy(GetCurrentContext().stageActive, flags, sizeof(m_StageActive));
}

// ---- Recording ----

bool GfxDeviceClient::BeginRecording()
{
    // There is a single recording context besides the main one, so a recording inside another is
    // refused and the outer one goes on unharmed.
    if (m_RecordingDepth >= 1)
    {
        NUVRA_ERROR_MSG("Display lists are recorded one at a time");
        return false;
    }
    // Both contexts are fetched through `GetCurrentContext`, which follows the recording depth:
    // this one is the context outside the recording, the one fetched after the increment is the
    // list's own.
    DisplayListContext& previous = GetCurrentContext();
    ++m_RecordingDepth;
    m_Recording = true;
    DisplayListContext& context = GetCurrentContext();
    // The list starts with the stages that are active outside it, while `hasShaderState` stays
    // false until the recording sets shaders itself.
    memcpy(context.stageActive, previous.stageActive, sizeof(context.stageActive));
    context.hasShaderState = false;
    context.stencilRefBits = 0;
    // From here on commands land in the list's stream, for an unthreaded client and for one that
    // holds the device as well; that is why `m_Serializing` is set whatever it was before.
    m_CurrentStream = context.stream;
    m_Serializing = true;
    return true;
}

// Closes the recording, builds a display list from the stream, restores the outer stream and plays
// the list once. Returns whether the recording is usable. With `outList` null a usable list is
// released again after that one play, and the result is still true.
bool GfxDeviceClient::EndRecording(ThreadedDisplayList** outList, const Marliq::PropertySheet* sheet)
{
    if (m_RecordingDepth == 0)
    {
        if (outList != nullptr)
            *outList = nullptr;
        return false;
    }
    DisplayListContext& context = GetCurrentContext();
    // The end command marks where a replay of the list has to stop, so it has to be the last thing
    // in the stream before the list is built.
    WriteGfxCommand(*context.stream, kGfxCmdEndDisplayList);
    // The list is built, and the failure flag read, before `Reset` clears the context for the next
    // recording.
    auto* list = new ThreadedDisplayList(*this, context.stream->GetBuffer(), context.stream->GetCurrentSize(), context);
    const bool failed = context.recordingFailed;
    context.Reset();
    --m_RecordingDepth;
    m_Recording = m_RecordingDepth > 0;
    // Back outside, commands are written only if the client is threaded and does not hold the
    // device; otherwise the calls are direct again.
    m_Serializing = m_RecordingDepth > 0 || (m_Threaded && m_OwnershipDepth == 0);
    m_CurrentStream = GetCurrentContext().stream;
    // What was recorded has so far only been written, not carried out, so the list is called here
    // to take effect at its place among the other commands. That happens for a failed recording
    // too. The call comes after the stream and the flags are restored, so that it is not written
    // into the stream just closed.
    list->Call(sheet);
    if (failed)
    {
        list->ReleaseDeleting();
        list = nullptr;
    }
    if (outList != nullptr)
        *outList = list;
    else if (list != nullptr)
        list->ReleaseDeleting();
    // The pointer is only compared here; it may already have been released above.
    return list != nullptr;
}

// ---- Frames, fences and ownership ----

void GfxDeviceClient::BeginFrame()
{
    // Set in both modes, so that `EndFrame` can ignore a call without a matching begin.
    m_InsideFrame = true;
    if (m_Serializing)
    {
        IVRDevice* vr = GetIVRDevice();
        // Waits for the last present before a new frame starts, which keeps the client from
        // running further and further ahead of the worker. When the VR device does its own
        // waiting, the pending flag stays set and later presents ask for no signal.
        if (m_PresentPending && m_Worker != nullptr && m_Threaded && (vr == nullptr || !vr->WaitsForFramesItself()))
        {
            m_Worker->WaitForPresentDone();
            m_PresentPending = false;
        }
        WriteCommand(kGfxCmdBeginFrame);
        return;
    }
    if (m_RealDevice != nullptr)
        m_RealDevice->BeginFrame();
}

// An end without a begin does nothing, so `HandleInvalidState` and callers may end a frame without
// knowing whether one is open.
void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (m_Serializing)
        WriteCommand(kGfxCmdEndFrame);
    else if (m_RealDevice != nullptr)
        m_RealDevice->EndFrame();
}

void GfxDeviceClient::PresentFrame()
{
    PresentFrameWithRecord(nullptr);
}

// Presents the frame and, when serializing, publishes it at once so that the worker does not sit
// on a finished frame. The matching wait is in `BeginFrame`.
void GfxDeviceClient::PresentFrameWithRecord(const PresentRecord* record)
{
    ClearContentStates();
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->PresentFrameWithRecord(record);
        return;
    }
    // At most one present signal is outstanding. The first present asks for a signal; a second one
    // before `BeginFrame` has waited finds the flag set and sends 0. If both asked, one signal
    // would be left over and would end a later wait too early.
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentCounter;
    WriteCommand(kGfxCmdPresentFrame);
    GfxCmdPresent present = {};
    present.signal = wasPending ? 0 : 1;
    present.hasInfo = 0;
    present.counter = m_PresentCounter;
    WriteGfxValue(*m_CurrentStream, present);
    PublishCommands();
}

// Published at once, so the frame's dynamic buffers can be closed without waiting for later
// commands to fill a batch. While recording, the call goes to the real device and not into the
// list.
void GfxDeviceClient::FinishDynamicVBOFrame()
{
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording())
    {
        WriteCommand(kGfxCmdEndDynamicVBOFrame);
        PublishCommands();
        return;
    }
    if (m_RealDevice != nullptr)
        m_RealDevice->FinishDynamicVBOFrame();
}

// Tries to bring back a lost device and returns whether it is usable. A valid state returns true
// without touching the device or the frame.
bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    // An open frame is closed before the device is repaired and opened again only if the repair
    // worked. After a failure the frame stays closed, and the caller's own `EndFrame` does
    // nothing.
    const bool wasInsideFrame = m_InsideFrame;
    if (wasInsideFrame)
        EndFrame();
    bool result = false;
    OnRealDevice([&](GfxDevice& real) { result = real.HandleInvalidState(); });
    m_ValidState = result;
    if (wasInsideFrame && result)
        BeginFrame();
    return result;
}

// Returns when the device has finished its rendering. In a threaded client the wait ends only
// after the worker has gone through the commands written before this one; otherwise the device is
// called directly, which spoils a recording in progress.
void GfxDeviceClient::FinishRendering()
{
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording())
    {
        WriteCommand(kGfxCmdFinishRendering);
        WaitForWorker();
        return;
    }
    OnRealDevice([](GfxDevice& real) { real.FinishRendering(); });
}

// Puts a fence into the main ring and returns its number. Numbers rise by one per fence, in step
// with the fence commands in the ring, so no number has to travel with the command. It is
// published at once, as a waiter could otherwise wait for a fence the worker cannot see. Returns 0
// when there is no worker to wait for or a list is being recorded.
int GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded || IsRecording())
        return 0;
    ThreadedStreamBuffer& main = *m_Contexts[0]->stream;
    WriteGfxCommand(main, kGfxCmdInsertCPUFence);
    main.WriteSubmitData();
    return ++m_FenceCounter;
}

// The number the next `InsertCPUFence` will return. With four fences inserted this gives 5, the
// next insert returns 5, and only then does `WaitOnCPUFence(5)` pass its check.
int GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_FenceCounter + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(int fence)
{
    if (!m_Threaded || m_Worker == nullptr)
        return;
    // A number above the counter belongs to a fence not inserted yet. Waiting for it would block
    // this thread, which is the one that would have to insert it. With a counter of 5, fence 5
    // gives 0 and passes, fence 6 gives 1 and is refused.
    if (fence - m_FenceCounter > 0)
    {
        NUVRA_ERROR_MSG("CPU fence is invalid or very old!");
        return;
    }
    m_Worker->WaitOnCPUFence(fence);
}

// Takes the real device over from the worker so that this thread can call it directly. Calls nest,
// and only the outermost one exchanges signals. Each needs a matching `ReleaseThreadOwnership`.
void GfxDeviceClient::AcquireThreadOwnership()
{
    // The render thread holds the device already (code it runs may ask for it).
    if (!m_Threaded || m_Worker == nullptr || m_Worker->IsRenderThread())
        return;
    // The depth is raised before the handshake. An inner call finds it non-zero and returns at
    // once, because the device is already here.
    if (m_OwnershipDepth++ != 0)
        return;
    // The request travels in the ring behind the commands already written, so the worker has gone
    // through those before it signals. The real device may be acquired on this thread only after
    // that signal.
    ThreadedStreamBuffer& main = *m_Contexts[0]->stream;
    WriteGfxCommand(main, kGfxCmdAcquireThreadOwnership);
    main.WriteSubmitData();
    m_Worker->WaitForSignal();
    m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    // Calls go straight to the device from here, except in a recording, whose commands must still
    // go into the list.
    m_Serializing = IsRecording();
}

// Undoes one `AcquireThreadOwnership`. The outermost release gives the device back to the worker
// and waits until the worker has answered.
void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded || m_Worker == nullptr || m_OwnershipDepth == 0 || m_Worker->IsRenderThread())
        return;
    if (--m_OwnershipDepth != 0)
        return;
    // The order mirrors the acquire: this thread lets go of the device first, and only then is the
    // worker told that it may take it.
    m_RealDevice->ReleaseThreadOwnership();
    m_Serializing = true;
    ThreadedStreamBuffer& main = *m_Contexts[0]->stream;
    WriteGfxCommand(main, kGfxCmdReleaseThreadOwnership);
    main.WriteSubmitData();
    m_Worker->WaitForSignal();
}

// A threaded client, or one without a device, answers true without asking; only an unthreaded one
// passes the question on.
bool GfxDeviceClient::BeginFrameQuery()
{
    return m_Threaded || m_RealDevice == nullptr || m_RealDevice->BeginFrameQuery();
}

void GfxDeviceClient::CheckCapsLevel()
{
    if (m_RealDevice != nullptr)
        m_RealDevice->CheckCapsLevel();
}

bool GfxDeviceClient::IsThreadable()
{
    return m_RealDevice != nullptr && m_RealDevice->IsThreadable();
}

void GfxDeviceClient::SignalCommandStream()
{
    if (m_Threaded)
        m_Contexts[0]->stream->SendWriteSignal();
}

// Takes the device over for the question, as the answer comes from the real device. The result
// stays null when there is none.
void* GfxDeviceClient::GetNativeGfxDevice()
{
    void* result = nullptr;
    OnRealDevice([&](GfxDevice& real) { result = real.GetNativeGfxDevice(); });
    return result;
}

intptr_t GfxDeviceClient::GetNativeTexturePointer(TextureID texture)
{
    intptr_t result = 0;
    OnRealDevice([&](GfxDevice& real) { result = real.GetNativeTexturePointer(texture); });
    return result;
}

// Publishes without waiting. When calls go straight to the device, nothing is held back and there
// is nothing to do.
void GfxDeviceClient::FlushCommands()
{
    if (m_Serializing)
        PublishCommands();
}

// ---- Statistics ----

void GfxDeviceClient::ResetFrameStats()
{
    GfxDevice::ResetFrameStats();
    if (m_Serializing)
        WriteCommand(kGfxCmdResetFrameStats);
    else if (m_RealDevice != nullptr)
        m_RealDevice->ResetFrameStats();
}

// Starts the client's own timing as well as the worker's. The ring's total waiting time is noted
// here so that `EndFrameStats` can take out the part that falls between the two calls.
void GfxDeviceClient::BeginFrameStats()
{
    ClearContentStates();
    GfxDevice::BeginFrameStats();
    if (m_Serializing)
    {
        m_StatsWriterWaitStart = m_Contexts[0]->stream->GetWriterWaitTime();
        WriteCommand(kGfxCmdBeginStatsTiming);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->BeginFrameStats();
}

void GfxDeviceClient::EndFrameStats()
{
    GfxDevice::EndFrameStats();
    if (m_Serializing)
    {
        // Time spent waiting for room in the ring is not frame time.
        GfxDeviceStats& stats = GetFrameStats();
        // With a frame time of 16 and a wait of 3 the result is 13; with a wait of 20 it is held
        // at 0 instead of going negative.
        const double waited = m_Contexts[0]->stream->GetWriterWaitTime() - m_StatsWriterWaitStart;
        stats.frameTime = static_cast<float>(stats.frameTime - waited > 0.0 ? stats.frameTime - waited : 0.0);
        WriteCommand(kGfxCmdEndStatsTiming);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->EndFrameStats();
}

// The client and the device keep separate statistics, so both save theirs; `RestoreDrawStats`
// brings both back in the same way.
void GfxDeviceClient::SaveDrawStats()
{
    GfxDevice::SaveDrawStats();
    if (m_Serializing)
        WriteCommand(kGfxCmdSaveFrameStats);
    else if (m_RealDevice != nullptr)
        m_RealDevice->SaveDrawStats();
}

void GfxDeviceClient::RestoreDrawStats()
{
    GfxDevice::RestoreDrawStats();
    if (m_Serializing)
        WriteCommand(kGfxCmdRestoreFrameStats);
    else if (m_RealDevice != nullptr)
        m_RealDevice->RestoreDrawStats();
}

// Replaces the client's statistics by the device's. A threaded client does not wait for them: it
// takes the set the worker fetched last and then asks for a new fetch, so its figures come from an
// earlier request. The request is not published here and goes out with the next publication.
void GfxDeviceClient::SynchronizeStats()
{
    if (m_Threaded && m_Worker != nullptr)
    {
        m_Worker->GetLastFrameStats(GetFrameStats());
        ThreadedStreamBuffer& main = *m_Contexts[0]->stream;
        WriteGfxCommand(main, kGfxCmdFetchFrameStats);
        return;
    }
    if (m_RealDevice != nullptr)
        GetFrameStats() = m_RealDevice->GetFrameStats();
}

// ---- Render state ----

void GfxDeviceClient::InvalidateState()
{
    GfxDevice::InvalidateState();
    // The three low bits stand for world (1), view (2) and projection (4), so 7 marks them all as
    // changed and makes `GetWorldViewMatrix` multiply again.
    m_MatrixDirty = 7;
    if (m_Serializing)
        WriteCommand(kGfxCmdInvalidateState);
    else if (m_RealDevice != nullptr)
        m_RealDevice->InvalidateState();
}

void GfxDeviceClient::BeginPluginRendering()
{
    OnRealDevice([](GfxDevice& real) { real.BeginPluginRendering(); });
}

void GfxDeviceClient::EndPluginRendering()
{
    OnRealDevice([](GfxDevice& real) { real.EndPluginRendering(); });
}

void GfxDeviceClient::OnOrientationChange()
{
    OnRealDevice([](GfxDevice& real) { real.OnOrientationChange(); });
}

// Clears the bound targets and notes that in their content states. Bit 1 of the flags covers the
// colour targets; bits 2 and 4 share the depth surface.
void GfxDeviceClient::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    if (TracksContentStates())
    {
        if ((clearFlags & 1u) != 0)
        {
            for (int i = 0; i < m_ColorTargetCount; ++i)
                SetContentState(m_ColorTargets[i], 1);
        }
        // Either of the two bits is enough: flags of 5 mark the colour targets through bit 1 and
        // the depth surface through bit 4.
        if ((clearFlags & 6u) != 0)
            SetContentState(m_DepthTarget, 1);
    }
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->Clear(clearFlags, color, depth, stencil);
        return;
    }
    WriteCommand(kGfxCmdClear);
    const GfxCmdClear clear = {clearFlags, {color.r, color.g, color.b, color.a}, depth, stencil};
    WriteGfxValue(*m_CurrentStream, clear);
    // Publishes at once instead of waiting for a full batch, so the worker can start on the clear
    // while the client goes on.
    SubmitCommands();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    // An unchanged value is not sent. The comparison is against the value copied from the real
    // device when the two were linked, so the first call can already be skipped.
    if (m_InvertProjectionMatrix == enable)
        return;
    m_InvertProjectionMatrix = enable;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetInvertProjectionMatrix);
        WriteGfxValue<int32_t>(*m_CurrentStream, enable ? 1 : 0);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetInvertProjectionMatrix(enable);
}

void GfxDeviceClient::BlendBarrier()
{
    if (m_Serializing)
        WriteCommand(kGfxCmdBlendBarrier);
    else if (m_RealDevice != nullptr)
        m_RealDevice->BlendBarrier();
}

// Finds or makes the record for a state descriptor. Equal descriptors share one record, and the
// device is asked only when the record is new. The record's address is handed to callers and
// written into commands, so the cache must keep its entries in place once they are inserted.
template <class Cache, class Descriptor, class Create>
auto* GfxDeviceClient::CreateStateRecord(Cache& cache, const Descriptor& descriptor, uint32_t command, Create create)
{
    auto [entry, inserted] = cache.try_emplace(descriptor);
    auto* record = &entry->second;
    if (inserted)
    {
        // The command carries only the record's address. The descriptor is stored in the record
        // first, so that the worker finds it there when it makes the real state.
        record->descriptor = descriptor;
        if (m_Serializing)
        {
            WriteCommand(command);
            WriteGfxPointer(*m_CurrentStream, record);
            SubmitCommands();
        }
        else if (m_RealDevice != nullptr)
            record->real = create(*m_RealDevice);
    }
    return record;
}

// The returned pointer is the client's record under the device type's name. It may be passed only
// to this client, whose `SetBlendState` casts it back; the other state kinds work the same way.
DeviceBlendState* GfxDeviceClient::CreateBlendState(const GfxBlendState& state)
{
    return reinterpret_cast<DeviceBlendState*>(CreateStateRecord(
        m_BlendStates, state, kGfxCmdCreateBlendState, [&](GfxDevice& real) { return real.CreateBlendState(state); }));
}

DeviceDepthState* GfxDeviceClient::CreateDepthState(const GfxDepthState& state)
{
    return reinterpret_cast<DeviceDepthState*>(CreateStateRecord(
        m_DepthStates, state, kGfxCmdCreateDepthState, [&](GfxDevice& real) { return real.CreateDepthState(state); }));
}

DeviceStencilState* GfxDeviceClient::CreateStencilState(const GfxStencilState& state)
{
    return reinterpret_cast<DeviceStencilState*>(CreateStateRecord(m_StencilStates, state, kGfxCmdCreateStencilState,
                                                                   [&](GfxDevice& real) {
                                                                       return real.CreateStencilState(state);
                                                                   }));
}

DeviceRasterState* GfxDeviceClient::CreateRasterState(const GfxRasterState& state)
{
    return reinterpret_cast<DeviceRasterState*>(CreateStateRecord(m_RasterStates, state, kGfxCmdCreateRasterState,
                                                                  [&](GfxDevice& real) {
                                                                      return real.CreateRasterState(state);
                                                                  }));
}

// Null is allowed. The direct path turns it into a null real state; when serializing, the record's
// address is sent because its real state may not exist yet.
void GfxDeviceClient::SetBlendState(const DeviceBlendState* state)
{
    const auto* record = reinterpret_cast<const ClientDeviceBlendState*>(state);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetBlendState);
        WriteGfxPointer(*m_CurrentStream, record);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetBlendState(record != nullptr ? record->real : nullptr);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    const auto* record = reinterpret_cast<const ClientDeviceRasterState*>(state);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetRasterState);
        WriteGfxPointer(*m_CurrentStream, record);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetRasterState(record != nullptr ? record->real : nullptr);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    const auto* record = reinterpret_cast<const ClientDeviceDepthState*>(state);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetDepthState);
        WriteGfxPointer(*m_CurrentStream, record);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetDepthState(record != nullptr ? record->real : nullptr);
}

// The reference value is sent beside the record because it is not part of the descriptor: one
// cached stencil state serves any reference value.
void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    const auto* record = reinterpret_cast<const ClientDeviceStencilState*>(state);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetStencilState);
        WriteGfxPointer(*m_CurrentStream, record);
        WriteGfxValue<int32_t>(*m_CurrentStream, stencilRef);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetStencilState(record != nullptr ? record->real : nullptr, stencilRef);
}

// The flag is kept on the client as well, so that it can be reported without asking the worker. It
// travels as a full 32-bit value, and the reader has to read the same width.
void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetSRGBWrite);
        WriteGfxValue<int32_t>(*m_CurrentStream, enable ? 1 : 0);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetSRGBWrite(enable);
}

void GfxDeviceClient::SetInvertWinding(bool invert)
{
    m_InvertWinding = invert;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetGlobalFrontFaceFlip);
        WriteGfxValue<int32_t>(*m_CurrentStream, invert ? 1 : 0);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetInvertWinding(invert);
}

void GfxDeviceClient::SetForceCullMode(int cullMode)
{
    m_ForcedCullMode = cullMode;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetForceCullMode);
        WriteGfxValue<int32_t>(*m_CurrentStream, cullMode);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetForceCullMode(cullMode);
}

void GfxDeviceClient::SetWireframe(bool wire)
{
    m_Wireframe = wire;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetWireframe);
        WriteGfxValue<int32_t>(*m_CurrentStream, wire ? 1 : 0);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetWireframe(wire);
}

// Only the world bit is marked; the product with the view is made when `GetWorldViewMatrix` is
// next called, so several changes in a row cost one multiplication.
void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    m_MatrixDirty |= 1;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetWorldMatrix);
        WriteGfxValue(*m_CurrentStream, matrix);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetWorldMatrix(matrix);
}

// Setting the view also resets the client's world matrix to identity, so a world matrix has to be
// set after the view it goes with. Both bits are marked for that reason (1 for world, 2 for view,
// together 3).
void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    m_World.SetIdentity();
    m_MatrixDirty |= 3;
    // The built-in shader values are kept up to date here, on the client, in both modes.
    memcpy(GetBuiltinValues().matrices[kBuiltinMatrixView], matrix.GetPtr(), sizeof(float) * 16);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetViewMatrix);
        WriteGfxValue(*m_CurrentStream, matrix);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetViewMatrix(matrix);
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    // The projection has its own bit (4) and does not make the world-view product stale.
    m_Projection = matrix;
    m_MatrixDirty |= 4;
    memcpy(GetBuiltinValues().matrices[kBuiltinMatrixProjection], matrix.GetPtr(), sizeof(float) * 16);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetProjectionMatrix);
        WriteGfxValue(*m_CurrentStream, matrix);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetProjectionMatrix(matrix);
}

// Makes the product on demand and keeps it until the world or the view changes. From a dirty value
// of 7 the multiplication leaves 4: the projection's bit is not this method's to clear. The
// returned reference points at the kept product, which a later call may overwrite.
const Matrix4x4f& GfxDeviceClient::GetWorldViewMatrix() const
{
    if ((m_MatrixDirty & 3) != 0)
    {
        MultiplyMatrices4x4(m_View, m_World, m_WorldView);
        m_MatrixDirty &= ~3u;
    }
    return m_WorldView;
}

void GfxDeviceClient::SetLODFade(float fade)
{
    GfxDevice::SetLODFade(fade);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetLODFade);
        WriteGfxValue(*m_CurrentStream, fade);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetLODFade(fade);
}

void GfxDeviceClient::SetFrontFaceFlip(bool flip)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetFrontFaceFlip);
        // Sent as one byte, which by the stream's rule still takes four; the reader has to ask for
        // a byte as well.
        WriteGfxValue<uint8_t>(*m_CurrentStream, flip ? 1 : 0);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetFrontFaceFlip(flip);
}

void GfxDeviceClient::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetViewport);
        WriteGfxValue(*m_CurrentStream, rect);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetViewport(rect);
}

// Remembers the rectangle and that scissoring is on. `DisableScissor` resets only the state, so
// the last rectangle stays known.
void GfxDeviceClient::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    m_ScissorState = 1;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetScissorRect);
        WriteGfxValue(*m_CurrentStream, rect);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetScissorRect(rect);
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorState = 0;
    if (m_Serializing)
        WriteCommand(kGfxCmdDisableScissor);
    else if (m_RealDevice != nullptr)
        m_RealDevice->DisableScissor();
}

void GfxDeviceClient::SetGlobalDepthBias(float factor, float units)
{
    GfxDevice::SetGlobalDepthBias(factor, units);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetGlobalDepthBias);
        WriteGfxValue(*m_CurrentStream, factor);
        WriteGfxValue(*m_CurrentStream, units);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetGlobalDepthBias(factor, units);
}

// The bindings are copied into the stream, so the caller's array may go away after the call. With
// a count of 0 no bytes follow the count, and the reader's `ReadGfxBytes` takes none either.
void GfxDeviceClient::SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->SetTextures(stage, count, textures);
        return;
    }
    WriteCommand(kGfxCmdSetTextures);
    WriteGfxValue<int32_t>(*m_CurrentStream, stage);
    WriteGfxValue<int32_t>(*m_CurrentStream, count);
    WriteGfxBytes(*m_CurrentStream, textures, static_cast<uint32_t>(count) * sizeof(GfxTextureBinding));
}

void GfxDeviceClient::SetTextureParams(TextureID texture, const GfxTextureParams& params)
{
    // The condition spells out the two cases in which `m_Serializing` holds: a threaded client
    // that does not own the device, or a recording.
    if (!(m_Threaded && m_OwnershipDepth == 0) && !IsRecording())
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->SetTextureParams(texture, params);
        return;
    }
    WriteCommand(kGfxCmdSetTextureParams);
    // Zeroed first so that no stray stack bytes travel in the record's padding.
    GfxCmdTextureParams record = {};
    record.texture = texture;
    record.dimension = params.dimension;
    record.filter = params.filter;
    record.wrap = params.wrap;
    record.anisotropy = params.anisotropy;
    record.mipBias = params.mipBias;
    record.hasMipmaps = params.hasMipmaps ? 1 : 0;
    record.sRGB = params.sRGB;
    WriteGfxValue(*m_CurrentStream, record);
    SubmitCommands();
}

// The sheet belongs to the caller and is not copied into a stream, so it is applied while this
// thread has the device. In a threaded client that costs a hand-over, and in a recording it spoils
// the list.
void GfxDeviceClient::SetShaderProperties(const Marliq::PropertySheet& properties)
{
    OnRealDevice([&](GfxDevice& real) { real.SetShaderProperties(properties); });
}

void GfxDeviceClient::SetShaderProperties(const PropertyBlock& block)
{
    OnRealDevice([&](GfxDevice& real) { real.SetShaderProperties(block); });
}

// Creates a program and returns the real one, not a client record: the caller has it when the call
// ends. The command goes into the main ring even while a list is being recorded, so a list does
// not create the program again when it is replayed.
GpuProgram* GfxDeviceClient::CreateGpuProgram(std::string_view source, CreateGpuProgramOutput& output)
{
    GpuProgram* result = nullptr;
    if (m_Threaded && m_OwnershipDepth == 0 && m_Worker != nullptr)
    {
        ThreadedStreamBuffer& main = *m_Contexts[0]->stream;
        WriteGfxCommand(main, kGfxCmdCreateGpuProgram);
        // The command holds the address of the caller's source and output and of a local variable.
        // They stay valid because this thread does not leave the function before the worker has
        // signalled that the program is done.
        const GfxCmdCreateGpuProgram create = {source.data(), source.size(), &output, &result};
        WriteGfxValue(main, create);
        main.WriteSubmitData();
        m_Worker->WaitForSignal();
        return result;
    }
    if (m_RealDevice != nullptr)
        result = m_RealDevice->CreateGpuProgram(source, output);
    return result;
}

// Sets programs without parameter values: the array of null blocks makes each block size 0, so
// only the fixed record is sent.
void GfxDeviceClient::SetShadersMainThread(const GfxPassPrograms& programs)
{
    const void* blocks[kGfxProgramSlotCount] = {};
    SetShadersThreadable(programs, blocks);
}

void GfxDeviceClient::SetShadersThreadable(const GfxPassPrograms& programs, const void* const* parameterBlocks)
{
    WriteSetShaders(programs, parameterBlocks, nullptr);
}

// The common path of the three ways to set shaders. It updates the stage flags, then either calls
// the device or writes one fixed record followed by the parameter blocks. `patches` matters only
// in a recording, where it tells which values a replay may fill in anew.
void GfxDeviceClient::WriteSetShaders(const GfxPassPrograms& programs, const void* const* parameterBlocks,
                                      const GpuProgramPatchList* const* patches)
{
    // Program slot k + 1 belongs to stage k, so slot 1 decides the flag of stage 0; slot 0 has no
    // flag.
    for (int k = 0; k < kShaderStageCount && k + 1 < kGfxProgramSlotCount; ++k)
        m_StageActive[k] = programs.programs[k + 1] != nullptr;
    if (IsRecording())
    {
        DisplayListContext& context = GetCurrentContext();
        // Tells the finished list that it sets shaders itself, and which stages are active after
        // it.
        context.hasShaderState = true;
        memcpy(context.stageActive, m_StageActive, sizeof(m_StageActive));
    }
    if (!m_Serializing)
    {
        if (m_RealDevice == nullptr)
            return;
        // A threadable device takes the prepared parameter blocks. Another kind gets the programs
        // alone and has no use for the blocks.
        if (GfxThreadableDevice* threadable = m_RealDevice->AsThreadableDevice())
            threadable->SetShadersThreadable(programs, parameterBlocks);
        else
            m_RealDevice->SetShadersMainThread(programs);
        return;
    }
    WriteCommand(kGfxCmdSetShaders);
    GfxCmdSetShaders record = {};
    for (int k = 0; k < kGfxProgramSlotCount; ++k)
    {
        record.programs[k] = programs.programs[k];
        record.parameters[k] = programs.parameters[k];
        // A block is sent only if the slot has both a block and parameters, because its size comes
        // from the parameters. Size 0 in the record tells the reader that no block follows for
        // that slot.
        const bool hasBlock = parameterBlocks != nullptr && parameterBlocks[k] != nullptr && programs.parameters[k] != nullptr;
        record.blockSizes[k] = hasBlock ? programs.parameters[k]->GetValuesSize() : 0;
    }
    WriteGfxValue(*m_CurrentStream, record);
    // The blocks follow in slot order, and slots with size 0 are skipped. The reader has to skip
    // the same ones, as nothing but `blockSizes` tells it which block belongs to which slot.
    for (int k = 0; k < kGfxProgramSlotCount; ++k)
    {
        if (record.blockSizes[k] <= 0)
            continue;
        // A recording stream grows in place: the block lands at the next 4-aligned position.
        const uint64_t blockOffset = (uint64_t{m_CurrentStream->GetCurrentSize()} + 3u) & ~uint64_t{3};
        WriteGfxBytes(*m_CurrentStream, parameterBlocks[k], static_cast<uint32_t>(record.blockSizes[k]));
        if (patches != nullptr && patches[k] != nullptr && IsRecording())
            AddRecordedPatches(*patches[k], blockOffset);
    }
}

// A texture that is missing now cannot be put into a list that will be replayed later, so the
// recording is marked as failed. The shaders are still written, for the one play that
// `EndRecording` makes.
void GfxDeviceClient::SetShadersRecorded(const GfxPassPrograms& programs, const void* const* parameterBlocks,
                                         const GpuProgramPatchList* const* patches, bool missingTexture)
{
    if (IsRecording() && missingTexture)
        GetCurrentContext().recordingFailed = true;
    WriteSetShaders(programs, parameterBlocks, patches);
}

// Turns the patch records of one parameter block into positions in the whole recorded stream,
// sorted by kind. A replay can then write new property values at those places without reading the
// commands.
void GfxDeviceClient::AddRecordedPatches(const GpuProgramPatchList& patches, uint64_t blockOffset)
{
    GfxPatchInfo& info = GetCurrentContext().patchInfo;
    // A matrix entry starts with its element count; the patched value follows it.
    const struct
    {
        const DynamicArray<GpuProgramPatchRecord>* records;
        int kind;
        uint64_t valueOffset;
    } lists[] = {{&patches.floats, kGfxPatchFloat, 0},   {&patches.vectors, kGfxPatchVector, 0},
                 {&patches.matrices, kGfxPatchMatrix, 4}, {&patches.textures, kGfxPatchTexture, 0},
                 {&patches.buffers, kGfxPatchBuffer, 0}};
    for (const auto& list : lists)
    {
        for (const GpuProgramPatchRecord& record : *list.records)
        {
            GfxPatch patch;
            patch.sheetOffset = record.sourceIndex;
            patch.name = record.nameWord;
            // For a block at 200 and a record 32 bytes into it, a vector is patched at 232 and a
            // matrix at 236, behind its 4-byte element count.
            patch.dataOffset = blockOffset + static_cast<uint64_t>(record.byteOffset) + list.valueOffset;
            patch.textureUnit = record.index;
            patch.samplerIndex = record.samplerIndex;
            info.patches[list.kind].push_back(patch);
        }
    }
}

// A stage outside the known range counts as inactive instead of reading past the array.
bool GfxDeviceClient::IsShaderActive(ShaderStage stage) const
{
    return stage >= 0 && stage < kShaderStageCount && m_StageActive[stage];
}

void GfxDeviceClient::DestroySubProgram(Marliq::SubProgram* subProgram)
{
    // The sub-program's destruction reaches back into the global device (its GPU program):
    // it runs on this thread while the client holds the device.
    OnRealDevice([&](GfxDevice& real) { real.DestroySubProgram(subProgram); });
}

// Runs while this thread has the device, so the program is out of use by the device when the call
// returns and the caller may go on to free what belongs to it.
void GfxDeviceClient::DestroyGpuProgram(const GpuProgram* program)
{
    OnRealDevice([&](GfxDevice& real) { real.DestroyGpuProgram(program); });
}

void GfxDeviceClient::RegisterConstantBuffer(int nameID, int size)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdAddConstantBuffer);
        WriteGfxValue<int32_t>(*m_CurrentStream, nameID);
        WriteGfxValue<int32_t>(*m_CurrentStream, size);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->RegisterConstantBuffer(nameID, size);
}

// ---- Buffers ----

template <class Proxy, class Create>
Proxy* GfxDeviceClient::CreateBufferProxy(uint32_t command, Create create)
{
    auto* proxy = new Proxy();
    if (m_Serializing)
    {
        WriteCommand(command);
        WriteGfxPointer(*m_CurrentStream, proxy);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        proxy->real = create(*m_RealDevice);
    return proxy;
}

IndexBuffer* GfxDeviceClient::CreateIndexBuffer()
{
    auto* proxy = CreateBufferProxy<ThreadedIndexBuffer>(kGfxCmdCreateIndexBuffer,
                                                         [](GfxDevice& real) { return real.CreateIndexBuffer(); });
    // The record is registered under the client, and `DeleteIndexBuffer` takes it out again before
    // it goes.
    RegisterIndexBuffer(proxy);
    return proxy;
}

VertexBuffer* GfxDeviceClient::CreateVertexBuffer()
{
    auto* proxy = CreateBufferProxy<ThreadedVertexBuffer>(kGfxCmdCreateVertexBuffer,
                                                          [](GfxDevice& real) { return real.CreateVertexBuffer(); });
    RegisterVertexBuffer(proxy);
    return proxy;
}

// Updates the record first, so the client can answer for usage and size at once, and then sends
// the update or passes it on. A null `data` is a valid update: the record says so, and no data
// block follows.
template <class Proxy, class Update>
void GfxDeviceClient::UpdateBufferProxy(uint32_t command, Proxy* proxy, int usage, int mode, size_t size,
                                        const void* data, uint32_t flags, Update update)
{
    if (proxy == nullptr)
        return;
    proxy->SetUsage(usage);
    proxy->mode = mode;
    proxy->size = size;
    proxy->SetBufferSize(static_cast<uint32_t>(size));
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            update(*m_RealDevice, proxy->real);
        return;
    }
    WriteCommand(command);
    const GfxCmdUpdateBuffer record = {proxy, usage, mode, static_cast<int64_t>(size), flags, data != nullptr ? 1 : 0};
    WriteGfxValue(*m_CurrentStream, record);
    // Bit 1 of the flags sends the bytes by reference. The caller then has to keep them until the
    // worker has used them; without the bit they are copied into the stream during the call.
    if (data != nullptr)
        WriteBufferData(data, static_cast<uint32_t>(size), (flags & 1u) != 0);
}

void GfxDeviceClient::UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                        uint32_t flags)
{
    UpdateBufferProxy(kGfxCmdUpdateIndexBuffer, static_cast<ThreadedIndexBuffer*>(buffer), usage, mode, size, data,
                      flags, [&](GfxDevice& real, IndexBuffer* target) {
                          real.UpdateIndexBuffer(target, usage, mode, size, data, flags);
                      });
}

void GfxDeviceClient::UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                         uint32_t flags)
{
    UpdateBufferProxy(kGfxCmdUpdateVertexBuffer, static_cast<ThreadedVertexBuffer*>(buffer), usage, mode, size, data,
                      flags, [&](GfxDevice& real, VertexBuffer* target) {
                          real.UpdateVertexBuffer(target, usage, mode, size, data, flags);
                      });
}

// Gives the caller client memory to fill in place of the real buffer, which this thread may not
// map while the worker has the device. The bytes are sent by `EndBufferWrite`. A second begin
// without an end drops the first one's bytes.
template <class Proxy>
void* GfxDeviceClient::BeginBufferWrite(Proxy* proxy, size_t offset, size_t size)
{
    // Offset 0 with size 0 means the whole buffer: for one of 4096 bytes the caller gets 4096
    // bytes. A size of 0 at any other offset stays 0 and gives null.
    if (offset == 0 && size == 0)
        size = static_cast<size_t>(proxy->size);
    FreeMemory(proxy->staging, kMemGfxDevice);
    proxy->staging = size != 0 ? static_cast<uint8_t*>(AllocateMemory(size, 32, kMemGfxDevice)) : nullptr;
    proxy->stagingOffset = offset;
    proxy->stagingSize = size;
    return proxy->staging;
}

// Sends the staged bytes and ends the write. Bytes staged but not reported as written are dropped,
// and with none written no command is sent.
template <class Proxy>
void GfxDeviceClient::EndBufferWrite(uint32_t command, Proxy* proxy, size_t bytesWritten)
{
    // Keeps the copy inside the staging block: after a begin of 1024 bytes at offset 256, a report
    // of 5000 sends 1024 bytes for offset 256.
    if (bytesWritten > proxy->stagingSize)
        bytesWritten = static_cast<size_t>(proxy->stagingSize);
    if (bytesWritten > 0 && proxy->staging != nullptr)
    {
        WriteCommand(command);
        const GfxCmdBufferWrite write = {proxy, static_cast<int64_t>(proxy->stagingOffset),
                                         static_cast<int64_t>(bytesWritten)};
        WriteGfxValue(*m_CurrentStream, write);
        // Must not go by reference, because the staging memory is freed right after.
        WriteBufferData(proxy->staging, static_cast<uint32_t>(bytesWritten), false);
    }
    FreeMemory(proxy->staging, kMemGfxDevice);
    proxy->staging = nullptr;
    proxy->stagingOffset = 0;
    proxy->stagingSize = 0;
}

// The begin picks staging or the real buffer by `m_Serializing`, and the matching end picks again.
// Ownership and recording therefore must not change between the two, or the end would look for the
// bytes in the other place.
void* GfxDeviceClient::BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size)
{
    auto* proxy = static_cast<ThreadedIndexBuffer*>(buffer);
    if (proxy == nullptr)
        return nullptr;
    if (m_Serializing)
        return BeginBufferWrite(proxy, offset, size);
    return m_RealDevice != nullptr ? m_RealDevice->BeginIndexBufferWrite(proxy->real, offset, size) : nullptr;
}

void GfxDeviceClient::EndIndexBufferWrite(IndexBuffer* buffer, size_t bytesWritten)
{
    auto* proxy = static_cast<ThreadedIndexBuffer*>(buffer);
    if (proxy == nullptr)
        return;
    if (m_Serializing)
        EndBufferWrite(kGfxCmdEndIndexBufferWrite, proxy, bytesWritten);
    else if (m_RealDevice != nullptr)
        m_RealDevice->EndIndexBufferWrite(proxy->real, bytesWritten);
}

// Follows the same rule as the index buffer: begin and end have to see the same `m_Serializing`.
void* GfxDeviceClient::BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size)
{
    auto* proxy = static_cast<ThreadedVertexBuffer*>(buffer);
    if (proxy == nullptr)
        return nullptr;
    if (m_Serializing)
        return BeginBufferWrite(proxy, offset, size);
    return m_RealDevice != nullptr ? m_RealDevice->BeginVertexBufferWrite(proxy->real, offset, size) : nullptr;
}

void GfxDeviceClient::EndVertexBufferWrite(VertexBuffer* buffer, size_t bytesWritten)
{
    auto* proxy = static_cast<ThreadedVertexBuffer*>(buffer);
    if (proxy == nullptr)
        return;
    if (m_Serializing)
        EndBufferWrite(kGfxCmdEndVertexBufferWrite, proxy, bytesWritten);
    else if (m_RealDevice != nullptr)
        m_RealDevice->EndVertexBufferWrite(proxy->real, bytesWritten);
}

// Frees the staging memory and gets rid of the record. Whoever deletes the real buffer also
// deletes the record, since commands written earlier may still name it.
template <class Proxy, class Delete>
void GfxDeviceClient::DeleteBufferProxy(uint32_t command, Proxy* proxy, Delete deleteReal)
{
    FreeMemory(proxy->staging, kMemGfxDevice);
    proxy->staging = nullptr;
    // A recorded delete would free the proxy again at every replay.
    MarkRecordingFailed();
    if (m_Serializing)
    {
        // The record now belongs to the command, and neither this code nor the caller may touch it
        // again.
        WriteCommand(command);
        WriteGfxPointer(*m_CurrentStream, proxy);
        SubmitCommands();
        return;
    }
    if (m_RealDevice != nullptr)
        deleteReal(*m_RealDevice, proxy->real);
    delete proxy;
}

void GfxDeviceClient::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // Taken out of the register first: after the next call the record may already be gone.
    UnregisterIndexBuffer(buffer);
    DeleteBufferProxy(kGfxCmdDeleteIndexBuffer, static_cast<ThreadedIndexBuffer*>(buffer),
                      [](GfxDevice& real, IndexBuffer* target) { real.DeleteIndexBuffer(target); });
}

void GfxDeviceClient::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnregisterVertexBuffer(buffer);
    DeleteBufferProxy(kGfxCmdDeleteVertexBuffer, static_cast<ThreadedVertexBuffer*>(buffer),
                      [](GfxDevice& real, VertexBuffer* target) { real.DeleteVertexBuffer(target); });
}

// Returns the client's declaration for a layout and has the real one made on first use. The
// `created` flag makes that happen once per record.
VertexDeclaration* GfxDeviceClient::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    auto* proxy = static_cast<ThreadedVertexDeclaration*>(m_Declarations.GetVertexDeclaration(layout));
    if (proxy == nullptr || proxy->created)
        return proxy;
    // The command goes into the main ring, not into a list being recorded. The declaration is
    // marked as created for good, so it has to exist whether or not that list is ever kept or
    // replayed. It is published at once, ahead of the draws that will name it.
    if (m_Threaded && m_OwnershipDepth == 0)
    {
        ThreadedStreamBuffer& main = *m_Contexts[0]->stream;
        WriteGfxCommand(main, kGfxCmdGetVertexDeclaration);
        WriteGfxPointer(main, proxy);
        WriteGfxValue(main, layout);
        main.WriteSubmitData();
    }
    else if (m_RealDevice != nullptr)
        proxy->real = m_RealDevice->GetVertexDeclaration(layout);
    proxy->created = true;
    return proxy;
}

// Draws with up to four vertex streams. The command is a fixed record followed by the streams one
// by one and then the ranges; the two counts in the record tell the reader how many of each to
// take.
void GfxDeviceClient::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                  const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                  const ChannelMap& channels)
{
    // More than four streams are cut to four, the size of the local array below and of what the
    // command may carry. Negative counts draw nothing and leave the content states as they were.
    if (streamCount > 4)
        streamCount = 4;
    if (streamCount < 0 || rangeCount < 0)
        return;
    BeforeDrawCall();
    if (!m_Serializing)
    {
        if (m_RealDevice == nullptr)
            return;
        // The real device must not see client records, so the streams are copied with each buffer
        // replaced by its real one; the caller's array stays as it was.
        VertexStreamSource real[4] = {};
        for (int i = 0; i < streamCount; ++i)
        {
            real[i] = streams[i];
            real[i].buffer = RealVertexBuffer(streams[i].buffer);
        }
        m_RealDevice->DrawBuffers(RealIndexBuffer(indexBuffer), real, streamCount, ranges, rangeCount,
                                  RealVertexDeclaration(declaration), channels);
        return;
    }
    WriteCommand(kGfxCmdDrawBuffers);
    const GfxCmdDrawBuffers draw = {indexBuffer, streamCount, rangeCount, declaration, channels};
    WriteGfxValue(*m_CurrentStream, draw);
    for (int i = 0; i < streamCount; ++i)
        WriteGfxValue(*m_CurrentStream, streams[i]);
    WriteGfxBytes(*m_CurrentStream, ranges, static_cast<uint32_t>(rangeCount) * sizeof(DrawBuffersRange));
    SubmitCommands();
}

// ---- Geometry jobs ----
// A threaded client runs the jobs itself (the base path): their buffers are mapped into staging
// memory on this thread, the jobs start at once, and a wait on a fence finishes the job on this
// thread before it sends the staged bytes as buffer writes. Callers free what a job reads as
// soon as the wait returns, so the job must be done by then; a job scheduled on the render
// thread could not be, short of waiting for the whole ring. A pass-through client hands the
// jobs to the worker's real device at once, with the real buffers behind the proxies.

bool GfxDeviceClient::RunsGeometryJobsItself() const
{
    // True also for a client without a worker or a device, which has nobody to hand a job to. The
    // scheduling and waiting methods all ask this, so a job is ended on the side that started it.
    return m_Threaded || m_Worker == nullptr || m_RealDevice == nullptr;
}

// Sends jobs either through the base class or to the worker. `topology` and `chunk` count only for
// jobs that share one buffer; `ExecuteAsync` passes 0 and null.
void GfxDeviceClient::ScheduleGeometryJobs(GeometryJobFunction function, GeometryJobData* const* jobs, int count,
                                           bool sharedChunk, int topology, DynamicVBOChunkHandle* chunk)
{
    if (RunsGeometryJobsItself())
    {
        if (sharedChunk)
            GfxDevice::ExecuteAsyncSharedBuffer(function, jobs, count, topology, chunk);
        else
            GfxDevice::ExecuteAsync(function, jobs, count);
        return;
    }
    if (function == nullptr || jobs == nullptr || count <= 0)
        return;
    // The worker wants the records in one array, while the caller has an array of pointers. Jobs
    // that are null or have no output are left out: three jobs with one of them null become two
    // records. The array lives only for this call.
    std::vector<GeometryJobData> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        if (jobs[i] != nullptr && jobs[i]->output != nullptr)
            records.push_back(*jobs[i]);
    }
    if (!records.empty())
        m_Worker->ScheduleGeometryJobs(function, records.data(), static_cast<int>(records.size()), sharedChunk,
                                       topology, chunk);
}

void GfxDeviceClient::ExecuteAsync(GeometryJobFunction function, GeometryJobData* const* jobs, int count)
{
    ScheduleGeometryJobs(function, jobs, count, false, 0, nullptr);
}

void GfxDeviceClient::ExecuteAsyncSharedBuffer(GeometryJobFunction function, GeometryJobData* const* jobs, int count,
                                               int topology, DynamicVBOChunkHandle* chunk)
{
    ScheduleGeometryJobs(function, jobs, count, true, topology, chunk);
}

// Finishes the job behind one fence. After the return the caller may free what the job read.
void GfxDeviceClient::WaitOnAsyncFence(uint32_t fence)
{
    if (RunsGeometryJobsItself())
    {
        GfxDevice::WaitOnAsyncFence(fence);
        return;
    }
    // A stale fence, or one the pool never issued, ends nothing.
    VersionedIdPool& fences = GetAsyncFencePool();
    if (!fences.IsValid(fence))
        return;
    fences.Free(fence);
    // The worker knows its jobs by index, so the version part of the fence is masked off. That
    // part has done its work in the check above, where it tells a reused index from the old one.
    m_Worker->EndGeometryJob(fence & VersionedIdPool::kIndexMask);
}

void GfxDeviceClient::WaitOnAllAsync()
{
    if (RunsGeometryJobsItself())
    {
        GfxDevice::WaitOnAllAsync();
        return;
    }
    // The fences are all given back along with their jobs, so a fence kept from before no longer
    // counts as valid afterwards.
    GetAsyncFencePool().FreeAll();
    m_Worker->EndAllGeometryJobs();
}

// Dynamic batches of a threaded client are built on the render thread, into the real device's
// dynamic buffer, from commands: a mesh's channel record travels by value (the memory it names
// is the mesh's shared data, kept referenced by the caller until its release command, which
// comes after), a sprite's vertices and indices in place. Otherwise (pass-through, recording, or
// while the client holds the device) the base builds the batch here.
void GfxDeviceClient::BeginDynamicBatching(const ChannelMap& channels, uint32_t channelMask, int stride,
                                           VertexDeclaration* declaration, int vertexCapacity, int indexCapacity,
                                           int topology)
{
    // A recorded batch is built here: its replays must not read the meshes' memory again.
    m_BatchOnWorker = m_Threaded && m_OwnershipDepth == 0 && m_Worker != nullptr && !IsRecording();
    if (!m_BatchOnWorker)
    {
        GfxDevice::BeginDynamicBatching(channels, channelMask, stride, declaration, vertexCapacity, indexCapacity,
                                        topology);
        return;
    }
    WriteCommand(kGfxCmdBeginDynamicBatching);
    const GfxCmdBeginBatch begin = {channels,       channelMask,   stride,   declaration,
                                    vertexCapacity, indexCapacity, topology, 0};
    WriteGfxValue(*m_CurrentStream, begin);
}

void GfxDeviceClient::DynamicBatchMesh(const Matrix4x4f& matrix, const void* channelData, int firstVertex,
                                       int vertexCount, const uint16_t* indices, int indexCount, int transformFlags)
{
    if (!m_BatchOnWorker)
    {
        GfxDevice::DynamicBatchMesh(matrix, channelData, firstVertex, vertexCount, indices, indexCount,
                                    transformFlags);
        return;
    }
    // A mesh without a channel record is left out, since the record is read on this thread to copy
    // it into the command.
    if (channelData == nullptr)
        return;
    WriteCommand(kGfxCmdDynamicBatchMesh);
    // The indices travel as an address, like the memory behind the channel record, and have to
    // stay in place until the worker has batched the mesh.
    const GfxCmdBatchMesh mesh = {matrix,  *static_cast<const MeshChannelData*>(channelData),
                                  firstVertex, vertexCount, indices, indexCount, transformFlags};
    WriteGfxValue(*m_CurrentStream, mesh);
    SubmitCommands();
}

void GfxDeviceClient::DynamicBatchSprite(const Matrix4x4f& matrix, const void* vertices, int vertexCount,
                                         const uint16_t* indices, int indexCount, uint32_t color)
{
    if (!m_BatchOnWorker)
    {
        GfxDevice::DynamicBatchSprite(matrix, vertices, vertexCount, indices, indexCount, color);
        return;
    }
    // What the base would drop whole is not sent; nor is a sprite no batch could hold.
    if (vertices == nullptr || vertexCount < 0 || indexCount < 0 || (indexCount > 0 && indices == nullptr))
        return;
    // Counted in 64 bits so that a large count cannot wrap around and pass the limit below; the
    // two products are at most a few times the range of 32 bits.
    const uint64_t vertexBytes = uint64_t{static_cast<uint32_t>(vertexCount)} * sizeof(SpriteVertex);
    const uint64_t indexBytes = uint64_t{static_cast<uint32_t>(indexCount)} * sizeof(uint16_t);
    if (vertexBytes + indexBytes > INT32_MAX)
        return;
    WriteCommand(kGfxCmdDynamicBatchSprite);
    const GfxCmdBatchSprite sprite = {matrix, vertexCount, indexCount, color, 0};
    WriteGfxValue(*m_CurrentStream, sprite);
    // A sprite larger than half the ring travels in pieces, vertices and indices as one block.
    const auto total = static_cast<uint32_t>(vertexBytes + indexBytes);
    // The command does not say which form follows. The reader has to reach the same choice from
    // the two counts and the same chunk limit, so a change here needs the same change there. In
    // the joined form the indices follow the last vertex directly.
    if (total > m_CurrentStream->GetMaxChunkSize())
    {
        std::vector<uint8_t> joined(total);
        memcpy(joined.data(), vertices, static_cast<size_t>(vertexBytes));
        if (indexBytes != 0)
            memcpy(joined.data() + vertexBytes, indices, static_cast<size_t>(indexBytes));
        m_CurrentStream->WriteStreamingData(joined.data(), total, 4, 4096);
    }
    else
    {
        WriteGfxBytes(*m_CurrentStream, vertices, static_cast<uint32_t>(vertexBytes));
        WriteGfxBytes(*m_CurrentStream, indices, static_cast<uint32_t>(indexBytes));
    }
    SubmitCommands();
}

// Shape instances: the template records (whose memory stays the shapes') and the instance words
// travel in place, each block in pieces when larger than half the ring.
void GfxDeviceClient::DynamicBatchShapeInstances(const void* templates, int templateCount,
                                                 const uint32_t* instanceData, int instanceDataWords,
                                                 int vertexCount, int indexCount)
{
    if (!m_BatchOnWorker)
    {
        GfxDevice::DynamicBatchShapeInstances(templates, templateCount, instanceData, instanceDataWords, vertexCount,
                                              indexCount);
        return;
    }
    // A null pointer or a count that is not positive becomes 0, so the counts in the command agree
    // with the bytes that follow it.
    const int32_t shapes = templates != nullptr && templateCount > 0 ? templateCount : 0;
    const int64_t words = instanceData != nullptr && instanceDataWords > 0 ? instanceDataWords : 0;
    const uint64_t templateBytes = uint64_t{static_cast<uint32_t>(shapes)} * sizeof(ShapeInstanceTemplate);
    const uint64_t instanceBytes = static_cast<uint64_t>(words) * sizeof(uint32_t);
    if (templateBytes > INT32_MAX || instanceBytes > INT32_MAX)
        return;
    WriteCommand(kGfxCmdDynamicBatchShapeInstances);
    WriteGfxValue(*m_CurrentStream, shapes);
    // Aligned to 8 because the template records hold addresses; the instance words below need only
    // 4. Neither block is written as recorded, since a batch goes to the worker only outside a
    // recording.
    WriteGfxDataBlock(*m_CurrentStream, templates, static_cast<uint32_t>(templateBytes), false, false, 8);
    WriteGfxValue(*m_CurrentStream, words);
    WriteGfxDataBlock(*m_CurrentStream, instanceData, static_cast<uint32_t>(instanceBytes), false, false);
    // The totals are sent in 64 bits, and the reader has to read them that wide.
    WriteGfxValue(*m_CurrentStream, int64_t{vertexCount});
    WriteGfxValue(*m_CurrentStream, int64_t{indexCount});
    SubmitCommands();
}

// Draws the batch. On the worker's route this is one command; on the base's route the batch is
// drawn here and its statistics are then moved to the worker.
void GfxDeviceClient::EndDynamicBatching(int transformType)
{
    if (m_BatchOnWorker)
    {
        m_BatchOnWorker = false;
        // The batch's draw resets the world matrix, as the base does.
        m_World.SetIdentity();
        m_MatrixDirty |= 1;
        // The draw itself happens on the worker, so the bound targets have to be marked as drawn
        // to here.
        BeforeDrawCall();
        WriteCommand(kGfxCmdEndDynamicBatching);
        WriteGfxValue<int32_t>(*m_CurrentStream, transformType);
        SubmitCommands();
        return;
    }
    GfxDeviceStats& stats = GetFrameStats();
    // A copy taken before the draw, so that the batch's own share can be told from what was
    // counted earlier.
    const GfxDeviceStats before = stats;
    GfxDevice::EndDynamicBatching(transformType);
    // Nothing to move if no batch was drawn. An unthreaded client keeps the figures where the base
    // put them.
    if (stats.dynamicBatches == before.dynamicBatches || !m_Threaded)
        return;
    // With 100 primitives before and 140 after, 40 are sent on and the client's figure goes back
    // to 100. Left in both places, the batch could be counted twice.
    const int primitives = stats.dynamicBatchedPrimitives - before.dynamicBatchedPrimitives;
    const int vertices = stats.dynamicBatchedVertices - before.dynamicBatchedVertices;
    const int draws = stats.dynamicBatchedDraws - before.dynamicBatchedDraws;
    // The client's statistics become the worker's when fetched: the batch is counted there.
    stats.dynamicBatches = before.dynamicBatches;
    stats.dynamicBatchedDraws = before.dynamicBatchedDraws;
    stats.dynamicBatchedPrimitives = before.dynamicBatchedPrimitives;
    stats.dynamicBatchedVertices = before.dynamicBatchedVertices;
    AddDynamicBatchStats(primitives, vertices, draws);
}

void GfxDeviceClient::AddDynamicBatchStats(int primitives, int vertices, int batchedDraws)
{
    // Recorded too: each play of a list draws its batches again.
    if (m_Threaded && m_OwnershipDepth == 0)
    {
        WriteCommand(kGfxCmdAddBatchStats);
        WriteGfxValue<int32_t>(*m_CurrentStream, primitives);
        WriteGfxValue<int32_t>(*m_CurrentStream, vertices);
        WriteGfxValue<int32_t>(*m_CurrentStream, batchedDraws);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->AddDynamicBatchStats(primitives, vertices, batchedDraws);
}

void GfxDeviceClient::AddStaticBatchStats(int primitives, int vertices, int submeshes)
{
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording())
    {
        WriteCommand(kGfxCmdAddStaticBatchStats);
        WriteGfxValue<int32_t>(*m_CurrentStream, primitives);
        WriteGfxValue<int32_t>(*m_CurrentStream, vertices);
        WriteGfxValue<int32_t>(*m_CurrentStream, submeshes);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->AddStaticBatchStats(primitives, vertices, submeshes);
}

// Not published by itself: a count is in no hurry and goes out with the commands around it.
void GfxDeviceClient::AddSetPassCall()
{
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording())
        WriteCommand(kGfxCmdAddSetPassStat);
    else if (m_RealDevice != nullptr)
        m_RealDevice->AddSetPassCall();
}

// In a threaded client the reference is dropped by the worker when it reaches the command, so
// behind the batches written before it that still read the data.
void GfxDeviceClient::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    MarkRecordingFailed();
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording())
    {
        WriteCommand(kGfxCmdReleaseSharedMeshData);
        WriteGfxPointer(*m_CurrentStream, data);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ReleaseSharedMeshData(data);
}

void GfxDeviceClient::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    MarkRecordingFailed();
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording())
    {
        WriteCommand(kGfxCmdReleaseSharedTextureData);
        WriteGfxPointer(*m_CurrentStream, data);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ReleaseSharedTextureData(data);
}

void GfxDeviceClient::ReleaseSharedData(ThreadSharedObject* data)
{
    MarkRecordingFailed();
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording())
    {
        WriteCommand(kGfxCmdReleaseThreadSharedObject);
        WriteGfxPointer(*m_CurrentStream, data);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ReleaseSharedData(data);
}

// Returns a client record at once; the worker fills in the real buffer later, as with vertex and
// index buffers.
GPUSkinPoseBuffer* GfxDeviceClient::CreateGPUSkinPoseBuffer()
{
    auto* proxy = new ThreadedGPUSkinPoseBuffer();
    if (m_Threaded)
    {
        WriteCommand(kGfxCmdCreateGPUSkinPoseBuffer);
        WriteGfxPointer(*m_CurrentStream, proxy);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        proxy->real = m_RealDevice->CreateGPUSkinPoseBuffer();
    return proxy;
}

void GfxDeviceClient::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    auto* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    if (m_Threaded)
    {
        // The command takes the record over, so it is not deleted on this thread.
        WriteCommand(kGfxCmdDeleteGPUSkinPoseBuffer);
        WriteGfxPointer(*m_CurrentStream, proxy);
        SubmitCommands();
        return;
    }
    if (proxy->real != nullptr && m_RealDevice != nullptr)
        m_RealDevice->DeleteGPUSkinPoseBuffer(proxy->real);
    delete proxy;
}

// Stores the bone count in the record and sends the matrices. They are copied into the stream, so
// the caller may reuse its array after the call. A negative count or a null buffer is ignored.
void GfxDeviceClient::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount)
{
    if (buffer == nullptr || boneCount < 0)
        return;
    auto* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    proxy->SetBoneCount(boneCount);
    if (m_Threaded)
    {
        WriteCommand(kGfxCmdUpdateGPUSkinPoseBuffer);
        WriteGfxPointer(*m_CurrentStream, proxy);
        WriteGfxValue<int32_t>(*m_CurrentStream, boneCount);
        // A bone is a matrix of 16 floats, 64 bytes, so 50 bones take 3200 bytes.
        WriteBufferData(bones, static_cast<uint32_t>(boneCount) * 64u, false);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr && proxy->real != nullptr)
        m_RealDevice->UpdateSkinPoseBuffer(proxy->real, bones, boneCount);
}

// Skins vertices into a destination buffer on the device. The command carries client records, and
// the direct call needs a copy of the inputs with the source, the skin stream and the pose each
// replaced by its real object.
void GfxDeviceClient::SkinOnGPU(const GPUSkinningInputs& inputs, VertexBuffer* destination)
{
    if (m_Threaded)
    {
        WriteCommand(kGfxCmdSkinOnGPU);
        const GfxCmdSkinOnGPU record = {inputs.source,         inputs.skinStream,     inputs.pose,
                                        destination,           inputs.vertexCount,    inputs.bonesPerVertex,
                                        inputs.channelMask,    inputs.runNow ? uint8_t{1} : uint8_t{0},
                                        {}};
        WriteGfxValue(*m_CurrentStream, record);
        SubmitCommands();
        return;
    }
    if (m_RealDevice == nullptr)
        return;
    GPUSkinningInputs unwrapped = inputs;
    unwrapped.source.buffer = RealVertexBuffer(inputs.source.buffer);
    unwrapped.skinStream = RealVertexBuffer(inputs.skinStream);
    unwrapped.pose = inputs.pose != nullptr ? static_cast<ThreadedGPUSkinPoseBuffer*>(inputs.pose)->real : nullptr;
    m_RealDevice->SkinOnGPU(unwrapped, RealVertexBuffer(destination));
}

// ---- Render surfaces and targets ----

void GfxDeviceClient::SetRenderTargets(const RenderTargetSetup& setup)
{
    // Holds the count between 0 and 8: -1 becomes 0 and 12 becomes 8, the number of colour slots.
    const int count = setup.colorCount < 0 ? 0 : (setup.colorCount > 8 ? 8 : setup.colorCount);
    if (TracksContentStates())
        UpdateSurfaceContentStates(setup, count);
    // All slots are cleared before the new ones are filled, so entries past the count are null.
    // `ResetActiveSurfaceStates` and `GetActiveRenderColorSurface` rely on that.
    m_ColorTargets.fill(nullptr);
    for (int i = 0; i < count; ++i)
        m_ColorTargets[i] = setup.color[i];
    m_ColorTargetCount = count;
    m_DepthTarget = setup.depth;
    const RenderSurfaceBase* color = count > 0 ? setup.color[0] : nullptr;
    const auto* clientColor = static_cast<const ClientDeviceRenderSurface*>(color);
    // A size mismatch is reported and the targets are bound all the same. The back buffer is left
    // out because its record has no size to compare.
    if (color != nullptr && setup.depth != nullptr && !clientColor->isBackBuffer &&
        (color->width != setup.depth->width || color->height != setup.depth->height))
        NUVRA_ERROR_MSG("Dimensions of color surface does not match dimensions of depth surface");
    RenderTargetSetup sent = setup;
    if (!m_Serializing)
    {
        if (m_RealDevice == nullptr)
            return;
        // Back-buffer records are matched by address and replaced by the device's current back
        // buffer, asked for at each call. Other records go through `RealTargetSurface`.
        for (int i = 0; i < count; ++i)
            sent.color[i] = sent.color[i] == m_BackBufferColor
                                ? m_RealDevice->GetBackBufferColorSurface()
                                : RealTargetSurface(sent.color[i], m_RealDevice->GetBackBufferColorSurface());
        sent.depth = sent.depth == m_BackBufferDepth
                         ? m_RealDevice->GetBackBufferDepthSurface()
                         : RealTargetSurface(sent.depth, m_RealDevice->GetBackBufferDepthSurface());
        m_RealDevice->SetRenderTargets(sent);
        return;
    }
    WriteCommand(kGfxCmdSetRenderTargets);
    WriteGfxValue(*m_CurrentStream, sent);
    SubmitCommands();
}

// An index outside the 8 slots gives null, the same as an empty slot.
RenderSurfaceBase* GfxDeviceClient::GetActiveRenderColorSurface(int index) const
{
    return index >= 0 && index < 8 ? m_ColorTargets[index] : nullptr;
}

// The surface whose size colour target 0 has: the record itself, or the real back buffer for the
// back-buffer record, which holds no size of its own. Only the back-buffer record's real surface
// is read here: it is set when the client is made, while the worker fills the other records'.
const RenderSurfaceBase* GfxDeviceClient::SizedTarget() const
{
    const RenderSurfaceBase* target = m_ColorTargets[0];
    if (target != nullptr && target == m_BackBufferColor && target->width == 0 && target->height == 0 &&
        target->realSurface != nullptr)
        return target->realSurface;
    return target;
}

// Returns 0 when no colour target is bound.
int GfxDeviceClient::GetCurrentTargetWidth() const
{
    const RenderSurfaceBase* surface = SizedTarget();
    return surface != nullptr ? surface->width : 0;
}

int GfxDeviceClient::GetCurrentTargetHeight() const
{
    const RenderSurfaceBase* surface = SizedTarget();
    return surface != nullptr ? surface->height : 0;
}

namespace
{
// Fills a client record from the description, so that size, samples and flags can be asked for
// before the real surface exists. The format is kept for depth surfaces only.
ClientDeviceRenderSurface* NewSurfaceRecord(TextureID texture, const SurfaceDescription& desc, bool color)
{
    auto* record = new ClientDeviceRenderSurface();
    record->textureID = texture;
    record->width = desc.width;
    record->height = desc.height;
    record->samples = desc.samples;
    record->flags = desc.flags;
    record->dimension = desc.dimension;
    record->colorSurface = color;
    if (!color)
        record->depthFormat = desc.format;
    return record;
}
} // namespace

// Returns the record at once. The command carries its address followed by the description, and the
// worker fills in `realSurface` when it gets there. It is not published here, so it goes out with
// a later publication.
RenderSurfaceBase* GfxDeviceClient::CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc)
{
    ClientDeviceRenderSurface* record = NewSurfaceRecord(texture, desc, true);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdCreateRenderColorSurface);
        WriteGfxPointer(*m_CurrentStream, record);
        const GfxCmdSurfaceArguments arguments = {texture,          desc.width,     desc.height, desc.samples,
                                                  desc.volumeDepth, desc.dimension, desc.format, desc.flags};
        WriteGfxValue(*m_CurrentStream, arguments);
    }
    else if (m_RealDevice != nullptr)
        record->realSurface = m_RealDevice->CreateRenderColorSurface(texture, desc);
    return record;
}

RenderSurfaceBase* GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc)
{
    ClientDeviceRenderSurface* record = NewSurfaceRecord(texture, desc, false);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdCreateRenderDepthSurface);
        WriteGfxPointer(*m_CurrentStream, record);
        const GfxCmdSurfaceArguments arguments = {texture,          desc.width,     desc.height, desc.samples,
                                                  desc.volumeDepth, desc.dimension, desc.format, desc.flags};
        WriteGfxValue(*m_CurrentStream, arguments);
    }
    else if (m_RealDevice != nullptr)
        record->realSurface = m_RealDevice->CreateRenderDepthSurface(texture, desc);
    return record;
}

// Destroys a surface and sets the caller's pointer to null. A null pointer is ignored.
void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    if (surface == nullptr)
        return;
    auto* record = static_cast<ClientDeviceRenderSurface*>(surface);
    surface = nullptr;
    // The record may still be bound, perhaps in more than one slot. It is taken out of each,
    // because a later draw or target change would otherwise write a content state into a freed
    // record.
    for (RenderSurfaceBase*& target : m_ColorTargets)
    {
        if (target == record)
            target = nullptr;
    }
    if (m_DepthTarget == record)
        m_DepthTarget = nullptr;
    MarkRecordingFailed();
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdDestroyRenderSurface);
        // The worker gets the record itself and frees it after the commands before this one that
        // still name it.
        WriteGfxPointer(*m_CurrentStream, record);
        return;
    }
    if (m_RealDevice != nullptr && record->realSurface != nullptr)
        m_RealDevice->DestroyRenderSurface(record->realSurface);
    delete record;
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdResolveColorSurface);
        WriteGfxPointer(*m_CurrentStream, source);
        WriteGfxPointer(*m_CurrentStream, destination);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ResolveColorSurface(RealRenderSurface(source), RealRenderSurface(destination));
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceBase* colorSurface, RenderSurfaceBase* depthSurface)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdResolveDepthIntoTexture);
        WriteGfxPointer(*m_CurrentStream, colorSurface);
        WriteGfxPointer(*m_CurrentStream, depthSurface);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ResolveDepthIntoTexture(RealRenderSurface(colorSurface), RealRenderSurface(depthSurface));
}

// The contents are given up, so the tracked state goes back to 0 before the device is told.
void GfxDeviceClient::DiscardContents(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    if (TracksContentStates())
        SetContentState(surface, 0);
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdDiscardContents);
        WriteGfxPointer(*m_CurrentStream, surface);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->DiscardContents(RealRenderSurface(surface));
}

void GfxDeviceClient::IgnoreNextUnresolveOnCurrentRenderTarget()
{
    OnRealDevice([](GfxDevice& real) { real.IgnoreNextUnresolveOnCurrentRenderTarget(); });
}

void GfxDeviceClient::IgnoreNextUnresolveOnRenderSurface(RenderSurfaceBase* surface)
{
    OnRealDevice([&](GfxDevice& real) { real.IgnoreNextUnresolveOnRenderSurface(RealRenderSurface(surface)); });
}

// Makes a record with an empty description, to be filled by `AliasRenderSurface` from another
// surface. It is freed with `DeallocRenderSurface`.
RenderSurfaceBase* GfxDeviceClient::AllocRenderSurface(bool colorSurface)
{
    auto* record = new ClientDeviceRenderSurface();
    record->samples = 1;
    record->dimension = 2;
    record->colorSurface = colorSurface;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdAllocRenderSurface);
        WriteGfxPointer(*m_CurrentStream, record);
        WriteGfxValue<uint8_t>(*m_CurrentStream, colorSurface ? 1 : 0);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        record->realSurface = m_RealDevice->AllocRenderSurface(colorSurface);
    return record;
}

void GfxDeviceClient::AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (destination == nullptr || source == nullptr)
        return;
    auto* target = static_cast<ClientDeviceRenderSurface*>(destination);
    const auto* from = static_cast<const ClientDeviceRenderSurface*>(source);
    // The whole description is copied, texture and content state included, except the real
    // surface. If that were copied too, both records would point at one real surface and the
    // destination's own would be lost.
    RenderSurfaceBase* keptReal = target->realSurface;
    *target = *from;
    target->realSurface = keptReal;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdCopyRenderSurfaceDesc);
        WriteGfxPointer(*m_CurrentStream, destination);
        WriteGfxPointer(*m_CurrentStream, source);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr && keptReal != nullptr && from->realSurface != nullptr)
        m_RealDevice->AliasRenderSurface(keptReal, from->realSurface);
}

// Unlike `DestroyRenderSurface`, this neither clears the caller's pointer nor takes the record out
// of the bound targets, so the surface must no longer be bound and the pointer must not be used
// again.
void GfxDeviceClient::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    auto* record = static_cast<ClientDeviceRenderSurface*>(surface);
    MarkRecordingFailed();
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdDeallocRenderSurface);
        WriteGfxPointer(*m_CurrentStream, record);
        SubmitCommands();
        return;
    }
    if (m_RealDevice != nullptr && record->realSurface != nullptr)
        m_RealDevice->DeallocRenderSurface(record->realSurface);
    delete record;
}

bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const
{
    return GfxDevice::IsRenderTargetSizeSupported(width, height);
}

void GfxDeviceClient::SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flagsToSet, uint32_t flagsToKeep)
{
    if (surface == nullptr)
        return;
    // Flags outside the keep mask are dropped, then the new ones are added: flags 6, keep 2 and
    // set 8 give 10. The client's record and the device do the same sum, so they agree.
    surface->flags = (surface->flags & flagsToKeep) | flagsToSet;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetRenderSurfaceFlags);
        const GfxCmdSurfaceFlags record = {surface, flagsToSet, flagsToKeep};
        WriteGfxValue(*m_CurrentStream, record);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetRenderSurfaceFlags(RealRenderSurface(surface), flagsToSet, flagsToKeep);
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdGrabIntoRenderTexture);
        const GfxCmdGrab grab = {surface, nullptr, x, y, width, height};
        WriteGfxValue(*m_CurrentStream, grab);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->GrabIntoRenderTexture(RealRenderSurface(surface), x, y, width, height);
}

void GfxDeviceClient::ReapplyRenderTargets()
{
    OnRealDevice([](GfxDevice& real) { real.ReapplyRenderTargets(); });
}

// ---- Textures ----

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension)
{
    // The native texture stays the caller's; the command holds only its handle. It is published at
    // once so that the worker knows the texture soon after the call.
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdRegisterNativeTexture);
        const GfxCmdRegisterNativeTexture record = {texture, 0, static_cast<int64_t>(nativeTexture), dimension, 0, {}};
        WriteGfxValue(*m_CurrentStream, record);
        m_CurrentStream->WriteSubmitData();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->RegisterNativeTexture(texture, nativeTexture, dimension);
}

void GfxDeviceClient::UnregisterNativeTexture(TextureID texture)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdUnregisterNativeTexture);
        WriteGfxValue<int32_t>(*m_CurrentStream, texture);
        m_CurrentStream->WriteSubmitData();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->UnregisterNativeTexture(texture);
}

// Uploads a whole texture. The pixels are copied into the stream, so the caller's memory is free
// when the call returns. An upload in a recording marks the list as failed: it still takes effect
// in the one play at the end of the recording, but the list is not kept.
void GfxDeviceClient::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int format,
                                      int width, int height, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    MarkRecordingFailed();
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->UploadTexture2D(texture, dimension, data, dataSize, format, width, height, mipCount,
                                          uploadFlags, colorSpace);
        return;
    }
    WriteCommand(kGfxCmdUploadTexture2D);
    // Null data and negative sizes become 0, so the size in the record is the number of bytes the
    // reader has to expect behind it.
    const int32_t size = data != nullptr && dataSize > 0 ? dataSize : 0;
    const GfxCmdUploadTexture2D upload = {texture, dimension, size,        format,     width,
                                          height,  mipCount,  uploadFlags, colorSpace, 0};
    WriteGfxValue(*m_CurrentStream, upload);
    WriteBufferData(data, static_cast<uint32_t>(size), false);
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, const RectInt& rect,
                                             int format, int colorSpace)
{
    MarkRecordingFailed();
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->UploadTextureSubData2D(texture, data, mipLevel, rect, format, colorSpace);
        return;
    }
    // The region's rows, rect.width x rect.height in the format, travel with the command (in
    // pieces when they exceed the ring's chunk); a region without bytes reaches no device.
    const int size = data != nullptr ? CalculateImageSize(rect.width, rect.height, format) : 0;
    if (size <= 0)
        return;
    WriteCommand(kGfxCmdUploadTextureSubData2D);
    const GfxCmdUploadTextureSubData2D upload = {texture, size, mipLevel, rect, format, colorSpace};
    WriteGfxValue(*m_CurrentStream, upload);
    WriteBufferData(data, static_cast<uint32_t>(size), false);
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int totalSize, int faceDataSize,
                                        int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    MarkRecordingFailed();
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->UploadTextureCube(texture, data, totalSize, faceDataSize, size, format, mipCount,
                                            uploadFlags, colorSpace);
        return;
    }
    WriteCommand(kGfxCmdUploadTextureCube);
    const int32_t bytes = data != nullptr && totalSize > 0 ? totalSize : 0;
    const GfxCmdUploadTextureCube upload = {texture, bytes, faceDataSize, size, format, mipCount, uploadFlags, colorSpace};
    WriteGfxValue(*m_CurrentStream, upload);
    // This zero word is part of the payload. It stands between the record and the data block, and
    // the reader has to take it or it would misread what follows.
    WriteGfxValue<uint32_t>(*m_CurrentStream, 0);
    WriteBufferData(data, static_cast<uint32_t>(bytes), false);
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, int format, int mipCount, uint32_t uploadFlags)
{
    MarkRecordingFailed();
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
        return;
    }
    WriteCommand(kGfxCmdUploadTexture3D);
    const int32_t bytes = data != nullptr && dataSize > 0 ? dataSize : 0;
    const GfxCmdUploadTexture3D upload = {texture, bytes, width, height, depth, format, mipCount, uploadFlags};
    WriteGfxValue(*m_CurrentStream, upload);
    // As with the cube upload, an extra zero word comes before the data block.
    WriteGfxValue<uint32_t>(*m_CurrentStream, 0);
    WriteBufferData(data, static_cast<uint32_t>(bytes), false);
}

void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdDeleteTexture);
        WriteGfxValue<int32_t>(*m_CurrentStream, texture);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->DeleteTexture(texture);
}

// Asks the device a question and waits for the answer. {1, 1} is returned when there is no device
// to ask.
GfxDevice::IntPair GfxDeviceClient::QueryTextureResult(int a, int b, int c, int d, int e, int f)
{
    IntPair result = {1, 1};
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording() && m_Worker != nullptr)
    {
        WriteCommand(kGfxCmdQueryTextureResult);
        // The worker writes into this local variable, so the function must not return before the
        // wait is over.
        const GfxCmdQueryTexture query = {{a, b, c, d, e, f}, &result};
        WriteGfxValue(*m_CurrentStream, query);
        WaitForWorker();
        return result;
    }
    OnRealDevice([&](GfxDevice& real) { result = real.QueryTextureResult(a, b, c, d, e, f); });
    return result;
}

void GfxDeviceClient::UploadTextureRaw(TextureID texture, int a, int b, int c, int d, const void* data, size_t size,
                                       uint32_t flags)
{
    MarkRecordingFailed();
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->UploadTextureRaw(texture, a, b, c, d, data, size, flags);
        return;
    }
    // The record holds the byte count as a signed 32-bit value, so a larger size is refused as a
    // whole and not cut short. The check applies only to the serialized path.
    if (size > INT32_MAX)
    {
        NUVRA_ERROR_MSG("Texture data too large to send to the device");
        return;
    }
    WriteCommand(kGfxCmdUploadTextureRaw);
    const int32_t bytes = data != nullptr ? static_cast<int32_t>(size) : 0;
    const GfxCmdUploadTextureRaw upload = {texture, {a, b, c, d}, bytes, flags};
    WriteGfxValue(*m_CurrentStream, upload);
    // The block is left out when there are no bytes; the zero count in the record tells the reader
    // so.
    if (bytes != 0)
        WriteBufferData(data, static_cast<uint32_t>(bytes), false);
}

void GfxDeviceClient::SetTextureDebugName(TextureID texture, const char* name)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->SetTextureDebugName(texture, name);
        return;
    }
    WriteCommand(kGfxCmdSetTextureName);
    WriteGfxValue<int32_t>(*m_CurrentStream, texture);
    WriteGfxName(*m_CurrentStream, name);
}

// Names an object through its address. The text length travels in the fixed record and the padded
// text follows: "abc" has a length field of 4 and takes 4 bytes, "abcd" has 5 and takes 8. The
// name is copied, so the caller's string is not needed afterwards.
void GfxDeviceClient::WriteProxyName(uint32_t command, const void* proxy, const char* name)
{
    WriteCommand(command);
    const GfxCmdNamedObject named = {const_cast<void*>(proxy), GfxNameLengthField(name), 0};
    WriteGfxValue(*m_CurrentStream, named);
    WriteGfxNameText(*m_CurrentStream, name);
}

void GfxDeviceClient::SetRenderSurfaceDebugName(RenderSurfaceBase* surface, const char* name)
{
    if (m_Serializing)
        WriteProxyName(kGfxCmdSetRenderSurfaceName, surface, name);
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetRenderSurfaceDebugName(RealRenderSurface(surface), name);
}

void GfxDeviceClient::SetVertexBufferDebugName(VertexBuffer* buffer, const char* name)
{
    if (m_Serializing)
        WriteProxyName(kGfxCmdSetVertexBufferName, buffer, name);
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetVertexBufferDebugName(RealVertexBuffer(buffer), name);
}

void GfxDeviceClient::SetIndexBufferDebugName(IndexBuffer* buffer, const char* name)
{
    if (m_Serializing)
        WriteProxyName(kGfxCmdSetIndexBufferName, buffer, name);
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetIndexBufferDebugName(RealIndexBuffer(buffer), name);
}

// Programs have no client record, since `CreateGpuProgram` returns the real one, so nothing is
// unwrapped on the direct path.
void GfxDeviceClient::SetGpuProgramDebugName(GpuProgram* program, const char* name)
{
    if (m_Serializing)
        WriteProxyName(kGfxCmdSetGpuProgramName, program, name);
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetGpuProgramDebugName(program, name);
}

// ---- Immediate mode ----

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ImmediateVertex(x, y, z);
        return;
    }
    WriteCommand(kGfxCmdImmediateVertex);
    const float values[3] = {x, y, z};
    WriteGfxBytes(*m_CurrentStream, values, sizeof(values));
    SubmitCommands();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ImmediateNormal(x, y, z);
        return;
    }
    WriteCommand(kGfxCmdImmediateNormal);
    const float values[3] = {x, y, z};
    WriteGfxBytes(*m_CurrentStream, values, sizeof(values));
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ImmediateColor(r, g, b, a);
        return;
    }
    WriteCommand(kGfxCmdImmediateColor);
    const float values[4] = {r, g, b, a};
    WriteGfxBytes(*m_CurrentStream, values, sizeof(values));
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ImmediateTexCoordAll(x, y, z);
        return;
    }
    WriteCommand(kGfxCmdImmediateTexCoordAll);
    const float values[3] = {x, y, z};
    WriteGfxBytes(*m_CurrentStream, values, sizeof(values));
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ImmediateTexCoord(unit, x, y, z);
        return;
    }
    WriteCommand(kGfxCmdImmediateTexCoord);
    // The unit comes before the three values, which go as one 12-byte part.
    WriteGfxValue<int32_t>(*m_CurrentStream, unit);
    const float values[3] = {x, y, z};
    WriteGfxBytes(*m_CurrentStream, values, sizeof(values));
}

void GfxDeviceClient::ImmediateBegin(int primitive, const ChannelMap* channels)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ImmediateBegin(primitive, channels);
        return;
    }
    WriteCommand(kGfxCmdImmediateBegin);
    const GfxCmdImmediateBegin begin = {primitive, channels != nullptr ? 1 : 0};
    // The second field tells the reader whether a channel map follows. With null channels nothing
    // more is written.
    WriteGfxValue(*m_CurrentStream, begin);
    if (channels != nullptr)
        WriteGfxValue(*m_CurrentStream, *channels);
    SubmitCommands();
}

// The end of an immediate block is where it gets drawn, so the targets are marked here and not in
// `ImmediateBegin`.
void GfxDeviceClient::ImmediateEnd()
{
    BeforeDrawCall();
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->ImmediateEnd();
        return;
    }
    WriteCommand(kGfxCmdImmediateEnd);
    SubmitCommands();
}

// ---- Read-back and plugins ----

bool GfxDeviceClient::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32)
{
    bool result = false;
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording() && m_Worker != nullptr)
    {
        WriteCommand(kGfxCmdCaptureScreenshot);
        const GfxCmdCaptureScreenshot capture = {x, y, width, height, rgba32, &result};
        WriteGfxValue(*m_CurrentStream, capture);
        WaitForWorker();
        return result;
    }
    OnRealDevice([&](GfxDevice& real) { result = real.CaptureScreenshot(x, y, width, height, rgba32); });
    return result;
}

// Works like `CaptureScreenshot`, but into an image at a given position. While recording it takes
// the device over instead, and the list is marked as failed.
bool GfxDeviceClient::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    bool result = false;
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording() && m_Worker != nullptr)
    {
        WriteCommand(kGfxCmdReadbackImage);
        const GfxCmdReadbackImage readback = {&image, x, y, width, height, destX, destY, &result};
        WriteGfxValue(*m_CurrentStream, readback);
        WaitForWorker();
        return result;
    }
    OnRealDevice([&](GfxDevice& real) { result = real.ReadbackImage(image, x, y, width, height, destX, destY); });
    return result;
}

// Waits for the worker, so the new context is in place when the call returns. The worker gets the
// handle itself and not a copy of anything behind it.
void GfxDeviceClient::SetActiveContext(void* context)
{
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording() && m_Worker != nullptr)
    {
        WriteCommand(kGfxCmdSetActiveContext);
        WriteGfxPointer(*m_CurrentStream, context);
        WaitForWorker();
        return;
    }
    OnRealDevice([&](GfxDevice& real) { real.SetActiveContext(context); });
}

void GfxDeviceClient::ResetDynamicResources()
{
    OnRealDevice([](GfxDevice& real) { real.ResetDynamicResources(); });
}

void GfxDeviceClient::RecreateResources()
{
    OnRealDevice([](GfxDevice& real) { real.RecreateResources(); });
}

// Runs in order with the commands around it. Written into a display list, the event is issued
// again at each play.
void GfxDeviceClient::IssuePluginEvent(int eventID)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdIssuePluginEvent);
        WriteGfxValue<int32_t>(*m_CurrentStream, eventID);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->IssuePluginEvent(eventID);
}

// Only the two addresses are sent. `userData` has to live until the callback has run, and when
// recorded, for as long as the list can be played.
void GfxDeviceClient::RunPluginCallback(RenderPluginCallback callback, void* userData)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdRunPluginCallback);
        WriteGfxPointer(*m_CurrentStream, reinterpret_cast<const void*>(callback));
        WriteGfxPointer(*m_CurrentStream, userData);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->RunPluginCallback(callback, userData);
}

void GfxDeviceClient::FinishFrame()
{
    OnRealDevice([](GfxDevice& real) { real.FinishFrame(); });
}

void GfxDeviceClient::FrameComplete(int value)
{
    OnRealDevice([&](GfxDevice& real) { real.FrameComplete(value); });
}

// ---- Compute ----

void GfxDeviceClient::SetComputeBufferData(ComputeBufferID id, const void* data, size_t size)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->SetComputeBufferData(id, data, size);
        return;
    }
    if (size > UINT32_MAX)
    {
        NUVRA_ERROR_MSG("Compute buffer data too large to send to the device");
        return;
    }
    WriteCommand(kGfxCmdSetComputeBufferData);
    WriteGfxValue<int32_t>(*m_CurrentStream, id);
    WriteGfxValue<uint64_t>(*m_CurrentStream, size);
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(size), 4, 4096);
}

// Blocks until the worker has written the buffer's contents to `destination`, which is passed by
// address.
void GfxDeviceClient::GetComputeBufferData(ComputeBufferID id, void* destination, size_t size)
{
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording() && m_Worker != nullptr)
    {
        WriteCommand(kGfxCmdGetComputeBufferData);
        WriteGfxValue<int32_t>(*m_CurrentStream, id);
        WriteGfxValue<uint64_t>(*m_CurrentStream, size);
        WriteGfxPointer(*m_CurrentStream, destination);
        WaitForWorker();
        return;
    }
    OnRealDevice([&](GfxDevice& real) { real.GetComputeBufferData(id, destination, size); });
}

// Shared by the commands that consist of three 32-bit values. Unsigned offsets pass through as
// signed ones with the same bits, and the reader casts them back.
void GfxDeviceClient::WriteThreeValues(uint32_t command, int32_t a, int32_t b, int32_t c)
{
    WriteCommand(command);
    WriteGfxValue<int32_t>(*m_CurrentStream, a);
    WriteGfxValue<int32_t>(*m_CurrentStream, b);
    WriteGfxValue<int32_t>(*m_CurrentStream, c);
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset)
{
    if (m_Serializing)
        WriteThreeValues(kGfxCmdCopyComputeBufferCount, source, destination, static_cast<int32_t>(offset));
    else if (m_RealDevice != nullptr)
        m_RealDevice->CopyComputeBufferCount(source, destination, offset);
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    // Set on the client whatever way the call goes, and cleared by `ClearRandomWriteTargets`,
    // which drops the targets together.
    m_RandomWriteActive = true;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetRandomWriteTargetTexture);
        WriteGfxValue<int32_t>(*m_CurrentStream, index);
        WriteGfxValue<int32_t>(*m_CurrentStream, texture);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetRandomWriteTargetTexture(index, texture);
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    m_RandomWriteActive = true;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetRandomWriteTargetBuffer);
        WriteGfxValue<int32_t>(*m_CurrentStream, index);
        WriteGfxValue<int32_t>(*m_CurrentStream, buffer);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetRandomWriteTargetBuffer(index, buffer);
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    m_RandomWriteActive = false;
    if (m_Serializing)
        WriteCommand(kGfxCmdClearRandomWriteTargets);
    else if (m_RealDevice != nullptr)
        m_RealDevice->ClearRandomWriteTargets();
}

// Returns a client cell that will hold the real program. The cell is never null, even when the
// source is refused for its size or there is no device; its `real` is then not set by this method.
// A replayed create would run again into the same cell, so a recording that holds one fails.
ComputeProgram* GfxDeviceClient::CreateComputeProgram(const uint8_t* source, size_t size)
{
    auto* cell = new ClientComputeProgramCell();
    MarkRecordingFailed();
    if (m_Serializing)
    {
        if (size > UINT32_MAX)
        {
            NUVRA_ERROR_MSG("Compute program too large to send to the device");
            return reinterpret_cast<ComputeProgram*>(cell);
        }
        WriteCommand(kGfxCmdCreateComputeProgram);
        WriteGfxPointer(*m_CurrentStream, cell);
        const uint32_t bytes = source != nullptr ? static_cast<uint32_t>(size) : 0u;
        WriteGfxValue<uint64_t>(*m_CurrentStream, bytes);
        m_CurrentStream->WriteStreamingData(source, bytes, 4, 4096);
    }
    else if (m_RealDevice != nullptr)
        cell->real = m_RealDevice->CreateComputeProgram(source, size);
    return reinterpret_cast<ComputeProgram*>(cell);
}

// Sets the caller's pointer to null first. When serializing, the cell goes to the worker, which
// frees it behind the dispatches written earlier.
void GfxDeviceClient::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    ClientComputeProgramCell* cell = AsComputeProgramCell(program);
    program = nullptr;
    // A recorded destroy would free the cell again at every replay.
    MarkRecordingFailed();
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdDestroyComputeProgram);
        WriteGfxPointer(*m_CurrentStream, cell);
        return;
    }
    if (m_RealDevice != nullptr && cell->real != nullptr)
        m_RealDevice->DestroyComputeProgram(cell->real);
    delete cell;
}

// Lets the device fill in the kernel's resources. The caller's structures are passed by address
// and changed by the worker, so this thread waits until it is done.
void GfxDeviceClient::ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelDescription& kernel,
                                                     ComputeConstantBufferList& shaderConstantBuffers,
                                                     ComputeValueList& kernelValues, bool update)
{
    if (program == nullptr)
        return;
    if (m_Threaded && m_OwnershipDepth == 0 && !IsRecording() && m_Worker != nullptr)
    {
        WriteCommand(kGfxCmdResolveComputeProgramResources);
        const GfxCmdResolveCompute resolve = {program, &kernel, &shaderConstantBuffers, &kernelValues,
                                              static_cast<uint8_t>(update ? 1 : 0), {}};
        WriteGfxValue(*m_CurrentStream, resolve);
        WaitForWorker();
        return;
    }
    OnRealDevice([&](GfxDevice& real) {
        real.ResolveComputeProgramResources(RealComputeProgram(program), kernel, shaderConstantBuffers, kernelValues,
                                            update);
    });
}

void GfxDeviceClient::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdCreateComputeBuffer);
        WriteGfxValue<int32_t>(*m_CurrentStream, id);
        WriteGfxValue<uint64_t>(*m_CurrentStream, count);
        WriteGfxValue<uint64_t>(*m_CurrentStream, stride);
        WriteGfxValue<uint32_t>(*m_CurrentStream, flags);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->CreateComputeBuffer(id, count, stride, flags);
}

// Id 0 names no buffer and is ignored.
void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferID id)
{
    if (id == 0)
        return;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdDestroyComputeBuffer);
        WriteGfxValue<int32_t>(*m_CurrentStream, id);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->DestroyComputeBuffer(id);
}

// The data is not copied, so the call takes the device over. In a threaded client each uniform
// costs a hand-over, unless the caller already holds the device.
void GfxDeviceClient::SetComputeUniform(ComputeProgram* program, const ComputeValueParameter& parameter,
                                        size_t byteCount, const void* data)
{
    OnRealDevice([&](GfxDevice& real) { real.SetComputeUniform(RealComputeProgram(program), parameter, byteCount, data); });
}

// The tables and their arrays are copied into the stream, so the caller may reuse them after the
// call.
void GfxDeviceClient::SetComputeResources(const ComputeResourceTables& resources)
{
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->SetComputeResources(resources);
        return;
    }
    WriteCommand(kGfxCmdSetComputeResources);
    WriteComputeResourceTables(*m_CurrentStream, resources);
}

void GfxDeviceClient::ReservedComputeHook(ComputeProgram* program)
{
    if (program == nullptr)
        return;
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdComputeProgramHook);
        WriteGfxPointer(*m_CurrentStream, program);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ReservedComputeHook(RealComputeProgram(program));
}

void GfxDeviceClient::DispatchComputeProgram(ComputeProgram* program, int groupsX, int groupsY, int groupsZ)
{
    if (program == nullptr)
        return;
    if (!m_Serializing)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->DispatchComputeProgram(RealComputeProgram(program), groupsX, groupsY, groupsZ);
        return;
    }
    WriteCommand(kGfxCmdDispatchComputeProgram);
    WriteGfxPointer(*m_CurrentStream, program);
    WriteGfxValue<int32_t>(*m_CurrentStream, groupsX);
    WriteGfxValue<int32_t>(*m_CurrentStream, groupsY);
    WriteGfxValue<int32_t>(*m_CurrentStream, groupsZ);
}

// Draws without vertex buffers. It is a draw all the same, so the bound targets are marked first.
void GfxDeviceClient::DrawNullGeometry(int topology, int vertexCount, int instanceCount)
{
    BeforeDrawCall();
    if (m_Serializing)
        WriteThreeValues(kGfxCmdDrawNullGeometry, topology, vertexCount, instanceCount);
    else if (m_RealDevice != nullptr)
        m_RealDevice->DrawNullGeometry(topology, vertexCount, instanceCount);
}

void GfxDeviceClient::DrawNullGeometryIndirect(int topology, ComputeBufferID argumentBuffer, uint32_t offset)
{
    BeforeDrawCall();
    if (m_Serializing)
        WriteThreeValues(kGfxCmdDrawNullGeometryIndirect, topology, argumentBuffer, static_cast<int32_t>(offset));
    else if (m_RealDevice != nullptr)
        m_RealDevice->DrawNullGeometryIndirect(topology, argumentBuffer, offset);
}

// Constant buffers reach the device in groups of at most 16: a larger call is split into calls
// of 16 (the last one shorter), with the same effect as one call.
void GfxDeviceClient::CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeConstantBuffer** outBuffers)
{
    for (int first = 0; first < count; first += kMaxConstantBuffersPerCall)
    {
        // A count of 40 gives groups of 16, 16 and 8. The group functions keep fixed local arrays
        // of that size and rely on not getting more.
        const int group = count - first < kMaxConstantBuffersPerCall ? count - first : kMaxConstantBuffersPerCall;
        CreateConstantBufferGroup(group, sizes + first, outBuffers + first);
    }
}

// Makes the client records and returns them at once. The real buffers are filled in by the worker
// or, on the direct path, before the return; without a device they stay unset.
void GfxDeviceClient::CreateConstantBufferGroup(int count, const uint32_t* sizes, ComputeConstantBuffer** outBuffers)
{
    ClientDeviceConstantBuffer* records[kMaxConstantBuffersPerCall];
    for (int i = 0; i < count; ++i)
    {
        records[i] = new ClientDeviceConstantBuffer();
        records[i]->size = sizes[i];
        outBuffers[i] = reinterpret_cast<ComputeConstantBuffer*>(records[i]);
    }
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdCreateConstantBuffers);
        WriteGfxValue<int32_t>(*m_CurrentStream, count);
        for (int i = 0; i < count; ++i)
            WriteGfxPointer(*m_CurrentStream, records[i]);
        SubmitCommands();
        return;
    }
    if (m_RealDevice == nullptr)
        return;
    ComputeConstantBuffer* made[kMaxConstantBuffersPerCall] = {};
    m_RealDevice->CreateComputeConstantBuffers(count, sizes, made);
    for (int i = 0; i < count; ++i)
        records[i]->real = made[i];
}

void GfxDeviceClient::DestroyComputeConstantBuffers(int count, ComputeConstantBuffer** buffers)
{
    for (int first = 0; first < count; first += kMaxConstantBuffersPerCall)
    {
        const int group = count - first < kMaxConstantBuffersPerCall ? count - first : kMaxConstantBuffersPerCall;
        DestroyConstantBufferGroup(group, buffers + first);
    }
}

// Destroys one group and sets the caller's pointers to null. A recording that holds a destroy is
// marked as failed, since a replay would free the records again.
void GfxDeviceClient::DestroyConstantBufferGroup(int count, ComputeConstantBuffer** buffers)
{
    MarkRecordingFailed();
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdDestroyConstantBuffers);
        WriteGfxValue<int32_t>(*m_CurrentStream, count);
        for (int i = 0; i < count; ++i)
            WriteGfxPointer(*m_CurrentStream, buffers[i]);
        SubmitCommands();
    }
    else
    {
        ComputeConstantBuffer* handles[kMaxConstantBuffersPerCall] = {};
        for (int i = 0; i < count; ++i)
        {
            auto* record = reinterpret_cast<ClientDeviceConstantBuffer*>(buffers[i]);
            // The real handle is taken out before the record is deleted. Null entries are allowed
            // and are passed on as null.
            handles[i] = record != nullptr ? record->real : nullptr;
            delete record;
        }
        if (m_RealDevice != nullptr)
            m_RealDevice->DestroyComputeConstantBuffers(count, handles);
    }
    for (int i = 0; i < count; ++i)
        buffers[i] = nullptr;
}

void GfxDeviceClient::SetComputeConstantBuffers(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                                const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                                const int* bindings)
{
    // A group's dirty bits are its own buffers' bits, shifted down to its first buffer.
    for (int first = 0; first < count; first += kMaxConstantBuffersPerCall)
    {
        const int group = count - first < kMaxConstantBuffersPerCall ? count - first : kMaxConstantBuffersPerCall;
        // A mask of 0x50000 has bits 16 and 18 set; for the second group, which starts at 16, it
        // becomes 5, its own buffers 0 and 2. The mask covers the first 32 buffers, and later
        // groups get 0, because a shift by 32 or more is undefined. `data` is not moved along,
        // since the offsets count from its start.
        const uint32_t mask = first < 32 ? dirtyMask >> first : 0u;
        UpdateConstantBufferGroup(group, buffers + first, mask, data, sizes + first, offsets + first, bindings + first);
    }
}

// Sends one group's values: a header, then for each buffer its record, size, offset and binding,
// then the shared value block with its length. On the direct path the records are replaced by
// their real buffers.
void GfxDeviceClient::UpdateConstantBufferGroup(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                                const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                                const int* bindings)
{
    if (count <= 0)
        return;
    if (!m_Serializing)
    {
        ComputeConstantBuffer* handles[kMaxConstantBuffersPerCall] = {};
        for (int i = 0; i < count; ++i)
        {
            auto* record = reinterpret_cast<ClientDeviceConstantBuffer*>(buffers[i]);
            handles[i] = record != nullptr ? record->real : nullptr;
        }
        if (m_RealDevice != nullptr)
            m_RealDevice->SetComputeConstantBuffers(count, handles, dirtyMask, data, sizes, offsets, bindings);
        return;
    }
    // The values block runs to the end of the group's furthest buffer.
    uint32_t dataSize = 0;
    for (int i = 0; i < count; ++i)
    {
        // With offsets 0 and 256 and sizes 64 and 128 the block is 384 bytes long. It starts at
        // `data`, not at the group's lowest offset, so the offsets can be sent unchanged.
        if (offsets[i] + sizes[i] > dataSize)
            dataSize = offsets[i] + sizes[i];
    }
    // Without data the length is sent as 0, and the buffers' sizes and bindings still arrive.
    if (data == nullptr)
        dataSize = 0;
    WriteCommand(kGfxCmdUpdateConstantBuffers);
    const GfxCmdConstantBuffers header = {count, dirtyMask};
    WriteGfxValue(*m_CurrentStream, header);
    for (int i = 0; i < count; ++i)
    {
        WriteGfxPointer(*m_CurrentStream, buffers[i]);
        WriteGfxValue<uint32_t>(*m_CurrentStream, sizes[i]);
        WriteGfxValue<uint32_t>(*m_CurrentStream, offsets[i]);
        WriteGfxValue<int32_t>(*m_CurrentStream, bindings[i]);
    }
    WriteGfxValue<uint64_t>(*m_CurrentStream, dataSize);
    m_CurrentStream->WriteStreamingData(data, dataSize, 4, 4096);
}

// ---- Stereo and VR ----

void GfxDeviceClient::SetStereoTarget(int eye)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdSetStereoTargetIndex);
        WriteGfxValue<int32_t>(*m_CurrentStream, eye);
        SubmitCommands();
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->SetStereoTarget(eye);
}

void GfxDeviceClient::ForwardToVRDeviceA(int value)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdNotifyVRDevice1);
        WriteGfxValue<int32_t>(*m_CurrentStream, value);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ForwardToVRDeviceA(value);
}

// This one is sent as the command numbered 2, and the next method as the one numbered 3. Their ids
// stand the other way round in the command list, so they have to be matched by name.
void GfxDeviceClient::ForwardToVRDeviceB(int value)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdNotifyVRDevice2);
        WriteGfxValue<int32_t>(*m_CurrentStream, value);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ForwardToVRDeviceB(value);
}

void GfxDeviceClient::ForwardToVRDeviceC(int value)
{
    if (m_Serializing)
    {
        WriteCommand(kGfxCmdNotifyVRDevice3);
        WriteGfxValue<int32_t>(*m_CurrentStream, value);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ForwardToVRDeviceC(value);
}

// The dynamic buffer works through this client, so it has to be gone before the client is; the
// destructor deletes it while the worker still runs.
DynamicVBO* GfxDeviceClient::CreateDynamicVBO()
{
    return new ThreadedDynamicVBO(*this);
}
