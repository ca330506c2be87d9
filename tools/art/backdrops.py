#!/usr/bin/env python3
"""Writes the splash and prologue backdrops: a deep sky with layered nebula clouds, a lit planet
with its atmosphere and ring, and (on the splash) the station in silhouette with its lit trim.

Dark gradients band when drawn in 8 bits a channel and scaled up: both pictures ask the atlas
builder to even their gradients out (data-deband, over squares a little wider than the widest
band) and carry a fine grain of faint light and dark specks besides. Run it from the repository
root:
python3 tools/art/backdrops.py
"""
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sprites")
W, H = 720, 1280
DEBAND = 48  # pixels around each pixel whose mean it may take


def radial(gid, color, alpha, cx="50%", cy="50%", r="50%"):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{color}" stop-opacity="{alpha}"/>'
            f'<stop offset="0.45" stop-color="{color}" stop-opacity="{alpha * 0.55:.3f}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>')


def sky(defs, body, stops, h=H):
    defs.append('<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">' +
                "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops) + '</linearGradient>')
    body.append(f'<rect width="{W}" height="{h}" fill="url(#sky)"/>')


def nebula(defs, body, rng, clouds):
    """Soft clouds: each a few overlapping ellipses of one colour, so the edges are uneven."""
    for k, (cx, cy, size, color, alpha) in enumerate(clouds):
        gid = f"neb{k}"
        defs.append(radial(gid, color, alpha))
        for _ in range(4):
            x = cx + rng.uniform(-0.35, 0.35) * size
            y = cy + rng.uniform(-0.25, 0.25) * size
            rx, ry = size * rng.uniform(0.6, 1.0), size * rng.uniform(0.35, 0.65)
            rot = rng.uniform(-30, 30)
            body.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx:.0f}" ry="{ry:.0f}" fill="url(#{gid})" '
                        f'transform="rotate({rot:.0f} {x:.0f} {y:.0f})"/>')


def stars(body, rng, count, bottom, bright=6):
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, bottom)
        r = rng.choice((0.6, 0.8, 1.0, 1.2, 1.6))
        a = rng.uniform(0.35, 1.0)
        body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#EAF2FF" fill-opacity="{a:.2f}"/>')
    for _ in range(bright):  # a few bright ones with a cross glint
        x, y = rng.uniform(40, W - 40), rng.uniform(40, bottom - 40)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="2.2" fill="#FFFFFF"/>'
                    f'<path d="M{x - 9:.0f},{y:.0f} L{x + 9:.0f},{y:.0f} M{x:.0f},{y - 9:.0f} L{x:.0f},{y + 9:.0f}" '
                    f'stroke="#BFEFFF" stroke-opacity="0.6" stroke-width="1"/>')


def grain(body, rng, count, h=H):
    """Faint specks a pixel or two across, light and dark, over the whole picture."""
    light, dark = [], []
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, h)
        s = rng.choice((1, 1, 1.5, 2))
        (light if rng.random() < 0.5 else dark).append(f"M{x:.0f},{y:.0f}h{s}v{s}h-{s}z")
    body.append(f'<path d="{"".join(light)}" fill="#FFFFFF" fill-opacity="0.035"/>')
    body.append(f'<path d="{"".join(dark)}" fill="#000000" fill-opacity="0.06"/>')


def planet(defs, body, cx, cy, r, base, lit, rim):
    defs.append(f'<radialGradient id="pl" cx="35%" cy="20%" r="80%"><stop offset="0" stop-color="{lit}"/>'
                f'<stop offset="0.45" stop-color="{base}"/><stop offset="1" stop-color="#050816"/></radialGradient>')
    defs.append(f'<radialGradient id="atm" cx="50%" cy="50%" r="50%"><stop offset="0.86" stop-color="{rim}" '
                f'stop-opacity="0"/><stop offset="0.92" stop-color="{rim}" stop-opacity="0.5"/>'
                f'<stop offset="1" stop-color="{rim}" stop-opacity="0"/></radialGradient>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 1.09:.0f}" fill="url(#atm)"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#pl)"/>')
    # Cloud bands, clipped to the disc by keeping them inside it.
    for k, (dy, w, a) in enumerate(((-0.55, 0.7, 0.10), (-0.3, 0.9, 0.08), (-0.1, 0.95, 0.07))):
        y = cy + dy * r
        half = math.sqrt(max(0.0, r * r - (y - cy) ** 2)) * w
        body.append(f'<path d="M{cx - half:.0f},{y:.0f} Q{cx:.0f},{y - 18:.0f} {cx + half:.0f},{y:.0f}" '
                    f'stroke="#EAF2FF" stroke-opacity="{a}" stroke-width="{10 - 2 * k}" fill="none" '
                    f'stroke-linecap="round"/>')
    body.append(f'<path d="M{cx - r:.0f},{cy:.0f} A{r},{r} 0 0 1 {cx + r:.0f},{cy:.0f}" fill="none" '
                f'stroke="{rim}" stroke-opacity="0.8" stroke-width="3"/>')


def ring(body, cx, cy, rx, ry, color):
    body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" stroke="{color}" '
                f'stroke-opacity="0.35" stroke-width="10" transform="rotate(-8 {cx} {cy})"/>')
    body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx - 14}" ry="{ry - 4}" fill="none" stroke="{color}" '
                f'stroke-opacity="0.55" stroke-width="2" transform="rotate(-8 {cx} {cy})"/>')


def station(defs, body, cx, cy, s):
    """The station seen edge-on: a hull disc on a long spine with solar wings, lit windows and
    jade trim, dark against the planet's glow."""
    defs.append('<linearGradient id="hull" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#2A3A66"/>'
                '<stop offset="1" stop-color="#0A1128"/></linearGradient>')
    defs.append(radial("halo", "#35E0C2", 0.35))
    body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{230 * s:.0f}" ry="{120 * s:.0f}" fill="url(#halo)"/>')
    g = [f'<g transform="translate({cx},{cy}) scale({s})">']
    g.append('<path d="M-210,-4 L-120,-10 L120,-10 L210,-4 L210,4 L120,10 L-120,10 L-210,4 Z" fill="url(#hull)" '
             'stroke="#35E0C2" stroke-opacity="0.7" stroke-width="2"/>')
    for side in (-1, 1):
        x0 = side * 130
        g.append(f'<path d="M{x0},-46 L{x0 + side * 70},-46 L{x0 + side * 70},46 L{x0},46 Z" fill="#0E1A3E" '
                 f'stroke="#4FC3FF" stroke-opacity="0.6" stroke-width="2"/>')
        for k in range(1, 4):
            xx = x0 + side * 70 * k / 4
            g.append(f'<path d="M{xx},-46 L{xx},46" stroke="#4FC3FF" stroke-opacity="0.3" stroke-width="1.5"/>')
    g.append('<ellipse cx="0" cy="0" rx="86" ry="30" fill="url(#hull)" stroke="#35E0C2" stroke-width="2.5"/>')
    g.append('<path d="M-60,-22 L-30,-52 L30,-52 L60,-22 Z" fill="url(#hull)" stroke="#35E0C2" '
             'stroke-opacity="0.8" stroke-width="2"/>')
    g.append('<path d="M0,-52 L0,-96" stroke="#8FA3C8" stroke-width="3"/>'
             '<circle cx="0" cy="-98" r="4" fill="#FF6A3D"/>')
    for k in range(-4, 5):
        g.append(f'<rect x="{k * 16 - 4}" y="-4" width="8" height="6" rx="1" fill="#FFC24A" fill-opacity="0.9"/>')
    for k in range(-2, 3):
        g.append(f'<rect x="{k * 14 - 3}" y="-40" width="6" height="5" fill="#BFF4FF" fill-opacity="0.8"/>')
    g.append('<path d="M-86,0 A86,30 0 0 0 86,0" fill="none" stroke="#35E0C2" stroke-opacity="0.9" '
             'stroke-width="3"/>')
    g.append('</g>')
    body.append("".join(g))


def write(path, defs, body, h=H):
    with open(os.path.join(ROOT, path), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{h}" viewBox="0 0 {W} {h}" '
                f'data-deband="{DEBAND}">\n'
                "<defs>\n" + "\n".join(defs) + "\n</defs>\n" + "\n".join(body) + "\n</svg>\n")


def splash():
    """As tall as the tallest phones (9:20): on a 9:16 screen its top and bottom fall off the
    edges, and the scene keeps its place about the middle."""
    rng = random.Random(7)
    defs, body = [], []
    h, dy = 1600, 160
    sky(defs, body, [(0, "#04061A"), (0.3, "#08102C"), (0.55, "#0D1A3C"), (0.75, "#121B3A"), (1, "#070B1A")], h)
    stars(body, rng, 24, dy, bright=1)
    body.append(f'<g transform="translate(0 {dy})">')
    nebula(defs, body, rng, [(520, 300, 380, "#3B2A7A", 0.55), (180, 520, 340, "#0E5A6A", 0.5),
                             (600, 760, 300, "#7A2A6A", 0.35), (300, 200, 260, "#1F4A8A", 0.4)])
    stars(body, rng, 160, 1000)
    planet(defs, body, 360, 1560, 640, "#1D3F7A", "#5F8FD8", "#4FC3FF")
    ring(body, 360, 1020, 470, 70, "#FFC24A")
    station(defs, body, 360, 860, 1.15)
    body.append('</g>')
    grain(body, rng, 11000, h)
    write("launcher/splash_backdrop.svg", defs, body, h)


def prologue():
    rng = random.Random(11)
    defs, body = [], []
    sky(defs, body, [(0, "#05081A"), (0.35, "#0A1232"), (0.6, "#0E1838"), (0.85, "#10223C"), (1, "#0B1A30")])
    nebula(defs, body, rng, [(500, 340, 360, "#3B2A7A", 0.5), (160, 900, 330, "#0E5A6A", 0.45),
                             (620, 1000, 240, "#2A3A8A", 0.3)])
    stars(body, rng, 140, 1150)
    planet(defs, body, 360, 2080, 900, "#0F3A4A", "#2E8A8A", "#35E0C2")
    grain(body, rng, 9000)
    write("guide/prologue.svg", defs, body)


if __name__ == "__main__":
    splash()
    prologue()
    print("wrote launcher/splash_backdrop.svg and guide/prologue.svg")
