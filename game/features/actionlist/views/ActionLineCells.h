// The line cells of the action list manager's two action lists (ActionLineCell over GetAction,
// ActionLineCellB over GetActionB; the same behaviour). A line whose entry has caption text 0 (a
// line past the list among them) stays as it was and binds nothing. Otherwise the caption shows
// the caption text, the icon the UI asset named by the entry, and the button's one listener (the
// earlier ones removed) runs the entry's action (nothing for an entry without one). A missing
// widget is skipped. Main thread.
// Block 1 of the game's features.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI
struct ActionEntry;

// The widgets of an action line.
struct ActionLineWidgets
{
    NuvraEngine::UI::Text* caption;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Button* button;

    void Show(const ActionEntry& entry) const;

    static void RegisterClass(Runtime::ClassBuilder<ActionLineWidgets>& builder);
};

class ActionLineCell final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    ActionLineWidgets widgets{};

    static void RegisterClass(Runtime::ClassBuilder<ActionLineCell>& builder);
};

class ActionLineCellB final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    ActionLineWidgets widgets{};

    static void RegisterClass(Runtime::ClassBuilder<ActionLineCellB>& builder);
};

// Registers the cells (after the manager and the recycling list); later calls do nothing.
void RegisterActionLineCellClasses();
