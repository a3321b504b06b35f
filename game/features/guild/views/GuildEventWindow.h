// GuildEventWindow: window 118, the legion's sign-up for a territory over the territories'
// manager (TerritoryMgr, which this window knows as GuildEventMgr): the selected territory's name,
// holder and title (text 21461 for a territory nobody holds), the sign-up status (claimed, held
// by the player's legion, or open), the count, and the territory rows (a click selects one; a
// territory without its definition is locked and tells so). The sign-up button checks the
// legion's standing and asks before it moves a claim or gives up a held territory; the confirmed
// sign-up is 15/5 {the selected territory's id}. The claimants button asks for the selected
// territory's claimants (15/30) and their arrival opens the pop-up with their count and their
// lines (TerritoryClaimantLine, a name and a value each); the reward cells show the selected
// territory's reward items (TerritoryMgr::FillRewardSlot, drawn by ItemDisplay); the entry
// button starts the paid entry of the claimed territory (action 150). Every show asks for the
// claimed territory (15/29), whose reply selects it. Before a selection the texts are empty, the
// rows hidden and nothing is sent. While shown the window hears the manager's refreshes
// (TerritoryMgr::WindowChanges). The widgets are set by the prefab; a missing one is skipped.
// Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "game/features/territory/TerritoryMgr.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace Runtime
{
class Image;
}
class LoopScrollList;

// A claimant line of window 118's pop-up list: its name and value texts, set by the line's layout;
// a fill shows the selected territory's claimant of the line (TerritoryMgr::FillClaimantRow).
class TerritoryClaimantLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TerritoryClaimantLine>& builder);
};

class GuildEventWindow final : public WindowBase, public IGameEventListener<TerritoryWindowChange>
{
public:
    static constexpr int32_t kWindowId = 118;
    static constexpr const char* kName = "Wi118GuildEvent";
    static constexpr uint32_t kNoOwnerText = 21461;
    static constexpr uint32_t kSignedUpText = 210477;
    static constexpr uint32_t kOwnedText = 100477;
    static constexpr uint32_t kOpenText = 100476;
    static constexpr uint32_t kCountText = 100478;
    static constexpr uint32_t kPopupCountText = 100484;
    static constexpr const char* kPictureName = "guild_event_banner.png";
    static constexpr uint32_t kNoPermissionText = 210038;
    static constexpr uint32_t kDialogTitleText = 210476;
    static constexpr uint32_t kMoveOwnedText = 100480;
    static constexpr uint32_t kGiveUpOwnedText = 100479;
    static constexpr uint32_t kMoveSignUpText = 100481;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kSignUpPermission = 2;
    static constexpr int32_t kRowCount = 4;
    static constexpr int32_t kRewardCellCount = 4;

    // What the sign-up button does: nothing, a message, the sign-up at once, or a dialog first.
    struct SignUpStep
    {
        enum Kind : int32_t
        {
            Nothing,
            Message,
            Confirm,
            Ask,
        };
        Kind kind;
        // The message's or the dialog's text, and the two territories the dialog names (the
        // selected one's index, the other's id).
        uint32_t textId;
        int32_t firstIndex;
        uint16_t secondId;
    };
    static SignUpStep DecideSignUp(const GuildEventMgr& events, bool mayManage, uint16_t ownGuildId);

    GuildEventWindow();

    System::String* GetWindowName() override;
    // The pop-up's list made ready.
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    void OnDestroy();
    // The show: the picture loaded, the texts refreshed, the claimed territory asked for (15/29),
    // the pop-up hidden.
    void Reload();
    // The manager's refresh: the texts and rows again; its claimants: the pop-up with their count.
    void OnGameEvent(TerritoryWindowChange change) override;

    void Refresh();
    void SignUp();
    void OnConfirm(int32_t value);
    void SendSelected();
    // The entry button: the claimed territory's paid entry (TerritoryMgr::BeginPaidEntry).
    void UseAction();
    void ShowPopupCount(int32_t count);
    void ClosePopup();
    static void Back();

    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* ownerText = nullptr;
    NuvraEngine::UI::Text* secondText = nullptr;
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::GameObject* popup = nullptr;
    NuvraEngine::UI::Text* popupCountText = nullptr;
    // The window's picture, kPictureName from the local image cache at every show.
    NuvraEngine::UI::RawImage* picture = nullptr;
    // The territory rows (kRowCount, made by the constructor), filled by TerritoryMgr::FillEntryRow.
    System::ArrayOf<TerritoryEntryRow>* rows = nullptr;
    // The reward cells (kRewardCellCount, made by the constructor), filled by
    // TerritoryMgr::FillRewardSlot.
    System::ArrayOf<TerritoryRewardSlot>* rewardCells = nullptr;
    // The pop-up's claimant lines (TerritoryClaimantLine).
    LoopScrollList* popupList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<GuildEventWindow>& builder);
};

// Registers the guild event window's classes in image; later calls do nothing.
void RegisterGuildEventWindowClasses(Runtime::Image* image);
