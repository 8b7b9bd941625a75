// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
/* Preloaded (LD_PRELOAD) into a program whose instructions are counted, so
 * that two runs do the same work: every clock reads a fixed instant that
 * moves on by one microsecond per reading, and random bytes are a fixed
 * sequence. A timer of the program then fires after as many readings of the
 * clock in every run, however slowly the run goes, and nothing the program
 * does depends on the time of day or on chance. */
#define _GNU_SOURCE
#include <stddef.h>
#include <sys/time.h>
#include <sys/types.h>
#include <time.h>

static const time_t Anfang = 1767225600; /* 2026-01-01 00:00:00 UTC */
static unsigned long long lesungen;      /* readings of the clock so far */

static struct timespec jetzt(void)
{
    const unsigned long long us = lesungen++;
    struct timespec t = {Anfang + (time_t)(us / 1000000), (long)(us % 1000000) * 1000};
    return t;
}

int clock_gettime(clockid_t uhr, struct timespec *t)
{
    (void)uhr;
    if (t)
        *t = jetzt();
    return 0;
}

int gettimeofday(struct timeval *restrict tv, void *restrict zone)
{
    (void)zone;
    const struct timespec t = jetzt();
    if (tv) {
        tv->tv_sec = t.tv_sec;
        tv->tv_usec = t.tv_nsec / 1000;
    }
    return 0;
}

time_t time(time_t *t)
{
    const time_t s = jetzt().tv_sec;
    if (t)
        *t = s;
    return s;
}

ssize_t getrandom(void *puffer, size_t laenge, unsigned int flags)
{
    (void)flags;
    unsigned char *p = puffer;
    for (size_t i = 0; i < laenge; ++i)
        p[i] = (unsigned char)(i * 131u + 7u);
    return (ssize_t)laenge;
}

int getentropy(void *puffer, size_t laenge)
{
    getrandom(puffer, laenge, 0);
    return 0;
}

/* glibc's own generator, which expat seeds its hash tables from. */
void arc4random_buf(void *puffer, size_t laenge)
{
    getrandom(puffer, laenge, 0);
}

unsigned int arc4random(void)
{
    static unsigned int n;
    return n++ * 2654435761u;
}

unsigned int arc4random_uniform(unsigned int grenze)
{
    return grenze ? arc4random() % grenze : 0;
}
