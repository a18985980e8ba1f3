// The text of an error that the standard library raises from a format.
#pragma once

#include <cstdarg>
#include <string>

// `format` with each %s replaced by the next argument as a text, each %zu by
// the next as a size_t in decimal and %% by one percent sign; any other
// percent sign stays as it is. The library words its range errors so
// ("vector::_M_range_check: __n (which is %zu) >= this->size() (which is %zu)").
std::string LibraryErrorText(const char* format, va_list args);
