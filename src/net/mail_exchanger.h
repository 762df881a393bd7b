#pragma once
// Finds the mail exchangers of an address's domain with our own DNS query
// over UDP, asking each name server in turn.
#include <string>
#include <vector>

#include "net/mail_settings.h"

namespace pelvanto {

// 1 when a server answered with exchangers (`hosts`, lowest preference
// first), 0 otherwise (`hosts` empty). A server that does not answer within
// the wait, or answers with an error or a damaged reply, passes the question
// to the next; a valid reply without exchangers ends the search.
int lookupMailExchanger(const std::string& address, std::vector<std::string>& hosts,
                        const FeedbackMailSettings& settings);

}  // namespace pelvanto
