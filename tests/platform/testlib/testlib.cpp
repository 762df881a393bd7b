// A library with one C routine, loaded by the library loader tests. Loading
// it creates the file named by PELVANTO_PROBE_MARKER, so a test sees whether
// a library planted where none may be loaded ran its code.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int 测试加法(int a, int b) { return a + b; }

__attribute__((constructor)) static void markLoading() {
    if (const char* marker = std::getenv("PELVANTO_PROBE_MARKER"))
        if (std::FILE* f = std::fopen(marker, "w")) std::fclose(f);
}
