// The device's sensors and game controllers into the engine: accelerometer samples from the
// motion manager, gyroscope and device-motion values polled once per frame, the game-controller
// framework looked up at start, every vector turned into the frame of the interface shown (the
// rendering view's content orientation: 1 portrait, 2 upside down, 3 landscape right,
// 4 landscape left). On this machine no sensor is available and the GameController framework is
// absent, so polling hands the engine zero rates and the converted resting attitude, and joystick
// polling does nothing. Main thread, except accelerometer samples, which arrive on the motion
// queue.
#pragma once

struct CMAccelerometerData;
class CMMotionManager;

// `gyroEnabled` and the stylus switch off (process entry).
void ClearInputSwitches();
bool IsGyroEnabled();
// Once per process: the "GCController" class of the GameController framework, when the framework
// loads and the class answers `controllers`.
void InitJoysticks();
bool HasJoystickSupport();
// Controller axes and buttons to the engine (nothing without the framework).
void PollJoysticks();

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
