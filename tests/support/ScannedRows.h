// A test's rows in a native list whose block the collector scans: the arrays and texts the rows
// hold stay alive while the list is all that holds them (a std::vector's block comes from malloc,
// which the collector does not scan, so a collection in between would free them).
#pragma once

#include "platform/runtime/ScannedAllocator.h"

#include <vector>

template <class Row>
using ScannedRows = std::vector<Row, Runtime::ScannedAllocator<Row>>;
