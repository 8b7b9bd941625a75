// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A piece of a test run in a child process, so that the limits, faults and
// signals it meets end the child and not the test.

#include <QByteArray>
#include <QDataStream>

#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process and returns what it wrote into its stream, or
// nothing when the child did not end normally.
inline std::optional<QByteArray> imKind(const std::function<void(QDataStream &)> &body)
{
    int rohr[2];
    if (pipe(rohr) != 0)
        return std::nullopt;
    const pid_t kind = fork();
    if (kind < 0)
        return std::nullopt;
    if (kind == 0) {
        close(rohr[0]);
        QByteArray bericht;
        {
            QDataStream out(&bericht, QIODevice::WriteOnly);
            body(out);
        }
        const char *p = bericht.constData();
        qsizetype rest = bericht.size();
        while (rest > 0) {
            const ssize_t n = write(rohr[1], p, size_t(rest));
            if (n <= 0)
                _exit(2);
            p += n;
            rest -= n;
        }
        _exit(0);
    }
    close(rohr[1]);
    QByteArray bericht;
    char puffer[4096];
    ssize_t n;
    while ((n = read(rohr[0], puffer, sizeof puffer)) > 0)
        bericht.append(puffer, n);
    close(rohr[0]);
    int status = 0;
    if (waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return bericht;
}
