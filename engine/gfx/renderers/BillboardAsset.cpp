/*
 * Holds a billboard's serialized shape, images and material, and tells registered users when it is
 * loaded or destroyed. Users form an intrusive circular list around the m_Users sentinel, with
 * nodes owned by the users themselves. TransferFields reads and writes the data, OnAfterLoad
 * announces it, and GetData exposes it as raw pointers. CleanupBeforeDestroy notifies and unlinks
 * the users, so it has to run before the destructor, which only unlinks.
 */
#include "engine/gfx/renderers/BillboardAsset.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"

BillboardAsset::BillboardAsset(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // An empty list is the sentinel pointing at itself, so linking and unlinking need no null
    // checks.
    m_Users.next = m_Users.prev = &m_Users;
}

BillboardAsset::~BillboardAsset()
{
    // Nodes left here are unlinked without a call, so none keeps a pointer into the destroyed
    // sentinel.
    while (m_Users.next != &m_Users)
        RemoveUser(*m_Users.next);
}

void BillboardAsset::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "BillboardAsset",
                          int32_t(sizeof(BillboardAsset)), &ProduceObjectOfClass<BillboardAsset>, false);
}

void BillboardAsset::NotifyUsers(const MessageIdentifier& message, bool unlink)
{
    // Walk a snapshot: a user may unlink itself when told.
    std::vector<BillboardUserNode*> users;
    for (BillboardUserNode* node = m_Users.next; node != &m_Users; node = node->next)
        users.push_back(node);
    for (BillboardUserNode* node : users)
    {
        // Unlinking comes before the call: a user that links its node to another asset inside the
        // callback would otherwise be taken out of that list again.
        if (unlink)
            RemoveUser(*node);
        if (node->notify != nullptr)
            node->notify(node->owner, message);
    }
}

void BillboardAsset::CleanupBeforeDestroy()
{
    // Users are told while the asset's fields are still intact, before the base class cleans up.
    NotifyUsers(kOnDidDeleteBillboard, true);
    NamedObject::CleanupBeforeDestroy();
}

void BillboardAsset::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    NotifyUsers(kOnDidModifyBillboardBounds, false);
}

void BillboardAsset::Reset()
{
    NamedObject::Reset();
    width = bottom = height = 0.0f;
    imageTexCoords.clear();
    rotated.clear();
    vertices.clear();
    indices.clear();
}

void BillboardAsset::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferField(transfer, "width", width);
    TransferField(transfer, "bottom", bottom);
    TransferField(transfer, "height", height);
    TransferVectorField(transfer, "imageTexCoords", imageTexCoords, 0, 0, 16, true,
                        [](Transfer& t, Vector4f& v) { TransferVector4f(t, "data", v, 0x200000); });
    TransferByteVectorField(transfer, "rotated", rotated, 0);
    TransferVectorField(transfer, "vertices", vertices, 0, 0, 8, true,
                        [](Transfer& t, Vector2f& v) { TransferVector2f(t, "data", v, 0x200000); });
    TransferBasicVectorField(transfer, "indices", indices, 0);
    transfer.Align();
    TransferPPtr(transfer, "material", "PPtr<Material>", material, 0);
    // Every image has a flag: the ones stored data lacks read as 0, extra ones are dropped.
    if (transfer.IsReading())
        rotated.resize(imageTexCoords.size(), 0);
}

BillboardData BillboardAsset::GetData() const
{
    // The pointers refer to the asset's vectors, so the view is valid only until one of them is
    // resized, reloaded or destroyed.
    BillboardData data;
    data.width = width;
    data.bottom = bottom;
    data.height = height;
    data.imageTexCoords = imageTexCoords.data();
    data.rotated = rotated.data();
    data.rotatedCount = int(rotated.size());
    data.imageCount = int(imageTexCoords.size());
    data.vertices = vertices.data();
    data.vertexCount = int(vertices.size());
    data.indices = indices.data();
    data.indexCount = int(indices.size());
    data.material = material;
    return data;
}

void BillboardAsset::AddUser(BillboardUserNode& node)
{
    // Dropping any earlier link first makes a repeated add harmless: the node moves to the tail
    // instead of appearing twice.
    RemoveUser(node);
    node.prev = m_Users.prev;
    node.next = &m_Users;
    m_Users.prev->next = &node;
    m_Users.prev = &node;
}

void BillboardAsset::RemoveUser(BillboardUserNode& node)
{
    if (!node.IsLinked())
        return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = node.next = nullptr;
}
