/*
 * Opens cost and quantity dialogs by first filling the CostDialog singleton and then sending
 * window 1 a message-panel change. The singleton keeps the cost lines, range and change callback
 * for as long as the dialog is up, and the next Open overwrites them. While a quantity dialog is
 * open, SetQuantity clamps the new value, sends it on to the confirm button and then tells the
 * caller. That caller can answer with SetCostTexts, which replaces the two amounts.
 */
#include "game/features/prompts/CostDialog.h"

#include "game/framework/TextUtil.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/PromptChanges.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// A null middle label keeps the dialog at two buttons (the middle one hidden).
void ShowDialog(System::String* title, System::String* text, DialogCallback* confirm, int32_t value,
                System::String* label, DialogCallback* middle = nullptr, int32_t middleValue = 0,
                System::String* middleLabel = nullptr)
{
    DialogChange change;
    change.panel = DialogPanelKind::Message;
    // Marked as set although it has no action, because an unset button would keep the callback of
    // the dialog shown before.
    change.buttons[0] = DialogButtonChange{true, nullptr, nullptr, 0, TextUtil::GetEmptyText()};
    if (middleLabel != nullptr)
        change.buttons[1] = DialogButtonChange{true, middle, nullptr, middleValue, middleLabel};
    change.buttons[2] = DialogButtonChange{true, confirm, nullptr, value, label};
    change.setLayout = true;
    change.twoButtons = middleLabel == nullptr;
    change.title = title;
    change.text = text;
    change.note = TextUtil::GetEmptyText();
    SendDialogChange(change);
}
} // namespace

void CostDialog::Open(bool isQuantity, CostLine firstLine, CostLine secondLine, int32_t low, int32_t high,
                      int32_t start, QuantityCallback* onChange)
{
    quantityDialog = isQuantity;
    first = firstLine;
    second = secondLine;
    minimum = low;
    // A reversed range collapses to its lower end: low 5 and high 3 give 5 to 5.
    maximum = high < low ? low : high;
    // With a range of 1 to 10, a start of 0 becomes 1 and a start of 12 becomes 10. The change
    // callback does not run for this first value.
    quantity = start < minimum ? minimum : start > maximum ? maximum : start;
    change = onChange;
}

// Labels and icons stay as Open set them, and CostLine::IsShown looks only at those, so a new
// amount neither shows nor hides a line.
void CostDialog::SetAmounts(System::String* firstAmount, System::String* secondAmount)
{
    first.amount = firstAmount;
    second.amount = secondAmount;
}

void CostDialog::SetQuantity(int32_t value)
{
    if (!quantityDialog)
        return;
    // Stored before the send and the callback, so code reached from either reads the new quantity
    // through GetQuantity.
    quantity = value < minimum ? minimum : value > maximum ? maximum : value;
    DialogChange confirmValue;
    confirmValue.step = DialogStep::ConfirmValue;
    confirmValue.value = quantity;
    SendDialogChange(confirmValue);
    if (change != nullptr)
        change->Invoke(quantity);
}

void CostDialog::RegisterClass(Runtime::ClassBuilder<CostDialog>& builder)
{
    builder.Field("quantityDialog", &CostDialog::quantityDialog);
    builder.Field("minimum", &CostDialog::minimum);
    builder.Field("maximum", &CostDialog::maximum);
    builder.Field("quantity", &CostDialog::quantity);
    builder.Field("change", &CostDialog::change);
}

void PromptMgr::ShowCostDialog(System::String* title, System::String* text, CostLine first, CostLine second,
                               DialogCallback* confirm, System::String* confirmLabel)
{
    // The false flag turns SetQuantity into a no-op, and the null callback drops the one left by
    // an earlier quantity dialog.
    CostDialog::get_Instance()->Open(false, first, second, 0, 0, 0, nullptr);
    ShowDialog(title, text, confirm, 0, confirmLabel);
}

void PromptMgr::ShowCostDialog(System::String* title, System::String* text, CostLine first, CostLine second,
                               DialogCallback* middle, int32_t middleValue, System::String* middleLabel,
                               DialogCallback* confirm, System::String* confirmLabel)
{
    CostDialog::get_Instance()->Open(false, first, second, 0, 0, 0, nullptr);
    // ShowDialog takes a null label to mean two buttons, so a missing label becomes the empty text
    // to keep the middle button.
    ShowDialog(title, text, confirm, 0, confirmLabel, middle, middleValue,
               middleLabel != nullptr ? middleLabel : TextUtil::GetEmptyText());
}

void PromptMgr::ShowQuantityDialog(System::String* title, System::String* text, int32_t minimum, int32_t maximum,
                                   int32_t start, CostLine first, CostLine second, QuantityCallback* change,
                                   System::String* confirmLabel, DialogCallback* confirm)
{
    CostDialog* dialog = CostDialog::get_Instance();
    dialog->Open(true, first, second, minimum, maximum, start, change);
    // The confirm value is read back after Open, not taken from start: a start of 0 in a range of
    // 1 to 10 must confirm 1.
    ShowDialog(title, text, confirm, dialog->GetQuantity(), confirmLabel);
}

void PromptMgr::SetCostTexts(System::String* firstAmount, System::String* secondAmount)
{
    CostDialog::get_Instance()->SetAmounts(firstAmount, secondAmount);
}

void RegisterCostDialogClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<QuantityCallback, System::MulticastDelegate>(game, "", "QuantityCallback");
    Runtime::RegisterClass<CostDialog, System::Object>(game, "", "CostDialog");
}
