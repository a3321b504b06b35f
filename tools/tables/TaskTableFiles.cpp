#include "tools/tables/TaskTableFiles.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> TaskTableFile(const std::vector<TaskTableRow>& rows) { return CountedRowFile(rows); }

std::vector<uint8_t> TaskTableFile(const std::vector<TimeWindowRow>& rows) { return CountedRowFile(rows); }
