// PromptMgr: the game's one entry point for short messages and confirmation dialogs, a plain
// singleton with no state of its own. ShowMessage hands the text to the tip window (window 5);
// the dialogs fill the dialog window (window 1): button 0 takes its action with an empty label,
// buttons 1 and 2 take theirs with their labels, then the window lays out three or two buttons
// (the two-button dialog leaves button 1 as it was, hidden) and shows with the title, the text
// and the alignment, without countdown. Each operation finds its window through the UI manager
// and does nothing at all when the window is not registered as its class or is destroyed;
// callers never learn whether anything was shown. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

class DialogCallback;
class QuantityCallback;
struct CostLine;

class PromptMgr final : public Singleton<PromptMgr>
{
public:
    PromptMgr() {}

    void ShowMessage(int32_t style, System::String* text);
    void ShowThreeButtonDialog(System::String* title, System::String* text, DialogCallback* callback0, int32_t value0,
                               DialogCallback* callback1, int32_t value1, System::String* label1,
                               DialogCallback* callback2, int32_t value2, System::String* label2, int32_t alignment);
    void ShowTwoButtonDialog(System::String* title, System::String* text, DialogCallback* callback0, int32_t value0,
                             DialogCallback* callback2, int32_t value2, System::String* label2, int32_t alignment);
    // The cost confirmation and the quantity dialogs (window 1 with the cost lines of CostDialog).
    void ShowCostDialog(System::String* title, System::String* text, CostLine first, CostLine second,
                        DialogCallback* confirm, System::String* confirmLabel);
    void ShowQuantityDialog(System::String* title, System::String* text, int32_t minimum, int32_t maximum,
                            int32_t start, CostLine first, CostLine second, QuantityCallback* change,
                            System::String* confirmLabel, DialogCallback* confirm);
    // The amount texts of the open cost or quantity dialog.
    void SetCostTexts(System::String* firstAmount, System::String* secondAmount);
};

// Registers the classes of the game's script side (and the windows they drive) in the game's
// assembly, installs PromptMgr::ShowMessage as the tip handler of TextUtil and the dialogs as
// the dialog host of the connection-lost dialog; later calls do nothing.
void RegisterPromptClasses();
