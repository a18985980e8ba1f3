// The standard library raises its errors through these helpers. Its own
// definitions make the standard error classes, which keep their messages in a
// reference-counted string implementation of their own: some 47 KB in every
// program that links them. The shipped programs take these definitions
// instead: the same texts, raised as our own error, which the programs catch
// as std::exception like any other; the errors without a text stay the
// standard ones, so that a failed allocation is still std::bad_alloc.
// All of them are defined, so that the library's member never joins the link.
#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>
#include <utility>

#include "Error.h"
#include "LibraryErrorText.h"

namespace std {

void __throw_bad_exception()
{
    throw bad_exception();
}

void __throw_bad_alloc()
{
    throw bad_alloc();
}

void __throw_bad_array_new_length()
{
    throw bad_array_new_length();
}

void __throw_bad_cast()
{
    throw bad_cast();
}

void __throw_bad_typeid()
{
    throw bad_typeid();
}

void __throw_logic_error(const char* text)
{
    throw EError(text);
}

void __throw_domain_error(const char* text)
{
    throw EError(text);
}

void __throw_invalid_argument(const char* text)
{
    throw EError(text);
}

void __throw_length_error(const char* text)
{
    throw EError(text);
}

void __throw_out_of_range(const char* text)
{
    throw EError(text);
}

void __throw_out_of_range_fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = LibraryErrorText(format, args);
    va_end(args);
    throw EError(std::move(text));
}

void __throw_runtime_error(const char* text)
{
    throw EError(text);
}

void __throw_range_error(const char* text)
{
    throw EError(text);
}

void __throw_overflow_error(const char* text)
{
    throw EError(text);
}

void __throw_underflow_error(const char* text)
{
    throw EError(text);
}

} // namespace std
