// The activity manager's map-type helpers: the map tests, the status texts, the arguments of
// window 58 and the reward values of window 106 on each special map type, the leave value, and
// the time left of the ranked map's activity.
#include "game/data/DataMgr.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/framework/TextUtil.h"
#include "game/windows/activities/ActivityMgr.h"
#include "game/windows/scene/SceneMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the answers ActivityMgr's static helpers give for the map type held by SceneMgr.
// OnMapType plants a record of the wanted type, and the helpers are then called without arguments
// and read it from there, so it has to run before them. Values turns the managed arrays into
// vectors for comparison. The text source and the two value sources are shared static state, which
// the fixture's destructor clears together with the scene manager.
class ActivityMapHelpersTest : public ApiTest
{
protected:
    ActivityMapHelpersTest() { TextUtil::SetTextSource(&texts); }
    ~ActivityMapHelpersTest() override
    {
        // The destructor's body runs before its members are destroyed, so the text source is unset
        // while texts still exists.
        TextUtil::SetTextSource(nullptr);
        ActivityMgr::SetPlayerCounterSource(nullptr);
        ActivityMgr::SetTerritoryValueSource(nullptr);
        SceneMgr::DestroyInstance();
    }

    static void OnMapType(uint32_t type)
    {
        MapSceneRow row{};
        // The type is carried in the record's id; the other fields stay zero.
        row.id = type;
        SceneMgr::get_Instance()->SetMapTypeRecord(row);
    }

    static std::vector<int32_t> Values(System::ArrayOf<int32_t>* array)
    {
        std::vector<int32_t> values;
        // A null array and an empty one both become an empty vector, so the cases below do not
        // tell them apart.
        if (array != nullptr)
            values.assign(array->Data(), array->Data() + array->GetLength());
        return values;
    }

    EchoTextSource texts{"#"};
};
} // namespace

TEST_F(ActivityMapHelpersTest, EachMapTypeHasItsTestsTextsAndWindows)
{
    // Mode byte 0 unless set; featured roles 11..16, claimed detail 99.
    ActivityMgr::SetTerritoryValueSource([](int32_t index) { return static_cast<uint32_t>(index < 6 ? 11 + index : 99); });
    struct Case
    {
        uint32_t type;
        bool ranked;
        bool event;
        bool territory;
        const char* status;
        std::vector<int32_t> help;
        std::vector<int32_t> rewards;
        int32_t leave;
    };
    // Type 23 draws on the source above: indexes 0 to 5 give roles 11 to 16, which follow 2 and
    // 100486 in the help arguments, and 99 ends its rewards. Type 3 stands for a map without
    // special handling, where all answers are empty, false or 0.
    const Case cases[] = {
        {7, false, true, false, "#220169", {0, 220139}, {1, 15, 16}, 10027},
        {12, true, true, false, "#210492", {0, 210493}, {1, 18, 19}, 10027},
        {20, false, false, false, "", {0, 161533}, {}, 10037},
        {21, false, true, false, "#220169", {}, {1, 15, 16}, 10027},
        {22, false, true, false, "#220169", {}, {1, 15, 16}, 10027},
        {23, true, true, true, "#100517", {2, 100486, 11, 12, 13, 14, 15, 16}, {1, 99}, 10027},
        {3, false, false, false, "", {}, {}, 0},
    };
    for (const Case& c : cases)
    {
        OnMapType(c.type);
        EXPECT_EQ(ActivityMgr::IsRankedMap(), c.ranked) << c.type;
        EXPECT_EQ(ActivityMgr::IsTimedMap(), c.ranked) << c.type;
        EXPECT_EQ(ActivityMgr::IsEventMap(), c.event) << c.type;
        EXPECT_EQ(ActivityMgr::IsTerritoryMap(), c.territory) << c.type;
        EXPECT_EQ(System::String::ToUtf8(ActivityMgr::GetMapStatusText()), c.status) << c.type;
        EXPECT_EQ(Values(ActivityMgr::MapHelpArguments()), c.help) << c.type;
        // Opening the help succeeds just where there are arguments for it, so types 21 and 22 fail
        // although they share type 7's status text and rewards.
        EXPECT_EQ(ActivityMgr::OpenMapHelp(), !c.help.empty()) << c.type;
        EXPECT_EQ(Values(ActivityMgr::MapRewardValues()), c.rewards) << c.type;
        EXPECT_EQ(ActivityMgr::LeaveMapValue(), c.leave) << c.type;
        EXPECT_EQ(System::String::ToUtf8(ActivityMgr::GetTerritoryTitle()), c.territory ? "#100533" : "") << c.type;
    }
}

TEST_F(ActivityMapHelpersTest, TheModeByteSelectsTheRewardListAndThreeSelectsNone)
{
    // Static, so that the lambda can read the loop's current value without a capture.
    static uint32_t mode = 0;
    ActivityMgr::SetPlayerCounterSource([](int32_t counter) { return counter == 4 ? mode : 0u; });
    OnMapType(7);
    // Mode 0 gives both 15 and 16, mode 1 only the first, mode 2 only the second. Mode 3 gives
    // nothing at all, not even the leading 1.
    const std::vector<std::vector<int32_t>> expected = {{1, 15, 16}, {1, 15}, {1, 16}, {}};
    for (mode = 0; mode < 4; ++mode)
        EXPECT_EQ(Values(ActivityMgr::MapRewardValues()), expected[mode]) << mode;
}
