#include "game/lib/json/tree/TokenCompanions.h"

#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

#include <atomic>

namespace Json
{
TokenDeepComparer* TokenDeepComparer::Shared()
{
    static std::atomic<TokenDeepComparer*> s_Shared{nullptr};
    TokenDeepComparer* current = s_Shared.load();
    if (current == nullptr)
    {
        TokenDeepComparer* fresh = Runtime::New<TokenDeepComparer>();
        // The shared comparer lives for the process.
        Runtime::GCHandle::New(fresh);
        current = s_Shared.compare_exchange_strong(current, fresh) ? fresh : current;
    }
    return current;
}

TokenSequence TokenSequenceHelpers::MembersOf(TokenList* objects)
{
    if (objects == nullptr)
        Runtime::ThrowArgumentNull("source");
    TokenList* members = Runtime::New<TokenList>();
    for (int32_t i = 0; i < objects->GetCount(); ++i)
        for (JsonToken* member : Runtime::Cast<JsonObjectToken>(objects->Get(i))->Members())
            members->Add(member);
    return TokenSequence(members);
}

TokenSequence TokenSequenceHelpers::ValuesOf(TokenList* tokens, System::Object* key)
{
    if (tokens == nullptr)
        Runtime::ThrowArgumentNull("source");
    TokenList* values = Runtime::New<TokenList>();
    for (int32_t i = 0; i < tokens->GetCount(); ++i)
    {
        JsonToken* token = tokens->Get(i);
        if (key != nullptr)
        {
            if (JsonToken* child = token->ChildByKey(key))
                values->Add(child);
        }
        else if (JsonPropertyToken* member = Runtime::As<JsonPropertyToken>(token))
        {
            if (member->Value() != nullptr)
                values->Add(member->Value());
        }
        else if (Runtime::As<JsonValueToken>(token) != nullptr)
            values->Add(token);
        else
            for (JsonToken* child : token->Children())
                values->Add(child);
    }
    return TokenSequence(values);
}

CollectionChangeNotice* CollectionChangeNotice::ForItem(int32_t action, System::Object* item, int32_t newIndex, int32_t oldIndex)
{
    ItemList* items = Runtime::New<ItemList>();
    items->Add(item);
    return Runtime::New<CollectionChangeNotice>(action, items, nullptr, newIndex, oldIndex);
}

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
