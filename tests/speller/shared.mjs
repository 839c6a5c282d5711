// What the reference-speller comparisons (compare.mjs, compare_en_us.mjs) share: the number
// sweep, the reading of a pack's transcripts and our readings in words.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

// The sample: every number below 3000, every value of each group at its place, and random
// numbers of every length from 4 to 12 digits (a fixed seed keeps the sample the same).
export const MAX = 999999999999;
export function sample() {
  const set = new Set();
  for (let n = 0; n < 3000; n++) set.add(n);
  for (let g = 1; g < 1000; g++) {
    set.add(g * 1000);
    set.add(g * 1000000);
    set.add(g * 1000 + g);
    set.add(g * 1000000 + g * 1000 + g);
  }
  for (let b = 1; b <= 2; b++) {
    for (let m = 0; m < 1000; m += 1) set.add(b * 1e9 + m * 1e6);
    for (const rest of [0, 1, 21, 100, 101, 200, 1000, 21000, 100000, 201201, 999999]) {
      set.add(b * 1e9 + rest);
    }
  }
  for (let b = 1; b < 1000; b++) {
    set.add(b * 1e9);
    set.add(b * 1e9 + b * 1e6 + b * 1000 + b);
  }
  set.add(2 ** 31 - 1);
  set.add(2 ** 32 - 1);
  set.add(2 ** 32);
  set.add(MAX);
  let seed = 20261221;
  const random = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  for (let digits = 4; digits <= 12; digits++) {
    const lo = 10 ** (digits - 1);
    const hi = Math.min(10 ** digits - 1, MAX);
    for (let k = 0; k < 3000; k++) set.add(lo + Math.floor(random() * (hi - lo + 1)));
  }
  return [...set].sort((a, b) => a - b);
}

// A pack's transcripts.txt as a map from prompt name to its words.
export function transcripts(path) {
  const words = new Map();
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const tab = line.indexOf('\t');
    if (tab > 0) words.set(line.slice(0, tab), line.slice(tab + 1).trim());
  }
  return words;
}

// Our readings of the numbers: the readings program prints "N<TAB>names<TAB>names..." a line,
// and each reading's prompt names become their transcripts' words, brought to plain words by
// toText. A map from number to its readings.
export function ourReadings(program, numbers, words, toText) {
  const r = spawnSync(program, [], { input: numbers.join('\n') + '\n', maxBuffer: 1 << 30 });
  if (r.status !== 0) throw new Error(`${program} failed: ${r.stderr}`);
  const out = new Map();
  for (const line of r.stdout.toString().split('\n')) {
    if (!line) continue;
    const [n, ...readings] = line.split('\t');
    out.set(Number(n), readings.map((names) => toText(names.split(' ').filter(Boolean).map((name) => {
      if (!words.has(name)) throw new Error(`prompt ${name} has no transcript`);
      return words.get(name);
    }).join(' '))));
  }
  return out;
}
