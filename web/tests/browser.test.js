// A visitor's road in a real browser, in Spanish (the site's own language) and in English:
// typing with suggestions, hearing the sound on the page (decoded by the browser itself), the
// warnings on top of an answer that does not say everything typed, the keyword offered for one
// typed as people type it, formats in refusals, the modes, the voices side by side, every
// refusal, Back, keyboard-only use, the page without JavaScript, a phone's width, and an axe
// scan of every state in both languages. Screenshots of the states go to build/web-tests/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { site, launchBrowser } from './helpers.js';

const axeSource = createRequire(import.meta.url)('axe-core').source;

// One browser per language, as a visitor's browser asks for it.
const browsers = {};
before(async () => {
  browsers.es = await launchBrowser({ locale: 'es-MX' });
  browsers.en = await launchBrowser({ locale: 'en-US' });
  mkdirSync(site.artifacts, { recursive: true });
});
after(async () => {
  await browsers.es?.close();
  await browsers.en?.close();
});

async function shot(page, name) {
  await page.screenshot({ path: join(site.artifacts, `${name}.png`), fullPage: true });
}

// No serious or critical axe violation on the page as it stands.
async function assertAccessible(page, state) {
  await page.addScriptTag({ content: axeSource }).catch(() => page.evaluate(axeSource));
  const violations = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  assert.deepEqual(violations, [], `${state}: ${violations.join('; ')}`);
}

// Types the message and presses a button; resolves when the answer is shown.
async function submit(page, message, button = '#speak') {
  await page.fill('#message', message);
  await page.click(button);
  await page.waitForFunction(() => !document.querySelector('#answer').hasAttribute('aria-busy') &&
    (!document.querySelector('#answer').hidden || !document.querySelector('#error-summary').hidden));
}

// What each language's page says, for the tests that walk both.
const SAYS = {
  es: {
    lang: 'es', count: '14 de 256', done: /^Listo: dicho con la regla MENSAJES/, resultPage: 'página de resultado',
    warning: /^Aviso: el anuncio no dice todo/, pm: /La palabra «PM» no cabe en ningún valor de la regla HORA/,
    suggest: '¿Quiso decir SALDO?', format: /«25\/12\/2026» no es lo que espera la regla CITA\. CITA espera fecha: mes\/día\/año, por ejemplo 12\/25\/2026/,
    empty: /Escriba un mensaje/, other: 'English', willSay: /la regla TASA dirá/, textMode: /^Listo: texto de \d+ prompts \(modo 1\); el sonido no es el anuncio/,
  },
  en: {
    lang: 'en', count: '14 of 256', done: /^Done: spoken with the rule MENSAJES/, resultPage: 'result page',
    warning: /^Warning: the announcement does not say everything/, pm: /The word “PM” fits no slot of the rule HORA/,
    suggest: 'Did you mean SALDO?', format: /“25\/12\/2026” is not what the rule CITA expects\. CITA expects date: month\/day\/year, for example 12\/25\/2026/,
    empty: /Type a message/, other: 'Español', willSay: /the rule TASA will say/, textMode: /^Done: text of \d+ prompts \(mode 1\); the sound is not the announcement/,
  },
};

test('typing with suggestions, then hearing the announcement and its whole sentence on the page', async () => {
  for (const lang of ['es', 'en']) {
    const says = SAYS[lang];
    const page = await browsers[lang].context.newPage();
    await page.goto(site.base + '/');
    assert.equal(await page.getAttribute('html', 'lang'), says.lang);
    await assertAccessible(page, `the form (${lang})`);
    await shot(page, `form-${lang}`);
    const suggestions = await page.$$eval('#keywords option', (o) => o.map((x) => x.value));
    assert.ok(suggestions.includes('MENSAJES 2|1|3|0|0|0|0') && suggestions.length >= 15, suggestions.join());
    // Each keyword is listed with the formats of its values, and the formats have a table.
    assert.match(await page.textContent('#keyword-list'), lang === 'es' ? /CITA 12\/25\/2026 — fecha: mes\/día\/año, por ejemplo 12\/25\/2026/
      : /CITA 12\/25\/2026 — date: month\/day\/year, for example 12\/25\/2026/);
    assert.ok(await page.locator('#formats tbody tr').count() >= 10);
    await page.type('#message', 'MENSAJES 2|1|3');
    assert.equal(await page.textContent('#message-count'), says.count);
    await submit(page, 'MENSAJES 2|1|3');
    assert.match(await page.textContent('#answer-status'), says.done);
    assert.ok(page.url().includes('message=MENSAJES'), 'the address keeps the message');
    assert.match(await page.textContent('#answer-sentence'), /^Tiene dos nuevos mensajes.*\.$/);
    // The command line with its eight arguments, and the curl call.
    const command = await page.textContent('#answer-command');
    assert.match(command, /^quorva-tts \S+ 1 'MENSAJES 2\|1\|3' 0 es-mx result\S+\.html HTML ''$/);
    assert.match(await page.textContent('#answer-curl'), /^curl -H 'Accept: application\/json' --data-urlencode 'message=MENSAJES 2\|1\|3'/);
    if (lang === 'en') {
      await assertAccessible(page, 'the answer (en)');
      await shot(page, 'answer-en');
      await page.close();
      continue;
    }

    // The player plays the run's WAV: the browser decodes it to the explained duration.
    const src = await page.getAttribute('#player', 'src');
    assert.match(src, /^\/sounds\/sound[^/]*\.html\.wav$/);
    assert.equal(await page.getAttribute('#download-sound', 'href'), src);
    const durations = await page.evaluate(async (url) => {
      const buf = await (await fetch(url)).arrayBuffer();
      const view = new DataView(buf);
      const decoded = await new OfflineAudioContext(1, 1, 8000).decodeAudioData(buf.slice(0));
      let peak = 0;
      for (const s of decoded.getChannelData(0)) peak = Math.max(peak, Math.abs(s));
      return { decoded: decoded.duration, data: view.getUint32(54, true) / 8000, peak };
    }, src);
    const shown = Number((await page.textContent('#download-sound')).match(/([\d.]+) s/)[1]);
    assert.ok(Math.abs(durations.decoded - durations.data) < 0.001, JSON.stringify(durations));
    assert.ok(Math.abs(durations.decoded - shown) < 0.01, `${durations.decoded} s decoded, ${shown} s shown`);
    assert.ok(durations.peak > 0.05, 'silent');
    await page.evaluate(() => document.querySelector('#player').play());
    await page.waitForFunction(() => document.querySelector('#player').currentTime > 0);
    const rows = await page.$$eval('#answer-prompts tbody tr', (r) => r.map((x) => x.children[2].textContent));
    // The pack's lead-in (a silence without a text), then the Spanish text of each prompt.
    assert.deepEqual(rows.slice(0, 2), ['', 'Tiene']);
    await assertAccessible(page, 'the answer');
    await shot(page, 'answer');

    // The process's own page, unchanged, is linked as the result page; Back keeps the message.
    assert.equal(await page.textContent('#result-page'), says.resultPage);
    await Promise.all([page.waitForURL(/\/pages\/result/), page.click('#result-page')]);
    assert.equal(await page.title(), 'Quorva Solutions Play Page');
    await page.goBack();
    assert.equal(await page.inputValue('#message'), 'MENSAJES 2|1|3');
    // The other language keeps what was typed.
    await Promise.all([page.waitForURL(/lang=en/), page.click('#other-language')]);
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.inputValue('#message'), 'MENSAJES 2|1|3');
    await page.close();
  }
});

test('a sound made of less than was typed is a warning with its reasons on top; a keyword as typed is offered', async () => {
  for (const lang of ['es', 'en']) {
    const says = SAYS[lang];
    const page = await browsers[lang].context.newPage();
    await page.goto(site.base + '/');
    await submit(page, 'HORA 2:30 PM');
    assert.match(await page.textContent('#answer-status'), says.warning);
    assert.match(await page.textContent('#answer-warnings'), says.pm);
    // The warnings come before the player and the details.
    assert.ok(await page.evaluate(() => document.querySelector('#answer-warnings').compareDocumentPosition(
      document.querySelector('#player')) & Node.DOCUMENT_POSITION_FOLLOWING));
    await assertAccessible(page, `the unused word (${lang})`);
    await shot(page, `warning-unused-word-${lang}`);

    await submit(page, 'LLAMADA 12 “Ana Lu”', '#check');
    const kinds = await page.$$eval('#answer-warnings li', (l) => l.map((x) => x.dataset.kind));
    assert.deepEqual(kinds, ['unused_word', 'curly_quotes']);

    await submit(page, 'saldo 1250.50');
    assert.match(await page.textContent('#answer-status'), says.warning);
    assert.equal((await page.textContent('#answer-suggestions p')).trim(), says.suggest);
    await assertAccessible(page, `the suggestion (${lang})`);
    await shot(page, `suggestion-${lang}`);
    await page.click('#answer-suggestions button');
    assert.equal(await page.inputValue('#message'), 'SALDO 1250.50');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'message');
    await submit(page, await page.inputValue('#message'));
    assert.match(await page.textContent('#answer-status'), lang === 'es' ? /^Listo/ : /^Done/);
    await page.close();
  }

  for (const [lang, says] of [['es', /no tiene la grabación del prompt «p_nada»/], ['en', /has no recording of the prompt “p_nada”/]]) {
    const missing = await browsers[lang].context.newPage();
    await missing.goto(site.base + site.noDefault);
    await submit(missing, 'FALTA', '#check');
    assert.match(await missing.textContent('#answer-warnings'), says);
    assert.equal(await missing.locator('#answer-prompts tr.missing').count(), 1);
    assert.equal(await missing.locator('#player').count(), 0, 'a check plays nothing');
    await assertAccessible(missing, `the missing-recording warning (${lang})`);
    await shot(missing, `missing-recording-${lang}`);
    await missing.close();
  }
  const page = await browsers.es.context.newPage();

  await page.goto(site.base + '/');
  await page.check('#type-vxml');
  await submit(page, 'NIP 1234');
  assert.match(await page.textContent('#vxml-text'), /^<\?xml version="1.0"\?>\n<vxml version="2.0">/);
  assert.match(await page.getAttribute('#download-vxml', 'href'), /\.vxml$/);
  assert.equal(await page.locator('#player').count(), 1);
  await page.close();
});

test('the modes: normal speech plainly, text without sound, and mode 2 only under the advanced choice', async () => {
  for (const lang of ['es', 'en']) {
    const says = SAYS[lang];
    const page = await browsers[lang].context.newPage();
    await page.goto(site.base + '/');
    assert.equal(await page.isChecked('#mode-0'), true);
    assert.equal(await page.isVisible('#mode-2'), false, 'mode 2 shows only under the advanced choice');
    await page.click('#mode-advanced summary');
    assert.equal(await page.isVisible('#mode-2'), true);
    assert.ok((await page.textContent('#mode-2-hint')).length > 40, 'mode 2 says what it does');
    await assertAccessible(page, `the advanced choice (${lang})`);
    await shot(page, `modes-${lang}`);
    await page.check('#mode-1');
    await submit(page, 'SALDO 1000', '#check');
    assert.match(await page.textContent('#answer-status'), says.textMode);
    assert.equal(await page.textContent('#answer-sentence'), 'Su saldo es de mil pesos.');
    await assertAccessible(page, `the text mode (${lang})`);
    await shot(page, `mode-text-${lang}`);
    await page.close();
  }
});

test('both voices: the same message heard side by side', { skip: !site.voicePack && 'es-mx-voz was not built' }, async () => {
  const page = await browsers.es.context.newPage();
  await page.goto(site.base + '/');
  await page.check('#pack-all');
  await submit(page, 'NIP 1234');
  // The US English pack, when it was built, is the third voice, its sentence tagged English.
  const packs = ['es-mx', 'es-mx-voz', ...(site.enUsPack ? ['en-us'] : [])];
  assert.equal(await page.locator('.side-by-side > div').count(), packs.length);
  assert.deepEqual(await page.$$eval('.pack-title', (h) => h.map((x) => x.textContent)), packs.map((p) => `Voz ${p}`));
  const sources = await page.$$eval('audio', (a) => a.map((x) => x.getAttribute('src')));
  assert.equal(sources.length, packs.length);
  assert.equal(new Set(sources).size, packs.length);
  assert.match(await page.textContent('#answer-status-2'), /^Listo/);
  assert.match(await page.textContent('#answer-sentence'), /^Su nip es uno dos tres cuatro\.$/i);
  assert.equal(await page.textContent('#answer-sentence-2'), 'Contraseña uno dos tres cuatro.');
  if (site.enUsPack) {
    assert.equal(await page.textContent('#answer-sentence-3'), 'Your PIN is one two three four.');
    assert.equal(await page.getAttribute('#answer-sentence-3', 'lang'), 'en');
  }
  await assertAccessible(page, 'both voices');
  await shot(page, 'both-voices');
  const en = await browsers.en.context.newPage();
  await en.goto(site.base + '/');
  await en.check('#pack-all');
  await submit(en, 'NIP 1234');
  assert.deepEqual(await en.$$eval('.pack-title', (h) => h.map((x) => x.textContent)), packs.map((p) => `Voice ${p}`));
  await assertAccessible(en, 'both voices (en)');
  await en.close();
  await page.setViewportSize({ width: 390, height: 844 });
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= 390, 'side by side fits a phone');
  await shot(page, 'both-voices-phone');
  await page.close();
});

test('each refusal names its field, says the format expected, keeps the message and offers the way back', async () => {
  for (const lang of ['es', 'en']) {
    const says = SAYS[lang];
    const page = await browsers[lang].context.newPage();
    await page.goto(site.base + '/');
    const cases = [
      ['', says.empty],
      ['LLAMADA 12 "Ana', lang === 'es' ? /comillas no forman pares/ : /double quotes do not pair up/],
      ['SALDO 1,250.50', lang === 'es' ? /«1,250.50» no es lo que espera la regla SALDO\. SALDO espera dinero/ : /“1,250.50” is not what the rule SALDO expects\. SALDO expects money/],
      ['CITA 25/12/2026', says.format],
      ['NIP ' + '1'.repeat(253), lang === 'es' ? /257 caracteres; se dicen 256/ : /257 characters; at most 256/],
    ];
    for (const [message, expected] of cases) {
      await submit(page, message);
      assert.equal(await page.isVisible('#error-summary'), true, message);
      assert.match(await page.textContent('#message-error'), expected);
      assert.equal(await page.getAttribute('#message', 'aria-invalid'), 'true');
      assert.equal(await page.inputValue('#message'), message, 'the message is kept');
      // The summary links to the field.
      assert.equal(await page.getAttribute('#error-summary a', 'href'), '#message');
    }
    await submit(page, 'CITA 25/12/2026');
    await assertAccessible(page, `a refusal (${lang})`);
    await shot(page, `refusal-format-${lang}`);
    await submit(page, 'NIP 12');
    assert.equal(await page.isVisible('#error-summary'), false, 'a good message clears the refusal');
    assert.equal(await page.getAttribute('#message', 'aria-invalid'), null);
    await page.close();
  }
});

test('keyboard only: every control reached and the announcement spoken', async () => {
  const page = await browsers.es.context.newPage();
  await page.goto(site.base + '/');
  const order = [];
  for (let i = 0; i < 14; i++) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.name ||
      document.activeElement.tagName.toLowerCase()));
  }
  for (const id of ['message', 'mode-0', 'summary', 'type-html', 'lsn', 'speak', 'check']) {
    assert.ok(order.includes(id), `${id} not reached by Tab: ${order.join(' ')}`);
  }
  await page.focus('#message');
  await page.keyboard.type('SALDO 1250.50');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#player');
  // The answer takes the focus; its controls follow in the tab order (the player's own
  // buttons take several presses).
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  const next = [];
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Tab');
    next.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.ok(next.includes('player') && next.includes('download-sound'), next.join(' '));
  // A suggestion's button by keyboard fills the message.
  await page.fill('#message', 'saldo 5');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#answer-suggestions button');
  await page.focus('#answer-suggestions button');
  await page.keyboard.press('Enter');
  assert.equal(await page.inputValue('#message'), 'SALDO 5');
  await page.close();
});

test('without JavaScript Speak lands on the console page of the run; Check shows the answer', async () => {
  const nojs = await launchBrowser({ javaScriptEnabled: false, locale: 'es-MX' });
  try {
    const page = await nojs.context.newPage();
    await page.goto(site.base + '/?message=TASA+4.75');
    assert.equal(await page.inputValue('#message'), 'TASA 4.75', 'a GET fills the form');
    await Promise.all([page.waitForURL(/action=check/), page.click('#check')]);
    assert.match(await page.textContent('#answer-status'), SAYS.es.willSay);
    assert.equal(await page.inputValue('#message'), 'TASA 4.75');
    await Promise.all([page.waitForURL(/action=spoken&result=result[^&]*\.html$/), page.click('#speak')]);
    assert.match(await page.textContent('#answer-status'), /^Listo: dicho con la regla TASA/);
    assert.match(await page.textContent('#answer-sentence'), /^La tasa de interés es de/);
    assert.equal(await page.locator('#player').count(), 1);
    await shot(page, 'nojs-landing');
    // axe needs a script: the same page, as the server renders it, in a browser with one.
    for (const lang of ['es', 'en']) {
      const withJs = await browsers[lang].context.newPage();
      await withJs.goto(page.url().replace('lang=es', `lang=${lang}`));
      assert.match(await withJs.textContent('#answer-status'), lang === 'es' ? /^Listo/ : /^Done/);
      await assertAccessible(withJs, `the landing of a run (${lang})`);
      await withJs.close();
    }
    await Promise.all([page.waitForURL(/\/pages\/result[^/]*\.html$/), page.click('#result-page')]);
    assert.equal(await page.title(), 'Quorva Solutions Play Page');
    await page.goBack();
    assert.equal(await page.inputValue('#message'), 'TASA 4.75', 'Back keeps the message');
    await page.reload();
    assert.equal(await page.inputValue('#message'), 'TASA 4.75', 'refresh keeps the message');
    assert.match(await page.textContent('#answer-status'), /^Listo/, 'refresh shows the run again, running nothing');
    // A suggestion's button fills the form without a script too.
    await page.fill('#message', 'saldo 12');
    await page.click('#check');
    await Promise.all([page.waitForURL(/message=SALDO/), page.click('#answer-suggestions button')]);
    assert.equal(await page.inputValue('#message'), 'SALDO 12');
    await page.fill('#message', '');
    await page.click('#speak');
    assert.match(await page.textContent('#message-error'), /Escriba un mensaje/);
  } finally {
    await nojs.close();
  }
});

test('readable on a phone 390 px wide', async () => {
  for (const lang of ['es', 'en']) {
    const page = await browsers[lang].context.newPage();
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(site.base + '/');
    await submit(page, 'LLAMADA 5512345678 "Ana Lu"');
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `the page is ${width} px wide`);
    const fontSize = await page.$eval('#message', (e) => parseFloat(getComputedStyle(e).fontSize));
    assert.ok(fontSize >= 16, `the message box's text is ${fontSize} px`);
    await assertAccessible(page, `the phone (${lang})`);
    await shot(page, `phone-${lang}`);
    await page.close();
  }
});
