// The layouts of the step chain's two windows for the window bench and the demo's window bundle,
// each part under the name its window looks for:
// - window 78 ("UI078StepChain", Window78): the tier line (tier, remaining points, the next tier
//   in its group), the progress text over its bar, the balance, the entry list (two step cells a
//   line, StepListLine), three sections behind them and the buttons to windows 83 and 77 and back;
// - window 77 ("UI077ChainTarget", Window77): the target's two pictures, its portrait in its
//   frame, its name, title, five grade stars and the start marker, and four entry views, each
//   its label, three reward places (frame, icon and count under a button), three flag icons and
//   its action button; the buttons to window 78, to the target and back.
// StepChainTextRows: the captions and the texts the windows look up, in our own words.
// Main thread; the windows' classes must be registered (RegisterStepChainWindowClasses).
#pragma once

#include "tools/tables/StepTableFile.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct StepChainLayout
{
    static constexpr int32_t kEntryViews = 4;
    static constexpr int32_t kRewardPlaces = 3;
    static constexpr int32_t kFlagIcons = 3;
    static constexpr int32_t kStars = 5;
    // The captions' and labels' text rows.
    static constexpr uint32_t kTitleText = 974401;
    static constexpr uint32_t kTargetsCaption = 974402;
    static constexpr uint32_t kTierProgressCaption = 974403;
    static constexpr uint32_t kBackCaption = 974404;
    static constexpr uint32_t kActionCaption = 974405;
    static constexpr uint32_t kDetailsCaption = 974406;
    static constexpr uint32_t kChainCaption = 974407;
    static constexpr uint32_t kBalanceText = 974408;
    static constexpr uint32_t kNextTierText = 974409;
    static constexpr uint32_t kTargetTitleText = 974410;
    // Window 78's list: a line of two step cells (StepListLine), each its plate, the step's title
    // over its description and the state mark at its top right.
    static constexpr float kStepLineHeight = 96.0f;
    static constexpr float kStepCellWidth = 212.0f;
    // The demo's step chain (StoreStepChainDemo): its feature setting (record 17: the progress
    // entry the loopback world answers and the chain), the current step the player's counter
    // holds, and the chain's steps of the table bundle's step table (StepTableDemo: this edition,
    // marked 1; order keys 1 to kDemoSteps, plain steps without a condition but the second,
    // which waits for flag kDemoStepFlag), their titles and texts.
    static constexpr uint16_t kDemoChain = 9782;
    static constexpr uint16_t kDemoCurrentStep = 2;
    static constexpr int32_t kDemoSteps = StepTableDemo::kSteps;
    static constexpr uint16_t kDemoStepFlag = StepTableDemo::kStepFlag;
    static constexpr uint32_t kDemoStepTitleBase = StepTableDemo::kTitleBase;
    static constexpr uint32_t kDemoStepTextBase = StepTableDemo::kTextBase;
};

WindowLayout Window78Layout();
WindowLayout Window77Layout();
std::vector<std::pair<uint32_t, std::u16string>> StepChainTextRows();
// Stores the demo's step chain beside its steps (the step table, which the game's start-up reads
// from the table bundle): feature setting 17 (the feature settings replaced), the chain record
// (a tier row of a step number a step), the progress entry's definition
// (server-timed, beside the activity tables' own) and, for the demo player, the chain's flag
// (StepChainMgr::kChainFlag) and the chain's counter at step kDemoCurrentStep.
void StoreStepChainDemo();
