/*
 * Shows a dialog laid out for the kind of submission it was opened with, and carries what the
 * player typed to TextSubmitMgr. OnShow takes the kind from the arguments, ShowMode arranges the
 * fields and sets their limits, and BindOk ties that kind to the OK button through a
 * TextInputOkAction. A click then runs Submit, which stores both texts in the shared
 * TextSubmitMgr, starts the submission and closes the window. InitWidgets has to fill the widget
 * pointers before this, since a widget that is still null is passed over.
 */
#include "game/features/dialogs/views/TextInputDialogWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Object;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::Text;

// The OK button's one listener: the kind the dialog was opened with.
class TextInputOkAction final : public System::Object
{
public:
    TextInputOkAction(TextInputDialogWindow* window, int32_t kind) : window(window), kind(kind) {}
    // Uses the kind stored when the button was bound, so showing another kind takes a new action
    // object.
    void Run() { window->Submit(static_cast<TextSubmitKind>(kind)); }

    static void RegisterClass(Runtime::ClassBuilder<TextInputOkAction>& builder)
    {
        builder.Field("window", &TextInputOkAction::window);
        builder.Field("kind", &TextInputOkAction::kind);
    }

private:
    TextInputDialogWindow* window;
    int32_t kind;
};

System::String* LimitedText(System::String* text, int32_t limit)
{
    if (text == nullptr)
        return System::String::GetEmpty();
    // A text that already fits is returned as the same object; a new string is made only for a
    // cut.
    if (limit <= 0 || text->GetLength() <= limit)
        return text;
    int32_t length = limit;
    // This is the last UTF-16 unit the cut would keep. With limit 5 and a high surrogate at index
    // 4, the length drops to 4, so the whole pair goes instead of leaving half a character at the
    // end. With limit 1 the same step leaves an empty text.
    const char16_t last = text->At(length - 1);
    if (last >= 0xD800 && last <= 0xDBFF)
        --length;
    return text->Substring(0, length);
}

System::String* TextInputDialogWindow::GetWindowName() { return get_gameObject()->get_name(); }

// The widgets are looked up once and the other methods work on the stored pointers. A child
// renamed in the layout without its constant here is no longer found, and the steps that use it do
// nothing.
void TextInputDialogWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    auto named = [self](const char* name) { return System::String::NewUtf8(name); };
    titleText = FindChildComponent<Text>(self, named(kTitleName));
    okButton = FindChildComponent<NuvraEngine::UI::Button>(self, named(kOkButtonName));
    firstInput = FindChildComponent<InputField>(self, named(kFirstInputName));
    secondInput = FindChildComponent<InputField>(self, named(kSecondInputName));
    twoFieldPart = FindNamedChild(self, named(kTwoFieldPartName));
    panel = FindChildComponent<NuvraEngine::RectTransform>(self, named(kPanelName));
}

void TextInputDialogWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Shown without a kind, the dialog has nothing to ask for.
    ShowMode(static_cast<TextSubmitKind>(args != nullptr && args->GetLength() > 0 ? args->At(0) : 0));
}

// The order is layout, then limits, then the OK button. A kind without a case, such as the 0 from
// OnShow, closes the window and returns before BindOk, so no action is bound for it.
void TextInputDialogWindow::ShowMode(TextSubmitKind kind)
{
    const TextSubmitMgr* texts = TextSubmitMgr::get_Instance();
    switch (kind)
    {
    case TextSubmitKind::BothTexts2:
    case TextSubmitKind::BothTexts3:
    {
        ShowTwoFieldLayout();
        // Both fields share one limit: kind2Limit for BothTexts2 and kind3Limit for BothTexts3.
        const int32_t limit = kind == TextSubmitKind::BothTexts2 ? texts->kind2Limit : texts->kind3Limit;
        SetCharacterLimit(0, limit);
        SetCharacterLimit(1, limit);
        break;
    }
    case TextSubmitKind::FirstText:
        ShowOneFieldLayout();
        SetCharacterLimit(0, texts->kind4Limit);
        break;
    default:
        Close();
        return;
    }
    BindOk(kind);
}

// Each layout sets both the visibility of the two-field part and the panel position, so the window
// can go from one layout to the other without keeping the old arrangement.
void TextInputDialogWindow::ShowTwoFieldLayout()
{
    SetTwoFieldPartShown(true);
    PlacePanel(TextSubmitMgr::get_Instance()->twoFieldPosition);
    SetTitle(TextUtil::GetText(kTitleText));
    SetPlaceholder(1, TextUtil::GetText(kSecondHintText));
    SetPlaceholder(0, TextUtil::GetText(kFirstHintText));
}

void TextInputDialogWindow::ShowOneFieldLayout()
{
    SetTwoFieldPartShown(false);
    PlacePanel(TextSubmitMgr::get_Instance()->oneFieldPosition);
    SetTitle(TextUtil::GetText(kTitleText));
    SetPlaceholder(1, TextUtil::GetText(kSecondHintText));
}

void TextInputDialogWindow::BindOk(TextSubmitKind kind)
{
    if (!Object::op_Implicit(okButton))
        return;
    auto* action = Runtime::New<TextInputOkAction>(this, static_cast<int32_t>(kind));
    // The button outlives a single showing, so listeners from earlier ones must go first. Without
    // this, a window shown with kind 2 and then kind 4 would run both submissions on one click.
    okButton->get_onClick()->RemoveAllListeners();
    okButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&TextInputOkAction::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
}

void TextInputDialogWindow::Submit(TextSubmitKind kind)
{
    // The submit calls take no text, only a kind at most, so textA and textB have to be written
    // before them. Both are written for every kind; a missing field gives an empty text.
    TextSubmitMgr* texts = TextSubmitMgr::get_Instance();
    for (int32_t field = 0; field < 2; ++field)
    {
        InputField* input = Field(field);
        // The limit is read back from the input itself, so the cut follows what SetCharacterLimit
        // last put there.
        System::String* typed = Object::op_Implicit(input) ? LimitedText(input->get_text(), input->get_characterLimit())
                                                           : System::String::GetEmpty();
        (field == 0 ? texts->textA : texts->textB) = typed;
    }
    if (kind == TextSubmitKind::FirstText)
        texts->SubmitFirstText();
    else
        texts->SubmitTexts(static_cast<int32_t>(kind));
    // Has to come last: Close runs Clear, which empties the texts that the submission was started
    // with.
    Close();
}

void TextInputDialogWindow::Close()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
    // Runs even when there is no UI manager, so the typed texts do not linger until the next
    // showing.
    Clear();
}

void TextInputDialogWindow::Clear()
{
    for (int32_t field = 0; field < 2; ++field)
        if (InputField* input = Field(field); Object::op_Implicit(input))
            input->set_text(System::String::GetEmpty());
    // The texts live in the shared manager and not in the window, so they are emptied here along
    // with the fields. They become empty strings, not null.
    TextSubmitMgr* texts = TextSubmitMgr::get_Instance();
    texts->textA = System::String::GetEmpty();
    texts->textB = System::String::GetEmpty();
}

// Any number other than 0 selects the second field.
InputField* TextInputDialogWindow::Field(int32_t field) const { return field == 0 ? firstInput : secondInput; }

void TextInputDialogWindow::SetTwoFieldPartShown(bool shown)
{
    if (Object::op_Implicit(twoFieldPart))
        twoFieldPart->SetActive(shown);
}

void TextInputDialogWindow::PlacePanel(NuvraEngine::Vector2 position)
{
    if (Object::op_Implicit(panel))
        panel->set_anchoredPosition(position);
}

void TextInputDialogWindow::SetTitle(System::String* text)
{
    if (Object::op_Implicit(titleText))
        titleText->set_text(text);
}

void TextInputDialogWindow::SetPlaceholder(int32_t field, System::String* text)
{
    InputField* input = Field(field);
    // The hint is used only if it really is a Text; for another type the cast gives null and the
    // placeholder stays as it is.
    Text* hint = Object::op_Implicit(input) ? Runtime::As<Text>(input->get_emptyHint()) : nullptr;
    if (Object::op_Implicit(hint))
        hint->set_text(text);
}

void TextInputDialogWindow::SetCharacterLimit(int32_t field, int32_t limit)
{
    if (InputField* input = Field(field); Object::op_Implicit(input))
        input->set_characterLimit(limit);
}

void TextInputDialogWindow::RegisterClass(Runtime::ClassBuilder<TextInputDialogWindow>& builder)
{
    builder.Field("titleText", &TextInputDialogWindow::titleText);
    builder.Field("okButton", &TextInputDialogWindow::okButton);
    builder.Field("firstInput", &TextInputDialogWindow::firstInput);
    builder.Field("secondInput", &TextInputDialogWindow::secondInput);
    builder.Field("twoFieldPart", &TextInputDialogWindow::twoFieldPart);
    builder.Field("panel", &TextInputDialogWindow::panel);
    // Close is the one method registered by name; the other calls reach the window directly from
    // C++.
    builder.Method<&TextInputDialogWindow::Close>("Close");
}

void RegisterTextInputDialogClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TextInputOkAction, System::Object>(game, "", "TextInputOkAction");
    Runtime::RegisterClass<TextInputDialogWindow, WindowBase>(game, "", "TextInputDialogWindow");
}
