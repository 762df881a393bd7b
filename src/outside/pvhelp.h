#pragma once
// The help library "pvhelp": the help file that windows put into their help
// properties.

// The absolute path of the help file, UTF-8: "help/help.html" (Chinese),
// "help/help-cht.html" or "help/help-en.html" by the interface language
// (`language` of section `Otherset` in the program folder's "Pvsystem.ini":
// 0, 1, 2), in the program folder when it holds the help, else beside the
// library. A topic N is the section "topic-N" of that file. The text belongs
// to the library and stays valid until its next call.
extern "C" __attribute__((visibility("default"))) const char* 实时帮助文件名();
