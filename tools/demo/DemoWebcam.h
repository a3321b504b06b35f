// The demo's camera screen: when the device has a camera (the player's -webcamFrames), script code
// at scene start (`StartDemoWebcam`) puts a thin panel, "Webcam Screen", in front of the main camera
// at (0, 2.3, -3) (1.2 x 1.2, facing it; the falling cube's mesh and a copy of its material) and
// shows a playing `WebCamTexture` of the first camera on it as its "_MainTex". Without a camera
// the scene is left as it is.
#pragma once

#include <string>

bool StartDemoWebcam(std::string& error);
