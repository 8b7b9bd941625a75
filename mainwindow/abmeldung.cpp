// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/abmeldung.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int schreiben = -1; // the end the handler writes to

constexpr int Signale[] = {SIGTERM, SIGHUP};

extern "C" void Behandle(int signal)
{
    const int gerettet = errno;
    const unsigned char nummer = static_cast<unsigned char>(signal);
    // Non-blocking: should a flood of signals fill the socket, the byte
    // already waiting there does the job.
    (void)!::write(schreiben, &nummer, 1);
    errno = gerettet;
}

} // namespace

Abmeldung::Abmeldung(QObject *parent) : QObject(parent)
{
    int paar[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paar) != 0)
        return; // the signals keep their default action: the program ends at once
    lesen = paar[0];
    schreiben = paar[1];
    melder = std::make_unique<QSocketNotifier>(lesen, QSocketNotifier::Read);
    connect(melder.get(), &QSocketNotifier::activated, this, &Abmeldung::lies);

    struct sigaction aktion = {};
    aktion.sa_handler = Behandle;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (const int signal : Signale)
        ::sigaction(signal, &aktion, nullptr);
}

Abmeldung::~Abmeldung()
{
    if (lesen < 0)
        return;
    for (const int signal : Signale)
        std::signal(signal, SIG_DFL);
    melder.reset();
    ::close(lesen);
    ::close(schreiben);
    schreiben = -1;
}

void Abmeldung::lies()
{
    unsigned char nummer = 0;
    ssize_t n;
    do
        n = ::read(lesen, &nummer, 1);
    while (n < 0 && errno == EINTR);
    if (n == 1)
        emit beenden(nummer);
}
