#pragma once
// The signals a live run must act on (window size, job control, interrupt, terminate, hang-up)
// turned into events: the handlers only write the signal's number into a pipe, and
// the host's main loop, which waits on that pipe with its input, does the work.
#include <csignal>
#include <vector>

namespace vyn::realtime {

class SignalPipe {
public:
    // Installs the handlers; only one SignalPipe may exist at a time.
    SignalPipe();
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // Readable while signals wait to be taken.
    int fd() const { return read_; }
    // The signals that came since the last call, in order.
    std::vector<int> take();

    // Stops the process as the shell's job control expects (the default action of SIGTSTP);
    // returns once it has been continued.
    void stopProcess();
    // While a child program owns the terminal, Ctrl-Z must stop us together with it, or the
    // shell would never get the terminal back.
    void childStarting();
    void childEnded();

    // The signals whose handlers write to the pipe: held off while a frame is written.
    static const sigset_t& handled();

private:
    bool stopIgnored_ = false;  // the parent ignores SIGTSTP: no job control for us
    int read_ = -1;
    int write_ = -1;
};

}  // namespace vyn::realtime
