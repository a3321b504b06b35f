// TableFolder: a folder of the start-up tables as plain files, one per table file, named after
// its asset ("TextTable", "EntryTable", "DataTable05" …) and stored as its asset stores it
// (compressed where the table's layout says so). Gen writes every table that has a layout;
// Load hands each file present to its start-up load (parser and store) on one data manager and
// reports what was counted; Lookup prints one record of a loaded table. Needs the managed
// runtime with the game's data classes registered. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataMgr;

struct TableFolderEntry
{
    std::string assetName;
    bool present;  // a file of that name was found
    bool counted;  // its load parsed and stored it
    int32_t rows;  // the row count its file declares (-1 when absent or unreadable)
};

namespace TableFolder
{
// Writes 3 × scale rows of every start-up table that has a layout; false when a file cannot be
// written. The names written, in start-up order.
bool Gen(const std::string& folder, int32_t scale, std::vector<std::string>& written);
// One entry per start-up load, in start-up order.
std::vector<TableFolderEntry> Load(const std::string& folder, DataMgr* data);
// The fields of the record of key in table as "name=value" lines; false for a table without a
// lookup here (the record of an absent key is the table's zeroed or default record).
bool Lookup(DataMgr* data, const std::string& table, uint32_t key, std::vector<std::string>& lines);
} // namespace TableFolder
