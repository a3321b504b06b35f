/*
 * Packs rectangles into a bin by keeping a list of free rectangles, which may overlap one another,
 * beside the list of used ones. Init makes the whole bin the single free rectangle. ScoreRect then
 * tries a size in each free rectangle through Search under one of five rules, a lower score being
 * better, and PlaceRect cuts the chosen place out of the free list and records it as used. Insert
 * does this for one size, InsertAll for a list, taking the best remaining size each round.
 * Rectangles are stored as floats but scored as whole numbers. The end of the file registers the
 * avatar classes and delegates with the runtime.
 */
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "game/lib/misc/avatar/SkinnedMeshCombiner.h"
#include "game/lib/misc/avatar/SkinnedModelBuilder.h"

#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/lib/misc/avatar/AvatarDelegates.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
using NuvraEngine::Rect;

// The worst possible score, which any smaller one beats; also the upper bound in Clamp32.
constexpr int32_t kMaxScore = std::numeric_limits<int32_t>::max();

// The whole numbers a rectangle holds, truncated toward zero.
struct Box
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

Box BoxOf(const Rect& rect)
{
    return Box{static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y), static_cast<int32_t>(rect.width),
               static_cast<int32_t>(rect.height)};
}

Rect RectOf(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

// Scores are worked out in 64 bits and cut here, so a huge one stays large instead of wrapping to
// a negative that would win. A leftover of 65536 * 65536 becomes 2147483647; it then ties with
// NoFit on the first score and still wins on the second.
int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), kMaxScore));
}

// The side-fit rules: the two leftovers of a candidate, the long one first (best long side fit)
// or the short one (best short side fit), compared in that order.
auto SideFit(bool longFirst)
{
    // The flag is captured by value, as the lambda is used after SideFit has returned.
    return [longFirst](const Box& f, int32_t w, int32_t h, MaxRectsPacker::Score& best) {
        const int32_t across = std::abs(f.width - w);
        const int32_t down = std::abs(f.height - h);
        // For a size of 80 by 50 in a free 100 by 60 the leftovers are 20 and 10: scored (20, 10)
        // with the long side first, (10, 20) with the short one.
        const int32_t first = longFirst ? std::max(across, down) : std::min(across, down);
        const int32_t second = longFirst ? std::min(across, down) : std::max(across, down);
        // Strictly less, so on a full tie the earlier candidate stays: the earlier free rectangle,
        // and upright before turned.
        if (first < best.score1 || (first == best.score1 && second < best.score2))
        {
            best.score1 = first;
            best.score2 = second;
            return true;
        }
        return false;
    };
}

// Strict comparisons, so rectangles that merely share an edge do not overlap: one ending at x 10
// and one starting there are kept apart.
bool Overlap(const Rect& free, const Rect& used)
{
    return used.x < free.x + free.width && used.x + used.width > free.x && used.y < free.y + free.height &&
           used.y + used.height > free.y;
}

// Height 0 is the mark of "no place" that ScoreRect and Insert test for; a real place has a height
// of at least 1.
MaxRectsPacker::Score NoFit()
{
    return MaxRectsPacker::Score{Rect{0, 0, 0, 0}, kMaxScore, kMaxScore};
}

// Walks the free rectangles with the upright size, then (with rotation) the turned one, for each;
// better(candidate width, candidate height, free box) answers the candidate's two scores when it
// beats the best so far (held by the caller's lambda).
template <class Better>
MaxRectsPacker::Score Search(const MaxRectsPacker::RectList* free, bool allowRotation, int32_t width, int32_t height,
                             Better better)
{
    MaxRectsPacker::Score best = NoFit();
    const int32_t count = free->GetCount();
    // Reads the list's storage directly, which holds as long as the scoring rules do not change
    // the free list.
    const NuvraEngine::Rect* rects = count > 0 ? free->GetItems()->Data() : nullptr;
    // Sides up to 2^24 are exact in floats, so a free rectangle too small for the size in either
    // way is passed over before its sides are turned into integers (sizes are at least 1, so a
    // side below the size truncates below it too).
    constexpr int32_t kExactSide = 1 << 24;
    // Beyond 2^24 the float of a size may be rounded (16777217 becomes 16777216), so the shortcut
    // is left out and the whole-number tests below decide alone.
    const bool quick = width <= kExactSide && height <= kExactSide;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (int32_t i = 0; i < count; ++i)
    {
        const NuvraEngine::Rect& r = rects[i];
        if (quick && !(r.width >= w && r.height >= h) && !(allowRotation && r.width >= h && r.height >= w))
            continue;
        const Box f = BoxOf(r);
        // The rule comes last in the condition because it changes the best scores as it answers;
        // it must not run for a free rectangle that is too small.
        if (f.width >= width && f.height >= height && better(f, width, height, best))
            best.position = RectOf(f.x, f.y, width, height);
        // Nothing but the swapped sides tells of a turn: a size of 30 by 80 comes back as 80 by
        // 30.
        if (allowRotation && f.width >= height && f.height >= width && better(f, height, width, best))
            best.position = RectOf(f.x, f.y, height, width);
    }
    return best;
}
} // namespace

MaxRectsPacker::MaxRectsPacker(int32_t width, int32_t height, bool rotation)
{
    usedRectangles = Runtime::New<RectList>();
    freeRectangles = Runtime::New<RectList>();
    Init(width, height, rotation);
}

// Also starts a used packer afresh. The lists are emptied, not replaced, so whoever holds one of
// them sees it change.
void MaxRectsPacker::Init(int32_t width, int32_t height, bool rotation)
{
    if (usedRectangles == nullptr)
        usedRectangles = Runtime::New<RectList>();
    if (freeRectangles == nullptr)
        freeRectangles = Runtime::New<RectList>();
    binWidth = width;
    binHeight = height;
    allowRotation = rotation;
    usedRectangles->Clear();
    freeRectangles->Clear();
    freeRectangles->Add(RectOf(0, 0, width, height));
}

// A trial that changes neither list, which lets InsertAll score every size before it places one.
MaxRectsPacker::Score MaxRectsPacker::ScoreRect(int32_t width, int32_t height, FreeRectChoice method) const
{
    // Sizes below one pixel never fit.
    if (width < 1 || height < 1)
        return NoFit();
    Score score = NoFit();
    switch (method)
    {
    case FreeRectChoice::BestShortSideFit: score = FindBestShortSideFit(width, height); break;
    case FreeRectChoice::BestLongSideFit: score = FindBestLongSideFit(width, height); break;
    case FreeRectChoice::BestAreaFit: score = FindBestAreaFit(width, height); break;
    case FreeRectChoice::BottomLeft: score = FindBottomLeft(width, height); break;
    case FreeRectChoice::ContactPoint: score = FindContactPoint(width, height); break;
    // An unknown rule is answered like a size that does not fit.
    default: return NoFit();
    }
    // Needed above all for the contact rule, which leaves a first score of 1 when nothing fits.
    // InsertAll compares scores alone and would take that for a good place.
    if (score.position.height == 0)
        return NoFit();
    return score;
}

// An all-zero rectangle means the size did not fit, and the lists are then unchanged. With
// rotation allowed, compare the sides of the answer with those asked for to see a turn.
NuvraEngine::Rect MaxRectsPacker::Insert(int32_t width, int32_t height, FreeRectChoice method)
{
    const Score score = ScoreRect(width, height, method);
    if (score.position.height == 0)
        return Rect{0, 0, 0, 0};
    PlaceRect(score.position);
    return score.position;
}

// Takes placed sizes out of the caller's list, so what is left there afterwards did not fit. The
// destination is in order of placement, not of input, and carries no index back to the sizes.
void MaxRectsPacker::InsertAll(RectList* sizes, RectList* destination, FreeRectChoice method)
{
    if (sizes == nullptr || destination == nullptr)
        return;
    // Emptied before the sizes are read, so the two arguments must be different lists.
    destination->Clear();
    while (sizes->GetCount() > 0)
    {
        int32_t best1 = kMaxScore;
        int32_t best2 = kMaxScore;
        int32_t bestIndex = -1;
        Rect bestPosition{};
        // All remaining sizes are scored again each round, because the last placement changed the
        // free list; the work grows at least with the square of the number of sizes.
        for (int32_t i = 0; i < sizes->GetCount(); ++i)
        {
            const Rect size = sizes->Get(i);
            // The position of an input rectangle is ignored and its sides are truncated: 10.9
            // counts as 10, and 0.9 as 0, which does not fit.
            const Score score = ScoreRect(static_cast<int32_t>(size.width), static_cast<int32_t>(size.height), method);
            if (score.score1 < best1 || (score.score1 == best1 && score.score2 < best2))
            {
                best1 = score.score1;
                best2 = score.score2;
                bestIndex = i;
                bestPosition = score.position;
            }
        }
        // A size without a place scores kMaxScore twice and cannot beat the starting values, so
        // the index stays -1 when no remaining size fits.
        if (bestIndex < 0)
            return;
        PlaceRect(bestPosition);
        destination->Add(bestPosition);
        sizes->RemoveAt(bestIndex);
    }
}

// Cuts the rectangle out of the free list. It has to lie inside a free rectangle, as a place found
// by ScoreRect does; no check is made here.
void MaxRectsPacker::PlaceRect(NuvraEngine::Rect rect)
{
    // The free rectangles the placed one misses are kept in order; those it overlaps give way to
    // the parts around it, appended after them in the order they arise. The list before held no
    // rectangle inside another, so a kept one is never inside a part (the part lies inside the
    // free rectangle it came from); only the parts need pruning: against the kept ones and among
    // themselves (of two equal parts the later stays).
    thread_local std::vector<Rect> parts;
    thread_local std::vector<uint8_t> dropped;
    thread_local std::vector<Rect> touching;
    // The scratch vectors live as long as the thread, to reuse their memory, and still hold the
    // last call's rectangles at this point.
    parts.clear();
    touching.clear();
    // A part borders the placed rectangle along one of its edges, and a kept rectangle holding it
    // holds that edge without overlapping the placed one: with whole numbers exact in floats only
    // the kept rectangles touching the placed one can hold a part.
    constexpr float kExact = 16777216.0f;
    const float right = rect.x + rect.width;
    const float top = rect.y + rect.height;
    const bool exact = rect.x >= -kExact && rect.y >= -kExact && right <= kExact && top <= kExact;
    const int32_t count = freeRectangles->GetCount();
    // Stays good through the loop because nothing is added to the list until later. Kept
    // rectangles are moved down in the same storage, and as kept never exceeds i, no unread one is
    // overwritten.
    Rect* free = count > 0 ? freeRectangles->GetItems()->Data() : nullptr;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const Rect f = free[i];
        // Most free rectangles neither overlap nor touch the placed one: kept, and (with exact
        // whole numbers) never holding a part.
        if (f.x > right || f.x + f.width < rect.x || f.y > top || f.y + f.height < rect.y)
        {
            free[kept++] = f;
            // Outside the exact range rounding may hide that two edges touch, so every kept
            // rectangle is then compared with the parts.
            if (!exact)
                touching.push_back(f);
            continue;
        }
        if (Overlap(f, rect))
        {
            SplitFreeRect(f, rect, parts);
            continue;
        }
        free[kept++] = f;
        touching.push_back(f);
    }
    // The slots behind the kept ones hold stale copies after the move down and have to go before
    // parts are appended.
    if (kept < count)
        freeRectangles->RemoveRange(kept, count - kept);
    const size_t partCount = parts.size();
    dropped.assign(partCount, 0);
    for (size_t p = 0; p < partCount; ++p)
    {
        // A part inside a kept free rectangle offers no place of its own and would just lengthen
        // later searches.
        for (const Rect& k : touching)
        {
            if (IsContainedIn(parts[p], k))
            {
                dropped[p] = 1;
                break;
            }
        }
        // Parts already dropped still count as holders. That loses nothing, since whatever held
        // them holds this part too; of three equal parts the last remains.
        for (size_t q = 0; q < partCount && dropped[p] == 0; ++q)
        {
            // Equal parts: the earlier one goes.
            if (q != p && IsContainedIn(parts[p], parts[q]) && (q > p || !IsContainedIn(parts[q], parts[p])))
                dropped[p] = 1;
        }
    }
    for (size_t p = 0; p < partCount; ++p)
    {
        if (dropped[p] == 0)
            freeRectangles->Add(parts[p]);
    }
    // ContactPointScore and Occupancy read this list, so a place cut from the free list without
    // this entry would be missed by both.
    usedRectangles->Add(rect);
}

// The share of the bin covered, from 0 to 1: in a 100 by 100 bin, 40 by 30 and 20 by 40 give 2000
// / 10000 = 0.2. An empty bin answers 0 instead of dividing by zero.
float MaxRectsPacker::Occupancy() const
{
    const uint64_t bin = static_cast<uint64_t>(static_cast<uint32_t>(binWidth)) * static_cast<uint32_t>(binHeight);
    if (bin == 0)
        return 0.0f;
    uint64_t used = 0;
    for (int32_t i = 0; i < usedRectangles->GetCount(); ++i)
    {
        const Box u = BoxOf(usedRectangles->Get(i));
        used += static_cast<uint64_t>(static_cast<uint32_t>(u.width)) * static_cast<uint32_t>(u.height);
    }
    return static_cast<float>(used) / static_cast<float>(bin);
}

// Prefers a snug fit on one side, whatever is left on the other. For 50 by 50, a free 50 by 200
// scores (0, 150) and beats a free 70 by 70 with (20, 20).
MaxRectsPacker::Score MaxRectsPacker::FindBestShortSideFit(int32_t width, int32_t height) const
{
    return Search(freeRectangles, allowRotation, width, height, SideFit(false));
}

// Keeps the larger leftover small: for 50 by 50 a free 70 by 70 scores (20, 20) and beats a free
// 50 by 200 with (150, 0).
MaxRectsPacker::Score MaxRectsPacker::FindBestLongSideFit(int32_t width, int32_t height) const
{
    return Search(freeRectangles, allowRotation, width, height, SideFit(true));
}

MaxRectsPacker::Score MaxRectsPacker::FindBestAreaFit(int32_t width, int32_t height) const
{
    return Search(freeRectangles, allowRotation, width, height, [](const Box& f, int32_t w, int32_t h, Score& best) {
        // The area left over in the free rectangle: 80 by 50 in 100 by 60 leaves 6000 - 4000 =
        // 2000, with the shorter leftover side, 10, to settle ties.
        const int32_t area = Clamp32(static_cast<int64_t>(f.width) * f.height - static_cast<int64_t>(w) * h);
        const int32_t shortSide = std::min(std::abs(f.width - w), std::abs(f.height - h));
        if (area < best.score1 || (area == best.score1 && shortSide < best.score2))
        {
            best.score1 = area;
            best.score2 = shortSide;
            return true;
        }
        return false;
    });
}

MaxRectsPacker::Score MaxRectsPacker::FindBottomLeft(int32_t width, int32_t height) const
{
    return Search(freeRectangles, allowRotation, width, height, [](const Box& f, int32_t, int32_t h, Score& best) {
        // Scores the top edge the placed rectangle would have, then its x, so a turn that lies
        // flatter wins: 30 by 80 at y 0 reaches 80 upright but 30 when turned.
        const int32_t top = Clamp32(static_cast<int64_t>(f.y) + h);
        if (top < best.score1 || (top == best.score1 && f.x < best.score2))
        {
            best.score1 = top;
            best.score2 = f.x;
            return true;
        }
        return false;
    });
}

MaxRectsPacker::Score MaxRectsPacker::FindContactPoint(int32_t width, int32_t height) const
{
    // More contact is better here, the reverse of the other rules, so the best is held outside the
    // Score. Starting at -1 lets a place with no contact at all, 0, still be accepted.
    int32_t bestContact = -1;
    Score found = Search(freeRectangles, allowRotation, width, height,
                         [this, &bestContact](const Box& f, int32_t w, int32_t h, Score&) {
                             const int32_t contact = ContactPointScore(f.x, f.y, w, h);
                             if (contact <= bestContact)
                                 return false;
                             bestContact = contact;
                             return true;
                         });
    // Negated so that lower is better for InsertAll too: a contact of 70 becomes -70. The second
    // score stays at its maximum, so equal contacts go to the earlier size.
    found.score1 = -bestContact;
    return found;
}

// Adds up the edge lengths that would touch the bin's border or used rectangles. In a 100 by 100
// bin holding 40 by 30 at the origin, 20 by 50 at (40, 0) gets 20 from the bottom border and 30
// from its neighbour, 50 in all.
int32_t MaxRectsPacker::ContactPointScore(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    int32_t score = 0;
    // A rectangle spanning the whole width touches both borders, yet its height is added once.
    if (x == 0 || x + width == binWidth)
        score += height;
    if (y == 0 || y + height == binHeight)
        score += width;
    for (int32_t i = 0; i < usedRectangles->GetCount(); ++i)
    {
        const Box u = BoxOf(usedRectangles->Get(i));
        if (u.x == x + width || u.x + u.width == x)
            score += CommonIntervalLength(u.y, u.y + u.height, y, y + height);
        if (u.y == y + height || u.y + u.height == y)
            score += CommonIntervalLength(u.x, u.x + u.width, x, x + width);
    }
    return score;
}

int32_t MaxRectsPacker::CommonIntervalLength(int32_t aStart, int32_t aEnd, int32_t bStart, int32_t bEnd)
{
    // Separate intervals would give a negative length below. Ones that just meet give 0 there, so
    // neighbours touching at a corner add nothing.
    if (aEnd < bStart || bEnd < aStart)
        return 0;
    return std::min(aEnd, bEnd) - std::max(aStart, bStart);
}

// Equal rectangles are each inside the other, which is why PlaceRect needs a rule for which of the
// two stays.
bool MaxRectsPacker::IsContainedIn(const NuvraEngine::Rect& a, const NuvraEngine::Rect& b)
{
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

// Appends up to four strips: below, above, left and right of the used rectangle, each as long as
// the free one allows, so they overlap at the corners. Taking 40 by 30 at the origin from 100 by
// 100 leaves (0, 30, 100, 70) and (40, 0, 60, 100). The strict tests leave out strips of no
// thickness. The two rectangles must overlap.
void MaxRectsPacker::SplitFreeRect(const NuvraEngine::Rect& free, const NuvraEngine::Rect& used,
                                   std::vector<NuvraEngine::Rect>& parts)
{
    if (used.y > free.y && used.y < free.y + free.height)
        parts.push_back(Rect{free.x, free.y, free.width, used.y - free.y});
    if (used.y + used.height < free.y + free.height)
        parts.push_back(Rect{free.x, used.y + used.height, free.width, free.y + free.height - (used.y + used.height)});
    if (used.x > free.x && used.x < free.x + free.width)
        parts.push_back(Rect{free.x, free.y, used.x - free.x, free.height});
    if (used.x + used.width < free.x + free.width)
        parts.push_back(Rect{used.x + used.width, free.y, free.x + free.width - (used.x + used.width), free.height});
}

void MaxRectsPacker::RegisterClass(Runtime::ClassBuilder<MaxRectsPacker>& builder)
{
    builder.Field("binWidth", &MaxRectsPacker::binWidth);
    builder.Field("binHeight", &MaxRectsPacker::binHeight);
    builder.Field("allowRotation", &MaxRectsPacker::allowRotation);
    builder.Field("usedRectangles", &MaxRectsPacker::usedRectangles);
    builder.Field("freeRectangles", &MaxRectsPacker::freeRectangles);
}

// Registers just the asynchronous pair declared in this class; the constructor and Invoke are not
// named here.
void OpenedPositionAdjuster::RegisterClass(Runtime::ClassBuilder<OpenedPositionAdjuster>& builder)
{
    builder.Method<&OpenedPositionAdjuster::BeginInvoke>("BeginInvoke");
    builder.Method<&OpenedPositionAdjuster::EndInvoke>("EndInvoke");
}

void AtlasCompletedHandler::RegisterClass(Runtime::ClassBuilder<AtlasCompletedHandler>& builder)
{
    builder.Method<&AtlasCompletedHandler::BeginInvoke>("BeginInvoke");
    builder.Method<&AtlasCompletedHandler::EndInvoke>("EndInvoke");
}

void ObjectProducer::RegisterClass(Runtime::ClassBuilder<ObjectProducer>& builder)
{
    builder.Method<&ObjectProducer::BeginInvoke>("BeginInvoke");
    builder.Method<&ObjectProducer::EndInvoke>("EndInvoke");
}

// Later calls return at once. The flag is a plain bool set before the work, so the first call must
// have finished before another thread relies on the classes.
void RegisterAvatarMiscClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MaxRectsPacker, System::Object>(game, "", "MaxRectsPacker");
    // Value types are registered without a base class, unlike the classes around them.
    Runtime::RegisterValueType<UVTransform>(game, "", "UVTransform");
    Runtime::RegisterValueType<MeshCombineInstance>(game, "", "MeshCombineInstance");
    Runtime::RegisterValueType<CombinedSkinnedMesh>(game, "", "CombinedSkinnedMesh");
    Runtime::RegisterClass<SkinnedModelData, NuvraEngine::ScriptableObject>(game, "", "SkinnedModelData");
    Runtime::RegisterClass<ModelAttachment, NuvraEngine::ScriptableObject>(game, "", "ModelAttachment");
    Runtime::RegisterClass<SkinnedModelBuilder, NuvraEngine::MonoBehaviour>(game, "", "SkinnedModelBuilder");
    Runtime::RegisterClass<AtlasElement, System::Object>(game, "", "AtlasElement");
    Runtime::RegisterClass<AtlasEntry, System::Object>(game, "", "AtlasEntry");
    Runtime::RegisterClass<AvatarAtlas, System::Object>(game, "", "AvatarAtlas");
    Runtime::RegisterClass<OpenedPositionAdjuster, System::MulticastDelegate>(game, "", "OpenedPositionAdjuster");
    Runtime::RegisterClass<AtlasCompletedHandler, System::MulticastDelegate>(game, "", "AtlasCompletedHandler");
    // This type and the three callbacks after it are one template told apart by its number, so
    // each needs its own registration and name.
    Runtime::RegisterClass<SerializerErrorHandler, System::MulticastDelegate>(game, "", "SerializerErrorHandler");
    Runtime::RegisterClass<ObjectPairCallbackA, System::MulticastDelegate>(game, "", "ObjectPairCallbackA");
    Runtime::RegisterClass<ObjectPairCallbackB, System::MulticastDelegate>(game, "", "ObjectPairCallbackB");
    Runtime::RegisterClass<ObjectPairCallbackC, System::MulticastDelegate>(game, "", "ObjectPairCallbackC");
    Runtime::RegisterClass<ObjectProducer, System::MulticastDelegate>(game, "", "ObjectProducer");
}
