/*
 * Holds the timers, reward and texts of one timed task and keeps them consistent as they are set.
 * The setters clamp or derive on the way in, so readers such as the task cards take ready values
 * without checking them again. SetReward leads on to SetItem, which looks up the item table's row;
 * both replace what an earlier call stored.
 */
#include "game/features/gifts/TimedTaskEntry.h"

#include "game/data/DataMgr.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <string>

System::String* TimedTaskEntry::RemainingText() const
{
    // Minutes are not wrapped at the hour: 125 seconds give "2:05" and 3700 give "61:40". The
    // setter keeps the value at zero or above, so neither part can carry a minus sign.
    char text[24];
    std::snprintf(text, sizeof(text), "%d:%02d", remainingSeconds / 60, remainingSeconds % 60);
    return System::String::NewUtf8(text);
}

void TimedTaskEntry::set_AccumulatedSeconds(int32_t value)
{
    // One unsigned comparison covers both ends. With maxSeconds 100, 40 is stored as it is, 150
    // stores 100, and -1 compares as 4294967295 and so also stores 100.
    accumulatedSeconds = static_cast<uint32_t>(value) < static_cast<uint32_t>(maxSeconds) ? value : maxSeconds;
}

System::String* TimedTaskEntry::SetDuration(int32_t seconds)
{
    durationSeconds = seconds;
    auto* args = System::ArrayOf<System::Object*>::New(1);
    // Integer division drops the odd seconds: 90 seconds read as 1 minute, 59 as 0. The exact
    // seconds stay in durationSeconds.
    args->At(0) = Runtime::Box(seconds / 60);
    durationText = TextUtil::GetText(kDurationText, args);
    return durationText;
}

void TimedTaskEntry::SetReward(uint16_t key, System::ArrayOf<int32_t>* values)
{
    rewardKey = key;
    reward = values;
    // The key and the array are already stored here, so a short or null reward still replaces them
    // while the item and count text keep the values of the reward before.
    if (values == nullptr || values->GetLength() < 2)
        return;
    // Item ids are 16 bits wide, so the first value is narrowed. For values {1001, 5} the item
    // becomes 1001 and the count text "5".
    SetItem(static_cast<uint16_t>(values->At(0)));
    countText = System::String::NewUtf8(std::to_string(values->At(1)).c_str());
}

void TimedTaskEntry::SetItem(uint16_t id)
{
    itemId = id;
    // The row is fetched once and kept beside the id, so itemId and itemRow must change together;
    // go through this method rather than setting the id alone.
    itemRow = DataMgr::get_Instance()->GetItem(id);
}

void TimedTaskEntry::RegisterClass(Runtime::ClassBuilder<TimedTaskEntry>& builder)
{
    builder.Field("endTime", &TimedTaskEntry::endTime, Runtime::kFieldPublic);
    builder.Field("maxSeconds", &TimedTaskEntry::maxSeconds, Runtime::kFieldPublic);
    builder.Field("target", &TimedTaskEntry::target, Runtime::kFieldPublic);
    builder.Field("progress", &TimedTaskEntry::progress, Runtime::kFieldPublic);
    builder.Field("durationText", &TimedTaskEntry::durationText, Runtime::kFieldPublic);
    builder.Field("state", &TimedTaskEntry::state, Runtime::kFieldPublic);
    builder.Field("previousState", &TimedTaskEntry::previousState, Runtime::kFieldPublic);
    builder.Field("resolved", &TimedTaskEntry::resolved, Runtime::kFieldPublic);
    builder.Field("nameText", &TimedTaskEntry::nameText, Runtime::kFieldPublic);
    builder.Field("kindValue", &TimedTaskEntry::kindValue, Runtime::kFieldPublic);
    builder.Field("listIndex", &TimedTaskEntry::listIndex, Runtime::kFieldPublic);
    builder.Field("isCounting", &TimedTaskEntry::isCounting, Runtime::kFieldPublic);
    builder.Field("present", &TimedTaskEntry::present, Runtime::kFieldPublic);
    builder.Field("expiryHandled", &TimedTaskEntry::expiryHandled, Runtime::kFieldPublic);
    builder.Field("remainingSeconds", &TimedTaskEntry::remainingSeconds);
    builder.Field("accumulatedSeconds", &TimedTaskEntry::accumulatedSeconds);
    builder.Field("durationSeconds", &TimedTaskEntry::durationSeconds);
    builder.Field("rewardKey", &TimedTaskEntry::rewardKey);
    builder.Field("reward", &TimedTaskEntry::reward);
    builder.Field("itemId", &TimedTaskEntry::itemId);
    builder.Field("itemRow", &TimedTaskEntry::itemRow);
    builder.Field("countText", &TimedTaskEntry::countText);
}

void RegisterTimedTaskEntryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration itself, so the class is registered at most once however many
    // callers ask.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TimedTaskEntry, System::Object>(game, "", "TimedTaskEntry");
}
