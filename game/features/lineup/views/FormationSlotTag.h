// FormationSlotTag: the component on each of window 13's nine cell collider objects naming its
// cell (0..8), read by the window's touch handling. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

class FormationSlotTag final : public NuvraEngine::MonoBehaviour
{
public:
    FormationSlotTag() {}

    int32_t slot = 0;

    static void RegisterClass(Runtime::ClassBuilder<FormationSlotTag>& builder);
};
