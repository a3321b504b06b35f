// TextVoiceRow: one row of the text voice table: a text id (the key), the clip that plays when
// the text is shown, and the clip that plays instead while the player's voice flag is set
// (0: always voiceId). A plain value (no Init).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct TextVoiceRow
{
    uint32_t textId;
    uint16_t voiceId;
    uint16_t altVoiceId;

    // textId (never null).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const TextVoiceRow&) const = default;
    bool Equals(const TextVoiceRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<TextVoiceRow>& builder);
};
