/*
 * Decodes letters, mails and notices from packet bodies and registers the record types with the
 * runtime. Each Read takes its fields from the reader in a fixed sequence, so the order of the
 * statements is the message layout and cannot be changed alone. Mail and notice records share the
 * attachment reader, while letters and mails carry the same header of kind, value and three player
 * ids. StoredLetter, MailEntry and NoticeEntry pair a record with an entry value and a seen flag,
 * and LetterStore holds the stored letters.
 */
#include "game/features/profile/LetterRecords.h"

#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

uint32_t MessageHeader::SenderId() const
{
    // The sender is the first of the header's ids. A header without ids gives 0, which cannot be
    // told apart from a first id that is itself 0.
    return playerIds != nullptr && playerIds->GetLength() > 0 ? playerIds->At(0) : 0;
}

void MessageHeader::RegisterClass(Runtime::ClassBuilder<MessageHeader>& builder)
{
    builder.Field("kind", &MessageHeader::kind, Runtime::kFieldPublic);
    builder.Field("value", &MessageHeader::value, Runtime::kFieldPublic);
    builder.Field("playerIds", &MessageHeader::playerIds, Runtime::kFieldPublic);
}

void LetterRecord::Read(PacketReader& reader)
{
    recipientId = PacketCodec::ReadInt32(reader);
    // From here to the ids this is the same sequence as ReadHeader below; a change to the header
    // layout has to be made in both places.
    header.kind = PacketCodec::ReadByte(reader);
    header.value = PacketCodec::ReadInt64(reader);
    // A new array for each read, so a record copied earlier, which shares the old array through
    // its pointer, keeps its ids.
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

bool StoredLetter::Equals(const StoredLetter& other) const
{
    // The header and senderName are not compared, so letters that differ only there count as
    // equal. The read flag is compared: a letter marked read no longer equals a copy made before.
    // The text comes last, after the cheaper tests.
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

namespace
{
// Taking the array by reference with its size makes the compiler refuse any array that does not
// have four slots.
void ReadAttachments(PacketReader& reader, Attachment (&slots)[4])
{
    // All four slots are read even when some are empty; stopping early would leave the reader in
    // the middle of the record.
    for (Attachment& slot : slots)
    {
        slot.item = PacketCodec::ReadUInt16(reader);
        slot.count = PacketCodec::ReadUInt32(reader);
    }
}

void ReadHeader(PacketReader& reader, MessageHeader& header)
{
    header.kind = PacketCodec::ReadByte(reader);
    header.value = PacketCodec::ReadInt64(reader);
    header.playerIds = System::ArrayOf<uint32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        header.playerIds->At(i) = PacketCodec::ReadUInt32(reader);
}
} // namespace

void Attachment::RegisterClass(Runtime::ClassBuilder<Attachment>& builder)
{
    builder.Field("item", &Attachment::item, Runtime::kFieldPublic);
    builder.Field("count", &Attachment::count, Runtime::kFieldPublic);
}

void MailRecord::Read(PacketReader& reader)
{
    byte0 = PacketCodec::ReadByte(reader);
    value0 = PacketCodec::ReadInt32(reader);
    serverId = PacketCodec::ReadInt32(reader);
    value1 = PacketCodec::ReadInt64(reader);
    // The header sits between value1 and the attachments, so its three ids must be consumed before
    // the first slot is read.
    ReadHeader(reader, header);
    ReadAttachments(reader, attachments);
}

void MailRecord::RegisterClass(Runtime::ClassBuilder<MailRecord>& builder)
{
    builder.Field("byte0", &MailRecord::byte0, Runtime::kFieldPublic);
    builder.Field("value0", &MailRecord::value0, Runtime::kFieldPublic);
    builder.Field("serverId", &MailRecord::serverId, Runtime::kFieldPublic);
    builder.Field("value1", &MailRecord::value1, Runtime::kFieldPublic);
    builder.Field("header", &MailRecord::header, Runtime::kFieldPublic);
}

bool NoticeRecord::HasAttachments() const
{
    for (const Attachment& slot : attachments)
    {
        // Only the item id decides: item 0 with count 5 is an empty slot, item 7 with count 0
        // still counts. Every slot is looked at, so a gap before a filled one does no harm.
        if (slot.item != 0)
            return true;
    }
    return false;
}

void NoticeRecord::Read(PacketReader& reader)
{
    first = PacketCodec::ReadInt64(reader);
    second = PacketCodec::ReadInt64(reader);
    // The title comes before the text; both are read the same way, so swapping them would raise no
    // error and just exchange the two.
    title = PacketCodec::ReadString(reader);
    text = PacketCodec::ReadString(reader);
    ReadAttachments(reader, attachments);
}

void NoticeRecord::RegisterClass(Runtime::ClassBuilder<NoticeRecord>& builder)
{
    builder.Field("first", &NoticeRecord::first, Runtime::kFieldPublic);
    builder.Field("second", &NoticeRecord::second, Runtime::kFieldPublic);
    builder.Field("title", &NoticeRecord::title, Runtime::kFieldPublic);
    builder.Field("text", &NoticeRecord::text, Runtime::kFieldPublic);
}

void MailEntry::RegisterClass(Runtime::ClassBuilder<MailEntry>& builder)
{
    builder.Field("entry", &MailEntry::entry, Runtime::kFieldPublic);
    builder.Field("record", &MailEntry::record, Runtime::kFieldPublic);
    // The flag is called opened here but read in StoredLetter and NoticeEntry, which matters to
    // code that finds fields by their registered names.
    builder.Field("opened", &MailEntry::opened, Runtime::kFieldPublic);
}

void NoticeEntry::RegisterClass(Runtime::ClassBuilder<NoticeEntry>& builder)
{
    builder.Field("entry", &NoticeEntry::entry, Runtime::kFieldPublic);
    builder.Field("record", &NoticeEntry::record, Runtime::kFieldPublic);
    builder.Field("read", &NoticeEntry::read, Runtime::kFieldPublic);
}
