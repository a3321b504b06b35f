// `Avatar` (class 90 "Avatar", base NamedObject): the asset describing a character's skeleton to
// the animation runtime. It owns one compiled `AvatarConstant` in a chained allocator of its own
// (block size 4096; "m_AvatarSize" bytes reserved before the read) and the table "m_TOS" of
// transform paths by path hash. Animators that bind to it join its user list and hear
// "OnDidModifyAvatar" when it is loaded (awake) and before it goes away, so they unbind before its
// memory is freed. After loading, the consistency check rebuilds the human skeleton index array
// when it does not hold one entry per human bone. Stored form, after the named object's fields:
// "m_AvatarSize", "m_Avatar", "m_TOS"; a damaged constant is reported once and leaves the avatar
// without one (which is valid: animators then bind a default constant). Main thread only.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/UserList.h"
#include "engine/modules/animation/runtime/Memory.h"

#include <cstdint>
#include <map>
#include <string>

namespace quorvin
{
struct AvatarConstant;
}

class Avatar : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 90;

    Avatar(MemLabel label, ObjectCreationMode mode);
    ~Avatar() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void TransferFields(Transfer& transfer) override;

    const quorvin::AvatarConstant* GetAvatarConstant() const { return m_Avatar; }
    bool IsHuman() const;
    // Takes a constant built in `GetAllocator()`.
    void SetAvatarConstant(quorvin::AvatarConstant* constant, uint32_t size)
    {
        m_Avatar = constant;
        m_AvatarSize = size;
    }
    quorvin::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    UserList& GetUserList() { return m_Users; }

    std::map<uint32_t, std::string> m_TOS;

    static void RegisterClassRecord();

private:
    quorvin::memory::ChainedAllocator m_Allocator;
    quorvin::AvatarConstant* m_Avatar = nullptr;
    uint32_t m_AvatarSize = 0;
    UserList m_Users;
};
