// StartupTables: the lists of tables the loading routines read, each table with its asset name,
// kind, compressed flag, parser and DataMgr store. A binary table's asset is named after its
// table ("TextTable", "EntryTable", "DataTable05", ...) in the table bundle; the two downloads
// are "DataTable04" (servers) and "NoticeTable" (notices) under the content server's table
// folder; the JSON asset is "ActionTimingTable". The map tables' names are formats whose "{0}"
// is the map id: "DataTable02_{0}" and so on.
#pragma once

#include <cstdint>

struct TableLoadStep;

namespace StartupTables
{
// The 77 start-up loads in the order they start.
const TableLoadStep* Steps();
// The eleven loads of the in-order routine.
const TableLoadStep* OrderedSteps();
// The seven tables of a map, in order.
const TableLoadStep* MapSteps();
} // namespace StartupTables
