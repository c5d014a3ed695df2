#pragma once

#include "Errors.h"

#include <QApplication>
#include <functional>

// The application object. Every exception that leaves an event handler ends in the one
// installed handler instead of ending the program; start-up code runs under it as well.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const TError& error)>;

    TApplication(int& argc, char** argv);

    // Installing a handler replaces the one before; none (the default) ignores errors.
    static void SetErrorHandler(ErrorHandler handler);
    // Runs code under the handler; false when it threw.
    static bool RunGuarded(const std::function<void()>& code);
    // Hands the exception being handled (inside a catch) to the handler.
    static void HandleCurrentException();

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler m_handler;
};
