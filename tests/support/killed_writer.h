#pragma once
// A writer in a child process of its own: it does its work (a save or a print
// run that it leaves unfinished) and then waits, to be killed with SIGKILL as
// a crash or the task manager would, or kept alive as a concurrent writer.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace pelvanto::test {

class ChildWriter {
  public:
    // Returns once the child's work is done; false when the child could not
    // be started or its work failed.
    bool start(const std::function<bool()>& work) {
        int ready[2];
        if (::pipe(ready) != 0) return false;
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            ::close(ready[0]);
            const char done = work() ? 'y' : 'n';
            (void)!::write(ready[1], &done, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char done = 'n';
        const bool read = ::read(ready[0], &done, 1) == 1;
        ::close(ready[0]);
        return read && done == 'y';
    }
    // Kills the child with SIGKILL and waits for it to end.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    ~ChildWriter() { kill(); }

  private:
    pid_t pid_ = -1;
};

}  // namespace pelvanto::test
