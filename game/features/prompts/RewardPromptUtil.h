// RewardPromptUtil: how rewards and shortages are told to the player. A reward entry is a
// resource kind and a value: for kind 15 the value is a unit (a character row) and the entry
// counts 1, for every other kind the value is an amount; kinds 0, 29, 30 and 50 never make a line.
// A line is text 21249 with the coloured name and the count. ShowRewardMessage shows text 20109
// followed by one line each (a line break apart) as a tip (style 7); ShowRewardNotices queues
// text 20109 and each line as floating notices of window 9, opens window 9 and, with the flag,
// sets the feature state 16 (value 1). ShowNotEnoughResource shows the shortage dialog of the
// kind (two buttons, style 4; in the form with an action the right button is labelled 20004 and
// runs it), or for a kind outside the table the tip of text 20878 with the kind's item name
// (empty for a kind without an item row). SendOption78Value0..2 send request (1, 78) with that
// signed byte. A null list raises NullReferenceException. Static; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct RewardPromptEntry
{
    uint16_t kind;
    int32_t value;

    static void RegisterClass(Runtime::ClassBuilder<RewardPromptEntry>& builder);
};

class RewardPromptUtil
{
public:
    static constexpr uint32_t kHeaderText = 20109;
    static constexpr uint32_t kLineText = 21249;
    static constexpr uint32_t kConfirmLabel = 20004;
    static constexpr uint32_t kUnknownKindText = 20878;
    static constexpr int32_t kUnitKind = 15;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kRewardState = 16;

    // The line of one entry; null for the kinds that make none.
    static System::String* RewardLine(const RewardPromptEntry& entry);
    static System::String* RewardMessage(System::ArrayOf<RewardPromptEntry>* rewards);
    static void ShowRewardMessage(System::ArrayOf<RewardPromptEntry>* rewards);
    static void ShowRewardNotices(System::ArrayOf<RewardPromptEntry>* rewards, bool setState);
    static void ShowNotEnoughResource(int32_t kind, int32_t unused);
    // The confirm actions of kinds 1 (the counted-purchase offer asks for its action entries)
    // and 26 (window 18 with value 1), whose managers sit above the prompts: the game's feature
    // set-up installs them. Other kinds are ignored; null uninstalls (the button is then
    // labelled but does nothing).
    static void SetShortageFollowUp(int32_t kind, void (*followUp)());
    static void SendOption78Value2();
    static void SendOption78Value1();
    static void SendOption78Value0();
};

// Registers the reward entry type; later calls do nothing.
void RegisterRewardPromptClasses();
