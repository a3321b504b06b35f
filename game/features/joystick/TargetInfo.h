// TargetInfo: what the scene's touch input shows on the joystick window (window 49), a value
// record kept by the scene target manager and read as a copy. Dirty is set whenever anything
// below changes (the window clears it once it has shown the record). Dragging and DragFlag are
// set while a drag is under way (the joystick's thumb and base are shown then); TargetShownFlag
// when a target was shown (the action button); Shown and ShownCopy whether a target is shown
// (the extra object and the label); Name is the label's text, Label the action button's icon
// name, taken when HasName is set; LabelColor the label's colour. Main thread.
// The joystick's face: the world's scene input fills it, the window shows it.
#pragma once

#include "engine/scripting/api/math/Color.h"

#include <cstdint>

namespace System
{
class String;
}

struct TargetInfo
{
    uint8_t Dirty = 0;
    uint8_t TargetFlagA = 0;
    uint8_t TargetFlagB = 0;
    uint8_t Dragging = 0;
    uint8_t DragFlag = 0;
    uint8_t TargetShownFlag = 0;
    uint8_t Shown = 0;
    uint8_t ShownCopy = 0;
    System::String* Name = nullptr;
    System::String* Label = nullptr;
    uint8_t HasName = 0;
    NuvraEngine::Color LabelColor{1.0f, 1.0f, 1.0f, 1.0f};
};
