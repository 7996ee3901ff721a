#!/usr/bin/env python3
"""Writes the face photo and the six pictured buttons as SVG sources, all from one drawing,
and the photo of the retail box, which shows the same handheld.

The face (Im_Base.svg) shows the keys pressed and the sound switch at SOUND. Each button
source is the same drawing with that one control in its released look, seen through a
viewBox onto the button's place, so a rendered button lines up pixel for pixel with the face.

Usage: assets/art/face/face.py   (writes into assets/art/, then run assets/render.sh)
"""
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
W, H = 662, 375

# Where the face's pictured controls lie (left, top, width, height), as in the element table.
BUTTONS = {
    "Puls_SoundOn": ((78, 86, 52, 34), {"sound": "on"}),
    "Puls_SoundOff": ((78, 86, 52, 34), {"sound": "off"}),
    "Puls_Modo": ((80, 152, 46, 30), {"modo": "up"}),
    "Puls_ACL": ((98, 225, 13, 13), {"acl": "up"}),
    "Im_Puls_Sx": ((51, 279, 76, 33), {"sx": "up"}),
    "Im_Puls_Dx": ((535, 278, 75, 31), {"dx": "up"}),
}
PHOTO_STATE = {"sound": "on", "modo": "down", "acl": "down", "sx": "down", "dx": "down"}

LCD_GREY = "#DBDBDB"
# The screen's plain grey must come out exact under the digit row and the large machine's reel
# window, even after JPEG coding: these rectangles are painted last with nothing over them, and
# they are wide enough to fill every 8x8 block around those places at 1x and 2x.
FLAT_GREY = [(206, 104, 236, 32), (384, 179, 48, 29)]

LABEL_FONT = "font-family=\"Nimbus Sans Narrow, Liberation Sans Narrow, sans-serif\" font-weight=\"bold\""
SANS_FONT = "font-family=\"Nimbus Sans, Liberation Sans, sans-serif\""
PRINT_WHITE = "#F3F1EC"


def defs():
    return f"""
<defs>
  <linearGradient id="redBody" x1="0" y1="0" x2="0.25" y2="1">
    <stop offset="0" stop-color="#DA2A2E"/>
    <stop offset="0.45" stop-color="#C81C22"/>
    <stop offset="1" stop-color="#A8131A"/>
  </linearGradient>
  <linearGradient id="rimWhite" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FFFFFF"/>
    <stop offset="0.8" stop-color="#F1EFEA"/>
    <stop offset="1" stop-color="#D6D4CF"/>
  </linearGradient>
  <linearGradient id="lowerEdge" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#D9D8D4"/>
    <stop offset="0.5" stop-color="#C4C3BF"/>
    <stop offset="1" stop-color="#9C9B97"/>
  </linearGradient>
  <linearGradient id="backdrop" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#E2E0DC"/>
    <stop offset="1" stop-color="#CFCCC7"/>
  </linearGradient>
  <linearGradient id="bezel" x1="0" y1="0" x2="0.3" y2="1">
    <stop offset="0" stop-color="#2A2A2E"/>
    <stop offset="0.5" stop-color="#18181B"/>
    <stop offset="1" stop-color="#0E0E10"/>
  </linearGradient>
  <linearGradient id="bezelGloss" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.16"/>
    <stop offset="0.42" stop-color="#FFFFFF" stop-opacity="0.05"/>
    <stop offset="0.43" stop-color="#FFFFFF" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="signYellow" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#F7DA4C"/>
    <stop offset="1" stop-color="#EBC42C"/>
  </linearGradient>
  <linearGradient id="signBlue" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#3A6BC4"/>
    <stop offset="1" stop-color="#2A54A8"/>
  </linearGradient>
  <linearGradient id="signRed" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#D83A34"/>
    <stop offset="1" stop-color="#B82824"/>
  </linearGradient>
  <linearGradient id="orangeUp" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FF9A62"/>
    <stop offset="0.25" stop-color="#FE7E45"/>
    <stop offset="0.55" stop-color="#FE733B"/>
    <stop offset="1" stop-color="#E4552A"/>
  </linearGradient>
  <linearGradient id="orangeDown" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#E88E30"/>
    <stop offset="0.3" stop-color="#FBA03A"/>
    <stop offset="0.6" stop-color="#FEA33B"/>
    <stop offset="1" stop-color="#F59A36"/>
  </linearGradient>
  <linearGradient id="keyUpSx" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FFFFFF"/>
    <stop offset="0.5" stop-color="#FEFEFC"/>
    <stop offset="1" stop-color="#E8E7E2"/>
  </linearGradient>
  <linearGradient id="keyDownSx" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#CFCFCB"/>
    <stop offset="0.35" stop-color="#E1E1DE"/>
    <stop offset="1" stop-color="#E3E3E0"/>
  </linearGradient>
  <linearGradient id="keyUpDx" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FFFFFF"/>
    <stop offset="0.5" stop-color="#FEFEFE"/>
    <stop offset="1" stop-color="#E8E8E6"/>
  </linearGradient>
  <linearGradient id="keyDownDx" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#CECFCF"/>
    <stop offset="0.35" stop-color="#E0E1E1"/>
    <stop offset="1" stop-color="#E2E3E3"/>
  </linearGradient>
  <linearGradient id="knobWhite" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FFFFFF"/>
    <stop offset="0.6" stop-color="#F1F0EC"/>
    <stop offset="1" stop-color="#CFCDC8"/>
  </linearGradient>
  <radialGradient id="aclUp" cx="0.42" cy="0.38" r="0.6">
    <stop offset="0" stop-color="#FFF6F6"/>
    <stop offset="0.5" stop-color="#FEECED"/>
    <stop offset="1" stop-color="#D8C6C7"/>
  </radialGradient>
  <radialGradient id="aclDown" cx="0.5" cy="0.6" r="0.6">
    <stop offset="0" stop-color="#CDCDCE"/>
    <stop offset="0.5" stop-color="#C8C8C9"/>
    <stop offset="1" stop-color="#9A9A9C"/>
  </radialGradient>
  <radialGradient id="vignette" cx="0.5" cy="0.48" r="0.62">
    <stop offset="0.55" stop-color="#000000" stop-opacity="0"/>
    <stop offset="1" stop-color="#000000" stop-opacity="0.18"/>
  </radialGradient>
  <linearGradient id="sideLight" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.06"/>
    <stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0"/>
    <stop offset="1" stop-color="#000000" stop-opacity="0.10"/>
  </linearGradient>
  <radialGradient id="sheen" cx="0.3" cy="0.12" r="0.5">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.20"/>
    <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="keyLight" x1="0" y1="0" x2="0.7" y2="1">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.07"/>
    <stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0"/>
    <stop offset="0.6" stop-color="#000000" stop-opacity="0"/>
    <stop offset="1" stop-color="#000000" stop-opacity="0.08"/>
  </linearGradient>
  <linearGradient id="topSpecular" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.10"/>
    <stop offset="0.3" stop-color="#FFFFFF" stop-opacity="0.42"/>
    <stop offset="0.7" stop-color="#FFFFFF" stop-opacity="0.18"/>
    <stop offset="1" stop-color="#FFFFFF" stop-opacity="0.06"/>
  </linearGradient>
  <radialGradient id="cornerGlintL" cx="20" cy="20" r="30" gradientUnits="userSpaceOnUse">
    <stop offset="0.35" stop-color="#FFFFFF" stop-opacity="1"/>
    <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="cornerGlintR" cx="642" cy="20" r="30" gradientUnits="userSpaceOnUse">
    <stop offset="0.35" stop-color="#FFFFFF" stop-opacity="1"/>
    <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="ribGlint" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FFD6D4" stop-opacity="0.55"/>
    <stop offset="0.35" stop-color="#FFD6D4" stop-opacity="0.30"/>
    <stop offset="1" stop-color="#FFD6D4" stop-opacity="0.12"/>
  </linearGradient>
  <linearGradient id="plate" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FDFDFB"/>
    <stop offset="0.45" stop-color="#E6E5E1"/>
    <stop offset="0.55" stop-color="#D6D5D1"/>
    <stop offset="1" stop-color="#EEEDE9"/>
  </linearGradient>
  <filter id="lens" x="0" y="0" width="662" height="375" filterUnits="userSpaceOnUse"><feGaussianBlur stdDeviation="0.3"/></filter>
  <filter id="soft" x="-5%" y="-5%" width="110%" height="110%"><feGaussianBlur stdDeviation="0.35"/></filter>
  <filter id="blur1" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="1"/></filter>
  <filter id="blur2" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2"/></filter>
  <filter id="blur4" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter>
  <filter id="drop" x="-30%" y="-30%" width="160%" height="160%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="1.1"/>
    <feOffset dx="0.6" dy="1.2" result="b"/>
    <feFlood flood-color="#2A0000" flood-opacity="0.55"/>
    <feComposite in2="b" operator="in" result="s"/>
    <feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>
  </filter>
  <filter id="print" x="-2%" y="-10%" width="104%" height="120%">
    <feGaussianBlur stdDeviation="0.3"/>
  </filter>
  <filter id="inked" x="202" y="104" width="253" height="170" filterUnits="userSpaceOnUse">
    <feGaussianBlur in="SourceGraphic" stdDeviation="0.3" result="soft"/>
    <feTurbulence type="fractalNoise" baseFrequency="1.3" numOctaves="1" seed="3" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0.5 0 0 0 -0.2" result="dots"/>
    <feComposite in="dots" in2="soft" operator="in" result="dark"/>
    <feMerge><feMergeNode in="soft"/><feMergeNode in="dark"/></feMerge>
  </filter>
  <filter id="grainDark" x="0" y="0" width="662" height="375" filterUnits="userSpaceOnUse">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="7"/>
    <feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0.24 0 0 0 -0.115"/>
  </filter>
  <filter id="grainLight" x="0" y="0" width="662" height="375" filterUnits="userSpaceOnUse">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="7"/>
    <feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  -0.22 0 0 0 0.10"/>
  </filter>
  <filter id="mottle" x="0" y="0" width="662" height="375" filterUnits="userSpaceOnUse">
    <feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="3" seed="11"/>
    <feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0.16 0 0 0 -0.065"/>
  </filter>
  <filter id="innerDark" x="-10%" y="-10%" width="120%" height="120%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="1.4"/>
    <feOffset dx="0.5" dy="1.3"/>
    <feComposite in="SourceAlpha" operator="arithmetic" k2="-1" k3="1" result="inv"/>
    <feFlood flood-color="#000000" flood-opacity="0.85"/>
    <feComposite in2="inv" operator="in"/>
    <feComposite in2="SourceAlpha" operator="in" result="sh"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="sh"/></feMerge>
  </filter>
  <filter id="grainBezel" x="186" y="48" width="285" height="240" filterUnits="userSpaceOnUse">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="5"/>
    <feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0.12 0 0 0 -0.05"/>
  </filter>
  <clipPath id="caseClip"><rect x="3" y="3" width="656" height="369" rx="22"/></clipPath>
  <clipPath id="redClip"><rect x="8" y="8" width="646" height="349" rx="18"/></clipPath>
  <clipPath id="signClip"><rect x="202" y="62" width="253" height="42"/></clipPath>
  <clipPath id="windowClip"><rect x="202" y="62" width="253" height="212"/></clipPath>
  <!-- The frame's own light stops short of the JPEG blocks that hold screen pixels, so the
       screen comes out of the coder exactly as it went in. -->
  <mask id="bezelOnly" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">
    <rect x="186" y="48" width="285" height="240" rx="6" fill="#FFFFFF"/>
    <rect x="200" y="61" width="256" height="219" fill="#000000"/>
    <rect x="200" y="278" width="256" height="4" fill="#000000" filter="url(#blur1)"/>
  </mask>
  <mask id="notWindow" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">
    <rect x="0" y="0" width="{W}" height="{H}" fill="#FFFFFF"/>
    <rect x="202" y="104" width="253" height="170" fill="#000000"/>
  </mask>
</defs>"""


def text(x, y, s, size, fill=PRINT_WHITE, anchor="middle", font=LABEL_FONT, extra=""):
    return (f'<text x="{x}" y="{y}" font-size="{size}" {font} fill="{fill}" '
            f'text-anchor="{anchor}" {extra}>{s}</text>')


def case(backdrop):
    """The red front, its white rim, the grey lower edge and the moulding's light and shade."""
    ground = ('<rect width="662" height="375" fill="url(#backdrop)"/>\n'
              '<rect x="5" y="9" width="654" height="366" rx="24" fill="#000000" opacity="0.35" filter="url(#blur4)"/>'
              if backdrop else "")
    return ground + f"""
<g clip-path="url(#caseClip)">
  <rect x="3" y="3" width="656" height="369" rx="22" fill="url(#lowerEdge)"/>
  <rect x="3" y="3" width="656" height="359" rx="22" fill="url(#rimWhite)"/>
  <rect x="3" y="361" width="656" height="1.2" fill="#8E8D89" opacity="0.6"/>
  <rect x="3" y="3" width="656" height="359" rx="22" fill="none" stroke="#FFFFFF" stroke-width="1.2" opacity="0.8"/>
  <rect x="8" y="8.6" width="646" height="349" rx="18" fill="none" stroke="#3A0A0A" stroke-width="2.4" opacity="0.28" filter="url(#blur1)"/>
  <rect x="8" y="8" width="646" height="349" rx="18" fill="url(#redBody)"/>
  <g clip-path="url(#redClip)">
    <rect x="8" y="8" width="646" height="349" rx="18" fill="none" stroke="#5A0408" stroke-width="7" opacity="0.55" filter="url(#blur2)"/>
    <rect x="9" y="9.5" width="644" height="347" rx="17" fill="none" stroke="#FF9A94" stroke-width="1" opacity="0.5" filter="url(#blur1)"/>
    <rect x="8" y="8" width="646" height="349" fill="url(#sheen)"/>
    <rect x="8" y="8" width="646" height="349" fill="url(#sideLight)"/>
    <rect x="40" y="13" width="580" height="20" rx="10" fill="#FFFFFF" opacity="0.07" filter="url(#blur4)"/>
    <rect x="8" y="330" width="646" height="30" fill="#3A0005" opacity="0.25" filter="url(#blur4)"/>
    <rect x="26" y="9.4" width="610" height="2.4" rx="1.2" fill="url(#topSpecular)" filter="url(#blur1)"/>
    <path d="M9.8 44 L9.8 26 A16.2 16.2 0 0 1 26 9.8 L44 9.8" fill="none" stroke="url(#cornerGlintL)" stroke-width="1.6" opacity="0.55" filter="url(#blur1)"/>
    <path d="M618 9.8 L636 9.8 A16.2 16.2 0 0 1 652.2 26 L652.2 44" fill="none" stroke="url(#cornerGlintR)" stroke-width="1.4" opacity="0.25" filter="url(#blur1)"/>
  </g>
  <rect x="4.5" y="5" width="653" height="355" rx="21" fill="none" stroke="#8E8C86" stroke-width="1.2" opacity="0.35" filter="url(#blur1)"/>
  <rect x="7.5" y="7.5" width="647" height="350" rx="18.5" fill="none" stroke="#7A0A0E" stroke-width="1" opacity="0.7"/>
</g>
<rect x="3.5" y="3.5" width="655" height="368" rx="21.5" fill="none" stroke="#77746E" stroke-width="1" opacity="0.8"/>"""


def ribs(x, y, w, h):
    """A moulded grip: fine horizontal ridges catching the light on their upper side."""
    out = [f'<clipPath id="ribClip{x}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3"/></clipPath>',
           f'<g clip-path="url(#ribClip{x})">',
           f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#B0151B"/>']
    yy = y + 1
    while yy < y + h - 1:
        out.append(f'<rect x="{x}" y="{yy}" width="{w}" height="1" fill="#F0555A" opacity="0.55"/>')
        out.append(f'<rect x="{x}" y="{yy + 1.4}" width="{w}" height="1.2" fill="#5E0509" opacity="0.55"/>')
        out.append(f'<rect x="{x}" y="{yy + 0.1}" width="{w}" height="0.45" fill="url(#ribGlint)"/>')
        yy += 3
    out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" fill="none" stroke="#4A0306" stroke-width="1.6" opacity="0.7" filter="url(#blur1)"/>')
    out.append(f'<rect x="{x}" y="{y - 2}" width="{w}" height="4" fill="#3A0205" opacity="0.35" filter="url(#blur1)"/>')
    out.append('</g>')
    out.append(f'<rect x="{x - 0.5}" y="{y + h - 0.2}" width="{w + 1}" height="0.9" fill="#FF8A86" opacity="0.45"/>')
    return "\n".join(out)


def bracket(x, y, w, h, r=3):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="none" '
            f'stroke="{PRINT_WHITE}" stroke-width="1.3" filter="url(#print)"/>')


def left_panel(st):
    """Returns the printed and moulded panel, and the controls that stand above it."""
    out, top = [], []
    # Sound switch: a dark slot with a white slider, SOUND at the left, OFF at the right.
    out.append(bracket(80.5, 88.5, 47, 29))
    out.append(text(76, 106, "SOUND", 8.2, anchor="end", extra='letter-spacing="0.3" filter="url(#print)"'))
    out.append(text(132, 106, "OFF", 8.2, anchor="start", extra='letter-spacing="0.3" filter="url(#print)"'))
    out.append('<rect x="87" y="97" width="34" height="13" rx="2" fill="#1A1A1C" filter="url(#innerDark)"/>')
    out.append('<rect x="87" y="109.6" width="34" height="0.9" fill="#FF8A86" opacity="0.5"/>')
    kx = 88 if st["sound"] == "on" else 105
    top.append(f'<g filter="url(#drop)">'
               f'<rect x="{kx}" y="95.5" width="15" height="16" rx="1.8" fill="url(#knobWhite)"/>'
               + "".join(f'<rect x="{kx + 3 + 2.5 * i}" y="98" width="1" height="11" fill="#BDBBB6"/>'
                         f'<rect x="{kx + 4 + 2.5 * i}" y="98" width="0.8" height="11" fill="#FFFFFF"/>'
                         for i in range(4))
               + f'<rect x="{kx + 0.6}" y="96" width="13.8" height="1.2" rx="0.6" fill="#FFFFFF" opacity="0.9"/>'
               f'</g>')

    # Ribbed band with the mode key in a smooth pad.
    out.append(ribs(17, 140, 162, 52))
    out.append('<rect x="73" y="146" width="60" height="40" rx="5" fill="#C41A20"/>')
    out.append('<rect x="73" y="146" width="60" height="40" rx="5" fill="none" stroke="#600409" stroke-width="1.2" opacity="0.6"/>')
    out.append('<rect x="82" y="154" width="42" height="26" rx="3" fill="#2A0608" filter="url(#innerDark)"/>')
    if st["modo"] == "up":
        top.append('<g filter="url(#drop)"><rect x="84.5" y="155.5" width="37" height="21.5" rx="2.5" fill="url(#orangeUp)"/>'
                   '<rect x="86" y="156.4" width="34" height="1.4" rx="0.7" fill="#FFD0B0" opacity="0.8"/>'
                   '<rect x="85" y="175.3" width="36" height="1.2" fill="#B03A16" opacity="0.7"/></g>')
    else:
        top.append('<rect x="84.5" y="156.5" width="37" height="21.5" rx="2.5" fill="url(#orangeDown)"/>'
                   '<rect x="84.5" y="156.5" width="37" height="21.5" rx="2.5" fill="none" stroke="#A65010" stroke-width="0.8" opacity="0.55"/>')
    out.append(text(103.5, 211, "TIME/GAME 1.2", 8.4, extra='letter-spacing="0.4" filter="url(#print)"'))

    # Reset hole.
    out.append(bracket(94.5, 221.5, 20, 20, r=4))
    out.append(text(91, 235, "ACL", 8.2, anchor="end", extra='filter="url(#print)"'))
    out.append('<circle cx="104.5" cy="231.5" r="5.3" fill="#120304"/>')
    out.append('<circle cx="104.5" cy="231.5" r="5.3" fill="none" stroke="#FF9A96" stroke-width="0.7" opacity="0.5" transform="translate(0.3 0.5)"/>')
    fill = "url(#aclUp)" if st["acl"] == "up" else "url(#aclDown)"
    r = 3.9 if st["acl"] == "up" else 3.5
    top.append(f'<circle cx="104.5" cy="{231.3 if st["acl"] == "up" else 231.9}" r="{r}" fill="{fill}"/>')

    # LEFT key.
    out.append(text(89, 271, "LEFT", 8.6, extra='letter-spacing="0.5" filter="url(#print)"'))
    out.append(bracket(47.5, 275.5, 83, 40, r=4))
    recess, face = key(54, 282, 70, 27, st["sx"], "Sx")
    out.append(recess)
    top.append(face)
    return "\n".join(out), "\n".join(top)


def key(x, y, w, h, state, which):
    recess = (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="#240405" filter="url(#innerDark)"/>'
              f'<rect x="{x}" y="{y + h - 0.6}" width="{w}" height="0.9" fill="#FF8A86" opacity="0.5"/>')
    out = []
    if state == "up":
        out.append(f'<g filter="url(#drop)"><rect x="{x + 2}" y="{y + 1.5}" width="{w - 4}" height="{h - 4}" rx="3" fill="url(#keyUp{which})"/>'
                   f'<rect x="{x + 4}" y="{y + 2.2}" width="{w - 8}" height="1.3" rx="0.6" fill="#FFFFFF"/>'
                   f'<rect x="{x + 2.5}" y="{y + h - 3.6}" width="{w - 5}" height="1.1" fill="#BEBDB8" opacity="0.8"/></g>')
    else:
        out.append(f'<rect x="{x + 2}" y="{y + 2.5}" width="{w - 4}" height="{h - 4.5}" rx="3" fill="url(#keyDown{which})"/>'
                   f'<rect x="{x + 2}" y="{y + 2.5}" width="{w - 4}" height="{h - 4.5}" rx="3" fill="none" stroke="#8E8D88" stroke-width="0.8" opacity="0.6"/>')
    return recess, "\n".join(out)


def right_panel(st):
    out = []
    # Maker's logo: a white roundel with a swept O.
    out.append('<g filter="url(#drop)">'
               '<circle cx="565" cy="46" r="12" fill="none" stroke="#F5F3EE" stroke-width="2.6"/>'
               '<path d="M556.5 50 C 560 36, 574 34, 574.5 43 C 571 38, 562 40, 559 50 Z" fill="#F5F3EE"/>'
               '<circle cx="565" cy="46" r="3" fill="#F5F3EE"/></g>')
    out.append(text(565, 70, "ORVANTA", 7.5, font=SANS_FONT, extra='font-weight="bold" letter-spacing="2" filter="url(#print)"'))
    out.append('<g filter="url(#drop)">'
               + text(565, 110, "MONEYFALL", 29, font='font-family="URW Gothic, Nimbus Sans, sans-serif" font-weight="bold"',
                      extra='letter-spacing="-0.5" textLength="156" lengthAdjust="spacingAndGlyphs"')
               + '</g>')
    out.append(f'<rect x="492" y="118" width="146" height="1.6" fill="{PRINT_WHITE}" filter="url(#print)"/>')
    out.append(ribs(485, 150, 160, 80))
    out.append(text(572.5, 270, "RIGHT", 8.6, extra='letter-spacing="0.5" filter="url(#print)"'))
    out.append(bracket(531.5, 274.5, 82, 38, r=4))
    recess, face = key(538, 281, 69, 26, st["dx"], "Dx")
    out.append(recess)
    return "\n".join(out), face


def star(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.42
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}"/>'


def screen():
    """Bezel, printed sign band and the LCD with its coloured scenery."""
    out = [f'<rect x="182.5" y="44.5" width="292" height="247" rx="8" fill="none" stroke="{PRINT_WHITE}" stroke-width="2" filter="url(#print)"/>',
           '<rect x="186" y="48" width="285" height="240" rx="6" fill="url(#bezel)"/>',
           '<rect x="186.5" y="48.5" width="284" height="239" rx="5.5" fill="none" stroke="#55555A" stroke-width="1" opacity="0.7"/>',
           '<rect x="201" y="61" width="255" height="214" fill="#050506"/>']
    # Sign band.
    sign = ['<rect x="202" y="62" width="253" height="21" fill="url(#signYellow)"/>',
            text(328.5, 79, "CASINO", 17, fill="#C8142C", font=SANS_FONT,
                 extra='font-weight="bold" letter-spacing="2" stroke="#7A0A18" stroke-width="0.5"'),
            star(272, 72.5, 7, "#D0202E"), star(385, 72.5, 7, "#D0202E"),
            star(218, 72.5, 4, "#E88A1E"), star(439, 72.5, 4, "#E88A1E"),
            '<rect x="202" y="83" width="253" height="10" fill="url(#signBlue)"/>']
    for i in range(31):
        x = 206 + i * 8.2
        c = "#FFF4B8" if i % 2 == 0 else "#FFC83A"
        sign.append(f'<circle cx="{x:.1f}" cy="88" r="2.6" fill="{c}" opacity="0.35"/>'
                    f'<circle cx="{x:.1f}" cy="88" r="1.5" fill="{c}"/>')
    sign += ['<rect x="202" y="93" width="253" height="11" fill="url(#signRed)"/>',
             text(328.5, 102.2, "777", 10.5, fill="#FFE04A", font=SANS_FONT, extra='font-weight="bold" letter-spacing="1.5"'),
             text(250, 101.8, "★ ★ ★", 7, fill="#FFE04A", font='font-family="DejaVu Sans"'),
             text(407, 101.8, "★ ★ ★", 7, fill="#FFE04A", font='font-family="DejaVu Sans"')]
    out.append('<g filter="url(#print)">' + "\n".join(sign) + '</g>')
    # The window is set into the bezel: its upper edge throws a soft shadow on the sign band.
    out.append('<g clip-path="url(#signClip)" opacity="0.5">'
               '<rect x="196" y="54" width="265" height="9" fill="#000000" filter="url(#blur2)"/>'
               '<rect x="195" y="56" width="8" height="50" fill="#000000" filter="url(#blur2)"/>'
               '<rect x="454" y="56" width="8" height="50" fill="#000000" filter="url(#blur2)"/></g>')
    out.append(f'<rect x="202" y="104" width="253" height="170" fill="{LCD_GREY}"/>')
    out.append(scenery())
    # The screen sits a little below the bezel: a soft shade along its sides and bottom.
    out.append('<g clip-path="url(#windowClip)" opacity="0.45">'
               '<rect x="196" y="104" width="8" height="176" fill="#000000" filter="url(#blur2)"/>'
               '<rect x="453" y="104" width="8" height="176" fill="#000000" filter="url(#blur2)"/>'
               '<rect x="196" y="272" width="265" height="8" fill="#000000" filter="url(#blur2)"/></g>')
    out.append('<rect x="186" y="48" width="285" height="240" rx="6" fill="url(#bezelGloss)" mask="url(#notWindow)"/>')
    out.append('<rect x="201" y="60.6" width="255" height="0.8" fill="#FFFFFF" opacity="0.35"/>')
    # The glass over the frame catches a broad diagonal reflection of the studio's softbox, and
    # the frame shows the film's grain like the rest of the case; the screen itself is left alone.
    out.append('<g mask="url(#bezelOnly)">'
               '<path d="M300 20 L372 20 L262 310 L190 310 Z" fill="#FFFFFF" opacity="0.12" filter="url(#blur4)"/>'
               '<path d="M432 20 L452 20 L342 310 L322 310 Z" fill="#FFFFFF" opacity="0.05" filter="url(#blur2)"/>'
               '<rect x="186" y="48" width="285" height="240" filter="url(#grainBezel)"/></g>')
    out.append('<g fill="#FFFFFF" opacity="0.55"><circle cx="193" cy="131" r="0.5"/><circle cx="463" cy="78" r="0.6"/>'
               '<circle cx="341" cy="282" r="0.45"/><circle cx="214" cy="55" r="0.4"/></g>')
    return "\n".join(out)


def small_machine(left, right, reel, knob, tray):
    """One of the three small slot machines on the counter (print on the LCD)."""
    rx, ry, rw, rh = reel
    kx, ky = knob
    tl, tr = tray
    body = [f'<rect x="{left}" y="136" width="{right - left}" height="30" fill="#F0923A"/>',
            f'<rect x="{left}" y="136" width="{right - left}" height="2" fill="#F8B46A"/>',
            f'<rect x="{right - 4}" y="136" width="4" height="30" fill="#D6702A"/>',
            f'<rect x="{left}" y="136" width="2" height="30" fill="#F6A85A"/>',
            f'<rect x="{rx - 1.5}" y="{ry - 1.5}" width="{rw + 3}" height="{rh + 3}" fill="#B0561C"/>',
            f'<rect x="{rx - 0.5}" y="{ry - 0.5}" width="{rw + 1}" height="{rh + 1}" fill="#E4E4E2"/>',
            f'<rect x="{rx + rw / 3 - 0.3:.1f}" y="{ry - 0.5}" width="0.6" height="{rh + 1}" fill="#C0BEBA"/>',
            f'<rect x="{rx + 2 * rw / 3 - 0.3:.1f}" y="{ry - 0.5}" width="0.6" height="{rh + 1}" fill="#C0BEBA"/>',
            f'<rect x="{rx - 0.5}" y="{ry - 0.5}" width="{rw + 1}" height="1.2" fill="#A8A6A2" opacity="0.6"/>',
            f'<rect x="{left + 3}" y="150" width="{right - left - 8}" height="4" fill="#D6702A"/>',
            f'<rect x="{left + 5}" y="151" width="6" height="2" fill="#7A3510"/>',
            f'<circle cx="{right - 14}" cy="152" r="1.3" fill="#E02626"/>',
            f'<circle cx="{right - 10}" cy="152" r="1.3" fill="#F6D54A"/>',
            f'<rect x="{left}" y="164" width="{right - left}" height="2" fill="#C8621E"/>',
            f'<rect x="{left + 0.4}" y="136.4" width="{right - left - 0.8}" height="29.2" fill="none" stroke="#B0561C" stroke-width="0.8"/>',
            f'<rect x="{tl}" y="157" width="{tr - tl}" height="7" rx="1" fill="#6E300E"/>',
            f'<ellipse cx="{tl + 3.5}" cy="160.5" rx="2.6" ry="1.8" fill="#F6D54A" stroke="#B38A1C" stroke-width="0.5"/>',
            f'<ellipse cx="{tl + 7.5}" cy="161.2" rx="2.6" ry="1.8" fill="#F6D54A" stroke="#B38A1C" stroke-width="0.5"/>',
            f'<ellipse cx="{tl + 5.5}" cy="158.8" rx="2.4" ry="1.6" fill="#FBE27A" stroke="#B38A1C" stroke-width="0.5"/>',
            f'<ellipse cx="{tl + 10.5}" cy="161.5" rx="2.3" ry="1.6" fill="#F6D54A" stroke="#B38A1C" stroke-width="0.5"/>',
            # lever: a pivot on the machine's side, a rod up to the red knob
            f'<rect x="{right}" y="152" width="4" height="6" fill="#9A9A9A"/>',
            f'<path d="M{right + 2} 155 L{kx - 0.5} 155 L{kx - 0.5} {ky + 2}" fill="none" stroke="#8C8C8C" stroke-width="1.3"/>',
            f'<circle cx="{kx - 0.5}" cy="{ky}" r="3" fill="#E02626"/>',
            f'<circle cx="{kx - 1.4}" cy="{ky - 0.9}" r="1" fill="#FF9A9A"/>']
    return "\n".join(body)


def scenery():
    s = []
    # Counter under the small machines: pink top, red line, orange front.
    s.append('<rect x="202" y="166" width="176" height="6" fill="#F0A2B6"/>')
    s.append('<rect x="202" y="172" width="176" height="2" fill="#D32A2E"/>')
    s.append('<rect x="202" y="174" width="176" height="8" fill="#F4B25E"/>')
    s.append('<rect x="202" y="181" width="176" height="1" fill="#D98E3A"/>')
    s.append(small_machine(219, 262, (226, 138, 28, 9), (272, 147), (219, 233)))
    s.append(small_machine(279, 323, (286, 138, 30, 9), (328, 152), (280, 294)))
    s.append(small_machine(334, 376, (341, 139, 28, 8), (386, 151.5), (333, 347)))
    # Green floor with a faint carpet pattern.
    s.append('<path d="M202 205 L368 205 L368 262 L202 262 Z" fill="#8CC66A"/>')
    s.append('<rect x="202" y="205" width="166" height="1.5" fill="#6FAE4E"/>')
    carpet = []
    for i in range(-60, 180, 10):
        carpet.append(f'M{202 + i} 262 L{230 + i} 206 M{202 + i} 206 L{230 + i} 262')
    s.append(f'<clipPath id="floorClip"><rect x="202" y="206.5" width="166" height="56"/></clipPath>'
             f'<path clip-path="url(#floorClip)" d="{" ".join(carpet)}" stroke="#7AB55A" stroke-width="0.7" opacity="0.8"/>')
    for i in range(9):
        for j in range(3):
            s.append(f'<circle cx="{207 + i * 20 + (j % 2) * 10}" cy="{216 + j * 18}" r="1.1" fill="#E9D46A" opacity="0.8"/>')
    # Raised pink level at the right with the large machine on it.
    s.append('<rect x="368" y="230" width="87" height="6" fill="#F7C3D0"/>')
    s.append('<rect x="368" y="236" width="87" height="26" fill="#EE9AB0"/>')
    s.append('<rect x="368" y="230" width="2" height="32" fill="#D77A92"/>')
    s.append(big_machine())
    # Spectators' heads along the bottom edge.
    for i, x in enumerate(range(207, 462, 15)):
        blue = i % 2 == 0
        c, d = ("#5B87D6", "#3A62A8") if blue else ("#F2CD3C", "#C7A020")
        dy = 1.5 if i % 3 == 1 else 0
        s.append(f'<ellipse cx="{x}" cy="{275 + dy}" rx="8" ry="6" fill="{d}"/>')
        s.append(f'<circle cx="{x - 5.6}" cy="{267.5 + dy}" r="1.4" fill="{c}" stroke="{d}" stroke-width="0.5"/>')
        s.append(f'<circle cx="{x + 5.6}" cy="{267.5 + dy}" r="1.4" fill="{c}" stroke="{d}" stroke-width="0.5"/>')
        s.append(f'<circle cx="{x}" cy="{266 + dy}" r="5.6" fill="{c}" stroke="{d}" stroke-width="0.8"/>')
        s.append(f'<path d="M{x - 5.4} {265 + dy} A5.6 5.6 0 0 1 {x + 5.4} {265 + dy} Z" fill="{d}" opacity="0.8"/>')
    return '<g clip-path="url(#windowClip)"><g filter="url(#inked)">' + "\n".join(s) + '</g></g>'


def big_machine():
    s = ['<path d="M377 178 L377 173 Q407.5 163 438 173 L438 178 Z" fill="#F6C244"/>',
         '<circle cx="407.5" cy="169" r="2.6" fill="#E02626"/>',
         '<rect x="377" y="177" width="61" height="53" fill="#F0923A"/>',
         '<rect x="377" y="177" width="2" height="53" fill="#F6A85A"/>',
         '<rect x="434" y="177" width="4" height="53" fill="#D6702A"/>',
         '<rect x="382" y="177.5" width="52" height="31.5" fill="#A8501A"/>',
         '<rect x="383" y="178" width="50" height="31" fill="#C9C9C7"/>',
         '<rect x="381" y="212" width="53" height="8" fill="#D6702A"/>',
         '<text x="407.5" y="219" font-size="7.5" font-family="Nimbus Sans, sans-serif" font-weight="bold" fill="#FFE04A" text-anchor="middle">7 7 7</text>',
         '<rect x="386" y="222" width="43" height="6" rx="1" fill="#6E300E"/>',
         '<ellipse cx="395" cy="225" rx="2.8" ry="1.8" fill="#F6D54A" stroke="#B38A1C" stroke-width="0.5"/>',
         '<ellipse cx="401" cy="225.6" rx="2.8" ry="1.8" fill="#F6D54A" stroke="#B38A1C" stroke-width="0.5"/>',
         # The lever's housing and hub on the machine's side. The lever itself is LCD segments
         # (the man's arm pictures hold it up or pulled down), so it is never printed: a printed
         # knob would still show at the top while he pulls the lever down.
         '<rect x="437.5" y="229" width="6.5" height="12" rx="1.5" fill="#9A9A9A"/>',
         '<rect x="437.5" y="229" width="1.2" height="12" fill="#B4B4B4"/>',
         '<circle cx="441" cy="238" r="2.4" fill="#6E6E6E"/>']
    return "\n".join(s)


def bezel_shade():
    """The screen frame stands a little proud of the case: a soft shade around its outline."""
    return ('<rect x="182.5" y="45.5" width="292" height="247" rx="8" fill="none" stroke="#2A0003" '
            'stroke-width="4" opacity="0.35" filter="url(#blur2)"/>')


def name_plate():
    return ('<g filter="url(#drop)"><rect x="289" y="297" width="80" height="21" rx="3" fill="url(#plate)"/>'
            '<rect x="289.5" y="297.5" width="79" height="20" rx="2.5" fill="none" stroke="#9A9994" stroke-width="0.8"/></g>'
            + text(329, 312.5, "Orvanta", 14.5, fill="#B8141C", font=SANS_FONT,
                   extra='font-weight="bold" font-style="italic" letter-spacing="0.3"'))


def light_falloff(photo):
    """Uneven light over the moulding, the studio light's fall from the upper left and the lens's
    vignetting. The keys stand above it so that their colours stay as the face's pictured
    buttons need them."""
    clip = "" if photo else 'clip-path="url(#caseClip)"'
    return f"""
<g mask="url(#notWindow)" {clip}>
  <rect x="0" y="0" width="{W}" height="{H}" filter="url(#mottle)"/>
  <rect x="0" y="0" width="{W}" height="{H}" fill="url(#keyLight)"/>
  <rect x="0" y="0" width="{W}" height="{H}" fill="url(#vignette)"/>
</g>"""


def grain():
    """The plastic's fine grain and the film's noise, over everything but the screen."""
    return f"""
<g mask="url(#notWindow)">
  <rect x="0" y="0" width="{W}" height="{H}" filter="url(#grainDark)"/>
  <rect x="0" y="0" width="{W}" height="{H}" filter="url(#grainLight)"/>
</g>"""


def flat_grey():
    return "\n".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{LCD_GREY}" shape-rendering="crispEdges"/>'
                     for x, y, w, h in FLAT_GREY)


def face_drawing(state, photo=True):
    """The whole face in its own coordinates (662 x 375), definitions included. Without photo,
    the handheld stands alone, with no studio backdrop and no film grain (for the box)."""
    left, left_controls = left_panel(state)
    right, right_controls = right_panel(state)
    controls = left_controls + "\n" + right_controls
    # The camera's lens softens the moulding and the print a little; the grain comes after it.
    body = "\n".join([defs(), '<g filter="url(#lens)">', case(photo), bezel_shade(), left, right, name_plate(),
                      light_falloff(photo), controls, '</g>', grain() if photo else "", screen(), flat_grey()])
    return body


def face(state, size=(W, H), view=(0, 0, W, H)):
    body = face_drawing(state)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size[0]}" height="{size[1]}" '
            f'viewBox="{" ".join(map(str, view))}">\n'
            f'<!-- Written by face/face.py: edit that, not this. -->\n{body}\n</svg>\n')


def main():
    (ART / "Im_Base.svg").write_text(face(PHOTO_STATE))
    for name, (rect, change) in BUTTONS.items():
        state = dict(PHOTO_STATE, **change)
        (ART / f"{name}.svg").write_text(face(state, size=rect[2:], view=rect))
    sys.dont_write_bytecode = True
    import box  # the retail box shows this same handheld
    (ART / "Im_Piccina.svg").write_text(box.box_photo(face_drawing(dict(PHOTO_STATE, modo="up", acl="up", sx="up", dx="up"), photo=False)))


if __name__ == "__main__":
    main()
