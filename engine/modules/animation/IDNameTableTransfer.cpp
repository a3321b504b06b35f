/*
 * Goes through a vector of pairs in both directions, so that one sequence transfer describes the
 * layout for reading and writing alike.
 */
#include "engine/modules/animation/IDNameTableTransfer.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"

#include <utility>
#include <vector>

void TransferIDNameTable(Transfer& transfer, std::map<uint32_t, std::string>& table)
{
    std::vector<std::pair<uint32_t, EngineString>> pairs;
    if (!transfer.IsReading())
        for (const auto& [id, text] : table)
            pairs.emplace_back(id, EngineString(text.data(), text.size()));
    TransferSequence(transfer, "m_TOS", "map", "pair", pairs,
                     [](Transfer& t, std::pair<uint32_t, EngineString>& pair)
                     {
                         TransferField(t, "first", pair.first);
                         TransferField(t, "second", pair.second);
                     });
    // Anything but a read leaves the table as it was.
    if (!transfer.IsReading())
        return;
    // With (5, "a") and (5, "b") in the data, emplace refuses the second and 5 keeps "a".
    table.clear();
    for (const auto& [id, text] : pairs)
        table.emplace(id, std::string(text.c_str(), text.size()));
}
