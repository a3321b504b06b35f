// The device's sensors and game controllers into the engine: accelerometer samples from the
// motion manager, gyroscope and device-motion values polled once per frame, the game-controller
// framework looked up at start, every vector turned into the frame of the interface shown (the
// rendering view's content orientation: 1 portrait, 2 upside down, 3 landscape right,
// 4 landscape left). On this machine no sensor is available and the GameController framework is
// absent unless controllers are declared, so polling hands the engine zero rates and the
// converted resting attitude. Main thread, except accelerometer samples, which arrive on the motion
// queue.
#pragma once

#include "platform/ios/CoreLocation.h"

struct CMAccelerometerData;
class CMMotionManager;
class GCController;

// `gyroEnabled` and the stylus switch off (process entry).
void ClearInputSwitches();
bool IsGyroEnabled();
// Once per process: the "GCController" class of the GameController framework, when the framework
// loads and the class answers `controllers`.
void InitJoysticks();
bool HasJoystickSupport();
// Controller axes and buttons to the engine (nothing without the framework): controller i is
// joystick i + 1; button 0 is its pause button, down for the one frame after a press (the first
// four controllers only).
void PollJoysticks();
// "joystick <n> button <k>" and "joystick button <k>" to `pressed`.
void ReportJoystickButton(int joystick, int button, bool pressed);
// A controller's paused handler: toggles its pause flag (first four controllers).
void HandleControllerPause(GCController& controller);
// Tests: the lookup may run again, the pause flags clear.
void ResetJoysticksForTesting();

// ---- Location and heading ----
struct LocationServiceState
{
    int locationStatus = 0; // 0 stopped, 2 running, 3 failed
    int headingStatus = 0;
    float desiredAccuracy = 1000.0f;
    float distanceFilter = 500.0f;
    struct
    {
        double timestamp;
        float latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy;
    } location{};
    struct
    {
        float magnetic, trueHeading, unused, x, y, z;
        double timestamp;
    } heading{};
};
LocationServiceState& GetLocationServiceState();
void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy);
void SetLastHeading(float magnetic, float trueHeading, float x, float y, float z, double timestamp);
// A heading in degrees in the interface's frame, in [0, 360).
float ApplyHeadingRule(int orientation, float heading);

// The Core Location delegate: locations and headings into the engine's stores.
class LocationServiceDelegate : public CLLocationManagerDelegate
{
public:
    void didUpdateLocations(CLLocationManager& manager, const std::vector<CLLocation>& locations) override;
    void didUpdateHeading(CLLocationManager& manager, const CLHeading& heading) override;
    bool shouldDisplayHeadingCalibration(CLLocationManager& manager) override;
    void didFailWithError(CLLocationManager& manager) override;
};

// The motion manager and its queue (once; the accelerometer at "accelerometerFrequency" Hz when
// that is above 0 and an accelerometer exists).
void StartMotionSensors();
void StopMotionSensors();
// Gyroscope and device-motion values to the engine, in the interface's frame.
void PollMotionSensors();
// One accelerometer sample to the engine, in the interface's frame.
void HandleAccelerometerSample(const CMAccelerometerData& data);
// The motion manager while it exists (tests).
CMMotionManager* GetMotionManager();

// The interface's frame for orientation `o`: 2 negates x and y, 3 gives (-y, x), 4 gives (y, -x);
// z never changes.
void ApplyOrientationRule(int orientation, float& x, float& y);
// The attitude quaternion (x, y, z, w) turned into the interface's frame (q times r).
void ApplyAttitudeRule(int orientation, float q[4]);
