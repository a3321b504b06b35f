// PickListWindow: window 116, a two-column recycling list from which the player picks one of
// ChoiceListMgr's rows: mode 0 the game servers (title text 20295, the mode-0 marker shown), mode
// 1 the scene's lines (text 21647, the mode-1 marker); other modes an empty title and neither
// marker. Shown plainly it lists mode 0; shown with one argument, that mode; with another number
// of arguments it hides itself (with more than one the list is still refreshed, hidden). The rows
// (PickListLine, two entries a line) fill themselves from the manager, whose pick hides the
// window. The first close button hides the window and, in mode 0, has the login window refresh;
// the second only hides it. The prefab's
// parts are found by name when the window is set up ("Title", "ServerMark", "LineMark", "List").
// Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class LoopScrollList;
namespace NuvraEngine
{
class Component;
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

// One entry of a pick list line: its root (hidden past the rows), the row's name and its two
// labels with their markers (the probe's answer, the server's state or the line's flag).
struct PickListEntryView
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* name;
    NuvraEngine::GameObject* probeMarker;
    NuvraEngine::UI::Text* probeLabel;
    NuvraEngine::GameObject* stateMarker;
    NuvraEngine::UI::Text* stateLabel;

    bool Equals(const PickListEntryView& other) const
    {
        return root == other.root && name == other.name && probeMarker == other.probeMarker && probeLabel == other.probeLabel &&
               stateMarker == other.stateMarker && stateLabel == other.stateLabel;
    }
    static void RegisterClass(Runtime::ClassBuilder<PickListEntryView>& builder);
};

// A line of window 116's list: its entries (stored with the prefab, two a line) show ChoiceListMgr's
// rows line x n + i: the row's name (GetName), its probe and state labels (FillProbeLabel,
// FillStateLabel); an entry past the rows is hidden. A tap on entry `slot` (bound in the prefab)
// picks that row (ChoiceListMgr::Select with its id); a tap past the rows does nothing.
class PickListLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void OnClick(int32_t slot);

    void SetEntries(System::ArrayOf<PickListEntryView>* views) { entries = views; }
    System::ArrayOf<PickListEntryView>* GetEntries() const { return entries; }
    int32_t GetLine() const { return line; }

    static void RegisterClass(Runtime::ClassBuilder<PickListLine>& builder);

private:
    System::ArrayOf<PickListEntryView>* entries = nullptr;
    int32_t line = 0;
};

class PickListWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 116;
    static constexpr uint32_t kServerTitleText = 20295;
    static constexpr uint32_t kLineTitleText = 21647;
    static constexpr int32_t kItemsPerLine = 2;
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kServerMarkName = "ServerMark";
    static constexpr const char* kLineMarkName = "LineMark";
    static constexpr const char* kListName = "List";

    PickListWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void ShowTitle();
    void RefreshList();
    void OnCloseButton();
    void OnSecondCloseButton();

    NuvraEngine::UI::Text* GetTitle() const { return title; }
    LoopScrollList* GetList() const { return list; }

    static void RegisterClass(Runtime::ClassBuilder<PickListWindow>& builder);

private:
    void HideSelf();

    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::Component* serverMark = nullptr;
    NuvraEngine::Component* lineMark = nullptr;
    LoopScrollList* list = nullptr;
};

// Registers the window; later calls do nothing.
void RegisterPickListWindowClasses();
