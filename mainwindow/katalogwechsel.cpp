// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's catalogues: which one is open, opening another, and
// moving a cassette from the open one to another.
#include "mainwindow/form1.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "core/schreibfehler.h"
#include "core/sicherung.h"
#include "dialogs/katalogdialoge.h"
#include "mainwindow/katalogsperre.h"
#include "mainwindow/startmeldung.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Writes the files of both catalogues of a move, the receiving one first,
// as one move (see SchreibeVerschiebung); the first change of each makes
// its backup first, as any save does. False, with the message shown, when
// a file could not be written; nichtsGeaendert is then true where the
// journal could not be written and no file was changed.
bool SchreibeBeide(const QString &haupt, const QString &nehmerName, const Katalog &nehmer,
                   const QString &geberName, const Katalog &geber, Plattform &plattform,
                   bool &nichtsGeaendert)
{
    const QList<JournalDatei> dateien = VerschiebungsDateien(nehmerName, nehmer, geberName, geber);
    if (SicherungsSitzung *sitzung = SicherungsSitzung::aktuelle()) {
        for (const auto &[pfad, bytes] : dateien)
            sitzung->vorDemSpeichern(haupt + u'/' + pfad, bytes, plattform);
    }
    int fehlernummer = 0;
    const QString fehler = SchreibeVerschiebung(haupt, dateien, &fehlernummer);
    nichtsGeaendert = fehler == haupt + u'/' + VerschiebenJournal;
    if (fehler.isEmpty())
        return true;
    plattform.fehler(
        SchreibFehlerText(fehler, fehlernummer != 0 ? SystemGrund(fehlernummer) : QString()));
    return false;
}

bool GleicheKassette(const KatalogStand::KassettenStand &a, const Katalog &k, int i)
{
    const Kassette &b = k.Kassetten[i];
    if (a.kassette.Name != b.Name || a.kassette.Startzeit != b.Startzeit
        || a.kassette.Laenge != b.Laenge || a.filme.size() != b.AnzahlFilme)
        return false;
    for (int f = 1; f <= b.AnzahlFilme; ++f) {
        const Film &x = a.filme[f - 1];
        const Film &y = k.Filme[i][f];
        if (x.Name != y.Name || x.Sender != y.Sender || x.Laenge != y.Laenge || x.Infos != y.Infos)
            return false;
    }
    return true;
}

// The move of a cassette to another catalogue as one step of the history.
// Its undo takes the cassette back out of the other catalogue (with the
// stations the move added there, where no film uses them) and puts it in
// its place again; its redo moves it again.
class Verschiebung final : public QUndoCommand
{
public:
    Verschiebung(Form1 &fenster, Katalog &katalog, Plattform &plattform, KatalogStand vorher,
                 int k, QString ziel, const QString &text)
        : QUndoCommand(text),
          fenster(fenster),
          katalog(katalog),
          plattform(plattform),
          vorher(std::move(vorher)),
          k(k),
          ziel(std::move(ziel))
    {}

    void undo() override
    {
        if (!ZurueckHolen())
            Verwerfen();
    }

    void redo() override
    {
        if (gemacht) {
            gemacht = false;
            return;
        }
        if (!fenster.VerschiebeKassetteNach(k, ziel))
            Verwerfen();
    }

private:
    bool ZurueckHolen()
    {
        const QString haupt = QDir::cleanPath(plattform.katalogOrdner());
        const QString ordner = KatalogPfad(haupt, ziel);
        KatalogSperre zielSperre(ordner);
        if (zielSperre.sperre() == KatalogSperre::Ergebnis::SchonOffen) {
            plattform.fehler(AnderswoOffenText(ziel));
            return false;
        }
        auto z = std::make_unique<Katalog>();
        if (const QString datei = LiesKatalog(ordner, *z); !datei.isEmpty()) {
            plattform.fehler(LeseFehlerText(z->AppPfad + datei));
            return false;
        }
        const KatalogStand::KassettenStand &kassette = vorher.kassetten[k - 1];
        int i = z->AnzKassetten;
        while (i >= 1 && !GleicheKassette(kassette, *z, i))
            --i;
        if (i < 1) {
            plattform.fehler(QStringLiteral("Die Kassette ") + u'„' + kassette.kassette.Name
                             + QStringLiteral("“ ist nicht mehr im Katalog ") + u'„'
                             + KatalogAnzeige(ziel) + QStringLiteral("“."));
            return false;
        }
        z->RemoveKassette(i);
        // The stations the move brought along go again where no film uses
        // them; the target's own stay.
        for (const Film &film : kassette.filme) {
            int s = 1;
            while (s <= z->AnzSender && z->SenderListe[s] != film.Sender)
                ++s;
            if (s > z->AnzSender || !hinzugefuegt.contains(film.Sender))
                continue;
            bool benutzt = false;
            for (int a = 1; a <= z->AnzKassetten && !benutzt; ++a)
                for (int f = 1; f <= z->Kassetten[a].AnzahlFilme && !benutzt; ++f)
                    benutzt = z->Filme[a][f].Sender == film.Sender;
            if (!benutzt)
                z->RemoveSender(s);
        }
        const KatalogStand nachher = StandVon(katalog);
        SetzeStand(katalog, vorher);
        bool nichts = false;
        if (!SchreibeBeide(haupt, fenster.KatalogName(), katalog, ziel, *z, plattform, nichts)
            && nichts) {
            SetzeStand(katalog, nachher);
            return false;
        }
        fenster.ShowKassetten();
        fenster.WaehleKassette(k);
        return true;
    }

    // A step that could not be undone or redone leaves the history at odds
    // with the catalogues: the history is cleared once the stack is done.
    void Verwerfen()
    {
        QPointer<QUndoStack> stapel = fenster.findChild<QUndoStack *>();
        QTimer::singleShot(0, &fenster, [stapel] {
            if (stapel)
                stapel->clear();
        });
    }

public:
    QStringList hinzugefuegt; // the stations the move added to the target

private:
    Form1 &fenster;
    Katalog &katalog;
    Plattform &plattform;
    const KatalogStand vorher;
    const int k;
    const QString ziel;
    bool gemacht = true;
};

} // namespace

QString Form1::HauptOrdner() const { return QDir::cleanPath(plattform.katalogOrdner()); }

QString Form1::ZuletztSchluessel(const QString &hauptOrdner)
{
    // One entry per data folder: a copy in a folder of its own and an
    // installed one keep their catalogues apart.
    return QStringLiteral("Kataloge/Zuletzt-")
        + QString::fromLatin1(
               QCryptographicHash::hash(QDir::cleanPath(hauptOrdner).toUtf8(),
                                        QCryptographicHash::Sha1)
                   .toHex());
}

void Form1::SetzeKatalog(const QString &name, std::unique_ptr<KatalogSperre> neu)
{
    katalogName = name;
    sperre = std::move(neu);
    if (sperre)
        connect(sperre.get(), &KatalogSperre::zeigen, this,
                [this](const Startkennung &k) { BringeNachVorn(*this, k); });
}

void Form1::GibSperreFrei()
{
    if (sperre)
        sperre->gibFrei();
}

void Form1::SetzeTitel()
{
    setWindowTitle(katalogName.isEmpty() ? QStringLiteral("Kalvoren")
                                         : QStringLiteral("Kalvoren – ") + katalogName);
}

bool Form1::AnderswoOffen(const QString &name) const
{
    if (name == katalogName)
        return false;
    KatalogSperre probe(KatalogPfad(HauptOrdner(), name));
    return probe.sperre() == KatalogSperre::Ergebnis::SchonOffen;
}

void Form1::VollendeVerschiebungFallsMoeglich(const QString &auchGehalten)
{
    const QString haupt = HauptOrdner();
    const QStringList beteiligt = JournalKataloge(haupt);
    if (beteiligt.isEmpty())
        return;
    // The catalogues the move wrote are held while it is completed; one
    // that another window holds was opened there after the move was cut
    // off, which cannot be: that window completed it when it opened it.
    std::vector<std::unique_ptr<KatalogSperre>> sperren;
    for (const QString &name : beteiligt) {
        if ((name == katalogName && sperre) || name == auchGehalten)
            continue;
        auto s = std::make_unique<KatalogSperre>(KatalogPfad(haupt, name));
        if (s->sperre() == KatalogSperre::Ergebnis::SchonOffen)
            return;
        sperren.push_back(std::move(s));
    }
    VollendeVerschiebung(haupt);
}

bool Form1::OeffneKatalog(const QString &name, int k, int f)
{
    if (name == katalogName) {
        WaehleKassette(k, f);
        return true;
    }
    const QString haupt = HauptOrdner();
    if (!KatalogDa(haupt, name)) {
        plattform.fehler(QStringLiteral("Der Katalog ") + u'„' + name
                         + QStringLiteral("“ wurde nicht gefunden."));
        return false;
    }
    const QString ordner = KatalogPfad(haupt, name);
    auto neueSperre = std::make_unique<KatalogSperre>(ordner);
    const KatalogSperre::Ergebnis ergebnis = neueSperre->sperre();
    switch (ergebnis) {
    case KatalogSperre::Ergebnis::SchonOffen:
        plattform.fehler(AnderswoOffenText(name));
        return false;
    case KatalogSperre::Ergebnis::Gesperrt:
        RaeumeSpeicherResteAuf(ordner);
        break;
    case KatalogSperre::Ergebnis::OhneSperre:
        break;
    }
    VollendeVerschiebungFallsMoeglich(ergebnis == KatalogSperre::Ergebnis::Gesperrt ? name
                                                                                  : QString());

    auto neu = std::make_unique<Katalog>();
    neu->AppPfad = BestimmeAppPfad(ordner);
    const auto lade = [&neu, this] {
        SetzeStand(*neu, {});
        if (!LoadSender(*neu, plattform))
            return SenderDatei;
        if (!LoadKassetten(*neu, plattform))
            return KassettenDatei;
        return QString();
    };
    if (const QString datei = lade(); !datei.isEmpty()) {
        plattform.fehler(LeseFehlerText(neu->AppPfad + datei));
        if (!BieteSicherungAn(ordner, datei, plattform))
            return false;
        if (const QString wieder = lade(); !wieder.isEmpty()) {
            plattform.fehler(LeseFehlerText(neu->AppPfad + wieder));
            return false;
        }
    }

    // As at the end: both files of the open catalogue, then its lock.
    SaveKassetten(katalog, plattform);
    SaveSender(katalog, plattform);
    sperre.reset();
    SetzeKatalog(name, std::move(neueSperre));
    SetzeStand(katalog, StandVon(*neu));
    katalog.AppPfad = neu->AppPfad;
    if (verlauf)
        verlauf->clear();
    SetzeTitel();
    ShowKassetten();
    WaehleKassette(k, f);
    return true;
}

void Form1::Kataloge_Click()
{
    QString gewaehlt;
    {
        KatalogeForm dialog(HauptOrdner(), katalogName, plattform,
                            [this](const QString &n) { return AnderswoOffen(n); }, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        gewaehlt = dialog.Gewaehlt();
    }
    OeffneKatalog(gewaehlt);
}

void Form1::KassetteVerschieben_Click()
{
    const int k = katalog.AktKassette;
    if (k == 0) {
        plattform.fehler(QStringLiteral("Sie müssen eine Kassette auswählen."));
        return;
    }
    if (katalog.Kassetten[k].ReadOnly) {
        plattform.fehler(SchreibschutzText);
        return;
    }
    QString ziel;
    {
        KatalogWahlForm dialog(HauptOrdner(), katalogName, katalog.Kassetten[k].Name, this);
        if (!dialog.HatZiele()) {
            plattform.fehler(QStringLiteral("Es gibt keinen anderen Katalog. Unter „Kataloge …“ "
                                            "lässt sich einer anlegen."));
            return;
        }
        if (dialog.exec() != QDialog::Accepted)
            return;
        ziel = dialog.Gewaehlt();
    }
    KatalogStand vorher = StandVon(katalog);
    const QString name = katalog.Kassetten[k].Name;
    if (!VerschiebeKassetteNach(k, ziel))
        return;
    QUndoStack *stapel = Verlauf();
    auto *schritt = new Verschiebung(*this, katalog, plattform, std::move(vorher), k, ziel,
                                     QStringLiteral("Kassette ") + Zitiert(name)
                                         + QStringLiteral(" in ") + Zitiert(KatalogAnzeige(ziel))
                                         + QStringLiteral(" verschieben"));
    schritt->hinzugefuegt = letzteNeueSender;
    stapel->push(schritt);
}

bool Form1::VerschiebeKassetteNach(int k, const QString &ziel)
{
    const QString haupt = HauptOrdner();
    const QString ordner = KatalogPfad(haupt, ziel);
    if (ziel == katalogName || !KatalogDa(haupt, ziel)) {
        plattform.fehler(QStringLiteral("Der Katalog ") + u'„' + KatalogAnzeige(ziel)
                         + QStringLiteral("“ wurde nicht gefunden."));
        return false;
    }
    // The target is held for the move, so that no window opens it halfway.
    KatalogSperre zielSperre(ordner);
    if (zielSperre.sperre() == KatalogSperre::Ergebnis::SchonOffen) {
        plattform.fehler(AnderswoOffenText(ziel));
        return false;
    }
    auto z = std::make_unique<Katalog>();
    if (const QString datei = LiesKatalog(ordner, *z); !datei.isEmpty()) {
        plattform.fehler(LeseFehlerText(z->AppPfad + datei));
        return false;
    }
    if (const QString fehler = VerschiebenFehler(katalog, k, *z); !fehler.isEmpty()) {
        plattform.fehler(fehler);
        return false;
    }
    const KatalogStand vorher = StandVon(katalog);
    letzteNeueSender = VerschiebeKassette(katalog, k, *z);
    bool nichts = false;
    if (!SchreibeBeide(haupt, ziel, *z, katalogName, katalog, plattform, nichts) && nichts) {
        SetzeStand(katalog, vorher);
        return false;
    }
    ShowKassetten();
    WaehleKassette(0);
    return true;
}
