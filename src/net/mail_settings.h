#pragma once
// Where the feedback e-mail goes and how long it waits. Read from section
// "Feedback" of the settings file, so a test or a site can point the name
// servers, the ports and the trusted certificates elsewhere.
#include <string>
#include <vector>

namespace pelvanto {

struct FeedbackMailSettings {
    std::string supportAddress = "feedback@pelvanto.org";  // "supportaddr"
    std::string supportName = "Pelvanto 用户反馈";         // "supportname"
    std::vector<std::string> dnsServers;  // "dnsservers", blank-separated; empty: the machine's
    int dnsPort = 53;                     // "dnsport"
    int dnsWaitSeconds = 15;              // "dnswait", per server
    int smtpPort = 25;                    // "smtpport"
    int smtpWaitSeconds = 60;             // "smtpwait", the whole SMTP dialogue
    std::string caFile;                   // "cafile": PEM bundle to trust; empty: the system's
};

FeedbackMailSettings readFeedbackMailSettings();

}  // namespace pelvanto
