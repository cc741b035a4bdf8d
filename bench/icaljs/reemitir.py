#!/usr/bin/python3
"""A re-issued roster imported over the first one, as a calendar program that honours UIDs does
it (python-icalendar reads both): an event replaces the one of the same UID when its SEQUENCE is
not lower, a cancelled one removes it. Prints, per employee file, the UIDs of the first import
the second replaces, whether every SEQUENCE grew, and the days left with two different shifts.

usage: reemitir.py FIRST_FOLDER SECOND_FOLDER
"""
import os
import sys

import icalendar


def eventos(ruta):
    with open(ruta, "rb") as f:
        cal = icalendar.Calendar.from_ical(f.read())
    r = {}
    for ev in cal.walk("VEVENT"):
        inicio = ev.decoded("DTSTART")
        r[str(ev["UID"])] = (inicio.strftime("%Y-%m-%d"), str(ev.get("SUMMARY")),
                             int(ev.get("SEQUENCE", 0)), str(ev.get("STATUS", "")) == "CANCELLED")
    return r


def main():
    primera, segunda = sys.argv[1], sys.argv[2]
    dobles_total = sustituidos_total = viejos_total = 0
    crece = True
    for nombre in sorted(f for f in os.listdir(primera) if f.endswith(".ics")):
        antes = eventos(os.path.join(primera, nombre))
        ruta = os.path.join(segunda, nombre)
        despues = eventos(ruta) if os.path.exists(ruta) else {}
        telefono = dict(antes)
        for uid, ev in despues.items():
            if uid not in telefono or ev[2] >= telefono[uid][2]:
                telefono[uid] = ev
            if uid in antes and ev[2] <= antes[uid][2]:
                crece = False
        dias = {}
        for dia, resumen, _, cancelado in telefono.values():
            if not cancelado:
                dias.setdefault(dia, set()).add(resumen)
        dobles = sorted(d for d, r in dias.items() if len(r) > 1)
        sustituidos = sum(1 for uid in antes if uid in despues)
        dobles_total += len(dobles)
        sustituidos_total += sustituidos
        viejos_total += len(antes)
        if nombre.endswith("_01.ics"):
            print(f"{nombre}: {sustituidos} of {len(antes)} events replaced, {len(dobles)} days "
                  f"with two different shifts {dobles[:3]}")
    print(f"all files: {sustituidos_total} of {viejos_total} events replaced, SEQUENCE grew: "
          f"{crece}, {dobles_total} days with two different shifts")
    return 0 if dobles_total == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
