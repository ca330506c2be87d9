#!/usr/bin/env python3
"""Writes the item atlas: every item icon, the quality frames, stars, marks and state badges.

Icons are built from a few parametric parts (a glow, a silhouette with a top-lit gradient and a
dark rim, emblems, a highlight) so a family shares its base and differs in emblem and tint.
Run it from the repository root after changing a recipe: python3 tools/art/item_icons.py
It writes only the pictures it has recipes for and leaves the hand-drawn ones beside them alone.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sprites", "items")

JADE, CYAN, GOLD, EMBER, MAGENTA = "#35E0C2", "#4FC3FF", "#FFC24A", "#FF6A3D", "#E040A0"
VIOLET, STEEL, RED, WHITE, BLUE = "#B86BFF", "#B4C2DA", "#FF4D6D", "#EAF2FF", "#4F8BFF"
RIM = "#0A1128"
# Frame colours by quality, brighter than the text colours so the lit edge reads on dark cells.
QUALITY = [("Gray", "#9AA6BE"), ("Green", "#2ED3A0"), ("Blue", "#3FA2FF"), ("Purple", "#B86BFF"),
           ("Orange", "#FF8A3D"), ("Red", "#FF4D6D"), ("Gold", "#FFC24A")]


def mix(a, b, t):
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(pa, pb))


def light(c, t=0.55):
    return mix(c, "#FFFFFF", t)


def dark(c, t=0.55):
    return mix(c, "#060A18", t)


class Svg:
    def __init__(self, w=128, h=128, slice_=None):
        self.w, self.h, self.slice = w, h, slice_
        self.defs, self.body, self.n = [], [], 0

    def grad(self, top, bottom, horizontal=False):
        self.n += 1
        gid = f"g{self.n}"
        x2, y2 = ("100%", "0%") if horizontal else ("0%", "100%")
        self.defs.append(f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">'
                         f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                         f'</linearGradient>')
        return f"url(#{gid})"

    def glow(self, cx, cy, r, color, alpha=0.55):
        self.n += 1
        gid = f"g{self.n}"
        self.defs.append(f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
                         f'<stop offset="0" stop-color="{color}" stop-opacity="{alpha}"/>'
                         f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>')
        self.body.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})"/>')

    def add(self, s):
        self.body.append(s)

    def solid(self, d, tint, rim=RIM, width=3.5, lit=0.45, shade=0.45):
        """A silhouette lit from the top: light tint above, the tint's shade below, dark rim."""
        fill = self.grad(light(tint, lit), dark(tint, shade))
        self.add(f'<path d="{d}" fill="{fill}" stroke="{rim}" stroke-width="{width}" stroke-linejoin="round"/>')

    def flat(self, d, color, opacity=1.0):
        self.add(f'<path d="{d}" fill="{color}" fill-opacity="{opacity}"/>')

    def line(self, d, color="#FFFFFF", width=4, opacity=0.75):
        self.add(f'<path d="{d}" fill="none" stroke="{color}" stroke-opacity="{opacity}" stroke-width="{width}" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>')

    def shadow(self, cx=64, cy=114, rx=36, ry=7):
        self.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000000" fill-opacity="0.35"/>')

    def text(self):
        slice_attr = f' data-slice="{self.slice}"' if self.slice else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"{slice_attr}>\n<defs>\n' + "\n".join(self.defs) +
                "\n</defs>\n" + "\n".join(self.body) + "\n</svg>\n")


def poly(points):
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ngon(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]


def circle(cx, cy, r):
    return f"M{cx - r},{cy} a{r},{r} 0 1,0 {2 * r},0 a{r},{r} 0 1,0 {-2 * r},0 Z"


# --- emblems: drawn into a box centred on (cx, cy) of half-size s ---

def emblem(svg, kind, cx, cy, s, tint):
    def P(pts):
        return poly([(cx + x * s, cy + y * s) for x, y in pts])

    if kind == "sword":
        svg.solid(P([(0, -1), (0.16, -0.75), (0.16, 0.35), (-0.16, 0.35), (-0.16, -0.75)]), STEEL, width=2.5)
        svg.solid(P([(-0.5, 0.35), (0.5, 0.35), (0.5, 0.5), (-0.5, 0.5)]), tint, width=2.5)
        svg.solid(P([(-0.1, 0.5), (0.1, 0.5), (0.1, 0.95), (-0.1, 0.95)]), tint, width=2.5)
    elif kind == "wind":
        for i, (y, w) in enumerate(((-0.45, 0.9), (0, 1.0), (0.45, 0.7))):
            svg.line(f"M{cx - w * s},{cy + y * s} Q{cx + 0.2 * s},{cy + (y - 0.25) * s} {cx + w * s},{cy + y * s}",
                     light(tint, 0.4), width=max(3, s * 0.16), opacity=0.95)
    elif kind == "eye":
        svg.solid(f"M{cx - s},{cy} Q{cx},{cy - 0.9 * s} {cx + s},{cy} Q{cx},{cy + 0.9 * s} {cx - s},{cy} Z", WHITE,
                  width=2.5, lit=0.2, shade=0.25)
        svg.solid(circle(cx, cy, 0.38 * s), tint, width=2)
        svg.flat(circle(cx - 0.1 * s, cy - 0.12 * s, 0.12 * s), "#FFFFFF")
    elif kind == "burst":
        svg.solid(poly(star_points(cx, cy, s, 0.45 * s, 8, -90)), tint, width=2.5)
        svg.flat(circle(cx, cy, 0.28 * s), "#FFFFFF", 0.85)
    elif kind == "blade":
        svg.solid(P([(-0.2, 0.9), (-0.2, -0.3), (0.55, -0.95), (0.3, -0.2), (0.3, 0.9)]), STEEL, width=2.5)
        svg.line(f"M{cx - 0.05 * s},{cy + 0.7 * s} L{cx - 0.05 * s},{cy - 0.2 * s}", tint, 3, 0.9)
    elif kind == "shield":
        svg.solid(f"M{cx},{cy - s} L{cx + 0.85 * s},{cy - 0.65 * s} L{cx + 0.75 * s},{cy + 0.2 * s} "
                  f"Q{cx + 0.5 * s},{cy + 0.75 * s} {cx},{cy + s} Q{cx - 0.5 * s},{cy + 0.75 * s} "
                  f"{cx - 0.75 * s},{cy + 0.2 * s} L{cx - 0.85 * s},{cy - 0.65 * s} Z", tint, width=2.5)
        svg.line(f"M{cx},{cy - 0.6 * s} L{cx},{cy + 0.6 * s}", "#FFFFFF", 3, 0.6)
    elif kind == "heart":
        svg.solid(f"M{cx},{cy + 0.9 * s} C{cx - 1.3 * s},{cy - 0.1 * s} {cx - 0.6 * s},{cy - 1.1 * s} {cx},{cy - 0.4 * s} "
                  f"C{cx + 0.6 * s},{cy - 1.1 * s} {cx + 1.3 * s},{cy - 0.1 * s} {cx},{cy + 0.9 * s} Z", tint, width=2.5)
    elif kind == "bolt":
        svg.solid(P([(0.15, -1), (-0.55, 0.1), (-0.05, 0.1), (-0.2, 1), (0.55, -0.15), (0.05, -0.15)]), tint, width=2.5)
    elif kind == "ingot":
        svg.solid(P([(-0.9, 0.55), (-0.6, -0.1), (0.6, -0.1), (0.9, 0.55)]), tint, width=2.5)
        svg.solid(P([(-0.6, -0.1), (-0.4, -0.45), (0.4, -0.45), (0.6, -0.1)]), light(tint, 0.3), width=2.5)
    elif kind == "flame":
        svg.solid(f"M{cx},{cy - s} C{cx + 0.5 * s},{cy - 0.4 * s} {cx + 0.95 * s},{cy} {cx + 0.6 * s},{cy + 0.6 * s} "
                  f"Q{cx},{cy + 1.15 * s} {cx - 0.6 * s},{cy + 0.6 * s} C{cx - 0.9 * s},{cy + 0.1 * s} "
                  f"{cx - 0.3 * s},{cy - 0.2 * s} {cx},{cy - s} Z", tint, width=2.5)
        svg.flat(f"M{cx},{cy - 0.1 * s} Q{cx + 0.4 * s},{cy + 0.4 * s} {cx},{cy + 0.75 * s} "
                 f"Q{cx - 0.4 * s},{cy + 0.4 * s} {cx},{cy - 0.1 * s} Z", "#FFF4C0", 0.9)
    elif kind == "snow":
        for a in (0, 60, 120):
            r = math.radians(a)
            dx, dy = math.sin(r) * s, math.cos(r) * s
            svg.line(f"M{cx - dx},{cy - dy} L{cx + dx},{cy + dy}", light(tint, 0.5), max(3, s * 0.18), 1)
        svg.flat(circle(cx, cy, 0.22 * s), "#FFFFFF")
    elif kind == "hourglass":
        svg.solid(P([(-0.6, -0.9), (0.6, -0.9), (0.08, 0), (0.6, 0.9), (-0.6, 0.9), (-0.08, 0)]), tint, width=2.5)
        svg.flat(poly([(cx - 0.3 * s, cy + 0.75 * s), (cx + 0.3 * s, cy + 0.75 * s), (cx, cy + 0.35 * s)]), "#FFF4C0")
    elif kind == "whirl":
        svg.line(f"M{cx + 0.9 * s},{cy} A{0.9 * s},{0.9 * s} 0 1,1 {cx},{cy - 0.9 * s} "
                 f"A{0.6 * s},{0.6 * s} 0 1,1 {cx - 0.5 * s},{cy + 0.2 * s} "
                 f"A{0.3 * s},{0.3 * s} 0 1,1 {cx + 0.1 * s},{cy - 0.25 * s}", light(tint, 0.35), max(3, s * 0.2), 1)
    elif kind == "meteor":
        svg.line(f"M{cx + 0.9 * s},{cy - 0.9 * s} L{cx - 0.1 * s},{cy + 0.1 * s}", light(tint, 0.3), s * 0.35, 0.6)
        svg.solid(circle(cx - 0.35 * s, cy + 0.35 * s, 0.5 * s), tint, width=2.5)
    elif kind == "star":
        svg.solid(poly(star_points(cx, cy, s, 0.45 * s)), tint, width=2.5)
    elif kind == "cross":
        svg.solid(P([(-0.3, -0.9), (0.3, -0.9), (0.3, -0.3), (0.9, -0.3), (0.9, 0.3), (0.3, 0.3), (0.3, 0.9),
                     (-0.3, 0.9), (-0.3, 0.3), (-0.9, 0.3), (-0.9, -0.3), (-0.3, -0.3)]), tint, width=2.5)
    elif kind == "ring":
        svg.add(f'<circle cx="{cx}" cy="{cy}" r="{0.7 * s}" fill="none" stroke="{RIM}" stroke-width="{s * 0.4 + 3}"/>')
        svg.add(f'<circle cx="{cx}" cy="{cy}" r="{0.7 * s}" fill="none" stroke="{light(tint, 0.2)}" '
                f'stroke-width="{s * 0.4}"/>')
    elif kind == "orb":
        svg.glow(cx, cy, 1.4 * s, tint, 0.7)
        svg.solid(circle(cx, cy, 0.8 * s), tint, width=2.5, lit=0.7)
        svg.flat(circle(cx - 0.25 * s, cy - 0.3 * s, 0.22 * s), "#FFFFFF", 0.9)
    else:
        raise ValueError(kind)


# --- families ---

def base_glow(svg, tint, alpha=0.45):
    svg.glow(64, 62, 60, tint, alpha)


def gem_icon(tint, cut=6):
    svg = Svg()
    base_glow(svg, tint)
    svg.shadow(rx=30)
    top = ngon(64, 60, 44, cut, -90)
    svg.solid(poly(top), tint, width=4, lit=0.65, shade=0.35)
    inner = ngon(64, 60, 22, cut, -90)
    svg.flat(poly(inner), light(tint, 0.5), 0.85)
    for (ox, oy), (ix, iy) in zip(top, inner):
        svg.line(f"M{ox:.1f},{oy:.1f} L{ix:.1f},{iy:.1f}", "#FFFFFF", 2, 0.45)
    svg.line(f"M{inner[-1][0]:.1f},{inner[-1][1] - 6:.1f} L{inner[0][0]:.1f},{inner[0][1] - 8:.1f}", "#FFFFFF", 4, 0.9)
    return svg


def jade_icon(tint, emblem_kind):
    svg = Svg()
    base_glow(svg, tint)
    svg.shadow(rx=30)
    svg.solid(circle(64, 60, 44), tint, width=4, lit=0.5, shade=0.35)
    svg.add(f'<circle cx="64" cy="60" r="16" fill="#070B1A" fill-opacity="0.55"/>')
    emblem(svg, emblem_kind, 64, 60, 12, light(tint, 0.3))
    svg.line("M32,44 Q44,24 66,20", "#FFFFFF", 4, 0.7)
    return svg


def turret_icon(tint, barrel):
    svg = Svg()
    base_glow(svg, tint)
    svg.shadow(rx=40)
    svg.solid("M20,108 L30,84 L98,84 L108,108 Z", STEEL, width=3.5)
    svg.solid("M34,86 Q34,56 64,54 Q94,56 94,86 Z", tint, width=3.5, lit=0.3)
    if barrel == "rail":
        svg.solid("M56,62 L56,10 L64,6 L72,10 L72,62 Z", STEEL)
        svg.line("M64,14 L64,56", tint, 3, 0.95)
    elif barrel == "missile":
        for x in (44, 64, 84):
            svg.solid(f"M{x - 8},70 L{x - 8},30 Q{x},14 {x + 8},30 L{x + 8},70 Z", STEEL, width=3)
            svg.flat(f"M{x - 8},40 L{x + 8},40 L{x + 8},46 L{x - 8},46 Z", EMBER, 0.95)
    elif barrel == "ray":
        svg.solid("M50,64 L56,18 L72,18 L78,64 Z", STEEL)
        emblem(svg, "orb", 64, 18, 12, tint)
    elif barrel == "laser":
        svg.solid("M46,64 L52,22 L76,22 L82,64 Z", STEEL)
        svg.solid("M54,24 L58,8 L70,8 L74,24 Z", tint)
        svg.line("M64,10 L64,2", light(tint, 0.6), 5, 0.9)
    elif barrel == "doom":
        svg.solid("M40,66 L40,26 L88,26 L88,66 Z", STEEL)
        for x in (50, 64, 78):
            svg.flat(circle(x, 34, 5), EMBER)
        svg.solid("M36,28 L64,8 L92,28 Z", tint)
    elif barrel == "solo":
        svg.solid("M52,64 L48,20 L80,20 L76,64 Z", STEEL)
        svg.solid("M44,22 L44,10 L84,10 L84,22 Z", dark(STEEL, 0.3))
    elif barrel == "electric":
        for x in (40, 88):
            svg.solid(f"M{x - 6},66 L{x - 4},20 L{x + 4},20 L{x + 6},66 Z", STEEL, width=3)
            svg.flat(circle(x, 18, 7), light(tint, 0.4))
        emblem(svg, "bolt", 64, 36, 18, light(tint, 0.3))
    elif barrel == "phalanx":
        svg.solid("M44,66 L44,36 Q64,24 84,36 L84,66 Z", STEEL)
        for x in (54, 61, 68, 75):
            svg.solid(f"M{x - 3},38 L{x - 3},6 L{x + 3},6 L{x + 3},38 Z", dark(STEEL, 0.2), width=2)
    elif barrel == "gravity":
        svg.add(f'<ellipse cx="64" cy="34" rx="34" ry="12" fill="none" stroke="{light(tint, 0.3)}" stroke-width="5"/>')
        emblem(svg, "orb", 64, 34, 16, tint)
    svg.line("M40,80 Q50,64 64,62", "#FFFFFF", 4, 0.6)
    return svg


def ship_icon(tint, wing, big=False):
    svg = Svg()
    base_glow(svg, tint)
    hull = "M64,6 L78,40 L80,96 L64,110 L48,96 L50,40 Z"
    wings = {
        "dart": "M50,56 L16,96 L22,104 L50,88 Z M78,56 L112,96 L106,104 L78,88 Z",
        "swept": "M50,44 L10,84 L14,96 L50,82 Z M78,44 L118,84 L114,96 L78,82 Z",
        "delta": "M52,36 L8,104 L50,96 Z M76,36 L120,104 L78,96 Z",
        "twin": "M50,50 L30,50 L24,104 L40,108 L50,92 Z M78,50 L98,50 L104,104 L88,108 L78,92 Z",
        "ring": "M50,60 L20,66 L20,92 L50,86 Z M78,60 L108,66 L108,92 L78,86 Z",
        "claw": "M50,40 L18,52 L8,92 L26,76 L50,80 Z M78,40 L110,52 L120,92 L102,76 L78,80 Z",
    }
    svg.solid(wings[wing], dark(tint, 0.15) if big else STEEL, width=3.5)
    svg.solid(hull, tint if big else STEEL, width=3.5)
    svg.solid("M58,30 L64,16 L70,30 L70,50 L58,50 Z", light(CYAN, 0.3), width=2.5)
    svg.flat("M56,104 L72,104 L68,120 L60,120 Z", light(tint, 0.3) if big else CYAN, 0.9)
    if big:
        svg.line("M64,56 L64,96", light(tint, 0.5), 3, 0.8)
        emblem(svg, "star", 64, 72, 9, GOLD)
    else:
        svg.line("M56,56 L56,92", tint, 4, 0.95)
        svg.line("M72,56 L72,92", tint, 4, 0.95)
    return svg


def medallion_icon(tint, emblem_kind, shape="circle"):
    """Skills and formations: an emblem on a lit disc or seal."""
    svg = Svg()
    base_glow(svg, tint)
    if shape == "circle":
        svg.solid(circle(64, 64, 50), dark(tint, 0.35), width=4, lit=0.25, shade=0.55)
        svg.add(f'<circle cx="64" cy="64" r="42" fill="none" stroke="{light(tint, 0.25)}" stroke-width="3" '
                f'stroke-opacity="0.8"/>')
    elif shape == "seal":
        svg.solid(poly([(18, 22), (110, 22), (110, 110), (18, 110)]), dark(tint, 0.3), width=4, lit=0.25, shade=0.6)
        svg.add(f'<rect x="27" y="31" width="74" height="70" fill="none" stroke="{light(tint, 0.3)}" '
                f'stroke-width="3"/>')
        svg.solid("M48,22 L56,6 L72,6 L80,22 Z", GOLD, width=3)
    elif shape == "array":
        svg.add(f'<circle cx="64" cy="64" r="50" fill="#070B1A" fill-opacity="0.6" stroke="{light(tint, 0.2)}" '
                f'stroke-width="4"/>')
        pts = ngon(64, 64, 40, 8 if emblem_kind == "star" else 4)
        for x, y in pts:
            svg.solid(circle(x, y, 8), tint, width=2.5)
        svg.line(poly(pts), light(tint, 0.3), 3, 0.8)
    emblem(svg, emblem_kind, 64, 64, 28, tint)
    svg.line("M26,46 Q36,22 62,16", "#FFFFFF", 4, 0.55)
    return svg


WEAPONS = {  # magic weapons: silhouette recipes
    401: "sword", 402: "mirror", 403: "pagoda", 404: "seal", 405: "pearl",
    406: "umbrella", 407: "bell", 408: "rope", 409: "lamp", 410: "cauldron",
}


def weapon_icon(kind, tint):
    svg = Svg()
    base_glow(svg, tint)
    svg.shadow(rx=28)
    if kind == "sword":
        svg.solid("M64,4 L74,22 L72,84 L56,84 L54,22 Z", STEEL)
        svg.line("M64,18 L64,80", tint, 3, 0.95)
        svg.solid("M34,84 L94,84 L90,94 L38,94 Z", tint)
        svg.solid("M58,94 L70,94 L70,116 L58,116 Z", dark(tint, 0.3))
    elif kind == "mirror":
        svg.solid(circle(64, 52, 40), tint, width=4)
        svg.solid(circle(64, 52, 28), light(CYAN, 0.5), width=3, lit=0.5, shade=0.1)
        svg.solid("M56,92 L72,92 L76,116 L52,116 Z", tint)
    elif kind == "pagoda":
        for i, (y, w) in enumerate(((96, 46), (72, 38), (50, 30), (30, 22))):
            svg.solid(f"M{64 - w},{y} L{64 + w},{y} L{64 + w - 8},{y - 10} L{64 - w + 8},{y - 10} Z", tint, width=3)
            svg.solid(f"M{64 - w + 12},{y} L{64 + w - 12},{y} L{64 + w - 12},{y + 12} L{64 - w + 12},{y + 12} Z",
                      dark(tint, 0.2), width=3)
        svg.solid("M60,20 L64,4 L68,20 Z", GOLD, width=2.5)
    elif kind == "seal":
        svg.solid("M26,66 L102,66 L102,112 L26,112 Z", tint, width=4)
        svg.solid("M44,66 Q40,30 64,22 Q88,30 84,66 Z", light(tint, 0.2), width=4)
        emblem(svg, "star", 64, 90, 14, GOLD)
    elif kind == "pearl":
        emblem(svg, "orb", 64, 58, 40, tint)
        svg.line("M30,104 Q64,120 98,104", GOLD, 5, 0.9)
    elif kind == "umbrella":
        svg.solid("M12,60 Q64,-6 116,60 Q102,52 90,60 Q77,52 64,60 Q51,52 38,60 Q26,52 12,60 Z", tint, width=4)
        svg.solid("M61,58 L67,58 L67,110 Q67,118 58,116 L58,110 L61,110 Z", STEEL, width=3)
    elif kind == "bell":
        svg.solid("M30,96 Q34,30 64,22 Q94,30 98,96 Z", tint, width=4)
        svg.solid("M22,96 L106,96 L106,104 L22,104 Z", dark(tint, 0.2), width=3.5)
        svg.solid(circle(64, 110, 8), GOLD, width=3)
        svg.solid("M56,22 L56,10 L72,10 L72,22 Z", dark(tint, 0.2), width=3)
    elif kind == "rope":
        svg.add(f'<path d="M40,30 C100,20 110,70 64,74 C18,78 30,118 92,108" fill="none" stroke="{RIM}" '
                f'stroke-width="18" stroke-linecap="round"/>')
        svg.add(f'<path d="M40,30 C100,20 110,70 64,74 C18,78 30,118 92,108" fill="none" stroke="{tint}" '
                f'stroke-width="12" stroke-linecap="round" stroke-dasharray="10 6"/>')
        svg.solid(circle(40, 30, 9), GOLD, width=3)
    elif kind == "lamp":
        svg.solid("M24,64 Q64,110 104,64 Z", tint, width=4)
        svg.solid("M50,84 L78,84 L84,112 L44,112 Z", dark(tint, 0.2), width=3.5)
        emblem(svg, "flame", 64, 44, 20, EMBER)
    elif kind == "cauldron":
        svg.solid("M20,48 L108,48 Q108,104 64,106 Q20,104 20,48 Z", tint, width=4)
        svg.solid("M14,40 L114,40 L114,50 L14,50 Z", dark(tint, 0.2), width=3.5)
        for x in (36, 92):
            svg.solid(f"M{x - 5},104 L{x + 5},104 L{x + 3},120 L{x - 3},120 Z", dark(tint, 0.3), width=3)
        svg.add(f'<path d="M44,34 Q40,20 50,12 M64,34 Q60,18 70,8 M84,34 Q80,22 88,14" fill="none" '
                f'stroke="{light(tint, 0.5)}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>')
    svg.line("M34,40 Q42,24 58,20", "#FFFFFF", 4, 0.5)
    return svg


EQUIP_GRADES = [STEEL, JADE, VIOLET, GOLD]  # 凡 灵 玄 仙


def equip_shape(svg, slot, tint):
    if slot == 0:  # crown
        svg.solid("M18,96 L14,40 L40,64 L64,24 L88,64 L114,40 L110,96 Z", tint, width=4)
        svg.solid("M18,96 L110,96 L108,110 L20,110 Z", dark(tint, 0.2), width=3.5)
        svg.flat(circle(64, 80, 8), CYAN)
    elif slot == 1:  # robe
        svg.solid("M44,14 L84,14 L112,44 L98,58 L90,50 L96,116 L32,116 L38,50 L30,58 L16,44 Z", tint, width=4)
        svg.solid("M54,14 L64,40 L74,14 Z", dark(tint, 0.3), width=3)
        svg.line("M64,40 L64,112", dark(tint, 0.4), 3, 0.8)
    elif slot == 2:  # belt
        svg.solid("M8,52 L120,52 L120,80 L8,80 Z", tint, width=4)
        svg.solid("M46,42 L82,42 L82,90 L46,90 Z", GOLD, width=4)
        svg.flat(circle(64, 66, 9), EMBER)
    elif slot == 3:  # boots
        svg.solid("M30,12 L64,12 L64,76 L104,84 Q116,90 112,108 L26,108 L30,76 Z", tint, width=4)
        svg.solid("M26,98 L112,98 L112,110 L26,110 Z", dark(tint, 0.3), width=3)
        svg.line("M34,36 L60,36", light(tint, 0.4), 4, 0.8)
    elif slot == 4:  # ring
        emblem(svg, "ring", 64, 74, 40, tint)
        svg.solid(poly(ngon(64, 30, 18, 6)), CYAN, width=3.5, lit=0.6, shade=0.3)
    elif slot == 5:  # pendant
        svg.line("M30,10 Q64,50 98,10", GOLD, 5, 0.9)
        svg.solid("M64,36 L94,66 L64,114 L34,66 Z", tint, width=4)
        svg.flat(poly(ngon(64, 70, 12, 4)), light(CYAN, 0.3))


def equip_icon(slot, tint, debris=False):
    svg = Svg()
    base_glow(svg, tint)
    svg.shadow(rx=34)
    equip_shape(svg, slot, tint)
    svg.line("M30,40 Q38,26 54,22", "#FFFFFF", 4, 0.5)
    if debris:  # a dark crack and a broken-off corner
        svg.add(f'<path d="M78,14 L58,50 L74,62 L50,112" fill="none" stroke="#070B1A" stroke-width="7" '
                f'stroke-linejoin="round" stroke-linecap="round"/>')
    return svg


# The nine device kinds in item order, each drawn as what it strengthens: turret attack, turret
# cool-down, turret range, turret critical hits, base attack, base defence, base shield, energy
# drops and star-gold drops.
DEVICE_KINDS = ["swords", "stopwatch", "radar", "reticle", "spear", "rampart", "dome", "energy", "ingots"]


def rotated(points, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in points]


def converging(svg, tint):
    """Motes drifting in from both sides: the drop is gathered."""
    for x, y, dx in ((20, 34, 1), (108, 34, -1), (16, 66, 1), (112, 66, -1)):
        svg.line(f"M{x},{y} L{x + dx * 10},{y + 4}", light(tint, 0.4), 3, 0.55)
        svg.flat(circle(x + dx * 13, y + 5, 4), light(tint, 0.6))


def device_object(svg, kind):
    if kind == "swords":
        blade = [(0, -44), (6, -36), (6, 14), (-6, 14), (-6, -36)]
        guard = [(-16, 14), (16, 14), (16, 20), (-16, 20)]
        grip = [(-4, 20), (4, 20), (4, 34), (-4, 34)]
        for deg in (-38, 38):
            svg.solid(poly(rotated(blade, 64, 52, deg)), STEEL, width=3)
            svg.solid(poly(rotated(guard, 64, 52, deg)), EMBER, width=3)
            svg.solid(poly(rotated(grip, 64, 52, deg)), dark(EMBER, 0.3), width=3)
        svg.flat(poly(star_points(64, 44, 12, 4, 4, -90)), "#FFF4C0", 0.95)
    elif kind == "stopwatch":
        tint = "#3FD0A0"
        for y, w in ((34, 22), (50, 28), (66, 20)):
            svg.line(f"M{12},{y} L{12 + w},{y}", light(tint, 0.4), 4, 0.8)
        svg.solid("M66,8 L80,8 L80,18 L66,18 Z", dark(tint, 0.2), width=3)
        svg.solid(circle(73, 52, 34), tint, width=4)
        svg.flat(circle(73, 52, 25), "#070B1A", 0.65)
        for a in range(0, 360, 45):
            r = math.radians(a)
            svg.line(f"M{73 + 20 * math.cos(r):.1f},{52 + 20 * math.sin(r):.1f} "
                     f"L{73 + 24 * math.cos(r):.1f},{52 + 24 * math.sin(r):.1f}", light(tint, 0.5), 3, 0.9)
        svg.line("M73,52 L73,34", "#FFFFFF", 4, 0.95)
        svg.line("M73,52 L86,60", light(tint, 0.5), 4, 0.95)
    elif kind == "radar":
        for r, o in ((14, 0.95), (24, 0.75), (34, 0.5)):
            dx, dy = r * 0.77, r * 0.64
            svg.line(f"M{64 - dx:.1f},{40 - dy:.1f} A{r},{r} 0 0,1 {64 + dx:.1f},{40 - dy:.1f}",
                     light(CYAN, 0.4), 4, o)
        svg.solid("M60,62 L68,62 L72,88 L56,88 Z", STEEL, width=3)
        svg.solid("M30,52 Q64,86 98,52 Z", CYAN, width=3.5)
        svg.line("M64,62 L64,44", light(CYAN, 0.5), 3, 0.9)
        svg.flat(circle(64, 40, 5), "#FFFFFF")
    elif kind == "reticle":
        svg.add(f'<circle cx="64" cy="50" r="36" fill="none" stroke="{RIM}" stroke-width="9"/>')
        svg.add(f'<circle cx="64" cy="50" r="36" fill="none" stroke="{light(MAGENTA, 0.2)}" stroke-width="5"/>')
        for d in ("M64,6 L64,22", "M64,78 L64,94", "M20,50 L36,50", "M92,50 L108,50"):
            svg.line(d, light(MAGENTA, 0.3), 5, 1)
        svg.solid(poly(star_points(64, 50, 24, 9, 8, -90)), MAGENTA, width=3, lit=0.5)
        svg.flat(circle(64, 50, 6), "#FFFFFF", 0.95)
    elif kind == "spear":
        svg.solid("M60,58 L68,58 L68,90 L60,90 Z", STEEL, width=3)
        svg.solid("M44,60 L84,60 L80,68 L48,68 Z", dark(RED, 0.2), width=3)
        svg.solid("M64,4 Q92,34 64,62 Q36,34 64,4 Z", RED, width=4, lit=0.5)
        svg.line("M64,14 L64,52", "#FFFFFF", 3, 0.6)
    elif kind == "rampart":
        tint = BLUE
        for x in (18, 44, 70, 96):
            svg.solid(f"M{x},28 L{x + 14},28 L{x + 14},46 L{x},46 Z", light(tint, 0.15), width=3)
        svg.solid("M16,44 L112,44 L112,88 L16,88 Z", tint, width=4, lit=0.3)
        for y in (58, 72):
            svg.line(f"M18,{y} L110,{y}", dark(tint, 0.5), 2.5, 0.8)
        for x, y in ((40, 44), (72, 44), (88, 44), (30, 58), (56, 58), (96, 58), (44, 72), (80, 72)):
            svg.line(f"M{x},{y + 1} L{x},{y + 13}", dark(tint, 0.5), 2.5, 0.8)
    elif kind == "dome":
        svg.solid("M40,88 L46,70 L82,70 L88,88 Z", STEEL, width=3)
        svg.solid("M58,70 L60,56 L68,56 L70,70 Z", light(STEEL, 0.2), width=3)
        svg.add(f'<path d="M18,88 A46,46 0 0,1 110,88 Z" fill="{JADE}" fill-opacity="0.3" stroke="{light(JADE, 0.3)}" '
                f'stroke-width="4"/>')
        svg.line("M30,64 Q40,40 62,34", "#FFFFFF", 4, 0.7)
    elif kind == "energy":
        converging(svg, CYAN)
        svg.solid("M64,6 L88,34 L64,90 L40,34 Z", CYAN, width=4)
        svg.flat("M64,14 L80,34 L64,76 Z", "#FFFFFF", 0.35)
        emblem(svg, "bolt", 64, 42, 16, GOLD)
    elif kind == "ingots":
        converging(svg, GOLD)
        tint = mix(STEEL, GOLD, 0.35)
        for cx, by in ((42, 88), (86, 88), (64, 64)):
            svg.solid(poly([(cx - 22, by), (cx + 22, by), (cx + 16, by - 16), (cx - 16, by - 16)]), tint, width=3)
            svg.solid(poly([(cx - 16, by - 16), (cx + 16, by - 16), (cx + 11, by - 23), (cx - 11, by - 23)]),
                      light(tint, 0.45), width=2.5)
        emblem(svg, "star", 88, 28, 12, GOLD)
    else:
        raise ValueError(kind)


def device_icon(kind, tint):
    """A station platform whose lit trim tells the series, carrying what the device strengthens."""
    svg = Svg()
    base_glow(svg, tint)
    svg.shadow(rx=46, cy=116)
    svg.solid("M14,100 L30,88 L98,88 L114,100 Z", dark(STEEL, 0.2), width=3.5, lit=0.3)
    svg.solid("M14,100 L114,100 L114,112 L14,112 Z", dark(STEEL, 0.45), width=3.5, lit=0.2)
    svg.line("M20,106 L108,106", light(tint, 0.2), 3, 0.95)
    device_object(svg, kind)
    return svg


def resource_icon(kind):
    svg = Svg()
    if kind == "energy":
        tint = CYAN
        base_glow(svg, tint)
        svg.solid("M64,6 L96,40 L64,122 L32,40 Z", tint, width=4)
        svg.flat("M64,16 L84,40 L64,100 Z", "#FFFFFF", 0.35)
        emblem(svg, "bolt", 64, 52, 20, GOLD)
    elif kind == "metal":
        tint = STEEL
        base_glow(svg, CYAN, 0.3)
        svg.shadow(rx=42)
        svg.solid("M14,104 L26,80 L102,80 L114,104 Z", tint)
        svg.solid("M26,80 L36,68 L92,68 L102,80 Z", light(tint, 0.4))
        svg.solid("M32,64 L44,40 L84,40 L96,64 Z", tint)
        svg.solid("M44,40 L52,28 L76,28 L84,40 Z", light(tint, 0.4))
        svg.line("M44,52 L78,52", "#FFFFFF", 4, 0.7)
        svg.line("M28,92 L96,92", "#FFFFFF", 4, 0.6)
    elif kind == "reiki":
        emblem(svg, "orb", 64, 62, 40, JADE)
        emblem(svg, "whirl", 64, 62, 22, JADE)
    elif kind == "lingqi":
        base_glow(svg, JADE)
        svg.solid("M22,90 Q8,70 28,60 Q26,34 52,38 Q64,16 86,32 Q112,30 106,58 Q124,74 104,90 Z", JADE, width=4,
                  lit=0.7)
        svg.line("M36,72 Q64,56 92,72", "#FFFFFF", 4, 0.7)
    elif kind in ("key", "perfect_key"):
        tint = CYAN if kind == "key" else GOLD
        base_glow(svg, tint)
        svg.add(f'<circle cx="44" cy="44" r="26" fill="none" stroke="{RIM}" stroke-width="20"/>')
        svg.add(f'<circle cx="44" cy="44" r="26" fill="none" stroke="{light(tint, 0.15)}" stroke-width="13"/>')
        svg.solid("M60,56 L70,48 L116,96 L106,106 L98,98 L90,106 L82,98 L90,90 Z", tint, width=4)
        if kind == "perfect_key":
            emblem(svg, "star", 44, 44, 12, light(GOLD, 0.4))
    elif kind == "diamond":
        tint = MAGENTA
        base_glow(svg, CYAN)
        svg.solid("M30,20 L98,20 L120,48 L64,118 L8,48 Z", light(CYAN, 0.1), width=4, lit=0.7, shade=0.3)
        svg.flat("M30,20 L46,48 L8,48 Z M98,20 L82,48 L120,48 Z", "#FFFFFF", 0.35)
        svg.line("M8,48 L120,48 M46,48 L64,118 L82,48 L64,20 L46,48", "#FFFFFF", 2.5, 0.6)
    elif kind == "lingshi":
        base_glow(svg, JADE)
        svg.shadow(rx=38)
        svg.solid("M24,88 L14,54 L40,20 L84,14 L114,46 L106,90 L64,112 Z", JADE, width=4, lit=0.55)
        svg.flat("M40,20 L64,48 L84,14 Z", "#FFFFFF", 0.35)
        svg.line("M14,54 L64,48 L114,46 M64,48 L64,112", "#FFFFFF", 2.5, 0.5)
    elif kind == "cloud":
        base_glow(svg, CYAN)
        svg.solid("M14,34 L114,34 L114,54 Q104,64 114,74 L114,94 L14,94 L14,74 Q24,64 14,54 Z", CYAN, width=4,
                  lit=0.45)
        svg.line("M40,40 L40,88", RIM, 3, 0.6)
        emblem(svg, "wind", 78, 64, 20, CYAN)
    elif kind == "gift":
        base_glow(svg, GOLD)
        svg.shadow(rx=44)
        svg.solid("M20,54 L108,54 L108,112 L20,112 Z", MAGENTA, width=4)
        svg.solid("M14,38 L114,38 L114,58 L14,58 Z", light(MAGENTA, 0.2), width=4)
        svg.solid("M56,38 L72,38 L72,112 L56,112 Z", GOLD, width=3)
        svg.solid("M64,38 Q40,4 34,30 Q36,40 64,38 Q88,40 94,30 Q88,4 64,38 Z", GOLD, width=3.5)
    return svg


def heap_icon(kind):
    """A big amount of a resource: the same piece three times, two smaller ones behind, and a
    gold spark, so 500 and 6000 of it do not look alike."""
    piece = resource_icon(kind)
    svg = Svg()
    svg.defs = piece.defs
    svg.n = piece.n
    base_glow(svg, GOLD, 0.4)
    body = "\n".join(piece.body)
    for dx, dy in ((-26, -4), (26, -4)):
        svg.add(f'<g transform="translate({64 + dx - 0.62 * 64},{dy + 10}) scale(0.62)">{body}</g>')
    svg.add(f'<g transform="translate({64 - 0.8 * 64},{24}) scale(0.8)">{body}</g>')
    emblem(svg, "star", 104, 24, 12, light(GOLD, 0.3))
    return svg


def card_icon(tint, emblem_kind):
    svg = Svg()
    base_glow(svg, tint)
    svg.solid("M30,8 L98,8 L108,18 L108,110 L98,120 L30,120 L20,110 L20,18 Z", dark(tint, 0.3), width=4, lit=0.3,
              shade=0.55)
    svg.add(f'<path d="M32,18 L96,18 L98,110 L30,110 Z" fill="none" stroke="{light(tint, 0.3)}" stroke-width="3"/>')
    emblem(svg, emblem_kind, 64, 62, 26, tint)
    svg.solid("M44,96 L84,96 L84,104 L44,104 Z", GOLD, width=2)
    return svg


def talisman_icon(tint):
    svg = Svg()
    base_glow(svg, tint)
    svg.solid("M36,8 L92,8 L92,120 L64,108 L36,120 Z", light(GOLD, 0.35), width=4, lit=0.4, shade=0.2)
    svg.line("M64,24 L64,92 M50,36 L78,36 M48,60 Q64,48 80,60 M52,80 L76,80", EMBER, 5, 0.9)
    emblem(svg, "orb", 64, 60, 8, tint)
    return svg


def material_icon(kind):
    if kind == "steel":
        svg = Svg()
        base_glow(svg, CYAN, 0.3)
        svg.shadow(rx=44)
        for i, y in enumerate((78, 56, 34)):
            svg.solid(f"M16,{y + 16} L40,{y} L112,{y} L88,{y + 16} Z", STEEL, width=3.5)
            svg.solid(f"M16,{y + 16} L88,{y + 16} L88,{y + 26} L16,{y + 26} Z", dark(STEEL, 0.25), width=3.5)
        return svg
    if kind == "core":
        svg = Svg()
        emblem(svg, "orb", 64, 64, 44, EMBER)
        emblem(svg, "star", 64, 64, 22, GOLD)
        return svg
    if kind == "sand":
        svg = Svg()
        base_glow(svg, VIOLET)
        svg.shadow(rx=46)
        svg.solid("M12,108 Q64,20 116,108 Z", VIOLET, width=4, lit=0.5)
        for x, y in ((48, 78), (70, 62), (86, 90), (60, 96), (38, 98)):
            emblem(svg, "star", x, y, 7, light(GOLD, 0.4))
        return svg
    if kind == "parts":
        svg = Svg()
        base_glow(svg, CYAN)
        teeth = []
        for i in range(16):
            r = 52 if i % 2 == 0 else 40
            a = math.radians(i * 22.5)
            teeth.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        svg.solid(poly(teeth), STEEL, width=4)
        svg.add(f'<circle cx="64" cy="64" r="16" fill="#070B1A" stroke="{RIM}" stroke-width="3"/>')
        svg.add(f'<circle cx="64" cy="64" r="10" fill="{CYAN}"/>')
        return svg
    if kind == "fragment":
        svg = Svg()
        base_glow(svg, GOLD)
        svg.shadow(rx=36)
        svg.solid("M30,100 L20,40 L60,10 L70,56 Z", GOLD, width=4)
        svg.solid("M76,112 L72,60 L108,30 L116,86 Z", light(GOLD, 0.2), width=4)
        svg.line("M30,40 L56,22", "#FFFFFF", 4, 0.6)
        return svg
    raise ValueError(kind)


# --- frames, stars and marks ---

def cell_frame(color, size=160, corner=16, ornate=False):
    svg = Svg(size, size, slice_=f"{corner * 2 + 8}")
    s, c = size, corner
    glow = svg.defs
    svg.n += 1
    gid = f"g{svg.n}"
    glow.append(f'<radialGradient id="{gid}" cx="50%" cy="35%" r="80%"><stop offset="0" stop-color="{color}" '
                f'stop-opacity="0.5"/><stop offset="0.75" stop-color="#121B3A" stop-opacity="0.95"/>'
                f'<stop offset="1" stop-color="#0A1128" stop-opacity="1"/></radialGradient>')
    edge = svg.grad("#FFFFFF", color)
    outer = poly([(c + 2, 2), (s - c - 2, 2), (s - 2, c + 2), (s - 2, s - c - 2), (s - c - 2, s - 2), (c + 2, s - 2),
                  (2, s - c - 2), (2, c + 2)])
    svg.add(f'<path d="{outer}" fill="url(#{gid})" stroke="{edge}" stroke-width="4"/>')
    i = 9
    inner = poly([(c + i, i), (s - c - i, i), (s - i, c + i), (s - i, s - c - i), (s - c - i, s - i), (c + i, s - i),
                  (i, s - c - i), (i, c + i)])
    svg.add(f'<path d="{inner}" fill="none" stroke="{color}" stroke-opacity="0.45" stroke-width="2"/>')
    k = c * 2
    svg.flat(f"M8,{c + 6} L{c + 6},8 L{k + 18},8 L8,{k + 18} Z", color, 0.75)
    svg.flat(f"M{s - 8},{s - c - 6} L{s - c - 6},{s - 8} L{s - k - 18},{s - 8} L{s - 8},{s - k - 18} Z", color, 0.75)
    if ornate:
        for x, y in ((s / 2, 4), (s / 2, s - 4)):
            svg.flat(poly([(x - 14, y), (x, y - 4 if y < s / 2 else y + 4), (x + 14, y),
                           (x, y + 8 if y < s / 2 else y - 8)]), light(color, 0.4))
    return svg


def star_badge(count, colors):
    w = 40 * count + 8
    svg = Svg(w, 48)
    for i in range(count):
        cx = 24 + 40 * i
        svg.glow(cx, 24, 24, colors[i % len(colors)], 0.5)
        svg.solid(poly(star_points(cx, 24, 19, 8.5)), colors[i % len(colors)], width=3, lit=0.6, shade=0.35)
    return svg


def marks():
    out = {}
    # The top-grade mark: a gold flame badge for the top-left corner.
    svg = Svg(64, 64)
    svg.glow(32, 32, 32, GOLD, 0.6)
    svg.solid(poly(ngon(32, 32, 26, 8, -22.5)), EMBER, width=3, lit=0.35)
    emblem(svg, "flame", 32, 32, 15, GOLD)
    out["Mark_JiPin"] = svg
    # The new-gem dot.
    svg = Svg(40, 40)
    svg.solid(circle(20, 20, 15), RED, width=3, lit=0.45)
    svg.flat(circle(15, 14, 4), "#FFFFFF", 0.8)
    out["Mark_New"] = svg
    # The round badge behind a gem's one-character sign.
    svg = Svg(48, 48)
    svg.solid(circle(24, 24, 21), dark(CYAN, 0.5), width=3, lit=0.15, shade=0.4)
    svg.add(f'<circle cx="24" cy="24" r="16" fill="none" stroke="{CYAN}" stroke-opacity="0.7" stroke-width="2"/>')
    out["Mark_Sign"] = svg
    # The fusion-ready mark: two arrows meeting.
    svg = Svg(64, 64)
    svg.solid(circle(32, 32, 28), dark(JADE, 0.35), width=3, lit=0.2)
    svg.line("M14,22 L30,32 L14,42 M50,22 L34,32 L50,42", light(JADE, 0.4), 5, 1)
    out["Mark_Compound"] = svg
    # The level-up flash: a soft white cell-sized glow, tinted by code.
    svg = Svg(160, 160, slice_="40")
    svg.add('<path d="M18,2 L142,2 L158,18 L158,142 L142,158 L18,158 L2,142 L2,18 Z" fill="#FFFFFF" '
            'fill-opacity="0.55" stroke="#FFFFFF" stroke-width="6"/>')
    out["Frame_LevelUp"] = svg
    # The realm and label tag behind short texts.
    svg = Svg(96, 40, slice_="0 16 0 16")
    svg.add(f'<path d="M10,2 L86,2 L94,20 L86,38 L10,38 L2,20 Z" fill="#070B1A" fill-opacity="0.8" '
            f'stroke="{GOLD}" stroke-width="2.5"/>')
    out["Tag_Realm"] = svg
    # A gem socket dot, tinted by the gem's quality.
    svg = Svg(32, 32)
    svg.solid(poly(ngon(16, 16, 13, 6)), "#FFFFFF", width=2.5, lit=0.3, shade=0.25)
    out["Gem_Slot"] = svg
    # The lock.
    svg = Svg(64, 64)
    svg.add(f'<path d="M20,30 L20,20 Q20,6 32,6 Q44,6 44,20 L44,30" fill="none" stroke="{RIM}" stroke-width="10"/>')
    svg.add(f'<path d="M20,30 L20,20 Q20,6 32,6 Q44,6 44,20 L44,30" fill="none" stroke="{STEEL}" stroke-width="6"/>')
    svg.solid("M12,28 L52,28 L52,58 L12,58 Z", GOLD, width=3)
    svg.add(f'<circle cx="32" cy="40" r="5" fill="{RIM}"/><path d="M30,42 L34,42 L34,50 L30,50 Z" fill="{RIM}"/>')
    out["Icon_Lock"] = svg
    # The add sign of an empty slot.
    svg = Svg(128, 128)
    svg.glow(64, 64, 56, CYAN, 0.35)
    svg.solid("M54,20 L74,20 L74,54 L108,54 L108,74 L74,74 L74,108 L54,108 L54,74 L20,74 L20,54 L54,54 Z", CYAN,
              width=4, lit=0.5)
    out["Item_add"] = svg
    # State badges: on a voyage (a pennant), aboard a ship (a hull), in use (crosshair).
    svg = Svg(56, 56)
    svg.solid(circle(28, 28, 25), dark(CYAN, 0.45), width=3, lit=0.2)
    svg.line("M20,12 L20,46", WHITE, 4, 1)
    svg.solid("M22,12 L42,19 L22,27 Z", GOLD, width=2)
    out["Icon_MenuIcon01_Flag02_s"] = svg
    svg = Svg(56, 56)
    svg.solid(circle(28, 28, 25), dark(JADE, 0.45), width=3, lit=0.2)
    svg.solid("M28,8 L36,24 L36,42 L28,48 L20,42 L20,24 Z", light(JADE, 0.3), width=2.5)
    out["Icon_Guild"] = svg
    svg = Svg(56, 56)
    svg.solid(circle(28, 28, 25), dark(EMBER, 0.45), width=3, lit=0.2)
    svg.add(f'<circle cx="28" cy="28" r="12" fill="none" stroke="{light(EMBER, 0.4)}" stroke-width="4"/>')
    svg.line("M28,8 L28,18 M28,38 L28,48 M8,28 L18,28 M38,28 L48,28", light(EMBER, 0.4), 4, 1)
    out["Play_Joystick_Icon_Attack_n"] = svg
    # The selection frame of a bag cell.
    svg = Svg(176, 176, slice_="48")
    svg.add(f'<path d="M22,3 L154,3 L173,22 L173,154 L154,173 L22,173 L3,154 L3,22 Z" fill="none" stroke="{JADE}" '
            f'stroke-width="6"/>')
    svg.add(f'<path d="M22,11 L154,11 L165,22 L165,154 L154,165 L22,165 L11,154 L11,22 Z" fill="none" '
            f'stroke="{light(JADE, 0.5)}" stroke-opacity="0.5" stroke-width="2"/>')
    out["Frame_Select"] = svg
    # The title line under an item's name, tinted by quality.
    svg = Svg(320, 24, slice_="0 40 0 40")
    svg.n += 1
    svg.defs.append('<linearGradient id="tl" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0" stop-color="#FFFFFF" '
                    'stop-opacity="0"/><stop offset="0.5" stop-color="#FFFFFF"/><stop offset="1" stop-color="#FFFFFF" '
                    'stop-opacity="0"/></linearGradient>')
    svg.add('<path d="M0,11 L320,11 L320,14 L0,14 Z" fill="url(#tl)"/>')
    svg.add('<path d="M148,12.5 L160,3 L172,12.5 L160,22 Z" fill="#FFFFFF"/>')
    out["Line_Title"] = svg
    return out


def all_sprites():
    s = {}
    res = {1: "energy", 2: "metal", 3: "reiki", 4: "lingqi", 5: "key", 6: "perfect_key", 7: "diamond",
           8: "lingshi", 9: "cloud", 11: "gift"}
    for i, kind in res.items():
        s[f"Item_{i}"] = resource_icon(kind)
    for i in (1, 2, 3, 4, 7, 8):
        s[f"Item_{i}_heap"] = heap_icon(res[i])
    for i, (tint, em) in zip(range(12, 16), ((CYAN, "eye"), (VIOLET, "whirl"), (GOLD, "ingot"), (JADE, "hourglass"))):
        s[f"Item_{i}"] = card_icon(tint, em)
    s["Item_98"] = talisman_icon(JADE)
    s["Item_99"] = talisman_icon(GOLD)
    barrels = ["rail", "missile", "ray", "laser", "doom", "solo", "electric", "phalanx", "gravity"]
    tints = [CYAN, EMBER, JADE, MAGENTA, GOLD, BLUE, "#7FD8FF", STEEL, VIOLET]
    for i, (b, t) in enumerate(zip(barrels, tints)):
        s[f"Item_{100 + i}"] = turret_icon(t, b)
    for i, (w, t) in zip(range(200, 205), (("dart", CYAN), ("swept", JADE), ("delta", BLUE), ("twin", VIOLET),
                                           ("ring", EMBER))):
        s[f"Item_{i}"] = ship_icon(t, w)
    for i, (w, t) in zip(range(210, 270, 10), (("swept", "#3FD0A0"), ("claw", "#E8EEF8"), ("delta", EMBER),
                                                ("ring", "#3F7FD8"), ("twin", GOLD), ("claw", CYAN))):
        s[f"Item_{i}"] = ship_icon(t, w, big=True)
    skills = [("eye", CYAN), ("burst", EMBER), ("sword", STEEL), ("bolt", "#7FD8FF"), ("shield", JADE),
              ("flame", EMBER), ("meteor", MAGENTA), ("snow", CYAN), ("hourglass", GOLD), ("whirl", JADE),
              ("star", VIOLET)]
    for i, (em, t) in enumerate(skills):
        s[f"Item_{300 + i}"] = medallion_icon(t, em)
    for i, (em, t) in enumerate((("blade", CYAN), ("burst", EMBER), ("hourglass", GOLD), ("flame", MAGENTA),
                                 ("star", VIOLET))):
        s[f"Item_{380 + i}"] = medallion_icon(t, em, "seal")
    weapon_tints = [CYAN, "#7FD8FF", GOLD, JADE, BLUE, MAGENTA, GOLD, EMBER, VIOLET, "#C89B5A"]
    for (i, kind), t in zip(WEAPONS.items(), weapon_tints):
        s[f"Item_{i}"] = weapon_icon(kind, t)
    # Gems: the generic gem in each quality colour (450 + quality), then the named jades.
    for q, (_, c) in enumerate(QUALITY + [("None", "#A0A7BA")]):
        s[f"Item_{450 + q}"] = gem_icon(c, 6 if q < 4 else 8)
    jades = ["star", "bolt", "flame", "sword", "burst", "heart", "cross", "eye", "whirl", "meteor", "orb"]
    jade_tints = [STEEL, GOLD, CYAN, EMBER, "#FF8A3D", JADE, MAGENTA, VIOLET, "#3FD0A0", RED, GOLD]
    for i, (em, t) in enumerate(zip(jades, jade_tints)):
        s[f"Item_{458 + i}"] = gem_icon(t, 5) if i < 4 else jade_icon(t, em)
    s["Item_500"] = material_icon("steel")
    s["Item_502"] = material_icon("core")
    s["Item_600"] = material_icon("sand")
    s["Item_700"] = material_icon("parts")
    s["Item_900"] = material_icon("fragment")
    for slot in range(6):
        s[f"Item_{800 + slot}"] = equip_icon(slot, "#8FA3C8", debris=True)
        for g in range(4):
            s[f"Item_{30001 + slot * 1000 + g}"] = equip_icon(slot, EQUIP_GRADES[g])
    s["Item_1000"] = medallion_icon(JADE, "cross", "array")
    s["Item_1100"] = medallion_icon(GOLD, "star", "array")
    for series, tint in ((20000, CYAN), (21000, GOLD)):
        for k, kind in enumerate(DEVICE_KINDS):
            s[f"Item_{series + k + 1}"] = device_icon(kind, tint)
    for name, color in QUALITY:
        s[f"Frame_ItemFrame01_n_{name}"] = cell_frame(color)
        s[f"Frame_UserPictureFrame04_{name}"] = cell_frame(color, 256, 24, ornate=True)
    s["Frame_ItemFrame07_n"] = cell_frame("#3A5A9C")
    s["Frame_UserPicture_Gold"] = cell_frame(GOLD, 256, 24, ornate=True)
    s["ystar"] = star_badge(1, ["#DDE6F4"])
    s["jstar"] = star_badge(2, [GOLD])
    s["cstar"] = star_badge(3, [MAGENTA, GOLD, CYAN])
    s.update(marks())
    return s


def main():
    os.makedirs(OUT, exist_ok=True)
    sprites = all_sprites()
    # Hand-drawn pictures share the folder (the cards, some frames, the lock, the mask panel), so
    # the files without a recipe are kept; a retired recipe's file is removed by hand.
    for name, svg in sprites.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(svg.text())
    print(f"{len(sprites)} sprites in {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
