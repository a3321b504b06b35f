// Window 105's actions: the rows' buttons, the toggles and the search.
#include "game/features/contacts/FriendWindow.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/SystemUtil.h"
#include "game/features/contacts/ContactMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
// Kind 1 has two senders: the search by id and the add button of a search row, both with a player
// id.
constexpr uint8_t kSearchByIdKind = 1;
constexpr uint8_t kSearchByNameKind = 2;
constexpr uint8_t kGiftKind = 5;
constexpr uint8_t kRejectOp = 1;
constexpr uint8_t kCancelOp = 3;
// Counted in characters typed, not by the number's value: "1234" is refused, "12345" is long
// enough to send.
constexpr int32_t kShortestId = 5;

template <class T>
bool Present(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void Refuse(uint32_t textId)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(textId));
}

void SetHint(NuvraEngine::UI::InputField* input, uint32_t textId)
{
    if (!Present(input))
        return;
    if (auto* hint = Runtime::As<NuvraEngine::UI::Text>(input->get_emptyHint()); Present(hint))
        hint->set_text(TextUtil::GetText(textId));
}
} // namespace

void FriendWindow::RejectOrCancel(int32_t index)
{
    // Stored first because RelationOperation takes no index and reads selectedIndex instead.
    selectedIndex = index;
    RelationOperation(kRejectOp);
}

// Tab 3 ignores the given op and sends op 3, which lets RejectOrCancel pass op 1 for both tabs.
// With row 2 selected, mode 3 sends op 3 with searchIds[2], while mode 1 sends op 1 with the id of
// friendEntries[2]. Modes 2 and 4 send nothing.
void FriendWindow::RelationOperation(uint8_t op)
{
    if (mode == 3)
    {
        if (searchIds != nullptr && selectedIndex >= 0 && selectedIndex < searchIds->GetCount())
            ContactMgr::SendAnswer(kCancelOp, searchIds->Get(selectedIndex));
        return;
    }
    if (mode == 1 && friendEntries != nullptr && selectedIndex >= 0 && selectedIndex < friendEntries->GetCount())
        ContactMgr::SendAnswer(op, static_cast<uint32_t>(friendEntries->Get(selectedIndex).id));
}

void FriendWindow::AcceptOrAdd(int32_t index)
{
    selectedIndex = index;
    if (mode == 3 && searchIds != nullptr && index >= 0 && index < searchIds->GetCount())
        ContactMgr::SendCommandValue(kSearchByIdKind, searchIds->Get(index));
}

void FriendWindow::SendGift(int32_t index)
{
    // Checked before selectedIndex and giftPending change, so an index outside the list leaves
    // both as they were.
    if (friendEntries == nullptr || index < 0 || index >= friendEntries->GetCount())
        return;
    selectedIndex = index;
    giftPending = 1;
    ContactMgr::SendCommandValue(kGiftKind, static_cast<uint32_t>(friendEntries->Get(index).id));
}

void FriendWindow::OnToggle(int32_t type)
{
    if (Present(searchInput))
        searchInput->set_text(System::String::GetEmpty());
    if (type == 2)
    {
        // Tests the mode being left, so 1 here means the search turns to names.
        if (searchById == 1)
        {
            SetHint(searchInput, kNameHintText);
            if (Present(searchInput))
                searchInput->set_contentType(NuvraEngine::UI::ContentType::PlainText);
        }
        else
        {
            SetHint(searchInput, kIdHintText);
            if (Present(searchInput))
                searchInput->set_contentType(NuvraEngine::UI::ContentType::FractionalNumber);
        }
        // Flipped before the label is chosen, since the label shows the new mode: leaving 1 gives
        // 0 and text 20886, leaving 0 gives 1 and text 20885.
        searchById = searchById == 1 ? 0 : 1;
        if (Present(searchModeLabel))
            searchModeLabel->set_text(TextUtil::GetText(kSearchModeTexts[searchById]));
        return;
    }
    if (type != 1)
        return;
    // Any value but 0 becomes 0, which keeps sortMode a valid index of the two kSortTexts. The
    // sort below already uses the new mode.
    sortMode = sortMode != 0 ? 0 : 1;
    if (friendEntries != nullptr && friendEntries->GetCount() > 1)
        ContactMgr::get_Instance()->SortForView(sortMode, friendEntries);
    if (Present(sortLabel))
        sortLabel->set_text(TextUtil::GetText(kSortTexts[sortMode]));
}

void FriendWindow::OnSearch()
{
    // A missing input or a null text becomes the empty string, so the length tests below have a
    // string to work on.
    System::String* shown = Present(searchInput) && searchInput->get_text() != nullptr ? searchInput->get_text()
                                                                                      : System::String::GetEmpty();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (searchById == 1)
    {
        const int32_t id = SystemUtil::ParseInt(shown);
        // The order decides which refusal shows: empty input first, then the player's own id, and
        // only then the length.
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
        auto* name = System::ArrayOf<System::Object*>::New(1);
        name->At(0) = shown;
        ContactMgr::SendCommand(kSearchByNameKind, name);
    }
    // Reached after a refusal as well as after a send, so a refused entry has to be typed again.
    SetHint(searchInput, searchById == 1 ? kIdHintText : kNameHintText);
    if (Present(searchInput))
        searchInput->set_text(System::String::GetEmpty());
}
