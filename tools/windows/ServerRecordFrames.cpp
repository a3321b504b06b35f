#include "tools/windows/ServerRecordFrames.h"

#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/contacts/ContactHandlers.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "tools/frames/FrameWriter.h"

#include <iterator>

// Named apart: the library's sources are compiled in batches.
namespace serverrecordframes
{
struct Contact
{
    uint8_t state;
    uint32_t id;
    uint8_t status;
    const char16_t* name;
    uint16_t level;
    uint8_t roleClass;
    uint16_t head;
    bool online;
    double daysAgo;
};

// States 3 (a friend) and 2 (a request received); status 1 a gift given today.
constexpr Contact kContacts[] = {{3, 700101, 0, u"Mira", 12, 2, 1, true, 0.0},
                                 {3, 700102, 1, u"Tomas", 9, 1, 2, false, 3.2},
                                 {2, 700103, 0, u"Selka", 15, 3, 3, false, 0.1}};
constexpr uint16_t kIntimacy = 40;
// The contact list's setting byte and the brief list's kind.
constexpr uint8_t kListSetting = 0;
constexpr uint8_t kBriefsKind = 3;
constexpr uint8_t kChangeSubtype = 12;
constexpr uint8_t kListSubtype = 3;
} // namespace serverrecordframes

std::vector<uint8_t> DemoContactListFrame()
{
    namespace F = serverrecordframes;
    FrameWriter list;
    list.PutByte(F::kListSetting).PutByte(static_cast<uint8_t>(std::size(F::kContacts)));
    for (const F::Contact& contact : F::kContacts)
        list.PutByte(contact.state).PutInt32(static_cast<int32_t>(contact.id)).PutUInt16(F::kIntimacy).PutByte(contact.status);
    return list.Frame(ContactHandlers::kGroup, F::kListSubtype);
}

std::vector<uint8_t> DemoContactBriefsFrame(double now)
{
    namespace F = serverrecordframes;
    FrameWriter briefs;
    briefs.PutByte(F::kBriefsKind).PutByte(static_cast<uint8_t>(std::size(F::kContacts)));
    for (const F::Contact& contact : F::kContacts)
        briefs.PutUInt32(contact.id)
            .PutFixedText(contact.name, ContactInfo::kNameLength)
            .PutUInt16(contact.level)
            .PutByte(contact.roleClass)
            .PutUInt16(contact.head)
            .PutText(u"")
            .PutText(u"")
            .PutText(u"")
            .PutBool(contact.online)
            .PutDouble(now - contact.daysAgo);
    return briefs.Frame(ContactHandlers::kGroup, F::kChangeSubtype);
}

std::vector<uint8_t> NoTasksTodayFrame()
{
    return FrameWriter::Frame(TaskMgr::kGroup, TaskMgr::kTaskDataSubtype, {0});
}

std::vector<uint8_t> DemoCharacterSlotsFrame()
{
    constexpr uint8_t kOpenSlots = 3;
    FrameWriter slots;
    slots.PutByte(kOpenSlots).PutByte(static_cast<uint8_t>(std::size(kDemoSlotCharacters)));
    for (size_t i = 0; i < std::size(kDemoSlotCharacters); ++i)
        slots.PutByte(static_cast<uint8_t>(i)).PutUInt16(kDemoSlotCharacters[i]).PutByte(static_cast<uint8_t>(i)).PutByte(0);
    return slots.PutByte(1).Frame(CharacterSlotMgr::kGroup, CharacterSlotMgr::kListSubtype);
}
