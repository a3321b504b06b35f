// The engine-side platform services: device facts in the engine's words, MD5, the capture
// permission, the input hand-over of joystick values, and the internal calls this single-display
// host answers itself (displays, the advertisement service). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// "<system name> <system version>" ("iPhone OS 9.1").
std::string GetOperatingSystemText();
// The processor architecture's name, "UNKNOWN" when there is none.
std::string GetProcessorTypeName();
// Physical memory in megabytes (asked once, then cached); 0 when it cannot be read.
int GetSystemMemorySizeMB();
// MD5 of the bytes into `digest` (16 bytes); true.
bool ComputeMD5(const void* data, size_t length, uint8_t digest[16]);
// The media-capture permission (`GetMediaCapturePermission`) is in MediaCapturePermission.h.

// ---- Joystick hand-over ----
// The engine key code of a name such as "joystick 1 button 0"; 0 when unknown.
int KeyCodeFromName(const char* name);
void SetJoystickButton(int keyCode, bool pressed);
void SetJoystickAxis(int joystick, int axis, float value);

// Registers the display and advertisement internal calls of this host.
void RegisterPlatformServiceInternalCalls();
