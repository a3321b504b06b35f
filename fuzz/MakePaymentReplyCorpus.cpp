// Writes the seed corpus of the payment-reply harness: signed and unsigned web-channel answers
// (made with the harness's fixture keys), the native glue's JSON results (paid, cancelled,
// failed, broken) and order values with XML's special characters, each behind its selector byte.
// Usage: make_payment_reply_corpus <folder>.
#include "CorpusFile.h"

#include "game/framework/pay/PaySign.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::string& text)
{
    std::vector<uint8_t> file{selector};
    file.insert(file.end(), text.begin(), text.end());
    WriteCorpusFile(folder + "/" + name, file);
}

std::string Signed(const std::string& code)
{
    return code + "|" + PaySign::Md5Hex("fuzz-app344" + code + "fuzz-sign-key");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_payment_reply_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    Save(folder, "answer_paid", 0, Signed("0"));
    Save(folder, "answer_code3", 0, Signed("3"));
    Save(folder, "answer_code12", 0, Signed("12"));
    Save(folder, "answer_unsigned", 0, "0");
    Save(folder, "result_paid", 1, R"({"code": "0", "message": "success"})");
    Save(folder, "result_cancel", 1, R"({"code": "-2", "message": "cancel"})");
    Save(folder, "result_broken", 1, R"({"code": ["0"], "message": )");
    Save(folder, "xml_value", 2, "</xml><x>&'\"");
    return 0;
}
