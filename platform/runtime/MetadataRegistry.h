// The one metadata registry of the runtime: images and the classes registered in them. It is
// filled on the main thread during start-up (ManagedRuntime::Initialize registers the core
// library, then each library's registration function registers its classes) and then frozen:
// from Freeze on, lookups are read-only and thread-safe, and only generic instances and array
// classes are still added, on first use, under the registry's lock. Registration problems
// (duplicate names, fields out of declaration order, classes used but never registered) are
// reported through ManagedRuntime's error handler and counted; Freeze answers false when any
// occurred.
#pragma once

#include <cstdint>

namespace Runtime
{
class Class;
class Image;

class MetadataRegistry
{
public:
    // The image of that file name, created on first call (before Freeze only).
    static Image* CreateImage(const char* fileName);
    // Opens an image by the exact name it was created with, else the name + ".dll", else the
    // name + ".exe"; null when none matches.
    static Image* OpenImage(const char* name);
    // "mscorlib.dll".
    static Image* GetCoreLibrary();
    static int32_t GetImageCount();
    static Image* GetImageAt(int32_t index);

    // The class of that image, namespace and name, or null (generic instances are not found
    // by name; see FindGenericInstance).
    static Class* FindClass(const Image* image, const char* nameSpace, const char* name);
    // The registered instance of a generic definition for these arguments, or null.
    static Class* FindGenericInstance(const Class* definition, Class* const* arguments, int32_t count);

    // Registers a generic class definition such as ("System.Collections.Generic", "List`1")
    // with its parameter count; its instances register on first use of their C++ type.
    static Class* RegisterGenericDefinition(Image* image, const char* nameSpace, const char* name,
                                            int32_t parameterCount, Class* parent, uint32_t flags);

    // Ends registration: reports classes that were used but never registered. True when
    // registration had no errors.
    static bool Freeze();
    static bool IsFrozen();
    // Registration errors reported so far.
    static int32_t GetErrorCount();

    // Calls fn for every registered class (generic instances and array classes included).
    static void ForEachClass(void (*fn)(Class* klass, void* userData), void* userData);
};
} // namespace Runtime
