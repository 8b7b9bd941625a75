#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""The catalogue's web page in Debian's Chromium, headless, through
chromedriver: the shared search cases typed into the search box, the count,
the "#suche=" address, the table of all films and its sorting, a phone's
width, hostile names, no request beyond the file, the page without scripts,
the print style, and axe-core's accessibility rules.

    browser_pruefung.py HTML_WERKZEUG SUCHFAELLE.json
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HIER = pathlib.Path(__file__).resolve().parent
AXE = HIER / "axe" / "node_modules" / "axe-core" / "axe.min.js"

fehler = []
LANG = "Donaudampfschifffahrtsgesellschaftskapitän Müller"  # a word of 42 letters


def pruefe(bedingung, text):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text)


def browser(ordner, skripte=True):
    o = webdriver.ChromeOptions()
    o.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
              "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync",
              "--disable-dev-shm-usage", "--window-size=1280,900",
              "--user-data-dir=" + tempfile.mkdtemp(dir=ordner)):
        o.add_argument(a)
    if not skripte:
        o.add_experimental_option(
            "prefs", {"profile.managed_default_content_settings.javascript": 2})
    o.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
    d.set_script_timeout(120)
    return d


def sichtbare_filme(d):
    return d.execute_script("""
        return Array.from(document.querySelectorAll('#kassetten tbody tr'))
          .filter(z => z.getClientRects().length > 0)
          .map(z => z.id.slice(1).replace('-', '/'));""")


def anfragen(d):
    """Every URL the page asked for since the log was last read."""
    urls = []
    for eintrag in d.get_log("performance"):
        nachricht = json.loads(eintrag["message"])["message"]
        if nachricht["method"] == "Network.requestWillBeSent":
            urls.append(nachricht["params"]["request"]["url"])
    return urls


def konsolenfehler(d):
    return [e for e in d.get_log("browser") if e["level"] == "SEVERE"]


def kein_dialog(d):
    try:
        text = d.switch_to.alert.text
        d.switch_to.alert.dismiss()
        return "Dialog: " + text
    except NoAlertPresentException:
        return None


def warte(d, ausdruck, soll, sekunden=5):
    """The value of a script expression once it is soll, or at the end."""
    ende = time.monotonic() + sekunden
    while True:
        wert = d.execute_script("return " + ausdruck)
        if wert == soll or time.monotonic() > ende:
            return wert
        time.sleep(0.05)


def tippe(d, text):
    """Empties the search box and types text into it key by key; a tab is
    set as the box's value, since typed it would move the focus."""
    feld = d.find_element(By.ID, "suche")
    d.execute_script("arguments[0].value=''; arguments[0].dispatchEvent(new Event('input'));",
                     feld)
    if "\t" in text:
        d.execute_script("arguments[0].value=arguments[1];"
                         "arguments[0].dispatchEvent(new Event('input'));", feld, text)
    elif text:
        feld.send_keys(text)


def axe(d, wo):
    if not AXE.exists():
        pruefe(False, "axe-core fehlt: npm ci in " + str(AXE.parents[2]))
        return
    d.execute_script(AXE.read_text(encoding="utf-8"))
    verstoesse = d.execute_async_script(
        "const fertig = arguments[arguments.length - 1];"
        "axe.run(document).then(r => fertig(r.violations.map("
        "  v => v.id + ': ' + v.help + ' ' + v.nodes.map(n => n.target.join(' ')).join(', '))));")
    pruefe(verstoesse == [], "axe (%s): %s" % (wo, verstoesse))


def suchfaelle(d, faelle, url):
    d.get(url)
    alle = len(sichtbare_filme(d))
    for fall in faelle["faelle"]:
        tippe(d, fall["suche"])
        gefunden = sichtbare_filme(d)
        pruefe(gefunden == fall["filme"],
               "Suche %r fand %s statt %s" % (fall["suche"], gefunden, fall["filme"]))
        anzahl = d.find_element(By.ID, "anzahl").text
        pruefe(anzahl == "%d von %d Filmen" % (len(fall["filme"]), alle),
               "Suche %r: Anzahl %r" % (fall["suche"], anzahl))
        soll = "#suche=" + urllib.parse.quote(fall["suche"], safe="-_.!~*'()") \
            if fall["suche"] else ""
        hash_ = warte(d, "location.hash", soll)
        pruefe(hash_ == soll, "Suche %r: Adresse %r statt %r" % (fall["suche"], hash_, soll))
        # The empty cassette is shown only while nothing is searched.
        leer = d.find_element(By.ID, "k4").is_displayed()
        pruefe(leer == (fall["suche"].strip(" ") == ""),
               "Suche %r: leere Kassette sichtbar=%s" % (fall["suche"], leer))
    print("Suchfälle:", len(faelle["faelle"]))


def adresse(d, url):
    # A saved link opens the page filtered, and a changed address filters anew.
    d.get(url + "#suche=" + urllib.parse.quote("MÜLLER tatort"))
    pruefe(d.find_element(By.ID, "suche").get_attribute("value") == "MÜLLER tatort",
           "#suche= füllt das Suchfeld nicht")
    pruefe(sichtbare_filme(d) == ["1/1"], "#suche= filtert nicht: %s" % sichtbare_filme(d))
    pruefe(d.find_element(By.ID, "anzahl").text == "1 von 7 Filmen", "#suche=: Anzahl")
    d.execute_script("location.hash = '#suche=queen'")
    warte(d, "document.getElementById('suche').value", "queen")
    pruefe(sichtbare_filme(d) == ["3/1"], "hashchange filtert nicht: %s" % sichtbare_filme(d))
    d.get(url + "#suche=%E0%A4%A")  # not a valid escape: taken as typed
    pruefe(d.find_element(By.ID, "suche").get_attribute("value") == "%E0%A4%A",
           "falsche Kodierung in #suche=")


def tabelle_aller_filme(d, url):
    d.get(url)
    schalter = d.find_element(By.ID, "alle")
    # By keyboard: Tab from the search box to the switch, Space to turn it on.
    d.find_element(By.ID, "suche").click()
    d.switch_to.active_element.send_keys(Keys.TAB)
    pruefe(d.switch_to.active_element == schalter, "Tab erreicht den Schalter nicht")
    d.switch_to.active_element.send_keys(Keys.SPACE)
    pruefe(schalter.is_selected(), "Leertaste schaltet nicht")
    pruefe(not d.find_element(By.ID, "kassetten").is_displayed(), "Kassetten noch sichtbar")
    tabelle = d.find_element(By.CSS_SELECTOR, "#alleFilme table")
    pruefe(tabelle.is_displayed(), "Tabelle aller Filme unsichtbar")
    koepfe = [th.text for th in tabelle.find_elements(By.CSS_SELECTOR, "thead th")]
    pruefe(koepfe == ["Kassette", "Zeit", "Sender", "Film", "Infos", "Länge"],
           "Spalten %s" % koepfe)

    def spalte(i):
        return d.execute_script(
            "return Array.from(document.querySelectorAll('#alleFilme tbody tr'))"
            ".filter(z => z.getClientRects().length > 0).map(z => z.cells[%d].textContent)" % i)

    def sortierung():
        return [th.get_attribute("aria-sort") for th in
                tabelle.find_elements(By.CSS_SELECTOR, "thead th")]

    pruefe(spalte(3) == ["Tatort: Müller", "Die neuen Abenteuer", "Mueller ermittelt",
                         "Muller und Söhne", "Queen live", "Strabe", LANG],
           "Katalogreihenfolge %s" % spalte(3))
    knopf = tabelle.find_elements(By.CSS_SELECTOR, "thead th button")
    knopf[3].click()  # Film, by mouse
    pruefe(spalte(3) == ["Die neuen Abenteuer", LANG, "Mueller ermittelt",
                         "Muller und Söhne", "Queen live", "Strabe", "Tatort: Müller"],
           "Film auf %s" % spalte(3))
    pruefe(sortierung() == [None, None, None, "ascending", None, None],
           "aria-sort %s" % sortierung())
    knopf[3].send_keys(Keys.ENTER)  # again, by keyboard: descending
    pruefe(spalte(3)[0] == "Tatort: Müller" and spalte(3)[-1] == "Die neuen Abenteuer",
           "Film ab %s" % spalte(3))
    pruefe(sortierung()[3] == "descending", "aria-sort ab %s" % sortierung())
    knopf[5].send_keys(Keys.ENTER)  # Länge by minutes; equal ones in catalogue order
    pruefe(spalte(5) == ["00:20", "00:30", "00:45", "00:50", "01:00", "01:30", "01:30"],
           "Länge auf %s" % spalte(5))
    pruefe(spalte(3)[-2:] == ["Tatort: Müller", "Muller und Söhne"], "stabil %s" % spalte(3))
    knopf[1].click()  # Zeit
    pruefe(spalte(1) == ["00:00", "00:50", "08:00", "09:30", "10:00", "20:15", "21:15"],
           "Zeit auf %s" % spalte(1))
    # The search filters this table too.
    tippe(d, "muller")
    pruefe(spalte(3) == ["Tatort: Müller", LANG, "Muller und Söhne"], "gefiltert %s" % spalte(3))
    pruefe(d.find_element(By.ID, "anzahl").text == "3 von 7 Filmen", "Anzahl in der Tabelle")
    # Keyboard focus is visible.
    knopf[0].send_keys("")
    d.execute_script("arguments[0].focus()", knopf[0])
    d.switch_to.active_element.send_keys(Keys.SHIFT + Keys.TAB)
    d.switch_to.active_element.send_keys(Keys.TAB)
    umriss = d.execute_script(
        "const s = getComputedStyle(document.activeElement);"
        "return [s.outlineStyle, parseFloat(s.outlineWidth)];")
    pruefe(umriss[0] != "none" and umriss[1] >= 2, "Fokus unsichtbar: %s" % umriss)
    axe(d, "Tabelle aller Filme")


def telefon(d, url):
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    pruefe_breite = """
        const w = document.documentElement.clientWidth;
        const zu_breit = [];
        for (const e of document.querySelectorAll('body *')) {
          if (e.getClientRects().length === 0) continue;
          const r = e.getBoundingClientRect();
          if (r.left < -0.5 || r.right > w + 0.5)
            zu_breit.push(e.tagName + '#' + e.id + '.' + e.className + ' ' + r.left + '..' + r.right);
          if (e.clientWidth && e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible')
            zu_breit.push('scrollt: ' + e.tagName + '.' + e.className);
        }
        const klein = [];
        const gehe = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        while (gehe.nextNode()) {
          const t = gehe.currentNode;
          if (!t.textContent.trim() || t.parentElement.getClientRects().length === 0) continue;
          const g = parseFloat(getComputedStyle(t.parentElement).fontSize);
          if (g < 16) klein.push(t.parentElement.tagName + ' ' + g);
        }
        return {w: w, innen: window.innerWidth,
                seite: document.documentElement.scrollWidth,
                zu_breit: zu_breit.slice(0, 5), klein: klein.slice(0, 5)};"""
    for schalter in (False, True):
        d.get(url)
        if schalter:
            d.find_element(By.ID, "alle").click()
        m = d.execute_script(pruefe_breite)
        wo = "360 px" + (", alle Filme" if schalter else "")
        pruefe(m["w"] == 360 and m["innen"] == 360, "%s: Breite %s" % (wo, m))
        pruefe(m["seite"] <= 360, "%s: Seite scrollt seitwärts, %s px" % (wo, m["seite"]))
        pruefe(m["zu_breit"] == [], "%s: zu breit %s" % (wo, m["zu_breit"]))
        pruefe(m["klein"] == [], "%s: Schrift unter 16 px %s" % (wo, m["klein"]))
    d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def druck(d, url):
    d.get(url)
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    pruefe(not d.find_element(By.ID, "suchleiste").is_displayed(), "Suchfeld im Druck")
    pruefe(d.find_element(By.ID, "f1-1").is_displayed(), "Filme fehlen im Druck")
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


def voller_katalog(d, url):
    # The browser's own first tab makes requests of its own: start from an
    # empty page and forget them.
    d.get("about:blank")
    anfragen(d)
    konsolenfehler(d)
    d.get(url)
    pruefe(kein_dialog(d) is None, "feindlicher Name öffnet einen Dialog")
    pruefe(d.title == "Kalvoren – Katalog", "Titel %r" % d.title)
    pruefe(d.find_element(By.TAG_NAME, "h1").text == "Kalvoren – Katalog", "Überschrift")
    pruefe(d.find_element(By.ID, "anzahl").text == "2.475 von 2.475 Filmen",
           "Anzahl %r" % d.find_element(By.ID, "anzahl").text)
    pruefe(len(d.find_elements(By.CSS_SELECTOR, "section.kassette")) == 100, "100 Kassetten")
    # Hostile names are shown as typed and run nothing.
    namen = d.execute_script("""return [document.querySelector('#k2 h2').textContent,
        document.querySelector('#f2-1').cells[2].textContent,
        document.querySelector('#f2-2').cells[2].textContent,
        document.querySelector('#f2-3').cells[3].textContent,
        document.querySelector('#f2-4').cells[1].textContent,
        document.querySelectorAll('script').length,
        document.querySelectorAll('img, iframe, svg [onload]').length,
        document.querySelector('#k2 svg rect.film title').textContent]""")
    pruefe(namen == ["</script><script>alert('Kassette')</script>",
                     "<img src=x onerror=alert('Film')>",
                     "</title><svg onload=alert('Titel')>",
                     "\"><iframe src=\"https://example.org/\"></iframe>",
                     "&amp; & <b>fett</b> 'x' \"y\"", 1, 0,
                     "<img src=x onerror=alert('Film')>"], "feindliche Namen: %s" % namen)
    pruefe(d.find_element(By.CSS_SELECTOR, "#k3 .schutz").text == "schreibgeschützt",
           "schreibgeschützt fehlt")
    tippe(d, "über dachern film 42/1")
    pruefe(d.find_element(By.ID, "anzahl").text == "11 von 2.475 Filmen",
           "Suche im vollen Katalog: %r" % d.find_element(By.ID, "anzahl").text)
    tippe(d, "</script>")
    pruefe(d.find_element(By.ID, "anzahl").text == "25 von 2.475 Filmen",
           "Suche nach </script>: %r" % d.find_element(By.ID, "anzahl").text)
    d.find_element(By.ID, "alle").click()
    tippe(d, "")
    pruefe(kein_dialog(d) is None, "Tabelle aller Filme öffnet einen Dialog")
    urls = anfragen(d)
    pruefe(urls and all(u == url or u.startswith(url + "#") for u in urls),
           "Anfragen außer der Datei: %s" % sorted(set(urls))[:10])
    print("Anfragen:", sorted(set(urls)))
    pruefe(konsolenfehler(d) == [], "Konsole: %s" % konsolenfehler(d))


def ohne_skripte(ordner, url):
    d = browser(ordner, skripte=False)
    try:
        d.get(url + "#suche=queen")
        pruefe(len(sichtbare_filme(d)) == 7, "ohne Skripte: %s" % sichtbare_filme(d))
        pruefe(not d.find_element(By.ID, "suchleiste").is_displayed(),
               "ohne Skripte: Suchfeld ohne Wirkung sichtbar")
        pruefe(d.find_element(By.ID, "anzahl").text == "7 von 7 Filmen", "ohne Skripte: Anzahl")
        pruefe(d.find_element(By.ID, "f3-2").is_displayed(), "ohne Skripte: Film fehlt")
        pruefe(d.find_element(By.ID, "k4").is_displayed(), "ohne Skripte: Kassette fehlt")
    finally:
        d.quit()


def main():
    werkzeug, faelle_pfad = sys.argv[1], sys.argv[2]
    faelle = json.loads(pathlib.Path(faelle_pfad).read_text(encoding="utf-8"))
    with tempfile.TemporaryDirectory() as ordner:
        klein = os.path.join(ordner, "faelle.html")
        voll = os.path.join(ordner, "voll.html")
        subprocess.run([werkzeug, "faelle", faelle_pfad, klein], check=True)
        subprocess.run([werkzeug, "beispiel", voll], check=True)
        url_klein = pathlib.Path(klein).as_uri()
        url_voll = pathlib.Path(voll).as_uri()
        d = browser(ordner)
        try:
            voller_katalog(d, url_voll)
            d.get(url_klein)
            axe(d, "Kassetten")
            suchfaelle(d, faelle, url_klein)
            axe(d, "Suche")
            adresse(d, url_klein)
            tabelle_aller_filme(d, url_klein)
            telefon(d, url_voll)
            telefon(d, url_klein)  # with a word of 42 letters
            druck(d, url_klein)
            pruefe(konsolenfehler(d) == [], "Konsole: %s" % konsolenfehler(d))
        finally:
            d.quit()
        ohne_skripte(ordner, url_klein)
    print("%d passed, %d failed" % (0 if fehler else 1, 1 if fehler else 0))
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
