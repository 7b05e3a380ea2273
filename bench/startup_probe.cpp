// Starts a program under an X server with a window manager and reports, in one line:
//   <milliseconds from exec until its window with TITLE is mapped and painted> <peak RSS in KiB>
// "Painted" means the window's pixel two pixels in from its bottom-left corner shows the window
// face colour, which an unpainted window (on a black root) does not. The peak resident set is
// read from /proc once the window is painted and the program has idled for a moment; then the
// program is stopped. Needs Xlib; run under Xvfb -br with openbox.
// Usage: startup_probe TITLE PROGRAM [ARGS...]
// SPDX-License-Identifier: MIT
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPoll = std::chrono::microseconds(250);
constexpr auto kGiveUp = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::milliseconds(500);

Window FindClient(Display* display, Atom clientList, const char* title) {
    Atom type;
    int format;
    unsigned long count = 0;
    unsigned long after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 1024, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return 0;
    }
    Window found = 0;
    const auto* windows = reinterpret_cast<Window*>(data);
    for (unsigned long i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, windows[i], &name) && name != nullptr) {
            if (std::strcmp(name, title) == 0) {
                found = windows[i];
            }
            XFree(name);
        }
    }
    XFree(data);
    return found;
}

bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, 2, attributes.height - 3, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // A light face colour: every channel above 0xC0.
    return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) > 0xC0 && (pixel & 0xFF) > 0xC0;
}

long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    Window window = 0;
    bool painted = false;
    while (!painted && Clock::now() - start < kGiveUp) {
        if (window == 0) {
            window = FindClient(display, clientList, argv[1]);
        }
        painted = window != 0 && Painted(display, window);
        if (!painted) {
            std::this_thread::sleep_for(kPoll);
        }
    }
    const auto end = Clock::now();
    std::this_thread::sleep_for(kSettle);
    const long peak = PeakKiB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    if (!painted) {
        std::fprintf(stderr, "the window \"%s\" was not painted\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %ld\n", std::chrono::duration<double, std::milli>(end - start).count(), peak);
    return 0;
}
