#include "game/features/mainscreen/HudBadgeState.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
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

MainHudWindow* HudBadgeState::GetMainWindow()
{
    if (!NuvraEngine::Object::op_Implicit(mainWindow))
        mainWindow = MainHudWindow::Get();
    return mainWindow;
}

bool HudBadgeState::ComputeSummary()
{
    summaryOn = flags[0] != 0 || flags[2] != 0 || flags[3] != 0 || flags[5] != 0;
    return summaryOn;
}

void HudBadgeState::Refresh()
{
    ComputeSummary();
    if (MainHudWindow* window = GetMainWindow())
        Switch(window->GetMark('C'), summaryOn);
}

void HudBadgeState::RefreshAllMarks()
{
    MainHudWindow* window = GetMainWindow();
    if (window == nullptr)
        return;
    Switch(window->GetMark('A'), Ask(g_BadgeSources.tableEntryNotice));
    if (g_BadgeSources.handFunctionMenuMark != nullptr)
        g_BadgeSources.handFunctionMenuMark(window->GetMark('K'));
    Switch(window->GetMark('J'), Ask(g_BadgeSources.entryListNotice));
    LineupMgr* lineup = LineupMgr::get_Instance();
    lineup->SetHudFlag(Ask(g_BadgeSources.entryListLineupNotice));
    Switch(window->GetMark('M'), lineup->GetHudFlag());
    Switch(window->GetMark('N'), Ask(g_BadgeSources.fourthNotice));
    Switch(window->GetMark('O'), Ask(g_BadgeSources.fifthNotice));
    Switch(window->GetMark('P'), Ask(g_BadgeSources.repeatRunUnclaimed));
    Switch(window->GetMark('Q'), flags[5] != 0);
}

void HudBadgeState::RefreshMarkN()
{
    if (MainHudWindow* window = GetMainWindow())
        Switch(window->GetMark('N'), Ask(g_BadgeSources.fourthNotice));
}

void HudBadgeState::SetFlag5(uint8_t value)
{
    flags[5] = value;
    RefreshAllMarks();
    Refresh();
}

void HudBadgeState::RefreshButton33Mark()
{
    MainHudWindow* window = GetMainWindow();
    if (window == nullptr)
        return;
    Switch(window->button33Mark,
           window->IsButtonEnabled(MainHudWindow::kButton33) && Ask(g_BadgeSources.window18Flag));
}

void HudBadgeState::RegisterClass(Runtime::ClassBuilder<HudBadgeState>& builder)
{
    builder.Field("mainWindow", &HudBadgeState::mainWindow);
}
