// Registration of the JSON library's managed classes in the game's first assembly
// ("GameFirstPass.dll", namespace "Game.Json"). Call once on the main thread after the class
// library is registered and before the registry is frozen; later calls do nothing.
#pragma once

namespace Runtime
{
class Class;
}

namespace Json
{
void RegisterJsonLibrary();

enum class JsonGenericDefinition
{
    CopyOnWriteCache,
    TwoWayMap,
    CastEnumerator,
    CollectionBridge,
    ListBridge,
    DictionaryBridge,
    EntryCursor,
    PairCursor,
    TypeFilterSequence,
    TypeFilterCursor,
    TokenValuesSequence,
    TokenConvertSequence,
    Count
};
// The generic definition of the library's generic classes (registered by RegisterJsonLibrary).
Runtime::Class* GetJsonGenericDefinition(JsonGenericDefinition which);
} // namespace Json
