// System::Text::RegularExpressions::Match ("System.Text.RegularExpressions.Match"): one match of
// a regular expression in an input (group 0, the whole match) with its numbered capture groups,
// made by Regex::Match. A failed match is Match::Empty (): Success false, the empty text, no
// groups beyond group 0. NextMatch searches on from where this match ended (one unit further
// after an empty match). Immutable; any attached thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Text/RegularExpressions/Group.h"

namespace System::Text::RegularExpressions
{
class Regex;

class Match final : public Group
{
public:
    Match() {}
    // offsets: start and end unit of each group in turn (-1, -1 for a group that took no part).
    Match(Regex* regex, String* text, ArrayOf<int32_t>* offsets);

    // The one failed match.
    static Match* Empty();

    // The number of groups, group 0 included (1 for a failed match).
    int32_t GetGroupCount() const;
    // Group 0 is the match itself; a number outside the groups gives a failed group.
    Group* GetGroup(int32_t number);
    // The next match of the same expression in the same input; Empty () after the last.
    Match* NextMatch();

    static void RegisterClass(Runtime::ClassBuilder<Match>& builder);

private:
    Regex* m_Regex = nullptr;
    ArrayOf<int32_t>* m_Offsets = nullptr;
    ArrayOf<Group*>* m_Groups = nullptr;
};
} // namespace System::Text::RegularExpressions
