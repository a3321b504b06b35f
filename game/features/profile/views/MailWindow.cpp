/*
 * Drives the mail window: it shows the three tabs of entries held by ProfileWindowMgr, opens one
 * entry at a time, and lets the player compose, delete and claim. Most decisions hang on mode: 1,
 * 2 and 3 are the tabs, 4 is picking recipients and 5 is answering a letter. Data flows from the
 * manager through GetView, which turns three record types into one MailView, and on to ShowDetail
 * for the open entry and FillItem for the rows. Changes come back as MailChange events to
 * OnGameEvent. These paths share hasEntries and selectedIndex, so the count must be taken before
 * content is shown or hidden.
 */
#include "game/features/profile/views/MailWindow.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/RegisteredWindow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/contacts/ContactHandlers.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/guild/Group10Handlers.h"
#include "game/features/profile/LetterRecords.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/features/profile/views/Window104Line.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>
#include <cstring>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Text;

namespace
{
using NameList = System::Collections::Generic::List<System::String*>;

// Liveness is asked through the engine's own conversion to bool, not by comparing the pointer. The
// small helpers below build on it, so callers may hand them a widget that is not there and nothing
// happens.
template <class T>
bool Live(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void SetShown(GameObject* object, bool shown)
{
    if (Live(object))
        object->SetActive(shown);
}

void ShowList(LoopScrollList* list, bool shown)
{
    if (Live(list))
        list->get_gameObject()->SetActive(shown);
}

// An attachment list shown or hidden whole: with it the scroll view it sits under (below the
// window's root), whose plate would otherwise stay over the other tab's list in its place.
void ShowSlots(LoopScrollList* list, bool shown, NuvraEngine::Transform* root)
{
    if (!Live(list))
        return;
    list->get_gameObject()->SetActive(shown);
    // The walk ends at the first scroll view above the list, or below root when there is none, so
    // the window itself is not hidden along with its slots.
    for (NuvraEngine::Transform* up = list->get_transform()->get_parent(); up != nullptr && up != root; up = up->get_parent())
    {
        if (Live(up->GetComponent<NuvraEngine::UI::ScrollRect>()))
        {
            up->get_gameObject()->SetActive(shown);
            return;
        }
    }
}

// A null value is shown as empty text, so callers can pass record fields and lookups straight in.
void SetText(Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

void Clear(Text* text)
{
    SetText(text, System::String::GetEmpty());
}

void Message(uint32_t textId)
{
    TextUtil::ShowTip(MailWindow::kMessageStyle, TextUtil::GetText(textId));
}

GameObject* Child(GameObject* parent, const char* name)
{
    return Live(parent) ? FindNamedChild(parent, System::String::NewUtf8(name)) : nullptr;
}

Text* Placeholder(NuvraEngine::UI::InputField* input)
{
    return Live(input) ? Runtime::As<Text>(input->get_emptyHint()) : nullptr;
}

// The result is not null, even without an input field, so callers can ask for its length at once.
System::String* InputText(NuvraEngine::UI::InputField* input)
{
    System::String* text = Live(input) ? input->get_text() : nullptr;
    return text != nullptr ? text : System::String::GetEmpty();
}

void ClearInput(NuvraEngine::UI::InputField* input)
{
    if (Live(input))
        input->set_text(System::String::GetEmpty());
}

// The argument array has two places when b is given and one when it is null. A null b therefore
// means "no second argument", so a text with two placeholders needs a non-null b.
System::String* Formatted(uint32_t textId, System::Object* a, System::Object* b = nullptr)
{
    auto* args = System::ArrayOf<System::Object*>::New(b != nullptr ? 2 : 1);
    args->At(0) = a;
    if (b != nullptr)
        args->At(1) = b;
    return System::StringFormatter::Format(TextUtil::GetText(textId), args);
}

// Reinterprets the 64 bits instead of converting the number: 0x3FF0000000000000 gives 1.0, where a
// cast would give about 4.6e18. Copying the bytes keeps this within the aliasing rules.
double BitsAsDouble(int64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Taking the array by reference to exactly four elements lets the compiler reject a record with
// another number of attachments, which the fixed loop relies on.
void CopyAttachments(MailView& view, const Attachment (&attachments)[4])
{
    for (int32_t i = 0; i < 4; ++i)
    {
        view.attachmentItems[i] = attachments[i].item;
        view.attachmentCounts[i] = attachments[i].count;
    }
}

// Item id 0 marks an empty place: items {12, 0, 0, 0} count as 1.
int32_t CountedAttachments(const MailView& view)
{
    int32_t count = 0;
    for (uint16_t item : view.attachmentItems)
        count += item != 0 ? 1 : 0;
    return count;
}

void ColourTab(const MailTabButton& button, const NuvraEngine::Color& colour)
{
    if (Live(button.label))
        button.label->set_color(colour);
    if (Live(button.icon))
        button.icon->set_color(colour);
}
} // namespace

void MailTabButton::RegisterClass(Runtime::ClassBuilder<MailTabButton>& builder)
{
    builder.Field("label", &MailTabButton::label, Runtime::kFieldPublic);
    builder.Field("highlight", &MailTabButton::highlight, Runtime::kFieldPublic);
    builder.Field("icon", &MailTabButton::icon, Runtime::kFieldPublic);
    builder.Field("panel", &MailTabButton::panel, Runtime::kFieldPublic);
}

// The colour is built on the first call and lives until the program ends, so the returned
// reference can be kept.
const NuvraEngine::Color& MailWindow::TimeOkColor()
{
    static const NuvraEngine::Color colour{252 / 255.0f, 248 / 255.0f, 137 / 255.0f, 1.0f};
    return colour;
}

const NuvraEngine::Color& MailWindow::TimeUrgentColor()
{
    static const NuvraEngine::Color colour{1.0f, 53 / 255.0f, 53 / 255.0f, 1.0f};
    return colour;
}

// The arrays and lists exist from the start, so later methods use chosenNames, recipientMarks and
// recipientCandidates without null checks. The listener added here has to be removed in OnDestroy,
// or the manager would go on calling a window that is gone.
MailWindow::MailWindow()
    : tabButtons(System::ArrayOf<MailTabButton>::New(kTabCount)),
      recipientText(System::String::GetEmpty()),
      recipientMarks(System::ArrayOf<bool>::New(0)),
      chosenNames(Runtime::New<NameList>()),
      recipientCandidates(Runtime::New<System::Collections::Generic::List<ContactEntry>>()),
      candidateIds(Runtime::New<System::Collections::Generic::List<System::Object*>>())
{
    ProfileWindowMgr::Changes().AddListener(this);
}

MailWindow* MailWindow::Registered()
{
    return RegisteredWindow<MailWindow>(kWindowId);
}

void MailWindow::OnDestroy()
{
    ProfileWindowMgr::Changes().RemoveListener(this);
}

void MailWindow::OnGameEvent(MailChange change)
{
    // Another instance of the class may be listening too; the one registered under kWindowId is
    // the one that reacts.
    if (Registered() != this)
        return;
    // Handled before the shown check, so that a hidden window also clears its compose panels and
    // leaves the compose modes.
    if (change.step == MailStep::CloseCompose)
    {
        CloseCompose(change.value);
        return;
    }
    if (!IsShown())
        return;
    switch (change.step)
    {
    case MailStep::Refresh:
        Refresh();
        break;
    case MailStep::RebuildLists:
        RebuildLists();
        break;
    case MailStep::NoticeLineCount:
        SetNoticeLineCount(change.value);
        break;
    case MailStep::NoticeRows:
        RefreshNoticeRows();
        break;
    case MailStep::QueryAnswer:
        ShowQueryAnswer(static_cast<uint8_t>(change.value), change.text);
        break;
    case MailStep::CloseCompose:
        break;
    }
}

System::String* MailWindow::GetWindowName()
{
    return System::String::NewUtf8("UI104Mail");
}

// ---- Reading the manager's lists.

MailView MailWindow::GetView(int32_t tab, int32_t index)
{
    // An index out of range or an unknown tab returns this zeroed view. FillItem depends on that:
    // it takes local id 0 to mean that there is no entry.
    MailView view{};
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    switch (tab)
    {
    case 1:
    {
        if (index < 0 || index >= box->GetMailCount())
            break;
        const MailEntry mail = box->GetMail(index);
        view.localId = mail.entry;
        view.kind = mail.record.byte0;
        view.serverId = static_cast<uint32_t>(mail.record.serverId);
        // The record carries the time as the raw bits of a double in an integer field, so it must
        // be reinterpreted, not cast.
        view.time = BitsAsDouble(mail.record.value1);
        view.titleTextId = static_cast<uint32_t>(mail.record.value0);
        view.bodyTextId = static_cast<uint32_t>(mail.record.header.value);
        CopyAttachments(view, mail.record.attachments);
        view.flag = mail.opened;
        break;
    }
    case 2:
    {
        if (index < 0 || index >= box->GetVisibleCount())
            break;
        const StoredLetter letter = box->GetVisible(index);
        // One 64-bit value holds two text ids, the title's in the low half and the body's in the
        // high half. For example 0x0000000700000005 gives title 5 and body 7.
        const uint64_t value = static_cast<uint64_t>(letter.letter.header.value);
        view.localId = letter.entry;
        view.kind = letter.letter.header.kind;
        view.time = letter.letter.sendTime;
        view.titleTextId = static_cast<uint32_t>(value);
        view.bodyTextId = static_cast<uint32_t>(value >> 32);
        view.body = letter.letter.text;
        view.senderName = letter.senderName;
        // The id array may be null or shorter than three; params that get no id stay 0.
        System::ArrayOf<uint32_t>* ids = letter.letter.header.playerIds;
        for (int32_t i = 0; ids != nullptr && i < ids->GetLength() && i < 3; ++i)
            view.params[i] = ids->At(i);
        view.flag = letter.read;
        break;
    }
    case 3:
    {
        if (index < 0 || index >= box->GetNoticeCount())
            break;
        const NoticeEntry notice = box->GetNotice(index);
        view.localId = notice.entry;
        view.serverId = notice.record.ServerId();
        view.time = BitsAsDouble(notice.record.second);
        view.title = notice.record.title;
        view.body = notice.record.text;
        CopyAttachments(view, notice.record.attachments);
        view.flag = notice.read;
        break;
    }
    default:
        break;
    }
    return view;
}

// Modes 4 and 5 count as 0 entries, because while recipients are picked or a reply is written no
// tab's entries are addressed by mode.
int32_t MailWindow::GetEntryCount() const
{
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    switch (mode)
    {
    case 1:
        return box->GetMailCount();
    case 2:
        return box->GetVisibleCount();
    case 3:
        return box->GetNoticeCount();
    default:
        return 0;
    }
}

// Truncates toward zero: 2.9 days give 2, 0.5 gives 0, and a letter half a day overdue (-0.5) also
// gives 0, not -1.
int32_t MailWindow::WholeDaysLeft(double time)
{
    return static_cast<int32_t>(std::trunc(ProfileWindowMgr::LetterDaysLeft(time)));
}

// The pairing must match GetView: noticeList carries the letters of mode 2, while the manager's
// notices (mode 3) are shown in itemMailList.
LoopScrollList* MailWindow::CurrentList() const
{
    switch (mode)
    {
    case 1:
        return systemMailList;
    case 2:
        return noticeList;
    case 3:
        return itemMailList;
    default:
        return nullptr;
    }
}

// ---- Browsing.

void MailWindow::SetTab(int32_t modeValue)
{
    mode = static_cast<uint8_t>(modeValue);
    // The buttons are updated while hasEntries still holds the count from before the switch.
    // Refresh then recounts and turns the new tab's panel on if it has entries, so it has to come
    // second.
    UpdateTabButtons();
    Refresh();
}

void MailWindow::UpdateTabButtons()
{
    if (tabButtons == nullptr)
        return;
    // A reply belongs to the letters, so only the second tab's panel is touched and the button
    // colours and highlights stay as they were.
    if (mode == 5)
    {
        if (tabButtons->GetLength() > 1)
            SetShown(tabButtons->At(1).panel, hasEntries != 0);
        return;
    }
    static const NuvraEngine::Color kSelected{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
    static const NuvraEngine::Color kUnselected{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f};
    for (int32_t i = 0; i < tabButtons->GetLength(); ++i)
    {
        const MailTabButton& button = tabButtons->At(i);
        // Modes count from 1 and the buttons from 0, so mode 2 selects the button at index 1.
        const bool selected = mode == i + 1;
        ColourTab(button, selected ? kSelected : kUnselected);
        if (Live(button.highlight))
            button.highlight->get_gameObject()->SetActive(selected);
        SetShown(button.panel, selected && hasEntries != 0);
    }
}

void MailWindow::Refresh()
{
    // Despite its name this holds the number of entries. ShowContent and UpdateTabButtons read it,
    // so it is set before either is used.
    hasEntries = GetEntryCount();
    if (hasEntries == 0)
    {
        ShowContent(false);
        return;
    }
    LoopScrollList* list = CurrentList();
    // A tab without a list object still shows its first entry; only the row handling below is left
    // out.
    if (list == nullptr && mode >= 1 && mode <= 3)
    {
        ShowContent(true);
        ShowDetail(0);
        return;
    }
    if (list != nullptr)
    {
        // The list is activated and initialised before it gets its line count, and goes back to
        // the start after that, since the count may differ from the last tab's.
        ShowList(list, true);
        if (Live(list))
        {
            list->EnsureInit();
            list->SetLineCount(hasEntries, false);
            list->ResetToStart();
        }
        if (tabButtons != nullptr && mode - 1 < tabButtons->GetLength())
            SetShown(tabButtons->At(mode - 1).panel, true);
        ShowContent(true);
    }
    // Opens the first entry. In mode 2 this has effects beyond drawing: an unread first letter is
    // marked read, and a letter of kind 4 sends the guild query.
    ShowDetail(0);
}

void MailWindow::ShowContent(bool show)
{
    // The compose modes have no list or detail of their own, so the content behind their panels is
    // left alone.
    if (mode < 1 || mode > 3)
        return;
    ShowList(CurrentList(), show);
    // Each attachment list follows its own tab. Asking for mode as well as show hides the other
    // tab's list on every call.
    ShowSlots(systemAttachmentList, mode == 1 && show, get_transform());
    ShowSlots(itemAttachmentList, mode == 3 && show, get_transform());
    GameObject* content = Child(get_gameObject(), kContentName);
    // The branch depends on the stored count, not on show. With entries present, show false hides
    // the list and the controls but keeps the content part; without entries the texts are cleared
    // and the empty notice appears, whatever show says.
    if (hasEntries != 0)
    {
        SetShown(content, true);
        Clear(emptyText);
        SetShown(entryControlsA, show);
        SetShown(entryControlsB, show);
        return;
    }
    Clear(titleText);
    Clear(bodyText);
    Clear(timeText);
    SetShown(entryControlsA, false);
    SetShown(entryControlsB, false);
    SetShown(content, false);
    SetText(emptyText, TextUtil::GetText(kEmptyText));
}

// Colour and wording come from the same whole number of days. 7.2 days become 7 and show the "many
// days" literal, 6.5 become 6 and show "6", and 0.4 becomes 0 and shows the "under a day" literal
// in the urgent colour.
void MailWindow::RemainingTime(Text* label, double time, uint32_t textId) const
{
    if (!Live(label))
        return;
    const int32_t days = WholeDaysLeft(time);
    label->set_color(days >= 1 ? TimeOkColor() : TimeUrgentColor());
    System::String* argument = days > 6   ? System::String::NewUtf8(kManyDaysLiteral)
                               : days < 1 ? System::String::NewUtf8(kUnderADayLiteral)
                                          : System::String::NewUtf8(std::to_string(days).c_str());
    label->set_text(Formatted(textId, argument));
}

void MailWindow::ShowDetail(int32_t index)
{
    // Stored before the range check on purpose of the rows: FillItem compares against it for the
    // highlight, and in mode 4 a click on a recipient row does nothing here but set it.
    selectedIndex = index;
    if (mode < 1 || mode > 3 || index < 0 || index >= GetEntryCount())
        return;
    const MailView view = GetView(mode, index);
    RemainingTime(timeText, view.time, kDetailTimeText);
    if (mode == 1)
    {
        SetText(titleText, TextUtil::GetText(view.titleTextId));
        SetText(bodyText, TextUtil::GetText(view.bodyTextId));
        ShowAttachments(index);
        // The rows take their highlight from selectedIndex, so the list is refreshed once the new
        // index is in place.
        if (Live(systemMailList))
            systemMailList->RefreshItems();
        return;
    }
    if (mode == 3)
    {
        SetText(titleText, view.title);
        SetText(bodyText, view.body);
        ShowAttachments(index);
        if (Live(itemMailList))
            itemMailList->RefreshItems();
        return;
    }
    // The reply part sits in the letters tab's panel. When the tab or the part is missing this is
    // null, which SetShown accepts.
    GameObject* reply = tabButtons != nullptr && tabButtons->GetLength() > 1 ? Child(tabButtons->At(1).panel, kReplyPartName) : nullptr;
    // The kind decides where the texts come from: 0 uses two text ids, 1 is a player's own words
    // and the one kind that can be answered, 2 and 3 insert an item name into the body, and 4
    // needs the server first.
    switch (view.kind)
    {
    case 0:
        SetText(titleText, TextUtil::GetText(view.titleTextId));
        SetText(bodyText, TextUtil::GetText(view.bodyTextId));
        SetShown(reply, false);
        break;
    case 1:
        SetText(titleText, view.senderName);
        SetText(bodyText, PacketCodec::CleanFixedString(view.body != nullptr ? view.body : System::String::GetEmpty()));
        SetShown(reply, true);
        break;
    case 2:
    case 3:
    {
        // The first parameter is the item's id, cut to 16 bits. Kind 3 passes the second parameter
        // to the text as well, boxed because the formatter takes objects.
        System::String* item = GameRuleUtil::GetItemName(static_cast<uint16_t>(view.params[0]));
        SetText(titleText, TextUtil::GetText(view.titleTextId));
        SetText(bodyText, view.kind == 2 ? Formatted(view.bodyTextId, item)
                                         : Formatted(view.bodyTextId, item, Runtime::Box<uint32_t>(view.params[1])));
        SetShown(reply, false);
        break;
    }
    case 4:
        SetText(titleText, TextUtil::GetText(view.titleTextId));
        // Kept for ShowQueryAnswer, which gets the answer but not the letter. There is one such
        // field, so opening another letter of kind 4 replaces it.
        pendingBodyTextId = view.bodyTextId;
        // The guild's query (10/19, kind 1): its answer sets the body.
        PacketCodec::WriteByte(1);
        PacketCodec::WriteUInt16(static_cast<uint16_t>(view.params[0]));
        NetClient::Send(10, 19, false);
        SetShown(reply, false);
        break;
    default:
        break;
    }
    // Runs after the switch, so letters of an unknown kind are marked read too. The flag test
    // spares the manager a call for letters already read.
    if (!view.flag)
        ProfileWindowMgr::get_Instance()->MarkNoticeRead(view.localId);
    if (Live(noticeList))
        noticeList->RefreshItems();
}

void MailWindow::ShowQueryAnswer(uint8_t kind, System::String* text)
{
    // The kind is an offset into a run of text ids: kind 2 picks kInfoKindTextBase + 2. A null
    // text is turned into an empty string because Formatted would otherwise drop the second
    // argument that the body expects.
    SetText(bodyText, Formatted(pendingBodyTextId, TextUtil::GetText(kInfoKindTextBase + kind),
                                text != nullptr ? text : System::String::GetEmpty()));
}

void MailWindow::ShowAttachments(int32_t index)
{
    if (mode == 1)
    {
        // Reset first, so a mail that lists nothing does not inherit the count of the one shown
        // before.
        systemAttachmentCount = 0;
        const MailView view = GetView(1, index);
        // A mail whose attachments are a reward group (source 1) lists none: the reward groups
        // are not loaded by the client yet.
        if (view.kind != 1)
            systemAttachmentCount = static_cast<uint16_t>(CountedAttachments(view));
        // The list is switched on before it is initialised and sized; with no attachments it is
        // hidden together with its scroll view and not touched further.
        ShowSlots(systemAttachmentList, systemAttachmentCount != 0, get_transform());
        if (systemAttachmentCount != 0 && Live(systemAttachmentList))
        {
            systemAttachmentList->EnsureInit();
            systemAttachmentList->SetLineCount(systemAttachmentCount);
            systemAttachmentList->RefreshItems();
        }
        return;
    }
    if (mode != 3)
        return;
    // Counted from the entry itself each time, as the notices have no case like the mails' reward
    // groups.
    itemAttachmentCount = static_cast<uint16_t>(CountedAttachments(GetView(3, index)));
    const bool any = itemAttachmentCount != 0;
    GameObject* panel = tabButtons != nullptr && tabButtons->GetLength() > 2 ? tabButtons->At(2).panel : nullptr;
    ShowSlots(itemAttachmentList, any, get_transform());
    if (any && Live(itemAttachmentList))
    {
        itemAttachmentList->EnsureInit();
        itemAttachmentList->SetLineCount(itemAttachmentCount);
        itemAttachmentList->RefreshItems();
    }
    // The claim part and its hint appear together, and the "no attachment" part takes their place
    // otherwise. A missing panel makes Child return null and the three calls do nothing.
    SetShown(Child(panel, kClaimPartName), any);
    SetShown(Child(panel, kClaimHintName), any);
    SetShown(Child(panel, kNoAttachmentName), !any);
}

// Fills one row for several lists. The root's name tells an attachment slot from an entry row, and
// mode tells an entry row from a recipient row, so renaming the slot object would make its rows be
// filled as entries.
void MailWindow::FillItem(int32_t index, const MailRowView& row)
{
    const bool slot = Live(row.root) && System::String::Equals(row.root->get_name(), System::String::NewUtf8(kAttachmentSlotName));
    if (!slot && mode >= 1 && mode <= 3 && index < GetEntryCount())
    {
        const MailView view = GetView(mode, index);
        RemainingTime(row.time, view.time, kRowTimeText);
        if (mode == 1)
            SetText(row.title, TextUtil::GetText(view.titleTextId));
        else if (mode == 2)
            SetText(row.title, view.kind == 1 ? view.senderName : TextUtil::GetText(view.titleTextId));
        else
            SetText(row.title, view.title);
        // The marker means opposite things: in the letters tab it shows while a letter is unread,
        // in the other two once the entry has been opened or read.
        SetShown(row.marker, mode == 2 ? !view.flag : view.flag);
        SetShown(entryControlsB, mode != 3);
    }
    else if (slot && (mode == 1 || mode == 3))
    {
        // An attachment slot of the shown entry; a mail whose attachments are a reward group
        // lists none (see ShowAttachments).
        const MailView view = GetView(mode, selectedIndex);
        if (view.localId != 0 && !(mode == 1 && view.kind == 1) && index >= 0 && index < 4)
            FillAttachmentSlot(view.attachmentItems[index], view.attachmentCounts[index], row);
    }
    else if (!slot && mode == 4 && index >= 0 && index < recipientCandidates->GetCount())
    {
        const int32_t i = static_cast<uint8_t>(index);
        SetText(row.title, RecipientName(i));
        // The mark array is the source and the toggle a copy of it, so a row filled again shows
        // the right state.
        if (Live(row.toggle) && i < recipientMarks->GetLength())
            row.toggle->set_isOn(recipientMarks->At(i));
    }
    SetShown(row.highlight, index == selectedIndex);
    // Slots get no click. Other rows are bound with the index of this fill, so a click opens the
    // entry that the row shows now.
    if (!slot && Live(row.iconButton))
        GameUtil::BindClickInt(row.iconButton,
                               static_cast<NuvraEngine::Events::EngineAction1<int32_t>*>(System::Delegate::Of<&MailWindow::ShowDetail>(
                                   Runtime::ClassOf<NuvraEngine::Events::EngineAction1<int32_t>>(), this)),
                               index);
}

void MailWindow::FillAttachmentSlot(uint16_t item, uint32_t count, const MailRowView& row)
{
    // An empty place hides the whole list with its scroll view, not just its own row.
    if (item == 0)
    {
        ShowSlots(mode == 1 ? systemAttachmentList : itemAttachmentList, false, get_transform());
        return;
    }
    if (Live(row.iconButton))
    {
        auto* icon = FindChildComponent<NuvraEngine::UI::Image>(row.iconButton->get_gameObject(), System::String::NewUtf8(kSlotIconName));
        if (Live(icon))
            icon->set_sprite(GameUtil::GetItemIconSprite(item));
    }
    SetText(row.title, GameUtil::FormatTenThousands(count));
}

// Affects the letters' list alone. A negative count becomes 0 instead of reaching the list.
void MailWindow::SetNoticeLineCount(int32_t count)
{
    if (Live(noticeList))
        noticeList->SetLineCount(count < 0 ? 0 : count);
}

void MailWindow::RefreshNoticeRows()
{
    if (noticeList != nullptr)
        noticeList->RefreshItems();
}

void MailWindow::RebuildLists()
{
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    auto resize = [](LoopScrollList* list, int32_t count) {
        if (!Live(list))
            return;
        list->EnsureInit();
        list->SetLineCount(count);
    };
    // An empty mail or notice list is not resized and keeps its old line count; if its tab is
    // open, Refresh hides it. The letters' list is resized even to 0.
    if (box->GetMailCount() > 0)
        resize(systemMailList, box->GetMailCount());
    resize(noticeList, box->GetVisibleCount());
    if (box->GetNoticeCount() > 0)
        resize(itemMailList, box->GetNoticeCount());
    // Comes before Refresh for the same reason as in SetTab: Refresh has the last word on the
    // current tab's panel.
    UpdateTabButtons();
    Refresh();
}

// ---- Visibility, composing and actions.

void MailWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    // Set directly instead of through SetTab, whose Refresh would read the manager before Load has
    // run.
    mode = 1;
    chosenNames->Clear();
    UpdateTabButtons();
    SetShown(composePanel, false);
    SetShown(recipientPanel, false);
    // What was left from the last time the window was open is hidden and cleared first;
    // RebuildLists then shows what the loaded entries call for.
    ShowSlots(systemAttachmentList, false, get_transform());
    ShowSlots(itemAttachmentList, false, get_transform());
    Clear(titleText);
    Clear(bodyText);
    Clear(timeText);
    SetShown(entryControlsA, false);
    SetShown(entryControlsB, false);
    // Must precede RebuildLists, which sizes the lists from the manager's counts.
    ProfileWindowMgr::get_Instance()->Load();
    RebuildLists();
}

void MailWindow::OnClose()
{
    // The badge is brought up to date even when there is no UI manager left to go back through.
    ProfileWindowMgr::get_Instance()->UpdateBadge();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

// Type 1 opens an empty letter, 2 the recipient picker and 3 a reply to the selected letter; other
// types do nothing.
void MailWindow::OpenCompose(int32_t type)
{
    switch (type)
    {
    case 1:
        SetShown(composePanel, true);
        SetText(Live(composePanel) ? FindChildComponent<Text>(composePanel, System::String::NewUtf8(kComposeTitleName)) : nullptr,
                TextUtil::GetText(kComposeTitleText));
        recipientText = InputText(recipientInput);
        SetText(Placeholder(recipientInput), TextUtil::GetText(kNoRecipientText));
        SetText(Placeholder(contentInput), TextUtil::GetText(kNoContentText));
        // A reply locks this field, so a new letter has to unlock it again.
        if (Live(recipientInput))
            recipientInput->set_interactable(true);
        break;
    case 2:
        BuildRecipientCandidates();
        // With no candidates the mode and the panels stay as they were, so the player remains
        // where they were writing.
        if (recipientCandidates->GetCount() == 0)
        {
            Message(kNoFriendsText);
            break;
        }
        // From here on FillItem treats rows as recipients, which is why the mode changes before
        // the list is refreshed.
        mode = 4;
        SetShown(recipientPanel, true);
        if (Live(recipientList))
            recipientList->ResetToStart();
        chosenNames->Clear();
        // One mark per candidate under the same index, all false in a new array. It has to be
        // renewed whenever the candidates are, or marks would belong to other contacts.
        recipientMarks = System::ArrayOf<bool>::New(recipientCandidates->GetCount());
        // The names known so far; the candidates' details refresh it when they arrive.
        RefreshRecipientList();
        break;
    case 3:
    {
        mode = 5;
        SetShown(composePanel, true);
        SetText(Live(composePanel) ? FindChildComponent<Text>(composePanel, System::String::NewUtf8(kComposeTitleName)) : nullptr,
                TextUtil::GetText(kComposeTitleText));
        // The tab is given as 2 because mode is already 5, for which GetView would return an empty
        // view.
        const MailView view = GetView(2, selectedIndex);
        recipientText = PacketCodec::CleanFixedString(view.senderName != nullptr ? view.senderName : System::String::GetEmpty());
        // The name goes into the placeholder and the field is locked. OnSend looks for it there in
        // mode 5, not in the typed text.
        SetText(Placeholder(recipientInput), recipientText);
        if (Live(recipientInput))
            recipientInput->set_interactable(false);
        break;
    }
    default:
        break;
    }
}

// Rebuilds both lists side by side, so that the same index means the same contact in each, then
// asks for the contacts' details. The answer comes later and reaches RefreshRecipientList through
// the details hook.
void MailWindow::BuildRecipientCandidates()
{
    recipientCandidates = Runtime::New<System::Collections::Generic::List<ContactEntry>>();
    candidateIds = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    ContactMgr* contacts = ContactMgr::get_Instance();
    auto* ids = System::ArrayOf<System::Object*>::New(0);
    for (int32_t i = 0; i < contacts->GetContactCount(); ++i)
    {
        const ContactEntry entry = contacts->GetContact(i);
        // Contacts in another state cannot be picked and their details are not requested.
        if (entry.state != 3)
            continue;
        recipientCandidates->Add(entry);
        candidateIds->Add(Runtime::Box<uint32_t>(static_cast<uint32_t>(entry.id)));
    }
    if (candidateIds->GetCount() > 0)
    {
        ids = System::ArrayOf<System::Object*>::New(candidateIds->GetCount());
        for (int32_t i = 0; i < candidateIds->GetCount(); ++i)
            ids->At(i) = candidateIds->Get(i);
    }
    // Sent with an empty array too when no contact qualifies.
    ContactMgr::SendCommand(4, ids);
}

// Looks the name up afresh on each call, so a row that was empty before the details arrived gets
// its name at the next refresh. The result is not null.
System::String* MailWindow::RecipientName(int32_t index) const
{
    if (index < 0 || index >= recipientCandidates->GetCount())
        return System::String::GetEmpty();
    const ContactInfo info = ContactMgr::get_Instance()->FindInfo(static_cast<uint32_t>(recipientCandidates->Get(index).id));
    return info.name != nullptr ? PacketCodec::CleanFixedString(info.name) : System::String::GetEmpty();
}

// Type 2 closes the recipient picker and leaves the letter being written alone; type 1 drops the
// letter with its inputs.
void MailWindow::CloseCompose(int32_t type)
{
    if (type == 2)
    {
        mode = 2;
        if (Live(recipientList))
            recipientList->ResetToStart();
        SetShown(recipientPanel, false);
        return;
    }
    if (type != 1)
        return;
    SetShown(composePanel, false);
    ClearInput(recipientInput);
    ClearInput(contentInput);
    recipientText = System::String::GetEmpty();
    // Modes 4 and 5 are not tabs, so the window has to return to one, the letters, before
    // ShowDetail can show an entry.
    if (mode != 1)
        mode = 2;
    selectedIndex = 0;
    ShowDetail(0);
}

void MailWindow::OnRecipientToggle(NuvraEngine::UI::Toggle* toggle)
{
    if (!Live(toggle))
        return;
    // Picking from the list replaces what was typed; OnConfirmRecipients fills the field again
    // from the picked names.
    ClearInput(recipientInput);
    NuvraEngine::Transform* parent = toggle->get_transform()->get_parent();
    System::String* name = parent != nullptr ? parent->get_name() : nullptr;
    const std::string digits = name != nullptr ? name->ToUtf8() : std::string();
    // The row's object is named after its index, such as "12". Requiring one to three digits keeps
    // std::stoi from throwing on other names or on a number too large.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return;
    const int32_t i = std::stoi(digits);
    selectedIndex = i;
    if (i >= recipientMarks->GetLength())
        return;
    const bool on = toggle->get_isOn();
    recipientMarks->At(i) = on;
    System::String* recipient = RecipientName(i);
    if (on)
    {
        chosenNames->Add(recipient);
        return;
    }
    // Removes one matching name only. If two picked contacts share a name, unpicking one leaves
    // the other's entry in place.
    for (int32_t k = 0; k < chosenNames->GetCount(); ++k)
    {
        if (System::String::Equals(chosenNames->Get(k), recipient))
        {
            chosenNames->RemoveAt(k);
            break;
        }
    }
}

void MailWindow::OnSelectAll()
{
    chosenNames->Clear();
    for (int32_t i = 0; i < recipientMarks->GetLength(); ++i)
        recipientMarks->At(i) = selectAllNext;
    // Successive calls alternate between marking all and marking none. The refresh afterwards
    // makes FillItem copy the marks to the toggles.
    selectAllNext = !selectAllNext;
    if (Live(recipientList))
        recipientList->RefreshItems();
}

// Builds the text that OnSend later takes apart, so both must use kSeparator. Three names give
// name, separator, name, separator, name, with none at either end.
void MailWindow::OnConfirmRecipients()
{
    ClearInput(recipientInput);
    System::String* joined = System::String::GetEmpty();
    const char16_t separator[1] = {kSeparator};
    for (int32_t i = 0; i < chosenNames->GetCount(); ++i)
    {
        if (joined->GetLength() == 0)
            joined = chosenNames->Get(i);
        else
            joined = System::String::Concat(System::String::Concat(PacketCodec::CleanFixedString(joined),
                                                                    System::String::NewUtf16(separator, 1)),
                                             chosenNames->Get(i));
    }
    if (Live(recipientInput))
        recipientInput->set_text(joined);
    // Any mode but 5 makes OnSend read the recipient field, which has just been filled.
    mode = 4;
    SetShown(recipientPanel, false);
}

// Used when the picker opens and again when the contact details arrive, so it must not depend on
// the names being known.
void MailWindow::RefreshRecipientList()
{
    if (!Live(recipientList))
        return;
    recipientList->EnsureInit();
    recipientList->SetLineCount(recipientCandidates->GetCount());
    recipientList->RefreshItems();
}

void MailWindow::OnSend()
{
    Text* placeholder = Placeholder(recipientInput);
    // A reply takes its one recipient from the placeholder that OpenCompose filled; otherwise the
    // typed or picked text is used.
    System::String* recipient = mode == 5 ? (Live(placeholder) && placeholder->get_text() != nullptr ? placeholder->get_text()
                                                                                                    : System::String::GetEmpty())
                                          : PacketCodec::CleanFixedString(InputText(recipientInput));
    recipientText = recipient;
    if (recipient->GetLength() == 0)
    {
        Message(kNoRecipientText);
        return;
    }
    System::String* raw = InputText(contentInput);
    if (raw->GetLength() == 0)
    {
        Message(kNoContentText);
        return;
    }
    System::String* content = PacketCodec::CleanFixedString(raw);
    // The limit applies to the cleaned text, which is what gets sent. A text that is too long is
    // erased from the field, not shortened.
    if (content->GetLength() > kMaxContent)
    {
        ClearInput(contentInput);
        Message(kTooLongText);
        return;
    }
    // The list is rebuilt from the recipient text, so names typed by hand count as much as picked
    // ones.
    chosenNames->Clear();
    const char16_t* chars = recipientText->GetChars();
    const int32_t length = recipientText->GetLength();
    int32_t start = 0;
    // Splits at each separator. With a 3-letter and a 2-letter name (length 6), i = 3 adds
    // Substring(0, 3) and sets start to 4, and i = 5 adds Substring(4, 2). The last name needs its
    // own branch since no separator follows it; a separator at the very end adds nothing more.
    for (int32_t i = 0; i < length; ++i)
    {
        if (chars[i] == kSeparator)
        {
            chosenNames->Add(recipientText->Substring(start, i - start));
            start = i + 1;
        }
        else if (i == length - 1)
            chosenNames->Add(recipientText->Substring(start, length - start));
    }
    for (int32_t i = 0; i < chosenNames->GetCount(); ++i)
    {
        // An empty name between two separators names no one: the server would refuse it.
        if (chosenNames->Get(i)->GetLength() == 0)
            continue;
        // One message goes out per name, each with the full text. The writes come before their
        // Send, recipient first.
        PacketCodec::WriteString(chosenNames->Get(i));
        PacketCodec::WriteString(content);
        NetClient::Send(8, 10, false);
    }
}

void MailWindow::OnDelete()
{
    // Counted again here because entries may have come or gone since the last refresh, and
    // selectedIndex is checked against the result.
    hasEntries = GetEntryCount();
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    if (mode == 2 || mode == 3 || mode == 1)
    {
        if (selectedIndex < 0 || selectedIndex >= hasEntries || hasEntries == 0)
        {
            ShowContent(false);
            return;
        }
        // The manager finds the entry by its local id within the tab given by mode; the server's
        // id is for claims.
        box->DeleteById(GetView(mode, selectedIndex).localId, mode);
    }
}

void MailWindow::OnDeleteRead()
{
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    if (mode == 3)
        box->DeleteReadItemMails();
    else
    {
        hasEntries = GetEntryCount();
        if (hasEntries != 0)
            box->DeleteReadLetters(mode);
        else
        {
            selectedIndex = 0;
            ShowContent(false);
        }
    }
    // Whatever was deleted, the first entry is opened. If none is left, ShowDetail just stores
    // index 0 and returns.
    ShowDetail(0);
    UpdateTabButtons();
}

void MailWindow::OnClaim()
{
    if (mode != 1 && mode != 3)
        return;
    if (selectedIndex < 0 || selectedIndex >= GetEntryCount())
        return;
    // The first byte tells the server which list is meant, 4 for mode 3 and 2 for mode 1. Letters
    // have nothing to claim, so mode 2 returned above.
    PacketCodec::WriteSByte(mode == 3 ? 4 : 2);
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteUInt32(GetView(mode, selectedIndex).serverId);
    NetClient::Send(8, 11, true);
}

// Does not look at mode: it checks selectedIndex against the notices and reads tab 3 directly,
// sending the same message as OnClaim in mode 3.
void MailWindow::OnClaimItemMail()
{
    if (selectedIndex < 0 || selectedIndex >= ProfileWindowMgr::get_Instance()->GetNoticeCount())
        return;
    PacketCodec::WriteSByte(4);
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteUInt32(GetView(3, selectedIndex).serverId);
    NetClient::Send(8, 11, true);
}

// The strings are the names under which the runtime knows the members, so renaming a C++ member
// does not require changing them, while changing a string breaks whatever looks it up.
void MailWindow::RegisterClass(Runtime::ClassBuilder<MailWindow>& builder)
{
    builder.Field("mode", &MailWindow::mode, Runtime::kFieldPublic);
    builder.Field("tabButtons", &MailWindow::tabButtons, Runtime::kFieldPublic);
    builder.Field("composePanel", &MailWindow::composePanel, Runtime::kFieldPublic);
    builder.Field("recipientPanel", &MailWindow::recipientPanel, Runtime::kFieldPublic);
    builder.Field("entryControlsA", &MailWindow::entryControlsA, Runtime::kFieldPublic);
    builder.Field("entryControlsB", &MailWindow::entryControlsB, Runtime::kFieldPublic);
    builder.Field("systemAttachmentCount", &MailWindow::systemAttachmentCount, Runtime::kFieldPublic);
    builder.Field("systemAttachmentList", &MailWindow::systemAttachmentList, Runtime::kFieldPublic);
    builder.Field("itemAttachmentCount", &MailWindow::itemAttachmentCount, Runtime::kFieldPublic);
    builder.Field("itemAttachmentList", &MailWindow::itemAttachmentList, Runtime::kFieldPublic);
    builder.Field("systemMailList", &MailWindow::systemMailList, Runtime::kFieldPublic);
    builder.Field("noticeList", &MailWindow::noticeList, Runtime::kFieldPublic);
    builder.Field("recipientList", &MailWindow::recipientList, Runtime::kFieldPublic);
    builder.Field("itemMailList", &MailWindow::itemMailList, Runtime::kFieldPublic);
    builder.Field("titleText", &MailWindow::titleText, Runtime::kFieldPublic);
    builder.Field("bodyText", &MailWindow::bodyText, Runtime::kFieldPublic);
    builder.Field("recipientInput", &MailWindow::recipientInput, Runtime::kFieldPublic);
    builder.Field("contentInput", &MailWindow::contentInput, Runtime::kFieldPublic);
    builder.Field("recipientText", &MailWindow::recipientText, Runtime::kFieldPublic);
    builder.Field("timeText", &MailWindow::timeText, Runtime::kFieldPublic);
    builder.Field("pendingBodyTextId", &MailWindow::pendingBodyTextId, Runtime::kFieldPublic);
    builder.Field("selectedIndex", &MailWindow::selectedIndex, Runtime::kFieldPublic);
    builder.Field("hasEntries", &MailWindow::hasEntries, Runtime::kFieldPublic);
    builder.Field("emptyText", &MailWindow::emptyText, Runtime::kFieldPublic);
    builder.Field("recipientMarks", &MailWindow::recipientMarks, Runtime::kFieldPublic);
    builder.Field("chosenNames", &MailWindow::chosenNames, Runtime::kFieldPublic);
    builder.Field("recipientCandidates", &MailWindow::recipientCandidates, Runtime::kFieldPublic);
    builder.Field("candidateIds", &MailWindow::candidateIds, Runtime::kFieldPublic);
    builder.Field("selectAllNext", &MailWindow::selectAllNext, Runtime::kFieldPublic);
    builder.Method<&MailWindow::ShowDetail>("ShowDetail");
    builder.Method<&MailWindow::OnDestroy>("OnDestroy");
    // The buttons of the window's prefab call these: close, delete and claim, the tabs, and the
    // compose panels' open, close, recipient, select-all, confirm and send; the recipient rows'
    // toggles call OnRecipientToggle with their toggle.
    builder.Method<&MailWindow::OnClose>("OnClose");
    builder.Method<&MailWindow::OnDelete>("OnDelete");
    builder.Method<&MailWindow::OnClaim>("OnClaim");
    builder.Method<&MailWindow::SetTab>("SetTab");
    builder.Method<&MailWindow::OpenCompose>("OpenCompose");
    builder.Method<&MailWindow::CloseCompose>("CloseCompose");
    builder.Method<&MailWindow::OnRecipientToggle>("OnRecipientToggle");
    builder.Method<&MailWindow::OnSelectAll>("OnSelectAll");
    builder.Method<&MailWindow::OnConfirmRecipients>("OnConfirmRecipients");
    builder.Method<&MailWindow::OnSend>("OnSend");
    builder.Method<&MailWindow::OnDeleteRead>("OnDeleteRead");
    builder.Method<&MailWindow::OnClaimItemMail>("OnClaimItemMail");
}

namespace
{
// The candidates' details arrived: the visible window's recipient list shows their names.
void RefreshRecipientsOfVisibleWindow()
{
    // The window is looked up when the details arrive, since it may have been closed or never
    // opened after the request was sent.
    MailWindow* window = MailWindow::Registered();
    if (window != nullptr && window->IsShown())
        window->RefreshRecipientList();
}

// The guild query's answer belongs to the letter while the window is shown.
bool AnswerIntoVisibleWindow(uint8_t tag, System::String* name)
{
    // Returning false leaves the answer to the hook's caller; true says that it has been used for
    // the letter.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(MailWindow::kWindowId))
        return false;
    ProfileWindowMgr::get_Instance()->ShowFormattedInfo(tag, name);
    return true;
}
} // namespace

void RegisterMailWindowClasses()
{
    // Both hooks are set on every call, ahead of the guard; the class registration below runs
    // once.
    ContactHandlers::SetDetailsHook(&RefreshRecipientsOfVisibleWindow);
    Group10Handlers::SetSearchAnswerHook(&AnswerIntoVisibleWindow);
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterLetterClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<MailTabButton>(game, "", "MailTabButton");
    Runtime::RegisterClass<MailWindow, WindowBase>(game, "", "MailWindow");
    Runtime::RegisterClass<Window104Line, NuvraEngine::MonoBehaviour>(game, "", "Window104Line");
}
