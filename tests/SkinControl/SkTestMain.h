#pragma once

#include "skApplication.h"
#include "skRegistry.h"

#include <QTest>

// Widget tests run under the program's own application object, so errors reach its handler,
// with the builder's types and commands registered, frozen and installed for the whole run;
// registerMore adds a later subsystem's.
#define SK_TEST_MAIN_WITH(TestClass, registerMore)                                                 \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TSkRegistry registry;                                                                      \
        RegisterSkinControl(registry);                                                             \
        registerMore(registry);                                                                    \
        registry.freeze();                                                                         \
        registry.install();                                                                        \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#define SK_TEST_MAIN(TestClass) SK_TEST_MAIN_WITH(TestClass, [](TSkRegistry&) {})
