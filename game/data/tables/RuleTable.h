// RuleTable: the rule rows by their 16-bit key, a plain singleton beside the data manager. A rule
// row names its tier table and a level base (the challenge's win points grow with an opponent's
// level past the base of row 4). StoreRows replaces the table with the rows given (null or a
// count of 0: an empty table); a repeated key keeps its first row. FindRuleRow answers a copy,
// the zeroed row when the key is missing. The rows' column conditions are not kept yet. The rows
// come from the start-up's table file ("RuleTable", rows as they lie in memory) or from code.
// Main thread only.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
template <class T>
class ArrayOf;
}

struct RuleRow
{
    uint16_t key;
    uint16_t tierTableId;
    uint8_t levelBase;
};

class RuleTable final : public Singleton<RuleTable>
{
public:
    RuleTable() {}

    void StoreRows(const RuleRow* rows, int32_t count);
    RuleRow FindRuleRow(uint16_t key) const;

    static void RegisterClass(Runtime::ClassBuilder<RuleTable>& builder);

private:
    System::ArrayOf<uint8_t>* rows = nullptr;
};

// Registers the table's class in the game's assembly; later calls do nothing.
void RegisterRuleTableClasses();
