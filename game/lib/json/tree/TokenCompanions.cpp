/*
 * Provides a lazy view over token lists, along with a shared comparer and change notices. A
 * TokenSequence stores only a list, a selection and an optional key; its results are worked out
 * while an iterator moves. The iterator keeps the index of the source token, a step within that
 * source and the current result, and Settle turns these into the next existing token or the end
 * state. Nothing is cached, so each pass reads the tree as it is at that moment.
 */
#include "game/lib/json/tree/TokenCompanions.h"

#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

#include <atomic>

namespace Json
{
// Creates the comparer on first use without a lock. Threads may race to create it, but all of them
// get the one that was stored first.
TokenDeepComparer* TokenDeepComparer::Shared()
{
    static std::atomic<TokenDeepComparer*> s_Shared{nullptr};
    TokenDeepComparer* current = s_Shared.load();
    if (current == nullptr)
    {
        TokenDeepComparer* fresh = Runtime::New<TokenDeepComparer>();
        // The shared comparer lives for the process.
        Runtime::GCHandle::New(fresh);
        // A failed exchange writes the winner's pointer into current, so the losing thread returns
        // that one and not its own.
        current = s_Shared.compare_exchange_strong(current, fresh) ? fresh : current;
    }
    return current;
}

// Null is refused at the call, not later when the sequence is first walked.
TokenSequence TokenSequenceHelpers::MembersOf(TokenList* objects)
{
    if (objects == nullptr)
        Runtime::ThrowArgumentNull("source");
    return TokenSequence(objects, TokenSequence::Selection::MembersOfObjects, nullptr);
}

// A null key is allowed and asks for the tokens' own values instead of a keyed child.
TokenSequence TokenSequenceHelpers::ValuesOf(TokenList* tokens, System::Object* key)
{
    if (tokens == nullptr)
        Runtime::ThrowArgumentNull("source");
    return TokenSequence(tokens, TokenSequence::Selection::ValuesOfTokens, key);
}

// Only Items knows its size at once; the other selections are walked from start to end on every
// call.
int32_t TokenSequence::Count() const
{
    if (m_Selection == Selection::Items)
        return m_List == nullptr ? 0 : m_List->GetCount();
    int32_t count = 0;
    for (Iterator at = begin(); at != end(); ++at)
        ++count;
    return count;
}

JsonToken* TokenSequence::operator[](int32_t index) const
{
    if (m_Selection == Selection::Items)
        return m_List->Get(index);
    // Walks from the start for each lookup, so a loop over indexes costs far more than an
    // iterator. A negative index never matches and raises just like one past the end.
    int32_t position = 0;
    for (Iterator at = begin(); at != end(); ++at)
        if (position++ == index)
            return *at;
    Runtime::ThrowArgumentOutOfRange("index");
}

TokenSequence::Iterator TokenSequence::begin() const
{
    Iterator at;
    if (m_List == nullptr || m_List->GetCount() == 0)
        return at;
    // The iterator points back at this sequence, which must outlive it.
    at.m_Sequence = this;
    at.m_Outer = 0;
    at.m_Inner = 0;
    at.Settle();
    return at;
}

TokenSequence::Iterator& TokenSequence::Iterator::operator++()
{
    // Items gives one result for each source, so the source advances. The others first try a
    // further step in the same source, and Settle moves on when there is none.
    if (m_Sequence->m_Selection == Selection::Items)
        ++m_Outer;
    else
        ++m_Inner;
    Settle();
    return *this;
}

// The token after this one in depth-first order below the root, or null at the end.
JsonToken* TokenSequence::Iterator::NextInTree(JsonToken* token, const JsonToken* root)
{
    if (JsonContainerToken* container = Runtime::As<JsonContainerToken>(token))
        if (JsonToken* first = container->First())
            return first;
    // Climbs until some level has a next sibling, but never past the root, whose own siblings are
    // outside the walk. In [[1,2],3] the token after 2 is found by climbing to the inner array and
    // taking its sibling 3.
    for (JsonToken* at = token; at != nullptr && at != root; at = at->Parent())
        if (at->Next() != nullptr)
            return at->Next();
    return nullptr;
}

// Moves to the token at (outer, inner) or the next one that exists; the end has outer -1.
void TokenSequence::Iterator::Settle()
{
    TokenList* source = m_Sequence->m_List;
    // A break inside the switch means that this source is used up; the loop then goes to the next
    // source with the step back at 0.
    for (; m_Outer < source->GetCount(); ++m_Outer, m_Inner = 0)
    {
        JsonToken* token = source->Get(m_Outer);
        switch (m_Sequence->m_Selection)
        {
        case Selection::Items:
            m_Current = token;
            return;
        case Selection::MembersOfObjects:
        {
            TokenList* members = Runtime::Cast<JsonObjectToken>(token)->ChildList();
            if (m_Inner < members->GetCount())
            {
                m_Current = members->Get(m_Inner);
                return;
            }
            break;
        }
        case Selection::ValuesOfTokens:
        {
            // A key gives at most one child, a property gives its value and a value token gives
            // itself. Any other token gives all its children.
            JsonToken* single = nullptr;
            bool isSingle = true;
            if (m_Sequence->m_Key != nullptr)
                single = token->ChildByKey(m_Sequence->m_Key);
            else if (JsonPropertyToken* member = Runtime::As<JsonPropertyToken>(token))
                single = member->Value();
            else if (Runtime::As<JsonValueToken>(token) != nullptr)
                single = token;
            else
                isSingle = false;
            if (isSingle)
            {
                // A single result appears at step 0 only; after an increment the step is 1 and the
                // source is finished. A missing child is skipped, not reported as null.
                if (m_Inner == 0 && single != nullptr)
                {
                    m_Current = single;
                    return;
                }
                break;
            }
            TokenSequence children = token->Children();
            if (m_Inner < children.Count())
            {
                m_Current = children[m_Inner];
                return;
            }
            break;
        }
        case Selection::AncestorsOfTokens:
        {
            // m_Current still holds the previous ancestor, so each step climbs one level from it.
            // Sources below the same container report that container once each.
            JsonToken* ancestor = m_Inner == 0 ? token->Parent() : m_Current->Parent();
            if (ancestor != nullptr)
            {
                m_Current = ancestor;
                return;
            }
            break;
        }
        case Selection::ChildrenOfTokens:
        {
            TokenSequence children = token->Children();
            if (m_Inner < children.Count())
            {
                m_Current = children[m_Inner];
                return;
            }
            break;
        }
        case Selection::DescendantsOfContainers:
        {
            JsonContainerToken* root = Runtime::Cast<JsonContainerToken>(token);
            // The walk continues from the previous result, so that token must still be in the tree
            // when the iterator advances. The root itself is not reported.
            JsonToken* next = m_Inner == 0 ? root->First() : NextInTree(m_Current, root);
            if (next != nullptr)
            {
                m_Current = next;
                return;
            }
            break;
        }
        }
    }
    // Every field returns to one fixed end state, so a finished iterator matches end() and the
    // loops in Count and the index operator stop.
    m_Sequence = nullptr;
    m_Outer = -1;
    m_Inner = 0;
    m_Current = nullptr;
}

// The item goes into the first list whatever the action is, and the second list stays null.
CollectionChangeNotice* CollectionChangeNotice::ForItem(int32_t action, System::Object* item, int32_t newIndex, int32_t oldIndex)
{
    ItemList* items = Runtime::New<ItemList>();
    items->Add(item);
    return Runtime::New<CollectionChangeNotice>(action, items, nullptr, newIndex, oldIndex);
}

// Both lists are filled, the new item in the first and the old one in the second; the old index is
// passed as 0.
CollectionChangeNotice* CollectionChangeNotice::ForReplacement(int32_t action, System::Object* newItem, System::Object* oldItem,
                                                               int32_t newIndex)
{
    ItemList* added = Runtime::New<ItemList>();
    added->Add(newItem);
    ItemList* removed = Runtime::New<ItemList>();
    removed->Add(oldItem);
    return Runtime::New<CollectionChangeNotice>(action, added, removed, newIndex, 0);
}
} // namespace Json
