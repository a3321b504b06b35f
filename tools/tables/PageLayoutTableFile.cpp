/*
 * Serialises page layouts into a table file in which a page has a fixed set of element slots, and
 * builds the demo pages with the texts they show. A page description is sparse: it holds just the
 * elements in use, each tagged with its pool and slot. The writer walks the pools and slots in
 * order, looks each one up and fills the gaps with a default element. The demo pages and text rows
 * are tied by text ids alone, so the two lists must change together.
 */
#include "tools/tables/PageLayoutTableFile.h"

#include "tools/tables/TableFileWriter.h"

namespace
{
// Slots per pool, indexed by the numeric value of PagePool, so the order here must follow that
// enum. They add up to 69 elements a page.
constexpr int32_t kPoolSizes[] = {20, 30, 8, 5, 1, 5};

// Scans the elements in list order and gives the first match, so a second element with the same
// pool and slot is ignored. Null means the page leaves that slot empty. The pointer aims into the
// page's own list and holds as long as that list is unchanged.
const PageElementDesc* Find(const PageLayoutDesc& page, PagePool pool, int32_t slot)
{
    for (const PageElementDesc& element : page.elements)
        if (element.pool == pool && element.slot == slot)
            return &element;
    return nullptr;
}

// The tail that elements of every pool share, written after the fields of their own pool.
// Positions go out signed, as the demo pages use negative ones.
void WritePlacement(TableFileWriter& out, const PageElementDesc& e)
{
    out.WriteText(Utf8ToUtf16(e.parentPath));
    out.WriteUInt16(e.drawOrder);
    out.WriteUInt8(0);
    out.WriteInt32(e.x);
    out.WriteInt32(e.y);
    out.WriteInt32(e.width);
    out.WriteInt32(e.height);
}
} // namespace

// Builds an element in one expression for the demo lists. It takes no image type, so that field
// keeps the default of PageElementDesc.
PageElementDesc PagePlaced(PagePool pool, int32_t slot, uint32_t textId, const std::string& name, uint16_t drawOrder, int32_t x,
                           int32_t y, int32_t width, int32_t height, const std::string& parentPath)
{
    PageElementDesc e;
    e.pool = pool;
    e.slot = slot;
    e.textId = textId;
    e.name = name;
    e.drawOrder = drawOrder;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    e.parentPath = parentPath;
    return e;
}

std::vector<uint8_t> PageLayoutTableFile(const std::vector<PageLayoutDesc>& pages)
{
    // The row count goes in first, before any page.
    TableFileWriter out(static_cast<int32_t>(pages.size()));
    // Stands in for each empty slot. The file stores neither slot numbers nor element counts, so
    // leaving a slot out would shift everything after it.
    const PageElementDesc unused{};
    for (const PageLayoutDesc& page : pages)
    {
        out.WriteUInt8(page.id);
        out.WriteUInt8(page.availability);
        out.WriteUInt16(page.value);
        out.WriteUInt32(page.titleTextId);
        out.WriteUInt8(page.style);
        // Slots are asked for by number up to the pool's size, so an element whose slot is past
        // the end is dropped without notice: a Text element with slot 20 would never be found if
        // its pool holds 20.
        for (int32_t pool = 0; pool < 6; ++pool)
            for (int32_t slot = 0; slot < kPoolSizes[pool]; ++slot)
            {
                const PageElementDesc* found = Find(page, static_cast<PagePool>(pool), slot);
                const PageElementDesc& e = found != nullptr ? *found : unused;
                // Fields that depend on the pool come first, and in this order. There is no
                // default case, so a new pool without a case here would get its placement alone.
                switch (static_cast<PagePool>(pool))
                {
                case PagePool::Text:
                    out.WriteUInt32(e.textId);
                    break;
                case PagePool::Image:
                case PagePool::Item:
                    out.WriteText(Utf8ToUtf16(e.name));
                    out.WriteUInt8(e.imageType);
                    break;
                case PagePool::Button:
                case PagePool::ExtraImage:
                    out.WriteText(Utf8ToUtf16(e.name));
                    break;
                case PagePool::LabelButton:
                    out.WriteUInt32(e.textId);
                    out.WriteText(Utf8ToUtf16(e.name));
                    out.WriteUInt8(e.imageType);
                    break;
                }
                WritePlacement(out, e);
            }
    }
    return out.GetBytes();
}

std::vector<PageLayoutDesc> PageLayoutDemoPages()
{
    // Placed inside window 88's content area (720 x 460 canvas units): the texts above, the
    // backdrop with the reward's slot over its right end below them, the button at the bottom right.
    PageLayoutDesc first;
    first.id = 1;
    first.value = 7;
    first.titleTextId = kPageLayoutDemoTitles[0];
    first.style = 0;
    // The texts at y 17000 and 11000 lie above the backdrop at -6000, so y grows upward. The
    // reward overlaps the backdrop and has the higher draw order, 2 against 0.
    first.elements = {
        PagePlaced(PagePool::Image, 0, 0, "page_backdrop", 0, -18000, -6000, 30000, 20000),
        PagePlaced(PagePool::Text, 0, 880011, "", 1, 0, 17000, 60000, 4000),
        PagePlaced(PagePool::Text, 1, 880012, "", 1, 0, 11000, 60000, 4000),
        PagePlaced(PagePool::Item, 0, 0, "icon_reward", 2, -6000, -6000, 10000, 10000),
        PagePlaced(PagePool::LabelButton, 0, 880013, "btn_go", 3, 20000, -15000, 16000, 5000),
    };
    PageLayoutDesc second;
    second.id = 2;
    second.titleTextId = kPageLayoutDemoTitles[1];
    second.style = 2;
    second.elements = {
        PagePlaced(PagePool::Text, 0, 880021, "", 1, 0, 17000, 60000, 4000),
        PagePlaced(PagePool::Button, 0, 0, "btn_more", 2, 0, -15000, 16000, 5000),
    };
    PageLayoutDesc third;
    third.id = 3;
    third.availability = 2;
    third.titleTextId = kPageLayoutDemoTitles[2];
    third.elements = {PagePlaced(PagePool::Text, 0, 880031, "", 1, 0, 0, 60000, 8000)};
    // The hub's kinds' pages, of both its screens of tabs: what the activity asks and what it gives.
    std::vector<PageLayoutDesc> pages = {first, second, third};
    // The kinds and titles are parallel arrays: entry i of both describes one page.
    for (int32_t i = 0; i < kPageLayoutHubPages; ++i)
    {
        PageLayoutDesc hub;
        hub.id = kPageLayoutHubKinds[i];
        hub.titleTextId = kPageLayoutHubTitles[i];
        // Each kind owns a block of ten text ids: kind 5 gets 880051 and 880052, kind 17 gets
        // 880171 and 880172. The first three pages follow the same pattern (880011, 880021,
        // 880031), so a hub kind of 1, 2 or 3 would share their texts.
        const uint32_t lines = 880001 + 10 * static_cast<uint32_t>(kPageLayoutHubKinds[i]);
        // Kind 6's page styles its second and third text slots as its own marks (a tilted red
        // stamp among them): its second line takes the fourth slot.
        const int32_t second = hub.id == 6 ? 3 : 1;
        hub.elements = {PagePlaced(PagePool::Text, 0, lines, "", 1, 0, 17000, 60000, 4000),
                        PagePlaced(PagePool::Text, second, lines + 1, "", 1, 0, 11000, 60000, 4000)};
        // The tier kinds' pages list their tier rows in the window's reward list, laid out with
        // up to four rewards from the row's left (style 3).
        if (hub.id >= 8 && hub.id <= 17)
            hub.style = 3;
        pages.push_back(hub);
    }
    return pages;
}

std::vector<std::pair<uint32_t, std::u16string>> PageLayoutDemoTextRows()
{
    // Holds a row for each title and each nonzero text id the pages use. A new hub kind needs its
    // title here and two lines at 880001 + 10 * kind and the id after it. Hub titles go by array
    // index while the lines go by kind, so reordering the kinds means reordering the titles too.
    return {{kPageLayoutDemoTitles[0], u"Daily rewards"},
            {kPageLayoutDemoTitles[1], u"Weekly events"},
            {kPageLayoutDemoTitles[2], u"Guild bonus"},
            {880011, u"Log in every day"},
            {880012, u"Seven days of rewards"},
            {880013, u"Collect"},
            {880021, u"Events change on Mondays"},
            {880031, u"Members share the bonus"},
            {kPageLayoutHubTitles[0], u"Lucky wheel"},
            {kPageLayoutHubTitles[1], u"Arena climb"},
            {kPageLayoutHubTitles[2], u"Tower ascent"},
            {880051, u"Spin the wheel for a pack of prizes"},
            {880052, u"Every pack holds one rare prize"},
            {880081, u"Win arena bouts to climb the tiers"},
            {880082, u"Each tier reached sends its reward"},
            {880091, u"Clear tower floors to climb the tiers"},
            {880092, u"The higher the floor, the richer the tier"},
            {kPageLayoutHubTitles[3], u"Star shop"},
            {kPageLayoutHubTitles[4], u"Guild drive"},
            {kPageLayoutHubTitles[5], u"Harvest feast"},
            {880061, u"Spend stars on the shop's offers"},
            {880062, u"New offers arrive every day"},
            {880101, u"Give to the guild's drive together"},
            {880102, u"Every goal the guild reaches sends its reward"},
            {880111, u"Gather the harvest for the feast"},
            {880112, u"Each basket brought in sends its reward"},
            {kPageLayoutHubTitles[6], u"Forge week"},
            {kPageLayoutHubTitles[7], u"Monster hunt"},
            {kPageLayoutHubTitles[8], u"Treasure trail"},
            {kPageLayoutHubTitles[9], u"Rune week"},
            {kPageLayoutHubTitles[10], u"Beast taming"},
            {kPageLayoutHubTitles[11], u"Sky regatta"},
            {880121, u"Forge gear at the anvil all week"},
            {880122, u"Every piece forged counts toward the tiers"},
            {880131, u"Hunt the monsters of the wilds"},
            {880132, u"Each hunt brings the next tier nearer"},
            {880141, u"Follow the trail's clues to its chests"},
            {880142, u"Every chest opened counts toward the tiers"},
            {880151, u"Carve runes for the week's tiers"},
            {880152, u"Rarer runes count for more"},
            {880161, u"Tame the beasts of the plains"},
            {880162, u"Each beast tamed sends its tier's reward"},
            {880171, u"Race the sky ships round the isles"},
            {880172, u"Every race finished counts toward the tiers"}};
}
