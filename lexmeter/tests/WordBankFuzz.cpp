// Reads a page from a word bank of arbitrary bytes: the first 40 bytes of the
// input are the page's ten ranks, the rest is the file.

#include "WordBank.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

class TQuietSink : public TMessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::array<int32_t, 10> ranks{};
    const size_t rankBytes = std::min(size, sizeof ranks);
    std::memcpy(ranks.data(), data, rankBytes);

    static const std::string path = "/tmp/lexwordbank_fuzz_" + std::to_string(getpid()) + ".dat";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data + rankBytes, 1, size - rankBytes, file);
    std::fclose(file);

    TQuietSink messages;
    bool ok = true;
    TWordBank bank(path, messages, ok);
    std::array<std::string, 10> words;
    bank.ReadWords(ranks.data(), 10, words.data());
    for (const std::string& word : words) {
        if (word.size() > 20)
            __builtin_trap();
    }
    return 0;
}
