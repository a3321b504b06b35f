// DragFollowPointer: the object follows the pointer while it is dragged, keeping the offset at
// which it was grabbed. OnPress keeps pointer - own world position; OnDrag puts the object at
// pointer - that offset. The handlers read the pointer (Input's mouse position, the first touch
// in pixels); the At forms take it as given. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"

class DragFollowPointer final : public NuvraEngine::MonoBehaviour
{
public:
    void OnPress();
    void OnDrag();
    void OnPressAt(NuvraEngine::Vector3 pointer);
    void OnDragAt(NuvraEngine::Vector3 pointer);

    NuvraEngine::Vector3 GrabOffset{};

    static void RegisterClass(Runtime::ClassBuilder<DragFollowPointer>& builder);
};
