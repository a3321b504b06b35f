/*
 * Models the capture path in memory: cameras come from a process-wide list, are wrapped in inputs
 * and join outputs in a session. A frame enters at an output, is queued on the main run loop and
 * reaches the delegate if the session still runs by then. The session shares ownership of its
 * inputs and outputs, while an output points back to its session with a plain pointer that the
 * session sets and clears.
 */
#include "platform/ios/AVFoundation.h"

#include "platform/ios/NSRunLoop.h"

#include <algorithm>

const char* const AVMediaTypeVideo = "vide";
const char* const AVMediaTypeAudio = "soun";
const char* const AVCaptureSessionPreset352x288 = "AVCaptureSessionPreset352x288";
const char* const AVCaptureSessionPreset640x480 = "AVCaptureSessionPreset640x480";
const char* const AVCaptureSessionPreset1280x720 = "AVCaptureSessionPreset1280x720";
const char* const AVCaptureSessionPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
const char* const AVCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";

namespace
{
std::vector<std::shared_ptr<AVCaptureDevice>> gVideoDevices;
int gAuthorizationStatus = AVCaptureDevice::kAuthorized;
bool gAnswersAuthorization = true;
} // namespace

AVFrameRateRange AVFrameRateRange::make(double minRate, double maxRate)
{
    AVFrameRateRange range;
    range.minFrameRate = minRate;
    range.maxFrameRate = maxRate;
    // Rates and durations swap ends, and the rates are cut to whole numbers: make(2, 30) gives a
    // shortest frame of 1/30 s and a longest of 1/2 s.
    range.minFrameDuration = CMTime::make(1, static_cast<int32_t>(maxRate));
    range.maxFrameDuration = CMTime::make(1, static_cast<int32_t>(minRate));
    return range;
}

bool AVCaptureDevice::lockForConfiguration()
{
    // A refused lock leaves lockCount alone, so unlockForConfiguration pairs with a true result.
    if (!locksForConfiguration)
        return false;
    ++lockCount;
    return true;
}

std::vector<std::shared_ptr<AVCaptureDevice>> AVCaptureDevice::devicesWithMediaType(const std::string& mediaType)
{
    return mediaType == AVMediaTypeVideo ? gVideoDevices : std::vector<std::shared_ptr<AVCaptureDevice>>();
}

void AVCaptureDevice::installVideoDevices(std::vector<std::shared_ptr<AVCaptureDevice>> devices)
{
    gVideoDevices = std::move(devices);
}

bool AVCaptureDevice::answersAuthorizationStatus()
{
    return gAnswersAuthorization;
}

int AVCaptureDevice::authorizationStatusForMediaType(const std::string&)
{
    return gAuthorizationStatus;
}

void AVCaptureDevice::setAuthorizationStatus(int status, bool answers)
{
    gAuthorizationStatus = status;
    gAnswersAuthorization = answers;
}

std::shared_ptr<AVCaptureDeviceInput> AVCaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<AVCaptureDevice>& device)
{
    if (device == nullptr || device->inputFails)
        return nullptr;
    auto input = std::make_shared<AVCaptureDeviceInput>();
    input->m_Device = device;
    return input;
}

bool AVCaptureVideoDataOutput::deliverFrame(const CMSampleBufferRef& buffer)
{
    if (m_Session == nullptr || !m_Session->isRunning())
        return false;
    // The queued block holds the output weakly, so a pending frame does not keep it alive; the
    // buffer is captured by value and lasts as long as the block.
    std::weak_ptr<AVCaptureVideoDataOutput> weak = shared_from_this();
    NSRunLoop::mainRunLoop().dispatchAsync([weak, buffer] {
        std::shared_ptr<AVCaptureVideoDataOutput> output = weak.lock();
        // Tested again because the session may stop, or the output be removed or lose its
        // delegate, before this turn. The true from deliverFrame therefore means queued, not
        // delivered.
        if (output != nullptr && output->m_Delegate != nullptr && output->m_Session != nullptr &&
            output->m_Session->isRunning())
            output->m_Delegate->captureOutputDidOutputSampleBuffer(*output, buffer);
    });
    return true;
}

AVCaptureSession::~AVCaptureSession()
{
    // Callers may keep an output after the session dies; with the link cleared, its later
    // deliverFrame calls return false.
    for (const auto& output : m_Outputs)
        output->m_Session = nullptr;
}

void AVCaptureSession::addInput(const std::shared_ptr<AVCaptureDeviceInput>& input)
{
    if (input != nullptr)
        m_Inputs.push_back(input);
}

void AVCaptureSession::removeInput(const std::shared_ptr<AVCaptureDeviceInput>& input)
{
    m_Inputs.erase(std::remove(m_Inputs.begin(), m_Inputs.end(), input), m_Inputs.end());
}

void AVCaptureSession::addOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output)
{
    if (output == nullptr)
        return;
    output->m_Session = this;
    m_Outputs.push_back(output);
}

void AVCaptureSession::removeOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output)
{
    // An output since added to a second session points to that one, so removing it from the first
    // must leave the link as it is.
    if (output != nullptr && output->m_Session == this)
        output->m_Session = nullptr;
    m_Outputs.erase(std::remove(m_Outputs.begin(), m_Outputs.end(), output), m_Outputs.end());
}

bool AVCaptureSession::canSetSessionPreset(const std::string& preset) const
{
    // Answered before the loop, so a session without inputs accepts it too.
    if (preset == AVCaptureSessionPresetHigh)
        return true;
    for (const auto& input : m_Inputs)
    {
        const auto& presets = input->device()->presets;
        if (std::find(presets.begin(), presets.end(), preset) != presets.end())
            return true;
    }
    return false;
}
