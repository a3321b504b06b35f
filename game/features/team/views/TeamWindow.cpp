/*
 * Draws the party kept by PartyMgr as member cards, offers a list of candidates beside them, and
 * turns button presses into PartyMgr calls. InitWidgets finds the widgets by name and binds the
 * clicks, and FirstSetup blanks the texts once. Member changes then go through FillCard, ClearCard
 * or ClearAll, which write the cards and set cardsDirty; Update later uses that flag to redo in
 * one pass whatever depends on the player's own slot. Cards and candidates share the window, and
 * ShowPanel shows one of the two. Presses only send requests for party changes, and PartyMgr
 * reaches the window through the lookup registered at the end.
 */
#include "game/features/team/views/TeamWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/party/PartyMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

namespace
{
// The guard used before a widget is touched. Lookups leave a missing widget null, and with this
// test the code skips it instead of failing.
template <class T>
bool Live(T* object)
{
    return Object::op_Implicit(object);
}

// The named object under root (null for a null root or when there is none), and its component.
GameObject* TeamPart(GameObject* root, const std::string& name)
{
    return FindNamedChild(root, System::String::NewUtf8(name.c_str()));
}

template <class T>
T* TeamPartComponent(GameObject* root, const std::string& name)
{
    return FindChildComponent<T>(root, System::String::NewUtf8(name.c_str()));
}

// The text of the id, formatted with the argument when there is one (composite formatting: the
// table writes it "{0}", as every other reader of the level and name texts formats them).
System::String* TeamText(uint32_t id, System::Object* argument = nullptr)
{
    // A null argument means "no argument", so the text comes back with its "{0}" still in it.
    // Callers with a value that may be null must replace it with an empty string first, as
    // FormatMemberName does.
    if (argument == nullptr)
        return TextUtil::GetText(id);
    return System::StringFormatter::Format(TextUtil::GetText(id), {argument});
}

System::String* TeamNumberText(uint32_t id, int32_t value)
{
    // The formatter takes objects, so the number is boxed.
    return TeamText(id, Runtime::Box(value));
}

void SetTeamText(Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value);
}

template <class T>
void ShowTeamPart(T* part, bool shown)
{
    if (Live(part))
        part->get_gameObject()->SetActive(shown);
}

void ShowTeamObject(GameObject* object, bool shown)
{
    if (Live(object))
        object->SetActive(shown);
}

// Searches the button's children at each call instead of keeping the result. A null button gives a
// null label, which SetTeamText accepts.
Text* ButtonLabel(Button* button)
{
    return Live(button) ? TeamPartComponent<Text>(button->get_gameObject(), TeamWindow::kLabelName) : nullptr;
}

Image* ButtonIcon(Button* button)
{
    return Live(button) ? TeamPartComponent<Image>(button->get_gameObject(), TeamWindow::kIconName) : nullptr;
}

// The window is looked up each time rather than remembered, so nobody holds a pointer to one that
// has been unloaded. The result stays null without a UIMgr or while the window is not loaded.
TeamWindow* LoadedTeamWindow()
{
    TeamWindow* window = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->TryGetWindow<TeamWindow>(TeamWindow::kWindowId, window);
    return window;
}

// Shared by all instances and null until SetMainActorSource is called. Update leaves the cards'
// dependent parts waiting until this source exists and answers true.
bool (*s_MainActorSource)() = nullptr;

// The lookup handed to PartyMgr. It gives null while the window is not loaded, so its user has to
// test the result.
PartyView* TeamView()
{
    return LoadedTeamWindow();
}

PartyMgr* Team()
{
    return PartyMgr::get_Instance();
}

uint32_t OwnNumber()
{
    return PlayerDataMgr::get_Instance()->GetPlayerNumber();
}
} // namespace

// A press of one of the window's buttons: a card's button 0 or 1, an option, a search.
class TeamWindowClick final : public System::Object
{
public:
    // One integer carries both the kind of press and its index: the kind is the base and the index
    // is added to it. Card actions, member infos and options therefore have room for ten indices
    // each, and a larger count would run into the next base.
    static constexpr int32_t kCardAction = 0;
    static constexpr int32_t kMemberInfo = 10;
    static constexpr int32_t kOption = 20;
    static constexpr int32_t kSearch = 30;

    TeamWindowClick(TeamWindow* window, int32_t action) : window(window), action(action) {}
    void Run()
    {
        // Tested from the highest base down, because a value at or above one base is also above
        // all lower ones. Action 32 is a search with 32 - 30 = 2, action 21 is option 1, and
        // action 3 is card slot 3 unchanged, since that base is 0.
        if (action >= kSearch)
            window->OnRequestCandidates(action - kSearch);
        else if (action >= kOption)
            window->OnOptionClick(action - kOption);
        else if (action >= kMemberInfo)
            window->OnMemberInfo(action - kMemberInfo);
        else
            window->OnCardAction(action);
    }
    static void RegisterClass(Runtime::ClassBuilder<TeamWindowClick>& builder)
    {
        builder.Field("window", &TeamWindowClick::window);
        builder.Field("action", &TeamWindowClick::action);
        builder.Method<&TeamWindowClick::Run>("Run");
    }

private:
    TeamWindow* window;
    int32_t action;
};

// A button's click rebound to one action: every listener removed first.
void BindTeamButton(Button* button, NuvraEngine::Events::EngineAction* action)
{
    if (!Live(button))
        return;
    // Rows are bound again at every fill. Without the removal a row filled three times would send
    // three requests for one press.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(action);
}

void TeamMemberCard::RegisterClass(Runtime::ClassBuilder<TeamMemberCard>& builder)
{
    builder.Field("root", &TeamMemberCard::root);
    builder.Field("icon", &TeamMemberCard::icon);
    builder.Field("iconFrame", &TeamMemberCard::iconFrame);
    builder.Field("nameLine", &TeamMemberCard::nameLine);
    builder.Field("secondLine", &TeamMemberCard::secondLine);
    builder.Field("title", &TeamMemberCard::title);
    builder.Field("frame", &TeamMemberCard::frame);
    builder.Field("statusText", &TeamMemberCard::statusText);
    builder.Field("overlay", &TeamMemberCard::overlay);
    builder.Field("button0", &TeamMemberCard::button0);
    builder.Field("button1", &TeamMemberCard::button1);
    builder.Field("memberId", &TeamMemberCard::memberId);
}

// Candidate rows.

void TeamCandidateRow::Gather()
{
    // The child lookups are done once per row object. A recycled row keeps its widgets, so later
    // fills go straight to the texts.
    if (gathered)
        return;
    gathered = true;
    GameObject* self = get_gameObject();
    portrait = TeamPartComponent<Image>(self, kPortraitName);
    marker = TeamPartComponent<Text>(self, kMarkerName);
    nameText = TeamPartComponent<Text>(self, kNameName);
    levelText = TeamPartComponent<Text>(self, kLevelName);
    infoText = TeamPartComponent<Text>(self, kInfoName);
    kindText = TeamPartComponent<Text>(self, kKindName);
    button = TeamPartComponent<Button>(self, kButtonName);
    buttonLabel = ButtonLabel(button);
}

void TeamCandidateRow::Fill(int32_t line)
{
    // The row holds no pointer to its window and finds the loaded one. When there is none the row
    // is left as it was.
    if (TeamWindow* window = LoadedTeamWindow())
        window->FillCandidateItem(line, get_gameObject());
}

GameObject* TeamCandidateRow::GetGameObject()
{
    return get_gameObject();
}

void TeamCandidateRow::OnClick()
{
    // The index is the one FillCandidateItem stored at the last fill, so a recycled row asks for
    // the candidate it now shows.
    if (PartyMgr::HasInstance())
        Team()->RequestCandidate(index);
}

void TeamCandidateRow::RegisterClass(Runtime::ClassBuilder<TeamCandidateRow>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("index", &TeamCandidateRow::index);
    builder.Field("portrait", &TeamCandidateRow::portrait);
    builder.Field("marker", &TeamCandidateRow::marker);
    builder.Field("nameText", &TeamCandidateRow::nameText);
    builder.Field("levelText", &TeamCandidateRow::levelText);
    builder.Field("infoText", &TeamCandidateRow::infoText);
    builder.Field("kindText", &TeamCandidateRow::kindText);
    builder.Field("button", &TeamCandidateRow::button);
    builder.Field("buttonLabel", &TeamCandidateRow::buttonLabel);
    builder.Field("gathered", &TeamCandidateRow::gathered);
    builder.Method<&TeamCandidateRow::OnClick>("OnClick");
}

// The window.

TeamWindow::TeamWindow()
{
    // The fixed-size arrays must exist before InitWidgets, which writes into them by index.
    cards = System::ArrayOf<TeamMemberCard>::New(kCardCount);
    options = System::ArrayOf<Button*>::New(kOptionCount);
    optionLabels = System::ArrayOf<Text*>::New(kOptionCount);
    counterIcons = System::ArrayOf<Image*>::New(kCounterCount);
    counterTexts = System::ArrayOf<Text*>::New(kCounterCount);
    rows = Runtime::New<System::Collections::Generic::List<TeamCandidateRow*>>();
}

System::String* TeamWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

void TeamWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    slotsPanel = TeamPart(self, kSlotsPanelName);
    title = TeamPartComponent<Text>(self, kTitleName);
    for (int32_t i = 0; i < kCardCount; ++i)
    {
        // Object names count from 1 while slots count from 0, so slot 0 is the object whose name
        // ends in "1". The options and counters below follow the same rule.
        GameObject* root = TeamPart(self, kCardPrefix + std::to_string(i + 1));
        // Must be a reference: the array holds the cards by value, and a copy would lose the
        // widgets found here.
        TeamMemberCard& card = cards->At(i);
        card.root = root;
        card.icon = TeamPartComponent<Image>(root, kCardIconName);
        card.iconFrame = TeamPart(root, kCardIconFrameName);
        card.nameLine = TeamPartComponent<Text>(root, kCardNameName);
        card.secondLine = TeamPartComponent<Text>(root, kCardSecondLineName);
        card.title = TeamPartComponent<Text>(root, kCardTitleName);
        card.frame = TeamPartComponent<Image>(root, kCardFrameName);
        card.statusText = TeamPartComponent<Text>(root, kCardStatusName);
        card.overlay = TeamPart(root, kCardOverlayName);
        card.button0 = TeamPartComponent<Button>(root, kCardButton0Name);
        card.button1 = TeamPartComponent<Button>(root, kCardButton1Name);
    }
    for (int32_t i = 0; i < kOptionCount; ++i)
    {
        GameObject* option = TeamPart(self, kOptionPrefix + std::to_string(i + 1));
        // The option object is itself the button, so its component is read directly and only the
        // label is searched among its children.
        options->At(i) = Live(option) ? option->GetComponent<Button>() : nullptr;
        optionLabels->At(i) = TeamPartComponent<Text>(option, kLabelName);
    }
    for (int32_t i = 0; i < kCounterCount; ++i)
    {
        GameObject* counter = TeamPart(self, kCounterPrefix + std::to_string(i + 1));
        counterIcons->At(i) = Live(counter) ? counter->GetComponent<Image>() : nullptr;
        counterTexts->At(i) = TeamPartComponent<Text>(counter, kCounterTextName);
    }
    spareButton = TeamPartComponent<Button>(self, kSpareButtonName);
    leaderText = TeamPartComponent<Text>(self, kLeaderTextName);
    flagMark = TeamPart(self, kFlagMarkName);
    candidatePanel = TeamPart(self, kCandidatePanelName);
    candidateTitle = TeamPartComponent<Text>(candidatePanel, kCandidateTitleName);
    candidateButton1 = TeamPartComponent<Button>(candidatePanel, kCandidateButton1Name);
    candidateButton2 = TeamPartComponent<Button>(candidatePanel, kCandidateButton2Name);
    modeText = TeamPartComponent<Text>(candidatePanel, kModeTextName);
    modeGroup = TeamPartComponent<TabGroup>(candidatePanel, kModeGroupName);
    candidateList = TeamPartComponent<LoopScrollList>(candidatePanel, kCandidateListName);
    hintText = TeamPartComponent<Text>(self, kHintTextName);
    // Has to come last, since it binds the buttons found above. A button that was not found is
    // skipped.
    BindButtons();
}

void TeamWindow::BindButtons()
{
    auto bind = [this](Button* button, int32_t action) {
        // Each button gets a click object of its own, because the listener takes no argument and
        // the action has to travel with the object.
        auto* click = Runtime::New<TeamWindowClick>(this, action);
        BindTeamButton(button,
                       static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&TeamWindowClick::Run>(
                           Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
    };
    for (int32_t i = 0; i < kCardCount; ++i)
    {
        bind(cards->At(i).button0, TeamWindowClick::kCardAction + i);
        bind(cards->At(i).button1, TeamWindowClick::kMemberInfo + i);
    }
    for (int32_t i = 0; i < kOptionCount; ++i)
        bind(options->At(i), TeamWindowClick::kOption + i);
    // The added 1 and 2 are the candidate kinds that OnRequestCandidates accepts, not button
    // positions.
    bind(candidateButton1, TeamWindowClick::kSearch + 1);
    bind(candidateButton2, TeamWindowClick::kSearch + 2);
}

void TeamWindow::OnInit()
{
    SetTeamText(hintText, TeamText(kHintText));
    // Asked for at init, ahead of the first show, where CollectRows reads the list's pooled rows.
    if (Live(candidateList))
        candidateList->EnsureInit();
}

void TeamWindow::SetMainActorSource(bool (*source)())
{
    // Passing null is allowed; Update then does nothing and changed cards stay marked until a
    // source is set again.
    s_MainActorSource = source;
}

bool TeamWindow::IsShowing()
{
    return UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(kWindowId);
}

void TeamWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    if (firstShowPending)
    {
        // The order matters: FirstSetup blanks every card's name and second line, so filling the
        // cards first would lose those texts.
        FirstSetup();
        FillAll();
        firstShowPending = false;
    }
    ShowPanel(1);
}

void TeamWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (firstShowPending)
    {
        FirstSetup();
        firstShowPending = false;
    }
    // A first argument of 1 asks for the candidate list; any other or missing argument leaves the
    // panel as it is.
    if (args != nullptr && args->GetLength() > 0 && args->At(0) == 1)
        ShowCandidates();
}

void TeamWindow::FirstSetup()
{
    // The blanking must happen once only, since a second run would wipe cards that hold members.
    // This flag is separate from firstShowPending and guards the method whoever calls it.
    if (!setupPending)
        return;
    SetTeamText(title, TeamText(kTitleText));
    for (int32_t i = 0; i < kCardCount; ++i)
    {
        SetTeamText(cards->At(i).nameLine, TextUtil::GetEmptyText());
        SetTeamText(cards->At(i).secondLine, TextUtil::GetEmptyText());
    }
    SetTeamText(counterTexts->At(0), TeamNumberText(kCounterText, 0));
    SetTeamText(counterTexts->At(1), TeamNumberText(kCounterText1, 0));
    SetTeamText(counterTexts->At(2), TeamNumberText(kCounterText2, 0));
    // Starts at 1, so option 0 is left as it is while the others are hidden until SelectOption or
    // the expanded choice shows them.
    for (int32_t i = 1; i < kOptionCount; ++i)
        ShowTeamPart(options->At(i), false);
    CollectRows();
    setupPending = false;
}

void TeamWindow::CollectRows()
{
    if (!Live(candidateList))
        return;
    // Reads the pool once, during setup. These are row objects and not candidates: as the list
    // scrolls, the same few rows show different lines, which is why UpdateCandidate has to compare
    // what each of them shows.
    for (int32_t p = 0; p < candidateList->GetPoolSize(); ++p)
    {
        GameObject* item = candidateList->GetRow(p);
        // A pooled item without the component is left out of rows.
        TeamCandidateRow* row = Live(item) ? item->GetComponent<TeamCandidateRow>() : nullptr;
        if (row != nullptr)
            rows->Add(row);
    }
}

// The member record lists, after the manager's own mark, the status and then the kind: the
// first two of the message's three bytes.
int32_t TeamWindow::KindOf(const PartyMemberRecord& record)
{
    return record.byteB;
}

uint8_t TeamWindow::StatusOf(const PartyMemberRecord& record)
{
    return record.byteA;
}

void TeamWindow::FillAll()
{
    SelectOption(Team()->GetOption());
    for (int32_t i = 0; i < kCardCount; ++i)
    {
        // A player id of 0 marks an empty slot. A filled record is drawn into the slot it names
        // itself, while an empty one clears the slot of this loop.
        const PartyMemberRecord record = Team()->GetMember(i);
        if (record.playerId != 0)
            FillCard(record);
        else
            ClearCard(i);
    }
}

System::String* TeamWindow::FormatMemberName(int32_t kind, System::String* name)
{
    const uint32_t id = kind == 1 ? kKind1NameText : kind == 2 ? kKind2NameText : kNameText;
    // A null name becomes the empty string here, because TeamText would take null as "no argument"
    // and return the unformatted text.
    return TeamText(id, name != nullptr ? name : System::String::GetEmpty());
}

void TeamWindow::FillCard(const PartyMemberRecord& record)
{
    // Records without a player or with a slot outside the cards are dropped before the array is
    // indexed.
    if (record.playerId == 0 || record.slotIndex < 0 || record.slotIndex >= kCardCount)
        return;
    TeamMemberCard& card = cards->At(record.slotIndex);
    card.memberId = record.playerId;
    const int32_t kind = KindOf(record);
    const uint8_t status = StatusOf(record);
    SetTeamText(card.nameLine, FormatMemberName(kind, record.name));
    // The name line stands further right when a kind is set: x is -28 for kinds other than 0 and
    // -55 for kind 0, with y at 18 in both cases. The kind's frame is shown in the same cases.
    if (Live(card.nameLine))
        static_cast<NuvraEngine::RectTransform*>(card.nameLine->get_transform())
            ->set_anchoredPosition(NuvraEngine::Vector2{kind != 0 ? -28.0f : -55.0f, 18.0f});
    SetTeamText(card.title, TeamNumberText(kLevelText, record.level));
    SetTeamText(card.secondLine, record.titleText != nullptr ? record.titleText : System::String::GetEmpty());
    // The second line is always written but visible for status 1 only.
    ShowTeamPart(card.secondLine, status == 1);
    if (Live(card.frame))
        card.frame->set_sprite(GameUtil::GetKindFrameSprite(kind));
    ShowTeamPart(card.frame, kind != 0);
    // Statuses 2 and 3 show the overlay and a grey status text (153 of 255 in each channel). Any
    // other status hides both, so a card recovers when its member's status changes back.
    const bool greyed = status == 2 || status == 3;
    ShowTeamPart(card.statusText, greyed);
    ShowTeamObject(card.overlay, greyed);
    if (greyed && Live(card.statusText))
    {
        card.statusText->set_text(TeamText(status == 2 ? kStatus2Text : kStatus3Text));
        card.statusText->set_color(ColorTable::FromBytes(153, 153, 153, 255));
    }
    // The buttons depend on the player's own slot, which may only be known once other cards are
    // filled, so they are left to Update.
    cardsDirty = true;
    // Filling a card also brings the card panel back, even when the candidate list was open.
    ShowPanel(1);
}

// Leaves cardsDirty to its callers, so ClearAll sets it once for all cards. Removing the icon's
// sprite is also what makes Update hide the icon's frame.
void TeamWindow::ClearCardView(TeamMemberCard& card)
{
    card.memberId = 0;
    if (Live(card.icon))
        card.icon->set_sprite(nullptr);
    for (Text* text : {card.nameLine, card.secondLine, card.title, card.statusText})
        SetTeamText(text, TextUtil::GetEmptyText());
    if (Live(card.frame))
        card.frame->set_sprite(nullptr);
    ShowTeamPart(card.frame, false);
    ShowTeamPart(card.statusText, false);
}

void TeamWindow::ClearCard(int32_t slot)
{
    if (slot < 0 || slot >= kCardCount)
        return;
    ClearCardView(cards->At(slot));
    cardsDirty = true;
}

void TeamWindow::ClearAll()
{
    for (int32_t i = 0; i < kCardCount; ++i)
        ClearCardView(cards->At(i));
    cardsDirty = true;
    SelectOption(0);
    // Mode 2 goes back only when this window is visible, so clearing the party while it is hidden
    // does not disturb other windows.
    Close(2);
}

void TeamWindow::Update()
{
    // When the source is not ready the method returns with cardsDirty still set, so the work is
    // tried again at the next call and no change is lost.
    if (!cardsDirty || s_MainActorSource == nullptr || !s_MainActorSource())
        return;
    int32_t ownSlot = -1;
    const uint32_t own = OwnNumber();
    for (int32_t i = 0; i < kCardCount; ++i)
    {
        const TeamMemberCard& card = cards->At(i);
        ShowTeamObject(card.iconFrame, Live(card.icon) && card.icon->get_sprite() != nullptr);
        // The test against 0 keeps an empty card from counting as the player's own while the
        // player's number is still 0. Without a match ownSlot stays -1.
        if (card.memberId != 0 && card.memberId == own)
            ownSlot = i;
    }
    UpdateCardButtons(ownSlot);
    UpdateLeaderText();
    // Only a player in slot 0 can press the options; for slot -1 or any other they are locked.
    for (int32_t i = 0; i < kOptionCount; ++i)
        if (Live(options->At(i)))
            options->At(i)->set_interactable(ownSlot == 0);
    ShowTeamObject(flagMark, Team()->GetState() == 1);
    cardsDirty = false;
}

void TeamWindow::UpdateCardButtons(int32_t ownSlot)
{
    // Shows the button before setting its parts; a button lacking a label or an icon still appears
    // without them.
    auto show = [](Button* button, uint32_t label, const char* sprite) {
        ShowTeamPart(button, true);
        SetTeamText(ButtonLabel(button), TeamText(label));
        if (Image* icon = ButtonIcon(button); Live(icon))
            icon->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(sprite)));
    };
    for (int32_t i = 0; i < kCardCount; ++i)
    {
        const TeamMemberCard& card = cards->At(i);
        // Away from slot 0 the player gets a single button, to leave, on the own card. With
        // ownSlot 2 that is card 2 and the other cards have none; with -1 no card has any.
        if (ownSlot != 0)
        {
            if (i == ownSlot)
                show(card.button0, kLeaveText, kAlternateButtonSprite);
            else
                ShowTeamPart(card.button0, false);
            ShowTeamPart(card.button1, false);
            continue;
        }
        // From here on the player sits in slot 0, and an empty slot offers an invitation.
        if (card.memberId == 0)
        {
            show(card.button0, kInviteSlotText, kNormalButtonSprite);
            ShowTeamPart(card.button1, false);
            continue;
        }
        // Slot 0 is the player's own card, so its first button leaves while the others remove
        // their member. The second button needs status 1, read afresh from PartyMgr because the
        // card does not keep the status, and never appears on slot 0.
        show(card.button0, i == 0 ? kLeaveText : kRemoveText, kAlternateButtonSprite);
        ShowTeamPart(card.button1, StatusOf(Team()->GetMember(i)) == 1 && i != 0);
    }
}

void TeamWindow::UpdateLeaderText()
{
    // Any state other than 0 picks the "on" text; whether the player leads decides between the two
    // pairs of texts.
    const bool set = Team()->GetState() != 0;
    if (Team()->IsLeader())
        SetTeamText(leaderText, TeamText(set ? kLeaderOnText : kLeaderOffText));
    else
        SetTeamText(leaderText, TeamText(set ? kMemberOnText : kMemberOffText));
}

void TeamWindow::SelectOption(int32_t index)
{
    // An index outside 0 to 2 keeps the current option and its buttons, and only returns to the
    // card panel.
    if (index < 0 || index > 2)
    {
        ShowPanel(1);
        return;
    }
    for (int32_t i = 0; i < kOptionCount; ++i)
        ShowTeamPart(options->At(i), i == index);
    if (index != currentOption)
    {
        Button* next = options->At(index);
        Button* shown = options->At(currentOption);
        if (Live(next) && Live(shown))
        {
            // The new option and the previous one trade places, so the selected option stands
            // where the selected one stood before. Going from 0 to 2, button 2 moves to button 0's
            // place and button 0 to button 2's. Skipping this when the index is unchanged avoids
            // swapping a button with itself.
            const NuvraEngine::Vector3 place = next->get_transform()->get_localPosition();
            next->get_transform()->set_localPosition(shown->get_transform()->get_localPosition());
            shown->get_transform()->set_localPosition(place);
        }
        // Updated after the swap, which still needs the old index, and also when one of the two
        // buttons is missing.
        currentOption = index;
    }
    ShowPanel(1);
}

void TeamWindow::SetCounter(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kCounterCount)
        SetTeamText(counterTexts->At(index), TeamNumberText(kCounterText, value));
}

void TeamWindow::ShowPanel(int32_t which)
{
    ShowTeamObject(slotsPanel, which == 1);
    ShowTeamObject(candidatePanel, which == 2);
    // Opening the candidate panel always starts the list at the top. It uses candidateCount, so
    // that has to be current before this is called.
    if (which == 2)
        RefreshCandidateList(0);
}

void TeamWindow::RefreshCandidateList(int32_t line)
{
    if (!Live(candidateList))
        return;
    // The line count is set before scrolling so that the target line is judged against the new
    // length, and a negative line counts as 0. The refresh comes last and redraws the rows for the
    // position reached.
    candidateList->SetLineCount(candidateCount, false);
    candidateList->ScrollToLine(std::max(line, 0), false);
    candidateList->RefreshItems();
}

void TeamWindow::ShowCandidates()
{
    PartyMgr* team = Team();
    // Taken before ShowPanel(2) at the end, which passes it on to the list.
    candidateCount = team->GetCandidateCount();
    const bool modeOne = team->GetListMode() == 1;
    SetTeamText(modeText, TeamText(modeOne ? kListMode1Text : kListModeText));
    if (Live(modeGroup))
    {
        // List mode 1 belongs to tab 0 and every other mode to tab 1. Outside mode 1, tab 0 can be
        // pressed only while the player is in no party.
        modeGroup->Select(modeOne ? 0 : 1);
        if (!modeOne)
            modeGroup->SetTabInteractable(0, !team->IsInParty());
    }
    // The mode's text stands in for the list and shows only when there are no candidates.
    ShowTeamPart(modeText, candidateCount == 0);
    ShowPanel(2);
}

void TeamWindow::FillCandidateItem(int32_t index, GameObject* item)
{
    if (!PartyMgr::HasInstance() || !Live(item))
        return;
    TeamCandidateRow* row = item->GetComponent<TeamCandidateRow>();
    if (row == nullptr)
        return;
    // Gather must run first: the button and texts used below are null until it has. The index is
    // stored before the click is bound, so the bound row already names its new candidate.
    row->Gather();
    row->index = index;
    if (Live(row->button))
        BindTeamButton(row->button,
                       static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&TeamCandidateRow::OnClick>(
                           Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), row)));
    FillCandidateRow(row, Team()->GetCandidate(index));
}

void TeamWindow::FillCandidateRow(TeamCandidateRow* row, const PartyCandidateRecord& record)
{
    const bool modeOne = Team()->GetListMode() == 1;
    if (Live(row->portrait))
        row->portrait->set_sprite(GameUtil::GetHeadSprite(record.value2, record.value3));
    // Written on both branches, since a recycled row would otherwise keep the marker of the
    // candidate it showed before.
    SetTeamText(row->marker, record.relationMark ? TeamText(kMarkerText) : TextUtil::GetEmptyText());
    SetTeamText(row->nameText, record.name != nullptr ? record.name : System::String::GetEmpty());
    SetTeamText(row->levelText, TeamNumberText(kLevelText, record.value1));
    // Outside mode 1 every row shows the name of the player's own current map.
    if (modeOne)
        SetTeamText(row->infoText, TeamText(record.byte2 != 0 ? kMemberOnText : kMemberOffText));
    else
        SetTeamText(row->infoText, GameUtil::GetRowName(PlayerDataMgr::get_Instance()->GetMapId()));
    if (record.byte1 == 1 || record.byte1 == 2)
        SetTeamText(row->kindText, TeamText(record.byte1 == 1 ? kKind1Text : kKind2Text));
    // In mode 1 the button applies, in other modes it invites, and each has its own pending text.
    // The button is locked while a request is pending, which stops a second one, and unlocked
    // again when the row moves to another candidate.
    if (record.requested)
        SetTeamText(row->buttonLabel, TeamText(modeOne ? kPendingMode1Text : kPendingText));
    else
        SetTeamText(row->buttonLabel, TeamText(modeOne ? kApplyText : kInviteText));
    if (Live(row->button))
        row->button->set_interactable(!record.requested);
}

void TeamWindow::UpdateCandidate(const PartyCandidateRecord& record)
{
    System::String* name = record.name != nullptr ? record.name : System::String::GetEmpty();
    for (int32_t i = 0; i < rows->GetCount(); ++i)
    {
        TeamCandidateRow* row = rows->Get(i);
        // The row is found by the name it shows, as its index may by now stand for another line.
        // The first match is redrawn and the search ends; a candidate that no row shows needs
        // nothing, since its row is filled from PartyMgr when it scrolls into view. Rows never
        // filled have no name widget yet and are passed over.
        if (Live(row->nameText) && System::String::Equals(row->nameText->get_text(), name))
        {
            FillCandidateRow(row, record);
            return;
        }
    }
}

void TeamWindow::OnCardAction(int32_t slot)
{
    // The same button serves both cases: on an occupied slot it leaves or removes, on an empty one
    // it asks for candidates of kind 2. The range check covers the empty case, where the slot is
    // not passed on.
    if (Team()->GetMemberId(slot) != 0)
        Team()->LeaveOrRemove(slot);
    else if (slot >= 0 && slot < kCardCount)
        Team()->RequestCandidates(2);
}

void TeamWindow::OnMemberInfo(int32_t slot)
{
    Team()->RequestMemberAction(slot);
}

void TeamWindow::OnOptionClick(int32_t index)
{
    // Options answer only while expanded, a state that Close(1) switches.
    if (!optionsExpanded || index < 0 || index >= kOptionCount)
        return;
    // Pressing the current option just hides the others again. Another choice is only sent to
    // PartyMgr, and currentOption stays unchanged until SelectOption is called with the new value.
    if (index == currentOption)
        SelectOption(index);
    else
        Team()->SendOption(static_cast<uint8_t>(index));
}

void TeamWindow::OnFlagToggle()
{
    // For anyone but the leader the press does nothing.
    if (Team()->IsLeader())
        Team()->SendToggleState();
}

void TeamWindow::OnOpenWindow13()
{
    if (Team()->GetState() != 1 || !UIMgr::HasInstance())
        return;
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 1;
    UIMgr::get_Instance()->OpenWindow(kLineupWindow, args);
}

void TeamWindow::OnRecruit()
{
    PartyMgr* team = Team();
    // A party member who does not lead may not recruit; a player without a party may. The last
    // message argument and the text tell the two apart: 0 with the leader's text, 1 with the
    // other.
    if (team->IsInParty() && !team->IsLeader())
        return;
    const bool inTeam = team->IsInParty();
    ChatMgr::get_Instance()->SendValueMessage(kRecruitChannel, PlayerDataMgr::get_Instance()->GetName(),
                                              TeamText(inTeam ? kRecruitLeaderText : kRecruitText), inTeam ? 0 : 1);
    TextUtil::ShowTip(kMessageStyle, TeamText(kPostedText));
}

void TeamWindow::Close(int32_t mode)
{
    // Mode 0 goes back unconditionally, mode 1 switches the option choice, mode 2 goes back only
    // when this window is visible, and other modes do nothing.
    switch (mode)
    {
    case 0:
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->GoBack();
        break;
    case 1:
    {
        const bool wasOpen = optionsExpanded;
        optionsExpanded = !optionsExpanded;
        // Expanding shows all the options, so that OnOptionClick can be reached for those
        // SelectOption had hidden.
        if (!wasOpen)
            for (int32_t i = 0; i < kOptionCount; ++i)
                ShowTeamPart(options->At(i), true);
        break;
    }
    case 2:
        if (IsShowing())
            UIMgr::get_Instance()->GoBack();
        break;
    default: break;
    }
}

void TeamWindow::OnToggleClose(bool on)
{
    // Reacts to the toggle being switched off; switching it on changes nothing.
    if (!on && UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void TeamWindow::OnRequestCandidates(int32_t kind)
{
    // Checked before the cast to a byte, which would otherwise turn a value such as 257 into 1.
    if (kind == 1 || kind == 2)
        Team()->RequestCandidates(static_cast<uint8_t>(kind));
}

const TeamMemberCard* TeamWindow::GetCard(int32_t slot) const
{
    // Points into the window's own array, so the caller sees later changes to the card and must
    // not keep the pointer longer than the window. Slots out of range give null.
    return slot >= 0 && slot < kCardCount ? &cards->At(slot) : nullptr;
}

Button* TeamWindow::GetOption(int32_t index) const
{
    return index >= 0 && index < kOptionCount ? options->At(index) : nullptr;
}

Text* TeamWindow::GetCounterText(int32_t index) const
{
    return index >= 0 && index < kCounterCount ? counterTexts->At(index) : nullptr;
}

void TeamWindow::RegisterClass(Runtime::ClassBuilder<TeamWindow>& builder)
{
    builder.Field("slotsPanel", &TeamWindow::slotsPanel);
    builder.Field("title", &TeamWindow::title);
    builder.Field("cards", &TeamWindow::cards);
    builder.Field("options", &TeamWindow::options);
    builder.Field("optionLabels", &TeamWindow::optionLabels);
    builder.Field("counterIcons", &TeamWindow::counterIcons);
    builder.Field("counterTexts", &TeamWindow::counterTexts);
    builder.Field("spareButton", &TeamWindow::spareButton);
    builder.Field("optionsExpanded", &TeamWindow::optionsExpanded);
    builder.Field("currentOption", &TeamWindow::currentOption);
    builder.Field("leaderText", &TeamWindow::leaderText);
    builder.Field("flagMark", &TeamWindow::flagMark);
    builder.Field("cardsDirty", &TeamWindow::cardsDirty);
    builder.Field("candidatePanel", &TeamWindow::candidatePanel);
    builder.Field("candidateTitle", &TeamWindow::candidateTitle);
    builder.Field("candidateButton1", &TeamWindow::candidateButton1);
    builder.Field("candidateButton2", &TeamWindow::candidateButton2);
    builder.Field("modeText", &TeamWindow::modeText);
    builder.Field("modeGroup", &TeamWindow::modeGroup);
    builder.Field("candidateList", &TeamWindow::candidateList);
    builder.Field("rows", &TeamWindow::rows);
    builder.Field("hintText", &TeamWindow::hintText, Runtime::kFieldPublic);
    builder.Field("candidateCount", &TeamWindow::candidateCount);
    builder.Field("setupPending", &TeamWindow::setupPending);
    builder.Field("firstShowPending", &TeamWindow::firstShowPending);
    // Registered by name so the runtime can find them. BindButtons connects none of the handlers
    // below, so they can be reached from outside only under these names, and renaming one breaks
    // whatever refers to it.
    builder.Method<&TeamWindow::Update>("Update");
    builder.Method<&TeamWindow::OnFlagToggle>("OnFlagToggle");
    builder.Method<&TeamWindow::OnOpenWindow13>("OnOpenWindow13");
    builder.Method<&TeamWindow::OnRecruit>("OnRecruit");
    builder.Method<&TeamWindow::Close>("Close");
    builder.Method<&TeamWindow::OnToggleClose>("OnToggleClose");
}

void RegisterTeamWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the other registrations, so a repeated or nested call returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterPartyClasses();
    RegisterTabGroupClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // A value type, because the cards array stores the cards themselves and not references; it
    // comes before the window that has such an array as a field.
    Runtime::RegisterValueType<TeamMemberCard>(game, "", "TeamMemberCard");
    Runtime::RegisterClass<TeamWindowClick, System::Object>(game, "", "TeamWindowClick");
    Runtime::RegisterClass<TeamCandidateRow, NuvraEngine::MonoBehaviour>(game, "", "TeamCandidateRow");
    Runtime::RegisterClass<TeamWindow, WindowBase>(game, "", "TeamWindow");
    // Comes after the registrations, so PartyMgr can ask for the window only once its class is
    // known.
    PartyMgr::SetViewLookup(&TeamView);
}
