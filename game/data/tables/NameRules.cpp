/*
 * Builds random names from pieces of table rows and compares texts with the stored forbidden
 * words. The two array checks share MatchesStoredWord and differ only in whether exempt words are
 * skipped; that path shows a tip on a match, while IsForbiddenWord runs its own loop and stays
 * silent. Equality is tested on whole texts, so a forbidden word inside a longer text does not
 * match. No state is kept between calls.
 */
#include "game/data/tables/NameRules.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Random.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
System::String* Join(System::String* a, System::String* b)
{
    return System::String::Concat(a, b);
}

// The stored words in table order; none while the table is not stored.
System::Collections::Generic::List<ForbiddenWordRow>* StoredWords(const DataMgr& data)
{
    // Both callers read null as "nothing is forbidden" and answer false.
    return data.HasForbiddenWords() ? data.GetForbiddenWords() : nullptr;
}

bool MatchesStoredWord(const DataMgr& data, System::ArrayOf<System::String*>* texts, bool skipExempt)
{
    auto* words = StoredWords(data);
    if (words == nullptr)
        return false;
    // Reached only when words are stored; without them the texts are not looked at.
    Runtime::Ref<System::ArrayOf<System::String*>> checked(texts);
    for (const ForbiddenWordRow& row : *words)
    {
        if (skipExempt && row.chatExempt == 1)
            continue;
        for (System::String* text : *texts)
        {
            if (System::String::Equals(text, row.word))
            {
                // The return follows at once, so a call shows at most one tip, however many texts
                // or words match.
                TextUtil::ShowTip(NameRules::kTipStyle, TextUtil::GetText(NameRules::kForbiddenTip));
                return true;
            }
        }
    }
    return false;
}
} // namespace

System::String* NameRules::MakeRandomName(const DataMgr& data, bool altPieces, System::Random* random)
{
    const int32_t count = data.GetRandomNameCount();
    if (count == 0)
        return System::String::GetEmpty();
    if (random == nullptr)
        random = Runtime::New<System::Random>();
    auto piece = [&](int32_t id, int32_t field) -> System::String* {
        const RandomNameRow row = data.GetRandomName(static_cast<uint16_t>(id));
        switch (field)
        {
        case 1: return row.part1;
        case 2: return row.part2;
        case 3: return row.part3;
        case 4: return row.part4;
        default: return row.part5;
        }
    };
    // Next leaves out its upper bound: with 5 rows this draw gives 1 to 5 and the four below give
    // 1 to 4. All six draws run on every call and in this order, whichever name is picked at the
    // end, so a seeded generator repeats its names over the same table; moving or skipping a draw
    // would change them.
    const int32_t r1 = random->Next(1, count + 1);
    const int32_t r2 = random->Next(1, count);
    const int32_t r3 = random->Next(1, count);
    // One field number serves both later pieces, so a name never mixes part2 and part3.
    const int32_t middle = altPieces ? 3 : 2;
    System::String* threePart = Join(Join(piece(r1, 1), piece(r2, middle)), piece(r3, middle));
    const int32_t r4 = random->Next(1, count);
    const int32_t r5 = random->Next(1, count);
    System::String* twoPart = Join(piece(r4, 4), piece(r5, 5));
    return random->Next(0, 2) == 1 ? twoPart : threePart;
}

bool NameRules::IsForbiddenName(const DataMgr& data, System::ArrayOf<System::String*>* texts)
{
    return MatchesStoredWord(data, texts, false);
}

bool NameRules::IsForbiddenChatText(const DataMgr& data, System::ArrayOf<System::String*>* texts)
{
    return MatchesStoredWord(data, texts, true);
}

bool NameRules::IsForbiddenWord(const DataMgr& data, System::String* text)
{
    // Tested before the words are fetched, so a null text throws even when no table is stored.
    if (text == nullptr)
        Runtime::ThrowNullReference();
    System::String* trimmed = System::StringFormatter::Trim(text);
    auto* words = StoredWords(data);
    if (words == nullptr)
        return false;
    for (const ForbiddenWordRow& row : *words)
    {
        if (System::String::Equals(trimmed, row.word))
            return true;
    }
    return false;
}
