// TableBytesParser: (bytes of a table file) → its rows, an array of the table's record type;
// bound to the static loader of that table's file format (TableParser::LoadDataTableNN and the
// like), with no target. One delegate class serves every record type.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class TableBytesParser final : public System::MulticastDelegate
{
};
