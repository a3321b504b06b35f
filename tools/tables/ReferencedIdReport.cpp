/*
 * Runs the data manager's table walks one at a time through the one id list they share, so a table
 * that is not stored costs a line and not the rest of the report.
 */
#include "tools/tables/ReferencedIdReport.h"

#include "game/data/DataMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"

namespace ReferencedIdReport
{
std::vector<std::string> Lines(DataMgr* data, int& missing)
{
    missing = 0;
    std::vector<std::string> lines;
    int32_t count = 0;
    const DataMgr::ReferencedIdTable* tables = DataMgr::GetReferencedIdTables(count);
    System::Collections::Generic::List<uint32_t>* ids = DataMgr::GetReferencedIds();
    for (int32_t i = 0; i < count; ++i)
    {
        ids->Clear();
        std::string line = std::string(tables[i].name) + ":";
        try
        {
            tables[i].walk(data);
        }
        catch (System::NullReferenceException*)
        {
            // Ids gathered before the throw are not printed; the Clear at the top of the loop
            // drops them before the next table's walk.
            lines.push_back(line + " not stored");
            ++missing;
            continue;
        }
        for (uint32_t id : *ids)
            line += " " + std::to_string(id);
        lines.push_back(line);
    }
    ids->Clear();
    return lines;
}
} // namespace ReferencedIdReport
