// AVFoundation's capture classes, headless. `devicesWithMediaType:` answers no device unless a test
// installs fake cameras (name, position, the presets their session can set, the active format's
// frame-rate ranges, whether they lock for configuration). A session delivers frames only while
// it runs: a test hands a sample buffer to a video data output, which passes it to its delegate
// on the main queue. Main thread.
#pragma once

#include "platform/ios/CoreMedia.h"
#include "platform/ios/Foundation.h"

#include <memory>
#include <string>
#include <vector>

extern const char* const AVMediaTypeVideo;
extern const char* const AVMediaTypeAudio;
extern const char* const AVCaptureSessionPreset352x288;
extern const char* const AVCaptureSessionPreset640x480;
extern const char* const AVCaptureSessionPreset1280x720;
extern const char* const AVCaptureSessionPreset1920x1080;
extern const char* const AVCaptureSessionPresetHigh;

struct AVFrameRateRange
{
    double minFrameRate = 0;
    double maxFrameRate = 0;
    CMTime minFrameDuration; // 1 / maxFrameRate
    CMTime maxFrameDuration; // 1 / minFrameRate
    static AVFrameRateRange make(double minRate, double maxRate);
};

struct AVCaptureDeviceFormat
{
    std::vector<AVFrameRateRange> videoSupportedFrameRateRanges;
};

class AVCaptureDevice : public NSObject
{
public:
    enum Position
    {
        kPositionUnspecified = 0,
        kPositionBack = 1,
        kPositionFront = 2,
    };
    // 0 not determined, 1 restricted, 2 denied, 3 authorised.
    enum AuthorizationStatus
    {
        kNotDetermined = 0,
        kRestricted = 1,
        kDenied = 2,
        kAuthorized = 3,
    };

    std::string localizedName;
    int position = kPositionBack;
    std::vector<std::string> presets; // the presets a session with this camera can set
    bool answersActiveFormat = true;
    std::shared_ptr<AVCaptureDeviceFormat> activeFormat;
    bool answersFrameDurations = true;
    bool locksForConfiguration = true;
    bool inputFails = false;
    CMTime activeVideoMinFrameDuration;
    CMTime activeVideoMaxFrameDuration;
    int lockCount = 0;

    bool lockForConfiguration();
    void unlockForConfiguration() { --lockCount; }

    static std::vector<std::shared_ptr<AVCaptureDevice>> devicesWithMediaType(const std::string& mediaType);
    // The fake cameras (empty: none, the default).
    static void installVideoDevices(std::vector<std::shared_ptr<AVCaptureDevice>> devices);
    static bool answersAuthorizationStatus();
    static int authorizationStatusForMediaType(const std::string& mediaType);
    // Tests: the status answered for every media type, and whether the class answers at all.
    static void setAuthorizationStatus(int status, bool answers = true);
};

class AVCaptureDeviceInput : public NSObject
{
public:
    // Null when the device refuses an input.
    static std::shared_ptr<AVCaptureDeviceInput> deviceInputWithDevice(const std::shared_ptr<AVCaptureDevice>& device);
    const std::shared_ptr<AVCaptureDevice>& device() const { return m_Device; }

private:
    std::shared_ptr<AVCaptureDevice> m_Device;
};

class AVCaptureSession;
class AVCaptureVideoDataOutput;

class AVCaptureVideoDataOutputSampleBufferDelegate
{
public:
    virtual ~AVCaptureVideoDataOutputSampleBufferDelegate() = default;
    virtual void captureOutputDidOutputSampleBuffer(AVCaptureVideoDataOutput& output, const CMSampleBufferRef& buffer) = 0;
};

class AVCaptureVideoDataOutput : public NSObject, public std::enable_shared_from_this<AVCaptureVideoDataOutput>
{
public:
    bool alwaysDiscardsLateVideoFrames = false;
    CMTime minFrameDuration;
    uint32_t videoPixelFormat = 0; // kCVPixelBufferPixelFormatTypeKey of the video settings

    // The delegate hears frames on the main queue (the only queue here).
    void setSampleBufferDelegate(AVCaptureVideoDataOutputSampleBufferDelegate* delegate) { m_Delegate = delegate; }
    AVCaptureVideoDataOutputSampleBufferDelegate* sampleBufferDelegate() const { return m_Delegate; }
    // A camera frame: queued for the delegate when the output's session runs; false otherwise.
    bool deliverFrame(const CMSampleBufferRef& buffer);

private:
    friend class AVCaptureSession;
    AVCaptureVideoDataOutputSampleBufferDelegate* m_Delegate = nullptr;
    AVCaptureSession* m_Session = nullptr;
};

class AVCaptureSession : public NSObject
{
public:
    ~AVCaptureSession() override;
    void addInput(const std::shared_ptr<AVCaptureDeviceInput>& input);
    void removeInput(const std::shared_ptr<AVCaptureDeviceInput>& input);
    void addOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output);
    void removeOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output);
    // The high preset always; the others when a camera of the session lists them.
    bool canSetSessionPreset(const std::string& preset) const;
    void setSessionPreset(const std::string& preset) { m_Preset = preset; }
    const std::string& sessionPreset() const { return m_Preset; }
    void startRunning() { m_Running = true; }
    void stopRunning() { m_Running = false; }
    bool isRunning() const { return m_Running; }
    size_t inputCount() const { return m_Inputs.size(); }
    size_t outputCount() const { return m_Outputs.size(); }

private:
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> m_Inputs;
    std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> m_Outputs;
    std::string m_Preset = "AVCaptureSessionPresetHigh";
    bool m_Running = false;
};
