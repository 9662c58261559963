// This program makes a GL context, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
