// The page layout table: a file from the table writer read back field by field (texts as
// UTF-16LE, placements signed), the first row of an id kept, DataMgr's lookup zeroed for a missing
// page, and damaged files refused whole with one error line and the table kept.
#include "game/data/DataMgr.h"
#include "game/data/tables/PageLayoutTable.h"

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/CountedFileCases.h"
#include "tools/tables/PageLayoutTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drops the shared table before and after each test. DataMgr's look-up is tested through the same
// shared table, so rows left over here would show up there too.
struct PageLayoutTableFixture
{
    PageLayoutTableFixture()
    {
        RegisterPageLayoutTableClasses();
        PageLayoutTable::DestroyInstance();
        table = PageLayoutTable::get_Instance();
    }
    ~PageLayoutTableFixture() { PageLayoutTable::DestroyInstance(); }
    PageLayoutTable* table = nullptr;
};

// A null string becomes a text of its own, so a comparison fails with a readable message and a
// null is not taken for an empty string.
std::string Utf8Of(System::String* text)
{
    return text != nullptr ? text->ToUtf8() : std::string("<null>");
}

// Sets the page's own fields and leaves the elements for the test to fill. The style is the same 4
// for every page.
PageLayoutDesc Page(uint8_t id, uint8_t availability, uint32_t title)
{
    PageLayoutDesc page;
    page.id = id;
    page.availability = availability;
    page.titleTextId = title;
    page.style = 4;
    return page;
}
} // namespace

TEST(PageLayoutTableTest, AFileIsReadFieldByFieldAndTheFirstRowOfAnIdKept)
{
    PageLayoutTableFixture fixture;
    PageLayoutDesc first = Page(5, 2, 880105);
    first.value = 0xBEEF;
    // Each element names a pool and the slot in it, then text id, image or icon name, image type,
    // parent path, draw order, x, y, width and height. The first one therefore lands in text slot
    // 19 with its position at 12345, -250.
    first.elements = {
        {PagePool::Text, 19, 880110, "", 0, "Frame/Top", 7, 12345, -250, 4000, 1000},
        {PagePool::Image, 29, 0, "banner_gold", 1, "", 2, -1, 0, 0, 0},
        {PagePool::Item, 7, 0, "icon_coin", 0, "", 3, 0, 0, 6000, 6000},
        {PagePool::Button, 4, 0, "poster", 0, "", 4, 0, 0, 0, 0},
        {PagePool::ExtraImage, 0, 0, "glow", 0, "", 5, 0, 0, 0, 0},
        {PagePool::LabelButton, 0, 880120, "btn_go", 2, "", 6, 0, -3000, 0, 0},
    };
    // This page repeats id 5 with another availability and title. It goes last in the file, so a
    // loader that let later rows win would give 0 and 1 instead of 2 and 880105.
    PageLayoutDesc again = Page(5, 0, 1);
    const std::vector<uint8_t> file = PageLayoutTableFile({first, Page(9, 1, 880109), again});
    ASSERT_TRUE(fixture.table->LoadTable(file.data(), file.size()));
    // Three pages are in the file, but the repeat of id 5 is not counted.
    EXPECT_EQ(fixture.table->GetCount(), 2);
    EXPECT_EQ(fixture.table->Find(9).titleTextId, 880109u);

    // Nothing is passed to DataMgr: its look-up has to find the rows in the shared PageLayoutTable
    // that the fixture loaded.
    const PageLayoutRecord row = DataMgr::get_Instance()->GetPageLayout(5);
    EXPECT_EQ(row.id, 5);
    EXPECT_EQ(row.availability, 2) << "the first row of id 5 is kept";
    EXPECT_EQ(row.value, 0xBEEF);
    EXPECT_EQ(row.titleTextId, 880105u);
    EXPECT_EQ(row.style, 4);
    // A page gets arrays of the full fixed length however few elements it lists. The lengths are
    // asserted because the checks below read slots as high as 19 and 29.
    ASSERT_EQ(row.texts->GetLength(), PageLayoutRecord::kTextCount);
    ASSERT_EQ(row.images->GetLength(), PageLayoutRecord::kImageCount);
    ASSERT_EQ(row.labelButtons->GetLength(), PageLayoutRecord::kLabelButtonCount);
    const PageTextSpec text = row.texts->At(19);
    EXPECT_EQ(text.textId, 880110u);
    EXPECT_EQ(Utf8Of(text.placement.parentPath), "Frame/Top");
    EXPECT_EQ(text.placement.drawOrder, 7);
    EXPECT_EQ(text.placement.x, 12345);
    // The negative offsets here and below fail if a placement is read as unsigned.
    EXPECT_EQ(text.placement.y, -250);
    EXPECT_EQ(text.placement.width, 4000);
    EXPECT_EQ(text.placement.height, 1000);
    // Slot 0 of the texts was not listed in the file, so it holds a zero text id and a caller can
    // tell that it is unused.
    EXPECT_EQ(row.texts->At(0).textId, 0u) << "a spec the page does not use";
    EXPECT_EQ(Utf8Of(row.images->At(29).spriteName), "banner_gold");
    EXPECT_EQ(row.images->At(29).imageType, 1);
    EXPECT_EQ(row.images->At(29).placement.x, -1);
    EXPECT_EQ(Utf8Of(row.items->At(7).iconName), "icon_coin");
    EXPECT_EQ(Utf8Of(row.buttons->At(4).imageName), "poster");
    EXPECT_EQ(Utf8Of(row.extraImages->At(0).imageName), "glow");
    EXPECT_EQ(row.labelButtons->At(0).labelTextId, 880120u);
    EXPECT_EQ(Utf8Of(row.labelButtons->At(0).spriteName), "btn_go");
    EXPECT_EQ(row.labelButtons->At(0).imageType, 2);
    EXPECT_EQ(row.labelButtons->At(0).placement.y, -3000);

    const PageLayoutRecord missing = DataMgr::get_Instance()->GetPageLayout(6);
    EXPECT_EQ(missing.id, 0);
    // For a missing page the arrays themselves are null, unlike an unused slot of a stored page.
    // Code that reads a page must check this, or the id, before it indexes them.
    EXPECT_EQ(missing.texts, nullptr);
}

TEST(PageLayoutTableTest, ADamagedFileIsRefusedWholeAndTheTableKept)
{
    PageLayoutTableFixture fixture;
    PageLayoutDesc named = Page(3, 1, 3);
    // One page has an element with a sprite name and a path, so the damaged files are made from
    // one that holds texts as well as numbers.
    named.elements = {{PagePool::Image, 0, 0, "sprite", 0, "Path", 1, 0, 0, 0, 0}};
    const std::vector<uint8_t> good = PageLayoutTableFile({named, Page(4, 1, 4)});
    ASSERT_TRUE(fixture.table->LoadTable(good.data(), good.size()));
    for (const DamagedCountedFile& c : DamagedCountedFiles(good))
    {
        LogCapture log;
        EXPECT_FALSE(fixture.table->LoadTable(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(ErrorLinesNaming(log, "PageLayoutTable"), 1) << c.what;
        // The count and the second page are both checked, so a refused file may neither clear the
        // table nor leave part of it replaced.
        EXPECT_EQ(fixture.table->GetCount(), 2) << c.what;
        EXPECT_EQ(fixture.table->Find(4).titleTextId, 4u) << c.what;
    }
}
