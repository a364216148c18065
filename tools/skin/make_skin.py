#!/usr/bin/env python3
"""Draws the browser's skin: the twelve PNG images, the favorites icon strip and the program icon.

Run from anywhere:   python3 tools/skin/make_skin.py        (writes into resources/images/)
                     python3 tools/skin/make_skin.py DIR    (writes into DIR, e.g. to compare)

Needs only the Python 3 standard library. The output is byte-for-byte the same on every run: no
timestamps or text chunks in the PNGs, fixed zlib settings, and a palette reduction that depends on
nothing but the pixels. The images are committed, so the build never runs this.

Sizes, cell layouts and state order are fixed by the bars that draw them; every shape here is drawn
at its final pixel size with analytic anti-aliasing (signed distance fields), then the strips are
stored as opaque RGB and the atlases as palette images with a transparency table.
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------
# Canvas and compositing

class Canvas:
    """Straight-alpha RGBA floats (0..1), origin top left."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, color, coverage):
        """Composites color (r, g, b, a in 0..1) with the given coverage over pixel (x, y)."""
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        sa = color[3] * min(coverage, 1.0)
        if sa <= 0:
            return
        d = self.px[y * self.width + x]
        da = d[3]
        oa = sa + da * (1 - sa)
        for i in range(3):
            d[i] = (color[i] * sa + d[i] * da * (1 - sa)) / oa
        d[3] = oa

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                c = other.px[y * other.width + x]
                if c[3] > 0:
                    self.blend(ox + x, oy + y, c, 1.0)

    def rgba8(self):
        out = []
        for c in self.px:
            a = to8(c[3])
            if a == 0:
                out.append((0, 0, 0, 0))
            else:
                out.append((to8(c[0]), to8(c[1]), to8(c[2]), a))
        return out


def to8(v):
    return max(0, min(255, int(v * 255 + 0.5)))


def rgb(hex_color, alpha=1.0):
    h = hex_color.lstrip('#')
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def vertical(top, bottom, y0, y1):
    """A paint: gradient from `top` at y0 to `bottom` at y1."""
    span = max(y1 - y0, 1e-6)
    return lambda x, y: mix(top, bottom, (y - y0) / span)


def solid(color):
    return lambda x, y: color


def fill(canvas, sdf, paint, bounds=None, ox=0.0, oy=0.0):
    """Paints every pixel whose centre lies within about half a pixel of the shape `sdf` (negative
    inside). Coverage is the clamped distance, which gives a one-pixel anti-aliased edge."""
    x0, y0, x1, y1 = bounds or (0, 0, canvas.width, canvas.height)
    for y in range(max(0, y0), min(canvas.height, y1)):
        for x in range(max(0, x0), min(canvas.width, x1)):
            px, py = x + 0.5 - ox, y + 0.5 - oy
            coverage = 0.5 - sdf(px, py)
            if coverage > 0:
                canvas.blend(x, y, paint(px, py), coverage)


# ---------------------------------------------------------------------------------------------
# Signed distance shapes (negative inside, in pixels)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Not exact, but close enough near the edge for one pixel of smoothing.
    def d(x, y):
        nx, ny = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(nx, ny)
        if k == 0:
            return -min(rx, ry)
        grad = math.hypot(nx / rx, ny / ry)
        return (k - 1) * k / max(grad, 1e-6) / max(k, 1e-6)
    return d


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, half_width):
    def d(x, y):
        pax, pay, bax, bay = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (pax * bax + pay * bay) / (bax * bax + bay * bay)))
        return math.hypot(pax - bax * h, pay - bay * h) - half_width
    return d


def polyline(points, half_width):
    parts = [segment(*points[i], *points[i + 1], half_width) for i in range(len(points) - 1)]
    return union(*parts)


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float('inf')
        sign = 1.0
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * h, wy - ey * h))
            c1 = y >= ay
            c2 = y < by
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
        return sign * best
    return d


def arc(cx, cy, r, half_width, start_deg, end_deg):
    """A ring segment from start to end angle (degrees, clockwise on screen from 3 o'clock)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    span = (a1 - a0) % (2 * math.pi) or 2 * math.pi
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        rel = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
        if rel <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - half_width
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def inset(shape, amount):
    return lambda x, y: shape(x, y) + amount


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def star(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# ---------------------------------------------------------------------------------------------
# Styles

WHITE = rgb('#ffffff')
SHINE = rgb('#ffffff', 0.55)

GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE = rgb('#8fd36f'), rgb('#2f9a3a'), rgb('#1f6b28')
RED_TOP, RED_BOTTOM, RED_EDGE = rgb('#f28a78'), rgb('#c9302c'), rgb('#8a1c18')
GOLD_TOP, GOLD_BOTTOM, GOLD_EDGE = rgb('#fff1a0'), rgb('#f2b01e'), rgb('#a86d05')
FOLDER_TOP, FOLDER_BOTTOM, FOLDER_EDGE = rgb('#ffe79a'), rgb('#f0bd45'), rgb('#a57a1a')
PAPER_TOP, PAPER_BOTTOM, PAPER_EDGE = rgb('#ffffff'), rgb('#e6efe0'), rgb('#6f8a66')
STEEL_TOP, STEEL_BOTTOM, STEEL_EDGE = rgb('#c8d3da'), rgb('#7d8e99'), rgb('#44525b')


def glossy(canvas, shape, top, bottom, edge, y0, y1, shine=True, edge_width=1.0, ox=0, oy=0):
    """An outlined, gradient-filled shape with a soft highlight over its upper half."""
    fill(canvas, shape, solid(edge), ox=ox, oy=oy)
    body = inset(shape, edge_width)
    fill(canvas, body, vertical(top, bottom, y0, y1), ox=ox, oy=oy)
    if shine:
        mid = (y0 + y1) / 2
        highlight = intersect(inset(shape, edge_width + 0.6), lambda x, y: y - mid)
        fill(canvas, highlight, vertical(rgb('#ffffff', 0.6), rgb('#ffffff', 0.08), y0, mid), ox=ox, oy=oy)


def white_symbol(canvas, shape, shadow):
    """A white symbol on a glossy disc, with a soft shadow just below it."""
    fill(canvas, moved(shape, 0, 0.8), solid(shadow))
    fill(canvas, shape, solid(WHITE))


def cross_shape(cx, cy, extent, half_width):
    return union(segment(cx - extent, cy - extent, cx + extent, cy + extent, half_width),
                 segment(cx - extent, cy + extent, cx + extent, cy - extent, half_width))


# ---------------------------------------------------------------------------------------------
# Icons, each drawn into a cell of its own size

def icon_disc_arrow(size, direction):
    c = Canvas(size, size)
    m = size / 2
    r = size / 2 - 1.2
    glossy(c, circle(m, m, r), GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, m - r, m + r)
    s = size / 24
    tip = m - 6.5 * s * direction
    back = m + 2.0 * s * direction
    head = polygon([(tip, m), (back, m - 6.2 * s), (back, m + 6.2 * s)])
    shaft = box(min(back - 0.5 * direction, m + 6.5 * s * direction), m - 2.4 * s,
                max(back - 0.5 * direction, m + 6.5 * s * direction), m + 2.4 * s, 0.8 * s)
    white_symbol(c, union(head, shaft), rgb('#1a5c22', 0.45))
    return c


def icon_stop(size):
    c = Canvas(size, size)
    m = size / 2
    r = size / 2 - 1.2
    k = r * math.tan(math.pi / 8)
    octagon = polygon([(m + k, m - r), (m + r, m - k), (m + r, m + k), (m + k, m + r),
                       (m - k, m + r), (m - r, m + k), (m - r, m - k), (m - k, m - r)])
    glossy(c, octagon, RED_TOP, RED_BOTTOM, RED_EDGE, m - r, m + r)
    white_symbol(c, cross_shape(m, m, 4.4 * size / 24, 1.5 * size / 24), rgb('#6d1010', 0.45))
    return c


def icon_refresh(size):
    c = Canvas(size, size)
    m = size / 2
    s = size / 24
    r = 7.2 * s
    # Clockwise ring with its gap at the upper right; the head leads at the top, pointing right.
    end = 250
    ring = arc(m, m + 0.5 * s, r, 1.45 * s, 330, end)
    a = math.radians(end)
    ex, ey = m + r * math.cos(a), m + 0.5 * s + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    w, back, length = 4.3 * s, 1.2 * s, 4.6 * s
    bx, by = ex - tx * back, ey - ty * back
    head = polygon([(bx + nx * w, by + ny * w), (ex + tx * length, ey + ty * length), (bx - nx * w, by - ny * w)])
    shape = union(ring, head)
    glossy(c, inset(shape, -1.0), GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, m - r - 3 * s, m + r + 3 * s)
    return c


def icon_home(size):
    c = Canvas(size, size)
    s = size / 24
    walls = box(5.5 * s, 11 * s, 18.5 * s, 21.5 * s, 0.6 * s)
    glossy(c, walls, rgb('#fffbea'), rgb('#e9dcb5'), rgb('#8a7448'), 11 * s, 21.5 * s, shine=False)
    door = box(10 * s, 14.5 * s, 14 * s, 21.5 * s, 0.8 * s)
    glossy(c, door, GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, 14.5 * s, 21.5 * s, shine=False)
    chimney = box(15.5 * s, 4 * s, 18 * s, 10 * s, 0.3 * s)
    glossy(c, chimney, rgb('#d9735a'), rgb('#a9412c'), rgb('#6b2616'), 4 * s, 10 * s, shine=False)
    roof = inset(polygon([(12 * s, 2.5 * s), (22.5 * s, 12.2 * s), (1.5 * s, 12.2 * s)]), -0.4 * s)
    glossy(c, roof, rgb('#ff9c6b'), rgb('#d2492a'), rgb('#7c2412'), 2.5 * s, 12.2 * s)
    return c


def icon_star(size, scale=1.0):
    c = Canvas(size, size)
    m = size / 2
    r = (size / 2 - 0.8) * scale
    shape = star(m, m + 0.6 * r / 8, r, r * 0.45)
    glossy(c, shape, GOLD_TOP, GOLD_BOTTOM, GOLD_EDGE, m - r, m + r)
    return c


def icon_envelope(size):
    c = Canvas(size, size)
    m = size / 2
    w, h = 7.5 * size / 22, 5.2 * size / 22
    body = box(m - w, m - h, m + w, m + h, 1.0)
    glossy(c, body, PAPER_TOP, rgb('#dfe9f2'), rgb('#4d6a86'), m - h, m + h, shine=False)
    flap = polyline([(m - w + 1.2, m - h + 1.2), (m, m + 0.8), (m + w - 1.2, m - h + 1.2)], 0.6)
    fill(c, flap, solid(rgb('#4d6a86')))
    fold = union(segment(m - w + 1.2, m + h - 1.2, m - 2.2, m - 0.2, 0.45),
                 segment(m + w - 1.2, m + h - 1.2, m + 2.2, m - 0.2, 0.45))
    fill(c, fold, solid(rgb('#8aa3ba')))
    return c


def icon_go(size):
    c = Canvas(size, size)
    m = size / 2
    s = size / 22
    arrow = polygon([(m - 6.5 * s, m - 2.6 * s), (m + 0.5 * s, m - 2.6 * s), (m + 0.5 * s, m - 6.5 * s),
                     (m + 7.5 * s, m), (m + 0.5 * s, m + 6.5 * s), (m + 0.5 * s, m + 2.6 * s),
                     (m - 6.5 * s, m + 2.6 * s)])
    glossy(c, inset(arrow, -0.6), GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, m - 6.5 * s, m + 6.5 * s)
    return c


def icon_magnifier(size):
    c = Canvas(size, size)
    s = size / 16
    cx, cy, r = 6.5 * s, 6.5 * s, 4.6 * s
    handle = segment(cx + r * 0.75, cy + r * 0.75, 14.2 * s, 14.2 * s, 1.7 * s)
    glossy(c, handle, rgb('#9a6a3a'), rgb('#5b3716'), rgb('#3a220b'), cy, 15 * s, shine=False)
    rim = circle(cx, cy, r + 1.3 * s)
    fill(c, rim, vertical(STEEL_TOP, STEEL_EDGE, cy - r, cy + r))
    glass = circle(cx, cy, r - 0.2 * s)
    fill(c, glass, vertical(rgb('#f4fbff'), rgb('#a9d6ee'), cy - r, cy + r))
    fill(c, intersect(circle(cx - 1.2 * s, cy - 1.4 * s, r * 0.55), glass), solid(rgb('#ffffff', 0.7)))
    return c


def icon_clock(size):
    c = Canvas(size, size)
    m = size / 2
    r = size / 2 - 0.8
    glossy(c, circle(m, m, r), GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, m - r, m + r, shine=False)
    face = circle(m, m, r - 2.0)
    fill(c, face, vertical(rgb('#ffffff'), rgb('#e3f1dc'), m - r, m + r))
    hands = union(segment(m, m, m, m - r + 3.6, 0.65), segment(m, m, m + r - 4.2, m + 0.5, 0.65))
    fill(c, hands, solid(rgb('#24452a')))
    return c


def folder_shape(size, open_folder=False):
    s = size / 16
    back = union(box(1 * s, 3 * s, 7 * s, 6 * s, 1.0 * s), box(1 * s, 4.5 * s, 15 * s, 14 * s, 1.0 * s))
    if not open_folder:
        return back, None
    front = polygon([(3.2 * s, 7.5 * s), (15.8 * s, 7.5 * s), (14 * s, 14 * s), (0.8 * s, 14 * s)])
    return back, front


def icon_folder(size):
    c = Canvas(size, size)
    s = size / 16
    back, _ = folder_shape(size)
    glossy(c, back, FOLDER_TOP, FOLDER_BOTTOM, FOLDER_EDGE, 3 * s, 14 * s)
    fill(c, box(2 * s, 6 * s, 14 * s, 6.9 * s), solid(rgb('#fff6cf', 0.9)))
    return c


def icon_open_folder(size):
    c = Canvas(size, size)
    s = size / 16
    back, front = folder_shape(size, True)
    glossy(c, back, rgb('#f5d27a'), rgb('#d79e2c'), FOLDER_EDGE, 3 * s, 14 * s, shine=False)
    fill(c, box(3 * s, 5.2 * s, 13 * s, 9 * s), solid(rgb('#ffffff')))
    glossy(c, front, FOLDER_TOP, FOLDER_BOTTOM, FOLDER_EDGE, 7.5 * s, 14 * s)
    return c


def page_shape(x0, y0, x1, y1, fold):
    return polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])


def draw_page(c, x0, y0, x1, y1, fold, lines=0):
    shape = page_shape(x0, y0, x1, y1, fold)
    glossy(c, shape, PAPER_TOP, PAPER_BOTTOM, PAPER_EDGE, y0, y1, shine=False)
    corner = polygon([(x1 - fold, y0), (x1, y0 + fold), (x1 - fold, y0 + fold)])
    fill(c, corner, solid(rgb('#c7d8be')))
    fill(c, polyline([(x1 - fold, y0 + 0.5), (x1 - fold, y0 + fold), (x1 - 0.5, y0 + fold)], 0.4),
         solid(PAPER_EDGE))
    for i in range(lines):
        y = y0 + fold + 2.0 + i * 2.2
        if y < y1 - 1.5:
            fill(c, segment(x0 + 2.5, y, x1 - 2.5, y, 0.45), solid(rgb('#8aa683')))


def icon_new_page(size):
    c = Canvas(size, size)
    draw_page(c, 2.5, 1.5, 12.5, 14.5, 3.5, lines=3)
    plus_bg = circle(11.5, 11.5, 4.2)
    glossy(c, plus_bg, GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, 7.3, 15.7, shine=False)
    plus = union(segment(9.3, 11.5, 13.7, 11.5, 0.8), segment(11.5, 9.3, 11.5, 13.7, 0.8))
    fill(c, plus, solid(WHITE))
    return c


def icon_web_page(size):
    c = Canvas(size, size)
    draw_page(c, 2.5, 1.5, 13.5, 14.5, 3.5, lines=0)
    globe = circle(8, 9.2, 4.0)
    fill(c, globe, vertical(rgb('#8fd4ff'), rgb('#2b7fc9'), 5.2, 13.2))
    land = intersect(globe, union(ellipse(6.8, 8.2, 2.0, 1.4), ellipse(9.6, 11.0, 1.6, 1.5)))
    fill(c, land, solid(rgb('#4caf50')))
    fill(c, subtract(circle(8, 9.2, 4.4), globe), solid(rgb('#1c5a91')))
    return c


def icon_feed(size):
    c = Canvas(size, size)
    base = box(1.5, 1.5, 14.5, 14.5, 2.5)
    glossy(c, base, rgb('#ffc27a'), rgb('#ec6d12'), rgb('#a94706'), 1.5, 14.5)
    white = solid(WHITE)
    fill(c, circle(5.2, 10.8, 1.5), white)
    fill(c, arc(4.2, 11.8, 4.8, 0.9, 270, 360), white)
    fill(c, arc(4.2, 11.8, 8.0, 0.9, 270, 360), white)
    return c


def icon_script(size):
    c = Canvas(size, size)
    draw_page(c, 2.5, 1.5, 13.5, 14.5, 3.5, lines=0)
    code = solid(rgb('#2f7d32'))
    fill(c, polyline([(7.0, 7.0), (4.8, 9.5), (7.0, 12.0)], 0.6), code)
    fill(c, polyline([(9.0, 7.0), (11.2, 9.5), (9.0, 12.0)], 0.6), code)
    return c


def icon_pin(w, h):
    c = Canvas(w, h)
    head = box(3.2, 0.8, 8.8, 2.8, 0.6)
    body = box(4.2, 2.4, 7.8, 6.4, 0.3)
    plate = box(2.2, 6.0, 9.8, 7.6, 0.6)
    pin = segment(6.0, 7.4, 6.0, 10.2, 0.55)
    fill(c, pin, solid(rgb('#5c6870')))
    glossy(c, union(head, body, plate), GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, 0.8, 7.6, shine=False)
    return c


def icon_leaf(w, h):
    c = Canvas(w, h)
    leaf = intersect(circle(3.0, 8.2, 7.2), circle(9.0, 2.8, 7.2))
    glossy(c, leaf, GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, 0.5, 10.5, shine=False)
    fill(c, segment(2.2, 9.2, 8.8, 2.4, 0.4), solid(rgb('#e8f7da', 0.9)))
    return c


def icon_cross(w, h, color, half_width=1.0, extent=3.5, cx=None, cy=None):
    c = Canvas(w, h)
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    fill(c, cross_shape(cx, cy, extent, half_width), solid(color))
    return c


def icon_drop_arrow(size):
    c = Canvas(size, size)
    m = size / 2
    tri = polygon([(m - 4.5, m - 2.0), (m + 4.5, m - 2.0), (m, m + 3.0)])
    glossy(c, inset(tri, -0.7), GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, m - 2.5, m + 3.5, shine=False)
    return c


def icon_quill_globe(size):
    """The program icon: a glossy green ball with a white quill."""
    c = Canvas(size, size)
    m = size / 2
    r = size / 2 - max(0.8, size / 32)
    glossy(c, circle(m, m, r), rgb('#a6e07f'), rgb('#23872f'), rgb('#155a1c'), m - r, m + r,
           edge_width=max(1.0, size / 32))
    s = size / 32
    # A feather: a long lens along the rising diagonal, its quill running out at the lower left.
    vane = intersect(circle(m - 13 * s, m - 13 * s, 23 * s), circle(m + 14 * s, m + 14 * s, 23 * s))
    vane = moved(vane, 1.5 * s, -1.5 * s)
    fill(c, moved(inset(vane, -max(0.8, s)), 0, s), solid(rgb('#0e4d16', 0.45)))
    fill(c, vane, vertical(rgb('#ffffff'), rgb('#e4f5da'), m - r, m + r))
    fill(c, segment(m - 5 * s, m + 5 * s, m - 11.5 * s, m + 11.5 * s, max(0.6, 0.8 * s)), solid(rgb('#f4fbef')))
    if size >= 32:
        fill(c, segment(m + 9 * s, m - 9 * s, m - 5 * s, m + 5 * s, 0.5 * s), solid(rgb('#9fcf8c')))
    return c


# ---------------------------------------------------------------------------------------------
# The images

def strip_vertical(width, rows):
    """A strip `width` pixels wide with one colour per row, the same in every column."""
    c = Canvas(width, len(rows))
    for y, color in enumerate(rows):
        for x in range(width):
            c.blend(x, y, color, 1.0)
    return c


def gradient_rows(height, top, bottom, first=None, last=None):
    rows = [mix(top, bottom, y / max(height - 1, 1)) for y in range(height)]
    if first:
        rows[0] = first
    if last:
        rows[-1] = last
    return rows


def bg_toolbar():
    rows = gradient_rows(31, rgb('#f7fcf3'), rgb('#d6eac8'), first=rgb('#ffffff'), last=rgb('#a9c99a'))
    return strip_vertical(2, rows)


def bg_tabbar():
    rows = gradient_rows(30, rgb('#dcecd0'), rgb('#bcd8a9'), first=rgb('#c9e0b9'), last=rgb('#8fb77c'))
    return strip_vertical(2, rows)


def bg_statusbar():
    rows = gradient_rows(22, rgb('#f1f8ec'), rgb('#d3e7c5'), first=rgb('#a9c99a'))
    rows[1] = rgb('#ffffff')
    return strip_vertical(1, rows)


def bg_sidebar():
    c = Canvas(25, 1)
    for x in range(25):
        color = mix(rgb('#eef7e7'), rgb('#cfe5bf'), x / 23)
        if x == 24:
            color = rgb('#a9c99a')
        c.blend(x, 0, color, 1.0)
    return c


def item_background(pressed):
    """One 15 x 26 state column: a rounded, glossy pill whose caps are x 0..4 and 10..14 and whose
    middle (x 5..9) is the same in every column, so it stretches cleanly."""
    c = Canvas(15, 26)
    # Drawn 25 wide and folded: the caps come from the ends, the middle from the centre.
    wide = Canvas(25, 26)
    shape = box(0.5, 0.5, 24.5, 25.5, 3.5)
    if pressed:
        fill(wide, shape, solid(rgb('#5f9a4c')))
        fill(wide, inset(shape, 1.0), vertical(rgb('#9ccc82'), rgb('#c6e4b3'), 1, 25))
        fill(wide, intersect(inset(shape, 1.0), lambda x, y: 3.2 - y), solid(rgb('#4b7d3a', 0.25)))
    else:
        fill(wide, shape, solid(rgb('#86bf6d')))
        fill(wide, inset(shape, 1.0), vertical(rgb('#fbfff7'), rgb('#cfeab9'), 1, 25))
        fill(wide, intersect(inset(shape, 1.6), lambda x, y: y - 12.5), vertical(rgb('#ffffff', 0.75),
                                                                           rgb('#ffffff', 0.15), 1, 12.5))
    for y in range(26):
        for x in range(15):
            src = x if x < 5 else (12 if x < 10 else x + 10)
            c.px[y * 15 + x] = list(wide.px[y * 25 + src])
    return c


def bg_item():
    c = Canvas(30, 26)
    c.paste(item_background(False), 0, 0)
    c.paste(item_background(True), 15, 0)
    return c


def tab_cell(look):
    """One 11 x 30 cell of "TAB_ITEM": 5-pixel caps and a 1-pixel middle at x 5. Inactive tabs sit
    two pixels lower than the active one, which joins the page below without a bottom line."""
    wide = Canvas(31, 30)
    top = 3.5 if look == 'active' else 5.5
    shape = box(0.5, top, 30.5, 34, 4.0)
    if look == 'active':
        edge, upper, lower = rgb('#78a864'), rgb('#ffffff'), rgb('#f4faf0')
    elif look == 'hot':
        edge, upper, lower = rgb('#8db879'), rgb('#fbfff6'), rgb('#dcefcf')
    else:
        edge, upper, lower = rgb('#9cc08a'), rgb('#eef7e8'), rgb('#cfe4c0')
    fill(wide, shape, solid(edge))
    fill(wide, inset(shape, 1.0), vertical(upper, lower, top, 30))
    if look != 'active':
        fill(wide, intersect(inset(shape, 1.6), lambda x, y: y - (top + 8)),
             vertical(rgb('#ffffff', 0.6), rgb('#ffffff', 0.0), top, top + 8))
        for x in range(31):
            wide.blend(x, 29, rgb('#8fb77c'), 1.0)
    c = Canvas(11, 30)
    for y in range(30):
        for x in range(11):
            src = x if x < 5 else (15 if x == 5 else x + 20)
            c.px[y * 11 + x] = list(wide.px[y * 31 + src])
    return c


def tab_item():
    c = Canvas(33, 30)
    for i, look in enumerate(('normal', 'active', 'hot')):
        c.paste(tab_cell(look), 11 * i, 0)
    return c


def tab_close():
    c = Canvas(51, 16)
    c.paste(icon_cross(17, 16, rgb('#7d8a80'), 1.0, 3.3), 0, 0)
    for i, (top, bottom, edge, shift) in enumerate(((rgb('#f59a8a'), rgb('#d9453a'), rgb('#a3271f'), 0),
                                                    (rgb('#d6564a'), rgb('#a8261e'), rgb('#751611'), 1))):
        cell = Canvas(17, 16)
        shape = circle(8.5 + shift * 0.5, 8.0 + shift * 0.5, 6.6)
        glossy(cell, shape, top, bottom, edge, 1.4, 14.6, shine=(shift == 0))
        cross = icon_cross(17, 16, WHITE, 0.95, 2.8, 8.5 + shift * 0.5, 8.0 + shift * 0.5)
        cell.paste(cross, 0, 0)
        c.paste(cell, 17 * (i + 1), 0)
    return c


def address_button_background(canvas, ox, oy, pressed):
    shape = box(0.5, 0.5, 21.5, 21.5, 3.5)
    if pressed:
        fill(canvas, shape, solid(rgb('#5f9a4c')), ox=ox, oy=oy, bounds=(ox, oy, ox + 22, oy + 22))
        fill(canvas, inset(shape, 1.0), vertical(rgb('#9ccc82'), rgb('#c6e4b3'), 1, 21), ox=ox, oy=oy,
             bounds=(ox, oy, ox + 22, oy + 22))
    else:
        fill(canvas, shape, solid(rgb('#86bf6d')), ox=ox, oy=oy, bounds=(ox, oy, ox + 22, oy + 22))
        fill(canvas, inset(shape, 1.0), vertical(rgb('#fbfff7'), rgb('#cfeab9'), 1, 21), ox=ox, oy=oy,
             bounds=(ox, oy, ox + 22, oy + 22))


def btn_addressbar():
    c = Canvas(88, 66)
    icons = [icon_star(22, 0.78), icon_envelope(22), icon_go(22), None]
    magnifier = Canvas(22, 22)
    magnifier.paste(icon_magnifier(16), 3, 3)
    icons[3] = magnifier
    for column, icon in enumerate(icons):
        for row in range(3):
            ox, oy = column * 22, row * 22
            if row > 0:
                address_button_background(c, ox, oy, pressed=(row == 2))
            shift = 1 if row == 2 else 0
            c.paste(icon, ox + shift, oy + shift)
    return c


def atlas(cells):
    width = sum(cell.width for cell in cells)
    height = max(cell.height for cell in cells)
    c = Canvas(width, height)
    x = 0
    for cell in cells:
        c.paste(cell, x, 0)
        x += cell.width
    return c


def ico_standard():
    return atlas([icon_disc_arrow(24, 1), icon_disc_arrow(24, -1), icon_stop(24), icon_refresh(24),
                  icon_home(24)])


def ico_side():
    return atlas([icon_star(16), icon_clock(16), icon_folder(16)])


def ico_tabbar():
    return atlas([icon_drop_arrow(16), icon_new_page(16), icon_magnifier(16)])


def ico_titlebar():
    return atlas([icon_pin(12, 11), icon_leaf(12, 11), icon_cross(12, 11, rgb('#4a5a4e'), 0.9, 3.0, 6.0, 5.5)])


def icon_favorite_strip():
    return atlas([icon_folder(16), icon_open_folder(16), icon_web_page(16), icon_feed(16), icon_script(16)])


# ---------------------------------------------------------------------------------------------
# Writers

def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def png_file(width, height, color_type, rows, palette=None, transparency=None):
    header = struct.pack('>IIBBBBB', width, height, 8, color_type, 0, 0, 0)
    raw = b''.join(b'\x00' + row for row in rows)
    out = b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header)
    if palette is not None:
        out += png_chunk(b'PLTE', palette)
    if transparency:
        out += png_chunk(b'tRNS', transparency)
    compressor = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY)
    out += png_chunk(b'IDAT', compressor.compress(raw) + compressor.flush())
    return out + png_chunk(b'IEND', b'')


def write_rgb_png(canvas):
    """An opaque strip: colour type 2, 8 bits per channel; any transparency is flattened on white."""
    rows = []
    for y in range(canvas.height):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b, a = canvas.px[y * canvas.width + x]
            row += bytes(to8(v * a + (1 - a)) for v in (r, g, b))
        rows.append(bytes(row))
    return png_file(canvas.width, canvas.height, 2, rows)


def reduce_palette(pixels, limit):
    """Median cut over the distinct RGBA colours, weighted by how often each occurs. Fully
    transparent pixels share one entry. Deterministic: every choice is made on sorted data."""
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    clear = (0, 0, 0, 0)
    colours = sorted(c for c in counts if c != clear)
    room = limit - (1 if clear in counts else 0)
    if len(colours) <= room:
        palette = colours
    else:
        boxes = [colours]
        while len(boxes) < room:
            def spread(group):
                return max(max(c[i] for c in group) - min(c[i] for c in group) for i in range(4))
            splittable = [b for b in boxes if len(b) > 1]
            if not splittable:
                break
            group = max(splittable, key=lambda b: (spread(b) * sum(counts[c] for c in b), b[0]))
            channel = max(range(4), key=lambda i: (max(c[i] for c in group) - min(c[i] for c in group), -i))
            group.sort(key=lambda c: (c[channel], c))
            total = sum(counts[c] for c in group)
            running, cut = 0, 1
            for i, c in enumerate(group):
                running += counts[c]
                if running * 2 >= total:
                    cut = max(1, min(len(group) - 1, i + 1))
                    break
            boxes.remove(group)
            boxes += [group[:cut], group[cut:]]
        palette = []
        for group in boxes:
            weight = sum(counts[c] for c in group)
            palette.append(tuple(int(sum(c[i] * counts[c] for c in group) / weight + 0.5) for i in range(4)))
        palette = sorted(set(palette))
    # Translucent entries first, so the transparency table stays short.
    palette.sort(key=lambda c: (c[3] == 255, c))
    if clear in counts:
        palette.insert(0, clear)
    return palette


def write_palette_png(canvas):
    pixels = canvas.rgba8()
    palette = reduce_palette(pixels, 256)
    index = {c: i for i, c in enumerate(palette)}
    cache = {}

    def nearest(p):
        if p in index:
            return index[p]
        if p not in cache:
            cache[p] = min(range(len(palette)),
                           key=lambda i: (sum((palette[i][k] - p[k]) ** 2 for k in range(4)), i))
        return cache[p]

    rows = []
    for y in range(canvas.height):
        rows.append(bytes(nearest(pixels[y * canvas.width + x]) for x in range(canvas.width)))
    plte = b''.join(bytes(c[:3]) for c in palette)
    alphas = [c[3] for c in palette]
    last = max((i for i, a in enumerate(alphas) if a < 255), default=-1)
    trns = bytes(alphas[:last + 1]) if last >= 0 else b''
    if not trns:
        # Every atlas carries a transparency table, even one that happens to be fully opaque.
        trns = bytes([255])
    return png_file(canvas.width, canvas.height, 3, rows, plte, trns)


KEY = (255, 0, 255)


def keyed_rgb(canvas, background=(1.0, 1.0, 1.0)):
    """Pixels as RGB on the magenta key: mostly transparent ones become the key, the rest are
    flattened on a light background so no pink fringe shows around the shapes."""
    out = []
    for c in canvas.px:
        if c[3] < 0.4:
            out.append(KEY)
        else:
            out.append(tuple(to8(c[i] * c[3] + background[i] * (1 - c[3])) for i in range(3)))
    return out


def write_bmp(canvas):
    """A bottom-up 24-bit BMP with BITMAPINFOHEADER."""
    width, height = canvas.width, canvas.height
    pixels = keyed_rgb(canvas)
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixels[y * width + x]
            row += bytes((b, g, r))
        row += b'\x00' * (stride - len(row))
        data += row
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return header + info + bytes(data)


def icon_image(canvas):
    """One icon directory entry's image: 32-bit BGRA, bottom-up, with its AND mask."""
    size = canvas.width
    pixels = canvas.rgba8()
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixels[y * size + x]
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            if pixels[y * size + x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(mask)


def write_ico(canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.width % 256, c.height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


# ---------------------------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'resources', 'images')
    os.makedirs(target, exist_ok=True)
    files = {
        'bg_item.png': write_palette_png(bg_item()),
        'bg_sidebar.png': write_rgb_png(bg_sidebar()),
        'bg_statusbar.png': write_rgb_png(bg_statusbar()),
        'bg_tabbar.png': write_rgb_png(bg_tabbar()),
        'bg_toolbar.png': write_rgb_png(bg_toolbar()),
        'btn_addressbar.png': write_palette_png(btn_addressbar()),
        'ico_side.png': write_palette_png(ico_side()),
        'ico_standard.png': write_palette_png(ico_standard()),
        'ico_tabbar.png': write_palette_png(ico_tabbar()),
        'ico_titlebar.png': write_palette_png(ico_titlebar()),
        'tab_close.png': write_palette_png(tab_close()),
        'tab_item.png': write_palette_png(tab_item()),
        'icon_favorite.bmp': write_bmp(icon_favorite_strip()),
        'mainicon.ico': write_ico([icon_quill_globe(16), icon_quill_globe(32), icon_quill_globe(48)]),
    }
    for name, data in sorted(files.items()):
        with open(os.path.join(target, name), 'wb') as f:
            f.write(data)
        print(f'{name}: {len(data)} bytes')


if __name__ == '__main__':
    main()
