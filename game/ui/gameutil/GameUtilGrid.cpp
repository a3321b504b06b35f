// GameUtil's world-grid and ground helpers.
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/framework/WorldStateCheck.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cmath>
#include <limits>

namespace
{
// The integer part (towards zero) of coordinate / 45 + 1, as its low byte (a value outside the
// integer range, not a number included, gives 0, as the managed conversion's minimum does).
uint8_t GridIndex(float coordinate)
{
    // With the cell size of 45, a coordinate of 100 gives 3.22 and so cell 3, while -100 gives
    // -1.22, which truncates to -1 and wraps to 255 as a byte.
    const float index = coordinate / GameUtil::kGridCellSize + 1.0f;
    // Converting a float outside the int32_t range is undefined in C++, so the range is tested
    // first. The negated form also catches not-a-number, for which both comparisons are false.
    if (!(index > -2147483648.0f && index < 2147483648.0f))
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(index));
}
} // namespace

void GameUtil::GetGridCell(float x, float z, uint8_t& column, uint8_t& row)
{
    column = GridIndex(x);
    row = GridIndex(z);
}

int32_t GameUtil::GetGridKey(float x, float z)
{
    uint8_t column = 0;
    uint8_t row = 0;
    GetGridCell(x, z, column, row);
    return MakeGridKey(column, row);
}

// Column 3, row 7 gives 307. Keys stay distinct while row is below 100; from there they overlap,
// as column 1, row 100 and column 2, row 0 both give 200.
int32_t GameUtil::MakeGridKey(int32_t column, int32_t row)
{
    return column * 100 + row;
}

bool GameUtil::CanInteract(int32_t, System::Object* body)
{
    return body != nullptr && WorldStateCheck::IsFreeToMove();
}

bool GameUtil::CanControlMainActor()
{
    return WorldStateCheck::IsFreeToMove();
}

namespace
{
// Trigger colliders are passed over even when they carry the tag, so a trigger volume above the
// floor is not taken for ground.
bool IsGroundHit(const NuvraEngine::RaycastHit& hit, System::String* tag)
{
    NuvraEngine::ObjectRef<NuvraEngine::Collider> collider(hit.get_collider());
    return !collider->get_isTrigger() && collider->CompareTag(tag);
}
} // namespace

// The ray starts at the fixed height 30 and runs 40 units down, so it finds ground between y 30
// and y -10 whatever the height of position. That height matters just for the fallback, where
// position comes back unchanged.
NuvraEngine::Vector3 GameUtil::GetGroundPoint(NuvraEngine::Vector3 position)
{
    const NuvraEngine::Vector3 origin{position.x, 30.0f, position.z};
    System::ArrayOf<NuvraEngine::RaycastHit>* hits =
        NuvraEngine::Physics::RaycastAll(origin, NuvraEngine::Vector3{0.0f, -1.0f, 0.0f}, 40.0f);
    if (hits == nullptr)
        return position;
    System::String* tag = System::String::NewUtf8(kGroundTag);
    for (int32_t i = 0; i < hits->GetLength(); ++i)
    {
        // The first matching hit in the array's order wins; heights are not compared.
        if (IsGroundHit(hits->At(i), tag))
            return hits->At(i).get_point();
    }
    return position;
}

// Probes one spot, radius away from position along direction, from 1000 units above it and without
// a length limit. A miss gives kNoGround, which the caller must tell apart from a real height.
float GameUtil::ProbeGroundHeight(NuvraEngine::Vector3 position, float radius, NuvraEngine::Vector3 direction)
{
    const NuvraEngine::Vector3 origin{position.x + direction.x * radius, position.y + direction.y * radius + 1000.0f,
                                      position.z + direction.z * radius};
    auto* layers = System::ArrayOf<int32_t>::New(1);
    layers->At(0) = kGroundLayer;
    NuvraEngine::RaycastHit hit{};
    if (!NuvraEngine::Physics::Raycast(origin, NuvraEngine::Vector3{0.0f, -1.0f, 0.0f}, hit,
                                       std::numeric_limits<float>::infinity(), MakeLayerMask(layers, false)))
        return kNoGround;
    return hit.get_point().y;
}

// Takes the highest of four probes at distance radius along the z and x axes. The spot at position
// itself is not probed, and x and z of the result are those of position.
NuvraEngine::Vector3 GameUtil::GetHighestGroundAround(NuvraEngine::Vector3 position, float radius)
{
    static constexpr NuvraEngine::Vector3 kDirections[4] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    float highest = kNoGround;
    for (const NuvraEngine::Vector3& direction : kDirections)
    {
        const float height = ProbeGroundHeight(position, radius, direction);
        if (height > highest)
            highest = height;
    }
    // highest still equals kNoGround when no probe returned anything greater, so the exact
    // comparison is reliable; the height then falls back to 0. Otherwise the point is lifted 0.1
    // above the ground found.
    if (highest == kNoGround)
        return NuvraEngine::Vector3{position.x, 0.0f, position.z};
    return NuvraEngine::Vector3{position.x, highest + 0.1f, position.z};
}

// Layers 0 and 8 give 1 + 256 = 257, and inverted every bit but those two. An empty array gives 0,
// or -1 (all bits) when inverted; a null array throws.
int32_t GameUtil::MakeLayerMask(System::ArrayOf<int32_t>* layers, bool invert)
{
    uint32_t mask = 0;
    if (layers == nullptr)
        Runtime::ThrowNullReference();
    for (int32_t i = 0; i < layers->GetLength(); ++i)
    {
        const int32_t layer = layers->At(i);
        // A shift by a negative count or by 32 and more is undefined, so such layers are left out
        // of the mask.
        if (layer >= 0 && layer <= 31)
            mask |= 1u << layer;
    }
    return static_cast<int32_t>(invert ? ~mask : mask);
}
