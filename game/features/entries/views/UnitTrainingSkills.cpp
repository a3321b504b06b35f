// UnitTrainingWindow: the skill rows of tab 2 and the open test of the training slots. A unit's
// skills are the bonds of its type's hero profile: skill n (counting from 1) is bond n - 1 of the
// profile, unlocked while that bond holds for the unit; bonds of kind 103 and 102 replace its
// skills 0 and 1 and open training slots 0 and 1.
#include "game/features/entries/views/UnitTrainingWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/views/UnitTrainingWidgets.h"
#include "game/features/lineup/BondRules.h"
#include "game/framework/ColorTable.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
using UnitTrainingWidgets::Live;
using UnitTrainingWidgets::SetText;

void SetSkillColour(NuvraEngine::UI::Text* text, const NuvraEngine::Color& colour)
{
    if (Live(text))
        text->set_color(colour);
}
} // namespace

// Evaluate writes its result into the mask it is given, so it works on a copy and the window's own
// stats keep theirs. FillSkillRows takes the result as the unlock state of its rows.
uint8_t UnitTrainingWindow::SkillUnlockMask() const
{
    UnitStats copy = stats;
    BondRules::get_Instance()->Evaluate(copy.bondMask, unitIndex, 0, copy.equipSlots, UnitStats::kEquipSlotCount, nullptr);
    return copy.bondMask;
}

// The first two slots depend on bonds, the later ones on the level of another slot, so skillMask
// matters for slots 0 and 1 only.
bool UnitTrainingWindow::IsTrainSlotOpen(int32_t slot, const PlayerRow& copy, uint8_t skillMask)
{
    if (slot == 0 || slot == 1)
    {
        // Either slot opens through any bond of the profile that has the wanted effect kind and is
        // active in the mask; its place in the profile does not matter. The id is tested first, so
        // an empty entry is not looked up.
        const uint8_t wanted = slot == 0 ? BondRules::kReplaceSkill0 : BondRules::kReplaceSkill1;
        const LineupTables* tables = LineupTables::get_Instance();
        const HeroProfileRow profile = tables->GetHeroProfile(copy.dataId);
        for (int32_t i = 0; i < HeroProfileRow::kBondCount; ++i)
            if (profile.bondIds[i] != 0 && tables->GetBond(profile.bondIds[i]).effect1Kind == wanted &&
                BondRules::IsBondActive(skillMask, i + 1))
                return true;
        return false;
    }
    // Slots 2 and up open once the pair two below reaches level 5; a slot past the pairs never.
    const int32_t pair = slot - 2;
    // The check comes before the array access and also turns away a negative slot. Slot 4 looks at
    // pair 2 and opens when its amount goes from 4 to 5; slot -1 would give pair -3 and stays
    // closed.
    if (pair < 0 || pair >= PlayerRow::kPairCount)
        return false;
    return copy.pairs[pair].amount > 4;
}

// The unlock state changes the colour of the name and the fourth text. The condition has the same
// colour either way, and the value text is not coloured here.
void UnitTrainingWindow::ColorSkillRow(int32_t row, bool unlocked)
{
    const NuvraEngine::Color locked = ColorTable::FromBytes(223, 223, 223, 255);
    SetSkillColour(UnitTrainingWidgets::At(skillNameTexts, row),
                   unlocked ? ColorTable::FromBytes(255, 232, 193, 255) : locked);
    SetSkillColour(UnitTrainingWidgets::At(skillConditionTexts, row), ColorTable::FromBytes(245, 245, 245, 255));
    SetSkillColour(UnitTrainingWidgets::At(skillFourthTexts, row),
                   unlocked ? ColorTable::FromBytes(92, 255, 113, 255) : locked);
}

// A label keeps its last text until another is set, so an empty profile entry has to blank the
// name, condition and value, or those of a unit shown before would remain.
void UnitTrainingWindow::ClearSkillRow(int32_t row)
{
    System::String* empty = System::String::NewUtf8("");
    SetText(UnitTrainingWidgets::At(skillNameTexts, row), empty);
    SetText(UnitTrainingWidgets::At(skillConditionTexts, row), empty);
    SetText(UnitTrainingWidgets::At(skillValueTexts, row), empty);
}

// The list of name texts decides how many rows are filled. The condition, mark and value of a row
// are fetched by the same index, so the lists have to run in parallel.
void UnitTrainingWindow::FillSkillRows()
{
    const PlayerRow row = ShownRow();
    const DataMgr* data = DataMgr::get_Instance();
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
    // The header is set before the list is tested, so it follows the unit even in a window without
    // skill rows.
    SetText(skillHeaderText, TextUtil::GetText(type.value30));
    if (skillNameTexts == nullptr)
        return;
    const LineupTables* tables = LineupTables::get_Instance();
    const HeroProfileRow profile = tables->GetHeroProfile(row.dataId);
    const BondRules* rules = BondRules::get_Instance();
    // Worked out once before the loop: the mask covers all skills of the unit, so each row just
    // tests its own bond.
    const uint8_t mask = SkillUnlockMask();
    // A profile lists eight skills: rows past them stay as they are.
    for (int32_t i = 0; i < skillNameTexts->GetLength() && i < HeroProfileRow::kBondCount; ++i)
    {
        // Rows count from 0 and bonds from 1, so row 0 asks for bond 1.
        const bool unlocked = BondRules::IsBondActive(mask, i + 1);
        ColorSkillRow(i, unlocked);
        const uint16_t skillId = profile.bondIds[i];
        // An empty entry gets the default record instead of a lookup, so the single id test below
        // handles it together with a record whose id is 0.
        const BondRecord skill = skillId != 0 ? tables->GetBond(skillId) : BondRecord{};
        if (skill.id == 0)
        {
            ClearSkillRow(i);
            continue;
        }
        SetText(skillNameTexts->At(i), TextUtil::GetText(skill.nameTextId));
        SetText(UnitTrainingWidgets::At(skillConditionTexts, i), rules->DescribeCondition(skill.id, row.dataId, unlocked));
        UnitTrainingWidgets::Show(UnitTrainingWidgets::At(skillUnlockedMarks, i), unlocked);
        SetText(UnitTrainingWidgets::At(skillValueTexts, i), rules->DescribeEffect(skill.id));
    }
}

// Compares the bond masks before and after a change and joins the names in profile order. Null,
// not an empty string, means that nothing new was unlocked, and ShowNewSkills relies on that to
// stay silent.
System::String* UnitTrainingWindow::NewSkillNames(const UnitStats& oldStats, const UnitStats& newStats, uint16_t typeId)
{
    const LineupTables* tables = LineupTables::get_Instance();
    const HeroProfileRow profile = tables->GetHeroProfile(typeId);
    System::String* names = nullptr;
    for (int32_t i = 0; i < HeroProfileRow::kBondCount; ++i)
    {
        if (profile.bondIds[i] == 0)
            continue;
        const BondRecord skill = tables->GetBond(profile.bondIds[i]);
        // The unit's own skills (kinds 2, 8 and 9) that this change unlocked.
        const bool own = skill.conditionKind == 2 || skill.conditionKind == 8 || skill.conditionKind == 9;
        // A skill must be active in the new mask and inactive in the old one. If bonds 1 and 3 are
        // active now and bond 1 was before, only bond 3 can be named; a skill lost by the change
        // is not mentioned.
        if (skill.id == 0 || !own || !BondRules::IsBondActive(newStats.bondMask, i + 1) ||
            BondRules::IsBondActive(oldStats.bondMask, i + 1))
            continue;
        System::String* name = TextUtil::GetText(skill.nameTextId);
        // The first name starts the list without a separator, which then goes in front of each
        // further one: A alone, or A, separator, B.
        names = names == nullptr
                    ? name
                    : System::String::Concat(System::String::Concat(names, System::String::NewUtf8(kSkillNameSeparator)), name);
    }
    return names;
}

void UnitTrainingWindow::ShowNewSkills(const UnitStats& oldStats, const UnitStats& newStats, uint16_t typeId)
{
    System::String* names = NewSkillNames(oldStats, newStats, typeId);
    if (names == nullptr)
        return;
    // The text takes the unit's name as its first argument and the joined skill names as its
    // second.
    System::String* message =
        System::StringFormatter::Format(TextUtil::GetText(kNewSkillsText), {GameUtil::GetUnitName(typeId), names});
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, message);
}
