// A library with one C routine, loaded by the library loader tests.
extern "C" __attribute__((visibility("default"))) int 测试加法(int a, int b) { return a + b; }
