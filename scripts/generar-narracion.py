#!/usr/bin/env python3
"""Speaks the guide's step scripts into data/audio/paso<n>.mp3 (Spanish) and step<n>.mp3 (English).

The Spanish texts are the catalogue defaults (keys m_0 ... m_71 in src/i18n/MensajesTabla.cpp),
the English ones those of data/translation/turnex_en.xml, so the narration says what the window
shows; the file name starts with the catalogue's word for "step" (s0141) in that language. Needs
espeak-ng and lame; the files are committed, so the build and CI never run this. Run it again
after changing a script text:

    scripts/generar-narracion.py          # both languages
    scripts/generar-narracion.py en       # one of them
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLA = os.path.join(RAIZ, "src", "i18n", "MensajesTabla.cpp")
INGLES = os.path.join(RAIZ, "data", "translation", "turnex_en.xml")
DESTINO = os.path.join(RAIZ, "data", "audio")
PASOS = [0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 70, 71]

# Abbreviations a speech synthesiser reads letter by letter, written out.
LECTURA = [
    (r"N[ºo]\s*Máx\.", "Número máximo"),
    (r"\bnº", "número"),
    (r"horas/año", "horas al año"),
    (r"\bMS Excel\b", "Microsoft Excel"),
    (r" \?", "?"),
    (r" !", "!"),
]
READING = [
    (r"\bMS Excel\b", "Microsoft Excel"),
    (r"\bMax\.", "Maximum"),
    (r"\be-mail\b", "email"),
]
# Language: voice, file prefix (s0141), texts, abbreviations.
IDIOMAS = {
    "es": ("es", "paso", lambda: textos(), LECTURA),
    "en": ("en-gb", "step", lambda: textos_ingles(), READING),
}


def textos():
    fuente = open(TABLA, encoding="utf-8").read()
    r = {}
    for clave, valor in re.findall(r'\{"(m_\d+)",\s*"((?:[^"\\]|\\.)*)"\}', fuente):
        valor = valor.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
        r[clave] = valor.split("|")[0]
    return r


def textos_ingles():
    r = {}
    for item in ET.parse(INGLES).getroot().iter("Item"):
        clave = item.get("Name", "")
        if re.fullmatch(r"m_\d+", clave):
            r[clave] = item.get("Value", "").split("|")[0]
    return r


def para_leer(texto, lectura=LECTURA):
    texto = texto.replace("#13#10", "\n")
    for patron, sustituto in lectura:
        texto = re.sub(patron, sustituto, texto)
    # Lines of the window are not sentences; join them so the voice does not pause mid-phrase.
    return re.sub(r"\s*\n\s*", " ", texto).strip()


def main():
    idiomas = sys.argv[1:] or list(IDIOMAS)
    os.makedirs(DESTINO, exist_ok=True)
    for idioma in idiomas:
        voz, prefijo, leer, lectura = IDIOMAS[idioma]
        todos = leer()
        with tempfile.TemporaryDirectory() as tmp:
            for paso in PASOS:
                texto = para_leer(todos["m_%d" % paso], lectura)
                wav = os.path.join(tmp, "%s%d.wav" % (prefijo, paso))
                mp3 = os.path.join(DESTINO, "%s%d.mp3" % (prefijo, paso))
                subprocess.run(["espeak-ng", "-v", voz, "-s", "155", "-w", wav, texto], check=True)
                # Mono, 16 kHz, 24 kbit/s: plain speech, a few tens of kilobytes per step.
                subprocess.run(["lame", "--quiet", "-m", "m", "--resample", "16", "-b", "24",
                                "--tt", "Turnex - %s %d" % (prefijo, paso), wav, mp3], check=True)
                print("%s  %d bytes" % (os.path.relpath(mp3, RAIZ), os.path.getsize(mp3)))


if __name__ == "__main__":
    sys.exit(main())
