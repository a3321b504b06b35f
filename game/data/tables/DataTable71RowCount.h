// DataTable71RowCount: the bonus-set feature's count of stored bonus-set rows, a plain
// singleton; the bonus-set store adds 1 for every row of a nonzero id, repeats included.
// Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class DataTable71RowCount final : public Singleton<DataTable71RowCount>
{
public:
    DataTable71RowCount() {}

    void Add() { ++count; }
    int32_t GetCount() const { return count; }

    static void RegisterClass(Runtime::ClassBuilder<DataTable71RowCount>& builder);

private:
    int32_t count = 0;
};
