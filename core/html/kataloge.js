// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The page of several catalogues, after the page's own script: while a
// search is typed, a catalogue without a film found is hidden along with
// its cassettes, heading and list.
'use strict';
(function () {
  var suche = document.getElementById('suche');
  var teile = document.querySelectorAll('section.katalog');
  function zeige() {
    var gesucht = suche.value.split(' ').some(function (w) { return w !== ''; });
    teile.forEach(function (t) {
      var leer = gesucht && !t.querySelector('section.kassette:not([hidden])');
      if (t.hidden !== leer) t.hidden = leer;
    });
  }
  suche.addEventListener('input', zeige);
  // The page's script has already shown the place an address names; its
  // catalogue may only now be shown again.
  window.addEventListener('hashchange', function () {
    zeige();
    var h = location.hash;
    if (h.length > 1 && h.indexOf('#suche=') !== 0) {
      var ziel = null;
      try {
        ziel = document.getElementById(decodeURIComponent(h.slice(1)));
      } catch (e) {
        ziel = null;
      }
      if (ziel && !ziel.closest('[hidden]')) ziel.scrollIntoView();
    }
  });
  zeige();
})();
