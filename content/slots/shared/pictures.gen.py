"""Pictures that the boards show and the emoji font lacks, drawn here: a treasure chest, closed and full of gold."""

CHEST = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<defs>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#B8642A"/>
<stop offset="1" stop-color="#5E2A10"/></linearGradient>
<linearGradient id="lid" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#D4803A"/>
<stop offset="1" stop-color="#7A3A16"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFE9A8"/>
<stop offset="1" stop-color="#E9A62C"/></linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFD978" stop-opacity="0.55"/>
<stop offset="1" stop-color="#FFD978" stop-opacity="0"/></radialGradient>
</defs>
<ellipse cx="64" cy="62" rx="60" ry="50" fill="url(#glow)"/>
<ellipse cx="64" cy="114" rx="48" ry="7" fill="#000000" opacity="0.35"/>
<path d="M22 58H106V104Q106 110 100 110H28Q22 110 22 104Z" fill="url(#wood)" stroke="#3A1A06" stroke-width="4"/>
<path d="M22 58V44Q22 18 64 18Q106 18 106 44V58Z" fill="url(#lid)" stroke="#3A1A06" stroke-width="4"/>
<path d="M30 40Q34 26 64 24" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="4" stroke-linecap="round"/>
<rect x="18" y="54" width="92" height="10" rx="3" fill="url(#gold)" stroke="#7A4A06" stroke-width="2.5"/>
<path d="M36 20V108M92 20V108" stroke="url(#gold)" stroke-width="9"/>
<path d="M36 20V108M92 20V108" stroke="#7A4A06" stroke-width="1.5" stroke-dasharray="0 10" stroke-linecap="round"/>
<path d="M18 100H110" stroke="url(#gold)" stroke-width="7"/>
<rect x="53" y="50" width="22" height="28" rx="5" fill="url(#gold)" stroke="#7A4A06" stroke-width="2.5"/>
<circle cx="64" cy="61" r="4" fill="#3A1A06"/>
<path d="M62 63H66L67 71H61Z" fill="#3A1A06"/>
</svg>"""


def generate(job):
    job.add("pictures.atlas.yaml", {"sprites": {"TreasureChest": {"svg": CHEST}}})
