/*
 * Keeps one OpenGL ES device for the whole test process and gives the camera tests a fixture that
 * makes the main context current before it asks for that device.
 */
#include "tests/host/Video/VideoTestDevice.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "host/NuvraAppController.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/AVFoundation.h"
#include "platform/ios/NSRunLoop.h"

GfxDeviceGLES& UseVideoTestDevice()
{
    static GfxDeviceGLES* device = nullptr;
    if (device == nullptr)
    {
        GfxDevice* created = CreateGLESGfxDevice(3);
        SetGfxDevice(created);
        device = static_cast<GfxDeviceGLES*>(created);
    }
    else
        device->InvalidateState();
    return *device;
}

void CameraTest::SetUp()
{
    NSRunLoop::mainRunLoop().reset();
    // Authorisation is process-wide too, so it is set here and put back in TearDown.
    AVCaptureDevice::setAuthorizationStatus(AVCaptureDevice::kAuthorized);
    gSystemVersion70OrLater = 1;
    const int gles3[] = {3};
    ASSERT_EQ(ChooseRenderingApi(gles3, 1), 3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(GetMainGLESContext()));
    // Comes last, because making the device needs the context set just above.
    UseVideoTestDevice();
}

void CameraTest::TearDown()
{
    AVCaptureDevice::installVideoDevices({});
    AVCaptureDevice::setAuthorizationStatus(AVCaptureDevice::kAuthorized);
    EAGLContext::setCurrentContext(nullptr);
    ResetRenderingApiForTesting();
    NSRunLoop::mainRunLoop().reset();
}
