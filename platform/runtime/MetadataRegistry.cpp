/*
 * Keeps the single table of images, classes and generic instances that reflection lookups read.
 * The functions share one RegistryState, and those that walk or change its lists hold its lock,
 * which is recursive because registration calls helpers that take it again. An image has to exist
 * before a generic definition can be entered in it. Freeze then checks field layouts, closes
 * registration and answers from the error count that ReportRegistrationError raises.
 */
#include "platform/runtime/MetadataRegistry.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/RegistryState.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <unordered_map>

namespace Runtime
{
namespace internal
{
// Initialisation of a local static runs once even when several threads arrive together, so they
// all get the same state.
RegistryState& GetRegistry()
{
    // Created on first use and never destroyed: metadata outlives every object.
    static RegistryState* s_State = new RegistryState;
    return *s_State;
}

// Stores a new copy on every call without looking for an equal one, so the same text interned
// twice has two addresses and names must be compared by content. Null is stored as an empty
// string, so the result is never null.
const char* InternName(const char* text)
{
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    registry.names.emplace_back(text ? text : "");
    return registry.names.back().c_str();
}

void ReportRegistrationError(const char* format, ...)
{
    // Counted before the handler is called, so the error is on record whatever the handler does.
    // One error is enough to make Freeze answer false.
    GetRegistry().errorCount.fetch_add(1, std::memory_order_relaxed);
    va_list arguments;
    va_start(arguments, format);
    ManagedRuntime::ReportErrorV(format, arguments);
    va_end(arguments);
}

// The handle is not kept, so no caller can release it later and the object stays reachable. Null
// is ignored.
void KeepAliveForever(System::Object* object)
{
    if (object != nullptr)
        GCHandle::New(object);
}
} // namespace internal

using internal::GetRegistry;
using internal::RegistryState;

Image* MetadataRegistry::CreateImage(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0')
        return nullptr;
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    // The search comes before the frozen test, so asking for an existing image still works after
    // Freeze; only a new name is refused and counted as an error.
    for (Image* image : registry.images)
    {
        if (image->m_Name == fileName)
            return image;
    }
    if (registry.frozen.load())
    {
        internal::ReportRegistrationError("The image '%s' cannot be created after the registry was frozen", fileName);
        return nullptr;
    }
    Image* image = new Image(fileName);
    registry.images.push_back(image);
    // The first image with exactly this name becomes the core library; until then GetCoreLibrary
    // answers null.
    if (registry.coreLibrary == nullptr && std::strcmp(fileName, "mscorlib.dll") == 0)
        registry.coreLibrary = image;
    return image;
}

Image* MetadataRegistry::OpenImage(const char* name)
{
    if (name == nullptr)
        return nullptr;
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    // Every image is tried against one candidate before the next candidate is used, so the suffix
    // decides and not the creation order. With "Game.exe" created before "Game.dll", opening
    // "Game" gives "Game.dll".
    const std::string candidates[3] = {name, std::string(name) + ".dll", std::string(name) + ".exe"};
    for (const std::string& candidate : candidates)
    {
        for (Image* image : registry.images)
        {
            if (image->m_Name == candidate)
                return image;
        }
    }
    return nullptr;
}

Image* MetadataRegistry::GetCoreLibrary()
{
    return GetRegistry().coreLibrary;
}

int32_t MetadataRegistry::GetImageCount()
{
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    return static_cast<int32_t>(registry.images.size());
}

Image* MetadataRegistry::GetImageAt(int32_t index)
{
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // value.
    if (index < 0 || static_cast<size_t>(index) >= registry.images.size())
        return nullptr;
    return registry.images[static_cast<size_t>(index)];
}

Class* MetadataRegistry::FindClass(const Image* image, const char* nameSpace, const char* name)
{
    if (image == nullptr)
        return nullptr;
    return image->FindClass(nameSpace, name);
}

Class* MetadataRegistry::FindGenericInstance(const Class* definition, Class* const* arguments, int32_t count)
{
    if (definition == nullptr || count < 0 || (count > 0 && arguments == nullptr))
        return nullptr;
    // The key is the definition followed by its arguments in order, so a definition with (A, B)
    // and the same one with (B, A) are different entries.
    std::vector<const Class*> key;
    key.reserve(static_cast<size_t>(count) + 1);
    key.push_back(definition);
    for (int32_t i = 0; i < count; ++i)
        key.push_back(arguments[i]);
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    auto found = registry.genericInstances.find(key);
    return found == registry.genericInstances.end() ? nullptr : found->second;
}

Class* MetadataRegistry::RegisterGenericDefinition(Image* image, const char* nameSpace, const char* name,
                                                   int32_t parameterCount, Class* parent, uint32_t flags)
{
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    if (image == nullptr || name == nullptr || parameterCount <= 0)
    {
        internal::ReportRegistrationError("Invalid generic definition '%s'", name ? name : "(null)");
        return nullptr;
    }
    if (registry.frozen.load())
    {
        internal::ReportRegistrationError("The generic definition '%s' cannot be registered after the registry was frozen", name);
        return nullptr;
    }
    // Tested before anything is allocated or linked, so a refused duplicate leaves the image as it
    // was.
    if (image->FindClass(nameSpace, name) != nullptr)
    {
        internal::ReportRegistrationError("The class '%s.%s' is registered twice", nameSpace ? nameSpace : "", name);
        return nullptr;
    }
    Class* klass = ClassAccess::NewClass("");
    klass->m_Name = internal::InternName(name);
    klass->m_Namespace = internal::InternName(nameSpace);
    klass->m_Image = image;
    klass->m_Parent = parent;
    klass->m_Flags = flags;
    // Own fields would start where the parent's instance ends, or at 16 with no parent; a
    // definition adds none here, so both sizes are equal.
    klass->m_InstanceSize = parent ? parent->m_InstanceSize : 16;
    klass->m_FieldsEnd = klass->m_InstanceSize;
    klass->m_GenericParameterCount = parameterCount;
    klass->m_Registered = true;
    ClassAccess::SetKind(klass, TypeKind::Class);
    for (int32_t i = 0; i < parameterCount; ++i)
    {
        Class* parameter = ClassAccess::NewClass("");
        // A single parameter is named "T", several are "T1", "T2" and so on. The joined string
        // dies at the end of this statement, so the interned copy is what the class keeps.
        parameter->m_Name = internal::InternName(parameterCount == 1 ? "T" : ("T" + std::to_string(i + 1)).c_str());
        parameter->m_Image = image;
        parameter->m_IsGenericParameter = true;
        parameter->m_Registered = true;
        ClassAccess::SetKind(parameter, TypeKind::GenericParameter);
        klass->m_GenericParameters.push_back(parameter);
    }
    // The separator keeps the two parts apart: without it, namespace "AB" with name "C" and
    // namespace "A" with name "BC" would give the same key.
    std::string key = klass->m_Namespace;
    key.push_back('\x1f');
    key.append(klass->m_Name);
    image->m_ClassesByName.emplace(key, klass);
    image->m_Classes.push_back(klass);
    return klass;
}

namespace
{
// Checks that a class's first own instance field lies past its bases' fields; answers the end
// of the fields of the class and its bases.
int32_t CheckAgainstBases(Class* klass, std::unordered_map<Class*, int32_t>& checked)
{
    auto done = checked.find(klass);
    if (done != checked.end())
        return done->second;
    // The placeholder is entered before the recursion, so a class met again while its bases are
    // being walked ends the walk instead of repeating it.
    checked.emplace(klass, 0);
    int32_t baseEnd = 0;
    Class* parent = klass->GetParent();
    if (parent != nullptr)
        baseEnd = CheckAgainstBases(parent, checked);
    // Starts at the end of the bases, so a class without instance fields passes its bases' end on
    // to its subclasses.
    int32_t end = baseEnd;
    for (int32_t i = 0; i < klass->GetFieldCount(); ++i)
    {
        const Field* field = klass->GetField(i);
        if (field->IsStatic())
            continue;
        // Compared with the end of the bases, not with the class's own earlier fields. If the
        // bases end at 24, a field at 20 is reported, while a 4-byte field at 24 passes and moves
        // the end to 28. Value types are exempt.
        if (field->GetOffset() < baseEnd && !klass->IsValueType())
        {
            internal::ReportRegistrationError(
                "The field '%s' of class '%s' lies at offset %d, inside the fields of its base class '%s' (which end at %d)",
                field->GetName(), klass->GetFullName().c_str(), field->GetOffset(),
                parent ? parent->GetFullName().c_str() : "", baseEnd);
        }
        if (field->GetOffset() + field->GetSize() > end)
            end = field->GetOffset() + field->GetSize();
    }
    // Replaces the placeholder by a new lookup, since the recursion may have grown the map and
    // made older iterators invalid.
    checked[klass] = end;
    return end;
}
} // namespace

bool MetadataRegistry::Freeze()
{
    RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    // A repeated call skips the checks but reads the current count, so an error reported after the
    // first Freeze can turn a true answer into false.
    if (registry.frozen.load())
        return registry.errorCount.load() == 0;
    std::unordered_map<Class*, int32_t> checked;
    for (Class* klass : registry.classes)
    {
        if (!klass->IsRegistered())
        {
            internal::ReportRegistrationError("The C++ type '%s' is used as a managed class but was never registered",
                                              klass->GetNativeTypeName());
            continue;
        }
        // The layout of an unregistered parent is not known, so comparing the child's offsets with
        // it would mean nothing.
        if (klass->GetParent() != nullptr && !klass->GetParent()->IsRegistered())
            continue;
        CheckAgainstBases(klass, checked);
    }
    // Set even when errors were found. CreateImage and RegisterGenericDefinition test the flag
    // under this same lock, so neither can slip in between the checks and the closing.
    registry.frozen.store(true);
    return registry.errorCount.load() == 0;
}

bool MetadataRegistry::IsFrozen()
{
    return GetRegistry().frozen.load();
}

int32_t MetadataRegistry::GetErrorCount()
{
    return GetRegistry().errorCount.load();
}

void MetadataRegistry::ForEachClass(void (*fn)(Class* klass, void* userData), void* userData)
{
    if (fn == nullptr)
        return;
    RegistryState& registry = GetRegistry();
    // The callback runs on a copy and without this function's lock, so classes added meanwhile
    // cannot invalidate the loop. Such classes are not visited.
    std::vector<Class*> snapshot;
    {
        std::lock_guard<std::recursive_mutex> lock(registry.lock);
        snapshot = registry.classes;
    }
    for (Class* klass : snapshot)
    {
        // Tested at the time of the call, so a class that was unregistered when copied but has
        // been registered since is still passed on.
        if (klass->IsRegistered())
            fn(klass, userData);
    }
}
} // namespace Runtime
