// BoardMenuRow: one pooled row of a recycling list of menu lines (BoardMenuItem): its label (the
// child "Label"), its mark (the child "Mark") and the Button on its own object, found at its first
// fill (a missing part stays null). A fill shows the line's label, and the mark exactly when the
// line is a selected entry line (an entry or board line of state 1; a group line's state tells
// open, not selected); a tap hands the line to its click with the row as the line's view. The lines come from the list's manager through GetMenuItem, which each list's row
// class answers (the base: a zeroed line). BoardMenuList is the recycling list's side of a
// BoardListView whose rows are such rows (each call does nothing without the list). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/boards/BoardMenuItem.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Text;
} // namespace NuvraEngine::UI

class LoopScrollList;

class BoardMenuRow : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kLabelName = "Label";
    static constexpr const char* kMarkName = "Mark";

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void OnClick();
    int32_t GetLine() const { return line; }
    virtual BoardMenuItem GetMenuItem(int32_t line) const;

    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::GameObject* mark = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<BoardMenuRow>& builder);

private:
    void Gather();

    int32_t line = -1;
    bool gathered = false;
};

struct BoardMenuList
{
    static bool IsBusy(LoopScrollList* list);
    static void SetLineCount(LoopScrollList* list, int32_t count);
    static void ScrollToLine(LoopScrollList* list, int32_t line);
    // After the row that is the line view (nothing for another view).
    static void InsertAfter(LoopScrollList* list, System::Object* lineView, int32_t count);
    static void RemoveAfter(LoopScrollList* list, System::Object* lineView, int32_t count);
    static void RefreshItems(LoopScrollList* list);
};

// Registers the row's class in the game's assembly; later calls do nothing.
void RegisterBoardMenuRowClass();
