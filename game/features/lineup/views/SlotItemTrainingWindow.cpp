/*
 * Runs a window that pairs a slot item with one of the player's units, starts paid training,
 * counts it down and collects the experience. Loading is a chain: QueryNextSlot sends a status
 * query, OnSlotStatus stores the reply and requests the timer, and OnSlotTimerAt sets the phase,
 * redraws the slot, rebinds its buttons and queries the next slot. A status reply does not name
 * its slot, so LineupMgr's selected slot must be set before sending. ItemSlotRecord's state holds
 * the owner, while TrainingSlotView's state holds the phase: 0 idle, 1 training, 2 finished.
 */
#include "game/features/lineup/views/SlotItemTrainingWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/Random.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using TrainingText = NuvraEngine::UI::Text;

// One set of hooks for the whole process, filled by SetStageHooks. A hook may be null, so code
// here tests the pointer before calling it, and the window then works without models or effects.
TrainingStageHooks s_TrainingModels;

// A System::DateTime tick is 100 nanoseconds, which makes ten million of them a second.
constexpr int64_t kTrainingTicksPerSecond = 10000000;
constexpr int64_t kSecondsPerDay = 86400;
// Colour parts run from 0 to 1, hence the division of byte values by 255. Light grey marks a bonus
// that is off or a slot without an owner, yellow a bonus that is on, and grey the name and tints
// of a slot without an item.
constexpr Color kLightGrey{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
constexpr Color kYellow{247.0f / 255.0f, 242.0f / 255.0f, 83.0f / 255.0f, 1.0f};
constexpr Color kGrey{153.0f / 255.0f, 153.0f / 255.0f, 153.0f / 255.0f, 1.0f};

void TrainingTip(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(SlotItemTrainingWindow::kMessageStyle, TextUtil::GetText(text));
}

// The owner number indexes the player's unit entries. RefreshSlot treats a returned row whose
// dataId is 0 as no unit, so keep that test when using the row for display.
PlayerRow OwnerRow(uint8_t owner)
{
    return PlayerDataMgr::get_Instance()->GetUnitRow(owner);
}

// The unit type of an owner's row (a zeroed one before the tables load).
CharacterRow OwnerType(const PlayerRow& row)
{
    DataMgr* data = DataMgr::get_Instance();
    return data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
}

// The grade colour of the owner's unit type.
Color OwnerColour(const PlayerRow& row)
{
    // A unit type's grade is one below the scale of the colour table, so grade 2 takes colour 3.
    // Item grades are passed to the same table without the added 1.
    return ColorTable::GetGradeColor(OwnerType(row).grade + 1);
}

// The owner's unit marked training (2) or not (0); the busy byte is the row's state byte.
void MarkOwner(uint8_t owner, uint8_t state)
{
    // kNoOwner is a marker and not an entry number, so it must not reach SetInFormation.
    if (owner != SlotItemTrainingWindow::kNoOwner)
        PlayerDataMgr::get_Instance()->SetInFormation(owner, state);
}

// Uses the engine object's own conversion instead of comparing the pointer with nullptr. The
// setters below rely on it, so a widget that was not found in the window is skipped and the rest
// is still drawn.
template <class T>
bool Present(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

System::String* Utf8(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

void SetLabel(TrainingText* text, System::String* value)
{
    if (Present(text))
        text->set_text(value);
}

void SetTint(NuvraEngine::UI::Graphic* graphic, Color colour)
{
    if (Present(graphic))
        graphic->set_color(colour);
}

void SetSprite(Image* image, NuvraEngine::Sprite* sprite)
{
    if (Present(image))
        image->set_sprite(sprite);
}

// Changes the size through the icon's rect transform, since the icon for an empty slot and the
// icon for an item are drawn at different sizes in the same Image.
void SetIconSize(Image* icon, float width, float height)
{
    if (!Present(icon))
        return;
    NuvraEngine::RectTransform* rect = icon->get_rectTransform();
    if (Present(rect))
        rect->set_sizeDelta(NuvraEngine::Vector2{width, height});
}

void SetShown(GameObject* object, bool shown)
{
    if (Present(object))
        object->SetActive(shown);
}

// The text with one argument.
System::String* Formatted(uint32_t text, System::String* argument)
{
    // The text lookup takes its arguments as an object array, so even a single value has to be
    // wrapped.
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = argument;
    return TextUtil::GetText(text, args);
}

System::String* NumberText(int64_t value)
{
    return System::Number::ToString(value);
}

System::String* ExperienceText(int32_t value, int32_t max)
{
    return Utf8(std::to_string(value) + SlotItemTrainingWindow::kExperienceSeparator + std::to_string(max));
}

// Converts to float before dividing, because an integer division would give 0 until the bar is
// full: 50 of 200 gives 0.25. A max of 0 or less gives an empty bar instead of a division by zero.
float ExperienceFill(int32_t value, int32_t max)
{
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

System::String* LevelText(int32_t level)
{
    return Utf8(SlotItemTrainingWindow::kLevelPrefix + std::to_string(level));
}

// (window rate x 100 - 100) with the percent suffix.
System::String* RateText(int32_t rate)
{
    // A rate of 1 means no gain and reads as 0, and a rate of 3 reads as 200.
    return Utf8(std::to_string(rate * 100 - 100) + SlotItemTrainingWindow::kPercentSuffix);
}

// Builds the object name of a slot's widget. Slots count from 0 here, so slot 1 gives "Slot1"
// followed by the part, and the window's objects must be named to match.
std::string SlotPart(uint8_t slot, const char* part)
{
    return "Slot" + std::to_string(slot) + part;
}

void RemoveModel(int32_t slot)
{
    if (s_TrainingModels.remove != nullptr)
        s_TrainingModels.remove(slot);
}

void ClearModels()
{
    if (s_TrainingModels.clearAll != nullptr)
        s_TrainingModels.clearAll();
}

// The action is a template argument, so a single helper binds the different SlotButtonClick
// methods. The click object carries the window and slot, which the listener call itself does not
// supply.
template <void (SlotItemTrainingWindow::SlotButtonClick::*Action)()>
void BindSlotAction(Button* button, SlotItemTrainingWindow::SlotButtonClick* click)
{
    if (Present(button))
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<Action>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}
} // namespace

System::String* SlotItemTrainingWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

// Looks up the bonus by position in the table. A kind below 0 or past the last of the twelve
// entries earns 0, so the index cannot leave the array.
float SlotItemTrainingWindow::KindBonus(int32_t kind)
{
    static constexpr float kBonus[] = {0.02f, 0.06f, 0.02f, 0.0f, 0.06f, 0.04f, 0.08f, 0.08f, 0.10f, 0.10f, 0.04f, 0.0f};
    return kind >= 0 && kind < static_cast<int32_t>(std::size(kBonus)) ? kBonus[kind] : 0.0f;
}

float SlotItemTrainingWindow::ComputeRate(const EntryRecord& record, float bonusB, float bonusA)
{
    // The kind is read as a signed byte: 255 becomes -1, which KindBonus answers with 0.
    const float kindBonus = KindBonus(static_cast<int8_t>(record.kind));
    // The base rate is 1, and the bonuses are added to it, not multiplied. With bonusA 40000, a
    // kind bonus of 0.06 and bonusB 1 the result is 1 + (1 + 1 + 0.06) = 3.06.
    return bonusB + ((bonusA / 40000.0f + 1.0f) + kindBonus);
}

// Maps the server's result code for a collect to a factor on the experience. Codes other than 1, 2
// and 3 count as the plain result.
float SlotItemTrainingWindow::CollectMultiplier(uint8_t code)
{
    switch (code)
    {
    case 1:
        return 1.2f;
    case 2:
        return 1.5f;
    case 3:
        return 2.0f;
    default:
        return 1.0f;
    }
}

// The cast drops the fraction once, after both multiplications. With code 2, rate 2.5 and base 100
// the product is 250 and the gain is 1.5 x 250 = 375.
int32_t SlotItemTrainingWindow::CollectGain(uint8_t code, float rate, int32_t base)
{
    const float product = rate * static_cast<float>(base);
    return static_cast<int32_t>(CollectMultiplier(code) * product);
}

// Hands over to the stage-up window so that both windows agree on the limit. The callers here pass
// a level counted from 1, which is the stored byteD plus 1.
int32_t SlotItemTrainingWindow::GetMaxExperience(int32_t level, int32_t quality)
{
    return SlotItemStageUpWindow::GetMaxExp(level, quality);
}

// Looks the slot's widgets up by name and keeps the pointers in its view. The result may be null
// for a name that is not found, so later code tests the pointers with Present. The slot must be
// below kSlotCount, which the loop in InitWidgets ensures.
void SlotItemTrainingWindow::FindSlotWidgets(uint8_t slot)
{
    GameObject* self = get_gameObject();
    TrainingSlotView& view = views[slot];
    const auto text = [&](const char* part) { return FindChildComponent<TrainingText>(self, Utf8(SlotPart(slot, part))); };
    const auto button = [&](const char* part) { return FindChildComponent<Button>(self, Utf8(SlotPart(slot, part))); };
    const auto object = [&](const char* part) { return FindNamedObject(self, Utf8(SlotPart(slot, part))); };
    view.ownerName = text(kOwnerNamePart);
    view.itemIcon = FindChildComponent<Image>(self, Utf8(SlotPart(slot, kItemIconPart)));
    view.itemFrame = FindChildComponent<Image>(self, Utf8(SlotPart(slot, kItemFramePart)));
    // The tinted parts are numbered from 1 in their object names but from 0 in the array.
    for (int32_t i = 0; i < TrainingSlotView::kTintCount; ++i)
        view.tints[i] = FindChildComponent<NuvraEngine::UI::Graphic>(self, Utf8(SlotPart(slot, kTintPart) + std::to_string(i + 1)));
    view.itemQuality = text(kItemQualityPart);
    view.itemLevel = text(kItemLevelPart);
    view.itemName = text(kItemNamePart);
    view.experience = text(kExperiencePart);
    view.experienceBar = FindChildComponent<Image>(self, Utf8(SlotPart(slot, kExperienceBarPart)));
    view.mainButton = button(kMainButtonPart);
    view.countdown = text(kCountdownPart);
    view.rate = text(kRatePart);
    view.bonusBText = text(kBonusBPart);
    view.bonusAText = text(kBonusAPart);
    view.itemButton = button(kItemButtonPart);
    view.spare = object(kSparePart);
    view.itemDetails = object(kItemDetailsPart);
    view.ownerButton = button(kOwnerButtonPart);
    view.placeholder = object(kPlaceholderPart);
    view.hint = object(kHintPart);
    view.modelAnchor = object(kModelAnchorPart);
}

void SlotItemTrainingWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
        FindSlotWidgets(slot);
    levelLock = FindNamedObject(self, Utf8(kLevelLockName));
    panel = FindNamedObject(self, Utf8(kPanelName));
    // The position in the name list fixes what a text is used for in ShowTrainingPanel, so a
    // reordered list needs the indices there changed too.
    for (int32_t i = 0; i < kPanelTextCount; ++i)
        panelTexts[i] = FindChildComponent<TrainingText>(self, Utf8(kPanelTextNames[i]));
    panelExperienceBar = FindChildComponent<Image>(self, Utf8(kPanelExperienceBarName));
    for (int32_t i = 0; i < kPanelImageCount; ++i)
        panelImages[i] = FindChildComponent<Image>(self, Utf8(kPanelImageNames[i]));
    for (int32_t i = 0; i < kDecorationCount; ++i)
        decorations[i] = FindChildComponent<Image>(self, Utf8(kDecorationNames[i]));
    for (int32_t i = 0; i < kOptionCount; ++i)
        optionLabels[i] = FindChildComponent<TrainingText>(self, Utf8(kOptionLabelNames[i]));
    // The panel's close and option buttons pass their own object.
    const char* panelButtons[] = {kPanelCloseName, kOptionNames[0], kOptionNames[1], kOptionNames[2]};
    for (const char* name : panelButtons)
    {
        Button* button = FindChildComponent<Button>(self, Utf8(name));
        if (!Present(button))
            continue;
        // A click object is made for each button, because OnClick tells the buttons apart by the
        // name of the object handed to it.
        auto* click = Runtime::New<PanelButtonClick>();
        click->window = this;
        click->clicked = button->get_gameObject();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&PanelButtonClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
    }
    Button* close = FindChildComponent<Button>(self, Utf8(kCloseName));
    if (Present(close))
        close->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&SlotItemTrainingWindow::OnClose>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void SlotItemTrainingWindow::OnInit()
{
    LineupMgr::get_Instance()->ItemSlotChanges().AddListener(this);
}

// A change to a slot's record leads to a redraw of that slot. The buttons keep their bindings,
// since those depend on the view's phase and are set by SetupSlotButtons.
void SlotItemTrainingWindow::OnGameEvent(LineupItemSlotChange change)
{
    RefreshSlot(change.slot);
}

void SlotItemTrainingWindow::OnDestroy()
{
    // The window may be destroyed after the manager during shutdown, so the manager is asked for
    // only while it still exists.
    if (LineupMgr::HasInstance())
        LineupMgr::get_Instance()->ItemSlotChanges().RemoveListener(this);
}

void SlotItemTrainingWindow::OnShow(System::ArrayOf<int32_t>*)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->ItemSlotChanges().AddListener(this);
    // The candidate list has to be built before the slots are queried, as OnSlotStatus checks the
    // item row of a reply against it.
    lineups->BuildCandidates();
    ShowTrainingPanel(false, panelSlot);
    // The loaded flag stays set until OnClose, so coming back from a picker redraws the selected
    // slot and resumes the clock without asking the server again.
    if (lineups->GetSlotsLoaded())
    {
        RefreshSlot(lineups->GetSelectedSlot());
        StartCountdown();
        return;
    }
    // Reads which placeholders are active before LoadPlaceholder applies the stored flags. The
    // other way round, the stored defaults would overwrite the layout's own setting.
    if (firstShow)
    {
        firstShow = false;
        for (uint8_t slot = 0; slot < kSlotCount; ++slot)
            placeholderShown[slot] = Present(views[slot].placeholder) && views[slot].placeholder->get_activeInHierarchy();
        for (uint8_t slot = 0; slot < kSlotCount; ++slot)
            LoadPlaceholder(slot, true);
        LoadDecorations();
    }
    PlayHintEffects(kLoadEffect);
    LoadSlots();
}

// Does for becoming visible what OnShow does for opening. It shares the firstShow flag with
// OnShow, so whichever runs first does the one-time placeholder work, and here that means hiding
// them.
void SlotItemTrainingWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    if (firstShow)
    {
        firstShow = false;
        for (TrainingSlotView& view : views)
            SetShown(view.placeholder, false);
    }
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
        LoadPlaceholder(slot, false);
    LoadDecorations();
    PlayHintEffects(kShowEffect);
    ShowTrainingPanel(false, panelSlot);
    LineupMgr* lineups = LineupMgr::get_Instance();
    if (lineups->GetSlotsLoaded())
    {
        RefreshSlot(lineups->GetSelectedSlot());
        StartCountdown();
        return;
    }
    LoadSlots();
}

// Starts the load from nothing: the slot records and running clocks are dropped first, so no old
// countdown goes on while the replies arrive.
void SlotItemTrainingWindow::LoadSlots()
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->ClearItemSlots();
    for (TrainingSlotView& view : views)
    {
        view.running = false;
        view.secondsLeft = 0;
    }
    // queryAll tells OnSlotTimerAt to go on to the next slot after a timer reply. Both values must
    // be set before QueryNextSlot, which reads nextQuery to choose the slot.
    queryAll = 1;
    nextQuery = 0;
    QueryNextSlot();
    StartCountdown();
    if (get_gameObject() != nullptr)
    {
        // Cancels an earlier schedule first, otherwise loading again would leave two repeating
        // calls and the animations would change too often. The new one runs at once and then every
        // two seconds.
        CancelInvoke(Utf8(kAnimationMethod));
        InvokeRepeating(Utf8(kAnimationMethod), 0.0f, 2.0f);
    }
    // This says that loading has been started, not that the replies are in.
    lineups->SetSlotsLoaded(true);
}

// Sets the placeholder's sprite again from the asset cache. With restore it also returns the
// object to the active state last noted in placeholderShown, which OnShow and RefreshSlot write.
void SlotItemTrainingWindow::LoadPlaceholder(uint8_t slot, bool restore)
{
    GameObject* placeholder = views[slot].placeholder;
    if (!Present(placeholder))
        return;
    SetSprite(placeholder->GetComponent<Image>(), UIMgr::GetCachedAsset(Utf8(kPlaceholderSprite)));
    if (restore)
        placeholder->SetActive(placeholderShown[slot]);
}

void SlotItemTrainingWindow::LoadDecorations()
{
    for (int32_t i = 0; i < kDecorationCount; ++i)
        SetSprite(decorations[i], UIMgr::GetCachedAsset(Utf8(kDecorationSprites[i])));
}

// Stops first, so calling it twice still leaves a single tick per second. OnShow, OnVisible,
// LoadSlots and ResumeAfterPick all depend on that.
void SlotItemTrainingWindow::StartCountdown()
{
    StopCountdown();
    countdownRunning = true;
    if (get_gameObject() != nullptr)
        InvokeRepeating(Utf8(kCountdownMethod), 0.0f, 1.0f);
}

void SlotItemTrainingWindow::StopCountdown()
{
    countdownRunning = false;
    if (get_gameObject() != nullptr)
        CancelInvoke(Utf8(kCountdownMethod));
}

// Formats the part of the time below one day. For example 90061 seconds leaves 3661 after whole
// days are taken off and gives 01:01:01, and a negative time gives 00:00:00.
System::String* SlotItemTrainingWindow::ClockText(int64_t seconds)
{
    // A time past shows the zero clock; the clock shows no days.
    const int64_t ofDay = seconds <= 0 ? 0 : seconds % kSecondsPerDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                  static_cast<int>(ofDay % 60));
    return Utf8(text);
}

void SlotItemTrainingWindow::SetCountdownText(uint8_t slot, System::String* clock)
{
    SetLabel(views[slot].countdown, Formatted(kCountdownText, clock));
}

// Undoes what loading set up. Clearing the loaded flag makes the next OnShow query the server
// again, and both repeating calls are cancelled so that they do not run on a closed window.
void SlotItemTrainingWindow::OnClose()
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->SetSlotsLoaded(false);
    StopCountdown();
    if (get_gameObject() != nullptr)
        CancelInvoke(Utf8(kAnimationMethod));
    ClearModels();
    lineups->ClearItemSlots();
    UIMgr::get_Instance()->BackToMain();
    for (System::Object*& effect : effects)
    {
        if (effect != nullptr && s_TrainingModels.stopEffect != nullptr)
            s_TrainingModels.stopEffect(effect);
        // The handle is dropped even when there is no hook to stop the effect, so a second close
        // does not stop the same effect again.
        effect = nullptr;
    }
}

// One step of the load chain. It sends the query for nextQuery, or ends the chain by clearing
// queryAll once all slots have been asked. The level lock is brought up to date on each step.
void SlotItemTrainingWindow::QueryNextSlot()
{
    SetShown(levelLock, PlayerDataMgr::get_Instance()->GetLevel() < kMinimumLevel);
    if (nextQuery < kSlotCount)
        QuerySlot(nextQuery);
    else
        queryAll = 0;
}

void SlotItemTrainingWindow::QuerySlot(uint8_t slot)
{
    // OnSlotStatus reads the selected slot to learn whom a reply belongs to. For that reason the
    // queries go out one after another and not together.
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    // Slots are numbered from 1 in the packets, so slot 0 is sent as 1. The order of the writes is
    // the layout of the message.
    PacketCodec::WriteByte(static_cast<uint8_t>(slot + 1));
    PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, kStatusSubtype, true);
}

// Stores the server's status for the selected slot in the manager's record and in the view, then
// asks for the timer. The old model is removed first, because the redraw after the timer reply
// loads one again. A reply with every value zero leaves the record and the view as they are and
// goes straight to the timer.
void SlotItemTrainingWindow::OnSlotStatus(uint8_t owner, uint16_t itemRow, uint8_t bonusB, int32_t bonusA, uint8_t option)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const uint8_t slot = lineups->GetSelectedSlot();
    ShowTrainingPanel(false, panelSlot);
    RemoveModel(slot);
    if (owner != 0 || itemRow != 0 || bonusB != 0 || bonusA != 0 || option != 0)
    {
        // An owner past the player's entries or an item row that is not one of the player's
        // slot items is the server's error: that part of the reply is left out.
        const bool ownerKnown = owner == kNoOwner || owner < GameConst::PlayerEntryCapacity;
        const bool rowKnown = itemRow == LineupMgr::kNoItemId || lineups->FindCandidate(itemRow).item.id != 0;
        if (!ownerKnown || !rowKnown)
        {
            NuvraEngine::Debug::LogWarning(Utf8("Slot item training: a slot status names an owner or item row the player does not have"));
        }
        if (ownerKnown)
            lineups->SetItemSlotState(slot, owner);
        // The slot that held the item loses it; the views show no more than the slot records.
        if (rowKnown)
            lineups->AssignCandidateToSelectedSlot(itemRow);
        TrainingSlotView& view = views[slot];
        view.bonusA = bonusA;
        view.bonusB = bonusB;
        view.option = option;
        // OnSlotTimerAt uses this to tell a finished slot from an idle one, so it has to be set
        // before the timer is requested.
        view.ownerPresent = ownerKnown && owner != kNoOwner;
    }
    RequestSlotTimer(slot);
}

// Asks for the variable that holds the slot's end time. The callback gets no slot, so each slot
// has a handler of its own. Whatever is not slot 0 is answered as slot 1, so a further slot would
// need another handler.
void SlotItemTrainingWindow::RequestSlotTimer(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    auto* callback = slot == 0 ? static_cast<DoubleVarCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnSlot0Timer>(
                                     Runtime::ClassOf<DoubleVarCallback>(), this))
                               : static_cast<DoubleVarCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnSlot1Timer>(
                                     Runtime::ClassOf<DoubleVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kTimerKeys[slot], callback);
}

void SlotItemTrainingWindow::OnSlot0Timer(bool, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers)
{
    OnSlotTimer(0, timers);
}

void SlotItemTrainingWindow::OnSlot1Timer(bool, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers)
{
    OnSlotTimer(1, timers);
}

// The time left is measured against the server's clock, so the device's clock setting does not
// shift the countdown.
void SlotItemTrainingWindow::OnSlotTimer(uint8_t slot, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers)
{
    OnSlotTimerAt(slot, timers, DataMgr::get_Instance()->GetServerNow());
}

// Turns the end time into the slot's phase and continues the load chain. If the reply has no entry
// for the slot, the phase stays as it was, but the slot is still redrawn and the chain goes on,
// since stopping here would leave the later slots unqueried.
void SlotItemTrainingWindow::OnSlotTimerAt(uint8_t slot, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers,
                                           System::DateTime now)
{
    if (slot >= kSlotCount)
        return;
    TrainingSlotView& view = views[slot];
    DoubleVarEntry timer{};
    // A stamp outside the calendar reads as no end time.
    if (timers != nullptr && timers->TryGetValue(kTimerKeys[slot], timer))
    {
        view.secondsLeft = 0;
        double remaining = 0;
        if (timer.value != 0.0 && System::DateTime::IsOADateInRange(timer.value))
        {
            // The end time is stored as an OLE Automation date, a count of days held in a double.
            // An end 90 seconds ahead is 900000000 ticks away, which makes remaining 90.
            const int64_t ticks = System::DateTime::FromOADate(timer.value).GetTicks() - now.GetTicks();
            remaining = static_cast<double>(ticks) / static_cast<double>(kTrainingTicksPerSecond);
        }
        if (remaining >= kTrainingSeconds)
        {
            view.state = 1;
            view.secondsLeft = static_cast<int64_t>(remaining);
            view.running = true;
        }
        else
        {
            SetCountdownText(slot, Utf8(kZeroClock));
            view.running = false;
            // With no time left, an owner in the slot means that the training is done and can be
            // collected, while a slot without an owner is idle.
            view.state = view.ownerPresent ? 2 : 0;
        }
    }
    // The phase must be settled before these two calls, as SetupSlotButtons chooses the actions by
    // it.
    RefreshSlot(slot);
    SetupSlotButtons(slot);
    if (queryAll != 0)
    {
        ++nextQuery;
        QueryNextSlot();
    }
}

// Runs once a second and takes a second off each running slot. The value is counted locally, and
// the server is asked again when the clock reaches zero.
void SlotItemTrainingWindow::TickCountdown()
{
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
    {
        TrainingSlotView& view = views[slot];
        if (!view.running)
            continue;
        --view.secondsLeft;
        SetCountdownText(slot, ClockText(view.secondsLeft));
        // The clock shows hours, minutes and seconds: a whole day left reads as zero too.
        if (view.secondsLeft % kSecondsPerDay <= 0)
        {
            RemoveModel(slot);
            // Cleared before the request, so the following ticks skip this slot and do not ask
            // again while the reply is on its way.
            view.running = false;
            RequestSlotTimer(slot);
            return;
        }
    }
}

// Draws a slot from the manager's record and the view's bonuses. It sets the plain look first and
// then overrides what the owner and the item change, so nothing of a previous owner's bonus
// display remains. It does not touch the phase or the button actions.
void SlotItemTrainingWindow::RefreshSlot(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    const ItemSlotRecord record = LineupMgr::get_Instance()->GetItemSlot(slot);
    TrainingSlotView& view = views[slot];
    SetShown(view.placeholder, false);
    SetLabel(view.rate, Utf8(kRatePlaceholder));
    SetLabel(view.bonusAText, Formatted(kBonusAText, TextUtil::GetText(kBonusOffText)));
    SetLabel(view.bonusBText, Formatted(kBonusBText, TextUtil::GetText(kBonusOffText)));
    SetTint(view.bonusAText, kLightGrey);
    SetTint(view.bonusBText, kLightGrey);
    // In this record the state field is the owner's entry number, with kNoOwner for none. It is
    // not the training phase.
    if (record.state == kNoOwner)
    {
        SetLabel(view.ownerName, TextUtil::GetText(kNoOwnerText));
        SetTint(view.ownerName, kLightGrey);
        SetShown(view.placeholder, true);
        SetLabel(view.bonusAText, System::String::GetEmpty());
        SetLabel(view.bonusBText, System::String::GetEmpty());
    }
    else
    {
        const PlayerRow row = OwnerRow(record.state);
        if (row.dataId != 0)
        {
            const EntryRecord entry = LineupTables::get_Instance()->GetLinkedRecord(row.dataId);
            // The label works with whole rates, so 3.06 is kept as 3. OnCollectResult computes the
            // rate again and keeps the fraction for the gain.
            rate = static_cast<int32_t>(ComputeRate(entry, view.bonusB, static_cast<float>(view.bonusA)));
            SetLabel(view.rate, RateText(rate));
            if (view.bonusB != 0)
            {
                SetLabel(view.bonusBText, Formatted(kBonusBText, TextUtil::GetText(kBonusOnText)));
                SetTint(view.bonusBText, kYellow);
            }
            // The bonusA label turns on at the full value, although ComputeRate already counts a
            // smaller bonusA in proportion.
            if (view.bonusA >= kBonusAFull)
            {
                SetLabel(view.bonusAText, Formatted(kBonusAText, TextUtil::GetText(kBonusOnText)));
                SetTint(view.bonusAText, kYellow);
            }
            SetLabel(view.ownerName, TextUtil::GetText(entry.nameTextId));
            SetTint(view.ownerName, OwnerColour(row));
            ShowOwnerModel(slot, Present(view.modelAnchor) ? view.modelAnchor->get_transform() : nullptr);
        }
        SetShown(view.placeholder, false);
    }
    if (Present(view.itemButton))
        view.itemButton->set_interactable(true);
    Color colour = kGrey;
    if (record.item.id == LineupMgr::kNoItemId)
    {
        if (Present(view.itemIcon))
            view.itemIcon->set_sprite(UIMgr::GetCachedAsset(Utf8(kNoItemIcon)));
        SetIconSize(view.itemIcon, kNoItemIconSize[0], kNoItemIconSize[1]);
        SetLabel(view.itemQuality, System::String::GetEmpty());
        if (Present(view.experienceBar))
            view.experienceBar->set_fillAmount(0.0f);
        SetLabel(view.experience, Utf8(kNoItemExperience));
        SetLabel(view.itemName, TextUtil::GetText(kNoItemText));
        SetShown(view.itemDetails, false);
        SetSprite(view.itemFrame, GameUtil::GetSpriteByGrade(kNoItemFrameGrade));
        // Slot 1 shows no hint before the player's level 5.
        SetShown(view.hint, !(slot == 1 && PlayerDataMgr::get_Instance()->GetLevel() <= kSlotOneHintLevel));
    }
    else
    {
        const ItemRow item = DataMgr::get_Instance()->GetItem(record.item.id);
        // An id of 0 means that the item table has no such row. The item's texts and icon are then
        // left alone and the colour stays grey.
        if (item.id != 0)
        {
            const int32_t quality = item.grade;
            // The stored level counts from 0 and the shown one from 1, so a byteD of 4 is level 5.
            const int32_t level = record.item.byteD + 1;
            const int32_t experience = record.item.pair[1];
            const int32_t max = GetMaxExperience(level, quality);
            const ItemGroupRecord group = ItemGroupTable::GroupOfItem(record.item.id);
            colour = ColorTable::GetGradeColor(quality);
            SetLabel(view.itemName, TextUtil::GetText(group.nameTextId));
            SetLabel(view.experience, ExperienceText(experience, max));
            if (Present(view.experienceBar))
                view.experienceBar->set_fillAmount(ExperienceFill(experience, max));
            SetLabel(view.itemQuality, GameUtil::GetGradeText(quality));
            SetSprite(view.itemIcon, GameUtil::GetIconSprite(group.iconId));
            SetLabel(view.itemLevel, NumberText(level));
            SetIconSize(view.itemIcon, kItemIconSize, kItemIconSize);
            SetSprite(view.itemFrame, GameUtil::GetSpriteByGrade(quality));
            SetShown(view.hint, false);
        }
        SetShown(view.itemDetails, true);
    }
    SetTint(view.itemName, colour);
    for (NuvraEngine::UI::Graphic* tint : view.tints)
        SetTint(tint, colour);
    SetShown(view.spare, false);
    // Training needs both an owner and an item, so with either one absent the main button is grey
    // and cannot be pressed.
    const bool ready = record.state != kNoOwner && record.item.id != LineupMgr::kNoItemId;
    if (Present(view.mainButton))
    {
        view.mainButton->set_interactable(ready);
        SetTint(view.mainButton->get_gameObject()->GetComponent<Image>(), ready ? Color::white() : Color::gray());
    }
    // Notes the final state for LoadPlaceholder, which Collect calls with restore. It has to come
    // after the changes to the placeholder above.
    placeholderShown[slot] = Present(view.placeholder) && view.placeholder->get_activeInHierarchy();
}

// Replaces the whole set of hooks at once, so a hook left null in the argument is switched off.
void SlotItemTrainingWindow::SetStageHooks(const TrainingStageHooks& hooks)
{
    s_TrainingModels = hooks;
}

// Starts the effect at each slot's hint and keeps the returned handle, which OnClose needs to stop
// it.
void SlotItemTrainingWindow::PlayHintEffects(uint16_t effect)
{
    if (s_TrainingModels.playEffect == nullptr)
        return;
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
    {
        GameObject* hint = views[slot].hint;
        effects[slot] = s_TrainingModels.playEffect(0, effect, true, Present(hint) ? hint->get_transform() : nullptr,
                                                    NuvraEngine::Vector3{0, 0, 0});
    }
}

// Takes the owner from the slot record, so the record must be filled in first. The hook returns a
// coroutine that has to be started here, or null when there is nothing to run.
void SlotItemTrainingWindow::ShowOwnerModel(uint8_t slot, NuvraEngine::Transform* parent)
{
    if (slot >= kSlotCount || s_TrainingModels.load == nullptr)
        return;
    const uint8_t owner = LineupMgr::get_Instance()->GetItemSlot(slot).state;
    System::Collections::IEnumerator* load = s_TrainingModels.load(slot, parent, OwnerRow(owner).dataId, OwnerModelId(owner), this);
    if (load != nullptr)
        CoroutineMgr::StartRoutine(load);
}

uint16_t SlotItemTrainingWindow::OwnerModelId(uint8_t owner)
{
    const PlayerRow row = OwnerRow(owner);
    const CharacterRow type = OwnerType(row);
    const int32_t models = type.modelIds != nullptr ? type.modelIds->GetLength() : 0;
    // Skin numbers count from 1, so skin 2 reads index 1. Skin 0 gives -1 and a number past the
    // list is out of range, and both give model id 0, as does a type without models.
    const int32_t skin = static_cast<int32_t>(row.SkinNumber()) - 1;
    return skin >= 0 && skin < models ? type.modelIds->At(skin) : 0;
}

void SlotItemTrainingWindow::OnModelLoaded(int32_t slot, GameObject*)
{
    if (s_TrainingModels.play != nullptr)
        s_TrainingModels.play(slot, kIdleAnimation);
}

// Picks a random training animation for each slot that has an owner and is in phase 1. Idle and
// finished slots keep their current animation.
void SlotItemTrainingWindow::TickAnimation()
{
    auto* random = Runtime::New<System::Random>();
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
    {
        if (LineupMgr::get_Instance()->GetItemSlot(slot).state == kNoOwner || views[slot].state != 1)
            continue;
        // The upper bound of Next is exclusive, so the index is 0, 1 or 2. The generator is shared
        // by the slots within a tick, so they draw successive numbers.
        const int32_t state = kTrainingAnimations[random->Next(0, 3)];
        if (s_TrainingModels.play != nullptr)
            s_TrainingModels.play(slot, state);
    }
}

// Gives the slot's buttons the actions that fit its phase. Item and owner can be changed when
// idle, but in phases 1 and 2 those two buttons have no listener, which keeps the pairing fixed
// until it is collected.
void SlotItemTrainingWindow::SetupSlotButtons(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    TrainingSlotView& view = views[slot];
    auto* click = Runtime::New<SlotButtonClick>();
    click->window = this;
    click->slot = slot;
    TrainingText* label = Present(view.mainButton) ? view.mainButton->get_gameObject()->GetComponentInChildren<TrainingText>() : nullptr;
    // The method runs after each timer reply, so the old listeners must go first. Otherwise they
    // would add up and one press would run several actions, including those of an earlier phase.
    for (Button* button : {view.mainButton, view.itemButton, view.ownerButton})
        if (Present(button))
            button->get_onClick()->RemoveAllListeners();
    switch (view.state)
    {
    case 0:
        BindSlotAction<&SlotButtonClick::OpenPanel>(view.mainButton, click);
        BindSlotAction<&SlotButtonClick::PickItem>(view.itemButton, click);
        BindSlotAction<&SlotButtonClick::PickOwner>(view.ownerButton, click);
        SetLabel(label, TextUtil::GetText(kIdleLabelText));
        break;
    case 1:
        SetLabel(label, TextUtil::GetText(kTrainingLabelText));
        BindSlotAction<&SlotButtonClick::SpeedUp>(view.mainButton, click);
        break;
    case 2:
        BindSlotAction<&SlotButtonClick::Collect>(view.mainButton, click);
        SetLabel(label, TextUtil::GetText(kFinishedLabelText));
        break;
    default:
        break;
    }
}

// The counterpart of PickItem and PickOwner, which stop the countdown when they open a picker.
void SlotItemTrainingWindow::ResumeAfterPick()
{
    RefreshSlot(LineupMgr::get_Instance()->GetSelectedSlot());
    StartCountdown();
}

void SlotItemTrainingWindow::OpenTrainingPanel(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    ShowTrainingPanel(true, slot);
    // ChooseOption sends the request for panelSlot, so it must name the slot whose details are on
    // show.
    panelSlot = slot;
}

// Hiding ends at the early return, so the slot does not matter then and callers may pass any
// value. Showing fills the panel from the slot record and asks for the option prices, which arrive
// later in OnOptionCosts.
void SlotItemTrainingWindow::ShowTrainingPanel(bool show, uint8_t slot)
{
    panelShown = show;
    SetShown(panel, show);
    if (!show)
        return;
    const ItemSlotRecord record = LineupMgr::get_Instance()->GetItemSlot(slot);
    const ItemRow item = DataMgr::get_Instance()->GetItem(record.item.id);
    const int32_t experience = record.item.pair[1];
    const int32_t max = GetMaxExperience(record.item.byteD + 1, item.grade);
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(record.item.id);
    SetLabel(panelTexts[2], TextUtil::GetText(group.nameTextId));
    SetLabel(panelTexts[1], LevelText(record.item.byteD + 1));
    SetSprite(panelImages[0], GameUtil::GetIconSprite(group.iconId));
    SetSprite(panelImages[1], GameUtil::GetSpriteByGrade(item.grade));
    SetLabel(panelTexts[3], ExperienceText(experience, max));
    if (Present(panelExperienceBar))
        panelExperienceBar->set_fillAmount(ExperienceFill(experience, max));
    SetLabel(panelTexts[4], System::String::Concat(TextUtil::GetText(kPanelRateText), RateText(rate)));
    const PlayerRow row = OwnerRow(record.state);
    const EntryRecord entry = LineupTables::get_Instance()->GetLinkedRecord(row.dataId);
    const int32_t ownerGrade = OwnerType(row).grade + 1;
    SetSprite(panelImages[2], GameUtil::GetUnitIcon(row.dataId));
    SetSprite(panelImages[3], GameUtil::GetSpriteByGrade(ownerGrade));
    SetLabel(panelTexts[0], TextUtil::GetText(entry.nameTextId));
    SetTint(panelTexts[0], ColorTable::GetGradeColor(ownerGrade));
    SetLabel(panelTexts[5], LevelText(row.Level()));
    SetSprite(panelImages[4], GameUtil::GetNumberedSprite(row.StarRank()));
    auto* ids = System::ArrayOf<int32_t>::New(kOptionCount);
    for (int32_t i = 0; i < kOptionCount; ++i)
        ids->At(i) = kOptionActions[i];
    // The prices are requested each time the panel opens, so optionCosts holds the values of the
    // last answer until the new one comes.
    PaidActionMgr::get_Instance()->RequestMany(
        ids,
        static_cast<IdsCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnOptionCosts>(Runtime::ClassOf<IdsCallback>(), this)),
        false, System::ArrayOf<uint16_t>::New(0));
}

// The position in the returned list is taken as the option number, so the order must be that of
// kOptionActions. The loop stops at the shorter of the list and kOptionCount, which keeps the
// writes inside the arrays.
void SlotItemTrainingWindow::OnOptionCosts(bool, System::ArrayOf<int32_t>* ids)
{
    if (ids == nullptr)
        return;
    for (int32_t i = 0; i < ids->GetLength() && i < kOptionCount; ++i)
    {
        optionCosts[i] = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(ids->At(i)));
        System::String* lineBreak = Utf8(kLineBreak);
        System::String* label = Formatted(kOptionFigureText, NumberText(kOptionFigures[i]));
        label = System::String::Concat(label, lineBreak);
        label = System::String::Concat(label, Formatted(kOptionExperienceText, NumberText(kOptionExperience[i])));
        label = System::String::Concat(label, lineBreak);
        label = System::String::Concat(label, Formatted(kOptionCostTexts[i], NumberText(optionCosts[i])));
        label = System::String::Concat(label, lineBreak);
        SetLabel(optionLabels[i], label);
    }
}

// Finds the pressed button by its object name. A name that matches neither the close button nor an
// option does nothing.
void SlotItemTrainingWindow::OnClick(GameObject* clicked)
{
    if (!Present(clicked))
        return;
    System::String* name = clicked->get_name();
    if (name == nullptr)
        return;
    const std::string key = name->ToUtf8();
    if (key == kPanelCloseName)
        return ShowTrainingPanel(false, 0);
    for (int32_t i = 0; i < kOptionCount; ++i)
        if (key == kOptionNames[i])
            return ChooseOption(i + 1);
}

void SlotItemTrainingWindow::ChooseOption(int32_t option)
{
    if (option < 1 || option > kOptionCount)
        return;
    // Compares the price with the player's balance before anything is sent, and shows the shortage
    // prompt instead of making a request that cannot be paid.
    if (optionCosts[option - 1] > PlayerDataMgr::get_Instance()->GetResourceAmount(kOptionCostResource))
    {
        RewardPromptUtil::ShowNotEnoughResource(kOptionCostResource, 0);
        return;
    }
    const ItemSlotRecord record = LineupMgr::get_Instance()->GetItemSlot(panelSlot);
    // The body is owner, slot counted from 1 and roster index, in that order. It must be written
    // in full before DetachBody, as GetDetached then supplies it to the paid action.
    PacketCodec::WriteByte(record.state);
    PacketCodec::WriteByte(static_cast<uint8_t>(panelSlot + 1));
    PacketCodec::WriteUInt16(record.rosterIndex);
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        kOptionActions[option - 1], PacketCodec::GetDetached(),
        static_cast<ActionCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnActionDone>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

// Receives the result of starting a training and also of a speed-up. A failure redraws the slot
// and shows a tip.
void SlotItemTrainingWindow::OnActionDone(bool ok, int32_t action)
{
    ShowTrainingPanel(false, panelSlot);
    LineupMgr* lineups = LineupMgr::get_Instance();
    if (!ok)
    {
        RefreshSlot(lineups->GetSelectedSlot());
        TrainingTip(kActionFailedText);
        return;
    }
    // Lets through action ids from the first to the last option, which requires kOptionActions to
    // be in ascending order. Other actions end here with the panel hidden.
    if (action < kOptionActions[0] || action > kOptionActions[kOptionCount - 1])
        return;
    // Reads the selected slot before the new query chain starts, because QuerySlot changes the
    // selection to slot 0.
    MarkOwner(lineups->GetItemSlot(lineups->GetSelectedSlot()).state, kTrainingState);
    lineups->BuildCandidates();
    ClearModels();
    // Loads all slots again, so phase and end time come from the server and are not worked out
    // here.
    queryAll = 1;
    nextQuery = 0;
    QueryNextSlot();
}

void SlotItemTrainingWindow::Collect(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    // The reply carries just a result code, so OnCollectResult finds the slot through this
    // selection.
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    PacketCodec::WriteByte(static_cast<uint8_t>(slot + 1));
    NetClient::Send(kGroup, kCollectSubtype, true);
    for (uint8_t each = 0; each < kSlotCount; ++each)
        LoadPlaceholder(each, true);
    RemoveModel(slot);
}

// Frees the owner and works out the gain for the message. The gain is computed here from the
// view's bonuses and option together with the server's code.
void SlotItemTrainingWindow::OnCollectResult(uint8_t code)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const uint8_t slot = lineups->GetSelectedSlot();
    const uint8_t owner = lineups->GetItemSlot(slot).state;
    MarkOwner(owner, kIdleState);
    const TrainingSlotView& view = views[slot];
    // Reset before the option test, so a slot without a valid option leaves 0 and not the gain of
    // an earlier collect.
    lastGain = 0;
    if (view.option < 1 || view.option > kOptionCount)
        return;
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(lineups->GetItemSlot(slot).item.id);
    const uint8_t level = SlotItemPickWindow::ItemLevel(LineupItemCandidate{0, lineups->GetItemSlot(slot).item});
    FeatureStateMgr::get_Instance()->SetFeatureState(kCollectFeatureState, level + 1);
    const EntryRecord entry = LineupTables::get_Instance()->GetLinkedRecord(OwnerRow(owner).dataId);
    const float slotRate = ComputeRate(entry, view.bonusB, static_cast<float>(view.bonusA));
    lastGain = CollectGain(code, slotRate, kOptionExperience[view.option - 1]);
    auto* args = System::ArrayOf<System::Object*>::New(2);
    args->At(0) = TextUtil::GetText(group.nameTextId);
    args->At(1) = NumberText(lastGain);
    PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kCollectTipText, args));
}

// Prepares the manager's shared candidate list for the picker and opens it. The list is rebuilt
// first because the filters below remove entries from it for good.
void SlotItemTrainingWindow::PickItem(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->BuildCandidates();
    lineups->SetSelectedSlot(slot);
    if (lineups->CandidateCount() == 0)
        return TrainingTip(kNoSlotItemText);
    // An item in a slot that is training or finished is still bound there, so it must not be
    // offered again.
    for (uint8_t other = 0; other < kSlotCount; ++other)
        if (views[other].state != 0)
            lineups->RemoveCandidatesByRosterIndex(lineups->GetItemSlot(other).rosterIndex);
    // The index moves on only when an entry stays. After removing index 1 from A, B, C, the entry
    // C sits at index 1 and would be skipped by an increment.
    for (int32_t i = 0; i < lineups->CandidateCount();)
    {
        if (SlotItemPickWindow::ItemLevel(lineups->GetCandidate(i)) >= kPickerLastLevel)
            lineups->RemoveCandidateAt(i);
        else
            ++i;
    }
    // Tested a second time, as the filters can empty a list that had entries. The countdown is
    // stopped only when the picker really opens.
    if (lineups->CandidateCount() == 0)
    {
        TrainingTip(kNoSlotItemText);
    }
    else
    {
        StopCountdown();
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = 0;
        args->At(1) = kPickMode;
        UIMgr::get_Instance()->ShowWindow(kPickWindow, args);
    }
    SetShown(views[slot].hint, false);
}

void SlotItemTrainingWindow::PickOwner(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = kOwnerPickMode;
    args->At(1) = slot;
    UIMgr::get_Instance()->OpenWindow(kOwnerPickWindow, args);
    // ResumeAfterPick starts the clock again once the choice is made.
    StopCountdown();
}

// First step of the speed-up: it asks for the price. OnSpeedUpCost then shows the dialog and
// ConfirmSpeedUp sends the request, with the slot kept in speedUpSlot in between.
void SlotItemTrainingWindow::RequestSpeedUp(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    speedUpSlot = slot;
    auto* ready = Runtime::New<SpeedUpCostReady>();
    ready->window = this;
    ready->action = SpeedUpAction(slot);
    ready->slot = slot;
    PaidActionMgr::get_Instance()->RequestOne(
        ready->action,
        static_cast<IdsCallback*>(System::Delegate::Of<&SpeedUpCostReady::Invoke>(Runtime::ClassOf<IdsCallback>(), ready)), true, 0);
}

// Keeps the price in speedUpCost for ConfirmSpeedUp and shows it above the amount the player owns.
// Without a price no dialog appears.
void SlotItemTrainingWindow::OnSpeedUpCost(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    speedUpCost = PaidActionMgr::get_Instance()->GetCostAmount(SpeedUpAction(speedUpSlot));
    const auto format = [](uint32_t text, uint32_t value) {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->At(0) = System::Number::ToString(static_cast<int64_t>(value));
        return TextUtil::GetText(text, args);
    };
    const uint32_t owned = PlayerDataMgr::get_Instance()->GetResourceAmount(kSpeedUpResource);
    System::String* body = System::String::Concat(
        System::String::Concat(format(kSpeedUpCostText, static_cast<uint32_t>(speedUpCost)), System::String::NewUtf8(kLineBreak)),
        format(kSpeedUpOwnedText, owned));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(
        TextUtil::GetText(kSpeedUpTitleText), body, nullptr, 0,
        static_cast<DialogCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::ConfirmSpeedUp>(Runtime::ClassOf<DialogCallback>(), this)),
        speedUpSlot, TextUtil::GetText(kSpeedUpConfirmText), kDialogStyle);
}

void SlotItemTrainingWindow::ConfirmSpeedUp(System::Object*, int32_t slot)
{
    // The dialog returns the slot as a 32-bit number. It is checked before it is narrowed to a
    // byte, where 256 would turn into slot 0.
    if (slot < 0 || slot >= kSlotCount)
        return;
    // The balance is read again because it can change while the dialog is open. A negative cost
    // turns into a very large unsigned number, -1 into 4294967295, and so counts as more than the
    // player has.
    if (static_cast<uint32_t>(speedUpCost) > PlayerDataMgr::get_Instance()->GetResourceAmount(kSpeedUpResource))
    {
        RewardPromptUtil::ShowNotEnoughResource(kSpeedUpResource, 0);
        return;
    }
    LineupMgr::get_Instance()->SetSelectedSlot(static_cast<uint8_t>(slot));
    PacketCodec::WriteByte(static_cast<uint8_t>(slot + 1));
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        SpeedUpAction(static_cast<uint8_t>(slot)), PacketCodec::GetDetached(),
        static_cast<ActionCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnActionDone>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

// Publishes fields and methods to the runtime under text names. The compiler does not tie the text
// to the member, so a renamed member keeps its old registered name until the string is changed as
// well.
void SlotItemTrainingWindow::RegisterClass(Runtime::ClassBuilder<SlotItemTrainingWindow>& builder)
{
    builder.Field("panelSlot", &SlotItemTrainingWindow::panelSlot);
    builder.Field("speedUpCost", &SlotItemTrainingWindow::speedUpCost);
    builder.Field("speedUpSlot", &SlotItemTrainingWindow::speedUpSlot);
    builder.Field("firstShow", &SlotItemTrainingWindow::firstShow);
    builder.Field("rate", &SlotItemTrainingWindow::rate);
    builder.Field("panelShown", &SlotItemTrainingWindow::panelShown);
    builder.Field("queryAll", &SlotItemTrainingWindow::queryAll);
    builder.Field("nextQuery", &SlotItemTrainingWindow::nextQuery);
    builder.Field("lastGain", &SlotItemTrainingWindow::lastGain);
    builder.Field("countdownRunning", &SlotItemTrainingWindow::countdownRunning);
    builder.Method<&SlotItemTrainingWindow::TickCountdown>("TickCountdown");
    builder.Method<&SlotItemTrainingWindow::OnDestroy>("OnDestroy");
    builder.Method<&SlotItemTrainingWindow::TickAnimation>("TickAnimation");
    builder.Method<&SlotItemTrainingWindow::OnModelLoaded>("OnModelLoaded");
    builder.Method<&SlotItemTrainingWindow::OnClose>("OnClose");
    builder.Method<&SlotItemTrainingWindow::OnClick>("OnClick");
    builder.Method<&SlotItemTrainingWindow::OnOptionCosts>("OnOptionCosts");
    builder.Method<&SlotItemTrainingWindow::OnActionDone>("OnActionDone");
    builder.Method<&SlotItemTrainingWindow::OnSpeedUpCost>("OnSpeedUpCost");
    builder.Method<&SlotItemTrainingWindow::ConfirmSpeedUp>("ConfirmSpeedUp");
    builder.Method<&SlotItemTrainingWindow::OnSlot0Timer>("OnSlot0Timer");
    builder.Method<&SlotItemTrainingWindow::OnSlot1Timer>("OnSlot1Timer");
}

void SlotItemTrainingWindow::SlotButtonClick::RegisterClass(Runtime::ClassBuilder<SlotButtonClick>& builder)
{
    builder.Field("window", &SlotButtonClick::window);
    builder.Field("slot", &SlotButtonClick::slot);
    builder.Method<&SlotButtonClick::Collect>("Collect");
    builder.Method<&SlotButtonClick::SpeedUp>("SpeedUp");
    builder.Method<&SlotButtonClick::OpenPanel>("OpenPanel");
    builder.Method<&SlotButtonClick::PickItem>("PickItem");
    builder.Method<&SlotButtonClick::PickOwner>("PickOwner");
}

void SlotItemTrainingWindow::SpeedUpCostReady::RegisterClass(Runtime::ClassBuilder<SpeedUpCostReady>& builder)
{
    builder.Field("window", &SpeedUpCostReady::window);
    builder.Field("action", &SpeedUpCostReady::action);
    builder.Field("slot", &SpeedUpCostReady::slot);
    builder.Method<&SpeedUpCostReady::Invoke>("Invoke");
}

void SlotItemTrainingWindow::PanelButtonClick::RegisterClass(Runtime::ClassBuilder<PanelButtonClick>& builder)
{
    builder.Field("window", &PanelButtonClick::window);
    builder.Field("clicked", &PanelButtonClick::clicked);
    builder.Method<&PanelButtonClick::Invoke>("Invoke");
}

// Registers the window, its nested click and callback classes, and the item picker's classes. The
// nested ones are named with the outer class and a slash.
void RegisterSlotItemTrainingClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call that comes back here while they run returns at once
    // and no class is registered twice.
    s_Registered = true;
    RegisterSlotItemStageUpClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SlotItemTrainingWindow, WindowBase>(game, "", "SlotItemTrainingWindow");
    Runtime::RegisterClass<SlotItemTrainingWindow::SlotButtonClick, System::Object>(game, "", "SlotItemTrainingWindow/SlotButtonClick");
    Runtime::RegisterClass<SlotItemTrainingWindow::PanelButtonClick, System::Object>(game, "", "SlotItemTrainingWindow/PanelButtonClick");
    Runtime::RegisterClass<SlotItemTrainingWindow::SpeedUpCostReady, System::Object>(game, "", "SlotItemTrainingWindow/SpeedUpCostReady");
    Runtime::RegisterClass<SlotItemPickWindow, WindowBase>(game, "", "SlotItemPickWindow");
    Runtime::RegisterClass<SlotItemPickCell, System::Object>(game, "", "SlotItemPickCell");
    Runtime::RegisterClass<SlotItemPickLine, NuvraEngine::MonoBehaviour>(game, "", "SlotItemPickLine");
}
