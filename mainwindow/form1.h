// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/befehle.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class Katalog;
class KatalogSperre;
class Plattform;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;
class QTreeWidget;

// The main window: the cassette list on the left, the film table of the
// current cassette on the right, two captions below and the menu bar through
// which every command is reached. It is the only place that sets the current
// cassette and film (AktKassette, AktFilm) of the catalogue.
class Form1 final : public QMainWindow, public Ansicht
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    Form1(Katalog &katalog, Plattform &plattform, QWidget *parent = nullptr);
    ~Form1() override;

    // Start-up: determines the program folder, loads both data files,
    // prepares the table and the list, shows the window at its design size
    // and starts the start-up timer. When a data file is damaged it shows why,
    // ends the program and returns false; the window is then never shown.
    bool Form_Load();

    // Makes the items of "Extras" that no shortcut reaches, each in its
    // place; the menu does so when it first opens. Later calls do nothing.
    void ErgaenzeExtras();

    // Lays the controls out for the current client area.
    void Form_Resize();

    void ShowKassetten() override;
    void AktListView() override;
    void WaehleKassette(int k, int f = 0) override;

    void List1_Click();
    void List1_KeyDown();
    void List1_Scroll();
    void ListView1_ItemClick(int index);
    void StartTimer_Timer();
    void Ende_Click();

    // The catalogue open in the window: "" for the first (see
    // core/kataloge.h). The window holds its lock.
    QString KatalogName() const override { return katalogName; }
    // Before Form_Load: the catalogue to load and its lock, taken by the
    // caller (null where none could be made).
    void SetzeKatalog(const QString &name, std::unique_ptr<KatalogSperre> sperre);
    // Gives up the lock of the open catalogue, right before the program ends.
    void GibSperreFrei();
    // Opens the catalogue name in place of the open one, then makes
    // cassette k and film f current (0: none): takes its lock, reads it (a
    // damaged file as at start, with the offer of its newest backup), saves
    // the open one as at the end and gives up its lock; the history of
    // undoable steps starts anew. False, with the open catalogue left as it
    // was, when it is open in another window, missing or not read.
    bool OeffneKatalog(const QString &name, int k = 0, int f = 0) override;
    // "Kataloge …" and "Kassette in anderen Katalog verschieben …".
    void Kataloge_Click();
    void KassetteVerschieben_Click();
    // Moves cassette k of the open catalogue to the catalogue ziel, both
    // catalogues' files written as one move. Shows why and returns false
    // when it cannot. Records nothing.
    bool VerschiebeKassetteNach(int k, const QString &ziel);
    // Whether another Kalvoren window holds the catalogue name's lock.
    bool AnderswoOffen(const QString &name) const;
    // The key under which the settings remember the catalogue open at the
    // end, for the data folder hauptOrdner.
    static QString ZuletztSchluessel(const QString &hauptOrdner);

    // The client area below the menu bar, in pixels.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // The smallest window, without frame, that shows its content whole: every
    // menu title in the menu bar, the captions with "keine Kassette
    // ausgewählt" and a length, every column header and the times in the
    // table, with room for the header and a few rows.
    QSize Mindestgroesse() const;

    // Design client area (9915 x 4365 twips).
    static constexpr int DesignBreite = 661;
    static constexpr int DesignHoehe = 291;

    QListWidget *List1 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTimer *StartTimer = nullptr;

    QMenu *S1 = nullptr;
    QMenu *S2 = nullptr;
    QMenu *S3 = nullptr;
    QMenu *S4 = nullptr;
    QAction *NeuKassette = nullptr;
    QAction *NeuFilm = nullptr;
    QAction *NeuSender = nullptr;
    QAction *LoeschenSender = nullptr;
    QAction *LoeschenKassette = nullptr;
    QAction *LoeschenFilm = nullptr;
    QAction *SetKassettenEigenschaften = nullptr;
    QAction *SetFilmEigenschaften = nullptr;
    QAction *Ende = nullptr;

    // The "Extras" menu.
    QMenu *S5 = nullptr;
    QAction *Kataloge = nullptr;
    QAction *KassetteVerschieben = nullptr;
    QAction *FilmSuchen = nullptr;
    QAction *PlatzSuchen = nullptr;
    QAction *Uebersicht = nullptr;
    QAction *Rueckgaengig = nullptr;
    QAction *Wiederherstellen = nullptr;
    QAction *SicherungWiederherstellen = nullptr;
    QAction *CsvExport = nullptr;
    QAction *CsvImport = nullptr;
    QAction *KassetteAlsPdf = nullptr;
    QAction *KatalogAlsPdf = nullptr;
    QAction *EtikettenAlsPdf = nullptr;
    QAction *Kapitelmarken = nullptr;
    QAction *AufnahmeZerlegen = nullptr;

protected:
    // Form_Unload: closing the window in any way saves both files and ends
    // the program; nothing asks and nothing cancels.
    void closeEvent(QCloseEvent *event) override;
    // Restoring a minimized window lays it out again, even when its size
    // did not change meanwhile.
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Unload();
    void BaueMenue();
    // The groups of the "Extras" menu, in menu order.
    void BaueSuche();
    void BaueVerlauf();
    void BaueCsv();
    void BaueAusgabe();
    void BaueVideo();
    // An item of "Extras" that runs befehl, put before vor (nullptr: last).
    QAction *ExtrasEintrag(const char *name, const QString &titel, void (*befehl)(Umgebung &),
                           QAction *vor = nullptr);
    void Befehl(void (*befehl)(Umgebung &));
    void LeereAuswahlMarke(QWidget *liste);
    void SetzeBeschriftungshoehe();

    Katalog &katalog;
    Plattform &plattform;
    QWidget *zentrum = nullptr;

    // The open catalogue and its lock; the data folder of the first.
    QString HauptOrdner() const;
    void SetzeTitel();
    // Completes a move that was cut off where the catalogues it wrote can
    // be locked now (the open one is this window's, and so is
    // auchGehalten, which is being opened).
    void VollendeVerschiebungFallsMoeglich(const QString &auchGehalten = QString());
    QString katalogName;
    std::unique_ptr<KatalogSperre> sperre;
    QStringList letzteNeueSender; // the stations the last move added to its target

    // The history of undoable steps, a child of the window made by the first
    // command (nothing of it is needed before).
    QUndoStack *Verlauf();
    QUndoStack *verlauf = nullptr;
};
