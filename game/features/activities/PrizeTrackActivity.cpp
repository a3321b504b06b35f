/*
 * Runs a staged prize feature of window 88: the player pays a resource for the current stage, the
 * rise in the balance tells which prize was won, and a timed run over the markers reveals it.
 * Evaluate picks the stage and lays out the cost and prize values that OnPrizeCredited and
 * GetTexts read. Participate notes the balance as it sends the request; OnPrizeCredited has to
 * come after it, and StartRun after that, because the run's target comes from the tier found
 * there. Tick then advances the run each frame until it refreshes the hub and clears its effects.
 * Marker colours, effects and the gain display go through the s_Hooks callbacks, each tested for
 * null first.
 */
#include "game/features/activities/PrizeTrackActivity.h"

#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ActivityText.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Prize values taken from the stage's prize row; the stage cost goes in front of them, so
// prizeValues holds seven in all.
constexpr int32_t kPrizeRowValues = 6;
// Size of both the effects and the steps array; PlayStepEffect drops what goes beyond it.
constexpr int32_t kMaxEffects = 32;
constexpr int32_t kStepSound = 1021;
constexpr int32_t kTickSound = 1051;
constexpr int32_t kWonSound = 1019;
constexpr int32_t kOvershootSound = 1024;
// Effect offsets by place in the run: this table serves effect 44 on the final marker, kOffsetsB
// the passing effect 46 and the final effect 45.
constexpr float kOffsetsA[PrizeTrackActivity::kStageCount][3] = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0},
                                                                   {1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
constexpr float kOffsetsB[PrizeTrackActivity::kStageCount][3] = {
    {-0.3f, -0.3f, 0}, {-0.3f, -0.3f, 0}, {-0.3f, -0.3f, 0}, {-0.3f, -0.3f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

void PlayTrackSound(int32_t id)
{
    GameAudioMgr::get_Instance()->Play(id, false, 1.0f);
}

// Signed, so that balances can be subtracted from each other; comparisons with the unsigned stage
// costs cast it back.
int32_t ResourceAmount()
{
    return static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(PrizeTrackActivity::kResource));
}

void ShowTrackTip(uint32_t text)
{
    TextUtil::ShowTip(ActivityMgr::kTipStyle, TextUtil::GetText(text));
}

// Text textId followed directly by the number in decimal.
System::String* TrackNumberLabel(uint32_t textId, uint32_t number)
{
    return System::String::Concat(TextUtil::GetText(textId), System::String::NewUtf8(std::to_string(number).c_str()));
}

// Month, day and the short time of day of each date, as the times text formats them.
System::String* TrackTimesText(System::DateTime start, System::DateTime end)
{
    auto* args = System::ArrayOf<System::Object*>::New(6);
    const System::DateTime dates[] = {start, end};
    for (int32_t i = 0; i < 2; ++i)
    {
        // Three places per date: the start fills 0 to 2, the end 3 to 5. Numbers are boxed because
        // the array holds objects.
        args->At(i * 3) = Runtime::Box(dates[i].GetMonth());
        args->At(i * 3 + 1) = Runtime::Box(dates[i].GetDay());
        args->At(i * 3 + 2) = dates[i].ToString(System::String::NewUtf8("t"));
    }
    return TextUtil::GetFormattedText(PrizeTrackActivity::kTimesText, args);
}

// A place outside the table gets a zero offset. kNone is static, so the returned pointer stays
// valid after the call.
const float* OffsetOf(const float (*offsets)[3], int32_t index)
{
    static constexpr float kNone[3] = {0, 0, 0};
    return index >= 0 && index < PrizeTrackActivity::kStageCount ? offsets[index] : kNone;
}
} // namespace

void PrizeStep::RegisterClass(Runtime::ClassBuilder<PrizeStep>& builder)
{
    builder.Field("index", &PrizeStep::index);
    builder.Field("effectId", &PrizeStep::effectId);
    builder.Field("slot", &PrizeStep::slot);
    builder.Field("delay", &PrizeStep::delay);
    builder.Field("remaining", &PrizeStep::remaining);
}

PrizeTrackActivity::PrizeTrackActivity()
{
    effects = System::ArrayOf<System::Object*>::New(kMaxEffects);
    steps = System::ArrayOf<PrizeStep*>::New(kMaxEffects);
}

// An index outside the list gives a default item, so callers can ask for a stage without checking
// the range first.
LinkItem PrizeTrackActivity::Stage(int32_t index) const
{
    return index >= 0 && index < link.GetItemCount() ? link.items->At(index) : LinkItem{};
}

// Copies the definition, stages and times out of the activity, so later changes there need another
// Init. With no entry or no activity, only state and entry are set and the other members keep
// their values.
void PrizeTrackActivity::Init(Window88Entry* value)
{
    state = 1;
    entry = value;
    ActivityEntry* activity = value != nullptr ? value->activity : nullptr;
    if (activity == nullptr)
        return;
    def = activity->GetDef();
    link = activity->GetLinkRow();
    startTime = activity->GetStartTime();
    endTime = activity->GetEndTime();
}

// Works out stage, prize values and state afresh from the player's flags, tier and balance. It has
// to run again after a stage is done, or Participate would send the old stage.
void PrizeTrackActivity::Evaluate()
{
    closed = false;
    allDone = true;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < link.GetItemCount(); ++i)
    {
        const LinkItem stage = link.items->At(i);
        if (stage.tableId == 0)
            continue;
        // allDone also marks that no open stage was found yet, so only the first one is taken.
        // With the flags of places 0 and 1 set and those of 2 and 3 not, stageIndex becomes 2.
        // Empty places are passed over.
        if (!player->IsFlagSet(stage.flagId) && allDone)
        {
            allDone = false;
            stageIndex = static_cast<uint8_t>(i);
        }
    }
    if (allDone)
    {
        // The two indexes part here: stageIndex stays on the last stage so that cost and prizes
        // can still be shown, while shownStage moves past it and marks the track as finished.
        stageIndex = 6;
        shownStage = 7;
    }
    else
        shownStage = stageIndex;
    prizeRow = ActivityTables::get_Instance()->GetLinkRow(Stage(stageIndex).tableId);
    if (shownStage < kStageCount && player->GetTier() >= Stage(shownStage).value &&
        static_cast<uint32_t>(ResourceAmount()) > StageCost(stageIndex))
        state = 2;
    prizeValueCount = 0;
    // Place 0 is the cost and places 1 to 6 the prizes; GetTexts and OnPrizeCredited rely on this
    // layout. Values the row lacks become 0, so the count is the same for short rows.
    prizeValues[prizeValueCount++] = StageCost(stageIndex);
    for (int32_t i = 0; i < kPrizeRowValues; ++i)
        prizeValues[prizeValueCount++] = i < prizeRow.GetItemCount() ? prizeRow.items->At(i).tableId : 0;
    // The finished and closed tests come after the playable one because the last assignment wins:
    // either turns a state of 2 into 3.
    if (shownStage == kStageCount)
        state = 3;
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // Open only strictly between the two times: a clock exactly at the start or at the end counts
    // as closed.
    closed = startTime < now ? !(now < endTime) : true;
    if (closed)
        state = 3;
}

int32_t PrizeTrackActivity::GetPrizeValueCount() const
{
    return prizeValueCount;
}

uint32_t PrizeTrackActivity::GetPrizeValue(int32_t index) const
{
    return index >= 0 && index < prizeValueCount ? prizeValues[index] : 0;
}

int32_t PrizeTrackActivity::GetEffectCount() const
{
    return effectCount;
}

// Returns true only when the request went out. The checks run in a fixed order and the first that
// fails shows its own message: finished, balance, tier, then closed.
bool PrizeTrackActivity::Participate()
{
    if (shownStage == kStageCount)
    {
        ShowTrackTip(kAllDoneText);
        return false;
    }
    if (static_cast<uint32_t>(ResourceAmount()) < StageCost(shownStage))
    {
        ShowNotEnough(0, kResource);
        return false;
    }
    if (PlayerDataMgr::get_Instance()->GetTier() < Stage(shownStage).value)
    {
        ShowTrackTip(kPrivilegeText);
        return false;
    }
    if (closed)
    {
        ShowTrackTip(kClosedText);
        return false;
    }
    // The cost is taken off in advance so that the later difference is the prize alone. With 1000
    // held and a cost of 200 this is 800; a balance of 1300 after the prize then gives a gain of
    // 500.
    balanceBefore = ResourceAmount() - static_cast<int32_t>(StageCost(stageIndex));
    auto* body = System::ArrayOf<uint8_t>::New(1);
    // The body is one byte, the stage's place counted from 0.
    body->At(0) = stageIndex;
    ActivityMgr::get_Instance()->SendMsg15_4(def.id, body, 0, 1);
    return true;
}

// Needs the balance with the cost already paid and the prize already added; called earlier, it
// would measure a wrong gain.
void PrizeTrackActivity::OnPrizeCredited()
{
    gained = ResourceAmount() - balanceBefore;
    // The scan does not stop at a match, so the last value not above the gain sets the tier, which
    // relies on values in rising order. With 100, 120, 150, 200, 300, 500, 1000 and a gain of 300,
    // the tier is 4.
    for (int32_t i = 0; i < prizeValueCount; ++i)
        if (prizeValues[i] <= static_cast<uint32_t>(gained))
            tier = i;
}

void PrizeTrackActivity::ResetMarkers()
{
    if (s_Hooks.setSlotColour == nullptr)
        return;
    for (int32_t slot = kFirstMarker; slot <= kLastMarker; ++slot)
        s_Hooks.setSlotColour(slot, kMarkerColor);
}

// Makes each marker ready to light again and drops the waiting steps, so none can finish in a
// later run. An effect whose step already finished is still listed, so the stop hook gets it a
// second time.
void PrizeTrackActivity::ClearEffects()
{
    for (int32_t slot = kFirstMarker; slot <= kLastMarker; ++slot)
        pending[slot] = true;
    for (int32_t i = 0; i < effectCount; ++i)
    {
        if (s_Hooks.stopEffect != nullptr)
            s_Hooks.stopEffect(effects->At(i));
        effects->At(i) = nullptr;
    }
    for (int32_t i = 0; i < stepCount; ++i)
        steps->At(i) = nullptr;
    // The counts bound the loops above, so they are reset last.
    effectCount = 0;
    stepCount = 0;
}

// Takes tier and gained as OnPrizeCredited left them and sets the whole timetable; UpdateRun only
// compares its clocks with these times.
void PrizeTrackActivity::StartRun()
{
    ResetMarkers();
    ClearEffects();
    target = static_cast<uint16_t>(tier + kFirstMarker);
    variant = static_cast<uint8_t>(s_VariantDraw != nullptr ? s_VariantDraw() : NuvraEngine::Random::RandomRangeInt(0, 2));
    current = kFirstMarker;
    // There is no marker beyond the last one to overshoot to, so variant 0 is forced and the times
    // are fixed.
    if (target == kLastMarker)
    {
        variant = 0;
        duration = 13.0f;
        beatStart = 5.6f;
        beatEnd = 9.6f;
    }
    else
    {
        // The duration uses the target before the variant shifts it, the beat the one after.
        // Target 5 with variant 0 lasts 9 seconds, beats from 2.4 to 6.4 and shows the gain at 7.
        // With variant 1 it lasts 11, the target becomes 6, the beat runs from 3.2 to 7.2 and the
        // gain shows at 9.
        duration = static_cast<float>((variant == 0 ? 6 : 8) + (target - 2));
        target = static_cast<uint16_t>(target + variant);
        beatStart = static_cast<float>(target - 2) * 0.8f;
        beatEnd = beatStart + 4.0f;
    }
    beatStarted = false;
    beatDone = false;
    beatArmed = true;
    beatTimer = 0.0f;
    prizeShown = false;
    prizeTime = duration - 2.0f;
    running = true;
    elapsed = 0.0f;
    stepTimer = 0.0f;
    if (s_Hooks.setBusy != nullptr)
        s_Hooks.setBusy(true);
}

// False outside the marker range, so UpdateRun can ask about the marker after the current one
// without reading past the array.
bool PrizeTrackActivity::Pending(int32_t slot) const
{
    return slot >= kFirstMarker && slot <= kLastMarker && pending[slot];
}

void PrizeTrackActivity::SetPending(int32_t slot, bool value)
{
    if (slot >= kFirstMarker && slot <= kLastMarker)
        pending[slot] = value;
}

// Starts the effect at once and queues a step that ends it after delay seconds. FinishStep looks
// the effect up by index, so index has to match the effect's place in the list.
void PrizeTrackActivity::PlayStepEffect(int32_t index, int32_t effectId, int32_t slot, float delay, const float* offset)
{
    PrizeStep* step = Runtime::New<PrizeStep>();
    step->index = index;
    step->effectId = effectId;
    step->slot = slot;
    step->delay = delay;
    step->remaining = delay;
    if (effectId == 46 && s_Hooks.setSlotColour != nullptr)
        s_Hooks.setSlotColour(slot, kLitColor);
    if (effectCount < kMaxEffects)
    {
        // Without a play hook a null is still stored, which keeps the places in line with the step
        // indexes.
        effects->At(effectCount++) =
            s_Hooks.playEffect != nullptr ? s_Hooks.playEffect(effectId, slot, offset[0], offset[1], offset[2]) : nullptr;
    }
    if (stepCount < kMaxEffects)
        steps->At(stepCount++) = step;
}

void PrizeTrackActivity::FinishStep(PrizeStep* step)
{
    // Effect 46 lit its marker when it started and ends silently. Effect 44 lights its marker only
    // now, at the end of its wait; effect 45 leaves the marker's colour alone.
    if (step->effectId == 44)
    {
        if (s_Hooks.setSlotColour != nullptr)
            s_Hooks.setSlotColour(step->slot, kLitColor);
        PlayTrackSound(kWonSound);
    }
    else if (step->effectId == 45)
        PlayTrackSound(kOvershootSound);
    if (step->index >= 0 && step->index < effectCount && s_Hooks.stopEffect != nullptr)
        s_Hooks.stopEffect(effects->At(step->index));
}

void PrizeTrackActivity::Tick()
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    if (!(startTime < now) || !(now < endTime))
    {
        closed = true;
        state = 3;
        if (entry != nullptr)
            entry->SetState(3);
    }
    // Reached after closing too, so a run that began before the end time plays out.
    UpdateRun(NuvraEngine::Time::get_deltaTime());
}

void PrizeTrackActivity::UpdateRun(float frameTime)
{
    if (!running)
        return;
    elapsed += frameTime;
    stepTimer += frameTime;
    // The steps' waits (their routines' first halves) run on the same clock.
    for (int32_t i = 0; i < stepCount; ++i)
    {
        PrizeStep* step = steps->At(i);
        if (step == nullptr || step->remaining < 0.0f)
            continue;
        step->remaining -= frameTime;
        if (step->remaining <= 0.0f)
        {
            // A negative wait marks the step as finished, so the test above skips it in later
            // frames and FinishStep runs once per step.
            step->remaining = -1.0f;
            FinishStep(step);
        }
    }
    // Lights the current marker once: the pending mark is cleared right after, so the remaining
    // frames of the same step do nothing. This comes after the waits, so a new step starts
    // counting in the next frame.
    if (stepTimer < kStepSeconds && Pending(current))
    {
        const int32_t s = current;
        const int32_t i = s - kFirstMarker;
        if (s != target)
        {
            PlayStepEffect(i, 46, s, 1.0f, OffsetOf(kOffsetsB, i));
            PlayTrackSound(kStepSound);
        }
        else if (variant == 0)
            PlayStepEffect(i, 44, s, 5.5f, OffsetOf(kOffsetsA, i));
        else
            PlayStepEffect(i, 45, s, 6.0f, OffsetOf(kOffsetsB, i));
        SetPending(s, false);
        if (s + 1 == target && Pending(s + 1))
        {
            // The last marker lights in the same frame as the one before it.
            if (variant == 0)
                PlayStepEffect(s - 2, 44, s + 1, 5.5f, OffsetOf(kOffsetsA, s - 2));
            else
                PlayStepEffect(s - 2, 45, s + 1, 6.0f, OffsetOf(kOffsetsB, s - 2));
            SetPending(s + 1, false);
            current = static_cast<uint16_t>(s + 1);
        }
    }
    if (stepTimer >= kStepSeconds)
    {
        stepTimer = 0.0f;
        // Moves one marker on and stops at the target: with target 6, marker 4 leads to 5, 5 to 6,
        // and 6 stays.
        current = current + 1 < target ? static_cast<uint16_t>(current + 1) : target;
    }
    // Tested before the start, so a frame that jumps over the whole beat time does not start the
    // beat.
    if (elapsed >= beatEnd)
    {
        beatDone = true;
        beatArmed = false;
    }
    if (elapsed >= beatStart && !beatStarted && !beatDone)
        beatStarted = true;
    // The first tick sounds as the beat starts, since StartRun leaves it armed. After that it is
    // armed again each full second and sounds in the following frame, about four ticks in the four
    // seconds.
    if (beatStarted && !beatDone)
    {
        beatTimer += frameTime;
        if (beatTimer >= 1.0f)
        {
            beatTimer = 0.0f;
            beatArmed = true;
        }
        else if (beatArmed)
        {
            PlayTrackSound(kTickSound);
            beatArmed = false;
        }
    }
    // Comes before the end test, so a long frame that passes both times still shows the gain.
    if (elapsed >= prizeTime && !prizeShown)
    {
        if (s_Hooks.showGain != nullptr)
            s_Hooks.showGain(gained);
        prizeShown = true;
    }
    if (elapsed >= duration)
    {
        running = false;
        stepTimer = 0.0f;
        elapsed = 0.0f;
        if (s_Hooks.setBusy != nullptr)
            s_Hooks.setBusy(false);
        // The stage just played is done: the hub evaluates every feature again and redraws the
        // current one (the next stage, or the track's end) before the run's effects are stopped.
        if (Window88Mgr::HasInstance())
        {
            Window88Mgr* hub = Window88Mgr::get_Instance();
            hub->RefreshAllEntries();
            hub->ShowCurrentTab();
        }
        Close();
    }
}

// Does nothing visible unless the hub's view is loaded; the page learns of the track through the
// fired change.
void PrizeTrackActivity::Show()
{
    Window88Mgr* hub = Window88Mgr::get_Instance();
    if (hub->HasLoadedView())
        hub->PageChanges().Fire({Window88PageChange::What::PrizeTrackShown, nullptr, this});
}

PrizeTrackTexts PrizeTrackActivity::GetTexts() const
{
    PrizeTrackTexts texts;
    texts.title = System::String::Concat(TextUtil::GetText(kTitleText), TrackTimesText(startTime, endTime));
    // Uses shownStage, which equals the number of stages passed when no place is empty, and reads
    // 7 once all are done. The cost and privilege texts use stageIndex, which stays on a real
    // stage.
    texts.stage = FormatActivityText(kStageText, shownStage, kStageCount);
    texts.privilege = TrackNumberLabel(kPrivilegeNeededText, Stage(stageIndex).value);
    texts.cost = TrackNumberLabel(kPrizeText, StageCost(stageIndex));
    // Skips place 0, the cost; the top prize is read from place 6, the row's last value.
    for (int32_t i = 0; i < PrizeTrackTexts::kPrizeCount; ++i)
        texts.prizes[i] = TrackNumberLabel(kPrizeText, GetPrizeValue(1 + i));
    texts.topPrize = TrackNumberLabel(kTopPrizeText, GetPrizeValue(6));
    texts.button = TrackNumberLabel(kButtonText, StageCost(stageIndex));
    texts.canPlay = CanPlayShownStage();
    return texts;
}

// The same stage, balance and tier tests as Participate, but without messages and without looking
// at the closing time.
bool PrizeTrackActivity::CanPlayShownStage() const
{
    return shownStage < kStageCount && static_cast<uint32_t>(ResourceAmount()) >= StageCost(shownStage) &&
           PlayerDataMgr::get_Instance()->GetTier() >= Stage(shownStage).value;
}

void PrizeTrackActivity::Close()
{
    ClearEffects();
    running = false;
}

// Names the listed members to the class builder; the beat members, the pending marks and the
// balance and gain are not among them.
void PrizeTrackActivity::RegisterClass(Runtime::ClassBuilder<PrizeTrackActivity>& builder)
{
    builder.Field("state", &PrizeTrackActivity::state);
    builder.Field("entry", &PrizeTrackActivity::entry);
    builder.Field("def", &PrizeTrackActivity::def);
    builder.Field("link", &PrizeTrackActivity::link);
    builder.Field("prizeRow", &PrizeTrackActivity::prizeRow);
    builder.Field("startTime", &PrizeTrackActivity::startTime);
    builder.Field("endTime", &PrizeTrackActivity::endTime);
    builder.Field("effects", &PrizeTrackActivity::effects);
    builder.Field("steps", &PrizeTrackActivity::steps);
    builder.Field("running", &PrizeTrackActivity::running);
    builder.Field("target", &PrizeTrackActivity::target);
    builder.Field("current", &PrizeTrackActivity::current);
    builder.Field("variant", &PrizeTrackActivity::variant);
    builder.Field("tier", &PrizeTrackActivity::tier);
    builder.Field("elapsed", &PrizeTrackActivity::elapsed);
    builder.Field("duration", &PrizeTrackActivity::duration);
}
