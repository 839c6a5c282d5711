// The visitor's road in a real browser: the form, the play page, the sound decoded by the
// browser itself; and the failed page for a message no rule takes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { site, launchBrowser } from './helpers.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Opens the form at path, types the message and submits; resolves when the result has loaded.
async function submit(page, path, message) {
  await page.goto(site.base + path);
  await page.fill('#message', message);
  await Promise.all([page.waitForURL(/\/pages\/result[^/]*\.html$/), page.click('#speak')]);
}

test('form to play page to an audible sound', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.base + '/');
  assert.equal(await page.title(), 'Quorva TTS');
  await submit(page, '/', 'MENSAJES 2|1|3');
  assert.equal(await page.title(), 'Quorva Solutions Play Page');

  // The page's images come from the same site and load.
  const images = await page.evaluate(async () => {
    const img = document.querySelector('a img');
    await img.decode();
    return { width: img.naturalWidth, background: document.body.getAttribute('background') };
  });
  assert.ok(images.width > 0, 'play button image did not load');
  assert.equal(images.background, '/images/background.jpg');
  mkdirSync(site.artifacts, { recursive: true });
  await page.screenshot({ path: join(site.artifacts, 'play-page.png'), fullPage: true });

  const href = await page.getAttribute('a', 'href');
  assert.match(href, /^\/sounds\/sound[^/]*\.wav$/);
  const wavUrl = new URL(href, page.url()).href;
  const [response] = await Promise.all([
    page.waitForResponse((r) => r.url() === wavUrl),
    page.click('a'),
  ]);
  assert.equal(response.status(), 200);
  assert.match(response.headers()['content-type'], /^audio\//);

  // Decoded by the browser's own audio stack: long enough and not silence.
  await page.waitForURL(wavUrl);
  const audio = await page.evaluate(async (url) => {
    const buf = await (await fetch(url)).arrayBuffer();
    const ctx = new OfflineAudioContext(1, 1, 8000);
    const decoded = await ctx.decodeAudioData(buf);
    const samples = decoded.getChannelData(0);
    let peak = 0;
    let sum = 0;
    for (const s of samples) {
      peak = Math.max(peak, Math.abs(s));
      sum += s * s;
    }
    return { duration: decoded.duration, peak, rms: Math.sqrt(sum / samples.length) };
  }, wavUrl);
  assert.ok(audio.duration > 1, `sound lasts ${audio.duration} s`);
  assert.ok(audio.peak > 0.05 && audio.rms > 0.005, `sound is silent: ${JSON.stringify(audio)}`);
  await page.close();
});

test('a message no rule takes, and an empty one, end on the failed page', async () => {
  const page = await browser.context.newPage();
  await submit(page, site.noDefault, 'NADA QUE DECIR');
  assert.equal(await page.title(), 'Quorva Solutions Failed Page');
  assert.equal(await page.locator('a[href$=".wav"]').count(), 0);
  await submit(page, '/', '');
  assert.equal(await page.title(), 'Quorva Solutions Failed Page');
  await page.close();
});

test('an example link speaks in one click', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.base + '/');
  const links = page.locator('#example-list a');
  assert.ok((await links.count()) >= 5);
  await Promise.all([page.waitForURL(/\/pages\/result[^/]*\.html$/), links.first().click()]);
  assert.equal(await page.title(), 'Quorva Solutions Play Page');
  await page.close();
});
