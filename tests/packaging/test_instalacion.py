#!/usr/bin/env python3
"""Installs the build into a temporary root (DESTDIR) and uses the installed programs as a user
would: the validators on the desktop files, --version, the manual page against --help, and a whole
run of the installed batch tool on an installed sample with a fresh HOME, which must write only
under that HOME."""
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = sys.argv.pop(1)
PREFIX = "/usr"
APP_ID = "es.turnex.Turnex"


def ficheros(raiz):
    vistos = set()
    for carpeta, _, nombres in os.walk(raiz):
        for n in nombres:
            vistos.add(os.path.relpath(os.path.join(carpeta, n), raiz))
    return vistos


class Instalacion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="turnex-instalacion-")
        cls.raiz = os.path.join(cls.tmp, "raiz")
        env = dict(os.environ, DESTDIR=cls.raiz)
        subprocess.run(["cmake", "--install", BUILD, "--prefix", PREFIX], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        cls.usr = cls.raiz + PREFIX
        cls.batch = os.path.join(cls.usr, "bin", "turnex-batch")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def entorno_limpio(self):
        home = tempfile.mkdtemp(dir=self.tmp, prefix="home-")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("TURNEX_", "XDG_"))}
        env["HOME"] = home
        return env, home

    def test_ficheros_en_su_sitio(self):
        esperados = [
            "bin/turnex-batch",
            "share/turnex/samples/planta_24h.xml",
            # The help that F1 opens, with its pictures beside it.
            "share/turnex/help/turnex_es.html",
            "share/turnex/help/turnex_en.html",
            "share/turnex/help/es/ciclo.png",
            "share/turnex/help/en/ciclo.png",
            f"share/applications/{APP_ID}.desktop",
            f"share/metainfo/{APP_ID}.metainfo.xml",
            f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
            f"share/icons/hicolor/48x48/apps/{APP_ID}.png",
            f"share/icons/hicolor/256x256/apps/{APP_ID}.png",
            "share/man/man1/turnex-batch.1.gz",
            "share/doc/turnex/README.md",
            "share/doc/turnex/LICENSE",
            "share/doc/turnex/copyright",
        ]
        if os.path.exists(os.path.join(BUILD, "turnex")):
            esperados += ["bin/turnex", "share/man/man1/turnex.1.gz"]
        for f in esperados:
            self.assertTrue(os.path.isfile(os.path.join(self.usr, f)), f)

    def test_validadores(self):
        comprobaciones = [
            ["desktop-file-validate", f"{self.usr}/share/applications/{APP_ID}.desktop"],
            ["appstreamcli", "validate", "--no-net", f"{self.usr}/share/metainfo/{APP_ID}.metainfo.xml"],
        ]
        for orden in comprobaciones:
            if shutil.which(orden[0]) is None:
                self.skipTest(f"{orden[0]} is not installed")
            r = subprocess.run(orden, capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            self.assertNotRegex(r.stdout + r.stderr, r"(?m)^(E|W):|error", orden[0])

    def test_version(self):
        programas = [self.batch]
        gui = os.path.join(self.usr, "bin", "turnex")
        if os.path.exists(gui):
            programas.append(gui)
        for p in programas:
            env, _ = self.entorno_limpio()
            env.pop("DISPLAY", None)
            r = subprocess.run([p, "--version"], capture_output=True, text=True, env=env)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertRegex(r.stdout, r"^turnex(-batch)? \d+\.\d+\n$")

    def test_manual_y_ayuda_nombran_las_mismas_opciones(self):
        env, _ = self.entorno_limpio()
        ayuda = subprocess.run([self.batch, "--help"], capture_output=True, text=True, env=env,
                               check=True).stdout
        with gzip.open(f"{self.usr}/share/man/man1/turnex-batch.1.gz", "rt") as f:
            manual = f.read()
        # In the manual page an option is a tagged paragraph: ".TP" then ".BI \-\-year ...".
        opciones = manual.split(".SH OPTIONS", 1)[1].split(".SH ", 1)[0]
        etiquetas = re.findall(r"^\.TP\n(.*)$", opciones, re.M)
        en_manual = {o.replace("\\-", "-") for e in etiquetas
                     for o in re.findall(r"\\-\\-[a-z](?:[a-z]|\\-)*", e)}
        en_ayuda = set(re.findall(r"^\s+(?:-h, )?(--[a-z][a-z-]*)", ayuda, re.M))
        self.assertTrue(en_ayuda)
        self.assertEqual(en_ayuda, en_manual)
        self.assertNotIn("@", manual, "a build setting was left unreplaced")

    def test_lote_instalado_escribe_solo_en_home(self):
        env, home = self.entorno_limpio()
        antes = ficheros(self.raiz)
        muestra = f"{self.usr}/share/turnex/samples/planta_24h.xml"
        r = subprocess.run([self.batch, "--config", muestra, "--json"], capture_output=True,
                           text=True, env=env, cwd=home, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        informe = json.loads(r.stdout)
        self.assertTrue(informe.get("secuenciaCiclo"), informe)
        self.assertEqual(ficheros(self.raiz), antes, "the installed program wrote beside itself")
        trabajo = os.path.join(home, ".local", "share", "turnex")
        self.assertTrue(os.path.isfile(os.path.join(trabajo, "turnex_logfile.txt")))
        self.assertTrue(informe["log"].startswith(trabajo), informe["log"])
        if "libro" in informe:
            self.assertTrue(informe["libro"].startswith(trabajo), informe["libro"])
            self.assertTrue(os.path.isfile(informe["libro"]))


if __name__ == "__main__":
    unittest.main(verbosity=2)
