// `Nuvra::SubstanceSystem`: the one object that runs the procedural kit for procedural materials.
// It owns the kit context, the processing thread "NuvraSubstanceThread" (lowest priority) that
// links packages and computes outputs, the command queues between that thread and the main
// thread, the upload of finished outputs into procedural textures (at most 40 materials an
// update), the kit's memory budget, the animated-material list and the kit callbacks.
//
// Materials never run on the processing thread: requests carry snapshot copies of a material's
// data; results come back as commands the main thread executes in `Update`. The main thread only
// blocks in `WaitUntilIdle`; it takes the results lock by compare-and-swap and skips a frame when
// the thread holds it. The thread blocks on the reply semaphore for the results lock and for a
// texture input, which the main thread copies from the texture in `Update`.
//
// Created and destroyed by the `ProceduralMaterial` class's initialise and clean-up hooks.
#pragma once

#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/textures/procedural/ProceduralMaterialData.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class Image;

namespace Nuvra
{
class ProceduralMaterial;

struct SubstanceCommand
{
    int32_t code = 0;
    ProceduralMaterialData* snapshot = nullptr;
    int32_t materialID = 0;
    int32_t textureID = 0;
    SubstanceOutputImage image;
    ProceduralKit::Handle* kitHandle = nullptr;
    uint32_t errorCode = 0;
    std::string message;
    uint32_t fence = 0;
};

struct SubstanceProgress
{
    float* output = nullptr;
    float scale = 1.0f;
    int done = 0;
    int total = 0;
};

class SubstanceSystem
{
public:
    // The memory budgets of the levels (level 3: no limit).
    static uint64_t BudgetOfLevel(int level);

    SubstanceSystem();
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    // ---- Main thread ----
    void QueueGeneration(ProceduralMaterial& material, bool idleBudgetRequest);
    void QueueLink(ProceduralMaterial& material);
    void RegisterAnimated(ProceduralMaterial& material);
    void SetInputValue(ProceduralMaterial& material, SubstanceInput& input, const float value[4], int32_t textureID);
    void ForgetMaterialForHandle(ProceduralKit::Handle* kitHandle, int32_t materialID);
    void UnregisterHandle(SubstanceHandle* handle);
    void ReleaseKitHandle(ProceduralKit::Handle* kitHandle);
    bool IsBusy() const;
    void WaitUntilIdle(SubstanceProgress* progress);
    void Update(bool skipAnimation);

    // ---- Processing thread (inside a computation) ----
    void AddLoadedOutputs(std::map<int32_t, SubstanceOutputImage>& images);
    void SetCurrentHandle(SubstanceHandle* handle);
    void ReportError(const char* message, int32_t materialID, uint32_t code);
    void NoteTextureInputUse(ProceduralKit::Handle* kitHandle, int32_t materialID);
    void RequestTextureInput(int32_t materialID, int32_t textureID, Image* image);
    void SetMemoryBudget(SubstanceHandle* handle, bool working, bool grow);
    void PostResult(SubstanceCommand command);

    ProceduralKit::Context* GetKitContext() const { return m_KitContext; }
    std::map<uint32_t, SubstanceOutput>& GetComputingOutputs() { return m_ComputingOutputs; }
    const ProceduralMaterialData* GetCurrentSnapshot() const { return m_CurrentSnapshot; }

    // Kit callbacks.
    static void* OnMalloc(size_t size, size_t alignment);
    static void OnFree(void* block);
    static void OnTextureInput(ProceduralKit::Handle* handle, uint32_t inputIndex, ProceduralKit::TextureRecord* request);
    static uintptr_t OnPassThrough(uintptr_t value);
    static void OnMemoryBudgetRequest(ProceduralKit::Handle* handle);
    static void OnOutputComputed(ProceduralKit::Handle* handle, uint32_t outputIndex);

    // For tests and the player's report.
    size_t GetMainQueueSize() const { return m_MainQueue.size(); }
    bool IsThreadBusy() const { return m_ThreadBusy.load() != 0; }
    const std::vector<int32_t>& GetAnimatedMaterials() const { return m_Animated; }
    ThreadId GetThreadID() const { return m_ThreadID.load(); }
    const char* GetThreadName() const { return m_Thread.GetName(); }
    uint64_t GetComputations() const { return m_Computations.load(); }
    // Outputs the kit delivered (not those read from the disk cache).
    uint64_t GetKitOutputs() const { return m_KitOutputs.load(); }
    // Outputs read from the disk cache in place of a computation.
    uint64_t GetCachedOutputs() const { return m_CachedOutputs.load(); }
    bool HasTextureInputRequest() const { return m_RequestFlag.load() != 0; }
    // Called on the processing thread while it has the previous current handle out (tests).
    void SetHandleSwitchObserver(void (*observer)()) { m_HandleSwitchObserver.store(observer); }
    // Times a handle's last release waited for the processing thread to put the current one back.
    uint64_t GetHandleReleaseWaits() const { return m_HandleReleaseWaits.load(); }
    // Materials whose outputs wait for an update to upload them (main thread).
    size_t GetMaterialsToUpload() const { return m_OutputsToUpload.size(); }

private:
    static void* ThreadMain(void* self);
    void Queue(SubstanceCommand command);
    void ProcessCommands(std::vector<SubstanceCommand>& queue);
    void Execute(SubstanceCommand& command);
    void LinkPending();
    void Generate(ProceduralMaterialData* snapshot);
    void ApplySnapshot(ProceduralMaterialData* snapshot);
    void AcquireResultsLock();
    void ServiceTextureInputRequest();
    void UploadOutputs();
    bool HasQueued(int code, int32_t owner, const SubstanceHandle* handle) const;

    ProceduralKit::Context* m_KitContext = nullptr;
    std::map<uint32_t, SubstanceOutput> m_ComputingOutputs;
    Semaphore m_Wake;
    Semaphore m_Reply;
    std::atomic<int32_t> m_PendingCommands{0};
    std::atomic<int32_t> m_ThreadBusy{0};
    std::vector<SubstanceCommand> m_MainQueue;
    std::vector<SubstanceCommand> m_ThreadBatch;
    std::vector<SubstanceCommand> m_Results;
    std::atomic<int32_t> m_ResultsLock{0};
    std::atomic<int32_t> m_LockWaiter{0};
    std::atomic<int32_t> m_LinkRequests{0};
    std::vector<ProceduralMaterialData*> m_LinkList;
    std::atomic<int32_t> m_LinkListSize{0};
    ProceduralMaterialData* m_CurrentSnapshot = nullptr;
    std::map<int32_t, SubstanceOutputImage> m_ComputedImages;
    std::map<int32_t, std::vector<std::pair<int32_t, SubstanceOutputImage>>> m_OutputsToUpload;
    std::atomic<int32_t> m_PendingOutputs{0};
    std::atomic<int32_t> m_PendingFences{0};
    int32_t m_RequestMaterial = 0;
    int32_t m_RequestTexture = 0;
    Image* m_RequestImage = nullptr;
    std::atomic<int32_t> m_RequestFlag{0};
    std::vector<int32_t> m_Animated;
    std::atomic<SubstanceHandle*> m_CurrentHandle{nullptr};
    // 1 while `SetCurrentHandle` has the previous handle out of `m_CurrentHandle`.
    std::atomic<int32_t> m_SwappingHandle{0};
    std::atomic<void (*)()> m_HandleSwitchObserver{nullptr};
    std::atomic<uint64_t> m_HandleReleaseWaits{0};
    Thread m_Thread;
    std::atomic<ThreadId> m_ThreadID{};
    bool m_Waiting = false;
    std::map<ProceduralKit::Handle*, std::set<int32_t>> m_TextureInputUsers;
    std::atomic<uint64_t> m_Computations{0};
    std::atomic<uint64_t> m_KitOutputs{0};
    std::atomic<uint64_t> m_CachedOutputs{0};
};

void CreateSubstanceSystem();
void DestroySubstanceSystem();
SubstanceSystem* GetSubstanceSystem();

// One link run over the snapshots (processing thread).
void PackSubstances(std::vector<ProceduralMaterialData*>& snapshots);
// One computation of a snapshot (processing thread): true when outputs were produced or loaded.
bool StartComputation(ProceduralMaterialData& snapshot, std::map<int32_t, SubstanceOutputImage>& computed);
// Answers the kit's request for image input `requestedIndex` of the snapshot.
void ApplyTextureInput(ProceduralMaterialData& snapshot, uint32_t requestedIndex, ProceduralKit::TextureRecord& request);
// The disk cache of outputs (behaviours 4 and 5).
bool LoadOutputsFromCache(ProceduralMaterialData& snapshot, std::set<uint32_t>& loaded);
void SaveOutputsToCache(ProceduralMaterialData& snapshot, const std::map<int32_t, SubstanceOutputImage>& generated,
                        const std::set<uint32_t>& loaded);
// The cache folder's name from the hash's 16 bytes as decimals; the full folder path (created)
// is empty without a cache.
std::string GetCacheFolderName(const Hash128& hash);
std::string GetCacheFolder(const ProceduralMaterialData& snapshot, bool create);
std::string GetCacheFileName(const SubstanceOutput& output);
// Reads one cache file for the output into `image` (pixels from `SubstanceSystem::OnMalloc`): only
// a file whose length is its header's size plus 12 and whose size is what the header's image needs
// in the output's chosen format. False leaves `image` alone.
bool ReadCachedOutputFile(const std::string& path, const SubstanceOutput& output, SubstanceOutputImage& image);
// The byte size of an output image's pixels in its chosen format (0 when out of range).
int OutputImageSize(const SubstanceOutputImage& image, int chosenFormat);
} // namespace Nuvra
