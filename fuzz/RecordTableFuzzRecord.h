// The record type of the record-table harness and its corpus writer: a 32-bit key, a byte, a
// 16-bit value and a length-prefixed text, read and written in that order. Registered by
// RegisterRecordTableFuzzTypes once the runtime and the generic classes are up.
#pragma once

#include "game/lib/generic/RecordTable.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/String.h"

class FuzzTableRecord final : public TableRecord<int32_t>
{
public:
    void Write(System::IO::BinaryWriter* writer) override
    {
        writer->Write(key);
        writer->Write(kind);
        writer->Write(amount);
        writer->Write(label);
    }
    void Read(System::IO::BinaryReader* reader) override
    {
        key = reader->ReadInt32();
        kind = reader->ReadByte();
        amount = reader->ReadInt16();
        label = reader->ReadString();
    }

    uint8_t kind = 0;
    int16_t amount = 0;
    System::String* label = nullptr;
};
using FuzzRecordTable = RecordTable<int32_t, FuzzTableRecord>;

inline void RegisterRecordTableFuzzTypes()
{
    Runtime::RegisterClass<FuzzTableRecord, TableRecord<int32_t>>(Runtime::MetadataRegistry::CreateImage("FuzzRecords.dll"),
                                                                    "Fuzz", "FuzzTableRecord");
}
