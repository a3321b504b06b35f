/*
 * Keeps copies of the activity, link, achievement, offer and map point rows in managed arrays and
 * answers lookups from them. Each Store method builds a new array and puts it in place of the old
 * one, so later changes to the caller's array do not reach the table. Achievements are sorted when
 * stored because FindAchievement searches them by halves; the other lookups scan from the front,
 * where table order decides which row is found. A lookup made before its table is stored finds a
 * null array and answers as for a missing row.
 */
#include "game/data/tables/ActivityTables.h"

#include "platform/runtime/MetadataRegistry.h"

#include <algorithm>
#include <vector>

// Rows are kept as given, repeats and key 0 included. The same array serves lookups by key and by
// id, so dropping a row for its repeated key would also hide its id from GetActivityDefById.
void ActivityTables::StoreActivityDefs(System::ArrayOf<ActivityDef>* rows)
{
    const int32_t count = rows == nullptr ? 0 : rows->GetLength();
    defs = System::ArrayOf<ActivityDef>::New(count);
    for (int32_t i = 0; i < count; ++i)
        defs->At(i) = rows->At(i);
}

void ActivityTables::StoreLinkRows(System::ArrayOf<LinkRow>* rows)
{
    // Holds indexes into rows, not copies, so the final array can be sized exactly. Keys 7, 0, 7,
    // 3 leave indexes 0 and 3.
    std::vector<int32_t> kept;
    const int32_t count = rows == nullptr ? 0 : rows->GetLength();
    for (int32_t i = 0; i < count; ++i)
    {
        const uint16_t key = rows->At(i).key;
        // Compares with the rows kept so far, so the cost grows with the square of the number of
        // distinct keys.
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](int32_t k) { return rows->At(k).key == key; });
        if (key != 0 && !seen)
            kept.push_back(i);
    }
    links = System::ArrayOf<LinkRow>::New(static_cast<int32_t>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        links->At(static_cast<int32_t>(i)) = rows->At(kept[i]);
}

// Filters, sorts, then removes repeats: ids 9, 0, 4, 9 become 9, 4, 9, then 4, 9, 9, then 4, 9,
// where the 9 is the one that came first in the input. FindAchievement depends on this order.
void ActivityTables::StoreAchievementRows(System::ArrayOf<AchievementRow>* rows)
{
    std::vector<AchievementRow> kept;
    const int32_t count = rows == nullptr ? 0 : rows->GetLength();
    kept.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        if (rows->At(i).id != 0)
            kept.push_back(rows->At(i));
    // A stable sort keeps the first row of an id in front of its repeats.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const AchievementRow& a, const AchievementRow& b) { return a.id < b.id; });
    // std::unique only drops equal neighbours, so it has to run after the sort.
    kept.erase(std::unique(kept.begin(), kept.end(),
                           [](const AchievementRow& a, const AchievementRow& b) { return a.id == b.id; }),
               kept.end());
    achievements = System::ArrayOf<AchievementRow>::New(static_cast<int32_t>(kept.size()));
    std::copy(kept.begin(), kept.end(), achievements->Data());
}

// The offers that are kept stay in the order given, unlike the achievements, which is why
// GetOfferRecord scans and does not search by halves.
void ActivityTables::StoreOfferRecords(System::ArrayOf<OfferRecord>* rows)
{
    std::vector<OfferRecord> kept;
    const int32_t count = rows == nullptr ? 0 : rows->GetLength();
    for (int32_t i = 0; i < count; ++i)
    {
        const uint16_t id = rows->At(i).id;
        if (id != 0 && std::none_of(kept.begin(), kept.end(), [&](const OfferRecord& o) { return o.id == id; }))
            kept.push_back(rows->At(i));
    }
    offers = System::ArrayOf<OfferRecord>::New(static_cast<int32_t>(kept.size()));
    std::copy(kept.begin(), kept.end(), offers->Data());
}

// No row is filtered or moved, so a point's index in GetMapPoints equals its index in the rows
// given.
void ActivityTables::StoreMapPoints(System::ArrayOf<MapPointRecord>* rows)
{
    const int32_t count = rows == nullptr ? 0 : rows->GetLength();
    mapPoints = System::ArrayOf<MapPointRecord>::New(count);
    for (int32_t i = 0; i < count; ++i)
        mapPoints->At(i) = rows->At(i);
}

OfferRecord ActivityTables::GetOfferRecord(uint16_t id) const
{
    // Id 0 is not stored, so it is answered without a scan. An id of 0 in the result therefore
    // tells the caller that nothing was found.
    if (offers != nullptr && id != 0)
        for (int32_t i = 0; i < offers->GetLength(); ++i)
            if (offers->At(i).id == id)
                return offers->At(i);
    return OfferRecord{};
}

// Key 0 is searched like any other, since StoreActivityDefs keeps such rows; a key of 0 in the
// result does not by itself mean a miss.
ActivityDef ActivityTables::GetActivityDef(uint8_t key) const
{
    if (defs != nullptr)
        for (int32_t i = 0; i < defs->GetLength(); ++i)
            if (defs->At(i).key == key)
                return defs->At(i);
    return ActivityDef{};
}

ActivityDef ActivityTables::GetActivityDefById(uint16_t id) const
{
    if (defs != nullptr)
        for (int32_t i = 0; i < defs->GetLength(); ++i)
            if (defs->At(i).id == id)
                return defs->At(i);
    return ActivityDef{};
}

LinkRow ActivityTables::GetLinkRow(uint16_t key) const
{
    if (links != nullptr && key != 0)
        for (int32_t i = 0; i < links->GetLength(); ++i)
            if (links->At(i).key == key)
                return links->At(i);
    return LinkRow{};
}

// The binary search stops at the first row whose id is not below the one wanted. With ids 2, 5, 9,
// looking for 5 gives index 1, while 6 stops at the row of 9 and gives -1.
int32_t ActivityTables::FindAchievement(uint16_t id) const
{
    if (achievements == nullptr || id == 0)
        return -1;
    const AchievementRow* first = achievements->Data();
    const AchievementRow* last = first + achievements->GetLength();
    const AchievementRow* found =
        std::lower_bound(first, last, id, [](const AchievementRow& row, uint16_t value) { return row.id < value; });
    // The end test must come first: an id above the last one leaves found one past the array,
    // where it must not be read.
    return found != last && found->id == id ? static_cast<int32_t>(found - first) : -1;
}

AchievementRow ActivityTables::GetAchievementRow(uint16_t id) const
{
    const int32_t index = FindAchievement(id);
    return index < 0 ? AchievementRow{} : achievements->At(index);
}

void ActivityTables::RegisterClass(Runtime::ClassBuilder<ActivityTables>& builder)
{
    builder.Field("defs", &ActivityTables::defs);
    builder.Field("links", &ActivityTables::links);
    builder.Field("achievements", &ActivityTables::achievements);
    builder.Field("offers", &ActivityTables::offers);
    builder.Field("mapPoints", &ActivityTables::mapPoints);
}

void RegisterActivityTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call made while they run returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ActivityDef>(game, "", "ActivityDef");
    Runtime::RegisterValueType<LinkItem>(game, "", "LinkItem");
    Runtime::RegisterValueType<LinkRow>(game, "", "LinkRow");
    Runtime::RegisterValueType<AchievementRow>(game, "", "AchievementRow");
    Runtime::RegisterValueType<OfferRecord>(game, "", "OfferRecord");
    Runtime::RegisterValueType<MapPointRecord>(game, "", "MapPointRecord");
    Runtime::RegisterClass<ActivityTables, System::Object>(game, "", "ActivityTables");
}
