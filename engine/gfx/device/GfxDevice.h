// `GfxDevice`: the abstract graphics device the engine renders through, and the global device.
// The frame protocol: `BeginFrame` (sets the inside-frame flag), the frame's rendering,
// `FinishFrame`, `EndFrame` (clears the flag), `FrameComplete(0)`, `PresentFrame`; the frame
// statistics are cleared by `ResetFrameStats` after the frame. A device whose state is not valid (lost context)
// renders nothing until `HandleInvalidState` restores it.
//
// `GraphicsCaps` is the engine-wide capability record: it exists with defaults before any device
// does, the device that is created fills it in, and destroying the device restores the defaults.
//
// The global device is created by a concrete device's create function (`CreateNullGfxDevice`)
// and owned by this layer until `DestroyGfxDevice`. `InstallGfxDeviceServices` hands the global
// device to the player loop and to the player settings; once installed, the entries follow the
// device as it is created and destroyed.
// Main thread only.
#pragma once

#include "engine/gfx/device/GfxDeviceStats.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GraphicsCaps.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class DynamicVBO;
class GfxThreadableDevice;
class ImmediateModeData;
class VersionedIdPool;
struct AsyncCommandQueue;
struct GeometryJobOutput;

// The engine-wide capability record (defaults: formats 0-21 supported, maxTextureSize 256, no sRGB).
GraphicsCaps& GetGraphicsCaps();

namespace Marliq
{
class PropertySheet;
class SubProgram;
}

class ChannelMap;
class GpuProgram;
class GPUSkinPoseBuffer;
class Matrix4x4f;
class ThreadSharedObject;
class VertexDeclaration;
struct ColorRGBAf;
struct CreateGpuProgramOutput;
class PropertyBlock;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;
struct DrawBuffersRange;
struct DynamicVBOChunkHandle;
struct GeometryJobData;
struct GfxBlendState;
struct GfxDepthState;
struct GfxPassPrograms;
struct GpuProgramPatchList;
struct GfxRasterState;
struct GfxStencilState;
struct GfxTextureBinding;
struct GfxTextureParams;
struct GPUSkinningInputs;
struct ComputeProgram;
struct ComputeResourceTables;
struct ComputeConstantBuffer;
struct ComputeKernelDescription;
struct ComputeConstantBufferList;
struct ComputeValueList;
struct ComputeValueParameter;
class ImageReference;
struct PresentRecord;
struct RenderTargetSetup;
struct SurfaceDescription;
struct VertexChannelsLayout;
struct VertexStreamSource;

// One function run for each geometry job, with the job's output record.
using GeometryJobFunction = void (*)(GeometryJobOutput* output);
// A native rendering callback run between plugin-rendering begin and end.
using RenderPluginCallback = void (*)(void* userData);

// The built-in instance matrix binding of one program (a value of `GpuProgramParameters` too).
struct BuiltinMatrixBinding
{
    int32_t gpuIndex = -1; // -1: the program does not use the matrix
    int16_t rows = 0;
    int16_t columns = 0;
    int32_t constantBuffer = 0;
};
constexpr int kBuiltinInstanceMatrixCount = 6;

// A built-in texture slot of the device's built-in values.
struct BuiltinTextureSlot
{
    int32_t textureID;
    int32_t dimension;
    uint64_t textureRef;
    uint64_t reserved0;
    int32_t samplerIndex;
    float scaleOffset[4];
    uint64_t reserved1;
    int32_t texelSizeIndex;
};

// The device's built-in shader values, indexed like the built-in name tables.
struct BuiltinShaderValues
{
    static constexpr int kVectorCount = 116;
    static constexpr int kMatrixCount = 17;
    static constexpr int kTextureCount = 24;

    BuiltinShaderValues();

    float vectors[kVectorCount][4];
    float matrices[kMatrixCount][16];
    BuiltinTextureSlot textures[kTextureCount];
};

// Built-in value indices the base device writes.
constexpr int kBuiltinVectorProjectionParams = 38;
constexpr int kBuiltinVectorLODFade = 60;
constexpr int kBuiltinMatrixView = 0;
constexpr int kBuiltinMatrixProjection = 1;

// The abstract graphics device. Virtual operations are declared in their fixed order; the base
// gives every operation that is not abstract a harmless default (nothing, false, 0 or null), and
// callers treat a null creation result as a feature the device does not offer. The frame
// protocol: `BeginFrame` (sets the inside-frame flag), the frame's rendering, `FinishFrame`,
// `EndFrame` (clears the flag), `FrameComplete(0)`, `PresentFrame`; the player loop then clears
// the statistics. While `IsValidState` is false the loop asks `HandleInvalidState`.
class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    virtual void InvalidateState();
    virtual void BeginPluginRendering();
    virtual void EndPluginRendering();
    virtual int GetGLLevel() const;
    virtual void SetDeviceHint(int hint);
    // The interface orientation is about to change (the host tells it before it turns the view).
    virtual void OnOrientationChange() {}
    virtual void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool enable);
    virtual void BlendBarrier();
    virtual DeviceBlendState* CreateBlendState(const GfxBlendState& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState& state) = 0;
    virtual void SetBlendState(const DeviceBlendState* state) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetStencilRefBits(int bits);
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetInvertWinding(bool invert) = 0;
    virtual void SetForceCullMode(int cullMode) = 0;
    virtual void SetWireframe(bool wire) = 0;
    virtual bool GetWireframe() const = 0;
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual const Matrix4x4f& GetWorldViewMatrix() const = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
    virtual void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool keepClipSpace, bool invertY) const;
    virtual void SetLODFade(float fade);
    virtual void SetFrontFaceFlip(bool flip) = 0;
    virtual void SetViewport(const RectInt& rect) = 0;
    virtual RectInt GetViewport() const = 0;
    virtual void SetScissorRect(const RectInt& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual RectInt GetScissorRect() const = 0;
    virtual void SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures) = 0;
    virtual void SetTextureParams(TextureID texture, const GfxTextureParams& params) = 0;
    virtual void SetShaderProperties(const Marliq::PropertySheet& properties) = 0;
    // Writes a per-draw property block into the bound programs: texture entries to the texture
    // parameter of that name and dimension, others to the constant parameter of that name with
    // the entry's row count (one row: a vector of its columns; four rows: a 4x4 matrix); entries
    // without such a parameter are skipped. A device without programs does nothing.
    virtual void SetShaderProperties(const PropertyBlock& block);
    virtual GpuProgram* CreateGpuProgram(std::string_view source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread(const GfxPassPrograms& programs) = 0;
    virtual bool IsShaderActive(ShaderStage stage) const = 0;
    // Destroys and frees a sub-program made with `new`.
    virtual void DestroySubProgram(Marliq::SubProgram* subProgram) = 0;
    virtual void DestroyGpuProgram(const GpuProgram* program);
    virtual void RegisterConstantBuffer(int nameID, int size);
    virtual IndexBuffer* CreateIndexBuffer();
    virtual void UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data, uint32_t flags);
    virtual void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size);
    virtual void EndIndexBufferWrite(IndexBuffer* buffer, size_t bytesWritten);
    virtual void DeleteIndexBuffer(IndexBuffer* buffer);
    virtual VertexBuffer* CreateVertexBuffer();
    virtual void UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data, uint32_t flags);
    virtual void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size);
    virtual void EndVertexBufferWrite(VertexBuffer* buffer, size_t bytesWritten);
    virtual void DeleteVertexBuffer(VertexBuffer* buffer);
    virtual VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout);
    virtual void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                             const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                             const ChannelMap& channels);
    virtual void ExecuteAsync(GeometryJobFunction function, GeometryJobData* const* jobs, int count);
    virtual void ExecuteAsyncSharedBuffer(GeometryJobFunction function, GeometryJobData* const* jobs, int count,
                                          int topology, DynamicVBOChunkHandle* chunk);
    virtual void WaitOnAsyncFence(uint32_t fence);
    virtual void WaitOnAllAsync();
    virtual void AddStaticBatchStats(int primitives, int vertices, int submeshes);
    virtual void BeginDynamicBatching(const ChannelMap& channels, uint32_t channelMask, int stride,
                                      VertexDeclaration* declaration, int vertexCapacity, int indexCapacity, int topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const void* channelData, int firstVertex, int vertexCount,
                                  const uint16_t* indices, int indexCount, int transformFlags);
    virtual void EndDynamicBatching(int transformType);
    virtual void DynamicBatchShapeInstances(const void* templates, int templateCount, const uint32_t* instanceData,
                                            int instanceDataWords, int vertexCount, int indexCount);
    virtual void DynamicBatchSprite(const Matrix4x4f& matrix, const void* vertices, int vertexCount,
                                    const uint16_t* indices, int indexCount, uint32_t color);
    virtual void AddDynamicBatchStats(int primitives, int vertices, int batchedDraws);
    virtual void AddSetPassCall();
    virtual void ReleaseSharedMeshData(ThreadSharedObject* data);
    virtual void ReleaseSharedTextureData(ThreadSharedObject* data);
    virtual void ReleaseSharedData(ThreadSharedObject* data);
    virtual GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer();
    virtual void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer);
    virtual void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount);
    virtual void SkinOnGPU(const GPUSkinningInputs& inputs, VertexBuffer* destination);
    virtual void SetRenderTargets(const RenderTargetSetup& setup) = 0;
    virtual RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc) = 0;
    virtual RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceBase*& surface) = 0;
    virtual void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) = 0;
    virtual void ResolveDepthIntoTexture(RenderSurfaceBase* colorSurface, RenderSurfaceBase* depthSurface);
    virtual void DiscardContents(RenderSurfaceBase* surface) = 0;
    virtual void IgnoreNextUnresolveOnCurrentRenderTarget();
    virtual void IgnoreNextUnresolveOnRenderSurface(RenderSurfaceBase* surface);
    virtual RenderSurfaceBase* GetActiveRenderColorSurface(int index) const = 0;
    virtual RenderSurfaceBase* GetActiveRenderDepthSurface() const = 0;
    virtual int GetActiveRenderTargetCount() const = 0;
    virtual int GetCurrentTargetWidth() const;
    virtual int GetCurrentTargetHeight() const;
    virtual RenderSurfaceBase* GetBackBufferColorSurface();
    virtual RenderSurfaceBase* GetBackBufferDepthSurface();
    virtual void SetBackBufferColorSurface(RenderSurfaceBase* surface);
    virtual void SetBackBufferDepthSurface(RenderSurfaceBase* surface);
    virtual RenderSurfaceBase* AllocRenderSurface(bool colorSurface) = 0;
    virtual void AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source) = 0;
    virtual void DeallocRenderSurface(RenderSurfaceBase* surface) = 0;
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flagsToSet, uint32_t flagsToKeep) = 0;
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID texture);
    virtual void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension);
    virtual void UnregisterNativeTexture(TextureID texture);
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int format,
                                 int width, int height, int mipCount, uint32_t uploadFlags, int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, const RectInt& rect,
                                        int format, int colorSpace) = 0;
    // Six faces of `faceDataSize` bytes each (`totalSize` in all), square sides of `size`.
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int totalSize, int faceDataSize, int size,
                                   int format, int mipCount, uint32_t uploadFlags, int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                 int depth, int format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    struct IntPair
    {
        int first;
        int second;
    };
    virtual IntPair QueryTextureResult(int a, int b, int c, int d, int e, int f);
    virtual void UploadTextureRaw(TextureID texture, int a, int b, int c, int d, const void* data, size_t size,
                                  uint32_t flags);
    virtual bool ResetStatsAtFrameEnd() const = 0;
    // Whether a frame may begin now (true here).
    virtual bool BeginFrameQuery() { return true; }
    // The device checks the capability level it runs at (nothing here).
    virtual void CheckCapsLevel() {}
    // Whether the device takes its work from a device worker (a GfxThreadableDevice).
    virtual bool IsThreadable() { return AsThreadableDevice() != nullptr; }
    // The content states a threaded client keeps in its surface records: every current target's,
    // or one surface's, back to 0 (nothing here).
    virtual void ResetActiveSurfaceStates() {}
    virtual void ResetSurfaceState(RenderSurfaceBase*) {}
    // Rebuilds the device's own state after the context changed (nothing here).
    virtual void RecreateDeviceState() {}
    // Wakes a worker that waits for commands, publishing nothing (nothing here).
    virtual void SignalCommandStream() {}
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameWithRecord(const PresentRecord* record);
    virtual void FinishDynamicVBOFrame();
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState();
    virtual void ResetDynamicResources();
    virtual void FinishRendering() = 0;
    virtual int InsertCPUFence();
    virtual int GetNextCPUFence();
    virtual void WaitOnCPUFence(int fence);
    virtual void AcquireThreadOwnership();
    virtual void ReleaseThreadOwnership();
    virtual void ImmediateShape(int shape, float x, float y, float z, float size);
    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float x, float y, float z);
    virtual void ImmediateTexCoord(int unit, float x, float y, float z);
    virtual void ImmediateBegin(int primitive, const ChannelMap* channels);
    virtual void ImmediateEnd();
    virtual bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32) = 0;
    virtual bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height) = 0;
    virtual void BeforeDrawCall() = 0;
    virtual void ReservedHook144();
    virtual void SetActiveContext(void* context);
    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveDrawStats();
    virtual void RestoreDrawStats();
    virtual void SynchronizeStats();
    virtual void SetGlobalDepthBias(float factor, float units);
    virtual void SetTextureDebugName(TextureID texture, const char* name);
    virtual void SetRenderSurfaceDebugName(RenderSurfaceBase* surface, const char* name);
    virtual void SetVertexBufferDebugName(VertexBuffer* buffer, const char* name);
    virtual void SetIndexBufferDebugName(IndexBuffer* buffer, const char* name);
    virtual void SetGpuProgramDebugName(GpuProgram* program, const char* name);
    virtual void RecreateResources() = 0;
    virtual void FlushCommands();
    virtual int GetDefaultRenderTextureFormat() const;
    virtual int GetDefaultHDRRenderTextureFormat() const;
    virtual void* GetNativeGfxDevice();
    virtual intptr_t GetNativeTexturePointer(TextureID texture);
    virtual void IssuePluginEvent(int eventID);
    virtual void RunPluginCallback(RenderPluginCallback callback, void* userData);
    virtual ComputeBufferID CreateComputeBufferID();
    virtual void FreeComputeBufferID(ComputeBufferID id);
    virtual void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size);
    virtual void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size);
    virtual void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset);
    virtual void SetRandomWriteTargetTexture(int index, TextureID texture);
    virtual void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer);
    virtual void ClearRandomWriteTargets();
    virtual bool HasRandomWriteTargets() const;
    virtual ComputeProgram* CreateComputeProgram(const uint8_t* source, size_t size);
    virtual void DestroyComputeProgram(ComputeProgram*& program);
    // Fills the kernel's lists (and the shader's constant buffers, and the kernel's plain uniforms)
    // from the program; with `update` the existing texture, buffer and image entries are rebound.
    virtual void ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelDescription& kernel,
                                                ComputeConstantBufferList& shaderConstantBuffers,
                                                ComputeValueList& kernelValues, bool update);
    virtual void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeConstantBuffer** outBuffers);
    virtual void DestroyComputeConstantBuffers(int count, ComputeConstantBuffer** buffers);
    virtual void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags);
    virtual void DestroyComputeBuffer(ComputeBufferID id);
    virtual void SetComputeUniform(ComputeProgram* program, const ComputeValueParameter& parameter, size_t byteCount,
                                   const void* data);
    virtual void SetComputeConstantBuffers(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                           const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                           const int* bindings);
    virtual void SetComputeResources(const ComputeResourceTables& resources);
    virtual void ReservedComputeHook(ComputeProgram* program);
    virtual void DispatchComputeProgram(ComputeProgram* program, int groupsX, int groupsY, int groupsZ);
    virtual void DrawNullGeometry(int topology, int vertexCount, int instanceCount);
    virtual void DrawNullGeometryIndirect(int topology, ComputeBufferID argumentBuffer, uint32_t offset);
    virtual void SetStereoTarget(int eye);
    virtual void ForwardToVRDeviceA(int value);
    virtual void ForwardToVRDeviceB(int value);
    virtual void ForwardToVRDeviceC(int value);
    virtual bool SupportsAsyncCommands() const;
    virtual uint64_t GetFrameValue(const void* object) const;
    virtual int ReservedQuery195() const;
    virtual int ReservedQuery196(int value) const;
    virtual DynamicVBO* CreateDynamicVBO() = 0;

    // ---- Operations the host's frame steps call (not part of the slot order above) ----
    // The frame's pending rendering work is finished.
    virtual void FinishFrame() {}
    // Rendering of the frame is complete (the loop passes 0).
    virtual void FrameComplete(int) {}
    // Puts the current render-target state back on the device, as after a VR device that drew
    // through it went away (nothing on a device that keeps no such state).
    virtual void ReapplyRenderTargets() {}
    // The device as a threadable device (programs bound through `SetShadersThreadable`), or null.
    virtual GfxThreadableDevice* AsThreadableDevice() { return nullptr; }
    // Called once after the first scene has loaded: starts the frame-time statistics.
    void AfterFirstSceneLoaded() { BeginFrameStats(); }

    // ---- Shared helpers of every device ----
    bool IsInsideFrame() const { return m_InsideFrame; }
    // A display list is being recorded: draws are noted, not executed.
    bool IsRecording() const { return m_Recording; }
    bool IsInitialized() const { return m_Initialized; }
    int32_t GetRenderer() const { return m_Renderer; }
    int GetDeviceHint() const { return m_DeviceHint; }
    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    int GetStencilRefBits() const { return m_StencilRefBits; }
    float GetGlobalDepthBiasFactor() const { return m_GlobalDepthBiasFactor; }
    float GetGlobalDepthBiasUnits() const { return m_GlobalDepthBiasUnits; }
    int GetForcedCullMode() const { return m_ForcedCullMode; }
    bool GetInvertWinding() const { return m_InvertWinding; }

    const BuiltinShaderValues& GetBuiltinValues() const { return m_BuiltinValues; }
    BuiltinShaderValues& GetBuiltinValues() { return m_BuiltinValues; }
    const BuiltinMatrixBinding* GetBuiltinMatrixBindings(ShaderStage stage) const { return m_StageMatrixBindings[stage]; }
    void SetBuiltinMatrixBindings(ShaderStage stage, const BuiltinMatrixBinding* bindings);

    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetSavedFrameStats() const { return m_SavedStats; }

    // The active render textures (0: the one scripts see); set by the render-texture code.
    void* GetActiveRenderTexture(int index) const { return m_ActiveRenderTextures[index]; }
    void SetActiveRenderTexture(int index, void* texture) { m_ActiveRenderTextures[index] = texture; }
    int GetActiveRenderTargetSlice() const { return m_ActiveRenderTargetSlice; }

    // The device's dynamic vertex buffer, created through `CreateDynamicVBO` on first use.
    DynamicVBO& GetDynamicVBO();
    void DeleteDynamicVBO();
    // The immediate-mode data, made on first use (after the device's initialisation, whose
    // renderer decides its buffers); null only when it could not be allocated.
    ImmediateModeData* GetImmediateModeData();
    // The pool of asynchronous geometry fence handles (24-bit slot, 8-bit generation).
    VersionedIdPool& GetAsyncFencePool() { return *m_AsyncFences; }

    // The lists of live buffers: register links a buffer at the front (once), unregister unlinks.
    void RegisterIndexBuffer(IndexBuffer* buffer);
    void UnregisterIndexBuffer(IndexBuffer* buffer);
    void RegisterVertexBuffer(VertexBuffer* buffer);
    void UnregisterVertexBuffer(VertexBuffer* buffer);
    const ListElement& GetIndexBufferList() const { return *m_IndexBuffers; }
    const ListElement& GetVertexBufferList() const { return *m_VertexBuffers; }

    // One of the two default vertex streams (0: white colour and zero texture coordinates, 1:
    // normal and tangent), grown to hold at least `vertexCount` 8-byte vertices; stride 8. Null
    // (reported) when the device makes no vertex buffers or the count is too large to hold.
    VertexBuffer* GetDefaultVertexStream(int stream, int vertexCount, int& outStride);
    // Deletes the immediate-mode data (with its buffers) and both default vertex streams;
    // concrete destructors call it.
    void ReleaseDeviceResources();

    // Converts a rectangle between bottom-left and top-left origin in a target of that height.
    static RectInt FlipRectY(const RectInt& rect, int targetHeight);

protected:
    bool m_InsideFrame = false;
    bool m_Recording = false;
    bool m_Initialized = false;
    int32_t m_Renderer = kGfxRendererNull;
    int32_t m_DeviceHint = 0;
    RenderSurfaceBase* m_BackBufferColor = nullptr;
    RenderSurfaceBase* m_BackBufferDepth = nullptr;
    int32_t m_ActiveRenderTargetSlice = -1;
    bool m_InvertProjectionMatrix = false;
    bool m_InvertWinding = false;
    int32_t m_ForcedCullMode = -1;

private:
    BuiltinShaderValues m_BuiltinValues;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    void* m_ActiveRenderTextures[8] = {};
    VertexBuffer* m_DefaultStreams[2] = {};
    const BuiltinMatrixBinding* m_StageMatrixBindings[kShaderStageCount];
    BuiltinMatrixBinding m_UnboundMatrixBindings[kBuiltinInstanceMatrixCount];
    float m_GlobalDepthBiasFactor = 0.0f;
    float m_GlobalDepthBiasUnits = 0.0f;
    int32_t m_StencilRefBits = 0;
    DynamicVBO* m_DynamicVBO = nullptr;
    ImmediateModeData* m_ImmediateData = nullptr;
    VersionedIdPool* m_AsyncFences = nullptr;
    AsyncCommandQueue* m_AsyncQueue = nullptr;
    ListElement* m_IndexBuffers = nullptr;
    ListElement* m_VertexBuffers = nullptr;
};

// The device for threaded rendering: every concrete device derives from it.
class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice* AsThreadableDevice() override { return this; }
    // Reports that the threadable path binds through `SetShadersThreadable` and binds nothing.
    void SetShadersMainThread(const GfxPassPrograms& programs) override;
    virtual void NotifyClientCreated(int value);
    virtual void SetShadersThreadable(const GfxPassPrograms& programs, const void* const* parameterBlocks) = 0;
    // While a display list is recorded: binds as `SetShadersThreadable` and notes the values of
    // block k that a replay fetches again (`patches[k]`: offsets from the block's start, sheet
    // offsets in the drawing sheet; may be null). `missingTexture`: a texture was found nowhere,
    // so the recording cannot be replayed. A device that records nothing only binds.
    virtual void SetShadersRecorded(const GfxPassPrograms& programs, const void* const* parameterBlocks,
                                    const GpuProgramPatchList* const* patches, bool missingTexture);
};

// ---- The global device ----

// The global device; only while `IsGfxDeviceCreated`. `GetGfxDeviceUnchecked` is the same.
GfxDevice& GetGfxDevice();
GfxDevice& GetGfxDeviceUnchecked();
bool IsGfxDeviceCreated();
// Makes `device` the global device and takes ownership of it (allocated under the device label
// with `AllocateMemory` and constructed in place). Null clears nothing and succeeds. Refused
// with an error (false, the caller keeps `device`) while a device exists.
bool SetGfxDevice(GfxDevice* device);
// Destroys the global device, when there is one, after its resource-release callbacks ran
// (GfxDeviceCallbacks.h), and puts the capabilities back to the defaults.
void DestroyGfxDevice();
// Destroys a device that was never made global (allocated like `SetGfxDevice` expects).
void DeleteGfxDevice(GfxDevice* device);

// The real device behind a command client; the global device when no client exists.
GfxDevice& GetRealGfxDevice();
bool IsRealGfxDeviceCreated();
// The command-client path's real device (owned by the caller of `DestroyRealGfxDevice`).
void SetRealGfxDevice(GfxDevice* device);
void SetRealGfxDeviceThreadOwnership();
void DestroyRealGfxDevice();
// 0 direct device, 1 threaded client, 2 client without a thread.
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// Compute buffer ids come from one counter for the process; after this the next one is 1 again.
void ResetComputeBufferIDCounter();

// The release step of a growable array record {data, label, size, capacity}: frees owned data
// (capacity not negative) and clears the pointer; a negative capacity marks memory the record
// does not own, which is left alone.
struct OwnedBufferRecord
{
    void* data;
    int32_t label;
    int64_t size;
    int64_t capacity;
};
OwnedBufferRecord& ReleaseOwnedBuffer(OwnedBufferRecord& record);

// Fills the device entries of `PlayerLoopServices` (the other entries are kept) and the player
// settings' graphics queries. The entries always use the global device of the moment; with no
// device they act as the loop's fallbacks (valid state, not inside a frame, no work).
void InstallGfxDeviceServices();
