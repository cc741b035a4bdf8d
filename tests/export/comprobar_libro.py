#!/usr/bin/python3
"""Reads an annual roster workbook with openpyxl and checks its layout.

usage: comprobar_libro.py LIBRO --empleados N --turnos S --anio Y [--imagenes K] [--volantes]
                          [--festivos YYYY-MM-DD,...]

The public holidays are the ones the legend lines after the shifts' names (" Festivos (...): dd/MM
name, ..." and its continuation rows) list: each one's day number is filled dark red in every
heading of its month, no other day number is filled. With --festivos the lines must list exactly
those dates ("" for a workbook without holidays, which has no such lines).

Prints one line per fault and exits 1, or prints "libro correcto" and exits 0.
"""
import argparse
import calendar
import re
import sys

import openpyxl
from openpyxl.utils import get_column_letter

MESES = ["ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
         "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"]
INICIALES = ["L", "M", "X", "J", "V", "S", "D"]
AG, AH, AI, AJ, AE = 33, 34, 35, 36, 31

faltas = []


def falta(texto):
    faltas.append(texto)


def rgb(celda):
    f = celda.fill
    if f is None or f.fill_type != "solid":
        return None
    return (f.fgColor.rgb or "")[-6:].upper()


def tinta_legible(fondo):
    """Black or white, whichever has the higher contrast ratio on the fill (hex RRGGBB)."""
    def lineal(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(fondo[i:i + 2], 16) for i in (0, 2, 4))
    l = 0.2126 * lineal(r) + 0.7152 * lineal(g) + 0.0722 * lineal(b)
    return "FFFFFF" if 1.05 / (l + 0.05) > (l + 0.05) / 0.05 else "000000"


def tinta(celda):
    c = celda.font.color
    return (c.rgb or "")[-6:].upper() if c is not None and isinstance(c.rgb, str) else "000000"


def ancho_guardado(ancho):
    # Widths in the file include the cell padding, as spreadsheets store them.
    return int((ancho * 7 + 5) / 7 * 256) / 256.0 if ancho >= 1 else ancho


def comprobar_ancho(hoja, letra, ancho):
    real = hoja.column_dimensions[letra].width
    if real is None or abs(real - ancho_guardado(ancho)) > 0.01:
        falta(f"{hoja.title}: column {letra} width {real}, expected {ancho}")


def bordes(celda, estilo):
    b = celda.border
    return all(getattr(b, lado).style == estilo for lado in ("left", "right", "top", "bottom"))


def bloques_meses(h, N):
    """[(heading rows, employee rows)] of the twelve months, read from column A: a block is the
    month's heading, its employees in order and an empty row; a block longer than a printed page
    repeats its heading (two rows) where a page starts. The layout the sheet must keep is checked
    against these rows, wherever the pages put them."""
    r, bloques = 6, []
    for m in range(12):
        cabeceras, filas = [r], []
        r += 2
        while len(filas) < N and r < 6 + 12 * (N + 40):
            if h.cell(r, 1).value == MESES[m] and h.cell(r, 2).value == 1:
                cabeceras.append(r)
                r += 2
                continue
            filas.append(r)
            r += 1
        bloques.append((cabeceras, filas))
        r += 1
    return bloques


def main():
    p = argparse.ArgumentParser()
    p.add_argument("libro")
    p.add_argument("--empleados", type=int, required=True)
    p.add_argument("--turnos", type=int, required=True)
    p.add_argument("--anio", type=int, required=True)
    p.add_argument("--imagenes", type=int, default=3)
    p.add_argument("--volantes", action="store_true")
    p.add_argument("--festivos")
    a = p.parse_args()
    N, S, Y = a.empleados, a.turnos, a.anio

    libro = openpyxl.load_workbook(a.libro)
    if libro.sheetnames[:3] != ["Cuadrante", "Requerimientos", "Imágenes"]:
        falta(f"sheets {libro.sheetnames}")
        return
    h = libro["Cuadrante"]
    if h["B2"].value != "Exportación Turnex" or not h["B2"].font.b or h["B2"].font.sz != 16:
        falta(f"B2 {h['B2'].value!r}")
    if h["B3"].value != f"Año {Y}" or h["B3"].font.sz != 16:
        falta(f"B3 {h['B3'].value!r}")
    if not str(h["B4"].value).startswith("Fecha Exportación: "):
        falta(f"B4 {h['B4'].value!r}")
    if h.sheet_view.zoomScale != 75:
        falta(f"zoom {h.sheet_view.zoomScale}")
    comprobar_ancho(h, "A", 27)
    for c in (2, 17, 32):
        comprobar_ancho(h, get_column_letter(c), 3.43)
    for c in (AG, AJ):
        comprobar_ancho(h, get_column_letter(c), 7)

    fusionadas = {str(r) for r in h.merged_cells.ranges}
    codigos_colores = {}
    anuales = [[0, 0, 0.0, 0.0] for _ in range(N)]  # days, rests, hours, night hours
    bloques = bloques_meses(h, N)
    # The holidays' legend line, after the rest's and the shifts' lines below the months.
    L = bloques[-1][1][-1] + 4
    F = L + 3 + 2 * (S + 1)
    linea_festivos = h.cell(F, 4).value or ""
    festivos = set()
    lineas_festivos = 0
    if linea_festivos.startswith(" Festivos"):
        while h.cell(F + lineas_festivos, 4).value:
            linea = h.cell(F + lineas_festivos, 4).value
            if len(linea) > 90 or (h.row_dimensions[F + lineas_festivos].height or 15) > 15:
                falta(f"holidays legend D{F + lineas_festivos}: a line of {len(linea)}")
            lineas_festivos += 1
        lista = " ".join(h.cell(F + i, 4).value for i in range(lineas_festivos))
        lista = lista[lista.index(": ") + 2:]
        festivos = {(int(mm), int(dd)) for dd, mm in re.findall(r"(?:^|, |,\s+)(\d\d)/(\d\d) ", lista)}
        if rgb(h.cell(L + 3 + 2 * (S + 1), 3)) != "9C1C1C":
            falta(f"holidays legend C{L + 3 + 2 * (S + 1)}: {rgb(h.cell(L + 3 + 2 * (S + 1), 3))}")
    if a.festivos is not None:
        pedidos = {(int(f[5:7]), int(f[8:10])) for f in a.festivos.split(",") if f}
        if pedidos != festivos:
            falta(f"holidays {sorted(festivos)}, expected {sorted(pedidos)}")
    lineas_leyenda = S + (lineas_festivos + 1) // 2
    for m in range(1, 13):
        cabeceras, filas = bloques[m - 1]
        D = calendar.monthrange(Y, m)[1]
        for r in cabeceras:
            for c in (AG, 1):  # A r: the month's name also at the left, where a printed page starts
                if h.cell(r, c).value != MESES[m - 1]:
                    falta(f"month {m}: {get_column_letter(c)}{r} {h.cell(r, c).value!r}")
            if f"AG{r}:AJ{r}" not in fusionadas:
                falta(f"month {m}: AG{r}:AJ{r} not merged")
            cab = [h.cell(r + 1, c).value for c in range(AG, AJ + 1)]
            if cab != ["H.NO", "DIAS", "H.TR", "DES."]:
                falta(f"month {m}: headers {cab}")
            for d in range(1, 32):
                numero = h.cell(r, d + 1).value
                if d <= D:
                    inicial = INICIALES[calendar.weekday(Y, m, d)]
                    if numero != d:
                        falta(f"month {m} day {d}: number {numero!r}")
                    if h.cell(r + 1, d + 1).value != inicial:
                        falta(f"month {m} day {d}: initial {h.cell(r + 1, d + 1).value!r}")
                    marcado = rgb(h.cell(r, d + 1))
                    if (marcado == "9C1C1C") != ((m, d) in festivos) or \
                            marcado not in (None, "9C1C1C"):
                        falta(f"month {m} day {d}: heading row {r} filled {marcado}")
                    elif marcado and tinta(h.cell(r, d + 1)) != "FFFFFF":
                        falta(f"month {m} day {d}: holiday number in {tinta(h.cell(r, d + 1))}")
                    plata = rgb(h.cell(r + 1, d + 1)) == "C0C0C0"
                    if plata != (inicial in ("S", "D")):
                        falta(f"month {m} day {d}: weekend fill {rgb(h.cell(r + 1, d + 1))}")
                elif numero is not None:
                    falta(f"month {m}: column of day {d} holds {numero!r}")
        for e in range(1, N + 1):
            fila = filas[e - 1]
            if h.cell(fila, 1).value != f"Equipo/Empleado{e}":
                falta(f"month {m}: A{fila} {h.cell(fila, 1).value!r}")
                continue
            trabajados = descansos = 0
            for d in range(1, D + 1):
                c = h.cell(fila, d + 1)
                if c.value in (None, ""):
                    falta(f"month {m} employee {e} day {d}: empty")
                    continue
                color = rgb(c)
                if color is None:
                    falta(f"month {m} employee {e} day {d}: no fill")
                elif tinta(c) != tinta_legible(color):
                    falta(f"month {m} employee {e} day {d}: text {tinta(c)} on {color}")
                codigos_colores.setdefault(str(c.value), set()).add(color)
                if c.value == "D":
                    descansos += 1
                else:
                    trabajados += 1
            if h.cell(fila, AH).value != trabajados or h.cell(fila, AJ).value != descansos:
                falta(f"month {m} employee {e}: AH/AJ {h.cell(fila, AH).value}/"
                      f"{h.cell(fila, AJ).value}, cells say {trabajados}/{descansos}")
            # Hours read as typed numbers, in the General format that never shows "###".
            for c in (AG, AI):
                if h.cell(fila, c).number_format != "General":
                    falta(f"month {m} employee {e}: format {h.cell(fila, c).number_format}")
            anuales[e - 1][0] += h.cell(fila, AH).value or 0
            anuales[e - 1][1] += h.cell(fila, AJ).value or 0
            anuales[e - 1][2] += h.cell(fila, AI).value or 0
            anuales[e - 1][3] += h.cell(fila, AG).value or 0
        vacia = filas[-1] + 1
        if any(h.cell(vacia, c).value is not None for c in range(1, AJ + 1)):
            falta(f"month {m}: row {vacia} not empty")
    if codigos_colores.get("D") != {"FF0000"}:
        falta(f"rest days coloured {codigos_colores.get('D')}")
    for codigo, colores in codigos_colores.items():
        if len(colores) != 1:
            falta(f"code {codigo} in several colours {colores}")

    T = bloques[-1][1][-1] + 2
    dias_anio = 366 if calendar.isleap(Y) else 365
    cab = [h.cell(T + 3, c).value for c in range(AG, AJ + 1)]
    if cab != ["H.NO", "DIAS", "H.TR", "DES."]:
        falta(f"summary header row {T + 3}: {cab}")
    suma = [0, 0, 0.0, 0.0]
    for k in range(N):
        fila = T + 4 + k
        if h.cell(fila, AE).value != f"Equipo/Empleado{k + 1}":
            falta(f"summary row {fila}: {h.cell(fila, AE).value!r}")
        if h.cell(fila, AE).alignment.horizontal != "right":
            falta(f"summary row {fila}: AE not right-aligned")
        dias, desc = h.cell(fila, AH).value, h.cell(fila, AJ).value
        if dias + desc != dias_anio:
            falta(f"employee {k + 1}: {dias} days worked + {desc} rests != {dias_anio}")
        if (dias, desc) != tuple(anuales[k][:2]):
            falta(f"employee {k + 1}: yearly {dias}/{desc}, months add up to {anuales[k][:2]}")
        if abs(h.cell(fila, AI).value - anuales[k][2]) > 0.01 * 12:
            falta(f"employee {k + 1}: yearly hours {h.cell(fila, AI).value}, months {anuales[k][2]}")
        suma[0] += dias
        suma[1] += desc
        suma[2] += h.cell(fila, AI).value
        suma[3] += h.cell(fila, AG).value
    ft = T + N + 5
    if h.cell(ft, AE).value != "TOTAL" or h.cell(ft, AH).value != suma[0] or \
            h.cell(ft, AJ).value != suma[1] or abs(h.cell(ft, AI).value - suma[2]) > 0.01 * N:
        falta(f"TOTAL row {ft}: {[h.cell(ft, c).value for c in range(AE, AJ + 1)]}")
    if any(h.cell(T + N + 4, c).value is not None for c in range(AE, AJ + 1)):
        falta(f"row {T + N + 4} between the totals is not empty")

    # Borders over the month blocks and the summary header, bold from row 3 down.
    # (openpyxl drops the style of merged cells other than the first, so AJ7, not AJ6.)
    for fila, col in ((6, 2), (T + 3, AJ), (7, AJ), (T + 3, 2), ((6 + T) // 2, 17)):
        if not bordes(h.cell(fila, col), "thin"):
            falta(f"{get_column_letter(col)}{fila} without thin borders")
    if h.cell(T + 4, 2).border.left.style is not None:
        falta(f"border below row {T + 3}")
    U = max(1000, T + 3)
    for fila, col in ((3, 1), (U, AJ), (6, 2)):
        if not h.cell(fila, col).font.b:
            falta(f"{get_column_letter(col)}{fila} not bold")
    if U + 1 <= T + N + 5 and h.cell(U + 1, AE).font.b:
        falta(f"AE{U + 1} bold past the used range")

    L = T + 2
    if rgb(h.cell(L + 3, 3)) != "FF0000" or not bordes(h.cell(L + 3, 3), "medium"):
        falta(f"rest legend C{L + 3}")
    if h.cell(L + 3, 4).value != " DIA DESCANSO" or not h.cell(L + 3, 4).font.b:
        falta(f"rest legend D{L + 3}: {h.cell(L + 3, 4).value!r}")
    for k in range(1, S + 1):
        fila = L + 3 + 2 * k
        texto = h.cell(fila, 4).value or ""
        if not texto.startswith(" [") or h.cell(fila, 4).alignment.horizontal != "left":
            falta(f"shift legend D{fila}: {texto!r}")
            continue
        codigo = texto[2:texto.index("]")]
        color = rgb(h.cell(fila, 3))
        if codigo in codigos_colores and codigos_colores[codigo] != {color}:
            falta(f"legend of {codigo} in {color}, its days in {codigos_colores[codigo]}")
        if not bordes(h.cell(fila, 3), "medium"):
            falta(f"shift legend C{fila} borders")
    Q = L + N if N >= 2 * lineas_leyenda else L + 2 * (lineas_leyenda + 1)
    nota = h.cell(Q + 5, 2).value or ""
    if not nota.startswith("Secuencia del ciclo calculado"):
        falta(f"B{Q + 5}: {nota!r}")
    if not h.cell(Q + 6, 2).value:
        falta(f"B{Q + 6}: no sequence")

    # Printing: A4 landscape, one page wide, titles on every page, "Página n de m" below, and
    # pages that start only where a month block or the summary starts.
    ps = h.page_setup
    if (ps.orientation, str(ps.paperSize), h.sheet_properties.pageSetUpPr.fitToPage,
            ps.fitToWidth in (None, 1, "1"), str(ps.fitToHeight)) != ("landscape", "9", True, True, "0"):
        falta(f"Cuadrante page setup {ps.orientation} {ps.paperSize} {ps.fitToWidth}x{ps.fitToHeight}")
    if h.print_title_rows != "$2:$5":
        falta(f"Cuadrante title rows {h.print_title_rows!r}")
    if "Página &P de &N" not in (h.oddFooter.center.text or ""):
        falta(f"Cuadrante footer {h.oddFooter.center.text!r}")
    inicios = {r for cabeceras, _ in bloques for r in cabeceras} | {T + 3}
    saltos = [b.id + 1 for b in h.row_breaks.brk]
    if not set(saltos) <= inicios:
        falta(f"Cuadrante page breaks at rows {saltos}, not at blocks {sorted(inicios)}")

    r2 = libro["Requerimientos"]
    ps2 = r2.page_setup
    if (ps2.orientation, str(ps2.fitToWidth or 1), str(ps2.fitToHeight or 1),
            r2.sheet_properties.pageSetUpPr.fitToPage) != ("landscape", "1", "1", True):
        falta(f"Requerimientos page setup {ps2.orientation} {ps2.fitToWidth}x{ps2.fitToHeight}")
    if r2["B4"].value != " Empleados (fijos) necesarios en cada turno y día de la semana ":
        falta(f"Requerimientos B4 {r2['B4'].value!r}")
    if [r2.cell(5, c).value for c in range(2, 9)] != INICIALES or not r2["B5"].font.b:
        falta(f"Requerimientos row 5: {[r2.cell(5, c).value for c in range(2, 10)]}")
    for fila, col in ((5, 2), (S + 5, 9)):
        if not bordes(r2.cell(fila, col), "thin"):
            falta(f"Requerimientos {get_column_letter(col)}{fila} borders")
    for j in range(1, S + 1):
        if rgb(r2.cell(5 + j, 9)) is None:
            falta(f"Requerimientos I{5 + j}: no shift colour")
    V = S + 9
    volantes = r2.cell(V - 1, 2).value
    if a.volantes != (volantes is not None):
        falta(f"Requerimientos B{V - 1}: {volantes!r}")

    r3 = libro["Imágenes"]
    anclas = sorted((im.anchor._from.col, im.anchor._from.row) for im in r3._images)
    esperadas = [(1, 1), (7, 1), (13, 1)][:a.imagenes]
    if a.imagenes and anclas != esperadas:
        falta(f"pictures at {anclas}, expected {esperadas}")
    if not a.imagenes and anclas:
        falta(f"pictures at {anclas}, expected none")


if __name__ == "__main__":
    main()
    for f in faltas[:40]:
        print(f)
    if faltas:
        print(f"{len(faltas)} fault(s)")
        sys.exit(1)
    print("libro correcto")
