/*
 * Reads letters from the wire and defines the values that are kept of them. LetterRecord::Read
 * fills the record and its nested header in one pass; StoredLetter wraps such a record, and
 * LetterStore starts with two empty lists. The RegisterClass methods describe the fields to the
 * runtime by name.
 */
#include "game/windows/profile/LetterRecords.h"

#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

// Gives 0 when the array is null or empty, as in a zeroed header.
uint32_t MessageHeader::SenderId() const
{
    return playerIds != nullptr && playerIds->GetLength() > 0 ? playerIds->At(0) : 0;
}

void MessageHeader::RegisterClass(Runtime::ClassBuilder<MessageHeader>& builder)
{
    builder.Field("kind", &MessageHeader::kind, Runtime::kFieldPublic);
    builder.Field("value", &MessageHeader::value, Runtime::kFieldPublic);
    builder.Field("playerIds", &MessageHeader::playerIds, Runtime::kFieldPublic);
}

// The reads must keep this order, because each takes its bytes from where the last one stopped;
// swapping two would garble the fields. Up to the text they come to 4 + 1 + 8 + 3 * 4 + 8 = 33
// bytes, and kLeastWireSize counts 2 more for the text.
void LetterRecord::Read(PacketReader& reader)
{
    recipientId = PacketCodec::ReadInt32(reader);
    header.kind = PacketCodec::ReadByte(reader);
    header.value = PacketCodec::ReadInt64(reader);
    // A new array for each read: a copy of an earlier record shares the array's pointer and would
    // otherwise see its ids change.
    header.playerIds = System::ArrayOf<uint32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        header.playerIds->At(i) = PacketCodec::ReadUInt32(reader);
    sendTime = PacketCodec::ReadDouble(reader);
    text = PacketCodec::ReadString(reader);
}

void LetterRecord::RegisterClass(Runtime::ClassBuilder<LetterRecord>& builder)
{
    builder.Field("recipientId", &LetterRecord::recipientId, Runtime::kFieldPublic);
    builder.Field("header", &LetterRecord::header, Runtime::kFieldPublic);
    builder.Field("sendTime", &LetterRecord::sendTime, Runtime::kFieldPublic);
    builder.Field("text", &LetterRecord::text, Runtime::kFieldPublic);
}

// The header and the sender's name do not count, so two letters that differ only in senderName are
// equal. The text is compared by content, the send time exactly.
bool StoredLetter::Equals(const StoredLetter& other) const
{
    return entry == other.entry && letter.recipientId == other.letter.recipientId &&
           letter.sendTime == other.letter.sendTime && read == other.read &&
           System::String::Equals(letter.text, other.letter.text);
}

void StoredLetter::RegisterClass(Runtime::ClassBuilder<StoredLetter>& builder)
{
    builder.Field("entry", &StoredLetter::entry, Runtime::kFieldPublic);
    builder.Field("letter", &StoredLetter::letter, Runtime::kFieldPublic);
    builder.Field("senderName", &StoredLetter::senderName, Runtime::kFieldPublic);
    builder.Field("read", &StoredLetter::read, Runtime::kFieldPublic);
}

// OwnerIds and Letters belong together by index, so code that adds to or removes from one must do
// the same at the same place in the other.
LetterStore::LetterStore()
    : OwnerIds(Runtime::New<System::Collections::Generic::List<uint32_t>>()),
      Letters(Runtime::New<System::Collections::Generic::List<StoredLetter>>())
{
}

void LetterStore::RegisterClass(Runtime::ClassBuilder<LetterStore>& builder)
{
    builder.Field("OwnerIds", &LetterStore::OwnerIds, Runtime::kFieldPublic);
    builder.Field("Letters", &LetterStore::Letters, Runtime::kFieldPublic);
}
