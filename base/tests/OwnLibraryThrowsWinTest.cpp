// Linked with the shipped programs' own definitions of the standard
// library's throw helpers: the library's errors arrive as EError with the
// library's texts, a failed allocation still as std::bad_alloc.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Error.h"

namespace {

template <class TAction>
std::string ErrorTextOf(TAction action)
{
    try {
        action();
    } catch (const EError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no EError";
    return {};
}

TEST(OwnLibraryThrows, RangeErrorsCarryTheLibrarysFormattedText)
{
    std::vector<int> numbers(2);
    EXPECT_EQ(ErrorTextOf([&] { (void)numbers.at(7); }),
              "vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)");
    const std::string text = "abc";
    EXPECT_EQ(ErrorTextOf([&] { (void)text.substr(9); }),
              "basic_string::substr: __pos (which is 9) > this->size() (which is 3)");
}

TEST(OwnLibraryThrows, LengthAndNullErrorsCarryTheLibrarysText)
{
    std::string text;
    EXPECT_EQ(ErrorTextOf([&] { text.reserve(text.max_size() + 1); }), "basic_string::_M_create");
    EXPECT_EQ(ErrorTextOf([] { std::string fromNull(static_cast<const char*>(nullptr)); }),
              "basic_string: construction from null is not valid");
}

TEST(OwnLibraryThrows, AnAllocationTooLargeIsStillBadAlloc)
{
    std::allocator<std::int32_t> allocator;
    const std::size_t tooMany = PTRDIFF_MAX / sizeof(std::int32_t) + 1;
    EXPECT_THROW((void)allocator.allocate(tooMany), std::bad_alloc);
}

} // namespace
