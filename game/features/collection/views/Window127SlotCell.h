// Window127SlotCell: a line cell of window 127 that registers its line's object with the window:
// filling it hands the line and its record to CollectionWindow::RegisterSlot, which keeps the
// record's first object as the object of slot line modulo 3 unless that slot holds a live one.
// Nothing happens while window 127 is not registered. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

// The two objects of a slot line, set by the line's layout.
struct Window127SlotRecord
{
    NuvraEngine::GameObject* first = nullptr;
    NuvraEngine::GameObject* second = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window127SlotRecord>& builder);
};

class Window127SlotCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    Window127SlotRecord record{};

    static void RegisterClass(Runtime::ClassBuilder<Window127SlotCell>& builder);
};
