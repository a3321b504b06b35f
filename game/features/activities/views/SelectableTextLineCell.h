// SelectableTextLineCell: a text line of window 88's selection lists. It holds the line's button
// (its image tinted) and text, set by the line's layout, and has SelectionListMgr fill them for
// the line (SelectionListMgr::FillTextLine). Main thread.
// Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/features/activities/SelectionListMgr.h"

#include <cstdint>

class SelectableTextLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    SelectableTextLineRecord record{};

    static void RegisterClass(Runtime::ClassBuilder<SelectableTextLineCell>& builder);
};
