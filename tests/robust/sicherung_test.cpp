// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Backups under crashes and failed writes. A child process that saves and
// backs up without pause is killed at random moments: every listed backup
// must be whole and readable and the catalogue intact. A backup that cannot
// be written (a folder the user may not write into, a full disk played by a
// file size limit) is reported once and the change is saved all the same.

#include "tests/support/dateihilfe.h"
#include "beispielkataloge.h"
#include "kindprozess.h"
#include "core/datendateien.h"
#include "core/schreibfehler.h"
#include "core/sicherung.h"
#include "tests/support/fakeplattform.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

// Number of children killed; the test later requires more than a quarter of them, 120 / 4 = 30, so
// at least 31, to die between the start and end of a backup.
constexpr int AbbruecheBeimSichern = 120;


// Lives in an anonymous MAP_SHARED mapping, so the parent can still read what each forked child
// counted after that child is killed with SIGKILL.
struct SicherungsFortschritt
{
    // Set to 1 from just before LegeSicherungAn to just after it returns, so its value at the kill
    // tells whether the kill landed mid-backup.
    std::atomic<int> imSichern{0};
    std::atomic<long> schritte{0}; // backups begun, for the time of the next one
};

// The child: writes catalogue A, backs up, writes B, backs up, and again; each
// backup a few days after the one before, so that old ones are removed too.
[[noreturn]] void sichereOhneEnde(const QString &ordner, const QByteArray (&dateien)[2][2],
                                  SicherungsFortschritt *fortschritt)
{
    // Backup n is dated anfang plus 3n days, e.g. n = 4 gives 13 January 2025, so later backups
    // push older ones out.
    const QDateTime anfang(QDate(2025, 1, 1), QTime(10, 0));
    for (;;) {
        for (const auto &d : dateien) {
            if (!SchreibeDateiSicher(ordner + QStringLiteral("/Sender.dat"), d[0])
                || !SchreibeDateiSicher(ordner + QStringLiteral("/Kassetten.dat"), d[1]))
                _exit(3);
            // Post-increment gives the first backup n = 0; schritte survives every child in the
            // shared mapping, so dates keep advancing across all 120 children.
            const long n = fortschritt->schritte++;
            fortschritt->imSichern = 1;
            // A non-empty result is an error text; exiting with 4 makes the parent's WIFSIGNALED
            // assertion fail.
            if (!LegeSicherungAn(ordner, anfang.addDays(3 * n)).isEmpty())
                _exit(4);
            fortschritt->imSichern = 0;
        }
    }
}

} // namespace

TEST(SicherungAbsturz, ListetNurGanzeSicherungenUndRaeumtReste)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = dir.path();
    // Two different catalogues; every data file and every backup must afterwards equal one of
    // their exact byte images.
    const auto a = BeispielKatalog(BestimmeAppPfad(ordner), QStringLiteral("A"), 60, 20, 100);
    const auto b = BeispielKatalog(BestimmeAppPfad(ordner), QStringLiteral("B"), 3, 2, 4);
    const QByteArray dateien[2][2]
        = {{SenderBytes(*a), KassettenBytes(*a)}, {SenderBytes(*b), KassettenBytes(*b)}};
    // i selects the file: 0 compares with the Sender bytes, 1 with the Kassetten bytes.
    const auto istAoderB = [&](int i, const QByteArray &bytes) {
        return bytes == dateien[0][i] || bytes == dateien[1][i];
    };

    // How long a round of the child takes, to spread the kills over it.
    const auto start = Uhr::now();
    // Three warm-up rounds, each saving and backing up A and then B, give runde, the mean
    // microseconds of one round.
    for (int i = 0; i < 3; ++i)
        for (const auto &d : dateien) {
            ASSERT_TRUE(SchreibeDateiSicher(ordner + QStringLiteral("/Sender.dat"), d[0]));
            ASSERT_TRUE(SchreibeDateiSicher(ordner + QStringLiteral("/Kassetten.dat"), d[1]));
            ASSERT_EQ(LegeSicherungAn(ordner, QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addDays(i)),
                      QString());
        }
    const double runde = std::chrono::duration<double, std::micro>(Uhr::now() - start).count() / 3;

    auto *fortschritt = static_cast<SicherungsFortschritt *>(mmap(
        nullptr, sizeof(SicherungsFortschritt), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(fortschritt, MAP_FAILED);
    new (fortschritt) SicherungsFortschritt;

    std::mt19937 zufall(2512);
    // Each wait is 0 to 1.5 rounds, e.g. runde = 2000 µs and a draw of 0.75 wait 1500 µs.
    std::uniform_real_distribution<double> anteil(0, 1.5);
    int mittenImSichern = 0;
    for (int i = 1; i <= AbbruecheBeimSichern; ++i) {
        const auto warten = std::chrono::microseconds(long(anteil(zufall) * runde));
        SCOPED_TRACE(testing::Message() << "Abbruch " << i << " nach " << warten.count() << " µs");
        // Reset before fork so a child killed before its first backup adds 0.
        fortschritt->imSichern = 0;
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        // The child never returns, so only the parent runs the checks below.
        if (kind == 0)
            sichereOhneEnde(ordner, dateien, fortschritt);
        std::this_thread::sleep_for(warten);
        ASSERT_EQ(kill(kind, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        // A child that exits on its own (3 or 4) had a save or backup fail.
        ASSERT_TRUE(WIFSIGNALED(status)) << "das Kind endete selbst, Status " << status;
        mittenImSichern += fortschritt->imSichern.load();

        // After every kill the live files must be whole A or B, and each listed backup readable
        // and whole.
        ASSERT_TRUE(istAoderB(0, Lies(ordner + QStringLiteral("/Sender.dat"))));
        ASSERT_TRUE(istAoderB(1, Lies(ordner + QStringLiteral("/Kassetten.dat"))));
        for (const QString &name : Sicherungen(ordner)) {
            const SicherungsInhalt inhalt = LiesSicherung(ordner, name);
            ASSERT_TRUE(inhalt.lesbar) << name.toStdString();
            ASSERT_TRUE(istAoderB(0, inhalt.sender) && istAoderB(1, inhalt.kassetten))
                << name.toStdString();
        }
    }
    const long schritte = fortschritt->schritte.load();
    munmap(fortschritt, sizeof(SicherungsFortschritt));
    std::printf("%d Abbrüche, %d mitten in einer Sicherung, %ld Sicherungen begonnen\n",
                AbbruecheBeimSichern, mittenImSichern, schritte);
    // Without enough kills mid-backup and more than 24 backups begun, the crash window was not
    // really exercised.
    EXPECT_GT(mittenImSichern, AbbruecheBeimSichern / 4);
    EXPECT_GT(schritte, 2 * 12);

    // The next backup removes what the killed ones left and keeps what it should.
    ASSERT_TRUE(SchreibeDateiSicher(ordner + QStringLiteral("/Sender.dat"), "C\r\n"));
    // Far after every child date, so retention is judged from this moment.
    const QDateTime spaeter(QDate(2040, 1, 1), QTime(0, 0));
    ASSERT_EQ(LegeSicherungAn(ordner, spaeter), QString());
    const QStringList eintraege
        = QDir(ordner + QStringLiteral("/Sicherungen"))
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Counting hidden entries too, the folder holds only listed backups: the leftovers of killed
    // backups are gone.
    EXPECT_EQ(eintraege.size(), Sicherungen(ordner).size()) << eintraege.join(u'|').toStdString();
    EXPECT_EQ(Sicherungen(ordner), ZuBehaltendeSicherungen(Sicherungen(ordner), spaeter));
    // The first listed backup holds the C just written.
    EXPECT_EQ(LiesSicherung(ordner, Sicherungen(ordner).first()).sender, QByteArray("C\r\n"));
}

namespace {

// One way a backup can fail: how the test prepares the folder, what the child does before saving,
// and the expected reason text.
struct Hindernis
{
    const char *name;
    // Prepares the folder (in the test) and the child (before it saves).
    std::function<void(const QString &ordner)> vorher;
    std::function<void()> imKind;
    std::function<QString(const QString &ordner)> grund;
};

// Lets gtest print the parameter by its name in failure output.
void PrintTo(const Hindernis &h, std::ostream *os) { *os << h.name; }

class SicherungUnmoeglich : public testing::TestWithParam<Hindernis>
{
};

} // namespace

TEST_P(SicherungUnmoeglich, MeldetEinmalUndSpeichertDieAenderung)
{
    const Hindernis &hindernis = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = dir.path();
    const QString appPfad = BestimmeAppPfad(ordner);
    // Large files before, small ones after: only the backup exceeds a limit.
    const auto alt = BeispielKatalog(appPfad, QStringLiteral("alt"), 20, 10, 30);
    FakePlattform plattform;
    // The parent writes the large old catalogue first; only then is the obstacle set up.
    ASSERT_TRUE(SaveKassetten(*alt, plattform) && SaveSender(*alt, plattform));
    hindernis.vorher(ordner);

    // The child runs in its own process, so dropping root or lowering the file size limit never
    // touches the test process; its report is what it writes to out.
    const auto bericht = imKind([&](QDataStream &out) {
        // Applied first, so every save and backup below meets the obstacle.
        hindernis.imKind();
        auto katalog = std::make_unique<Katalog>();
        katalog->AppPfad = appPfad;
        FakePlattform kind;
        SicherungsSitzung sitzung;
        bool ok = LoadSender(*katalog, kind) && LoadKassetten(*katalog, kind);
        // The first save keeps one cassette, the second removes it too: two saves whose backups
        // fail, yet exactly one message is expected.
        while (katalog->AnzKassetten > 1)
            katalog->RemoveKassette(katalog->AnzKassetten);
        ok = SaveKassetten(*katalog, kind) && SaveSender(*katalog, kind) && ok;
        katalog->RemoveKassette(1);
        ok = SaveKassetten(*katalog, kind) && ok;
        // Report layout: ok, the message count, then title and text of each; the parent reads in
        // the same order.
        out << ok << qint32(kind.meldungen.size());
        for (const auto &m : kind.meldungen)
            out << m.titel << m.text;
    });
    ASSERT_TRUE(bericht) << "das Kind endete nicht normal";
    QDataStream in(*bericht);
    bool ok = false;
    qint32 anzahl = 0;
    in >> ok >> anzahl;
    // A negative count is taken as zero.
    std::vector<FakePlattform::Meldung> meldungen(size_t(std::max(anzahl, 0)));
    for (auto &m : meldungen)
        in >> m.titel >> m.text;
    // A short or garbled report shows up as a bad stream status.
    ASSERT_EQ(in.status(), QDataStream::Ok);

    EXPECT_TRUE(ok);
    EXPECT_EQ(meldungen,
              (std::vector<FakePlattform::Meldung>{
                  {QStringLiteral("Fehler"), SicherungsFehlerText(hindernis.grund(ordner))}}));
    // An empty Kassetten file shows the last change was saved although its backup failed.
    EXPECT_EQ(Lies(appPfad + KassettenDatei), QByteArray()) << "die Änderung ist gespeichert";
    EXPECT_TRUE(Sicherungen(ordner).isEmpty());
    EXPECT_TRUE(QDir(ordner + QStringLiteral("/Sicherungen"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty())
        << "nichts Halbes bleibt liegen";
}

INSTANTIATE_TEST_SUITE_P(
    Hindernisse, SicherungUnmoeglich,
    testing::Values(
        // Root may write anywhere, so the child gives up root first.
        Hindernis{"Schreibgeschuetzt",
                  [](const QString &ordner) {
                      // Folder and files open to everyone so an unprivileged child can still save,
                      // while Sicherungen, at 0555, takes no new entries.
                      ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("Sicherungen")));
                      chmod(QFile::encodeName(ordner).constData(), 0777);
                      for (const char *datei : {"/Sender.dat", "/Kassetten.dat"})
                          chmod(QFile::encodeName(ordner + QLatin1String(datei)).constData(), 0666);
                      chmod(QFile::encodeName(ordner + QStringLiteral("/Sicherungen")).constData(),
                            0555);
                  },
                  [] {
                      // setgid comes before setuid because after giving up root the group could no
                      // longer be changed; failing to drop exits with 5.
                      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                          _exit(5);
                  },
                  [](const QString &ordner) {
                      return QStringLiteral("In den Ordner „") + ordner
                          + QStringLiteral("/Sicherungen“ kann nicht geschrieben werden. Grund: „")
                          + SystemGrund(EACCES) + QStringLiteral("“.");
                  }},
        Hindernis{"DatentraegerVoll", [](const QString &) {},
                  [] {
                      // 4096 bytes: the old files are larger, the trimmed new ones fit.
                      const rlimit grenze{4096, 4096};
                      setrlimit(RLIMIT_FSIZE, &grenze);
                      // Ignoring SIGXFSZ keeps the child alive so the write fails with EFBIG.
                      signal(SIGXFSZ, SIG_IGN); // write() fails with EFBIG instead
                  },
                  [](const QString &) {
                      return QStringLiteral("Der Datenträger ist voll. Grund: „")
                          + SystemGrund(EFBIG) + QStringLiteral("“.");
                  }}),
    [](const auto &info) { return std::string(info.param.name); });
