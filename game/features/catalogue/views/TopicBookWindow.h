// TopicBookWindow: window 57, the book of topics over CatalogMgr: the recycling list of its lines
// (group lines that open to show their entry lines) and the selected entry's title and body.
// Shown without arguments (or with any array but one of exactly two), every group is listed
// closed and nothing is selected; shown with [group row, entry] the manager opens that group and
// selects the entry once the list stands still. Hiding clears the selection. The list's rows
// (TopicBookRow) fill themselves from the manager's lines and pass their taps to the line's
// click. The window installs itself as the manager's window 57 while it is loaded. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "game/features/boards/views/BoardMenuRow.h"
#include "game/features/catalogue/CatalogMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;

namespace NuvraEngine::UI
{
class Button;
class Text;
} // namespace NuvraEngine::UI

// One pooled row of the list (BoardMenuRow) over the manager's lines.
class TopicBookRow final : public BoardMenuRow
{
public:
    BoardMenuItem GetMenuItem(int32_t line) const override;

    static void RegisterClass(Runtime::ClassBuilder<TopicBookRow>& builder);
};

class TopicBookWindow final : public WindowBase, public CatalogListView
{
public:
    static constexpr int32_t kWindowId = 57;
    static constexpr const char* kPrefabName = "Wi057TopicBook";

    TopicBookWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnDestroy();
    void OnClose();

    LoopScrollList* GetList() const { return list; }

    // What CatalogMgr drives.
    bool IsBusy() override;
    void SetLineCount(int32_t count) override;
    void ScrollToLine(int32_t line) override;
    void InsertAfter(System::Object* lineView, int32_t count) override;
    void RemoveAfter(System::Object* lineView, int32_t count) override;
    void RefreshItems() override;
    void RefreshList() override;
    void RefreshDetail() override;
    int32_t GetViewCount() override;
    System::Object* GetView(int32_t index) override;
    bool IsViewActive(int32_t index) override;
    int32_t GetViewDataIndex(int32_t index) override;

    static void RegisterClass(Runtime::ClassBuilder<TopicBookWindow>& builder);

    LoopScrollList* list = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* body = nullptr;

private:
    void Rebuild();
};

// Registers the window's classes; later calls do nothing.
void RegisterTopicBookWindowClasses();
