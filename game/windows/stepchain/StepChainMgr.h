// StepChainMgr: the chain of numbered steps windows 77 and 78 present, a plain singleton. Built
// so far: the window-78 flag and the opening of the two windows (a flag other than 0 shows the
// window without touching the navigation stack, 0 opens it on the stack), and the client's
// edition. The steps, their texts and the progress are still to come. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class StepChainMgr final : public Singleton<StepChainMgr>
{
public:
    static constexpr int32_t kWindow77 = 77;
    static constexpr int32_t kWindow78 = 78;
    static constexpr int32_t kEdition = 4;

    StepChainMgr() {}

    // Stores the flag, then shows (flag set) or opens (flag 0) window 78.
    void SetWindow78Shown(int32_t flag);
    int32_t GetWindow78Flag() const { return window78Flag; }
    // The same for window 77, storing nothing.
    static void OpenWindow77(int32_t flag);
    static int32_t GetEdition() { return kEdition; }

    static void RegisterClass(Runtime::ClassBuilder<StepChainMgr>& builder);

private:
    int32_t window78Flag = 0;
};

// Registers the step chain's classes in the game's assembly; later calls do nothing.
void RegisterStepChainClasses();
