// Writes the sample label files: pelvanto_samples [FOLDER] (default samples/).
#include <QGuiApplication>
#include <iostream>

#include "core/program.h"
#include "platform/process_info.h"
#include "samples/sample_labels.h"

int main(int argc, char** argv) {
    // Called before the QGuiApplication is constructed, because Qt settles its platform when the
    // application object is created.
    pelvanto::useOffscreenWithoutScreen();
    QGuiApplication app(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "samples";
    // Set up before the samples are built, since every builder works on program().currentDocument.
    pelvanto::initGlobals();
    if (!pelvanto::writeSampleLabels(folder)) {
        std::cerr << "pelvanto_samples: cannot write the samples into " << folder << std::endl;
        return 1;
    }
    std::cout << "samples written to " << folder << std::endl;
    return 0;
}
