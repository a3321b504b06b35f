/*
 * Showing the window makes the manager listen for script flags and ask for opponents and counters;
 * hiding it stops the listening. The card reveal is two polled state machines: RevealAllRoutine
 * starts one RevealSlotRoutine per slot, and each of those plays its card through the window. They
 * share only the manager's revealed count, which each slot routine raises by one and the outer
 * routine waits on before it shows the result.
 */
#include "game/features/challenges/ChallengeWindow.h"

#include "game/framework/CoroutineMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void ChallengeWindow::SetSlotCard(uint8_t slot, System::String* name, uint32_t power, uint16_t points)
{
    if (slot >= 3)
        return;
    cardNames[slot] = name;
    cardPower[slot] = power;
    cardPoints[slot] = points;
}

// The card's data is set before the routine exists, so the animation starts on the new opponent.
// The routine is returned unstarted; the caller has to start it.
System::Collections::IEnumerator* ChallengeWindow::PlaySlotReveal(uint8_t slot, const ChallengeOpponent& opponent)
{
    ++revealsPlayed;
    SetSlotCard(slot, opponent.Name, opponent.Power, ChallengeMgr::get_Instance()->GetPoints(slot));
    return Runtime::New<CardRevealRoutine>();
}

void ChallengeWindow::OnVisible(bool visible)
{
    if (visible)
        OnOpened();
    else if (ChallengeMgr::HasInstance())
        ChallengeMgr::get_Instance()->Unregister();
}

void ChallengeWindow::OnOpened()
{
    ChallengeMgr* mgr = ChallengeMgr::get_Instance();
    mgr->Register();
    mgr->RequestOpponents();
    mgr->FetchCounters();
}

void ChallengeWindow::RegisterClass(Runtime::ClassBuilder<ChallengeWindow>& builder)
{
    builder.Field("attemptsText", &ChallengeWindow::attemptsText);
    builder.Field("streakText", &ChallengeWindow::streakText);
    builder.Field("specialCounterText", &ChallengeWindow::specialCounterText);
    builder.Field("powerText", &ChallengeWindow::powerText);
    builder.Field("countText", &ChallengeWindow::countText);
    builder.Field("resultSlot", &ChallengeWindow::resultSlot);
}

bool RevealAllRoutine::MoveNext()
{
    if (step == 0)
    {
        // Zeroed before the slot routines start: a count still at 3 from an earlier reveal would
        // end the wait below at once.
        mgr->SetRevealedCount(0);
        started = 0;
        for (uint8_t slot = 0; slot < ChallengeMgr::kSlotCount; ++slot, ++started)
            CoroutineMgr::StartRoutine(Runtime::New<RevealSlotRoutine>(slot, mgr));
        step = 1;
        return true;
    }
    if (step == 1 && mgr->GetRevealedCount() < ChallengeMgr::kSlotCount)
        return true;
    if (step == 1)
    {
        // The window may be gone by now; the result is then skipped and the routine still ends.
        if (ChallengeWindow* window = mgr->GetWindow())
            window->ShowResult(mgr->GetSelectedSlot());
        step = -1;
    }
    return false;
}

void RevealAllRoutine::RegisterClass(Runtime::ClassBuilder<RevealAllRoutine>& builder)
{
    builder.Field("mgr", &RevealAllRoutine::mgr);
    builder.Field("started", &RevealAllRoutine::started);
    builder.Field("step", &RevealAllRoutine::step);
}

bool RevealSlotRoutine::MoveNext()
{
    if (step == 0)
    {
        if (slot > 3)
        {
            step = -1;
            return false;
        }
        ChallengeWindow* window = mgr->GetWindow();
        // Without a window nothing is started, and a null routine counts as finished on the next
        // step, so the outer wait is not left hanging.
        if (window != nullptr)
            reveal = CoroutineMgr::StartRoutine(window->PlaySlotReveal(slot, mgr->GetOpponent(slot)));
        step = 1;
        return true;
    }
    if (step != 1)
        return false;
    auto* running = static_cast<CoroutineEx*>(reveal);
    if (running != nullptr && running->get_IsRunning())
        return true;
    // Reached once per slot, since step -1 turns later calls away above. Three slots take the
    // count from 0 to 3.
    mgr->SetRevealedCount(static_cast<uint8_t>(mgr->GetRevealedCount() + 1));
    step = -1;
    return false;
}

void RevealSlotRoutine::RegisterClass(Runtime::ClassBuilder<RevealSlotRoutine>& builder)
{
    builder.Field("slot", &RevealSlotRoutine::slot);
    builder.Field("mgr", &RevealSlotRoutine::mgr);
    builder.Field("reveal", &RevealSlotRoutine::reveal);
    builder.Field("step", &RevealSlotRoutine::step);
}
