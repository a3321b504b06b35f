/*
 * Registers the helper attributes, the pool core and a second set of generic definitions, kept in
 * a table of its own apart from that of GenericClasses.cpp. RegisterGenericHelperClasses fills the
 * table from a list of rows, and GetHelperDefinition hands the entries to templates such as
 * IListener<T> when an instance registers. Registration therefore has to run before the first such
 * use.
 */
#include "game/lib/generic/GenericHelperClasses.h"

#include "game/lib/generic/EnumOrderAttribute.h"
#include "game/lib/generic/EnumLabelAttribute.h"
#include "game/lib/generic/GameObjectPool.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstdint>

namespace
{
Runtime::Class* s_HelperDefinitions[static_cast<int>(HelperDefinition::Count)];

struct HelperDefinitionRow
{
    HelperDefinition which;
    const char* name;
    int32_t parameterCount;
    bool isInterface;
};
} // namespace

Runtime::Class* GetHelperDefinition(HelperDefinition which)
{
    // The argument must be below Count, which is the table's size and not an entry.
    return s_HelperDefinitions[static_cast<int>(which)];
}

void RegisterGenericHelperClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Marked done up front, so a nested call does not register the same classes twice.
    s_Registered = true;
    System::RegisterClassLibrary();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("GameFirstPass.dll");
    const char* ns = "Game.Generic";
    Runtime::RegisterClass<EnumOrderAttribute, System::Attribute>(image, "", "EnumOrderAttribute");
    Runtime::RegisterClass<EnumLabelAttribute, System::Attribute>(image, "", "EnumLabelAttribute");
    Runtime::RegisterClass<GameObjectPoolCore, System::Object>(image, ns, "GameObjectPoolCore");
    const HelperDefinitionRow rows[] = {
        {HelperDefinition::ListenerList, "ListenerList`1", 1, false},
        {HelperDefinition::IListener, "IListener`1", 1, true},
        {HelperDefinition::PendingIdRequest, "PendingIdRequest`2", 2, false},
        {HelperDefinition::EnumMap, "EnumMap`2", 2, false},
        {HelperDefinition::OnceCallback, "OnceCallback`1", 1, false},
    };
    for (const HelperDefinitionRow& row : rows)
    {
        // In the .NET type model an interface extends no class and is marked abstract as well,
        // hence the null parent and the extra flags; IListener is the one row that takes this
        // path.
        Runtime::Class* parent = row.isInterface ? nullptr : Runtime::ClassOf<System::Object>();
        const uint32_t flags = row.isInterface
                                   ? Runtime::kClassPublic | Runtime::kClassInterface | Runtime::kClassAbstract
                                   : Runtime::kClassPublic;
        s_HelperDefinitions[static_cast<int>(row.which)] =
            Runtime::MetadataRegistry::RegisterGenericDefinition(image, ns, row.name, row.parameterCount, parent, flags);
    }
}
