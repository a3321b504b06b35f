// The slot grade's condition and multiplier, the skill list items' colours and the detail area's
// bonus texts of the slot page.
#include "game/features/lineup/SlotUpgradePanel.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Works out how much an upgrade slot's grade counts and shows the result on the slot page.
// SlotConditionMatches compares the unit placed in a slot with the condition in the slot's grade
// record, GetSlotMultiplier turns a match into a factor, and SlotBonusText scales the recorded
// bonuses by that factor. BuildSkillList gathers the skills of one kind from the current lineup,
// while ColourSkillItem and ClearSkillItem handle the widgets of a single list entry. The slot,
// unit and grade data are fetched through singletons on every call, so the results follow the
// current state.
constexpr const char* kBonusOpening = "[";
constexpr const char* kBonusClosing = "]";
constexpr const char* kPercentSuffix = "%";
constexpr const char* kBonusSeparator = ", ";

// A null string becomes an empty one, so the concatenations in SlotBonusText never dereference
// null.
std::string Utf8Of(System::String* text)
{
    return text != nullptr ? text->ToUtf8() : std::string();
}
} // namespace

// A slot without a record, or whose unit row is 0 or 255, never matches. Kind 2 asks for one exact
// unit type. Kind 1 asks for a colorIndex, so with value 3 a unit passes if its type's colorIndex
// is 3. Other kinds fail.
bool LineupMgr::SlotConditionMatches(int32_t index) const
{
    const UpgradeSlot slot = GetUpgradeSlot(index);
    if (slot.recordId == 0 || slot.ownedRow == 0 || slot.ownedRow == 255)
        return false;
    const AssistEffectRecord grade = LineupTables::get_Instance()->GetAssistEffect(slot.recordId);
    const uint16_t typeId = PlayerDataMgr::get_Instance()->GetUnitRow(slot.ownedRow).dataId;
    if (grade.MatchKind() == 2)
        return grade.MatchValue() == typeId;
    if (grade.MatchKind() != 1)
        return false;
    DataMgr* data = DataMgr::get_Instance();
    // Before the tables load a unit's type is a zeroed row. The category byte is the
    // character row's first byte after its second value.
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(typeId) : CharacterRow{};
    return grade.MatchValue() == type.colorIndex;
}

// An unmet condition gives 1.0, so the bonuses keep their recorded size instead of vanishing. A
// met one pays off only from grade 2, where a recorded 10 percent becomes 12, and at grade 3 it
// becomes 15.
float LineupMgr::GetSlotMultiplier(int32_t index) const
{
    if (!SlotConditionMatches(index))
        return 1.0f;
    const uint8_t grade = LineupTables::get_Instance()->GetAssistEffect(GetUpgradeSlot(index).recordId).grade;
    return grade == 3 ? 1.5f : grade == 2 ? 1.2f : 1.0f;
}

void SlotUpgradePanel::BuildSkillList()
{
    // Replaced before the table check, so an early return leaves an empty list rather than null or
    // the rows of an earlier lineup.
    skillList = Runtime::New<System::Collections::Generic::List<SkillListRow>>();
    LineupMgr* lineups = LineupMgr::get_Instance();
    const Lineup lineup = lineups->GetLineup(lineups->GetCurrentLineup());
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetCharacterTable() == nullptr)
        return;
    for (const LineupMember& member : lineup.members)
    {
        // 255 ends the members, and entries behind it are not read.
        if (member.slot == 255)
            break;
        const uint16_t typeId = PlayerDataMgr::get_Instance()->GetUnitRow(member.slot).dataId;
        // The unit type's skill id list.
        System::ArrayOf<uint16_t>* skills = data->GetCharacter(typeId).values29;
        const int32_t count = skills != nullptr ? skills->GetLength() : 0;
        // Id 0 ends the skills early. The position also counts skills that are skipped below: with
        // ids 11, 12, 0, where only 12 is of the listed kind, its row stores position 1.
        for (int32_t position = 0; position < count && skills->At(position) != 0; ++position)
        {
            const SkillRow skill = data->GetSkillTable() != nullptr ? data->GetSkill(skills->At(position)) : SkillRow{};
            if (skill.Kind() != kListedSkillKind)
                continue;
            skillList->Add(SkillListRow{skill.id, skill.nameText, skill.Kind(), member.slot, static_cast<uint8_t>(position)});
        }
    }
}

// Only the skill name and the name label follow the active state; the condition text gets the same
// colour either way. Each widget is tested separately, so an item may lack some of them.
void SlotUpgradePanel::ColourSkillItem(const SkillItemWidgets& widgets, bool active) const
{
    if (NuvraEngine::Object::op_Implicit(widgets.skillName))
        widgets.skillName->set_color(active ? ColorTable::FromBytes(255, 232, 193, 255) : secondColour);
    if (NuvraEngine::Object::op_Implicit(widgets.conditionText))
        widgets.conditionText->set_color(ColorTable::FromBytes(245, 245, 245, 255));
    if (NuvraEngine::Object::op_Implicit(widgets.nameLabel))
        widgets.nameLabel->set_color(active ? firstColour : secondColour);
}

void SlotUpgradePanel::ClearSkillItem(const SkillItemWidgets& widgets)
{
    if (NuvraEngine::Object::op_Implicit(widgets.skillName))
        widgets.skillName->set_text(System::String::NewUtf8(""));
    if (NuvraEngine::Object::op_Implicit(widgets.conditionText))
        widgets.conditionText->set_text(System::String::NewUtf8(""));
}

System::String* SlotUpgradePanel::SlotBonusText(int32_t slot)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const AssistEffectRecord grade = LineupTables::get_Instance()->GetAssistEffect(lineups->GetUpgradeSlot(slot).recordId);
    const float multiplier = lineups->GetSlotMultiplier(slot);
    std::string parts[AssistEffectRecord::kBonusCount];
    for (int32_t i = 0; i < AssistEffectRecord::kBonusCount; ++i)
    {
        const SlotBonusEntry& bonus = grade.bonuses[i];
        // Kind 0 marks an unused entry, whose part stays an empty string.
        if (bonus.kind == 0)
            continue;
        // Per mille becomes percent before scaling: 50 per mille is 5 percent, shown as 6 with a
        // multiplier of 1.2.
        const float value = multiplier * (static_cast<float>(bonus.perMille) / 1000.0f * 100.0f);
        parts[i] = Utf8Of(GameUtil::GetAttributeName(bonus.kind)) + System::Number::FormatSingle(value) + kPercentSuffix;
    }
    std::string joined = parts[0];
    // The separator depends on entry 1 being used, so a lone bonus in entry 0 ends without a
    // comma.
    if (grade.bonuses[1].kind != 0)
        joined += kBonusSeparator + parts[1];
    System::String* text = System::StringFormatter::Format(TextUtil::GetText(kSlotBonusText),
                                                           {System::String::NewUtf8(joined.c_str())});
    return System::String::NewUtf8((kBonusOpening + Utf8Of(text) + kBonusClosing).c_str());
}
