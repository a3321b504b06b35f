/*
 * Keeps one device declaration per distinct vertex layout in an ordered map that owns the pointers
 * until `Clear` hands them to the derived class's destroy operation.
 */
#include "engine/gfx/device/VertexDeclarationCache.h"

#include "engine/core/Strings/EngineString.h"

#include <cstring>
#include <map>

namespace
{
struct LayoutBytesLess
{
    bool operator()(const VertexChannelsLayout& a, const VertexChannelsLayout& b) const
    {
        // The layout is 32 single bytes with no padding, so comparing raw memory compares exactly
        // the fields.
        return std::memcmp(&a, &b, sizeof(VertexChannelsLayout)) < 0;
    }
};
} // namespace

struct VertexDeclarationCache::Map
    : std::map<VertexChannelsLayout, VertexDeclaration*, LayoutBytesLess,
               EngineStlAllocator<std::pair<const VertexChannelsLayout, VertexDeclaration*>, kMemVertexData>>
{
};

VertexDeclarationCache::VertexDeclarationCache() : m_Map(new Map()) {}

VertexDeclarationCache::~VertexDeclarationCache()
{
    // Frees the map only: the derived part is already gone here, so the virtual destroy operation
    // can no longer be reached.
    delete m_Map;
}

VertexDeclaration* VertexDeclarationCache::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    const auto found = m_Map->find(layout);
    if (found != m_Map->end())
        return found->second;
    VertexDeclaration* declaration = CreateVertexDeclaration(layout);
    m_Map->emplace(layout, declaration);
    return declaration;
}

void VertexDeclarationCache::Clear()
{
    for (const auto& entry : *m_Map)
        DestroyVertexDeclaration(entry.second);
    m_Map->clear();
}

int VertexDeclarationCache::Count() const
{
    return static_cast<int>(m_Map->size());
}
