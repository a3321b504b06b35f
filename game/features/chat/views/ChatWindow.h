// ChatWindow: window 103, the chat. Built so far: bar and panel (SetMode, the battle screen's
// docking, the return to the bar), the load step and the first show (the tabs' names), the
// channel tab bar's reading (the last tab that is on; tab 0 or none is the all tab, 100), the
// panel's refresh (the input row and the conversation panel by channel, the channel's title in
// its colour, the tabs' unread marks) and its lists: the current tab's lines and channel 6's
// lines, each row filled by the window (sender, time, text or voice button, the voice's seconds
// and auto-play; shared items, entries and heroes in their grade's colour), the private
// conversations (selection, delete mode, deleting, the partner's card) and the settings panel
// (the blocked players with the unblock tap, the channel filters, the voice auto-play toggles);
// the input row's buttons (back, send, the panel, the private chat); the bar's banner (the newest line with its channel, sender and content, held 2 s); and the
// voice input of the input row: the text/voice switch, the talk button's states (0 and 1 "hold
// to talk", 2 recording with the indicator's fill running down once a second for 10 s, 3
// sending, 4 refused: grey and disabled until the cooldown ends), the press that starts a
// recording after the channel's rules (3 a legion, 4 a party, 5 another player as partner, the
// all tab and 1 the chat level), the release that stops, encodes and uploads it, and the frame
// step that stops a recording at its deadline and ends the cooldown; a voice line's play (its
// button: the line marked played, its file loaded and played on the line's source).
// The input row's layout by tab (the partner's name row on the private tab) and the extras
// panel over it: page 0 the emoticon grid (a tap appends the emoticon's code to the input),
// page 1 the eight quick phrases (a tap sends one, or, in edit mode, selects it for the editor,
// whose text replaces it when the mode ends); pages 2 to 5 the share pages.
// Microphone, encoding and the server exchange are ChatMgr's. The share pickers' cells, the head
// icons and tier styles and the link actions come with their parts of the prefab and the
// features they open.
// Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/ui/WindowBase.h"
#include "game/features/chat/ChatMessage.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine
{
class AudioSource;
class GameObject;
} // namespace NuvraEngine

namespace System::Collections
{
class IEnumerator;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

namespace NuvraEngine::UI
{
class Button;
class Graphic;
class Image;
class InputField;
class Text;
class Toggle;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Sequence;
class Tween;
}

class LoopScrollList;
class PressReleaseButton;
struct ChatBlockView;
struct ChatEmoticonCell;
struct ChatShareCell;
struct ChatConversationView;
struct ChatMessageView;
struct ChatSystemView;

class ChatWindow final : public WindowBase, public IGameEventListener<ChatChange>
{
public:
    static constexpr int32_t kWindowId = ChatMgr::kChatWindowId;
    static constexpr int32_t kTabCount = 7;
    // The talk button's labels by voice state, and the recorded seconds' format.
    static constexpr uint32_t kTalkText = 220113;
    static constexpr uint32_t kRecordingText = 220114;
    static constexpr uint32_t kSendingText = 220116;
    static constexpr uint32_t kRefusedText = 220225;
    static constexpr uint32_t kSecondsText = 21659;
    static constexpr uint32_t kNoPartnerTip = 220224;
    static constexpr int32_t kRecordLoops = 10;
    static constexpr uint8_t kBarMode = ChatMgr::kBarMode;
    static constexpr uint8_t kNewLineMode = ChatMgr::kNewLineMode;
    static constexpr uint8_t kPanelMode = ChatMgr::kPanelMode;
    // The bar's and the message strip's horizontal places and their offsets from the root's edge.
    static constexpr float kBarX = 33.5f;
    static constexpr float kStripX = 100.0f;
    static constexpr const char* kTabLabelName = "Label";
    // The input row's and the bar's button types.
    static constexpr int32_t kBackButton = 0;
    static constexpr int32_t kSendButton = 1;
    static constexpr int32_t kPanelButton = 2;
    static constexpr int32_t kPrivateChatButton = 4;

    // The extras panel: six pages, 21 emoticons seven to a line, eight quick phrases shown up to
    // nine characters, and the texts of the phrase editor's button and the empty share page.
    static constexpr int32_t kExtrasPageCount = 6;
    static constexpr int32_t kEmoticonCount = 21;
    static constexpr int32_t kEmoticonsPerLine = 7;
    static constexpr int32_t kPhraseLabelLength = 9;
    static constexpr const char* kEmoticonCodeFormat = "#%02d";
    static constexpr const char* kPhraseEllipsis = "...";
    static constexpr const char* kPhraseEditIconName = "chat_phrase_save";
    static constexpr const char* kPhraseIconName = "chat_phrase_edit";
    static constexpr uint32_t kPartnerNameHint = 220067;
    static constexpr uint32_t kPhraseEditText = 220053;
    static constexpr uint32_t kPhraseDoneText = 220052;
    static constexpr uint32_t kInputHint = 220065;
    static constexpr uint32_t kShareEmptyText = 220064;
    static constexpr const char* kHeroLevelPrefix = "Lv.";
    static constexpr const char* kKindBadgeName = "chat_kind_badge";
    static constexpr const char* kSetBadgeName = "chat_set_badge";

    // Lines on the bubble's layout and the system lines' text colour.
    static constexpr float kBubbleMinWidth = 310.0f;
    static constexpr float kBubbleMaxWidth = 400.0f;
    static constexpr uint32_t kVoiceLineText = 220174;
    static constexpr uint32_t kNoticeText = 20541;
    static constexpr int32_t kAutoPlayToggleCount = 6;
    static constexpr int32_t kSettingsTabCount = 3;
    static constexpr int32_t kFilterToggleCount = 5;
    static constexpr uint32_t kStatusOnText = 220077;
    static constexpr uint32_t kStatusOffText = 220078;

    ChatWindow();

    System::String* GetWindowName() override;

    // The last tab that is on; 100 for tab 0 or none.
    int32_t GetCurrentChannel();
    // Every tab off, then the channel's (tab 0 for 100) on and selected; above 6 none.
    void SelectChannelTab(int32_t channel);

    // Line index of the current tab (the merged list on the all tab, the partner's conversation on
    // the private tab); false past its lines.
    bool GetTabMessage(int32_t index, ChatMessage& line);
    NuvraEngine::AudioSource* GetPlayingVoiceSource() { return playingVoiceSource; }
    // A line's voice button: the source becomes the playing one, the line is marked played and
    // its play starts (PlayVoiceRoutine through the routine manager).
    void PlayVoiceLine(int32_t index, NuvraEngine::AudioSource* source);
    System::Collections::IEnumerator* PlayVoiceRoutine(int32_t index);
    // The link buttons of item lines (kind 4), entry lines (kind 5), guild lines (kind 7) and
    // party lines (kind 8), with the line's index on the current tab (nothing past its lines). An
    // item line shows the shared item's tip (window 84, normal mode) with the item as the sender
    // owns it; an entry line hands the shared entry's row to the entry detail (ChatMgr's, mode 0:
    // window 74 on that item); a guild line with a guild id asks for that guild (10/19 by id);
    // another player's party line makes its sender the private partner and asks to join the
    // sender's party (7/9). The hero links have no handler yet.
    static constexpr uint8_t kItemLink = 4;
    static constexpr uint8_t kEntryLink = 5;
    static constexpr uint8_t kGuildLink = 7;
    static constexpr uint8_t kPlayerLink = 8;
    void OnViewItem(int32_t index);
    void OnViewEntry(int32_t index);
    void OnViewGuild(int32_t index);
    void OnViewPlayer(int32_t index);
    // A message row's head: the chat asks for the card of the sender of line `index` of the
    // current tab (nothing for the player's own lines).
    void OnSenderHead(int32_t index);

    void ToggleVoiceInput();
    void UpdateInputMode();
    void ShowVoiceState();
    // The talk button's press and release (wired to its events the first time the window shows).
    void StartRecording();
    void StopRecording();
    void AnimateRecording(NuvraEngine::UI::Image* image, int32_t loops);
    void Update();

    // Bar and panel. Mode 0 the bar (the window one below the battle screen's index, the screens
    // under it back once the login is done: window 8 in a battle, else window 2 and the HUD; the
    // message strip only with a kept line), 1 the bar after a new line (windowMode stays 0), 2 the
    // panel (one above the index, window 2, the HUD and the player card hidden; on the private
    // tab once after the card's private chat).
    void SetMode(int32_t mode);
    // A window closed over a battle (or a unit picked in it): back to the bar.
    void ReturnToBar();
    // The battle screen's docking: the index it sits at, the bar at the top of the UI root (top)
    // or at its foot.
    void SetBarPlacement(bool top, int32_t siblingIndex);
    // Once after the prefab loads: the lists' pools and first counts, the conversation panel
    // hidden, the settings toggles applied and then cleared in the chat manager.
    void OnInit() override;
    // The first visible also names the channel tabs (each tab's "Label" text) and hides their
    // unread marks.
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // The chat changed (heard from OnInit or being shown until the object is destroyed): the
    // parts that show it follow, when this is the registered window 103.
    void OnGameEvent(ChatChange change) override;
    // Follows the chat's events (OnInit and being shown do; a window set up without them, too).
    void JoinChanges();
    // Leaves the chat's events.
    void OnDestroy();
    // Window 103 when it is registered and a live chat window, else null.
    static ChatWindow* Find();

    // The panel (nothing while it is not active): the input row and the conversation panel by the
    // current channel (5 both, 6 neither, and the list cover then lets touches through), the
    // channel's title in its colour, the unread marks, the voice input, then the lists.
    void Refresh();
    // The message and system lists (the conversation and share lists come with their parts).
    void RefreshLists();
    // Tab 5's unread flag clears tab 0's; the channel's tab (0 for 100) is read; each tab's mark
    // shows its flag.
    void UpdateUnreadMarks(int32_t channel);
    static bool HasUnread();
    static void ShowNoticeMessage();
    // A developer's check of the server's handling: three requests 250/4, each with one of the
    // ids 110063, 110064 and 110046 drawn at random. The game never calls it.
    static void SendTestRequests();
    void ShowInputRow(bool shown);

    // The current tab's lines (nothing while the list is not active): from the start, one line a
    // message; on tab 5 the selected conversation's (the first when none is).
    void RefreshMessageList();
    // Channel 6's lines while it is the current tab; the items refreshed either way.
    void RefreshSystemList();
    void ScrollToTop();
    void ScrollToItem(int32_t index);
    // A message item: hidden when the tab has no line at index, the line's text is empty or the
    // tab is channel 6; else its sender, time and content (voice lines: the voice button, the
    // seconds, the unplayed mark and the tab's auto-play).
    void FillMessageItem(int32_t index, ChatMessageView view);
    // A system item: channel 6's line at index, shown only on tab 6.
    void FillSystemItem(int32_t index, ChatSystemView view);
    // An unplayed voice line's mark: the fill emptied, then a tween of `loops` 0.8 s loops from 0
    // to 0.1 (in-out back) that sets the fill to 1 - value; the fill whole again at its end.
    // One pulse an image: a new one (or the image showing another line) ends the earlier one.
    void PulseUnplayed(NuvraEngine::UI::Image* image, int32_t loops);
    void StopPulse(NuvraEngine::UI::Image* image);
    // The message the last fill read (with the head icon's fallback written in).
    ChatMessage GetCurrentMessage() const { return currentMessage; }

    // The private conversations (the conversation panel of tab 5): one row a conversation, the
    // selected one marked and read; tapping it again switches delete mode (its row then shows
    // its delete button), tapping another selects it, its partner the private partner.
    void ShowConversationPanel(bool visible);
    void RefreshConversationList();
    // The conversation list's line count again and its rows (the partner's summary arrived).
    void RecountConversations();
    void FillConversationItem(int32_t index, ChatConversationView view);
    void SelectConversation(int32_t index);
    // The selected conversation's partner: their card is asked for (1/5 kind 103, mode 1).
    void OpenPartnerCard();
    // Removes the conversations with the private partner (not the row's: the index is not
    // used), then selects the first.
    void DeleteConversation(int32_t index);
    void LeaveDeleteMode();
    bool IsDeleteMode() const { return deleteMode; }
    uint8_t GetSelectedConversation() const { return selectedConversation; }

    // A button of the input row or the bar (after the microphone's priming, once a run): 0 back
    // to the bar, 1 send (the input's text to the current tab; on the private tab to the partner,
    // whose summary is asked for when the name is empty and unknown; elsewhere the partner is
    // cleared), 2 and 3 the panel, 4 the panel on the private tab; others nothing more.
    void OnChatButton(int32_t type);
    // The partner's name, the message input and its text emptied.
    void ClearInputs();

    // The extras panel: opening it switches the voice input off; showing or hiding it selects
    // ChatMgr's extras tab again. A page: its title, the page's panel (the emoticon grid filled,
    // the phrases out of edit mode, the share list refreshed; an unknown page shows the emoticon
    // panel as it is), then the share page's empty hint.
    void OpenExtras();
    void CloseExtras();
    void ShowExtras(bool visible);
    void SelectExtrasTab(int32_t index);
    void HideExtrasPages();
    // The empty hint of the share pages: on page 2 fewer than two heroes, on pages 3 to 5 an
    // empty share list; other pages none.
    void UpdateShareEmpty();
    void RefreshEmoticonList();
    // Line `line` of the grid: cell i (from 1) shows emoticon i + line x cells, a tap inserts it.
    void FillEmoticonLine(int32_t line, System::ArrayOf<ChatEmoticonCell>* cells);
    // The emoticon's code appended to the input and to its shown text (once: a text that is the
    // field's own label shows the field's new value already).
    void InsertEmoticon(int32_t number);
    // Edit mode: the selected phrase's mark, the editor filled, the message input emptied and
    // disabled. Leaving it: a non-empty editor replaces the selected phrase, the labels show
    // every phrase (cut to nine characters and the ellipsis), the message input back.
    void ShowPhrases(bool editing);
    void TogglePhraseEdit();
    // A phrase tapped: selected (marked in edit mode), or else sent on the current tab and the
    // panel closed.
    void OnPhrase(int32_t index);
    bool IsPhraseEditMode() const { return phraseEditMode; }
    int32_t GetSelectedPhrase() const { return selectedPhrase; }
    bool IsShareEmpty() const { return shareEmpty; }
    // The share list's line count (its page's items five to a line) and rows; nothing while the
    // list is not active.
    void RefreshShareList();
    // Line `line` of the share page: every cell hidden, then page 2's heroes (the owned rows but
    // the first, in their display order: template icon and grade frame, star badge, level) or
    // pages 3 to 5's share list (icon, grade frame; page 4 the kind badge, page 5 the badge of
    // kinds 116 and 154). A cell's tap shares its hero or item on the current tab.
    void FillShareLine(int32_t line, System::ArrayOf<ChatShareCell>* cells);
    // Page 5's kind badge: kind 116 the first badge at 35 x 35, 154 the second at 32 x 32, other
    // kinds none.
    static void SetKindBadge(int32_t kind, const ChatShareCell& cell);
    // A share cell's tap: the hero at that display position, or the share list's item at index.
    void ShareHeroAt(int32_t position);
    void ShareItemAt(int32_t index);

    // The settings panel: page 0 the blocked players (a tap unblocks one), 1 the channel
    // filters, 2 the voice auto-play toggles; the page is ChatMgr's settings tab.
    void OnSettingsTab(int32_t index);
    void RefreshSettingsTabs();
    void ShowSettings(bool visible);
    void HideSettingsPages();
    // Page 0 asks for the blocked players' summaries (also when hiding; an empty list shows the
    // empty hint instead); page 1 selects the set filters.
    void ShowSettingsPage(bool visible);
    // The filter and auto-play toggles into ChatMgr (nothing before its block list exists).
    void ApplySettingsToggles();
    void RefreshBlockList();
    void FillBlockItem(int32_t index, ChatBlockView view);
    static System::String* StatusText(uint8_t flag);
    // A block row's tap: ChatMgr asks the server to unblock the player (8/54 operation 2).
    void UnblockPlayer(int32_t playerId);
    // The empty block list: the list hidden, the hint shown.
    void ShowEmptyBlockList();
    // Every filter and auto-play toggle off.
    void ClearSettingToggles();

    // The bar's banner: the line's sender becomes the private partner; its channel, sender and
    // content (empty for channel 6 and hidden channels, which only show the strip), held for the
    // show and hold times before its colours are set again.
    void ShowBanner(const ChatMessage& message);
    void ShowBannerMessage(const ChatMessage& message, NuvraEngine::Color contentColor);
    DG::Tweening::Sequence* GetBannerSequence() const { return bannerSequence; }
    static NuvraEngine::Color ChannelColor(int32_t channel);

    // The talk button shows and takes presses: ChatMgr refreshes the voice input only then.
    bool IsVoicePanelActive();
    DG::Tweening::Tween* GetRecordTween() const { return recordTween; }

    static const NuvraEngine::Color32 kRecordingColor;
    static const NuvraEngine::Color32 kOwnBubbleColor;
    static const NuvraEngine::Color32 kBannerShadeColor;
    static const NuvraEngine::Color32 kBannerClearColor;
    static const NuvraEngine::Color32 kBannerTextColor;
    static NuvraEngine::Color bannerNameColor;

    NuvraEngine::UI::InputField* messageInput = nullptr;
    NuvraEngine::UI::Text* messageText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Toggle*>* channelTabs = nullptr;
    NuvraEngine::UI::InputField* targetNameInput = nullptr;
    LoopScrollList* messageList = nullptr;
    LoopScrollList* conversationList = nullptr;
    LoopScrollList* systemList = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* channelUnreadMarks = nullptr;
    NuvraEngine::GameObject* bannerRoot = nullptr;
    NuvraEngine::UI::Text* bannerContentText = nullptr;
    NuvraEngine::UI::Text* bannerNameText = nullptr;
    NuvraEngine::UI::Text* bannerChannelText = nullptr;
    NuvraEngine::UI::Text* channelTitleText = nullptr;
    NuvraEngine::UI::Graphic* bannerBackground = nullptr;
    NuvraEngine::UI::Graphic* bannerShade = nullptr;
    NuvraEngine::GameObject* barRoot = nullptr;
    NuvraEngine::GameObject* barMessageStrip = nullptr;
    NuvraEngine::GameObject* chatPanel = nullptr;
    NuvraEngine::GameObject* conversationPanel = nullptr;
    NuvraEngine::GameObject* inputRow = nullptr;
    NuvraEngine::GameObject* privateMessageMark = nullptr;
    NuvraEngine::UI::Text* panelChannelText = nullptr;
    NuvraEngine::UI::Graphic* messageListCover = nullptr;
    NuvraEngine::UI::Button* deleteDoneButton = nullptr;
    NuvraEngine::GameObject* deleteModeMark = nullptr;
    System::ArrayOf<NuvraEngine::UI::Toggle*>* voiceAutoPlayToggles = nullptr;
    float bannerShowSeconds = 1.0f;
    float bannerHoldSeconds = 1.0f;
    int32_t siblingBase = 0;
    float barY = 0.0f;
    float stripY = 0.0f;
    NuvraEngine::GameObject* inputModeRoot = nullptr;
    NuvraEngine::GameObject* textInputGroup = nullptr;
    NuvraEngine::GameObject* voiceInputGroup = nullptr;
    PressReleaseButton* talkButton = nullptr;
    NuvraEngine::UI::Text* talkButtonText = nullptr;
    NuvraEngine::UI::Graphic* talkButtonGraphic = nullptr;
    NuvraEngine::UI::Text* recordSecondsText = nullptr;
    NuvraEngine::GameObject* recordingIndicator = nullptr;
    NuvraEngine::UI::Image* recordingFill = nullptr;
    NuvraEngine::AudioSource* playingVoiceSource = nullptr;
    LoopScrollList* blockList = nullptr;
    NuvraEngine::GameObject* settingsPanel = nullptr;
    NuvraEngine::GameObject* blockPage = nullptr;
    NuvraEngine::GameObject* optionsPage = nullptr;
    NuvraEngine::GameObject* filterPage = nullptr;
    NuvraEngine::GameObject* autoPlayPage = nullptr;
    NuvraEngine::GameObject* blockListEmptyHint = nullptr;
    System::ArrayOf<NuvraEngine::UI::Toggle*>* settingsTabs = nullptr;
    System::ArrayOf<NuvraEngine::UI::Toggle*>* channelFilterToggles = nullptr;
    NuvraEngine::UI::Text* settingsTitleText = nullptr;
    NuvraEngine::UI::Text* messagePlaceholder = nullptr;
    NuvraEngine::UI::Graphic* messageFrame = nullptr;
    NuvraEngine::UI::Text* targetNamePlaceholder = nullptr;
    NuvraEngine::GameObject* targetNameRow = nullptr;
    LoopScrollList* shareList = nullptr;
    LoopScrollList* emoticonList = nullptr;
    System::ArrayOf<NuvraEngine::UI::Toggle*>* extrasTabs = nullptr;
    NuvraEngine::GameObject* extrasPanel = nullptr;
    NuvraEngine::GameObject* sharePanel = nullptr;
    NuvraEngine::GameObject* phrasePanel = nullptr;
    NuvraEngine::GameObject* emoticonPanel = nullptr;
    NuvraEngine::UI::Text* extrasTitleText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* phraseTexts = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* phraseMarks = nullptr;
    NuvraEngine::UI::InputField* phraseInput = nullptr;
    NuvraEngine::UI::Text* phraseText = nullptr;
    NuvraEngine::UI::Image* phraseEditIcon = nullptr;
    NuvraEngine::UI::Text* phraseEditLabel = nullptr;
    NuvraEngine::UI::Text* shareEmptyText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ChatWindow>& builder);

private:
    void RecordingDone();
    void ShowRecordedSeconds(System::DateTime now);
    void PlaceBar();
    void LabelTabs();
    void FillMessageView(bool shown, const ChatMessageView& view, int32_t index);
    void ShowVoiceContent(const ChatMessageView& view, int32_t index, int32_t channel);
    void BindLink(const ChatMessageView& view, int32_t index, uint8_t kind);
    void LayoutBubble(const ChatMessageView& view);
    void FillConversationView(bool shown, const ChatConversationView& view, int32_t index);
    void FillHeroLine(int32_t line, System::ArrayOf<ChatShareCell>* cells);
    void FillItemLine(int32_t line, System::ArrayOf<ChatShareCell>* cells, int32_t page);
    void ShowDeleteButtons(const ChatConversationView& view);
    void ApplyBannerColors();
    void BannerHeld();

    bool firstVisible = true;
    bool itemActive = false;
    bool deleteMode = false;
    bool hasBlocked = false;
    int32_t itemCount = 0;
    ChatMessage currentMessage = ChatMessage::Empty();
    DG::Tweening::Sequence* bannerSequence = nullptr;
    NuvraEngine::Color bannerChannelColor{1.0f, 1.0f, 1.0f, 1.0f};
    NuvraEngine::Color bannerContentColor{1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t selectedConversation = 255;
    bool phraseEditMode = false;
    int32_t selectedPhrase = 0;
    bool shareEmpty = false;

    DG::Tweening::Tween* recordTween = nullptr;
    // The running pulse of each voice fill, by the image's instance id.
    System::Collections::Generic::Dictionary<int32_t, DG::Tweening::Tween*>* voicePulses = nullptr;
};

// The chat window's play of a voice line (the line at an index of the tab current when it starts):
// the line's file loaded (VoiceLoadRoutine, nested), then played on the window's playing source;
// an index without a line ends it at once. Reset is not supported. Main thread.
class ChatVoicePlayRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ChatVoicePlayRoutine() {}
    ChatVoicePlayRoutine(ChatWindow* owner, int32_t index) : owner(owner), index(index) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;
    void Dispose() { state = -1; }

    static void RegisterClass(Runtime::ClassBuilder<ChatVoicePlayRoutine>& builder);

private:
    ChatWindow* owner = nullptr;
    int32_t index = 0;
    System::Object* current = nullptr;
    int32_t state = 0;
};

// Registers the chat window, its rows' view records and its list items (messages, system lines,
// conversations, blocked players, emoticons, shares) in the game's assembly; later calls do
// nothing.
void RegisterChatWindowClasses();
