/*
 * Builds the feedback mail settings from section "Feedback", starting from the struct's defaults
 * and replacing each one with the file's value where present.
 */
#include "net/mail_settings.h"

#include <sstream>

#include "platform/ini_file.h"

namespace pelvanto {

namespace {

constexpr const char* kSection = "Feedback";

// A port or wait from the file; values out of range keep the default.
int boundedSetting(const char* key, int defaultValue, int low, int high) {
    const int value = readSettingInt(kSection, key, defaultValue);
    // Out-of-range values fall back to the default: dnsport 70000 keeps 53, and dnswait 0 keeps
    // 15.
    return value >= low && value <= high ? value : defaultValue;
}

}  // namespace

FeedbackMailSettings readFeedbackMailSettings() {
    FeedbackMailSettings s;
    s.supportAddress = readSetting(kSection, "supportaddr", s.supportAddress);
    s.supportName = readSetting(kSection, "supportname", s.supportName);
    std::istringstream servers(readSetting(kSection, "dnsservers", ""));
    // Server names are split on whitespace; an empty value leaves the list empty, so the lookup
    // uses the machine's servers.
    for (std::string server; servers >> server;) s.dnsServers.push_back(server);
    s.dnsPort = boundedSetting("dnsport", s.dnsPort, 1, 65535);
    s.dnsWaitSeconds = boundedSetting("dnswait", s.dnsWaitSeconds, 1, 300);
    s.smtpPort = boundedSetting("smtpport", s.smtpPort, 1, 65535);
    s.smtpWaitSeconds = boundedSetting("smtpwait", s.smtpWaitSeconds, 1, 600);
    s.caFile = readSetting(kSection, "cafile", "");
    return s;
}

}  // namespace pelvanto
