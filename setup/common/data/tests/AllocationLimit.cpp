// No reader of setup data may reserve memory by a size the data states
// before the data has delivered it: a damaged size of 2 GB must cost no
// more than the bytes that really arrive. Under the address sanitizer every
// request above this bound ends the test program with a report, so a reader
// that reserves by the stated size fails its test however much memory the
// machine would lend it.

extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=256";
}
