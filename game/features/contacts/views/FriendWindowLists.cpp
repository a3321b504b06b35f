// Window 105's tabs and lists: the entries each tab shows, their building and their rows.
#include "game/features/contacts/views/FriendWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/contacts/ContactMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <vector>

using EntryRows = System::Collections::Generic::List<ContactEntry>;
using IdRows = System::Collections::Generic::List<uint32_t>;

namespace
{
// The states of an entry as this window treats them: 1 stays out of the friend list and gives a
// search row its cancel button, 2 shows the request marker, and 3 can give and claim gifts.
constexpr uint8_t kRequestSent = 1;
constexpr uint8_t kRequestReceived = 2;
constexpr uint8_t kFriend = 3;
constexpr int32_t kGiftSentStatus = 1;
constexpr uint8_t kBriefRequest = 4;
constexpr uint8_t kSuggestionRequest = 6;

template <class T>
bool Here(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// A null value writes an empty string instead of being skipped. Views are filled again for other
// entries, and skipping would leave the former player's text standing.
void SetRowText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Here(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

void SetRowColor(NuvraEngine::UI::Graphic* graphic, uint8_t r, uint8_t g, uint8_t b)
{
    if (Here(graphic))
        graphic->set_color(ColorTable::FromBytes(r, g, b, 255));
}

void ShowRowPart(NuvraEngine::Component* part, bool shown)
{
    if (Here(part))
        part->get_gameObject()->SetActive(shown);
}

NuvraEngine::UI::Text* LabelOf(NuvraEngine::Component* holder)
{
    return Here(holder) ? holder->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::Text>() : nullptr;
}

// The child count is checked first because GetChild needs an existing index: with one child,
// asking for child 1 gives null.
NuvraEngine::UI::Text* StatusChildText(NuvraEngine::Transform* statusRoot, int32_t child)
{
    if (!Here(statusRoot) || statusRoot->get_childCount() <= child)
        return nullptr;
    return statusRoot->GetChild(child)->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::Text>();
}

NuvraEngine::GameObject* StatusChild(NuvraEngine::Transform* statusRoot, int32_t child)
{
    if (!Here(statusRoot) || statusRoot->get_childCount() <= child)
        return nullptr;
    return statusRoot->GetChild(child)->get_gameObject();
}

System::String* Number(int32_t value)
{
    return System::Number::ToString(value);
}

System::String* FormatOne(uint32_t textId, int32_t value)
{
    return System::StringFormatter::Format(TextUtil::GetText(textId), {Runtime::Box<int32_t>(value)});
}

void ShowOnline(NuvraEngine::UI::Text* text)
{
    SetRowText(text, TextUtil::GetText(FriendWindow::kOnlineText));
    SetRowColor(text, 255, 232, 94);
}

// Name, class and level, and head of a brief.
void FillBrief(const FriendRowView& view, const ContactInfo& brief)
{
    SetRowText(view.nameText, brief.name);
    SetRowText(view.infoText, System::StringFormatter::Format(TextUtil::GetText(FriendWindow::kInfoText),
                                                              {FriendWindow::ClassLabel(brief.value2), Number(brief.value1)}));
    if (Here(view.headImage))
        view.headImage->set_sprite(GameUtil::GetCharacterIcon(brief.value3));
}

// A row button's action with the row's index.
class FriendRowAction final : public System::Object
{
public:
    // A new kind needs a branch in Run as well, since an unmatched one does nothing. Negative
    // numbers are taken: BindRowAction reads them as no action.
    enum Kind : int32_t
    {
        kRejectOrCancel,
        kAcceptOrAdd,
        kSendGift,
        kOpenDetail,
        kClaimOne
    };
    FriendRowAction(FriendWindow* window, int32_t index, int32_t kind) : window(window), index(index), kind(kind) {}
    void Run()
    {
        // The click comes later than the binding, so the window is checked here and not just when
        // the action was made.
        if (!Here(window))
            return;
        if (kind == kRejectOrCancel)
            window->RejectOrCancel(index);
        else if (kind == kAcceptOrAdd)
            window->AcceptOrAdd(index);
        else if (kind == kSendGift)
            window->SendGift(index);
        else if (kind == kOpenDetail)
            window->OpenDetail(index);
        else if (kind == kClaimOne)
            window->ClaimOne(index);
    }
    static void RegisterClass(Runtime::ClassBuilder<FriendRowAction>& builder)
    {
        builder.Field("window", &FriendRowAction::window);
        builder.Field("index", &FriendRowAction::index);
        builder.Field("kind", &FriendRowAction::kind);
        builder.Method<&FriendRowAction::Run>("Run");
    }

private:
    FriendWindow* window;
    int32_t index;
    int32_t kind;
};

// The button's click listeners replaced by the action with the index (kind -1: none).
void BindRowAction(NuvraEngine::UI::Button* button, FriendWindow* window, int32_t kind, int32_t index)
{
    if (!Here(button))
        return;
    // The old listeners go before anything else. Without this, a view filled for entry 2 and then
    // for entry 9 would act on both with one click.
    button->get_onClick()->RemoveAllListeners();
    if (kind < 0)
        return;
    auto* action = Runtime::New<FriendRowAction>(window, index, kind);
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&FriendRowAction::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
}

// HasInstance is asked first, so get_Instance isn't reached when there is no manager.
bool WindowShown()
{
    return UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(FriendWindow::kWindowId);
}
} // namespace

// FriendRowAction lives in an unnamed namespace and can't be named from other files, so its
// registration goes through this function.
void RegisterFriendRowActionClass(Runtime::Image* image)
{
    Runtime::RegisterClass<FriendRowAction, System::Object>(image, "", "FriendRowAction");
}

// The names are plain strings, so renaming a member leaves its registered name as it was; the two
// have to be changed together.
void FriendRowView::RegisterClass(Runtime::ClassBuilder<FriendRowView>& builder)
{
    builder.Field("nameText", &FriendRowView::nameText, Runtime::kFieldPublic);
    builder.Field("infoText", &FriendRowView::infoText, Runtime::kFieldPublic);
    builder.Field("intimacyText", &FriendRowView::intimacyText, Runtime::kFieldPublic);
    builder.Field("stateText", &FriendRowView::stateText, Runtime::kFieldPublic);
    builder.Field("headImage", &FriendRowView::headImage, Runtime::kFieldPublic);
    builder.Field("itemRoot", &FriendRowView::itemRoot, Runtime::kFieldPublic);
    builder.Field("buttonA", &FriendRowView::buttonA, Runtime::kFieldPublic);
    builder.Field("buttonB", &FriendRowView::buttonB, Runtime::kFieldPublic);
    builder.Field("buttonC", &FriendRowView::buttonC, Runtime::kFieldPublic);
    builder.Field("rowButton", &FriendRowView::rowButton, Runtime::kFieldPublic);
    builder.Field("statusRoot", &FriendRowView::statusRoot, Runtime::kFieldPublic);
}

// The index counts lines of the scroll list, not entries. Each line holds up to two views, and
// views past the second are ignored.
void FriendRowItem::Fill(int32_t index)
{
    FriendWindow* window = FriendWindow::Registered();
    if (window == nullptr || rows == nullptr)
        return;
    for (int32_t column = 0; column < rows->GetLength() && column < 2; ++column)
        window->FillRow(index, column, rows->At(column));
}

NuvraEngine::GameObject* FriendRowItem::GetGameObject()
{
    return get_gameObject();
}

void FriendRowItem::RegisterClass(Runtime::ClassBuilder<FriendRowItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("rows", &FriendRowItem::rows, Runtime::kFieldPublic);
}

// Creates what is still absent and leaves existing lists alone, so it can be called repeatedly.
// Build, FillRow and the rebuilding methods call it first and then use the lists without null
// checks.
void FriendWindow::EnsureEntryLists()
{
    if (friendEntries == nullptr)
        friendEntries = Runtime::New<EntryRows>();
    if (friendIds == nullptr)
        friendIds = Runtime::New<IdRows>();
    if (claimEntries == nullptr)
        claimEntries = Runtime::New<EntryRows>();
    if (searchIds == nullptr)
        searchIds = Runtime::New<IdRows>();
}

int32_t FriendWindow::GetFriendEntryCount() const
{
    return friendEntries != nullptr ? friendEntries->GetCount() : 0;
}

int32_t FriendWindow::GetClaimEntryCount() const
{
    return claimEntries != nullptr ? claimEntries->GetCount() : 0;
}

// The mode is set before the rebuild because an empty friend list goes through SetTab(1) and draws
// at once. With friends present, this method sends the brief request and leaves drawing the rows
// to a later Build.
void FriendWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    mode = 1;
    RebuildFriendList();
    RebuildClaimList();
    sortMode = 1;
    UpdateTabButtons();
    // Cleared so that the next visit to the search tab asks for fresh suggestions instead of
    // gathering the ids it already has.
    detailsPending = 0;
    ShowDetailPanel(false);
}

// Going through SetTab puts the tab buttons and lists back to the first tab before the window is
// left.
void FriendWindow::OnClose()
{
    mode = 1;
    SetTab(1);
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

// The value is the tab's number counted from 1. Tabs 1, 2 and 4 are built right here, while tab 3
// returns early because its content may still have to come from the server.
void FriendWindow::SetTab(int32_t value)
{
    mode = static_cast<uint8_t>(value);
    UpdateTabButtons();
    if (mode == 3)
    {
        // While the search results' briefs are asked for the tab is gathered again; else the
        // suggestions' reply builds it.
        if (detailsPending != 0)
            CollectSearchIds();
        else
            ContactMgr::SendCommand(kSuggestionRequest, nullptr);
        return;
    }
    // The names must be loaded before Build, which applies them to the profile tab.
    if (mode == 4)
        ContactMgr::get_Instance()->LoadGroupNames();
    Build();
}

void FriendWindow::UpdateTabButtons()
{
    for (int32_t i = 0; tabButtons != nullptr && i < tabButtons->GetLength(); ++i)
    {
        const FriendTabButton& tab = tabButtons->At(i);
        // Modes count from 1 and the array from 0, so mode 2 lights the button at index 1.
        const bool selected = mode == i + 1;
        const uint8_t shade = selected ? 245 : 153;
        SetRowColor(tab.label, shade, shade, shade);
        SetRowColor(tab.icon, shade, shade, shade);
        ShowRowPart(tab.highlight, selected);
        if (Here(tab.actionRoot))
            tab.actionRoot->SetActive(selected);
    }
}

// Expects messageText to be empty already, as Build leaves it, since a filled list doesn't clear
// it. An empty list is hidden so that its former rows don't stay behind the message.
void FriendWindow::ShowList(LoopScrollList* list, int32_t entries, uint32_t emptyText)
{
    if (entries == 0)
    {
        SetRowText(messageText, TextUtil::GetText(emptyText));
        if (Here(list))
            list->get_gameObject()->SetActive(false);
        return;
    }
    if (!Here(list))
        return;
    list->get_gameObject()->SetActive(true);
    list->EnsureInit();
    // Two entries share a line and the half line is rounded up: 5 entries need 3 lines, and
    // FillRow hides the second view of the last one.
    list->SetLineCount((entries + 1) / 2);
    list->RefreshItems();
}

// Fills the rows again without setting the line count, so it suits changes within entries. Added
// or removed entries need Build.
void FriendWindow::RefreshFriendRows()
{
    if (NuvraEngine::Object::op_Implicit(friendList))
        friendList->RefreshItems();
}

// Draws the current mode from the lists as they are and doesn't gather them anew. The rebuilding
// methods have to run before it.
void FriendWindow::Build()
{
    EnsureEntryLists();
    SetRowText(messageText, System::String::GetEmpty());
    switch (mode)
    {
    case 1:
        SetRowText(sortLabel, TextUtil::GetText(kSortTexts[sortMode != 0 ? 1 : 0]));
        ShowList(friendList, friendEntries->GetCount(), kNoFriendsText);
        if (friendEntries->GetCount() > 0)
            ContactMgr::get_Instance()->SortForView(sortMode, friendEntries);
        return;
    case 2:
        UpdateClaimSummary();
        ShowList(claimList, claimEntries->GetCount(), kNoClaimsText);
        // An empty list takes the badge down; a filled one leaves it as it is.
        if (claimEntries->GetCount() == 0)
            ShowTabBadge(1, false);
        return;
    case 3:
        // The search starts by name, the input empty under the name's hint.
        SetSearchMode(0);
        ShowList(searchList, searchIds->GetCount(), kNoSearchText);
        return;
    case 4:
        // The own profile: the player's first character and the three group names (their
        // default texts when none is saved).
        if (tabButtons != nullptr && tabButtons->GetLength() > 3)
            LoadPanelPicture(tabButtons->At(3).actionRoot, kProfilePictureName);
        StartModelRoutine(PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId, profileModelRoot, 0);
        ContactMgr::get_Instance()->ApplyGroupNames();
        return;
    default:
        return;
    }
}

// Kinds 1 and 2 refresh their list even while the window is hidden, and the drawing waits until it
// is visible. Kind 3 returns early because CollectSearchIds decides itself whether to build.
void FriendWindow::OnServerUpdate(int32_t kind)
{
    switch (kind)
    {
    case 1:
        RebuildFriendList();
        break;
    case 2:
        RebuildClaimList();
        break;
    case 3:
        CollectSearchIds();
        return;
    default:
        return;
    }
    if (WindowShown())
        Build();
}

// Puts suggestions first and pending requests after them, then makes sure each id has a brief. The
// tab is built when none is missing; otherwise the missing ones are requested and a later call has
// to finish the work.
void FriendWindow::CollectSearchIds()
{
    EnsureEntryLists();
    ContactMgr* contacts = ContactMgr::get_Instance();
    searchIds->Clear();
    for (int32_t i = 0; i < contacts->GetSuggestionCount(); ++i)
        searchIds->Add(contacts->GetSuggestion(i));
    for (int32_t i = 0; i < contacts->GetPendingCount(); ++i)
        searchIds->Add(static_cast<uint32_t>(contacts->GetPending(i).id));
    std::vector<uint32_t> missing;
    // FindInfo answers an unknown player with an id of 0. If 3 of 12 ids are unknown, the request
    // carries those 3 and nothing is drawn yet.
    for (int32_t i = 0; i < searchIds->GetCount(); ++i)
        if (contacts->FindInfo(searchIds->Get(i)).id == 0)
            missing.push_back(searchIds->Get(i));
    if (missing.empty())
    {
        Build();
        return;
    }
    auto* ids = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(missing.size()));
    for (size_t i = 0; i < missing.size(); ++i)
        ids->At(static_cast<int32_t>(i)) = Runtime::Box<uint32_t>(missing[i]);
    ContactMgr::SendCommand(kBriefRequest, ids);
    // Makes SetTab gather the ids again on the next visit instead of sending another suggestion
    // request.
    detailsPending = 1;
}

void FriendWindow::RebuildFriendList()
{
    EnsureEntryLists();
    friendEntries->Clear();
    // A new list instead of a cleared one, so whoever still holds the former list keeps its
    // contents.
    friendIds = Runtime::New<IdRows>();
    ContactMgr* contacts = ContactMgr::get_Instance();
    for (int32_t i = 0; i < contacts->GetContactCount(); ++i)
    {
        const ContactEntry entry = contacts->GetContact(i);
        // Requests the player sent are left out here; the search tab is where they can be
        // cancelled.
        if (entry.state == kRequestSent)
            continue;
        friendIds->Add(static_cast<uint32_t>(entry.id));
        // Both lists are filled in step, but sorting reorders friendEntries alone. After that, an
        // index into one doesn't fit the other.
        friendEntries->Add(entry);
    }
    // Without ids there is nothing to ask for, so no command goes out. The first tab is opened
    // instead, where Build shows the text for an empty list.
    if (friendIds->GetCount() == 0)
    {
        SetTab(1);
        return;
    }
    auto* ids = System::ArrayOf<System::Object*>::New(friendIds->GetCount());
    for (int32_t i = 0; i < friendIds->GetCount(); ++i)
        ids->At(i) = Runtime::Box<uint32_t>(friendIds->Get(i));
    ContactMgr::SendCommand(kBriefRequest, ids);
}

// The summary text sits under the second tab's action root, so at least two tab buttons are
// needed. When the child is absent, SetRowText skips the write.
void FriendWindow::UpdateClaimSummary()
{
    if (tabButtons == nullptr || tabButtons->GetLength() < 2 || !Here(tabButtons->At(1).actionRoot))
        return;
    NuvraEngine::Transform* child = tabButtons->At(1).actionRoot->get_transform()->Find(System::String::NewUtf8(kClaimSummaryName));
    auto* summary = Here(child) ? child->GetComponent<NuvraEngine::UI::Text>() : nullptr;
    const ContactMgr* contacts = ContactMgr::get_Instance();
    const auto left = static_cast<uint8_t>(contacts->GetSetting131() - contacts->GetKind13Value());
    SetRowText(summary, System::StringFormatter::Format(TextUtil::GetText(kClaimSummaryText), {Runtime::Box<uint8_t>(left)}));
}

// Asks for no briefs of its own. Friends pass the filter of RebuildFriendList too, so the request
// sent there covers these rows.
void FriendWindow::RebuildClaimList()
{
    EnsureEntryLists();
    claimEntries->Clear();
    ContactMgr* contacts = ContactMgr::get_Instance();
    for (int32_t i = 0; i < contacts->GetContactCount(); ++i)
    {
        const ContactEntry entry = contacts->GetContact(i);
        if (entry.state == kFriend && ContactMgr::TestStatus(entry.status, kGiftToClaimStatus))
            claimEntries->Add(entry);
    }
}

// Replaces the ids without drawing; Build has to follow for the rows to change. Null empties the
// list. The argument must not be searchIds itself, which is cleared before the copying starts.
void FriendWindow::SetSearchIds(IdRows* ids)
{
    EnsureEntryLists();
    searchIds->Clear();
    for (int32_t i = 0; ids != nullptr && i < ids->GetCount(); ++i)
        searchIds->Add(ids->Get(i));
}

System::String* FriendWindow::ClassLabel(uint8_t roleClass)
{
    return TextUtil::GetCode102Text(roleClass);
}

// Shows just the largest unit that fits. The time is an OLE Automation date, a count of days with
// the time as its fraction, and the range check has to come first because FromOADate throws on
// values outside its range.
void FriendWindow::SetLastOnlineText(NuvraEngine::UI::Text* text, double lastOnline)
{
    if (!Here(text))
        return;
    text->set_color(ColorTable::FromBytes(153, 153, 153, 255));
    // The time comes from the server: one outside the calendar names no span.
    if (!System::DateTime::IsOADateInRange(lastOnline))
    {
        text->set_text(System::String::GetEmpty());
        return;
    }
    const int64_t ticks =
        DataMgr::get_Instance()->GetServerNow().GetTicks() - System::DateTime::FromOADate(lastOnline).GetTicks();
    // A tick is 100 nanoseconds, so 10000000 make a second. A time ahead of the server's clock
    // counts as 0 and ends in the last text below.
    const int64_t seconds = ticks > 0 ? ticks / 10000000 : 0;
    // For 200000 seconds this gives 2 days, 7 hours and 33 minutes, and the text names the 2 days.
    // Months are taken as 30 days: 29 days are still shown as days, while 45 days become 1.
    const int32_t days = static_cast<int32_t>(seconds / 86400);
    const int32_t hours = static_cast<int32_t>(seconds % 86400 / 3600);
    const int32_t minutes = static_cast<int32_t>(seconds % 3600 / 60);
    if (days > 29)
        text->set_text(FormatOne(210218, days / 30));
    else if (days >= 1)
        text->set_text(FormatOne(21090, days));
    else if (hours >= 1)
        text->set_text(FormatOne(21089, hours));
    else if (minutes > 0)
        text->set_text(FormatOne(210217, minutes));
    else
        text->set_text(TextUtil::GetText(21144));
}

// Child 0 marks a received request and child 1 holds the online line. Both are set in either case,
// because the view may have shown the other kind of entry before.
void FriendWindow::SetRowStatus(uint8_t state, NuvraEngine::Transform* statusRoot, const ContactInfo& brief,
                                const FriendRowView& view)
{
    NuvraEngine::GameObject* marker = StatusChild(statusRoot, 0);
    NuvraEngine::GameObject* online = StatusChild(statusRoot, 1);
    if (state == kRequestReceived)
    {
        if (Here(marker))
            marker->SetActive(true);
        if (Here(online))
            online->SetActive(false);
        return;
    }
    if (Here(marker))
        marker->SetActive(false);
    if (Here(online))
        online->SetActive(true);
    if (brief.online)
        ShowOnline(view.stateText);
    else
        SetLastOnlineText(view.stateText, brief.value4);
}

void FriendWindow::FillRow(int32_t line, int32_t column, FriendRowView view)
{
    EnsureEntryLists();
    const int32_t index = static_cast<uint8_t>(line * 2 + column);
    ContactMgr* contacts = ContactMgr::get_Instance();
    int32_t count = 0;
    if (mode == 1)
        count = friendEntries->GetCount();
    else if (mode == 2)
        count = claimEntries->GetCount();
    else if (mode == 3)
        count = searchIds->GetCount();
    else
        return;
    if (line < 0 || index >= count)
    {
        if (Here(view.itemRoot))
            view.itemRoot->SetActive(false);
        return;
    }
    // The view may have been hidden as a spare earlier, so it is switched on again before it is
    // filled.
    if (Here(view.itemRoot))
        view.itemRoot->SetActive(true);
    BindRowAction(view.rowButton, this, FriendRowAction::kOpenDetail, index);
    if (mode == 1)
    {
        const ContactEntry entry = friendEntries->Get(index);
        const ContactInfo brief = contacts->FindInfo(static_cast<uint32_t>(entry.id));
        FillBrief(view, brief);
        SetRowText(StatusChildText(view.statusRoot, 0), TextUtil::GetText(kRequestMarkText));
        SetRowText(LabelOf(view.buttonA), TextUtil::GetText(kAcceptText));
        SetRowText(LabelOf(view.buttonB), TextUtil::GetText(kRejectText));
        SetRowStatus(entry.state, view.statusRoot, brief, view);
        // Takes the level from the uncapped count, as ShowIntimacy does, so the row and the detail
        // panel agree.
        SetRowText(view.intimacyText, Number(contacts->BracketOf(entry.count)));
        NuvraEngine::UI::Text* giftLabel = LabelOf(view.buttonC);
        SetRowColor(giftLabel, 245, 245, 245);
        const bool giftSent = ContactMgr::TestStatus(entry.status, kGiftSentStatus);
        SetRowText(giftLabel, TextUtil::GetText(giftSent ? 20903 : 20902));
        BindRowAction(view.buttonA, this, -1, index);
        BindRowAction(view.buttonB, this, FriendRowAction::kRejectOrCancel, index);
        // Once the gift is sent the label changes and the button is bound to nothing, so another
        // click sends no second gift.
        BindRowAction(view.buttonC, this, giftSent ? -1 : FriendRowAction::kSendGift, index);
        return;
    }
    if (mode == 2)
    {
        const ContactEntry entry = claimEntries->Get(index);
        FillBrief(view, contacts->FindInfo(static_cast<uint32_t>(entry.id)));
        NuvraEngine::UI::Text* claimLabel = LabelOf(view.buttonA);
        SetRowText(claimLabel, TextUtil::GetText(kClaimText));
        SetRowColor(claimLabel, 245, 245, 245);
        if (Here(view.buttonA))
            view.buttonA->set_interactable(true);
        // ClaimOne looks the entry up by this index in claimEntries, the list this row was filled
        // from.
        BindRowAction(view.buttonA, this, FriendRowAction::kClaimOne, index);
        SetRowText(view.stateText, TextUtil::GetText(kGiftRowText));
        SetRowText(view.intimacyText, Number(contacts->BracketOf(entry.count)));
        return;
    }
    const uint32_t id = searchIds->Get(index);
    const ContactInfo brief = contacts->FindInfo(id);
    FillBrief(view, brief);
    // An open request decides which of the two buttons is visible: buttonB to cancel it or buttonC
    // to add the player. Both are bound below, but the hidden one can't be clicked.
    const bool requested = contacts->FindContact(static_cast<int32_t>(id)).state == kRequestSent;
    ShowRowPart(view.buttonC, !requested);
    ShowRowPart(view.buttonB, requested);
    SetRowText(LabelOf(requested ? view.buttonB : view.buttonC), TextUtil::GetText(requested ? kCancelText : kAddText));
    // The same action as on a friend row; with mode 3 set, it ends in kCancelOp for the id at this
    // index.
    BindRowAction(view.buttonB, this, FriendRowAction::kRejectOrCancel, index);
    BindRowAction(view.buttonC, this, FriendRowAction::kAcceptOrAdd, index);
    // Search rows write the online line into the text under status child 1, while friend rows use
    // the view's stateText.
    NuvraEngine::UI::Text* onlineText = StatusChildText(view.statusRoot, 1);
    if (brief.online)
        ShowOnline(onlineText);
    else
        SetLastOnlineText(onlineText, brief.value4);
}
