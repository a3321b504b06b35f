/*
 * Turns a vertex layout and a mask of wanted channels into a device vertex declaration. The
 * caching GetVertexDeclaration reduces the mask, searches the format's cache, and on a miss hands
 * the device the result of BuildDeclarationLayout. The manager keeps one format per distinct
 * layout, so equal layouts share a cache, and a device callback empties those caches.
 * AddDefaultVertexStreams supplies the buffers for channels the geometry lacks, and has to visit
 * channels in the same ascending order as BuildDeclarationLayout for the stream numbers to agree.
 */
#include "engine/gfx/device/MeshVertexFormat.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/MeshBuffers.h"

#include <algorithm>
#include <cstring>
#include <map>

// A dimension of 0 marks a channel as absent; channels already present are left as they are.
void AddDefaultStreamChannels(VertexChannelsLayout& layout, uint32_t wanted, int streamCount)
{
    const uint8_t stream = static_cast<uint8_t>(streamCount);
    for (int channel = 1; channel < kShaderChannelCount; ++channel)
    {
        if ((wanted & (1u << channel)) == 0 || layout.channels[channel].dimension != 0)
            continue;
        if (channel == kShaderChannelNormal)
            layout.channels[channel] = {stream, 0, kChannelFormatColor, 3};
        else if (channel == kShaderChannelTangent)
            layout.channels[channel] = {stream, 4, kChannelFormatColor, 4};
        else if (channel == kShaderChannelColor)
            layout.channels[channel] = {stream, 0, kChannelFormatColor, 4};
        else
            layout.channels[channel] = {stream, 4, kChannelFormatColor, 2};
    }
}

namespace
{
// Gaps count: channels in streams 0 and 2 give a count of 3. An empty layout still gives 1,
// because highest starts at 0.
uint32_t MVFAvailable(const VertexChannelsLayout& layout, int& streamCount)
{
    uint32_t available = 0;
    int highest = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (layout.channels[channel].dimension == 0)
            continue;
        available |= 1u << channel;
        highest = std::max<int>(highest, layout.channels[channel].stream);
    }
    streamCount = highest + 1;
    return available;
}

// Default stream kind of a channel: 1 for normal and tangent, else 0.
int MVFDefaultKind(int channel)
{
    return channel == kShaderChannelNormal || channel == kShaderChannelTangent ? 1 : 0;
}
} // namespace

// The caller's count replaces the one derived from the layout. It decides which stream number the
// defaults get, so it must equal the number of streams the draw binds before them.
MeshVertexFormat::MeshVertexFormat(const VertexChannelsLayout& layout, int streamCount) : m_Layout(layout)
{
    m_Available = MVFAvailable(layout, m_StreamCount);
    m_StreamCount = std::clamp(streamCount, 1, kMaxVertexStreams);
}

MeshVertexFormat::MeshVertexFormat(int number, const VertexChannelsLayout& layout, bool realDevice)
    : m_Number(number), m_Layout(layout), m_RealDevice(realDevice)
{
    m_Available = MVFAvailable(layout, m_StreamCount);
}

// Asks the device on each call and does not touch m_Cache. Channels outside the mask are dropped
// before the defaults are filled in.
VertexDeclaration* MeshVertexFormat::GetVertexDeclaration(GfxDevice& device, uint32_t channelMask) const
{
    VertexChannelsLayout narrowed = {};
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & m_Available & (1u << channel)) != 0)
            narrowed.channels[channel] = m_Layout.channels[channel];
    }
    AddDefaultStreamChannels(narrowed, channelMask, m_StreamCount);
    return device.GetVertexDeclaration(narrowed);
}

// For each wanted channel the secondary format's descriptor wins over this format's; failing both,
// a lower texture coordinate is reused, then a default stream. A channel that finds none of these
// stays at dimension 0.
VertexChannelsLayout MeshVertexFormat::BuildDeclarationLayout(uint32_t wanted, const MeshVertexFormat* secondary) const
{
    const uint32_t always = GetGraphicsCaps().alwaysBoundChannels;
    const uint32_t effective = wanted & (m_Available | always | kChannelMaskTexCoords);
    int streams = m_StreamCount;
    VertexChannelsLayout second = {};
    if (secondary != nullptr)
    {
        second = secondary->m_Layout;
        for (ChannelInfo& info : second.channels)
        {
            // The secondary streams are bound after this format's own: with 2 streams here, its
            // stream 0 becomes 2. The shift is made on a copy.
            if (info.dimension != 0)
                info.stream = static_cast<uint8_t>(info.stream + streams);
        }
        streams += secondary->m_StreamCount;
    }
    VertexChannelsLayout out = {};
    int defaultStream[2] = {-1, -1};
    const ChannelInfo* remembered = nullptr;
    for (int c = 0; c < kShaderChannelCount && (1u << c) <= effective; ++c)
    {
        const ChannelInfo* candidate = &m_Layout.channels[c];
        if (secondary != nullptr && second.channels[c].dimension != 0)
            candidate = &second.channels[c];
        const bool texCoord = c >= kShaderChannelTexCoord0 && c <= kShaderChannelTexCoord3;
        // Done before the mask test, so a coordinate that is present but not wanted can still
        // stand in for a higher one. With just coordinate 0 present, a wanted coordinate 2 gets
        // its stream and offset.
        if (texCoord && candidate->dimension != 0)
            remembered = candidate;
        if ((effective & (1u << c)) == 0)
            continue;
        if (candidate->dimension != 0)
            out.channels[c] = *candidate;
        else if (texCoord && remembered != nullptr)
            out.channels[c] = *remembered;
        else if ((always & (1u << c)) != 0)
        {
            // A default stream is numbered when the first channel of its kind needs it, and later
            // channels of that kind reuse the number. With one geometry stream, the first kind met
            // gets 1 and the other 2.
            int& slot = defaultStream[MVFDefaultKind(c)];
            if (slot < 0)
                slot = streams++;
            const uint8_t offset = c == kShaderChannelNormal || c == kShaderChannelColor ? 0 : 4;
            out.channels[c] = {static_cast<uint8_t>(slot), offset, kChannelFormatColor, 4};
        }
    }
    return out;
}

VertexDeclaration* MeshVertexFormat::GetVertexDeclaration(uint32_t wanted, const MeshVertexFormat* secondary)
{
    // Must stay the same reduction as in BuildDeclarationLayout, or one key could stand for
    // different layouts.
    const uint32_t effective = wanted & (m_Available | GetGraphicsCaps().alwaysBoundChannels | kChannelMaskTexCoords);
    // The mask fills the low half and the secondary's number the high half: mask 9 with format 2
    // gives 0x200000009. The manager numbers from 1, so its formats never look like having no
    // secondary.
    const uint64_t key =
        effective | (secondary != nullptr ? static_cast<uint64_t>(static_cast<uint32_t>(secondary->m_Number)) << 32 : 0);
    // The cache is sorted by key; on a miss, it is also the place where inserting keeps that
    // order.
    auto it = std::lower_bound(m_Cache.begin(), m_Cache.end(), key,
                               [](const CachedDeclaration& entry, uint64_t k) { return entry.key < k; });
    if (it != m_Cache.end() && it->key == key)
        return it->declaration;
    // Returns without caching, so a request made once a device exists asks again.
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = m_RealDevice ? GetRealGfxDevice() : GetGfxDevice();
    VertexDeclaration* declaration = device.GetVertexDeclaration(BuildDeclarationLayout(wanted, secondary));
    m_Cache.insert(it, CachedDeclaration{key, declaration});
    return declaration;
}

struct MeshVertexFormatManager::Map
{
    struct Less
    {
        // This order serves lookup alone. Every byte counts, so layouts should be zeroed before
        // they are filled in.
        bool operator()(const VertexChannelsLayout& a, const VertexChannelsLayout& b) const
        {
            return std::memcmp(&a, &b, sizeof(VertexChannelsLayout)) < 0;
        }
    };
    std::map<VertexChannelsLayout, MeshVertexFormat, Less> formats;
};

MeshVertexFormatManager::MeshVertexFormatManager() : m_Map(new Map) {}

MeshVertexFormatManager::~MeshVertexFormatManager()
{
    delete m_Map;
}

MeshVertexFormat* MeshVertexFormatManager::GetVertexFormat(const VertexChannelsLayout& layout)
{
    auto it = m_Map->formats.find(layout);
    if (it != m_Map->formats.end())
        return &it->second;
    ++m_Counter;
    // Constructed in place because a format cannot be copied. Map nodes do not move, so pointers
    // handed out earlier stay valid as formats are added.
    auto inserted = m_Map->formats.emplace(std::piecewise_construct, std::forward_as_tuple(layout),
                                           std::forward_as_tuple(m_Counter, layout, false));
    return &inserted.first->second;
}

MeshVertexFormat* MeshVertexFormatManager::GetDefaultVertexFormat(uint32_t mask)
{
    VertexChannelsLayout layout = {};
    BuildPackedChannelLayout(mask, kDefaultChannelFormats, layout.channels);
    return GetVertexFormat(layout);
}

void MeshVertexFormatManager::ForgetVertexDeclarations()
{
    // The formats themselves stay, so pointers to them remain usable and their caches refill on
    // request.
    for (auto& entry : m_Map->formats)
        entry.second.ForgetVertexDeclarations();
}

MeshVertexFormatManager& GetMeshVertexFormatManager()
{
    static MeshVertexFormatManager manager;
    // The cached declarations die with the device that made them.
    static const bool registered = [] {
        // The initialiser of a local static runs once, so repeated calls add no further callbacks.
        CallbackArray::Register(GetGfxDeviceCallbacks().ReleaseResources(),
                                [] { GetMeshVertexFormatManager().ForgetVertexDeclarations(); });
        return true;
    }();
    (void)registered;
    return manager;
}

void AddDefaultVertexStreams(MeshBuffers& buffers, int vertexCount, uint32_t wanted, uint32_t available)
{
    const uint32_t missing = wanted & ~available & GetGraphicsCaps().alwaysBoundChannels;
    if (missing == 0 || !IsGfxDeviceCreated())
        return;
    bool added[2] = {false, false};
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((missing & (1u << c)) == 0)
            continue;
        const int kind = MVFDefaultKind(c);
        // Both channels of a kind read the same buffer, so the second adds nothing.
        if (added[kind] || buffers.streamCount >= MeshBuffers::kMaxStreams)
            continue;
        added[kind] = true;
        int stride = 8;
        VertexBuffer* buffer = GetRealGfxDevice().GetDefaultVertexStream(kind, vertexCount, stride);
        buffers.streams[buffers.streamCount++] = VertexStreamSource{buffer, static_cast<uint16_t>(stride), 0, 0};
    }
}

void AddDefaultVertexStreamsForDraw(MeshBuffers& buffers, const DrawBuffersRange& range, uint32_t wanted,
                                    uint32_t available)
{
    // Default streams are read at the same vertex numbers as the mesh's, so they must reach the
    // end of the range: first 100, count 50 and base 200 need 350 vertices, not 50.
    AddDefaultVertexStreams(buffers, range.firstVertex + range.vertexCount + range.baseVertex, wanted, available);
}
