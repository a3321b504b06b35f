// DragRotateTarget: turns the scene object named kTargetName as the pointer moves. OnPress finds
// the object (a press that finds none keeps the old press values) and keeps its world Euler
// angles and the pointer; OnDrag sets the angles to the press angles minus (dy, dx, dz) of the
// pointer's movement since the press: moving up or right lowers the x or y angle. A drag without
// a target raises NullReferenceException. The handlers read the pointer (Input's mouse
// position); the At forms take it as given. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
class GameObject;
}

class DragRotateTarget final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr char kTargetName[] = "RotateTarget";

    void OnPress();
    void OnDrag();
    void OnPressAt(NuvraEngine::Vector3 pointer);
    void OnDragAt(NuvraEngine::Vector3 pointer);

    NuvraEngine::GameObject* TargetObject = nullptr;
    NuvraEngine::Vector3 PressPointer{};
    NuvraEngine::Vector3 PressAngles{};

    static void RegisterClass(Runtime::ClassBuilder<DragRotateTarget>& builder);
};
