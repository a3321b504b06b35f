// PlayerCardWindow: window 108, the card over the current screen for another player picked in the
// chat or a guild's member list. The target's summary is in PlayerInfoMgr, filled before the card
// shows; the card shows its name, level, head icon, number and four information rows, and up to
// eight action buttons cloned from a template on the first show (relation request, private chat,
// details, chat block, party invite, guild invite, duel, an unused one; a guild member's card has
// the guild's expel and rank in place of the invite). Modes (PlayerInfoMgr's mode byte): 0 the
// general card, 1 a guild member's, 2 a guild member's with the rank selector's panel open.
// The guild, contact and chat managers reach the card through PlayerInfoMgr's card hooks, which
// the class's registration installs. Main thread.
// One of the game's panels and further windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"
#include "game/features/contacts/ContactMgr.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}
namespace NuvraEngine
{
class Component;
class GameObject;
}
namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
}
struct PlayerSummary;
class TabGroup;

// One cloned action button: the button on its root, its frame (child 1), the extra image
// (child 2), the icon (child 3) and the label (child 4).
class PlayerCardButton final : public System::Object
{
public:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Image* extra = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<PlayerCardButton>& builder);
};

// A button's icon entry: the label shown with it and the name of its icon sprite.
struct PlayerCardIconEntry
{
    System::String* caption = nullptr;
    System::String* sprite = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<PlayerCardIconEntry>& builder);
};

// One cloned information row: its label (child 1) and value (child 2).
class PlayerCardRow final : public System::Object
{
public:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Text* value = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<PlayerCardRow>& builder);
};

// The guild rank selector: four tabs (ranks 0 to 3) and a marker moved onto the selected one.
class PlayerCardRankSelector final : public System::Object
{
public:
    NuvraEngine::Component* marker = nullptr;
    TabGroup* tabs = nullptr;

    // The target's and the player's member records: nothing for a target outside the guild;
    // with right 4, tabs 0 and 1 for the leader, tab 2 below rank 2, tab 3 below rank 3; then the
    // marker onto the target's rank.
    void Setup(uint32_t targetId);
    void MoveMarker(int32_t index);
    // The selected rank when it differs from the target's: the guild's rank change.
    void Apply();
    uint32_t GetTargetId() const { return targetId; }
    uint8_t GetTargetRank() const { return targetRank; }

    static void RegisterClass(Runtime::ClassBuilder<PlayerCardRankSelector>& builder);

private:
    uint32_t targetId = 0;
    uint8_t targetRank = 0;
};

class PlayerCardWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 108;
    static constexpr int32_t kButtonCount = 8;
    static constexpr int32_t kRowCount = 4;
    static constexpr int32_t kMainWindowId = 2;
    static constexpr int32_t kChatWindowId = 103;
    static constexpr int32_t kContactWindowId = 105;
    static constexpr int32_t kGuildWindowId = 137;
    static constexpr int32_t kMostBlocked = 30;
    static constexpr int32_t kMostConversations = 30;

    // Action kinds.
    static constexpr uint8_t kRelation = 1;
    static constexpr uint8_t kPrivateChat = 2;
    static constexpr uint8_t kDetails = 3;
    static constexpr uint8_t kBlock = 4;
    static constexpr uint8_t kPartyInvite = 5;
    static constexpr uint8_t kGuildInvite = 6;
    static constexpr uint8_t kDuel = 7;
    static constexpr uint8_t kUnused = 8;
    static constexpr uint8_t kGuildExpel = 9;
    static constexpr uint8_t kGuildRank = 10;

    PlayerCardWindow();

    System::String* GetWindowName() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // args[0] presents (1 or 2) or closes; args[1] the window to return to; args[2] the mode.
    void Open(System::ArrayOf<int32_t>* args);
    void Present(int32_t value);
    void CloseCard(uint8_t fromWindow);
    void Refresh();
    void OnAction(uint8_t kind);
    void SetModeGuild();
    void OnRankTabChanged(int32_t index);
    void ConfirmRank();
    PlayerCardRankSelector* GetRankSelector() const { return rankSelector; }
    void UpdateRelationButton();
    void UpdateBlockLabel(uint32_t playerId);

    // The button of an action kind, null when the mode shows none.
    PlayerCardButton* FindButton(uint8_t kind) const;
    int32_t IndexOfAction(uint8_t kind) const;
    PlayerCardRow* GetRow(int32_t index) const;
    System::ArrayOf<uint8_t>* GetActionKinds() const { return actionKinds; }
    void SetWidgets(NuvraEngine::GameObject* buttonTemplateObject, NuvraEngine::GameObject* rowTemplateObject,
                    NuvraEngine::Component* card, NuvraEngine::GameObject* rankPanel, NuvraEngine::UI::Image* head,
                    NuvraEngine::UI::Text* name, NuvraEngine::UI::Text* level, NuvraEngine::UI::Text* number,
                    NuvraEngine::GameObject* placeholderObject);

    // The notice of the card (text 20541).
    void ShowNoticeMessage();
    // The icon sprite's name of an action kind 1 to 10, empty for any other.
    static const char* IconSprite(uint8_t kind);
    // The icon entry of the button at the index (empty outside the eight).
    PlayerCardIconEntry GetIconEntry(int32_t index) const;

    // The icon's size of an action kind (80 x 80 for the kinds not listed).
    static NuvraEngine::Vector2 IconSize(uint8_t kind);
    static uint32_t RelationLabelText(uint8_t state);
    static System::String* InfoLabel(uint8_t kind);
    static System::String* InfoValue(const PlayerSummary& record, uint8_t kind);

    static void RegisterClass(Runtime::ClassBuilder<PlayerCardWindow>& builder);

private:
    void SetPresented(bool show);
    void BuildInfoRows();
    void BuildActionButtons();
    void ApplyMode(uint8_t mode);
    void FillInfo(const PlayerSummary& record);
    void FillActionButtons();
    void UpdateButtonStates(uint8_t mode);
    void SetActionEnabled(bool enabled, uint8_t kind);
    void ShowRankSelector(uint8_t mode);
    System::String* Label(uint8_t kind);
    void HideCardForAction(bool mainScreenAlways);
    // The private chat with the card's player: the chat's targets, the windows the card came
    // from put away, the conversation opened and the chat panel shown on its private tab.
    void OpenPrivateChat(uint32_t targetId);
    bool IsSelf() const;

    System::ArrayOf<PlayerCardIconEntry>* iconEntries;
    NuvraEngine::GameObject* buttonTemplate = nullptr;
    System::ArrayOf<PlayerCardButton*>* buttons = nullptr;
    System::ArrayOf<uint8_t>* actionKinds = nullptr;
    System::ArrayOf<uint8_t>* infoKinds = nullptr;
    NuvraEngine::GameObject* rowTemplate = nullptr;
    System::ArrayOf<PlayerCardRow*>* infoRows = nullptr;
    PlayerCardRankSelector* rankSelector;
    NuvraEngine::Component* cardRoot = nullptr;
    NuvraEngine::GameObject* rankRoot = nullptr;
    NuvraEngine::UI::Image* headIcon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* numberText = nullptr;
    NuvraEngine::GameObject* placeholder = nullptr;
    NuvraEngine::Color enabledImageColor{1.0f, 1.0f, 1.0f, 1.0f};
    NuvraEngine::Color enabledTextColor{1.0f, 0.9098039f, 0.7568628f, 1.0f};
    NuvraEngine::Color disabledImageColor{0.5294118f, 0.5294118f, 0.5294118f, 1.0f};
    NuvraEngine::Color disabledTextColor{0.6470588f, 0.4117647f, 0.0f, 1.0f};
    ContactEntry relation{};
    bool firstShow = true;
};

// Registers the card's classes in the game's assembly and installs the card hooks; later calls do
// nothing.
void RegisterPlayerCardClasses();
