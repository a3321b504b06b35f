// The effect routines stepped by hand: the group routine starts one entry routine per list and
// waits time factor x 0.25 s after each (so lists start 0, 0.25 and 0.5 x time factor s in); the
// entry routine's popups per line kind, its waits of time factor x 0.5 s, the skipped lines
// without a wait, the sign of kind 3 and an unknown kind showing the previous list again.
#include "game/world/battle/BattleEffectRoutines.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tests/support/ScannedRows.h"

#include <string>
#include <vector>

namespace
{
using LineList = System::Collections::Generic::List<EffectLine>;
std::vector<std::string> g_Shown;

void KeepShown(BattleUnitView* view, System::Collections::Generic::List<BattlePopupEntry>* popups)
{
    std::string text = std::to_string(view->GetSlot()) + ":";
    for (int32_t i = 0; i < popups->GetCount(); ++i)
        text += std::to_string((*popups)[i].kind) + " " + System::String::ToUtf8((*popups)[i].text) + "|" +
                System::String::ToUtf8((*popups)[i].value);
    g_Shown.push_back(text);
}

LineList* MakeLines(const ScannedRows<EffectLine>& lines)
{
    auto* list = Runtime::New<LineList>();
    for (const EffectLine& line : lines)
        list->Add(line);
    return list;
}

float WaitSeconds(System::Collections::IEnumerator* routine)
{
    auto* wait = dynamic_cast<NuvraEngine::WaitForSeconds*>(routine->get_Current());
    return wait != nullptr ? wait->GetSeconds() : -1.0f;
}

class BattleEffectRoutinesTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Shown.clear();
        BattleUnitView::SetPopupSink(&KeepShown);
        view = Runtime::New<BattleUnitView>();
        view->SetSlot(4);
    }
    void TearDown() override
    {
        BattleUnitView::SetPopupSink(nullptr);
        BattleFlowTest::TearDown();
    }
    BattleUnitView* view = nullptr;
};
} // namespace

TEST_F(BattleEffectRoutinesTest, EntryLinesShowByKindHalfATimeFactorApart)
{
    turns->SetTimeFactor(0.8f);
    System::String* poison = System::String::NewUtf8("Poison");
    System::String* attack = System::String::NewUtf8("Attack");
    EffectEntryRoutine* routine = view->CreateEffectEntryRoutine(MakeLines({
        {0, 1, 40, nullptr},     // skipped
        {1, 2, 0, nullptr},      // value 0: skipped
        {2, 2, 35, nullptr},     // 2|35
        {3, 10, -25, attack},    // minus kept, no prefix
        {3, 11, 25, attack},     // prefix first
        {5, 8, 0x10003, poison}, // the text alone
        {7, 1, 9, nullptr},      // unknown: the previous list again
    }));
    std::vector<float> waits;
    while (routine->MoveNext())
        waits.push_back(WaitSeconds(routine));
    EXPECT_EQ(g_Shown, (std::vector<std::string>{"4:2 |35", "4:10 Attack|-25", "4:11 Attack|+25", "4:8 Poison|",
                                                 "4:8 Poison|"}));
    EXPECT_EQ(waits, std::vector<float>(5, 0.8f * 0.5f));
    // Only skipped lines: nothing shown, no wait.
    g_Shown.clear();
    EXPECT_FALSE(view->CreateEffectEntryRoutine(MakeLines({{1, 1, 0, nullptr}, {0, 1, 5, nullptr}}))->MoveNext());
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(BattleEffectRoutinesTest, GroupsStartTheirListsAQuarterOfATimeFactorApart)
{
    turns->SetTimeFactor(0.5f);
    auto* groups = Runtime::New<EffectGroupRoutine::Groups>();
    for (int i = 0; i < 3; ++i)
        groups->Add(MakeLines({{1, static_cast<uint8_t>(i), 10 + i, nullptr}}));
    EffectGroupRoutine* routine = view->CreateEffectGroupRoutine(groups);
    std::vector<float> waits;
    std::vector<size_t> startedBefore;
    while (routine->MoveNext())
    {
        startedBefore.push_back(g_Shown.size());
        waits.push_back(WaitSeconds(routine));
    }
    // Each list's first line shows as its routine starts, before the group's wait.
    EXPECT_EQ(startedBefore, (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(g_Shown, (std::vector<std::string>{"4:0 |10", "4:1 |11", "4:2 |12"}));
    EXPECT_EQ(waits, std::vector<float>(3, 0.125f));
}
