// The site over plain HTTP: VXML pages, the keywords of the pack, the US English pack, what
// nginx serves and refuses, GET starting nothing, the budget, many requests at once, hostile
// input, and who the servers run as.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync, symlinkSync } from 'node:fs';
import { join } from 'node:path';
import { site, launchBrowser, parseWav, muLawHasSound, postForm, soundUrlOf, speakJson, run, openapi, openapiText, assertMatchesOpenapi } from './helpers.js';
import { Validator } from '@seriousme/openapi-schema-validator';

const MU_LAW = 7;

// Runs one request through the JSON endpoint; resolves with its answer and the result page.
async function speak(fields, path = '/') {
  const { status, json } = await speakJson({ type: 'HTML', ...fields }, path);
  assert.equal(status, 200, `POST ${JSON.stringify(fields)} gave ${status}: ${JSON.stringify(json.errors)}`);
  const pageRes = await fetch(site.base + json.run.page_url);
  assert.equal(pageRes.status, 200);
  return { json, pageType: pageRes.headers.get('content-type'), text: await pageRes.text() };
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

const pagesOnDisk = () => readdirSync(join(site.root, 'www', 'pages')).length;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('a VXML request gives a well-formed document whose sound is the same WAV', async () => {
  const vxml = await speak({ message: 'MENSAJES 2|1|3', mode: '0', type: 'VXML', lsn: 'es-mx' });
  assert.match(vxml.json.run.page_url, /^\/pages\/result[^/]*\.vxml$/);
  assert.match(vxml.pageType, /^(application\/voicexml\+xml|text\/xml)/);
  assert.equal(vxml.json.run.vxml, vxml.text, 'the answer shows the document as the run wrote it');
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
  assert.equal(sound, vxml.json.run.sound_url);

  const fromVxml = await fetchWav(sound);
  const html = await speak({ message: 'MENSAJES 2|1|3' });
  const fromHtml = await fetchWav(soundUrlOf(html.text));
  assert.ok(fromVxml.buf.equals(fromHtml.buf), 'VXML and HTML runs of one message gave different sounds');
  assert.equal(fromVxml.wav.dataSize / 8000, vxml.json.explanation.seconds, 'explained duration');
  const onDisk = readFileSync(join(site.root, 'www', sound));
  assert.ok(fromVxml.buf.equals(onDisk));
});

test('every keyword of the pack is offered with an example that speaks', async () => {
  const form = await (await fetch(site.base + '/')).text();
  const links = [...form.matchAll(/<a href="\?message=([^"&]*)&amp;[^"]*">/g)].map((m) => decodeURIComponent(m[1]));
  const rules = readFileSync(join(site.root, 'rules-plain.txt'), 'utf8').split('\n')
    .filter((l) => /^[A-Z_]+( |$)/.test(l)).map((l) => l.split(' ')[0]).filter((n) => n !== 'DEFAULT');
  assert.deepEqual(links.map((l) => l.split(' ')[0]), rules, 'one example per rule, in the pack\'s order');
  for (const message of links) {
    assert.ok(form.includes(`<option value="${message.replaceAll('"', '&quot;')}">`), `${message}: not suggested`);
    const { json } = await speak({ message });
    const ex = json.explanation;
    assert.equal(ex.default_rule, false, `${message}: taken by the DEFAULT rule`);
    assert.equal(ex.missing, 0, `${message}: recordings missing`);
    assert.deepEqual(ex.lines, [], `${message}: ${JSON.stringify(ex.lines)}`);
    assert.deepEqual(json.warnings, [], `${message}: ${JSON.stringify(json.warnings)}`);
    const { buf, wav } = await fetchWav(json.run.sound_url);
    assert.ok(wav.dataSize > 4000, `${message}: ${wav.dataSize} bytes of sound`);
    assert.ok(muLawHasSound(buf, wav), `${message}: silent`);
  }
});

test('the US English pack speaks the Spanish pack\'s messages in English, with a sound of its own', { skip: !site.enUsPack && 'en-us was not built' }, async () => {
  const said = {
    'SALDO 12.50': 'Your balance is twelve dollars and fifty cents.',
    'MENSAJES 2|1|3': 'You have two new messages one of which is urgent and three saved messages.',
    'HORA 13:05': 'Time of the call: one oh five p.m.',
  };
  for (const [message, sentence] of Object.entries(said)) {
    const { json } = await speak({ message, pack: 'en-us', lsn: 'en-us' });
    assert.equal(json.pack, 'en-us');
    assert.equal(json.sentence, sentence, message);
    const { buf, wav } = await fetchWav(json.run.sound_url);
    assert.ok(muLawHasSound(buf, wav), `${message}: the sound holds speech`);
  }
});

test('a GET never starts a run: links, prefetches and cross-site images only fill the form', async () => {
  const before = pagesOnDisk();
  for (const query of ['?message=MENSAJES+2%7C1%7C3', '?message=SALDO+1&mode=0&type=HTML&lsn=es-mx',
    '?message=NIP+1&page=result20261225000000-1-0000000000000000.html']) {
    const res = await fetch(site.base + '/' + query, { redirect: 'manual' });
    assert.equal(res.status, 200, query);
    assert.ok((await res.text()).includes('id="speak-form"'));
  }
  const head = await fetch(site.base + '/?message=NIP+1', { method: 'HEAD' });
  assert.equal(head.status, 200);
  assert.equal(pagesOnDisk(), before, 'a GET made a page');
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

test('the run budget: runs beyond the slots get 503 with Retry-After, and a full sounds directory too', async () => {
  // Twelve slow runs at once on eight slots: eight are spoken, four are told to come back.
  const results = await Promise.all(Array.from({ length: 12 }, () => speakJson({ message: 'NIP 12', lang: 'en' }, site.slow)));
  const codes = results.map((r) => r.status).sort();
  assert.deepEqual(codes, [...Array(8).fill(200), ...Array(4).fill(503)], JSON.stringify(codes));
  for (const r of results.filter((x) => x.status === 503)) {
    assert.equal(r.headers.get('retry-after'), '3');
    assert.match(r.json.errors[0].text, /busy/);
  }
  // Slots free again once those runs ended.
  assert.equal((await speakJson({ message: 'NIP 12' }, site.slow)).status, 200);

  const before = pagesOnDisk();
  const full = await speakJson({ message: 'NIP 12', lang: 'en' }, site.full);
  assert.equal(full.status, 503);
  // The oldest sound passes the site's hold of 60 minutes within the hour.
  const retry = Number(full.headers.get('retry-after'));
  assert.ok(retry > 0 && retry <= 3601, `Retry-After ${retry}`);
  assert.match(full.json.errors[0].text, /sounds/);
  assert.equal(pagesOnDisk(), before, 'a run started although the sounds directory is full');
});

test('50 requests at once: every run spoken has a page and the sound of its own', async () => {
  const messages = ['SALDO 1234.50', 'SALDO 7.05', 'MENSAJES 2|1|3', 'VENCIMIENTO 12/25/2026', 'SALDO 0.99'];
  const reference = [];
  for (const message of messages) reference.push((await fetchWav((await speak({ message })).json.run.sound_url)).buf);
  const N = 50;
  const results = await Promise.all(Array.from({ length: N }, (_, i) => speakJson({ message: messages[i % messages.length] })));
  const spoken = results.map((r, i) => ({ r, i })).filter(({ r }) => r.status === 200);
  for (const { r } of results.map((r) => ({ r }))) assert.ok([200, 503].includes(r.status), `status ${r.status}`);
  assert.ok(spoken.length >= 8, `only ${spoken.length} of ${N} spoken`);
  const pages = new Set(spoken.map(({ r }) => r.json.run.page_url));
  const sounds = new Set(spoken.map(({ r }) => r.json.run.sound_url));
  assert.equal(pages.size, spoken.length, 'two requests were given the same page');
  assert.equal(sounds.size, spoken.length, 'two requests were given the same sound');
  for (const { r, i } of spoken) {
    const { buf } = await fetchWav(r.json.run.sound_url);
    assert.ok(buf.equals(reference[i % messages.length]), `request ${i} got another sound`);
  }
});

const HOSTILE = `"'<b>x</b>"; rm -rf / ; $(touch pwned) \`id\` | & > < * \\ %00`;

test('hostile input reaches the process as plain argument text', async () => {
  const message = `SALDO 12.50 ${HOSTILE.replaceAll('"', '')}`;
  const lsn = `es-mx${HOSTILE}`.slice(0, 100);
  const { status, json } = await speakJson({ message, mode: '0', type: 'HTML', lsn }, site.record);
  assert.equal(status, 200, JSON.stringify(json.errors));
  const page = json.run.page_url.split('/').pop();
  const argv = readFileSync(join(site.recordDir, page + '.args'), 'latin1').split('\0');
  argv.pop();  // after the last NUL
  assert.deepEqual(argv.slice(2, 8), [message, '0', lsn, page, 'HTML', ''].map((s) => Buffer.from(s).toString('latin1')));
  assert.equal(argv.length, 8);
  assert.ok(!json.html.includes('<b>'), 'the answer shows the words unescaped');
});

test('refusals name their field, come back escaped and start nothing', async () => {
  const before = pagesOnDisk();
  const cases = [
    [{ message: '' }, 'message', /Type a message/],
    [{ message: 'x'.repeat(257) }, 'message', /257 characters; at most 256/],
    [{ message: 'ñ'.repeat(129) }, 'message', /129 characters; at most 256.*counts as two/],
    [{ message: 'SALDO 1,250.50' }, 'message', /1,250.50.*SALDO/],
    [{ message: 'CITA 25/12/2026' }, 'message', /25\/12\/2026/],
    [{ message: 'LLAMADA 12 "Ana' }, 'message', /double quotes/],
    [{ message: 'SALDO 1', mode: HOSTILE }, 'mode', /whole number/],
    [{ message: 'SALDO 1', type: HOSTILE }, 'type', /HTML or VXML/],
    [{ message: 'SALDO 1', lsn: 'l'.repeat(101) }, 'lsn', /100 characters/],
  ];
  for (const [fields, field, says] of cases) {
    const { status, json } = await speakJson({ lang: 'en', ...fields });
    assert.equal(status, 422, JSON.stringify(fields));
    assert.equal(json.errors[0].field, field);
    assert.match(json.errors[0].text, says);
  }
  // Without lang and Accept-Language, in Spanish.
  const es = await speakJson({ message: '' });
  assert.equal(es.json.lang, 'es');
  assert.deepEqual([es.json.errors[0].label, es.json.errors[0].text.split(':')[0]], ['Mensaje', 'Escriba un mensaje']);
  const res = await postForm('/', { message: HOSTILE + '"' });  // odd quotes: refused
  assert.equal(res.status, 422);
  const text = await res.text();
  assert.ok(!text.includes('<b>x'), 'the form shows the message unescaped');
  assert.ok(text.includes('value="&quot;\'&lt;b&gt;x&lt;/b&gt;&quot;; rm -rf / ; $(touch pwned)'));
  assert.equal(pagesOnDisk(), before);
});

test('nginx workers, fcgiwrap and the runs are not root when the site is started as root', { skip: !site.user && 'not started as root' }, async () => {
  const master = readFileSync(join(site.root, 'server', 'nginx.pid'), 'utf8').trim();
  const users = { worker: new Set(), fcgiwrap: new Set() };
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let status, cmd;
    try {
      status = readFileSync(`/proc/${pid}/status`, 'utf8');
      cmd = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
    } catch { continue; }
    const name = status.match(/^Name:\s*(.*)$/m)[1];
    const ppid = status.match(/^PPid:\s*(\d+)/m)[1];
    const uid = Number(status.match(/^Uid:\s*(\d+)/m)[1]);
    if (name === 'nginx' && ppid === master) users.worker.add(uid);
    if (name === 'fcgiwrap' && cmd.includes(site.root)) users.fcgiwrap.add(uid);
  }
  const siteUid = Number((await run('id', ['-u', site.user])).out.trim());
  assert.deepEqual([...users.worker], [siteUid], JSON.stringify(users));
  assert.deepEqual([...users.fcgiwrap], [siteUid]);
  // The runs' pages are the site user's; the socket's directory is that user's alone.
  const { json } = await speakJson({ message: 'NIP 1' });
  assert.equal(statSync(join(site.root, 'www', json.run.page_url)).uid, siteUid);
  const runDir = statSync(join(site.root, 'server', 'run'));
  assert.equal(runDir.uid, siteUid);
  assert.equal(runDir.mode & 0o777, 0o700);
});

test('nginx takes its per-client limits and timeouts from the budget file', async () => {
  // The test site's budget: web/tests/fixtures.sh (fixture_budgets).
  const conf = readFileSync(join(site.root, 'server', 'nginx.conf'), 'utf8');
  for (const line of [
    'limit_req_zone $quorva_run_client zone=quorva_runs:1m rate=1000r/s;',
    'limit_req zone=quorva_runs burst=1000 nodelay;',
    'limit_conn quorva_clients 200;',
    'events { worker_connections 1024; }',
    'client_header_timeout 10s;',
    'limit_req_status 429;',
    'add_header Retry-After $quorva_retry_after always;',
    '429 3;',
    'local deadline = ngx.req.start_time() + 3',
  ]) {
    assert.ok(conf.includes(line), `nginx.conf lacks: ${line}`);
  }
  // Only runs are rated: the key of every other method is empty, which nginx does not count.
  assert.match(conf, /map \$request_method \$quorva_run_client \{\s*POST \$binary_remote_addr;\s*default "";/);
});

test('with 1,100 trickling connections of one client open, all are held and a new visitor is served', async () => {
  const { connect } = await import('node:net');
  const url = new URL(site.base);
  const sockets = [];
  let dropped = 0;
  try {
    await Promise.all(Array.from({ length: 1100 }, () => new Promise((resolve) => {
      const s = connect(Number(url.port), url.hostname, () => { s.write('GET / HTTP/1.1\r\nHost: x\r\n'); resolve(); });
      s.on('error', resolve);
      s.on('close', () => { dropped++; });
      sockets.push(s);
    })));
    // A new visitor is still served while they hang on.
    const res = await fetch(site.base + '/');
    assert.equal(res.status, 200);
    assert.ok((await res.text()).includes('id="speak-form"'));
    assert.equal(dropped, 0, `${dropped} of 1100 connections were dropped at once`);
  } finally {
    for (const s of sockets) s.destroy();
  }
});

test('the site serves its OpenAPI document, a valid OpenAPI 3.1 description', async () => {
  const res = await fetch(site.base + '/openapi.yaml');
  assert.equal(res.status, 200);
  assert.match(res.headers.get('content-type'), /^application\/yaml/);
  assert.equal(await res.text(), openapiText);
  const result = await new Validator().validate(openapi);
  assert.equal(result.valid, true, JSON.stringify(result.errors));
  assert.equal(openapi.openapi, '3.1.0');
});

test('over the rate: 429 with Retry-After, as JSON to a client that asks for it, in its language', async () => {
  // One connection per client on this location, and each run takes a second.
  const ask = (headers) => fetch(site.base + site.rated, {
    method: 'POST', headers: { 'content-type': 'application/x-www-form-urlencoded', ...headers },
    body: 'message=NIP+12',
  });
  for (const [headers, type, says] of [
    [{ accept: 'application/json' }, /^application\/json/, /inténtelo de nuevo en 3 segundos/],
    [{ accept: 'application/json', 'accept-language': 'en-US,en;q=0.9' }, /^application\/json/, /try again in 3 seconds/],
    [{ accept: 'text/html' }, /^text\/plain/, /^Demasiadas solicitudes/],
  ]) {
    const [first, second] = await Promise.all([ask(headers), new Promise((r) => setTimeout(r, 300)).then(() => ask(headers))]);
    assert.ok([200, 303].includes(first.status), `the first run gave ${first.status}`);
    assert.equal(second.status, 429);
    assert.equal(second.headers.get('retry-after'), '3');
    assert.match(second.headers.get('content-type'), type);
    const text = await second.text();
    if (type.source.includes('json')) {
      const json = JSON.parse(text);
      assertMatchesOpenapi(429, json);
      assert.match(json.errors[0].text, says);
    } else {
      assert.match(text, says);
    }
    await first.text();
  }
});

test('the web server\'s own refusals are JSON to a client that asks for it', async () => {
  const json = { accept: 'application/json' };
  const long = await fetch(site.base + '/', {
    method: 'POST', headers: { ...json, 'content-type': 'application/x-www-form-urlencoded' },
    body: 'message=' + 'x'.repeat(20000),
  });
  const put = await fetch(site.base + '/', { method: 'PUT', headers: { ...json, 'accept-language': 'en' }, body: 'message=x' });
  for (const [res, status, says] of [[long, 413, /^Solicitud demasiado larga/], [put, 403, /^Method not allowed: Use GET or POST/]]) {
    assert.equal(res.status, status);
    assert.match(res.headers.get('content-type'), /^application\/json/);
    assert.equal(res.headers.get('retry-after'), null);
    const answer = await res.json();
    assertMatchesOpenapi(status, answer);
    assert.match(answer.errors[0].text, says);
  }
  const plain = await fetch(site.base + '/', { method: 'DELETE' });
  assert.equal(plain.status, 403);
  assert.match(plain.headers.get('content-type'), /^text\/plain/);
});

test('the command line and the curl call the answer shows do what the answer did', async () => {
  const message = `LLAMADA 12 "Ana Lu" it's $(id)`;
  const { json } = await speakJson({ message, type: 'HTML' }, site.record);
  // The command line is the run's own: the eight arguments the process got.
  const page = json.run.page_url.split('/').pop();
  const argv = readFileSync(join(site.recordDir, page + '.args'), 'latin1').split('\0').slice(0, -1);
  const shown = await run('bash', ['-c', `printf '%s\\0' ${json.command.replace(/^quorva-tts /, '')}`]);
  assert.deepEqual(shown.out.split('\0').slice(0, -1), argv.slice(0, 8).map((a) => Buffer.from(a, 'latin1').toString()));
  // The curl call gives the same answer (a new run of the same message).
  assert.match(json.curl, /^curl /);
  const again = await run('bash', ['-c', json.curl.replace(/ 'http[^']*'$| http\S*$/, ` ${site.base}${site.record}`) + ' -s']);
  const answer = JSON.parse(again.out);
  assertMatchesOpenapi(200, answer);
  assert.equal(answer.explanation.rule, 'LLAMADA');
  assert.deepEqual(answer.explanation.slots, json.explanation.slots);
  assert.equal(answer.sentence, json.sentence);
  assert.deepEqual(answer.warnings.map((w) => w.word), ["it's", '$(id)']);
});
