// Writes the seed corpus of the window-88 harness: remote values of 15/101 (window 88's id 18
// and another), claim and use results of the activity, group-4 counter replies, and recipe and
// price table files of the table writer (the harness's tiers' recipes with materials, one file
// short of its last row), the server's task list (4/17: known, unknown and cut-off ids), the
// scene upgrade result (3/60), an excluded-kind table file and a scene upgrade entry table file
// (entries of scenes 0 and 1), each behind the selector byte of its message in the harness's
// list.
// Usage: make_window88_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"
#include "tools/tables/CraftTableFiles.h"
#include "tools/tables/UpgradeEntryTableFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, bytes);
}

RecipeRow Recipe(uint16_t id, uint16_t material, uint16_t priceRow)
{
    RecipeRow row{};
    row.recipeId = id;
    row.category = 88;
    row.productItemId = 200;
    row.productCount = 1;
    row.materials[0] = RecipeMaterial{material, 2};
    row.extraItemId = 44;
    row.extraCount = 10;
    row.priceRowId = priceRow;
    return row;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_window88_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    Save(folder, "remote_value", 0, FrameWriter().PutByte(2).PutUInt16(18).PutUInt16(4).PutUInt32(9).Body());
    Save(folder, "remote_other", 0, FrameWriter().PutByte(2).PutUInt16(7).PutUInt16(1).PutUInt32(0).Body());
    Save(folder, "claim", 1, FrameWriter().PutByte(1).PutUInt16(64).PutByte(2).Body());
    Save(folder, "use", 2, FrameWriter().PutByte(1).PutUInt16(64).Body());
    Save(folder, "byte_counters", 3, FrameWriter().PutByte(1).PutByte(3).PutByte(9).Body());
    Save(folder, "short_counters", 4, FrameWriter().PutByte(1).PutByte(3).PutUInt16(900).Body());
    Save(folder, "long_counters", 5, FrameWriter().PutByte(1).PutByte(3).PutUInt32(90000).Body());
    Save(folder, "recipes", 6, CraftTableFile(std::vector<RecipeRow>{Recipe(5, 1, 12), Recipe(6, 2, 0), Recipe(7, 3, 99)}));
    std::vector<uint8_t> shortFile = CraftTableFile(std::vector<RecipeRow>{Recipe(5, 1, 12)});
    shortFile.pop_back();
    Save(folder, "recipes_short", 6, shortFile);
    PriceRow price{};
    price.id = 12;
    price.priceCurrency = 4;
    price.priceAmount = 30;
    Save(folder, "prices", 7, CraftTableFile(std::vector<PriceRow>{price}));
    Save(folder, "task_data", 8, FrameWriter().PutByte(4).PutUInt16(2).PutUInt16(77).PutUInt16(1).PutByte(2).Body());
    Save(folder, "upgrade_result", 9, FrameWriter().PutByte(1).Body());
    Save(folder, "kind_rules", 10, CraftTableFile(std::vector<KindRuleRow>{{1, 120, 0}, {2, 0, 0}}));
    Save(folder, "upgrade_entries", 11, UpgradeEntryTableFile(UpgradeEntryDemoRows(4)));
    return 0;
}
