// Registration of the game's generic classes (image "GameFirstPass.dll", namespace
// "Game.Generic"): the generic definitions whose instances register on first use of their C++
// type, and the plain classes that carry their shared bodies. Call once on the main thread after
// the class library is registered and before the registry is frozen; later calls do nothing.
#pragma once

namespace Runtime
{
class Class;
}

enum class GenericDefinition
{
    GameEvent,
    GameEventHandler,
    WeightedPicker,
    EnumHandlerMap,
    RecordTable,
    TableRecord,
    LinkList,
    ValueSubject,
    ValueObserver,
    StateTable,
    StateMachine,
    IndexedList,
    AttributeValueReader,
    HookBase,
    Count
};

void RegisterGenericClasses();
// The generic definition (null before RegisterGenericClasses).
Runtime::Class* GetGenericDefinition(GenericDefinition which);
