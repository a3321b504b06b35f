/*
 * Runs procedural texture work on one low-priority thread and brings the results back to the main
 * thread. Requests collect in a main-thread queue; `Update` hands the whole queue over when the
 * thread is idle, and the thread posts results under a small lock for a later `Update` to run.
 * Materials travel as heap snapshots with a single owner at a time, and as instance IDs that are
 * looked up again on arrival. Atomic counters of commands, outputs and fences tell waiting code
 * when everything has drained. The kit's callbacks reach the system through the global pointer and
 * the snapshot being computed.
 */
#include "engine/gfx/textures/procedural/SubstanceSystem.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/serialize/assets/PreloadManager.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace Nuvra
{
namespace
{
SubstanceSystem* g_SubstanceSystem = nullptr;
// Counts materials, not textures: one entry of `m_OutputsToUpload` may carry several images. With
// 50 materials waiting, one update uploads 40 and the next the other 10.
constexpr int kMaxUploadsPerUpdate = 40;

// Both threads use this one set of codes. In this file the link, add-to-link-list, generate,
// idle-budget, release and fence commands go through `Queue` to the processing thread; the others
// go through `PostResult` and run on the main thread, where materials may be looked up and
// changed.
enum Code : int32_t
{
    kCommandTextureInputUser = 0,
    kCommandIdleBudget = 1,
    kCommandError = 2,
    kCommandLink = 3,
    kCommandGenerate = 6,
    kCommandQueueIdleGeneration = 7,
    kCommandAddToLinkList = 8,
    kCommandApplyAndGenerate = 9,
    kCommandReleaseKitHandle = 10,
    kCommandApply = 11,
    kCommandOutput = 12,
    kCommandFence = 13,
    kCommandGenerationDone = 14,
};

void SystemUpdateStep()
{
    if (g_SubstanceSystem != nullptr)
        g_SubstanceSystem->Update(false);
}

bool SystemIsBusy()
{
    return g_SubstanceSystem != nullptr && g_SubstanceSystem->IsBusy();
}

void SystemIntegrationUpdate(bool integrateEverything)
{
    if (g_SubstanceSystem != nullptr)
        g_SubstanceSystem->Update(integrateEverything);
}

// `clear` alone keeps the capacity, which suits small queues that refill often. Only after a run
// of more than 32 commands is the memory given back, so a burst at load time does not stay
// allocated.
void ShrinkAfterRun(std::vector<SubstanceCommand>& queue)
{
    const bool large = queue.size() > 32;
    queue.clear();
    if (large)
        queue.shrink_to_fit();
}

// Commands carry IDs instead of pointers because a material can be destroyed while its command
// waits. Callers must expect null: for ID 0, for an object that is gone, and for an object of
// another type.
ProceduralMaterial* FindMaterial(int32_t id)
{
    return id != 0 ? dynamic_cast<ProceduralMaterial*>(Object::IDToPointer(id)) : nullptr;
}
} // namespace

// Levels 0, 1 and 2 give 64, 128 and 256 MiB. Level 3 is where `OnMemoryBudgetRequest` stops
// raising the level. Any other level gives 1, which `SetMemoryBudget` replaces with 64 MiB for
// working budgets but passes on unchanged for idle ones.
uint64_t SubstanceSystem::BudgetOfLevel(int level)
{
    switch (level)
    {
    case 0:
        return 0x4000000ull;
    case 1:
        return 0x8000000ull;
    case 2:
        return 0x10000000ull;
    case 3:
        return 0;
    default:
        return 1;
    }
}

void CreateSubstanceSystem()
{
    if (g_SubstanceSystem != nullptr)
        return;
    g_SubstanceSystem = new SubstanceSystem();
    // The services are read, changed in one field and written back, so the hooks other systems
    // have installed stay in place.
    PlayerLoopServices services = GetPlayerLoopServices();
    services.proceduralMaterialsUpdate = &SystemUpdateStep;
    SetPlayerLoopServices(services);
    const PreloadManager::ProceduralSteps steps{&SystemIsBusy, &SystemIntegrationUpdate};
    PreloadManager::SetProceduralSteps(&steps);
}

// Takes the hooks out before deleting, so that neither the player loop nor a load can call into a
// system that is being torn down. The global is cleared last because kit callbacks read it, and
// the destructor still calls the kit.
void DestroySubstanceSystem()
{
    if (g_SubstanceSystem == nullptr)
        return;
    PlayerLoopServices services = GetPlayerLoopServices();
    services.proceduralMaterialsUpdate = nullptr;
    SetPlayerLoopServices(services);
    PreloadManager::SetProceduralSteps(nullptr);
    delete g_SubstanceSystem;
    g_SubstanceSystem = nullptr;
}

SubstanceSystem* GetSubstanceSystem()
{
    return g_SubstanceSystem;
}

SubstanceSystem::SubstanceSystem()
{
    // The signals, the kit context and its callbacks must all exist before the thread runs, since
    // its first action is to wait on `m_Wake` and its commands call the kit.
    m_Wake.Create();
    m_Reply.Create();
    using ProceduralKit::AnyCallback;
    ProceduralKit::substanceContextInit(&m_KitContext, this, ProceduralKit::kContextVersion, 0);
    ProceduralKit::substanceContextSetCallback(m_KitContext, ProceduralKit::kCallbackMalloc,
                                               reinterpret_cast<AnyCallback>(&OnMalloc));
    ProceduralKit::substanceContextSetCallback(m_KitContext, ProceduralKit::kCallbackFree,
                                               reinterpret_cast<AnyCallback>(&OnFree));
    ProceduralKit::substanceContextSetCallback(m_KitContext, ProceduralKit::kCallbackTextureInput,
                                               reinterpret_cast<AnyCallback>(&OnTextureInput));
    ProceduralKit::substanceContextSetCallback(m_KitContext, ProceduralKit::kCallbackPassThrough,
                                               reinterpret_cast<AnyCallback>(&OnPassThrough));
    ProceduralKit::substanceContextSetCallback(m_KitContext, ProceduralKit::kCallbackMemoryBudget,
                                               reinterpret_cast<AnyCallback>(&OnMemoryBudgetRequest));
    ProceduralKit::substanceContextSetCallback(m_KitContext, ProceduralKit::kCallbackOutputComputed,
                                               reinterpret_cast<AnyCallback>(&OnOutputComputed));
    m_Thread.SetName("NuvraSubstanceThread");
    m_Thread.Run(&ThreadMain, this);
    m_Thread.SetPriority(kLowPriority);
}

SubstanceSystem::~SubstanceSystem()
{
    // The quit mark goes up before the wake signal: a thread woken without seeing it would process
    // its batch and go back to waiting, and the join below would not return.
    m_Thread.SignalQuit();
    m_Wake.Signal();
    // From here on no other thread touches the queues, so they can be emptied without the results
    // lock.
    m_Thread.WaitForExit(true);
    m_TextureInputUsers.clear();
    for (std::vector<SubstanceCommand>* queue : {&m_MainQueue, &m_ThreadBatch, &m_Results})
    {
        // Commands that never ran still own their snapshot and pixels. `Execute` nulls both fields
        // when it passes them on, so nothing is freed twice here.
        for (SubstanceCommand& command : *queue)
        {
            delete command.snapshot;
            if (command.image.pixels != nullptr)
                OnFree(command.image.pixels);
        }
        queue->clear();
    }
    for (ProceduralMaterialData* snapshot : m_LinkList)
        delete snapshot;
    m_LinkList.clear();
    for (auto& [material, records] : m_OutputsToUpload)
        for (auto& [texture, image] : records)
            OnFree(image.pixels);
    m_OutputsToUpload.clear();
    // The context goes last, after the snapshots and the pixel blocks that came from its
    // callbacks.
    ProceduralKit::substanceContextRelease(m_KitContext);
    m_KitContext = nullptr;
}

// Sleeps until `Update` hands over a batch or the destructor asks it to quit. While `m_ThreadBusy`
// is 1 the batch belongs to this thread; the flag is cleared only after `ProcessCommands` has
// emptied the batch, because the main thread may swap new commands in from that moment.
void* SubstanceSystem::ThreadMain(void* self)
{
    auto* system = static_cast<SubstanceSystem*>(self);
    system->m_ThreadID.store(Thread::GetCurrentThreadID());
    while (!system->m_Thread.IsQuitSignaled())
    {
        system->m_Wake.WaitForSignal();
        if (system->m_Thread.IsQuitSignaled())
            break;
        system->ProcessCommands(system->m_ThreadBatch);
        system->m_ThreadBusy.exchange(0);
        // Its results wait for the main thread's next update, which a load waiting for the
        // system may run at once.
        PreloadManager::NoteProgress();
    }
    return nullptr;
}

// Main-thread side of the exchange: `m_MainQueue` has no lock, so only the main thread may add to
// it. The command is counted before it is stored and stays counted until it has run.
void SubstanceSystem::Queue(SubstanceCommand command)
{
    m_PendingCommands.fetch_add(1);
    m_MainQueue.push_back(std::move(command));
}

void SubstanceSystem::ProcessCommands(std::vector<SubstanceCommand>& queue)
{
    for (SubstanceCommand& command : queue)
    {
        Execute(command);
        // Counted down only after the command has run. Whatever it posts or queues is counted
        // inside `Execute`, so the total cannot touch zero between a command and its follow-up,
        // and `IsBusy` does not report an early end.
        m_PendingCommands.fetch_sub(1);
    }
    ShrinkAfterRun(queue);
}

// Runs on whichever thread owns the queue being processed. Each case that hands a snapshot or
// pixels to someone else must null the field in the command, as the destructor frees what is still
// there.
void SubstanceSystem::Execute(SubstanceCommand& command)
{
    switch (command.code)
    {
    case kCommandTextureInputUser:
        m_TextureInputUsers[command.kitHandle].insert(command.materialID);
        break;
    case kCommandIdleBudget:
        if (command.snapshot != nullptr)
            SetMemoryBudget(command.snapshot->GetHandle(), false, false);
        delete command.snapshot;
        command.snapshot = nullptr;
        break;
    case kCommandError:
    {
        ProceduralMaterial* material = FindMaterial(command.materialID);
        const std::string text = Format("%s Material(%s) Error Code (%u)", command.message.c_str(),
                                        material != nullptr ? material->GetName() : "INVALID", command.errorCode);
        ReportEngineMessage(text.c_str(), 0, "", __LINE__, kLogError, material != nullptr ? command.materialID : 0);
        break;
    }
    case kCommandLink:
        LinkPending();
        break;
    case kCommandGenerate:
        Generate(command.snapshot);
        command.snapshot = nullptr;
        break;
    case kCommandQueueIdleGeneration:
        if (ProceduralMaterial* material = FindMaterial(command.materialID))
            QueueGeneration(*material, true);
        break;
    case kCommandAddToLinkList:
        m_LinkList.push_back(command.snapshot);
        // The size is mirrored in an atomic because `WaitUntilIdle` reads it from another thread
        // for its progress, while the list itself belongs to the processing thread.
        m_LinkListSize.store(int32_t(m_LinkList.size()));
        command.snapshot = nullptr;
        break;
    case kCommandApplyAndGenerate:
    {
        // The owner is read first because `ApplySnapshot` deletes the snapshot.
        const int32_t owner = command.snapshot->owner;
        ApplySnapshot(command.snapshot);
        command.snapshot = nullptr;
        // Generation is queued only after the snapshot has been applied, since `QueueGeneration`
        // looks at the material's own data for the handle that linking produced.
        if (ProceduralMaterial* material = FindMaterial(owner))
            QueueGeneration(*material, false);
        break;
    }
    case kCommandReleaseKitHandle:
        if (command.kitHandle != nullptr)
            ProceduralKit::substanceHandleRelease(command.kitHandle);
        break;
    case kCommandApply:
        ApplySnapshot(command.snapshot);
        command.snapshot = nullptr;
        break;
    case kCommandOutput:
        // The pixels now belong to `m_OutputsToUpload`, and `UploadOutputs` frees them. The output
        // is counted here, before the command itself is counted down, so the system stays busy
        // until the upload is done.
        m_OutputsToUpload[command.materialID].push_back({command.textureID, command.image});
        command.image.pixels = nullptr;
        m_PendingOutputs.fetch_add(1);
        break;
    case kCommandFence:
        // Uploads reach the device on the main thread before the fence is queued, and the
        // OpenGL ES device's fences do nothing: there is nothing further to wait for.
        m_PendingFences.fetch_sub(1);
        break;
    case kCommandGenerationDone:
        // Sent when a computation failed. No output will arrive to lower the material's pending
        // count in `UploadOutputs`, so it is lowered here instead.
        if (ProceduralMaterial* material = FindMaterial(command.materialID))
            material->AddPendingGenerations(-1);
        break;
    default:
        break;
    }
}

// Consumes the snapshot: it is deleted even when its material has been destroyed meanwhile, in
// which case the computed state is simply dropped.
void SubstanceSystem::ApplySnapshot(ProceduralMaterialData* snapshot)
{
    if (snapshot == nullptr)
        return;
    if (ProceduralMaterial* material = FindMaterial(snapshot->owner))
        material->UpdateFromSnapshot(*snapshot);
    delete snapshot;
}

// Looks only at commands not yet handed over. A request whose twin is already in the thread's
// batch is therefore queued again, which lets it carry newer data. With a handle given, the owner
// is ignored and materials sharing that handle count as the same request.
bool SubstanceSystem::HasQueued(int code, int32_t owner, const SubstanceHandle* handle) const
{
    for (const SubstanceCommand& command : m_MainQueue)
    {
        if (command.code != code || command.snapshot == nullptr)
            continue;
        if (handle != nullptr ? command.snapshot->GetHandle() == handle : command.snapshot->owner == owner)
            return true;
    }
    return false;
}

// Copies the material's data into a snapshot for the thread to link. Broken materials, those that
// already have a handle and those with a request still in the queue are left alone. The link
// command itself is not queued here: `m_LinkRequests` makes the next `Update` add a single one
// behind all these entries, so they are packed together.
void SubstanceSystem::QueueLink(ProceduralMaterial& material)
{
    ProceduralMaterialData& data = material.GetData();
    if (data.IsBroken() || data.GetHandle() != nullptr)
        return;
    if (HasQueued(kCommandAddToLinkList, data.owner, nullptr))
        return;
    SubstanceCommand command;
    command.code = kCommandAddToLinkList;
    command.snapshot = new ProceduralMaterialData(data);
    Queue(std::move(command));
    m_LinkRequests.fetch_add(1);
}

// Has three outcomes: a material without a handle is sent to be linked first, an idle request
// lowers the handle's memory budget, and anything else queues a computation on a snapshot of the
// current data.
void SubstanceSystem::QueueGeneration(ProceduralMaterial& material, bool idleBudgetRequest)
{
    ProceduralMaterialData& data = material.GetData();
    if (data.IsBroken())
        return;
    if (data.GetHandle() == nullptr)
    {
        // The flag has to be set before `QueueLink` copies the data. `LinkPending` would otherwise
        // only apply a material with loading behavior 0 or 5 while the world is playing; other
        // behaviors generate after linking without it.
        if (IsWorldPlaying() && (data.loadingBehavior == 0 || data.loadingBehavior == 5))
            data.flags |= kProceduralGenerateAfterLink;
        QueueLink(material);
        return;
    }
    if (idleBudgetRequest)
    {
        // Going idle also drops the input images held by each material recorded as using a texture
        // input with this kit handle, not just those of the material passed in.
        auto users = m_TextureInputUsers.find(data.GetHandle()->kitHandle);
        if (users != m_TextureInputUsers.end())
            for (int32_t id : users->second)
                if (ProceduralMaterial* user = FindMaterial(id))
                    for (SubstanceInputImage& image : user->GetData().inputImages)
                        image.DropImage();
        // The budget belongs to the handle, so one idle command is enough for all materials that
        // share it.
        if (HasQueued(kCommandIdleBudget, 0, data.GetHandle()))
            return;
        SubstanceCommand command;
        command.code = kCommandIdleBudget;
        command.snapshot = new ProceduralMaterialData(data);
        Queue(std::move(command));
        return;
    }
    if (HasQueued(kCommandGenerate, data.owner, nullptr))
    {
        // The queued command will lower the pending count only once when it finishes, so this
        // second request gives its own count back now. Without that the material would seem to be
        // generating forever.
        material.AddPendingGenerations(-1);
        return;
    }
    SubstanceCommand command;
    command.code = kCommandGenerate;
    command.snapshot = new ProceduralMaterialData(data);
    Queue(std::move(command));
}

// Keeps IDs, without duplicates, so that `Update` sets the time once per material. Nothing has to
// unregister: `Update` drops an ID once its material cannot be found.
void SubstanceSystem::RegisterAnimated(ProceduralMaterial& material)
{
    if ((material.GetData().flags & kProceduralAnimated) == 0)
        return;
    const int32_t id = material.GetInstanceID();
    if (std::find(m_Animated.begin(), m_Animated.end(), id) == m_Animated.end())
        m_Animated.push_back(id);
}

void SubstanceSystem::SetInputValue(ProceduralMaterial& material, SubstanceInput& input, const float value[4],
                                    int32_t textureID)
{
    if (!material.GetData().IsBroken())
        material.SetInputValue(input, value, textureID);
}

void SubstanceSystem::ForgetMaterialForHandle(ProceduralKit::Handle* kitHandle, int32_t materialID)
{
    auto found = m_TextureInputUsers.find(kitHandle);
    if (found != m_TextureInputUsers.end())
        found->second.erase(materialID);
}

// Makes sure the processing thread no longer reaches a handle that is about to go away. If it is
// the current one, the exchange empties the slot and that is enough. On the processing thread
// itself waiting is skipped, because the swap it would wait for can only be finished by that same
// thread.
void SubstanceSystem::UnregisterHandle(SubstanceHandle* handle)
{
    if (handle == nullptr)
        return;
    // The map of texture input users is used on the main thread only, so it is left untouched when
    // the last reference goes on the processing thread.
    if (Thread::CurrentThreadIsMainThread())
        m_TextureInputUsers.erase(handle->kitHandle);
    SubstanceHandle* expected = handle;
    if (m_CurrentHandle.compare_exchange_strong(expected, nullptr) ||
        pthread_equal(m_ThreadID.load(), Thread::GetCurrentThreadID()) != 0)
        return;
    // The processing thread may have taken this handle out to set its idle budget: wait until
    // it has put the next one in (a handle it is switching to is held by its snapshot, so this
    // one is never put back).
    if (m_SwappingHandle.load() != 0)
        m_HandleReleaseWaits.fetch_add(1);
    while (m_SwappingHandle.load() != 0)
        std::this_thread::yield();
}

void SubstanceSystem::ReleaseKitHandle(ProceduralKit::Handle* kitHandle)
{
    if (kitHandle == nullptr)
        return;
    // While the thread is busy the release waits in the queue, behind the batch that may still use
    // the handle. With the thread idle, or on the processing thread itself, it is done at once.
    if (Thread::CurrentThreadIsMainThread() && m_ThreadBusy.load() != 0)
    {
        SubstanceCommand command;
        command.code = kCommandReleaseKitHandle;
        command.kitHandle = kitHandle;
        Queue(std::move(command));
        return;
    }
    ProceduralKit::substanceHandleRelease(kitHandle);
}

// Takes over the pixels of every image passed in. An image already computed for the same texture
// is freed and replaced, and the source map is emptied so that each block keeps exactly one owner.
void SubstanceSystem::AddLoadedOutputs(std::map<int32_t, SubstanceOutputImage>& images)
{
    m_CachedOutputs.fetch_add(images.size());
    for (auto& [texture, image] : images)
    {
        auto previous = m_ComputedImages.find(texture);
        if (previous != m_ComputedImages.end() && previous->second.pixels != nullptr)
            OnFree(previous->second.pixels);
        m_ComputedImages[texture] = image;
    }
    images.clear();
}

bool SubstanceSystem::IsBusy() const
{
    // The thread counts its last command done before it marks itself free: until it has, the
    // next update would keep new requests in the main queue instead of handing them over.
    return m_PendingCommands.load() > 0 || m_PendingOutputs.load() > 0 || m_PendingFences.load() > 0 ||
           m_ThreadBusy.load() != 0;
}

// On the main thread this must run `Update` itself, because results, uploads and texture requests
// are handled nowhere else. On another thread it just sleeps and relies on the main thread's
// updates. `m_Waiting` keeps animated materials from queuing new work that would prolong the wait.
void SubstanceSystem::WaitUntilIdle(SubstanceProgress* progress)
{
    m_Waiting = true;
    int previous = m_LinkListSize.load();
    if (progress != nullptr)
        progress->total += previous;
    while (IsBusy())
    {
        if (Thread::CurrentThreadIsMainThread())
            Update(false);
        if (progress != nullptr)
        {
            const int current = m_LinkListSize.load();
            // Only a shrinking link list counts as progress. If the size falls from 5 to 2, `done`
            // grows by 3; if it rises, `done` stays. With a total of 5 and a scale of 1, the
            // reported value is then 0.6.
            progress->done = std::min(progress->done + std::max(previous - current, 0), progress->total);
            previous = current;
            if (progress->output != nullptr)
                *progress->output =
                    progress->total == 0 ? 1.0f : float(progress->done) * progress->scale / float(progress->total);
        }
        Thread::Sleep(0.001);
    }
    m_Waiting = false;
}

// One main-thread step. Results run before the hand-over so that commands they queue can leave in
// the same update, and uploads come last so that outputs just received can go to the device at
// once.
void SubstanceSystem::Update(bool skipAnimation)
{
    // However many materials asked to be linked, one command is added. It lands after their list
    // entries in the queue, so the thread has the full list when it reaches it.
    if (m_LinkRequests.exchange(0) > 0)
    {
        SubstanceCommand command;
        command.code = kCommandLink;
        Queue(std::move(command));
    }
    int32_t unlocked = 0;
    // The main thread never blocks on this lock: if the processing thread is posting right now,
    // the results stay for the next update. They are swapped out and the lock released before they
    // run, so the thread can go on posting meanwhile.
    if (m_ResultsLock.compare_exchange_strong(unlocked, 1))
    {
        std::vector<SubstanceCommand> results;
        results.swap(m_Results);
        m_ResultsLock.store(0);
        // Signals only when the thread has marked itself as waiting. `m_Reply` also ends the wait
        // in `RequestTextureInput`, so a stray signal would let a computation read its input image
        // too early.
        int32_t waiting = 1;
        if (m_LockWaiter.compare_exchange_strong(waiting, 0))
            m_Reply.Signal();
        ProcessCommands(results);
    }
    int32_t idle = 0;
    // Changing the flag from 0 to 1 claims the batch, which the thread left empty; the swap then
    // leaves the main queue empty. If the thread is still busy, commands keep collecting.
    if (!m_MainQueue.empty() && m_ThreadBusy.compare_exchange_strong(idle, 1))
    {
        m_MainQueue.swap(m_ThreadBatch);
        m_Wake.Signal();
    }
    // Must run even while the thread is busy: a computation that needs a texture is stopped until
    // this answers it.
    ServiceTextureInputRequest();
    if (!m_Waiting && !skipAnimation && IsWorldPlaying())
    {
        const float t = float(GetTimeManager().GetCurTime());
        for (size_t k = 0; k < m_Animated.size();)
        {
            // Erasing moves the next ID into slot `k`, so `k` advances only when the material
            // exists. With IDs 7, 9, 4 and 9 gone, 4 moves to slot 1 and is handled next.
            if (ProceduralMaterial* material = FindMaterial(m_Animated[k]))
            {
                material->SetTime(t);
                ++k;
            }
            else
                m_Animated.erase(m_Animated.begin() + std::ptrdiff_t(k));
        }
    }
    UploadOutputs();
    // Left for the next update (commands queued after the hand-over to an idle thread, uploads
    // beyond this update's share): a load waiting for the system runs it at once.
    if ((!m_MainQueue.empty() && m_ThreadBusy.load() == 0) || !m_OutputsToUpload.empty())
        PreloadManager::NoteProgress();
}

// Sends finished images to their textures, one whole material at a time, and frees the pixels
// whether or not the material and textures still exist. The output count has to fall in those
// cases too, or `IsBusy` would stay true.
void SubstanceSystem::UploadOutputs()
{
    const int count = std::min(int(m_OutputsToUpload.size()), kMaxUploadsPerUpdate);
    for (int n = 0; n < count; ++n)
    {
        auto entry = m_OutputsToUpload.begin();
        ProceduralMaterial* material = FindMaterial(entry->first);
        if (material != nullptr)
        {
            for (auto& [textureID, image] : entry->second)
            {
                auto* texture = dynamic_cast<ProceduralTexture*>(Object::IDToPointer(textureID));
                if (texture != nullptr)
                {
                    texture->UploadSubstanceData(image);
                    // The output now has pixels: later computations leave it alone unless an
                    // input alters it.
                    for (SubstanceOutput& output : material->GetData().outputs)
                        if (output.textureInstanceID == textureID)
                            output.hasSize = texture->GetUploadedParameters().width != 0;
                }
                m_PendingOutputs.fetch_sub(1);
            }
            ProceduralMaterialData& data = material->GetData();
            // The first results after linking lower the handle's `awaitingFirstResults` once;
            // clearing the flag keeps later uploads from lowering it again.
            if ((data.flags & kProceduralNewlyLinked) != 0)
            {
                data.flags &= ~uint32_t(kProceduralNewlyLinked);
                if (data.GetHandle() != nullptr)
                    data.GetHandle()->awaitingFirstResults.fetch_sub(1);
            }
            // Lowered once for the whole entry, not for each texture in it.
            material->AddPendingGenerations(-1);
        }
        else
            m_PendingOutputs.fetch_sub(int32_t(entry->second.size()));
        for (auto& [textureID, image] : entry->second)
            OnFree(image.pixels);
        m_OutputsToUpload.erase(entry);
    }
    // The fence is queued only when the last waiting output is gone, so a backlog spread over
    // several updates ends in one fence. It is counted before it is queued, and `IsBusy` holds
    // until the thread has run it.
    if (count > 0 && m_PendingOutputs.load() == 0)
    {
        m_PendingFences.fetch_add(1);
        SubstanceCommand command;
        command.code = kCommandFence;
        command.fence = IsGfxDeviceCreated() ? uint32_t(GetGfxDevice().InsertCPUFence()) : 0;
        Queue(std::move(command));
    }
}

// Answers the request the processing thread is blocked on. Every path that takes the request must
// end in `m_Reply.Signal()`, or that thread would wait forever. On success the image is filled
// from the texture and flipped vertically; on failure it is filled with red, so the computation
// can still go on.
void SubstanceSystem::ServiceTextureInputRequest()
{
    int32_t requested = 1;
    if (!m_RequestFlag.compare_exchange_strong(requested, 0))
        return;
    Image* image = m_RequestImage;
    auto* texture = dynamic_cast<Texture*>(Object::IDToPointer(m_RequestTexture));
    if (texture != nullptr && image != nullptr && texture->CopyToImage(*image, 0))
    {
        image->FlipImageY();
        m_Reply.Signal();
        return;
    }
    if (texture != nullptr)
    {
        ProceduralMaterial* material = FindMaterial(m_RequestMaterial);
        const char* name = material != nullptr ? material->GetName() : "";
        auto* texture2D = dynamic_cast<Texture2D*>(texture);
        const bool inRAM = texture2D != nullptr && texture2D->GetPixelData() != nullptr;
        const std::string text =
            inRAM
                ? Format("ProceduralMaterial(%s): Texture input is compressed in undecompressable format, you should "
                         "switch it to RAW, then reimport the material",
                         name)
                : Format("ProceduralMaterial(%s): Unexpected error (Texture input is not in RAM), try a reimport", name);
        NUVRA_ERROR_OBJ(text.c_str(), texture->GetInstanceID());
    }
    if (image != nullptr && image->GetImageData() != nullptr)
    {
        const uint8_t red[4] = {255, 0, 0, 255};
        image->ClearImage(red, 3);
    }
    m_Reply.Signal();
}

// ---- Processing thread ----

void SubstanceSystem::AcquireResultsLock()
{
    for (;;)
    {
        int32_t unlocked = 0;
        if (m_ResultsLock.compare_exchange_strong(unlocked, 1))
            return;
        m_LockWaiter.store(1);
        // The update may have let the lock go before it could see the mark, and then nothing
        // would wake this thread until the next update: try once more before waiting.
        unlocked = 0;
        if (m_ResultsLock.compare_exchange_strong(unlocked, 1))
        {
            // Take the mark back; if the update took it first, its signal is this thread's.
            int32_t waiting = 1;
            if (!m_LockWaiter.compare_exchange_strong(waiting, 0))
                m_Reply.WaitForSignal();
            return;
        }
        m_Reply.WaitForSignal();
    }
}

// Counterpart of `Queue` for the processing thread. The result is counted while the lock is held,
// before the main thread can take it, so its count-down cannot come first.
void SubstanceSystem::PostResult(SubstanceCommand command)
{
    AcquireResultsLock();
    m_PendingCommands.fetch_add(1);
    m_Results.push_back(std::move(command));
    m_ResultsLock.store(0);
}

// Packs all collected materials together, then returns each snapshot to the main thread as its own
// result, which also takes over ownership; that is why the list is cleared without deleting
// anything.
void SubstanceSystem::LinkPending()
{
    if (m_LinkList.empty())
        return;
    PackSubstances(m_LinkList);
    bool idleFollows = false;
    int32_t lastOwner = 0;
    for (ProceduralMaterialData* snapshot : m_LinkList)
    {
        lastOwner = snapshot->owner;
        const bool lazy = snapshot->loadingBehavior == 0 || snapshot->loadingBehavior == 5;
        SubstanceCommand command;
        command.snapshot = snapshot;
        // Broken materials are only applied. So are those with loading behavior 0 or 5 while the
        // world plays, unless generation was requested before linking. For example, behavior 5
        // without the flag is applied only, while behavior 1 is also generated and leads to the
        // idle request below.
        if (snapshot->IsBroken() || ((snapshot->flags & kProceduralGenerateAfterLink) == 0 && IsWorldPlaying() && lazy))
            command.code = kCommandApply;
        else
        {
            command.code = kCommandApplyAndGenerate;
            idleFollows = idleFollows || !lazy;
        }
        PostResult(std::move(command));
    }
    // Posted after all the others, so the main thread queues the computations first and the budget
    // drops only behind them. One request is sent, for the last material in the list.
    if (idleFollows)
    {
        SubstanceCommand command;
        command.code = kCommandQueueIdleGeneration;
        command.materialID = lastOwner;
        PostResult(std::move(command));
    }
    m_LinkList.clear();
    m_LinkListSize.store(0);
}

// Computes one snapshot and posts its results. `m_CurrentSnapshot` is set for the duration because
// the kit's callbacks get no other link to the material, and images left from an earlier run are
// freed first so they cannot be sent as this one's.
void SubstanceSystem::Generate(ProceduralMaterialData* snapshot)
{
    m_CurrentSnapshot = snapshot;
    for (auto& [texture, image] : m_ComputedImages)
        OnFree(image.pixels);
    m_ComputedImages.clear();
    const bool ok = StartComputation(*snapshot, m_ComputedImages);
    m_Computations.fetch_add(1);
    // The lock is held across all the posts, so one update receives the applied state and its
    // outputs together, with the state first.
    AcquireResultsLock();
    m_PendingCommands.fetch_add(1);
    SubstanceCommand apply;
    apply.code = kCommandApply;
    apply.snapshot = snapshot;
    // Read before the lock is released: after that the main thread may apply and delete the
    // snapshot at any time.
    const int32_t owner = snapshot->owner;
    m_Results.push_back(std::move(apply));
    if (ok)
    {
        for (auto& [texture, image] : m_ComputedImages)
        {
            SubstanceCommand output;
            output.code = kCommandOutput;
            output.materialID = owner;
            output.textureID = texture;
            output.image = image;
            m_PendingCommands.fetch_add(1);
            m_Results.push_back(std::move(output));
        }
        // The pixels now belong to the posted commands. Clearing the map keeps the loop at the end
        // from freeing them; after a failure the map is still filled, and that loop frees the
        // partial images.
        m_ComputedImages.clear();
    }
    else
    {
        SubstanceCommand done;
        done.code = kCommandGenerationDone;
        done.materialID = owner;
        m_PendingCommands.fetch_add(1);
        m_Results.push_back(std::move(done));
    }
    m_ResultsLock.store(0);
    for (auto& [texture, image] : m_ComputedImages)
        OnFree(image.pixels);
    m_ComputedImages.clear();
    m_CurrentSnapshot = nullptr;
}

// Makes `handle` the one with the working budget and sets the previous one back to its idle
// budget, unless both wrap the same kit handle, which would only be lowered and raised again.
void SubstanceSystem::SetCurrentHandle(SubstanceHandle* handle)
{
    // The previous handle is not this thread's reference: while it is taken out, the main thread
    // dropping the last reference to it waits in `UnregisterHandle` until it is put back.
    m_SwappingHandle.store(1);
    SubstanceHandle* previous = m_CurrentHandle.exchange(nullptr);
    if (void (*observer)() = m_HandleSwitchObserver.load())
        observer();
    if (previous != nullptr && previous != handle && previous->kitHandle != handle->kitHandle)
        SetMemoryBudget(previous, false, false);
    SetMemoryBudget(handle, true, false);
    m_CurrentHandle.store(handle);
    m_SwappingHandle.store(0);
}

void SubstanceSystem::ReportError(const char* message, int32_t materialID, uint32_t code)
{
    SubstanceCommand command;
    command.code = kCommandError;
    command.message = message;
    command.materialID = materialID;
    command.errorCode = code;
    PostResult(std::move(command));
}

void SubstanceSystem::NoteTextureInputUse(ProceduralKit::Handle* kitHandle, int32_t materialID)
{
    SubstanceCommand command;
    command.code = kCommandTextureInputUser;
    command.kitHandle = kitHandle;
    command.materialID = materialID;
    PostResult(std::move(command));
}

// Blocks until the main thread's next `Update` has filled `image`, so it must not be called on the
// main thread. The three fields are written before the flag, which is what publishes them, and the
// image has to stay alive until the wait ends.
void SubstanceSystem::RequestTextureInput(int32_t materialID, int32_t textureID, Image* image)
{
    m_RequestMaterial = materialID;
    m_RequestTexture = textureID;
    m_RequestImage = image;
    m_RequestFlag.store(1);
    PreloadManager::NoteProgress();
    m_Reply.WaitForSignal();
}

// Writes the budget into the kit's record and sets it on the handle. Growing raises the working
// level by one and only sets the value, as it is requested from inside a kit callback; the other
// callers also have it applied at once.
void SubstanceSystem::SetMemoryBudget(SubstanceHandle* handle, bool working, bool grow)
{
    if (handle == nullptr || handle->kitHandle == nullptr)
        return;
    uint8_t record[ProceduralKit::kBudgetRecordBytes] = {};
    record[4] = 9;
    std::memset(record + 5, 1, 31);
    if (grow)
        ++handle->workingBudgetLevel;
    uint64_t budget;
    if (working)
    {
        budget = BudgetOfLevel(handle->workingBudgetLevel);
        if (budget == 1)
            budget = 0x4000000ull;
    }
    else
        budget = BudgetOfLevel(handle->idleBudgetLevel);
    // Stored lowest byte first in bytes 72 to 79, independent of the machine's byte order. For 64
    // MiB, 0x4000000, byte 75 becomes 4 and the other seven stay 0.
    for (int k = 0; k < 8; ++k)
        record[72 + k] = uint8_t(budget >> (8 * k));
    if (ProceduralKit::substanceHandleSetMemoryBudget(handle->kitHandle, 0, record) != 0)
        NUVRA_ERROR_MSG("Failed to set substance memory budget");
    if (!grow && ProceduralKit::substanceHandleApplyMemoryBudget(handle->kitHandle, 0) != 0)
        NUVRA_ERROR_MSG("Failed to update substance memory budget");
}

// Gives the kit at least 16-byte alignment, so a request for 4 gets 16. Sizes above `INT32_MAX`
// are refused, and both that and running out of memory return null to the kit after logging an
// error. Blocks must be freed through `OnFree`, which uses the same memory label.
void* SubstanceSystem::OnMalloc(size_t size, size_t alignment)
{
    void* block = size <= size_t(INT32_MAX) ? AllocateMemory(size, int(std::max<size_t>(alignment, 16)), kMemSubstance,
                                                             kAllocateOptionReturnNullIfOutOfMemory)
                                            : nullptr;
    if (block == nullptr)
        NUVRA_ERROR_MSG("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return block;
}

void SubstanceSystem::OnFree(void* block)
{
    if (block != nullptr)
        FreeMemory(block, kMemSubstance);
}

// Acts only while `Generate` has a current snapshot; at other times the request is left as it
// came.
void SubstanceSystem::OnTextureInput(ProceduralKit::Handle*, uint32_t inputIndex, ProceduralKit::TextureRecord* request)
{
    SubstanceSystem* system = g_SubstanceSystem;
    if (system != nullptr && system->m_CurrentSnapshot != nullptr && request != nullptr)
        ApplyTextureInput(*system->m_CurrentSnapshot, inputIndex, *request);
}

uintptr_t SubstanceSystem::OnPassThrough(uintptr_t value)
{
    return value;
}

// Raises the working budget one level each time the kit asks for more: from level 0 the first call
// gives 128 MiB and the second 256 MiB. At level 3 the request is ignored, and the raised level
// stays on the handle for later computations.
void SubstanceSystem::OnMemoryBudgetRequest(ProceduralKit::Handle*)
{
    SubstanceSystem* system = g_SubstanceSystem;
    if (system == nullptr || system->m_CurrentSnapshot == nullptr)
        return;
    SubstanceHandle* handle = system->m_CurrentSnapshot->GetHandle();
    if (handle != nullptr && handle->workingBudgetLevel != 3)
        system->SetMemoryBudget(handle, true, true);
}

// Collects an output the kit has finished. The kit names it by index, so its description is
// fetched for the UID, which is looked up among the outputs being computed; outputs not found
// there are skipped. The image is stored by texture ID for `Generate` to post.
void SubstanceSystem::OnOutputComputed(ProceduralKit::Handle* kitHandle, uint32_t outputIndex)
{
    SubstanceSystem* system = g_SubstanceSystem;
    if (system == nullptr)
        return;
    ProceduralKit::OutputDesc desc{};
    if (ProceduralKit::substanceHandleGetOutputDesc(kitHandle, outputIndex, &desc) != 0)
        return;
    auto found = system->m_ComputingOutputs.find(desc.uid);
    if (found == system->m_ComputingOutputs.end())
        return;
    if (SubstanceOutput::LinkedHalf(found->second.substanceTextureUID) != desc.uid)
    {
        NUVRA_WARNING_MSG(Format("Received Substance output %08x with no associated texture", desc.uid).c_str());
        return;
    }
    ProceduralKit::TextureRecord record{};
    if (ProceduralKit::substanceHandleGetOutputs(kitHandle, 2, desc.uid, 1, &record) != 0)
    {
        NUVRA_ERROR_OBJ("Failed to retrieve substance texture data",
                        system->m_CurrentSnapshot != nullptr ? system->m_CurrentSnapshot->owner : 0);
        return;
    }
    SubstanceOutputImage image;
    image.pixels = static_cast<uint8_t*>(record.pixels);
    image.width = record.width;
    image.height = record.height;
    image.pixelFormat = record.pixelFormat;
    image.formatByte2 = record.formatByte2;
    image.mipCount = record.mipCount;
    system->m_KitOutputs.fetch_add(1);
    SubstanceOutputImage& slot = system->m_ComputedImages[found->second.textureInstanceID];
    // A texture computed twice in one run keeps the later image, and the earlier pixels are freed
    // because this map is their only owner.
    if (slot.pixels != nullptr)
        OnFree(slot.pixels);
    slot = image;
}
} // namespace Nuvra
