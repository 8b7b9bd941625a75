#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the packages that package-lock.json pins into node_modules, as
"npm ci" would, without node or npm: each package's tarball from the npm
registry, checked against the lock file's integrity (SRI) before it is
unpacked. The browser test only needs axe-core's files, never node itself.
A package already there at the pinned version is left as it is."""

import base64
import hashlib
import io
import json
import shutil
import sys
import tarfile
import time
import urllib.request
from pathlib import Path

REGISTRY = "https://registry.npmjs.org"
HIER = Path(__file__).resolve().parent


def tarball_url(name, version):
    # "@scope/name" keeps its scope in the path; the file is named without it.
    kurz = name.rsplit("/", 1)[-1]
    return f"{REGISTRY}/{name}/-/{kurz}-{version}.tgz"


def hole(url):
    for versuch in range(3):
        try:
            with urllib.request.urlopen(url, timeout=60) as antwort:
                return antwort.read()
        except OSError as fehler:
            if versuch == 2:
                raise SystemExit(f"{url}: {fehler}")
            time.sleep(2 * (versuch + 1))
    return b""


def pruefe_integritaet(daten, integritaet, name):
    for angabe in integritaet.split():
        algorithmus, _, soll = angabe.partition("-")
        if algorithmus in ("sha512", "sha384", "sha256"):
            ist = base64.b64encode(hashlib.new(algorithmus, daten).digest()).decode()
            if ist == soll:
                return
            raise SystemExit(f"{name}: integrity differs from package-lock.json")
    raise SystemExit(f"{name}: no usable integrity in package-lock.json")


def entpacke(daten, ziel):
    """The tarball's "package/" folder becomes ziel; nothing outside it is
    written, links and devices are skipped."""
    neu = ziel.with_name(ziel.name + ".neu")
    shutil.rmtree(neu, ignore_errors=True)
    neu.mkdir(parents=True)
    with tarfile.open(fileobj=io.BytesIO(daten), mode="r:gz") as tar:
        for eintrag in tar.getmembers():
            teile = Path(eintrag.name).parts
            if len(teile) < 2 or ".." in teile or Path(eintrag.name).is_absolute():
                continue
            pfad = neu.joinpath(*teile[1:])
            if eintrag.isdir():
                pfad.mkdir(parents=True, exist_ok=True)
            elif eintrag.isfile():
                pfad.parent.mkdir(parents=True, exist_ok=True)
                with tar.extractfile(eintrag) as quelle, open(pfad, "wb") as datei:
                    shutil.copyfileobj(quelle, datei)
    shutil.rmtree(ziel, ignore_errors=True)
    neu.rename(ziel)


def main():
    lock = json.loads((HIER / "package-lock.json").read_text(encoding="utf-8"))
    for ort, paket in lock["packages"].items():
        if not ort.startswith("node_modules/"):
            continue
        name = ort[len("node_modules/"):]
        ziel = HIER / ort
        try:
            da = json.loads((ziel / "package.json").read_text(encoding="utf-8"))["version"]
        except (OSError, ValueError, KeyError):
            da = None
        if da == paket["version"]:
            continue
        daten = hole(paket.get("resolved") or tarball_url(name, paket["version"]))
        pruefe_integritaet(daten, paket["integrity"], name)
        entpacke(daten, ziel)
        print(f"{name} {paket['version']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
