// The data of the message "OnAnimatorMoveBuiltin" (data kind 100006) that an Animator applying root
// motion sends to its game object: the world-space delta position of the step, the rotation the
// body should take, the gravity weight of the motion (1: let gravity act, 0: the animation moves
// the body vertically) and whether a receiver moved the body itself (false when sent). A rigid
// body or a character controller on the object sets `handled`; the Animator then leaves the
// transform alone.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"

struct AnimatorMoveData
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    bool handled;
};
