#!/usr/bin/env python3
"""Writes the widget skin images (SVG) of this folder.

Every skin is one SVG whose states sit side by side from left to right (state 0 first),
except the horizontal scroll-bar skin, whose states are stacked from top to bottom.
Run it from anywhere; it writes next to itself, then rewrites skins.qrc. The loading
animation (GIF) is made by make_loading_gif.sh from the same palette.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

BG = "#1c1f24"
PANEL = "#2a2f37"
PANEL_HI = "#353b45"
PANEL_LO = "#20242a"
GROOVE = "#0f1114"
EDGE = "#454c57"
EDGE_HI = "#6b7480"
TEXT = "#e6e8eb"
ACCENT = "#f2a93b"
ACCENT_HI = "#ffc266"
ACCENT_LO = "#c9851f"
DIS = "#3a3e45"
DIS_EDGE = "#2e3238"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def write(name, w, h, body):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg(w, h, body))


def grad(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>\n')


def rail(horizontal):
    # Groove of the slider: a dark slot with a thin light edge below.
    if horizontal:
        w, h = 40, 6
    else:
        w, h = 6, 40
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="2.5" fill="{GROOVE}" '
            f'stroke="{EDGE}" stroke-width="1"/>\n')
    write("skin_slider_bg" if horizontal else "skin_vslider_bg", w, h, body)


def selection(horizontal):
    if horizontal:
        w, h = 40, 6
    else:
        w, h = 6, 40
    body = grad("g", ACCENT_HI, ACCENT_LO, horizontal)
    body += f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="2.5" fill="url(#g)"/>\n'
    write("skin_slider_pos" if horizontal else "skin_vslider_pos", w, h, body)


def slider_thumb():
    # Three states: normal, hover, pushed/focused. 14 x 22 each.
    w, h = 14, 22
    body = grad("n", "#cfd4db", "#8c939d") + grad("o", "#eef1f5", "#a9b0ba") + grad("p", ACCENT_HI, ACCENT_LO)
    for i, g in enumerate(["n", "o", "p"]):
        x = i * w
        body += (f'<rect x="{x+1.5}" y="1.5" width="{w-3}" height="{h-3}" rx="3" fill="url(#{g})" '
                 f'stroke="#0b0c0e" stroke-width="1"/>\n'
                 f'<rect x="{x+6}" y="5" width="2" height="{h-10}" fill="#1c1f24" opacity="0.75"/>\n')
    write("skin_slider_thumb", 3 * w, h, body)


def vslider_thumb():
    # Fader cap, three states, 26 x 14 each.
    w, h = 26, 14
    body = grad("n", "#cfd4db", "#8c939d") + grad("o", "#eef1f5", "#a9b0ba") + grad("p", ACCENT_HI, ACCENT_LO)
    for i, g in enumerate(["n", "o", "p"]):
        x = i * w
        body += (f'<rect x="{x+1.5}" y="1.5" width="{w-3}" height="{h-3}" rx="3" fill="url(#{g})" '
                 f'stroke="#0b0c0e" stroke-width="1"/>\n'
                 f'<rect x="{x+5}" y="6" width="{w-10}" height="2" fill="#1c1f24" opacity="0.75"/>\n')
    write("skin_vslider_thumb", 3 * w, h, body)


def button():
    # Eight states: unchecked normal, hover, pushed, disabled; checked normal, hover, pushed, disabled.
    w, h = 72, 26
    body = (grad("un", PANEL_HI, PANEL_LO) + grad("uh", "#434a55", "#2a2f37") + grad("up", "#1d2025", "#2a2f37")
            + grad("cn", "#935409", "#7e4306") + grad("ch", "#965609", "#8a4c08") + grad("cp", "#7d4708", "#935409"))
    fills = [("url(#un)", EDGE), ("url(#uh)", EDGE_HI), ("url(#up)", EDGE), (DIS_EDGE, DIS),
             ("url(#cn)", ACCENT), ("url(#ch)", ACCENT_HI), ("url(#cp)", ACCENT), ("#4a3a22", DIS)]
    for i, (fill, edge) in enumerate(fills):
        x = i * w
        body += (f'<rect x="{x+0.5}" y="0.5" width="{w-1}" height="{h-1}" rx="4" fill="{fill}" '
                 f'stroke="{edge}" stroke-width="1"/>\n')
    write("skin_nybutton", 8 * w, h, body)


def focus_frame(name, w, h, rx):
    body = (f'<rect x="1.5" y="1.5" width="{w-3}" height="{h-3}" rx="{rx}" fill="none" '
            f'stroke="#7fd3ff" stroke-width="1.5" stroke-dasharray="3 2"/>\n')
    write(name, w, h, body)


def edit_bg():
    w, h = 40, 22
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="3" fill="{GROOVE}" '
            f'stroke="{EDGE}" stroke-width="1"/>\n')
    write("skin_edit_bg", w, h, body)


def chrome_tab():
    # Four states: normal, hover, pushed, checked. 60 x 30 each, a tab with rounded top corners.
    w, h = 60, 30
    body = grad("n", "#2c3139", "#23272e") + grad("h", "#39404a", "#2b3038") + grad("c", "#3d434d", "#31363f")
    states = [("url(#n)", EDGE, None), ("url(#h)", EDGE_HI, None), ("url(#h)", EDGE_HI, None),
              ("url(#c)", EDGE_HI, ACCENT)]
    for i, (fill, edge, bar) in enumerate(states):
        x = i * w
        d = (f'M{x+0.5},{h} L{x+0.5},6 Q{x+0.5},0.5 {x+6},0.5 L{x+w-6},0.5 Q{x+w-0.5},0.5 {x+w-0.5},6 '
             f'L{x+w-0.5},{h}')
        body += f'<path d="{d} Z" fill="{fill}" stroke="{edge}" stroke-width="1"/>\n'
        if bar:
            body += f'<rect x="{x+3}" y="{h-3}" width="{w-6}" height="3" rx="1" fill="{bar}"/>\n'
    write("skin_chrometab", 4 * w, h, body)


def small_button(name, glyph):
    # Three states: normal, hover, pushed; 16 x 16 each.
    w = h = 16
    body = ""
    for i, (bg, fg) in enumerate([("none", "#aeb4bd"), ("#4a515c", "#ffffff"), (ACCENT_LO, "#ffffff")]):
        x = i * w
        if bg != "none":
            body += f'<circle cx="{x+8}" cy="8" r="7.5" fill="{bg}"/>\n'
        if glyph == "x":
            body += (f'<path d="M{x+5},5 L{x+11},11 M{x+11},5 L{x+5},11" stroke="{fg}" stroke-width="1.6" '
                     f'stroke-linecap="round"/>\n')
        else:
            body += (f'<path d="M{x+8},3.5 L{x+8},12.5 M{x+3.5},8 L{x+12.5},8" stroke="{fg}" '
                     f'stroke-width="1.8" stroke-linecap="round"/>\n')
    write(name, 3 * w, h, body)


def q_markers():
    # Q markers of the EQ graph: a left and a right bracket, 12 x 16.
    w, h = 12, 16
    left = f'<path d="M9,1.5 L3.5,1.5 L3.5,14.5 L9,14.5" fill="none" stroke="{TEXT}" stroke-width="2"/>\n'
    right = f'<path d="M3,1.5 L8.5,1.5 L8.5,14.5 L3,14.5" fill="none" stroke="{TEXT}" stroke-width="2"/>\n'
    write("skin_left_thumb", w, h, left)
    write("skin_right_thumb", w, h, right)


def tip_bg():
    # Hint bubble; the tail at the bottom-left corner points at the anchor.
    w, h = 80, 60
    d = ("M8,4.5 L72,4.5 Q76,4.5 76,8.5 L76,38.5 Q76,42.5 72,42.5 L22,42.5 L6,56 L12,42.5 L8,42.5 "
         "Q4,42.5 4,38.5 L4,8.5 Q4,4.5 8,4.5 Z")
    body = (f'<path d="{d}" fill="#2f343c" fill-opacity="0.96" stroke="{ACCENT}" stroke-width="1.2"/>\n')
    write("image_tip2_bg", w, h, body)


def progress():
    w, h = 40, 10
    write("skin_progress_bg", w, h,
          f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="3" fill="{GROOVE}" stroke="{EDGE}"/>\n')
    write("skin_progress_pos", w, h,
          grad("g", ACCENT_HI, ACCENT_LO) +
          f'<rect x="1" y="1" width="{w-2}" height="{h-2}" rx="2.5" fill="url(#g)"/>\n')


def scrollbars():
    # Vertical: four state columns of 10 px; top half (40 px) the thumb, bottom half the rail.
    cw, half = 10, 40
    thumbs = ["#59616d", "#747d8a", ACCENT_LO, "#3a3f47"]
    body = ""
    for i, t in enumerate(thumbs):
        x = i * cw
        body += f'<rect x="{x+2}" y="2" width="{cw-4}" height="{half-4}" rx="3" fill="{t}"/>\n'
        body += f'<rect x="{x}" y="{half}" width="{cw}" height="{half}" fill="{PANEL_LO}"/>\n'
    write("skin_vscrollbar", 4 * cw, 2 * half, body)
    # Horizontal: four state rows of 10 px; left half the thumb, right half the rail.
    body = ""
    for i, t in enumerate(thumbs):
        y = i * cw
        body += f'<rect x="2" y="{y+2}" width="{half-4}" height="{cw-4}" rx="3" fill="{t}"/>\n'
        body += f'<rect x="{half}" y="{y}" width="{half}" height="{cw}" fill="{PANEL_LO}"/>\n'
    write("skin_hscrollbar", 2 * half, 4 * cw, body)
    # The page scroller's invisible variant.
    write("skin_nullhscrollbar", 2 * half, 4 * cw, "")


def write_qrc():
    # skins.qrc lists every image of this folder for the widgets library.
    names = sorted(n for n in os.listdir(HERE) if n.endswith((".svg", ".gif")))
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/skins">']
    lines += [f"        <file>{n}</file>" for n in names]
    lines += ["    </qresource>", "</RCC>"]
    with open(os.path.join(HERE, "skins.qrc"), "w") as f:
        f.write("\n".join(lines) + "\n")


def null_skin():
    write("skin_null", 1, 1, "")


if __name__ == "__main__":
    rail(True)
    rail(False)
    selection(True)
    selection(False)
    slider_thumb()
    vslider_thumb()
    button()
    focus_frame("skin_nybutton_focus", 72, 26, 4)
    focus_frame("skin_edit_focus", 40, 22, 3)
    edit_bg()
    chrome_tab()
    small_button("skin_tab_close", "x")
    small_button("skin_tab_new", "+")
    q_markers()
    tip_bg()
    progress()
    scrollbars()
    null_skin()
    write_qrc()
