// A visitor's road in a real browser: typing with suggestions, hearing the sound on the page
// (decoded by the browser itself), warnings for DEFAULT and missing recordings, every refusal,
// Back, keyboard-only use, the page without JavaScript, a phone's width, and an axe scan of
// every state. Screenshots of the main states go to build/web-tests/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { site, launchBrowser } from './helpers.js';

const axeSource = createRequire(import.meta.url)('axe-core').source;

let browser;
before(async () => {
  browser = await launchBrowser();
  mkdirSync(site.artifacts, { recursive: true });
});
after(async () => { await browser?.close(); });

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

test('typing with suggestions, then hearing the announcement on the page', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.base + '/');
  await assertAccessible(page, 'the form');
  await shot(page, 'form');
  const suggestions = await page.$$eval('#keywords option', (o) => o.map((x) => x.value));
  assert.ok(suggestions.includes('MENSAJES 2|1|3|0|0|0|0') && suggestions.length >= 15, suggestions.join());
  await page.type('#message', 'MENSAJES 2|1|3');
  assert.equal(await page.textContent('#message-count'), '14 of 256');
  await submit(page, 'MENSAJES 2|1|3');
  assert.match(await page.textContent('#answer-status'), /^Done: Spoken with the rule MENSAJES/);
  assert.ok(page.url().includes('message=MENSAJES'), 'the address keeps the message');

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

  // The process's own page, unchanged, is linked as "result page"; Back keeps the message.
  assert.equal(await page.textContent('#result-page'), 'result page');
  await Promise.all([page.waitForURL(/\/pages\/result/), page.click('#result-page')]);
  assert.equal(await page.title(), 'Quorva Solutions Play Page');
  await page.goBack();
  assert.equal(await page.inputValue('#message'), 'MENSAJES 2|1|3');
  await page.close();
});

test('DEFAULT and a missing recording are warnings; VXML is shown as text', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.base + '/');
  await submit(page, 'saldo 1250.50');
  const status = await page.textContent('#answer-status');
  assert.match(status, /^Warning: No rule matched: DEFAULT/);
  assert.match(await page.textContent('#answer-lines'), /The word “saldo” fits no slot/);
  await shot(page, 'default-warning');

  await page.goto(site.base + site.noDefault);
  await submit(page, 'FALTA', '#check');
  assert.match(await page.textContent('#answer-status'), /^Warning: 1 of 2 prompts have no recording/);
  assert.equal(await page.locator('#answer-prompts tr.missing').count(), 1);
  assert.match(await page.textContent('#answer-lines'), /no recording of the prompt “p_nada”/);
  assert.equal(await page.locator('#player').count(), 0, 'a check plays nothing');
  await assertAccessible(page, 'the missing-recording warning');
  await shot(page, 'missing-recording');

  await page.goto(site.base + '/');
  await page.check('#type-vxml');
  await submit(page, 'NIP 1234');
  assert.match(await page.textContent('#vxml-text'), /^<\?xml version="1.0"\?>\n<vxml version="2.0">/);
  assert.match(await page.getAttribute('#download-vxml', 'href'), /\.vxml$/);
  assert.equal(await page.locator('#player').count(), 1);
  await page.close();
});

test('each refusal names its field, keeps the message and offers the way back', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.base + '/');
  const cases = [
    ['', /Type a message/],
    ['LLAMADA 12 "Ana', /double quotes do not pair up/],
    ['SALDO 1,250.50', /“1,250.50” is not what the rule SALDO expects/],
    ['CITA 25/12/2026', /“25\/12\/2026” is not what the rule CITA expects/],
    ['NIP ' + '1'.repeat(253), /257 characters; at most 256/],
  ];
  for (const [message, says] of cases) {
    await submit(page, message);
    assert.equal(await page.isVisible('#error-summary'), true, message);
    assert.match(await page.textContent('#message-error'), says);
    assert.equal(await page.getAttribute('#message', 'aria-invalid'), 'true');
    assert.equal(await page.inputValue('#message'), message, 'the message is kept');
    // The summary links to the field.
    assert.equal(await page.getAttribute('#error-summary a', 'href'), '#message');
  }
  await assertAccessible(page, 'a refusal');
  await shot(page, 'refusal');
  await submit(page, 'NIP 12');
  assert.equal(await page.isVisible('#error-summary'), false, 'a good message clears the refusal');
  assert.equal(await page.getAttribute('#message', 'aria-invalid'), null);
  await page.close();
});

test('keyboard only: every control reached and the announcement spoken', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.base + '/');
  const order = [];
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.name));
  }
  for (const id of ['message', 'mode-0', 'type-html', 'lsn', 'speak', 'check']) {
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
  await page.close();
});

test('without JavaScript the form posts and redirects to the result page; Check shows the answer', async () => {
  const nojs = await launchBrowser({ javaScriptEnabled: false });
  try {
    const page = await nojs.context.newPage();
    await page.goto(site.base + '/?message=TASA+4.75');
    assert.equal(await page.inputValue('#message'), 'TASA 4.75', 'a GET fills the form');
    await Promise.all([page.waitForURL(/action=check/), page.click('#check')]);
    assert.match(await page.textContent('#answer-status'), /The rule TASA will say/);
    assert.equal(await page.inputValue('#message'), 'TASA 4.75');
    await Promise.all([page.waitForURL(/\/pages\/result[^/]*\.html$/), page.click('#speak')]);
    assert.equal(await page.title(), 'Quorva Solutions Play Page');
    await page.goBack();
    assert.equal(await page.inputValue('#message'), 'TASA 4.75', 'Back keeps the message');
    await page.reload();
    assert.equal(await page.inputValue('#message'), 'TASA 4.75', 'refresh keeps the message');
    await page.fill('#message', '');
    await page.click('#speak');
    assert.match(await page.textContent('#message-error'), /Type a message/);
  } finally {
    await nojs.close();
  }
});

test('readable on a phone 390 px wide', async () => {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 390, height: 844 });
  await page.goto(site.base + '/');
  await submit(page, 'LLAMADA 5512345678 "Ana Lu"');
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(width <= 390, `the page is ${width} px wide`);
  const fontSize = await page.$eval('#message', (e) => parseFloat(getComputedStyle(e).fontSize));
  assert.ok(fontSize >= 16, `the message box's text is ${fontSize} px`);
  await assertAccessible(page, 'the phone');
  await shot(page, 'phone');
  await page.close();
});
