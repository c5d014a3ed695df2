// Arbitrary bytes, read as Latin-1 and as Windows-1251 text, through the evaluator and the exact
// one. The log goes to a temporary program folder and is emptied now and then so long runs stay
// small on disk.

#include "Cp1251.h"
#include "Errors.h"
#include "Log.h"
#include "PlatformStubs.h"
#include "uPostfix.h"
#include "uRational.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace {

// Removed with its contents when the fuzzer exits.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

void evaluate(const QString& text)
{
    bool divByZero = false;
    int errorCode = 0;
    try {
        Evaluate(text, divByZero, errorCode);
    } catch (const TError&) {
        // Only a failing log writer may get here, and that is the documented way out.
    }
    if (errorCode < 0 || errorCode > 2) {
        __builtin_trap();
    }
    // A value comes in lowest terms with a positive denominator, and only with a number.
    const TExact exact = ExactValue(text);
    const TRational& v = exact.value;
    if (exact.status == TExact::Number
            ? !v.isValid() || v.denominator() < 1 || std::gcd(v.numerator(), v.denominator()) != 1
            : v.isValid()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static FakeSystem system;
    system.setProgramFolder(folder().path());
    platform::setSystem(&system);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    evaluate(QString::fromLatin1(bytes));
    bool highBytes = false;
    for (char c : bytes) {
        highBytes = highBytes || static_cast<unsigned char>(c) >= 0x80;
    }
    if (highBytes) {
        evaluate(DecodeCp1251(bytes));
    }

    static unsigned runs = 0;
    if (++runs % 256 == 0) {
        // Only ever inside our own temporary folder.
        const QString logs = QDir(LogFolder()).absolutePath();
        if (logs.startsWith(folder().path() + u'/')) {
            QDir(logs).removeRecursively();
        }
    }
    return 0;
}
