// `GfxDeviceGLES`: the OpenGL ES device (OpenGL ES 2, 3 and desktop core contexts through the
// same code). Every state change passes three filters: handle identity of the interned state
// objects, field comparison with the previous state object, and the dispatch's capability
// cache. Render-target changes are recorded and bound lazily by the current context's
// framebuffer manager. The host's platform calls (master context creation, present, context
// queries) go through `GfxHostServices`.
//
// Created by `CreateGLESGfxDevice`; main thread only (the thread that owns the GL context).
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/UniformBufferPoolGLES.h"
#include "engine/gfx/gles/VertexDeclarationGLES.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>

class ContextRecordMapGLES;
class DataBufferGLES;
class FramebufferGLES;
struct ComputeBufferGLES;
struct TextureRecordGLES;

struct DeviceBlendState
{
    GLBlendRecord gl;
};
struct DeviceDepthState
{
    GfxDepthState desc;
    uint16_t glCompare;
};
struct DeviceStencilState
{
    GLStencilRecord gl;
};
struct DeviceRasterState
{
    GfxRasterState desc;
};

// Byte-wise orders of the interned state records (the translated GL part of blend and stencil
// records takes no part).
struct DeviceBlendStateLess
{
    bool operator()(const DeviceBlendState& a, const DeviceBlendState& b) const
    {
        return std::memcmp(a.gl.descriptor, b.gl.descriptor, sizeof(a.gl.descriptor)) < 0;
    }
};
struct DeviceDepthStateLess
{
    bool operator()(const DeviceDepthState& a, const DeviceDepthState& b) const
    {
        if (a.desc.writeEnable != b.desc.writeEnable)
            return a.desc.writeEnable < b.desc.writeEnable;
        if (a.desc.compare != b.desc.compare)
            return a.desc.compare < b.desc.compare;
        return a.glCompare < b.glCompare;
    }
};
struct DeviceStencilStateLess
{
    bool operator()(const DeviceStencilState& a, const DeviceStencilState& b) const
    {
        return std::memcmp(a.gl.descriptor, b.gl.descriptor, sizeof(a.gl.descriptor)) < 0;
    }
};
struct DeviceRasterStateLess
{
    bool operator()(const DeviceRasterState& a, const DeviceRasterState& b) const
    {
        return std::memcmp(&a.desc, &b.desc, sizeof(a.desc)) < 0;
    }
};

// One texture unit of the device's binding cache.
struct TextureUnitStateGLES
{
    int32_t texture;
    int32_t dimension;
    int32_t sampler;
    // The engine texture id last bound through `SetTextures` (0: none or another path), which
    // lets a repeated binding skip the id lookup. Whatever stamps a texture's last write serial
    // clears the entries naming it, so the next binding looks the record up and sees the write.
    TextureID textureID;
};

// Memory-barrier kinds (indices of the GL barrier bit table) and the masks of issues.
enum BarrierKindGLES : int
{
    kBarrierVertexAttribArray = 0,
    kBarrierElementArray = 1,
    kBarrierUniform = 2,
    kBarrierTextureFetch = 3,
    kBarrierShaderImageAccess = 4,
    kBarrierCommand = 5,
    kBarrierPixelBuffer = 6,
    kBarrierTextureUpdate = 7,
    kBarrierBufferUpdate = 8,
    kBarrierFramebuffer = 9,
    kBarrierTransformFeedback = 10,
    kBarrierAtomicCounter = 11,
    kBarrierShaderStorage = 12,
    kBarrierKindCount = 13,
};
constexpr uint32_t kBarrierMaskDraw = 0x3C2F;
constexpr uint32_t kBarrierMaskIndirectDraw = 0x3C6F;
constexpr uint32_t kBarrierMaskDispatch = 0x382C;

struct DeviceStateGLES
{
    GLDispatchGLES* dispatch = nullptr;
    Matrix4x4f world;
    Matrix4x4f projection;
    Matrix4x4f worldView;
    uint32_t matrixDirty = 7;
    UniformBufferPoolGLES constantBuffers;
    TextureUnitStateGLES units[kGLMaxTextureUnits];
    int32_t unitsInUse = 0;
    int32_t textureCounter = 0;
    int32_t activeUnit = -1;
    uint32_t samplers[4] = {0, 0, 0, 0};
    const void* currentProgram = nullptr;
    const void* currentParameters = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceStencilState* stencil = nullptr;
    const DeviceBlendState* blend = nullptr;
    const DeviceRasterState* raster = nullptr;
    std::set<DeviceDepthState, DeviceDepthStateLess> depthStates;
    std::set<DeviceStencilState, DeviceStencilStateLess> stencilStates;
    std::set<DeviceBlendState, DeviceBlendStateLess> blendStates;
    std::set<DeviceRasterState, DeviceRasterStateLess> rasterStates;
    const DeviceDepthState* defaultDepth = nullptr;
    const DeviceBlendState* noColorBlend = nullptr;
    RectInt viewport = {0, 0, 0, 0};
    RectInt scissor = {0, 0, 0, 0};
    int32_t stencilReference = -1;
    bool frontFaceFlip = false;
    bool scissorEnabled = false;
    bool srgbWish = false;
    int32_t srgbApplied = -1;
    int32_t targetIsLinear = -1;
    uint64_t serialCounter = 1;
    uint32_t pendingBarriers = 0;
    uint64_t lastBarrierSerials[13] = {};
    // Which pending bits the next issue may send: the draw mask, or the dispatch mask while a
    // dispatch issues.
    uint32_t barrierMask = kBarrierMaskDraw;
    // Random-write targets of draws: per index a texture id or a compute-buffer id.
    int32_t randomWriteHighest = -1;
    TextureID randomWriteTextures[8] = {};
    ComputeBufferID randomWriteBuffers[8] = {};

    // Makes the GL program current (with the patch size of a tessellated one) and marks the
    // built-in matrices for sending before the next draw.
    void UseProgram(uint32_t program, bool tessellation, int patchVertices);
};

class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    // Levels 1 to 4 OpenGL ES, 6 to 13 a desktop core context; always true.
    virtual bool Init(int level);

    void InvalidateState() override;
    void BeginPluginRendering() override;
    void EndPluginRendering() override;
    int GetGLLevel() const override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool) override {}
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
    bool GetSRGBWrite() override;
    void SetInvertWinding(bool invert) override;
    void SetForceCullMode(int cullMode) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldViewMatrix() const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_State.world; }
    const Matrix4x4f& GetViewMatrix() const override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_State.projection; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_State.projection; }
    void SetFrontFaceFlip(bool flip) override;
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_State.viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled; }
    RectInt GetScissorRect() const override { return m_State.scissor; }
    void SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures) override;
    void SetTextureParams(TextureID texture, const GfxTextureParams& params) override;
    // Sends the sheet's values that the current program declares with the same kind.
    void SetShaderProperties(const Marliq::PropertySheet& properties) override;
    void SetShaderProperties(const PropertyBlock& block) override;
    // True while a current program has the stage.
    bool IsShaderActive(ShaderStage stage) const override;
    void DestroySubProgram(Marliq::SubProgram* subProgram) override;
    void DestroyGpuProgram(const GpuProgram* program) override;
    // Binds the pass's GLSL program (slot 1) with its values block; any other program makes
    // no program current.
    void SetShadersThreadable(const GfxPassPrograms& programs, const void* const* parameterBlocks) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelMap& channels) override;
    void DrawNullGeometry(int topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(int topology, ComputeBufferID argumentBuffer, uint32_t offset) override;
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
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc) override;
    // With a render-texture format (colour) or depth format, a dimension and creation flags.
    RenderSurfaceBase* CreateColorSurface(TextureID texture, const SurfaceDescription& desc, int format,
                                          int dimension, uint32_t flags);
    RenderSurfaceBase* CreateDepthSurface(TextureID texture, const SurfaceDescription& desc, int depthFormat,
                                          int dimension, uint32_t flags);
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* colorSurface, RenderSurfaceBase* depthSurface) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    void SetTextureDebugName(TextureID texture, const char* name) override;
    void SetRenderSurfaceDebugName(RenderSurfaceBase* surface, const char* name) override;
    void SetVertexBufferDebugName(VertexBuffer* buffer, const char* name) override;
    void SetIndexBufferDebugName(IndexBuffer* buffer, const char* name) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override;
    int GetActiveRenderTargetCount() const override;
    RenderSurfaceBase* AllocRenderSurface(bool colorSurface) override;
    void AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) override {}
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
    bool ResetStatsAtFrameEnd() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height) override;
    void BeforeDrawCall() override;
    void SetActiveContext(void* context) override;
    void RecreateResources() override;
    // The requested render targets are bound anew before the next draw, clear or read.
    void ReapplyRenderTargets() override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    DynamicVBO* CreateDynamicVBO() override;

    // ---- GPU skinning through transform feedback ----
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount) override;
    void SkinOnGPU(const GPUSkinningInputs& inputs, VertexBuffer* destination) override;

    // ---- Compute, random writes and memory barriers (with compute support) ----
    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size) override;
    void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size) override;
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset) override;
    void SetRandomWriteTargetTexture(int index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override;
    bool HasRandomWriteTargets() const override { return m_State.randomWriteHighest != -1; }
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
    void DispatchComputeProgram(ComputeProgram* program, int groupsX, int groupsY, int groupsZ) override;
    // Sends the pending barrier bits inside the barrier mask in one glMemoryBarrier; the mask
    // becomes the draw mask.
    void IssuePendingBarriers();
    // An immediate barrier of one kind when the write serial is newer than its last barrier.
    void BarrierIfWritten(uint64_t writeSerial, int kind);
    void BindRandomWriteTexture(TextureID texture, int unit);
    void BindComputeBuffer(ComputeBufferID id, int binding, int counterSlot, int counterOffset, bool resetCounter,
                           bool recordUse, bool markWritten);
    // The compute buffer of an id (null when there is none).
    ComputeBufferGLES* FindComputeBuffer(ComputeBufferID id);

    // The current framebuffer manager's counter (0 on this system).
    virtual int GetFramebufferManagerCounter();
    // Line smoothing exists on desktop contexts only; elsewhere nothing is sent.
    virtual void SetLineSmooth(bool enable);

    FramebufferGLES& GetFramebufferManager();
    GLDispatchGLES& GetDispatch() { return m_Dispatch; }
    DeviceStateGLES& GetState() { return m_State; }
    ContextRecordMapGLES& GetContextRecords() { return *m_Contexts; }
    // The byte count the last 2D upload sent (after any conversion); 0 when it was refused.
    int64_t GetLastUploadByteCount() const { return m_LastUploadBytes; }

    // Bind into a texture unit with a sampler kind (0-3 shared sampler objects, 4 none).
    void BindTextureUnit(uint32_t glName, int dimension, int unit, int samplerKind);

    // ---- Textures outside the engine's texture ids (the host's video and camera frames) ----
    // A 2D texture in the current context from 32-bit BGRA pixels whose rows lie `rowBytes` apart,
    // first row lowest: internal format GL_RGBA from GL_BGRA_EXT and GL_UNSIGNED_BYTE (a context
    // that wants matching formats takes GL_BGRA_EXT for both). Made through unit 0, which is left
    // with nothing bound; the GL name, 0 when the pixels are refused. The caller owns the name and
    // gives it back with `DeleteExternalTexture`.
    uint32_t CreateExternalTextureBGRA(const uint8_t* pixels, int width, int height, int rowBytes);
    // Unbinds the texture wherever the device holds it and deletes it (0 does nothing).
    void DeleteExternalTexture(uint32_t glName);

private:
    void ResetTextureCache();
    void ForgetBoundTextureID(TextureID texture);
    // The steps every texture upload takes before sending data.
    void PrepareTextureUpload(const TextureRecordGLES& record, bool textureExisted);
    void MakeDefaultStates();
    void ApplySRGBWrite();
    const DeviceBlendState* InternBlend(const GfxBlendState& state);
    const DeviceDepthState* InternDepth(const GfxDepthState& state);
    const DeviceStencilState* InternStencil(const GfxStencilState& state);
    const DeviceRasterState* InternRaster(const GfxRasterState& state);
    void SendFrontFace();
    // Sends one of the six built-in matrices the current program uses.
    void UploadBuiltinMatrix(int entry, const Matrix4x4f& matrix);
    friend void ClearBuffersGLES(GLDispatchGLES&, bool, bool, bool, const float*, int, float);

    ContextRecordMapGLES* m_Contexts = nullptr;
    GLDispatchGLES m_Dispatch;
    VertexDeclarationCacheGLES m_Declarations;
    DeviceStateGLES m_State;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    Matrix4x4f m_ViewProjection;
    bool m_UploadedThisFrame = false;
    int64_t m_LastUploadBytes = 0;
    // Binds the random-write targets before a draw (textures as images, buffers as storage).
    void BindRandomWriteTargetsForDraw();
    std::map<ComputeBufferID, ComputeBufferGLES*> m_ComputeBuffers;
    // The atomic-counter buffer of each counter slot, made on first use.
    DataBufferGLES* m_CounterBuffers[8] = {};
    void ReleaseComputeResources();
};

// Points the GL vertex attributes at the streams for the program's channel map and the
// layout, and disables the other attributes (never attribute 0). A channel in stream
// `streamCount` takes the device's default stream when `defaultStreams` is set.
void SetupVertexAttributes(const ChannelMap& channels, const VertexChannelsLayout& layout,
                           const VertexStreamSource* streams, int firstVertex, int streamCount, bool defaultStreams,
                           int vertexCount);

// The device initialised last (null before the first).
GfxDeviceGLES* GetCurrentGfxDeviceGLES();
// Allocates and initialises the device; request 4 takes the level from the host's API choice
// (API 2, 3, 4, 5 give levels 1, 2, 3, 4; anything else 4). Null when Init fails.
GfxDevice* CreateGLESGfxDevice(int levelRequest);
// Installs `CreateGLESGfxDevice` as the creator of the OpenGL renderers (8, 11, 17).
void InstallGLESGfxDeviceCreator();
