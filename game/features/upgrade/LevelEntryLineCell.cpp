/*
 * Fills one row of a recycled level entry list from LevelEntryMgr and turns presses on that row
 * into calls on the manager. FillItem picks the fill for the cell's mode, which copies the entry,
 * its record and its level into members; FillCommon then draws from those members, so it has to
 * run after it. A press is carried by a small click object holding the line or entry id of the
 * fill that bound it, and it calls the manager without touching the cell.
 */
#include "game/features/upgrade/LevelEntryLineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/ButtonClick.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Object;

namespace
{
// Asks the engine's own conversion to bool instead of comparing the pointer with nullptr, so the
// engine decides what counts as usable. The helpers below and the direct widget calls in the fills
// depend on it; a new call on a widget needs the same test.
template <class T>
bool LevelLive(T* widget)
{
    return Object::op_Implicit(widget);
}

void ShowLevelObject(NuvraEngine::GameObject* gameObject, bool shown)
{
    if (LevelLive(gameObject))
        gameObject->SetActive(shown);
}

void SetLevelText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (LevelLive(text))
        text->set_text(value);
}

void TintLevelGraphic(NuvraEngine::UI::Graphic* graphic, int32_t colour)
{
    if (LevelLive(graphic))
        graphic->set_color(ColorTable::Entry(colour));
}

void SetLevelOutline(NuvraEngine::UI::Outline* outline, int32_t colour)
{
    if (LevelLive(outline))
        outline->set_effectColor(ColorTable::Entry(colour));
}

System::String* LevelDecimal(int32_t value)
{
    // The std::string temporary lives to the end of this full expression, so its c_str() is valid
    // during the call. Keeping just the pointer for a later statement would leave it dangling.
    return System::String::NewUtf8(std::to_string(value).c_str());
}
} // namespace

// The line's selection (the second button, and the first step of the level-up).
class LevelEntrySelectClick final : public System::Object
{
public:
    LevelEntrySelectClick() {}
    explicit LevelEntrySelectClick(int32_t clickLine) : line(clickLine) {}
    void Run() { LevelEntryMgr::get_Instance()->SelectLine(line, 1); }

    static void RegisterClass(Runtime::ClassBuilder<LevelEntrySelectClick>& builder)
    {
        builder.Field("line", &LevelEntrySelectClick::line);
        builder.Method<&LevelEntrySelectClick::Run>("Run");
    }

private:
    int32_t line = 0;
};

// Keeps both the line and the entry id because the two manager calls are keyed differently:
// selection by line, levelling by entry id. Both are fixed when the row is filled, so a refill has
// to bind a new object.
class LevelEntryLevelUpClick final : public System::Object
{
public:
    LevelEntryLevelUpClick() {}
    LevelEntryLevelUpClick(int32_t clickLine, uint8_t id) : line(clickLine), entryId(id) {}
    void Run()
    {
        LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
        // SelectLine comes before LevelUp, so the manager has been told of this line by the time
        // the level-up runs.
        entries->SelectLine(line, 1);
        entries->LevelUp(entryId, 0);
    }

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryLevelUpClick>& builder)
    {
        builder.Field("line", &LevelEntryLevelUpClick::line);
        builder.Field("entryId", &LevelEntryLevelUpClick::entryId);
        builder.Method<&LevelEntryLevelUpClick::Run>("Run");
    }

private:
    int32_t line = 0;
    uint8_t entryId = 0;
};

// Assigns the entry to the slot current when pressed.
class LevelEntryAssignClick final : public System::Object
{
public:
    LevelEntryAssignClick() {}
    explicit LevelEntryAssignClick(uint8_t id) : entryId(id) {}
    void Run()
    {
        LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
        // The slot is read here and not stored with the id, so a change of the current slot after
        // the fill needs no rebinding.
        entries->Assign(entries->GetCurrentSlot(), entryId);
    }

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryAssignClick>& builder)
    {
        builder.Field("entryId", &LevelEntryAssignClick::entryId);
        builder.Method<&LevelEntryAssignClick::Run>("Run");
    }

private:
    uint8_t entryId = 0;
};

// Names are strings paired with member pointers. Renaming a member leaves its string as it was,
// and a new widget needs its own line here to be registered.
void LevelEntryLineWidgets::RegisterClass(Runtime::ClassBuilder<LevelEntryLineWidgets>& builder)
{
    builder.Field("assignMode", &LevelEntryLineWidgets::assignMode, Runtime::kFieldPublic);
    builder.Field("background", &LevelEntryLineWidgets::background, Runtime::kFieldPublic);
    builder.Field("gradeGraphic", &LevelEntryLineWidgets::gradeGraphic, Runtime::kFieldPublic);
    builder.Field("icon", &LevelEntryLineWidgets::icon, Runtime::kFieldPublic);
    builder.Field("levelText", &LevelEntryLineWidgets::levelText, Runtime::kFieldPublic);
    builder.Field("frame", &LevelEntryLineWidgets::frame, Runtime::kFieldPublic);
    builder.Field("gradeText", &LevelEntryLineWidgets::gradeText, Runtime::kFieldPublic);
    builder.Field("nameText", &LevelEntryLineWidgets::nameText, Runtime::kFieldPublic);
    builder.Field("costText", &LevelEntryLineWidgets::costText, Runtime::kFieldPublic);
    builder.Field("requirementText", &LevelEntryLineWidgets::requirementText, Runtime::kFieldPublic);
    builder.Field("levelUpButton", &LevelEntryLineWidgets::levelUpButton, Runtime::kFieldPublic);
    builder.Field("secondButton", &LevelEntryLineWidgets::secondButton, Runtime::kFieldPublic);
    builder.Field("caption", &LevelEntryLineWidgets::caption, Runtime::kFieldPublic);
    builder.Field("captionOutline", &LevelEntryLineWidgets::captionOutline, Runtime::kFieldPublic);
    builder.Field("buttonImage", &LevelEntryLineWidgets::buttonImage, Runtime::kFieldPublic);
    builder.Field("selectionMarker", &LevelEntryLineWidgets::selectionMarker, Runtime::kFieldPublic);
    builder.Field("requirementMetMarker", &LevelEntryLineWidgets::requirementMetMarker, Runtime::kFieldPublic);
    builder.Field("requirementMissingMarker", &LevelEntryLineWidgets::requirementMissingMarker, Runtime::kFieldPublic);
    builder.Field("ownedMarker", &LevelEntryLineWidgets::ownedMarker, Runtime::kFieldPublic);
    builder.Field("lineRoot", &LevelEntryLineWidgets::lineRoot, Runtime::kFieldPublic);
}

LevelEntryLineCell::LevelEntryLineCell()
{
    // Value initialisation leaves assignMode false and the pointers null, so a cell whose widgets
    // were not set fills in levelling mode and its widget writes are skipped.
    widgets = LevelEntryLineWidgets{};
}

// Maps a kind to an index into kKindFrameSprites, whose order is not that of the kinds: kind 2
// gives index 0 (frame_entry_kind_b), kind 4 gives 1 (frame_entry_kind_c), kind 7 gives 2
// (frame_entry_kind_a). Negative and unknown kinds also end at 2, so the index stays inside the
// array.
NuvraEngine::Sprite* LevelEntryLineCell::KindFrameSprite(int32_t kind)
{
    const int32_t at = kind == 2 ? 0 : (kind == 3 || kind == 4 ? 1 : 2);
    return UIMgr::GetCachedAsset(System::String::NewUtf8(kKindFrameSprites[at]));
}

void LevelEntryLineCell::FillItem(int32_t line)
{
    LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
    if (line < 0 || line >= entries->GetCount())
    {
        ShowLevelObject(widgets.lineRoot, false);
        return;
    }
    // Undoes the hiding above when a recycled cell moves back to a line that exists.
    ShowLevelObject(widgets.lineRoot, true);
    if (widgets.assignMode)
        FillAssignment(line);
    else
        FillLevelling(line);
    FillCommon();
}

// The entry carries two ids: recordId finds the record, while entryId finds the level and is what
// the click passes to Assign.
void LevelEntryLineCell::FillAssignment(int32_t line)
{
    LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
    entry = entries->GetAssignEntry(line);
    record = entries->GetRecord(entry.recordId);
    level = entries->GetLevel(entry.entryId);
    // The common part's level text reads it: this entry decides, not the line shown before.
    belowMax = level < entry.maxLevel;
    TintLevelGraphic(widgets.background, kOwnedColour);
    if (LevelLive(widgets.secondButton))
        widgets.secondButton->set_interactable(false);
    ShowLevelObject(widgets.selectionMarker, false);
    ShowLevelObject(widgets.requirementMetMarker, false);
    ShowLevelObject(widgets.requirementMissingMarker, false);
    ShowLevelObject(widgets.ownedMarker, false);
    // The button is tested here because get_gameObject is called on it; the test inside
    // ShowLevelObject covers just the object it is handed.
    if (LevelLive(widgets.levelUpButton))
        ShowLevelObject(widgets.levelUpButton->get_gameObject(), true);
    BindOnlyClick(widgets.levelUpButton, Runtime::New<LevelEntryAssignClick>(entry.entryId));
}

void LevelEntryLineCell::FillLevelling(int32_t line)
{
    LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
    entry = entries->GetEntry(line);
    record = entries->GetRecord(entry.recordId);
    level = entries->GetLevel(entry.entryId);
    // Strict comparison: level 9 of 10 is below the maximum, level 10 of 10 is not. An entry whose
    // maximum is 0 counts as being at its maximum even at level 0.
    belowMax = level < entry.maxLevel;
    owned = entries->IsOwned(record.id);
    TintLevelGraphic(widgets.background, owned ? kOwnedColour : kNotOwnedColour);
    ShowLevelObject(widgets.ownedMarker, owned);
    ShowLevelObject(widgets.selectionMarker, line == entries->GetSelectedLine());
    // Caption text and outline are set before the branch as defaults. FillAtMax replaces the text,
    // and FillBelowMax changes the outline once the requirement is met.
    SetLevelText(widgets.caption, TextUtil::GetText(kCaptionText));
    SetLevelOutline(widgets.captionOutline, kOutlineColour);
    if (belowMax)
        FillBelowMax(line);
    else
        FillAtMax();
    BindOnlyClick(widgets.secondButton, Runtime::New<LevelEntrySelectClick>(line));
}

void LevelEntryLineCell::FillBelowMax(int32_t line)
{
    LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
    // A missing widget gives a null object here, which ShowLevelObject then skips, so the calls
    // below need no tests of their own.
    NuvraEngine::GameObject* button = LevelLive(widgets.levelUpButton) ? widgets.levelUpButton->get_gameObject() : nullptr;
    NuvraEngine::GameObject* requirement = LevelLive(widgets.requirementText) ? widgets.requirementText->get_gameObject() : nullptr;
    // An equal value meets the requirement: with 20 required, 19 takes this branch and 20 goes on
    // to the cost. The value is asked for without a line or entry, so it is not specific to this
    // row.
    if (entries->GetRequirementValue() < entry.requirement)
    {
        ShowLevelObject(widgets.requirementMetMarker, false);
        ShowLevelObject(widgets.requirementMissingMarker, true);
        ShowLevelObject(requirement, true);
        auto* args = System::ArrayOf<System::Object*>::New(1);
        // Text arguments are object references, so the number is boxed; the cast fixes the boxed
        // type as uint32_t whatever the field's own type.
        args->At(0) = Runtime::Box(static_cast<uint32_t>(entry.requirement));
        SetLevelText(widgets.requirementText, TextUtil::GetText(kRequirementText, args));
        ShowLevelObject(button, false);
        return;
    }
    ShowLevelObject(widgets.requirementMetMarker, true);
    ShowLevelObject(widgets.requirementMissingMarker, false);
    ShowLevelObject(requirement, false);
    const uint16_t cost = entry.CostAt(level);
    // Holding exactly the cost is enough: for a cost of 250, an amount of 250 gives
    // kAffordableColour and 249 gives kShortColour. The value is worked out on this path alone, so
    // affordable describes the current line just when its requirement is met.
    affordable = PlayerDataMgr::get_Instance()->GetResourceAmount(LevelEntryMgr::kCostResource) >= cost;
    SetLevelText(widgets.costText, LevelDecimal(cost));
    TintLevelGraphic(widgets.costText, affordable ? kAffordableColour : kShortColour);
    ShowLevelObject(button, true);
    // Restores the normal caption colour on a cell that last showed an entry at its maximum.
    TintLevelGraphic(widgets.caption, kCaptionColour);
    SetLevelOutline(widgets.captionOutline, kAffordableColour);
    if (LevelLive(widgets.buttonImage))
        widgets.buttonImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kLevelUpSprite)));
    // Reverses the disabling done by FillAtMax on a recycled cell. It does not depend on
    // affordable, so a press with too little of the resource still reaches LevelUp.
    if (LevelLive(widgets.levelUpButton))
        widgets.levelUpButton->set_interactable(true);
    BindOnlyClick(widgets.levelUpButton, Runtime::New<LevelEntryLevelUpClick>(line, entry.entryId));
}

// Runs after FillLevelling has set the default caption, which it overwrites. The requirement text
// widget is reused for the maximum notice, and FillBelowMax hides it or gives it new text when the
// cell moves to another entry.
void LevelEntryLineCell::FillAtMax()
{
    ShowLevelObject(widgets.requirementMetMarker, false);
    ShowLevelObject(widgets.requirementMissingMarker, false);
    if (LevelLive(widgets.buttonImage))
        widgets.buttonImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kMaxLevelSprite)));
    SetLevelText(widgets.caption, TextUtil::GetText(kMaxCaptionText));
    TintLevelGraphic(widgets.caption, kMaxCaptionColour);
    SetLevelOutline(widgets.captionOutline, kOutlineColour);
    // No listener is bound on this path, so a recycled button may still hold one from an earlier
    // line; the button is disabled rather than unbound.
    if (LevelLive(widgets.levelUpButton))
        widgets.levelUpButton->set_interactable(false);
    if (LevelLive(widgets.requirementText))
        ShowLevelObject(widgets.requirementText->get_gameObject(), true);
    SetLevelText(widgets.requirementText, TextUtil::GetText(kMaxRequirementText));
}

// Reads record, level and belowMax, so both mode fills must set all three first, or the row would
// mix two lines.
void LevelEntryLineCell::FillCommon()
{
    SetLevelText(widgets.nameText, TextUtil::GetText(record.nameTextId));
    if (LevelLive(widgets.gradeGraphic))
        widgets.gradeGraphic->set_color(ColorTable::GetColorByIndex(record.grade));
    if (LevelLive(widgets.icon))
        widgets.icon->set_sprite(GameUtil::GetIconSprite(record.iconId));
    // Level 7 of 10 shows "7"; level 10 of 10 shows the maximum text instead of a number.
    SetLevelText(widgets.levelText, belowMax ? LevelDecimal(level) : TextUtil::GetText(kMaxLevelText));
    if (LevelLive(widgets.frame))
    {
        widgets.frame->set_sprite(KindFrameSprite(record.kind));
        widgets.frame->set_color(ColorTable::GetColorByKindAndIndex(record.kind, record.grade));
    }
    SetLevelText(widgets.gradeText, GameUtil::GetPairText(record.kind, record.grade));
    // Asked for after the icon has its new sprite, so the effect starts on a row that already
    // shows this record.
    if (LevelEntryMgr::get_Instance()->TakeNotice(record.id))
        RaiseNotice();
}

void LevelEntryLineCell::RaiseNotice()
{
    // Without an installed hook or a usable icon just the effect is dropped; the power change
    // below is still shown.
    if (s_PlayEffect != nullptr && LevelLive(widgets.icon))
        s_PlayEffect(kNoticeEffectKind, kNoticeEffect, false, widgets.icon->get_transform());
    LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t slot = entries->GetStatsSlot();
    // Both powers come from the same call with the same slot and differ just in the stats passed,
    // so the difference shown is due to the stats. The player's stats must already hold the new
    // values by now.
    const int32_t before = player->GetFormationPowerWith(slot, entries->GetPreviousStats());
    const int32_t after = player->GetFormationPowerWith(slot, player->GetUnitStats(slot));
    FloatTextMgr::get_Instance()->ShowValueChange(before, after);
    FloatTextMgr::OpenWindow9();
}

// The list reaches the cell through IListItem, whose Fill forwards to FillItem. Just widgets is
// registered with kFieldPublic; the other fields are working values of a fill.
void LevelEntryLineCell::RegisterClass(Runtime::ClassBuilder<LevelEntryLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("widgets", &LevelEntryLineCell::widgets, Runtime::kFieldPublic);
    builder.Field("belowMax", &LevelEntryLineCell::belowMax);
    builder.Field("owned", &LevelEntryLineCell::owned);
    builder.Field("affordable", &LevelEntryLineCell::affordable);
    builder.Field("level", &LevelEntryLineCell::level);
    builder.Field("entry", &LevelEntryLineCell::entry);
    builder.Field("record", &LevelEntryLineCell::record);
}

void RegisterLevelEntryLineCellClasses(Runtime::Image* game)
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call returns at once. A later call does nothing,
    // even with another image. The flag has no lock, which fits main-thread use.
    s_Registered = true;
    RegisterLevelEntryClasses();
    Runtime::RegisterClass<LevelEntrySelectClick, System::Object>(game, "", "LevelEntrySelectClick");
    Runtime::RegisterClass<LevelEntryLevelUpClick, System::Object>(game, "", "LevelEntryLevelUpClick");
    Runtime::RegisterClass<LevelEntryAssignClick, System::Object>(game, "", "LevelEntryAssignClick");
    // Registered ahead of the cell, which has a field of this type.
    Runtime::RegisterValueType<LevelEntryLineWidgets>(game, "", "LevelEntryLineWidgets");
    Runtime::RegisterClass<LevelEntryLineCell, NuvraEngine::UI::UIBehaviour>(game, "", "LevelEntryLineCell");
}
