#!/usr/bin/env python3
"""Builds the default components table CompsTable.csv and its provenance note.

Input: the component constants of ISO 6976:1995 (adopted by GOST 31369-2008) as a UTF-8,
comma-separated file with RFC 4180 quoting, one header row, 40 columns in the order of the
components table and a last column `source`.

Output, next to this script unless --out says otherwise:
- CompsTable.csv: Windows-1251 bytes, ";" between cells, CR LF after every row, a header row of
  40 column titles, then one row per component. The id is written as a plain integer, every number
  as printf "%f" with a decimal comma (the plug-in writes the table back in the same form, so a
  write-back without changes gives the same bytes). Empty source cells stay empty.
- CompsTable.provenance.md: where every value comes from and which cells were derived.

Order: the rows of the source, except that the alkanes (CnH2n+2) of one carbon number are listed
as chromatographers list them, in order of elution on a non-polar column, i.e. of rising boiling
temperature: 2-methylpropane before normal butane; 2,2-dimethylpropane, 2-methylbutane, normal
pentane; 2,2- and 2,3-dimethylbutane, 2- and 3-methylpentane, normal hexane. They keep the rows
their carbon number's alkanes hold in the source, and every row gets its position as its id. The
calculation lists the components of one carbon number in id order and ends the individual part of
the composition at normal pentane, so an isomer listed after its normal alkane would drop out of
the Cn+ groups and the temperature fractions.

Derived cells: an empty mass-basis or volumetric (ideal gas) cell is computed from the molar
calorific value of the same kind (superior or inferior) at the combustion temperature, by the
relations of ISO 6976:1995:
    mass basis, MJ/kg      = H / M                                  (H in kJ/mol, M in g/mol)
    volumetric, MJ/m3      = H * p0 / (R * (273.15 + t_metering))
with p0 = 101.325 kPa and R = 8.31451 J/(mol K); derived values are rounded to three decimals,
the precision of the tabulated ones. Nothing else is derived.

Usage: make_components_table.py SOURCE.csv [--out FOLDER]
Standard library only.
"""

import argparse
import csv
import pathlib
import re
import sys

COLUMNS = 40
R = 8.31451  # J/(mol K), ISO 6976:1995
P0 = 101.325  # kPa, reference pressure of the volumetric values

# Column titles of the table, in column order.
HEADER = [
    "№",
    "Компонент",
    "Имя компонента",
    "Формула",
    "Ткип, °C",
    "Молярная масса, г/моль",
    "Z при 0 °C",
    "Коэф. суммирования при 0 °C",
    "Z при 15 °C",
    "Коэф. суммирования при 15 °C",
    "Z при 20 °C",
    "Коэф. суммирования при 20 °C",
    "Hs молярная при 25 °C, кДж/моль",
    "Hi молярная при 25 °C, кДж/моль",
    "Hs молярная при 20 °C, кДж/моль",
    "Hi молярная при 20 °C, кДж/моль",
    "Hs молярная при 15 °C, кДж/моль",
    "Hi молярная при 15 °C, кДж/моль",
    "Hs молярная при 0 °C, кДж/моль",
    "Hi молярная при 0 °C, кДж/моль",
    "Hs массовая при 25 °C, МДж/кг",
    "Hi массовая при 25 °C, МДж/кг",
    "Hs массовая при 20 °C, МДж/кг",
    "Hi массовая при 20 °C, МДж/кг",
    "Hs массовая при 15 °C, МДж/кг",
    "Hi массовая при 15 °C, МДж/кг",
    "Hs массовая при 0 °C, МДж/кг",
    "Hi массовая при 0 °C, МДж/кг",
    "Hs объёмная 25 °C / 20 °C, МДж/м3",
    "Hi объёмная 25 °C / 20 °C, МДж/м3",
    "Hs объёмная 25 °C / 0 °C, МДж/м3",
    "Hi объёмная 25 °C / 0 °C, МДж/м3",
    "Hs объёмная 20 °C / 20 °C, МДж/м3",
    "Hi объёмная 20 °C / 20 °C, МДж/м3",
    "Hs объёмная 15 °C / 15 °C, МДж/м3",
    "Hi объёмная 15 °C / 15 °C, МДж/м3",
    "Hs объёмная 15 °C / 0 °C, МДж/м3",
    "Hi объёмная 15 °C / 0 °C, МДж/м3",
    "Hs объёмная 0 °C / 0 °C, МДж/м3",
    "Hi объёмная 0 °C / 0 °C, МДж/м3",
]
assert len(HEADER) == COLUMNS

M_COLUMN = 5
# Molar calorific values: superior in column 12 + 2k, inferior in 13 + 2k, k by temperature.
MOLAR_COLUMN = {25: 12, 20: 14, 15: 16, 0: 18}
MASS_TEMPERATURES = [25, 20, 15, 0]  # columns 20..27, superior then inferior
# Combustion / metering temperature of the volumetric pairs, columns 28..39.
VOLUMETRIC_PAIRS = [(25, 20), (25, 0), (20, 20), (15, 15), (15, 0), (0, 0)]

# Names the calculation compares exactly; a typo here would silently disable a rule.
NAMES_USED_BY_RULES = [
    "Метан", "Этан", "Пропан", "и-Бутан", "н-Бутан", "Неопентан", "и-Пентан", "н-Пентан",
    "Циклопентан", "н-Гексан", "Азот", "Диоксид углерода", "Кислород", "Гелий", "Водород",
    "Сероводород", "Метанол", "Воздух",
]


def derivations():
    """(column, kind, combustion t, metering t or None) for every derivable column."""
    out = []
    for k, t in enumerate(MASS_TEMPERATURES):
        out.append((20 + 2 * k, 0, t, None))
        out.append((21 + 2 * k, 1, t, None))
    for p, (tc, tm) in enumerate(VOLUMETRIC_PAIRS):
        out.append((28 + 2 * p, 0, tc, tm))
        out.append((29 + 2 * p, 1, tc, tm))
    return out


def derive(row, column, kind, t_combustion, t_metering):
    h_text = row[MOLAR_COLUMN[t_combustion] + kind]
    if h_text == "":
        return None
    h = float(h_text)
    if t_metering is None:
        m_text = row[M_COLUMN]
        if m_text == "":
            return None
        return round(h / float(m_text), 3)
    return round(h * P0 / (R * (273.15 + t_metering)), 3)


def is_alkane(formula):
    """True for CnH2n+2 (methane included)."""
    m = re.fullmatch(r"C(\d*)H(\d+)", formula)
    if not m:
        return False
    n = int(m.group(1) or "1")
    return int(m.group(2)) == 2 * n + 2


def chromatographic_order(data):
    """The source rows with the alkanes of each carbon number in order of boiling temperature,
    each group in the rows it holds in the source; ids renumbered by position."""
    rows = list(data)
    groups = {}
    for i, row in enumerate(rows):
        if is_alkane(row[3]):
            groups.setdefault(row[3], []).append(i)
    for positions in groups.values():
        ordered = sorted((rows[i] for i in positions), key=lambda r: float(r[4]))
        for i, row in zip(positions, ordered):
            rows[i] = row
    out = []
    for position, row in enumerate(rows, start=1):
        out.append([str(position)] + row[1:])
    return out


def number_cell(text):
    return ("%f" % float(text)).replace(".", ",")


def build(source_path):
    with open(source_path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header, data = rows[0], rows[1:]
    if len(header) != COLUMNS + 1 or header[COLUMNS] != "source":
        sys.exit("unexpected columns in %s" % source_path)
    for row in data:
        if len(row) != COLUMNS + 1:
            sys.exit("row %s: %d cells" % (row[:2], len(row)))
    data = chromatographic_order(data)

    lines = [";".join(HEADER)]
    notes = []
    for row in data:
        if len(row) != COLUMNS + 1:
            sys.exit("row %s: %d cells" % (row[:2], len(row)))
        cells = list(row[:COLUMNS])
        derived = []
        for column, kind, tc, tm in derivations():
            if cells[column] != "":
                continue
            value = derive(cells, column, kind, tc, tm)
            if value is not None:
                cells[column] = repr(value)
                derived.append(column)
        out = [str(int(cells[0]))] + cells[1:4]
        out += [number_cell(c) if c != "" else "" for c in cells[4:]]
        for cell in out:
            if ";" in cell or "\r" in cell or "\n" in cell:
                sys.exit("row %s: a cell holds a separator" % row[:2])
            if len(cell.encode("cp1251")) > 198:
                sys.exit("row %s: a cell is longer than 198 bytes" % row[:2])
        lines.append(";".join(out))
        notes.append((row[0], row[1], row[3], derived, row[COLUMNS]))

    names = {n[1] for n in notes}
    missing = [n for n in NAMES_USED_BY_RULES if n not in names]
    if missing:
        sys.exit("names missing from the table: %s" % ", ".join(missing))
    text = "".join(line + "\r\n" for line in lines)
    return text.encode("cp1251"), notes, pathlib.Path(source_path).name


def provenance(notes, source_name):
    titles = HEADER
    out = [
        "# CompsTable.csv: where the values come from",
        "",
        "Generated by `make_components_table.py` from `%s` (component constants of" % source_name,
        "ISO 6976:1995, which GOST 31369-2008 adopts). Do not edit the table by hand; change the",
        "source or the script and run it again.",
        "",
        "## Form",
        "",
        "- Windows-1251, cells separated by `;`, every row ends with CR LF (the file is stored as",
        "  bytes: `.gitattributes` marks it `-text`).",
        "- A header row of 40 column titles, then one row per component, in the order of the source",
        "  except that the alkanes of one carbon number are listed by rising boiling temperature (their",
        "  order of elution on a non-polar column: 2-methylpropane before normal butane;",
        "  2,2-dimethylpropane, 2-methylbutane, normal pentane; the hexanes likewise). Ids are the",
        "  positions; the calculation orders the components of one carbon number by id.",
        "- Column 0 is a plain integer; columns 4-39 are written as printf `%f` with a decimal",
        "  comma, as the plug-in writes them back. An empty source cell stays empty (it reads as 0):",
        "  air has no formula, no boiling temperature and no summation factors.",
        "",
        "## Derived cells",
        "",
        "Only the mass-basis columns (20-27) and the ideal-gas volumetric columns (28-39) are ever",
        "derived, and only where the source cell is empty, from the molar calorific value of the same",
        "kind (superior/inferior) at the combustion temperature, by the relations of ISO 6976:1995:",
        "",
        "- mass basis, MJ/kg = H / M (H in kJ/mol, M in g/mol);",
        "- volumetric, MJ/m3 = H x 101.325 / (8.31451 x (273.15 + t_metering)),",
        "",
        "rounded to three decimals. The order of the six volumetric pairs (combustion / metering",
        "temperature: 25/20, 25/0, 20/20, 15/15, 15/0, 0/0) follows the source and is an assumption",
        "there. These columns are carried and written back; no calculation uses them.",
        "",
        "| id | component | formula | derived columns |",
        "|---|---|---|---|",
    ]
    for ident, name, formula, derived, _ in notes:
        cols = ", ".join(str(c) for c in derived) if derived else "none"
        out.append("| %s | %s | %s | %s |" % (ident, name, formula or "(none)", cols))
    out += ["", "## Column titles", ""]
    for i, title in enumerate(titles):
        out.append("%d. %s" % (i, title))
    out += ["", "## Sources of the tabulated values", ""]
    for ident, name, _, _, source in notes:
        out.append("- %s %s: %s" % (ident, name, source))
    out.append("")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", help="the ISO 6976:1995 constants (UTF-8 CSV)")
    parser.add_argument("--out", default=str(pathlib.Path(__file__).resolve().parent),
                        help="folder for CompsTable.csv and its provenance note")
    args = parser.parse_args()
    table, notes, source_name = build(args.source)
    out = pathlib.Path(args.out)
    (out / "CompsTable.csv").write_bytes(table)
    (out / "CompsTable.provenance.md").write_text(provenance(notes, source_name),
                                                  encoding="utf-8")


if __name__ == "__main__":
    main()
