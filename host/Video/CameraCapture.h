// Camera capture for the webcam texture: an AVFoundation capture session whose video data output
// delivers BGRA sample buffers on the main queue; each frame becomes a texture (CMVideoSampling)
// handed to the engine's frame record. The C entry points below are the engine's whole interface.
// Main thread.
#pragma once

#include "host/Video/CMVideoSampling.h"
#include "engine/gfx/textures/WebCamDevices.h"
#include "platform/ios/AVFoundation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CameraCaptureController : public AVCaptureVideoDataOutputSampleBufferDelegate
{
public:
    CameraCaptureController();
    ~CameraCaptureController() override;
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    // False when access is denied or restricted, or the device input or the output is missing.
    bool initCapture(const std::shared_ptr<AVCaptureDevice>& device, int width, int height, float fps);
    void captureOutputDidOutputSampleBuffer(AVCaptureVideoDataOutput& output, const CMSampleBufferRef& buffer) override;
    void start();
    void pause();
    void stop();

    // The preset of the nearest width the session can set, the smaller on a tie; the high preset
    // (and a reported failure) when none can be set. The height is not used.
    std::string pickPresetFromWidth(int width, int height) const;
    // The range of the active format nearest to the rate (the earlier on equal distance); -1 for
    // none.
    int pickFrameRateRange(float fps) const;

    const std::shared_ptr<AVCaptureDevice>& captureDevice() const { return m_Device; }
    const std::shared_ptr<AVCaptureSession>& captureSession() const { return m_Session; }
    const std::shared_ptr<AVCaptureVideoDataOutput>& captureOutput() const { return m_Output; }
    const CMVideoSampling& sampling() const { return m_Sampling; }
    uint64_t width() const { return m_Width; }
    uint64_t height() const { return m_Height; }
    void setUserData(void* userData) { m_UserData = userData; }

    // Every controller alive, in the order they were made (fake cameras deliver to them).
    static const std::vector<CameraCaptureController*>& liveControllers();

private:
    std::shared_ptr<AVCaptureDevice> m_Device;
    std::shared_ptr<AVCaptureSession> m_Session;
    std::shared_ptr<AVCaptureDeviceInput> m_Input;
    std::shared_ptr<AVCaptureVideoDataOutput> m_Output;
    CMVideoSampling m_Sampling;
    void* m_UserData = nullptr;
    uint64_t m_Width = 0;
    uint64_t m_Height = 0;
};

using CameraDeviceCallback = void (*)(void* context, const char* name, int isFrontFacing);

void NuvraCameraCaptureEnumerateDevices(CameraDeviceCallback callback, void* context);
// The controller (owned by the caller until `NuvraCameraCaptureStop`), or null.
void* NuvraCameraCaptureInit(int deviceIndex, int width, int height, int fps, void* frameRecord);
void NuvraCameraCaptureStart(void* controller);
void NuvraCameraCapturePause(void* controller);
void NuvraCameraCaptureStop(void* controller);
void NuvraCameraCaptureExtents(void* controller, int* width, int* height);
// Copies the current frame as BGRA, bottom row first, into width * height * 4 bytes; a size other
// than the current extents copies nothing.
void NuvraCameraCaptureReadToMemory(void* controller, void* destination, int width, int height);
int NuvraCameraCaptureVideoRotationDeg(void* controller);
int NuvraCameraCaptureIsFlipped(void* controller);
// Under Metal: the device's 4 x 4 placeholder registered under the texture id.
void NuvraCameraCaptureBindPlaceholder(int textureID);

// The entry points above as the webcam texture's capture operations (installed at start-up).
const CameraCaptureFunctions& NuvraCameraCaptureFunctions();
