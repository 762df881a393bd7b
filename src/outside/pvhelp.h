#pragma once
// The help library "pvhelp": the help file that windows put into their help
// properties.

// The absolute path of "help.hlp" in the program folder, UTF-8. The text
// belongs to the library and stays valid until its next call.
extern "C" __attribute__((visibility("default"))) const char* 实时帮助文件名();
