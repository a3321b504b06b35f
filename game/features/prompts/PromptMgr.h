// PromptMgr: the game's one entry point for short messages and dialogs, a plain singleton with
// no state of its own. The tips go to the tip window (window 5); the dialogs fill a panel of the
// dialog window (window 1): button 0 takes its action with an empty label, buttons 1 and 2 take
// theirs with their labels, the layout picks three or two buttons (two: the middle one hidden)
// and the panel's show operation runs. The two- and three-button dialogs are message panels
// without countdown (the two-button one leaves button 1 as it was, hidden). Each operation sends
// its change event (PromptChanges.h), which only a live window the kept UI manager holds under its
// id takes (none when the id is not registered, holds a window of another class or a destroyed
// one, or while no UI manager is kept, so a process without a scene drops the message); the
// layouts answer whether the dialog window took theirs. Main thread.
#pragma once

// The cost lines and the quantity callback its cost and quantity dialogs take.
#include "game/features/prompts/CostDialog.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class Sprite;
}

class DialogCallback;
class DialogInputCallback;

class PromptMgr final : public Singleton<PromptMgr>
{
public:
    // The dialog window's (window 1) default button labels.
    static constexpr uint32_t kDefaultDialogLabel1 = 210388;
    static constexpr uint32_t kDefaultDialogLabel2 = 210115;
    PromptMgr() {}

    void OnInit() {}
    // Whether tips may be shown now: a setting of the game, on unless a feature turns it off
    // (the scene units' notices ask it before their tip).
    static bool IsPromptAllowed() { return s_PromptAllowed; }
    static void SetPromptAllowed(bool allowed) { s_PromptAllowed = allowed; }

    void ShowMessage(int32_t style, System::String* text);
    void ShowTipWithValue(int32_t style, System::String* text, int32_t value);
    void ShowTipWithCount(int32_t style, System::String* text, bool count);
    // Requests the dialog's close (next frame); hides window 1 at once when it is visible.
    void CloseDialog();
    void HideDialogIfShown();
    // The open dialog's extra element (its close control) hidden; nothing without the dialog.
    void HideDialogExtra();
    // A message without buttons of its own and without countdown.
    void ShowSimpleDialog(System::String* title, System::String* text);
    void ShowThreeButtonDialog(System::String* title, System::String* text, DialogCallback* callback0, int32_t value0,
                               DialogCallback* callback1, int32_t value1, System::String* label1,
                               DialogCallback* callback2, int32_t value2, System::String* label2, int32_t alignment);
    void ShowTwoButtonDialog(System::String* title, System::String* text, DialogCallback* callback0, int32_t value0,
                             DialogCallback* callback2, int32_t value2, System::String* label2, int32_t alignment);

    // The message panel with three buttons and a countdown: the timeout button is the low half of
    // packed, the body's alignment the high half; minutes = extra.
    bool ShowTimedDialog(System::String* title, System::String* text, int32_t extra, DialogCallback* callbackA,
                         int32_t numberA, DialogCallback* callbackB, int32_t numberB, System::String* labelB,
                         DialogCallback* callbackC, int32_t numberC, System::String* labelC, System::String* note,
                         int32_t packed);
    // The message panel with two buttons, timeout button 2, a countdown of firstExtra minutes and
    // secondExtra seconds.
    bool ShowConfirmDialog(System::String* title, System::String* text, int32_t firstExtra, int32_t secondExtra,
                           DialogCallback* callbackA, int32_t numberA, DialogCallback* callbackC, int32_t numberC,
                           System::String* labelC, System::String* note, int32_t style);
    // The slider panel: text is the value format, the numbers minimum, maximum and value.
    bool ShowNumberDialog(System::String* title, System::String* text, int32_t min, int32_t max, int32_t value,
                          DialogCallback* callbackA, DialogCallback* callbackB, System::String* labelB);
    // The item notice panel with one or two items; a null middle callback hides the middle button.
    bool ShowRichDialog(System::String* title, System::String* text, System::String* name1, NuvraEngine::Sprite* icon1,
                        System::String* sub1, System::String* name2, NuvraEngine::Sprite* icon2, System::String* sub2,
                        DialogCallback* callbackA, int32_t numberA, DialogCallback* callbackB, int32_t numberB,
                        System::String* labelB, DialogCallback* callbackC, int32_t numberC, System::String* labelC);
    // The exchange panel: text is the value format; callback C is the value-changed callback.
    bool ShowListDialog(System::String* title, System::String* text, int32_t min, int32_t max, int32_t value,
                        System::String* name1, System::String* name2, NuvraEngine::Sprite* image1,
                        NuvraEngine::Sprite* image2, System::String* sub1, System::String* sub2,
                        DialogCallback* callbackA, DialogCallback* callbackB, System::String* labelB,
                        DialogCallback* callbackC);
    // The toggle confirm panel with the item's name and sub text; a null middle callback hides
    // the middle button.
    bool ShowItemDialog(System::String* title, System::String* text, System::String* itemName, System::String* itemSub,
                        DialogCallback* callbackA, int32_t numberA, DialogCallback* callbackB, int32_t numberB,
                        System::String* labelB, DialogCallback* callbackC, int32_t numberC, System::String* labelC);
    // The input panel: initial text, character limit, the hint (text) and the note.
    bool ShowCustomDialog(System::String* title, System::String* text, System::String* note,
                          System::String* initialText, int32_t characterLimit, DialogInputCallback* callbackA,
                          int32_t numberA, DialogInputCallback* callbackB, int32_t numberB, System::String* labelB);
    // The cost confirmation and the quantity dialogs (window 1 with the cost lines of CostDialog).
    void ShowCostDialog(System::String* title, System::String* text, CostLine first, CostLine second,
                        DialogCallback* confirm, System::String* confirmLabel);
    // The cost dialog with its middle button shown (an empty label shows the default middle
    // label; a null callback makes the press only close the dialog).
    void ShowCostDialog(System::String* title, System::String* text, CostLine first, CostLine second,
                        DialogCallback* middle, int32_t middleValue, System::String* middleLabel,
                        DialogCallback* confirm, System::String* confirmLabel);
    void ShowQuantityDialog(System::String* title, System::String* text, int32_t minimum, int32_t maximum,
                            int32_t start, CostLine first, CostLine second, QuantityCallback* change,
                            System::String* confirmLabel, DialogCallback* confirm);
    // The amount texts of the open cost or quantity dialog.
    void SetCostTexts(System::String* firstAmount, System::String* secondAmount);

private:
    static inline bool s_PromptAllowed = true;
};

// The texts of the text-input dialog: its title, the hint (what a confirm with an empty input
// passes on) and the note below the input.
struct InputDialogTexts
{
    System::String* title = nullptr;
    System::String* hint = nullptr;
    System::String* note = nullptr;
};

// The text-input dialog (window 1's input panel) with the texts, the character limit and the
// input's initial text: button 0 cancels through `cancel` (value -1), button 1 confirms through
// `confirm` with (kind, the entered text, or the hint when the input is empty); a null callback
// makes its button only close the dialog. False, and nothing shown, without a dialog window or
// with an empty title.
bool ShowInputDialog(const InputDialogTexts& texts, int32_t limit, DialogInputCallback* cancel,
                     DialogInputCallback* confirm, int32_t kind, System::String* text);

// Registers the prompts' classes of the game's script side in the game's assembly (the windows
// they drive: RegisterPromptViewClasses), installs PromptMgr::ShowMessage as the tip handler of
// TextUtil and the dialogs as the dialog host of the connection-lost dialog; later calls do
// nothing.
void RegisterPromptClasses();

// The payment channels' dialog (the prompt manager's) and the Alipay channel's charge records
// (the data tables' recharge products); the prompts' entry installs them.
void InstallPaymentHooks();
