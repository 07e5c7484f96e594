"""Renders the pictures of every family into the game's asset folders."""

import argparse
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import avatars
import board
import buttons
import dice
import emoji
import icons
import logo
import menu
import panels
import results
import rewards
import tokens
import wheel
from picture import Sheet

# The asset folder of each family. Every one of them is on the game's search paths.
FOLDERS = {
    avatars: "Avatars",
    board: "Main",
    buttons: "Extras",
    dice: "Dice",
    emoji: "Emojis",
    icons: "Extras",
    logo: "Main",
    menu: "Home",
    panels: "Extras",
    results: "GameOver",
    rewards: "dailybonuscoins",
    tokens: "PlayersAssets",
    wheel: "dailybonuscoins",
}


def run(*command, feed):
    return subprocess.run(command, input=feed, stdout=subprocess.PIPE, check=True).stdout


def png_to_jpeg(png):
    """cjpeg reads no PNG, so the pixels go by way of WebP's tools, which write a PPM."""
    webp = run("cwebp", "-quiet", "-z", "0", "-o", "-", "--", "-", feed=png)
    ppm = run("dwebp", "-quiet", "-ppm", "-o", "-", "--", "-", feed=webp)
    return run("cjpeg", "-quality", "92", "-sample", "1x1", feed=ppm)


def encode(drawing, suffix):
    if suffix == ".svg":
        return drawing
    png = run("rsvg-convert", feed=drawing)
    return png_to_jpeg(png) if suffix == ".jpg" else png


def render(picture, folder, drawings):
    """Writes the picture's file, unless the drawing kept from the last run is the same."""
    target = folder / picture.name
    kept = drawings / f"{picture.name}.svg"
    drawing = picture.svg().encode()
    if target.exists() and kept.exists() and kept.read_bytes() == drawing:
        return
    folder.mkdir(parents=True, exist_ok=True)
    target.write_bytes(encode(drawing, target.suffix))
    if isinstance(picture, Sheet):
        target.with_suffix(".plist").write_bytes(picture.plist())
    kept.write_bytes(drawing)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("assets", type=Path, help="the folder that the game loads from")
    parser.add_argument("drawings", type=Path, help="where the SVG of each picture is kept")
    args = parser.parse_args()
    args.drawings.mkdir(parents=True, exist_ok=True)

    jobs = [
        (picture, args.assets / folder, args.drawings)
        for family, folder in FOLDERS.items()
        for picture in family.pictures()
    ]
    jobs.sort(key=lambda job: -job[0].width * job[0].height)  # The slow ones start first.
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for result in [pool.submit(render, *job) for job in jobs]:
            result.result()


if __name__ == "__main__":
    main()
