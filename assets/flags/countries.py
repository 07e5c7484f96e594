"""Writes the country table ("name#CODE" on each line) and a flag picture for each of its rows."""

import argparse
import json
import os
import subprocess
import unicodedata
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# Twice the 40 x 30 design units at which a flag is shown.
FLAG_WIDTH, FLAG_HEIGHT = 80, 60

# For countries whose official name is unfamiliar, or too long for the profile editor's 25 characters.
EVERYDAY_NAMES = {
    "BN": "Brunei",
    "BQ": "Caribbean Netherlands",
    "CC": "Cocos Islands",
    "CD": "Congo (Kinshasa)",
    "CG": "Congo (Brazzaville)",
    "CV": "Cape Verde",
    "FK": "Falkland Islands",
    "FM": "Micronesia",
    "GS": "South Georgia",
    "HM": "Heard & McDonald Islands",
    "IO": "British Indian Ocean Ter.",
    "MF": "Saint Martin",
    "PN": "Pitcairn Islands",
    "PS": "Palestine",
    "RU": "Russia",
    "SH": "Saint Helena",
    "SX": "Sint Maarten",
    "SY": "Syria",
    "TF": "French Southern Lands",
    "UM": "US Outlying Islands",
    "VA": "Vatican City",
    "VC": "Saint Vincent",
    "VG": "British Virgin Islands",
    "VI": "US Virgin Islands",
}

# The flag package gives these territories a neighbour's flag; they get their state's instead.
FLAG_OF_STATE = {"MF": "FR", "VI": "US"}


def everyday_name(country):
    return EVERYDAY_NAMES.get(country["alpha_2"]) or country.get("common_name") or country["name"]


def alphabetical(name):
    """The sort key that puts an accented letter with its plain one."""
    return unicodedata.normalize("NFD", name).encode("ascii", "ignore").lower()


def draw_flag(drawing, picture):
    size = ["--width", str(FLAG_WIDTH), "--height", str(FLAG_HEIGHT)]
    png = subprocess.run(["rsvg-convert", *size, drawing], stdout=subprocess.PIPE, check=True).stdout
    subprocess.run(["cwebp", "-quiet", "-z", "1", "-o", picture, "--", "-"], input=png, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("countries", type=Path, help="the ISO 3166-1 list, as JSON")
    parser.add_argument("drawings", type=Path, help="the folder of SVG flags")
    parser.add_argument("flags", type=Path, help="the folder for the flag pictures")
    parser.add_argument("table", type=Path, help="the country table to write")
    args = parser.parse_args()

    countries = json.loads(args.countries.read_text(encoding="utf-8"))["3166-1"]
    names = {country["alpha_2"]: everyday_name(country) for country in countries}
    drawings = {code: args.drawings / f"{FLAG_OF_STATE.get(code, code).lower()}.svg" for code in names}
    codes = [code for code in names if drawings[code].exists()]
    codes.sort(key=lambda code: alphabetical(names[code]))

    args.flags.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda code: draw_flag(drawings[code], args.flags / f"{code.lower()}.webp"), codes))
    args.table.write_text("".join(f"{names[code]}#{code}\n" for code in codes), encoding="utf-8")


if __name__ == "__main__":
    main()
