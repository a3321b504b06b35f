/*
 * Logs one error for a table file whose bytes do not match its row count, with its name and
 * length.
 */
#include "game/data/internal/CountedRows.h"

#include "engine/core/Logging/LogAssert.h"

#include <string>

void CountedRows::ReportRefused(const char* tableName, size_t length)
{
    const std::string line = std::string(tableName) + ": the table file is refused (" + std::to_string(length) +
                             " bytes do not hold the rows its count names)";
    ReportEngineMessage(line.c_str(), 0, "", 0, kLogError);
}
