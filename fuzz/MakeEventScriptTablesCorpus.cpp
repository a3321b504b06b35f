// Writes the seed corpus of the event-script tables harness with the project's table writers:
// event-script tables like the runner's fixtures (an end mark, a three-step script that asks the
// server and jumps, queued and self-chaining scripts, window and battle actions), a one-row
// map-sequence table, and group-18 reply bodies. Usage: make_event_script_tables_corpus <folder>.
#include "tools/tables/EventScriptTableWriter.h"
#include "tools/tables/TableLayouts.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int32_t A = 2147483647;

void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> file{selector};
    file.insert(file.end(), bytes.begin(), bytes.end());
    FILE* out = std::fopen((folder + "/" + name).c_str(), "wb");
    if (out == nullptr)
        return;
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_event_script_tables_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<uint8_t> scripts = WriteEventScriptTable({
        {9101, 0, {{255, 0, 0, 0, 255, 255}}, {{1}}, {{0}}},
        {9102, 2, {{0, 0, 0, 0, 255, 255}, {1, 1, 255, 255, 255, 255}, {0, 0, 1, 1, 255, 255}}, {{1}, {160}},
         {{3, 257}, {3, 3}}},
        {9105, 0, {{0, 0, 0, 0, 255, 255}}, {{1}}, {{5, 9105}}},
        {9106, 2, {{0, 0, 0, 2, 3, 3}}, {{114, 1, 2, A, A, A, 3, A, A, A, A, 1}},
         {{201}, {297, 1, 2, 3, 4, 5, 6, 7, 8, A, A, 2, 1, 2, 40, A, 9, 12}, {3, 0}, {272, 90, A, A, A, 1}}},
    });
    scripts.push_back(0x81);
    scripts.push_back(0x41);
    scripts.push_back(0x07);
    Save(folder, "scripts", 0, scripts);
    if (const TableLayout* layout = TableLayouts::Find("DataTable43"))
        Save(folder, "map_sequence", 4, TableLayouts::WriteFile(*layout, 1));
    // Replies: the selector mod 26 picks the message (the fuzzer's list).
    Save(folder, "step_reply_hold", 8, {9, 0x92, 0x10, 0, 0});
    std::vector<uint8_t> window(43, 0);
    window[0] = 90;
    Save(folder, "script_window", 11, window);
    Save(folder, "queued_start", 12, {0x8F, 0x23, 0, 0});
    Save(folder, "tip", 14, {3});
    Save(folder, "end_reply", 15, {1});
    Save(folder, "reward_list", 24, {1, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Save(folder, "purchase_offer", 25, {3, 10, 0, 0, 0, 1, 5});
    return 0;
}
