/*
 * Feeds motion data to the engine along two paths that share `gMotion`. `StartMotionSensors`
 * creates the queue and manager and subscribes `HandleAccelerometerSample`, which pushes each
 * accelerometer sample as it arrives; `PollMotionSensors` instead pulls the latest gyroscope and
 * device-motion values when called. Both paths turn x and y through `ApplyOrientationRule`, using
 * the content orientation at that moment, and the attitude goes through `ApplyAttitudeRule`.
 * `StopMotionSensors` ends both paths, and a later start builds everything anew. The joystick
 * functions stand apart and share only their two flags.
 */
#include "Classes/SensorsAndJoysticks.h"

#include "Classes/NuvraAppController.h"
#include "Classes/PlatformEvents.h"
#include "Classes/TouchInput.h"
#include "platform/ios/CoreMotion.h"
#include "platform/ios/NSBundle.h"


namespace
{
// The manager and queue live until `StopMotionSensors` (never freed at exit otherwise: the
// engine's allocator is gone by then).
struct MotionState
{
    CMMotionManager* manager = nullptr;
    NSOperationQueue* queue = nullptr;
    bool gyroEnabled = false;
    float gyroUpdateInterval = 0.0f;
};
MotionState gMotion;

// The controller class is looked up once; it is kept only when found (the bundles of this
// machine carry no classes, so it never is).
bool gJoysticksLooked = false;
const bool gControllerClassFound = false;
} // namespace

void ApplyOrientationRule(int orientation, float& x, float& y)
{
    // Both inputs are copied first because x is overwritten before y is computed. With orientation
    // 3, (1, 2) becomes (-2, 1); without the copies y would be taken from the new x and come out
    // as -2.
    const float inX = x;
    const float inY = y;
    switch (orientation)
    {
    case 2:
        x = -inX;
        y = -inY;
        break;
    case 3:
        x = -inY;
        y = inX;
        break;
    case 4:
        x = inY;
        y = -inX;
        break;
    // Portrait and any value outside 2 to 4 leave the vector as it is.
    default: break;
    }
}

void ApplyAttitudeRule(int orientation, float q[4])
{
    // r is a unit quaternion about the z axis: a half turn for 2, a quarter turn for 3 and the
    // opposite quarter turn for 4. The identity attitude (0, 0, 0, 1) under orientation 3
    // therefore comes out as r itself, (0, 0, 0.7071068, -0.7071068).
    float r[4];
    switch (orientation)
    {
    case 2: r[0] = 0, r[1] = 0, r[2] = 1, r[3] = 0; break;
    case 3: r[0] = 0, r[1] = 0, r[2] = 0.7071068f, r[3] = -0.7071068f; break;
    case 4: r[0] = 0, r[1] = 0, r[2] = -0.7071068f, r[3] = -0.7071068f; break;
    // Must return rather than break, since r has no values here and the product below would read
    // them.
    default: return;
    }
    // The Hamilton product q times r; the order matters, as quaternion products do not commute.
    // The components are copied because q is overwritten in place while later rows still need the
    // old values.
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    q[0] = r[3] * x + r[0] * w + r[2] * y - r[1] * z;
    q[1] = r[3] * y + r[1] * w + r[0] * z - r[2] * x;
    q[2] = r[3] * z + r[2] * w + r[1] * x - r[0] * y;
    q[3] = r[3] * w - r[0] * x - r[1] * y - r[2] * z;
}

void ClearInputSwitches()
{
    // Only the flag changes. `StartMotionSensors` reads it, so updates already running go on until
    // `StopMotionSensors`.
    gMotion.gyroEnabled = false;
    SetStylusTouchEnabled(false);
}

bool IsGyroEnabled()
{
    return gMotion.gyroEnabled;
}

void InitJoysticks()
{
    if (gJoysticksLooked)
        return;
    // Set before the load, so a missing bundle or a failed load is not tried again.
    gJoysticksLooked = true;
    const std::shared_ptr<NSBundle> framework =
        NSBundle::bundleWithPath("/System/Library/Frameworks/GameController.framework");
    if (framework != nullptr)
        framework->load();
}

bool HasJoystickSupport()
{
    // Stays false whatever `InitJoysticks` loads, because the flag is a constant.
    return gControllerClassFound;
}

void PollJoysticks()
{
    // Without the controller class there are no controllers to read.
    if (!gControllerClassFound)
        return;
}

void StartMotionSensors()
{
    if (gMotion.queue == nullptr)
        gMotion.queue = new NSOperationQueue();
    // Taken before the manager is made, since it decides below whether the accelerometer is
    // subscribed.
    const bool existed = gMotion.manager != nullptr;
    if (!existed)
        gMotion.manager = new CMMotionManager();
    CMMotionManager& manager = *gMotion.manager;
    // Runs on every call, so calling again with a live manager starts these updates again, unlike
    // the accelerometer's.
    if (gMotion.gyroEnabled)
    {
        if (manager.isGyroAvailable())
        {
            manager.startGyroUpdates();
            manager.setGyroUpdateInterval(gMotion.gyroUpdateInterval);
        }
        if (manager.isDeviceMotionAvailable())
        {
            manager.startDeviceMotionUpdates();
            manager.setDeviceMotionUpdateInterval(gMotion.gyroUpdateInterval);
        }
    }
    // Only the call that made the manager subscribes the handler; repeated calls do not subscribe
    // it twice.
    if (!existed && manager.isAccelerometerAvailable())
    {
        const int frequency = GetAccelerometerFrequencySetting();
        // Zero or a negative setting leaves the accelerometer off and keeps the division below
        // from dividing by zero. A setting of 60 gives an interval of 1/60, about 0.0167 seconds.
        if (frequency > 0)
        {
            manager.startAccelerometerUpdatesToQueue(gMotion.queue, &HandleAccelerometerSample);
            manager.setAccelerometerUpdateInterval(1.0f / static_cast<float>(frequency));
        }
    }
}

void StopMotionSensors()
{
    // Updates are stopped before the manager is deleted, and the queue goes last because
    // accelerometer samples are delivered on it. Both pointers are reset, so a second call does
    // nothing and a later start counts as the first.
    if (gMotion.manager != nullptr)
    {
        gMotion.manager->stopGyroUpdates();
        gMotion.manager->stopDeviceMotionUpdates();
        gMotion.manager->stopAccelerometerUpdates();
        delete gMotion.manager;
        gMotion.manager = nullptr;
    }
    delete gMotion.queue;
    gMotion.queue = nullptr;
}

CMMotionManager* GetMotionManager()
{
    // Null before the first start and after a stop. The pointer stays owned here and must not be
    // kept across `StopMotionSensors`.
    return gMotion.manager;
}

void HandleAccelerometerSample(const CMAccelerometerData& data)
{
    float x = static_cast<float>(data.acceleration.x);
    float y = static_cast<float>(data.acceleration.y);
    ApplyOrientationRule(GetAppContentOrientation(), x, y);
    QueueAccelerometerSample(x, y, static_cast<float>(data.acceleration.z), data.timestamp);
}

void PollMotionSensors()
{
    // These defaults are what the engine receives when there is no manager or it has no data yet:
    // the setters below run on every poll, with or without a reading.
    CMRotationRate rate;
    CMRotationRate unbiased;
    CMAcceleration user;
    CMAcceleration gravity;
    CMQuaternion attitude;
    if (const CMMotionManager* manager = gMotion.manager)
    {
        if (const CMGyroData* gyro = manager->gyroData())
            rate = gyro->rotationRate;
        if (const CMDeviceMotion* motion = manager->deviceMotion())
        {
            attitude = motion->attitudeQuaternion;
            unbiased = motion->rotationRate;
            user = motion->userAcceleration;
            gravity = motion->gravity;
        }
    }
    // Read once, so all vectors and the attitude of one poll are turned into the same frame.
    const int orientation = GetAppContentOrientation();
    const auto hand = [orientation](void (*setter)(float, float, float), double x, double y, double z) {
        float fx = static_cast<float>(x);
        float fy = static_cast<float>(y);
        ApplyOrientationRule(orientation, fx, fy);
        setter(fx, fy, static_cast<float>(z));
    };
    hand(&SetGyroRotationRate, rate.x, rate.y, rate.z);
    hand(&SetGyroRotationRateUnbiased, unbiased.x, unbiased.y, unbiased.z);
    hand(&SetGyroUserAcceleration, user.x, user.y, user.z);
    hand(&SetGyroGravity, gravity.x, gravity.y, gravity.z);
    float q[4] = {static_cast<float>(attitude.x), static_cast<float>(attitude.y), static_cast<float>(attitude.z),
                  static_cast<float>(attitude.w)};
    ApplyAttitudeRule(orientation, q);
    SetGyroAttitude(q[0], q[1], q[2], q[3]);
}
