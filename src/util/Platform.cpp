/*
 * Hands out the program-wide services: each accessor returns the installed replacement or else a
 * default object, built on the accessor's first call and kept until the program ends. The setters
 * store only an address, so a replacement must stay alive until another pointer is installed in
 * its place.
 */
#include "Platform.h"

#include "RealPlatform.h"

#include <utility>

namespace {

// The installed stand-ins; nullptr means the real default.
IDialogs* g_dialogs = nullptr;
IShell* g_shell = nullptr;
IClock* g_clock = nullptr;
IRandom* g_random = nullptr;
ISettings* g_settings = nullptr;
ISystem* g_system = nullptr;

} // namespace

namespace platform {

IDialogs& dialogs()
{
    static ConsoleDialogs fallback;
    return g_dialogs ? *g_dialogs : fallback;
}

IShell& shell()
{
    static RealShell fallback;
    return g_shell ? *g_shell : fallback;
}

IClock& clock()
{
    static RealClock fallback;
    return g_clock ? *g_clock : fallback;
}

IRandom& random()
{
    static RealRandom fallback;
    return g_random ? *g_random : fallback;
}

ISettings& settings()
{
    static IniSettings fallback;
    return g_settings ? *g_settings : fallback;
}

ISystem& system()
{
    static RealSystem fallback;
    return g_system ? *g_system : fallback;
}

IDialogs* setDialogs(IDialogs* d)
{
    // Handing back the old pointer lets a caller put it back later, so replacements can be nested.
    return std::exchange(g_dialogs, d);
}

IShell* setShell(IShell* s)
{
    return std::exchange(g_shell, s);
}

IClock* setClock(IClock* c)
{
    return std::exchange(g_clock, c);
}

IRandom* setRandom(IRandom* r)
{
    return std::exchange(g_random, r);
}

ISettings* setSettings(ISettings* s)
{
    return std::exchange(g_settings, s);
}

ISystem* setSystem(ISystem* s)
{
    return std::exchange(g_system, s);
}

} // namespace platform
