#pragma once
// The feedback window "用户反馈表": a questionnaire sent to the support
// address as an e-mail (net/feedback_mail.h does the sending). The window
// stays open after each send, so a failed send can be repeated.
#include <QDialog>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/feedback_mail.h"
#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& feedbackWindowDefinition();

// The eleven lines of the form in the order the mail lists them: the label
// and the control whose text follows it.
struct FeedbackFormLine {
    const char* label;
    const char* control;
};
const std::vector<FeedbackFormLine>& feedbackFormLines();

// The box that gets the input focus after a refused form ("" none).
std::string feedbackFocusBox(FeedbackResult::Outcome outcome);

// How the form is sent: the real sender reads the mail settings from the
// settings file; tests hand in their own.
using FeedbackSender =
    std::function<FeedbackResult(const FeedbackForm&, const std::function<void(int)>& progress)>;
FeedbackSender feedbackMailSender();

class FeedbackWindow : public QDialog {
  public:
    explicit FeedbackWindow(FeedbackSender send = feedbackMailSender());

    // Each label's caption followed by its control's text, into `邮件内容`;
    // the body composed.
    std::string composeBody();
    // "发送邮件(S)": compose, send with the progress bar showing, then tell
    // the user; a refused form puts the focus into the box named.
    void send();

  private:
    std::vector<std::pair<std::string, std::string>> formLines();

    FeedbackSender send_;
};

// cmdFeedback: shows the window modally.
void cmdFeedback();

}  // namespace pelvanto
