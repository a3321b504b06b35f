// `GfxDeviceClient`: the device engine code calls when rendering runs through a command client
// in front of a real device. Fixed at construction:
// - threaded: every operation that changes state or draws becomes a command in the client's
//   8 MiB command stream, which the device worker reads on the render thread and performs on the
//   real device; questions the client can answer itself (matrices, viewport, scissor, targets,
//   flags) are answered from mirrors without waiting, and the few whose answer only the real
//   device has wait for the worker.
// - pass-through: every operation calls the real device at once (resources unwrapped from their
//   proxies); the client still records display lists.
// While a display list is recorded (`BeginRecording` .. `EndRecording`), operations are written
// into the recording stream in either mode.
//
// Operations without a command of their own run on the real device while the client holds the
// device on its thread (`AcquireThreadOwnership`), so they see every earlier command done; they
// cannot be recorded and mark a recording as failed.
//
// Used by one thread at a time (the engine's graphics caller), the only writer of its streams.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/threaded/ThreadedResources.h"

#include <array>
#include <cstdint>
#include <map>

class DisplayListContext;
class GfxDeviceWorker;
class ThreadedDisplayList;
class ThreadedStreamBuffer;

namespace Marliq
{
class PropertySheet;
}

class GfxDeviceClient : public GfxThreadableDevice
{
public:
    // Size of the main command ring.
    static constexpr uint32_t kMainStreamSize = 8u << 20;
    // Display-list nesting levels of the worker.
    static constexpr int kMaxDisplayListDepth = 4;
    // Constant-buffer calls reach the device in groups of at most this many buffers.
    static constexpr int kMaxConstantBuffersPerCall = 16;

    GfxDeviceClient(bool threaded, bool withoutWorker);
    ~GfxDeviceClient() override;

    // Makes the worker for this client (with the main stream) and starts it; the real device, or
    // null when none could be made.
    GfxDevice* StartWorker(int32_t renderer, bool workerThreaded, bool passThrough);

    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    GfxDeviceWorker* GetWorker() const { return m_Worker; }
    bool IsThreaded() const { return m_Threaded; }
    bool IsWithoutWorker() const { return m_WithoutWorker; }
    // Whether operations are written as commands (threaded and not owning the device, or
    // recording).
    bool IsSerializing() const { return m_Serializing; }
    ThreadedStreamBuffer& GetCurrentStream() { return *m_CurrentStream; }
    DisplayListContext& GetCurrentContext() { return *m_Contexts[m_RecordingDepth]; }
    int GetOwnershipDepth() const { return m_OwnershipDepth; }
    uint32_t GetPresentCounter() const { return m_PresentCounter; }
    void SetShaderStageFlags(const bool flags[6]);

    // Display-list recording; only one level.
    virtual bool BeginRecording();
    // Ends the recording, plays the new list once with the sheet and hands it over (one
    // reference); false and no list when the recording held an operation that cannot be replayed.
    virtual bool EndRecording(ThreadedDisplayList** outList, const Marliq::PropertySheet* sheet);

    // ---- GfxDevice ----
    void InvalidateState() override;
    void BeginPluginRendering() override;
    void EndPluginRendering() override;
    int GetGLLevel() const override { return m_GLLevel; }
    void OnOrientationChange() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    void BlendBarrier() override;
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetInvertWinding(bool invert) override;
    void SetForceCullMode(int cullMode) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldViewMatrix() const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Projection; }
    void SetLODFade(float fade) override;
    void SetFrontFaceFlip(bool flip) override;
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorState == 1; }
    RectInt GetScissorRect() const override { return m_Scissor; }
    void SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures) override;
    void SetTextureParams(TextureID texture, const GfxTextureParams& params) override;
    void SetShaderProperties(const Marliq::PropertySheet& properties) override;
    void SetShaderProperties(const PropertyBlock& block) override;
    GpuProgram* CreateGpuProgram(std::string_view source, CreateGpuProgramOutput& output) override;
    void SetShadersMainThread(const GfxPassPrograms& programs) override;
    void SetShadersThreadable(const GfxPassPrograms& programs, const void* const* parameterBlocks) override;
    void SetShadersRecorded(const GfxPassPrograms& programs, const void* const* parameterBlocks,
                            const GpuProgramPatchList* const* patches, bool missingTexture) override;
    bool IsShaderActive(ShaderStage stage) const override;
    void DestroySubProgram(Marliq::SubProgram* subProgram) override;
    void DestroyGpuProgram(const GpuProgram* program) override;
    void RegisterConstantBuffer(int nameID, int size) override;
    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                           uint32_t flags) override;
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override;
    void EndIndexBufferWrite(IndexBuffer* buffer, size_t bytesWritten) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                            uint32_t flags) override;
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override;
    void EndVertexBufferWrite(VertexBuffer* buffer, size_t bytesWritten) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelMap& channels) override;
    void ExecuteAsync(GeometryJobFunction function, GeometryJobData* const* jobs, int count) override;
    void ExecuteAsyncSharedBuffer(GeometryJobFunction function, GeometryJobData* const* jobs, int count, int topology,
                                  DynamicVBOChunkHandle* chunk) override;
    void WaitOnAsyncFence(uint32_t fence) override;
    void WaitOnAllAsync() override;
    void AddStaticBatchStats(int primitives, int vertices, int submeshes) override;
    void BeginDynamicBatching(const ChannelMap& channels, uint32_t channelMask, int stride,
                              VertexDeclaration* declaration, int vertexCapacity, int indexCapacity,
                              int topology) override;
    void DynamicBatchMesh(const Matrix4x4f& matrix, const void* channelData, int firstVertex, int vertexCount,
                          const uint16_t* indices, int indexCount, int transformFlags) override;
    void DynamicBatchShapeInstances(const void* templates, int templateCount, const uint32_t* instanceData,
                                    int instanceDataWords, int vertexCount, int indexCount) override;
    void DynamicBatchSprite(const Matrix4x4f& matrix, const void* vertices, int vertexCount, const uint16_t* indices,
                            int indexCount, uint32_t color) override;
    void EndDynamicBatching(int transformType) override;
    void AddDynamicBatchStats(int primitives, int vertices, int batchedDraws) override;
    void AddSetPassCall() override;
    void ReleaseSharedMeshData(ThreadSharedObject* data) override;
    void ReleaseSharedTextureData(ThreadSharedObject* data) override;
    void ReleaseSharedData(ThreadSharedObject* data) override;
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount) override;
    void SkinOnGPU(const GPUSkinningInputs& inputs, VertexBuffer* destination) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc) override;
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* colorSurface, RenderSurfaceBase* depthSurface) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    void IgnoreNextUnresolveOnCurrentRenderTarget() override;
    void IgnoreNextUnresolveOnRenderSurface(RenderSurfaceBase* surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override { return m_DepthTarget; }
    int GetActiveRenderTargetCount() const override { return m_ColorTargetCount; }
    // Colour target 0's size; a record that holds none (the back-buffer records) answers its real
    // surface's.
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    RenderSurfaceBase* AllocRenderSurface(bool colorSurface) override;
    void AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    void SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flagsToSet, uint32_t flagsToKeep) override;
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int format, int width,
                         int height, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, const RectInt& rect, int format,
                                int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int totalSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    IntPair QueryTextureResult(int a, int b, int c, int d, int e, int f) override;
    void UploadTextureRaw(TextureID texture, int a, int b, int c, int d, const void* data, size_t size,
                          uint32_t flags) override;
    bool ResetStatsAtFrameEnd() const override { return m_ResetStatsAtFrameEnd; }
    // 1 when threaded (the worker paces the frames); else the real device's answer.
    bool BeginFrameQuery() override;
    void CheckCapsLevel() override;
    bool IsThreadable() override;
    // Content states of the current targets, or of one surface record, back to 0; no command.
    void ResetActiveSurfaceStates() override;
    void ResetSurfaceState(RenderSurfaceBase* surface) override;
    void RecreateDeviceState() override {}
    // Wakes a worker that waits for commands; nothing is published.
    void SignalCommandStream() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void PresentFrameWithRecord(const PresentRecord* record) override;
    void FinishDynamicVBOFrame() override;
    bool IsValidState() override { return m_ValidState; }
    bool HandleInvalidState() override;
    void ResetDynamicResources() override;
    void FinishRendering() override;
    int InsertCPUFence() override;
    int GetNextCPUFence() override;
    void WaitOnCPUFence(int fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int primitive, const ChannelMap* channels) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height) override;
    void BeforeDrawCall() override;
    void SetActiveContext(void* context) override;
    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SaveDrawStats() override;
    void RestoreDrawStats() override;
    void SynchronizeStats() override;
    void SetGlobalDepthBias(float factor, float units) override;
    void SetTextureDebugName(TextureID texture, const char* name) override;
    void SetRenderSurfaceDebugName(RenderSurfaceBase* surface, const char* name) override;
    void SetVertexBufferDebugName(VertexBuffer* buffer, const char* name) override;
    void SetIndexBufferDebugName(IndexBuffer* buffer, const char* name) override;
    void SetGpuProgramDebugName(GpuProgram* program, const char* name) override;
    void RecreateResources() override;
    void FlushCommands() override;
    int GetDefaultRenderTextureFormat() const override { return m_DefaultRenderTextureFormat; }
    int GetDefaultHDRRenderTextureFormat() const override { return m_DefaultHDRRenderTextureFormat; }
    void* GetNativeGfxDevice() override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void IssuePluginEvent(int eventID) override;
    void RunPluginCallback(RenderPluginCallback callback, void* userData) override;
    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size) override;
    void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size) override;
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset) override;
    void SetRandomWriteTargetTexture(int index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override;
    bool HasRandomWriteTargets() const override { return m_RandomWriteActive; }
    ComputeProgram* CreateComputeProgram(const uint8_t* source, size_t size) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelDescription& kernel,
                                        ComputeConstantBufferList& shaderConstantBuffers, ComputeValueList& kernelValues,
                                        bool update) override;
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeConstantBuffer** outBuffers) override;
    void DestroyComputeConstantBuffers(int count, ComputeConstantBuffer** buffers) override;
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferID id) override;
    void SetComputeUniform(ComputeProgram* program, const ComputeValueParameter& parameter, size_t byteCount,
                           const void* data) override;
    void SetComputeConstantBuffers(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask, const uint8_t* data,
                                   const uint32_t* sizes, const uint32_t* offsets, const int* bindings) override;
    void SetComputeResources(const ComputeResourceTables& resources) override;
    void ReservedComputeHook(ComputeProgram* program) override;
    void DispatchComputeProgram(ComputeProgram* program, int groupsX, int groupsY, int groupsZ) override;
    void DrawNullGeometry(int topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(int topology, ComputeBufferID argumentBuffer, uint32_t offset) override;
    void SetStereoTarget(int eye) override;
    void ForwardToVRDeviceA(int value) override;
    void ForwardToVRDeviceB(int value) override;
    void ForwardToVRDeviceC(int value) override;
    uint64_t GetFrameValue(const void*) const override { return m_CachedFrameValue; }
    DynamicVBO* CreateDynamicVBO() override;
    void FinishFrame() override;
    void FrameComplete(int value) override;
    void ReapplyRenderTargets() override;

    // Data blocks of the payloads: by reference, in place, or streamed when large and not recorded.
    void WriteBufferData(const void* data, uint32_t size, bool byReference);
    // Publishes the current stream's writes (a command's publishing point).
    void SubmitCommands();
    void PublishCommands();

private:
    const RenderSurfaceBase* SizedTarget() const;
    void WriteSetShaders(const GfxPassPrograms& programs, const void* const* parameterBlocks,
                         const GpuProgramPatchList* const* patches);
    // The recording's patches of one parameter block written at `blockOffset` of its stream.
    void AddRecordedPatches(const GpuProgramPatchList& patches, uint64_t blockOffset);
    friend void LinkClientToRealDevice(GfxDeviceClient& client, GfxDevice* realDevice);
    friend class ThreadedDisplayList;

    template <class Function>
    void OnRealDevice(Function&& function);
    void WriteCommand(uint32_t id);
    // Whether geometry jobs run on the client's own proxies (else on the worker's real device).
    bool RunsGeometryJobsItself() const;
    void ScheduleGeometryJobs(GeometryJobFunction function, GeometryJobData* const* jobs, int count, bool sharedChunk,
                              int topology, DynamicVBOChunkHandle* chunk);
    void WaitForWorker();
    void MarkRecordingFailed();
    void ClearContentStates();
    // Surface content states are kept while the statistics timer runs.
    bool TracksContentStates() const { return GetFrameStats().timing; }
    // Current targets that the new setup leaves and that hold something keep it (state 3).
    void UpdateSurfaceContentStates(const RenderTargetSetup& setup, int newCount);
    template <class Cache, class Descriptor, class Create>
    auto* CreateStateRecord(Cache& cache, const Descriptor& descriptor, uint32_t command, Create create);
    template <class Proxy, class Create>
    Proxy* CreateBufferProxy(uint32_t command, Create create);
    template <class Proxy, class Update>
    void UpdateBufferProxy(uint32_t command, Proxy* proxy, int usage, int mode, size_t size, const void* data,
                           uint32_t flags, Update update);
    template <class Proxy, class Delete>
    void DeleteBufferProxy(uint32_t command, Proxy* proxy, Delete deleteReal);
    template <class Proxy>
    void* BeginBufferWrite(Proxy* proxy, size_t offset, size_t size);
    template <class Proxy>
    void EndBufferWrite(uint32_t command, Proxy* proxy, size_t bytesWritten);
    void WriteProxyName(uint32_t command, const void* proxy, const char* name);
    void WriteThreeValues(uint32_t command, int32_t a, int32_t b, int32_t c);
    void CreateConstantBufferGroup(int count, const uint32_t* sizes, ComputeConstantBuffer** outBuffers);
    void DestroyConstantBufferGroup(int count, ComputeConstantBuffer** buffers);
    void UpdateConstantBufferGroup(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                   const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                   const int* bindings);

    template <class Record>
    struct BytewiseLess
    {
        bool operator()(const Record& a, const Record& b) const;
    };

    GfxDeviceWorker* m_Worker = nullptr;
    GfxDevice* m_RealDevice = nullptr;
    bool m_Threaded;
    bool m_WithoutWorker;
    bool m_Serializing;
    ThreadedStreamBuffer* m_CurrentStream = nullptr;
    DisplayListContext* m_Contexts[2] = {};
    int m_RecordingDepth = 0;
    // The main stream's writer wait time when the statistics timer started.
    double m_StatsWriterWaitStart = 0.0;
    std::map<GfxBlendState, ClientDeviceBlendState, BytewiseLess<GfxBlendState>> m_BlendStates;
    std::map<GfxDepthState, ClientDeviceDepthState, BytewiseLess<GfxDepthState>> m_DepthStates;
    std::map<GfxStencilState, ClientDeviceStencilState, BytewiseLess<GfxStencilState>> m_StencilStates;
    std::map<GfxRasterState, ClientDeviceRasterState, BytewiseLess<GfxRasterState>> m_RasterStates;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    mutable Matrix4x4f m_WorldView;
    mutable uint32_t m_MatrixDirty = 7;
    RectInt m_Viewport = {0, 0, 0, 0};
    RectInt m_Scissor = {0, 0, 0, 0};
    int32_t m_ScissorState = -1;
    std::array<RenderSurfaceBase*, 8> m_ColorTargets = {};
    RenderSurfaceBase* m_DepthTarget = nullptr;
    int32_t m_ColorTargetCount = 1;
    bool m_RandomWriteActive = false;
    // The open dynamic batch is built by the worker from commands (else by the base, here).
    bool m_BatchOnWorker = false;
    int32_t m_OwnershipDepth = 0;
    int32_t m_FenceCounter = 0;
    uint32_t m_PresentCounter = 0;
    bool m_PresentPending = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    bool m_StageActive[6] = {};
    bool m_ValidState = true;
    bool m_ResetStatsAtFrameEnd = true;
    int m_GLLevel = 0;
    int m_DefaultRenderTextureFormat = 0;
    int m_DefaultHDRRenderTextureFormat = 0;
    uint64_t m_CachedFrameValue = 0;
    int m_UnpublishedCommands = 0;
    ThreadedVertexDeclarationCache m_Declarations;
};

// With a real device: the client takes its renderer id and device hint, caches its per-frame
// value and its fixed answers, and points its own back-buffer surface records at the real
// device's. Without: no real device, renderer id 0, device hint 1, per-frame value 0.
void LinkClientToRealDevice(GfxDeviceClient& client, GfxDevice* realDevice);
// Allocates and constructs a client (under the device label, 32-byte aligned).
GfxDeviceClient* NewGfxDeviceClient(bool threaded, bool withoutWorker);
// Installs the client path of the device creation (`CreateDeviceOrClient` without the direct
// flag): a client, its worker and the real device behind it.
void InstallThreadedGfxDevice();
