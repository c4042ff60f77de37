// The stage's faces: one per script, cut to the game's own characters.

// Every face is declared; the one of the launch language is fetched when the answered function is
// called, the others when a text in their language first shows.
export function loadFonts(fonts, needed) {
  const faces = {
    jp: ['Knobless JP', 'Noto Sans CJK JP'],
    kr: ['Knobless KR', 'Noto Sans CJK KR'],
    sc: ['Knobless SC', 'Noto Sans CJK SC'],
  };
  const loads = [];
  for (const [key, url] of Object.entries(fonts ?? {})) {
    const [family, system] = faces[key] ?? [];
    if (!family) continue;
    const face = new FontFace(family, `url("${url}") format("woff2"), local("${system}")`, {
      display: 'block',
    });
    document.fonts.add(face);
    if (key === needed)
      loads.push(() =>
        face.load().catch(() => console.warn(`knobless: the font ${url} did not load; the system's is used`)),
      );
  }
  let started = null;
  return () => (started ??= loads.map((load) => load()));
}
