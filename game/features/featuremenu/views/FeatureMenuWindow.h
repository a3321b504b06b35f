// FeatureMenuWindow: window 21, one horizontal row of the seven unit functions of the function
// menu's catalogue (FunctionMenuMgr::GetRows), each with its title, icon, a coloured kind label
// and either a working button or a lock text naming the player level at which it opens. The row
// is built once, on the first show, from the prefab's inactive item template. Every show applies
// the open mode again (second argument 2, from window 15: mode 0 with the side widget and the
// offset object at x -218; anything else, from the main screen: mode 1 without it, x -298), puts
// the row back at x -525, and sets the lock states: a function is open from its level on (the
// lock test is a strict less-than of the main unit's level). An open function's button is renamed
// to the function's text id and gets exactly one click listener; pressing it opens the function
// (FunctionMenuMgr::OpenFunction, reselecting the list's first entry in mode 1) and keeps the
// entry list's selection as the shown unit. A show with no argument raises the runtime's index
// error. Owned by the UI manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Component;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Button;
class GridLayoutGroup;
class Text;
} // namespace NuvraEngine::UI

struct FunctionMenuRow;

// The widgets of one item of the row.
struct FeatureMenuItemRefs
{
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    // Not used by the window.
    NuvraEngine::Component* unused = nullptr;
    NuvraEngine::UI::Text* kindText = nullptr;
    NuvraEngine::UI::Text* lockText = nullptr;
    int32_t kind = 0;
    NuvraEngine::GameObject* hintObject = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuItemRefs>& builder);
};

class FeatureMenuWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 21;
    static constexpr int32_t kSideWidgetMode = 2;
    static constexpr float kSideWidgetX = -218.0f;
    static constexpr float kPlainX = -298.0f;
    static constexpr float kRowX = -525.0f;
    static constexpr float kRowHeight = 500.0f;
    static constexpr float kScrollGap = 2.0f;
    static constexpr float kScrollSeconds = 0.3f;
    static constexpr uint32_t kLockText = 68741;
    static constexpr uint32_t kKindTexts[3] = {21500, 21499, 21498};
    static constexpr const char* kRowSuffix = "Row";
    static constexpr const char* kButtonName = "Button";
    static constexpr const char* kLockName = "Lock";
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kKindName = "Kind";
    static constexpr const char* kHintName = "Hint";
    static constexpr const char* kIconName = "Icon";

    FeatureMenuWindow();

    System::String* GetWindowName() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void Init();
    void OnEntryClick(NuvraEngine::GameObject* item);
    void LayoutRow();
    void ScrollLeft();
    void ScrollRight();
    void OnCloseClick();
    void OnBackClick();

    int32_t GetOpenMode() const { return openMode; }
    int32_t GetCount() const { return count; }
    const FeatureMenuItemRefs& GetItem(int32_t index) const { return items->At(index); }

    int32_t unitIndex = 0;
    NuvraEngine::RectTransform* rowTransform = nullptr;
    NuvraEngine::UI::GridLayoutGroup* rowGrid = nullptr;
    NuvraEngine::GameObject* itemTemplate = nullptr;
    System::ArrayOf<FeatureMenuItemRefs>* items = nullptr;
    uint8_t count = 0;
    bool initialised = false;
    uint8_t openMode = 1;
    NuvraEngine::Component* sideWidget = nullptr;
    NuvraEngine::GameObject* offsetObject = nullptr;
    System::ArrayOf<FunctionMenuRow>* features = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuWindow>& builder);
};

// An item button's click: the item's object and the window.
class FeatureMenuClickClosure final : public System::Object
{
public:
    NuvraEngine::GameObject* item = nullptr;
    FeatureMenuWindow* window = nullptr;

    void Invoke();

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuClickClosure>& builder);
};

// Registers the feature menu's windows (the menu and the entry catalogue with its tab click),
// their cells and click closures in the game's assembly; later calls do nothing.
void RegisterFeatureMenuWindowClasses();
