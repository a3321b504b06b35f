// ActivityMgr's map-type helpers: what the heads-up windows show and open on the special maps of
// the timed activities (map types 7, 12, 20, 21, 22 and 23, the territory map).
#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/trackers/TrackerMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
constexpr int32_t kMapHelpWindow = 58;
constexpr int32_t kFeaturedRoleCount = 6;
// The player's counters A to D and the mode byte, as the installed source numbers them.
enum PlayerCounter
{
    kCounterA = 0,
    kCounterB = 1,
    kCounterC = 2,
    kCounterD = 3,
    kModeByte = 4,
};
// The territory values: featured roles 0-5, then the claimed detail id.
constexpr int32_t kClaimedDetailIndex = 6;

// The arguments are counters C, B and D in that order, narrowed to 16, 32 and 8 bits; a C of 65537
// would show as 1. With DefaultCounter all three are 0.
System::String* CountersText(uint32_t textId, uint32_t (*counter)(int32_t))
{
    auto* args = System::ArrayOf<System::Object*>::New(3);
    args->At(0) = Runtime::Box(static_cast<uint16_t>(counter(kCounterC)));
    args->At(1) = Runtime::Box(counter(kCounterB));
    args->At(2) = Runtime::Box(static_cast<uint8_t>(counter(kCounterD)));
    return TextUtil::GetFormattedText(textId, args);
}

// Without an installed source counter A is the player's counter 84 (the value of 4/100); the
// others read 0.
constexpr int32_t kCounterANumber = 84;
uint32_t DefaultCounter(int32_t counter)
{
    return counter == kCounterA ? static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetCounter(kCounterANumber)) : 0;
}
} // namespace

// Gives 0 without a scene manager. None of the switches in this group has a case for 0, so they
// fall to their empty default.
uint32_t ActivityMgr::CurrentMapType()
{
    return SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetMapType() : 0;
}

bool ActivityMgr::IsRankedMap()
{
    const uint32_t type = CurrentMapType();
    return type == 12 || type == 23;
}

// Covers the same two map types for which GetSceneTimeLeft chooses an activity id.
bool ActivityMgr::IsTimedMap()
{
    return IsRankedMap();
}

// Type 20 is not among these, although it has its own help arguments and leave value.
bool ActivityMgr::IsEventMap()
{
    const uint32_t type = CurrentMapType();
    return type == 7 || type == 12 || type == 21 || type == 22 || type == 23;
}

bool ActivityMgr::IsTerritoryMap()
{
    return CurrentMapType() == 23;
}

System::String* ActivityMgr::GetMapStatusText()
{
    uint32_t (*counter)(int32_t) = s_PlayerCounter != nullptr ? s_PlayerCounter : &DefaultCounter;
    switch (CurrentMapType())
    {
    case 7:
    case 21:
    case 22:
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        // The cast shows the counter as signed, so 4294967295 reads as -1.
        args->At(0) = System::String::NewUtf8(std::to_string(static_cast<int32_t>(counter(kCounterA))).c_str());
        return TextUtil::GetFormattedText(220169, args);
    }
    case 12: return CountersText(210492, counter);
    case 23: return CountersText(100517, counter);
    default: return TextUtil::GetEmptyText();
    }
}

System::String* ActivityMgr::GetTerritoryTitle()
{
    // Other maps get the empty text and not null, unlike the icon below, where a caller must
    // expect null.
    return CurrentMapType() == 23 ? TextUtil::GetText(100533) : TextUtil::GetEmptyText();
}

NuvraEngine::Sprite* ActivityMgr::GetTerritoryIcon()
{
    return CurrentMapType() == 23 ? UIMgr::GetCachedAssetByIds(0, 231) : nullptr;
}

// Null means that the map has no help, which OpenMapHelp turns into false.
System::ArrayOf<int32_t>* ActivityMgr::MapHelpArguments()
{
    switch (CurrentMapType())
    {
    case 7: return WindowArgs({0, 220139});
    case 12: return WindowArgs({0, 210493});
    case 20: return WindowArgs({0, 161533});
    case 23:
    {
        // Always eight arguments, whatever the featured roles are.
        auto* args = System::ArrayOf<int32_t>::New(2 + kFeaturedRoleCount);
        args->At(0) = 2;
        args->At(1) = 100486;
        // Places 2 to 7 hold the featured roles 0 to 5, or zeros while no territory source is
        // installed.
        for (int32_t i = 0; i < kFeaturedRoleCount; ++i)
            args->At(2 + i) = s_TerritoryValue != nullptr ? static_cast<int32_t>(s_TerritoryValue(i)) : 0;
        return args;
    }
    default: return nullptr;
    }
}

bool ActivityMgr::OpenMapHelp()
{
    System::ArrayOf<int32_t>* args = MapHelpArguments();
    if (args == nullptr)
        return false;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kMapHelpWindow, args);
    // True says that this map has help, not that a window opened: it is also returned when there
    // is no UIMgr.
    return true;
}

// Null means that the map has no rewards to show, and OpenMapRewards then returns false.
System::ArrayOf<int32_t>* ActivityMgr::MapRewardValues()
{
    switch (CurrentMapType())
    {
    case 12: return WindowArgs({1, 18, 19});
    case 23:
        return WindowArgs(
            {1, s_TerritoryValue != nullptr ? static_cast<int32_t>(s_TerritoryValue(kClaimedDetailIndex)) : 0});
    case 7:
    case 21:
    case 22:
    {
        // Only the low byte counts, so 256 reads as mode 0. Mode 0, also used without an installed
        // source, lists both 15 and 16, modes 1 and 2 list one of them, and a higher mode gives
        // null.
        const uint32_t mode = s_PlayerCounter != nullptr ? s_PlayerCounter(kModeByte) & 0xFF : 0;
        if (mode == 0)
            return WindowArgs({1, 15, 16});
        if (mode == 1)
            return WindowArgs({1, 15});
        if (mode == 2)
            return WindowArgs({1, 16});
        return nullptr;
    }
    default: return nullptr;
    }
}

// The result doubles as the test for a leave prompt: 0 makes ConfirmLeaveMap return false without
// a dialog.
int32_t ActivityMgr::LeaveMapValue()
{
    switch (CurrentMapType())
    {
    case 7:
    case 12:
    case 21:
    case 22:
    case 23: return 10027;
    case 20: return 10037;
    default: return 0;
    }
}

bool ActivityMgr::OpenMapRewards()
{
    System::ArrayOf<int32_t>* values = MapRewardValues();
    if (values == nullptr)
        return false;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kMapRewardsWindow, values);
    // As with the help, true tells that the map has rewards even if no UIMgr was there to open the
    // window.
    return true;
}

bool ActivityMgr::ConfirmLeaveMap()
{
    const int32_t value = LeaveMapValue();
    if (value == 0)
        return false;
    // The callback is static and has no target, so the dialog holds no reference to the manager
    // through it.
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&ActivityMgr::OnLeaveMapConfirmed>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kLeaveMapTitle), TextUtil::GetText(kLeaveMapText),
                                                     nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(), confirm, value,
                                                     TextUtil::GetText(kLeaveMapTitle), kLeaveMapAlignment);
    // True means that the question was put, not that the player agreed.
    return true;
}

void ActivityMgr::OnLeaveMapConfirmed(System::Object*, int32_t value)
{
    if (s_LeaveMapAction != nullptr)
    {
        s_LeaveMapAction(value);
        return;
    }
    // The flag lives as long as the process, so repeated confirmations without an action log one
    // warning.
    static bool s_Logged = false;
    if (!s_Logged)
    {
        s_Logged = true;
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("the leave of the map was confirmed (value " + std::to_string(value) + ") but no leave action is installed")
                .c_str()));
    }
}

bool ActivityMgr::BeginTerritoryExtra()
{
    if (!IsTerritoryMap())
        return false;
    if (s_TerritoryExtra != nullptr)
        s_TerritoryExtra();
    // True tells that the player is on the territory map, whether or not an action was installed
    // to run.
    return true;
}

int32_t ActivityMgr::GetTerritoryTimer()
{
    if (!IsTerritoryMap())
        return 0;
    const double serverTime = PlayerVarMgr::get_Instance()->GetDoubleVar(kTerritoryTimerVar);
    // Zero stands for no timer and must be caught here, since 0.0 is itself a valid OLE Automation
    // date.
    if (serverTime == 0.0)
        return 0;
    System::DateTime end{};
    // The variable counts days as an OLE Automation date: 45000.5 is noon on 15 March 2023. A
    // number outside the calendar's range makes the conversion throw, and the catch turns that
    // into 0 so the caller sees no timer.
    try
    {
        end = GameUtil::FromOADate(serverTime);
    }
    catch (System::Exception*)
    {
        return 0;
    }
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    if (end < now)
        return 0;
    // The member is written on this path alone; the earlier returns leave its last value in place.
    timeLeft = end.Subtract(now);
    return timeLeft.GetSeconds();
}

void ActivityMgr::RefreshWindow51()
{
    // Without the window there is nothing to redraw, so callers may store their values first and
    // call this at any time.
    if (TrackerWindow* window = TrackerMgr::GetWindow51())
        window->Redraw();
}
