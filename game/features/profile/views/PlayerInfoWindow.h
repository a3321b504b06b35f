// PlayerInfoWindow: window 14, the player's profile: the name, the main unit's level with the
// experience percentage of the level (experience / the level row's requirement x 100, truncated;
// 0 while the level has no requirement), the player id, the class, and an edit dialog with two
// modes:
// - rename (mode 1, paid action 81): opened once the action's cost is known; the new name (at
//   most 7 characters in the input) passes TextUtil::CheckName (empty or invalid characters tip
//   28080, 8 or more characters tip 28079, a forbidden name tip 28080) before its text is sent
//   as the action's payload; the action's success refreshes the window;
// - profile texts (mode 0, request 4/132 with both texts): each 1 to 20 characters, else tip
//   21486; a forbidden word stops it (its tip 28080).
// Nothing is sent for a refused text. The accepted 4/132 and every 4/134 refresh the window while
// it is loaded; a refresh hides the dialog. The name labels never read markup. The header
// amount beside the rename cost is the player's amount of the resource the action costs. The
// widgets are the prefab's; a missing one is skipped. Main thread.
// The background picture comes from the local folder, shown once loaded.
// Each refresh loads the main unit's model into the world's preview slot 0 under the model anchor
// through the installed model hook, which picks the first model of the unit's type (the unit rows
// carry no skin choice; the default description for a type without one); no hook or no anchor, no
// model.
// The stage line is the name of the main unit's title (its stage record's name text), or
// kNoStageText while the unit has none (title 0).
// The class line is the text of the player's class (text 20189 + the class, the first attribute
// byte of the login's base record). Not yet shown: the random name (its gender value).
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class InputField;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System::Collections
{
class IEnumerator;
}

// What the world's start-up installs for the window's model: the routine that loads the model of
// the unit type into the slot under the parent and shows it.
struct PlayerInfoModelHooks
{
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitTypeId) = nullptr;
};

class PlayerInfoWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 14;
    static constexpr const char* kName = "UI014PlayerInfo";
    static constexpr int32_t kRenameAction = 81;
    static constexpr int32_t kUnitWindowId = 15;
    static constexpr int32_t kOtherWindowId = 131;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kTextsSubtype = 132;
    static constexpr int32_t kNameLimit = 7;
    static constexpr int32_t kProfileTextLimit = 20;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kDialogFontSize = 26;

    static constexpr uint32_t kLevelText = 20757;
    // The stage line of a main unit without a title (its title byte 0).
    static constexpr uint32_t kNoStageText = 69510;
    static constexpr uint32_t kRenameTitleText = 21329;
    static constexpr uint32_t kRenameMessageText = 21327;
    static constexpr uint32_t kRenameCaptionText = 21330;
    static constexpr uint32_t kProfileTitleText = 20821;
    static constexpr uint32_t kProfileMessageText = 21326;
    static constexpr uint32_t kProfileCaptionText = 20822;
    static constexpr uint32_t kBadProfileText = 21486;
    static constexpr uint32_t kNotAvailableText = 20541;

    PlayerInfoWindow() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    static constexpr const char* kBackgroundName = "player_info_back.png";
    void LoadBackground();
    // The voice of the main unit's type (its first), as the window comes into view.
    static void PlayMainUnitVoice();

    void Refresh();
    static constexpr int32_t kPreviewSlot = 0;
    static void SetModelHooks(const PlayerInfoModelHooks& hooks);
    // The load of the model of the unit at the index into the slot under the parent; null without
    // a hook.
    static System::Collections::IEnumerator* CreateModelRoutine(uint8_t unitIndex, NuvraEngine::Transform* parent,
                                                                int32_t slot);
    // The level percentage Refresh shows.
    static int32_t ExperiencePercent(uint32_t experience, uint32_t requirement);
    // 0 profile texts, 1 rename; other modes only show the dialog.
    void OpenEditDialog(int32_t mode);
    void OnConfirm();
    void CloseDialog();

    // Buttons.
    void RequestRenameCost();
    void OpenProfileDialog();
    void OpenUnitWindow();
    void OpenWindow131();
    void ShowNotAvailable();
    void OnBack();

    void OnRenameCostKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void OnPaidActionDone(bool ok, int32_t actionId);

    // Window 14 while it is loaded, else null.
    static PlayerInfoWindow* GetLoaded();
    // Refreshes the loaded window (the replies' listeners).
    static void RefreshLoaded();

    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::RawImage* background = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* idText = nullptr;
    NuvraEngine::UI::Text* classText = nullptr;
    NuvraEngine::UI::Text* stageText = nullptr;
    NuvraEngine::Transform* modelAnchor = nullptr;
    NuvraEngine::GameObject* editDialog = nullptr;
    NuvraEngine::GameObject* costRow = nullptr;
    NuvraEngine::UI::Text* dialogMessage = nullptr;
    NuvraEngine::UI::Text* dialogTitle = nullptr;
    NuvraEngine::UI::InputField* input1 = nullptr;
    NuvraEngine::UI::InputField* input2 = nullptr;
    NuvraEngine::UI::Text* nameLabel = nullptr;
    NuvraEngine::UI::Text* secondLabel = nullptr;
    NuvraEngine::UI::Text* confirmCaption = nullptr;
    int32_t dialogMode = 0;

    static void RegisterClass(Runtime::ClassBuilder<PlayerInfoWindow>& builder);

private:
    void ConfirmRename();
    void ConfirmProfileTexts();
};

// Registers the window's class in the game's assembly and installs its reply listeners; later
// calls register nothing more.
void RegisterPlayerInfoWindowClasses();
