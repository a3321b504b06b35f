// A camera of the headless host whose frames are the PNG files of a folder, in name order: the
// player's `-webcamFrames <folder>` and the tests install it in place of the device's cameras.
// Installing decodes every ".png" file of the folder (a file that does not decode is skipped with
// one warning) and makes the folder the one video capture device, "File Camera", facing the user.
// Each `DeliverFileCameraFrame` hands the next frame (after the last, the first again) to every
// running capture of that camera; the capture receives it on the main queue like a real camera's
// frame. No camera is opened. Main thread.
#pragma once

#include <cstddef>
#include <string>

// False, with nothing installed, when no file of the folder decoded.
bool InstallFileCamera(const std::string& folder);
// Removes the camera (captures made from it keep running but receive nothing).
void UninstallFileCamera();
// The number of running captures the next frame was handed to.
int DeliverFileCameraFrame();
size_t GetFileCameraFrameCount();
