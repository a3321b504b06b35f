/*
 * Builds an adjacency table from a triangle list, walks it into strips and stitches those into one
 * index run. Init sorts the edges of all faces so that equal edges lie side by side, then stores
 * the links in m_Faces; Compute refuses to run until that has succeeded. Compute picks untagged
 * faces, lets ComputeBestStrip try three directions through TrackStrip, and has ConnectAllStrips
 * fill m_Joined. m_Tags marks faces already placed in a strip. Winding depends on whether a
 * triangle starts at an even or odd strip position, so parity is followed through all of these
 * steps.
 */
#include "engine/core/Geometry/StripBuilder.h"

#include <algorithm>

namespace
{
struct StripEdge
{
    uint32_t smaller;
    uint32_t larger;
    uint32_t face;
};

// Stable least-significant-byte-first radix sort of `order` by the 32-bit keys of its entries;
// passes over a byte every key shares are skipped.
template <class Key>
void RadixSortStable(std::vector<uint32_t>& order, std::vector<uint32_t>& scratch, Key key)
{
    const size_t n = order.size();
    scratch.resize(n);
    for (int pass = 0; pass < 4; ++pass)
    {
        const int shift = pass * 8;
        uint32_t counts[256] = {};
        for (size_t i = 0; i < n; ++i)
            ++counts[(key(order[i]) >> shift) & 0xFF];
        // A byte shared by all keys would move nothing; with vertex indices below 65536 the two
        // high passes end here. Testing n first keeps order[0] from being read on an empty list.
        if (n == 0 || counts[(key(order[0]) >> shift) & 0xFF] == n)
            continue;
        // Turns the counts into the first output slot of each byte value: counts 2, 0, 3 become 0,
        // 2, 2.
        uint32_t start = 0;
        for (uint32_t& count : counts)
        {
            const uint32_t c = count;
            count = start;
            start += c;
        }
        for (size_t i = 0; i < n; ++i)
            scratch[counts[(key(order[i]) >> shift) & 0xFF]++] = order[i];
        order.swap(scratch);
    }
}
} // namespace

uint32_t TriangleAdjacencyFace::OppositeVertex(uint32_t a, uint32_t b) const
{
    if ((i0 == a && i1 == b) || (i0 == b && i1 == a))
        return i2;
    if ((i0 == a && i2 == b) || (i0 == b && i2 == a))
        return i1;
    if ((i1 == a && i2 == b) || (i1 == b && i2 == a))
        return i0;
    return kNoNeighbour;
}

uint8_t TriangleAdjacencyFace::FindEdge(uint32_t a, uint32_t b) const
{
    if ((i0 == a && i1 == b) || (i0 == b && i1 == a))
        return 0;
    if ((i0 == a && i2 == b) || (i0 == b && i2 == a))
        return 1;
    if ((i1 == a && i2 == b) || (i1 == b && i2 == a))
        return 2;
    return 255;
}

// Direction follows the winding i0, i1, i2, i0. In the face (4, 7, 9) the pair (9, 4) matches as
// given, while (4, 9) matches only with `reversed` set.
bool TriangleAdjacencyFace::HasDirectedEdge(uint32_t a, uint32_t b, bool reversed) const
{
    if (reversed)
        std::swap(a, b);
    return (i0 == a && i1 == b) || (i1 == a && i2 == b) || (i2 == a && i0 == b);
}

bool StripBuilder::Init(const StripBuilderInput& input)
{
    // Dropped first, so that after a failed Init the builder does not compute from the faces of an
    // earlier input.
    m_Ready = false;
    m_Faces.clear();
    const uint32_t faceCount = input.faceCount;
    // Face numbers must fit the 30 bits of a link.
    if (faceCount > 0x3FFFFFFFu || (faceCount > 0 && input.indices16 == nullptr && input.indices32 == nullptr))
        return false;
    m_Faces.resize(faceCount);
    std::vector<StripEdge> edges(static_cast<size_t>(faceCount) * 3);
    for (uint32_t f = 0; f < faceCount; ++f)
    {
        TriangleAdjacencyFace& face = m_Faces[f];
        const size_t base = static_cast<size_t>(f) * 3;
        if (input.indices16 != nullptr)
        {
            face.i0 = input.indices16[base];
            face.i1 = input.indices16[base + 1];
            face.i2 = input.indices16[base + 2];
        }
        else
        {
            face.i0 = input.indices32[base];
            face.i1 = input.indices32[base + 1];
            face.i2 = input.indices32[base + 2];
        }
        face.link[0] = face.link[1] = face.link[2] = TriangleAdjacencyFace::kNoNeighbour;
        const uint32_t pairs[3][2] = {{face.i0, face.i1}, {face.i0, face.i2}, {face.i1, face.i2}};
        for (int e = 0; e < 3; ++e)
            edges[base + static_cast<size_t>(e)] = {std::min(pairs[e][0], pairs[e][1]),
                                                    std::max(pairs[e][0], pairs[e][1]), f};
    }

    std::vector<uint32_t> order(edges.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint32_t>(i);
    std::vector<uint32_t> scratch;
    // The sort is stable, so the last key dominates: the order is by larger, then smaller, then
    // face, which makes equal vertex pairs adjacent.
    RadixSortStable(order, scratch, [&](uint32_t e) { return edges[e].face; });
    RadixSortStable(order, scratch, [&](uint32_t e) { return edges[e].smaller; });
    RadixSortStable(order, scratch, [&](uint32_t e) { return edges[e].larger; });

    for (size_t start = 0; start < order.size();)
    {
        const StripEdge& first = edges[order[start]];
        size_t end = start + 1;
        while (end < order.size() && edges[order[end]].smaller == first.smaller &&
               edges[order[end]].larger == first.larger)
            ++end;
        if (end - start > 2)
        {
            m_Faces.clear();
            return false;
        }
        if (end - start == 2)
        {
            const StripEdge& second = edges[order[start + 1]];
            TriangleAdjacencyFace& face0 = m_Faces[first.face];
            TriangleAdjacencyFace& face1 = m_Faces[second.face];
            const uint8_t e0 = face0.FindEdge(first.smaller, first.larger);
            const uint8_t e1 = face1.FindEdge(first.smaller, first.larger);
            if (e0 == 255 || e1 == 255)
            {
                m_Faces.clear();
                return false;
            }
            // Face 5 across its edge 2 is stored as 5 | 2 << 30 = 0x80000005. Edge numbers stop at
            // 2, so a real link never equals kNoNeighbour.
            face0.link[e0] = second.face | static_cast<uint32_t>(e1) << 30;
            face1.link[e1] = first.face | static_cast<uint32_t>(e0) << 30;
        }
        start = end;
    }
    m_Ready = true;
    return true;
}

// Walks from `face` across the edge of the two newest vertices until there is no neighbour, the
// neighbour is tagged, or its winding does not fit. `oldest` and `middle` must form an edge of
// `face`. Returns the number of indices written, which is the number of faces plus two, so at
// least 3.
uint32_t StripBuilder::TrackStrip(uint32_t face, uint32_t oldest, uint32_t middle, uint32_t* strip, uint32_t* faces,
                                  bool parity, std::vector<uint8_t>& tags) const
{
    strip[0] = oldest;
    strip[1] = middle;
    uint32_t length = 2;
    uint32_t faceCount = 0;
    for (;;)
    {
        // Consistently wound neighbours run their shared edge in opposite directions, and the
        // strip's vertex order flips at each step, so the direction to ask for alternates. From
        // triangle (0, 1, 2) with parity false, the next face must contain the edge 2 to 1.
        parity = !parity;
        const TriangleAdjacencyFace& current = m_Faces[face];
        const uint32_t newest = current.OppositeVertex(oldest, middle);
        strip[length++] = newest;
        faces[faceCount++] = face;
        tags[face] = 1;
        const uint8_t edge = current.FindEdge(middle, newest);
        if (edge == 255)
            break;
        const uint32_t link = current.link[edge];
        if (link == TriangleAdjacencyFace::kNoNeighbour)
            break;
        const uint32_t next = link & 0x3FFFFFFFu;
        if (tags[next] != 0 || !m_Faces[next].HasDirectedEdge(middle, newest, parity))
            break;
        face = next;
        oldest = middle;
        middle = newest;
    }
    return length;
}

uint32_t StripBuilder::ComputeBestStrip(uint32_t face)
{
    const uint32_t faceCount = static_cast<uint32_t>(m_Faces.size());
    const TriangleAdjacencyFace& start = m_Faces[face];
    const uint32_t starts[3][2] = {{start.i0, start.i1}, {start.i2, start.i0}, {start.i1, start.i2}};
    std::vector<uint32_t> strips[3];
    std::vector<uint32_t> faces[3];
    uint32_t firstLength[3];
    uint32_t length[3];
    std::vector<uint8_t> tags;
    for (int j = 0; j < 3; ++j)
    {
        // Room for the longest possible strip, faceCount + 2 indices, plus the one index the
        // winding correction may insert.
        strips[j].assign(static_cast<size_t>(faceCount) + 5, 0xFFFFFFFFu);
        faces[j].assign(static_cast<size_t>(faceCount) + 2, 0xFFFFFFFFu);
        // Each attempt starts from the committed tags, so attempts do not block one another; the
        // two walks of one attempt share the copy and cannot take the same neighbour twice.
        tags = m_Tags;
        uint32_t* strip = strips[j].data();
        uint32_t* used = faces[j].data();
        const uint32_t l = TrackStrip(face, starts[j][0], starts[j][1], strip, used, false, tags);
        firstLength[j] = l;
        // Reversing puts the start triangle last, so the second walk can leave through its first
        // edge. That walk writes the start triangle again over the same slots, hence the minus 3:
        // walks of 5 and 4 indices give a strip of 6.
        std::reverse(strip, strip + l);
        std::reverse(used, used + (l - 2));
        const uint32_t extra = TrackStrip(face, strip[l - 3], strip[l - 2], strip + (l - 3), used + (l - 3), true, tags);
        length[j] = l + extra - 3;
    }
    int best = 0;
    for (int j = 1; j < 3; ++j)
        if (length[j] > length[best])
            best = j;
    uint32_t longest = length[best];
    // Taken before the padding below, which adds an index but no face.
    const uint32_t usedFaces = longest - 2;
    for (uint32_t i = 0; i < usedFaces; ++i)
        m_Tags[faces[best][i]] = 1;

    std::vector<uint32_t>& strip = strips[best];
    // After the reversal the start triangle lies backwards at position firstLength - 3. That is
    // correct at an odd position only, so an odd firstLength means the whole strip is wound the
    // wrong way.
    if (firstLength[best] % 2 != 0)
    {
        // With one or two triangles, exchanging the middle indices flips them at no cost: (a, b,
        // c, d) becomes (a, c, b, d).
        if (longest == 3 || longest == 4)
            std::swap(strip[1], strip[2]);
        else
        {
            std::reverse(strip.begin(), strip.begin() + longest);
            // Reversal alone flips the winding of an odd-length strip. With an even length, such
            // as 6, the positions change parity as well and cancel the flip, so the first index is
            // doubled to shift every triangle by one, giving 7.
            if ((longest - firstLength[best]) % 2 != 0)
            {
                std::copy_backward(strip.begin(), strip.begin() + longest, strip.begin() + longest + 1);
                ++longest;
            }
        }
    }
    m_StripIndices.insert(m_StripIndices.end(), strip.begin(), strip.begin() + longest);
    m_StripLengths.push_back(longest);
    return usedFaces;
}

void StripBuilder::ConnectAllStrips()
{
    m_Joined.clear();
    size_t offset = 0;
    for (size_t k = 0; k < m_StripLengths.size(); ++k)
    {
        const uint32_t* strip = m_StripIndices.data() + offset;
        uint32_t length = m_StripLengths[k];
        offset += length;
        if (k > 0)
        {
            // Repeating the last index and the next strip's first yields only degenerate triangles
            // in between. Strips hold at least three indices, so back() has an element to return.
            m_Joined.push_back(m_Joined.back());
            m_Joined.push_back(strip[0]);
            // A strip's winding assumes an even start. After 5 indices the two joiners give 7, so
            // a third is added and the strip starts at 8; a strip that begins with a doubled index
            // drops one copy instead, which keeps its triangles on the same parity.
            if (m_Joined.size() % 2 != 0)
            {
                if (length >= 2 && strip[0] == strip[1])
                {
                    ++strip;
                    --length;
                }
                else
                    m_Joined.push_back(strip[0]);
            }
        }
        m_Joined.insert(m_Joined.end(), strip, strip + length);
    }
    m_JoinedLength = static_cast<uint32_t>(m_Joined.size());
}

bool StripBuilder::Compute(StripBuilderResult& result)
{
    result = StripBuilderResult();
    if (!m_Ready)
        return false;
    const uint32_t faceCount = static_cast<uint32_t>(m_Faces.size());
    std::vector<uint32_t> connectivity(faceCount);
    std::vector<uint32_t> startOrder(faceCount);
    for (uint32_t f = 0; f < faceCount; ++f)
    {
        startOrder[f] = f;
        for (uint32_t link : m_Faces[f].link)
            connectivity[f] += link != TriangleAdjacencyFace::kNoNeighbour ? 1 : 0;
    }
    // Faces with equally many neighbours keep their list order, so equal input gives an equal
    // strip.
    std::stable_sort(startOrder.begin(), startOrder.end(),
                     [&](uint32_t a, uint32_t b) { return connectivity[a] < connectivity[b]; });
    m_Tags.assign(faceCount, 0);
    m_StripLengths.clear();
    m_StripIndices.clear();
    uint32_t total = 0;
    size_t position = 0;
    while (total != faceCount)
    {
        while (position < faceCount && m_Tags[startOrder[position]] != 0)
            ++position;
        if (position == faceCount)
            break;
        total += ComputeBestStrip(startOrder[position]);
    }
    ConnectAllStrips();
    result.stripCount = 1;
    result.stripLengths = &m_JoinedLength;
    result.stripIndices = m_Joined.data();
    return true;
}

bool StripifyTriangleList(const uint32_t* indices, uint32_t indexCount, std::vector<uint32_t>& out)
{
    out.clear();
    if (indexCount == 0 || indices == nullptr)
        return false;
    StripBuilderInput input;
    // Indices after the last whole triple are ignored; with only one or two, there are no faces
    // and the call returns true with `out` empty.
    input.faceCount = indexCount / 3;
    input.indices32 = indices;
    StripBuilder builder;
    StripBuilderResult result;
    if (!builder.Init(input) || !builder.Compute(result) || result.stripCount != 1)
        return false;
    const uint32_t length = result.stripLengths[0];
    if (out.capacity() != length)
    {
        std::vector<uint32_t> exact;
        exact.reserve(length);
        out.swap(exact);
    }
    // The result points into the local builder, so the indices are copied before it is destroyed.
    out.assign(result.stripIndices, result.stripIndices + length);
    return true;
}
