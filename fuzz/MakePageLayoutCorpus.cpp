// Writes the seed corpus of the page layout harness: table files of the table writer with pages
// of every pool (texts, images, item slots, buttons, the extra image, labelled buttons), styles 0
// to 4, parent paths (found, missing, deep), equal and reversed draw orders, a repeated page id,
// and one file cut inside its last row.
// Usage: make_page_layout_corpus <folder>.
#include "CorpusFile.h"

#include "tools/tables/PageLayoutTableFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
PageElementDesc Element(PagePool pool, int32_t slot, uint32_t textId, const char* name, uint16_t order, const char* path)
{
    PageElementDesc e;
    e.pool = pool;
    e.slot = slot;
    e.textId = textId;
    e.name = name;
    e.drawOrder = order;
    e.parentPath = path;
    e.x = 100 * slot - 250;
    e.y = 12345;
    e.width = 4000;
    e.height = 1000;
    return e;
}

PageLayoutDesc Page(uint8_t id, uint8_t style)
{
    PageLayoutDesc page;
    page.id = id;
    page.style = style;
    page.titleTextId = 100u + id;
    page.elements = {Element(PagePool::Text, 0, 1, "", 5, ""),         Element(PagePool::Text, 19, 2, "", 5, "Frame"),
                     Element(PagePool::Image, 0, 0, "img", 2, "None"), Element(PagePool::Image, 29, 0, "img", 2, "a/b/c"),
                     Element(PagePool::Item, 7, 0, "icon", 9, ""),     Element(PagePool::Button, 4, 0, "poster", 1, ""),
                     Element(PagePool::ExtraImage, 0, 0, "glow", 0, ""), Element(PagePool::LabelButton, 4, 3, "btn", 65535, "")};
    return page;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_page_layout_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<PageLayoutDesc> pages;
    for (uint8_t style = 0; style <= 4; ++style)
        pages.push_back(Page(static_cast<uint8_t>(1 + style), style));
    const std::vector<uint8_t> all = PageLayoutTableFile(pages);
    std::vector<uint8_t> cut(all.begin(), all.end() - 3);
    bool ok = WriteCorpusFile(folder + "/pages", all);
    ok = WriteCorpusFile(folder + "/one_page", PageLayoutTableFile({Page(9, 2)})) && ok;
    ok = WriteCorpusFile(folder + "/repeated_id", PageLayoutTableFile({Page(3, 4), Page(3, 1)})) && ok;
    ok = WriteCorpusFile(folder + "/cut_row", cut) && ok;
    ok = WriteCorpusFile(folder + "/empty_table", PageLayoutTableFile({})) && ok;
    return ok ? 0 : 1;
}
