#!/usr/bin/python3
"""Prints every cell of an xlsx workbook as openpyxl reads it back, one line a cell:
SHEET<TAB>CELL<TAB>TYPE<TAB>FORMAT<TAB>VALUE, where TYPE is openpyxl's (s text, n number,
d date or hour, f formula) and VALUE a date or hour in ISO form, a number as Python writes it."""
import datetime
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
                value = value.isoformat()
            value = str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            print(f"{sheet.title}\t{cell.coordinate}\t{cell.data_type}\t{cell.number_format}\t{value}")
