/*
 * Decides which notice marks are lit and announces each decision on a change channel instead of
 * touching the window. Answers come from six stored flags, from installed source functions and
 * from the lineup and feature menu managers. A listener reports back through the change's taken
 * field, which is also how the presence of a main screen is found out.
 */
#include "game/features/mainscreen/HudBadgeState.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/ClassBuilder.h"

// The result of the last ComputeSummary. SetFlag does not update it, so it can lag behind the
// flags until the next Refresh.
bool HudBadgeState::summaryOn = false;

namespace
{
HudBadgeSources g_BadgeSources;

bool Ask(bool (*test)())
{
    return test != nullptr && test();
}

bool Tell(HudMarkChange change)
{
    // The change lives on this stack frame and taken is read as soon as Fire returns, so a
    // listener has to answer during the call and must not keep the pointer.
    HudBadgeState::Changes().Fire(&change);
    return change.taken;
}

// Mark N: any of the feature menu's category badges (none before the menu is used).
bool AnyFeatureMenuBadge()
{
    if (!FeatureMenuMgr::HasInstance())
        return false;
    System::ArrayOf<bool>* badges = FeatureMenuMgr::get_Instance()->GetCategoryBadges();
    for (int32_t i = 0; badges != nullptr && i < badges->GetLength(); ++i)
        if (badges->At(i))
            return true;
    return false;
}
} // namespace

HubChannel<HudMarkChange*>& HudBadgeState::Changes()
{
    // Made on first use, so a listener can subscribe without depending on the order in which files
    // initialise their statics.
    static HubChannel<HudMarkChange*> s_Changes;
    return s_Changes;
}

void HudBadgeState::HandFunctionMenuMark(NuvraEngine::GameObject* mark)
{
    if (g_BadgeSources.handFunctionMenuMark != nullptr)
        g_BadgeSources.handFunctionMenuMark(mark);
}

bool HudBadgeState::AskButton33Notice()
{
    return Ask(g_BadgeSources.window18Flag);
}

bool HudBadgeState::HasMainWindow()
{
    return Tell(HudMarkChange{HudMarkStep::Present});
}

void HudBadgeState::SwitchMark(char letter, bool on)
{
    Tell(HudMarkChange{HudMarkStep::Switch, letter, on});
}

void HudBadgeState::SetSources(const HudBadgeSources& sources)
{
    g_BadgeSources = sources;
}

void HudBadgeState::ResetSources()
{
    // Clears the sources and the summary only; the six flags belong to the instance and stay.
    g_BadgeSources = HudBadgeSources{};
    summaryOn = false;
}

uint8_t HudBadgeState::GetFlag(int32_t index) const
{
    return index >= 0 && index < kFlagCount ? flags[index] : 0;
}

void HudBadgeState::SetFlag(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kFlagCount)
        flags[index] = value;
}

bool HudBadgeState::ComputeSummary()
{
    // With only flags 1 and 4 set the result is false; adding flag 3 makes it true.
    summaryOn = flags[0] != 0 || flags[2] != 0 || flags[3] != 0 || flags[5] != 0;
    return summaryOn;
}

void HudBadgeState::Refresh()
{
    ComputeSummary();
    SwitchMark('C', summaryOn);
}

void HudBadgeState::RefreshAllMarks()
{
    // Leaves before any source is asked, so without a listening window the lineup's flag is not
    // rewritten either.
    if (!HasMainWindow())
        return;
    SwitchMark('A', Ask(g_BadgeSources.tableEntryNotice));
    if (g_BadgeSources.handFunctionMenuMark != nullptr)
        Tell(HudMarkChange{HudMarkStep::FunctionMenuMark});
    SwitchMark('J', Ask(g_BadgeSources.entryListNotice));
    LineupMgr* lineup = LineupMgr::get_Instance();
    // Stored in the lineup manager first, then read back for mark M, so the mark and the manager's
    // flag agree.
    lineup->SetHudFlag(Ask(g_BadgeSources.entryListLineupNotice));
    SwitchMark('M', lineup->GetHudFlag());
    SwitchMark('N', AnyFeatureMenuBadge());
    SwitchMark('O', Ask(g_BadgeSources.fifthNotice));
    SwitchMark('P', Ask(g_BadgeSources.repeatRunUnclaimed));
    SwitchMark('Q', flags[5] != 0);
}

void HudBadgeState::RefreshMarkN()
{
    if (HasMainWindow())
        SwitchMark('N', AnyFeatureMenuBadge());
}

void HudBadgeState::SetFlag5(uint8_t value)
{
    // Written before both refreshes because each reads it: the first for mark Q, the second for
    // the summary mark C, which the first does not switch.
    flags[5] = value;
    RefreshAllMarks();
    Refresh();
}

void HudBadgeState::RefreshButton33Mark()
{
    Tell(HudMarkChange{HudMarkStep::Button33});
}

void HudBadgeState::RegisterClass(Runtime::ClassBuilder<HudBadgeState>& builder)
{
}
