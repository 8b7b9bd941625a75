#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""The catalogue's web page in Debian's Chromium, headless, through
chromedriver: the shared search cases typed into the search box, the count,
the "#suche=" address, the list of cassettes and its links, the table of
all films and its sorting, a phone's width with one card per film and no
word broken inside, an overfull tape, the dark style, hostile names, no
request beyond the file, the page without scripts, the print style, and
axe-core's accessibility rules in each of these states.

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
        pruefe(False, "axe-core fehlt: python3 " + str(AXE.parents[2] / "hole.py"))
        return
    d.execute_script(AXE.read_text(encoding="utf-8"))
    verstoesse = d.execute_async_script(
        "const fertig = arguments[arguments.length - 1];"
        "axe.run(document).then(r => fertig(r.violations.map("
        "  v => v.id + ': ' + v.help + ' ' + v.nodes.map(n => n.target.join(' ')).join(', '))));")
    pruefe(verstoesse == [], "axe (%s): %s" % (wo, verstoesse))


def telefonbreite(d, an=True):
    if an:
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    else:
        d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def dunkel(d, an=True):
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": [
        {"name": "prefers-color-scheme", "value": "dark" if an else "light"}]})


# Every word of fewer than 13 letters or digits in the shown text whose
# rendered boxes lie on more than one line. Parts of the page out of sight
# are laid out for the check (content-visibility), as they would be when
# scrolled to.
WORTBRUECHE = """
const nah = document.querySelectorAll('.kassette, tbody tr');
nah.forEach(e => e.style.contentVisibility = 'visible');
const brueche = [];
const gehe = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
const r = document.createRange();
while (gehe.nextNode()) {
  const t = gehe.currentNode;
  if (t.parentElement.closest('[hidden], script, style, title, svg')) continue;
  const wort = /[\\p{L}\\p{N}]+/gu;
  let m;
  while ((m = wort.exec(t.data))) {
    if (m[0].length >= 13) continue;
    r.setStart(t, m.index);
    r.setEnd(t, m.index + m[0].length);
    const zeilen = new Set(Array.from(r.getClientRects()).filter(q => q.width > 0)
      .map(q => Math.round(q.bottom)));
    if (zeilen.size > 1) brueche.push(m[0] + ' in ' + JSON.stringify(t.data.slice(0, 60)));
  }
}
nah.forEach(e => e.style.contentVisibility = '');
return brueche;"""


def wortbrueche(d, url, wo, breite=360):
    """At 360 px (and wider) no word of fewer than 13 letters is broken, in
    the cassettes and in the table of all films."""
    if breite == 360:
        telefonbreite(d)
    else:
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": breite, "height": 900, "deviceScaleFactor": 1, "mobile": False})
    d.get(url)
    for alle in (False, True):
        if alle:
            d.find_element(By.ID, "alle").click()
        brueche = d.execute_script(WORTBRUECHE)
        pruefe(brueche == [], "%s, %d px%s: Wörter gebrochen %s"
               % (wo, breite, ", alle Filme" if alle else "", brueche[:10]))
    # The word of 42 letters is not kept whole beyond the screen's edge.
    seite = d.execute_script("return document.documentElement.scrollWidth")
    pruefe(seite <= breite, "%s: Seite %s px breit bei %d px" % (wo, seite, breite))
    telefonbreite(d, False)


def zeiten(faelle):
    """Each film of the search cases' catalogue as the page must show it:
    Kassette, Zeit, Sender, Film, Infos, Länge."""
    filme = []
    for kassette in faelle["kassetten"]:
        h, m = map(int, kassette["start"].split(":"))
        zeit = h * 60 + m
        for film in kassette["filme"]:
            filme.append([kassette["name"], "%02d:%02d" % (zeit // 60 % 24, zeit % 60),
                          film["sender"], film["name"], film["infos"], film["laenge"]])
            lh, lm = map(int, film["laenge"].split(":"))
            zeit += lh * 60 + lm
    return filme


# Each shown card of all films: its cells' rendered texts and boxes, laid
# out as when scrolled to.
KARTEN = """
const zeilen = Array.from(document.querySelectorAll('#alleFilme tbody tr'));
zeilen.forEach(z => z.style.contentVisibility = 'visible');
const karten = zeilen.filter(z => z.getClientRects().length > 0).map(z => Array.from(z.cells).map(c => {
    const r = c.getBoundingClientRect();
    return {text: c.innerText, oben: r.top, unten: r.bottom, links: r.left, rechts: r.right,
            sichtbar: c.getClientRects().length > 0,
            groesse: parseFloat(getComputedStyle(c).fontSize)};
  }));
zeilen.forEach(z => z.style.contentVisibility = '');
return karten;"""


def achsen_knoten(d):
    """Chromium's accessibility tree: role and name of every node. What
    content-visibility skips out of sight is missing from it until laid out:
    all of it is laid out first, as scrolling to it would."""
    d.execute_script("document.querySelectorAll('.kassette, tbody tr')"
                     ".forEach(e => e.style.contentVisibility = 'visible');"
                     "void document.body.offsetHeight;")
    baum = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    knoten = [(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
              for n in baum if not n.get("ignored")]
    d.execute_script("document.querySelectorAll('.kassette, tbody tr')"
                     ".forEach(e => e.style.contentVisibility = '');")
    return knoten


def karten(d, faelle, url):
    """Below 600 px all films are cards: the name large on top, then time,
    station and length on one line, the cassette and the infos below; a
    screen reader still reads a table with its column headers. From 600 px
    the table as before."""
    soll = zeiten(faelle)
    telefonbreite(d)
    d.get(url)
    d.find_element(By.ID, "alle").click()
    karten_ = d.execute_script(KARTEN)
    pruefe(len(karten_) == len(soll), "Karten: %d statt %d" % (len(karten_), len(soll)))
    for karte, film in zip(karten_, soll):
        kassette, zeit, sender, name, infos, laenge = karte
        texte = [z["text"] for z in karte]
        pruefe(texte == film, "Karte %s statt %s" % (texte, film))
        zeile = [zeit, sender, laenge]
        pruefe(name["unten"] <= min(z["oben"] for z in zeile) + 1,
               "Karte %s: Name nicht oben" % film[3])
        pruefe(name["groesse"] > zeit["groesse"], "Karte %s: Name nicht groß" % film[3])
        pruefe(max(abs(z["oben"] - zeit["oben"]) for z in zeile) < 8
               and zeit["rechts"] <= sender["links"] and sender["rechts"] <= laenge["links"],
               "Karte %s: Zeit, Sender, Länge nicht in einer Zeile" % film[3])
        pruefe(kassette["oben"] >= zeit["unten"] - 1, "Karte %s: Kassette nicht unten" % film[3])
        pruefe(infos["unten"] - infos["oben"] < 1 if not film[4]
               else infos["oben"] >= kassette["unten"] - 1,
               "Karte %s: Infos" % film[3])
        pruefe(all(z["links"] >= 0 and z["rechts"] <= 360 for z in karte if z["sichtbar"]),
               "Karte %s: breiter als der Schirm" % film[3])
    knoten = achsen_knoten(d)
    rollen = [r for r, _ in knoten]
    koepfe = [n for r, n in knoten if r == "columnheader"]
    pruefe(rollen.count("table") == 1 and rollen.count("row") == len(soll) + 1
           and rollen.count("cell") == len(soll) * 6,
           "Karten für Bildschirmleser keine Tabelle: %d table, %d row, %d cell"
           % (rollen.count("table"), rollen.count("row"), rollen.count("cell")))
    pruefe(all(k in koepfe for k in ("Kassette", "Zeit", "Sender", "Film", "Infos", "Länge")),
           "Spaltenköpfe für Bildschirmleser: %s" % sorted(set(koepfe)))
    # Sorted on the phone by the headers' buttons, which stay on screen.
    knopf = d.find_elements(By.CSS_SELECTOR, "#alleFilme thead th button")
    pruefe(all(k.is_displayed() for k in knopf), "Sortierknöpfe auf dem Telefon unsichtbar")
    knopf[5].click()
    laengen = [k[5]["text"] for k in d.execute_script(KARTEN)]
    pruefe(laengen == sorted(f[5] for f in soll), "Karten nach Länge: %s" % laengen)
    axe(d, "Karten")
    dunkel(d)
    axe(d, "Karten, dunkel")
    dunkel(d, False)
    # A cassette's own films are cards too, and each of them is read as a row.
    d.find_element(By.ID, "alle").click()
    zeile = d.execute_script("""const z = document.getElementById('f1-1');
        return [getComputedStyle(z).display, z.cells[2].getBoundingClientRect().bottom
                <= z.cells[0].getBoundingClientRect().top + 1]""")
    pruefe(zeile == ["flex", True], "Karten einer Kassette: %s" % zeile)
    knoten = achsen_knoten(d)
    rollen = [r for r, _ in knoten]
    tabellen = sum(1 for k in faelle["kassetten"] if k["filme"])
    pruefe(rollen.count("table") == tabellen and rollen.count("row") == len(soll) + tabellen
           and rollen.count("cell") == len(soll) * 5
           and rollen.count("columnheader") == tabellen * 5,
           "Karten der Kassetten für Bildschirmleser keine Tabellen: %d table, %d row, %d cell"
           % (rollen.count("table"), rollen.count("row"), rollen.count("cell")))
    axe(d, "Karten einer Kassette")
    dunkel(d)
    axe(d, "Karten einer Kassette, dunkel")
    dunkel(d, False)
    telefonbreite(d, False)
    d.get(url)
    d.find_element(By.ID, "alle").click()
    breit = d.execute_script("""const z = document.querySelector('#alleFilme tbody tr');
        const o = Array.from(z.cells).map(c => c.getBoundingClientRect().top);
        return o.every(x => Math.abs(x - o[0]) < 2)""")
    pruefe(breit, "ab 600 px keine Tabelle mit den Filmen in Zeilen")


def kassettenliste(d, url):
    """The list at the top links each cassette; the address keeps the place,
    the search stays, and a link after each cassette leads back up."""
    d.get(url)
    eintraege = d.execute_script("""return Array.from(document.querySelectorAll('nav.liste li'))
        .map(li => [li.querySelector('a').getAttribute('href'), li.querySelector('a').textContent,
                    li.querySelector('.frei').textContent])""")
    namen = d.execute_script("return Array.from(document.querySelectorAll('section.kassette'))"
                             ".map(s => ['#' + s.id, s.querySelector('h2').textContent,"
                             " s.querySelectorAll('dd')[2].textContent])")
    pruefe([e[:2] for e in eintraege] == [n[:2] for n in namen],
           "Liste der Kassetten %s statt %s" % (eintraege, namen))
    pruefe([e[2] for e in eintraege] == ["frei " + n[2] for n in namen],
           "freie Zeit in der Liste %s" % eintraege)
    pruefe(d.find_element(By.CSS_SELECTOR, "nav.liste h2").text == "Kassetten",
           "Überschrift der Liste")
    # At the top of the window, or as near as the page's end lets it come.
    oben = ("(Math.round(document.querySelector(arguments[0]).getBoundingClientRect().top) <= 2"
            " || Math.ceil(window.scrollY + innerHeight) >= document.documentElement.scrollHeight)"
            " && window.scrollY > 0")
    for href, _, _ in eintraege:
        d.execute_script("window.scrollTo(0, 0)")
        d.find_element(By.CSS_SELECTOR, "nav.liste a[href='%s']" % href).click()
        pruefe(warte(d, "location.hash", href) == href, "Adresse nach %s" % href)
        pruefe(warte(d, oben.replace("arguments[0]", "'%s'" % href), True, 2),
               "%s nicht oben" % href)
        hoch = d.find_element(By.CSS_SELECTOR, href + " .hoch a")
        pruefe(hoch.text == "Nach oben", "Weg nach oben nach %s" % href)
    hoch.click()
    pruefe(warte(d, "window.scrollY", 0) == 0, "Nach oben führt nicht nach oben")
    pruefe(warte(d, "location.hash", "#anfang") == "#anfang", "Adresse nach oben")
    # A link opens the page at its cassette.
    d.get(url + "#kassette-3")
    pruefe(warte(d, oben.replace("arguments[0]", "'#kassette-3'"), True, 2),
           "#kassette-3 öffnet nicht dort")
    # The search hides the entries of cassettes without hits, and stays when
    # one of the others is chosen.
    tippe(d, "queen")
    sichtbar = d.execute_script("return Array.from(document.querySelectorAll('nav.liste li'))"
                                ".filter(li => !li.hidden).map(li => li.textContent)")
    pruefe(sichtbar == ["Musik frei 00:50"], "Liste bei der Suche: %s" % sichtbar)
    d.find_element(By.CSS_SELECTOR, "nav.liste a[href='#kassette-3']").click()
    pruefe(d.find_element(By.ID, "suche").get_attribute("value") == "queen"
           and sichtbare_filme(d) == ["3/1"], "Suche nach dem Sprung: %s" % sichtbare_filme(d))
    # A place the search hides is shown all the same.
    d.execute_script("location.hash = '#kassette-1'")
    pruefe(warte(d, "document.getElementById('suche').value", "") == ""
           and len(sichtbare_filme(d)) == 7, "versteckte Kassette angesprungen")


def sprung_im_vollen_katalog(d, url):
    """Far down the full catalogue, where the cassettes above are laid out
    only when they come near, a link still lands on its cassette."""
    d.get(url)
    for k in (50, 99):
        d.execute_script("window.scrollTo(0, 0)")
        d.find_element(By.CSS_SELECTOR, "nav.liste a[href='#kassette-%d']" % k).click()
        time.sleep(0.5)
        oben = d.execute_script("return Math.round(document.getElementById('kassette-%d')"
                                ".getBoundingClientRect().top)" % k)
        pruefe(abs(oben) <= 2 and d.execute_script("return location.hash") == "#kassette-%d" % k,
               "voller Katalog: #kassette-%d bei %s px" % (k, oben))


def ueberfuellt(d, url):
    """The overfull cassette 4 of the full catalogue: its overflow in text and
    beyond the tape's end in the bar, in a warning colour."""
    d.get(url)
    m = d.execute_script("""
        const teil = document.getElementById('kassette-4');
        teil.scrollIntoView();
        const svg = teil.querySelector('svg.band');
        const b = svg.getBoundingClientRect();
        const zu = svg.querySelector('rect.zuviel');
        const z = zu ? zu.getBoundingClientRect() : null;
        const ende = svg.querySelector('line.ende');
        const breite = svg.viewBox.baseVal.width;
        const eintrag = document.querySelector('nav.liste a[href="#kassette-4"]').parentElement;
        const frei = teil.querySelectorAll('dd')[2];
        return {text: frei.textContent, liste: eintrag.querySelector('.frei').textContent,
                farbe: getComputedStyle(frei).color, normal: getComputedStyle(document.body).color,
                listenfarbe: getComputedStyle(eintrag.querySelector('.frei')).color,
                bandfarbe: zu && getComputedStyle(zu).fill,
                filmfarben: Array.from(svg.querySelectorAll('rect.film'))
                  .map(r => getComputedStyle(r).fill),
                links: z && (z.left - b.left) / b.width, rechts: z && (z.right - b.left) / b.width,
                ende: ende && ende.x1.baseVal.value / breite,
                laenge: teil.querySelectorAll('dd')[1].textContent, breite: breite,
                titel: zu && zu.querySelector('title').textContent};""")
    pruefe(m["text"].endswith(" zu viel") and m["liste"] == m["text"] and m["titel"] == m["text"],
           "Überfüllt: Text %s" % m)
    pruefe(m["farbe"] != m["normal"] and m["listenfarbe"] == m["farbe"],
           "Überfüllt: keine Warnfarbe %s" % m)
    pruefe(m["bandfarbe"] is not None and m["bandfarbe"] not in m["filmfarben"],
           "Überfüllt: kein Überlauf im Band %s" % m)
    if m["links"] is not None:
        h, mi = map(int, m["laenge"].split(":"))
        soll = (h * 60 + mi) / m["breite"]
        pruefe(abs(m["links"] - soll) < 0.01 and abs(m["rechts"] - 1) < 0.01
               and abs(m["ende"] - soll) < 0.01,
               "Überlauf nicht hinter dem Bandende (%.3f): %s" % (soll, m))
    # A cassette with room (the empty one) has no overflow.
    pruefe(d.execute_script("return document.querySelectorAll("
                            "'#kassette-5 .zuviel, nav.liste a[href=\"#kassette-5\"] + .zuviel')"
                            ".length") == 0, "Überlauf bei einer Kassette mit Platz")


def hell_und_dunkel(d, url):
    """Light or dark as the system is; print stays light."""
    def farben():
        return d.execute_script("""const f = s => s.match(/\\d+(\\.\\d+)?/g).slice(0, 3).map(Number);
            const hell = c => (0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]) / 255;
            return [hell(f(getComputedStyle(document.body).backgroundColor)),
                    hell(f(getComputedStyle(document.body).color))];""")
    d.get(url)
    grund, text = farben()
    pruefe(grund > 0.9 and text < 0.2, "hell: Grund %.2f, Text %.2f" % (grund, text))
    dunkel(d)
    grund, text = farben()
    pruefe(grund < 0.1 and text > 0.8, "dunkel: Grund %.2f, Text %.2f" % (grund, text))
    axe(d, "Kassetten, dunkel")
    tippe(d, "muller")
    d.find_element(By.ID, "alle").click()
    axe(d, "Alle Filme, dunkel")
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print", "features": [
        {"name": "prefers-color-scheme", "value": "dark"}]})
    grund, text = farben()
    pruefe(grund > 0.9 and text < 0.2, "Druck bei dunklem System: Grund %.2f, Text %.2f"
           % (grund, text))
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})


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
        leer = d.find_element(By.ID, "kassette-4").is_displayed()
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
          // (A box of 1 px holds what only a screen reader reads.)
          if (e.clientWidth > 1 && e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible')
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
    namen = d.execute_script("""return [document.querySelector('#kassette-2 h2').textContent,
        document.querySelector('#f2-1').cells[2].textContent,
        document.querySelector('#f2-2').cells[2].textContent,
        document.querySelector('#f2-3').cells[3].textContent,
        document.querySelector('#f2-4').cells[1].textContent,
        document.querySelectorAll('script').length,
        document.querySelectorAll('img, iframe, svg [onload]').length,
        document.querySelector('#kassette-2 svg rect.film title').textContent]""")
    pruefe(namen == ["</script><script>alert('Kassette')</script>",
                     "<img src=x onerror=alert('Film')>",
                     "</title><svg onload=alert('Titel')>",
                     "\"><iframe src=\"https://example.org/\"></iframe>",
                     "&amp; & <b>fett</b> 'x' \"y\"", 1, 0,
                     "<img src=x onerror=alert('Film')>"], "feindliche Namen: %s" % namen)
    pruefe(d.find_element(By.CSS_SELECTOR, "#kassette-3 .schutz").text == "schreibgeschützt",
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
        pruefe(d.find_element(By.ID, "kassette-4").is_displayed(), "ohne Skripte: Kassette fehlt")
    finally:
        d.quit()


def kataloge(d, ordner, url):
    """The page of three catalogues: a section for each under its name, ids
    unique over all, the search over every catalogue hiding those without
    a film found, the note on a catalogue left out, a phone's width, axe,
    and the page without scripts."""
    d.get(url)
    pruefe(d.title == "Kalvoren – Kataloge", "Titel %r" % d.title)
    pruefe(kein_dialog(d) is None, "Katalogname öffnet einen Dialog")
    koepfe = d.execute_script(
        "return Array.from(document.querySelectorAll('section.katalog > h2'), h => h.textContent)")
    pruefe(koepfe == ["Hauptkatalog", '<Regal & "1">', "Musik"], "Kataloge %s" % koepfe)
    doppelt = d.execute_script("""const ids = Array.from(document.querySelectorAll('[id]'), e => e.id);
        return ids.filter((id, i) => ids.indexOf(id) !== i);""")
    pruefe(doppelt == [], "doppelte ids %s" % doppelt)
    pruefe("Der Katalog „Kaputt“ konnte nicht gelesen werden" in d.find_element(
        By.CSS_SELECTOR, ".ausgelassen").text, "Hinweis auf den ausgelassenen Katalog")
    sichtbar = """return [Array.from(document.querySelectorAll('#kassetten tbody tr'))
          .filter(z => z.getClientRects().length > 0).map(z => z.id),
        Array.from(document.querySelectorAll('section.katalog'))
          .filter(k => k.getClientRects().length > 0).map(k => k.id)]"""
    alle = d.find_element(By.ID, "anzahl").text
    pruefe(alle == "14 von 14 Filmen", "Anzahl %r" % alle)
    axe(d, "Kataloge")
    tippe(d, "metropolis")
    pruefe(warte(d, "document.getElementById('anzahl').textContent", "1 von 14 Filmen")
           == "1 von 14 Filmen", "Anzahl Metropolis")
    pruefe(d.execute_script(sichtbar) == [["k2-f1-4"], ["katalog-2"]],
           "Metropolis: %s" % d.execute_script(sichtbar))
    axe(d, "Kataloge, Suche")
    tippe(d, "müller")  # films of the first catalogue only
    pruefe(d.execute_script(sichtbar)[1] == ["katalog-1"], "Müller: %s"
           % d.execute_script(sichtbar)[1])
    tippe(d, "zweit 1/2")  # the catalogue's own numbering, second catalogue
    pruefe(d.execute_script(sichtbar) == [["k2-f1-2"], ["katalog-2"]],
           "zweit 1/2: %s" % d.execute_script(sichtbar))
    # A link into a hidden catalogue shows it and its cassette.
    d.execute_script("location.hash = '#k1-kassette-3'")
    pruefe(warte(d, "document.getElementById('k1-kassette-3').getClientRects().length > 0", True),
           "Sprung in einen verborgenen Katalog")
    tippe(d, "")
    pruefe(len(d.execute_script(sichtbar)[1]) == 3, "leere Suche: alle Kataloge")
    d.find_element(By.ID, "alle").click()
    tippe(d, "metropolis")
    zeilen = d.execute_script(
        "return Array.from(document.querySelectorAll('#alleFilme tbody tr'))"
        ".filter(z => !z.hidden).map(z => z.cells[3].textContent)")
    pruefe(zeilen == ["Metropolis"], "Tabelle aller Filme %s" % zeilen)
    pruefe(konsolenfehler(d) == [], "Konsole: %s" % konsolenfehler(d))
    telefon(d, url)
    o = browser(ordner, skripte=False)
    try:
        o.get(url + "#suche=metropolis")
        pruefe(len(o.execute_script(sichtbar)[0]) == 14 and len(o.execute_script(sichtbar)[1]) == 3,
               "ohne Skripte: %s" % o.execute_script(sichtbar))
        pruefe(o.find_element(By.ID, "anzahl").text == "14 von 14 Filmen", "ohne Skripte: Anzahl")
    finally:
        o.quit()


def main():
    werkzeug, faelle_pfad = sys.argv[1], sys.argv[2]
    faelle = json.loads(pathlib.Path(faelle_pfad).read_text(encoding="utf-8"))
    with tempfile.TemporaryDirectory() as ordner:
        klein = os.path.join(ordner, "faelle.html")
        voll = os.path.join(ordner, "voll.html")
        subprocess.run([werkzeug, "faelle", faelle_pfad, klein], check=True)
        subprocess.run([werkzeug, "beispiel", voll], check=True)
        mehrere = os.path.join(ordner, "kataloge.html")
        subprocess.run([werkzeug, "kataloge", faelle_pfad, mehrere], check=True)
        url_klein = pathlib.Path(klein).as_uri()
        url_voll = pathlib.Path(voll).as_uri()
        d = browser(ordner)
        try:
            voller_katalog(d, url_voll)
            kataloge(d, ordner, pathlib.Path(mehrere).as_uri())
            d.get(url_klein)
            axe(d, "Kassetten")
            suchfaelle(d, faelle, url_klein)
            axe(d, "Suche")
            adresse(d, url_klein)
            tabelle_aller_filme(d, url_klein)
            telefon(d, url_voll)
            telefon(d, url_klein)  # with a word of 42 letters
            wortbrueche(d, url_klein, "Fälle")
            wortbrueche(d, url_voll, "voller Katalog")
            for breite in (600, 800):  # the table of all films, not cards
                wortbrueche(d, url_klein, "Fälle", breite)
            karten(d, faelle, url_klein)
            kassettenliste(d, url_klein)
            ueberfuellt(d, url_voll)
            sprung_im_vollen_katalog(d, url_voll)
            hell_und_dunkel(d, url_klein)
            druck(d, url_klein)
            pruefe(konsolenfehler(d) == [], "Konsole: %s" % konsolenfehler(d))
        finally:
            d.quit()
        ohne_skripte(ordner, url_klein)
    print("%d passed, %d failed" % (0 if fehler else 1, 1 if fehler else 0))
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
