// This program makes a GL context, whose driver keeps memory until exit: leak checking would fail.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
