/*
 * Works out how the next attribute draw is paid for and turns attribute changes into coloured
 * text. RequestTimers asks for the time stamp, and the answer runs through OnTimersReply and
 * OnTimers to OnTimersAt, which sets the free uses, the countdown and the mode. CountdownTick
 * lowers the countdown between answers and asks again at its marks, so a usable answer replaces
 * the local count.
 */
#include "game/windows/entrytraining/AttributeDrawWindow.h"

#include "game/data/DataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/windows/bag/BagMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
constexpr char kCountdownTick[] = "CountdownTick";
constexpr int64_t kTicksPerSecond = System::TimeSpan::kTicksPerSecond;
// Gain green (113, 192, 105) and loss red (225, 75, 75), opaque.
constexpr float kGainColour[4] = {113 / 255.0f, 192 / 255.0f, 105 / 255.0f, 1.0f};
constexpr float kLossColour[4] = {225 / 255.0f, 75 / 255.0f, 75 / 255.0f, 1.0f};
} // namespace

void AttributeDrawWindow::SelectSlot(uint8_t slot)
{
    selectedSlot = slot <= kOptionCount ? slot : 0;
    highlighted = selectedSlot != 0;
}

void AttributeDrawWindow::OnOptionIds(const uint16_t (&ids)[kOptionCount])
{
    for (int32_t i = 0; i < kOptionCount; ++i)
        offeredIds[i] = ids[i];
    // Slots count from 1 and the ids from 0, so slot 3 reads offeredIds[2]. The test for 0 has to
    // come first, or the index would be -1.
    if (selectedSlot != 0 && offeredIds[selectedSlot - 1] == 0)
    {
        highlighted = false;
        selectedSlot = 0;
    }
    reloadModels = true;
}

System::String* AttributeDrawWindow::OnAttributeChange(const uint16_t (&before)[kValueCount],
                                                       const uint16_t (&after)[kValueCount])
{
    changeText = System::String::NewUtf8("");
    // Each pair is an index into the values and the attribute kind that names it. The lines come
    // out in this order, so value 0 is last.
    constexpr int32_t kValueKinds[kValueCount][2] = {{1, 2}, {2, 4}, {3, 3}, {4, 5}, {0, 1}};
    for (const auto& [value, kind] : kValueKinds)
        AppendChangeLine(before[value], after[value], kind);
    // The last line end is cut off as one character, so kLineEnd has to be one character long.
    // With no change the text is empty, and the guard avoids a length of -1.
    if (changeText->GetLength() > 0)
        changeText = changeText->Substring(0, changeText->GetLength() - 1);
    return changeText;
}

void AttributeDrawWindow::AppendChangeLine(int32_t before, int32_t after, int32_t kind)
{
    const int32_t d = after - before;
    if (d == 0)
        return;
    std::string line = System::String::ToUtf8(GameUtil::GetAttributeName(kind));
    // A loss brings its own minus sign from to_string: 55 to 40 gives the name and -15, while 40
    // to 55 gives the name, the marker and 15.
    if (d > 0)
        line += kGainMarker;
    line += std::to_string(d);
    const float* colour = d > 0 ? kGainColour : kLossColour;
    System::String* coloured =
        TextUtil::Colorize(System::String::NewUtf8(line.c_str()), colour[0], colour[1], colour[2], colour[3]);
    changeText = System::String::Concat(System::String::Concat(changeText, coloured), System::String::NewUtf8(kLineEnd));
}

void AttributeDrawWindow::OnDrawAck(uint8_t)
{
    RequestTimers();
}

void AttributeDrawWindow::RequestTimers()
{
    auto* callback = static_cast<DoubleVarCallback*>(
        System::Delegate::Of<&AttributeDrawWindow::OnTimersReply>(Runtime::ClassOf<DoubleVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kTimerKey, callback);
}

void AttributeDrawWindow::OnTimersReply(bool, DoubleVarEntries* timers)
{
    OnTimers(timers);
}

System::TimeSpan AttributeDrawWindow::GetCountdownLeft() const
{
    return System::TimeSpan::FromTicks(countdownTicks % System::TimeSpan::kTicksPerDay);
}

void AttributeDrawWindow::StartCountdown()
{
    // A second InvokeRepeating would make the time run double. A countdown already running simply
    // goes on from the countdownTicks that OnTimersAt has just set.
    if (countdownRunning)
        return;
    countdownRunning = true;
    if (get_gameObject() != nullptr)
        InvokeRepeating(System::String::NewUtf8(kCountdownTick), 0.0f, 1.0f);
}

void AttributeDrawWindow::StopCountdown()
{
    countdownRunning = false;
    if (get_gameObject() != nullptr)
        CancelInvoke(System::String::NewUtf8(kCountdownTick));
}

void AttributeDrawWindow::OnTimers(DoubleVarEntries* timers)
{
    OnTimersAt(timers, DataMgr::get_Instance()->GetServerNow());
}

void AttributeDrawWindow::OnTimersAt(DoubleVarEntries* timers, System::DateTime serverNow)
{
    DoubleVarEntry timer{};
    // A stamp outside the date range reads as no answer for the key.
    if (timers != nullptr && timers->TryGetValue(kTimerKey, timer) && System::DateTime::IsOADateInRange(timer.value))
    {
        const System::DateTime stamp = System::DateTime::FromOADate(timer.value);
        const int64_t elapsed = serverNow.GetTicks() - stamp.GetTicks();
        tickCounted = false;
        if (timer.value == 0.0 || elapsed >= kTwoUsesSeconds * kTicksPerSecond)
        {
            mode = kFreeMode;
            freeUses = kMaxFreeUses;
            StopCountdown();
        }
        else
        {
            // The countdown is a clock set to 02:00 less the time since the stamp: 30 minutes
            // elapsed gives 01:30, which GetCountdownLeft reads as an hour and a half left. The
            // clamp keeps the result within the ticks a date can hold.
            const int64_t base = System::DateTime::Create(1999, 1, 1, 2).GetTicks();
            countdownTicks = std::clamp<int64_t>(base - elapsed, 0, System::DateTime::kMaxTicks);
            if (elapsed >= kOneUseSeconds * kTicksPerSecond)
            {
                mode = kFreeMode;
                freeUses = 1;
            }
            else
            {
                freeUses = 0;
            }
            StartCountdown();
        }
    }
    // This is also reached without a usable answer: the free uses then stay as they were, and only
    // a count of 0 goes on to tickets or payment.
    if (freeUses > 0)
        return;
    ticketCount = BagMgr::get_Instance()->CountOfId(kTicketItem);
    mode = ticketCount != 0 ? kTicketMode : kPaidMode;
}

void AttributeDrawWindow::CountdownTick()
{
    countdownTicks = std::max<int64_t>(countdownTicks - kTicksPerSecond, 0);
    // The marks are read on the countdown as shown, in whole seconds.
    const int64_t left = countdownTicks % System::TimeSpan::kTicksPerDay / kTicksPerSecond;
    if (left != 3600 && left != 0)
        return;
    if (tickCounted)
        return;
    // A use comes back with an hour left and again at zero. tickCounted then stays set until
    // OnTimersAt gets a usable stamp, which sets the free uses anew.
    ++freeUses;
    StopCountdown();
    tickCounted = true;
    RequestTimers();
}

void AttributeDrawWindow::RegisterClass(Runtime::ClassBuilder<AttributeDrawWindow>& builder)
{
    builder.Field("mode", &AttributeDrawWindow::mode);
    builder.Field("freeUses", &AttributeDrawWindow::freeUses);
    builder.Field("tickCounted", &AttributeDrawWindow::tickCounted);
    builder.Field("countdownRunning", &AttributeDrawWindow::countdownRunning);
    builder.Field("ticketCount", &AttributeDrawWindow::ticketCount);
    builder.Field("countdownTicks", &AttributeDrawWindow::countdownTicks);
    builder.Field("changeText", &AttributeDrawWindow::changeText);
    builder.Field("selectedSlot", &AttributeDrawWindow::selectedSlot);
    builder.Field("reloadModels", &AttributeDrawWindow::reloadModels);
    builder.Field("highlighted", &AttributeDrawWindow::highlighted);
    // InvokeRepeating and CancelInvoke find the tick by name, so this string has to equal
    // kCountdownTick.
    builder.Method<&AttributeDrawWindow::CountdownTick>("CountdownTick");
}
