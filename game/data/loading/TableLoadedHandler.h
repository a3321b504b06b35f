// TableLoadedHandler: (rows) the rows of a loaded table, an array of the table's record type;
// bound to the DataMgr method that stores that table. One delegate class serves every record
// type: the rows travel as the array object itself.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class TableLoadedHandler final : public System::MulticastDelegate
{
};
