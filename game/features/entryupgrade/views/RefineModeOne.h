// RefineModeOne: window 32's buttons in mode 1. A start first checks, in this order, the level
// cap (tip 21163), the base cost (the shortage of kind 3), the option cost when the option is on
// (the shortage of kind 42) and the tab's material (without it the priced upgrade is offered in
// its dialog); a single upgrade sends the request and holds the repeat and single buttons; a
// repeat starts a run (at once with the option on, else after the confirmation 20134 / 20854),
// and pressed during a run stops it. Main thread.
#pragma once

#include "game/features/entryupgrade/views/RefineModeHandler.h"

#include <cstdint>

class ItemRefineWindow;

class RefineModeOne final : public RefineModeHandler
{
public:
    static constexpr uint32_t kAtCapText = 21163;
    static constexpr uint32_t kRepeatConfirmText = 20854;
    static constexpr int32_t kBaseShortageKind = 3;
    static constexpr int32_t kOptionShortageKind = 42;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;

    explicit RefineModeOne(ItemRefineWindow* window) : window(window) {}

    void CloseToMain() override;
    void Back() override;
    void RefineOnce() override;
    void RefineRepeat() override;
    void Prepare() override;

    // The checks above; true when the request may go out.
    bool CanStart();
    // The repeat's confirmation: the run starts and the first request goes out.
    void OnRepeatConfirmed(System::Object* dialog, int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<RefineModeOne>& builder);

private:
    ItemRefineWindow* window = nullptr;
};
