// Window7LineCell: a line cell of window 7's list. It holds the line's cell record (its root
// first, then the texts, the action button and the icon, set by the line's layout) and has
// window 7 (the window registered under 7 when it is a TimedEntryWindow) fill it for the line
// (TimedEntryWindow::FillCell); while no such window is registered a fill leaves the line as it
// is. Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

class TimedEntryCell;

class Window7LineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    Window7LineCell();

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    TimedEntryCell* record;

    static void RegisterClass(Runtime::ClassBuilder<Window7LineCell>& builder);
};
