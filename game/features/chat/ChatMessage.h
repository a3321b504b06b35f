// ChatMessage: one chat line as the chat keeps it: the channel in the client's numbering (0 the
// combined list, 1-4 public, 5 private, 6 system), the sender and (private lines only) the
// receiver, the content kind (1 text, 2 voice, 4-6 a shared item, entry or hero, 7 text with a
// 32-bit value, 8 text with an 8-bit value), the text, the voice length and key, both ids, when
// it arrived (the server clock; the merged list's sort key), the shared rows, the values and the
// unplayed mark of a received voice line. A plain value; `Empty` gives the cleared record (all
// zero, texts empty). Main thread.
#pragma once

#include "game/data/player/PlayerRowRecord.h"
#include "game/data/records/PlayerSummary.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
}

struct ChatMessage
{
    uint8_t channel;
    PlayerSummary sender;
    PlayerSummary receiver;
    uint8_t kind;
    System::String* text;
    int32_t voiceLength;
    System::String* voiceKey;
    uint32_t senderId;
    uint32_t receiverId;
    System::DateTime receivedAt;
    // Kind 4 the item row, kind 5 the entry's row, kind 6 the hero's rows (10).
    PlayerRowRecord itemRow;
    PlayerRowRecord entryRow;
    System::ArrayOf<PlayerRowRecord>* heroRows;
    int32_t value;
    uint8_t unplayed;
    uint8_t value8;

    static ChatMessage Empty();

    bool Equals(const ChatMessage& other) const;
    static void RegisterClass(Runtime::ClassBuilder<ChatMessage>& builder);
};
