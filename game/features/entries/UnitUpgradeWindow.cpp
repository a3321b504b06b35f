/*
 * Sets window 22's mode from its first show argument and registers that field with the runtime.
 */
#include "game/features/entries/UnitUpgradeWindow.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

void UnitUpgradeWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Shown without an argument, the window stays in the mode it last had.
    if (args == nullptr || args->GetLength() < 1)
        return;
    const int32_t value = args->At(0);
    if (value >= static_cast<int32_t>(UnitUpgradeMode::Level) && value <= static_cast<int32_t>(UnitUpgradeMode::Star))
        mode = static_cast<UnitUpgradeMode>(value);
}

void UnitUpgradeWindow::RegisterClass(Runtime::ClassBuilder<UnitUpgradeWindow>& builder)
{
    builder.Field("mode", &UnitUpgradeWindow::mode);
}
