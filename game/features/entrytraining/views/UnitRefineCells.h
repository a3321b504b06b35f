// UnitRefineEntryItem (Window25Line): the line item of window 25's unit list. Its five widgets
// (set in the line's layout) are the cell the window fills for the line
// (UnitRefineWindow::FillEntryCell); it keeps the window its last fill found, and while no
// window 25 is registered a fill does nothing (the kept window cleared). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace Runtime
{
class Image;
}
namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

class UnitRefineWindow;

class UnitRefineEntryItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::UI::Image* frameImage = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* badgeImage = nullptr;
    UnitRefineWindow* window = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnitRefineEntryItem>& builder);
};

using Window25Line = UnitRefineEntryItem;

void RegisterUnitRefineCellClasses(Runtime::Image* game);
