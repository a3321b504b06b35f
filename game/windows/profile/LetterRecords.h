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

class LetterStore final : public System::Object
{
public:
    LetterStore();
    System::Collections::Generic::List<uint32_t>* OwnerIds;
    System::Collections::Generic::List<StoredLetter>* Letters;
    static void RegisterClass(Runtime::ClassBuilder<LetterStore>& builder);
};
