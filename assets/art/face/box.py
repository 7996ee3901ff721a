"""The photograph of the retail box's front (Im_Piccina, 228 x 136), written by face.py.

Along the top the maker and a catalogue number; in the middle the handheld itself, the same
drawing as the face photo at a small scale with a game under way on its screen, and a yellow
sticker; at the bottom the French legend, the name and the notice of conformity.
"""

# A moment of a game, in the face's own coordinates: the clock digits, the gamblers at their
# machines, a coin falling into column 2 and the player's man under it with his arms up.
GAME_SCENE = """
<g fill="#111111" stroke="#111111" stroke-linecap="round" stroke-linejoin="round">
  <text x="226" y="128" font-family="DejaVu Sans Mono, monospace" font-weight="bold" font-size="26"
        stroke="none" textLength="94" lengthAdjust="spacingAndGlyphs">12:00</text>
  <text x="214" y="113" font-family="DejaVu Sans, sans-serif" font-size="6" stroke="none">TIME</text>
  <circle cx="250" cy="166" r="5"/><ellipse cx="252" cy="183" rx="9" ry="11"/>
  <path d="M248 194 L247 203 M256 194 L257 203 M258 176 L270 150" stroke-width="4" fill="none"/>
  <circle cx="307" cy="167" r="5"/><ellipse cx="308" cy="183" rx="7" ry="10"/>
  <path d="M304 193 L303 201 M311 193 L312 201 M313 176 L326 155" stroke-width="4" fill="none"/>
  <circle cx="361" cy="167" r="5"/><ellipse cx="362" cy="183" rx="7" ry="10"/>
  <path d="M358 193 L357 201 M365 193 L366 201 M368 176 L384 154" stroke-width="4" fill="none"/>
  <ellipse cx="283" cy="199" rx="5" ry="7"/>
  <circle cx="296" cy="222" r="6"/>
  <path d="M290 232 L302 232 L304 247 L291 247 Z"/>
  <path d="M291 233 L285 212 M302 233 L307 212 M293 246 L284 262 M301 246 L312 261" stroke-width="4.5" fill="none"/>
</g>"""


def box_photo(face_drawing):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="228" height="136" viewBox="0 0 228 136">
<!-- Written by face/face.py with face/box.py: edit those, not this. -->
<defs>
  <linearGradient id="pTable" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#1C1B1E"/>
    <stop offset="1" stop-color="#050506"/>
  </linearGradient>
  <linearGradient id="pBoxBlue" x1="0" y1="0" x2="0.4" y2="1">
    <stop offset="0" stop-color="#1D2C6E"/>
    <stop offset="0.6" stop-color="#0F1748"/>
    <stop offset="1" stop-color="#080C2A"/>
  </linearGradient>
  <linearGradient id="pBoxRed" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#E0262A"/>
    <stop offset="1" stop-color="#A8121A"/>
  </linearGradient>
  <linearGradient id="pSide" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#0A0F30"/>
    <stop offset="1" stop-color="#03040E"/>
  </linearGradient>
  <linearGradient id="pTop" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#4A0608"/>
    <stop offset="1" stop-color="#8A1016"/>
  </linearGradient>
  <linearGradient id="pGloss" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.20"/>
    <stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0.05"/>
    <stop offset="0.36" stop-color="#FFFFFF" stop-opacity="0"/>
    <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
  </linearGradient>
  <radialGradient id="pSpot" cx="0.5" cy="0.45" r="0.55">
    <stop offset="0" stop-color="#3A55B8" stop-opacity="0.9"/>
    <stop offset="1" stop-color="#3A55B8" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="pSticker" cx="0.4" cy="0.35" r="0.7">
    <stop offset="0" stop-color="#FFF27A"/>
    <stop offset="0.7" stop-color="#FFD81E"/>
    <stop offset="1" stop-color="#E8B800"/>
  </radialGradient>
  <radialGradient id="pVignette" cx="0.5" cy="0.5" r="0.7">
    <stop offset="0.6" stop-color="#000000" stop-opacity="0"/>
    <stop offset="1" stop-color="#000000" stop-opacity="0.45"/>
  </radialGradient>
  <filter id="pShadow" x="-10%" y="-10%" width="120%" height="130%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <filter id="pLens" x="0" y="0" width="228" height="136" filterUnits="userSpaceOnUse"><feGaussianBlur stdDeviation="0.3"/></filter>
  <filter id="pGrain" x="0" y="0" width="228" height="136" filterUnits="userSpaceOnUse">
    <feTurbulence type="fractalNoise" baseFrequency="1.1" numOctaves="2" seed="5"/>
    <feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0.3 0 0 0 -0.13"/>
  </filter>
  <filter id="pCast" x="-20%" y="-20%" width="140%" height="140%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="1.2"/>
    <feOffset dx="1.2" dy="1.6" result="o"/>
    <feFlood flood-color="#000000" flood-opacity="0.65"/>
    <feComposite in2="o" operator="in" result="s"/>
    <feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>
  </filter>
  <clipPath id="pBoxClip"><rect x="6" y="6" width="208" height="125"/></clipPath>
</defs>

<rect width="228" height="136" fill="url(#pTable)"/>
<rect x="9" y="9" width="213" height="126" fill="#000000" opacity="0.8" filter="url(#pShadow)"/>

<g filter="url(#pLens)">
  <!-- the box's top and right side, seen a little from above and from the right -->
  <path d="M6 6 L10 2 L220 2 L214 6 Z" fill="url(#pTop)"/>
  <path d="M214 6 L220 2 L222 125 L214 131 Z" fill="url(#pSide)"/>
  <path d="M214 6 L220 2 L220.3 16 L214 21 Z" fill="#6A0A10"/>
  <g clip-path="url(#pBoxClip)">
    <rect x="6" y="6" width="208" height="125" fill="url(#pBoxBlue)"/>
    <ellipse cx="110" cy="62" rx="84" ry="42" fill="url(#pSpot)"/>
    <g fill="#FFE48A">
      <circle cx="22" cy="34" r="0.8"/><circle cx="40" cy="96" r="0.6"/><circle cx="30" cy="74" r="0.9"/>
      <circle cx="18" cy="88" r="0.6"/><circle cx="196" cy="84" r="0.8"/><circle cx="205" cy="70" r="0.6"/>
      <circle cx="36" cy="28" r="0.5"/><circle cx="178" cy="96" r="0.6"/><circle cx="202" cy="94" r="0.5"/>
    </g>
    <rect x="6" y="6" width="208" height="16" fill="url(#pBoxRed)"/>
    <rect x="6" y="22" width="208" height="1.2" fill="#FFD23A"/>
    <text x="12" y="18.8" font-family="Nimbus Sans, Liberation Sans, sans-serif" font-weight="bold"
          font-style="italic" font-size="13.5" fill="#FFFFFF" letter-spacing="0.3">Orvanta</text>
    <text x="208" y="17" font-family="Nimbus Sans Narrow, Liberation Sans Narrow, sans-serif" font-weight="bold"
          font-size="7" fill="#FFFFFF" text-anchor="end">No. 16-402</text>

    <!-- the handheld, photographed for the box, a game under way on its screen -->
    <g filter="url(#pCast)">
      <svg x="41" y="28" width="132" height="74.8" viewBox="0 0 662 375">
        {face_drawing}
        {GAME_SCENE}
      </svg>
    </g>

    <g transform="rotate(-14 190 44)" filter="url(#pCast)">
      <polygon fill="url(#pSticker)" points="190,24 194,29 200,26 201,32 207,32 205,38 210,41 205,45 208,50 202,51 202,57 196,55 193,60 190,55 185,59 183,54 177,55 178,49 172,46 177,42 174,36 180,35 180,29 186,31"/>
      <text x="191" y="42.5" font-family="Nimbus Sans, sans-serif" font-weight="bold" font-size="9"
            fill="#C8142C" text-anchor="middle">JEU</text>
      <text x="191" y="51" font-family="Nimbus Sans Narrow, sans-serif" font-weight="bold" font-size="7.2"
            fill="#1A2A7A" text-anchor="middle">MONTRE</text>
    </g>

    <text x="110" y="109" font-family="Nimbus Sans Narrow, Liberation Sans Narrow, sans-serif" font-weight="bold"
          font-size="6.6" fill="#FFD23A" text-anchor="middle" textLength="164" lengthAdjust="spacingAndGlyphs">JEU ÉLECTRONIQUE À CRISTAUX LIQUIDES</text>
    <g filter="url(#pCast)">
      <text x="110" y="125" font-family="URW Gothic, Nimbus Sans, sans-serif" font-weight="bold" font-size="18"
            fill="#FFFFFF" text-anchor="middle" textLength="138" lengthAdjust="spacingAndGlyphs">MONEYFALL</text>
    </g>
    <text x="110" y="129.6" font-family="Nimbus Sans Narrow, sans-serif" font-size="3.2" fill="#C9CCE0"
          text-anchor="middle" textLength="196" lengthAdjust="spacingAndGlyphs">Ce jouet est conforme aux exigences de sécurité des normes européennes. Fabriqué pour Orvanta, Paris. Piles non fournies.</text>
    <rect x="6" y="6" width="208" height="125" fill="url(#pGloss)"/>
  </g>
  <rect x="6.3" y="6.3" width="207.4" height="124.4" fill="none" stroke="#FFFFFF" stroke-width="0.6" opacity="0.25"/>
</g>
<rect width="228" height="136" filter="url(#pGrain)"/>
<rect width="228" height="136" fill="url(#pVignette)"/>
</svg>
"""
