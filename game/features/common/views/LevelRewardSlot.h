// LevelRewardSlot: one reward slot of a level-reward row: its object, its item cell (a display
// over the cell's widgets, stored with the row so that a cloned row fills its own cell) and its
// button (any may be null; what needs a missing part is skipped). A plain value.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/runtime/ClassBuilder.h"

class ItemDisplay;

struct LevelRewardSlot
{
    NuvraEngine::GameObject* root = nullptr;
    ItemDisplay* icon = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardSlot>& builder)
    {
        builder.Field("root", &LevelRewardSlot::root, Runtime::kFieldPublic);
        builder.Field("icon", &LevelRewardSlot::icon, Runtime::kFieldPublic);
        builder.Field("button", &LevelRewardSlot::button, Runtime::kFieldPublic);
    }
};
