#include "VirtualDisplay.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/RunProgram.h"

extern char** environ;

namespace vyn::test {
namespace {

using Clock = std::chrono::steady_clock;

std::string findProgram(const std::string& name) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (::access((std::string(dir) + "/" + name).c_str(), X_OK) == 0) return std::string(dir) + "/" + name;
    return {};
}

// Descriptors without close-on-exec (Xvfb's -displayfd pipe) are inherited.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment, const std::string& errPath) {
    std::vector<std::string> argv = args;
    std::vector<char*> av;
    for (auto& a : argv) av.push_back(a.data());
    av.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 8) != "DISPLAY=") env.emplace_back(*e);
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> ev;
    for (auto& e : env) ev.push_back(e.data());
    ev.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!errPath.empty()) posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, av.data(), ev.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void end(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    const std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) return;
    installed_ = true;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        failure_ = "cannot make a pipe for Xvfb";
        return;
    }
    // Xvfb picks a free display number and writes it to the descriptor.
    server_ = spawn({xvfb, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                     std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
                    {}, logs_.file("xvfb.log"));
    ::close(pipeFds[1]);
    std::string number;
    char c;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeFds[0]);
    if (number.empty()) {
        failure_ = "Xvfb did not start: " + readFile(logs_.file("xvfb.log"));
        return;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
        failure_ = "cannot open the display " + name_ + " of Xvfb";
        return;
    }
    XSetErrorHandler(ignoreXErrors);
    startManager();
}

// The manager has taken the display once it redirects the root window's substructure; a test
// that went on before then would see its window unmanaged. A manager that dies (evilwm without
// a font it can load, say) is a failure in its own words, not a skipped test.
void VirtualDisplay::startManager() {
    const std::string wm = findProgram("evilwm");
    if (wm.empty()) {
        failure_ = "evilwm is not installed (Debian package evilwm): full screen cannot be tried";
        return;
    }
    // "fixed" is one of the X server's built-in fonts: there on every machine with Xvfb,
    // unlike evilwm's default, which comes from a font package.
    manager_ = spawn({wm, "-fn", "fixed"}, {"DISPLAY=" + name_}, logs_.file("wm.log"));
    if (manager_ < 0) {
        failure_ = "cannot start " + wm;
        return;
    }
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < until) {
        XWindowAttributes root{};
        if (XGetWindowAttributes(display_, DefaultRootWindow(display_), &root) && (root.all_event_masks & SubstructureRedirectMask))
            return;
        int status = 0;
        if (::waitpid(manager_, &status, WNOHANG) == manager_) {
            manager_ = -1;
            failure_ = "evilwm ended before it took the display: " + readFile(logs_.file("wm.log"));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    failure_ = "evilwm did not take the display within 30 s: " + readFile(logs_.file("wm.log"));
}

VirtualDisplay::~VirtualDisplay() {
    if (display_) XCloseDisplay(display_);
    end(manager_);
    end(server_);
}

std::optional<Window> VirtualDisplay::find(Window under, const std::string& prefix) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, under, &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) && name) {
            if (std::string(name).rfind(prefix, 0) == 0) found = children[i];
            XFree(name);
        }
        if (!found) found = find(children[i], prefix);  // under the manager's frame
    }
    if (children) XFree(children);
    return found;
}

std::optional<Window> VirtualDisplay::waitForWindow(const std::string& prefix, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (const auto w = find(DefaultRootWindow(display_), prefix)) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(display_, *w, &a) && a.map_state == IsViewable) return w;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

std::string VirtualDisplay::title(Window w) {
    char* name = nullptr;
    std::string t;
    if (XFetchName(display_, w, &name) && name) {
        t = name;
        XFree(name);
    }
    return t;
}

bool VirtualDisplay::waitForTitle(Window w, const std::string& wanted, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (title(w) == wanted) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void VirtualDisplay::size(Window w, int& width, int& height) {
    XWindowAttributes a{};
    XGetWindowAttributes(display_, w, &a);
    width = a.width;
    height = a.height;
}

Raster VirtualDisplay::pixels(Window w) {
    int width = 0, height = 0;
    size(w, width, height);
    XImage* image = XGetImage(display_, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    Raster r{width, height, std::vector<std::uint8_t>(3u * static_cast<std::size_t>(width * height))};
    if (!image) return r;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            std::uint8_t* out = &r.pixels[3u * static_cast<std::size_t>(y * width + x)];
            out[0] = static_cast<std::uint8_t>((p & image->red_mask) >> 16);
            out[1] = static_cast<std::uint8_t>((p & image->green_mask) >> 8);
            out[2] = static_cast<std::uint8_t>(p & image->blue_mask);
        }
    XDestroyImage(image);
    return r;
}

void VirtualDisplay::pressKey(Window w, KeySym key, KeySym held) {
    // The program follows the modifiers from their own key events, as from a real keyboard.
    const auto send = [&](KeySym sym, int type, unsigned state) {
        XKeyEvent e{};
        e.display = display_;
        e.window = w;
        e.root = DefaultRootWindow(display_);
        e.subwindow = None;
        e.time = CurrentTime;
        e.same_screen = True;
        e.state = state;
        e.keycode = XKeysymToKeycode(display_, sym);
        e.type = type;
        XSendEvent(display_, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    };
    const unsigned state = held == XK_Alt_L ? Mod1Mask : held == XK_Control_L ? ControlMask : held == XK_Shift_L ? ShiftMask : 0;
    if (held != NoSymbol) send(held, KeyPress, 0);
    send(key, KeyPress, state);
    send(key, KeyRelease, state);
    if (held != NoSymbol) send(held, KeyRelease, state);
    XFlush(display_);
}

void VirtualDisplay::close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XFlush(display_);
}

LiveRun::LiveRun(const std::vector<std::string>& args, const std::string& display) {
    std::vector<std::string> argv{vyndemoPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    errPath_ = (std::filesystem::temp_directory_path() / ("vynwindow-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(Clock::now().time_since_epoch().count())))
                   .string();
    pid_ = spawn(argv, {"DISPLAY=" + display, "LSAN_OPTIONS=fast_unwind_on_malloc=0:suppressions=" VYN_LEAK_SUPPRESSIONS}, errPath_);
}

LiveRun::~LiveRun() {
    if (!exit_) end(pid_);
    std::error_code ec;
    std::filesystem::remove(errPath_, ec);
}

std::optional<int> LiveRun::waitForExit(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!exit_ && Clock::now() < until) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exit_;
}

std::string LiveRun::errors() const { return readFile(errPath_); }

}  // namespace vyn::test
