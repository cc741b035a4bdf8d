#!/usr/bin/python3
"""Reads the employees' iCalendar files with python3-icalendar and checks them against the
workbook of the same export, read with openpyxl: every day an employee works in the workbook is
one event per band of that day's shift, at the shift's times (a band that ends before its start
ends the next day; one that ends when it starts counts no hours and is left out), a shift without
hours is an all-day event, a rest day an all-day "Descanso" event (unless --sin-descansos), and
there is nothing else. Every event has a SEQUENCE, the calendar says METHOD:PUBLISH.

usage: comprobar_calendarios.py LIBRO CARPETA --empleados N --anio Y [--sin-descansos]

The shifts' codes, names and times come from the colour legend of the sheet "Cuadrante"
(" [code] name (in - out)" or " [code] name (in1 - out1 , in2 - out2)"), the codes of every day
from its month blocks. Prints one line per fault and exits 1, or prints "calendarios correctos"
and exits 0.
"""
import argparse
import calendar
import datetime as dt
import os
import re
import sys

import icalendar
import openpyxl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from comprobar_libro import bloques_meses  # noqa: E402  the month blocks' rows

faltas = []


def falta(texto):
    if len(faltas) < 40:
        faltas.append(texto)


def leer_turnos(hoja):
    """code -> (name, [(start minutes, end minutes), ...]) from the legend lines."""
    patron = re.compile(r"^ \[(.*)\] (.*) \((\d\d?:\d\d) - (\d\d?:\d\d)(?: , (\d\d?:\d\d) - (\d\d?:\d\d))?\)$")
    turnos = {}
    for fila in hoja.iter_rows(min_col=4, max_col=4):
        v = fila[0].value
        if not isinstance(v, str):
            continue
        m = patron.match(v)
        if not m:
            continue
        minutos = lambda t: int(t.split(":")[0]) * 60 + int(t.split(":")[1])
        bandas = [(minutos(m.group(3)) % 1440, minutos(m.group(4)) % 1440)]
        if m.group(5):
            bandas.append((minutos(m.group(5)) % 1440, minutos(m.group(6)) % 1440))
        turnos[m.group(1)] = (m.group(2), bandas)
    return turnos


def esperados(hoja, turnos, N, Y, descansos):
    """employee -> {(start, end): title} from the month blocks; all-day events as dates."""
    r = {e: {} for e in range(1, N + 1)}
    bloques = bloques_meses(hoja, N)
    for mes in range(1, 13):
        filas = bloques[mes - 1][1]
        for e in range(1, N + 1):
            for d in range(1, calendar.monthrange(Y, mes)[1] + 1):
                codigo = hoja.cell(row=filas[e - 1], column=d + 1).value
                codigo = "" if codigo is None else str(codigo)
                dia = dt.date(Y, mes, d)
                if codigo == "D":
                    if descansos:
                        r[e][(dia, dia + dt.timedelta(days=1))] = "Descanso"
                    continue
                if codigo not in turnos:
                    falta(f"employee {e}: {Y}-{mes:02d}-{d:02d} has the code {codigo!r}, no shift of the legend")
                    continue
                nombre, bandas = turnos[codigo]
                bandas = [(a, b) for a, b in bandas if a != b]
                if not bandas:
                    r[e][(dia, dia + dt.timedelta(days=1))] = f"{nombre} ({codigo})"
                    continue
                medianoche = dt.datetime(Y, mes, d)
                fin_anterior = 0
                for inicio, fin in bandas:
                    while inicio < fin_anterior:
                        inicio += 1440
                    duracion = (fin - inicio) % 1440 or 1440
                    a = medianoche + dt.timedelta(minutes=inicio)
                    b = a + dt.timedelta(minutes=duracion)
                    r[e][(a, b)] = f"{nombre} ({codigo})"
                    fin_anterior = inicio + duracion
    return r


def local(valor, prop, donde):
    """The wall-clock time of a DTSTART/DTEND with its TZID, or the date of an all-day one."""
    if isinstance(valor, dt.date) and not isinstance(valor, dt.datetime):
        return valor
    if not isinstance(valor, dt.datetime):
        falta(f"{donde}: {prop} is not a date and time")
        return None
    if valor.tzinfo is None:
        falta(f"{donde}: {prop} has no time zone")
        return None
    return valor.replace(tzinfo=None)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("libro")
    p.add_argument("carpeta")
    p.add_argument("--empleados", type=int, required=True)
    p.add_argument("--anio", type=int, required=True)
    p.add_argument("--sin-descansos", action="store_true")
    a = p.parse_args()
    N, Y = a.empleados, a.anio

    hoja = openpyxl.load_workbook(a.libro, read_only=False)["Cuadrante"]
    turnos = leer_turnos(hoja)
    if not turnos:
        falta("no shift legend in the workbook")
    previstos = esperados(hoja, turnos, N, Y, not a.sin_descansos)

    ancho = max(2, len(str(N)))
    ficheros = sorted(f for f in os.listdir(a.carpeta) if f.endswith(".ics"))
    nombres = [f"Equipo-Empleado_{e:0{ancho}d}.ics" for e in range(1, N + 1)]
    if ficheros != nombres:
        falta(f"files {ficheros[:3]}... ({len(ficheros)}), expected {nombres[:3]}... ({N})")

    uids = set()
    nocturnos = 0
    for e in range(1, N + 1):
        ruta = os.path.join(a.carpeta, nombres[e - 1])
        if not os.path.exists(ruta):
            continue
        with open(ruta, "rb") as f:
            cal = icalendar.Calendar.from_ical(f.read())
        zonas = [str(z["TZID"]) for z in cal.walk("VTIMEZONE")]
        if str(cal.get("METHOD", "")) != "PUBLISH":
            falta(f"{nombres[e - 1]}: METHOD is {cal.get('METHOD')!r}, expected PUBLISH")
        if len(zonas) != 1:
            falta(f"{nombres[e - 1]}: {len(zonas)} time zone definitions, expected 1")
        eventos = {}
        for ev in cal.walk("VEVENT"):
            donde = f"{nombres[e - 1]} {ev.get('UID')}"
            uid = str(ev.get("UID", ""))
            if not uid or uid in uids:
                falta(f"{donde}: missing or repeated UID")
            uids.add(uid)
            if "DTSTAMP" not in ev:
                falta(f"{donde}: no DTSTAMP")
            # The UID of a band this day does not have, cancelled for a re-issue.
            if str(ev.get("STATUS", "")) == "CANCELLED":
                continue
            if "SEQUENCE" not in ev:
                falta(f"{donde}: no SEQUENCE")
            todo_el_dia = "DTSTART" in ev and not isinstance(ev.decoded("DTSTART"), dt.datetime)
            for prop in ("DTSTART", "DTEND"):
                tzid = ev[prop].params.get("TZID") if prop in ev else None
                if zonas and not todo_el_dia and tzid != zonas[0]:
                    falta(f"{donde}: {prop} in zone {tzid}, the file defines {zonas}")
            inicio = local(ev.decoded("DTSTART"), "DTSTART", donde)
            fin = local(ev.decoded("DTEND"), "DTEND", donde)
            if inicio is None or fin is None:
                continue
            if fin <= inicio:
                falta(f"{donde}: ends {fin} before it starts {inicio}")
            if not todo_el_dia and fin.date() > inicio.date():
                nocturnos += 1
            if (inicio, fin) in eventos:
                falta(f"{donde}: two events {inicio} - {fin}")
            eventos[(inicio, fin)] = str(ev.get("SUMMARY"))
        previsto = previstos[e]
        for clave in sorted(set(previsto) - set(eventos), key=str)[:3]:
            falta(f"employee {e}: no event {clave[0]} - {clave[1]} ({previsto[clave]})")
        for clave in sorted(set(eventos) - set(previsto), key=str)[:3]:
            falta(f"employee {e}: event {clave[0]} - {clave[1]} ({eventos[clave]}) on no worked band")
        for clave in sorted(set(eventos) & set(previsto), key=str):
            if eventos[clave] != previsto[clave]:
                falta(f"employee {e}: {clave[0]} titled {eventos[clave]!r}, expected {previsto[clave]!r}")
                break
        for inicio, _ in eventos:
            if inicio.year != Y:
                falta(f"employee {e}: event starting {inicio}, outside {Y}")
                break

    total = sum(len(v) for v in previstos.values())
    if faltas:
        print("\n".join(faltas))
        return 1
    print(f"calendarios correctos: {N} files, {total} events, {nocturnos} ending the next day")
    return 0


if __name__ == "__main__":
    sys.exit(main())
