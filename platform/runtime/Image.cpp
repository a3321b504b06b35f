/*
 * Finds an assembly's registered classes by position or by namespace and name, and derives the
 * assembly name from the file name.
 */
#include "platform/runtime/Image.h"

#include <cstring>

namespace Runtime
{
namespace
{
std::string StripExtension(const std::string& name)
{
    const size_t length = name.size();
    // "Game.dll" becomes "Game". The match is case-sensitive, and a bare ".dll" is kept so that
    // the result is never cut to nothing.
    if (length > 4 && (name.compare(length - 4, 4, ".dll") == 0 || name.compare(length - 4, 4, ".exe") == 0))
        return name.substr(0, length - 4);
    return name;
}
} // namespace

// The name must not be null, since both strings are built from it.
Image::Image(const char* name) : m_Name(name), m_AssemblyName(StripExtension(name))
{
}

Class* Image::GetClassAt(int32_t index) const
{
    if (index < 0 || index >= GetClassCount())
        return nullptr;
    return m_Classes[static_cast<size_t>(index)];
}

Class* Image::FindClass(const char* nameSpace, const char* name) const
{
    if (name == nullptr)
        return nullptr;
    std::string key = nameSpace ? nameSpace : "";
    // The separator keeps pairs such as "A" + "BC" and "AB" + "C" apart. Code that fills
    // m_ClassesByName must build its keys the same way.
    key.push_back('\x1f');
    key.append(name);
    auto found = m_ClassesByName.find(key);
    return found == m_ClassesByName.end() ? nullptr : found->second;
}
} // namespace Runtime
