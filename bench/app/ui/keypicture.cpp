// Times what a person sees: starts a program on the X display, sends it keys and clicks through
// XTest as a person would, and after each one watches the screen (shared-memory screenshots every
// few milliseconds) until it stops changing, reporting when it changed last.
//
//   keypicture SCENARIO -- PROGRAM [ARGUMENTS...]
//
// A scenario is one step a line ('#' starts a comment):
//   key KEYSYM LABEL       a key press and release (X keysym names: 1, F2, Escape, space)
//   click X Y LABEL        a left click at X, Y inside the program's topmost window
//   ignore X Y W H         changes inside this rectangle of the topmost window (whichever it is
//                          when the screen is watched) no longer count: a running clock, a
//                          falling field; "ignore none" counts them again
//   quiet MS               how long the screen must stay unchanged to count as finished
// LABEL "-" sends the step without reporting it. Every other step prints "LABEL MS" (from the
// event sent to the last change of the screen) or "LABEL none" when nothing changed.
// A change of fewer than a few dozen pixels is a blinking text cursor, not an answer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CaretPixels = 48;       // a text cursor is a line of about 20 pixels
constexpr int MaxWaitMs = 5000;       // no answer at all by then: "none"
constexpr int StartTimeoutMs = 30000; // the program's first window
constexpr auto FramePause = std::chrono::microseconds(1500);

// Windows come and go while they are looked at (a frame closes between listing it and asking for
// its attributes): such a request simply fails, as a window that is not there.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

double MsSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct TRect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class TScreen
{
public:
    explicit TScreen(Display* display) : m_display(display)
    {
        const int screen = DefaultScreen(display);
        m_root = RootWindow(display, screen);
        m_width = DisplayWidth(display, screen);
        m_height = DisplayHeight(display, screen);
        m_image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  unsigned(DefaultDepth(display, screen)), ZPixmap, nullptr, &m_shm,
                                  unsigned(m_width), unsigned(m_height));
        m_shm.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line * m_image->height),
                             IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(display, &m_shm);
        XSync(display, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr); // freed once both sides detach
        m_previous.resize(size_t(m_image->bytes_per_line * m_image->height));
        grab();
        std::memcpy(m_previous.data(), m_image->data, m_previous.size());
    }
    ~TScreen()
    {
        XShmDetach(m_display, &m_shm);
        shmdt(m_shm.shmaddr);
        m_image->data = nullptr;
        XDestroyImage(m_image);
    }
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    // Takes a new picture; true when it differs from the last one outside the ignored areas by
    // more than a cursor's blink.
    bool changed()
    {
        grab();
        const int stride = m_image->bytes_per_line;
        int differing = 0;
        for (int y = 0; y < m_height && differing <= CaretPixels; ++y) {
            const auto* now = reinterpret_cast<const uint32_t*>(m_image->data + y * stride);
            const auto* before = reinterpret_cast<const uint32_t*>(m_previous.data() + y * stride);
            if (std::memcmp(now, before, size_t(m_width) * 4) == 0)
                continue;
            for (int x = 0; x < m_width; ++x)
                if (now[x] != before[x] && !ignored(x, y))
                    ++differing;
        }
        std::memcpy(m_previous.data(), m_image->data, m_previous.size());
        return differing > CaretPixels;
    }

    void setIgnored(std::vector<TRect> areas) { m_ignored = std::move(areas); }
    Window root() const { return m_root; }

private:
    void grab() { XShmGetImage(m_display, m_root, m_image, 0, 0, AllPlanes); }
    bool ignored(int x, int y) const
    {
        for (const TRect& r : m_ignored)
            if (r.contains(x, y))
                return true;
        return false;
    }

    Display* m_display;
    Window m_root;
    int m_width = 0, m_height = 0;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_shm{};
    std::vector<char> m_previous;
    std::vector<TRect> m_ignored;
};

// The windows the program shows: its top-level windows are found by their _NET_WM_PID, directly
// under the root on a bare server or one level down inside a window manager's frame.
class TProgramWindows
{
public:
    TProgramWindows(Display* display, pid_t pid) : m_display(display), m_pid(pid)
    {
        m_pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    }

    // The topmost viewable window of the program, or 0.
    Window topmost() const
    {
        Window found = 0;
        Window root = DefaultRootWindow(m_display), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, root, &root, &parent, &children, &count))
            return 0;
        // Bottom to top: the last match is the topmost.
        for (unsigned i = 0; i < count; ++i) {
            if (!viewable(children[i]))
                continue;
            if (ownedByProgram(children[i]))
                found = children[i];
            else if (Window inner = programChild(children[i]))
                found = inner;
        }
        if (children)
            XFree(children);
        return found;
    }

private:
    bool viewable(Window w) const
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_display, w, &a) && a.map_state == IsViewable;
    }
    bool ownedByProgram(Window w) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool mine = false;
        if (XGetWindowProperty(m_display, w, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && format == 32)
            mine = pid_t(*reinterpret_cast<unsigned long*>(data)) == m_pid;
        if (data)
            XFree(data);
        return mine;
    }
    Window programChild(Window frame) const
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(m_display, frame, &root, &parent, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && !found; ++i)
            if (viewable(children[i]) && ownedByProgram(children[i]))
                found = children[i];
        if (children)
            XFree(children);
        return found;
    }

    Display* m_display;
    pid_t m_pid;
    Atom m_pidAtom = 0;
};

struct TStep
{
    std::string verb;
    std::vector<std::string> args;
};

std::vector<TStep> ReadScenario(const char* path)
{
    std::vector<TStep> steps;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        TStep step;
        if (!(words >> step.verb))
            continue;
        for (std::string w; words >> w;)
            step.args.push_back(w);
        steps.push_back(step);
    }
    return steps;
}

class TRun
{
public:
    TRun(Display* display, pid_t pid)
        : m_display(display), m_screen(display), m_windows(display, pid)
    {
    }

    bool waitForWindow()
    {
        const auto start = Clock::now();
        while (MsSince(start, Clock::now()) < StartTimeoutMs) {
            if (m_windows.topmost()) {
                settle(Clock::now());
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool play(const TStep& step)
    {
        if (step.verb == "quiet" && step.args.size() == 1) {
            m_quietMs = std::stoi(step.args[0]);
            return true;
        }
        if (step.verb == "ignore") {
            if (step.args.size() == 1 && step.args[0] == "none") {
                m_ignored.clear();
                return true;
            }
            if (step.args.size() != 4)
                return false;
            m_ignored.push_back(TRect{std::stoi(step.args[0]), std::stoi(step.args[1]),
                                      std::stoi(step.args[2]), std::stoi(step.args[3])});
            return true;
        }
        Clock::time_point sent;
        if (step.verb == "key" && step.args.size() == 2) {
            const KeySym sym = XStringToKeysym(step.args[0].c_str());
            const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
            if (!code)
                return false;
            focusProgram();
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
            XFlush(m_display);
            sent = Clock::now();
        } else if (step.verb == "click" && step.args.size() == 3) {
            int x = 0, y = 0;
            if (!windowOrigin(x, y))
                return false;
            XTestFakeMotionEvent(m_display, -1, x + std::stoi(step.args[0]),
                                 y + std::stoi(step.args[1]), CurrentTime);
            XSync(m_display, False);
            // The pointer's arrival may repaint a hovered control: let that settle first.
            settle(Clock::now());
            XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
            XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
            XFlush(m_display);
            sent = Clock::now();
        } else {
            return false;
        }
        const std::optional<double> ms = settle(sent);
        const std::string& label = step.args.back();
        if (label != "-") {
            if (ms)
                std::printf("%s %.1f\n", label.c_str(), *ms);
            else
                std::printf("%s none\n", label.c_str());
            std::fflush(stdout);
        }
        return true;
    }

private:
    // Watches the screen until it has not changed for the quiet time; the time from sent to the
    // last change, or nothing when it did not change within the longest wait.
    std::optional<double> settle(Clock::time_point sent)
    {
        std::optional<Clock::time_point> last;
        for (int frame = 0;; ++frame) {
            // The ignored areas follow the topmost window, which the step may have changed.
            if (frame % 8 == 0)
                placeIgnored();
            const auto now = Clock::now();
            if (m_screen.changed())
                last = now;
            const auto since = last ? MsSince(*last, now) : MsSince(sent, now);
            if (last && since >= m_quietMs)
                break;
            // A screen that never stops moving outside the ignored areas ends the wait too.
            if (MsSince(sent, now) >= MaxWaitMs)
                break;
            std::this_thread::sleep_for(FramePause);
        }
        if (!last)
            return std::nullopt;
        return MsSince(sent, *last);
    }

    void placeIgnored()
    {
        int x = 0, y = 0;
        std::vector<TRect> areas;
        if (!m_ignored.empty() && windowOrigin(x, y))
            for (const TRect& r : m_ignored)
                areas.push_back(TRect{x + r.x, y + r.y, r.w, r.h});
        m_screen.setIgnored(std::move(areas));
    }

    bool windowOrigin(int& x, int& y)
    {
        const Window w = m_windows.topmost();
        Window child = 0;
        return w && XTranslateCoordinates(m_display, w, m_screen.root(), 0, 0, &x, &y, &child);
    }

    // On a bare server nobody gives the program the keyboard; under a window manager it has it.
    void focusProgram()
    {
        const Window w = m_windows.topmost();
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        if (w && focus != w) {
            XSetInputFocus(m_display, w, RevertToParent, CurrentTime);
            XSync(m_display, False);
        }
    }

    Display* m_display;
    TScreen m_screen;
    TProgramWindows m_windows;
    std::vector<TRect> m_ignored; // relative to the topmost window
    int m_quietMs = 300;
};

} // namespace

int main(int argc, char** argv)
{
    int separator = 0;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) {
            separator = i;
            break;
        }
    if (separator != 2 || separator + 1 >= argc) {
        std::fprintf(stderr, "usage: keypicture SCENARIO -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::vector<TStep> steps = ReadScenario(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "keypicture: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XShmQueryExtension(display) ||
        !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "keypicture: the X server lacks MIT-SHM or XTEST\n");
        return 1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[separator + 1], argv + separator + 1);
        std::perror("keypicture: exec");
        _exit(127);
    }
    int rc = 0;
    {
        TRun run(display, pid);
        if (!run.waitForWindow()) {
            std::fprintf(stderr, "keypicture: %s showed no window\n", argv[separator + 1]);
            rc = 1;
        }
        for (const TStep& step : steps) {
            if (rc)
                break;
            if (!run.play(step)) {
                std::fprintf(stderr, "keypicture: cannot play \"%s\"\n", step.verb.c_str());
                rc = 1;
            }
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    return rc;
}
