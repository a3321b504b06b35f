// The engine's touch table and sensor stores on this platform. The rendering view hands every
// touch event to `ProcessTouches`; once per frame `AdvanceTouches` settles the phases (a touch
// that began and ended between two frames is seen as began, then ended), exports the table that
// scripts read, and drives the emulated mouse (mouse-button keys 323-325, position and delta of
// the input manager). The iOS layer's motion code writes accelerometer samples and gyroscope
// values into the stores here. Touch phases: 0 began, 1 moved, 2 stationary, 3 ended,
// 4 cancelled. Main thread only, except the accelerometer samples, which take the input mutex.
#pragma once

#include "platform/ios/UITouch.h"

#include <cstdint>

// The record scripts receive for one touch (17 little-endian 32-bit fields).
struct TouchRecord
{
    int32_t fingerId;
    float position[2];      // screen pixels, origin at the bottom left
    float rawPosition[2];   // points in the reference view, origin at the top left
    float positionDelta[2]; // this frame's movement in screen pixels
    float timeDelta;        // seconds since the touch's previous event
    int32_t tapCount;
    int32_t phase;
    int32_t type;
    float force;
    float maximumForce;
    float radius;
    float radiusTolerance;
    float altitudeAngle;
    float azimuthAngle;
};
static_assert(sizeof(TouchRecord) == 68, "seventeen 4-byte fields");

constexpr int kMaxTouchSlots = 128;

void ProcessTouches(const UITouchSet& changedTouches, const UITouchSet& allTouches);
// The rendering view's four touch methods: the changed touches and the event's touches.
void TouchesBegan(const UITouchSet& touches, const UIEvent& event);
void TouchesMoved(const UITouchSet& touches, const UIEvent& event);
void TouchesEnded(const UITouchSet& touches, const UIEvent& event);
void TouchesCancelled(const UITouchSet& touches, const UIEvent& event);
void AdvanceTouches();
// Touch-frame number 1, the table reset, the acceleration samples dropped (graphics start).
void InitTouchInput();
void ResetTouchTable();
// The table and the samples reset, device-orientation notifications ended (engine clean-up).
void ResetAllInput();
// Mode 1: the view's touches are taken in the rendering view's coordinates; mode 0: the view's
// touches never reach the engine; other modes: neither.
void SetViewTouchProcessing(const std::shared_ptr<UIView>& view, int mode);
void ClearViewTouchProcessing(const std::shared_ptr<UIView>& view);
// The mode a view is registered with: 1, 0, or -1 when it is in neither set.
int GetViewTouchProcessing(const UIView* view);
// The exported table.
uint32_t GetTouchCount();
// False (nothing copied) when `index` is at or beyond the exported count.
bool GetTouch(uint32_t index, TouchRecord& destination);
bool IsMousePresent();
// A point of `view` (points, top-left origin) in screen pixels (bottom-left origin).
void ViewPointToScreen(const UIView& view, float x, float y, float& screenX, float& screenY);
// The touch-frame number (tests).
uint32_t GetTouchFrame();

// The stylus switch of touch processing (off from the start of the process).
void SetStylusTouchEnabled(bool enabled);
bool IsStylusTouchEnabled();

// ---- Sensor stores ----
struct AccelerationSample
{
    float x, y, z;
    float timeDelta; // seconds since the previous sample; 0 for the first ever
};
constexpr int kMaxAccelerationSamples = 120;
// Any thread (input mutex): a sample of the current touch frame; the first of a new frame starts
// a new list; at most `kMaxAccelerationSamples` are kept per frame.
void AddAccelerationSample(float x, float y, float z, double timestamp);
void ClearAccelerationSamples();

struct MotionValues
{
    float rotationRate[3];
    float rotationRateUnbiased[3];
    float gravity[3];
    float userAcceleration[3];
    float attitude[4]; // x, y, z, w
};
// The engine-side setters the iOS layer's motion code calls.
void QueueAccelerometerSample(float x, float y, float z, double timestamp);
void SetGyroRotationRate(float x, float y, float z);
void SetGyroRotationRateUnbiased(float x, float y, float z);
void SetGyroUserAcceleration(float x, float y, float z);
void SetGyroGravity(float x, float y, float z);
void SetGyroAttitude(float x, float y, float z, float w);

// Read-back of the stores (nothing in the engine reads them; tests do).
MotionValues GetMotionValues();
int GetAccelerationSampleCount();
AccelerationSample GetAccelerationSample(int index);
void GetLastAcceleration(float& x, float& y, float& z);
