#include "game/features/mainscreen/HudBadgeState.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"

bool HudBadgeState::summaryOn = false;

namespace
{
HudBadgeSources g_BadgeSources;

bool Ask(bool (*test)())
{
    return test != nullptr && test();
}

void Switch(NuvraEngine::GameObject* mark, bool on)
{
    if (NuvraEngine::Object::op_Implicit(mark))
        mark->SetActive(on);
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

void HudBadgeState::SetSources(const HudBadgeSources& sources)
{
    g_BadgeSources = sources;
}

void HudBadgeState::ResetSources()
{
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

IHudMarks* HudBadgeState::GetMainWindow()
{
    if (!NuvraEngine::Object::op_Implicit(mainWindow))
    {
        WindowBase* window = UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(kMainWindowId) : nullptr;
        mainWindow = dynamic_cast<IHudMarks*>(window) != nullptr ? window : nullptr;
    }
    return NuvraEngine::Object::op_Implicit(mainWindow) ? dynamic_cast<IHudMarks*>(mainWindow) : nullptr;
}

bool HudBadgeState::ComputeSummary()
{
    summaryOn = flags[0] != 0 || flags[2] != 0 || flags[3] != 0 || flags[5] != 0;
    return summaryOn;
}

void HudBadgeState::Refresh()
{
    ComputeSummary();
    if (IHudMarks* window = GetMainWindow())
        Switch(window->GetHudMark('C'), summaryOn);
}

void HudBadgeState::RefreshAllMarks()
{
    IHudMarks* window = GetMainWindow();
    if (window == nullptr)
        return;
    Switch(window->GetHudMark('A'), Ask(g_BadgeSources.tableEntryNotice));
    if (g_BadgeSources.handFunctionMenuMark != nullptr)
        g_BadgeSources.handFunctionMenuMark(window->GetHudMark('K'));
    Switch(window->GetHudMark('J'), Ask(g_BadgeSources.entryListNotice));
    LineupMgr* lineup = LineupMgr::get_Instance();
    lineup->SetHudFlag(Ask(g_BadgeSources.entryListLineupNotice));
    Switch(window->GetHudMark('M'), lineup->GetHudFlag());
    Switch(window->GetHudMark('N'), AnyFeatureMenuBadge());
    Switch(window->GetHudMark('O'), Ask(g_BadgeSources.fifthNotice));
    Switch(window->GetHudMark('P'), Ask(g_BadgeSources.repeatRunUnclaimed));
    Switch(window->GetHudMark('Q'), flags[5] != 0);
}

void HudBadgeState::RefreshMarkN()
{
    if (IHudMarks* window = GetMainWindow())
        Switch(window->GetHudMark('N'), AnyFeatureMenuBadge());
}

void HudBadgeState::SetFlag5(uint8_t value)
{
    flags[5] = value;
    RefreshAllMarks();
    Refresh();
}

void HudBadgeState::RefreshButton33Mark()
{
    IHudMarks* window = GetMainWindow();
    if (window == nullptr)
        return;
    Switch(window->GetButton33Mark(), window->IsButton33Enabled() && Ask(g_BadgeSources.window18Flag));
}

void HudBadgeState::RegisterClass(Runtime::ClassBuilder<HudBadgeState>& builder)
{
    builder.Field("mainWindow", &HudBadgeState::mainWindow);
}
