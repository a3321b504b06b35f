/*
 * Holds one global map behind a pointer that is null before Create and after Destroy, which is why
 * lookups and changes test it first. The map stores plain pointers and owns no texture.
 */
#include "engine/gfx/textures/TextureIDMap.h"

#include <map>
#include <memory>

namespace Nuvra
{
namespace
{
std::unique_ptr<std::map<uint32_t, Texture*>> g_TextureIDMap;
}

// A second call keeps the existing map and its entries.
void TextureIDMap::Create()
{
    if (g_TextureIDMap == nullptr)
        g_TextureIDMap = std::make_unique<std::map<uint32_t, Texture*>>();
}

void TextureIDMap::Destroy()
{
    g_TextureIDMap.reset();
}

// An id has to be removed before it can lead to another texture.
void TextureIDMap::Insert(uint32_t id, Texture* texture)
{
    if (g_TextureIDMap != nullptr)
        g_TextureIDMap->emplace(id, texture);
}

bool TextureIDMap::Remove(uint32_t id)
{
    return g_TextureIDMap != nullptr && g_TextureIDMap->erase(id) != 0;
}

Texture* TextureIDMap::Find(uint32_t id)
{
    if (g_TextureIDMap == nullptr)
        return nullptr;
    auto it = g_TextureIDMap->find(id);
    return it == g_TextureIDMap->end() ? nullptr : it->second;
}

size_t TextureIDMap::Size()
{
    return g_TextureIDMap == nullptr ? 0 : g_TextureIDMap->size();
}
} // namespace Nuvra
