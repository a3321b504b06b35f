// The script rules of adding components: what the object model's add-component check asks of the
// scripting layer when a `MonoBehaviour` is added with a script class. A script whose script
// object reports a problem (not a behaviour class, editor script, interface, abstract or generic
// class, unknown class, not compiled) is refused with its fixed text; a script whose hierarchy
// allows one instance per game object is refused when the game object already holds one; the
// classes the script requires are planned before it (engine components by class name in the
// "NuvraEngine" namespace, other scripts as behaviours when they have a script object).
//
// The two attribute queries (the disallow-multiple class and the required types of a script
// class) belong to the scripting API that defines the attribute classes; until it installs them
// a script allows several instances and requires nothing.
//
// Install once at start-up (main thread); the rules run on the main thread.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <vector>

struct ScriptComponentAttributeQueries
{
    // The class of the script class's hierarchy carrying the one-instance-per-game-object
    // attribute, or null.
    ScriptingClassPtr (*getDisallowMultipleClass)(ScriptingClassPtr klass);
    // Appends the classes named by the script class's require-component attributes.
    void (*getRequiredComponentTypes)(ScriptingClassPtr klass, std::vector<ScriptingClassPtr>& out);
};
void SetScriptComponentAttributeQueries(const ScriptComponentAttributeQueries& queries);

// Installs the add-component script hooks of the object model.
void InstallScriptComponentRules();
