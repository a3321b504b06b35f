/*
 * Plays a folder of PNG images as a capture device. Installing decodes the images into pixel
 * buffers and registers one device; each delivery wraps the next buffer in a sample and offers it
 * to the live controllers that capture from that device. The device, the frames and the position
 * in the loop sit in one static record, which installing fills and uninstalling resets. Delivering
 * before an install does nothing and returns 0.
 */
#include "host/Video/FileCamera.h"

#include "host/Video/CameraCapture.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/image/PngDecoder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
// While a device is set, frames is not empty and next is a valid index into it. The delivered
// count doesn't wrap with next, so timestamps keep rising when the folder starts again.
struct FileCameraState
{
    std::shared_ptr<AVCaptureDevice> device;
    std::vector<CVPixelBufferRef> frames;
    size_t next = 0;
    int64_t delivered = 0;
};

FileCameraState& State()
{
    static FileCameraState state;
    return state;
}

// Larger than any capture preset; a file claiming more is not a camera frame.
constexpr int kMaxFrameSide = 4096;

// The frame of a PNG file as the camera's pixel buffer (blue, green, red, alpha; top row first),
// or null when the file does not decode.
CVPixelBufferRef DecodeFrame(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    PngDecoder decoder;
    decoder.SetMemorySource(bytes.data(), bytes.size());
    // The size is checked before the pixel buffer is allocated; at the 4096 limit that buffer
    // takes 4096 * 4096 * 4 bytes, or 64 MiB.
    if (decoder.HasError() || decoder.GetWidth() <= 0 || decoder.GetHeight() <= 0 ||
        decoder.GetWidth() > kMaxFrameSide || decoder.GetHeight() > kMaxFrameSide)
        return nullptr;
    const int width = decoder.GetWidth();
    const int height = decoder.GetHeight();
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    decoder.DecodeInto(pixels.data(), width * 4, false, kTexFormatBGRA32);
    // A file can have a readable header and still fail in its pixel data, hence the second check
    // after decoding.
    if (decoder.HasError())
        return nullptr;
    return CVPixelBuffer::createWithBytes(width, height, size_t(width) * 4, pixels.data());
}
} // namespace

// Everything is decoded into local lists first, so a failed install leaves a camera installed
// earlier as it was. A new install makes a new device object, and captures of the previous one no
// longer match it.
bool InstallFileCamera(const std::string& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The extension match is exact, so "a.PNG" is passed over. A folder that can't be opened
    // yields no entries and ends in the error below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".png")
            files.push_back(entry.path());
    // Directory iteration has no defined order. Sorting is by text, so "10.png" comes before
    // "2.png" unless the numbers are zero-padded.
    std::sort(files.begin(), files.end());

    std::vector<CVPixelBufferRef> frames;
    for (const std::filesystem::path& path : files)
    {
        CVPixelBufferRef frame = DecodeFrame(path);
        if (frame == nullptr)
        {
            NUVRA_WARNING_MSG(("Camera frame " + path.filename().string() + " is not a readable PNG image; skipped.")
                                  .c_str());
            continue;
        }
        frames.push_back(std::move(frame));
    }
    if (frames.empty())
    {
        NUVRA_ERROR_MSG(("No camera frames in " + folder + ".").c_str());
        return false;
    }

    FileCameraState& state = State();
    state.frames = std::move(frames);
    state.next = 0;
    state.delivered = 0;
    state.device = std::make_shared<AVCaptureDevice>();
    state.device->localizedName = "File Camera";
    state.device->position = AVCaptureDevice::kPositionFront;
    state.device->presets = {AVCaptureSessionPreset352x288, AVCaptureSessionPreset640x480};
    AVCaptureDevice::installVideoDevices({state.device});
    return true;
}

void UninstallFileCamera()
{
    FileCameraState& state = State();
    // The device list is emptied only if this camera was installed; otherwise the call leaves the
    // registered devices alone.
    if (state.device != nullptr)
        AVCaptureDevice::installVideoDevices({});
    state = FileCameraState();
}

int DeliverFileCameraFrame()
{
    FileCameraState& state = State();
    if (state.device == nullptr || state.frames.empty())
        return 0;
    auto sample = std::make_shared<CMSampleBuffer>();
    sample->imageBuffer = state.frames[state.next];
    // Timestamps count in thirtieths of a second: the first frame is at 0, the third at 2/30,
    // however often this is called in real time.
    sample->presentationTimeStamp = CMTime::make(state.delivered, 30);
    int reached = 0;
    // A copy: a delegate may not run here (frames arrive on the main queue), but keep the walk safe.
    const std::vector<CameraCaptureController*> controllers = CameraCaptureController::liveControllers();
    for (CameraCaptureController* controller : controllers)
        if (controller->captureDevice() == state.device && controller->captureOutput() != nullptr &&
            controller->captureOutput()->deliverFrame(sample))
            ++reached;
    // Advances even when no capture took the frame. With three frames the index runs 0, 1, 2, 0;
    // the check at the top keeps the divisor from being zero.
    state.next = (state.next + 1) % state.frames.size();
    ++state.delivered;
    return reached;
}

size_t GetFileCameraFrameCount()
{
    return State().frames.size();
}
