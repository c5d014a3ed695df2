#pragma once

#include "PlatformStubs.h"
#include "skApplication.h"
#include "skRegistry.h"

#include <QCoreApplication>

// The program's application object offscreen, recording stand-ins for the outside world and the
// builder's registry installed: what every fuzz target of the screen builder runs in.
struct FuzzEnvironment
{
    FuzzEnvironment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
        app = new TApplication(argc, argv);
        platform = new ScopedPlatform;
        RegisterSkinControl(registry);
        registry.freeze();
        registry.install();
        // With the loop told to end, every modal loop ("form_show", message boxes) returns at
        // once instead of waiting for a user.
        QCoreApplication::exit(0);
    }
    int argc = 1;
    char name[8] = "fuzzer";
    char* argv[2] = {name, nullptr};
    TApplication* app;
    ScopedPlatform* platform;
    TSkRegistry registry;
};
