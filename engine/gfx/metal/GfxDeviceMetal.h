// `GfxDeviceMetal`: the graphics device over Metal (renderer 16). A frame's work goes into one
// command buffer; render passes open lazily, at the first clear or draw after the targets were
// set, so a clear right after `SetRenderTargets` becomes the pass's load actions and costs no
// drawing. Setting the same targets again keeps the open pass. State objects are made once and
// kept for the device's life. The host (the display layer) installs `MetalDeviceHost` to give
// the device its command queue and drawable; without one the device keeps a queue of its own.
// Main thread only; the completion handler of a committed command buffer stores the completed
// frame number, the one write from elsewhere.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/metal/BufferMetal.h"
#include "engine/gfx/metal/ConstantBufferRingMetal.h"
#include "engine/gfx/metal/RenderSurfaceMetal.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MTLBuffer;
class MTLCommandBuffer;
class MTLCommandQueue;
class MTLDevice;
class MTLLibrary;
class MTLRenderCommandEncoder;
class MTLStateObject;
class MTLTexture;
class GpuProgramMetal;
class GpuProgramParameters;
struct MTLClass;

// A texture id's record: the Metal texture and its sampling parameters; the bytes from the
// reserved field to the flags are the sampler key.
struct TextureEntryMetal
{
    std::shared_ptr<MTLTexture> texture;
    int32_t reserved = 0;
    uint8_t filter = 0;     // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap = 0;       // 0 repeat, 1 clamp
    uint8_t anisotropy = 0; // 0 or 1: none
    uint8_t flags = 0;      // bit 0: the texture has mipmaps
};
// Records come from chunks of 255 in a pool the runtime statics make and destroy; how many
// chunks the process holds (0 while there is no pool).
int TextureEntryPoolChunkCount();

// Metal pixel format of an engine texture format (the sRGB variant where there is one), and
// the format the bytes are converted to before upload (the same format when none is needed);
// 0 (invalid) for a format without a Metal one.
uint32_t MetalPixelFormatForTextureFormat(int format, bool sRGB, int* uploadFormat);
// Colour pixel format of a render-texture format; 0 for formats without a colour texture.
uint32_t MetalColorPixelFormat(int renderTextureFormat, bool sRGB);
// The texture format read-backs deliver for a pixel format: 4, 17, 20, else 14.
int TextureFormatForMetalPixelFormat(uint32_t pixelFormat);

// The Metal device numbers its program stages by their pass slots: 1 vertex, 2 fragment, 3 to
// 5 further stages (texture bindings and properties use the same numbers).
constexpr int kMetalStageVertex = 1;
constexpr int kMetalStageFragment = 2;

// What the display layer gives the device.
struct MetalDeviceHost
{
    // Before the device is made: the main display's screen size becomes the rendering size.
    std::function<void()> initRendering;
    // The main display's command queue.
    std::function<std::shared_ptr<MTLCommandQueue>()> commandQueue;
    // A frame starts: the host obtains the drawable and refreshes the two records (size, flags,
    // action bytes and textures of the display's colour and depth buffers).
    std::function<void(RenderSurfaceMetal& color, RenderSurfaceMetal& depth)> startFrameRendering;
    // The frame is presented (after the device ended its pass): the host blits and presents.
    std::function<void(MTLCommandBuffer& commandBuffer)> present;
};
void SetMetalDeviceHost(const MetalDeviceHost& host);

// Render pass states.
enum class RenderPassState
{
    Pending = 0,
    Encoding = 1,
    Ended = 2,
};

class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    explicit GfxDeviceMetal(std::shared_ptr<MTLDevice> device);
    ~GfxDeviceMetal() override;

    // ---- Frames and passes (the host's frame steps) ----
    MTLCommandBuffer* GetCurrentCommandBuffer() const { return m_CommandBuffer.get(); }
    void AcquireCommandBuffer();
    // Ends the open render pass, then detaches the current command buffer (null when none) with
    // a completion handler that records this frame as completed; the caller commits it.
    std::shared_ptr<MTLCommandBuffer> TakeCommandBufferForCommit();
    void PrepareBackBufferMetal(RenderSurfaceMetal* color, RenderSurfaceMetal* depth);
    void SetBackBufferSurfaces(RenderSurfaceMetal* color, RenderSurfaceMetal* depth);
    void SetRenderTargetsImmediate(const RenderTargetSetup& setup);
    void EnsureRenderPass();
    void EndRenderPass();
    RenderPassState GetRenderPassState() const { return m_PassState; }
    MTLRenderCommandEncoder* GetRenderEncoder() const { return m_Encoder.get(); }
    const std::shared_ptr<MTLDevice>& GetMetalDevice() const { return m_Device; }
    const MTLClass* GetDescriptorClass(int index) const { return m_Classes[index]; }
    RenderSurfaceMetal& GetBackBufferColorRecord() { return m_BackColor; }
    RenderSurfaceMetal& GetBackBufferDepthRecord() { return m_BackDepth; }
    static uint32_t GetFrameCounter();
    static uint32_t GetCompletedFrame();

    // ---- Device operations ----
    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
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
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_DeviceProjection; }
    void SetFrontFaceFlip(bool flip) override;
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_RequestedViewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    RectInt GetScissorRect() const override { return m_RequestedScissor; }
    // Binds each texture whose id differs from the one recorded for its stage and unit.
    void SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures) override;
    void SetTextureParams(TextureID texture, const GfxTextureParams& params) override;
    // Writes the values of the properties the bound programs read into their stages' parts of
    // the current constant block and binds their textures.
    void SetShaderProperties(const Marliq::PropertySheet& properties) override;
    void SetShaderProperties(const PropertyBlock& block) override;
    // Binds the programs of stages 1 to 5 and writes their constants (from each stage's value
    // buffer: per value entry a vector as four floats, or a matrix as a count and its floats)
    // into a new block of the constant ring.
    void SetShadersThreadable(const GfxPassPrograms& programs, const void* const* parameterBlocks) override;
    // Whether a program is bound for the stage (1 vertex, 2 fragment, 3 to 5 further stages).
    bool IsShaderActive(ShaderStage stage) const override;
    GpuProgram* CreateGpuProgram(std::string_view source, CreateGpuProgramOutput& output) override;
    void DestroyGpuProgram(const GpuProgram* program) override;
    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                           uint32_t flags) override;
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override;
    void EndIndexBufferWrite(IndexBuffer*, size_t) override {}
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                            uint32_t flags) override;
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override;
    void EndVertexBufferWrite(VertexBuffer*, size_t) override {}
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    void SetVertexBufferDebugName(VertexBuffer* buffer, const char* name) override;
    void SetIndexBufferDebugName(IndexBuffer* buffer, const char* name) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override;
    // Finds or builds the pipeline for the bound programs, the declaration, the blend state, the
    // channels, the strides and the targets; applies changed state; one Metal draw per range.
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelMap& channels) override;
    void SetGlobalDepthBias(float factor, float units) override;
    int GetPipelineStateCount() const { return int(m_Pipelines.size()); }
    int GetDepthStencilStateCount() const { return int(m_DepthStencilStates.size()); }
    void SetGpuProgramDebugName(GpuProgram* program, const char* name) override;
    ConstantBufferRingMetal& GetConstantRing() { return m_Ring; }
    void DestroySubProgram(Marliq::SubProgram* subProgram) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc) override;
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    // The destination takes the source's resolve texture (the resolve happened at pass end).
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override { return m_Targets.depth; }
    int GetActiveRenderTargetCount() const override { return m_Targets.colorCount; }
    RenderSurfaceBase* AllocRenderSurface(bool colorSurface) override;
    void AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flagsToSet, uint32_t flagsToKeep) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int format, int width,
                         int height, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    // Writes level 0 with the caller's bytes and format (no conversion).
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, const RectInt& rect, int format,
                                int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int totalSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    // The native texture is a Metal texture's address; one that is no live texture registers
    // nothing.
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void SetTextureDebugName(TextureID texture, const char* name) override;
    void SetRenderSurfaceDebugName(RenderSurfaceBase* surface, const char* name) override;

    // ---- Texture records ----
    // Creates the texture on the id's first upload (levels below the format's smallest edge
    // left out) and fills it; the bytes are never read past `dataSize`.
    void UploadTextureMetal(TextureID id, int dimension, int format, const uint8_t* data, size_t dataSize,
                            size_t faceSize, int width, int height, int depth, int mipCount, int colorSpace);
    void RegisterTextureMetal(TextureID id, std::shared_ptr<MTLTexture> texture);
    void UnregisterTextureMetal(TextureID id);
    MTLTexture* GetNativeTextureMetal(TextureID id) const;
    const TextureEntryMetal* GetTextureEntry(TextureID id) const;
    // Registers the process's 4x4 placeholder under the id (bilinear, clamped, no mipmaps).
    void CreateDefaultTextureMetal(TextureID id);
    // Binds the id's texture and sampler for stage 1 or 2; false when the id has no record.
    bool BindTextureMetal(int stage, int textureUnit, int samplerUnit, TextureID id);
    const std::shared_ptr<MTLStateObject>& GetOrCreateSampler(const TextureEntryMetal& entry);
    int GetSamplerCount() const { return int(m_Samplers.size()); }
    TextureID GetBoundTexture(int stage, int unit) const { return m_BoundTextures[stage][unit]; }
    bool ResetStatsAtFrameEnd() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    // Read-backs finish the frame's work first: the command buffer is committed and waited for,
    // and drawing continues in a new one (the targets reopen with load actions).
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height) override;
    void BeforeDrawCall() override;
    void RecreateResources() override {}
    void* GetNativeGfxDevice() override { return m_Device.get(); }
    DynamicVBO* CreateDynamicVBO() override;

    // Raster and depth-stencil state to be applied again before the next draw.
    bool IsRasterStateDirty() const { return m_RasterDirty; }
    bool IsDepthStencilStateDirty() const { return m_DepthStencilDirty; }

private:
    static constexpr int kMetalStages = 6;
    static constexpr int kMetalTextureUnits = 32;
    static uint64_t SamplerKeyOf(const TextureEntryMetal& entry);
    // After an invalidation or a new pass: binds every recorded texture again.
    void RebindTextures();
    // One property for every bound stage whose program reads it (a texture of any dimension for
    // dimension -1).
    void ApplyPropertyTexture(int32_t nameID, int dimension, TextureID texture);
    void ApplyPropertyValue(int32_t nameID, bool matrix, int components, const float* values);
    void BeginRenderPass(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil);
    void ApplyViewport();
    void ApplyScissor();
    void ClearWithQuad(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil);
    RenderSurfaceMetal* Color0() const;
    void WriteValueParameters(int stage, const GpuProgramParameters& parameters, const uint8_t*& cursor,
                              const uint8_t* end);
    void WriteBuiltinMatrices(int stage, const GpuProgramParameters& parameters);
    // The rectangle (bottom-up) of the surface as top-down rows in the texture's read-back
    // format (4 RGBA32 or 14 BGRA32); false when it leaves the surface or it has no texture.
    bool ReadSurfacePixels(RenderSurfaceMetal* surface, int x, int y, int width, int height,
                           std::vector<uint8_t>& pixels, int& format);
    void KeepTargetContents();
    void ContinueAfterReadback();

    std::shared_ptr<MTLDevice> m_Device;
    std::shared_ptr<MTLCommandQueue> m_OwnQueue;
    std::shared_ptr<MTLCommandBuffer> m_CommandBuffer;
    std::shared_ptr<MTLRenderCommandEncoder> m_Encoder;
    std::array<const MTLClass*, 14> m_Classes{};
    RenderPassState m_PassState = RenderPassState::Pending;
    RenderTargetSetup m_Targets;
    RectInt m_Viewport = {0, 0, 0, 0};
    RectInt m_Scissor = {0, 0, 0, 0};
    RectInt m_RequestedViewport = {0, 0, 0, 0};
    RectInt m_RequestedScissor = {0, 0, 0, 0};
    RenderSurfaceMetal m_BackColor;
    RenderSurfaceMetal m_BackDepth;
    int64_t m_LastFrameSeen = -1;
    bool m_FrontFaceFlip = false;
    bool m_Wireframe = false;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    int m_StencilRef = -1;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    Matrix4x4f m_DeviceProjection;
    mutable Matrix4x4f m_WorldView;
    mutable uint32_t m_MatrixDirty = 0;
    std::shared_ptr<MTLBuffer> m_DefaultAttributes;
    ConstantBufferRingMetal m_Ring;
    std::unique_ptr<VertexDeclarationCacheMetal> m_Declarations;
    // Pipeline and depth-stencil states by the bytes of their zero-filled keys.
    std::map<std::string, std::shared_ptr<MTLStateObject>> m_Pipelines;
    std::map<std::string, std::shared_ptr<MTLStateObject>> m_DepthStencilStates;
    std::string m_KeyScratch;
    const MTLStateObject* m_CurrentPipeline = nullptr;
    struct StreamBinding
    {
        const MTLBuffer* buffer = nullptr;
        int64_t offset = -1;
    };
    StreamBinding m_Streams[4];
    GpuProgramMetal* m_Programs[6] = {};
    const GpuProgramParameters* m_Parameters[6] = {};
    // The state objects, one per distinct descriptor (compared byte by byte).
    std::map<std::string, std::unique_ptr<char[]>> m_StateRecords;
    const void* m_Blend = nullptr;
    const void* m_Depth = nullptr;
    const void* m_Stencil = nullptr;
    const void* m_Raster = nullptr;
    // The clear quad's library and its pipelines by clear flags (low 3 bits).
    std::shared_ptr<MTLLibrary> m_ClearLibrary;
    std::shared_ptr<MTLStateObject> m_ClearPipelines[8];
    std::shared_ptr<MTLStateObject> m_ClearDepthStates[2];
    std::map<uint64_t, std::shared_ptr<MTLStateObject>> m_Samplers;
    TextureID m_BoundTextures[kMetalStages][kMetalTextureUnits];
    bool m_RebindTextures = true;
};

// Fills the capability record for Metal: logs "Initializing Metal device caps\n".
void InitMetalDeviceCaps(const MTLDevice& device);
// The Metal device over the system's default Metal device (allocated under the device label,
// for the device creation to make global); null, with nothing made, when there is no Metal
// device.
GfxDeviceMetal* CreateMetalGfxDevice();
// Makes `CreateMetalGfxDevice` the creator of renderer 16's device.
void InstallMetalGfxDeviceCreator();
