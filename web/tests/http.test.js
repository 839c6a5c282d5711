// The site over plain HTTP: VXML pages, the examples of the form, what nginx serves and
// refuses, many requests at once, and hostile input.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, symlinkSync } from 'node:fs';
import { join } from 'node:path';
import { site, launchBrowser, parseWav, muLawHasSound, postForm, soundUrlOf, run } from './helpers.js';

const MU_LAW = 7;

// Runs one request and returns the result page's text and the sound it points to.
async function speak(fields, path = '/') {
  const res = await postForm(path, fields);
  assert.equal(res.status, 303, `POST ${JSON.stringify(fields)} gave ${res.status}: ${await res.text()}`);
  const location = res.headers.get('location');
  const pageRes = await fetch(site.base + location);
  assert.equal(pageRes.status, 200);
  return { location, pageType: pageRes.headers.get('content-type'), text: await pageRes.text() };
}

async function fetchWav(url) {
  const res = await fetch(new URL(url, site.base));
  assert.equal(res.status, 200, `GET ${url}`);
  assert.equal(res.headers.get('content-type'), 'audio/wav');
  const buf = Buffer.from(await res.arrayBuffer());
  const wav = parseWav(buf);
  assert.equal(wav.format, MU_LAW);
  assert.equal(wav.channels, 1);
  assert.equal(wav.rate, 8000);
  assert.equal(wav.truncated, false);
  assert.equal(wav.riffSize, buf.length - 8);
  return { buf, wav };
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('a VXML request gives a well-formed document whose sound is the same WAV', async () => {
  const vxml = await speak({ message: 'MENSAJES 2|1|3', mode: '0', type: 'VXML', lsn: 'es-mx' });
  assert.match(vxml.location, /^\/pages\/result[^/]*\.vxml$/);
  assert.match(vxml.pageType, /^(application\/voicexml\+xml|text\/xml)/);
  const page = await browser.context.newPage();
  const parsed = await page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'application/xml');
    if (doc.getElementsByTagName('parsererror').length) return { error: doc.documentElement.textContent };
    const vars = {};
    for (const v of doc.querySelectorAll('vxml > var')) vars[v.getAttribute('name')] = v.getAttribute('expr');
    return { root: doc.documentElement.nodeName, vars };
  }, vxml.text);
  await page.close();
  assert.equal(parsed.error, undefined, parsed.error);
  assert.equal(parsed.root, 'vxml');
  assert.equal(parsed.vars.__ERR_CODE__, '0');
  const sound = parsed.vars.__SOUND__.replace(/^'|'$/g, '');
  assert.match(sound, /^\/sounds\/sound[^/]*\.vxml\.wav$/);
  assert.equal(sound, soundUrlOf(vxml.text));

  const fromVxml = await fetchWav(sound);
  const html = await speak({ message: 'MENSAJES 2|1|3' });
  const fromHtml = await fetchWav(soundUrlOf(html.text));
  assert.ok(fromVxml.buf.equals(fromHtml.buf), 'VXML and HTML runs of one message gave different sounds');
  const onDisk = readFileSync(join(site.root, 'www', sound));
  assert.ok(fromVxml.buf.equals(onDisk));
});

test('every example of the form speaks', async () => {
  const form = await (await fetch(site.base + '/')).text();
  const links = [...form.matchAll(/<a href="(\?message=[^"]*)">/g)].map((m) => m[1].replaceAll('&amp;', '&'));
  assert.ok(links.length >= 5);
  // What the pack says to a message no rule takes: no example may come down to that.
  const fallback = await speak({ message: 'ZZZ' });
  const fallbackSound = (await fetchWav(soundUrlOf(fallback.text))).buf;
  for (const link of links) {
    const res = await fetch(site.base + '/' + link, { redirect: 'manual' });
    assert.equal(res.status, 303, link);
    const text = await (await fetch(site.base + res.headers.get('location'))).text();
    assert.match(text, /<TITLE>Quorva Solutions Play Page<\/TITLE>/, link);
    const { buf, wav } = await fetchWav(soundUrlOf(text));
    assert.ok(wav.dataSize > 8000, `${link}: ${wav.dataSize} bytes of sound`);
    assert.ok(muLawHasSound(buf, wav), `${link}: silent`);
    assert.ok(!buf.equals(fallbackSound), `${link}: taken by the DEFAULT rule`);
  }
});

test('nginx serves the site and nothing else', async () => {
  const image = await fetch(site.base + '/images/playButton.jpg');
  assert.equal(image.status, 200);
  assert.equal(image.headers.get('content-type'), 'image/jpeg');
  const refused = [
    '/server/nginx.conf', '/config/tts_quorva.cfg', '/www/pages/', '/pages/', '/sounds/',
    '/images/', '/etc/passwd', '/../server/nginx.conf', '/pages/../../server/nginx.conf',
    '/logs/', '/index.html', '/favicon.ico', '/pages/.hidden.html', '/sounds/x.raw',
  ];
  // A link planted among the pages does not lead out of the document root.
  symlinkSync(join(site.root, 'server', 'nginx.conf'), join(site.root, 'www', 'pages', 'result-link.html'));
  refused.push('/pages/result-link.html');
  for (const path of refused) {
    const res = await run('curl', ['-s', '-o', '/dev/null', '-w', '%{http_code}', '--path-as-is',
      site.base + path]);
    assert.ok(['400', '403', '404'].includes(res.out), `${path} gave ${res.out}`);
  }
  const put = await fetch(site.base + '/images/playButton.jpg', { method: 'DELETE' });
  assert.equal(put.status, 403);
  const form = await fetch(site.base + '/', { method: 'PUT', body: 'message=x' });
  assert.ok([403, 405].includes(form.status));
});

test('50 requests at once all succeed with pages and sounds of their own', async () => {
  // Five messages, each first spoken alone: every concurrent run must give exactly its sound.
  const messages = ['SALDO 1234.50', 'SALDO 7.05', 'MENSAJES 2|1|3', 'VENCIMIENTO 12/25/2026', 'SALDO 0.99'];
  const reference = [];
  for (const message of messages) {
    const { text } = await speak({ message });
    reference.push((await fetchWav(soundUrlOf(text))).buf);
  }
  const N = 50;
  const runs = [];
  for (let i = 0; i < N; i++) {
    runs.push(run('curl', ['-s', '-o', '/dev/null', '-w', '%{http_code} %{redirect_url}', '--max-time', '60',
      '--data-urlencode', `message=${messages[i % messages.length]}`, site.base + '/']));
  }
  const results = await Promise.all(runs);
  const locations = results.map((r) => {
    const [code, url] = r.out.split(' ');
    assert.equal(code, '303', `curl said ${r.out} ${r.err}`);
    return new URL(url).pathname;
  });
  assert.equal(new Set(locations).size, N, 'two requests were given the same page');
  const sounds = new Set();
  for (const [i, location] of locations.entries()) {
    const text = await (await fetch(site.base + location)).text();
    assert.match(text, /Quorva Solutions Play Page/);
    const url = soundUrlOf(text);
    sounds.add(url);
    const { buf } = await fetchWav(url);
    assert.ok(buf.equals(reference[i % messages.length]), `request ${i} (${messages[i % messages.length]}) got another sound`);
  }
  assert.equal(sounds.size, N, 'two requests were given the same sound');
});

const HOSTILE = `"'<b>x</b>"; rm -rf / ; $(touch pwned) \`id\` | & > < * \\ %00`;

test('hostile input reaches the process as plain argument text', async () => {
  const message = `SALDO 12.50 ${HOSTILE}`;
  const lsn = `es-mx${HOSTILE}`.slice(0, 100);
  const res = await postForm(site.record, { message, mode: '0', type: 'HTML', lsn });
  assert.equal(res.status, 303);
  const page = res.headers.get('location').split('/').pop();
  const argv = readFileSync(join(site.recordDir, page + '.args'), 'latin1').split('\0');
  argv.pop();  // after the last NUL
  assert.deepEqual(argv.slice(2, 8), [message, '0', lsn, page, 'HTML', ''].map((s) => Buffer.from(s).toString('latin1')));
  assert.equal(argv.length, 8);
  // The real process ran on the same arguments and left its page.
  const text = await (await fetch(site.base + res.headers.get('location'))).text();
  assert.match(text, /<TITLE>Quorva Solutions (Play|Failed) Page<\/TITLE>/);
});

test('hostile mode and page type are refused, and come back escaped', async () => {
  for (const field of ['mode', 'type']) {
    const res = await postForm('/', { message: 'SALDO 1', [field]: HOSTILE });
    assert.equal(res.status, 400);
    const text = await res.text();
    assert.ok(!text.includes('<b>'), text);
    assert.ok(text.includes('&quot;&#39;&lt;b&gt;x&lt;/b&gt;&quot;; rm -rf / ; $(touch pwned)'), text);
  }
  const long = await postForm('/', { message: 'x'.repeat(501) });
  assert.equal(long.status, 400);
  const lsn = await postForm('/', { message: 'SALDO 1', lsn: 'l'.repeat(101) });
  assert.equal(lsn.status, 400);
});
