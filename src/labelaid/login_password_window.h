#pragma once
// The login password window "登录口令设置" and the question for the login
// password at start-up and from the Login command.
#include <functional>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& loginPasswordWindowDefinition();

// Shows the window modally: 1 when a new password was written, 0 when the
// window was cancelled or closed, -1 when the password file was missing or
// damaged (the message has been shown).
int runLoginPasswordWindow();

// 1 when the user may edit, 0 when not. With no password stored it grants at
// once; with `ask` 0 it refuses without a question; otherwise it asks until
// the right password or Cancel, waiting a little longer after each wrong
// answer. A missing or damaged file is reported and ends the program.
int askForLoginPassword(int ask);

// Hooks of the question, replaced by tests: how the program ends (default:
// std::exit with the status) and how long it waits after the n-th wrong
// answer (default: 500 ms times n, at most 4 s).
void setLoginProgramEnd(std::function<void(int status)> end);
void setLoginRetryWait(std::function<void(int wrongAnswers)> wait);

}  // namespace pelvanto
