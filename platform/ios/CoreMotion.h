// Core Motion, headless: this machine has no accelerometer, gyroscope or device-motion sensor, so
// every availability answers false and no update ever starts, unless a test declares sensors.
// With a declared accelerometer a running subscription receives the samples handed to
// `deliverAccelerometerSample` on its queue (the caller's thread stands for the queue's).
#pragma once

#include <functional>

struct CMAcceleration
{
    double x = 0, y = 0, z = 0; // in g
};

struct CMRotationRate
{
    double x = 0, y = 0, z = 0; // radians per second
};

struct CMQuaternion
{
    double x = 0, y = 0, z = 0, w = 1;
};

struct CMAccelerometerData
{
    CMAcceleration acceleration;
    double timestamp = 0; // seconds
};

struct CMGyroData
{
    CMRotationRate rotationRate;
};

struct CMDeviceMotion
{
    CMQuaternion attitudeQuaternion;
    CMRotationRate rotationRate;
    CMAcceleration userAcceleration;
    CMAcceleration gravity;
};

// The queue accelerometer samples are delivered on.
class NSOperationQueue
{
};

class CMMotionManager
{
public:
    using AccelerometerHandler = std::function<void(const CMAccelerometerData& data)>;

    bool isAccelerometerAvailable() const;
    bool isGyroAvailable() const;
    bool isDeviceMotionAvailable() const;

    void startAccelerometerUpdatesToQueue(NSOperationQueue* queue, AccelerometerHandler handler);
    void stopAccelerometerUpdates();
    bool isAccelerometerActive() const { return static_cast<bool>(m_Accelerometer); }
    void setAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }
    double accelerometerUpdateInterval() const { return m_AccelerometerInterval; }

    void startGyroUpdates() { m_GyroActive = isGyroAvailable(); }
    void stopGyroUpdates() { m_GyroActive = false; }
    void setGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void startDeviceMotionUpdates() { m_MotionActive = isDeviceMotionAvailable(); }
    void stopDeviceMotionUpdates() { m_MotionActive = false; }
    void setDeviceMotionUpdateInterval(double seconds) { m_MotionInterval = seconds; }
    bool isGyroActive() const { return m_GyroActive; }
    bool isDeviceMotionActive() const { return m_MotionActive; }

    // The latest readings; null while no such update runs (no sensor produces any headless).
    const CMGyroData* gyroData() const { return nullptr; }
    const CMDeviceMotion* deviceMotion() const { return nullptr; }

    // Tests: the sensors this machine is said to have (none by default).
    static void setSensorsAvailable(bool accelerometer, bool gyro, bool deviceMotion);
    // Tests: one sample to the running accelerometer subscription (nothing without one).
    void deliverAccelerometerSample(const CMAccelerometerData& data) const;

private:
    AccelerometerHandler m_Accelerometer;
    double m_AccelerometerInterval = 0;
    double m_GyroInterval = 0;
    double m_MotionInterval = 0;
    bool m_GyroActive = false;
    bool m_MotionActive = false;
};
