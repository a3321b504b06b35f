/*
 * Builds the table of generic class definitions that the class templates consult when one of their
 * instances registers itself. RegisterGenericClasses walks a local list of rows, stores each
 * resulting definition under its enumeration value, then registers the plain interfaces and
 * classes that go with them. GetGenericDefinition only reads the table, so registration has to
 * come before the first use of a type such as LinkList<T>.
 */
#include "game/lib/generic/GenericClasses.h"

#include "game/lib/generic/IIndexedItem.h"
#include "game/lib/generic/IPoolItem.h"
#include "game/lib/generic/IState.h"
#include "game/lib/generic/LinkListNode.h"
#include "game/lib/generic/ValueSubscription.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace
{
Runtime::Class* s_GenericDefinitions[static_cast<int>(GenericDefinition::Count)];

struct DefinitionRow
{
    GenericDefinition which;
    const char* name;
    // Has to agree with the number after the backtick in the name and with how many type arguments
    // the template passes to InstanceOf.
    int32_t parameterCount;
    bool isDelegate;
    uint32_t flags;
};
} // namespace

Runtime::Class* GetGenericDefinition(GenericDefinition which)
{
    // Count only sizes the table and is not a valid argument: it would index one past the last
    // entry.
    return s_GenericDefinitions[static_cast<int>(which)];
}

void RegisterGenericClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call that arrives while registration is under way returns at once.
    s_Registered = true;
    // Has to precede the rows, whose parents Object and MulticastDelegate are class library types.
    System::RegisterClassLibrary();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("GameFirstPass.dll");
    const char* ns = "Game.Generic";
    const uint32_t kPublic = Runtime::kClassPublic;
    const uint32_t kSealed = Runtime::kClassPublic | Runtime::kClassSealed;
    const uint32_t kAbstract = Runtime::kClassPublic | Runtime::kClassAbstract;
    // The order of the rows is free, since each names its enumeration value, but a value without a
    // row would leave a null entry. A new generic needs an enumerator before Count and a row here.
    const DefinitionRow rows[] = {
        {GenericDefinition::GameEvent, "GameEvent`1", 1, false, kPublic},
        {GenericDefinition::GameEventHandler, "GameEventHandler`1", 1, true, kSealed},
        {GenericDefinition::WeightedPicker, "WeightedPicker`1", 1, false, kPublic},
        {GenericDefinition::EnumHandlerMap, "EnumHandlerMap`2", 2, false, kPublic},
        {GenericDefinition::RecordTable, "RecordTable`2", 2, false, kPublic},
        {GenericDefinition::TableRecord, "TableRecord`1", 1, false, kAbstract},
        {GenericDefinition::LinkList, "LinkList`1", 1, false, kSealed},
        {GenericDefinition::ValueSubject, "ValueSubject`1", 1, false, kPublic},
        {GenericDefinition::ValueObserver, "ValueObserver`1", 1, false, kSealed},
        {GenericDefinition::StateTable, "StateTable`1", 1, false, kSealed},
        {GenericDefinition::StateMachine, "StateMachine`1", 1, false, kPublic},
        {GenericDefinition::IndexedList, "IndexedList`1", 1, false, kSealed},
        {GenericDefinition::AttributeValueReader, "AttributeValueReader`1", 1, false, kSealed},
        {GenericDefinition::HookBase, "HookBase`1", 1, false, kPublic},
    };
    for (const DefinitionRow& row : rows)
    {
        // The shared C++ base of a class such as IndexedList is not recorded: its parent here is
        // Object, not IndexedListCore.
        Runtime::Class* parent = row.isDelegate ? Runtime::ClassOf<System::MulticastDelegate>()
                                                : Runtime::ClassOf<System::Object>();
        // LinkList has the value 6, so its definition lands in entry 6.
        s_GenericDefinitions[static_cast<int>(row.which)] =
            Runtime::MetadataRegistry::RegisterGenericDefinition(image, ns, row.name, row.parameterCount, parent, row.flags);
    }
    Runtime::RegisterInterface<IPoolItem>(image, ns, "IPoolItem");
    Runtime::RegisterInterface<IState>(image, ns, "IState");
    Runtime::RegisterInterface<IIndexedItem>(image, ns, "IIndexedItem");
    Runtime::RegisterClass<LinkListNode, System::Object>(image, ns, "LinkListNode", kSealed);
    Runtime::RegisterClass<ValueSubscription, System::Object>(image, ns, "ValueSubscription", kSealed);
}
