// Writes the shipped templates with the program's own writer:
// pelvanto_templates <template folder>
#include <cstdio>

#include "app/template_set.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelvanto_templates <template folder>\n");
        return 2;
    }
    return pelvanto::writeShippedTemplates(argv[1]) ? 0 : 1;
}
