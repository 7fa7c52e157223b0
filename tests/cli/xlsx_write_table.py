#!/usr/bin/python3
"""Writes, with openpyxl, the workbook a researcher designs a protocol in: argv[1] the file,
then each row as one argument, its cells separated by "|"; a cell "#N" is the number N (an
integer or a decimal), any other cell text. A second sheet of notes follows the first."""
import sys

import openpyxl

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "blocos"
for row in sys.argv[2:]:
    values = []
    for cell in row.split("|"):
        if cell.startswith("#"):
            number = cell[1:]
            values.append(float(number) if "." in number else int(number))
        else:
            values.append(cell if cell else None)
    sheet.append(values)
book.create_sheet("notas").append(["uma folha que o vantiro não lê"])
book.save(sys.argv[1])
