// Core Motion, headless: this machine has no accelerometer, gyroscope or device-motion sensor, so
// every availability answers false and no update ever starts, unless the scenario (or a test)
// declares an accelerometer. A running subscription then receives the samples handed to
// `deliverAccelerometerSample` on its operation queue's own thread; the caller waits until the
// handler has run.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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

// An operation queue with one worker thread (started with the first operation): operations run
// there one after another, in the order added.
class NSOperationQueue
{
public:
    NSOperationQueue() = default;
    ~NSOperationQueue();
    NSOperationQueue(const NSOperationQueue&) = delete;
    NSOperationQueue& operator=(const NSOperationQueue&) = delete;

    void addOperation(std::function<void()> operation);
    void waitUntilAllOperationsAreFinished();

private:
    void Work();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Operations;
    int m_Running = 0;
    bool m_Stopping = false;
    std::thread m_Worker;
};

class CMMotionManager
{
public:
    CMMotionManager();
    ~CMMotionManager();
    CMMotionManager(const CMMotionManager&) = delete;
    CMMotionManager& operator=(const CMMotionManager&) = delete;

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
    // One sample to the running accelerometer subscription, on its queue (nothing without one).
    void deliverAccelerometerSample(const CMAccelerometerData& data) const;
    // The same for every manager that has one running (main thread).
    static void deliverToRunningManagers(const CMAccelerometerData& data);

private:
    AccelerometerHandler m_Accelerometer;
    NSOperationQueue* m_AccelerometerQueue = nullptr;
    double m_AccelerometerInterval = 0;
    double m_GyroInterval = 0;
    double m_MotionInterval = 0;
    bool m_GyroActive = false;
    bool m_MotionActive = false;
};
