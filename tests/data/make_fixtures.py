#!/usr/bin/env python3
"""Writes the profile fixtures byte for byte as labs keep their passport files: Windows-1251,
CR LF after every line, key=text with no blanks around "=", sections appended at the end of the
file. Run it from this folder after changing a fixture here; the files are committed."""

DEFAULT_HEADER = [
    ("FirmName", "Ворселан"),
    ("Town", "г. Новоборск"),
    ("Date", "  6 мая 2000г."),
    ("Number", "№ 0000"),
    ("OwnerFirm", "Ворселан"),
    ("CO_2Number", "№ _______"),
    ("DateProduct", " 1999г."),
    ("Ref1", "ультразвуковой дефектоскоп УД2-12"),
    ("Ref2", "штангенциркуль №3388, микрометр №1290"),
    ("Ref3", "ультразвуковой преобразователь"),
    ("PEP", " П121-2,5-40-002"),
]
DEFAULT_COMMON = [
    ("Width", " 59 мм"),
    ("LenthEdit", " 220 мм"),
    ("Height", " 30 мм"),
    ("Steel", " сталь Ст20"),
    ("Rz", " Rz 5  "),
    ("AngleError", "_0.2_"),
    ("Cl", "_5920_"),
    ("Ct", "_3260_"),
    ("TimeCO2", "_19,90_"),
    ("DiametrError", "_0,05_"),
    ("EkvivalentSquare", "_14,6_"),
]
DEFAULT_SIGN = [
    ("Poveritel", "Жилатов К.Р."),
    ("SertificatNumber", "___С48172_______"),
]

OTHER_HEADER = [
    ("FirmName", "ЦСМ Урал"),
    ("Town", "г. Пермь"),
    ("Date", "12 марта 2001г."),
    ("Number", "№ 0042"),
    ("OwnerFirm", "ОАО Трубный завод"),
    ("CO_2Number", "№ 1187"),
    ("DateProduct", " 1998г."),
    ("Ref1", "дефектоскоп УД2-70"),
    ("Ref2", "штангенциркуль №77"),
    ("Ref3", "преобразователь"),
    ("PEP", " П121-5,0-65-001"),
]
OTHER_SIGN = [
    ("Poveritel", "Петров А.А."),
    ("SertificatNumber", "№ 555"),
]


def section(name, keys):
    return ["[%s]" % name] + ["%s=%s" % kv for kv in keys]


def write(name, lines):
    with open(name, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def main():
    full = (section("Header", DEFAULT_HEADER) + section("CommonData", DEFAULT_COMMON)
            + section("Sign", DEFAULT_SIGN))
    write("passport_full.co2", full)
    write("passport_no_commondata.co2",
          section("Header", OTHER_HEADER) + section("Sign", OTHER_SIGN))
    write("passport_empty_width.co2",
          [("Width=" if line.startswith("Width=") else line) for line in full])
    # The template was saved before the folder and number were first set.
    write("settings.ini",
          section("Header", OTHER_HEADER) + section("CommonData", DEFAULT_COMMON)
          + section("Sign", OTHER_SIGN)
          + section("Setting", [("FilePath", "C:\\CO2\\ПАСПОРТА\\"), ("Number", "25")]))


if __name__ == "__main__":
    main()
