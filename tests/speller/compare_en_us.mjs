// Compares the US English readings of whole numbers with two independent spellers (npm:
// to-words, locale en-US, and n2words, en-US), over the same sample as the Spanish comparison
// (shared.mjs): cardinals against both, ordinals against n2words (to-words spells no ordinals).
//
// Usage: node compare_en_us.mjs READINGS_PROGRAM TRANSCRIPTS
//   READINGS_PROGRAM prints our prompt names for each number (en_us_readings);
//   TRANSCRIPTS is the en-us pack's transcripts.txt, which turns prompt names into words.
//
// Both sides are brought to plain words (lower case, hyphens as blanks: the spellers write
// "Twenty One" and "twenty-one"; a voice says them the same way). The spellers follow the same
// US style as the readings (no "and" after the hundreds: "one hundred one"), so no reading of
// theirs is adjusted. Ends with "N passed, M failed": one test per reading and speller, passed
// when every number agrees.
import { toCardinal, toOrdinal } from 'n2words/en-US';
import { ToWords } from 'to-words';
import { MAX, ourReadings, sample, transcripts } from './shared.mjs';

const [readingsProgram, transcriptsPath] = process.argv.slice(2);
if (!readingsProgram || !transcriptsPath) {
  console.error('usage: node compare_en_us.mjs READINGS_PROGRAM TRANSCRIPTS');
  process.exit(2);
}

const plain = (text) => text.toLowerCase().split(/[\s-]+/).filter(Boolean).join(' ');

const toWords = new ToWords({ localeCode: 'en-US' });
const SPELLERS = [
  { name: 'to-words', reading: 'cardinal', column: 0, spell: (n) => toWords.convert(n) },
  { name: 'n2words', reading: 'cardinal', column: 0, spell: (n) => toCardinal(n) },
  // An ordinal of 0 is no word of the spellers'; the readings say "zero".
  { name: 'n2words', reading: 'ordinal', column: 1, spell: (n) => toOrdinal(n), from: 1 },
];

const numbers = sample();
const ours = ourReadings(readingsProgram, numbers, transcripts(transcriptsPath), plain);
console.log(`sample: ${numbers.length} numbers from 0 to ${MAX}`);
let passed = 0;
let failed = 0;
for (const s of SPELLERS) {
  const tried = numbers.filter((n) => n >= (s.from ?? 0));
  let agree = 0;
  const misses = [];
  for (const n of tried) {
    const mine = ours.get(n)[s.column];
    const ref = plain(s.spell(n));
    if (ref === mine) agree++;
    else if (misses.length < 5) misses.push(`  ${n}: ours "${mine}", ${s.name} "${ref}"`);
  }
  const ok = agree === tried.length;
  console.log(`${ok ? 'ok' : 'FAIL'}: ${s.reading} vs ${s.name}: ${agree}/${tried.length} agree ` +
              `(${((100 * agree) / tried.length).toFixed(2)}%)`);
  for (const m of misses) console.log(m);
  if (ok) passed++;
  else failed++;
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
