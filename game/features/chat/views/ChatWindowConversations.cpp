// The chat window's private conversations: the conversation list, the selection, the partner's
// card and deleting a conversation.
#include "game/features/chat/views/ChatWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/chat/views/ChatConversationItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/internal/ChatWindowParts.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr const char* kConversationTierPrefix = "T";

// A field that isn't live counts as empty, so RefreshConversationList then goes on to fill in a
// name, which SetTargetName stores in ChatMgr even with no field to show it.
bool InputEmpty(NuvraEngine::UI::InputField* input)
{
    return !ChatWindowParts::Live(input) || System::String::IsNullOrEmpty(input->get_text());
}

// Keeps the field and ChatMgr's pending pair in step. SetPendingTexts takes both texts at once, so
// the pending message is read and handed back unchanged while the name is replaced.
void SetTargetName(NuvraEngine::UI::InputField* input, System::String* name)
{
    if (ChatWindowParts::Live(input))
        input->set_text(name);
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->SetPendingTexts(chat->GetPendingText(), name);
}
} // namespace

void ChatWindow::ShowConversationPanel(bool visible)
{
    ChatWindowParts::Show(conversationPanel, visible);
}

// Works in a fixed order: pass the selection to ChatMgr, fill an empty name field, read the
// selection back from the partner id, then size and redraw the list. An inactive list is skipped,
// so it has to be shown before this call.
void ChatWindow::RefreshConversationList()
{
    if (!ChatWindowParts::Live(conversationList) || !conversationList->get_gameObject()->get_activeInHierarchy())
        return;
    ChatMgr* chat = ChatMgr::get_Instance();
    const int32_t count = chat->CountConversations();
    if (count > 0)
    {
        // 255 stands for no selection. With 3 conversations the test 3 >= 255 fails, so ChatMgr
        // isn't asked to select a row that doesn't exist.
        if (count >= selectedConversation)
            chat->SelectConversation(selectedConversation);
        // A name already in the field is kept. An empty one takes the other party of the first
        // message in the selected conversation, or of conversation 0 when nothing is selected.
        if (InputEmpty(targetNameInput))
        {
            const int32_t slot = selectedConversation == 255 ? 0 : selectedConversation;
            if (chat->GetConversationCount(slot) > 0)
                SetTargetName(targetNameInput, ChatMgr::OtherPartyBrief(chat->GetPrivateMessage(slot, 0)).name);
        }
        // The row is looked up again by partner id, so the highlight follows the partner rather
        // than a fixed position. The cast would turn a result of -1 into 255, the value for no
        // selection.
        selectedConversation = static_cast<uint8_t>(chat->FindConversation(chat->GetPartnerId()));
        conversationList->SetLineCount(chat->CountConversations());
    }
    conversationList->RefreshItems();
}

// Lighter than RefreshConversationList: it updates the row count and redraws, leaving the
// selection, the partner and the name field alone.
void ChatWindow::RecountConversations()
{
    if (!ChatWindowParts::Live(conversationPanel) || !conversationPanel->get_activeInHierarchy() ||
        !ChatWindowParts::Live(conversationList))
        return;
    conversationList->SetLineCount(ChatMgr::get_Instance()->CountConversations());
    conversationList->RefreshItems();
}

// Fills one row of the list. It records itemActive and itemCount on the window, then hands the
// drawing to FillConversationView, with shown false when there are no conversations.
void ChatWindow::FillConversationItem(int32_t index, ChatConversationView view)
{
    if (index < 0 || !ChatWindowParts::Live(conversationPanel) || !conversationPanel->get_activeInHierarchy())
        return;
    ChatMgr* chat = ChatMgr::get_Instance();
    itemActive = true;
    itemCount = chat->CountConversations();
    if (itemCount <= 0)
    {
        itemActive = false;
        FillConversationView(false, view, index);
        return;
    }
    // A lone conversation becomes the selected one without a click.
    if (itemCount == 1 && selectedConversation == 255)
        selectedConversation = 0;
    // Drawn once the server has answered for at least one partner.
    if (chat->GetPartnerCount() == 0)
        return;
    FillConversationView(true, view, index);
}

// Draws every row as if it were selected, then takes the selection mark and the delete button away
// again from the rows that aren't. The order matters: the early returns leave a row in the state
// reached so far.
void ChatWindow::FillConversationView(bool shown, const ChatConversationView& view, int32_t index)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    ChatWindowParts::Show(view.root, shown);
    ChatWindowParts::ShowPart(view.selectButton, shown);
    ChatWindowParts::Show(view.selectedMark, shown);
    ChatWindowParts::ShowPart(view.headIcon, shown);
    ChatWindowParts::Show(view.unreadMark, chat->IsConversationUnread(index));
    if (!shown)
        return;
    ShowDeleteButtons(view);
    const PlayerSummary partner =
        chat->GetConversationCount(index) > 0 ? ChatMgr::OtherPartyBrief(chat->GetPrivateMessage(index, 0)) : PlayerSummary{};
    // A partner without a head icon shows its class's.
    const uint16_t head = partner.value2 != 0 ? partner.value2 : static_cast<uint16_t>(partner.byte1 + 1);
    if (ChatWindowParts::Live(view.headIcon))
        view.headIcon->set_sprite(GameUtil::GetCharacterIcon(head));
    // A byte3 of 4 shows as "T4"; zero clears the text, so a reused row doesn't keep the previous
    // partner's tier.
    if (ChatWindowParts::Live(view.tierText))
        view.tierText->set_text(partner.byte3 != 0
                                    ? System::String::Concat(System::String::NewUtf8(kConversationTierPrefix),
                                                             System::Number::ToString(static_cast<int32_t>(partner.byte3)))
                                    : System::String::GetEmpty());
    const auto intAction = Runtime::ClassOf<NuvraEngine::Events::EngineAction1<int32_t>>();
    if (ChatWindowParts::Live(view.deleteItemButton))
        GameUtil::BindClickInt(view.deleteItemButton,
                               static_cast<NuvraEngine::Events::EngineAction1<int32_t>*>(
                                   System::Delegate::Of<&ChatWindow::DeleteConversation>(intAction, this)),
                               index);
    if (ChatWindowParts::Live(view.selectButton))
        GameUtil::BindClickInt(view.selectButton,
                               static_cast<NuvraEngine::Events::EngineAction1<int32_t>*>(
                                   System::Delegate::Of<&ChatWindow::SelectConversation>(intAction, this)),
                               index);
    // With nothing selected, the first shown row to get here makes conversation 0 the selection,
    // which the comparison below then uses.
    if (selectedConversation == 255)
        selectedConversation = 0;
    if (index == selectedConversation)
    {
        // Without a known partner the row keeps its unread state and gets no partner card click.
        if (partner.id == 0)
            return;
        // Being on display as the selected row counts as reading it: the flag is cleared in
        // ChatMgr, and the mark set earlier from that flag is hidden to match.
        chat->ClearConversationUnread(index);
        ChatWindowParts::Show(view.unreadMark, false);
        if (ChatWindowParts::Live(view.selectButton))
            GameUtil::BindClick(view.selectButton, static_cast<NuvraEngine::Events::EngineAction*>(
                                                       System::Delegate::Of<&ChatWindow::OpenPartnerCard>(
                                                           Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
        return;
    }
    ChatWindowParts::Show(view.selectedMark, false);
    ChatWindowParts::Show(view.deleteRoot, false);
}

// Runs for each shown row, though the done button and the mode mark belong to the window;
// repeating it is harmless because deleteMode is the same for all rows. FillConversationView
// afterwards hides deleteRoot on unselected rows.
void ChatWindow::ShowDeleteButtons(const ChatConversationView& view)
{
    ChatWindowParts::Show(view.deleteRoot, deleteMode);
    ChatWindowParts::ShowPart(deleteDoneButton, deleteMode);
    ChatWindowParts::Show(deleteModeMark, deleteMode);
    if (deleteMode && ChatWindowParts::Live(deleteDoneButton))
        GameUtil::BindClick(deleteDoneButton, static_cast<NuvraEngine::Events::EngineAction*>(
                                                  System::Delegate::Of<&ChatWindow::LeaveDeleteMode>(
                                                      Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void ChatWindow::SelectConversation(int32_t index)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    // Choosing the selected conversation again switches delete mode: with 2 selected, a call with
    // 2 flips it, while a call with 1 just moves the selection.
    if (index == selectedConversation)
        deleteMode = !deleteMode;
    selectedConversation = static_cast<uint8_t>(index);
    chat->ClearConversationUnread(index);
    if (chat->GetConversationCount(index) > 0 && index < ChatMgr::kConversationCount)
    {
        const ChatMessage first = chat->GetPrivateMessage(index, 0);
        // The partner id is set before Refresh so that the redraw works with the new partner. The
        // name is written afterwards without testing for an empty field, because the list refresh
        // leaves a filled field alone.
        chat->SetPartnerId(ChatMgr::OtherParty(first.senderId, first.receiverId));
        Refresh();
        SetTargetName(targetNameInput, ChatMgr::OtherPartyBrief(first).name);
        return;
    }
    // A conversation without messages has no partner to take, so name, partner id and selection
    // are all reset together.
    SetTargetName(targetNameInput, System::String::GetEmpty());
    chat->SetPartnerId(0);
    selectedConversation = 255;
}

void ChatWindow::OpenPartnerCard()
{
    ChatMgr* chat = ChatMgr::get_Instance();
    if (selectedConversation == 0)
        chat->ClearConversationUnread(0);
    chat->RequestPartnerBrief();
}

// The row index is ignored: what goes is everything with the current partner, whose row is the one
// showing the delete button. Selecting conversation 0 then moves the partner id and name off the
// deleted partner, or resets them if no messages remain there.
void ChatWindow::DeleteConversation(int32_t)
{
    ChatMgr::get_Instance()->RemoveConversationsWith(ChatMgr::get_Instance()->GetPartnerId());
    SelectConversation(0);
    RefreshLists();
}

// Hides the window's own done button and mark directly, since ShowDeleteButtons runs only while a
// row is being drawn. The rows' delete buttons follow with the refresh.
void ChatWindow::LeaveDeleteMode()
{
    deleteMode = false;
    ChatWindowParts::ShowPart(deleteDoneButton, false);
    ChatWindowParts::Show(deleteModeMark, false);
    RefreshLists();
}
