// MailWindow: window 104, the player's mail, over the message box's manager (ProfileWindowMgr),
// which keeps every list: tab 1 the server's mails (8/11 kind 1), tab 2 the letters of other
// players (8/53, kept in the preferences, shown while a whole day is left), tab 3 the server's
// item mails (8/11 kind 3); 4 while recipients are chosen, 5 while a reply is written. It shows a
// tab's list and the detail of one entry (title, body, the time left of its 8 days, the
// attachments), writes mails (8/10, once per recipient name; an empty name between two
// separators gets none), claims attachments (8/11) and
// deletes entries through the manager. The manager calls in only while the window is visible.
// The widgets are the prefab's and may be absent: a step whose widget is missing is skipped.
// Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/features/profile/ProfileWindowMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
struct Color;
namespace UI
{
class Button;
class Graphic;
class InputField;
class Text;
class Toggle;
} // namespace UI
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

class LoopScrollList;
struct ContactEntry;

// One tab button: its label, the selection highlight, its icon and the tab's detail panel.
struct MailTabButton
{
    NuvraEngine::UI::Graphic* label;
    NuvraEngine::Component* highlight;
    NuvraEngine::UI::Graphic* icon;
    NuvraEngine::GameObject* panel;

    bool Equals(const MailTabButton& other) const
    {
        return label == other.label && highlight == other.highlight && icon == other.icon && panel == other.panel;
    }
    static void RegisterClass(Runtime::ClassBuilder<MailTabButton>& builder);
};

// What one list item hands to FillItem; a null part is skipped.
struct MailRowView
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* title;
    NuvraEngine::UI::Text* time;
    NuvraEngine::UI::Button* iconButton;
    NuvraEngine::GameObject* highlight;
    NuvraEngine::GameObject* marker;
    NuvraEngine::UI::Toggle* toggle;
};

// One entry of a tab as the window shows it, read from the manager's records.
struct MailView
{
    int32_t localId;
    uint8_t kind;
    uint32_t serverId;
    double time;
    uint32_t titleTextId;
    uint32_t bodyTextId;
    System::String* title;
    System::String* body;
    System::String* senderName;
    uint32_t params[3];
    uint16_t attachmentItems[4];
    uint32_t attachmentCounts[4];
    bool flag;
};

class MailWindow final : public WindowBase, public IGameEventListener<MailChange>
{
public:
    static constexpr int32_t kWindowId = 104;
    static constexpr int32_t kTabCount = 3;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kMaxContent = 100;
    static constexpr char16_t kSeparator = u';';
    static constexpr const char* kManyDaysLiteral = "7+";
    static constexpr const char* kUnderADayLiteral = "<1";
    static constexpr const char* kAttachmentSlotName = "AttachmentSlot";
    static constexpr const char* kSlotIconName = "Icon";
    // Named children: the window's content (shown while the tab has entries), the compose
    // panel's title, the notice panel's reply part (letters of kind 1), and the item panel's two
    // parts shown with attachments and its part shown without.
    static constexpr const char* kContentName = "Content";
    static constexpr const char* kComposeTitleName = "Title";
    static constexpr const char* kReplyPartName = "Reply";
    static constexpr const char* kClaimPartName = "Claim";
    static constexpr const char* kClaimHintName = "ClaimHint";
    static constexpr const char* kNoAttachmentName = "NoAttachment";

    static constexpr uint32_t kEmptyText = 20843;
    static constexpr uint32_t kDetailTimeText = 20590;
    static constexpr uint32_t kRowTimeText = 210591;
    static constexpr uint32_t kComposeTitleText = 20603;
    static constexpr uint32_t kNoRecipientText = 90003;
    static constexpr uint32_t kNoContentText = 90004;
    static constexpr uint32_t kTooLongText = 90005;
    static constexpr uint32_t kNoFriendsText = 21092;
    static constexpr uint32_t kBagFullTitle = 28097;
    static constexpr uint32_t kBagFullText = 28009;
    static constexpr uint32_t kBagFullButton = 20001;
    static constexpr uint32_t kInfoKindTextBase = 20947;

    static const NuvraEngine::Color& TimeOkColor();
    static const NuvraEngine::Color& TimeUrgentColor();

    MailWindow();
    // The mail window the UI manager holds under window 104 while it is alive (null without a kept
    // UI manager).
    static MailWindow* Registered();

    System::String* GetWindowName() override;
    // A change of the letters, acted on while the window is the registered one (MailStep).
    void OnGameEvent(MailChange change) override;
    // Leaves the letters' changes (joined when the window is made).
    void OnDestroy();
    void OnVisible(bool visible) override;

    // ---- Browsing.
    void SetTab(int32_t modeValue);
    void Refresh();
    int32_t GetEntryCount() const;
    void ShowContent(bool show);
    void ShowDetail(int32_t index);
    void ShowAttachments(int32_t index);
    void FillItem(int32_t index, const MailRowView& row);
    void SetNoticeLineCount(int32_t count);
    void RebuildLists();
    void UpdateTabButtons();
    uint8_t GetMode() const { return mode; }
    // The notice list's rows filled again (no redraw of the detail).
    void RefreshNoticeRows();
    // The 10/19 answer to a kind-4 letter's query: the pending body text with the kind's text and
    // the answer's text.
    void ShowQueryAnswer(uint8_t kind, System::String* text);
    // The entry of a tab (1-3) as shown; a zero view outside the list.
    static MailView GetView(int32_t tab, int32_t index);
    // Whole days left of an entry's 8 days.
    static int32_t WholeDaysLeft(double time);

    // ---- Composing and actions.
    void OnClose();
    void OpenCompose(int32_t type);
    void CloseCompose(int32_t type);
    void OnRecipientToggle(NuvraEngine::UI::Toggle* toggle);
    void OnSelectAll();
    void OnConfirmRecipients();
    void RefreshRecipientList();
    void OnSend();
    void OnDelete();
    void OnDeleteRead();
    void OnClaim();
    void OnClaimItemMail();
    // The name of recipient candidate i (the contact's known name without its padding; empty
    // while unknown).
    System::String* RecipientName(int32_t index) const;

    uint8_t mode = 1;
    System::ArrayOf<MailTabButton>* tabButtons = nullptr;
    NuvraEngine::GameObject* composePanel = nullptr;
    NuvraEngine::GameObject* recipientPanel = nullptr;
    NuvraEngine::GameObject* entryControlsA = nullptr;
    NuvraEngine::GameObject* entryControlsB = nullptr;
    uint16_t systemAttachmentCount = 0;
    LoopScrollList* systemAttachmentList = nullptr;
    uint16_t itemAttachmentCount = 0;
    LoopScrollList* itemAttachmentList = nullptr;
    LoopScrollList* systemMailList = nullptr;
    LoopScrollList* noticeList = nullptr;
    LoopScrollList* recipientList = nullptr;
    LoopScrollList* itemMailList = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* bodyText = nullptr;
    NuvraEngine::UI::InputField* recipientInput = nullptr;
    NuvraEngine::UI::InputField* contentInput = nullptr;
    System::String* recipientText = nullptr;
    NuvraEngine::UI::Text* timeText = nullptr;
    uint32_t pendingBodyTextId = 0;
    int32_t selectedIndex = 0;
    int32_t hasEntries = 0;
    NuvraEngine::UI::Text* emptyText = nullptr;
    System::ArrayOf<bool>* recipientMarks = nullptr;
    System::Collections::Generic::List<System::String*>* chosenNames = nullptr;
    System::Collections::Generic::List<ContactEntry>* recipientCandidates = nullptr;
    System::Collections::Generic::List<System::Object*>* candidateIds = nullptr;
    bool selectAllNext = true;
    static void RegisterClass(Runtime::ClassBuilder<MailWindow>& builder);

private:
    LoopScrollList* CurrentList() const;
    void RemainingTime(NuvraEngine::UI::Text* label, double time, uint32_t textId) const;
    void BuildRecipientCandidates();
    // A slot's pair: item 0 hides the mode's attachment list; else the item's icon and the count.
    void FillAttachmentSlot(uint16_t item, uint32_t count, const MailRowView& row);
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterMailWindowClasses();
