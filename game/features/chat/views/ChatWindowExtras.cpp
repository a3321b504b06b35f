// The chat window's input row layout by tab and its extras panel: the page tabs, the emoticon
// grid and the quick phrases with their editor.
#include "game/features/chat/views/ChatWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/records/GameConst.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/chat/views/ChatEmoticonItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/internal/ChatWindowParts.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstdio>
#include <string>

namespace
{
// The input row's pieces on the private tab (the partner's name row beside them) and elsewhere.
struct InputRowLayout
{
    // Horizontal positions and widths only; both layouts share kRowY and kRowHeight.
    float inputX, frameX, textWidth, frameWidth;
};
constexpr InputRowLayout kPrivateRow{140.0f, 130.0f, 280.0f, 300.0f};
constexpr InputRowLayout kPublicRow{56.0f, 57.0f, 430.0f, 450.0f};
constexpr float kRowY = -42.0f;
constexpr float kRowHeight = 38.0f;
// The selected phrase's text: beside the partner's name on the private tab.
constexpr float kPrivatePhraseX = 130.0f;
constexpr float kPrivatePhraseWidth = 300.0f;
constexpr float kPublicPhraseWidth = 410.0f;
constexpr float kPhraseY = -22.0f;

void PlaceAt(NuvraEngine::Component* part, float x, float y)
{
    if (ChatWindowParts::Live(part))
        part->get_transform()->set_localPosition(NuvraEngine::Vector3{x, y, 0.0f});
}

void SizeTo(NuvraEngine::Component* part, float width, float height)
{
    if (!ChatWindowParts::Live(part))
        return;
    auto* rect = part->GetComponent<NuvraEngine::RectTransform>();
    if (ChatWindowParts::Live(rect))
        rect->set_sizeDelta(NuvraEngine::Vector2{width, height});
}

void SetFieldText(NuvraEngine::UI::InputField* field, System::String* text)
{
    if (ChatWindowParts::Live(field))
        field->set_text(text);
}

// Gives an empty string for a field that isn't live or has null text, so callers can concatenate,
// store or send the result without a null check.
System::String* FieldText(NuvraEngine::UI::InputField* field)
{
    if (!ChatWindowParts::Live(field) || field->get_text() == nullptr)
        return System::String::GetEmpty();
    return field->get_text();
}

// The buffer holds 15 characters and the terminator; snprintf cuts a longer code short instead of
// writing past the end.
System::String* EmoticonCode(int32_t number)
{
    char code[16];
    std::snprintf(code, sizeof code, ChatWindow::kEmoticonCodeFormat, number);
    return System::String::NewUtf8(code);
}

// The number is put into the name format from GameConst, and the result is the key for the cached
// sprite.
NuvraEngine::Sprite* EmoticonSprite(int32_t number)
{
    System::String* digits = System::String::NewUtf8(std::to_string(number).c_str());
    return UIMgr::GetCachedAsset(System::StringFormatter::Format(GameConst::EmoticonNameFormat(), {digits}));
}

// A phrase's label: whole up to nine characters, else its first nine and the ellipsis.
System::String* PhraseLabel(System::String* phrase)
{
    // The phrase must not be null, as its length is read at once. Nine characters come back
    // unchanged; twelve become the first nine plus the ellipsis.
    if (phrase->GetLength() <= ChatWindow::kPhraseLabelLength)
        return phrase;
    return System::String::Concat(phrase->Substring(0, ChatWindow::kPhraseLabelLength),
                                  System::String::NewUtf8(ChatWindow::kPhraseEllipsis));
}

// Pages 2 to 5 share one panel and one list, though UpdateShareEmpty judges page 2 by a different
// count.
bool IsSharePage(int32_t page)
{
    return page >= 2 && page <= 5;
}
} // namespace

// Lays the row out again each time it is shown, because the current channel decides the layout.
// Hiding it stops after the first step and leaves the pieces as they were.
void ChatWindow::ShowInputRow(bool shown)
{
    ChatWindowParts::Show(inputRow, shown);
    if (!shown)
        return;
    const bool privateTab = GetCurrentChannel() == ChatMgr::kPrivateChannel;
    if (ChatWindowParts::Live(targetNameInput))
        targetNameInput->get_gameObject()->SetActive(privateTab);
    // The private tab gets the hint only while no name is entered; with a name there, the
    // placeholder is left untouched.
    if (!privateTab)
        ChatWindowParts::SetText(targetNamePlaceholder, System::String::GetEmpty());
    else if (System::String::IsNullOrEmpty(FieldText(targetNameInput)))
        ChatWindowParts::SetText(targetNamePlaceholder, TextUtil::GetText(kPartnerNameHint));
    ChatWindowParts::Show(targetNameRow, privateTab);
    // On the private tab the message field starts at x 140 with text 280 wide, leaving room for
    // the name; elsewhere it starts at 56 with 430.
    const InputRowLayout& layout = privateTab ? kPrivateRow : kPublicRow;
    PlaceAt(messageInput, layout.inputX, kRowY);
    PlaceAt(messageText, 0.0f, 0.0f);
    PlaceAt(messagePlaceholder, 0.0f, 0.0f);
    PlaceAt(messageFrame, layout.frameX, kRowY);
    SizeTo(messagePlaceholder, layout.textWidth, kRowHeight);
    SizeTo(messageText, layout.textWidth, kRowHeight);
    SizeTo(messageFrame, layout.frameWidth, kRowHeight);
}

// ---- The extras panel.

void ChatWindow::OpenExtras()
{
    // Voice input is set to 0 first, so the input mode update runs with that state already in
    // place.
    ChatMgr::SetVoiceInput(0);
    UpdateInputMode();
    ShowExtras(true);
}

void ChatWindow::CloseExtras()
{
    ShowExtras(false);
}

// Selects the stored tab again on closing as well as on opening. With the phrase page current,
// this ends phrase editing: SelectExtrasTab calls ShowPhrases(false), which stores the edited
// phrase and enables the message field again.
void ChatWindow::ShowExtras(bool visible)
{
    ChatWindowParts::Show(extrasPanel, visible);
    SelectExtrasTab(ChatMgr::GetExtrasTab());
    UpdateShareEmpty();
}

void ChatWindow::HideExtrasPages()
{
    ChatWindowParts::Show(emoticonPanel, false);
    ChatWindowParts::Show(phrasePanel, false);
    ChatWindowParts::Show(sharePanel, false);
}

// Switches pages by hiding all three panels and showing one. The index is stored first because
// UpdateShareEmpty reads the page back from ChatMgr instead of taking it as an argument.
void ChatWindow::SelectExtrasTab(int32_t index)
{
    ChatMgr::SetExtrasTab(static_cast<uint8_t>(index));
    ChatWindowParts::SetText(extrasTitleText, ChatMgr::ExtrasTitle(index));
    HideExtrasPages();
    // The tab array may be missing or shorter than the number of pages; the page still opens, just
    // without its tab being selected.
    if (extrasTabs != nullptr && index >= 0 && index < extrasTabs->GetLength() && ChatWindowParts::Live(extrasTabs->At(index)))
        extrasTabs->At(index)->Select();
    if (index == 0)
    {
        // The panel has to be active before the refresh, since RefreshEmoticonList does nothing
        // while its list is inactive in the hierarchy.
        ChatWindowParts::Show(emoticonPanel, true);
        RefreshEmoticonList();
    }
    else if (index == 1)
    {
        ChatWindowParts::Show(phrasePanel, true);
        // The phrase page opens out of edit mode, whatever mode it was left in.
        phraseEditMode = false;
        ShowPhrases(false);
    }
    else if (IsSharePage(index))
    {
        ChatWindowParts::Show(sharePanel, true);
        RefreshShareList();
    }
    else
        ChatWindowParts::Show(emoticonPanel, true);
    UpdateShareEmpty();
}

// Sets shareEmpty even when the text isn't live. Pages outside 2 to 5 are not empty by this
// measure, so the text is hidden there.
void ChatWindow::UpdateShareEmpty()
{
    const int32_t page = ChatMgr::GetExtrasTab();
    shareEmpty = false;
    // Page 2 needs at least two occupied units: a count of 1 shows the empty text, a count of 2
    // doesn't.
    if (page == 2)
        shareEmpty = PlayerDataMgr::get_Instance()->CountOccupiedUnits() < 2;
    else if (IsSharePage(page))
    {
        System::ArrayOf<TableEntryRecord*>* entries = ChatMgr::get_Instance()->GetShareList();
        shareEmpty = entries == nullptr || entries->GetLength() == 0;
    }
    if (!ChatWindowParts::Live(shareEmptyText))
        return;
    shareEmptyText->get_gameObject()->SetActive(shareEmpty);
    if (shareEmpty)
        shareEmptyText->set_text(TextUtil::GetText(kShareEmptyText));
}

// ---- Emoticons.

void ChatWindow::RefreshEmoticonList()
{
    if (!ChatWindowParts::Live(emoticonList) || !emoticonList->get_gameObject()->get_activeInHierarchy())
        return;
    emoticonList->SetItemCount(kEmoticonsPerLine, kEmoticonCount);
    emoticonList->RefreshItems();
}

void ChatWindow::FillEmoticonLine(int32_t line, System::ArrayOf<ChatEmoticonCell>* cells)
{
    if (line < 0 || cells == nullptr)
        return;
    const int32_t n = cells->GetLength();
    const auto actionClass = Runtime::ClassOf<NuvraEngine::Events::EngineAction1<int32_t>>();
    for (int32_t i = 1; i <= n; ++i)
    {
        const ChatEmoticonCell& cell = cells->At(i - 1);
        const int32_t number = i + line * n;
        if (ChatWindowParts::Live(cell.image))
            cell.image->set_sprite(EmoticonSprite(number));
        if (ChatWindowParts::Live(cell.button))
            GameUtil::BindClickInt(cell.button,
                                   static_cast<NuvraEngine::Events::EngineAction1<int32_t>*>(
                                       System::Delegate::Of<&ChatWindow::InsertEmoticon>(actionClass, this)),
                                   number);
    }
}

// Adds the code at the end of the message, not at the cursor. A label that isn't the field's own,
// or whose field isn't live, gets the code appended by hand.
void ChatWindow::InsertEmoticon(int32_t number)
{
    System::String* code = EmoticonCode(number);
    const bool live = ChatWindowParts::Live(messageInput);
    if (live)
        messageInput->set_text(System::String::Concat(FieldText(messageInput), code));
    // The field shows its new value in its own label at once: appending the code there too
    // would show it twice.
    if (ChatWindowParts::Live(messageText) && !(live && messageInput->get_labelText() == messageText))
        messageText->set_text(System::String::Concat(messageText->get_text(), code));
}

// ---- Quick phrases.

void ChatWindow::ShowPhrases(bool editing)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    for (int32_t i = 0; phraseMarks != nullptr && i < phraseMarks->GetLength(); ++i)
        ChatWindowParts::Show(phraseMarks->At(i), false);
    const bool privateTab = GetCurrentChannel() == ChatMgr::kPrivateChannel;
    PlaceAt(phraseText, privateTab ? kPrivatePhraseX : 0.0f, kPhraseY);
    SizeTo(phraseText, privateTab ? kPrivatePhraseWidth : kPublicPhraseWidth, kRowHeight);
    if (editing)
    {
        ChatWindowParts::SetText(phraseEditLabel, TextUtil::GetText(kPhraseEditText));
        if (ChatWindowParts::Live(phraseEditIcon))
            phraseEditIcon->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kPhraseEditIconName)));
        if (phraseMarks != nullptr && selectedPhrase >= 0 && selectedPhrase < phraseMarks->GetLength())
            ChatWindowParts::Show(phraseMarks->At(selectedPhrase), true);
        // Text already in the editor is kept, for instance a phrase OnPhrase has just put there;
        // only an empty editor is filled from the selected phrase.
        if (System::String::IsNullOrEmpty(FieldText(phraseInput)))
            SetFieldText(phraseInput, chat->GetPhrase(selectedPhrase));
        ChatWindowParts::SetText(messagePlaceholder, System::String::GetEmpty());
        // The message field is emptied and disabled while a phrase is edited, so a message typed
        // there earlier is dropped from the field.
        SetFieldText(messageInput, System::String::GetEmpty());
        if (ChatWindowParts::Live(messageInput))
            messageInput->set_enabled(false);
        return;
    }
    ChatWindowParts::SetText(phraseEditLabel, TextUtil::GetText(kPhraseDoneText));
    if (ChatWindowParts::Live(phraseEditIcon))
        phraseEditIcon->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kPhraseIconName)));
    // The edit is stored before the labels are rebuilt, so they show the new wording, and before
    // the editor is cleared below. An empty editor stores nothing, so a phrase can't be blanked
    // this way.
    System::String* edited = FieldText(phraseInput);
    if (!System::String::IsNullOrEmpty(edited))
        chat->SetPhrase(selectedPhrase, edited);
    // Stops at the shorter of the text array and kPhraseCount, so neither the widgets nor the
    // phrases are read past their end.
    for (int32_t j = 0; phraseTexts != nullptr && j < phraseTexts->GetLength() && j < ChatMgr::kPhraseCount; ++j)
        ChatWindowParts::SetText(phraseTexts->At(j), PhraseLabel(chat->GetPhrase(j)));
    SetFieldText(phraseInput, System::String::GetEmpty());
    ChatWindowParts::SetText(messagePlaceholder, TextUtil::GetText(kInputHint));
    if (ChatWindowParts::Live(messageInput))
        messageInput->set_enabled(true);
}

void ChatWindow::TogglePhraseEdit()
{
    // The flag flips before the redraw, so turning editing off goes through the branch of
    // ShowPhrases that stores the text.
    phraseEditMode = !phraseEditMode;
    ShowPhrases(phraseEditMode);
}

// A click on a phrase has two meanings: in edit mode it loads the phrase into the editor,
// otherwise it sends the phrase at once and closes the extras panel.
void ChatWindow::OnPhrase(int32_t index)
{
    if (index < 0 || index >= ChatMgr::kPhraseCount)
        return;
    ChatMgr* chat = ChatMgr::get_Instance();
    for (int32_t i = 0; phraseMarks != nullptr && i < phraseMarks->GetLength(); ++i)
        ChatWindowParts::Show(phraseMarks->At(i), false);
    ChatWindowParts::SetText(messagePlaceholder, System::String::GetEmpty());
    System::String* phrase = chat->GetPhrase(index);
    SetFieldText(phraseInput, phrase);
    ChatWindowParts::SetText(phraseText, phrase);
    // Has to match the phrase just put into phraseInput, because ShowPhrases(false) stores that
    // field's text under selectedPhrase. With an old index, the text would overwrite another
    // phrase.
    selectedPhrase = index;
    if (phraseEditMode)
    {
        if (phraseMarks != nullptr && index < phraseMarks->GetLength())
            ChatWindowParts::Show(phraseMarks->At(index), true);
        return;
    }
    System::String* targetName = FieldText(targetNameInput);
    // The name is saved as typed and the pending message is kept; the copy that is sent goes
    // through CleanFixedString first.
    chat->SetPendingTexts(chat->GetPendingText(), targetName);
    chat->SendText(GetCurrentChannel(), chat->GetPartnerId(), phrase, PacketCodec::CleanFixedString(targetName));
    // On the phrase page, closing also runs ShowPhrases(false), which stores the same phrase in
    // its own slot again and empties the editor.
    ShowExtras(false);
}
