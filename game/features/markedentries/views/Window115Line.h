// Window115Line: the line adapter of window 115's list. It holds the line's label and mark (set by
// the line's layout) and has window 115 (the window registered under 115 when it is a
// MarkedEntryWindow) show them for the line's entry (MarkedEntryWindow::SetRowId, then
// SetRowMark); while no such
// window is registered a fill leaves the line as it is. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class Window115Line final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::GameObject* mark = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window115Line>& builder);
};
