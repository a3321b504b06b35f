// An image: one assembly of managed code ("mscorlib.dll" the core library, "NuvraEngine.dll",
// the game assemblies) and the classes registered in it. Images are created by the metadata
// registry during start-up registration and live as long as the process; after the registry is
// frozen every lookup is read-only and may run on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Runtime
{
class Class;

class Image
{
public:
    // The file name the image was created with, e.g. "mscorlib.dll".
    const char* GetName() const { return m_Name.c_str(); }
    // The name without a ".dll" or ".exe" extension, e.g. "mscorlib".
    const char* GetAssemblyName() const { return m_AssemblyName.c_str(); }

    // The classes registered in this image, in registration order (generic instances and array
    // classes are not listed).
    int32_t GetClassCount() const { return static_cast<int32_t>(m_Classes.size()); }
    Class* GetClassAt(int32_t index) const;

    // The class of that namespace and name (exact, case-sensitive), or null.
    Class* FindClass(const char* nameSpace, const char* name) const;

private:
    friend class MetadataRegistry;
    friend class ClassBuilderBase;
    explicit Image(const char* name);

    std::string m_Name;
    std::string m_AssemblyName;
    std::vector<Class*> m_Classes;
    std::unordered_map<std::string, Class*> m_ClassesByName;
};
} // namespace Runtime
