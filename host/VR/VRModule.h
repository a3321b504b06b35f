// The VR module: chooses the device kind from the player settings, the command line and the
// preference "Screenmanager Stereo 3D", creates the device when the graphics device is created,
// switches it on request between frames, and hooks it into the player loop, scene loading and the
// engine's start and shutdown. The
// device lives in the engine's one VR slot (`SetIVRDevice`). Main thread.
#pragma once

#include <memory>

class VRDevice;

// 0 with "runUnitTests" on the command line; else "oculus" with VR support or "none", "stereo"
// when stereoscopic 3D is on and the preference (default 1) is not 0; the kind of that name.
int ChooseVRDeviceKind();
// Destroys the current device, then installs one of the kind (kinds other than 1 and 2 get the
// null device, silently); a device that fails to initialise is replaced by the null device.
void CreateVRDevice(int kind);
// Clears the module's player-loop hooks, has the graphics device (when there is one) re-apply its
// render targets, then destroys the device and empties the slot.
void DestroyVRDevice();
VRDevice* GetVRDevice();
// Makes the device the current one in the slot as it is: no initialisation, log line or hooks
// (`CreateVRDevice` destroys the current device first and adds those).
void InstallVRDevice(std::unique_ptr<VRDevice> device);
// The player's pause state changed: the current device, when there is one, is told.
void VRPlayerPauseChanged(bool paused);
// Refused with its message without VR support; a kind above 4, or the current kind without force,
// is ignored; else the switch is pending.
void RequestVRDeviceSwitch(int kind, bool force);
bool IsVRDeviceSwitchPending();
// The pending switch, unless the player is paused or the graphics device is the null device.
void PerformPendingVRSwitch();
// A scene finished loading with the operation's load mode.
void VRSceneLoaded(int loadMode);
// Installs the engine's render services for the split device, then registers the module's hooks:
// the per-frame switch, the device of the chosen kind made just before the graphics device,
// `OnGraphicsReady` after the engine's graphics start and after each graphics-device
// recreation, `OnGraphicsShutdown` at engine shutdown and before each graphics-device teardown,
// the device destroyed at engine clean-up, and the scene-load hook (before a scene's objects
// wake). Installing again changes nothing.
void InstallVRModule();
