#!/usr/bin/python3
# Writes the workbooks and text files that the import tests read, as the spreadsheet program
# writes them: run with the system's Python (python3-uno, libreoffice-calc) in this folder.
import os
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

VALUES = "Monat\tEntnahme\nJan\t1,5\nFeb\t2\nMärz\t3,25\n"


def properties(**values):
    result = []
    for name, value in values.items():
        prop = PropertyValue()
        prop.Name = name
        prop.Value = value
        result.append(prop)
    return tuple(result)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "werte.tsv")
        with open(source, "w", encoding="utf-8") as out:
            out.write(VALUES)
        office = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore",
             "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.join(scratch, "profile")),
             "--accept=pipe,name=tavirimport;urp;"])
        try:
            local = uno.getComponentContext()
            resolver = local.ServiceManager.createInstanceWithContext(
                "com.sun.star.bridge.UnoUrlResolver", local)
            for _ in range(120):
                try:
                    context = resolver.resolve(
                        "uno:pipe,name=tavirimport;urp;StarOffice.ComponentContext")
                    break
                except Exception:
                    time.sleep(0.5)
            desktop = context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
            document = desktop.loadComponentFromURL(
                uno.systemPathToFileUrl(source), "_blank", 0,
                properties(FilterName="Text - txt - csv (StarCalc)", FilterOptions="9,34,76,1",
                           Hidden=True))

            def store(name, **options):
                document.storeToURL(uno.systemPathToFileUrl(os.path.join(here, name)),
                                    properties(**options))

            store("werte.ods", FilterName="calc8")
            store("werte.xlsx", FilterName="Calc MS Excel 2007 XML")
            store("werte.xls", FilterName="MS Excel 97")
            store("werte.fods", FilterName="OpenDocument Spreadsheet Flat XML")
            # "Unicode" text: UTF-16 with a byte order mark, tab-separated.
            store("unicode.txt", FilterName="Text - txt - csv (StarCalc)",
                  FilterOptions="9,34,65535,1")
            store("geschuetzt.ods", FilterName="calc8", Password="geheim")
            document.close(True)
            desktop.terminate()
        except Exception:
            office.kill()
            raise
        office.wait(timeout=60)


if __name__ == "__main__":
    main()
