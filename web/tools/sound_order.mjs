// What the game needs first, found by playing a script through the headless harness: the
// pictures and texts on the screen it launches to, those of every object at launch (shown or not, which the
// page fetches at once), and the order in which it first asks for its sounds (loops by their
// channel's clip, effects by name).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

// `lang`: the language the game launches in (ja or en: the device's language decides).
export function firstNeeds(cli, script, sceneFile, lang = 'ja') {
  if (!cli || !fs.existsSync(cli)) return null;
  const scene = JSON.parse(fs.readFileSync(sceneFile, 'utf8'));
  const clipOf = new Map(scene.channels.map((c) => [c.name, c.clip]));
  // What plays at launch comes first: the channels the scene starts playing.
  const order = scene.channels.filter((c) => c.playing && c.clip).map((c) => c.clip);
  const names = scene.objects.map((o) => o.name);
  const input = `screen\n${names.map((n) => `object ${n}`).join('\n')}\n${fs.readFileSync(script, 'utf8')}\nevents\n`;
  const lines = execFileSync(cli, ['--lang', lang, '--network', 'off', '--strict'], {
    input,
    encoding: 'utf8',
  })
    .trim()
    .split('\n');
  const { events } = JSON.parse(lines[lines.length - 1]);
  const pictures = [
    ...new Set(
      JSON.parse(lines[0])
        .objects.map((o) => o.picture)
        .filter(Boolean),
    ),
  ];
  const atLaunch = new Set(
    lines
      .slice(1, 1 + names.length)
      .map((l) => JSON.parse(l).picture)
      .filter(Boolean),
  );
  for (const e of events ?? []) {
    if (e.kind === 'sound') order.push(e.clip);
    else if (e.kind === 'channel' && e.op === 'play') order.push(clipOf.get(e.channel));
  }
  const texts = JSON.parse(lines[0])
    .objects.map((o) => o.text)
    .filter(Boolean);
  return { sounds: [...new Set(order.filter(Boolean))], pictures, texts, atLaunch: [...atLaunch] };
}
