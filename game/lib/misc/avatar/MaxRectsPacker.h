// MaxRectsPacker: places rectangles of whole-pixel sizes into a bin of fixed size without overlap,
// as atlas layouts need. It keeps the placed rectangles (in placement order) and the maximal free
// rectangles (every free rectangle that cannot grow; new ones appended at the end) and chooses
// each placement among the free rectangles by one of five rules (FreeRectChoice), walking the
// free list in order; a tie the rule does not break keeps the earlier candidate. With rotation
// allowed a size is also tried turned by 90 degrees. A size that does not fit gives the zero
// rectangle and changes nothing; so do a size below 1 in either side and a method outside 0-4.
// Placing splits every free rectangle the new one overlaps into the parts around it, then drops
// every free rectangle contained in another. Rectangles are the engine's Rect holding whole
// numbers; scores are 32-bit integers (lower is better). A managed object; one thread at a time.
// Avatar code of the game's miscellany.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <vector>

#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"

namespace System::Collections::Generic
{
template <class T>
class List;

// Rectangles in lists compare by value (the class library's rule for their four floats).
template <>
struct EqualityComparer<NuvraEngine::Rect>
{
    static bool Equals(const NuvraEngine::Rect& a, const NuvraEngine::Rect& b)
    {
        return DefaultEquals(a.x, b.x) && DefaultEquals(a.y, b.y) && DefaultEquals(a.width, b.width) &&
               DefaultEquals(a.height, b.height);
    }
    static int32_t GetHashCode(const NuvraEngine::Rect& value)
    {
        return DefaultHashCode(value.x) ^ (DefaultHashCode(value.y) << 2) ^ (DefaultHashCode(value.width) >> 2) ^
               (DefaultHashCode(value.height) >> 1);
    }
};
} // namespace System::Collections::Generic

enum class FreeRectChoice : int32_t
{
    BestShortSideFit = 0,
    BestLongSideFit = 1,
    BestAreaFit = 2,
    BottomLeft = 3,
    ContactPoint = 4,
};

class MaxRectsPacker final : public System::Object
{
public:
    using RectList = System::Collections::Generic::List<NuvraEngine::Rect>;

    // A candidate position with its two scores (both int32 maximum when nothing fits).
    struct Score
    {
        NuvraEngine::Rect position;
        int32_t score1;
        int32_t score2;
    };

    MaxRectsPacker() {}
    MaxRectsPacker(int32_t width, int32_t height, bool allowRotation);

    void Init(int32_t width, int32_t height, bool allowRotation);
    NuvraEngine::Rect Insert(int32_t width, int32_t height, FreeRectChoice method);
    // Clears destination, then places the best-scoring remaining size of sizes (width and height
    // used) pass after pass, appending each placed rectangle to destination and removing its size,
    // until sizes is empty or nothing left fits (those stay in sizes). Null lists do nothing.
    void InsertAll(RectList* sizes, RectList* destination, FreeRectChoice method);
    Score ScoreRect(int32_t width, int32_t height, FreeRectChoice method) const;
    // Commits a chosen rectangle: the free list split around it and pruned, the rectangle placed.
    void PlaceRect(NuvraEngine::Rect rect);
    // The placed area over the bin's area (0 for an empty bin).
    float Occupancy() const;

    int32_t GetBinWidth() const { return binWidth; }
    int32_t GetBinHeight() const { return binHeight; }
    RectList* GetUsedRectangles() const { return usedRectangles; }
    RectList* GetFreeRectangles() const { return freeRectangles; }

    // The contact score of a position: its edges along the bin's and along placed rectangles.
    int32_t ContactPointScore(int32_t x, int32_t y, int32_t width, int32_t height) const;
    static int32_t CommonIntervalLength(int32_t aStart, int32_t aEnd, int32_t bStart, int32_t bEnd);
    static bool IsContainedIn(const NuvraEngine::Rect& a, const NuvraEngine::Rect& b);

    static void RegisterClass(Runtime::ClassBuilder<MaxRectsPacker>& builder);

private:
    Score FindBestShortSideFit(int32_t width, int32_t height) const;
    Score FindBestLongSideFit(int32_t width, int32_t height) const;
    Score FindBestAreaFit(int32_t width, int32_t height) const;
    Score FindBottomLeft(int32_t width, int32_t height) const;
    Score FindContactPoint(int32_t width, int32_t height) const;
    // Appends the parts of free around used (which overlaps it) to parts.
    static void SplitFreeRect(const NuvraEngine::Rect& free, const NuvraEngine::Rect& used,
                              std::vector<NuvraEngine::Rect>& parts);

    int32_t binWidth = 0;
    int32_t binHeight = 0;
    bool allowRotation = false;
    RectList* usedRectangles = nullptr;
    RectList* freeRectangles = nullptr;
};

// Registers the avatar classes of the miscellany in the game's assembly; later calls do nothing.
void RegisterAvatarMiscClasses();
