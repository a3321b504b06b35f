/*
 * Splits a packed value into a row id and a low half that only switches the notice on.
 */
#include "game/data/tables/NoticeRules.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ManagerListRow.h"
#include "game/framework/TextUtil.h"

bool NoticeRules::TryGetNotice(const DataMgr& data, uint32_t value, System::String*& text, uint16_t& parameter)
{
    if (value % 65536u == 0)
        return false;
    // 327681 is 5 * 65536 + 1 and asks for row 5; 327680 has a zero low half and was refused
    // above. A false answer leaves text and parameter untouched.
    const NoticeTextRow row = data.GetDataTable79Record(static_cast<uint16_t>(value / 65536u));
    if (row.id == 0)
        return false;
    text = TextUtil::GetText(row.text);
    parameter = row.parameter;
    return true;
}
