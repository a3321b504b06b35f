/*
 * Decides whether the next draw is free, costs a ticket or is paid, and keeps the countdown to the
 * next free use. A server stamp arrives through RequestTimers, and OnTimersAt turns it into
 * freeUses, mode and countdownTicks and then updates the panels. CountdownTick runs once a second,
 * and at each full-hour mark it stops itself and asks the server again, so the server's answer has
 * the last word over the local count. Costs come back later through OnActionCost, which finds its
 * label in costTexts. The rest tracks the chosen option slot and builds the coloured text of
 * attribute changes.
 */
#include "game/features/entrytraining/AttributeDrawWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// Must equal the name registered for the method in RegisterClass, because InvokeRepeating and
// CancelInvoke find it by this string.
constexpr char kCountdownTick[] = "CountdownTick";
constexpr int64_t kTicksPerSecond = System::TimeSpan::kTicksPerSecond;
// Gain green (113, 192, 105) and loss red (225, 75, 75), opaque.
constexpr float kGainColour[4] = {113 / 255.0f, 192 / 255.0f, 105 / 255.0f, 1.0f};
constexpr float kLossColour[4] = {225 / 255.0f, 75 / 255.0f, 75 / 255.0f, 1.0f};

void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (NuvraEngine::Object::op_Implicit(text))
        text->set_text(value);
}

System::String* NumberText(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// The countdown's time of day as hours, minutes and seconds.
System::String* ClockText(System::TimeSpan left)
{
    // Whole seconds, rounded down: 5025 seconds become 01:23:45. Hours are not wrapped here, since
    // GetCountdownLeft has already removed full days.
    const int64_t seconds = left.GetTicks() / System::TimeSpan::kTicksPerSecond;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return System::String::NewUtf8(text);
}

// Maps an action to its index in costTexts. -1 means the window shows no cost for that action, and
// callers must test for it before indexing.
int32_t CostSlot(ActionId action)
{
    return action == AttributeDrawWindow::kApplyAction ? 0 : action == AttributeDrawWindow::kDrawAction ? 1 : -1;
}
} // namespace

// Slots count from 1 and 0 means no choice, so slot n refers to offeredIds[n - 1]. A number above
// kOptionCount clears the choice instead of being clamped to the last slot.
void AttributeDrawWindow::SelectSlot(uint8_t slot)
{
    selectedSlot = slot <= kOptionCount ? slot : 0;
    highlighted = selectedSlot != 0;
}

void AttributeDrawWindow::OnOptionIds(const uint16_t (&ids)[kOptionCount])
{
    for (int32_t i = 0; i < kOptionCount; ++i)
        offeredIds[i] = ids[i];
    // Tested after the new ids are copied in: a choice survives a new offer as long as its slot
    // still holds something, even if the id there has changed.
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
    // Pairs of array index and attribute kind, in display order. Index 1 comes first as kind 2,
    // and index 0 comes last as kind 1.
    constexpr int32_t kValueKinds[kValueCount][2] = {{1, 2}, {2, 4}, {3, 3}, {4, 5}, {0, 1}};
    for (const auto& [value, kind] : kValueKinds)
        AppendChangeLine(before[value], after[value], kind);
    // Removes the line end after the last entry, which assumes kLineEnd is one character long. The
    // length test keeps an unchanged set of values from asking for a substring of length -1.
    if (changeText->GetLength() > 0)
        changeText = changeText->Substring(0, changeText->GetLength() - 1);
    return changeText;
}

// Adds one line for a changed value and nothing for an equal one. The 16-bit values arrive as
// int32_t, so 20 falling to 15 gives -5 and does not wrap. The minus sign comes from to_string,
// which is why only gains need a marker.
void AttributeDrawWindow::AppendChangeLine(int32_t before, int32_t after, int32_t kind)
{
    const int32_t d = after - before;
    if (d == 0)
        return;
    std::string line = System::String::ToUtf8(GameUtil::GetAttributeName(kind));
    if (d > 0)
        line += kGainMarker;
    line += std::to_string(d);
    const float* colour = d > 0 ? kGainColour : kLossColour;
    System::String* coloured =
        TextUtil::Colorize(System::String::NewUtf8(line.c_str()), colour[0], colour[1], colour[2], colour[3]);
    changeText = System::String::Concat(System::String::Concat(changeText, coloured), System::String::NewUtf8(kLineEnd));
}

// The argument is ignored. What the draw consumed is read from the server's timer, not worked out
// locally.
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

// The success flag is not needed: OnTimersAt handles a null or incomplete dictionary by keeping
// the current freeUses.
void AttributeDrawWindow::OnTimersReply(bool, DoubleVarEntries* timers)
{
    OnTimers(timers);
}

// countdownTicks is counted from a date in 1999, so the remainder by a day leaves just the time of
// day, which is the time left.
System::TimeSpan AttributeDrawWindow::GetCountdownLeft() const
{
    return System::TimeSpan::FromTicks(countdownTicks % System::TimeSpan::kTicksPerDay);
}

void AttributeDrawWindow::StartCountdown()
{
    // Keeps repeated timer answers from scheduling a second tick, which would make the clock run
    // at double speed. An already running countdown still picks up the new countdownTicks.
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
        // A valid answer opens the next mark for counting again.
        tickCounted = false;
        // A stamp of exactly 0.0 grants the full uses without looking at the elapsed time.
        if (timer.value == 0.0 || elapsed >= kTwoUsesSeconds * kTicksPerSecond)
        {
            mode = kFreeMode;
            freeUses = kMaxFreeUses;
            SetText(countdownText, System::String::NewUtf8(kFullUsesText));
            StopCountdown();
        }
        else
        {
            // Two o'clock is the full waiting time: 30 minutes after the stamp the clock reads
            // 01:30:00. A stamp 10 minutes ahead of the server time gives a negative elapsed value
            // and 02:10:00. The clamp keeps the result within the range of a date.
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
    // Also reached without a usable stamp, and then works with the freeUses already held.
    if (freeUses > 0)
    {
        SetText(ModeText(kFreeMode),
                System::StringFormatter::Format(TextUtil::GetText(kFreeUsesText), {Runtime::Box<int32_t>(freeUses)}));
    }
    else
    {
        // Tickets come before payment. The paid label is not filled here but when the cost answer
        // arrives.
        ticketCount = BagMgr::get_Instance()->CountOfId(kTicketItem);
        mode = ticketCount != 0 ? kTicketMode : kPaidMode;
        if (mode == kTicketMode)
            SetText(ModeText(kTicketMode), NumberText(ticketCount));
        else
            RequestActionCost(kDrawAction, ModeText(kPaidMode));
    }
    ShowModePanel();
}

NuvraEngine::UI::Text* AttributeDrawWindow::ModeText(int32_t index) const
{
    return modeTexts != nullptr && index < modeTexts->GetLength() ? modeTexts->At(index) : nullptr;
}

void AttributeDrawWindow::ShowModePanel()
{
    for (int32_t i = 0; modePanels != nullptr && i < modePanels->GetLength() && i < kModeCount; ++i)
        if (NuvraEngine::Object::op_Implicit(modePanels->At(i)))
            modePanels->At(i)->SetActive(i == mode);
}

void AttributeDrawWindow::RequestActionCost(ActionId action, NuvraEngine::UI::Text* text)
{
    const int32_t slot = CostSlot(action);
    if (slot < 0)
        return;
    // Stored before the request, so the label is known whenever the answer comes. A later request
    // for the same action replaces it.
    costTexts[slot] = text;
    auto* callback = static_cast<IdsCallback*>(
        System::Delegate::Of<&AttributeDrawWindow::OnActionCost>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(action, callback, false, 0);
}

void AttributeDrawWindow::OnActionCost(bool ok, System::ArrayOf<ActionId>* ids)
{
    if (!ok || ids == nullptr)
        return;
    // The answer can list actions this window does not show, and those are skipped. On failure the
    // labels keep their old text.
    for (int32_t i = 0; i < ids->GetLength(); ++i)
    {
        const int32_t slot = CostSlot(ids->At(i));
        if (slot < 0)
            continue;
        const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(ids->At(i));
        if (ids->At(i) == kApplyAction)
            applyCost = cost;
        SetText(costTexts[slot], NumberText(static_cast<uint32_t>(cost)));
    }
}

void AttributeDrawWindow::CountdownTick()
{
    countdownTicks = std::max<int64_t>(countdownTicks - kTicksPerSecond, 0);
    SetText(countdownText, ClockText(GetCountdownLeft()));
    // The marks are read on the countdown as shown, in whole seconds.
    const int64_t left = countdownTicks % System::TimeSpan::kTicksPerDay / kTicksPerSecond;
    // The two marks are 01:00:00 and 00:00:00, the moments at which one more free use becomes due.
    if (left != 3600 && left != 0)
        return;
    if (tickCounted)
        return;
    ++freeUses;
    // Stopped before the request, because StartCountdown ignores the answer's restart while
    // countdownRunning is still set. tickCounted is set before it too, as a valid answer clears
    // it.
    StopCountdown();
    tickCounted = true;
    if (freeUses == kMaxFreeUses)
        SetText(countdownText, System::String::NewUtf8(kFullUsesText));
    RequestTimers();
}

// The three public fields are scene objects that this code reads but does not assign. The others
// hold state it computes itself.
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
    builder.Field("applyCost", &AttributeDrawWindow::applyCost);
    builder.Field("modePanels", &AttributeDrawWindow::modePanels, Runtime::kFieldPublic);
    builder.Field("modeTexts", &AttributeDrawWindow::modeTexts, Runtime::kFieldPublic);
    builder.Field("countdownText", &AttributeDrawWindow::countdownText, Runtime::kFieldPublic);
    builder.Method<&AttributeDrawWindow::CountdownTick>("CountdownTick");
    builder.Method<&AttributeDrawWindow::OnActionCost>("OnActionCost");
}
