// TableFormatError: a table file holds bytes after its last row. Raised by the table loaders
// of TableParser with a message of the table's own; raise it with Runtime::Throw.
#pragma once

#include "platform/runtime/System/Exception.h"

class TableFormatError final : public System::Exception
{
public:
    TableFormatError() {}
    explicit TableFormatError(System::String* message) : System::Exception(message) {}
};
