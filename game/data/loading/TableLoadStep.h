// TableLoadStep: one table of a loading routine's list: its asset name and the function that
// makes its load routine (with the table's kind, flag, parser and store) for a DataMgr.
#pragma once

class DataMgr;
class TableLoadRoutine;
namespace System
{
class String;
}

struct TableLoadStep
{
    const char* assetName;
    TableLoadRoutine* (*create)(DataMgr* data, System::String* assetName);
};
