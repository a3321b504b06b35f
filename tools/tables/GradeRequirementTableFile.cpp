/*
 * Packs grade requirement rows through CountedRowFile and generates the demo rows in a loop, two
 * for each star.
 */
#include "tools/tables/GradeRequirementTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> GradeRequirementTableFile(const std::vector<GradeRequirementRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<GradeRequirementRecord> GradeRequirementDemoRows()
{
    constexpr uint16_t kSameType = 0xFFFF;
    constexpr uint16_t kDraught = 302;
    constexpr uint16_t kBlade = 301;
    constexpr uint16_t kShield = 310;
    std::vector<GradeRequirementRecord> rows;
    for (uint8_t star = 1; star <= 6; ++star)
    {
        // Value-initialised, so the requirement slots not set below stay zero; the row for the
        // player's own unit fills just the first of its four.
        GradeRequirementRecord other{};
        // The two rows of a star are pushed together, so the keys run 2, 102, 3, 103 and so on up
        // to 7, 107 and are not in ascending order.
        other.key = static_cast<uint8_t>(star + 1);
        other.requirements[0] = EntryRequirement{kSameType, 1, 0};
        other.requirements[1] = EntryRequirement{kDraught, static_cast<uint8_t>(star * 2), 0};
        // Integer division rounds half the star up: stars 1 to 6 ask for 1, 1, 2, 2, 3 and 3.
        other.requirements[2] = EntryRequirement{kBlade, static_cast<uint8_t>((star + 1) / 2), 0};
        other.requirements[3] = EntryRequirement{kShield, static_cast<uint8_t>((star + 1) / 2), 0};
        rows.push_back(other);
        GradeRequirementRecord own{};
        own.key = static_cast<uint8_t>(star + 101);
        own.requirements[0] = EntryRequirement{kDraught, star, 0};
        rows.push_back(own);
    }
    return rows;
}
