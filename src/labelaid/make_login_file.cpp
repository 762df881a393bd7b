// Puts the login password file, with no password, into the program folder as
// an installation does; a file already there is kept.
#include <QCoreApplication>

#include "labelaid/login_password_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace pelvanto;
    if (checkLoginPasswordFile().status != LoginFileStatus::Missing) return 0;
    return writeInstalledLoginPasswordFile() ? 0 : 1;
}
