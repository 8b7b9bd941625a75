// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// One cut of a recording into films as "Aufnahme zerlegen" makes it with its
// defaults (streams copied): the length read, the key frames read around
// each cut (both done by the dialog before "Zerlegen"), then the one ffmpeg
// run that writes all films, through the same objects the dialog uses.
// Prints the milliseconds of each part and of all of it, and how many
// ffmpeg copied side by side: as many as the program would choose for
// this recording, or LAEUFE.
//
//   bench_zerlegen AUFNAHME ORDNER FILME MINUTEN_JE_FILM [LAEUFE]

#include "ausgabe/prozess.h"
#include "ausgabe/zerlegen.h"
#include "core/katalog.h"
#include "core/schnittplan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "bench_zerlegen AUFNAHME ORDNER FILME MINUTEN_JE_FILM [LAEUFE]\n");
        return 2;
    }
    const QString aufnahme = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString ordner = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const int filme = QByteArray(argv[3]).toInt();
    const int minuten = QByteArray(argv[4]).toInt();
    const int laeufe = argc == 6 ? QByteArray(argv[5]).toInt() : ParalleleLaeufe(aufnahme);

    QElapsedTimer uhr;
    uhr.start();
    // The length, as the dialog reads it before anything else.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=start_time,duration"), QStringLiteral("-of"),
                 QStringLiteral("default=noprint_wrappers=1"), aufnahme});
    probe.waitForFinished(-1);
    const auto zeiten = LeseAufnahme(probe.readAllStandardOutput());
    if (!zeiten) {
        std::fprintf(stderr, "no length\n");
        return 1;
    }

    auto katalog = std::make_unique<Katalog>();
    katalog->AddSender(QStringLiteral("Bench"));
    katalog->AddKassette(QStringLiteral("Band"), Zeit{20, 15}, Zeit{9, 0});
    for (int i = 1; i <= filme; ++i)
        katalog->AddFilm(1, AusMinuten(minuten), QStringLiteral("Film %1").arg(i),
                         QStringLiteral("Bench"), QString());
    const QString endung = u'.' + QFileInfo(aufnahme).suffix();

    const qint64 laengeMs = uhr.elapsed();
    qint64 schluessel = 0;
    int code = 1;
    Vorbereitung vorbereitung(AktuelleProzesse(), aufnahme, *zeiten,
                              Schnittplan(*katalog, 1, 0, zeiten->LaengeMs, endung), false, true);
    std::unique_ptr<Zerleger> zerleger;
    QObject::connect(&vorbereitung, &Vorbereitung::fertig, [&] {
        schluessel = uhr.elapsed();
        zerleger = std::make_unique<Zerleger>(
            AktuelleProzesse(),
            Zerlegeauftrag{aufnahme, ordner, zeiten->LaengeMs, false, vorbereitung.Plan(), laeufe});
        QObject::connect(zerleger.get(), &Zerleger::beendet, [&](Zerleger::Ende ende) {
            code = ende == Zerleger::Ende::Fertig && zerleger->Fehlschlaege().isEmpty() ? 0 : 1;
            QCoreApplication::quit();
        });
        zerleger->starte();
    });
    QObject::connect(&vorbereitung, &Vorbereitung::fehlt, [](const QString &programm) {
        std::fprintf(stderr, "%s is missing\n", qPrintable(programm));
        QCoreApplication::exit(1);
    });
    vorbereitung.starte();
    app.exec();
    const qint64 alles = uhr.elapsed();
    std::printf("laeufe %d\nlaenge_ms %lld\nschluesselbilder_ms %lld\nschneiden_ms "
                "%lld\nzerlegen_ms %lld\n",
                laeufe, static_cast<long long>(laengeMs),
                static_cast<long long>(schluessel - laengeMs),
                static_cast<long long>(alles - schluessel), static_cast<long long>(alles));
    return code;
}
