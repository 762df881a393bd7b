#pragma once
// What the fuzz targets share: quiet prompts, the making of a label file
// from a fuzz input, and programs of typed values.
//
// The first input byte picks how the rest becomes a label file:
//   0  the rest is the file as stored (outer enciphered layer and all);
//   1  the rest is a program of typed values, written through the enciphered
//      layer with the label file password, so the reader's own parsing is
//      reached;
//   2  as 1, after a correct signature and marker;
//   3  as 1, after a correct signature, marker and header (the object lists).
// A program is a sequence of operations: one byte chooses the type (int,
// small int, bool, float, text, byte set), the following bytes give the value.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelvanto {
class TypedValueFile;
}

namespace pelvanto::fuzz {

// Installs prompts that cancel every question and keep no record (a
// recording one would grow without bound over millions of runs).
void installQuietPrompts();

// Writes the label file that the input describes to `path`; false when
// there is nothing to read.
bool makeLabelInput(const uint8_t* data, std::size_t size, const std::string& path);

// Writes the input's bytes as a program of typed values (as above) to an open
// typed-value file.
void writeValueProgram(TypedValueFile& file, const uint8_t* data, std::size_t size);

// The plain content of a label file (empty when it does not open).
std::string plainContent(const std::string& path);

// A fresh folder for the run's files in /dev/shm (or /tmp), removed at exit;
// the program folder (settings file) is set to it.
std::string makeRunFolder(const char* name);

}  // namespace pelvanto::fuzz
