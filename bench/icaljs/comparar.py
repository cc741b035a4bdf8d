#!/usr/bin/python3
"""Compares the employees' calendars as python-icalendar and ical.js read them: every event's
start, end and duration in UTC must agree. Prints the figures and the first differences; exits 1
when any event differs.

usage: comparar.py CARPETA [CARPETA...]   (ICALJS_MODULOS: the folder holding node_modules/ical.js)
"""
import datetime as dt
import os
import subprocess
import sys

import icalendar

AQUI = os.path.dirname(os.path.abspath(__file__))


def con_python(ruta):
    r = {}
    with open(ruta, "rb") as f:
        cal = icalendar.Calendar.from_ical(f.read())
    for ev in cal.walk("VEVENT"):
        if str(ev.get("STATUS", "")) == "CANCELLED":
            continue
        a, b = ev.decoded("DTSTART"), ev.decoded("DTEND")
        if isinstance(a, dt.datetime):
            ua = a.astimezone(dt.timezone.utc)
            ub = b.astimezone(dt.timezone.utc)
            r[str(ev["UID"])] = (ua.strftime("%Y-%m-%dT%H:%M:%SZ"), ub.strftime("%Y-%m-%dT%H:%M:%SZ"),
                                 int((ub - ua).total_seconds()))
        else:
            r[str(ev["UID"])] = (a.strftime("%Y-%m-%d"), b.strftime("%Y-%m-%d"), (b - a).days * 86400)
    return r


def con_icaljs(rutas):
    entorno = dict(os.environ)
    entorno["NODE_PATH"] = os.path.join(os.environ.get("ICALJS_MODULOS", AQUI), "node_modules")
    salida = subprocess.run(["node", os.path.join(AQUI, "instantes.mjs"), *rutas], env=entorno,
                            check=True, capture_output=True, text=True).stdout
    r = {}
    for linea in salida.splitlines():
        uid, a, b, s = linea.split(" ")
        r[uid] = (a, b, int(s))
    return r


def main():
    diferencias, eventos = [], 0
    for carpeta in sys.argv[1:]:
        rutas = sorted(os.path.join(carpeta, f) for f in os.listdir(carpeta) if f.endswith(".ics"))
        py = {}
        for ruta in rutas:
            py.update(con_python(ruta))
        js = con_icaljs(rutas)
        eventos += len(py)
        for uid in sorted(set(py) | set(js)):
            if py.get(uid) != js.get(uid):
                diferencias.append(f"{uid}: python-icalendar {py.get(uid)}, ical.js {js.get(uid)}")
        print(f"{carpeta}: {len(rutas)} files, {len(py)} events (python-icalendar), "
              f"{len(js)} (ical.js)")
    for d in diferencias[:20]:
        print(d)
    print(f"{eventos} events, {len(diferencias)} differ")
    return 1 if diferencias else 0


if __name__ == "__main__":
    sys.exit(main())
