#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page of the full catalogue (bench/vollerkatalog.sh: 100 cassettes
of 25 films, 2,500 films) in Chromium headless: its size, the time to load
and render it, the time one keystroke in the search box takes (filter,
count and layout), the time a click on a column's header takes to sort all
films (sort, moving the rows and layout), each measured with
performance.now() in the page, at 1280 px and at a phone's 360 px, and the
page's height at 360 px. Figures, not a test: nothing fails.

    bench/html_seite.py build/tests/html/html_werkzeug [RUNDEN]

Needs chromium, chromium-driver and python3-selenium (Debian).
"""
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

TASTEN = "über dächern film 42"

MESSUNG = """
const feld = document.getElementById('suche');
const zeiten = [];
for (const ende of arguments[0]) {
  for (let i = 1; i <= ende.length; i++) {
    const t0 = performance.now();
    feld.value = ende.slice(0, i);
    feld.dispatchEvent(new Event('input'));
    void document.body.offsetHeight;  // the layout the change needs
    zeiten.push(performance.now() - t0);
  }
  feld.value = '';
  feld.dispatchEvent(new Event('input'));
}
return zeiten;"""

# Each column's header clicked twice (ascending, then descending), each click
# timed through the layout it needs: [[column, ms], ...].
SORTIEREN = """
const zeiten = [];
const knoepfe = document.querySelectorAll('#alleFilme thead button');
for (let mal = 0; mal < 2; mal++) {
  for (let s = 0; s < knoepfe.length; s++) {
    const t0 = performance.now();
    knoepfe[s].click();
    void document.body.offsetHeight;
    zeiten.push([s, performance.now() - t0]);
  }
}
return zeiten;"""

SPALTEN = ["Kassette", "Zeit", "Sender", "Film", "Infos", "Länge"]


def messe(d, seite, runden, breite):
    print("\n%d px breit:" % breite)
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": breite, "height": 900 if breite > 600 else 740, "deviceScaleFactor": 1,
        "mobile": breite < 600})
    laden, malen, tasten, runden_tasten = [], [], [], []
    sortieren = {i: [] for i in range(len(SPALTEN))}
    hoehen = []
    for _ in range(runden):
        d.get("about:blank")
        d.get(seite.as_uri())
        n = d.execute_script(
            "const n = performance.getEntriesByType('navigation')[0];"
            "const p = performance.getEntriesByName('first-contentful-paint')[0];"
            "return [n.loadEventEnd, p ? p.startTime : 0];")
        laden.append(n[0])
        malen.append(n[1])
        runden_tasten.append(d.execute_script(MESSUNG, [TASTEN]))
        tasten += runden_tasten[-1]
        hoehe = d.execute_script("return document.documentElement.scrollHeight")
        d.execute_script("document.getElementById('alle').click()")
        hoehen.append((hoehe, d.execute_script("return document.documentElement.scrollHeight")))
        for spalte, ms in d.execute_script(SORTIEREN):
            sortieren[spalte].append(ms)
    print("Laden bis load-Ende: Median %.0f ms, bestes %.0f ms (%s)" % (
        statistics.median(laden), min(laden), ", ".join("%.0f" % x for x in laden)))
    print("Erstes Bild (first-contentful-paint): Median %.0f ms" % statistics.median(malen))
    # On a shared machine other processes add to any one time: the least of
    # the runs for each keystroke is the page's own cost.
    beste = sorted(min(t) for t in zip(*runden_tasten))
    print("Ein Tastendruck, bester von %d Läufen: Median %.1f ms, höchstens %.1f ms"
          % (runden, statistics.median(beste), beste[-1]))
    tasten.sort()
    print("Ein Tastendruck (%d gemessen): Median %.1f ms, 90 %% %.1f ms, höchstens %.1f ms"
          % (len(tasten), statistics.median(tasten),
             tasten[int(len(tasten) * 0.9)], tasten[-1]))
    mediane = {SPALTEN[i]: statistics.median(z) for i, z in sortieren.items()}
    langsamste = max(mediane, key=mediane.get)
    print("Sortieren aller Filme, Median der langsamsten Spalte (%s): %.1f ms; "
          "bester Klick dort %.1f ms" % (langsamste, mediane[langsamste],
                                          min(sortieren[SPALTEN.index(langsamste)])))
    print("  je Spalte (Median, %d Klicks): %s" % (
        2 * runden, ", ".join("%s %.1f" % (k, v) for k, v in mediane.items())))
    print("Seitenhöhe: Kassetten %d px, alle Filme %d px" % hoehen[-1])


def main():
    werkzeug = sys.argv[1]
    runden = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as ordner:
        seite = pathlib.Path(ordner, "Kalvoren.html")
        katalog = pathlib.Path(ordner, "katalog")
        subprocess.run(["bash", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "vollerkatalog.sh"), str(katalog)], check=True)
        subprocess.run([werkzeug, "ordner", str(katalog), str(seite)], check=True)
        print("Datei: %d Bytes (%.2f MB)" % (seite.stat().st_size, seite.stat().st_size / 1e6))
        o = webdriver.ChromeOptions()
        o.binary_location = "/usr/bin/chromium"
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--window-size=1280,900",
                  "--user-data-dir=" + tempfile.mkdtemp(dir=ordner)):
            o.add_argument(a)
        d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
        try:
            for breite in (1280, 360):
                messe(d, seite, runden, breite)
        finally:
            d.quit()


if __name__ == "__main__":
    main()
