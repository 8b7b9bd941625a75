// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue page's search, count, list of cassettes and table of all
// films. Every text is read from the page's own cells and written back as
// text nodes only.
'use strict';
(function () {
  // Finding a word: the program's film search, letter by letter. Case is
  // ignored; ä, ö, ü and ß match themselves, their base letter and their
  // two-letter spelling, in the typed word and in the film's texts alike.
  // Each word is matched against the lower-case text by an automaton that
  // lets a special letter stand for one or two letters on the other side;
  // folding both sides instead would turn the "ue" of "Abenteuer" into "u".
  var FELDENDE = '\n';
  function grund(c) {
    switch (c) {
      case '\u00e4': return 'a';
      case '\u00f6': return 'o';
      case '\u00fc': return 'u';
      case '\u00df': return 's';
      default: return '';
    }
  }
  function zweiter(c) { return c === '\u00df' ? 's' : 'e'; }

  // A typed word in lower case, with room for its matching state:
  // voll[k]: the first k letters of the word end at the current letter;
  // halb[k]: and the last of them is a special letter matched by its base
  // letter, so its second letter may still follow.
  function suchWort(w) {
    var m = w.length;
    var sw = {w: w, voll: new Uint8Array(m + 1), halb: new Uint8Array(m + 1),
      neuVoll: new Uint8Array(m + 1), neuHalb: new Uint8Array(m + 1), bits: null};
    if (m > 0 && m <= 30) sw.bits = bitsVon(w);
    return sw;
  }

  // The same automaton for a word of up to 30 letters with its states as the
  // bits of one number, each letter of the text moving all of them at once:
  // gleich[x]: the positions k with w[k] = x; zwei[c]: those where the word
  // spells the special letter c with two letters; spezial[x]: those whose
  // special letter has the base letter x; halbE, halbS: the states after a
  // special letter whose second letter is "e" or "s".
  function bitsVon(w) {
    var b = {gleich: Object.create(null), zwei: Object.create(null),
      spezial: Object.create(null), halbE: 0, halbS: 0, ziel: 1 << w.length};
    for (var k = 0; k < w.length; k++) {
      var a = w[k];
      b.gleich[a] = (b.gleich[a] || 0) | (1 << k);
      var g = grund(a);
      if (g !== '') {
        b.spezial[g] = (b.spezial[g] || 0) | (1 << k);
        if (a === '\u00df') b.halbS |= 1 << (k + 1);
        else b.halbE |= 1 << (k + 1);
      }
    }
    ['\u00e4', '\u00f6', '\u00fc', '\u00df'].forEach(function (c) {
      for (var k = 0; k + 1 < w.length; k++) {
        if (w[k] === grund(c) && w[k + 1] === zweiter(c)) b.zwei[c] = (b.zwei[c] || 0) | (1 << k);
      }
    });
    return b;
  }

  function kommtVorInBits(sw, text) {
    var b = sw.bits;
    var erster = sw.w[0];
    var ersterGrund = grund(erster);
    var voll = 0, halb = 0;
    for (var j = 0; j < text.length; j++) {
      var c = text[j];
      if (voll === 0 && halb === 0 && c !== erster && grund(c) !== erster && ersterGrund !== c) {
        continue;
      }
      if (c === FELDENDE) {
        voll = 0;
        halb = 0;
        continue;
      }
      voll |= 1;
      var neuVoll = (voll & (b.gleich[c] || 0)) << 1;
      var neuHalb = 0;
      var g = grund(c);
      if (g !== '') {
        neuVoll |= (voll & (b.gleich[g] || 0)) << 1;
        neuVoll |= (voll & (b.zwei[c] || 0)) << 2;
      }
      var s = b.spezial[c];
      if (s) {
        neuHalb = (voll & s) << 1;
        neuVoll |= neuHalb;
      }
      if (c === 'e') neuVoll |= halb & b.halbE;
      else if (c === 's') neuVoll |= halb & b.halbS;
      if (neuVoll & b.ziel) return true;
      voll = neuVoll;
      halb = neuHalb;
    }
    return false;
  }

  // text: fields in lower case, each ended by a line break. A word never
  // reaches across a line break.
  function kommtVorIn(sw, text) {
    if (sw.bits) return kommtVorInBits(sw, text);
    var w = sw.w;
    var m = w.length;
    if (m === 0) return true;
    var erster = w[0];
    var ersterGrund = grund(erster);
    var voll = sw.voll, halb = sw.halb, neuVoll = sw.neuVoll, neuHalb = sw.neuHalb;
    voll.fill(0);
    halb.fill(0);
    var unterwegs = false;
    for (var j = 0; j < text.length; j++) {
      var c = text[j];
      if (!unterwegs && c !== erster && grund(c) !== erster && ersterGrund !== c) continue;
      if (c === FELDENDE) {
        voll.fill(0);
        halb.fill(0);
        unterwegs = false;
        continue;
      }
      neuVoll.fill(0);
      neuHalb.fill(0);
      voll[0] = 1;
      var g = grund(c);
      var k;
      for (k = 0; k < m; k++) {
        if (!voll[k]) continue;
        var a = w[k];
        if (a === c) {
          neuVoll[k + 1] = 1;
        } else if (g !== '' && g === a) {
          neuVoll[k + 1] = 1;
          if (k + 1 < m && w[k + 1] === zweiter(c)) neuVoll[k + 2] = 1;
        } else if (grund(a) === c) {
          neuVoll[k + 1] = 1;
          neuHalb[k + 1] = 1;
        }
      }
      for (k = 1; k <= m; k++) {
        if (halb[k] && c === zweiter(w[k - 1])) neuVoll[k] = 1;
      }
      if (neuVoll[m]) return true;
      var t = voll; voll = neuVoll; neuVoll = t;
      t = halb; halb = neuHalb; neuHalb = t;
      unterwegs = voll.indexOf(1) >= 0 || halb.indexOf(1) >= 0;
    }
    return false;
  }

  // Words are separated by blanks (U+0020) only.
  function woerter(eingabe) {
    return eingabe.toLowerCase().split(' ').filter(function (w) { return w !== ''; })
      .map(suchWort);
  }

  function passt(ws, text) {
    for (var i = 0; i < ws.length; i++) {
      if (!kommtVorIn(ws[i], text)) return false;
    }
    return true;
  }

  function tausender(n) {
    return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
  }
  function anzahlText(gefunden, alle) {
    return tausender(gefunden) + ' von ' + tausender(alle) + (alle === 1 ? ' Film' : ' Filmen');
  }

  // Minutes of "HH:MM" or "-HH:MM", for sorting times and lengths.
  function minuten(text) {
    var t = /^(-?)(\d+):(\d\d)$/.exec(text);
    if (!t) return 0;
    var n = Number(t[2]) * 60 + Number(t[3]);
    return t[1] ? -n : n;
  }

  var filme = []; // {nr, kassette, zeile, zellen: [..5 texts], text}
  var kassetten = []; // {teil, eintrag (in the list), filme: [..]}
  var listenEintraege = {};
  document.querySelectorAll('nav.liste li').forEach(function (li) {
    listenEintraege[li.querySelector('a').getAttribute('href').slice(1)] = li;
  });
  document.querySelectorAll('section.kassette').forEach(function (teil) {
    var name = teil.querySelector('h2').textContent;
    var eintrag = {teil: teil, eintrag: listenEintraege[teil.id] || null, filme: []};
    teil.querySelectorAll('tbody tr').forEach(function (zeile) {
      var zellen = Array.prototype.map.call(zeile.cells, function (z) { return z.textContent; });
      var film = {
        nr: filme.length,
        kassette: name,
        zeile: zeile,
        zellen: zellen,
        text: (name + FELDENDE + zellen[2] + FELDENDE + zellen[1] + FELDENDE + zellen[3] + FELDENDE)
          .toLowerCase(),
        zeile2: null
      };
      filme.push(film);
      eintrag.filme.push(film);
    });
    kassetten.push(eintrag);
  });

  var suche = document.getElementById('suche');
  var alle = document.getElementById('alle');
  var anzahl = document.getElementById('anzahl');
  var kassettenTeil = document.getElementById('kassetten');
  var alleTeil = document.getElementById('alleFilme');
  var tabelle = null; // the table of all films, made when first shown
  var zeilen = []; // its rows in their order: {zeile, texte: [6 text nodes], film}
  var sortierung = {spalte: -1, auf: true};
  var SPALTEN = ['Kassette', 'Zeit', 'Sender', 'Film', 'Infos', 'L\u00e4nge'];

  function setzeVerborgen(element, verborgen) {
    if (element.hidden !== verborgen) element.hidden = verborgen;
  }

  function filtere() {
    var ws = woerter(suche.value);
    var gefunden = 0;
    kassetten.forEach(function (k) {
      var treffer = 0;
      k.filme.forEach(function (f) {
        var ja = ws.length === 0 || passt(ws, f.text);
        f.gefunden = ja;
        if (ja) treffer++;
        setzeVerborgen(f.zeile, !ja);
        if (f.zeile2) setzeVerborgen(f.zeile2, !ja);
      });
      gefunden += treffer;
      setzeVerborgen(k.teil, ws.length > 0 && treffer === 0);
      if (k.eintrag) setzeVerborgen(k.eintrag, ws.length > 0 && treffer === 0);
    });
    var text = anzahlText(gefunden, filme.length);
    if (anzahl.textContent !== text) anzahl.textContent = text;
  }

  function zelle(typ, text) {
    var z = document.createElement(typ);
    z.textContent = text;
    return z;
  }

  // The order of all films by one column, ascending, equal ones in
  // catalogue order, worked out once per column: reihe holds the films'
  // numbers in that order, rang[f.nr] the film's rank, the same for equal
  // values (for the descending order, equal ones again in catalogue order).
  var vergleich = null;
  var stufenJeSpalte = [];
  function stufen(spalte) {
    if (stufenJeSpalte[spalte]) return stufenJeSpalte[spalte];
    var zeit = spalte === 1 || spalte === 5;
    var werte = filme.map(function (f) {
      var t = spalte === 0 ? f.kassette : f.zellen[spalte - 1];
      return zeit ? minuten(t) : t;
    });
    if (!zeit && !vergleich) vergleich = new Intl.Collator('de', {numeric: true, sensitivity: 'base'});
    var vgl = zeit ? function (a, b) { return a - b; } : vergleich.compare;
    var reihe = filme.map(function (f) { return f.nr; });
    reihe.sort(function (x, y) { return vgl(werte[x], werte[y]) || x - y; });
    var rang = new Int32Array(filme.length);
    for (var i = 0, r = 0; i < reihe.length; i++) {
      if (i > 0 && vgl(werte[reihe[i - 1]], werte[reihe[i]]) !== 0) r = i;
      rang[reihe[i]] = r;
    }
    stufenJeSpalte[spalte] = {reihe: reihe, rang: rang};
    return stufenJeSpalte[spalte];
  }

  // The rows stay where they are and are given the films in the new order:
  // only their texts change, which the browser lays out again for the rows
  // in sight alone, where moving 2,500 rows would have it style and measure
  // each of them anew.
  function sortiere(spalte) {
    if (sortierung.spalte === spalte) {
      sortierung.auf = !sortierung.auf;
    } else {
      sortierung.spalte = spalte;
      sortierung.auf = true;
    }
    var s = stufen(spalte);
    var reihe = s.reihe;
    if (!sortierung.auf) {
      var rang = s.rang;
      reihe = reihe.slice().sort(function (x, y) { return rang[y] - rang[x] || x - y; });
    }
    for (var i = 0; i < reihe.length; i++) {
      var f = filme[reihe[i]];
      var z = zeilen[i];
      if (z.film !== f) {
        var texte = z.texte;
        texte[0].data = f.kassette;
        for (var j = 0; j < 5; j++) texte[j + 1].data = f.zellen[j];
        z.film = f;
      }
      f.zeile2 = z.zeile;
      setzeVerborgen(z.zeile, f.gefunden === false);
    }
    Array.prototype.forEach.call(tabelle.tHead.rows[0].cells, function (th, i) {
      if (i === spalte) th.setAttribute('aria-sort', sortierung.auf ? 'ascending' : 'descending');
      else th.removeAttribute('aria-sort');
    });
  }

  function baueTabelle() {
    tabelle = document.createElement('table');
    tabelle.className = 'filme alle';
    tabelle.appendChild(zelle('caption', 'Alle Filme'));
    var kopf = tabelle.createTHead().insertRow();
    SPALTEN.forEach(function (name, i) {
      var th = document.createElement('th');
      th.scope = 'col';
      var knopf = zelle('button', name);
      knopf.type = 'button';
      knopf.addEventListener('click', function () { sortiere(i); });
      th.appendChild(knopf);
      kopf.appendChild(th);
    });
    var koerper = tabelle.createTBody();
    filme.forEach(function (f) {
      var z = document.createElement('tr');
      var texte = [f.kassette].concat(f.zellen).map(function (t) {
        var text = document.createTextNode(t);
        z.appendChild(document.createElement('td')).appendChild(text);
        return text;
      });
      z.hidden = f.gefunden === false;
      f.zeile2 = z;
      zeilen.push({zeile: z, texte: texte, film: f});
      koerper.appendChild(z);
    });
    var rahmen = document.createElement('div');
    rahmen.className = 'rahmen';
    rahmen.appendChild(tabelle);
    alleTeil.appendChild(rahmen);
  }

  function zeigeAlle() {
    if (alle.checked && !tabelle) baueTabelle();
    setzeVerborgen(alleTeil, !alle.checked);
    setzeVerborgen(kassettenTeil, alle.checked);
  }

  // The search text lives in the address as "#suche=…", so that a saved
  // link opens the page filtered. Any other address names a place on the
  // page ("#kassette-12", "#anfang"): the search stays, unless it hides the
  // place, which is then shown and scrolled to.
  function ausAdresse() {
    var h = location.hash;
    var text = '';
    var ziel = null;
    if (h.indexOf('#suche=') === 0) {
      try {
        text = decodeURIComponent(h.slice(7));
      } catch (e) {
        text = h.slice(7);
      }
    } else if (h.length > 1) {
      try {
        ziel = document.getElementById(decodeURIComponent(h.slice(1)));
      } catch (e) {
        ziel = null;
      }
      if (ziel) text = suche.value;
    }
    if (suche.value !== text) suche.value = text;
    filtere();
    if (!ziel) return;
    if (kassettenTeil.contains(ziel) && alle.checked) {
      alle.checked = false;
      zeigeAlle();
    }
    if (ziel.closest('[hidden]')) {
      suche.value = '';
      filtere();
    }
    ziel.scrollIntoView();
  }

  // Written once typing pauses: browsers refuse a flood of address changes.
  var adressUhr = 0;
  function inAdresse() {
    adressUhr = 0;
    var neu = suche.value === '' ? location.pathname + location.search
      : '#suche=' + encodeURIComponent(suche.value);
    if (neu !== location.hash) history.replaceState(null, '', neu);
  }

  suche.addEventListener('input', function () {
    filtere();
    clearTimeout(adressUhr);
    adressUhr = setTimeout(inAdresse, 300);
  });
  alle.addEventListener('change', zeigeAlle);
  window.addEventListener('hashchange', ausAdresse);
  document.getElementById('suchleiste').hidden = false;
  ausAdresse();
  zeigeAlle();
})();
