/*
 * Drives the host's capture through one record that lives from a successful Play until Stop or
 * destruction. Play finds the device, makes the controller and starts it; delivered frames land in
 * the record, Update takes over the newest one's size, and GetImageBuffer copies pixels out on
 * request. Adopting and reading a frame use separate flags, so neither waits for the other. The
 * host's functions are fetched at each call and checked for null, since they can be removed.
 */
#include "engine/gfx/textures/WebCamTexture.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/textures/WebCamDevices.h"
#include "engine/gfx/textures/WebCamFrame.h"

#include <string>

namespace Nuvra
{
namespace
{
bool RendersWithMetal()
{
    return IsGfxDeviceCreated() && GetGfxDevice().GetRenderer() == kGfxRendererMetal;
}
} // namespace

WebCamTexture::WebCamTexture(MemLabel label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture()
{
    ReleaseCapture();
}

// Stops the controller before deleting the record, because the capture keeps the record's address
// as its user data. Without a capture it does nothing, so the destructor may follow an earlier
// Stop.
void WebCamTexture::ReleaseCapture()
{
    if (m_Capture == nullptr)
        return;
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (m_Capture->controller != nullptr && capture != nullptr)
        capture->stop(m_Capture->controller);
    delete m_Capture;
    m_Capture = nullptr;
    m_CaptureCreated = false;
}

int WebCamTexture::FindDevice() const
{
    const std::vector<WebCamDeviceEntry> devices = BuildWebCamDeviceList();
    const std::string& name = GetDeviceName();
    if (!name.empty())
    {
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == name)
                return static_cast<int>(i);
        NUVRA_ERROR_MSG(("Cannot find webcam device " + name + ".").c_str());
        return -1;
    }
    if (!devices.empty())
        return 0;
    NUVRA_ERROR_MSG("No available webcams are found. Either there is no webcam connected, or they are all in use by "
                    "other applications (like Skype).");
    return -1;
}

// Leaves m_Capture null when no device is found or no controller can be made, which is what Play
// tests afterwards.
void WebCamTexture::Initialize()
{
    SetUsesCPUBuffer(false);
    const int device = FindDevice();
    if (device < 0)
        return;
    m_Capture = new WebCamFrameRecord();
    // The id is set before init receives the record, so a frame delivered at once can already be
    // bound to this texture.
    m_Capture->textureID = static_cast<int32_t>(m_TextureID);
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (capture != nullptr)
        m_Capture->controller = capture->init(device, GetRequestedWidth(), GetRequestedHeight(),
                                              static_cast<int>(GetRequestedFPS()), m_Capture);
    m_CaptureCreated = m_Capture->controller != nullptr;
    if (!m_CaptureCreated)
    {
        // Stop frees the record again; its controller is null, so the host's stop is not called.
        // Missing capture functions end here too, which is why capture needs no null check below.
        Stop();
        return;
    }
    // Under Metal the texture id shows the device's placeholder until the first frame arrives.
    if (RendersWithMetal() && capture->bindPlaceholder != nullptr)
        capture->bindPlaceholder(static_cast<int>(m_TextureID));
}

// A capture kept by Pause is started again without a new device search; Initialize runs again
// after a Stop or a failed attempt.
void WebCamTexture::Play()
{
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (m_Capture == nullptr)
        Initialize();
    if (m_Capture != nullptr && capture != nullptr)
        capture->start(m_Capture->controller);
    BaseWebCamTexture::Play();
}

void WebCamTexture::Pause()
{
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (m_Capture != nullptr && capture != nullptr)
        capture->pause(m_Capture->controller);
    BaseWebCamTexture::Pause();
}

void WebCamTexture::Stop()
{
    if (m_Capture != nullptr)
    {
        // The capture goes first, so that it delivers no frame to the texture id while the video
        // memory is released.
        ReleaseCapture();
        ReleaseVideoMemory();
    }
    BaseWebCamTexture::Stop();
}

// Adopts at most one frame per call: if three arrived since the last call, the record holds the
// third and clearing the flag once covers them all.
void WebCamTexture::Update()
{
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (m_Capture == nullptr || !m_Capture->newFrame || capture == nullptr)
        return;
    int width = 0;
    int height = 0;
    capture->extents(m_Capture->controller, &width, &height);
    SetSize(width, height);
    if (!RendersWithMetal() && IsGfxDeviceCreated())
    {
        // Every frame is a new native texture, so its sampling is set each time.
        const GfxTextureBinding binding{0, -1, static_cast<TextureID>(m_TextureID)};
        GetGfxDevice().SetTextures(kShaderStageFragment, 1, &binding);
        ApplyVideoTextureParams(0);
    }
    SetUpdatedThisFrame(true);
    m_Capture->newFrame = false;
}

// Reads from the capture while frameRead is false and otherwise returns the buffer as it was
// filled earlier; WebCamTextureReceiveFrame resets the flag.
uint32_t* WebCamTexture::GetImageBuffer()
{
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (m_Capture == nullptr || m_Capture->frameRead || capture == nullptr)
        return BaseWebCamTexture::GetImageBuffer();
    int width = 0;
    int height = 0;
    capture->extents(m_Capture->controller, &width, &height);
    uint32_t* buffer = BaseWebCamTexture::GetImageBuffer();
    // Both dimensions are compared, not the byte count: a turn from 640 x 480 to 480 x 640 needs
    // the same memory but still reallocates.
    if (buffer == nullptr || width != GetDataWidth() || height != GetDataHeight())
        buffer = ReallocateImageBuffer(width, height);
    if (buffer != nullptr)
        capture->readToMemory(m_Capture->controller, buffer, width, height);
    m_Capture->frameRead = true;
    return buffer;
}

int WebCamTexture::GetVideoRotationAngle() const
{
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (m_Capture == nullptr || capture == nullptr)
    {
        NUVRA_ERROR_OBJ("Accesing WebCamTexture.videoRotationAngle before it is fully inited. Returning 0",
                        GetInstanceID());
        return 0;
    }
    return capture->videoRotationDeg(m_Capture->controller);
}

bool WebCamTexture::IsVideoVerticallyMirrored() const
{
    const CameraCaptureFunctions* capture = GetCameraCaptureFunctions();
    if (m_Capture == nullptr || capture == nullptr)
    {
        NUVRA_ERROR_OBJ("Accesing WebCamTexture.videoVerticallyMirrored before it is fully inited. Returning false",
                        GetInstanceID());
        return false;
    }
    return capture->isFlipped(m_Capture->controller) != 0;
}

void WebCamTexture::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Texture::kClassID, &Texture::RegisterClassRecord, "WebCamTexture",
                          int32_t(sizeof(WebCamTexture)), &ProduceObjectOfClass<WebCamTexture>, false);
}
} // namespace Nuvra
