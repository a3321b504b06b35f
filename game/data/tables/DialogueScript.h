// DialogueScript: what the dialogue window reads of a dialogue row. The lines play from the first
// to the first line of kind 0 (or the end of the 30 lines): ShownLineCount. A normal line shows
// the texts of all its non-zero values joined in order; a choice line's second to fifth values
// are the four choice labels (0 gives the empty label). A line's two display times are the
// speaker's actor row's dialogue times in seconds (milliseconds / 1000), when that row exists.
// The kind-to-speaker table and the choice presentation are the window's. Static; main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

class DataMgr;
struct DialogueLineEntry;
struct DialogueRow;

class DialogueScript
{
public:
    static constexpr int32_t kChoiceCount = 4;

    // 0 for a row without lines.
    static int32_t ShownLineCount(const DialogueRow& row);
    static System::String* LineText(const DialogueLineEntry& line);
    static System::ArrayOf<System::String*>* ChoiceLabels(const DialogueLineEntry& line);
    // False (the times untouched) when the actor has no row.
    static bool TryGetDisplayTimes(const DataMgr& data, uint16_t actorId, float& first, float& second);
};
