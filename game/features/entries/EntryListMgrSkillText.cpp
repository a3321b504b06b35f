// EntryListMgr: the skill description text. A value marker names a cell of the skill's effect
// table (row, column); types 2 and 16 read the cell in the table their status effect links.
#include "game/features/entries/EntryListMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/SystemUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <set>
#include <string>

namespace
{
using Effects = System::ArrayOf<SkillEffectEntry>;

constexpr int32_t kSkillLevelLimit = 300;
// Counts down over the marker loop: a skipped marker costs 2, an unknown code 1, a converted one
// nothing once growth was seen. The loop needs at least 2 to go on, so 10 skipped markers or 19
// unknown codes end it.
constexpr int32_t kMarkerBudget = 20;

// The row (counting from 1) of the table; a zeroed row for a row the table lacks.
SkillEffectEntry EffectRowAt(const Effects* table, int32_t row)
{
    if (table == nullptr || row < 1 || row > table->GetLength())
        return SkillEffectEntry{};
    return table->At(row - 1);
}

Effects* EffectTable(uint16_t id) { return DataMgr::get_Instance()->GetSkillEffect(id).effects; }

Effects* LinkedTable(const SkillEffectEntry& row)
{
    return EffectTable(DataMgr::get_Instance()->GetStatusEffect(row.param1).skillEffectId);
}

// The two characters at index as a number (what Int32.TryParse takes); 0 when they do not parse
// or lie past the end.
int32_t CodeAt(const std::u16string& text, size_t index)
{
    if (index + 2 > text.size())
        return 0;
    return SystemUtil::ParseInt(System::String::NewUtf16(text.data() + index, 2));
}

char16_t CharAt(const std::u16string& text, size_t index) { return index < text.size() ? text[index] : u'\0'; }

int32_t CellValue(int32_t row, int32_t column, const Effects* table)
{
    return EntryListMgr::GetEffectValue(row, column, table);
}

bool ShownInHundredths(uint8_t type) { return type == 1 || type == 2 || type == 3 || type == 7 || type == 12; }

// The shown value: by the type of the value's row, the linked types by a row of the linked table.
float Shown(float value, uint8_t type, int32_t code, const Effects* linked)
{
    if (type == 13 || type == 14)
        return value;
    if (type == 15)
        return value / 100;
    if (type != 2 && type != 16)
        return value / 100;
    // A code packs row and column as tens and units: 23 is row 2, column 3, so param3 of the
    // second entry. With growth the caller passes the growth code, so the growth cell's row picks
    // the unit.
    const int32_t row = code / 10;
    const int32_t column = code % 10;
    const uint8_t linkedType = EffectRowAt(linked, row).kind;
    if (ShownInHundredths(linkedType))
        return value / 100;
    // For kinds 4 and 5 the cell left of the value decides: with code 23 and value 150, a param2
    // of 30 shows 15, a param2 of 29 shows 150. Column 1 has no left neighbour, which reads as 0
    // and keeps the value whole.
    if (linkedType == 4 || linkedType == 5)
        return CellValue(row, column - 1, linked) >= 30 ? value / 10 : value;
    return value;
}

// One warning line per skill and code for a value marker naming a row the effect table lacks.
void WarnUnknownCode(uint16_t skillId, int32_t code)
{
    static std::set<uint32_t> s_Warned;
    // The key holds the code in its low byte and the skill id above it: skill 300 with code 45
    // gives 76845. insert reports false for a pair already logged.
    if (!s_Warned.insert((static_cast<uint32_t>(skillId) << 8) | static_cast<uint32_t>(code & 0xFF)).second)
        return;
    const std::string line = "Skill " + std::to_string(skillId) + ": its description names effect code " +
                             std::to_string(code) + ", which its effect table lacks; the marker stays.";
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(line.c_str()));
}

std::u16string ToUnits(float value)
{
    const std::string text = System::Number::FormatSingle(value);
    return std::u16string(text.begin(), text.end());
}
} // namespace

// Columns 1 to 5 are param1 to param5. Another column, a missing row or a null table reads 0, so
// callers need no checks of their own.
int32_t EntryListMgr::GetEffectValue(int32_t row, int32_t column, const System::ArrayOf<SkillEffectEntry>* table)
{
    const SkillEffectEntry entry = EffectRowAt(table, row);
    switch (column)
    {
    case 1:
        return entry.param1;
    case 2:
        return entry.param2;
    case 3:
        return entry.param3;
    case 4:
        return entry.param4;
    case 5:
        return entry.param5;
    default:
        return 0;
    }
}

// Replaces markers in a copy of the text. When nothing was converted, the source string itself
// goes back, not a new one.
System::String* EntryListMgr::BuildSkillDescription(uint16_t skillId, int32_t level)
{
    const SkillRow skill = DataMgr::get_Instance()->GetSkill(skillId);
    System::String* source = TextUtil::GetText(skill.descriptionText);
    if (source == nullptr)
        return source;
    std::u16string text(source->GetChars(), static_cast<size_t>(source->GetLength()));
    size_t position = 0;
    bool growthSeen = false;
    int32_t budget = kMarkerBudget;
    bool changed = false;
    for (;;)
    {
        const int32_t before = budget--;
        if (before < 2)
            break;
        const size_t h = text.find(kValueMarker, position);
        if (h == std::u16string::npos)
            break;
        // The next search starts behind this marker's first unit, so a marker left in the text is
        // not found again.
        position = h + 1;
        if (CharAt(text, h + 3) == kSkipMarker)
        {
            --budget;
            continue;
        }
        const Effects* table = EffectTable(skill.effectId);
        const int32_t code = CodeAt(text, h + 1);
        const int32_t row = code / 10;
        const int32_t column = code % 10;
        if (row < 1 || table == nullptr || row > table->GetLength())
        {
            WarnUnknownCode(skillId, code);
            continue;
        }
        const SkillEffectEntry valueRow = EffectRowAt(table, row);
        const uint8_t type = valueRow.kind;
        // The row check above used the skill's own table. From here a linked type reads the linked
        // one, for this marker only; a row missing there reads 0 and the marker still becomes a
        // number.
        if (type == 2 || type == 16)
            table = LinkedTable(valueRow);
        float value = static_cast<float>(CellValue(row, column, table));
        const bool hasGrowth = text.find(kGrowthMarker, h) == h + 4;
        size_t growthLength = 0;
        int32_t formatCode = code;
        if (hasGrowth)
        {
            const int32_t growthCode = CodeAt(text, h + 6);
            formatCode = growthCode;
            const float growth = static_cast<float>(CellValue(growthCode / 10, growthCode % 10, table));
            // Level 1 shows the base value. With a base of 500, a growth of 20 and level 11 this
            // is 500 + 10 * 20 = 700, shown as 7 for type 1.
            value = value + static_cast<float>(level - 1) * growth;
            growthSeen = true;
            if (level >= kSkillLevelLimit)
            {
                // From the limit on, the whole growth passage goes, end marker included, or the
                // rest of the text without one. With h at 10 and the end at 20, units 14 to 20 are
                // erased. This must precede the replace, which shifts everything behind h.
                const size_t end = text.find(kGrowthEndMarker, h + 4);
                text.erase(h + 4, end == std::u16string::npos ? std::u16string::npos : end - (h + 4) + 1);
            }
            else
                growthLength = CharAt(text, h + 5) == kFallingMarker ? 7 : 6;
        }
        const std::u16string shown = ToUnits(Shown(value, type, formatCode, table));
        text.replace(h, 4, shown);
        changed = true;
        // Without a growth passage so far, the first converted value ends the work; after one,
        // later plain markers are converted too.
        if (!growthSeen)
            break;
        ++budget;
        // Counted from the end of the inserted number, whose length may differ from the 4 units it
        // replaced.
        if (growthLength > 0)
            text.erase(h + shown.size(), growthLength);
    }
    if (!changed)
        return source;
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}
