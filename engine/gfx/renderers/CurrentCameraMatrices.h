// The render manager's current camera as the renderers that face it read it (line strips): its
// world-to-camera and camera-to-world matrices. The render manager installs the source while it
// exists (the cameras sit above the renderers); without one, or without a current camera, there
// is none. Main thread only.
#pragma once

class Matrix4x4f;

using CurrentCameraMatricesSource = bool (*)(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld);

void SetCurrentCameraMatricesSource(CurrentCameraMatricesSource source);
// False (and the matrices unchanged) while there is no current camera.
bool GetCurrentCameraMatrices(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld);
