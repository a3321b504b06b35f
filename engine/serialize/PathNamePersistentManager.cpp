/*
 * Maps file names to stream indices through a lower-cased key, while a parallel list keeps the
 * first spelling. The name list and the base class's stream slots grow together, so one index
 * serves both.
 */
#include "engine/serialize/PathNamePersistentManager.h"

#include "engine/core/Strings/LowerAscii.h"

PathNamePersistentManager::~PathNamePersistentManager() = default;

int32_t PathNamePersistentManager::InsertExternalReference(const ExternalReference& reference, bool create)
{
    return InsertPathName(reference.pathName.c_str(), create);
}

int32_t PathNamePersistentManager::InsertPathName(const char* name, bool create)
{
    std::string key = LowerAscii(name);
    auto found = m_NameIndex.find(key);
    if (found != m_NameIndex.end())
        return found->second;
    // Lookups that must not register a name end here with -1.
    if (!create)
        return -1;
    const int32_t index = int32_t(m_Names.size());
    m_NameIndex.emplace(std::move(key), index);
    m_Names.emplace_back(name != nullptr ? name : "");
    // Without this slot the base would index past its vectors when it uses the returned index.
    AddStreamSlot();
    return index;
}

EngineString PathNamePersistentManager::GetPathName(int32_t streamIndex)
{
    if (streamIndex < 0 || size_t(streamIndex) >= m_Names.size())
        return EngineString();
    return m_Names[size_t(streamIndex)];
}

ExternalReference PathNamePersistentManager::GetExternalReference(int32_t streamIndex)
{
    ExternalReference reference;
    reference.pathName = GetPathName(streamIndex);
    return reference;
}

PathNamePersistentManager* CreatePathNamePersistentManager()
{
    return new PathNamePersistentManager();
}
