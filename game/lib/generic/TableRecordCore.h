// TableRecordCore: the one body of TableRecord<K>, the base of the records of a RecordTable:
// each record writes and reads its own fields through the class library's binary writer and
// reader, and answers its key boxed (the table keys its dictionary by the boxed keys, compared
// by the boxes' value equality). Managed object; one thread at a time.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System::IO
{
class BinaryReader;
class BinaryWriter;
} // namespace System::IO

class TableRecordCore : public System::Object
{
public:
    virtual void Write(System::IO::BinaryWriter* writer) = 0;
    virtual void Read(System::IO::BinaryReader* reader) = 0;
    virtual System::Object* GetBoxedKey() = 0;

protected:
    TableRecordCore() {}
};
