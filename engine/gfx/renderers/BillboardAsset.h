// `BillboardAsset` (class 226 "BillboardAsset", base NamedObject 130): a camera-facing impostor:
// a cut-out shape (2D vertices, 16-bit triangle indices), images of the object seen from
// different angles (rectangles in a texture, each possibly rotated), the impostor's width, height
// and bottom offset, and the material that draws it. Its users (billboard renderers) hear
// "OnDidDeleteBillboard" when it goes away and "OnDidModifyBillboardBounds" after a load.
//
// Serialized form: "m_Name", "width", "bottom", "height", "imageTexCoords" (Vector4f each),
// "rotated" (UInt8 each, aligned), "vertices" (Vector2f each), "indices" (UInt16 each, aligned),
// "material". Counts are bounded by the bytes left. A "rotated" array shorter than the images
// reads the missing flags as 0. Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/NamedObject.h"

#include <cstdint>
#include <vector>

struct MessageIdentifier;

// The view of a billboard's data the batching works on.
struct BillboardData
{
    float width = 0.0f;
    float bottom = 0.0f;
    float height = 0.0f;
    const Vector4f* imageTexCoords = nullptr;
    // `rotatedCount` flags; images past them are not rotated.
    const uint8_t* rotated = nullptr;
    int rotatedCount = 0;
    int imageCount = 0;
    const Vector2f* vertices = nullptr;
    int vertexCount = 0;
    const uint16_t* indices = nullptr;
    int indexCount = 0;
    int32_t material = 0;
};

// A user of a billboard asset; the node is the user's.
struct BillboardUserNode
{
    void* owner = nullptr;
    void (*notify)(void* owner, const MessageIdentifier& message) = nullptr;
    BillboardUserNode* prev = nullptr;
    BillboardUserNode* next = nullptr;
    bool IsLinked() const { return next != nullptr; }
};

class BillboardAsset : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 226;

    BillboardAsset(MemLabel label, ObjectCreationMode mode);
    ~BillboardAsset() override;

    // "OnDidDeleteBillboard" to every user, then unlinks them.
    void CleanupBeforeDestroy() override;
    // "OnDidModifyBillboardBounds" to every user.
    void OnAfterLoad(int mode) override;
    // Sizes 0 and the arrays emptied; the material stays.
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // A view of the asset's own arrays (no copy).
    BillboardData GetData() const;

    void AddUser(BillboardUserNode& node);
    static void RemoveUser(BillboardUserNode& node);

    float width = 0.0f;
    float bottom = 0.0f;
    float height = 0.0f;
    std::vector<Vector4f> imageTexCoords;
    // One flag per image; missing flags mean not rotated.
    std::vector<uint8_t> rotated;
    std::vector<Vector2f> vertices;
    std::vector<uint16_t> indices;
    int32_t material = 0;

    static void RegisterClassRecord();

private:
    void NotifyUsers(const MessageIdentifier& message, bool unlink);

    BillboardUserNode m_Users;
};
