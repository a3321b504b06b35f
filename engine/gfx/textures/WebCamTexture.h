// `Nuvra::WebCamTexture` (class 158 "WebCamTexture", registered with base Texture 27): the picture
// of one of the device's cameras. `Play` makes the capture on first use through the host's camera
// capture operations (`GetCameraCaptureFunctions`) and starts it; each captured frame arrives as a
// native texture that `WebCamTextureReceiveFrame` binds to this texture's id, so no pixels are
// copied on the way to the GPU. The frame update adopts the newest frame once per player-loop
// frame; the CPU image (`GetImageBuffer`) is read from the capture only when asked for, at most
// once per delivered frame, as 32-bit blue, green, red, alpha pixels, bottom row first.
//
// Owns its capture record and, through it, the capture controller. Main thread only.
#pragma once

#include "engine/gfx/textures/BaseWebCamTexture.h"

struct WebCamFrameRecord;

namespace Nuvra
{
class WebCamTexture : public BaseWebCamTexture
{
public:
    static constexpr int32_t kClassID = 158;

    WebCamTexture(MemLabel label, ObjectCreationMode mode);
    ~WebCamTexture() override;

    int32_t GetClassID() const override { return kClassID; }

    uint32_t* GetImageBuffer() override;
    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override;
    // BGRA32 (14), the camera's layout.
    int GetBufferTextureFormat() const override { return 14; }
    bool IsCaptureCreated() const override { return m_CaptureCreated; }

    // The index of the device named `GetDeviceName` (the first device when the name is empty) in
    // the webcam device list, or -1 after logging why there is none.
    int FindDevice() const;
    const WebCamFrameRecord* GetCaptureRecord() const { return m_Capture; }

    static void RegisterClassRecord();

private:
    void Initialize();
    void ReleaseCapture();

    WebCamFrameRecord* m_Capture = nullptr;
    bool m_CaptureCreated = false;
};
} // namespace Nuvra
