#include "platform/ios/CoreMotion.h"

#include <atomic>

namespace
{
std::atomic<bool> gHasAccelerometer{false};
std::atomic<bool> gHasGyro{false};
std::atomic<bool> gHasDeviceMotion{false};
} // namespace

bool CMMotionManager::isAccelerometerAvailable() const
{
    return gHasAccelerometer;
}

bool CMMotionManager::isGyroAvailable() const
{
    return gHasGyro;
}

bool CMMotionManager::isDeviceMotionAvailable() const
{
    return gHasDeviceMotion;
}

void CMMotionManager::startAccelerometerUpdatesToQueue(NSOperationQueue* queue, AccelerometerHandler handler)
{
    if (queue != nullptr && isAccelerometerAvailable())
        m_Accelerometer = std::move(handler);
}

void CMMotionManager::stopAccelerometerUpdates()
{
    m_Accelerometer = nullptr;
}

void CMMotionManager::setSensorsAvailable(bool accelerometer, bool gyro, bool deviceMotion)
{
    gHasAccelerometer = accelerometer;
    gHasGyro = gyro;
    gHasDeviceMotion = deviceMotion;
}

void CMMotionManager::deliverAccelerometerSample(const CMAccelerometerData& data) const
{
    if (m_Accelerometer)
        m_Accelerometer(data);
}
