// MapMarkerListItem: a line of the map window's marker list (window 41's area view). A fill shows
// the marker of the line (MapWindow::GetMarkerAt on window 41): its sprite and colour in the
// line's image, its display name in the line's text, and keeps the marker's id, target type and
// map position; a line without a marker (or without the window) keeps what it had. The line's
// button holds Click once (removed, then added again); a click hands the kept marker to the
// window (MapWindow::OnMarkerListClick), nothing before the first marker. The prefab sets the
// image, the text and the button. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

class MapMarkerListItem final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    MapMarkerListItem() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void Click();

    uint16_t GetMarkerId() const { return markerId; }
    uint8_t GetTargetType() const { return targetType; }
    NuvraEngine::Vector2 GetMarkerPosition() const { return position; }

    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<MapMarkerListItem>& builder);

private:
    bool filled = false;
    uint16_t markerId = 0;
    uint8_t targetType = 0;
    NuvraEngine::Vector2 position{0.0f, 0.0f};
};
