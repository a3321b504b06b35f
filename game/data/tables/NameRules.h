// NameRules: the character-naming rules over the random-name and forbidden-word tables.
// - MakeRandomName: with count = the random-name rows, draws r1 from 1 to count, r2 and r3 from 1
//   to count - 1 (a one-row table gives 1), the three-part name part1 of r1 + (flag: part3, else
//   part2) of r2 + the same of r3; then r4, r5 from 1 to count - 1, the two-part name part4 of r4
//   + part5 of r5; a last draw of 0 or 1 picks the three-part (0) or two-part (1) name. Absent
//   rows add nothing. An empty table gives the empty name.
// - IsForbiddenName: for each stored word (table order) and each text in order, a text equal to
//   the word (ordinal, whole text, case-sensitive) shows text 28080 in style 7 and answers true.
//   IsForbiddenChatText passes over words whose chatExempt is 1. IsForbiddenWord trims the text
//   of white space and compares it with each word, without a tip.
// The word checks walk the stored rows, so a table whose ids do not run 1 to n checks every word
// it holds; an empty or unstored table lets every text pass. Static; main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Random;
class String;
}

class DataMgr;

class NameRules
{
public:
    static constexpr uint32_t kForbiddenTip = 28080;
    static constexpr int32_t kTipStyle = 7;

    // random: the generator to draw with (null: a new one seeded from the clock).
    static System::String* MakeRandomName(const DataMgr& data, bool altPieces, System::Random* random = nullptr);
    static bool IsForbiddenName(const DataMgr& data, System::ArrayOf<System::String*>* texts);
    static bool IsForbiddenChatText(const DataMgr& data, System::ArrayOf<System::String*>* texts);
    static bool IsForbiddenWord(const DataMgr& data, System::String* text);
};
