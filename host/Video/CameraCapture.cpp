/*
 * Runs an AVFoundation capture session and passes its frames to the engine as textures. Init
 * builds a controller around one device and returns it as an opaque pointer, which the other entry
 * points cast back. Once started, the session calls the controller for a frame; the controller
 * samples it through its CMVideoSampling record, stores the extents and notifies the engine with
 * the frame record given at Init. That sampling record is shared state: the read-back and flip
 * queries look at whatever frame it holds. Stop tears down the session and deletes the controller,
 * so the pointer is dead afterwards.
 */
#include "host/Video/CameraCapture.h"

#include "host/MediaCapturePermission.h"
#include "host/NuvraAppController.h"
#include "host/display/MetalHelper.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/textures/WebCamFrame.h"
#include "engine/core/Logging/LogAssert.h"
#include "platform/gles/EAGLContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Holds the address of the framework's constant rather than its value; the name is read through it
// when a preset is tested.
struct CapturePreset
{
    int width;
    const char* const* preset;
};
// In table order; the preset names are the framework's, fetched once.
const CapturePreset kCapturePresets[] = {
    {352, &AVCaptureSessionPreset352x288},
    {640, &AVCaptureSessionPreset640x480},
    {1280, &AVCaptureSessionPreset1280x720},
    {1920, &AVCaptureSessionPreset1920x1080},
};

void ReportCaptureFailure(const char* text, int line)
{
    ReportEngineMessage(text, 0, "Classes/Nuvra/CameraCapture", line, kLogError);
}

// Valid just for a pointer that Init returned: the class has a base, so the void pointer must have
// been made from a CameraCaptureController pointer, not from one to the delegate base.
CameraCaptureController* AsController(void* controller)
{
    return static_cast<CameraCaptureController*>(controller);
}

// A function-local static, so the list exists by the time the first controller registers itself,
// whatever the order of static initialisation.
std::vector<CameraCaptureController*>& LiveControllers()
{
    static std::vector<CameraCaptureController*> controllers;
    return controllers;
}
} // namespace

CameraCaptureController::CameraCaptureController()
{
    LiveControllers().push_back(this);
}

// Leaves the live list first, so a walk over the controllers no longer meets one whose sampling
// record is being released.
CameraCaptureController::~CameraCaptureController()
{
    std::vector<CameraCaptureController*>& live = LiveControllers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    CMVideoSampling_Uninitialize(&m_Sampling);
}

const std::vector<CameraCaptureController*>& CameraCaptureController::liveControllers()
{
    return LiveControllers();
}

// Order matters: the device, input and output are made first, then the session gets both, and the
// preset is picked last because the choice asks the session what it can set. Both failure returns
// come before the delegate is registered and the session exists.
bool CameraCaptureController::initCapture(const std::shared_ptr<AVCaptureDevice>& device, int width, int height,
                                          float fps)
{
    if (GetMediaCapturePermission(1) == 2)
        return false;
    m_Device = device;
    m_Input = AVCaptureDeviceInput::deviceInputWithDevice(device);
    m_Output = std::make_shared<AVCaptureVideoDataOutput>();
    if (m_Input == nullptr || m_Output == nullptr)
        return false;
    // Frames that arrive while the delegate is still busy are dropped instead of queued, so a slow
    // frame step doesn't build up a backlog.
    m_Output->alwaysDiscardsLateVideoFrames = true;
    // AVFoundation requires this lock around changes to the frame durations. When it can't be
    // taken, the capture goes on with the rate the device already has.
    if (m_Device->lockForConfiguration())
    {
        const int range = pickFrameRateRange(fps);
        if (range >= 0)
        {
            // The rate only selects the range; the device then gets the limits of that whole
            // range. With 20 requested and a range of 2 to 30, the durations run from 1/30 to 1/2
            // second.
            const AVFrameRateRange& chosen = m_Device->activeFormat->videoSupportedFrameRateRanges[range];
            if (m_Device->answersFrameDurations)
            {
                m_Device->activeVideoMinFrameDuration = chosen.minFrameDuration;
                m_Device->activeVideoMaxFrameDuration = chosen.maxFrameDuration;
            }
        }
        else
            m_Output->minFrameDuration = CMTime::make(1, static_cast<int32_t>(fps));
        m_Device->unlockForConfiguration();
    }
    m_Output->setSampleBufferDelegate(this);
    // Four bytes per pixel, which the row size in NuvraCameraCaptureReadToMemory relies on.
    m_Output->videoPixelFormat = kCVPixelFormatType_32BGRA;
    m_Session = std::make_shared<AVCaptureSession>();
    m_Session->addInput(m_Input);
    m_Session->addOutput(m_Output);
    m_Session->setSessionPreset(pickPresetFromWidth(width, height));
    CMVideoSampling_Initialize(&m_Sampling);
    // Zero extents until the first frame arrives; the read-back refuses to copy while they are
    // zero.
    m_Width = 0;
    m_Height = 0;
    return true;
}

void CameraCaptureController::captureOutputDidOutputSampleBuffer(AVCaptureVideoDataOutput&,
                                                                 const CMSampleBufferRef& buffer)
{
    int width = 0;
    int height = 0;
    // Frames arrive between the frame steps, which make the rendering context current only for
    // themselves: the texture cache makes its textures in its own context.
    EAGLContext* previous = EAGLContext::currentContext();
    EAGLContext* cacheContext = m_Sampling.cvTextureCache != nullptr ? m_Sampling.cvTextureCache->context : nullptr;
    const bool switchContext = cacheContext != nullptr && previous != cacheContext;
    if (switchContext)
        EAGLContext::setCurrentContext(cacheContext);
    const uintptr_t texture = CMVideoSampling_SampleBuffer(&m_Sampling, buffer, &width, &height);
    if (switchContext)
        EAGLContext::setCurrentContext(previous);
    // Stored before the engine is notified, so extents queried during that call already belong to
    // the new frame. When sampling leaves the locals untouched, both become 0.
    m_Width = static_cast<uint64_t>(width);
    m_Height = static_cast<uint64_t>(height);
    WebCamTextureReceiveFrame(texture, m_UserData);
}

void CameraCaptureController::start()
{
    m_Session->startRunning();
}

// Keeps the input, the output and the session, so start can resume the same capture.
void CameraCaptureController::pause()
{
    m_Session->stopRunning();
}

// Detaches the input and output while the members still hold them, then drops everything. The
// session is gone afterwards, so start and pause must not follow. The null check lets this run on
// a controller that has no session.
void CameraCaptureController::stop()
{
    if (m_Session != nullptr)
    {
        m_Session->stopRunning();
        m_Session->removeInput(m_Input);
        m_Session->removeOutput(m_Output);
    }
    m_Device.reset();
    m_Input.reset();
    m_Output.reset();
    m_Session.reset();
    CMVideoSampling_Uninitialize(&m_Sampling);
}

std::string CameraCaptureController::pickPresetFromWidth(int width, int) const
{
    // Far enough below the table's widths that the first settable preset wins for ordinary
    // requests.
    int bestWidth = -10000;
    const char* chosen = nullptr;
    for (const CapturePreset& entry : kCapturePresets)
    {
        // Skipping on equality keeps the earlier, smaller entry. For width 500 the distances are
        // 148 (352) and 140 (640), so 640 wins; for 496 both are 144 and 352 stays.
        if (std::abs(width - entry.width) >= std::abs(width - bestWidth))
            continue;
        // An entry the session refuses leaves bestWidth alone, so a farther one that can be set
        // may still be chosen.
        if (m_Session != nullptr && m_Session->canSetSessionPreset(*entry.preset))
        {
            chosen = *entry.preset;
            bestWidth = entry.width;
        }
    }
    if (chosen == nullptr)
    {
        ReportCaptureFailure("Cannot pick capture preset", 125);
        return AVCaptureSessionPresetHigh;
    }
    return chosen;
}

int CameraCaptureController::pickFrameRateRange(float fps) const
{
    if (m_Device == nullptr || !m_Device->answersActiveFormat || m_Device->activeFormat == nullptr)
        return -1;
    const std::vector<AVFrameRateRange>& ranges = m_Device->activeFormat->videoSupportedFrameRateRanges;
    if (ranges.empty())
    {
        ReportCaptureFailure("Cannot pick frame rate range", 156);
        return -1;
    }
    int best = -1;
    double bestDistance = 0;
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        // Clamping the rate into the range gives the nearest rate that range offers, so the
        // distance is 0 when the rate lies inside. For 30, a range of 2 to 24 gives 6 and one of
        // 15 to 60 gives 0, so the second is taken.
        const double clamped = std::fmin(std::fmax(static_cast<double>(fps), ranges[i].minFrameRate),
                                         ranges[i].maxFrameRate);
        const double distance = std::fabs(fps - clamped);
        if (best < 0 || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Entry points ----
void NuvraCameraCaptureEnumerateDevices(CameraDeviceCallback callback, void* context)
{
    for (const auto& device : AVCaptureDevice::devicesWithMediaType(AVMediaTypeVideo))
        callback(context, device->localizedName.c_str(), device->position == AVCaptureDevice::kPositionFront ? 1 : 0);
}

// The index refers to the device list as it is at this call, in the order that enumeration
// reports. The frame record is attached after a successful setup and before the caller can start
// the session, so a delivered frame finds it set.
void* NuvraCameraCaptureInit(int deviceIndex, int width, int height, int fps, void* frameRecord)
{
    const auto devices = AVCaptureDevice::devicesWithMediaType(AVMediaTypeVideo);
    if (deviceIndex < 0 || static_cast<size_t>(deviceIndex) >= devices.size())
        return nullptr;
    auto* controller = new CameraCaptureController();
    if (!controller->initCapture(devices[static_cast<size_t>(deviceIndex)], width, height, static_cast<float>(fps)))
    {
        delete controller;
        return nullptr;
    }
    controller->setUserData(frameRecord);
    return controller;
}

void NuvraCameraCaptureStart(void* controller)
{
    AsController(controller)->start();
}

void NuvraCameraCapturePause(void* controller)
{
    AsController(controller)->pause();
}

void NuvraCameraCaptureStop(void* controller)
{
    AsController(controller)->stop();
    delete AsController(controller);
}

// Size of the last delivered frame, not the requested one; 0 by 0 before the first.
void NuvraCameraCaptureExtents(void* controller, int* width, int* height)
{
    *width = static_cast<int>(AsController(controller)->width());
    *height = static_cast<int>(AsController(controller)->height());
}

void NuvraCameraCaptureReadToMemory(void* controller, void* destination, int width, int height)
{
    CameraCaptureController* capture = AsController(controller);
    const CVImageBufferRef& image = capture->sampling().cvImageBuffer;
    // Only the current extents fit the destination the caller sized from them.
    if (image == nullptr || width <= 0 || height <= 0 || static_cast<uint64_t>(width) != capture->width() ||
        static_cast<uint64_t>(height) != capture->height() || image->width() != width || image->height() != height)
        return;
    // Rows of the image may be padded: at width 639 a row holds 2556 bytes of pixels, while
    // bytesPerRow could be 2560. Source offsets therefore use bytesPerRow and destination offsets
    // rowBytes.
    const size_t bytesPerRow = image->bytesPerRow();
    std::vector<uint8_t> copy(static_cast<size_t>(height) * bytesPerRow);
    // The base address is valid only between lock and unlock; the rows are reordered afterwards
    // from the private copy.
    image->lockBaseAddress();
    std::memcpy(copy.data(), image->baseAddress(), copy.size());
    image->unlockBaseAddress();
    auto* out = static_cast<uint8_t*>(destination);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Reverses the row order: at height 480, output row 0 comes from source row 479 and output row
    // 479 from source row 0.
    for (int i = 0; i < height; ++i)
        std::memcpy(out + static_cast<size_t>(i) * rowBytes, copy.data() + static_cast<size_t>(height - 1 - i) * bytesPerRow,
                    rowBytes);
}

// Orientations 1 and 2 give the same angle for both camera sides; 3 and 4 differ by 180 degrees
// between front and back. A controller without a device counts as a back camera.
int NuvraCameraCaptureVideoRotationDeg(void* controller)
{
    const bool front = AsController(controller)->captureDevice() != nullptr &&
                       AsController(controller)->captureDevice()->position == AVCaptureDevice::kPositionFront;
    switch (GetAppContentOrientation())
    {
    case 1: return 90;
    case 2: return 270;
    case 3: return front ? 180 : 0;
    case 4: return front ? 0 : 180;
    default:
        ReportCaptureFailure("Unknown content orientation for the camera rotation", __LINE__);
        return 0;
    }
}

int NuvraCameraCaptureIsFlipped(void* controller)
{
    return IsTextureCacheTextureFlipped(AsController(controller)->sampling().cvTextureCacheTexture) ? 1 : 0;
}

void NuvraCameraCaptureBindPlaceholder(int textureID)
{
    if (GfxDeviceMetal* device = CurrentMetalDevice())
        device->CreateDefaultTextureMetal(static_cast<TextureID>(textureID));
}

// The initialiser is positional, so its order must follow the fields of CameraCaptureFunctions.
// Start, Pause and Stop share one signature, and swapping them would still compile.
const CameraCaptureFunctions& NuvraCameraCaptureFunctions()
{
    static const CameraCaptureFunctions functions = {
        &NuvraCameraCaptureInit,     &NuvraCameraCaptureStart,  &NuvraCameraCapturePause,
        &NuvraCameraCaptureStop,     &NuvraCameraCaptureExtents, &NuvraCameraCaptureReadToMemory,
        &NuvraCameraCaptureVideoRotationDeg, &NuvraCameraCaptureIsFlipped, &NuvraCameraCaptureBindPlaceholder,
    };
    return functions;
}
