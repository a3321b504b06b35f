/*
 * Turns prompt requests into TipChange and DialogChange values and fires them on two channels, so
 * callers never touch the prompt windows themselves. The dialog methods fill a local DialogChange
 * through the small helpers and pass it to SendDialogChange, whose result says whether a dialog
 * window acted on it. Hiding window 1 if it is visible is the exception and goes straight to the
 * UI manager. Registration at the end also hands plain functions to the text and resource-update
 * code, which lets that code raise prompts.
 */
#include "game/features/prompts/PromptMgr.h"

#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/prompts/PromptChanges.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

// A function-local static is built on the first call, so a listener may subscribe from any place
// without depending on the initialisation order of other files.
HubChannel<TipChange>& TipChanges()
{
    static HubChannel<TipChange> s_Changes;
    return s_Changes;
}

// Carries a pointer so that the listener's taken mark lands in the sender's own object. The
// changes sent here are locals of the calling method, so a listener must not keep the pointer
// after it returns.
HubChannel<DialogChange*>& DialogChanges()
{
    static HubChannel<DialogChange*> s_Changes;
    return s_Changes;
}

bool SendDialogChange(DialogChange& change)
{
    // Cleared first, so a change that is sent twice cannot report the mark of its earlier send.
    change.taken = false;
    DialogChanges().Fire(&change);
    return change.taken;
}

namespace
{
void SendTip(int32_t style, System::String* text, int32_t id, bool flag)
{
    TipChanges().Fire(TipChange{style, text, id, flag});
}

// For steps that need no data. The panel, button and text fields stay at their defaults and carry
// no meaning for Close or HideExtra.
void SendStep(DialogStep step)
{
    DialogChange change;
    change.step = step;
    SendDialogChange(change);
}

void SetButton(DialogChange& change, int32_t index, DialogCallback* callback, int32_t value, System::String* label)
{
    // The set flag is true even for a null callback, which makes the window replace the button's
    // old action instead of keeping it. The input callback stays null, as only the input panel
    // uses that one.
    change.buttons[index] = DialogButtonChange{true, callback, nullptr, value, label};
}

// Button 0 with its action and an empty label, buttons 1 and 2 with theirs and their labels.
void SetThreeButtons(DialogChange& change, DialogCallback* callback0, int32_t value0, DialogCallback* callback1,
                     int32_t value1, System::String* label1, DialogCallback* callback2, int32_t value2,
                     System::String* label2)
{
    SetButton(change, 0, callback0, value0, TextUtil::GetEmptyText());
    SetButton(change, 1, callback1, value1, label1);
    SetButton(change, 2, callback2, value2, label2);
}

// Writes all three flags together, so a caller states the whole layout. With all three false the
// message panel shows its three buttons.
void SetLayout(DialogChange& change, bool twoButtons, bool itemNotice, bool toggleConfirm)
{
    change.setLayout = true;
    change.twoButtons = twoButtons;
    change.itemNoticeLayout = itemNotice;
    change.toggleConfirmLayout = toggleConfirm;
}

// The index is a position in the buttons array, 0 to 2, and should name a button that the chosen
// layout shows.
void SetTimeout(DialogChange& change, int32_t index)
{
    change.setTimeout = true;
    change.timeoutButton = index;
}

// A message panel's texts (title, body, alignment, countdown format, minutes, seconds).
DialogChange MessageChange(System::String* title, System::String* text, int32_t alignment, System::String* note,
                           int32_t minutes, int32_t seconds)
{
    // Buttons, layout and timeout stay unset here; a caller that wants them must add them before
    // sending.
    DialogChange change;
    change.panel = DialogPanelKind::Message;
    change.title = title;
    change.text = text;
    change.alignment = alignment;
    change.note = note;
    change.minutes = minutes;
    change.seconds = seconds;
    return change;
}
} // namespace

void PromptMgr::ShowMessage(int32_t style, System::String* text)
{
    SendTip(style, text, 0, false);
}

void PromptMgr::ShowTipWithValue(int32_t style, System::String* text, int32_t value)
{
    SendTip(style, text, value, false);
}

void PromptMgr::ShowTipWithCount(int32_t style, System::String* text, bool count)
{
    SendTip(style, text, 0, count);
}

void PromptMgr::CloseDialog()
{
    SendStep(DialogStep::Close);
}

void PromptMgr::HideDialogExtra()
{
    SendStep(DialogStep::HideExtra);
}

// Unlike CloseDialog, which asks the window to close through the channel, this hides window 1
// through the UI manager, and does nothing when there is no live manager or the window is not
// visible.
void PromptMgr::HideDialogIfShown()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    // The liveness test comes first because ui may be null or a destroyed object, and
    // IsWindowVisible must not be called on either.
    if (NuvraEngine::Object::op_Implicit(ui) && ui->IsWindowVisible(kDialogWindowId))
        ui->HideWindow(kDialogWindowId, false);
}

void PromptMgr::ShowSimpleDialog(System::String* title, System::String* text)
{
    // No button or layout is set, so the window keeps those it already has; only the title, body,
    // alignment and countdown fields are new.
    DialogChange change = MessageChange(title, text, 0, TextUtil::GetEmptyText(), 0, 0);
    SendDialogChange(change);
}

void PromptMgr::ShowThreeButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                                      int32_t value0, DialogCallback* callback1, int32_t value1,
                                      System::String* label1, DialogCallback* callback2, int32_t value2,
                                      System::String* label2, int32_t alignment)
{
    DialogChange change = MessageChange(title, text, alignment, TextUtil::GetEmptyText(), 0, 0);
    SetThreeButtons(change, callback0, value0, callback1, value1, label1, callback2, value2, label2);
    SetLayout(change, false, false, false);
    SendDialogChange(change);
}

// Uses buttons 0 and 2. Button 1 is left unset, which does no harm because the two-button layout
// hides it.
void PromptMgr::ShowTwoButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                                    int32_t value0, DialogCallback* callback2, int32_t value2, System::String* label2,
                                    int32_t alignment)
{
    DialogChange change = MessageChange(title, text, alignment, TextUtil::GetEmptyText(), 0, 0);
    SetButton(change, 0, callback0, value0, TextUtil::GetEmptyText());
    SetButton(change, 2, callback2, value2, label2);
    SetLayout(change, true, false, false);
    SendDialogChange(change);
}

// Here extra is the countdown's minutes, with seconds fixed at 0. The packed number holds the
// alignment in its upper 16 bits and the timeout button's index in its lower 16: 0x00010002 means
// alignment 1 and button 2.
bool PromptMgr::ShowTimedDialog(System::String* title, System::String* text, int32_t extra, DialogCallback* callbackA,
                                int32_t numberA, DialogCallback* callbackB, int32_t numberB, System::String* labelB,
                                DialogCallback* callbackC, int32_t numberC, System::String* labelC,
                                System::String* note, int32_t packed)
{
    // The unsigned cast makes the shift fill with zeros, so a packed value with its top bit set
    // gives a positive alignment: 0x80000001 yields 32768, not a negative number.
    DialogChange change =
        MessageChange(title, text, static_cast<int32_t>(static_cast<uint32_t>(packed) >> 16), note, extra, 0);
    SetThreeButtons(change, callbackA, numberA, callbackB, numberB, labelB, callbackC, numberC, labelC);
    SetLayout(change, false, false, false);
    SetTimeout(change, packed & 0xFFFF);
    return SendDialogChange(change);
}

// firstExtra and secondExtra are the countdown's minutes and seconds, so 1 and 30 stand for a
// minute and a half, and style is passed on as the text alignment.
bool PromptMgr::ShowConfirmDialog(System::String* title, System::String* text, int32_t firstExtra,
                                  int32_t secondExtra, DialogCallback* callbackA, int32_t numberA,
                                  DialogCallback* callbackC, int32_t numberC, System::String* labelC,
                                  System::String* note, int32_t style)
{
    DialogChange change = MessageChange(title, text, style, note, firstExtra, secondExtra);
    SetButton(change, 0, callbackA, numberA, TextUtil::GetEmptyText());
    SetButton(change, 2, callbackC, numberC, labelC);
    SetLayout(change, true, false, false);
    // The timeout is tied to button 2, the one that carries callbackC and numberC, so callers
    // cannot choose another.
    SetTimeout(change, 2);
    return SendDialogChange(change);
}

// The slider panel takes no button values, hence the zeros, and text is the format for the chosen
// number, not a body text. No layout is sent.
bool PromptMgr::ShowNumberDialog(System::String* title, System::String* text, int32_t min, int32_t max, int32_t value,
                                 DialogCallback* callbackA, DialogCallback* callbackB, System::String* labelB)
{
    DialogChange change;
    change.panel = DialogPanelKind::Slider;
    SetButton(change, 0, callbackA, 0, TextUtil::GetEmptyText());
    SetButton(change, 1, callbackB, 0, labelB);
    change.title = title;
    change.text = text;
    change.min = min;
    change.max = max;
    change.value = value;
    return SendDialogChange(change);
}

bool PromptMgr::ShowRichDialog(System::String* title, System::String* text, System::String* name1,
                               NuvraEngine::Sprite* icon1, System::String* sub1, System::String* name2,
                               NuvraEngine::Sprite* icon2, System::String* sub2, DialogCallback* callbackA,
                               int32_t numberA, DialogCallback* callbackB, int32_t numberB, System::String* labelB,
                               DialogCallback* callbackC, int32_t numberC, System::String* labelC)
{
    DialogChange change;
    change.panel = DialogPanelKind::ItemNotice;
    SetThreeButtons(change, callbackA, numberA, callbackB, numberB, labelB, callbackC, numberC, labelC);
    // A null callbackB selects the two-button layout. Button 1 is still filled with labelB but
    // stays hidden, so the callback decides this, not the label.
    SetLayout(change, callbackB == nullptr, true, false);
    change.title = title;
    change.text = text;
    change.name1 = name1;
    change.icon1 = icon1;
    change.sub1 = sub1;
    change.name2 = name2;
    change.icon2 = icon2;
    change.sub2 = sub2;
    return SendDialogChange(change);
}

// The parameters group both names, then both images, then both subtitles, whereas ShowRichDialog
// takes name, icon and subtitle side by side. Keep this in mind when moving a call from one to the
// other, since the types alone will not catch every swap.
bool PromptMgr::ShowListDialog(System::String* title, System::String* text, int32_t min, int32_t max, int32_t value,
                               System::String* name1, System::String* name2, NuvraEngine::Sprite* image1,
                               NuvraEngine::Sprite* image2, System::String* sub1, System::String* sub2,
                               DialogCallback* callbackA, DialogCallback* callbackB, System::String* labelB,
                               DialogCallback* callbackC)
{
    DialogChange change;
    change.panel = DialogPanelKind::Exchange;
    SetButton(change, 0, callbackA, 0, TextUtil::GetEmptyText());
    SetButton(change, 1, callbackB, 0, labelB);
    // Button 2 gets an action but no label text; the exchange panel takes its values from the
    // range fields, so the button values are 0.
    SetButton(change, 2, callbackC, 0, TextUtil::GetEmptyText());
    change.title = title;
    change.text = text;
    change.min = min;
    change.max = max;
    change.value = value;
    change.name1 = name1;
    change.name2 = name2;
    change.icon1 = image1;
    change.icon2 = image2;
    change.sub1 = sub1;
    change.sub2 = sub2;
    return SendDialogChange(change);
}

bool PromptMgr::ShowItemDialog(System::String* title, System::String* text, System::String* itemName,
                               System::String* itemSub, DialogCallback* callbackA, int32_t numberA,
                               DialogCallback* callbackB, int32_t numberB, System::String* labelB,
                               DialogCallback* callbackC, int32_t numberC, System::String* labelC)
{
    DialogChange change;
    change.panel = DialogPanelKind::ToggleConfirm;
    SetThreeButtons(change, callbackA, numberA, callbackB, numberB, labelB, callbackC, numberC, labelC);
    // Follows the same rule as ShowRichDialog, with a null callbackB meaning two buttons, but
    // raises the toggle-confirm flag in place of the item-notice one.
    SetLayout(change, callbackB == nullptr, false, true);
    change.title = title;
    change.text = text;
    change.name1 = itemName;
    change.sub1 = itemSub;
    return SendDialogChange(change);
}

bool PromptMgr::ShowCustomDialog(System::String* title, System::String* text, System::String* note,
                                 System::String* initialText, int32_t characterLimit, DialogInputCallback* callbackA,
                                 int32_t numberA, DialogInputCallback* callbackB, int32_t numberB,
                                 System::String* labelB)
{
    DialogChange change;
    change.panel = DialogPanelKind::Input;
    // The actions go into the inputCallback slot, the third member, and the ordinary callback
    // stays null. Swapping the two positions would leave the input panel without an action.
    change.buttons[0] = DialogButtonChange{true, nullptr, callbackA, numberA, TextUtil::GetEmptyText()};
    change.buttons[1] = DialogButtonChange{true, nullptr, callbackB, numberB, labelB};
    change.title = title;
    // The names cross over here: the change's text is what the input field starts with, while the
    // text parameter travels as the hint.
    change.text = initialText;
    change.characterLimit = characterLimit;
    change.hint = text;
    change.note = note;
    return SendDialogChange(change);
}

// Returns false without sending anything when the title is null or empty, and also when no dialog
// window took the change, so false does not tell the two cases apart.
bool ShowInputDialog(const InputDialogTexts& texts, int32_t limit, DialogInputCallback* cancel,
                     DialogInputCallback* confirm, int32_t kind, System::String* text)
{
    if (System::String::IsNullOrEmpty(texts.title))
        return false;
    System::String* empty = TextUtil::GetEmptyText();
    // Replaces only null; an empty string passes through as it is. This way the input panel gets a
    // string for each of its texts.
    auto orEmpty = [empty](System::String* value) { return value != nullptr ? value : empty; };
    // Cancel sits on button 0 with the value -1, and confirm on button 1 with kind as its value
    // and an empty label.
    return PromptMgr::get_Instance()->ShowCustomDialog(texts.title, orEmpty(texts.hint), orEmpty(texts.note),
                                                       orEmpty(text), limit, cancel, -1, confirm, kind, empty);
}

namespace
{
// A plain function, because the tip handler is a function pointer without an object. It looks the
// manager up on every call, so it follows the instance if that is made again.
void ShowPromptTip(int32_t style, System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(style, text);
}

void ShowPromptTwoButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                               int32_t value0, DialogCallback* callback2, int32_t value2, System::String* label2,
                               int32_t alignment)
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(title, text, callback0, value0, callback2, value2, label2,
                                                   alignment);
}

void HidePromptDialogExtra()
{
    PromptMgr::get_Instance()->HideDialogExtra();
}
} // namespace

void RegisterPromptClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call that comes back here while they run returns
    // at once.
    s_Registered = true;
    RegisterRewardPromptClasses();
    RegisterCostDialogClasses();
    RegisterWindow80Classes();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PromptMgr, System::Object>(game, "", "PromptMgr");
    // From here on, code in TextUtil can show tips without including the prompt manager, which
    // itself includes TextUtil.
    TextUtil::SetTipHandler(&ShowPromptTip);
    // Both members are filled before SetDialogHost gets the struct, so the update manager receives
    // a complete pair of handlers.
    ResUpdateMgr::DialogHost host;
    host.showTwoButtonDialog = &ShowPromptTwoButtonDialog;
    host.hideDialogExtra = &HidePromptDialogExtra;
    ResUpdateMgr::SetDialogHost(host);
}
