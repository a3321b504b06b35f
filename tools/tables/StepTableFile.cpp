/*
 * Writes step rows field by field in the order the step table is read back, and builds the demo
 * chain from the constants of StepTableDemo. Rows vary in length, so a field added, dropped or
 * moved here shifts everything the reader takes after it.
 */
#include "tools/tables/StepTableFile.h"

#include "game/features/stepchain/StepChainMgr.h"
#include "tools/tables/TableFileWriter.h"

std::vector<uint8_t> StepTableFile(const std::vector<StepTableRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const StepTableRow& row : rows)
    {
        writer.WriteUInt8(row.stepKey);
        writer.WriteUInt16(row.orderKey);
        writer.WriteUInt16(row.conditionId);
        writer.WriteUInt32(row.titleTextId);
        writer.WriteUInt8(row.kind);
        writer.WriteUInt8(row.bit1 ? 1 : 0);
        writer.WriteUInt8(row.bit2 ? 1 : 0);
        writer.WriteUInt8(row.bit4 ? 1 : 0);
        // The count takes one byte, so a row may hold at most 255 text ids; the variable ids below
        // follow the same rule.
        writer.WriteUInt8(static_cast<uint8_t>(row.textIds.size()));
        for (uint32_t id : row.textIds)
            writer.WriteUInt32(id);
        writer.WriteUInt8(static_cast<uint8_t>(row.varIds.size()));
        for (uint8_t id : row.varIds)
            writer.WriteUInt8(id);
        writer.WriteUInt8(row.edition);
        writer.WriteUInt8(row.marker);
        writer.WriteUInt16(row.displayValue);
    }
    return writer.GetBytes();
}

std::vector<StepTableRow> StepTableDemoRows()
{
    using D = StepTableDemo;
    std::vector<StepTableRow> rows;
    for (int32_t i = 0; i < D::kSteps; ++i)
    {
        StepTableRow row;
        row.stepKey = static_cast<uint8_t>(1 + i);
        row.orderKey = static_cast<uint16_t>(1 + i);
        // i counts from 0 and the keys from 1, so the flag lands on the step with key 2.
        row.conditionId = i == 1 ? D::kStepFlag : 0;
        row.titleTextId = D::kTitleBase + static_cast<uint32_t>(i);
        row.textIds = {D::kTextBase, D::kTextBase + 1, D::kTextBase + 2, D::kTextBase + 3};
        row.varIds = {0, 0};
        // The kind, the three bits and the display value keep the row's defaults, 0 and false.
        row.edition = static_cast<uint8_t>(StepChainMgr::GetEdition());
        row.marker = 1;
        rows.push_back(row);
    }
    return rows;
}

std::pair<std::string, std::vector<uint8_t>> StepTableDemoAsset()
{
    return {StepChainMgr::kTableName, StepTableFile(StepTableDemoRows())};
}
