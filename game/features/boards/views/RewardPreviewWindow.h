// RewardPreviewWindow: window 50, the three board rows that the last board reply stored in
// BoardListMgr, opened by the board handlers (6/6 and 19/7) with [mode]: mode 0 lists rows A
// (a name, six items, a value), mode 1 rows B (three named entries of two items, a value); any
// other mode draws nothing. A row's item is six bytes on the wire: the item id and the count
// (the low and high halves of the item's 32-bit value) and the icon variant (its key). An empty
// row (a row the reply did not hold, or whose name, in mode 1 its first entry's name, is empty)
// shows its placeholder. The detail popup shows one row's items in six slots (in mode 1 each
// entry a column, its two items the lines); a slot of item id 0 is hidden. Everything is read
// again from the manager on every show and every detail. The window sends nothing. Owned by
// the UI manager's registry; main thread. Block 8 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

struct BoardItem;

// A detail slot or a slot of a row's entry group: count, icon and name.
class RewardPreviewSlot final : public System::Object
{
public:
    NuvraEngine::UI::Text* count = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* name = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RewardPreviewSlot>& builder);
};

// One list row: its root (shown for a non-empty row), the placeholder (an empty row), the
// single-reward group of mode 0 with its icon, count, name and value, and the multi-reward group
// of mode 1 with its slots and value.
class RewardPreviewRow final : public System::Object
{
public:
    NuvraEngine::RectTransform* root = nullptr;
    NuvraEngine::GameObject* placeholder = nullptr;
    NuvraEngine::GameObject* singleGroup = nullptr;
    NuvraEngine::GameObject* multiGroup = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* count = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* value = nullptr;
    System::ArrayOf<RewardPreviewSlot*>* groupSlots = nullptr;
    NuvraEngine::UI::Text* groupValue = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RewardPreviewRow>& builder);
};

class RewardPreviewWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 50;
    static constexpr int32_t kRowCount = 3;
    static constexpr int32_t kDetailSlotCount = 6;
    static constexpr uint32_t kTitleText = 20551;
    static constexpr uint32_t kCountText = 20008;
    static constexpr uint32_t kRowValueText = 20141;
    static constexpr uint32_t kGroupValueText = 20077;
    static constexpr float kRootX = -135.0f;
    static constexpr float kGroupRootY = -20.0f;
    static constexpr char kWindowName[] = "UI050RewardPreview";

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void Refresh();
    void ShowRewardRows();
    void ShowGroupedRows();
    // The per-row buttons: the popup shown, then the row's detail in the current mode.
    void ShowDetail(int32_t row);
    void CloseDetail();
    void Close();
    int32_t GetMode() const { return mode; }

    // The item's parts as the window reads them.
    static uint16_t ItemId(const BoardItem& item);
    static uint16_t ItemCount(const BoardItem& item);

    static void RegisterClass(Runtime::ClassBuilder<RewardPreviewWindow>& builder);

    System::ArrayOf<RewardPreviewRow*>* rows = nullptr;
    int32_t mode = 0;
    NuvraEngine::UI::Text* title = nullptr;
    System::ArrayOf<RewardPreviewSlot*>* detailSlots = nullptr;
    NuvraEngine::GameObject* detailRoot = nullptr;

private:
    void ShowRewardDetail(int32_t row);
    void ShowGroupedDetail(int32_t row);
};

// Registers window 50 and its widget records; later calls do nothing.
void RegisterRewardPreviewWindowClasses();
