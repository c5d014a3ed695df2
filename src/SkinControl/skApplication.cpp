/*
 * Stops exceptions at two places, event delivery and RunGuarded, and sends both to
 * HandleCurrentException, which passes a TError to the stored handler. The handler lives in the
 * application object, so SetErrorHandler does nothing before that object exists.
 */
#include "skApplication.h"

#include <exception>

namespace {

TApplication* Instance()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::SetErrorHandler(ErrorHandler handler)
{
    if (TApplication* app = Instance())
        app->m_handler = std::move(handler);
}

bool TApplication::RunGuarded(const std::function<void()>& code)
{
    try {
        code();
        return true;
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

void TApplication::HandleCurrentException()
{
    // Whatever was thrown becomes one of our errors; nothing leaves here.
    TApplication* app = Instance();
    try {
        try {
            // Throws the active exception again to sort it by type. Outside a catch block there is
            // none, and this statement would end the program.
            throw;
        } catch (const TError& error) {
            if (app && app->m_handler)
                app->m_handler(error);
        } catch (const std::exception& error) {
            if (app && app->m_handler)
                app->m_handler(TError(QString::fromLocal8Bit(error.what())));
        } catch (...) {
            if (app && app->m_handler)
                app->m_handler(TError(QStringLiteral("Unknown error")));
        }
    } catch (...) {
        // A handler that throws itself is ignored rather than ending the program.
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        // An event whose receiver threw is reported as not handled.
        return false;
    }
}
