// Compares the extended es-mx vocabulary's readings of whole numbers with two independent
// Spanish spellers (npm: to-words and n2words, locale es-MX), over a large sample from 0 to
// 999 999 999 999 (the largest number the extended vocabulary reads) that holds every group
// size; the ordinals are compared up to 999 999 999, where n2words spells them.
//
// Usage: node compare.mjs READINGS_PROGRAM TRANSCRIPTS
//   READINGS_PROGRAM prints our prompt names for each number (es_mx_readings);
//   TRANSCRIPTS is the default pack's transcripts.txt, which turns prompt names into words.
//
// Both sides are brought to plain words first (lower case, no accents: the spellers write
// "Millon" and "dieciseis"; a voice says them the same way). Where a speller is wrong, or gives
// another form than the one compared, the pack's rules of agreement are applied to its words; each such
// adjustment is listed in ADJUSTMENTS with its reason and counted. Agreement is counted against
// the adjusted reference, and also reported before adjustment. Ends with "N passed, M failed":
// one test per form and speller, passed when every number agrees.
import { toCardinal, toOrdinal } from 'n2words/es-MX';
import { ToWords } from 'to-words';
import { MAX, ourReadings, sample, transcripts } from './shared.mjs';

const [readingsProgram, transcriptsPath] = process.argv.slice(2);
if (!readingsProgram || !transcriptsPath) {
  console.error('usage: node compare.mjs READINGS_PROGRAM TRANSCRIPTS');
  process.exit(2);
}

// n2words spells no ordinal from a thousand millions on.
const ORDINAL_MAX = 999999999;

// ---- Plain words, for our readings and the spellers' alike.
const plain = (text) =>
  text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().split(/\s+/).filter(Boolean);

// ---- Adjustments of the spellers' words, each with its reason.
const ADJUSTMENTS = {
  'billions-join-millions':
    'n2words repeats "millones" after the billions ("dos mil millones ciento cuarenta y siete ' +
    'millones"); Spanish joins them to the millions group: "dos mil ciento cuarenta y siete millones"',
  'ciento-invariable':
    'n2words makes the hundred before further digits feminine ("cienta una"); ciento does not ' +
    'change with gender',
  'un-before-scale':
    'both give "uno"/"veintiuno" before mil, millon and millones ("veintiuno mil"); before a ' +
    'noun it is "un"/"veintiun", and the million groups are masculine in every form',
  'feminine-thousands':
    'in form F both read the thousands group masculine ("doscientos un mil llamadas"); it agrees ' +
    'with the feminine noun: "doscientas una mil llamadas"',
  'form-m-apocope':
    'form M is the number before a masculine noun ("un mensaje", "treinta y un mensajes"); the ' +
    'spellers give the number standing alone ("uno")',
  'ordinal-joined-teens':
    'n2words writes "decimo tercero", "decima tercera" and "decimo primero"; the usual forms are ' +
    'one word, with undecimo and duodecimo for 11 and 12 ("decimotercero", "decimotercera", ' +
    '"undecimo")',
  'ordinal-thousands-cardinal':
    'n2words makes the count before milesimo and millonesimo an ordinal ("segundo milesimo ' +
    'quinto", "vigesimo primero milesimo"); the academies write it as the masculine cardinal ' +
    'joined to it ("dosmilesimo quinto", "veintiunmilesimo"), spoken as ours "dos milesimo ' +
    'quinto"',
  'ordinal-hundreds':
    'n2words builds the 400th, 500th, 700th, 800th and 900th as "cuadricentesimo", ' +
    '"quincentesimo", "septicentesimo", "octicentesimo", "nonicentesimo"; the ordinals are ' +
    '"cuadringentesimo", "quingentesimo", "septingentesimo", "octingentesimo", "noningentesimo"',
};
const ORDINAL_HUNDREDS = [
  ['cuadricentesim', 'cuadringentesim'], ['quincentesim', 'quingentesim'],
  ['septicentesim', 'septingentesim'], ['octicentesim', 'octingentesim'],
  ['nonicentesim', 'noningentesim'],
];

const SCALE = new Set(['mil', 'millon', 'millones']);

// A group before a scale word in one gender: its last word "un"/"veintiun" (masculine) or
// "una"/"veintiuna" (feminine), its hundreds of that gender, and ciento invariable.
const GENDERS = {
  masculine: { one: 'un', twentyOne: 'veintiun', from: 'ientas', to: 'ientos',
               reason: 'un-before-scale' },
  feminine: { one: 'una', twentyOne: 'veintiuna', from: 'ientos', to: 'ientas',
              reason: 'feminine-thousands' },
};

function groupInGender(group, gender, used) {
  const g = GENDERS[gender];
  return group.map((w, i) => {
    let v = w;
    if (i === group.length - 1) {
      if (w === 'uno' || w === 'una' || w === 'un') v = g.one;
      if (w === 'veintiuno' || w === 'veintiuna' || w === 'veintiun') v = g.twentyOne;
    }
    if (w.endsWith(g.from)) v = w.slice(0, -g.from.length) + g.to;
    if (w === 'cienta') v = 'ciento';
    if (v !== w) used.add(w === 'cienta' ? 'ciento-invariable' : g.reason);
    return v;
  });
}

function lastGroup(group, form, used) {
  return group.map((w, i) => {
    let v = w === 'cienta' ? 'ciento' : w;
    if (v !== w) used.add('ciento-invariable');
    if (form === 'M' && i === group.length - 1) {
      if (w === 'uno') v = 'un';
      if (w === 'veintiuno') v = 'veintiun';
      if (v !== w) used.add('form-m-apocope');
    }
    return v;
  });
}

// The reference's words with the pack's rules of agreement applied, by group: the millions part (with any
// billions) masculine before its scale word, the thousands group in the form's gender (F) or
// masculine (M, T), the last group in the form itself.
function adjustCardinal(words, form, used) {
  let w = [...words];
  // "mil millones X millones" / "mil millones un millon" -> "mil X millones".
  const billions = w.findIndex((x, i) => x === 'mil' && w[i + 1] === 'millones');
  if (billions >= 0 && w.slice(billions + 2).some((x) => x === 'millon' || x === 'millones')) {
    w.splice(billions + 1, 1);
    w = w.map((x) => (x === 'millon' ? 'millones' : x));
    used.add('billions-join-millions');
  }
  let p = -1;
  w.forEach((x, i) => { if (x === 'millon' || x === 'millones') p = i; });
  const out = [];
  let start = 0;
  if (p >= 0) {
    // Sub-groups of the millions part, split at the billions' "mil".
    let g = [];
    for (const x of w.slice(0, p)) {
      if (x === 'mil') {
        out.push(...groupInGender(g, 'masculine', used), 'mil');
        g = [];
      } else {
        g.push(x);
      }
    }
    out.push(...groupInGender(g, 'masculine', used), w[p]);
    start = p + 1;
  }
  const rest = w.slice(start);
  const q = rest.indexOf('mil');
  let units = rest;
  if (q >= 0) {
    const thousands = rest.slice(0, q);
    out.push(...groupInGender(thousands, form === 'F' ? 'feminine' : 'masculine', used), 'mil');
    units = rest.slice(q + 1);
  }
  out.push(...lastGroup(units, form, used));
  return out;
}

function adjustOrdinal(words, used) {
  const out = [];
  for (let i = 0; i < words.length; i++) {
    const w = words[i];
    const next = words[i + 1];
    if ((w === 'decimo' || w === 'decima') && next !== undefined && !SCALE.has(next)) {
      const joined = { primero: 'undecimo', primera: 'undecima', segundo: 'duodecimo',
                       segunda: 'duodecima' }[next] ??
                     (next.startsWith('octav') ? `decim${next}` : `decimo${next}`);
      out.push(joined);
      used.add('ordinal-joined-teens');
      i++;
      continue;
    }
    const hundred = ORDINAL_HUNDREDS.find(([wrong]) => w.startsWith(wrong));
    if (hundred) {
      out.push(hundred[1] + w.slice(hundred[0].length));
      used.add('ordinal-hundreds');
      continue;
    }
    out.push(w);
  }
  return out;
}

// An ordinal of a thousand or more: the words before each milesimo or millonesimo are replaced by
// the speller's cardinal of that count (its value from n), read as before a masculine noun.
const ORDINAL_SCALES = [
  { words: ['millonesimo', 'millonesima'], count: (n) => Math.floor(n / 1e6) },
  { words: ['milesimo', 'milesima'], count: (n) => Math.floor(n / 1000) % 1000 },
];

function adjustLargeOrdinal(n, words, cardinal, used) {
  const out = [];
  let start = 0;
  for (const scale of ORDINAL_SCALES) {
    const at = words.findIndex((w, i) => i >= start && scale.words.includes(w));
    if (at < 0) continue;
    const count = scale.count(n);
    const before = words.slice(start, at);
    const spelled = count >= 2 ? adjustCardinal(plain(cardinal(count)), 'M', new Set()) : [];
    if (before.join(' ') !== spelled.join(' ')) used.add('ordinal-thousands-cardinal');
    out.push(...spelled, words[at]);
    start = at + 1;
  }
  out.push(...adjustOrdinal(words.slice(start), used));
  return out;
}

// ---- The spellers, one function per form.
const toWords = new ToWords({ localeCode: 'es-MX' });
const SPELLERS = {
  'to-words': {
    F: (n) => toWords.convert(n, { gender: 'feminine' }),
    M: (n) => toWords.convert(n, { gender: 'masculine' }),
    T: (n) => toWords.convert(n, { gender: 'masculine' }),
  },
  n2words: {
    F: (n) => toCardinal(n, { gender: 'feminine' }),
    M: (n) => toCardinal(n),
    T: (n) => toCardinal(n),
    'numeral F': (n) => toOrdinal(n, { gender: 'feminine' }),
    'numeral M': (n) => toOrdinal(n),
  },
};
const COLUMN = { F: 0, M: 1, T: 2, 'numeral F': 3, 'numeral M': 4 };

const numbers = sample();
const ours = ourReadings(readingsProgram, numbers, transcripts(transcriptsPath),
                         (text) => plain(text).join(' '));
let passed = 0;
let failed = 0;
const usedEverywhere = new Map();
console.log(`sample: ${numbers.length} numbers from 0 to ${MAX}`);
for (const [speller, forms] of Object.entries(SPELLERS)) {
  for (const [form, spell] of Object.entries(forms)) {
    const ordinal = form.startsWith('numeral');
    const tried = ordinal ? numbers.filter((n) => n >= 1 && n <= ORDINAL_MAX) : numbers;
    let raw = 0;
    let agree = 0;
    const misses = [];
    for (const n of tried) {
      const mine = ours.get(n)[COLUMN[form]];
      const ref = plain(spell(n));
      if (ref.join(' ') === mine) raw++;
      const used = new Set();
      const adjusted = (ordinal ? adjustLargeOrdinal(n, ref, toCardinal, used)
                                : adjustCardinal(ref, form[0], used)).join(' ');
      for (const u of used) usedEverywhere.set(u, (usedEverywhere.get(u) ?? 0) + 1);
      if (adjusted === mine) agree++;
      else if (misses.length < 5) misses.push(`  ${n}: ours "${mine}", ${speller} "${adjusted}"`);
    }
    const pct = (k) => ((100 * k) / tried.length).toFixed(2);
    const ok = agree === tried.length;
    console.log(`${ok ? 'ok' : 'FAIL'}: form ${form} vs ${speller}: ${agree}/${tried.length} ` +
                `agree (${pct(agree)}%); before adjustment ${raw} (${pct(raw)}%)`);
    for (const m of misses) console.log(m);
    if (ok) passed++;
    else failed++;
  }
}
console.log('adjustments applied (readings touched, all forms and spellers):');
for (const [name, reason] of Object.entries(ADJUSTMENTS)) {
  console.log(`  ${name} (${usedEverywhere.get(name) ?? 0}): ${reason}`);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
