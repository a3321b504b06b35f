/*
 * Picks, by position in an ordered list, the subshader a shader draws with, and derives its queue
 * and tag switches from that choice. ResolveFallback appends to the list and ResolveDependencies
 * deletes from it, while PostLoadSetup stores indexes into it, so PostLoadSetup has to run after
 * either of them has changed the list. Names of other shaders go through one process-wide lookup
 * callback, and one process-wide LOD limit serves the shaders that set none.
 */
#include "engine/gfx/shaders/RuntimeShader.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ShaderDamage.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubShader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>

namespace Marliq
{
namespace
{
// Empty until SetShaderNameLookup installs one; LookUpShader tests for that before calling it.
ShaderNameLookup g_ShaderLookup;
int32_t g_GlobalMaximumLOD = INT_MAX;

struct QueueName
{
    const char* name;
    int queue;
};
// Names are upper case because ParseQueueName raises its input before comparing. No name is a
// prefix of another, so the order of the rows does not affect the result.
const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

// Gives up one reference under the label the sheet itself reports; null is accepted, so callers
// need no test.
void ReleaseSheet(PropertySheet* sheet)
{
    if (sheet != nullptr)
        sheet->Release(sheet->GetMemoryLabel());
}
} // namespace

void SetShaderNameLookup(ShaderNameLookup lookup)
{
    g_ShaderLookup = std::move(lookup);
}

RuntimeShader* LookUpShader(const std::string& name, bool& found)
{
    // Cleared first so that the caller gets a defined answer even with no lookup installed.
    found = false;
    return g_ShaderLookup ? g_ShaderLookup(name, found) : nullptr;
}

// Accepts a queue name alone or followed by a signed offset: "Geometry" gives 2000,
// "Transparent-100" gives 2900 and "AlphaTest 5" gives 2455, as strtol skips the space and reads
// the sign. `queue` is written only on success.
bool ParseQueueName(std::string_view text, int& queue)
{
    std::string upper(text);
    for (char& c : upper)
    {
        // Only ASCII letters are raised, so the result does not depend on the locale.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    for (const QueueName& entry : kQueueNames)
    {
        const std::string_view name(entry.name);
        if (upper.compare(0, name.size(), name) != 0)
            continue;
        if (upper.size() == name.size())
        {
            queue = entry.queue;
            return true;
        }
        const char* start = upper.c_str() + name.size();
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(start, &end, 10);
        // The name was followed by something that is not a number, as in "GeometryLast"; no other
        // row can match, and the text ends up rejected.
        if (end == start)
            continue;
        // Out-of-range numbers saturate like the conversion does; the sum stays defined.
        const long long sum = static_cast<long long>(entry.queue) + static_cast<long long>(number);
        queue = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
        return true;
    }
    return false;
}

void RuntimeShader::SetGlobalMaximumLOD(int32_t lod)
{
    // Stores the value only: a shader without its own limit takes it up at its next PostLoadSetup
    // and keeps its present choices until then.
    g_GlobalMaximumLOD = lod;
}

int32_t RuntimeShader::GetGlobalMaximumLOD()
{
    return g_GlobalMaximumLOD;
}

RuntimeShader::RuntimeShader() = default;

RuntimeShader::~RuntimeShader()
{
    ReleaseSheet(m_DefaultSheet);
    for (SubShader* subShader : m_SubShaders)
        delete subShader;
}

void RuntimeShader::AddSubShader(SubShader* subShader)
{
    m_SubShaders.push_back(subShader);
}

void RuntimeShader::SetDefaultSheet(PropertySheet* sheet)
{
    // The new sheet's reference is taken over from the caller, so none is added here. Null simply
    // drops the old sheet.
    ReleaseSheet(m_DefaultSheet);
    m_DefaultSheet = sheet;
}

void RuntimeShader::PostLoadSetup()
{
    m_Lit = false;
    // Every subshader is set up, including those the LOD limit rules out, so m_Lit is true if any
    // of them is lit, chosen or not.
    for (SubShader* subShader : m_SubShaders)
    {
        subShader->SetupFromPasses();
        m_Lit = m_Lit || subShader->IsLit();
    }
    const int32_t limit = m_MaximumLOD == -1 ? g_GlobalMaximumLOD : m_MaximumLOD;
    // With m_MaximumLOD at -1 and a global limit of 300, a subshader of LOD 600 is passed over and
    // one of LOD 200 qualifies. One without passes never qualifies.
    auto eligible = [&](const SubShader* s) { return s->GetPassCount() > 0 && s->GetLOD() <= limit; };

    // Index 0 also stands when nothing is eligible, so a non-empty list always has an active
    // subshader.
    m_ActiveSubShader = 0;
    for (size_t i = 0; i < m_SubShaders.size(); ++i)
    {
        if (eligible(m_SubShaders[i]))
        {
            m_ActiveSubShader = static_cast<int32_t>(i);
            break;
        }
    }
    for (int path = 0; path < kRenderPathCount; ++path)
    {
        int32_t& entry = m_RenderPathSubShaders[path];
        entry = -1;
        for (size_t i = 0; i < m_SubShaders.size(); ++i)
        {
            // Bit `path` of the mask tells whether the subshader serves that path: a mask of 8
            // serves path 3 only.
            if (eligible(m_SubShaders[i]) && (m_SubShaders[i]->GetRenderPathMask() >> path & 1) != 0)
            {
                entry = static_cast<int32_t>(i);
                break;
            }
        }
        // From path 2 on, a path gives up its subshader when a lower path found one earlier in the
        // list. If path 0 chose index 0 and path 3 chose index 2, path 3 becomes -1; equal indexes
        // are kept. Paths run upwards because this reads the finished entries of the lower ones.
        if (path >= 2 && entry != -1)
        {
            for (int lower = 0; lower < path; ++lower)
            {
                const int32_t other = m_RenderPathSubShaders[lower];
                if (other != -1 && other < entry)
                {
                    entry = -1;
                    break;
                }
            }
        }
    }

    // Back to the defaults first, since a repeated set-up may find an active subshader without
    // these tags.
    m_Queue = 2000;
    m_IgnoreProjector = false;
    m_BatchingMode = 0;
    const SubShader* active = GetSubShader(m_ActiveSubShader);
    // Happens only with an empty list; the defaults just set remain.
    if (active == nullptr)
        return;
    const auto& tags = active->GetTags();
    const auto queue = tags.find(ShaderTagRegistry::kQueue);
    if (queue != tags.end())
    {
        const std::string value = ShaderTagRegistry::IDToName(queue->second);
        int parsed = 0;
        if (ParseQueueName(value, parsed))
            m_Queue = parsed;
        else
            ShaderDamageScope::Report(("Undefined Queue: '" + value + "'"));
    }
    const auto projector = tags.find(ShaderTagRegistry::kIgnoreProjector);
    m_IgnoreProjector = projector != tags.end() && projector->second == ShaderTagRegistry::kTrue;
    // Looked up per set-up: the registry numbers its words afresh after a restart.
    const int32_t disableBatching = ShaderTagRegistry::NameToID("DisableBatching");
    const int32_t lodFading = ShaderTagRegistry::NameToID("LodFading");
    const auto batching = tags.find(disableBatching);
    if (batching != tags.end())
    {
        if (batching->second == ShaderTagRegistry::kTrue)
            m_BatchingMode = 1;
        else if (batching->second == lodFading)
            m_BatchingMode = 2;
    }
}

void RuntimeShader::ResolveFallback(const std::string& shaderName)
{
    if (m_FallbackName.empty())
        return;
    bool found = false;
    const RuntimeShader* fallback = LookUpShader(m_FallbackName, found);
    if (found && fallback != nullptr)
    {
        // Copies are needed because each shader deletes its own subshaders. They go to the end, so
        // the shader's own are tried first.
        for (const SubShader* subShader : fallback->m_SubShaders)
            m_SubShaders.push_back(SubShader::Clone(*subShader));
    }
    else if (found)
    {
        printf_console("Shader '%s': failed to set fallback shader '%s'\n", shaderName.c_str(), m_FallbackName.c_str());
    }
    else
    {
        printf_console("Shader '%s': fallback shader '%s' not found\n", shaderName.c_str(), m_FallbackName.c_str());
    }
}

void RuntimeShader::ResolveDependencies(const std::string& shaderName)
{
    for (const auto& [dependency, name] : m_Dependencies)
    {
        // Only existence counts here: a dependency that exists but has no runtime shader is not
        // reported.
        bool found = false;
        LookUpShader(name, found);
        if (!found)
            printf_console("Shader '%s': dependency '%s' shader '%s' not found\n", shaderName.c_str(),
                           dependency.c_str(), name.c_str());
    }
    // Done before the collection below, so removed passes add nothing to m_PropertyUsage.
    RemoveUnsupportedSubShaders(shaderName);
    if (m_DefaultSheet == nullptr)
        return;
    for (SubShader* subShader : m_SubShaders)
    {
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            Pass* pass = subShader->GetPass(p);
            if (pass->GetKind() == Pass::kNormal)
                pass->GetState().CollectPropertyUsage(*m_DefaultSheet, m_PropertyUsage);
        }
    }
}

void RuntimeShader::RemoveUnsupportedSubShaders(const std::string& shaderName)
{
    // Runs backwards so that an erase moves only entries already visited. The test comes before
    // the decrement, which lets the unsigned index stop at 0 and handles an empty list.
    for (size_t i = m_SubShaders.size(); i-- > 0;)
    {
        if (!m_SubShaders[i]->RemoveUnsupportedPasses(shaderName))
        {
            delete m_SubShaders[i];
            m_SubShaders.erase(m_SubShaders.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int32_t RuntimeShader::GetTag(int32_t tag, bool activeOnly) const
{
    if (activeOnly)
    {
        const SubShader* active = GetSubShader(m_ActiveSubShader);
        if (active == nullptr)
            return -1;
        const auto found = active->GetTags().find(tag);
        return found != active->GetTags().end() ? found->second : -1;
    }
    // Searches in list order whatever the LOD, so the value may come from a subshader that is not
    // drawn.
    for (const SubShader* subShader : m_SubShaders)
    {
        const auto found = subShader->GetTags().find(tag);
        if (found != subShader->GetTags().end())
            return found->second;
    }
    return -1;
}

int32_t RuntimeShader::GetSubShaderQueue(int index) const
{
    const SubShader* subShader = GetSubShader(index);
    // A subshader queue of -1 means it has none of its own; that case and an index out of range
    // both give the shader's queue.
    return subShader != nullptr && subShader->GetQueue() != -1 ? subShader->GetQueue() : m_Queue;
}

const std::string* RuntimeShader::FindDependency(const std::string& name) const
{
    for (const auto& [dependency, shaderName] : m_Dependencies)
    {
        if (dependency == name)
            return &shaderName;
    }
    return nullptr;
}

void RuntimeShader::CreateStateObjects(uint32_t key, const PropertySheet* properties)
{
    for (SubShader* subShader : m_SubShaders)
    {
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            Pass* pass = subShader->GetPass(p);
            if (pass->GetKind() == Pass::kNormal)
                pass->GetState().CreateDeviceStates(key, properties);
        }
    }
}

PropertySheet* RuntimeShader::CreatePropertySheet() const
{
    // The sheet is built in place in memory taken under kMemShader, and its constructor gets the
    // same label.
    void* memory = AllocateMemory(sizeof(PropertySheet), alignof(PropertySheet), kMemShader);
    if (memory == nullptr)
        throw std::bad_alloc();
    if (m_DefaultSheet == nullptr)
        return new (memory) PropertySheet(kMemShader);
    return new (memory) PropertySheet(kMemShader, *m_DefaultSheet);
}
} // namespace Marliq
