// The letter records of the message box (window 104): the header of a message (kind 1: the
// sender's name must be asked for; a value; three player ids, the first the sender's), a letter
// as message 8/53 carries it (recipient, header, send time as an OLE Automation date, text; 35
// bytes and the text's characters on the wire), a stored letter (its entry number, the letter,
// the sender's name once known, the read flag) and the store kept as JSON in the preferences
// (the recipients' ids, one per letter, and the letters, newest first). Plain values.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct PacketReader;

struct MessageHeader
{
    uint8_t kind;
    int64_t value;
    System::ArrayOf<uint32_t>* playerIds;

    uint32_t SenderId() const;
    static void RegisterClass(Runtime::ClassBuilder<MessageHeader>& builder);
};

struct LetterRecord
{
    static constexpr int32_t kLeastWireSize = 4 + 1 + 8 + 12 + 8 + 2;
    int32_t recipientId;
    MessageHeader header;
    double sendTime;
    System::String* text;

    // Reads the wire form; texts and arrays are never null afterwards.
    void Read(PacketReader& reader);
    static void RegisterClass(Runtime::ClassBuilder<LetterRecord>& builder);
};

struct StoredLetter
{
    int32_t entry;
    LetterRecord letter;
    System::String* senderName;
    bool read;

    bool Equals(const StoredLetter& other) const;
    static void RegisterClass(Runtime::ClassBuilder<StoredLetter>& builder);
};

// One attachment slot of a mail or notice: an item (0 = an empty slot) and its count.
struct Attachment
{
    uint16_t item;
    uint32_t count;
    static void RegisterClass(Runtime::ClassBuilder<Attachment>& builder);
};

// A mail of the server's first list (8/11 kind 1): a byte, two 32-bit values (the second the
// mail's server id), a value, the header and four attachments (68 bytes on the wire).
struct MailRecord
{
    static constexpr int32_t kWireSize = 1 + 4 + 4 + 8 + 1 + 8 + 12 + 4 * 6;
    uint8_t byte0;
    int32_t value0;
    int32_t serverId;
    int64_t value1;
    MessageHeader header;
    Attachment attachments[4];

    void Read(PacketReader& reader);
    static void RegisterClass(Runtime::ClassBuilder<MailRecord>& builder);
};

// A notice of the server's second list (8/11 kind 3): a value whose high 32 bits are the
// notice's server id, a second value, two texts and four attachments.
struct NoticeRecord
{
    static constexpr int32_t kLeastWireSize = 8 + 8 + 2 + 2 + 4 * 6;
    int64_t first;
    int64_t second;
    System::String* title;
    System::String* text;
    Attachment attachments[4];

    uint32_t ServerId() const { return static_cast<uint32_t>(static_cast<uint64_t>(first) >> 32); }
    bool HasAttachments() const;
    void Read(PacketReader& reader);
    static void RegisterClass(Runtime::ClassBuilder<NoticeRecord>& builder);
};

// A mail or notice as the box keeps it: its entry number, the record, the opened or read flag.
struct MailEntry
{
    int32_t entry;
    MailRecord record;
    bool opened;
    bool Equals(const MailEntry& other) const { return entry == other.entry && record.serverId == other.record.serverId; }
    static void RegisterClass(Runtime::ClassBuilder<MailEntry>& builder);
};

struct NoticeEntry
{
    int32_t entry;
    NoticeRecord record;
    bool read;
    bool Equals(const NoticeEntry& other) const { return entry == other.entry && record.first == other.record.first; }
    static void RegisterClass(Runtime::ClassBuilder<NoticeEntry>& builder);
};

class LetterStore final : public System::Object
{
public:
    LetterStore();
    System::Collections::Generic::List<uint32_t>* OwnerIds;
    System::Collections::Generic::List<StoredLetter>* Letters;
    static void RegisterClass(Runtime::ClassBuilder<LetterStore>& builder);
};
