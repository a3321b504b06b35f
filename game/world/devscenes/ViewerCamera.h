// ViewerCamera: the mouse and keyboard camera of the developer viewer scene. A left-button drag
// (not started over the viewer panel's controls, the screen rectangle x 0..230, y 65..325 from the
// bottom left) spins the pivot about the vertical axis; the middle or right button lifts the main
// camera; the scroll axis and the up/down arrows dolly it along world z; the left/right arrows
// spin; 'r' puts the camera back where it started. Every motion is a velocity that decays by
// Lerp toward zero at Damping per second; the camera stays within y 0.3..1.65 and z -1.8..-0.6.
// Update reads the frame's input and the main camera; Advance is the same step over given input
// and a given camera transform. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
class Transform;
}
namespace System
{
class String;
}

// One frame's input as the viewer camera reads it.
struct ViewerInput
{
    NuvraEngine::Vector3 mouse{};
    bool leftPressed = false;
    bool leftReleased = false;
    bool middleHeld = false;
    bool rightHeld = false;
    bool leftArrow = false;
    bool rightArrow = false;
    bool upArrow = false;
    bool downArrow = false;
    bool resetPressed = false;
    float scroll = 0.0f;
};

class ViewerCamera final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr const char* kScrollAxis = "Mouse ScrollWheel";
    static constexpr float kMinY = 0.3f;
    static constexpr float kMaxY = 1.65f;
    static constexpr float kMinZ = -1.8f;
    static constexpr float kMaxZ = -0.6f;
    static constexpr float kArrowSpin = 15.0f;

    ViewerCamera() {}

    void Start();
    void Update();
    void SavePose();
    void ResetMouse();
    void ResetPose();
    // One frame over the input, moving camera (may be null) and turning Pivot.
    void Advance(const ViewerInput& input, float dt, NuvraEngine::Transform* camera);
    // The pose ResetPose restores, for a camera that is not the main one.
    void SavePoseOf(NuvraEngine::Transform* camera);
    void ResetPoseOf(NuvraEngine::Transform* camera);

    static void RegisterClass(Runtime::ClassBuilder<ViewerCamera>& builder);

    float SpinFactor = 3.0f;
    float SpinLimit = 50.0f;
    float LiftFactor = 0.1f;
    float LiftLimit = 2.0f;
    float ZoomFactor = 40.0f;
    float ZoomLimit = 30.0f;
    float Damping = 8.0f;
    NuvraEngine::Transform* Pivot = nullptr;
    NuvraEngine::Vector3 LastMouse{};
    NuvraEngine::Vector3 Spin{};
    NuvraEngine::Vector3 Move{};
    NuvraEngine::Vector3 Spare{};
    float Zoom = 0.0f;
    NuvraEngine::Vector3 StartPosition{};
    NuvraEngine::Vector3 StartAngles{};
    bool Dragging = false;
};

// Registers the developer scenes' classes (the viewer camera and shader panel, the small scene
// scripts) in the game's image.
void RegisterViewerClasses();
