// `VertexDeclarationCache`: the device's declarations of vertex layouts, one per distinct
// 32-byte layout description (8 channels of stream, offset, format and dimension bytes), ordered
// by byte-wise comparison of the descriptions. A concrete device makes and destroys the API's
// declarations through the two virtual operations; its owner calls `Clear` before the cache is
// destroyed. Main thread only.
#pragma once

#include <cstdint>

struct VertexChannelsLayout
{
    struct Channel
    {
        uint8_t stream;
        uint8_t offset;
        uint8_t format;
        uint8_t dimension;
    };
    Channel channels[8];
};
static_assert(sizeof(VertexChannelsLayout) == 32);

class VertexDeclaration
{
public:
    virtual ~VertexDeclaration() = default;
};

class VertexDeclarationCache
{
public:
    VertexDeclarationCache();
    virtual ~VertexDeclarationCache();
    VertexDeclarationCache(const VertexDeclarationCache&) = delete;
    VertexDeclarationCache& operator=(const VertexDeclarationCache&) = delete;

    // The layout's declaration, created on first request.
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout);
    // Destroys every declaration in layout order and empties the cache.
    void Clear();
    int Count() const;

protected:
    virtual VertexDeclaration* CreateVertexDeclaration(const VertexChannelsLayout& layout) = 0;
    virtual void DestroyVertexDeclaration(VertexDeclaration* declaration) = 0;

private:
    struct Map;
    Map* m_Map;
};
