// CostDialog: what the open cost or quantity dialog shows besides window 1's title, text and
// buttons, a plain singleton: up to two cost lines (label, icon id, amount text; a line without
// label and icon is hidden) and, for the quantity dialog, the quantity range, the chosen quantity
// and the change callback. PromptMgr::ShowCostDialog and PromptMgr::ShowQuantityDialog fill it
// and window 1 (the confirm button is button 2; for the quantity dialog its value is the chosen
// quantity, so pressing it hands the quantity to the confirm callback); SetQuantity is what the
// dialog's quantity control calls. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
class String;
}

// (int quantity): a new quantity chosen in the quantity dialog.
class QuantityCallback final : public System::MulticastDelegate
{
};

struct CostLine
{
    System::String* label;
    int32_t icon;
    System::String* amount;

    bool IsShown() const { return label != nullptr || icon != 0; }
};

class CostDialog final : public Singleton<CostDialog>
{
public:
    CostDialog() {}

    void Open(bool quantity, CostLine first, CostLine second, int32_t minimum, int32_t maximum, int32_t start,
              QuantityCallback* change);
    bool IsQuantityDialog() const { return quantityDialog; }
    const CostLine& GetLine(int32_t index) const { return index == 0 ? first : second; }
    void SetAmounts(System::String* firstAmount, System::String* secondAmount);
    int32_t GetMinimum() const { return minimum; }
    int32_t GetMaximum() const { return maximum; }
    int32_t GetQuantity() const { return quantity; }
    // Kept within the range; the confirm button's value follows; the change callback runs with
    // the quantity kept (also when it did not change).
    void SetQuantity(int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<CostDialog>& builder);

private:
    bool quantityDialog = false;
    CostLine first{};
    CostLine second{};
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t quantity = 0;
    QuantityCallback* change = nullptr;
};

void RegisterCostDialogClasses();
