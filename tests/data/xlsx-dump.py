"""Prints a workbook's first sheet as JSON: its name, every cell with its type and format, the
column widths and row heights. openpyxl leaves _xHHHH_ escapes as they are; they are decoded here."""
import json
import re
import sys

import openpyxl
from openpyxl.utils import get_column_letter

ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def decode(text):
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = []
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None and not cell.font.b:
            continue
        color = cell.font.color.rgb if cell.font.color is not None else None
        cells.append({
            "ref": cell.coordinate,
            "row": cell.row,
            "column": cell.column,
            "value": decode(cell.value) if isinstance(cell.value, str) else cell.value,
            "type": cell.data_type,
            "bold": bool(cell.font.b),
            "size": cell.font.sz,
            "color": color if isinstance(color, str) else None,
            "vertical": cell.alignment.vertical,
            "wrap": bool(cell.alignment.wrap_text),
        })
widths = {}
for letter, dimension in sheet.column_dimensions.items():
    if dimension.width:
        for index in range(dimension.min or 0, (dimension.max or 0) + 1):
            if index > 0:
                widths[get_column_letter(index)] = dimension.width
heights = {str(index): dimension.height for index, dimension in sheet.row_dimensions.items() if dimension.height}
print(json.dumps({"sheets": book.sheetnames, "cells": cells, "widths": widths, "heights": heights}))
