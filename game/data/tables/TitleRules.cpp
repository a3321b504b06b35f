/*
 * Builds a title's coloured name from two lookups by the same id: the title row gives the colour
 * code, the enumeration text gives the words. The two other methods read a number of the row as a
 * yes or no.
 */
#include "game/data/tables/TitleRules.h"

#include "engine/scripting/api/math/Color.h"
#include "game/data/DataMgr.h"
#include "game/data/records/TitleRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"

System::String* TitleRules::DisplayName(DataMgr& data, uint16_t titleId)
{
    if (titleId == 0)
        return System::String::GetEmpty();
    const TitleRow row = data.GetTitle(titleId);
    const NuvraEngine::Color color = ColorTable::GetColorByCode(row.colorCode);
    return TextUtil::Colorize(data.GetEnumText(kNameKind, titleId), color.r, color.g, color.b, color.a);
}

bool TitleRules::HasPicture(const TitleRow& row)
{
    return row.value3 != 0;
}

bool TitleRules::HasEffect(const TitleRow& row)
{
    return row.value9 != 0;
}
