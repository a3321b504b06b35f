// The real device behind the threaded client in these tests: the null device that logs each call
// it receives (one line per call with its values) and the thread it ran on, and keeps a dynamic
// buffer whose chunks are plain memory. The creator installed by `InstallRecordingRealDevice`
// makes it for every OpenGL renderer; `g_RecordingDevice` is the last one made.
#pragma once

#include "engine/core/Threads/Thread.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"

#include <mutex>
#include <string>
#include <vector>

// Stands in for the graphics hardware, so a test can check which calls reached the device, in what
// order and on which thread. A call arrives through the virtual interface, turns into text through
// `Record`, and is read back with `Log` or `Count`. Most state queries answer with constants, so
// what was set has to be checked in the log rather than asked of the device. Dynamic geometry
// takes a side path: `CreateDynamicVBO` makes a buffer that points back to its device and keeps
// the committed data in public vectors. The log and the buffer's records each have a mutex beside
// them, while the other public fields have none and are best read once the worker is idle.
class RecordingRealDevice;
extern RecordingRealDevice* g_RecordingDevice;
// The pointer above is a plain global that owns nothing, and a later device replaces an earlier
// one in it. A test with several renderers should save the pointer after making each.
void InstallRecordingRealDevice();

// Chunks are vectors; a commit keeps the bytes, a draw logs its counts.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    // Only a reference is stored, so the device has to outlive every buffer made from it.
    explicit RecordingDynamicVBO(RecordingRealDevice& device) : m_Device(device) {}
    ~RecordingDynamicVBO() override;
    bool Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                 DynamicVBOWriteHandle& handle) override;
    void Commit(DynamicVBOWriteHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten) override;
    // The index start is given in bytes but the index amount in elements. With the 16-bit indices
    // used here, a draw starting at index 6 has a byte offset of 12.
    void Draw(const DynamicVBOWriteHandle& handle, const ChannelMap& channels, VertexDeclaration* declaration,
              uint32_t stride, uint32_t firstVertex, uint32_t vertexCount, uint32_t firstIndexByte,
              uint32_t indexCount) override;
    void AdvanceFrame() override;
    DynamicVBOChunkHandle* AllocateChunkRecord() override;
    // Held records come from the same allocation as ordinary ones, so nothing in the pointer
    // itself tells the two kinds apart.
    DynamicVBOChunkHandle* AllocateHeldChunkRecord() override { return AllocateChunkRecord(); }
    // Only counts. The record is neither read nor freed, so a null pointer or the same record
    // passed twice still adds one each time: dropping A, A and null gives 3.
    void DropHeldChunkRecord(DynamicVBOChunkHandle*) override { ++droppedRecords; }
    // Null for every chunk, as is the index version below, so callers must not write through the
    // result. Geometry reaches this buffer through `Reserve` and `Commit` instead.
    uint8_t* GetVertexMemory(uint32_t, DynamicVBOWriteHandle&) override { return nullptr; }
    uint16_t* GetIndexMemory(uint32_t, DynamicVBOWriteHandle&) override { return nullptr; }
    // Does nothing and logs nothing, so a test cannot see a reserved draw in the device log.
    void DrawReserved(const DynamicVBOWriteHandle&, const ChannelMap&, VertexDeclaration*, const DrawBuffersRange&,
                      uint32_t) override
    {
    }
    // Leaves the handle and the committed vectors as they were, so their contents come only from
    // `Commit`.
    void CommitReserved(DynamicVBOWriteHandle&, uint32_t, uint32_t) override {}

    // Public so that tests can compare the bytes directly. The vectors carry no lock of their own,
    // so reading them while the worker may still commit is a data race.
    std::vector<uint8_t> committedVertices;
    std::vector<uint16_t> committedIndices;
    // A plain int rather than an atomic, so it too should be read only when no other thread can be
    // dropping records.
    int droppedRecords = 0;

private:
    RecordingRealDevice& m_Device;
    // Memory behind the reserved chunk. Growing a vector can move its storage, so a pointer into
    // an earlier chunk must not be used after a larger one is reserved.
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    std::mutex m_RecordLock;
    // Raw pointers: clearing or destroying the vector does not delete the records, so that has to
    // be done explicitly.
    std::vector<DynamicVBOChunkHandle*> m_Records;
};

// Calls that are not overridden here fall through to the base class and do not pass through this
// class's logging. An override that should be visible to tests has to call `Record` itself.
class RecordingRealDevice : public GfxThreadableDevice
{
public:
    RecordingRealDevice();
    ~RecordingRealDevice() override;

    // Lines logged so far; read by the test thread after the worker has answered a wait.
    std::vector<std::string> Log();
    // Matching by prefix also takes in longer names: "BeginFrame" covers the "BeginFrameQuery"
    // line as well. Pass enough of the line to single out one call.
    int Count(const std::string& prefix);
    // Not const, so the const getters below cannot log through it. Queries such as `GetViewport`
    // therefore leave no trace.
    void Record(const std::string& line);
    void DropLastLine();
    // The thread of the last logged call.
    ThreadId lastThread{};

    // What a real device makes: distinct handles.
    void Clear(uint32_t flags, const ColorRGBAf& color, float depth, int stencil) override;
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    // The same answer whatever `SetSRGBWrite` was given; the wireframe, scissor and shader queries
    // below are fixed in the same way.
    bool GetSRGBWrite() override { return false; }
    void SetInvertWinding(bool invert) override;
    void SetForceCullMode(int cullMode) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return false; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // All five matrix getters return the same object, so a caller cannot tell world from view or
    // projection here. Check the matrices through the lines of the setters.
    const Matrix4x4f& GetWorldViewMatrix() const override { return m_Matrix; }
    const Matrix4x4f& GetWorldMatrix() const override { return m_Matrix; }
    const Matrix4x4f& GetViewMatrix() const override { return m_Matrix; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Matrix; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Matrix; }
    void SetLODFade(float fade) override;
    void SetFrontFaceFlip(bool flip) override;
    void SetViewport(const RectInt& rect) override;
    // Always the empty rectangle, even after `SetViewport`. Code that saves and restores the
    // viewport through this device would restore 0, 0, 0, 0.
    RectInt GetViewport() const override { return RectInt{0, 0, 0, 0}; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    RectInt GetScissorRect() const override { return RectInt{0, 0, 0, 0}; }
    void SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures) override;
    void SetTextureParams(TextureID texture, const GfxTextureParams& params) override;
    // Logs the bare name and ignores the sheet, so the log shows that properties were sent but not
    // which ones.
    void SetShaderProperties(const Marliq::PropertySheet&) override { Record("SetShaderProperties"); }
    void SetShadersThreadable(const GfxPassPrograms& programs, const void* const* blocks) override;
    bool IsShaderActive(ShaderStage) const override { return false; }
    // The pointer is neither followed nor deleted; ownership of the sub-program stays where it
    // was.
    void DestroySubProgram(Marliq::SubProgram*) override { Record("DestroySubProgram"); }
    IndexBuffer* CreateIndexBuffer() override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                           uint32_t flags) override;
    void UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                            uint32_t flags) override;
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override;
    void EndVertexBufferWrite(VertexBuffer* buffer, size_t bytesWritten) override;
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override;
    void EndIndexBufferWrite(IndexBuffer* buffer, size_t bytesWritten) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelMap& channels) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc) override;
    // Taking the pointer by reference lets the call change the caller's own variable.
    // `DeallocRenderSurface` takes it by value and cannot.
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void ResolveColorSurface(RenderSurfaceBase*, RenderSurfaceBase*) override { Record("ResolveColorSurface"); }
    void DiscardContents(RenderSurfaceBase*) override { Record("DiscardContents"); }
    // A real device that is not ready for a frame; its capability check logs.
    bool BeginFrameQuery() override
    {
        // Logged before the refusal, so a test can tell a query that was answered with false from
        // one that never arrived.
        Record("BeginFrameQuery");
        return false;
    }
    void CheckCapsLevel() override { Record("CheckCapsLevel"); }
    // The index is ignored: slots 0 and 3 both give the back buffer colour surface, a member
    // inherited from the base class. This agrees with the fixed target count of 1 below.
    RenderSurfaceBase* GetActiveRenderColorSurface(int) const override { return m_BackBufferColor; }
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override { return m_BackBufferDepth; }
    int GetActiveRenderTargetCount() const override { return 1; }
    RenderSurfaceBase* AllocRenderSurface(bool colorSurface) override;
    void AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flagsToSet, uint32_t flagsToKeep) override;
    IntPair QueryTextureResult(int a, int b, int c, int d, int e, int f) override;
    void UploadTextureRaw(TextureID texture, int a, int b, int c, int d, const void* data, size_t size,
                          uint32_t flags) override;
    void SetActiveContext(void* context) override;
    // Compute programs are handles numbering the programs made; their code is logged.
    ComputeProgram* CreateComputeProgram(const uint8_t* source, size_t size) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelDescription& kernel,
                                        ComputeConstantBufferList& shaderConstantBuffers, ComputeValueList& kernelValues,
                                        bool update) override;
    void SetComputeResources(const ComputeResourceTables& resources) override;
    void ReservedComputeHook(ComputeProgram* program) override;
    void DispatchComputeProgram(ComputeProgram* program, int groupsX, int groupsY, int groupsZ) override;
    void AddDynamicBatchStats(int primitives, int vertices, int batchedDraws) override;
    void DynamicBatchShapeInstances(const void* templates, int templateCount, const uint32_t* instanceData,
                                    int instanceDataWords, int vertexCount, int indexCount) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int format, int width,
                         int height, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, const RectInt& rect, int format,
                                int colorSpace) override;
    // Cube and 3D uploads are dropped without a log line, so their absence from the log does not
    // mean that they were not sent.
    void UploadTextureCube(TextureID, const uint8_t*, int, int, int, int, int, uint32_t, int) override {}
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t) override {}
    void DeleteTexture(TextureID texture) override;
    bool ResetStatsAtFrameEnd() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    // Callers are never told of a lost device, so their recovery paths are not exercised with this
    // one.
    bool IsValidState() override { return true; }
    void FinishRendering() override { Record("FinishRendering"); }
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateBegin(int primitive, const ChannelMap* channels) override;
    void ImmediateEnd() override { Record("ImmediateEnd"); }
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference&, int x, int y, int width, int height, int destX, int destY) override;
    void RunPluginCallback(RenderPluginCallback callback, void* userData) override;
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount) override;
    void SkinOnGPU(const GPUSkinningInputs& inputs, VertexBuffer* destination) override;
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    void SetGpuProgramDebugName(GpuProgram* program, const char* name) override;
    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size) override;
    // Fills the destination with the buffer id.
    void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size) override;
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset) override;
    void SetRandomWriteTargetTexture(int index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override { Record("ClearRandomWriteTargets"); }
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferID id) override;
    void DrawNullGeometry(int topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(int topology, ComputeBufferID argumentBuffer, uint32_t offset) override;
    void GrabIntoRenderTexture(RenderSurfaceBase*, int x, int y, int width, int height) override;
    // Silent on purpose of the log's reader: a draw is not preceded by an extra line for this
    // hook.
    void BeforeDrawCall() override {}
    void RecreateResources() override {}
    void SetTextureDebugName(TextureID texture, const char* name) override;
    void SetVertexBufferDebugName(VertexBuffer* buffer, const char* name) override;
    // Neither array carries its length, so `count` is the only bound: three buffers need three
    // sizes and room for three pointers.
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeConstantBuffer** outBuffers) override;
    void DestroyComputeConstantBuffers(int count, ComputeConstantBuffer** buffers) override;
    // The mask has 32 bits, so it can flag at most 32 buffers individually.
    void SetComputeConstantBuffers(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask, const uint8_t* data,
                                   const uint32_t* sizes, const uint32_t* offsets, const int* bindings) override;
    // Each call gives a new buffer with its own committed data and drop counter. The device keeps
    // no pointer to it here, so the caller has to delete it, and before the device goes.
    DynamicVBO* CreateDynamicVBO() override { return new RecordingDynamicVBO(*this); }

    // Objects the device handed out, freed with it.
    struct Handle
    {
        // A number can be written to the log and compared across runs, where an address would
        // differ.
        int id;
    };

private:
    Handle* NewHandle();
    // 1 for a vertex buffer this device made, 0 for anything else (a proxy, or null).
    int IsOwnBuffer(const VertexBuffer* buffer) const;
    // Const pointers kept for comparison by address, which lets a foreign pointer be recognised
    // without following it.
    std::vector<const VertexBuffer*> m_OwnVertexBuffers;
    // Not mutable, so a const method could not lock it; `Log` and `Count` are non-const although
    // they only read.
    std::mutex m_LogLock;
    std::vector<std::string> m_Log;
    std::vector<Handle*> m_Handles;
    // One block for the whole device, not one per buffer. A resize can move it, so a pointer into
    // it should not be kept past the write it was given for.
    std::vector<uint8_t> m_BufferMemory;
    // The getters return references, so they need an object that lives as long as the device; a
    // local would dangle.
    Matrix4x4f m_Matrix;
};
