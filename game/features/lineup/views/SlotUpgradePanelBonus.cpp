// The slot grade's condition and multiplier, the skill list with its items and the detail area's
// bonus texts of the slot page.
#include "game/features/lineup/views/SlotUpgradePanel.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/player/PlayerSlots.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/lineup/BondRules.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>
#include <string>

namespace
{
// SlotBonusText puts these around the finished text once, so a grade with two bonuses still reads
// as one bracketed group.
constexpr const char* kBonusOpening = "[";
constexpr const char* kBonusClosing = "]";
constexpr const char* kPercentSuffix = "%";
constexpr const char* kBonusSeparator = ", ";

// The unit bonus: each attribute name between these, and what stands for the value while the
// slot holds no unit.
constexpr const char* kUnitNameOpening = "";
constexpr const char* kUnitNameClosing = " +";
constexpr const char* kNoUnitValue = "?";

// A null text becomes an empty string, so the bonus builders can join names and translations
// without testing each one.
std::string Utf8Of(System::String* text)
{
    return text != nullptr ? text->ToUtf8() : std::string();
}

// A widget that fails the engine's object test is skipped, so FillSkillItem can fill an item that
// lacks some of its labels.
void SetItemText(NuvraEngine::UI::Text* widget, System::String* text)
{
    if (NuvraEngine::Object::op_Implicit(widget))
        widget->set_text(text);
}

// The two parts of a bonus text joined: the second (after the separator) only for a second
// entry of a non-zero kind.
std::string JoinBonusParts(const std::string (&parts)[AssistEffectRecord::kBonusCount], const AssistEffectRecord& grade)
{
    // The first part is taken without looking at its kind. With parts "A5%" and "B3%" and a
    // non-zero second kind the result is "A5%, B3%"; with a second kind of 0 it is "A5%" and the
    // second part is dropped, whatever it holds.
    std::string joined = parts[0];
    if (grade.bonuses[1].kind != 0)
        joined += kBonusSeparator + parts[1];
    return joined;
}
} // namespace

// Tells whether the unit placed in the slot fits the grade's condition. A match kind of 2 asks for
// one exact unit type, a kind of 1 for the category byte of that type. GetSlotMultiplier and the
// glow in RefreshSlotLook both rest on this answer, so a slot glows by the same test that raises
// its bonus.
bool LineupMgr::SlotConditionMatches(int32_t index) const
{
    const UpgradeSlot slot = GetUpgradeSlot(index);
    // Record 0 is a slot not yet opened, and rows 0 and 255 both mean that no unit is placed.
    // Leaving here keeps those values from being used to look up a unit row.
    if (slot.recordId == 0 || slot.ownedRow == 0 || slot.ownedRow == 255)
        return false;
    const AssistEffectRecord grade = LineupTables::get_Instance()->GetAssistEffect(slot.recordId);
    const uint16_t typeId = PlayerDataMgr::get_Instance()->GetUnitRow(slot.ownedRow).dataId;
    if (grade.MatchKind() == 2)
        return grade.MatchValue() == typeId;
    // Any kind besides 1 and 2 never matches, so such a grade keeps the multiplier 1.
    if (grade.MatchKind() != 1)
        return false;
    DataMgr* data = DataMgr::get_Instance();
    // Before the tables load a unit's type is a zeroed row. The category byte is the
    // character row's first byte after its second value.
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(typeId) : CharacterRow{};
    return grade.MatchValue() == type.colorIndex;
}

// The factor for the slot's bonuses. A failed condition gives 1 rather than 0: the plain bonus
// still counts, and callers can multiply without a test of their own. A matching unit gives 1.5 at
// grade 3 and 1.2 at grade 2, while the other grades stay at 1 even on a match.
float LineupMgr::GetSlotMultiplier(int32_t index) const
{
    if (!SlotConditionMatches(index))
        return 1.0f;
    const uint8_t grade = LineupTables::get_Instance()->GetAssistEffect(GetUpgradeSlot(index).recordId).grade;
    return grade == 3 ? 1.5f : grade == 2 ? 1.2f : 1.0f;
}

// Lists the skills of the current lineup's units, in member order and then in profile order. It
// makes a new list on each call, so rows of an earlier lineup can't linger. One unit can add
// several rows, or none.
void SlotUpgradePanel::BuildSkillList()
{
    skillList = Runtime::New<System::Collections::Generic::List<SkillListRow>>();
    LineupMgr* lineups = LineupMgr::get_Instance();
    const Lineup lineup = lineups->GetLineup(lineups->GetCurrentLineup());
    const LineupTables* tables = LineupTables::get_Instance();
    for (const LineupMember& member : lineup.members)
    {
        // Slot 255 ends the members: entries after it are not read, so a lineup has to be filled
        // from the front without gaps.
        if (member.slot == 255)
            break;
        const uint16_t typeId = PlayerDataMgr::get_Instance()->GetUnitRow(member.slot).dataId;
        const HeroProfileRow profile = tables->GetHeroProfile(typeId);
        // Bond ids are packed in the same way, and the first 0 ends them.
        for (int32_t position = 0; position < HeroProfileRow::kBondCount && profile.bondIds[position] != 0; ++position)
        {
            // A missing row reads zeroed: kind 0, never listed.
            const BondRecord skill = tables->GetBond(profile.bondIds[position]);
            if (skill.conditionKind != kListedSkillKind)
                continue;
            // The stored position is the bond's place in the profile, not in this list. If only
            // the bonds at positions 0 and 2 are of the listed kind, the rows hold 0 and 2, and
            // FillSkillItem later asks for bonds 1 and 3 of the unit's mask.
            skillList->Add(SkillListRow{skill.id, skill.nameTextId, skill.conditionKind, member.slot,
                                        static_cast<uint8_t>(position)});
        }
    }
}

// The rows are rebuilt even without a scroll list, so skillList is current either way. They have
// to be in place before the list is given its count, because the items read skillList by index
// through FillSkillItem.
void SlotUpgradePanel::RefreshSkillList()
{
    BuildSkillList();
    if (!NuvraEngine::Object::op_Implicit(skillScrollList))
        return;
    skillScrollList->EnsureInit();
    skillScrollList->SetLineCount(skillList->GetCount());
    skillScrollList->ScrollToLine(0);
    skillScrollList->RefreshItems();
}

// Fills one item from the row at index, which must lie within the list BuildSkillList made. The
// unit's stats and active bonds are worked out anew for each item, so nothing is kept between two
// fills.
void SlotUpgradePanel::FillSkillItem(int32_t index, const SkillItemWidgets& widgets)
{
    if (skillList == nullptr)
        skillList = Runtime::New<System::Collections::Generic::List<SkillListRow>>();
    const SkillListRow row = skillList->Get(index);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const PlayerRow unit = player->GetUnitRow(row.unitIndex);
    // A local preview: Evaluate below works on its bondMask and IsBondActive then reads that same
    // mask, so the evaluation has to come before the active test.
    UnitStats stats = player->PreviewUnitStats(row.unitIndex, unit);
    // The active skills against the lineup window 13 shows.
    LineupMgr* lineups = LineupMgr::get_Instance();
    FormationWindow* window = GetOwnerWindow();
    // The formation picked in the owner window goes first; the player's current lineup only stands
    // in when the panel has no window.
    const Lineup lineup = lineups->GetLineup(window != nullptr ? window->currentFormation : lineups->GetCurrentLineup());
    const BondRules* rules = BondRules::get_Instance();
    rules->Evaluate(stats.bondMask, row.unitIndex, 0, stats.equipSlots, UnitStats::kEquipSlotCount, &lineup);
    SetItemText(widgets.unitName, GameUtil::GetUnitName(unit.dataId));
    SetItemText(widgets.skillName, TextUtil::GetText(row.nameText));
    // Row positions count from 0 and bond numbers from 1, so position 0 asks for bond 1.
    const bool active = BondRules::IsBondActive(stats.bondMask, row.position + 1);
    ColourSkillItem(widgets, active);
    SetItemText(widgets.conditionText, rules->DescribeCondition(row.skillId, unit.dataId, active));
    const NuvraEngine::Color gain = ColorTable::FromBytes(146, 231, 63, 255);
    // The effect text gets its colour here whether or not the skill is active; the state shows in
    // the name, the condition text and the marker.
    SetItemText(widgets.valueText, TextUtil::Colorize(rules->DescribeEffect(row.skillId), gain.r, gain.g, gain.b, gain.a));
    if (NuvraEngine::Object::op_Implicit(widgets.activeMarker))
        widgets.activeMarker->set_enabled(active);
}

// Looks the item's children up by name on the first call and hands out the same set afterwards, so
// a refill costs no further searches.
const SkillItemWidgets& SlotSkillItem::GetWidgets()
{
    if (gathered)
        return widgets;
    // Set before the search, so a child missing at the first call stays null for good. The fill
    // code tests each widget before using it.
    gathered = true;
    NuvraEngine::Transform* line = get_transform();
    // The component type comes from the field passed in, so one lambda serves both labels and
    // marker. A child that isn't found gives null, which also clears the field.
    auto child = [line]<class T>(T*& widget, const char* name) {
        NuvraEngine::Transform* found = line->Find(System::String::NewUtf8(name));
        widget = found != nullptr ? found->GetComponent<T>() : nullptr;
    };
    child(widgets.nameLabel, kNameLabelName);
    child(widgets.skillName, kSkillNameName);
    child(widgets.activeMarker, kActiveMarkerName);
    child(widgets.conditionText, kConditionName);
    child(widgets.valueText, kValueName);
    child(widgets.unitName, kUnitNameName);
    return widgets;
}

// The item keeps no pointer to the panel and asks for the window at each fill. Without a window or
// its panel the item stays as it was.
void SlotSkillItem::Fill(int32_t index)
{
    FormationWindow* window = FormationWindow::Find();
    if (window != nullptr && window->upgradePanel != nullptr)
        window->upgradePanel->FillSkillItem(index, GetWidgets());
}

void SlotSkillItem::RegisterClass(Runtime::ClassBuilder<SlotSkillItem>& builder)
{
    // Declares the interface on the runtime class, so a runtime query for IListItem can find this
    // component.
    builder.Implements<IListItem>();
}

// The skill name and the name label change with the active state. The condition text has one fixed
// colour, as its state is already passed to DescribeCondition.
void SlotUpgradePanel::ColourSkillItem(const SkillItemWidgets& widgets, bool active) const
{
    if (NuvraEngine::Object::op_Implicit(widgets.skillName))
        widgets.skillName->set_color(active ? ColorTable::FromBytes(255, 232, 193, 255) : secondColour);
    if (NuvraEngine::Object::op_Implicit(widgets.conditionText))
        widgets.conditionText->set_color(ColorTable::FromBytes(245, 245, 245, 255));
    if (NuvraEngine::Object::op_Implicit(widgets.nameLabel))
        widgets.nameLabel->set_color(active ? firstColour : secondColour);
}

// Touches the skill name and the condition only; the other widgets keep what the last fill gave
// them.
void SlotUpgradePanel::ClearSkillItem(const SkillItemWidgets& widgets)
{
    if (NuvraEngine::Object::op_Implicit(widgets.skillName))
        widgets.skillName->set_text(System::String::NewUtf8(""));
    if (NuvraEngine::Object::op_Implicit(widgets.conditionText))
        widgets.conditionText->set_text(System::String::NewUtf8(""));
}

// The slot's bonuses as percentages, already raised by the multiplier of the unit now in it, so
// the text changes when another unit is placed. ConfirmGradeUpgrade shows it too.
System::String* SlotUpgradePanel::SlotBonusText(int32_t slot)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const AssistEffectRecord grade = LineupTables::get_Instance()->GetAssistEffect(lineups->GetUpgradeSlot(slot).recordId);
    const float multiplier = lineups->GetSlotMultiplier(slot);
    std::string parts[AssistEffectRecord::kBonusCount];
    for (int32_t i = 0; i < AssistEffectRecord::kBonusCount; ++i)
    {
        const SlotBonusEntry& bonus = grade.bonuses[i];
        // A kind of 0 is an unused entry. Its part stays empty, and for the second entry
        // JoinBonusParts leaves out the separator as well.
        if (bonus.kind == 0)
            continue;
        // Per mille to percent, then the multiplier: 50 per mille is 5, and a matching grade 3
        // slot shows 7.5.
        const float value = multiplier * (static_cast<float>(bonus.perMille) / 1000.0f * 100.0f);
        parts[i] = Utf8Of(GameUtil::GetAttributeName(bonus.kind)) + System::Number::FormatSingle(value) + kPercentSuffix;
    }
    System::String* text = System::StringFormatter::Format(
        TextUtil::GetText(kSlotBonusText), {System::String::NewUtf8(JoinBonusParts(parts, grade).c_str())});
    return System::String::NewUtf8((kBonusOpening + Utf8Of(text) + kBonusClosing).c_str());
}

System::String* SlotUpgradePanel::UnitBonusText(int32_t slot)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const UpgradeSlot state = lineups->GetUpgradeSlot(slot);
    const AssistEffectRecord grade = LineupTables::get_Instance()->GetAssistEffect(state.recordId);
    const uint8_t unit = state.ownedRow;
    const bool present = unit != 0 && unit != 255;
    // These defaults serve only an empty slot, where the loop below moves on before it reads them.
    UnitStats stats{};
    float multiplier = 1.0f;
    if (present)
    {
        // The unit's stats completed with its bonuses in the player's current formation.
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        stats = PlayerDataMgr::CombineUnitStats(player->GetUnitStats(unit), unit, player->GetUnitRow(unit),
                                                player->ComputeUnitAttributesFor(unit, player->GetCurrentFormationIndex()));
        multiplier = lineups->GetSlotMultiplier(slot);
    }
    std::string parts[AssistEffectRecord::kBonusCount];
    for (int32_t i = 0; i < AssistEffectRecord::kBonusCount; ++i)
    {
        const SlotBonusEntry& bonus = grade.bonuses[i];
        parts[i] = kUnitNameOpening + Utf8Of(GameUtil::GetAttributeName(bonus.kind)) + kUnitNameClosing;
        if (bonus.kind == 0)
            continue;
        if (!present)
        {
            parts[i] += kNoUnitValue;
            continue;
        }
        // The attribute index is the bonus kind less 28, so kind 30 reads attribute 2.
        const int32_t base = GameUtil::GetAttributeFromRecord(bonus.kind - 28, stats.values);
        // The raised attribute is rounded down before the per mille share is taken, and the share
        // is cut to a whole number again. A base of 333 at 1.5 gives 499.5, so 499; 50 per mille
        // of that is 24.95, shown as 24.
        const float scaled = std::floor(static_cast<float>(base) * multiplier);
        parts[i] += std::to_string(static_cast<int64_t>(scaled * static_cast<float>(bonus.perMille) / 1000.0f));
    }
    System::String* text = System::StringFormatter::Format(
        TextUtil::GetText(kUnitBonusText), {System::String::NewUtf8(JoinBonusParts(parts, grade).c_str())});
    const NuvraEngine::Color tint = ColorTable::FromBytes(247, 242, 83, 255);
    return TextUtil::Colorize(text, tint.r, tint.g, tint.b, tint.a);
}
