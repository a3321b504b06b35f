/*
 * Ties a compiled skeleton constant to a private allocator for its whole life and messages the
 * registered users once it has loaded and before it goes. Reading takes the stored size first,
 * reserves memory from it, builds an empty constant there and fills it in place. The consistency
 * step may later add an index array from the same allocator, so one reset at destruction frees
 * both.
 */
#include "engine/modules/animation/avatar/Avatar.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/animation/IDNameTableTransfer.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"

namespace
{
// A stored byte makes at most this many bytes of constant: the stored size is reserved only as
// far as the data left can back it.
constexpr uint64_t kReserveBytesPerStoredByte = 16;
} // namespace

Avatar::Avatar(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Allocator(4096), m_Users(this)
{
}

Avatar::~Avatar()
{
    // The constant lies in m_Allocator, so the pointer is dropped before Reset takes its memory
    // away.
    m_Users.Clear();
    m_TOS.clear();
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

void Avatar::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord, "Avatar",
                          int32_t(sizeof(Avatar)), &ProduceObjectOfClass<Avatar>, false);
}

bool Avatar::IsHuman() const
{
    return m_Avatar != nullptr && quorvin::IsHumanoid(*m_Avatar);
}

void Avatar::CleanupBeforeDestroy()
{
    // Users must hear this while m_Avatar can still be read, so it goes out ahead of the base
    // cleanup.
    m_Users.SendMessage(kOnDidModifyAvatar);
    NamedObject::CleanupBeforeDestroy();
}

void Avatar::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    m_Users.SendMessage(kOnDidModifyAvatar);
}

void Avatar::CheckConsistency()
{
    NamedObject::CheckConsistency();
    if (!IsHuman())
        return;
    const quorvin::Skeleton* humanSkeleton = m_Avatar->m_Human->m_Skeleton.Get();
    const quorvin::Skeleton* avatarSkeleton = m_Avatar->m_AvatarSkeleton.Get();
    const uint32_t count = humanSkeleton->m_NodeCount;
    // Matching sizes are taken as up to date: with 25 human nodes, 25 stored indices stay, while 0
    // or 24 lead to a new array of 25.
    if (m_Avatar->m_HumanSkeletonIndexArray.size() == count || avatarSkeleton == nullptr)
        return;
    int32_t* indices = quorvin::memory::NewArray<int32_t>(m_Allocator, count);
    if (indices == nullptr)
        return;
    quorvin::BuildNodeIndexArray(indices, *humanSkeleton, *avatarSkeleton);
    m_Avatar->m_HumanSkeletonIndexArray.m_Data.Set(indices);
    m_Avatar->m_HumanSkeletonIndexArray.m_Count = count;
}

void Avatar::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferField(transfer, "m_AvatarSize", m_AvatarSize);
    if (transfer.IsReading())
    {
        if (m_Avatar == nullptr)
        {
            const quorvin::ConstantTransfer bound(transfer, m_Allocator);
            // With 100 bytes left the cap is 1600, so a stored size of 5000 reserves 1600 and one
            // of 900 reserves 900.
            const uint64_t most = uint64_t(bound.GetBytesLeftBound()) * kReserveBytesPerStoredByte;
            m_Allocator.Reserve(m_AvatarSize < most ? m_AvatarSize : most);
            m_Avatar = quorvin::memory::New<quorvin::AvatarConstant>(m_Allocator);
        }
        // Damaged data is named with the avatar and its data file, and counted as a refused object.
        std::string refusal;
        if (!quorvin::ReadConstantInto(transfer, m_Allocator, "m_Avatar", m_Avatar, &refusal))
        {
            // A half-read constant is not kept; its memory stays with the allocator until Reset.
            m_Avatar = nullptr;
            if (!refusal.empty())
                ReportRefusedObject(refusal, *this);
        }
    }
    else if (!transfer.IsRemapping())
    {
        // Writing without a constant stores a default one, so the reader still finds the field in
        // its place.
        if (m_Avatar == nullptr)
        {
            quorvin::AvatarConstant prototype;
            quorvin::WriteConstant(transfer, m_Allocator, "m_Avatar", prototype);
        }
        else
            quorvin::WriteConstant(transfer, m_Allocator, "m_Avatar", *m_Avatar);
    }
    TransferIDNameTable(transfer, m_TOS);
}
