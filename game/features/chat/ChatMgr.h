// ChatMgr: all chat state of the client, a plain singleton created on first use.
// - Channels 0-6 (client numbering): every stored line enters channel 0 and its own channel,
//   newest first, and no list keeps more than 10 lines (the eleventh goes). Channels 1, 2, 4 and
//   3 together form the merged list, newest first by arrival. On the wire channels 4 and 5 are
//   exchanged.
// - Private lines (channel 5) also go to one of at most 30 conversations, each named by the other
//   party of its newest line; a 31st partner drops the conversation at position 0.
// - Other players' summaries by id (`briefs`), kept from the player queries (1/5 of kinds 103 and
//   100), and the block list (player ids, kept as JSON in one preference for every account on
//   the device); lines from blocked players, and other players' lines on hidden channels, are
//   dropped; so is every line while the scene is not ready.
// - Outgoing texts: trimmed, never empty, no forbidden word, the same text at most three times
//   within 10 s; channel rules (1: the minimum chat level, 3: a legion, 4: a party); at most six
//   emoticon codes ("#" and one or two digits) and then a length limit.
// - Voice messages (ChatMgrVoice.cpp): a recording at 8000 Hz becomes a Speex payload
//   (VoiceCodec), is uploaded in (8, 2) sub 2 and, with the key the server answers, posted as a
//   line of kind 2. A received line's file is fetched by key over HTTP into the persistent data
//   folder once (VoiceLoadRoutine, VoiceDownloadRoutine) and read from there after. A key names a
//   file only when it is 16-64 characters of [A-Za-z0-9_-]; a payload is decoded whole (the
//   encoder's length is not on the wire) and inflated to at most 60 s; a recording whose
//   payload would not fit the frame's 16-bit length is cut to what fits (logged).
// - Shares of an item or an entry (8/1 kinds 4 and 5) go as the row's name line and the row; a
//   selected line or conversation asks for the other player's summary; the conversation filter
//   keeps the conversations whose partner's name holds the filter text. Display texts turn the
//   emoticon codes up to 21 into markers.
// The chat window (103) drives the voice input (ChatWindow) and is told of every voice state
// change, every stored line (its refresh), the partners' summaries (the private tab and its
// conversations) and the blocked players' summaries (its block list); a recording, and a voice
// line as it plays, pause the game's music (or stop it while music is off). Window 108, hero shares and the share lists come with their windows and tables;
// until then the manager keeps what they would read. Reset is the logout reset. Main
// thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/PlayerSummary.h"
#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/chat/ChatMessage.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
}

namespace System::Collections
{
class IEnumerator;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

// The block list as stored in the preferences: one list of player ids.
namespace NuvraEngine
{
class AudioClip;
class AudioSource;
}

class TableEntryRecord;
struct RewardPromptEntry;

class ChatBlockList final : public System::Object
{
public:
    ChatBlockList();
    System::Collections::Generic::List<uint32_t>* ids;
    static void RegisterClass(Runtime::ClassBuilder<ChatBlockList>& builder);
};

// What window 103 answers when a voice line goes out: both read the window's controls as they
// stand (the talk button's activation in the hierarchy, the channel toggles the player switches),
// which no event of the window follows, so the manager asks at that moment. `answered` stays false
// while no registered window 103 is there.
struct ChatVoiceAnswers
{
    bool answered = false;
    // The talk button shows and takes presses.
    bool panelActive = false;
    // The channel the window shows.
    int32_t channel = 0;
};

// The change events of the chat that window 103 (the registered one) follows.
struct ChatChange
{
    enum class Kind : uint8_t
    {
        // The logout reset: the all tab with empty fields.
        Reset,
        // The channels' options reset: the setting toggles cleared.
        SettingTogglesCleared,
        // The block list asked with nobody on it: its empty page.
        EmptyBlockList,
        // A new text line outside the system channel: its banner on the bar, unless the panel is
        // open.
        NewLine,
        // The lines changed.
        Refresh,
        // The block list changed: its page again while the window is active.
        BlockList,
        // The private partner's brief arrived: the private tab and its lists.
        PrivatePartner,
        // A brief to inspect arrived: back to the bar.
        BriefInspected,
        // The conversations' partner is known: their count again.
        Recount,
        // The voice state changed: the voice input while the talk button shows.
        VoicePanel,
        // Recording started: the voice state shown.
        VoiceState,
        // A voice line goes out: the window fills `answers`.
        VoiceSend,
    };
    Kind kind;
    ChatVoiceAnswers* answers = nullptr;
};

class ChatMgr final : public Singleton<ChatMgr>
{
public:
    using MessageList = System::Collections::Generic::List<ChatMessage>;

    static constexpr int32_t kChatWindowId = 103;
    static constexpr int32_t kChannelCount = 7;
    static constexpr int32_t kConversationCount = 30;
    static constexpr int32_t kLinesPerList = 10;
    static constexpr int32_t kSystemChannel = 6;
    static constexpr int32_t kPrivateChannel = 5;
    static constexpr int32_t kAllTab = 100;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint8_t kGroup = 8;
    static constexpr const char* kBlockListKey = "ChatBlockList";
    // Texts of the refusals.
    static constexpr uint32_t kEmptyTextTip = 220001;
    static constexpr uint32_t kRepeatTip = 220002;
    static constexpr uint32_t kNoPartyTip = 220003;
    static constexpr uint32_t kNoLegionTip = 220005;
    static constexpr uint32_t kTooManyConversationsTip = 220006;
    static constexpr uint32_t kTooLongTip = 220062;
    static constexpr uint32_t kTooManyEmoticonsTip = 220063;
    static constexpr uint32_t kUnblockedTip = 220069;
    static constexpr uint32_t kBlockedTip = 220068;
    static constexpr uint32_t kBlockedTargetTip = 220090;
    static constexpr uint32_t kLevelTip = 220217;
    static constexpr uint32_t kBlockFailedTip = 220226;
    // The shares' texts: an entry's line and the emoticon marker (formatted with the number).
    static constexpr uint32_t kEntryShareText = 28106;
    static constexpr uint32_t kEmoticonMarkerText = 21544;
    static constexpr int32_t kLastEmoticon = 21;
    static constexpr const char* kEmoticonSuffix = " ";
    static constexpr int32_t kPhraseCount = 8;
    static constexpr uint32_t kFirstPhraseText = 220054;

    ChatMgr();
    // The singleton's init step: the block list from the preferences.
    void OnInit();
    void Reset();

    // ---- Reading.
    int32_t GetChannelCount(int32_t channel) const;
    ChatMessage GetChannelMessage(int32_t channel, int32_t index) const;
    int32_t GetMergedCount() const;
    ChatMessage GetMergedMessage(int32_t index) const;
    int32_t GetConversationCount(int32_t index) const;
    ChatMessage GetPrivateMessage(int32_t conversation, int32_t index) const;
    int32_t CountConversations();
    bool IsConversationUnread(int32_t index) const;
    void ClearConversationUnread(int32_t index);
    // The summary of a line's other party (the receiver of the player's own lines).
    static PlayerSummary OtherPartyBrief(const ChatMessage& message);
    // The 30 private conversation slots, each a list; a slot holding a conversation keeps it (a
    // private chat opened from a player card must not cost the player the other conversations).
    void ResetConversationSlots();
    // The private conversation with the record's other party: one already held stays as it is;
    // else the record starts a new one at the first slot (read, its party's summary kept), as a
    // 31st partner drops the last. A record naming no other party opens nothing.
    void OpenConversation(const ChatMessage& record);
    // Removes every conversation with the player; the later ones move up (with their unread
    // flags) and empty slots fill the end, so there are always 30.
    void RemoveConversationsWith(uint32_t playerId);
    static bool IsChannelUnread(int32_t channel);
    // A tab's unread flag (tab 0 the all tab); outside 0-6 nothing.
    static void SetChannelUnread(int32_t channel, bool value);
    ChatMessage GetLatestMessage();
    int32_t FindConversation(uint32_t playerId) const;
    static uint32_t OtherParty(uint32_t a, uint32_t b);
    static uint32_t GetConversationPartner(const ChatMessage& message);
    bool IsBlocked(uint32_t playerId) const;
    int32_t GetBlockCount() const;
    uint32_t GetBlockedId(int32_t index) const;
    bool IsChannelHidden(int32_t channel) const;
    bool GetChannelOption(int32_t channel) const;
    bool IsBelowChatLevel() const;
    // The extras panel's title of page 0 to 5 (texts 220045 and 220047-220051), else empty.
    static System::String* ExtrasTitle(int32_t page);
    static System::String* GetTabName(int32_t value);
    uint32_t GetLastPrivateTarget() const { return lastPrivateTarget; }
    void SetLastPrivateTarget(uint32_t id) { lastPrivateTarget = id; }
    int32_t GetPartnerCount() const;
    uint8_t GetLastTextChannel() const { return lastTextChannel; }
    uint16_t GetMinChatLevel() const { return minChatLevel; }
    void SetMinChatLevel(uint16_t level) { minChatLevel = level; }
    System::DateTime GetMutedUntil() const { return mutedUntil; }
    uint16_t GetRepeatCount() const { return repeatCount; }

    // ---- Settings.
    void SetChannelHidden(int32_t channel, bool value);
    // A tab's voice auto-play flag (0 to 6; others ignored).
    void SetChannelOption(int32_t channel, bool value);
    void ResetChannelOptions();

    // ---- Sending (8/1, 8/54, 1/5).
    bool CheckCanSend(System::String* text);
    void SendText(int32_t tab, uint32_t targetId, System::String* text, System::String* targetName);
    void SendValueMessage(uint8_t channel, System::String* targetName, System::String* text, uint8_t value8);
    void SendNumberMessage(uint8_t channel, System::String* targetName, System::String* text, int32_t value32);
    static void SendBlockChange(uint8_t op, System::Collections::Generic::List<uint32_t>* ids);
    void RequestBlock(uint32_t playerId);
    void RequestUnblock(uint32_t playerId);
    void RequestBlockedBriefs();
    void RequestPlayerBrief(uint32_t playerId);
    void RequestPartnerBrief();
    // The wire channel of a tab: 4 and 5 exchanged, the all tab as 1; plain texts also send 0 as 1.
    static uint8_t WireChannel(int32_t tab, bool plainText);
    // Channel 1's text with each emoticon code normalised to two digits; the count of codes.
    static System::String* NormaliseEmoticons(System::String* text, int32_t& count);
    // A line for display: each emoticon code up to 21 becomes its marker (text 21544 with the
    // two-digit number) and the suffix; other codes stay as they are.
    static System::String* FormatEmoticons(System::String* text);
    // The length of the emoticon code ('#' and one or two digits) at `at`, 0 for none.
    static int32_t EmoticonCodeLength(const System::String* text, int32_t at);

    // ---- Shares (8/1 kinds 4 and 5): the item's name, or text 28106 with the entry's name and
    // count, as the line; the row follows it. The chat window opens on its share page (103, [2]),
    // after a return to the main screen unless keepWindows.
    void ShareItem(int32_t tab, uint32_t targetId, const PlayerRowRecord& item, System::String* targetName, bool keepWindows);
    void ShareEntry(int32_t tab, uint32_t targetId, const PlayerRowRecord& entry, System::String* targetName, bool keepWindows);
    // A hero of the player's (8/1 kind 6): the one at `position` of the heroes' display order (the
    // owned rows but the first, as the entry lists sort them), its template's name as the line and
    // its roster slot after it. A position past the heroes shares nothing.
    void ShareHero(int32_t tab, uint32_t targetId, int32_t position, System::String* targetName, bool keepWindows);

    // The chat window's share page: the player's entries of kinds 101-115 (kind 3), 116 (4) or
    // 151-254 (5), highest grade first (ties in no fixed order); other kinds keep the list.
    void BuildShareList(int32_t kind);
    System::ArrayOf<TableEntryRecord*>* GetShareList() const { return shareList; }

    // ---- Selection.
    // A line of the current tab (the merged list on the all tab); another player's line asks for
    // its sender's summary for window 108. With 30 conversations a channel line is refused.
    void SelectMessage(int32_t index);
    ChatMessage GetSelectedMessage() const { return selectedMessage; }
    // The conversation at index (255: the first): its partner's summary, asked for when unknown.
    void SelectConversation(int32_t index);
    PlayerSummary GetPartnerBrief() const { return partnerBrief; }
    // The conversations whose partner's name holds the filter text (any case; an empty filter
    // keeps all), in their order; every partner without a summary is asked for (1/5 kind 103).
    System::ArrayOf<MessageList*>* FilterConversations(System::String* filter);

    // ---- Receiving.
    void AddMessage(const ChatMessage& message);
    static void PostSystemMessage(System::String* text, uint8_t channel);
    // What the server granted (3/100), told on the system channel: one line per entry but kind
    // 50 (the reward prompts' line: the coloured name and the count; kinds without a line post
    // nothing); when any entry was of kind 50, (3, 50) is asked for once at the end. A null list
    // posts nothing.
    static constexpr uint16_t kRefreshNoticeKind = 50;
    static void PostNotices(System::ArrayOf<RewardPromptEntry>* entries);
    static void ShowSendError(uint8_t code);
    // The (8, 54) reply: result 0 takes the non-zero slots as the block list, then the pending
    // change; 1 shows its refusal. Either way the blocked players' summaries are asked for.
    void OnBlockChangeResult(uint8_t result, System::ArrayOf<uint32_t>* ids);
    void ApplyBlockChange(uint32_t playerId, bool add);
    // 1/5 kind 100: the blocked players' summaries as listed; the block list takes their ids,
    // flagged ones first.
    void OnBlockedBriefs(System::ArrayOf<PlayerSummary>* list);
    System::ArrayOf<PlayerSummary>* GetBlockedBriefs() const { return blockedBriefs; }
    // The chat window's block list again, while the window is active and enabled.
    static void RefreshBlockListView();
    bool HasBlockList() const { return blockList != nullptr && blockList->ids != nullptr; }
    // The extras panel's page (0 emoticons, 1 quick phrases, 2-5 the share pages).
    static uint8_t GetExtrasTab() { return s_ExtrasTab; }
    static void SetExtrasTab(uint8_t tab) { s_ExtrasTab = tab; }
    // The eight quick phrases: texts 220054-220061 until the player edits one (in place).
    void LoadDefaultPhrases();
    System::String* GetPhrase(int32_t index) const;
    void SetPhrase(int32_t index, System::String* text);
    // The settings panel's page (0 to 2).
    static uint8_t GetSettingsTab() { return s_SettingsTab; }
    static void SetSettingsTab(uint8_t tab) { s_SettingsTab = tab; }
    // 1/5 kind 103: the summary of the player asked for (playerId: the current partner).
    void OnPlayerBrief(const PlayerSummary& brief, uint32_t playerId);
    bool TryGetBrief(uint32_t playerId, PlayerSummary& brief) const;
    int32_t GetBriefCount() const;

    // The window the player card was opened from, which the chat returns to.
    int32_t GetReturnWindow() const { return returnWindow; }
    void SetReturnWindow(int32_t value) { returnWindow = value; }
    uint32_t GetPartnerId() const { return partnerId; }
    void SetPartnerId(uint32_t id) { partnerId = id; }
    uint8_t GetPendingQuery() const { return pendingQuery; }
    bool IsPartnerReady() const { return partnerReady; }
    static uint8_t GetPendingBlockOp() { return s_PendingBlockOp; }

    // Whether the player is in a party (channel 4's rule); the party feature installs it at
    // start. Without it channel 4 is refused.
    using PartyCheck = bool (*)();
    static void SetPartyCheck(PartyCheck check) { s_PartyCheck = check; }
    static bool IsInParty() { return s_PartyCheck != nullptr && s_PartyCheck(); }
    // The party's join request for a player (7/9), installed by the party feature at start; the
    // party lines' links send it. Without it nothing is sent.
    using TargetRequest = void (*)(uint32_t playerId);
    static void SetTargetRequest(TargetRequest request) { s_TargetRequest = request; }
    static void SendTargetRequest(uint32_t playerId)
    {
        if (s_TargetRequest != nullptr)
            s_TargetRequest(playerId);
    }

    // The detail of a shared entry (mode, the entry's row), installed by the market at start: the
    // market window (74) opened on the entry's item. Without it nothing opens.
    using EntryDetail = void (*)(int32_t mode, const PlayerRowRecord& entry);
    static void SetEntryDetail(EntryDetail detail) { s_EntryDetail = detail; }
    static void ShowEntryDetail(int32_t mode, const PlayerRowRecord& entry)
    {
        if (s_EntryDetail != nullptr)
            s_EntryDetail(mode, entry);
    }

    void SetPendingTexts(System::String* text, System::String* targetName);
    System::String* GetPendingText() const { return pendingText; }
    System::String* GetPendingTargetName() const { return pendingTargetName; }

    void SaveBlockList();
    void LoadBlockList();

    // ---- Voice messages.
    static constexpr int32_t kRecordFrequency = 8000;
    static constexpr int32_t kRecordSeconds = 10;
    static constexpr uint32_t kNoMicrophoneTip = 220229;
    static constexpr uint32_t kVoiceLabel = 220117;
    static constexpr int32_t kMaxUploadBytes = 65529 - 1;
    static constexpr const char* kVoiceDirectoryPrefix = "voice";
    static constexpr const char* kVoiceNameSeparator = "_";
    static constexpr const char* kVoiceExtension = ".spx";

    // Window 103 as the chat manager asks it, when it is registered and a chat window, else null.
    // Window 103's answers for the voice line going out.
    static ChatVoiceAnswers AskChatWindow();
    // Raised by the chat's lines, lists and voice; window 103 follows them.
    HubChannel<ChatChange>& Changes() { return changes; }
    // The mode window 103 shows next (kBarMode, kNewLineMode or kPanelMode): the window sets it,
    // the logout reset returns it to the bar.
    static constexpr uint8_t kBarMode = 0;
    static constexpr uint8_t kNewLineMode = 1;
    static constexpr uint8_t kPanelMode = 2;
    static inline uint8_t windowMode = kBarMode;
    // The chat window's voice input follows the voice state while its talk button shows.
    static void RefreshVoicePanel();
    // The input row's text/voice switch (set: voice); it outlives the panel.
    static uint8_t GetVoiceInput() { return s_VoiceInput; }
    static void SetVoiceInput(uint8_t value) { s_VoiceInput = value; }
    bool IsRecordFlag() const { return recordFlag; }
    System::DateTime GetRecordDeadline() const { return recordDeadline; }
    uint8_t GetVoiceState() const { return voiceState; }
    void SetVoiceState(uint8_t state) { voiceState = state; }
    System::DateTime GetVoiceCooldownUntil() const { return voiceCooldownUntil; }
    void SetVoiceCooldownUntil(System::DateTime until) { voiceCooldownUntil = until; }
    bool IsVoicePermitted() const { return voicePermitted; }
    System::String* GetVoiceKey() const { return voiceKey; }
    System::String* GetVoiceBaseAddress() const { return voiceBaseAddress; }
    void SetVoiceBaseAddress(System::String* address);
    System::ArrayOf<uint8_t>* GetVoiceData() const { return voiceData; }
    int32_t GetEncodedLength() const { return encodedLength; }
    bool IsMicPresent() const { return micPresent; }
    // The chat window's current tab (the tab a voice line goes to); the all tab at first.
    int32_t GetCurrentTab() const { return currentTab; }
    void SetCurrentTab(int32_t tab) { currentTab = tab; }

    void RequestVoicePermission();
    // Once, before the first recording: opens and closes the microphone so that the first real
    // recording starts at once; nothing is kept but an encoded single sample.
    void PrimeMicrophone();
    bool IsPrimePending() const { return primePending; }
    // Starts the recording when the record control was pressed (state 2), else logs why not.
    void TryStartRecording();
    void StartRecording();
    void StopRecording();
    // The recorded samples (8000 Hz, mono) become voiceData: encoded and compressed, cut to
    // whole blocks that fit one upload.
    void AcceptRecording(System::ArrayOf<float>* samples);
    void UploadVoice();
    void SendVoiceMessage(int32_t tab, uint32_t targetId, System::String* targetName, System::String* key);
    // The (8, 2) replies of sub 1 and sub 2.
    void OnVoicePermission(bool permitted);
    void OnVoiceKey(System::String* key);

    // A key names a file: 16-64 characters of [A-Za-z0-9_-].
    static bool IsUsableVoiceKey(const System::String* key);
    // The file of a key and sender: characters 9-15, the separator, the id, the extension; null
    // for an unusable key.
    static System::String* VoiceFileName(System::String* key, uint32_t senderId);
    // The remote folder: the prefix, the player's server, "/", characters 0-7; null as above.
    static System::String* VoiceDirectory(System::String* key);
    // The bytes of the local voice file, null when it is missing or unreadable (logged).
    static System::ArrayOf<uint8_t>* ReadVoiceFile(System::String* key, uint32_t senderId);
    System::Collections::IEnumerator* LoadVoice(System::String* key, uint32_t senderId);
    System::Collections::IEnumerator* DownloadVoice(System::String* key, uint32_t senderId);
    // The voice file bytes last loaded (kept on the manager, where the collector sees them).
    System::ArrayOf<uint8_t>* GetLoadedVoice() const { return loadedVoice; }
    void SetLoadedVoice(System::ArrayOf<uint8_t>* bytes) { loadedVoice = bytes; }
    // The samples of a received payload (gain 5), empty when it does not inflate.
    static System::ArrayOf<float>* DecodeVoice(System::ArrayOf<uint8_t>* payload);
    // Plays the payload on the source: the clip of DecodeVoice at 8000 Hz; the music pauses for
    // the estimated time.
    void PlayVoice(System::ArrayOf<uint8_t>* payload, NuvraEngine::AudioSource* source);
    void MarkVoicePlayed(const ChatMessage& message, int32_t index);

    static void RegisterClass(Runtime::ClassBuilder<ChatMgr>& builder);

private:
    void EnsureChannelLists();
    void EnsureConversationLists();
    void RebuildMergedList();
    void AddPrivateMessage(const ChatMessage& message);
    void SendChat(uint8_t channel, System::String* targetName, uint8_t kind, System::String* text);
    // The shares' common steps: the block and legion checks, the window, the line check; false
    // when refused.
    bool PrepareShare(int32_t tab, uint32_t targetId, System::String* line, bool keepWindows);
    System::String* ShareTargetName(int32_t tab, uint32_t targetId, System::String* targetName) const;
    void SendBriefQuery(uint32_t playerId);
    // op 1 blocks, 2 unblocks the one player (8/54); the reply applies it.
    void RequestBlockChange(uint8_t op, uint32_t playerId);
    void RefreshMicPresent();
    // A new looping 10 s clip from the default microphone; the recording's deadline set.
    void OpenRecordClip();
    void ResetVoice();
    static uint32_t OwnId();

    uint16_t minChatLevel = 0;
    uint32_t blockTarget = 0;
    int32_t selectedLine = -1;
    ChatMessage latestMessage;
    ChatMessage selectedMessage;
    PlayerSummary partnerBrief{};
    MessageList* merged = nullptr;
    System::ArrayOf<MessageList*>* channels = nullptr;
    System::ArrayOf<MessageList*>* conversations = nullptr;
    System::ArrayOf<bool>* conversationUnread = nullptr;
    System::Collections::Generic::Dictionary<uint32_t, PlayerSummary>* briefs = nullptr;
    uint8_t pendingQuery = 0;
    bool partnerReady = false;
    System::String* pendingText = nullptr;
    System::String* pendingTargetName = nullptr;
    System::String* lastSentText = nullptr;
    uint32_t partnerId = 0;
    uint32_t lastPrivateTarget = 0;
    System::Collections::Generic::List<uint32_t>* partners = nullptr;
    uint16_t repeatCount = 0;
    System::DateTime mutedUntil;
    System::ArrayOf<PlayerSummary>* blockedBriefs = nullptr;
    uint8_t lastTextChannel = 0;
    System::ArrayOf<bool>* channelHidden = nullptr;
    System::ArrayOf<bool>* channelOption = nullptr;
    System::Collections::Generic::List<uint32_t>* blockRequestIds = nullptr;
    ChatBlockList* blockList = nullptr;

    bool micPresent = false;
    NuvraEngine::AudioClip* recordClip = nullptr;
    System::ArrayOf<uint8_t>* voiceData = nullptr;
    bool recording = false;
    System::DateTime recordDeadline;
    System::DateTime voiceCooldownUntil;
    bool recordFlag = false;
    int32_t encodedLength = 0;
    int32_t clipFrequency = 0;
    System::String* voiceKey = nullptr;
    System::String* voiceBaseAddress = nullptr;
    System::Collections::Generic::List<NuvraEngine::AudioSource*>* playingSources = nullptr;
    uint8_t voiceState = 0;
    bool primePending = true;
    bool voicePermitted = false;
    int32_t currentTab = kAllTab;
    System::ArrayOf<uint8_t>* loadedVoice = nullptr;
    System::ArrayOf<TableEntryRecord*>* shareList = nullptr;
    System::ArrayOf<System::String*>* phrases = nullptr;
    int32_t returnWindow = 0;

    static inline uint8_t s_PendingBlockOp = 0;
    static inline PartyCheck s_PartyCheck = nullptr;
    static inline TargetRequest s_TargetRequest = nullptr;
    static inline EntryDetail s_EntryDetail = nullptr;
    static inline bool s_ChannelUnread[kChannelCount] = {};
    static inline uint8_t s_VoiceInput = 0;
    static inline uint8_t s_SettingsTab = 0;
    static inline uint8_t s_ExtrasTab = 0;
    HubChannel<ChatChange> changes;
};

// Registers the classes of the chat manager, its voice routines and the microphone test scene in
// the game's assembly; later calls do nothing.
void RegisterChatClasses();
