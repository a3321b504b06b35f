// Registration of the game's enumeration helpers and listener and request records (image
// "GameFirstPass.dll", namespace "Game.Generic"): the attribute classes of enumeration members
// and the generic definitions of ListenerList, IListener, PendingIdRequest, EnumMap and OnceCallback, whose
// instances register on first use of their C++ type. Call once on the main thread after the
// class library is registered and before the registry is frozen; later calls do nothing.
#pragma once

namespace Runtime
{
class Class;
}

enum class HelperDefinition
{
    ListenerList,
    IListener,
    PendingIdRequest,
    EnumMap,
    OnceCallback,
    Count
};

void RegisterGenericHelperClasses();
// The generic definition (null before RegisterGenericHelperClasses).
Runtime::Class* GetHelperDefinition(HelperDefinition which);
