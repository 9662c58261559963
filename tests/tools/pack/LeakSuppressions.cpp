// SVG text keeps a font map for each thread that draws, and fontconfig's share of it is never
// freed when the thread ends. That memory is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
