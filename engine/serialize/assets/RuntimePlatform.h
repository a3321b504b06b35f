// Fixed answers about the platform this player runs as. Any thread.
#pragma once

// The platform identifier of this player: 8.
int GetRuntimePlatform();
// The device supports the accelerometer and the location service: both true.
bool SupportsAccelerometer();
bool SupportsLocationService();
