// `NullGfxDevice`: a device that renders nothing and is always valid: the device of the headless
// host until a real one exists, and of the tests. Every operation is harmless: state objects and
// programs are not made (null), surfaces are plain records, uploads and draws are dropped,
// read-backs fail. It keeps the state callers read back (matrices, viewport, scissor, sRGB
// writes, the frame flag) and counts its frames, so a caller can see how many it presented.
// Renderer id 4.
//
// Created as the global device by `CreateNullGfxDevice`, destroyed by `DestroyGfxDevice`.
// Main thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"

#include <cstdint>

class NullGfxDevice : public GfxDevice
{
public:
    // The per-frame buffer of the null device: holds nothing, counts its frame ends.
    class NullDynamicVBO : public DynamicVBO
    {
    public:
        void AdvanceFrame() override { ++m_FrameEndCount; }
        uint8_t* GetVertexMemory(uint32_t, DynamicVBOWriteHandle&) override { return nullptr; }
        uint16_t* GetIndexMemory(uint32_t, DynamicVBOWriteHandle&) override { return nullptr; }
        void DrawReserved(const DynamicVBOWriteHandle&, const ChannelMap&, VertexDeclaration*, const DrawBuffersRange&,
                          uint32_t) override
        {
        }
        void CommitReserved(DynamicVBOWriteHandle&, uint32_t, uint32_t) override {}
        int64_t GetFrameEndCount() const { return m_FrameEndCount; }

    private:
        int64_t m_FrameEndCount = 0;
    };

    NullGfxDevice();
    ~NullGfxDevice() override;

    void Clear(uint32_t, const ColorRGBAf&, float, int) override {}
    DeviceBlendState* CreateBlendState(const GfxBlendState&) override { return nullptr; }
    DeviceDepthState* CreateDepthState(const GfxDepthState&) override { return nullptr; }
    DeviceStencilState* CreateStencilState(const GfxStencilState&) override { return nullptr; }
    DeviceRasterState* CreateRasterState(const GfxRasterState&) override { return nullptr; }
    void SetBlendState(const DeviceBlendState*) override {}
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int) override {}
    void SetSRGBWrite(bool enable) override { m_SRGBWrite = enable; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetInvertWinding(bool invert) override { m_InvertWinding = invert; }
    void SetForceCullMode(int cullMode) override { m_ForcedCullMode = cullMode; }
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldViewMatrix() const override { return m_WorldView; }
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Projection; }
    void SetFrontFaceFlip(bool) override {}
    void SetViewport(const RectInt& rect) override { m_Viewport = rect; }
    RectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override { m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    RectInt GetScissorRect() const override { return m_Scissor; }
    void SetTextures(ShaderStage, int, const GfxTextureBinding*) override {}
    void SetTextureParams(TextureID, const GfxTextureParams&) override {}
    void SetShaderProperties(const Marliq::PropertySheet&) override {}
    void SetShadersMainThread(const GfxPassPrograms&) override {}
    bool IsShaderActive(ShaderStage) const override { return false; }
    void DestroySubProgram(Marliq::SubProgram* subProgram) override;
    void SetRenderTargets(const RenderTargetSetup&) override { ++GetFrameStats().renderTargetChanges; }
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription&) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription&) override;
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void ResolveColorSurface(RenderSurfaceBase*, RenderSurfaceBase*) override {}
    void DiscardContents(RenderSurfaceBase*) override {}
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override { return m_BackBufferDepth; }
    int GetActiveRenderTargetCount() const override { return 1; }
    RenderSurfaceBase* AllocRenderSurface(bool colorSurface) override;
    void AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) override {}
    void UploadTexture2D(TextureID, int, const uint8_t*, int, int, int, int, int, uint32_t, int) override {}
    void UploadTextureSubData2D(TextureID, const uint8_t*, int, const RectInt&, int, int) override {}
    void UploadTextureCube(TextureID, const uint8_t*, int, int, int, int, int, uint32_t, int) override {}
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t) override {}
    void DeleteTexture(TextureID) override {}
    bool ResetStatsAtFrameEnd() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override { ++m_PresentedFrameCount; }
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    bool CaptureScreenshot(int, int, int, int, uint8_t*) override { return false; }
    bool ReadbackImage(ImageReference&, int, int, int, int, int, int) override { return false; }
    void GrabIntoRenderTexture(RenderSurfaceBase*, int, int, int, int) override {}
    void BeforeDrawCall() override {}
    void RecreateResources() override {}
    DynamicVBO* CreateDynamicVBO() override { return new NullDynamicVBO(); }
    void FinishFrame() override { ++m_FinishedFrameCount; }
    void FrameComplete(int) override { ++m_CompletedFrameCount; }

    int64_t GetBegunFrameCount() const { return m_BegunFrameCount; }
    int64_t GetFinishedFrameCount() const { return m_FinishedFrameCount; }
    int64_t GetCompletedFrameCount() const { return m_CompletedFrameCount; }
    int64_t GetPresentedFrameCount() const { return m_PresentedFrameCount; }
    int64_t GetDynamicVBOFrameEndCount();

private:
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldView;
    RectInt m_Viewport = {0, 0, 0, 0};
    RectInt m_Scissor = {0, 0, 0, 0};
    bool m_ScissorEnabled = false;
    bool m_SRGBWrite = false;
    int64_t m_BegunFrameCount = 0;
    int64_t m_FinishedFrameCount = 0;
    int64_t m_CompletedFrameCount = 0;
    int64_t m_PresentedFrameCount = 0;
};

// Allocates a null device (under the device label, as `SetGfxDevice` expects) and fills in its
// capabilities (sRGB reads and writes, maxTextureSize 4096, every format supported).
NullGfxDevice* NewNullGfxDevice();
// `NewNullGfxDevice` made the global device; returns it. Null when a device exists already
// (reported).
NullGfxDevice* CreateNullGfxDevice();
