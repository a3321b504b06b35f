/*
 * Runs the player card, the window that shows another player's brief and offers actions on that
 * player. Opening it stores the return window and the mode byte in PlayerInfoMgr, builds the rows
 * and buttons on the first show, and then Refresh redraws them from the stored summary. The mode
 * picks the list of action kinds, whose positions match the button positions, so buttons are found
 * through that list. A click goes through PlayerCardClick to OnAction, which reads the target id
 * that FillInfo stored, then sends a request, calls another manager or shows a message. The rank
 * selector works on its own copy of the target and sends nothing until ConfirmRank. Registration
 * at the end also gives PlayerInfoMgr the hooks through which it reaches an open card.
 */
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/PlayerSummary.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <iterator>

using NuvraEngine::GameObject;

namespace
{
constexpr int32_t kMessageStyle = 7;
// The position is the button and the value its action kind. These are the kinds for every mode
// other than 1 and 2.
constexpr uint8_t kGeneralKinds[PlayerCardWindow::kButtonCount] = {1, 2, 3, 4, 5, 6, 7, 8};
// The list for modes 1 and 2. The two trailing zeros mean "no action", and FillActionButtons hides
// the buttons at those positions.
constexpr uint8_t kGuildKinds[PlayerCardWindow::kButtonCount] = {1, 2, 3, 5, 10, 9, 0, 0};

// Texts of the card.
constexpr uint32_t kRelationNoneText = 20967;
constexpr uint32_t kRelationWaitingText = 21260;
constexpr uint32_t kRelationAnswerText = 21261;
constexpr uint32_t kRelationDoneText = 20703;
constexpr uint32_t kPrivateChatLabel = 20968;
constexpr uint32_t kDetailsLabel = 20969;
constexpr uint32_t kBlockLabel = 20970;
constexpr uint32_t kUnblockLabel = 20971;
constexpr uint32_t kPartyLabel = 20681;
// Replaces the plain party label when the summary's value5 is not zero.
constexpr uint32_t kPartyFlaggedLabel = 20680;
constexpr uint32_t kGuildInviteLabel = 20972;
constexpr uint32_t kDuelLabel = 21262;
constexpr uint32_t kUnusedLabel = 20974;
constexpr uint32_t kExpelLabel = 210194;
constexpr uint32_t kRankLabel = 210193;
constexpr uint32_t kSelfRelationText = 220232;
constexpr uint32_t kSelfChatText = 220224;
constexpr uint32_t kSelfBlockText = 220233;
constexpr uint32_t kSelfPartyText = 220230;
constexpr uint32_t kSelfDuelText = 220231;
constexpr uint32_t kBlockedChatText = 220090;
constexpr uint32_t kTooManyConversationsText = 220006;
constexpr uint32_t kTooManyBlockedText = 220070;
// The summary's byte2 is added to this id, so the texts of the tiers must have consecutive ids.
constexpr uint32_t kTierTextBase = 20947;
constexpr uint32_t kNoGuildText = 21461;
constexpr uint32_t kNoticeText = 20541;
// Indexed by info kind, not by row. The two agree because ApplyMode and the constructor give row i
// the kind i.
constexpr uint32_t kInfoLabels[PlayerCardWindow::kRowCount] = {20184, 20816, 20966, 20976};

// Copies a constant table into a runtime array, so that ApplyMode can later overwrite the entries
// without touching the table.
System::ArrayOf<uint8_t>* KindArray(const uint8_t* kinds, int32_t count)
{
    auto* array = System::ArrayOf<uint8_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        array->At(i) = kinds[i];
    return array;
}

// Without a battle manager the player counts as outside a battle; the instance is asked for only
// when one exists.
bool InBattle()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle();
}

// Uses the engine's own bool conversion instead of a pointer comparison. The widget code below
// goes through this test before it touches an object that may not be set.
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Returns null when the root has too few children, so a template lacking a child gives an empty
// widget field rather than a failed lookup. Only the upper bound is tested: index must not be
// negative.
template <class T>
T* ChildOf(GameObject* root, int32_t index)
{
    NuvraEngine::Transform* transform = root->get_transform();
    if (index >= transform->get_childCount())
        return nullptr;
    return transform->GetChild(index)->get_gameObject()->GetComponent<T>();
}

void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value);
}

void Message(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(text));
}

// The value goes into the codec before Send, which is given only the message's group and subtype.
void SendUInt32(uint8_t group, uint8_t subtype, uint32_t value)
{
    PacketCodec::WriteUInt32(value);
    NetClient::Send(group, subtype, false);
}

// A missing text and a null result both become the empty string, so callers can read the length at
// once and take 0 as "no guild".
System::String* CleanGuildName(const PlayerSummary& record)
{
    System::String* name = record.text2 == nullptr ? nullptr : PacketCodec::CleanFixedString(record.text2);
    return name == nullptr ? System::String::GetEmpty() : name;
}

// The head icon's character: the summary's, or the class's own (class + 1) without one.
uint16_t HeadIconId(const PlayerSummary& record)
{
    return record.value2 != 0 ? record.value2 : static_cast<uint16_t>(record.byte1 + 1);
}

// Finds the card for the hooks below. Null when there is no UI manager, no such window or its
// object is no longer live, in which case the hooks do nothing.
PlayerCardWindow* FindCard()
{
    PlayerCardWindow* card = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(PlayerCardWindow::kWindowId, card))
        return nullptr;
    return Live(card) ? card : nullptr;
}

void CloseFoundCard(uint8_t fromWindow)
{
    if (PlayerCardWindow* card = FindCard())
        card->CloseCard(fromWindow);
}

void UpdateFoundRelation()
{
    if (PlayerCardWindow* card = FindCard())
        card->UpdateRelationButton();
}

void UpdateFoundBlock(uint32_t playerId)
{
    if (PlayerCardWindow* card = FindCard())
        card->UpdateBlockLabel(playerId);
}
} // namespace

// A button's click: the card's action of its kind.
class PlayerCardClick final : public System::Object
{
public:
    // The kind is fixed when the button is filled, but the target is not: OnAction reads the
    // target id at the moment of the click.
    PlayerCardClick(PlayerCardWindow* window, uint8_t kind) : window(window), kind(kind) {}
    void Run() { window->OnAction(kind); }
    static void RegisterClass(Runtime::ClassBuilder<PlayerCardClick>& builder)
    {
        builder.Field("window", &PlayerCardClick::window);
        builder.Field("kind", &PlayerCardClick::kind);
        builder.Method<&PlayerCardClick::Run>("Run");
    }

private:
    PlayerCardWindow* window;
    uint8_t kind;
};

PlayerCardWindow::PlayerCardWindow()
    : iconEntries(System::ArrayOf<PlayerCardIconEntry>::New(kButtonCount)), actionKinds(KindArray(kGeneralKinds, kButtonCount)), infoKinds(KindArray(kGeneralKinds, kRowCount)),
      rankSelector(Runtime::New<PlayerCardRankSelector>())
{
    // The array was created from the action table only to get its size; its real content is the
    // row number, 0 to 3.
    for (int32_t i = 0; i < kRowCount; ++i)
        infoKinds->At(i) = static_cast<uint8_t>(i);
}

System::String* PlayerCardWindow::GetWindowName()
{
    return System::String::NewUtf8("UI108PlayerCard");
}

// Stores the widgets without checking them. Any of them may be null, since each use tests for a
// live object first; the matching part of the card is then left out.
void PlayerCardWindow::SetWidgets(GameObject* buttonTemplateObject, GameObject* rowTemplateObject,
                                  NuvraEngine::Component* card, GameObject* rankPanel, NuvraEngine::UI::Image* head,
                                  NuvraEngine::UI::Text* name, NuvraEngine::UI::Text* level,
                                  NuvraEngine::UI::Text* number, GameObject* placeholderObject)
{
    buttonTemplate = buttonTemplateObject;
    rowTemplate = rowTemplateObject;
    cardRoot = card;
    rankRoot = rankPanel;
    headIcon = head;
    nameText = name;
    levelText = level;
    numberText = number;
    placeholder = placeholderObject;
}

// Null arguments leave the card's state alone, whereas an empty array reaches Present(0) and
// closes it.
void PlayerCardWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args != nullptr)
        Open(args);
}

// Reads up to three arguments: show value, return window, mode. For example {1, 0, 1} shows the
// card in guild mode with no window to return to. A missing second argument keeps the stored
// return window, but a missing third resets the mode to 0.
void PlayerCardWindow::Open(System::ArrayOf<int32_t>* args)
{
    PlayerInfoMgr* card = PlayerInfoMgr::get_Instance();
    if (args->GetLength() > 1)
        card->SetReturnWindow(args->At(1));
    // The chat gets the stored value even when no argument came, so that both managers agree on
    // the window to return to.
    ChatMgr::get_Instance()->SetReturnWindow(card->GetReturnWindow());
    // Must come before Present, because Refresh reads the mode from the manager to choose the
    // buttons.
    PlayerInfoMgr::SetMode(args->GetLength() > 2 ? static_cast<uint8_t>(args->At(2)) : 0);
    Present(args->GetLength() > 0 ? args->At(0) : 0);
}

// Both 1 and 2 show the card; any other value, 0 included, closes it.
void PlayerCardWindow::Present(int32_t value)
{
    SetPresented(value == 1 || value == 2);
}

// Showing hides the main window and redraws the card. Closing brings the main window back outside
// a battle, hides the card, and reopens the chat if the card was opened from there.
void PlayerCardWindow::SetPresented(bool show)
{
    if (Live(cardRoot))
        cardRoot->get_gameObject()->SetActive(show);
    PlayerInfoMgr* card = PlayerInfoMgr::get_Instance();
    UIMgr* ui = UIMgr::get_Instance();
    if (show)
    {
        ui->HideWindow(kMainWindowId, true);
        card->SetCardOpen(true);
        // The clones are built once and reused on later shows. They must exist before Refresh,
        // which fills the rows and buttons it finds.
        if (firstShow)
        {
            firstShow = false;
            BuildInfoRows();
            BuildActionButtons();
            Refresh();
            if (Live(placeholder))
                placeholder->SetActive(false);
        }
        else
            Refresh();
        return;
    }
    if (!InBattle())
        ui->ShowWindow(kMainWindowId, WindowArgs({}));
    card->SetCardOpen(false);
    ui->HideWindow(kWindowId, true);
    if (card->GetReturnWindow() == kChatWindowId)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = 2;
        ui->ShowWindow(kChatWindowId, args);
    }
    // Cleared last, after the test above has used it. An Open without a second argument keeps the
    // stored value, so a leftover one would send the next card back to the wrong window.
    card->SetReturnWindow(0);
}

// A fromWindow of 0 also opens the contact window when the contact manager's flag is set.
// Present(0) then does the closing, including the return to the chat.
void PlayerCardWindow::CloseCard(uint8_t fromWindow)
{
    PlayerInfoMgr::SetSource(0);
    if (fromWindow == 0 && ContactMgr::get_Instance()->GetFlagA() != 0)
        UIMgr::get_Instance()->OpenWindow(kContactWindowId, WindowArgs({}));
    Present(0);
}

// Clones the row template once per info row. The array is created even without a template; its
// entries then stay null, and FillInfo and GetRow's callers meet null rows.
void PlayerCardWindow::BuildInfoRows()
{
    infoRows = System::ArrayOf<PlayerCardRow*>::New(kRowCount);
    if (!Live(rowTemplate))
        return;
    for (int32_t i = 0; i < kRowCount; ++i)
    {
        auto* root = NuvraEngine::Object::Instantiate<GameObject>(rowTemplate);
        root->SetActive(true);
        // The clone joins the template's own parent and, with false, keeps its local placement
        // instead of its world position.
        root->get_transform()->SetParent(rowTemplate->get_transform()->get_parent(), false);
        auto* row = Runtime::New<PlayerCardRow>();
        row->root = root;
        // Child 1 is the label and child 2 the value, so the order of the template's children must
        // not change.
        row->label = ChildOf<NuvraEngine::UI::Text>(root, 1);
        row->value = ChildOf<NuvraEngine::UI::Text>(root, 2);
        infoRows->At(i) = row;
    }
    // Switched off only after the cloning, so that the template itself does not appear as an extra
    // row.
    rowTemplate->SetActive(false);
}

// Works as BuildInfoRows does. The button component sits on the clone's root, while the four
// widgets are its children 1 to 4 in the order frame, extra, icon, label.
void PlayerCardWindow::BuildActionButtons()
{
    buttons = System::ArrayOf<PlayerCardButton*>::New(kButtonCount);
    if (!Live(buttonTemplate))
        return;
    for (int32_t i = 0; i < kButtonCount; ++i)
    {
        auto* root = NuvraEngine::Object::Instantiate<GameObject>(buttonTemplate);
        root->SetActive(true);
        root->get_transform()->SetParent(buttonTemplate->get_transform()->get_parent(), false);
        auto* entry = Runtime::New<PlayerCardButton>();
        entry->root = root;
        entry->button = root->GetComponent<NuvraEngine::UI::Button>();
        entry->frame = ChildOf<NuvraEngine::UI::Image>(root, 1);
        entry->extra = ChildOf<NuvraEngine::UI::Image>(root, 2);
        entry->icon = ChildOf<NuvraEngine::UI::Image>(root, 3);
        entry->label = ChildOf<NuvraEngine::UI::Text>(root, 4);
        buttons->At(i) = entry;
    }
    buttonTemplate->SetActive(false);
}

// The order matters. ApplyMode sets the kinds by which buttons are found, and FillInfo stores the
// target id that the labels and the relation lookup read. UpdateButtonStates starts by enabling
// every listed action, so it must run before FillActionButtons, whose closing call to
// UpdateRelationButton may disable the relation button again.
void PlayerCardWindow::Refresh()
{
    const uint8_t mode = PlayerInfoMgr::GetMode();
    ApplyMode(mode);
    FillInfo(PlayerInfoMgr::get_Instance()->GetPlayer());
    UpdateButtonStates(mode);
    FillActionButtons();
    ShowRankSelector(mode);
}

// Rewrites the kinds in place. Position 3, for instance, changes from kind 4 to kind 5 when the
// mode goes from 0 to 1, so the buttons must be refilled afterwards.
void PlayerCardWindow::ApplyMode(uint8_t mode)
{
    const uint8_t* kinds = mode == 1 || mode == 2 ? kGuildKinds : kGeneralKinds;
    for (int32_t i = 0; i < kButtonCount; ++i)
        actionKinds->At(i) = kinds[i];
    for (int32_t i = 0; i < kRowCount; ++i)
        infoKinds->At(i) = static_cast<uint8_t>(i);
}

void PlayerCardWindow::FillInfo(const PlayerSummary& record)
{
    // From here on the summary's id is the target of the card's labels and actions.
    PlayerInfoMgr::get_Instance()->SetTargetId(static_cast<uint32_t>(record.id));
    SetText(nameText, record.name == nullptr ? System::String::GetEmpty() : PacketCodec::CleanFixedString(record.name));
    SetText(levelText, System::String::NewUtf8(System::Number::FormatUInt32(record.value1).c_str()));
    SetText(numberText, System::String::NewUtf8(System::Number::FormatUInt32(record.value4).c_str()));
    const uint16_t iconId = HeadIconId(record);
    // An override sprite replaces the picture shown without changing the image's own sprite.
    if (Live(headIcon))
        headIcon->set_overrideSprite(GameUtil::GetCharacterIcon(iconId));
    UpdateBlockLabel(PlayerInfoMgr::get_Instance()->GetTargetId());
    // The row array is null until the first show has built it, and its entries are null if there
    // was no template.
    for (int32_t i = 0; infoRows != nullptr && i < infoRows->GetLength(); ++i)
    {
        PlayerCardRow* row = infoRows->At(i);
        if (row == nullptr)
            continue;
        SetText(row->label, InfoLabel(infoKinds->At(i)));
        SetText(row->value, InfoValue(record, infoKinds->At(i)));
    }
}

// A kind past the label table gives the empty string instead of reading beyond its end.
System::String* PlayerCardWindow::InfoLabel(uint8_t kind)
{
    return kind < kRowCount ? TextUtil::GetText(kInfoLabels[kind]) : System::String::GetEmpty();
}

System::String* PlayerCardWindow::InfoValue(const PlayerSummary& record, uint8_t kind)
{
    switch (kind)
    {
    case 0:
    {
        // The class of the character the head icon shows.
        const CharacterRow character = DataMgr::get_Instance()->GetCharacter(HeadIconId(record));
        return TextUtil::GetText(GameUtil::GetTextIdBelow9(character.classKind));
    }
    // A byte2 of 3, for example, gives text 20947 + 3 = 20950.
    case 2:
        return TextUtil::GetText(kTierTextBase + record.byte2);
    case 3:
    {
        // A summary without a guild name shows the "no guild" text instead of a blank value.
        System::String* name = CleanGuildName(record);
        return name->GetLength() == 0 ? TextUtil::GetText(kNoGuildText) : name;
    }
    default:
        // The record name of kind 1 comes with the summary's record id.
        return System::String::GetEmpty();
    }
}

// Gives the first position holding the kind, or -1. The position serves as an index into the
// buttons too.
int32_t PlayerCardWindow::IndexOfAction(uint8_t kind) const
{
    for (int32_t i = 0; i < actionKinds->GetLength(); ++i)
    {
        if (actionKinds->At(i) == kind)
            return i;
    }
    return -1;
}

PlayerCardButton* PlayerCardWindow::FindButton(uint8_t kind) const
{
    // Kind 0 is refused before the search: in the guild list it would match position 6, a hidden
    // button. Kind 10 there gives position 4. The result is null when the current mode lacks the
    // action or the buttons are not built yet, and callers take that as nothing to do.
    const int32_t index = kind == 0 ? -1 : IndexOfAction(kind);
    if (index < 0 || buttons == nullptr || index >= buttons->GetLength())
        return nullptr;
    return buttons->At(index);
}

PlayerCardRow* PlayerCardWindow::GetRow(int32_t index) const
{
    if (infoRows == nullptr || index < 0 || index >= infoRows->GetLength())
        return nullptr;
    return infoRows->At(index);
}

// Refills the reused buttons for the current kinds: caption, icon, size, rotation and click. The
// relation and party buttons get their final state after the loop, since their captions depend on
// more than the kind.
void PlayerCardWindow::FillActionButtons()
{
    for (int32_t i = 0; buttons != nullptr && i < buttons->GetLength(); ++i)
    {
        PlayerCardButton* entry = buttons->At(i);
        if (entry == nullptr || !Live(entry->root))
            continue;
        // Switched on first, because the button may have been hidden while the previous mode had
        // no action at this position.
        entry->root->SetActive(true);
        const uint8_t kind = actionKinds->At(i);
        if (kind == 0)
        {
            entry->root->SetActive(false);
            continue;
        }
        System::String* sprite = System::String::NewUtf8(IconSprite(kind));
        System::String* caption = Label(kind);
        // Keeps the caption and sprite name by position for GetIconEntry.
        iconEntries->At(i) = PlayerCardIconEntry{caption, sprite};
        if (Live(entry->icon))
            entry->icon->set_overrideSprite(UIMgr::GetCachedAsset(sprite));
        SetText(entry->label, caption);
        if (NuvraEngine::RectTransform* rect = Live(entry->icon) ? entry->icon->get_rectTransform() : nullptr)
        {
            rect->set_sizeDelta(IconSize(kind));
            // The other kinds set 0 explicitly, so that a button which held the private chat icon
            // before does not stay turned.
            rect->set_localEulerAngles(NuvraEngine::Vector3{0.0f, 0.0f, kind == kPrivateChat ? 90.0f : 0.0f});
        }
        if (Live(entry->button))
        {
            auto* click = Runtime::New<PlayerCardClick>(this, kind);
            // Buttons outlive a Refresh, so the old listener has to go first. Without this, one
            // click after three refreshes would run three actions, possibly of kinds from an
            // earlier mode.
            entry->button->get_onClick()->RemoveAllListeners();
            entry->button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&PlayerCardClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
        }
    }
    UpdateRelationButton();
    // Overwrites the plain caption that Label gave, as only here is the summary's value5 taken
    // into account.
    if (PlayerCardButton* party = FindButton(kPartyInvite))
        SetText(party->label,
                TextUtil::GetText(PlayerInfoMgr::get_Instance()->GetPlayer().value5 != 0 ? kPartyFlaggedLabel : kPartyLabel));
}

// Width and height per kind; the relation, guild invite and guild rank icons have no case of their
// own and take 80 by 80.
NuvraEngine::Vector2 PlayerCardWindow::IconSize(uint8_t kind)
{
    switch (kind)
    {
    case kPrivateChat:
        return {49.0f, 61.0f};
    case kDetails:
        return {76.0f, 65.0f};
    case kBlock:
    case kGuildExpel:
        return {70.0f, 70.0f};
    case kPartyInvite:
        return {87.0f, 87.0f};
    case kDuel:
        return {68.0f, 60.0f};
    case kUnused:
        return {64.0f, 64.0f};
    default:
        return {80.0f, 80.0f};
    }
}

// The kind is the index into the table, so the order of the names must follow the kinds: 10 gives
// "card_action_rank", while 11 lies past the end and gives "".
const char* PlayerCardWindow::IconSprite(uint8_t kind)
{
    static constexpr const char* kSprites[] = {"",
                                               "card_action_friend",
                                               "card_action_whisper",
                                               "card_action_details",
                                               "card_action_block",
                                               "card_action_party",
                                               "card_action_guild",
                                               "card_action_duel",
                                               "card_action_spare",
                                               "card_action_expel",
                                               "card_action_rank"};
    return kind < std::size(kSprites) ? kSprites[kind] : "";
}

// An index outside the array gives a default entry.
PlayerCardIconEntry PlayerCardWindow::GetIconEntry(int32_t index) const
{
    if (index < 0 || index >= iconEntries->GetLength())
        return {};
    return iconEntries->At(index);
}

void PlayerCardWindow::ShowNoticeMessage()
{
    Message(kNoticeText);
}

// States 0, 1 and 2 have their own texts; every other state, 3 included, reads as done.
uint32_t PlayerCardWindow::RelationLabelText(uint8_t state)
{
    switch (state)
    {
    case 0:
        return kRelationNoneText;
    case 1:
        return kRelationWaitingText;
    case 2:
        return kRelationAnswerText;
    default:
        return kRelationDoneText;
    }
}

// Besides returning the caption, the relation case looks the target up again and stores the result
// in the relation field.
System::String* PlayerCardWindow::Label(uint8_t kind)
{
    switch (kind)
    {
    case kRelation:
        relation = ContactMgr::get_Instance()->FindContact(static_cast<int32_t>(PlayerInfoMgr::get_Instance()->GetTargetId()));
        return TextUtil::GetText(RelationLabelText(relation.state));
    case kPrivateChat:
        return TextUtil::GetText(kPrivateChatLabel);
    case kDetails:
        return TextUtil::GetText(kDetailsLabel);
    case kBlock:
        return TextUtil::GetText(ChatMgr::get_Instance()->IsBlocked(PlayerInfoMgr::get_Instance()->GetTargetId()) ? kUnblockLabel
                                                                                                                : kBlockLabel);
    case kPartyInvite:
        return TextUtil::GetText(kPartyLabel);
    case kGuildInvite:
        return TextUtil::GetText(kGuildInviteLabel);
    case kDuel:
        return TextUtil::GetText(kDuelLabel);
    case kUnused:
        return TextUtil::GetText(kUnusedLabel);
    case kGuildExpel:
        return TextUtil::GetText(kExpelLabel);
    case kGuildRank:
        return TextUtil::GetText(kRankLabel);
    default:
        return System::String::GetEmpty();
    }
}

// Starts from the "done" text and an enabled button, then adjusts by state, so that nothing of the
// previous target's look remains. A state above 3 keeps this starting look.
void PlayerCardWindow::UpdateRelationButton()
{
    PlayerCardButton* entry = FindButton(kRelation);
    if (entry == nullptr)
        return;
    relation = ContactMgr::get_Instance()->FindContact(static_cast<int32_t>(PlayerInfoMgr::get_Instance()->GetTargetId()));
    SetText(entry->label, TextUtil::GetText(kRelationDoneText));
    SetActionEnabled(true, kRelation);
    switch (relation.state)
    {
    case 0:
        SetText(entry->label, TextUtil::GetText(kRelationNoneText));
        break;
    case 1:
    case 2:
        SetText(entry->label, TextUtil::GetText(RelationLabelText(relation.state)));
        // Only the click is blocked here. The colours stay those of an enabled button, unlike
        // state 3, where SetActionEnabled also dims the text and icon.
        if (Live(entry->button))
            entry->button->set_interactable(false);
        break;
    case 3:
        SetActionEnabled(false, kRelation);
        break;
    default:
        break;
    }
}

// Changes only the caption, so it can be called on its own when the block list changes. Without a
// block button in the current mode it does nothing.
void PlayerCardWindow::UpdateBlockLabel(uint32_t playerId)
{
    PlayerCardButton* entry = FindButton(kBlock);
    if (entry == nullptr)
        return;
    SetText(entry->label, TextUtil::GetText(ChatMgr::get_Instance()->IsBlocked(playerId) ? kUnblockLabel : kBlockLabel));
}

// Sets the clickable state and the text and icon colours together. A kind that the current mode
// does not list is ignored, so callers may name kinds without checking the mode.
void PlayerCardWindow::SetActionEnabled(bool enabled, uint8_t kind)
{
    PlayerCardButton* entry = FindButton(kind);
    if (entry == nullptr)
        return;
    if (Live(entry->button))
        entry->button->set_interactable(enabled);
    if (Live(entry->label))
        entry->label->set_color(enabled ? enabledTextColor : disabledTextColor);
    if (Live(entry->icon))
        entry->icon->set_color(enabled ? enabledImageColor : disabledImageColor);
}

// Enables every listed action first and then disables by mode, battle and scene, so that limits
// from an earlier target or mode do not linger.
void PlayerCardWindow::UpdateButtonStates(uint8_t mode)
{
    for (int32_t i = 0; i < actionKinds->GetLength(); ++i)
        SetActionEnabled(true, actionKinds->At(i));
    const bool inBattle = InBattle();
    if (mode <= 2)
        SetActionEnabled(false, kUnused);
    if (mode == 0)
    {
        if (inBattle)
        {
            SetActionEnabled(false, kDuel);
            SetActionEnabled(false, kPartyInvite);
            SetActionEnabled(false, kGuildRank);
        }
        const bool noGuild = CleanGuildName(PlayerInfoMgr::get_Instance()->GetPlayer())->GetLength() == 0;
        // A guild invite needs a target without a guild name and a player whose own legion id is
        // not 0.
        SetActionEnabled(noGuild && PlayerDataMgr::get_Instance()->GetLegionId() != 0, kGuildInvite);
    }
    else if (mode == 1)
    {
        GuildMgr* guild = GuildMgr::get_Instance();
        // In guild mode the rank and expel buttons follow the player's own rights, asked
        // separately for each.
        SetActionEnabled(guild->HasRight(GuildMgr::kRightMemberRank, GuildMgr::kOwnRank), kGuildRank);
        SetActionEnabled(guild->HasRight(GuildMgr::kRightExpel, GuildMgr::kOwnRank), kGuildExpel);
    }
    // Outside a battle the duel follows the scene: only where its map type allows one.
    if (!inBattle)
        SetActionEnabled(SceneMgr::HasInstance() && SceneMgr::get_Instance()->CheckFeature(), kDuel);
}

// OnAction enters mode 2 for a rank change, and ConfirmRank returns to mode 1, which hides the
// panel again.
void PlayerCardWindow::ShowRankSelector(uint8_t mode)
{
    if (Live(rankRoot))
        rankRoot->SetActive(mode >= 2);
}

void PlayerCardWindow::SetModeGuild()
{
    PlayerInfoMgr::SetMode(1);
    Refresh();
}

// The two managers hold the id with different signedness, hence the cast before comparing.
bool PlayerCardWindow::IsSelf() const
{
    return PlayerInfoMgr::get_Instance()->GetTargetId() == static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerId());
}

// Hides the card for an action without the steps of SetPresented: the chat is not reopened and the
// stored return window stays. With true the main window is shown even during a battle.
void PlayerCardWindow::HideCardForAction(bool mainScreenAlways)
{
    PlayerInfoMgr::get_Instance()->SetCardOpen(false);
    UIMgr* ui = UIMgr::get_Instance();
    ui->HideWindow(kWindowId, true);
    if (mainScreenAlways || !InBattle())
        ui->ShowWindow(kMainWindowId, WindowArgs({}));
}

// Opens a conversation with the target by building a message record from the player to the target.
// The receiver's details are the card's current summary, so targetId must be the player that
// summary describes.
void PlayerCardWindow::OpenPrivateChat(uint32_t targetId)
{
    PlayerInfoMgr* info = PlayerInfoMgr::get_Instance();
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->SetPartnerId(targetId);
    // Begins as an empty message; only the channel, both parties and the time are filled in, the
    // last with the server's time rather than the device's.
    ChatMessage record = ChatMessage::Empty();
    record.channel = ChatMgr::kPrivateChannel;
    record.senderId = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerId());
    record.sender.id = static_cast<int32_t>(record.senderId);
    record.receiverId = targetId;
    record.receiver = info->GetPlayer();
    record.receivedAt = DataMgr::get_Instance()->GetServerNow();
    chat->SetLastPrivateTarget(targetId);
    // The pending text is passed back unchanged, so a half-written message is kept while the name
    // beside it becomes the target's.
    chat->SetPendingTexts(chat->GetPendingText(), PacketCodec::CleanFixedString(record.receiver.name));
    UIMgr* ui = UIMgr::get_Instance();
    const int32_t back = info->GetReturnWindow();
    // A card opened from the chat hides the guild and contact windows if they are visible.
    // Otherwise the window to return to is hidden, provided there is one; 0 means none.
    if (back == kChatWindowId)
    {
        for (int32_t id : {kGuildWindowId, kContactWindowId})
        {
            if (ui->IsWindowVisible(id))
                ui->HideWindow(id, true);
        }
    }
    else if (back > 0 && ui->IsWindowVisible(back))
        ui->HideWindow(back, true);
    // The slots are reset before the new conversation is opened, so that the reset does not affect
    // it.
    chat->ResetConversationSlots();
    chat->OpenConversation(record);
    info->SetPrivateChatOpened(true);
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 2;
    ui->ShowWindow(kChatWindowId, args);
}

// Runs the action of one button. Checks that refuse an action show a message and return before
// anything is sent or hidden, so the card stays open for another choice.
void PlayerCardWindow::OnAction(uint8_t kind)
{
    const uint32_t targetId = PlayerInfoMgr::get_Instance()->GetTargetId();
    ChatMgr* chat = ChatMgr::get_Instance();
    switch (kind)
    {
    case kRelation:
    {
        if (IsSelf())
        {
            Message(kSelfRelationText);
            return;
        }
        // Looked up afresh, because the relation may have changed since the button was drawn.
        // State 0 sends command 1 and state 2 sends command 3; states 1 and 3 only show a message.
        relation = ContactMgr::get_Instance()->FindContact(static_cast<int32_t>(targetId));
        if (relation.state == 0)
            ContactMgr::SendCommandValue(1, targetId);
        else if (relation.state == 1)
            Message(kRelationWaitingText);
        else if (relation.state == 2)
            ContactMgr::SendCommandValue(3, targetId);
        else if (relation.state == 3)
            Message(kRelationDoneText);
        return;
    }
    case kPrivateChat:
        // The first matching test decides the message: a blocked target is reported before a full
        // conversation list, and that before the player's own card.
        if (chat->IsBlocked(targetId))
            Message(kBlockedChatText);
        else if (chat->CountConversations() >= kMostConversations)
            Message(kTooManyConversationsText);
        else if (IsSelf())
            Message(kSelfChatText);
        else
            OpenPrivateChat(targetId);
        return;
    case kDetails:
        // False keeps the main window hidden if a battle is running; the party and duel actions
        // pass true.
        HideCardForAction(false);
        SendUInt32(4, 150, targetId);
        return;
    case kBlock:
        if (IsSelf())
            Message(kSelfBlockText);
        else if (chat->GetBlockCount() >= kMostBlocked)
            Message(kTooManyBlockedText);
        else if (chat->IsBlocked(targetId))
            chat->RequestUnblock(targetId);
        else
            chat->RequestBlock(targetId);
        return;
    case kPartyInvite:
        if (IsSelf())
        {
            Message(kSelfPartyText);
            return;
        }
        chat->SetPartnerId(targetId);
        HideCardForAction(true);
        PartyMgr::get_Instance()->SendInvite(targetId);
        return;
    case kDuel:
    {
        if (IsSelf())
        {
            Message(kSelfDuelText);
            return;
        }
        SendUInt32(5, 3, targetId);
        HideCardForAction(true);
        UIMgr* ui = UIMgr::get_Instance();
        // The contact window is closed as well, but only if it is showing.
        if (ui->IsWindowVisible(kContactWindowId))
            ui->HideWindow(kContactWindowId, true);
        return;
    }
    case kGuildInvite:
        GuildMgr::get_Instance()->Invite(targetId);
        return;
    case kGuildExpel:
        GuildMgr::get_Instance()->ConfirmKick(targetId);
        return;
    case kGuildRank:
        // The mode is set before Refresh, which shows the rank panel for it. Setup runs in
        // between, so the panel appears with its tabs and marker already on the member's rank.
        PlayerInfoMgr::SetMode(2);
        rankSelector->Setup(targetId);
        Refresh();
        return;
    default:
        // Kind 8 does nothing.
        return;
    }
}

// Picking a tab only moves the marker; the rank is not sent before ConfirmRank.
void PlayerCardWindow::OnRankTabChanged(int32_t index)
{
    rankSelector->MoveMarker(index);
}

// Returns to mode 1 whether or not Apply sent a change, so confirming an unchanged rank just
// closes the panel.
void PlayerCardWindow::ConfirmRank()
{
    rankSelector->Apply();
    PlayerInfoMgr::SetMode(1);
    Refresh();
}

// Prepares the selector for one guild member: remembers the id and rank, limits the tabs by the
// player's own rank, and selects the member's present one. Roles double as tab indexes.
void PlayerCardRankSelector::Setup(uint32_t id)
{
    GuildMgr* guild = GuildMgr::get_Instance();
    const GuildMember target = guild->FindMember(id);
    if (target.id == 0)
    {
        // No member: the member set up before must not take this card's confirm.
        targetId = 0;
        return;
    }
    targetId = id;
    targetRank = target.role;
    const int32_t own = guild->GetOwnRank();
    const bool permitted = guild->HasRight(GuildMgr::kRightMemberRank, GuildMgr::kOwnRank);
    if (Live(tabs))
    {
        // With the right to change ranks, an own rank of 0 opens all four tabs, 1 opens tabs 2 and
        // 3, 2 opens tab 3 only, and 3 or more opens none. Without the right every tab is closed.
        tabs->SetTabInteractable(0, permitted && own == 0);
        tabs->SetTabInteractable(1, permitted && own == 0);
        tabs->SetTabInteractable(2, permitted && own < 2);
        tabs->SetTabInteractable(3, permitted && own < 3);
        tabs->Select(targetRank);
    }
    MoveMarker(targetRank);
}

// An index outside the tabs leaves the marker where it is.
void PlayerCardRankSelector::MoveMarker(int32_t index)
{
    if (!Live(tabs) || !Live(marker) || index < 0 || index >= tabs->GetTabCount())
        return;
    // Copies the local position, so the marker lands on the tab only if its parent uses the same
    // coordinates as the tab's parent.
    marker->get_transform()->set_localPosition(tabs->GetTabObject(index)->get_transform()->get_localPosition());
}

// Sends the selected tab as the new rank. Nothing is sent without a prepared member (id 0),
// without a selection (negative) or when the rank is the one Setup found.
void PlayerCardRankSelector::Apply()
{
    if (!Live(tabs) || targetId == 0)
        return;
    const int32_t selected = tabs->GetSelected();
    if (selected >= 0 && selected != targetRank)
        GuildMgr::get_Instance()->SetMemberRank(targetId, static_cast<uint8_t>(selected));
}

void PlayerCardRankSelector::RegisterClass(Runtime::ClassBuilder<PlayerCardRankSelector>& builder)
{
    builder.Field("marker", &PlayerCardRankSelector::marker, Runtime::kFieldPublic);
    builder.Field("tabs", &PlayerCardRankSelector::tabs, Runtime::kFieldPublic);
    builder.Field("targetId", &PlayerCardRankSelector::targetId);
    builder.Field("targetRank", &PlayerCardRankSelector::targetRank);
}

void PlayerCardIconEntry::RegisterClass(Runtime::ClassBuilder<PlayerCardIconEntry>& builder)
{
    builder.Field("caption", &PlayerCardIconEntry::caption);
    builder.Field("sprite", &PlayerCardIconEntry::sprite);
}

void PlayerCardButton::RegisterClass(Runtime::ClassBuilder<PlayerCardButton>& builder)
{
    builder.Field("root", &PlayerCardButton::root);
    builder.Field("button", &PlayerCardButton::button);
    builder.Field("frame", &PlayerCardButton::frame);
    builder.Field("extra", &PlayerCardButton::extra);
    builder.Field("icon", &PlayerCardButton::icon);
    builder.Field("label", &PlayerCardButton::label);
}

void PlayerCardRow::RegisterClass(Runtime::ClassBuilder<PlayerCardRow>& builder)
{
    builder.Field("root", &PlayerCardRow::root);
    builder.Field("label", &PlayerCardRow::label);
    builder.Field("value", &PlayerCardRow::value);
}

// The names given here are those the runtime knows the members by, so renaming a C++ member must
// not change its string unless the users of that name change too.
void PlayerCardWindow::RegisterClass(Runtime::ClassBuilder<PlayerCardWindow>& builder)
{
    builder.Field("iconEntries", &PlayerCardWindow::iconEntries);
    builder.Field("buttonTemplate", &PlayerCardWindow::buttonTemplate, Runtime::kFieldPublic);
    builder.Field("buttons", &PlayerCardWindow::buttons);
    builder.Field("actionKinds", &PlayerCardWindow::actionKinds);
    builder.Field("infoKinds", &PlayerCardWindow::infoKinds);
    builder.Field("rowTemplate", &PlayerCardWindow::rowTemplate, Runtime::kFieldPublic);
    builder.Field("infoRows", &PlayerCardWindow::infoRows);
    builder.Field("rankSelector", &PlayerCardWindow::rankSelector, Runtime::kFieldPublic);
    builder.Field("cardRoot", &PlayerCardWindow::cardRoot, Runtime::kFieldPublic);
    builder.Field("rankRoot", &PlayerCardWindow::rankRoot, Runtime::kFieldPublic);
    builder.Field("headIcon", &PlayerCardWindow::headIcon, Runtime::kFieldPublic);
    builder.Field("nameText", &PlayerCardWindow::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &PlayerCardWindow::levelText, Runtime::kFieldPublic);
    builder.Field("numberText", &PlayerCardWindow::numberText, Runtime::kFieldPublic);
    builder.Field("placeholder", &PlayerCardWindow::placeholder, Runtime::kFieldPublic);
    builder.Field("enabledImageColor", &PlayerCardWindow::enabledImageColor, Runtime::kFieldPublic);
    builder.Field("enabledTextColor", &PlayerCardWindow::enabledTextColor, Runtime::kFieldPublic);
    builder.Field("disabledImageColor", &PlayerCardWindow::disabledImageColor, Runtime::kFieldPublic);
    builder.Field("disabledTextColor", &PlayerCardWindow::disabledTextColor, Runtime::kFieldPublic);
    builder.Field("relation", &PlayerCardWindow::relation);
    builder.Field("firstShow", &PlayerCardWindow::firstShow);
    builder.Method<&PlayerCardWindow::Refresh>("Refresh");
    builder.Method<&PlayerCardWindow::SetModeGuild>("SetModeGuild");
    builder.Method<&PlayerCardWindow::ShowNoticeMessage>("ShowNoticeMessage");
    // The guild rank selector's tab group and its confirm button.
    builder.Method<&PlayerCardWindow::OnRankTabChanged>("OnRankTabChanged");
    builder.Method<&PlayerCardWindow::ConfirmRank>("ConfirmRank");
}

// Registers the card's classes and installs its hooks once; the flag is set before the work, so a
// repeated call returns at once.
void RegisterPlayerCardClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The tab group's classes come first because the rank selector refers to a tab group.
    RegisterTabGroupClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PlayerCardIconEntry>(game, "", "PlayerCardIconEntry");
    Runtime::RegisterClass<PlayerCardButton, System::Object>(game, "", "PlayerCardButton");
    Runtime::RegisterClass<PlayerCardRow, System::Object>(game, "", "PlayerCardRow");
    Runtime::RegisterClass<PlayerCardRankSelector, System::Object>(game, "", "PlayerCardRankSelector");
    Runtime::RegisterClass<PlayerCardClick, System::Object>(game, "", "PlayerCardClick");
    Runtime::RegisterClass<PlayerCardWindow, WindowBase>(game, "", "PlayerCardWindow");
    // Through these hooks the player info manager can close or update the card without knowing the
    // window's class. Each looks the window up when it is called, so they can be installed before
    // any card exists.
    PlayerInfoMgr::CardHooks hooks;
    hooks.closeCard = &CloseFoundCard;
    hooks.relationChanged = &UpdateFoundRelation;
    hooks.blockChanged = &UpdateFoundBlock;
    PlayerInfoMgr::SetCardHooks(hooks);
}
