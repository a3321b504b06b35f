// The timed task entry's clamps and texts: the remaining seconds never negative, the accumulated
// seconds at most the limit compared unsigned (a negative value stores the limit), the duration
// text of 980067 with the whole minutes, the reward's item and count text.
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/TimedTaskEntry.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// Drives one TimedTaskEntry through its setters and reads the results back through its getters and
// text methods. The fixture swaps in its own text source and placeholder resolver, both global to
// TextUtil, and puts them back when the test ends. The single test runs in sequence, so later
// checks rely on values that earlier steps left in the entry, and the item row has to be stored
// before the reward that names it.
class TimedTaskEntryTest : public ApiTest
{
protected:
    TimedTaskEntryTest() : texts("#")
    {
        RegisterTimedGiftClasses();
        savedTexts = TextUtil::GetTextSource();
        texts.Set(TimedTaskEntry::kDurationText, "%112&0% min");
        TextUtil::SetTextSource(&texts);
        // The placeholder takes the text's first argument.
        TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter,
                                      System::ArrayOf<System::Object*>* args) {
            // Returning false leaves value untouched, and the index check keeps a placeholder such
            // as %112&5% from reading past the arguments.
            if (code != 112 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
                return false;
            value = args->At(parameter)->ToString();
            return true;
        });
        entry = Runtime::New<TimedTaskEntry>();
    }
    ~TimedTaskEntryTest() override
    {
        // Both go back before the members are destroyed, since TextUtil still points at texts
        // until then.
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTextSource(savedTexts);
        DataMgr::DestroyInstance();
    }

    EchoTextSource texts;
    TextSource* savedTexts = nullptr;
    TimedTaskEntry* entry = nullptr;
};
} // namespace

TEST_F(TimedTaskEntryTest, TheTimersAreClampedAndTheDurationNamesItsMinutes)
{
    struct Case
    {
        int32_t given, stored;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{75, 75}})
    {
        entry->set_RemainingSeconds(c.given);
        EXPECT_EQ(entry->get_RemainingSeconds(), c.stored) << c.given;
    }
    // Reads what the loop's last case stored: 75 seconds is 1 minute 15.
    EXPECT_EQ(entry->RemainingText()->ToUtf8(), "1:15");
    entry->maxSeconds = 600;
    // Seen as unsigned, -1 is 4294967295 and INT_MIN is 2147483648, both above 600, so they store
    // the limit instead of 0.
    for (const Case& c : {Case{-1, 600}, Case{599, 599}, Case{601, 600}, Case{INT_MIN, 600}})
    {
        entry->set_AccumulatedSeconds(c.given);
        EXPECT_EQ(entry->get_AccumulatedSeconds(), c.stored) << c.given;
    }
    // 90 / 60 gives 1 and the remaining 30 seconds are dropped from the text, while the getter
    // still returns the full 90.
    EXPECT_EQ(entry->SetDuration(90)->ToUtf8(), "1 min");
    EXPECT_EQ(entry->get_DurationSeconds(), 90);
    EXPECT_EQ(entry->durationText->ToUtf8(), "1 min");

    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).id = 501;
    items->At(0).grade = 4;
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* reward = System::ArrayOf<int32_t>::New(2);
    reward->At(0) = 501;
    reward->At(1) = 30;
    entry->SetReward(7, reward);
    EXPECT_EQ(entry->GetRewardKey(), 7);
    EXPECT_EQ(entry->GetItemId(), 501);
    EXPECT_EQ(entry->GetItemRow().grade, 4);
    EXPECT_EQ(entry->GetCountText()->ToUtf8(), "30");
    // One element carries no count, so only the key moves on to 8.
    entry->SetReward(8, System::ArrayOf<int32_t>::New(1));
    EXPECT_EQ(entry->GetRewardKey(), 8);
    EXPECT_EQ(entry->GetItemId(), 501) << "a short reward leaves the item";
}
