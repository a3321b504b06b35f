// MarkedEntryWindow: window 115, MarkedEntryMgr's entries in a recycling list under the title
// (text 210067). Set up, the list starts empty and the title is written; from then on each new
// entry list of the manager sets the list's line count to its entries (while the window is
// loaded), one line an entry. The list's rows call SetRowMark and SetRowId for each row they
// fill: the row's label shows the entry's id (empty past the entries), its mark is shown exactly
// when the entry's first value
// is not 0, and the first call starts the once-a-second call of RemainingText (the time left from
// the server's clock to the period's end; nothing shows it). The prefab's parts are found by name
// when the window is set up ("List", "Title"). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class LoopScrollList;
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class MarkedEntryWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 115;
    static constexpr uint32_t kTitleText = 210067;
    static constexpr const char* kListName = "List";
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kRepeatingMethod = "RemainingText";

    MarkedEntryWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override {}

    void ShowTitle();
    void SetRowMark(int32_t index, NuvraEngine::GameObject* mark);
    void SetRowId(int32_t index, NuvraEngine::UI::Text* label);
    // One line per entry of the manager, the shown lines filled again.
    void ListEntries();
    System::String* RemainingText();
    void SetEndDate(System::DateTime value) { endDate = value; }
    LoopScrollList* GetList() const { return list; }

    static void RegisterClass(Runtime::ClassBuilder<MarkedEntryWindow>& builder);

private:
    static void OnEntriesChanged();

    LoopScrollList* list = nullptr;
    System::DateTime endDate{};
    NuvraEngine::UI::Text* titleText = nullptr;
};

// Registers the window, its manager and the entry; later calls do nothing.
void RegisterMarkedEntryClasses();
