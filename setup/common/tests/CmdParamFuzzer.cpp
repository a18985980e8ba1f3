// Parses arbitrary bytes as a command line: every parameter must be bounded,
// the cursor must always move forward, and the parse must end.
#include "CmnFunc2.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string commandLine(reinterpret_cast<const char*>(data), size);
    std::string tail = CommandTailOf(commandLine);
    std::size_t pos = 0;
    int count = 0;
    for (;;) {
        std::size_t before = pos;
        std::string param = NextCommandParam(tail, pos);
        if (pos > tail.size() || param.size() > MaxQuotedParamLength)
            std::abort();
        if (param.empty())
            break;
        if (pos <= before)
            std::abort();
        ++count;
    }
    if (CommandParamCountOf(tail) != count)
        std::abort();
    if (count > 0 && CommandParamOf(tail, count).empty())
        std::abort();
    return 0;
}
