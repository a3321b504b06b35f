/*
 * Ties a script asset to a runtime class: three stored names identify the class, and a shared
 * cache holds what was worked out about it. Loading fills the names, the post-load hooks search
 * for the class by them and take a counted cache reference, and cleanup gives that reference back.
 * A changed name has no effect on the cache until RebuildCache runs again. The last part
 * implements the script manager's set of script instance IDs, which InitFromClass adds to and the
 * two searches walk and prune.
 */
#include "engine/scripting/MonoScript.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingManager.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Image.h"

#include <cstring>
#include <string>

namespace Nuvra
{
namespace
{
// The stored-form flag of the script's own fields.
constexpr uint32_t kScriptFieldMetaFlags = 16;

// Each byte travels as a named field of its own, so the names and their order belong to the stored
// form. When BeginField declines, the hash keeps its value and there is no field to end.
void TransferPropertiesHash(Transfer& transfer, uint8_t (&hash)[16])
{
    if (!transfer.BeginField("m_PropertiesHash", "Hash128", kScriptFieldMetaFlags))
        return;
    static const char* const kByteNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                               "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                               "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        TransferField(transfer, kByteNames[i], hash[i]);
    transfer.EndField();
}

// Assembly identifiers of stored scripts of version 1 or lower.
void ConvertAssemblyIdentifier(const EngineString& identifier, EngineString& assemblyName, EngineString& nameSpace)
{
    if (identifier == "Nuvra Engine Special")
    {
        assemblyName = "NuvraEngine.dll";
        nameSpace = "NuvraEngine";
    }
    else if (identifier == "Nuvra Editor Special")
    {
        assemblyName = "NuvraEditor.dll";
        nameSpace = "NuvraEditor";
    }
    else
    {
        // Other identifiers become part of a file name: CSharp gives "Assembly - CSharp.dll". The
        // namespace stays as the transfer left it, because such an identifier says nothing about
        // it.
        assemblyName = "Assembly - ";
        assemblyName += identifier;
        assemblyName += ".dll";
    }
}
} // namespace

MonoScript::MonoScript(MemLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

MonoScript::~MonoScript()
{
    m_ClassName = EngineString();
    m_Namespace = EngineString();
    m_AssemblyName = EngineString();
}

void MonoScript::CleanupBeforeDestroy()
{
    // The destructor does not give the cache reference back, so this hook has to run before it.
    DropScriptCache();
    TextAsset::CleanupBeforeDestroy();
}

void MonoScript::OnAfterLoad(int mode)
{
    TextAsset::OnAfterLoad(mode);
    // With flag 2 set the cache is left as it is, and it takes OnAfterLoadThreaded or a direct
    // RebuildCache to build it. CreateForClass passes mode 4, where that bit is clear, so its
    // scripts get their cache here.
    if ((mode & 2) == 0)
        RebuildCache();
}

void MonoScript::OnAfterLoadThreaded()
{
    RebuildCache();
}

void MonoScript::TransferFields(Transfer& transfer)
{
    // The text-asset strings are not part of a script's stored form.
    NamedObject::TransferFields(transfer);
    transfer.SetVersion(kVersion);
    TransferField(transfer, "m_ExecutionOrder", m_ExecutionOrder, kScriptFieldMetaFlags);
    TransferPropertiesHash(transfer, m_PropertiesHash);
    TransferField(transfer, "m_ClassName", m_ClassName, kScriptFieldMetaFlags);
    TransferField(transfer, "m_Namespace", m_Namespace, kScriptFieldMetaFlags);
    TransferField(transfer, "m_AssemblyName", m_AssemblyName, kScriptFieldMetaFlags);
    TransferField(transfer, "m_IsEditorScript", m_IsEditorScript, 1);
    // Limited to reads of version 1 or lower, and placed after the current fields because the
    // converted identifier has to replace the assembly name, and for the two special identifiers
    // the namespace, that they left behind.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1) &&
        transfer.BeginField("m_AssemblyIdentifier", "string", 0))
    {
        EngineString identifier;
        transfer.ValueString(identifier);
        transfer.EndField();
        transfer.Align();
        ConvertAssemblyIdentifier(identifier, m_AssemblyName, m_Namespace);
    }
}

ScriptingClassPtr MonoScript::GetScriptClass() const
{
    // A script without a cache and one whose class was not found both answer null here;
    // GetScriptType tells the two apart.
    return m_ScriptCache == nullptr ? nullptr : m_ScriptCache->GetClass();
}

int32_t MonoScript::GetScriptType() const
{
    return m_ScriptCache == nullptr ? kScriptTypeNotInitialized : m_ScriptCache->GetScriptType();
}

EngineString MonoScript::GetFullName() const
{
    // Without this test a class Player in the global namespace would come out as ".Player". With
    // namespace Demo the result is "Demo.Player".
    if (m_Namespace.empty())
        return m_ClassName;
    EngineString name = m_Namespace;
    name += ".";
    name += m_ClassName;
    return name;
}

void MonoScript::SetPropertiesHash(const uint8_t (&hash)[16])
{
    std::memcpy(m_PropertiesHash, hash, sizeof(m_PropertiesHash));
}

void MonoScript::InitFromClass(ScriptingClassPtr klass)
{
    SetScriptText(EngineString());
    // A null class gives an empty class name and namespace instead of failing, and the script is
    // still registered below.
    m_ClassName = klass == nullptr ? "" : klass->GetName();
    m_Namespace = klass == nullptr ? "" : klass->GetNamespace();
    const Runtime::Image* image = klass == nullptr ? nullptr : klass->GetImage();
    const std::string assembly = AppendPathNameExtension(image == nullptr ? "" : image->GetAssemblyName(), "dll");
    m_AssemblyName = EngineString(assembly.c_str(), assembly.size());
    m_IsEditorScript = false;
    std::memset(m_PropertiesHash, 0, sizeof(m_PropertiesHash));
    // The set holds the instance ID, not a pointer, so being registered does not keep the script
    // alive.
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        manager->RegisterScript(GetInstanceID());
}

MonoScript* MonoScript::CreateForClass(ScriptingClassPtr klass)
{
    Object* object = Object::Produce(kClassID, 0, kMemScriptManager, kCreateObjectDefault);
    MonoScript* script = dynamic_cast<MonoScript*>(object);
    // Covers a failed creation as well as an object of another type.
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // Has to precede the post-load hook: RebuildCache does not receive klass but searches for it
    // again by the names set here.
    script->InitFromClass(klass);
    script->OnAfterLoad(kLoadModeCreatedAtRunTime);
    return script;
}

void MonoScript::RebuildCache()
{
    // A class that is not found gives null, and null still gets a cache, one whose script type
    // says that the script is missing.
    const ScriptingClassPtr klass =
        FindScriptingClassGlobal(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str());
    // Released before the new one is acquired. If this script was the last user of the old cache,
    // that cache leaves the map and is deleted, so the acquire below builds a new one even for the
    // same class.
    DropScriptCache();
    ScriptingManager* manager = GetScriptingManagerPtr();
    // The script is then without a cache and reports itself as not initialised.
    if (manager == nullptr)
        return;
    m_ScriptCache = manager->AcquireScriptCache(klass, GetInstanceID());
    // A newly built cache enters the manager's map through this call, so it belongs directly after
    // the acquire.
    m_ScriptCache->AddReference();
}

void MonoScript::DropScriptCache()
{
    MonoScriptCache* cache = m_ScriptCache;
    // The member is cleared first because DropReference may delete the cache. A second call finds
    // null and does nothing.
    m_ScriptCache = nullptr;
    if (cache != nullptr)
        cache->DropReference();
}

void MonoScript::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, TextAsset::kClassID, &TextAsset::RegisterClassRecord, "MonoScript",
                          int32_t(sizeof(MonoScript)), &ProduceObjectOfClass<MonoScript>, false);
}
} // namespace Nuvra

// ---- The script manager's script set ----

void ScriptingManager::RegisterScript(int32_t scriptInstanceID)
{
    m_Scripts.insert(scriptInstanceID);
}

namespace
{
template <class Match>
Nuvra::MonoScript* FindScriptInSet(std::set<int32_t>& scripts, Match match)
{
    // Walks the IDs in ascending order and returns the first match. IDs that do not lead to a
    // MonoScript are removed on the way, so a search can shrink the set; entries after the match
    // are not looked at.
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        Nuvra::MonoScript* script = dynamic_cast<Nuvra::MonoScript*>(PPtrBase::Dereference(*it));
        if (script == nullptr)
        {
            // The erased iterator is no longer valid, so the walk goes on from the position that
            // erase returns.
            it = scripts.erase(it);
            continue;
        }
        if (match(*script))
            return script;
        ++it;
    }
    return nullptr;
}
} // namespace

Nuvra::MonoScript* ScriptingManager::FindScriptByClassName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The namespace is not compared. Of two scripts with the same class name, the one with the
    // lower instance ID is returned.
    return FindScriptInSet(m_Scripts, [name](const Nuvra::MonoScript& script) { return script.GetClassName() == name; });
}

Nuvra::MonoScript* ScriptingManager::FindScriptByClass(ScriptingClassPtr klass)
{
    // Compares with the cached class, so a script whose cache is not built yet cannot match a real
    // class.
    return FindScriptInSet(m_Scripts,
                           [klass](const Nuvra::MonoScript& script) { return script.GetScriptClass() == klass; });
}
