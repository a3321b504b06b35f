/*
 * Tests exchange rows against what the player owns and looks up an exchange by its first
 * requirement. RequirementsMet stops at the first shortfall and only then considers the extra
 * item. Amounts are only read, never spent.
 */
#include "game/data/tables/ExchangeRules.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/player/PlayerProgress.h"
#include "platform/runtime/System/Collections/Generic/List.h"

bool ExchangeRules::RequirementsMet(const ExchangeRow& row)
{
    PlayerProgress* player = PlayerProgress::get_Instance();
    if (row.requirements != nullptr)
    {
        for (const ExchangeRequirementEntry& requirement : *row.requirements)
        {
            if (requirement.itemId != 0 && player->GetOwnedAmount(requirement.itemId) < requirement.amount)
                return false;
        }
    }
    if (row.kind == kExtraItemKind && row.extraItemId != 0)
        return player->GetOwnedAmount(row.extraItemId) >= row.extraAmount;
    return true;
}

uint16_t ExchangeRules::FindSingleByFirstItem(const DataMgr& data, uint16_t itemId)
{
    uint16_t found = 0;
    int32_t matches = 0;
    for (const ExchangeRow& row : *data.GetAllExchanges())
    {
        if (row.requirements != nullptr && row.requirements->GetLength() > 0 && row.requirements->Data()[0].itemId == itemId)
        {
            found = row.id;
            ++matches;
        }
    }
    // found holds the last match, so the count is needed to reject an ambiguous item: matches in
    // rows 4 and 9 leave found at 9 but answer 0.
    return matches == 1 ? found : 0;
}
