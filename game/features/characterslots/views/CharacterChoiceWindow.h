// CharacterChoiceWindow: window 132, the choice among four characters (columns) for the player's
// side (the player data's group byte, 0 or 1). One tab a column with the character's name and
// icon; for the selected column the character's model, name, description, type icon, the
// column's five icons and the five items the character brings. The confirm asks first (text
// 21495 over 21496 with the character's name) and sends the column, 1 to 4, as 4/135; while the
// first character still wears an item in its first equipment slot the confirm asks over text
// 21507 and takes that item off through the bag's layout batch (3/5) instead, and the saved
// batch (3/5 result 1, window visible) shows tip 100065 once. The accepted 4/135 goes back to the
// main screen (notices/Window86Handlers). The two tables (character ids by side and column, icon
// numbers by column) are fields the prefab carries; zeros read as characters without a record.
// The model slots sit above the windows: the world installs them (SetModelHooks; none: no model).
// Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Image;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine
namespace System::Collections
{
class IEnumerator;
}

// One column's tab: its label, its icon and the objects of its normal and selected states.
class CharacterChoiceTab final : public System::Object
{
public:
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::GameObject* normalState = nullptr;
    NuvraEngine::GameObject* selectedState = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<CharacterChoiceTab>& builder);
};

// The world's model slot the window shows its character in (installed at start; none: no model
// is loaded or cleared).
struct CharacterChoiceModelHooks
{
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t characterId) = nullptr;
    void (*clear)() = nullptr;
};

class CharacterChoiceWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 132;
    static constexpr int32_t kSideCount = 2;
    static constexpr int32_t kColumnCount = 4;
    static constexpr int32_t kIconCount = 5;
    static constexpr int32_t kItemCount = 5;
    static constexpr int32_t kModelSlot = 1;
    static constexpr uint8_t kChoiceGroup = 4;
    static constexpr uint8_t kChoiceSubtype = 135;
    static constexpr int32_t kDialogKind = 4;
    static constexpr uint32_t kTitleText = 21495;
    static constexpr uint32_t kChoiceText = 21496;
    static constexpr uint32_t kReleaseText = 21507;
    static constexpr uint32_t kConfirmLabel = 20001;
    static constexpr int32_t kReleasedStyle = 7;
    static constexpr uint32_t kReleasedText = 100065;
    static constexpr uint16_t kItemDetailWindow = 39;
    static constexpr const char* kBackgroundImageName = "character_choice_bg.png";
    static constexpr const char* kTabIconFormat = "head_{0}";
    static constexpr const char* kColumnIconFormat = "choice_icon_{0}";
    static constexpr const char* kTypeIconFormat = "char_type_{0}";

    using ModelHooks = CharacterChoiceModelHooks;
    static void SetModelHooks(const ModelHooks& hooks) { s_ModelHooks = hooks; }

    CharacterChoiceWindow();

    System::String* GetWindowName() override;
    // Shown: the background, the tabs and column 0; hidden: no column selected, the models cleared.
    void OnVisible(bool visible) override;
    // One argument: that column at once; any other count as a plain show.
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void LoadBackground();
    void FillTabs();
    // Nothing for the selected column (or one outside 0..3); else the tabs' states and Fill.
    void SelectColumn(int32_t column);
    // Window 39 on the item shown at the index (0..4; others nothing).
    void ShowItemInfo(int32_t index);
    void Confirm();
    void SendChoice();
    void ReleaseItem();
    // The saved batch of a release: tip 100065 once.
    void OnReleaseReply();
    void BackToMain();
    // The bag's saved layout while window 132 is visible (installed by the feature's views).
    static void OnLayoutSaved();

    int32_t GetSelectedColumn() const { return selectedColumn; }
    uint16_t GetShownItem(int32_t index) const { return index >= 0 && index < kItemCount ? shownItems[index] : 0; }
    uint16_t GetShownCharacter() const { return shownCharacter; }
    bool IsReleasePending() const { return releasePending; }
    int32_t GetModelLoads() const { return modelLoads; }

    // Character ids by side then column ([side * 4 + column]), icon numbers by column then entry.
    System::ArrayOf<uint16_t>* characterTable;
    System::ArrayOf<uint16_t>* iconTable;
    NuvraEngine::UI::Image* typeIcon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    NuvraEngine::UI::RawImage* backgroundImage = nullptr;
    NuvraEngine::Transform* modelParent = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* iconImages;
    System::ArrayOf<NuvraEngine::UI::Image*>* itemImages;
    System::ArrayOf<CharacterChoiceTab*>* tabs;

    static void RegisterClass(Runtime::ClassBuilder<CharacterChoiceWindow>& builder);

private:
    void Fill();
    uint16_t CharacterAt(int32_t column) const;
    void OnChoiceConfirmed(System::Object* dialog, int32_t value) { SendChoice(); }
    void OnReleaseConfirmed(System::Object* dialog, int32_t value) { ReleaseItem(); }

    static inline ModelHooks s_ModelHooks{};

    bool releasePending = false;
    int32_t selectedColumn = -1;
    uint16_t shownCharacter = 0;
    uint16_t shownItems[kItemCount] = {};
    int16_t releaseItem = -1;
    int32_t modelLoads = 0;
};

void RegisterCharacterChoiceWindowClasses();
