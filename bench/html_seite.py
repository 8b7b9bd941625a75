#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page of the full catalogue (100 cassettes, 2,475 films) in
Chromium headless: its size, the time to load and render it, and the time
one keystroke in the search box takes (filter, count and layout, measured
with performance.now() in the page). Figures, not a test: nothing fails.

    bench/html_seite.py build/tests/html/html_werkzeug [RUNDEN]

Needs chromium, chromium-driver and python3-selenium (Debian).
"""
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


def main():
    werkzeug = sys.argv[1]
    runden = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as ordner:
        seite = pathlib.Path(ordner, "Kalvoren.html")
        subprocess.run([werkzeug, "beispiel", str(seite)], check=True)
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
            laden, malen, tasten, runden_tasten = [], [], [], []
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
            print("Laden bis load-Ende: Median %.0f ms, bestes %.0f ms (%s)" % (
                statistics.median(laden), min(laden), ", ".join("%.0f" % x for x in laden)))
            print("Erstes Bild (first-contentful-paint): Median %.0f ms" % statistics.median(malen))
            # On a shared machine other processes add to any one time: the
            # least of the runs for each keystroke is the page's own cost.
            beste = sorted(min(t) for t in zip(*runden_tasten))
            print("Ein Tastendruck, bester von %d Läufen: Median %.1f ms, höchstens %.1f ms"
                  % (runden, statistics.median(beste), beste[-1]))
            tasten.sort()
            print("Ein Tastendruck (%d gemessen): Median %.1f ms, 90 %% %.1f ms, höchstens %.1f ms"
                  % (len(tasten), statistics.median(tasten),
                     tasten[int(len(tasten) * 0.9)], tasten[-1]))
        finally:
            d.quit()


if __name__ == "__main__":
    main()
