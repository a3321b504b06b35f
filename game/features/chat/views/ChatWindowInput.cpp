// The chat window's input row buttons: back to the bar, send, open the panel and open the
// private chat.
#include "game/features/chat/views/ChatWindow.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/net/PacketCodec.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/internal/ChatWindowParts.h"
#include "platform/runtime/System/String.h"

namespace
{
// Handles the presses of the input row's buttons. OnChatButton reads both input fields through
// InputText, hands the texts to ChatMgr and then empties the row through ClearInputs. The current
// tab decides whether a line goes to the private partner or to a channel, and the other buttons
// just switch the window's mode or tab. InputText gives an empty string for a dead field or null
// text, so the send path never handles null from it.
System::String* InputText(NuvraEngine::UI::InputField* input)
{
    if (!ChatWindowParts::Live(input) || input->get_text() == nullptr)
        return System::String::GetEmpty();
    return input->get_text();
}

void ClearInput(NuvraEngine::UI::InputField* input)
{
    if (ChatWindowParts::Live(input))
        input->set_text(System::String::GetEmpty());
}
} // namespace

void ChatWindow::OnChatButton(int32_t type)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->PrimeMicrophone();
    const int32_t channel = GetCurrentChannel();
    SelectChannelTab(channel);
    switch (type)
    {
    case kBackButton:
        SetMode(kBarMode);
        break;
    case kSendButton:
    {
        // Both texts are taken before ClearInputs runs at the end of this case, which empties the
        // fields they come from.
        System::String* text = InputText(messageInput);
        System::String* targetName = InputText(targetNameInput);
        chat->SetPendingTexts(text, targetName);
        System::String* cleanName = PacketCodec::CleanFixedString(targetName);
        if (channel == ChatMgr::kPrivateChannel)
        {
            // With no name typed, the partner is known by id alone, so the summary is requested
            // unless ChatMgr already has it.
            PlayerSummary known{};
            if (System::String::IsNullOrEmpty(targetName) && !chat->TryGetBrief(chat->GetPartnerId(), known))
                chat->RequestPlayerBrief(chat->GetPartnerId());
            chat->SendText(ChatMgr::kPrivateChannel, chat->GetPartnerId(), text, cleanName);
        }
        else
        {
            // A line of another tab never goes to the private partner.
            chat->SetPartnerId(0);
            chat->SendText(channel, 0, text, cleanName);
        }
        ClearInputs();
        break;
    }
    case kPrivateChatButton:
        SetMode(kPanelMode);
        SelectChannelTab(ChatMgr::kPrivateChannel);
        chat->SelectConversation(selectedConversation);
        break;
    case kPanelButton:
    // The two consecutive button values share one action.
    case kPanelButton + 1:
        SetMode(kPanelMode);
        break;
    default:
        break;
    }
}

void ChatWindow::ClearInputs()
{
    ClearInput(targetNameInput);
    ClearInput(messageInput);
    ChatWindowParts::SetText(messageText, System::String::GetEmpty());
}
