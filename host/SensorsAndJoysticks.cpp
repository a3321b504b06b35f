/*
 * Feeds controllers, location, heading and motion sensors into the engine's input, turned to match
 * the orientation of the app's content. Controllers and the gyro and device motion values are
 * polled, while location, heading, pause presses and accelerometer samples arrive through
 * callbacks. Callbacks leave their results in file-level state or in the accelerometer queue for
 * later reading. InitJoysticks has to run before PollJoysticks does anything, and
 * StartMotionSensors before PollMotionSensors has readings to pass on.
 */
#include "host/SensorsAndJoysticks.h"

#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/TouchInput.h"
#include "host/UI/NuvraView.h"
#include "host/PlatformServices.h"
#include "platform/ios/CoreLocation.h"
#include "platform/ios/CoreMotion.h"
#include "platform/ios/GameController.h"
#include "platform/ios/NSBundle.h"

#include <cmath>
#include <cstdio>

namespace
{
// The manager and queue live until `StopMotionSensors` (never freed at exit otherwise: the
// engine's allocator is gone by then).
struct MotionState
{
    // Also marks whether the sensors were started: StartMotionSensors sets up the accelerometer
    // only when it has just created this.
    CMMotionManager* manager = nullptr;
    NSOperationQueue* queue = nullptr;
    // Looked at when StartMotionSensors runs; clearing it does not stop updates already under way.
    bool gyroEnabled = false;
    float gyroUpdateInterval = 0.0f;
};
MotionState gMotion;

// The controller class is looked up once; it is kept only when found.
bool gJoysticksLooked = false;
bool gControllerClassFound = false;
// Indexed by position in the controller list. HandleControllerPause flips a flag and PollJoysticks
// reports and clears it.
bool gControllerPauseFlags[4] = {false, false, false, false};

LocationServiceState gLocationState;

// Each button is set under two key names, one for this joystick and one shared by all joysticks:
// joystick 2, button 14 sets "joystick 2 button 14" and "joystick button 14".
void ReportButton(int joystick, int button, bool pressed)
{
    char name[64];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    SetJoystickButton(KeyCodeFromName(name), pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", button);
    SetJoystickButton(KeyCodeFromName(name), pressed);
}

// With withAxis the button also drives the axis of the same number, as full on or off: a pressure
// of 0.2 gives 1.0.
void ReportPadButton(int joystick, int button, const GCControllerButtonInput& element, bool withAxis)
{
    ReportJoystickButton(joystick, button, element.pressed);
    if (withAxis)
        SetJoystickAxis(joystick, button, element.value != 0 ? 1.0f : 0.0f);
}

// The numbers are the layout that scripts see, so changing one changes every game's bindings. They
// start at 4 because each also names an axis, and axes 0 to 3 belong to the thumbsticks.
void ReportGamepadButtons(int n, const GCGamepad& pad, bool withAxis)
{
    ReportPadButton(n, 4, pad.dpad.up, withAxis);
    ReportPadButton(n, 5, pad.dpad.right, withAxis);
    ReportPadButton(n, 6, pad.dpad.down, withAxis);
    ReportPadButton(n, 7, pad.dpad.left, withAxis);
    ReportPadButton(n, 14, pad.buttonA, withAxis);
    ReportPadButton(n, 13, pad.buttonB, withAxis);
    ReportPadButton(n, 12, pad.buttonY, withAxis);
    ReportPadButton(n, 15, pad.buttonX, withAxis);
    ReportPadButton(n, 8, pad.leftShoulder, withAxis);
    ReportPadButton(n, 9, pad.rightShoulder, withAxis);
}
} // namespace

void ReportJoystickButton(int joystick, int button, bool pressed)
{
    ReportButton(joystick, button, pressed);
}

// The controller is found by identity, since the callback brings no index. One past the fourth
// place, or no longer listed, is ignored.
void HandleControllerPause(GCController& controller)
{
    const auto& controllers = GCController::controllers();
    for (size_t i = 0; i < controllers.size() && i < 4; ++i)
    {
        if (controllers[i].get() == &controller)
            gControllerPauseFlags[i] = !gControllerPauseFlags[i];
    }
}

// Turns a compass heading by the content's rotation. The added 360 keeps the sum positive for
// headings from 0 up, because fmod keeps the sign of its input: heading 30 in orientation 3 gives
// 30 + 360 - 270 = 120, and in orientation 4 gives 300.
float ApplyHeadingRule(int orientation, float heading)
{
    float offset = 0.0f;
    switch (orientation)
    {
    case 2: offset = -180.0f; break;
    case 3: offset = -270.0f; break;
    case 4: offset = -90.0f; break;
    default: break;
    }
    return std::fmod(heading + 360.0f + offset, 360.0f);
}

void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy)
{
    gLocationState.location = {timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void SetLastHeading(float magnetic, float trueHeading, float x, float y, float z, double timestamp)
{
    gLocationState.heading = {magnetic, trueHeading, 0.0f, x, y, z, timestamp};
}

LocationServiceState& GetLocationServiceState()
{
    return gLocationState;
}

void LocationServiceDelegate::didUpdateLocations(CLLocationManager&, const std::vector<CLLocation>& locations)
{
    // An empty update leaves both the status and the last location as they were.
    if (locations.empty())
        return;
    // Core Location orders a batch from oldest to newest, so the last entry is the current one.
    const CLLocation& last = locations.back();
    gLocationState.locationStatus = 2;
    SetLastLocation(last.timestamp, static_cast<float>(last.latitude), static_cast<float>(last.longitude),
                    static_cast<float>(last.altitude), static_cast<float>(last.horizontalAccuracy),
                    static_cast<float>(last.verticalAccuracy));
}

// The angles and the raw field vector are turned by the same content orientation, so they stay
// consistent with each other; z is unaffected by a turn within the screen plane.
void LocationServiceDelegate::didUpdateHeading(CLLocationManager&, const CLHeading& heading)
{
    gLocationState.headingStatus = 2;
    const int orientation = GetAppContentOrientation();
    float x = static_cast<float>(heading.x);
    float y = static_cast<float>(heading.y);
    ApplyOrientationRule(orientation, x, y);
    SetLastHeading(ApplyHeadingRule(orientation, static_cast<float>(heading.magneticHeading)),
                   ApplyHeadingRule(orientation, static_cast<float>(heading.trueHeading)), x, y,
                   static_cast<float>(heading.z), heading.timestamp);
}

bool LocationServiceDelegate::shouldDisplayHeadingCalibration(CLLocationManager&)
{
    return false;
}

// The last location and heading stay readable after a failure. A later update sets its own status
// back to 2.
void LocationServiceDelegate::didFailWithError(CLLocationManager&)
{
    gLocationState.locationStatus = 3;
    gLocationState.headingStatus = 3;
}

// Rotates a vector within the screen plane in quarter turns. For (1, 2), orientation 2 gives (-1,
// -2), 3 gives (-2, 1) and 4 gives (2, -1); other values leave it unchanged.
void ApplyOrientationRule(int orientation, float& x, float& y)
{
    // Both inputs are copied first, since writing x would otherwise spoil the value y needs.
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
    default: break;
    }
}

// Multiplies the attitude, stored as x, y, z, w, by a fixed turn r about the z axis, with r on the
// right. Quaternion products depend on order, so swapping the factors would turn about a different
// frame. The identity (0, 0, 0, 1) in orientation 3 comes out as r itself, (0, 0, 0.7071,
// -0.7071).
void ApplyAttitudeRule(int orientation, float q[4])
{
    float r[4];
    switch (orientation)
    {
    case 2: r[0] = 0, r[1] = 0, r[2] = 1, r[3] = 0; break;
    case 3: r[0] = 0, r[1] = 0, r[2] = 0.7071068f, r[3] = -0.7071068f; break;
    case 4: r[0] = 0, r[1] = 0, r[2] = -0.7071068f, r[3] = -0.7071068f; break;
    default: return;
    }
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    q[0] = r[3] * x + r[0] * w + r[2] * y - r[1] * z;
    q[1] = r[3] * y + r[1] * w + r[0] * z - r[2] * x;
    q[2] = r[3] * z + r[2] * w + r[1] * x - r[0] * y;
    q[3] = r[3] * w - r[0] * x - r[1] * y - r[2] * z;
}

void ClearInputSwitches()
{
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
    // Set before the outcome is known, so a device without the framework is not searched again on
    // later calls.
    gJoysticksLooked = true;
    const std::shared_ptr<NSBundle> framework =
        NSBundle::bundleWithPath("/System/Library/Frameworks/GameController.framework");
    // Loading comes before the availability question, because the framework's classes exist only
    // once it is loaded.
    if (framework != nullptr)
        framework->load();
    // The class answers `controllers` only where the framework exists.
    gControllerClassFound = GCController::isAvailable();
}

bool HasJoystickSupport()
{
    return gControllerClassFound;
}

// Reports the state of each connected controller; joystick numbers start at 1, so list index 0 is
// joystick 1.
void PollJoysticks()
{
    if (!gControllerClassFound)
        return;
    for (size_t i = 0; i < GCController::controllers().size(); ++i)
    {
        GCController& controller = *GCController::controllers()[i];
        const int n = static_cast<int>(i) + 1;
        // Installed at the first poll that sees the controller; a handler already set is kept.
        if (!controller.controllerPausedHandler)
            controller.controllerPausedHandler = &HandleControllerPause;
        if (const GCExtendedGamepad* pad = controller.extendedGamepad())
        {
            SetJoystickAxis(n, 0, pad->leftThumbstick.xAxis.value);
            // The vertical axis is negated, so a stick pushed up by 0.5 reports -0.5.
            SetJoystickAxis(n, 1, -pad->leftThumbstick.yAxis.value);
            SetJoystickAxis(n, 2, pad->rightThumbstick.xAxis.value);
            SetJoystickAxis(n, 3, -pad->rightThumbstick.yAxis.value);
            ReportGamepadButtons(n, *pad, true);
            ReportPadButton(n, 10, pad->leftTrigger, true);
            ReportPadButton(n, 11, pad->rightTrigger, true);
        }
        else
        {
            // Without the extended profile the directional pad stands in for the left stick on
            // axes 0 and 1; axes 2 and 3 and trigger buttons 10 and 11 are not reported.
            const GCGamepad& basic = *controller.gamepad();
            SetJoystickAxis(n, 0, basic.dpad.xAxis.value);
            SetJoystickAxis(n, 1, -basic.dpad.yAxis.value);
            ReportGamepadButtons(n, basic, true);
        }
        // Controllers after the fourth have no pause flag.
        const bool paused = i < 4 && gControllerPauseFlags[i];
        // Pause is button 0 and goes without an axis, since axis 0 is the left stick.
        ReportJoystickButton(n, 0, paused);
        // Clearing after the report makes a pause last one poll: button 0 is down in this one and
        // up in the next.
        if (i < 4)
            gControllerPauseFlags[i] = false;
    }
}

void ResetJoysticksForTesting()
{
    gJoysticksLooked = false;
    gControllerClassFound = false;
    for (bool& flag : gControllerPauseFlags)
        flag = false;
}

// May be called again while running, which is how a gyro enabled later gets started: its updates
// are requested on each call, and the existing manager and queue are reused.
void StartMotionSensors()
{
    if (gMotion.queue == nullptr)
        gMotion.queue = new NSOperationQueue();
    const bool existed = gMotion.manager != nullptr;
    if (!existed)
        gMotion.manager = new CMMotionManager();
    CMMotionManager& manager = *gMotion.manager;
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
    // Tied to a new manager so a repeated call does not start the samples twice. A changed
    // frequency therefore takes effect after StopMotionSensors and a new start.
    if (!existed && manager.isAccelerometerAvailable())
    {
        const int frequency = GetAccelerometerFrequencySetting();
        // Zero or less means no accelerometer, and it also keeps the division below from zero; 50
        // gives an interval of 0.02 seconds.
        if (frequency > 0)
        {
            manager.startAccelerometerUpdatesToQueue(gMotion.queue, &HandleAccelerometerSample);
            manager.setAccelerometerUpdateInterval(1.0f / static_cast<float>(frequency));
        }
    }
}

// Updates are stopped and the manager deleted before the queue they are delivered to. The gyro
// switch and interval are kept, so the next start restores them; a second call finds null pointers
// and does nothing.
void StopMotionSensors()
{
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
    return gMotion.manager;
}

void HandleAccelerometerSample(const CMAccelerometerData& data)
{
    float x = static_cast<float>(data.acceleration.x);
    float y = static_cast<float>(data.acceleration.y);
    // On the motion queue's thread: the orientation is read from the atomic copy.
    ApplyOrientationRule(NuvraView::sharedContentOrientation(), x, y);
    // Queued with its timestamp rather than set directly, since this does not run on the thread
    // that polls the other sensors.
    QueueAccelerometerSample(x, y, static_cast<float>(data.acceleration.z), data.timestamp);
}

// The setters are called on every poll, even with no manager or no reading yet; the values then
// are those the structures are constructed with.
void PollMotionSensors()
{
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
            // Device motion supplies a rotation rate with the gyro's bias removed, so it is
            // reported apart from the raw rate above.
            unbiased = motion->rotationRate;
            user = motion->userAcceleration;
            gravity = motion->gravity;
        }
    }
    // Read once, so all vectors and the attitude of one poll use the same orientation even if it
    // changes meanwhile.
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
