/*
 * Keeps just enough state for callers to read back what they set, and drops the rendering work.
 * The constructor makes two surface records that stand for the back buffer, and the destructor
 * frees them after the device resources. Surfaces, and the device itself, are built by placement
 * new in memory taken under the graphics device label, so they must be freed under that label too.
 */
#include "engine/gfx/device/NullGfxDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/SubProgramDeletion.h"

#include <cstring>
#include <new>

NullGfxDevice::NullGfxDevice()
{
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldView.SetIdentity();
    m_BackBufferColor = AllocRenderSurface(true);
    m_BackBufferDepth = AllocRenderSurface(false);
    m_Renderer = kGfxRendererNull;
    m_Initialized = true;
}

NullGfxDevice::~NullGfxDevice()
{
    // Called from this body because any virtual call it makes still reaches this class's
    // overrides; in the base destructor it would not.
    ReleaseDeviceResources();
    DeallocRenderSurface(m_BackBufferColor);
    DeallocRenderSurface(m_BackBufferDepth);
    m_BackBufferColor = nullptr;
    m_BackBufferDepth = nullptr;
}

void NullGfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    // World-view is rebuilt from the stored view and world in both setters, so callers may set the
    // two in either order.
    m_WorldView = m_View;
    m_WorldView.MultiplyInPlace(m_World);
}

void NullGfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    // The built-in shader values hold their own copy of the matrix, which must be refreshed
    // together with the member.
    std::memcpy(GetBuiltinValues().matrices[kBuiltinMatrixView], matrix.GetPtr(), sizeof(float) * 16);
    m_WorldView = m_View;
    m_WorldView.MultiplyInPlace(m_World);
}

void NullGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    std::memcpy(GetBuiltinValues().matrices[kBuiltinMatrixProjection], matrix.GetPtr(), sizeof(float) * 16);
}

void NullGfxDevice::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    // Setting a rectangle also turns the scissor on; `DisableScissor` clears only the flag, so the
    // last rectangle can still be read.
    m_ScissorEnabled = true;
}

RenderSurfaceBase* NullGfxDevice::CreateRenderColorSurface(TextureID texture, const SurfaceDescription&)
{
    // The description is ignored: the record keeps only its kind and texture id.
    RenderSurfaceBase* surface = AllocRenderSurface(true);
    surface->textureID = texture;
    return surface;
}

RenderSurfaceBase* NullGfxDevice::CreateRenderDepthSurface(TextureID texture, const SurfaceDescription&)
{
    RenderSurfaceBase* surface = AllocRenderSurface(false);
    surface->textureID = texture;
    return surface;
}

void NullGfxDevice::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    // Null is accepted, and the caller's pointer is cleared through the reference so it does not
    // dangle.
    DeallocRenderSurface(surface);
    surface = nullptr;
}

RenderSurfaceBase* NullGfxDevice::GetActiveRenderColorSurface(int index) const
{
    // Matches the active target count of 1: index 0 gives the back buffer, index 1 or -1 gives
    // null.
    return index == 0 ? m_BackBufferColor : nullptr;
}

RenderSurfaceBase* NullGfxDevice::AllocRenderSurface(bool colorSurface)
{
    void* memory = AllocateMemory(sizeof(RenderSurfaceBase), alignof(RenderSurfaceBase), kMemGfxDevice);
    RenderSurfaceBase* surface = new (memory) RenderSurfaceBase();
    surface->colorSurface = colorSurface;
    return surface;
}

void NullGfxDevice::AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (destination != nullptr && source != nullptr && destination != source)
        *destination = *source;
}

void NullGfxDevice::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    // Memory from placement new needs the explicit destructor call before it is released.
    surface->~RenderSurfaceBase();
    FreeMemory(surface, kMemGfxDevice);
}

void NullGfxDevice::BeginFrame()
{
    m_InsideFrame = true;
    ++m_BegunFrameCount;
}

int64_t NullGfxDevice::GetDynamicVBOFrameEndCount()
{
    // The downcast relies on `CreateDynamicVBO` making a `NullDynamicVBO`; change the two
    // together.
    return static_cast<NullDynamicVBO&>(GetDynamicVBO()).GetFrameEndCount();
}

NullGfxDevice* NewNullGfxDevice()
{
    void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
    NullGfxDevice* device = new (memory) NullGfxDevice();

    // The capabilities live outside the device, so they change even when the new device is never
    // made the global one.
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasSRGBReadWrite = true;
    caps.maxTextureSize = 4096;
    for (bool& supported : caps.supportsTextureFormat)
        supported = true;
    return device;
}

NullGfxDevice* CreateNullGfxDevice()
{
    // Tested before allocating, so a refused call leaves the existing device's capabilities as
    // they were.
    NUVRA_FAIL_COND_V(IsGfxDeviceCreated(), nullptr, "A graphics device exists already");
    NullGfxDevice* device = NewNullGfxDevice();
    SetGfxDevice(device);
    return device;
}

void NullGfxDevice::DestroySubProgram(Marliq::SubProgram* subProgram)
{
    DeleteSubProgram(subProgram);
}
