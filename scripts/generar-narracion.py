#!/usr/bin/env python3
"""Speaks the guide's Spanish step scripts into data/audio/paso<n>.mp3.

The texts are the catalogue defaults (keys m_0 ... m_71 in src/i18n/MensajesTabla.cpp), so the
narration says what the window shows. Needs espeak-ng and lame; the files are committed, so the
build and CI never run this. Run it again after changing a script text:

    scripts/generar-narracion.py
"""
import os
import re
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLA = os.path.join(RAIZ, "src", "i18n", "MensajesTabla.cpp")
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


def textos():
    fuente = open(TABLA, encoding="utf-8").read()
    r = {}
    for clave, valor in re.findall(r'\{"(m_\d+)",\s*"((?:[^"\\]|\\.)*)"\}', fuente):
        valor = valor.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
        r[clave] = valor.split("|")[0]
    return r


def para_leer(texto):
    texto = texto.replace("#13#10", "\n")
    for patron, sustituto in LECTURA:
        texto = re.sub(patron, sustituto, texto)
    # Lines of the window are not sentences; join them so the voice does not pause mid-phrase.
    return re.sub(r"\s*\n\s*", " ", texto).strip()


def main():
    todos = textos()
    os.makedirs(DESTINO, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for paso in PASOS:
            texto = para_leer(todos["m_%d" % paso])
            wav = os.path.join(tmp, "paso%d.wav" % paso)
            mp3 = os.path.join(DESTINO, "paso%d.mp3" % paso)
            subprocess.run(["espeak-ng", "-v", "es", "-s", "155", "-w", wav, texto], check=True)
            # Mono, 16 kHz, 24 kbit/s: plain speech, a few tens of kilobytes per step.
            subprocess.run(["lame", "--quiet", "-m", "m", "--resample", "16", "-b", "24",
                            "--tt", "Turnex - paso %d" % paso, wav, mp3], check=True)
            print("%s  %d bytes" % (os.path.relpath(mp3, RAIZ), os.path.getsize(mp3)))


if __name__ == "__main__":
    sys.exit(main())
