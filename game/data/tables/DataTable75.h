// DataTable75: one row of the text voice table: a text id (the key), the clip that plays when
// the text is shown, and the clip that plays instead while the player's voice flag is set
// (0: always voiceId). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct DataTable75
{
    uint32_t textId;
    uint16_t voiceId;
    uint16_t altVoiceId;

    static void RegisterClass(Runtime::ClassBuilder<DataTable75>& builder)
    {
        builder.Field("textId", &DataTable75::textId, Runtime::kFieldPublic);
        builder.Field("voiceId", &DataTable75::voiceId, Runtime::kFieldPublic);
        builder.Field("altVoiceId", &DataTable75::altVoiceId, Runtime::kFieldPublic);
    }
};
