/*
 * Runs the chat window: its bar and panel modes, its channel tabs, voice recording and playback,
 * and its reaction to changes announced by ChatMgr. SetMode is the centre: showing the window,
 * opening it with arguments and several changes lead there, and ChatMgr::windowMode keeps the
 * result for the next showing. The tab toggles are the one record of the current channel, read
 * back by GetCurrentChannel. Recording moves through ChatMgr's voice state, which ShowVoiceState
 * draws and Update watches for deadlines. Playback is a two-step coroutine that loads the voice
 * and then plays it.
 */
#include "game/features/chat/views/ChatWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/chat/views/ChatBlockItem.h"
#include "game/features/chat/views/ChatConversationItem.h"
#include "game/features/chat/views/ChatEmoticonItem.h"
#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/views/ChatShareItem.h"
#include "game/features/chat/views/ChatSystemItem.h"
#include "game/framework/TextUtil.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/PressReleaseButton.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/UIMgr.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/VoiceRoutines.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/chat/views/internal/ChatWindowParts.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

// Tint of the talk button while recording, in bytes: ToColor brings them to the 0 to 1 range, so
// 200 becomes about 0.78.
const NuvraEngine::Color32 ChatWindow::kRecordingColor{255, 200, 54, 255};

namespace
{
// Getter of the recording tween. It uses one value, matching the count of 1 that AnimateRecording
// passes, and reads 0 if the image was destroyed while the tween still runs. The cast is
// unchecked, so the tween's target must be an Image.
void ChatRecordFillRead(System::Object* target, float* values)
{
    auto* image = static_cast<NuvraEngine::UI::Image*>(target);
    values[0] = ChatWindowParts::Live(image) ? image->get_fillAmount() : 0.0f;
}

void ChatRecordFillWrite(System::Object* target, const float* values)
{
    auto* image = static_cast<NuvraEngine::UI::Image*>(target);
    if (ChatWindowParts::Live(image))
        image->set_fillAmount(values[0]);
}

// Does nothing for a missing object or one whose transform is not a RectTransform.
void PlaceRect(NuvraEngine::GameObject* object, float x, float y)
{
    if (!ChatWindowParts::Live(object))
        return;
    if (auto* rect = Runtime::As<NuvraEngine::RectTransform>(object->get_transform()); ChatWindowParts::Live(rect))
        rect->set_anchoredPosition(NuvraEngine::Vector2{x, y});
}

// The main screen's window, whose object the bar shows again and the panel hides.
constexpr int32_t kMainScreenId = 2;
// The battle's overlay, shown again under the bar in a battle; the player card, hidden by the panel.
constexpr int32_t kBattleOverlayId = 8;
constexpr int32_t kPlayerCardId = 108;

// Switches the object of the main screen without closing the window; before that window exists
// there is nothing to switch.
void ShowMainScreen(UIMgr* ui, bool shown)
{
    WindowBase* main = ui->GetWindow(kMainScreenId);
    if (ChatWindowParts::Live(main))
        main->get_gameObject()->SetActive(shown);
}

// The UI root's height; the canvas scaler's reference height before the root is built.
float RootHeight()
{
    UIMgr* ui = UIMgr::get_Instance();
    if (!ChatWindowParts::Live(ui->GetScreenCanvas()))
        return UIMgr::kReferenceHeight;
    return ui->GetCanvasSize().y;
}

// Replaces every listener of the event with the action.
void SetEventAction(NuvraEngine::Events::EngineEvent* event, System::Delegate* action)
{
    event->RemoveAllListeners();
    // The cast is unchecked, so the delegate must have been made with the EngineAction class, as
    // OnVisible does.
    event->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(action));
}

// Server time, not device time: the record deadline and the voice cooldown are both compared with
// this clock.
System::DateTime ChatNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}
} // namespace

System::String* ChatWindow::GetWindowName()
{
    return System::String::NewUtf8("UI103Chat");
}

// The highest toggle that is on wins: with 1 and 3 both on, the result is 3. Toggle 0, or no
// toggle at all, means the merged tab and gives kAllTab, so callers do not see 0.
int32_t ChatWindow::GetCurrentChannel()
{
    int32_t last = 0;
    for (int32_t i = 0; channelTabs != nullptr && i < channelTabs->GetLength() && i < kTabCount; ++i)
    {
        if (ChatWindowParts::Live(channelTabs->At(i)) && channelTabs->At(i)->get_isOn())
            last = i;
    }
    return last == 0 ? ChatMgr::kAllTab : last;
}

// All toggles go off before one goes on, because GetCurrentChannel takes the highest: moving from
// 5 to 2 with 5 left on would still read as 5. kAllTab maps to toggle 0. A channel without a live
// toggle leaves them all off, which again reads as kAllTab.
void ChatWindow::SelectChannelTab(int32_t channel)
{
    if (channelTabs == nullptr)
        return;
    for (int32_t i = 0; i < channelTabs->GetLength(); ++i)
    {
        if (ChatWindowParts::Live(channelTabs->At(i)))
            channelTabs->At(i)->set_isOn(false);
    }
    const int32_t index = channel == ChatMgr::kAllTab ? 0 : channel;
    if (index < 0 || index >= channelTabs->GetLength() || index >= kTabCount || !ChatWindowParts::Live(channelTabs->At(index)))
        return;
    channelTabs->At(index)->set_isOn(true);
    channelTabs->At(index)->Select();
}

// A mode other than bar, new line or panel just hides the recording indicator and leaves delete
// mode. The other two outcomes are the open panel and the bar, and windowMode ends as one of
// these: a new line is shown in the bar and stored as kBarMode.
void ChatWindow::SetMode(int32_t mode)
{
    ChatWindowParts::Show(recordingIndicator, false);
    if (mode != kBarMode && mode != kNewLineMode && mode != kPanelMode)
    {
        LeaveDeleteMode();
        return;
    }
    UIMgr* ui = UIMgr::get_Instance();
    if (mode == kPanelMode)
    {
        // Later siblings draw over earlier ones. With siblingBase 5 the panel takes place 6, while
        // the bar further down takes 4.
        get_transform()->SetSiblingIndex(siblingBase + 1);
        ShowMainScreen(ui, false);
        ui->HideHudWindows(false);
        ui->HideWindow(kPlayerCardId, true);
        // The player card's private chat opens the panel on the private tab.
        PlayerInfoMgr* card = PlayerInfoMgr::get_Instance();
        // The flag is a one-time request: it is cleared here so that the next opening keeps the
        // player's own tab. A selectedConversation of 255 is replaced with 0, the first
        // conversation, before it can reach SelectConversation below.
        if (card->IsPrivateChatOpened())
        {
            SelectChannelTab(ChatMgr::kPrivateChannel);
            card->SetPrivateChatOpened(false);
            if (selectedConversation == 255)
                selectedConversation = 0;
        }
        ChatWindowParts::Show(barRoot, false);
        ChatWindowParts::Show(privateMessageMark, false);
        ChatWindowParts::Show(barMessageStrip, false);
        ChatWindowParts::Show(chatPanel, true);
        // Read after the player card has had its chance to switch to the private tab, and before
        // SelectChannelTab, which turns the toggles off first.
        const int32_t channel = GetCurrentChannel();
        if (channel == ChatMgr::kPrivateChannel)
        {
            // The partner's summary is asked for every time the private tab opens (through the
            // selected conversation once it is known).
            ChatMgr* chat = ChatMgr::get_Instance();
            PlayerSummary known{};
            if (chat->TryGetBrief(chat->GetPartnerId(), known))
                chat->SelectConversation(selectedConversation);
            else
                chat->RequestPlayerBrief(chat->GetPartnerId());
            RefreshMessageList();
        }
        SelectChannelTab(channel);
        UpdateUnreadMarks(channel);
        ChatMgr::windowMode = kPanelMode;
        LeaveDeleteMode();
        return;
    }
    get_transform()->SetSiblingIndex(siblingBase - 1);
    if (mode == kBarMode)
    {
        // One copy of the latest line serves both the banner and the decision about the strip, so
        // the two agree.
        const ChatMessage latest = ChatMgr::get_Instance()->GetLatestMessage();
        // Before login neither the battle overlay nor the main screen is brought back. In a battle
        // the overlay is shown and the main screen is left as it is.
        if (LoginMgr::get_Instance()->IsLoggedIn())
        {
            if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle())
                ui->ShowWindow(kBattleOverlayId, System::ArrayOf<int32_t>::New(0));
            else if (ChatWindowParts::Live(ui->GetWindow(kMainScreenId)))
            {
                ShowMainScreen(ui, true);
                ui->ShowHudWindows(false);
            }
        }
        ShowBanner(latest);
        ChatWindowParts::Show(barRoot, true);
        ChatWindowParts::Show(privateMessageMark, false);
        // Needs barRoot to be switched on already, since its own active flag is read here; done
        // the other way round, a bar that was hidden would keep the strip hidden. A latest line
        // with sender 0 hides the strip as well.
        ChatWindowParts::Show(barMessageStrip, ChatWindowParts::Live(barRoot) && barRoot->get_activeSelf() && latest.senderId != 0);
        // A player card opened from now on goes back to the main screen, not to the panel.
        ChatMgr::get_Instance()->SetReturnWindow(0);
    }
    else
    {
        // A new line shows the strip without looking at the sender, and does not touch the main
        // screen or the HUD windows. The banner runs when HasUnread says so.
        ChatWindowParts::Show(barRoot, true);
        ChatWindowParts::Show(barMessageStrip, true);
        if (HasUnread())
            ShowBanner(ChatMgr::get_Instance()->GetLatestMessage());
    }
    ChatWindowParts::Show(chatPanel, false);
    ChatMgr::windowMode = kBarMode;
    LeaveDeleteMode();
}

// windowMode is set ahead of SetMode, which stores it near its end, so code that runs on the way
// already reads the bar mode.
void ChatWindow::ReturnToBar()
{
    ChatMgr::windowMode = kBarMode;
    SetMode(kBarMode);
    ChatWindowParts::Show(chatPanel, false);
}

// Heights are measured from the middle of the root. With a root 1000 high, the top placement gives
// barY 480 and stripY 410, the bottom one -400 and -470; the strip is 70 below the bar in both.
// siblingBase is kept because SetMode later places the window relative to it.
void ChatWindow::SetBarPlacement(bool top, int32_t siblingIndex)
{
    siblingBase = siblingIndex;
    get_transform()->SetSiblingIndex(top ? siblingIndex - 1 : siblingIndex + 1);
    const float h = RootHeight();
    barY = top ? h * 0.5f - 20.0f : -h * 0.5f + 100.0f;
    stripY = top ? h * 0.5f - 90.0f : -h * 0.5f + 30.0f;
    PlaceBar();
}

void ChatWindow::PlaceBar()
{
    PlaceRect(barRoot, kBarX, barY);
    PlaceRect(barMessageStrip, kStripX, stripY);
}

// Each list is initialised before it gets a line count. The message and system lists start with
// the count of channel 0, the block list starts empty, and the share and emoticon lists get no
// count here. The default phrases are loaded before ShowPhrases runs. Setting firstVisible arms
// the one-time setup in OnVisible.
void ChatWindow::OnInit()
{
    JoinChanges();
    firstVisible = true;
    ChatMgr* chat = ChatMgr::get_Instance();
    if (ChatWindowParts::Live(conversationList))
    {
        conversationList->EnsureInit();
        conversationList->SetLineCount(chat->CountConversations());
    }
    ShowConversationPanel(false);
    for (LoopScrollList* list : {messageList, systemList})
    {
        if (!ChatWindowParts::Live(list))
            continue;
        list->EnsureInit();
        list->SetLineCount(chat->GetChannelCount(0));
    }
    if (ChatWindowParts::Live(blockList))
    {
        blockList->EnsureInit();
        blockList->SetLineCount(0);
    }
    for (LoopScrollList* list : {shareList, emoticonList})
        if (ChatWindowParts::Live(list))
            list->EnsureInit();
    ShowExtras(false);
    ApplySettingsToggles();
    chat->LoadDefaultPhrases();
    ShowPhrases(false);
    chat->ResetChannelOptions();
}

// The toggle's index doubles as the number of its label text. A tab without a live toggle is
// passed over together with its unread mark.
void ChatWindow::LabelTabs()
{
    for (int32_t i = 0; channelTabs != nullptr && i < channelTabs->GetLength() && i < kTabCount; ++i)
    {
        if (!ChatWindowParts::Live(channelTabs->At(i)))
            continue;
        NuvraEngine::Transform* label = channelTabs->At(i)->get_transform()->Find(System::String::NewUtf8(kTabLabelName));
        if (ChatWindowParts::Live(label))
            ChatWindowParts::SetText(label->GetComponent<NuvraEngine::UI::Text>(), GameUtil::GetTypeText2(i));
        if (channelUnreadMarks != nullptr && i < channelUnreadMarks->GetLength())
            ChatWindowParts::Show(channelUnreadMarks->At(i), false);
    }
}

// Hiding needs no work: the window stays a listener of ChatMgr's changes. Each showing restores
// the mode kept in windowMode; the first one also labels the tabs and wires the talk button.
void ChatWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    JoinChanges();
    if (firstVisible)
    {
        firstVisible = false;
        LabelTabs();
        if (ChatWindowParts::Live(talkButton))
        {
            const auto actionClass = Runtime::ClassOf<NuvraEngine::Events::EngineAction>();
            // Press starts a recording and release ends it. Update ends it as well if the button
            // is held past the deadline.
            SetEventAction(talkButton->get_onPress(), System::Delegate::Of<&ChatWindow::StartRecording>(actionClass, this));
            SetEventAction(talkButton->get_onRelease(), System::Delegate::Of<&ChatWindow::StopRecording>(actionClass, this));
        }
        // The first showing puts the bar at the bottom, with the same offsets as
        // SetBarPlacement(false, ...), but leaves siblingBase alone.
        const float h = RootHeight();
        barY = -h * 0.5f + 100.0f;
        stripY = -h * 0.5f + 30.0f;
        PlaceBar();
    }
    SetMode(ChatMgr::windowMode);
}

// The first argument is the mode to open in. Without arguments the mode, the extras and the
// settings toggles stay as they are.
void ChatWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    JoinChanges();
    if (args == nullptr || args->GetLength() == 0)
        return;
    ChatMgr::windowMode = static_cast<uint8_t>(args->At(0));
    SetMode(args->At(0));
    ShowExtras(false);
    ApplySettingsToggles();
    ChatMgr::get_Instance()->ResetChannelOptions();
}

// The index counts lines of the list the current tab shows, so one number means different messages
// on different tabs: 2 is the third line of the merged list, of the partner's conversation or of
// the channel. When the result is false, line is left untouched, which is why callers start from
// ChatMessage::Empty().
bool ChatWindow::GetTabMessage(int32_t index, ChatMessage& line)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    const int32_t channel = GetCurrentChannel();
    if (index < 0)
        return false;
    if (channel == ChatMgr::kAllTab)
    {
        if (index >= chat->GetMergedCount())
            return false;
        line = chat->GetMergedMessage(index);
        return true;
    }
    if (channel == ChatMgr::kPrivateChannel)
    {
        // The private tab lists the partner's conversation (FillMessageItem): line `index` of the
        // channel's own list may be another partner's, so the rows' links and voices read the
        // conversation they show.
        const int32_t conversation = chat->FindConversation(chat->GetPartnerId());
        if (index >= chat->GetConversationCount(conversation))
            return false;
        line = chat->GetPrivateMessage(conversation, index);
        return true;
    }
    if (index >= chat->GetChannelCount(channel))
        return false;
    line = chat->GetChannelMessage(channel, index);
    return true;
}

// The source is kept in the window because the routine needs it only after the voice has loaded.
// If the index has no line, nothing is marked as played; the routine still starts, makes its own
// lookup and ends at its first step if that fails too.
void ChatWindow::PlayVoiceLine(int32_t index, NuvraEngine::AudioSource* source)
{
    playingVoiceSource = source;
    ChatMessage line = ChatMessage::Empty();
    if (GetTabMessage(index, line))
        ChatMgr::get_Instance()->MarkVoicePlayed(line, index);
    CoroutineMgr::StartRoutine(PlayVoiceRoutine(index));
}

System::Collections::IEnumerator* ChatWindow::PlayVoiceRoutine(int32_t index)
{
    return Runtime::New<ChatVoicePlayRoutine>(this, index);
}

// Asks for the button to be enabled as well as active. ShowVoiceState disables it in state 4, so
// during the cooldown this is false and a VoicePanel change does not redraw the input row.
bool ChatWindow::IsVoicePanelActive()
{
    return ChatWindowParts::Live(talkButton) && talkButton->get_isActiveAndEnabled();
}

// Permission is asked for when voice input is switched on, not when it is switched off.
void ChatWindow::ToggleVoiceInput()
{
    if (ChatMgr::GetVoiceInput() != 0)
        ChatMgr::SetVoiceInput(0);
    else
    {
        ChatMgr::SetVoiceInput(1);
        ChatMgr::get_Instance()->RequestVoicePermission();
    }
    UpdateInputMode();
}

// Shows one of the two input groups and hides the other. The voice state is drawn in voice mode
// alone; with text input, the talk button keeps its last look until voice input returns and this
// runs again.
void ChatWindow::UpdateInputMode()
{
    ChatWindowParts::Show(inputModeRoot, true);
    const bool voice = ChatMgr::GetVoiceInput() != 0;
    if (voice)
        ShowVoiceState();
    ChatWindowParts::Show(textInputGroup, !voice);
    ChatWindowParts::Show(voiceInputGroup, voice);
    if (ChatWindowParts::Live(talkButton))
        talkButton->get_gameObject()->SetActive(voice);
}

// Starts by undoing what any state may have changed: indicator, enabled flag and tint. The cases
// then set just what differs. Without this reset, going from state 4 back to 0 would leave the
// button grey and disabled.
void ChatWindow::ShowVoiceState()
{
    ChatWindowParts::Show(recordingIndicator, false);
    if (ChatWindowParts::Live(talkButton))
        talkButton->set_enabled(true);
    if (ChatWindowParts::Live(talkButtonGraphic))
        talkButtonGraphic->set_color(NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    switch (ChatMgr::get_Instance()->GetVoiceState())
    {
    case 0:
    case 1:
        ChatWindowParts::SetText(talkButtonText, TextUtil::GetText(kTalkText));
        break;
    case 2:
        ChatWindowParts::SetText(talkButtonText, TextUtil::GetText(kRecordingText));
        if (ChatWindowParts::Live(talkButtonGraphic))
            talkButtonGraphic->set_color(kRecordingColor.ToColor());
        ChatWindowParts::Show(recordingIndicator, true);
        // Drawing state 2 again restarts the animation from a full ring.
        AnimateRecording(recordingFill, kRecordLoops);
        break;
    case 3:
        ChatWindowParts::SetText(talkButtonText, TextUtil::GetText(kSendingText));
        break;
    case 4:
        ChatWindowParts::SetText(talkButtonText, TextUtil::GetText(kRefusedText));
        if (ChatWindowParts::Live(talkButtonGraphic))
            talkButtonGraphic->set_color(NuvraEngine::Color{0.5f, 0.5f, 0.5f, 1.0f});
        if (ChatWindowParts::Live(talkButton))
            talkButton->set_enabled(false);
        break;
    default:
        break;
    }
}

// Drains the fill from 1.0 to 0.4 at an even pace, one second a loop, so it stands at 0.7 halfway
// through. A null or destroyed image leaves everything as it was, including a running tween.
void ChatWindow::AnimateRecording(NuvraEngine::UI::Image* image, int32_t loops)
{
    if (!ChatWindowParts::Live(image))
        return;
    // Two tweens must not write the same fill. Kill(false) stops the old one where it is, without
    // completing it, so RecordingDone does not run for it.
    if (recordTween != nullptr && recordTween->IsActive())
        recordTween->Kill(false);
    image->set_fillAmount(1.0f);
    const float end[1] = {0.4f};
    recordTween = DG::Tweening::DOTween::To(image, &ChatRecordFillRead, &ChatRecordFillWrite, end, 1, 1.0f);
    recordTween->SetEase(DG::Tweening::Ease::Linear);
    recordTween->SetLoops(loops);
    recordTween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&ChatWindow::RecordingDone>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

// The last loop ends at 0.4; this empties the ring once the loops are through.
void ChatWindow::RecordingDone()
{
    if (ChatWindowParts::Live(recordingFill))
        recordingFill->set_fillAmount(0.0f);
}

// Checks what the current channel needs before recording: a legion for 3, a party for 4, a partner
// other than the player for the private tab, and the chat level for the merged tab and channel 1.
// Other channels have no condition here. A refusal of 0 means allowed; otherwise its tip is shown
// and the voice state does not change.
void ChatWindow::StartRecording()
{
    ChatMgr* chat = ChatMgr::get_Instance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t channel = GetCurrentChannel();
    uint32_t refusal = 0;
    if (channel == 3 && player->GetLegionId() == 0)
        refusal = ChatMgr::kNoLegionTip;
    else if (channel == 4 && !ChatMgr::IsInParty())
        refusal = ChatMgr::kNoPartyTip;
    else if (channel == ChatMgr::kPrivateChannel &&
             (chat->GetPartnerId() == 0 || chat->GetPartnerId() == static_cast<uint32_t>(player->GetPlayerId())))
        refusal = kNoPartnerTip;
    else if ((channel == ChatMgr::kAllTab || channel == 1) && chat->IsBelowChatLevel())
        refusal = ChatMgr::kLevelTip;
    if (refusal != 0)
    {
        TextUtil::ShowTip(ChatMgr::kMessageStyle, TextUtil::GetText(refusal));
        return;
    }
    // State 2 marks a recording in progress; StopRecording returns at once in any other state.
    chat->SetVoiceState(2);
    chat->TryStartRecording();
}

// Shows the time used, as kRecordSeconds minus the seconds left. A tick is 100 nanoseconds, so
// 127,000,000 ticks left are 12 whole seconds and the text gets kRecordSeconds - 12. The remainder
// drops full minutes: 65 seconds left count as 5. Less than a second past the deadline still
// rounds to 0 and shows the full kRecordSeconds.
void ChatWindow::ShowRecordedSeconds(System::DateTime now)
{
    const System::DateTime deadline = ChatMgr::get_Instance()->GetRecordDeadline();
    // The seconds component of the time left (whole seconds, as a time span gives them).
    const int64_t left = (deadline.GetTicks() - now.GetTicks()) / 10000000;
    const int32_t seconds = static_cast<int32_t>(left % 60);
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box<int32_t>(ChatMgr::kRecordSeconds - seconds);
    ChatWindowParts::SetText(recordSecondsText, TextUtil::GetText(kSecondsText, args));
}

// Reached from the button's release and from the deadline in Update. Whichever comes after the
// state has left 2 returns without a second upload.
void ChatWindow::StopRecording()
{
    ChatMgr* chat = ChatMgr::get_Instance();
    if (chat->GetVoiceState() != 2)
        return;
    chat->StopRecording();
    // The target name is taken from the input now, before the upload starts. Without a live input
    // it is null.
    chat->SetPendingTexts(chat->GetPendingText(), ChatWindowParts::Live(targetNameInput) ? targetNameInput->get_text() : nullptr);
    ShowVoiceState();
    ShowRecordedSeconds(ChatNow());
    chat->UploadVoice();
}

// Watches two deadlines, each passed only when the clock is strictly later: the end of a recording
// and the end of the cooldown in state 4.
void ChatWindow::Update()
{
    ChatMgr* chat = ChatMgr::get_Instance();
    if (chat->IsRecordFlag())
    {
        const System::DateTime now = ChatNow();
        if (now.GetTicks() > chat->GetRecordDeadline().GetTicks())
            StopRecording();
        // The state is asked for again because StopRecording may just have changed it; the running
        // seconds are drawn while it is still 2.
        if (chat->GetVoiceState() == 2)
            ShowRecordedSeconds(now);
    }
    if (chat->GetVoiceState() == 4)
    {
        const System::DateTime now = ChatNow();
        if (now.GetTicks() > chat->GetVoiceCooldownUntil().GetTicks())
        {
            // The state goes to 0 before UpdateInputMode, which in voice mode redraws the button
            // from it; in the other order the button would be drawn as refused again.
            chat->SetVoiceState(0);
            chat->SetVoiceCooldownUntil(now);
            UpdateInputMode();
        }
    }
}

// Null when there is no UI manager, when it has no window under this id, or when that window's
// object is destroyed. The pooled rows rely on this and do nothing then.
ChatWindow* ChatWindow::Find()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    ChatWindow* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow<ChatWindow>(kWindowId, window) && ChatWindowParts::Live(window) ? window
                                                                                                              : nullptr;
}

// Handles a change announced by ChatMgr. A window that is not the one registered with the UI
// manager ignores it, even if it is still in the list of listeners.
void ChatWindow::OnGameEvent(ChatChange change)
{
    if (Find() != this)
        return;
    switch (change.kind)
    {
    case ChatChange::Kind::Reset:
        SelectChannelTab(ChatMgr::kAllTab);
        ClearInputs();
        break;
    case ChatChange::Kind::SettingTogglesCleared:
        ClearSettingToggles();
        break;
    case ChatChange::Kind::EmptyBlockList:
        ShowEmptyBlockList();
        break;
    case ChatChange::Kind::NewLine:
        SetMode(kNewLineMode);
        break;
    case ChatChange::Kind::Refresh:
        Refresh();
        break;
    // The block list is redrawn just while the window is active and enabled.
    case ChatChange::Kind::BlockList:
        if (get_isActiveAndEnabled())
            RefreshBlockList();
        break;
    // The tab is switched before the refresh, because the lines of a row are looked up through the
    // tab that is on.
    case ChatChange::Kind::PrivatePartner:
        SelectChannelTab(ChatMgr::kPrivateChannel);
        RefreshLists();
        break;
    case ChatChange::Kind::BriefInspected:
        SetMode(kBarMode);
        break;
    case ChatChange::Kind::Recount:
        RecountConversations();
        break;
    case ChatChange::Kind::VoicePanel:
        if (IsVoicePanelActive())
            UpdateInputMode();
        break;
    case ChatChange::Kind::VoiceState:
        ShowVoiceState();
        break;
    // This change is a question to the window: the answers go back through the pointer it carries,
    // and without one there is nothing to do. The answered flag tells the asker that a window
    // replied, as opposed to finding the other fields at their starting values.
    case ChatChange::Kind::VoiceSend:
        if (change.answers != nullptr)
        {
            change.answers->answered = true;
            change.answers->panelActive = IsVoicePanelActive();
            change.answers->channel = GetCurrentChannel();
        }
        break;
    }
}

// OnInit, OnVisible and OnShow all join, so the window listens whichever of them runs first. The
// listener passed is the same one each time.
void ChatWindow::JoinChanges()
{
    ChatMgr::get_Instance()->Changes().AddListener(this);
}

// Leaves the list so that ChatMgr does not keep a pointer to a destroyed window. If the manager is
// already gone, there is no list to leave.
void ChatWindow::OnDestroy()
{
    if (ChatMgr::HasInstance())
        ChatMgr::get_Instance()->Changes().RemoveListener(this);
}

// Makes the window's members known to the runtime by name. The strings are separate from the C++
// names, so renaming a member does not rename it here; whoever looks it up by the string still
// finds the old one.
void ChatWindow::RegisterClass(Runtime::ClassBuilder<ChatWindow>& builder)
{
    builder.Method<&ChatWindow::OnDestroy>("OnDestroy");
    builder.Field("messageInput", &ChatWindow::messageInput, Runtime::kFieldPublic);
    builder.Field("messageText", &ChatWindow::messageText, Runtime::kFieldPublic);
    builder.Field("channelTabs", &ChatWindow::channelTabs, Runtime::kFieldPublic);
    builder.Field("targetNameInput", &ChatWindow::targetNameInput, Runtime::kFieldPublic);
    builder.Field("messageList", &ChatWindow::messageList, Runtime::kFieldPublic);
    builder.Field("conversationList", &ChatWindow::conversationList, Runtime::kFieldPublic);
    builder.Field("systemList", &ChatWindow::systemList, Runtime::kFieldPublic);
    builder.Field("channelUnreadMarks", &ChatWindow::channelUnreadMarks, Runtime::kFieldPublic);
    builder.Field("bannerRoot", &ChatWindow::bannerRoot, Runtime::kFieldPublic);
    builder.Field("bannerContentText", &ChatWindow::bannerContentText, Runtime::kFieldPublic);
    builder.Field("bannerNameText", &ChatWindow::bannerNameText, Runtime::kFieldPublic);
    builder.Field("bannerChannelText", &ChatWindow::bannerChannelText, Runtime::kFieldPublic);
    builder.Field("channelTitleText", &ChatWindow::channelTitleText, Runtime::kFieldPublic);
    builder.Field("bannerBackground", &ChatWindow::bannerBackground, Runtime::kFieldPublic);
    builder.Field("bannerShade", &ChatWindow::bannerShade, Runtime::kFieldPublic);
    builder.Field("barRoot", &ChatWindow::barRoot, Runtime::kFieldPublic);
    builder.Field("barMessageStrip", &ChatWindow::barMessageStrip, Runtime::kFieldPublic);
    builder.Field("chatPanel", &ChatWindow::chatPanel, Runtime::kFieldPublic);
    builder.Field("conversationPanel", &ChatWindow::conversationPanel, Runtime::kFieldPublic);
    builder.Field("inputRow", &ChatWindow::inputRow, Runtime::kFieldPublic);
    builder.Field("privateMessageMark", &ChatWindow::privateMessageMark, Runtime::kFieldPublic);
    builder.Field("panelChannelText", &ChatWindow::panelChannelText, Runtime::kFieldPublic);
    builder.Field("messageListCover", &ChatWindow::messageListCover, Runtime::kFieldPublic);
    builder.Field("deleteDoneButton", &ChatWindow::deleteDoneButton, Runtime::kFieldPublic);
    builder.Field("deleteModeMark", &ChatWindow::deleteModeMark, Runtime::kFieldPublic);
    builder.Field("voiceAutoPlayToggles", &ChatWindow::voiceAutoPlayToggles, Runtime::kFieldPublic);
    builder.Field("bannerShowSeconds", &ChatWindow::bannerShowSeconds, Runtime::kFieldPublic);
    builder.Field("bannerHoldSeconds", &ChatWindow::bannerHoldSeconds, Runtime::kFieldPublic);
    // Fields without the public flag, such as these three, hold the window's working state and not
    // references to its widgets.
    builder.Field("siblingBase", &ChatWindow::siblingBase);
    builder.Field("barY", &ChatWindow::barY);
    builder.Field("stripY", &ChatWindow::stripY);
    builder.Field("inputModeRoot", &ChatWindow::inputModeRoot, Runtime::kFieldPublic);
    builder.Field("textInputGroup", &ChatWindow::textInputGroup, Runtime::kFieldPublic);
    builder.Field("voiceInputGroup", &ChatWindow::voiceInputGroup, Runtime::kFieldPublic);
    builder.Field("talkButton", &ChatWindow::talkButton, Runtime::kFieldPublic);
    builder.Field("talkButtonText", &ChatWindow::talkButtonText, Runtime::kFieldPublic);
    builder.Field("talkButtonGraphic", &ChatWindow::talkButtonGraphic, Runtime::kFieldPublic);
    builder.Field("recordSecondsText", &ChatWindow::recordSecondsText, Runtime::kFieldPublic);
    builder.Field("recordingIndicator", &ChatWindow::recordingIndicator, Runtime::kFieldPublic);
    builder.Field("recordingFill", &ChatWindow::recordingFill, Runtime::kFieldPublic);
    builder.Field("playingVoiceSource", &ChatWindow::playingVoiceSource, Runtime::kFieldPublic);
    builder.Field("blockList", &ChatWindow::blockList, Runtime::kFieldPublic);
    builder.Field("settingsPanel", &ChatWindow::settingsPanel, Runtime::kFieldPublic);
    builder.Field("blockPage", &ChatWindow::blockPage, Runtime::kFieldPublic);
    builder.Field("optionsPage", &ChatWindow::optionsPage, Runtime::kFieldPublic);
    builder.Field("filterPage", &ChatWindow::filterPage, Runtime::kFieldPublic);
    builder.Field("autoPlayPage", &ChatWindow::autoPlayPage, Runtime::kFieldPublic);
    builder.Field("blockListEmptyHint", &ChatWindow::blockListEmptyHint, Runtime::kFieldPublic);
    builder.Field("settingsTabs", &ChatWindow::settingsTabs, Runtime::kFieldPublic);
    builder.Field("channelFilterToggles", &ChatWindow::channelFilterToggles, Runtime::kFieldPublic);
    builder.Field("settingsTitleText", &ChatWindow::settingsTitleText, Runtime::kFieldPublic);
    builder.Field("messagePlaceholder", &ChatWindow::messagePlaceholder, Runtime::kFieldPublic);
    builder.Field("messageFrame", &ChatWindow::messageFrame, Runtime::kFieldPublic);
    builder.Field("targetNamePlaceholder", &ChatWindow::targetNamePlaceholder, Runtime::kFieldPublic);
    builder.Field("targetNameRow", &ChatWindow::targetNameRow, Runtime::kFieldPublic);
    builder.Field("shareList", &ChatWindow::shareList, Runtime::kFieldPublic);
    builder.Field("emoticonList", &ChatWindow::emoticonList, Runtime::kFieldPublic);
    builder.Field("extrasTabs", &ChatWindow::extrasTabs, Runtime::kFieldPublic);
    builder.Field("extrasPanel", &ChatWindow::extrasPanel, Runtime::kFieldPublic);
    builder.Field("sharePanel", &ChatWindow::sharePanel, Runtime::kFieldPublic);
    builder.Field("phrasePanel", &ChatWindow::phrasePanel, Runtime::kFieldPublic);
    builder.Field("emoticonPanel", &ChatWindow::emoticonPanel, Runtime::kFieldPublic);
    builder.Field("extrasTitleText", &ChatWindow::extrasTitleText, Runtime::kFieldPublic);
    builder.Field("phraseTexts", &ChatWindow::phraseTexts, Runtime::kFieldPublic);
    builder.Field("phraseMarks", &ChatWindow::phraseMarks, Runtime::kFieldPublic);
    builder.Field("phraseInput", &ChatWindow::phraseInput, Runtime::kFieldPublic);
    builder.Field("phraseText", &ChatWindow::phraseText, Runtime::kFieldPublic);
    builder.Field("phraseEditIcon", &ChatWindow::phraseEditIcon, Runtime::kFieldPublic);
    builder.Field("phraseEditLabel", &ChatWindow::phraseEditLabel, Runtime::kFieldPublic);
    builder.Field("shareEmptyText", &ChatWindow::shareEmptyText, Runtime::kFieldPublic);
    builder.Field("firstVisible", &ChatWindow::firstVisible);
    builder.Field("itemActive", &ChatWindow::itemActive);
    builder.Field("deleteMode", &ChatWindow::deleteMode);
    builder.Field("hasBlocked", &ChatWindow::hasBlocked);
    builder.Field("itemCount", &ChatWindow::itemCount);
    builder.Field("currentMessage", &ChatWindow::currentMessage);
    builder.Field("bannerSequence", &ChatWindow::bannerSequence);
    builder.Field("bannerChannelColor", &ChatWindow::bannerChannelColor);
    builder.Field("bannerContentColor", &ChatWindow::bannerContentColor);
    builder.Field("selectedConversation", &ChatWindow::selectedConversation);
    builder.Field("phraseEditMode", &ChatWindow::phraseEditMode);
    builder.Field("selectedPhrase", &ChatWindow::selectedPhrase);
    builder.Field("shareEmpty", &ChatWindow::shareEmpty);
    builder.Field("recordTween", &ChatWindow::recordTween);
    builder.Field("voicePulses", &ChatWindow::voicePulses);
    builder.Method<&ChatWindow::Update>("Update", Runtime::kMethodPrivate);
    builder.Method<&ChatWindow::ToggleVoiceInput>("ToggleVoiceInput");
    builder.Method<&ChatWindow::StartRecording>("StartRecording");
    builder.Method<&ChatWindow::StopRecording>("StopRecording");
    builder.Method<&ChatWindow::ReturnToBar>("ReturnToBar");
    builder.Method<&ChatWindow::RefreshLists>("RefreshLists");
    builder.Method<&ChatWindow::ScrollToTop>("ScrollToTop");
    builder.Method<&ChatWindow::SelectConversation>("SelectConversation");
    builder.Method<&ChatWindow::OpenPartnerCard>("OpenPartnerCard");
    builder.Method<&ChatWindow::OnSenderHead>("OnSenderHead");
    builder.Method<&ChatWindow::DeleteConversation>("DeleteConversation");
    builder.Method<&ChatWindow::LeaveDeleteMode>("LeaveDeleteMode");
    builder.Method<&ChatWindow::OnSettingsTab>("OnSettingsTab");
    builder.Method<&ChatWindow::OnChatButton>("OnChatButton");
    builder.Method<&ChatWindow::ShowSettings>("ShowSettings");
    builder.Method<&ChatWindow::ApplySettingsToggles>("ApplySettingsToggles");
    builder.Method<&ChatWindow::UnblockPlayer>("UnblockPlayer");
    builder.Method<&ChatWindow::OpenExtras>("OpenExtras");
    builder.Method<&ChatWindow::CloseExtras>("CloseExtras");
    builder.Method<&ChatWindow::SelectExtrasTab>("SelectExtrasTab");
    builder.Method<&ChatWindow::InsertEmoticon>("InsertEmoticon");
    builder.Method<&ChatWindow::TogglePhraseEdit>("TogglePhraseEdit");
    builder.Method<&ChatWindow::OnPhrase>("OnPhrase");
    builder.Method<&ChatWindow::ShareHeroAt>("ShareHeroAt");
    builder.Method<&ChatWindow::ShareItemAt>("ShareItemAt");
    builder.Method<&ChatWindow::BannerHeld>("BannerHeld", Runtime::kMethodPrivate);
}

// Plays one voice line in two steps. The first yields the load and moves state from 0 to 1; the
// second plays the loaded voice and ends. Each step sets state to -1 on entry, so every way out
// that does not set a next step leaves the routine finished, and a further call returns false.
bool ChatVoicePlayRoutine::MoveNext()
{
    current = nullptr;
    switch (state)
    {
    case 0:
    {
        state = -1;
        ChatMessage line = ChatMessage::Empty();
        // The line is looked up by index on the tab that is on now. With no window or no such line
        // the routine ends before anything is loaded.
        if (owner == nullptr || !owner->GetTabMessage(index, line))
            return false;
        current = dynamic_cast<System::Object*>(ChatMgr::get_Instance()->LoadVoice(line.voiceKey, line.senderId));
        state = 1;
        return true;
    }
    case 1:
    {
        state = -1;
        ChatMgr* chat = ChatMgr::get_Instance();
        // The source is read from the window at this point, after the load, and is null if there
        // is no window.
        chat->PlayVoice(chat->GetLoadedVoice(), owner != nullptr ? owner->GetPlayingVoiceSource() : nullptr);
        return false;
    }
    default: return false;
    }
}

// A routine runs once and cannot be rewound; PlayVoiceRoutine makes a new one for each play.
void ChatVoicePlayRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void ChatVoicePlayRoutine::RegisterClass(Runtime::ClassBuilder<ChatVoicePlayRoutine>& builder)
{
    builder.Field("owner", &ChatVoicePlayRoutine::owner);
    builder.Field("index", &ChatVoicePlayRoutine::index);
    builder.Field("current", &ChatVoicePlayRoutine::current);
    builder.Field("state", &ChatVoicePlayRoutine::state);
    // The interface and the two virtual methods below let the routine be driven through
    // IEnumerator.
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ChatVoicePlayRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ChatVoicePlayRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// Registers the window, its play routine and the row and cell types; later calls return at once.
// The flag is set before the work, so a call made during registration returns too. The value types
// ChatMessageView, ChatSystemView, ChatEmoticonCell and ChatShareCell come before the components
// that have them as fields; a new row type should keep to that order.
void RegisterChatWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ChatWindow, WindowBase>(game, "", "ChatWindow");
    Runtime::RegisterClass<ChatVoicePlayRoutine, System::Object>(game, "", "ChatVoicePlayRoutine");
    Runtime::RegisterValueType<ChatMessageView>(game, "", "ChatMessageView");
    Runtime::RegisterValueType<ChatSystemView>(game, "", "ChatSystemView");
    Runtime::RegisterClass<ChatMessageItem, NuvraEngine::MonoBehaviour>(game, "", "ChatMessageItem");
    Runtime::RegisterClass<ChatSystemItem, NuvraEngine::MonoBehaviour>(game, "", "ChatSystemItem");
    Runtime::RegisterValueType<ChatConversationView>(game, "", "ChatConversationView");
    Runtime::RegisterValueType<ChatBlockView>(game, "", "ChatBlockView");
    Runtime::RegisterClass<ChatBlockItem, NuvraEngine::MonoBehaviour>(game, "", "ChatBlockItem");
    Runtime::RegisterValueType<ChatEmoticonCell>(game, "", "ChatEmoticonCell");
    Runtime::RegisterClass<ChatEmoticonItem, NuvraEngine::MonoBehaviour>(game, "", "ChatEmoticonItem");
    Runtime::RegisterValueType<ChatShareCell>(game, "", "ChatShareCell");
    Runtime::RegisterClass<ChatShareItem, NuvraEngine::MonoBehaviour>(game, "", "ChatShareItem");
    Runtime::RegisterClass<ChatConversationItem, NuvraEngine::MonoBehaviour>(game, "", "ChatConversationItem");
}
