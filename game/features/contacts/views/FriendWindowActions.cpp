// Window 105's actions: the rows' buttons, the toggles, the search and the detail panel.
#include "game/features/contacts/views/FriendWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "game/framework/LocalImageCache.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/ui/UIMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/ui/SystemUtil.h"
#include "game/features/contacts/ContactMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <vector>

namespace
{
// OnSearch sends this kind with a typed id and AcceptOrAdd sends it with a result row's id, so the
// command is the same and just the source of the id differs.
constexpr uint8_t kSearchByIdKind = 1;
constexpr uint8_t kSearchByNameKind = 2;
constexpr uint8_t kGiftKind = 5;
constexpr uint8_t kClaimKind = 12;
constexpr uint8_t kRejectOp = 1;
constexpr uint8_t kCancelOp = 3;
constexpr uint8_t kDeleteOp = 2;
constexpr int32_t kDialogStyle = 4;
constexpr uint32_t kConfirmLabel = 20001;
// The answers of the window's questions.
constexpr int32_t kOpenWindow78 = 1;
// The number is handed to the prompt together with the question and comes back as the value
// OnDialogButton switches on. That lets one callback serve several questions, as long as each
// keeps its own number.
constexpr int32_t kDeleteFriend = 2;
constexpr int32_t kOpenWindow80 = 3;
constexpr int32_t kOpenWindow83 = 4;
// Counts the characters typed, not the size of the number: "1234" is refused as too short, while
// "00012" has five characters and goes through as id 12.
constexpr int32_t kShortestId = 5;

// Asks the engine's own conversion to bool instead of comparing the pointer with null. Engine
// objects in this window go through it before they are used.
template <class T>
bool Present(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void Refuse(uint32_t textId)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(textId));
}

// The cast is checked because the hint is handed out under a more general type than Text. A hint
// that isn't a Text is left as it is.
void SetHint(NuvraEngine::UI::InputField* input, uint32_t textId)
{
    if (!Present(input))
        return;
    if (auto* hint = Runtime::As<NuvraEngine::UI::Text>(input->get_emptyHint()); Present(hint))
        hint->set_text(TextUtil::GetText(textId));
}
} // namespace

// Friend rows and search rows share this action. It passes kRejectOp in both cases, and
// RelationOperation turns that into a cancel when the search tab is open.
void FriendWindow::RejectOrCancel(int32_t index)
{
    selectedIndex = index;
    RelationOperation(kRejectOp);
}

// Acts on selectedIndex, so the caller must set it first. The same index points into searchIds or
// friendEntries depending on mode, and it is checked against the list actually used.
void FriendWindow::RelationOperation(uint8_t op)
{
    // A delete sends nothing yet. The question carries kDeleteFriend, and OnDialogButton sends the
    // operation once that answer comes back.
    if (op == kDeleteOp)
    {
        auto* answer = static_cast<DialogCallback*>(
            System::Delegate::Of<&FriendWindow::OnDialogButton>(Runtime::ClassOf<DialogCallback>(), this));
        PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(20905), TextUtil::GetText(20908), nullptr, 0, answer,
                                                       kDeleteFriend, TextUtil::GetText(kConfirmLabel), kDialogStyle);
        return;
    }
    // In the search tab the op passed in is ignored and kCancelOp goes out, since the button there
    // withdraws a request instead of rejecting one.
    if (mode == 3)
    {
        if (searchIds != nullptr && selectedIndex >= 0 && selectedIndex < searchIds->GetCount())
            ContactMgr::SendAnswer(kCancelOp, searchIds->Get(selectedIndex));
        return;
    }
    if (mode == 1 && friendEntries != nullptr && selectedIndex >= 0 && selectedIndex < friendEntries->GetCount())
        ContactMgr::SendAnswer(op, static_cast<uint32_t>(friendEntries->Get(selectedIndex).id));
}

// Outside the search tab this records the row and sends nothing, because the ids it needs come
// from searchIds.
void FriendWindow::AcceptOrAdd(int32_t index)
{
    selectedIndex = index;
    if (mode == 3 && searchIds != nullptr && index >= 0 && index < searchIds->GetCount())
        ContactMgr::SendCommandValue(kSearchByIdKind, searchIds->Get(index));
}

// The bounds are checked before selectedIndex and giftPending change, so a click on a row that has
// gone leaves the window's state as it was.
void FriendWindow::SendGift(int32_t index)
{
    if (friendEntries == nullptr || index < 0 || index >= friendEntries->GetCount())
        return;
    selectedIndex = index;
    giftPending = 1;
    ContactMgr::SendCommandValue(kGiftKind, static_cast<uint32_t>(friendEntries->Get(index).id));
}

// Returns true when the feature is still closed and the question was shown, which tells the caller
// to stop. GiftAll and ClaimAll both start with it, before they set their busy flags.
bool FriendWindow::AskWhileBulkClosed()
{
    if (TierTableMgr::get_Instance()->IsFlagSet(kGiftAllFeature))
        return false;
    auto* answer = static_cast<DialogCallback*>(System::Delegate::Of<&FriendWindow::OnDialogButton>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(20206), TextUtil::GetText(210158), nullptr, 0, answer, kOpenWindow83,
                                                   TextUtil::GetText(kConfirmLabel), kDialogStyle);
    return true;
}

// Sends one gift command per friend, unlike ClaimAll, which packs its ids into a single command.
void FriendWindow::GiftAll()
{
    if (AskWhileBulkClosed())
        return;
    bulkGiftBusy = 1;
    for (int32_t i = 0; friendEntries != nullptr && i < friendEntries->GetCount(); ++i)
    {
        const ContactEntry entry = friendEntries->Get(i);
        // State 3 keeps open requests out, and status 1 marks a friend who already got a gift. It
        // is the same test FillRow uses to take the action off the gift button.
        if (entry.state == 3 && !ContactMgr::TestStatus(entry.status, 1))
            ContactMgr::SendCommandValue(kGiftKind, static_cast<uint32_t>(entry.id));
    }
    ContactMgr::OnKind10();
}

namespace
{
// The gifts left to claim today (0: the day's claims reached the limit; text 210163 shown).
uint8_t ClaimsLeft()
{
    const ContactMgr* contacts = ContactMgr::get_Instance();
    if (contacts->GetKind13Value() == contacts->GetSetting131())
    {
        TextUtil::ShowTip(7, TextUtil::GetText(210163));
        return 0;
    }
    // With a limit of 20 and 17 claims made, 3 are left. UpdateClaimSummary does the same
    // subtraction for the tab's text, but without the tip.
    return static_cast<uint8_t>(contacts->GetSetting131() - contacts->GetKind13Value());
}

// The command takes an array of objects, so each id is boxed. ClaimOne uses the same path with an
// array of one.
void SendClaims(const std::vector<uint32_t>& ids)
{
    auto* arguments = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        arguments->At(static_cast<int32_t>(i)) = Runtime::Box<uint32_t>(ids[i]);
    ContactMgr::SendCommand(kClaimKind, arguments);
}
} // namespace

void FriendWindow::ClaimOne(int32_t index)
{
    // ClaimsLeft stands last because it may show a tip. An index out of range ends the test
    // earlier, so the player sees no message about the limit for a row that isn't there.
    if (claimEntries == nullptr || index < 0 || index >= claimEntries->GetCount() || ClaimsLeft() == 0)
        return;
    selectedIndex = index;
    SendClaims({static_cast<uint32_t>(claimEntries->Get(index).id)});
}

// The order decides which message the player gets: the closed feature first, then the empty list,
// then the used-up limit.
void FriendWindow::ClaimAll()
{
    if (AskWhileBulkClosed())
        return;
    if (claimEntries == nullptr || claimEntries->GetCount() == 0)
    {
        TextUtil::ShowTip(7, TextUtil::GetText(210565));
        return;
    }
    const uint8_t left = ClaimsLeft();
    if (left == 0)
        return;
    bulkClaimBusy = 1;
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < claimEntries->GetCount(); ++i)
    {
        const ContactEntry entry = claimEntries->Get(i);
        if (!ContactMgr::TestStatus(entry.status, kGiftToClaimStatus))
            continue;
        // The row's index is held against the claims left: with 3 left, rows 0, 1 and 2 can be
        // taken and row 3 ends the loop.
        if (i >= left)
            break;
        ids.push_back(static_cast<uint32_t>(entry.id));
    }
    SendClaims(ids);
    ContactMgr::ShowJoinedTip({21273, 20009});
    // The flag covers just the gathering and sending within this call. It is down again before any
    // reply can be handled.
    bulkClaimBusy = 0;
}

// Runs when the player answers, which can be long after the question was asked.
void FriendWindow::OnDialogButton(System::Object*, int32_t value)
{
    switch (value)
    {
    case kOpenWindow78:
        UIMgr::get_Instance()->OpenWindow(78, nullptr);
        break;
    case kDeleteFriend:
        // The row is looked up again now instead of being kept from the time of the question. The
        // bounds check covers a friend list that was rebuilt shorter in between.
        if (friendEntries != nullptr && selectedIndex >= 0 && selectedIndex < friendEntries->GetCount())
            ContactMgr::SendAnswer(kDeleteOp, static_cast<uint32_t>(friendEntries->Get(selectedIndex).id));
        break;
    case kOpenWindow80:
        Window80Mgr::get_Instance()->OpenPageWith(1, 1, 0);
        break;
    case kOpenWindow83:
        UIMgr::get_Instance()->OpenWindow(83, nullptr);
        break;
    default:
        break;
    }
}

// The text is emptied together with the change of content type, so a name typed earlier doesn't
// stay in a field that now takes numbers.
void FriendWindow::SetSearchMode(uint8_t byId)
{
    if (Present(searchInput))
    {
        searchInput->set_text(System::String::GetEmpty());
        searchInput->set_contentType(byId == 1 ? NuvraEngine::UI::ContentType::FractionalNumber
                                               : NuvraEngine::UI::ContentType::PlainText);
    }
    SetHint(searchInput, byId == 1 ? kIdHintText : kNameHintText);
    // Any value but 1 becomes 0, which keeps searchById usable as an index into the two entries of
    // kSearchModeTexts.
    searchById = byId == 1 ? 1 : 0;
    if (Present(searchModeLabel))
        searchModeLabel->set_text(TextUtil::GetText(kSearchModeTexts[searchById]));
}

// Type 2 switches between searching by id and by name. Other types empty the search input, and
// type 1 goes on to flip the sort order.
void FriendWindow::OnToggle(int32_t type)
{
    if (type == 2)
    {
        SetSearchMode(searchById == 1 ? 0 : 1);
        return;
    }
    if (Present(searchInput))
        searchInput->set_text(System::String::GetEmpty());
    if (type != 1)
        return;
    sortMode = sortMode != 0 ? 0 : 1;
    // Lists of one or none need no sorting. The friend list is reordered in place, so an index
    // taken before this can mean another friend afterwards.
    if (friendEntries != nullptr && friendEntries->GetCount() > 1)
        ContactMgr::get_Instance()->SortForView(sortMode, friendEntries);
    if (Present(sortLabel))
        sortLabel->set_text(TextUtil::GetText(kSortTexts[sortMode]));
}

// Each refusal shows its own tip and sends nothing. Whatever the outcome, the hint is set again
// and the input emptied at the end, so a refused text has to be typed anew.
void FriendWindow::OnSearch()
{
    System::String* shown = Present(searchInput) && searchInput->get_text() != nullptr ? searchInput->get_text()
                                                                                      : System::String::GetEmpty();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (searchById == 1)
    {
        // The own id is tested before the length, so a player whose id has four digits is told
        // about searching for themselves, not about a short id.
        const int32_t id = SystemUtil::ParseInt(shown);
        if (shown->GetLength() == 0)
            Refuse(kIdHintText);
        else if (id == player->GetPlayerId())
            Refuse(kOwnSearchText);
        else if (shown->GetLength() >= kShortestId)
            ContactMgr::SendCommandValue(kSearchByIdKind, static_cast<uint32_t>(id));
        else
            Refuse(kShortIdText);
    }
    else if (shown->GetLength() == 0)
        Refuse(kNameHintText);
    else if (System::String::Equals(shown, player->GetName()))
        Refuse(kOwnSearchText);
    else
    {
        // The name goes into the array as it is, while ids have to be boxed, because a string is
        // already an object.
        auto* name = System::ArrayOf<System::Object*>::New(1);
        name->At(0) = shown;
        ContactMgr::SendCommand(kSearchByNameKind, name);
    }
    SetHint(searchInput, searchById == 1 ? kIdHintText : kNameHintText);
    if (Present(searchInput))
        searchInput->set_text(System::String::GetEmpty());
}

namespace
{
// Looks the child up by name on each call and gives null when the panel, the child or its Text is
// absent. SetDetailText then skips that field, so a panel without it still shows the rest.
NuvraEngine::UI::Text* DetailText(NuvraEngine::GameObject* panel, const char* name)
{
    if (!Present(panel))
        return nullptr;
    NuvraEngine::Transform* child = panel->get_transform()->Find(System::String::NewUtf8(name));
    return Present(child) ? child->GetComponent<NuvraEngine::UI::Text>() : nullptr;
}

void SetDetailText(NuvraEngine::GameObject* panel, const char* name, System::String* value)
{
    if (NuvraEngine::UI::Text* text = DetailText(panel, name))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}
} // namespace

// Rows without a friendship behind them ask the server for a brief; friends open the panel at
// once. Claim rows take the second way, since RebuildClaimList admits nothing but friends.
void FriendWindow::OpenDetail(int32_t index)
{
    ContactMgr* contacts = ContactMgr::get_Instance();
    if (mode == 3)
    {
        if (searchIds != nullptr && index >= 0 && index < searchIds->GetCount())
            contacts->RequestBrief(searchIds->Get(index));
        return;
    }
    if (mode != 1 && mode != 2)
        return;
    // ShowDetailPanel takes no index and reads selectedIndex, so it has to be set before the panel
    // is shown.
    selectedIndex = index;
    System::Collections::Generic::List<ContactEntry>* list = mode == 1 ? friendEntries : claimEntries;
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return;
    const ContactEntry entry = list->Get(index);
    if (entry.state == 3)
        ShowDetailPanel(true);
    else
        contacts->RequestBrief(static_cast<uint32_t>(entry.id));
}

// Serves the detail panel and the profile tab, which both hold a child named kPictureChildName.
void FriendWindow::LoadPanelPicture(NuvraEngine::GameObject* root, const char* pictureName)
{
    if (!Present(root))
        return;
    NuvraEngine::Transform* child = root->get_transform()->Find(System::String::NewUtf8(kPictureChildName));
    auto* picture = Present(child) ? child->GetComponent<NuvraEngine::UI::RawImage>() : nullptr;
    if (Present(picture))
        LocalImageCache::LoadImage(System::String::NewUtf8(pictureName), picture, true, nullptr);
}

// Hiding stops right after the deactivation, so OnVisible can call this with false before any row
// was chosen.
void FriendWindow::ShowDetailPanel(bool show)
{
    if (!Present(detailPanel))
        return;
    detailPanel->SetActive(show);
    if (!show)
        return;
    LoadPanelPicture(detailPanel, kDetailPictureName);
    SetDetailText(detailPanel, kDetailTitleName, TextUtil::GetText(20905));
    System::Collections::Generic::List<ContactEntry>* list = mode == 2 ? claimEntries : mode == 1 ? friendEntries : nullptr;
    // Stays zeroed when the mode has no entry list or the selection is out of range. Its id 0 then
    // leads to an empty brief, so the panel shows placeholders instead of another player's data.
    ContactEntry entry{};
    if (list != nullptr && selectedIndex >= 0 && selectedIndex < list->GetCount())
        entry = list->Get(selectedIndex);
    const ContactInfo brief = entry.id != 0 ? ContactMgr::get_Instance()->FindInfo(static_cast<uint32_t>(entry.id)) : ContactInfo{};
    SetDetailText(detailPanel, kDetailNameName, brief.name);
    ShowIntimacy(entry.count);
    // One placeholder for each of text1 to text3, in that order. It is used when the text is null
    // or is empty after CleanFixedString.
    static constexpr uint32_t kEmptyTexts[3] = {21258, 21256, 21257};
    System::String* texts[3] = {brief.text1, brief.text2, brief.text3};
    for (int32_t i = 0; i < 3; ++i)
    {
        System::String* text = texts[i] != nullptr ? PacketCodec::CleanFixedString(texts[i]) : nullptr;
        SetDetailText(detailPanel, kDetailTextNames[i],
                      System::String::IsNullOrEmpty(text) ? TextUtil::GetText(kEmptyTexts[i]) : text);
    }
    StartModelRoutine(brief.value3, detailModelRoot, 0);
}

// The loader is a hook that may not be set; without it, or when it returns no routine, no model is
// started and the rest of the panel still works.
void FriendWindow::StartModelRoutine(uint16_t characterId, NuvraEngine::Transform* parent, int32_t slot)
{
    if (s_ModelLoader == nullptr)
        return;
    if (System::Collections::IEnumerator* routine = s_ModelLoader(slot, parent, characterId))
        CoroutineMgr::StartRoutine(routine);
}

// The level comes from the full value, while the number shown is held at the top level's
// threshold. With a top of 500, a value of 620 is displayed as 500. A top of 0 means there is no
// threshold to hold it to, so the value stays as it is.
void FriendWindow::ShowIntimacy(uint16_t value)
{
    ContactMgr* contacts = ContactMgr::get_Instance();
    const uint16_t top = contacts->GetThreshold(contacts->GetMaxLevel());
    const uint16_t capped = top != 0 && value > top ? top : value;
    const uint8_t level = contacts->BracketOf(value);
    SetDetailText(detailPanel, kDetailLevelName, System::Number::ToString(static_cast<int32_t>(level)));
    SetDetailText(detailPanel, kDetailProgressName,
                  System::StringFormatter::Format(TextUtil::GetText(20146), {System::Number::ToString(static_cast<int32_t>(capped)),
                                                                            Runtime::Box<uint16_t>(contacts->GetThreshold(level))}));
    ShowIntimacyBar(capped, level);
}

// Expects the capped value and the level ShowIntimacy worked out. Dividing by that level's
// threshold gives the fill: 150 of 600 sets the bar to 0.25.
void FriendWindow::ShowIntimacyBar(uint16_t capped, uint8_t level)
{
    // Reads intimacyBar at the time of each call, so the first use below reaches the handle of the
    // bar shown before, and the second that of the bar just found.
    const auto handle = [this]() -> NuvraEngine::Transform* {
        if (!Present(intimacyBar))
            return nullptr;
        NuvraEngine::Transform* child = intimacyBar->get_transform()->Find(System::String::NewUtf8(kBarHandleName));
        return Present(child) ? child : nullptr;
    };
    // An earlier value of 0 may have hidden this handle. It has to come back before the lookup
    // below drops the old bar.
    if (NuvraEngine::Transform* shown = handle())
        shown->get_gameObject()->SetActive(true);
    intimacyBar = nullptr;
    if (Present(detailPanel))
    {
        // Inactive children are included, so the bar is found even while part of the panel is
        // switched off. The first slider with the right name ends the loop.
        auto* sliders = detailPanel->GetComponentsInChildren<NuvraEngine::UI::Slider>(true);
        for (int32_t i = 0; i < sliders->GetLength() && intimacyBar == nullptr; ++i)
            if (System::String::Equals(sliders->At(i)->get_gameObject()->get_name(), System::String::NewUtf8(kDetailBarName)))
                intimacyBar = sliders->At(i);
    }
    auto* slider = static_cast<NuvraEngine::UI::Slider*>(intimacyBar);
    if (!Present(slider))
        return;
    // At zero the handle is hidden as well, because an empty slider would still draw it at its
    // start.
    if (capped == 0)
    {
        slider->set_value(0.0f);
        if (NuvraEngine::Transform* hidden = handle())
            hidden->get_gameObject()->SetActive(false);
        return;
    }
    // A level without a threshold (none received) fills nothing rather than dividing by zero.
    const uint16_t threshold = ContactMgr::get_Instance()->GetThreshold(level);
    slider->set_value(threshold != 0 ? static_cast<float>(capped) / static_cast<float>(threshold) : 0.0f);
}

void FriendWindow::RequestSelectedPlayerInfo()
{
    if (friendEntries != nullptr && selectedIndex >= 0 && selectedIndex < friendEntries->GetCount())
        ContactMgr::get_Instance()->RequestBrief(static_cast<uint32_t>(friendEntries->Get(selectedIndex).id));
}
