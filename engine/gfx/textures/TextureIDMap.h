// `TextureIDMap`: the ordered map from device texture id to the texture object that owns it.
// The uploads of 2D textures, cube maps, volume and render textures insert their ids (an id
// already present keeps its entry) and cleanup removes them; the graphics code looks textures
// up by id (for example to learn the format of a bound texture). Created when class 27
// registers, destroyed at its shutdown; while it does not exist inserts are dropped and
// lookups find nothing. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Nuvra
{
class Texture;

class TextureIDMap
{
public:
    static void Create();
    static void Destroy();

    static void Insert(uint32_t id, Texture* texture);
    // True when the id had an entry.
    static bool Remove(uint32_t id);
    // Null when absent.
    static Texture* Find(uint32_t id);
    static size_t Size();
};
} // namespace Nuvra
