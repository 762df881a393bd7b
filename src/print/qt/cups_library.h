#pragma once
// libcups, loaded when a run first talks to CUPS instead of when the program
// starts: the library and what it pulls in (Avahi, GnuTLS, Kerberos and more)
// cost every start of the program, most of which print to no queue. The
// header gives the types, constants and declarations; each function a run
// calls is taken from the library typed as the header declares it, so every
// call is still checked by the compiler. None of the functions listed is a
// macro or an inline function of the header, and no variable of libcups is
// used: nothing reaches the library but through this table.
#include <cups/cups.h>

#include "platform/system_library.h"

namespace pelvanto {

// Every libcups function a run calls.
#define PV_CUPS_FUNCTIONS(X)   \
    X(cupsAddDestMediaOptions) \
    X(cupsAddOption)           \
    X(cupsCancelDestJob)       \
    X(cupsCopyDest)            \
    X(cupsCopyDestInfo)        \
    X(cupsCreateDestJob)       \
    X(cupsDoRequest)           \
    X(cupsEncryption)          \
    X(cupsFindDestSupported)   \
    X(cupsFinishDestDocument)  \
    X(cupsFreeDestInfo)        \
    X(cupsFreeDests)           \
    X(cupsFreeOptions)         \
    X(cupsGetDest)             \
    X(cupsGetDestMediaByIndex) \
    X(cupsGetDestMediaCount)   \
    X(cupsGetDests2)           \
    X(cupsGetOption)           \
    X(cupsLastError)           \
    X(cupsLastErrorString)     \
    X(cupsServer)              \
    X(cupsStartDestDocument)   \
    X(cupsUser)                \
    X(cupsWriteRequestData)    \
    X(httpAddrFreeList)        \
    X(httpAddrGetList)         \
    X(httpAddrLength)          \
    X(httpClose)               \
    X(httpConnect2)            \
    X(httpError)               \
    X(httpGetStatus)           \
    X(httpReconnect2)          \
    X(httpSetTimeout)          \
    X(ippAddInteger)           \
    X(ippAddString)            \
    X(ippAddStrings)           \
    X(ippDelete)               \
    X(ippErrorString)          \
    X(ippFindAttribute)        \
    X(ippGetCount)             \
    X(ippGetInteger)           \
    X(ippGetString)            \
    X(ippNewRequest)           \
    X(ippPort)                 \
    X(pwgFormatSizeName)       \
    X(pwgMediaForPWG)

struct CupsLibrary {
    static constexpr const char* kFile = "libcups.so.2";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_CUPS_FUNCTIONS)
};

// The library, for the calls of a run that has connected to its server:
// CupsServerLink::connect fails when systemLibrary<CupsLibrary>() is null,
// so nothing else is reached without it.
inline const CupsLibrary& libcups() { return *systemLibrary<CupsLibrary>(); }

}  // namespace pelvanto
