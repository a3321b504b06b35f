// LevelRewardSlot: one reward slot of a level-reward row: its object, its item cell and its
// button (any may be null; what needs a missing part is skipped). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
}
} // namespace NuvraEngine
class ItemCellView;

struct LevelRewardSlot
{
    NuvraEngine::GameObject* root = nullptr;
    ItemCellView* icon = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardSlot>& builder)
    {
        builder.Field("root", &LevelRewardSlot::root, Runtime::kFieldPublic);
        builder.Field("icon", &LevelRewardSlot::icon, Runtime::kFieldPublic);
        builder.Field("button", &LevelRewardSlot::button, Runtime::kFieldPublic);
    }
};
