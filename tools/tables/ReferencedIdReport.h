// ReferencedIdReport: the data manager's walk of referenced ids, table by table, as text lines
// for the table tool: "<table>: <id> <id> ..." in walk order (an empty list after the colon
// for a table whose rows name none), "<table>: not stored" for a table the data manager does
// not hold (the game's whole walk would stop there; the report goes on). Needs the managed
// runtime with the game's data classes registered. Main thread.
#pragma once

#include <string>
#include <vector>

class DataMgr;

namespace ReferencedIdReport
{
// The lines, and the number of tables not stored.
std::vector<std::string> Lines(DataMgr* data, int& missing);
} // namespace ReferencedIdReport
