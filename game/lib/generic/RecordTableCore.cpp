/*
 * Maps boxed keys to records and converts the whole map to and from bytes. Load and ToBytes mirror
 * each other, count first and then the records, so a change to one needs the same change in the
 * other. Save goes through ToBytes, and the factory given to the constructor supplies the blank
 * records that Load fills.
 */
#include "game/lib/generic/RecordTableCore.h"

#include "game/lib/generic/TableRecordCore.h"
#include "engine/scripting/api/core/Resources.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/IO/FileMode.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/MemoryStream.h"

RecordTableCore::RecordTableCore(Make make)
    : records(Runtime::New<System::Collections::Generic::Dictionary<System::Object*, TableRecordCore*>>()), make(make)
{
}

System::ArrayOf<uint8_t>* RecordTableCore::BytesOf(NuvraEngine::TextAsset* asset)
{
    return Runtime::Ref<NuvraEngine::TextAsset>(asset)->get_bytes();
}

void RecordTableCore::Load(System::ArrayOf<uint8_t>* bytes)
{
    // Runs before the null test, so a null array raises but still leaves the table empty.
    records->Clear();
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    auto* reader = Runtime::New<System::IO::BinaryReader>(Runtime::New<System::IO::MemoryStream>(bytes, false));
    const int32_t count = reader->ReadInt32();
    // A count of zero or below skips the loop, and the table stays empty.
    for (int32_t i = 0; i < count; ++i)
    {
        TableRecordCore* record = make();
        // The key is asked for only after Read, because a blank record does not hold its data yet.
        record->Read(reader);
        records->Add(record->GetBoxedKey(), record);
    }
}

System::ArrayOf<uint8_t>* RecordTableCore::ToBytes() const
{
    auto* stream = Runtime::New<System::IO::MemoryStream>();
    auto* writer = Runtime::New<System::IO::BinaryWriter>(stream);
    // An empty table therefore yields just the four bytes of a zero count.
    writer->Write(records->GetCount());
    for (TableRecordCore* record : *RecordsInOrder())
        record->Write(writer);
    return stream->ToArray();
}

void RecordTableCore::Save(System::String* path) const
{
    // The bytes are complete before the file is opened: Create truncates an existing file, so a
    // record that fails to write itself leaves the old one intact.
    System::ArrayOf<uint8_t>* bytes = ToBytes();
    auto* file = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Create);
    file->Write(bytes, 0, bytes->GetLength());
    file->Close();
}

int32_t RecordTableCore::GetCount() const
{
    return records->GetCount();
}

void RecordTableCore::AddRecord(TableRecordCore* record)
{
    if (record == nullptr)
        Runtime::ThrowNullReference();
    System::Object* key = record->GetBoxedKey();
    // Dictionary's Add raises on a duplicate key, so the test is what turns a repeat into a no-op.
    // The record is filed under the key it reports now; a later change of that key does not move
    // it.
    if (!records->ContainsKey(key))
        records->Add(key, record);
}

void RecordTableCore::SetRecord(TableRecordCore* record)
{
    if (record == nullptr)
        Runtime::ThrowNullReference();
    records->Set(record->GetBoxedKey(), record);
}

bool RecordTableCore::TryGetBoxed(System::Object* key, TableRecordCore*& record) const
{
    return records->TryGetValue(key, record);
}

System::ArrayOf<TableRecordCore*>* RecordTableCore::RecordsInOrder() const
{
    return records->GetValues();
}

System::ArrayOf<System::Object*>* RecordTableCore::BoxedKeysInOrder() const
{
    return records->GetKeys();
}
