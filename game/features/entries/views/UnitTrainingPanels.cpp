// UnitTrainingWindow: the level panel, the power line and the stat-change lines.
#include "game/features/entries/views/UnitTrainingWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWidgets.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Red, green, blue and alpha as fractions of 255, the form in which ShowStatChanges hands a line's
// colour to the float text: 231 / 255 is about 0.906.
constexpr float kGain[4] = {146 / 255.0f, 231 / 255.0f, 63 / 255.0f, 1.0f};
constexpr float kLoss[4] = {255 / 255.0f, 89 / 255.0f, 67 / 255.0f, 1.0f};
constexpr const char* kPlusSign = "+";

using UnitTrainingWidgets::Live;
using UnitTrainingWidgets::SetText;
} // namespace

System::String* UnitTrainingWindow::FormatExp(uint32_t experience, uint32_t needed)
{
    // Whole numbers: a float would drop digits from 2^24 on.
    return System::StringFormatter::Format(kExpFormat, {Runtime::Box<uint32_t>(experience), Runtime::Box<uint32_t>(needed)});
}

void UnitTrainingWindow::FillLevel()
{
    const PlayerRow row = ShownRow();
    SetText(levelText, System::String::NewUtf8(std::to_string(row.Level()).c_str()));
    // The main unit and other units need different amounts for a level, but both come from the
    // level record of the row's present level; MainLevelAmount takes the main unit's out of the
    // record's bytes.
    const uint32_t needed =
        IsMainUnit() ? MainLevelAmount(row.Level()) : EntryRuleTables::get_Instance()->GetLevelRecord(row.Level()).requiredAmount;
    SetText(expLabelText, TextUtil::GetText(IsMainUnit() ? kMainExpLabel : kExpLabel));
    SetText(expText, FormatExp(row.Exp(), needed));
    // A level with no required amount leaves the bar empty, as a division by zero would give it an
    // infinite or NaN fill. With 50 of 200 the fill is 0.25.
    if (Live(expBar))
        expBar->set_fillAmount(needed == 0 ? 0.0f : static_cast<float>(row.Exp()) / static_cast<float>(needed));
    // The attention mark: the unit has something to do (the function menu's notices follow).
    const bool notice = EntryListMgr::get_Instance()->EntryHasNotice(unitIndex, false);
    if (Live(levelHintMark))
        levelHintMark->SetActive(notice);
}

// Takes the power from the unit's stats in PlayerDataMgr, not from the preview that FillAttributes
// asks for. While a slot is held, OnHoldStep calls this after every added level.
void UnitTrainingWindow::FillPower()
{
    const int32_t power = PlayerDataMgr::get_Instance()->GetUnitStats(unitIndex).power;
    SetText(powerText, System::StringFormatter::Format(TextUtil::GetText(kPowerText), {Runtime::Box<int32_t>(power)}));
}

void UnitTrainingWindow::FillInfo()
{
    const PlayerRow row = ShownRow();
    const DataMgr* data = DataMgr::get_Instance();
    // Without a character table GetCharacter is not called and a default row stands in, so the
    // steps below that read the type still have a row to work with.
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
    if (Live(nameText))
    {
        nameText->set_text(GameUtil::GetUnitName(row.dataId));
        nameText->set_color(GameUtil::GetGradeColorFromZero(type.grade));
    }
    // The star's numbered sprite, the class line and the kind's icon (kinds 1 to 8 their own,
    // higher kinds the ninth; kind 0 the empty name's, none).
    if (Live(starImage))
        starImage->set_sprite(GameUtil::GetNumberedSprite(row.StarRank()));
    SetText(classText, GameUtil::GetGradeText(type.classKind));
    if (Live(kindIcon))
    {
        kindIcon->get_gameObject()->SetActive(true);
        kindIcon->set_sprite(GameUtil::GetSpriteBySlot(type.typeKind));
    }
    // The lowest trait the type's trait value holds (value32 of its row); none: an empty line.
    SetText(traitText, GameUtil::GetFirstFlagText(type.value32));
    // Titles 0 and 1 are no title yet.
    if (row.TitleId() >= kFirstTitle)
    {
        const StageRecord title = EntryRuleTables::get_Instance()->GetStageRecord(row.TitleId());
        SetText(titleDescText, GameUtil::GetPrefixText(title.tier));
        SetText(titleText, TextUtil::GetText(title.nameTextId));
    }
    else
    {
        SetText(titleText, TextUtil::GetText(kNoTitleText));
        SetText(titleDescText, TextUtil::GetText(kNoTitleDescText));
    }
}

void UnitTrainingWindow::FillAttributes()
{
    if (attributeTexts == nullptr)
        return;
    // The values are computed from the row on show in one call before the loop, so all pairs
    // describe the same state of the unit.
    const UnitStats computed = PlayerDataMgr::get_Instance()->PreviewUnitStats(unitIndex, ShownRow());
    // Pair by pair; a list shorter than 52 ends with the range error, the pairs before it kept.
    for (int32_t k = 0; k < kAttributePairs; ++k)
    {
        // Text 2k takes the name and text 2k + 1 the value, so the list must be laid out in such
        // pairs: for k = 3 the name goes to text 6 and the number to text 7. kAttributeOrder alone
        // decides which kind a pair shows.
        const int32_t kind = kAttributeOrder[k];
        SetText(attributeTexts->At(2 * k), GameUtil::GetAttributeName(kind));
        SetText(attributeTexts->At(2 * k + 1),
                  System::String::NewUtf8(std::to_string(AttributeValue(computed, kind)).c_str()));
    }
}

// FillAttributes and ShowStatChanges both read stats through this mapping, so a kind listed in
// kAttributeOrder or kChangeKinds needs a case here to show its value. Kinds 25 and 27 have none
// and give 0 like an unknown number; in a change that makes the difference 0, which adds no line.
int64_t UnitTrainingWindow::AttributeValue(const UnitStats& stats, int32_t kind)
{
    const FinalAttributes& v = stats.values;
    switch (kind)
    {
    case 1: return v.attr1;
    case 2: return v.attr2;
    case 3: return v.attr3;
    case 4: return v.attr4;
    case 5: return v.attr5;
    case 6: return v.attr6;
    case 7: return v.attr7;
    case 8: return v.attr8;
    case 9: return v.attr9;
    case 10: return v.attr10;
    case 11: return v.attr11;
    case 12: return v.attr12;
    case 13: return v.attr13;
    case 14: return v.attr14;
    case 15: return v.attr15;
    case 16: return v.attr16;
    case 17: return v.attr17;
    case 18: return v.attr18;
    case 19: return v.attr19;
    case 20: return v.attr20;
    case 21: return v.attr21;
    case 22: return v.attr22;
    case 23: return v.attr23;
    case 24: return v.attr24;
    case 26: return v.attr26;
    case 28: return v.attr28;
    default: return 0;
    }
}

void UnitTrainingWindow::AddStatChange(int32_t stat, int32_t difference)
{
    // Unchanged stats get no line, so ShowStatChanges can pass the difference of each kind it
    // lists without testing it first.
    if (difference == 0)
        return;
    StatChangeEntry entry;
    // The text of a negative number already carries its minus, so only a gain needs a sign added:
    // 12 becomes +12, while -12 is used as it stands.
    const std::string number = std::to_string(difference);
    System::String* name = GameUtil::GetAttributeName(stat);
    if (difference > 0)
    {
        entry.text = System::StringFormatter::Concat({name, System::String::NewUtf8(kPlusSign), System::String::NewUtf8(number.c_str())});
        std::copy(kGain, kGain + 4, entry.color);
    }
    else
    {
        entry.text = System::StringFormatter::Concat({name, System::String::NewUtf8(number.c_str())});
        std::copy(kLoss, kLoss + 4, entry.color);
    }
    statChanges.push_back(entry);
}

// The older stats come first; swapped arguments would compile and show gains as losses. The lines
// are collected in statChanges, floated from one common position in the order of kChangeKinds, and
// followed by the message about newly unlocked skills.
void UnitTrainingWindow::ShowStatChanges(const UnitStats& oldStats, const UnitStats& newStats)
{
    // The list is a member and outlives the call; without this the lines of the previous change
    // would float up again.
    statChanges.clear();
    // New minus old: a stat that goes from 100 to 130 gives 30, a line in the gain colour.
    for (int32_t kind : kChangeKinds)
        AddStatChange(kind, static_cast<int32_t>(AttributeValue(newStats, kind) - AttributeValue(oldStats, kind)));
    FloatTextMgr* texts = FloatTextMgr::get_Instance();
    // The texts float up from the anchor (the window's centre without one).
    const NuvraEngine::Vector3 at =
        Live(statTextAnchor) ? statTextAnchor->get_transform()->get_localPosition() : NuvraEngine::Vector3{0.0f, 0.0f, 0.0f};
    for (const StatChangeEntry& entry : statChanges)
        texts->AddText(entry.text, entry.color[0], entry.color[1], entry.color[2], entry.color[3], at.x, at.y, at.z);
    FloatTextMgr::OpenWindow9();
    // The same two sets of stats also carry the bond masks from which ShowNewSkills finds what was
    // unlocked.
    ShowNewSkills(oldStats, newStats, ShownRow().dataId);
}
