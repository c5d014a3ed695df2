#pragma once

// One of the built programs run as a person would start it, for the tests that check what it
// prints and how it ends. Forked rather than a QProcess: the thread sanitizer of the CI build
// cannot follow the clone call QProcess uses.

#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// program with arguments, started in folder: its exit status, or -1 when a signal ended it or it
// did not end within the seconds; what it printed goes to the file output, when one is named.
inline int RunProgram(const std::string& program, const QStringList& arguments,
                      const QString& folder, const QString& output = {}, int seconds = 60)
{
    std::vector<std::string> words = {program};
    for (const QString& a : arguments)
        words.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string where = folder.toStdString();
    const int out = output.isEmpty() ? -1
                                     : open(QFile::encodeName(output).constData(),
                                            O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = fork();
    if (pid == 0) {
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (chdir(where.c_str()) == 0)
            execv(argv.front(), argv.data());
        _exit(127);
    }
    if (out >= 0)
        close(out);
    if (pid < 0)
        return -1;
    for (int waited = 0; waited < seconds * 10; ++waited) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}
