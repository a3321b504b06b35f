/*
 * Fills one line of a recycling list from LevelEntryMgr and turns presses on its two buttons into
 * calls on that manager. Fill checks the range, then one of two mode fills copies the entry into
 * the cell and sets the mode's widgets, and FillCommon finishes with what both modes share. The
 * click handlers read the line and entry kept by the last fill, so a reused cell acts on what it
 * shows now. The registration functions at the end describe the cell, its widget block and the
 * manager's types to the runtime, value types before the cell that holds them.
 */
#include "game/features/upgrade/views/LevelEntryLineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LevelEntryRecords.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::ObjectRef;

namespace
{
// Asks the engine's own object-to-bool conversion instead of comparing the pointer with null. The
// helpers below go through this test, so callers may pass a widget the prefab does not have.
bool LiveEntryWidget(NuvraEngine::Object* widget)
{
    return NuvraEngine::Object::op_Implicit(widget);
}

void ShowEntryPart(GameObject* part, bool shown)
{
    if (LiveEntryWidget(part))
        part->SetActive(shown);
}

void TintEntryPart(NuvraEngine::UI::Graphic* graphic, int32_t colour)
{
    if (LiveEntryWidget(graphic))
        graphic->set_color(ColorTable::Entry(colour));
}

void SetEntryText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (LiveEntryWidget(text))
        text->set_text(value);
}

// Takes 64 bits so that the 8-bit level and the 16-bit cost both fit. The result is plain decimal
// without grouping: 1500 gives "1500".
System::String* EntryNumber(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// The handler is a template argument, so each button's target is fixed at compile time and only
// the cell is bound at run time.
template <void (LevelEntryLineCell::*Handler)()>
void BindEntryButton(NuvraEngine::UI::Button* button, LevelEntryLineCell* cell)
{
    if (!LiveEntryWidget(button))
        return;
    // A recycled line is filled many times. Without this clearing, a cell filled three times would
    // run its handler three times for one press.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), cell)));
}
} // namespace

void LevelEntryLineCell::Fill(int32_t index)
{
    line = index;
    LevelEntryMgr* mgr = LevelEntryMgr::get_Instance();
    if (index < 0 || index >= mgr->GetCount())
    {
        ShowEntryPart(widgets.lineRoot, false);
        return;
    }
    ShowEntryPart(widgets.lineRoot, true);
    if (widgets.assignMode)
        FillAssign();
    else
        FillLevelling();
    // Must come after the mode fill, which sets the recordId, level and belowMax that this step
    // reads.
    FillCommon();
}

// Leaves owned and affordable untouched, so their getters describe the line only after a levelling
// fill.
void LevelEntryLineCell::FillAssign()
{
    LevelEntryMgr* mgr = LevelEntryMgr::get_Instance();
    // Kept as a copy in the cell, so a later press sends the id of the entry that was shown.
    entry = mgr->GetAssignEntry(line);
    recordId = entry.recordId;
    level = mgr->GetLevel(entry.entryId);
    belowMax = level < entry.maxLevel;
    TintEntryPart(widgets.background, kOwnedColour);
    // Switches off the button component only; its object stays as it is. This mode binds no
    // handler to it.
    if (LiveEntryWidget(widgets.secondButton))
        widgets.secondButton->set_enabled(false);
    for (GameObject* marker :
         {widgets.selectionMarker, widgets.requirementMetMarker, widgets.requirementMissingMarker, widgets.ownedMarker})
        ShowEntryPart(marker, false);
    if (LiveEntryWidget(widgets.levelUpButton))
        widgets.levelUpButton->get_gameObject()->SetActive(true);
    BindEntryButton<&LevelEntryLineCell::OnAssign>(widgets.levelUpButton, this);
}

// Works in three cases: below the maximum with the requirement missing, below it with the
// requirement met, and at the maximum. The caption and outline set before the branch are defaults
// that the later cases partly override.
void LevelEntryLineCell::FillLevelling()
{
    LevelEntryMgr* mgr = LevelEntryMgr::get_Instance();
    entry = mgr->GetEntry(line);
    recordId = entry.recordId;
    level = mgr->GetLevel(entry.entryId);
    // Strict comparison: with a maximum of 5, level 4 is still below it and level 5 takes the
    // maximum branch.
    belowMax = level < entry.maxLevel;
    // Two ids are in play: the level is looked up by entry id, ownership by record id. They are
    // not interchangeable.
    owned = mgr->IsOwned(recordId);
    TintEntryPart(widgets.background, owned ? kOwnedColour : kUnownedColour);
    ShowEntryPart(widgets.ownedMarker, owned);
    ShowEntryPart(widgets.selectionMarker, mgr->GetSelectedLine() == line);
    SetEntryText(widgets.captionText, TextUtil::GetText(kLevelCaptionText));
    if (LiveEntryWidget(widgets.captionOutline))
        widgets.captionOutline->set_effectColor(ColorTable::Entry(kOutlineColour));
    // Both objects become null when their widget is missing, so get_gameObject is not called on a
    // missing widget and ShowEntryPart skips the null.
    GameObject* requirement = LiveEntryWidget(widgets.requirementText) ? widgets.requirementText->get_gameObject() : nullptr;
    GameObject* button = LiveEntryWidget(widgets.levelUpButton) ? widgets.levelUpButton->get_gameObject() : nullptr;
    if (belowMax)
    {
        // A value equal to the requirement meets it: for a requirement of 30, 29 shows the missing
        // marker and 30 goes on to the cost.
        if (mgr->GetRequirementValue() < entry.requirement)
        {
            ShowEntryPart(widgets.requirementMetMarker, false);
            ShowEntryPart(widgets.requirementMissingMarker, true);
            ShowEntryPart(requirement, true);
            SetEntryText(widgets.requirementText, System::StringFormatter::Format(TextUtil::GetText(kRequirementText),
                                                                                  {Runtime::Box<int32_t>(entry.requirement)}));
            SetEntryText(widgets.costText, TextUtil::GetEmptyText());
            ShowEntryPart(button, false);
        }
        else
        {
            ShowEntryPart(widgets.requirementMetMarker, true);
            ShowEntryPart(widgets.requirementMissingMarker, false);
            ShowEntryPart(requirement, false);
            // The cost is asked for the current level and only in this branch, so CostOf is not
            // called here for an entry at its maximum.
            const uint16_t cost = LevelEntryMgr::CostOf(entry, level);
            // An exact amount is enough: a cost of 200 is affordable with 200 and not with 199.
            // The result picks the tint of the cost; the button is made interactable either way.
            affordable = LevelEntryMgr::GetSpendAmount() >= cost;
            SetEntryText(widgets.costText, EntryNumber(cost));
            TintEntryPart(widgets.costText, affordable ? kAffordableColour : kUnaffordableColour);
            ShowEntryPart(button, true);
            TintEntryPart(widgets.captionText, kLevelCaptionColour);
            if (LiveEntryWidget(widgets.captionOutline))
                widgets.captionOutline->set_effectColor(ColorTable::Entry(kAffordableColour));
            if (LiveEntryWidget(widgets.buttonImage))
                widgets.buttonImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kLevelButtonSprite)));
            if (LiveEntryWidget(widgets.levelUpButton))
                widgets.levelUpButton->set_interactable(true);
            BindEntryButton<&LevelEntryLineCell::OnLevelUp>(widgets.levelUpButton, this);
        }
    }
    else
    {
        ShowEntryPart(widgets.requirementMetMarker, false);
        ShowEntryPart(widgets.requirementMissingMarker, false);
        if (LiveEntryWidget(widgets.buttonImage))
            widgets.buttonImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kMaxButtonSprite)));
        SetEntryText(widgets.captionText, TextUtil::GetText(kMaxCaptionText));
        TintEntryPart(widgets.captionText, kMaxCaptionColour);
        if (LiveEntryWidget(widgets.captionOutline))
            widgets.captionOutline->set_effectColor(ColorTable::Entry(kOutlineColour));
        if (LiveEntryWidget(widgets.levelUpButton))
            widgets.levelUpButton->set_interactable(false);
        ShowEntryPart(requirement, true);
        SetEntryText(widgets.requirementText, TextUtil::GetText(kMaxRequirementText));
        SetEntryText(widgets.costText, TextUtil::GetEmptyText());
    }
    // Bound outside the branches, so a line can be selected whether or not its entry can still be
    // levelled.
    BindEntryButton<&LevelEntryLineCell::OnSelect>(widgets.secondButton, this);
}

void LevelEntryLineCell::FillCommon()
{
    const LevelEntryRecord record = LevelEntryRecords::get_Instance()->Get(recordId);
    SetEntryText(widgets.nameText, TextUtil::GetText(record.nameText));
    if (LiveEntryWidget(widgets.gradeGraphic))
        widgets.gradeGraphic->set_color(ColorTable::GetColorByIndex(record.grade));
    if (LiveEntryWidget(widgets.icon))
        widgets.icon->set_sprite(GameUtil::GetIconSprite(record.iconId));
    // belowMax decides between number and text, so an entry at its maximum shows the fixed text
    // instead of its level.
    SetEntryText(widgets.levelText, belowMax ? EntryNumber(level) : TextUtil::GetText(kMaxLevelText));
    if (LiveEntryWidget(widgets.frame))
    {
        widgets.frame->set_sprite(KindFrameSprite(record.kind));
        // The frame's colour depends on kind and grade together, while the grade graphic above
        // uses the grade alone.
        widgets.frame->set_color(ColorTable::GetColorByKindAndIndex(record.kind, record.grade));
    }
    const bool kindGrade = record.kind == 3 || record.kind == 4;
    // Kinds 3 and 4 ignore the grade. Kind 2 with grade 4 gives text 69904, while kind 3 with
    // grade 4 gives 69899.
    SetEntryText(widgets.gradeText, TextUtil::GetText(kindGrade ? kKindGradeText : kGradeTextBase + record.grade));
    // Taking the notice also removes it, so this call belongs in one place only: a second call for
    // the same record in one fill would find nothing, and a refill does not repeat the effect.
    if (LevelEntryMgr::get_Instance()->TakeNotice(recordId))
        RaiseNotice();
}

NuvraEngine::Sprite* LevelEntryLineCell::KindFrameSprite(int32_t kind)
{
    // Maps the kind to an index into kKindFrameSprites: kind 2 gives 0, kinds 3 and 4 give 1, and
    // any other value, including 0 or a negative one, gives 2, so the index stays within the three
    // names.
    const int32_t at = kind == 2 ? 0 : (kind == 3 || kind == 4 ? 1 : 2);
    return UIMgr::GetCachedAsset(System::String::NewUtf8(kKindFrameSprites[at]));
}

void LevelEntryLineCell::RaiseNotice()
{
    // Without an installed hook or an icon only the effect is skipped; the power change below is
    // still shown.
    if (s_PlayEffect != nullptr && LiveEntryWidget(widgets.icon))
        s_PlayEffect(kNoticeEffectKind, kNoticeEffect, false, widgets.icon->get_transform());
    const LevelEntryMgr* mgr = LevelEntryMgr::get_Instance();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t slot = mgr->GetStatsSlot();
    // Both powers are computed for the same slot, so the difference comes from the unit's stats
    // alone: first the stats the manager kept, then the current ones.
    const int32_t before = player->GetFormationPowerWith(slot, mgr->GetPreviousStats());
    const int32_t after = player->GetFormationPowerWith(slot, player->GetUnitStats(slot));
    FloatTextMgr::get_Instance()->ShowValueChange(before, after);
    FloatTextMgr::OpenWindow9();
}

void LevelEntryLineCell::OnLevelUp()
{
    LevelEntryMgr* mgr = LevelEntryMgr::get_Instance();
    // The selection takes the line's index, while the level-up takes the entry id kept by the last
    // fill.
    mgr->SelectLine(line, 1);
    mgr->LevelUp(entry.entryId, 0);
}

void LevelEntryLineCell::OnAssign()
{
    LevelEntryMgr* mgr = LevelEntryMgr::get_Instance();
    // The slot is read at the press, not at the fill, so changing the current slot needs no refill
    // of the line for the assignment to reach the new one.
    mgr->Assign(mgr->GetCurrentSlot(), entry.entryId);
}

void LevelEntryLineCell::OnSelect()
{
    LevelEntryMgr::get_Instance()->SelectLine(line, 1);
}

// Registered so that a line's copies (a recycling list's pooled lines) keep their own widgets.
void LevelEntryLineCell::Widgets::RegisterClass(Runtime::ClassBuilder<Widgets>& builder)
{
    // The mode is registered along with the widgets, so a copied line stays in the mode of its
    // source.
    builder.Field("assignMode", &Widgets::assignMode, Runtime::kFieldPublic);
    builder.Field("background", &Widgets::background, Runtime::kFieldPublic);
    builder.Field("gradeGraphic", &Widgets::gradeGraphic, Runtime::kFieldPublic);
    builder.Field("icon", &Widgets::icon, Runtime::kFieldPublic);
    builder.Field("levelText", &Widgets::levelText, Runtime::kFieldPublic);
    builder.Field("frame", &Widgets::frame, Runtime::kFieldPublic);
    builder.Field("gradeText", &Widgets::gradeText, Runtime::kFieldPublic);
    builder.Field("nameText", &Widgets::nameText, Runtime::kFieldPublic);
    builder.Field("costText", &Widgets::costText, Runtime::kFieldPublic);
    builder.Field("requirementText", &Widgets::requirementText, Runtime::kFieldPublic);
    builder.Field("levelUpButton", &Widgets::levelUpButton, Runtime::kFieldPublic);
    builder.Field("secondButton", &Widgets::secondButton, Runtime::kFieldPublic);
    builder.Field("captionText", &Widgets::captionText, Runtime::kFieldPublic);
    builder.Field("captionOutline", &Widgets::captionOutline, Runtime::kFieldPublic);
    builder.Field("buttonImage", &Widgets::buttonImage, Runtime::kFieldPublic);
    builder.Field("selectionMarker", &Widgets::selectionMarker, Runtime::kFieldPublic);
    builder.Field("requirementMetMarker", &Widgets::requirementMetMarker, Runtime::kFieldPublic);
    builder.Field("requirementMissingMarker", &Widgets::requirementMissingMarker, Runtime::kFieldPublic);
    builder.Field("ownedMarker", &Widgets::ownedMarker, Runtime::kFieldPublic);
    builder.Field("lineRoot", &Widgets::lineRoot, Runtime::kFieldPublic);
}

void LevelEntryLineCell::RegisterClass(Runtime::ClassBuilder<LevelEntryLineCell>& builder)
{
    builder.Implements<IListItem>();
    // recordId is not among the registered fields. A copy does not need it, since both mode fills
    // set it before FillCommon reads it.
    builder.Field("widgets", &LevelEntryLineCell::widgets, Runtime::kFieldPublic);
    builder.Field("belowMax", &LevelEntryLineCell::belowMax);
    builder.Field("owned", &LevelEntryLineCell::owned);
    builder.Field("affordable", &LevelEntryLineCell::affordable);
    builder.Field("level", &LevelEntryLineCell::level);
    builder.Field("line", &LevelEntryLineCell::line);
    builder.Field("entry", &LevelEntryLineCell::entry);
    builder.Method<&LevelEntryLineCell::OnLevelUp>("OnLevelUp");
    builder.Method<&LevelEntryLineCell::OnAssign>("OnAssign");
    builder.Method<&LevelEntryLineCell::OnSelect>("OnSelect");
}

void RegisterLevelEntryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call made during registration returns at once
    // instead of registering twice.
    s_Registered = true;
    RegisterLevelEntryRecordClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<LevelEntry>(game, "", "LevelEntry");
    Runtime::RegisterClass<LevelEntryMgr, System::Object>(game, "", "LevelEntryMgr");
}

void RegisterLevelEntryLineCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // Registers LevelEntry first, since the cell holds one by value. Widgets follows for the same
    // reason, and the cell comes last; keep this order when adding types.
    RegisterLevelEntryClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<LevelEntryLineCell::Widgets>(game, "", "LevelEntryLineWidgets");
    Runtime::RegisterClass<LevelEntryLineCell, NuvraEngine::MonoBehaviour>(game, "", "LevelEntryLineCell");
}
