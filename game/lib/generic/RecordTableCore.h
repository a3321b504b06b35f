// RecordTableCore: the one body of RecordTable<K,V>: records keyed by their boxed keys, read from
// and written to a small binary format of its own (little-endian): a signed 32-bit record count,
// then the records, each exactly as it writes and reads itself; no header, version or trailing
// check, and bytes after the last record are ignored. Load clears the table first and reads
// record after record, so a count past the bytes ends in the reader's EndOfStreamException
// (nothing is allocated by the count; the records read so far stay), and a key read twice
// raises ArgumentException. Save writes the records in the dictionary's value order. Add keeps
// the first record of a key, Set replaces it; a null record raises NullReferenceException.
// Managed object; one thread at a time.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class TableRecordCore;

namespace NuvraEngine
{
class TextAsset;
}

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

class RecordTableCore : public System::Object
{
public:
    using Make = TableRecordCore* (*)();

    void Load(System::ArrayOf<uint8_t>* bytes);
    // The table's bytes, as Save writes them.
    System::ArrayOf<uint8_t>* ToBytes() const;
    // Creates or replaces the file.
    void Save(System::String* path) const;
    int32_t GetCount() const;

protected:
    explicit RecordTableCore(Make make);

    // The bytes of a text asset; NullReferenceException for a null asset.
    static System::ArrayOf<uint8_t>* BytesOf(NuvraEngine::TextAsset* asset);

    void AddRecord(TableRecordCore* record);
    void SetRecord(TableRecordCore* record);
    bool TryGetBoxed(System::Object* key, TableRecordCore*& record) const;
    System::ArrayOf<TableRecordCore*>* RecordsInOrder() const;
    System::ArrayOf<System::Object*>* BoxedKeysInOrder() const;

private:
    System::Collections::Generic::Dictionary<System::Object*, TableRecordCore*>* records;
    Make make;
};
