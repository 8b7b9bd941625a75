// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/uebersicht.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QStyledItemDelegate>

#include <vector>

class Katalog;
class QCheckBox;
class QLabel;
class QListView;
class QPainter;
class QPushButton;

// One row per cassette, in catalogue order or by free time. Its text (the
// display and the accessible text) is the row as a screen reader hears it;
// the bar is painted by BandMaler from Zeile().
class KassettenBaender final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KassettenBaender)

public:
    // What one row shows.
    struct Zeile
    {
        int kassette = 0; // its 1-based slot
        QString name;
        QString text;                // as read aloud
        QString frei;                // "frei 00:50"
        int laenge = 0;              // minutes
        std::vector<int> minuten;             // per film
        std::vector<SenderAussehen> aussehen; // per film, its station's look
        // per film: "20:15 Tatort (ARD), 01:35" and, on a second line, its
        // station's look in words ("ARD: orange").
        QStringList tipps;
    };

    KassettenBaender(const Katalog &katalog, const Uebersicht &uebersicht,
                     QObject *parent = nullptr);

    void SetzeReihenfolge(bool nachFreiemPlatz);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const Zeile &ZeileBei(int zeile) const { return zeilen[reihenfolge[size_t(zeile)]]; }
    // The row of cassette slot k (-1: none).
    int ZeileVon(int k) const;
    int Laengste() const { return laengste; }

private:
    const Uebersicht &uebersicht;
    std::vector<Zeile> zeilen;       // in catalogue order
    std::vector<size_t> reihenfolge; // row -> index into zeilen
    int laengste = 0;
};

// Paints a cassette's row: its name, its tape bar and its free time; shows a
// film's tooltip where the mouse rests on its part and reports a click on it.
class BandMaler final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BandMaler)

public:
    BandMaler(const KassettenBaender &modell, QObject *parent);

    // The columns for the name (the longest name's width) and the free
    // time, the space around them and the gap between two films, in pixels;
    // set from the view's font before the view is shown.
    void SetzeMasse(int name, int frei, int rand, int luecke);

    // The name column of a row: the longest name, but no more than half
    // the row; a longer name is cut with "…" (and read whole).
    int NameBreite(const QRect &zeile) const;

    // Where row index's bar and the part of film f lie in the view's
    // viewport (an empty rectangle for a film without a pixel).
    QRect BandRechteck(const QRect &zeile) const;
    QRect FilmRechteck(const QRect &zeile, const QModelIndex &index, int f) const;
    // The film under point p of the row (0: none).
    int FilmBei(const QRect &zeile, const QModelIndex &index, QPoint p) const;
    // The tooltip at point p of the row: a film, the free rest or the name.
    QString TippBei(const QRect &zeile, const QModelIndex &index, QPoint p) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    // A click on film f of row zeile.
    void FilmGeklickt(int zeile, int f);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    BandGeometrie Geometrie(const QRect &zeile, const QModelIndex &index) const;

    const KassettenBaender &modell;
    int spalteName = 0; // the longest name
    int spalteFrei = 0;
    int rand = 0;   // between the columns and at the row's ends
    int luecke = 1; // between two films
    int band = 0;   // the narrowest bar area

    friend class UebersichtForm;
};

// Paints a station's look into rechteck: its colour and, over it, its
// pattern in black or white, drawn to the scale of a line of text of
// zeilenHoehe pixels.
void MaleAussehen(QPainter &painter, const QRect &rechteck, const SenderAussehen &aussehen,
                  int zeilenHoehe);

// The stations, most recorded time first; each row a swatch of the
// station's colour (the legend of the tape bars), its name, a bar of its
// time and the figure.
class SenderBalken final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SenderBalken)

public:
    SenderBalken(const Uebersicht &uebersicht, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const SenderZeit &ZeitBei(int zeile) const { return uebersicht.sender[size_t(zeile)]; }
    qint64 Meiste() const { return uebersicht.sender.empty() ? 0 : uebersicht.sender[0].minuten; }

private:
    const Uebersicht &uebersicht;
};

class SenderMaler final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SenderMaler)

public:
    SenderMaler(const SenderBalken &modell, QObject *parent);
    void SetzeMasse(int name, int zahl, int rand);

    // Where row zeile's swatch lies.
    QRect MusterRechteck(const QRect &zeile, const QFontMetrics &fm) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const SenderBalken &modell;
    int spalteName = 0; // the longest name; at most half the row
    int spalteZahl = 0;
    int rand = 0;
    int band = 0; // the narrowest bar area

    friend class UebersichtForm;
};

// "Übersicht": the totals, a tape bar per cassette and the time per station.
// A click on a film's part, Enter, "Anzeigen" or a double-click on a row
// choose; the cassette (and the film) chosen is then made current by the
// command.
class UebersichtForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UebersichtForm)

public:
    // aktKassette: the main window's current cassette, selected at first.
    UebersichtForm(const Katalog &katalog, int aktKassette, QWidget *parent = nullptr);

    // What was chosen: (cassette, film); film 0 when a whole row was.
    int GewaehlteKassette() const { return gewaehltK; }
    int GewaehlterFilm() const { return gewaehltF; }

    KassettenBaender &Baender() { return *baender; }
    BandMaler &Maler() { return *maler; }
    SenderMaler &LegendenMaler() { return *senderMaler; }

    // Keeps the window's size for the next time.
    void done(int ergebnis) override;

private:
    void Waehle(int zeile, int film);
    void Sortiere();

    Uebersicht uebersicht;
    KassettenBaender *baender;
    BandMaler *maler;
    SenderBalken *senderBalken;
    SenderMaler *senderMaler;
    QLabel *LabelSumme;
    QListView *ListeKassetten;
    QCheckBox *CheckSortierung;
    QLabel *LabelSender;
    QListView *ListeSender;
    QPushButton *Command1;
    QPushButton *Command2;
    int gewaehltK = 0;
    int gewaehltF = 0;
};
