// What holds under load and against odd requests: the sounds cap under many clients at once,
// bodies nginx would spool to disk, blanks around a message, ill-formed UTF-8, and a body
// trickled in byte by byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { join } from 'node:path';
import { site, assertMatchesOpenapi } from './helpers.js';

const url = new URL(site.base);

// POSTs a form from a client address of its own (127.0.0.N), asking for JSON.
function postFrom(address, path, body) {
  return new Promise((resolve, reject) => {
    const req = request({
      host: url.hostname, port: Number(url.port), path, method: 'POST', localAddress: address,
      agent: false,
      headers: {
        'content-type': 'application/x-www-form-urlencoded', accept: 'application/json',
        'content-length': Buffer.byteLength(body),
      },
    }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const answer = { status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) };
        // Every JSON answer as web/openapi.yaml describes it.
        if (/^application\/json/.test(res.headers['content-type'] || '')) {
          try { assertMatchesOpenapi(answer.status, JSON.parse(answer.body.toString('utf8'))); } catch (e) { reject(e); return; }
        }
        resolve(answer);
      });
    });
    req.on('error', reject);
    req.end(body);
  });
}

const cappedDir = join(site.root, 'www', 'capped');
const sounds = () => readdirSync(cappedDir).filter((n) => /^sound.*\.wav$/.test(n))
  .map((n) => ({ name: n, ...statSync(join(cappedDir, n)) }));

test('16 clients at once for 5 s: the sounds pass their cap by at most one sound, and a refusal says when the oldest goes', async (t) => {
  const CAP = 1024 * 1024;  // max_sound_mb=1 (web/tests/fixtures.sh, capped.cfg)
  const deadline = Date.now() + 5000;
  const spoken = [];
  const refused = [];
  await Promise.all(Array.from({ length: 16 }, async (_, i) => {
    while (Date.now() < deadline) {
      const r = await postFrom(`127.0.0.${10 + i}`, site.capped, 'message=NIP+5512345678');
      const json = JSON.parse(r.body.toString('utf8'));
      assert.ok([200, 503].includes(r.status), `status ${r.status}: ${JSON.stringify(json.errors)}`);
      (r.status === 200 ? spoken : refused).push({ r, json });
    }
  }));
  const onDisk = sounds();
  const total = onDisk.reduce((n, s) => n + s.size, 0);
  const largest = Math.max(...onDisk.map((s) => s.size));
  t.diagnostic(`${spoken.length} spoken, ${refused.length} refused; sounds ${total} bytes against a cap of ${CAP}, largest ${largest}`);
  assert.ok(refused.length > 0, 'the cap was never reached');
  assert.ok(total < CAP + largest, `sounds ${total} bytes: over the cap by more than one sound`);
  // Nothing younger than hold was deleted to make room: every spoken sound is there.
  const names = new Set(onDisk.map((s) => s.name));
  for (const { json } of spoken) assert.ok(names.has(json.run.sound_url.split('/').pop()), json.run.sound_url);
  // The site's hold is 60 minutes: a refusal at the cap names the time until the oldest passes it.
  const last = await postFrom('127.0.0.9', site.capped, 'message=NIP+5512345678');
  assert.equal(last.status, 503);
  const oldest = Math.min(...onDisk.map((s) => s.mtimeMs)) / 1000;
  const wait = oldest + 3600 - Date.now() / 1000;
  const retry = Number(last.headers['retry-after']);
  assert.ok(Math.abs(retry - wait) <= 2, `Retry-After ${retry}, the oldest sound passes hold in ${wait.toFixed(0)} s`);
});

test('a missing state directory is a 500 naming QUORVA_STATE_DIR and its reason, not a busy site', async () => {
  for (let i = 0; i < 2; i++) {
    const r = await postFrom('127.0.0.1', site.noState, 'message=NIP+12&lang=en');
    const json = JSON.parse(r.body.toString('utf8'));
    assert.equal(r.status, 500);
    assert.equal(r.headers['retry-after'], undefined);
    assert.match(json.errors[0].text, /QUORVA_STATE_DIR\) cannot hold its run slots: No such file or directory/);
  }
});

test('bodies nginx would spool, blanks around a message and ill-formed UTF-8 get their answer as valid UTF-8 JSON', async () => {
  const strict = new TextDecoder('utf-8', { fatal: true });
  const cases = [
    ['a 12 KB body', `message=NIP+1&pad=${'x'.repeat(12 * 1024)}`, [413]],
    ['a body just under 16 KB', `message=NIP+1&pad=${'x'.repeat(16 * 1024 - 20)}`, [413]],
    ['496 blanks after a valid message', `message=NIP+1${'+'.repeat(496)}`, [200]],
    ['overlong forms, a surrogate and a lead byte F5', 'message=NIP+%C0%80%E0%80%AF%ED%A0%80%F5%80%80%80&action=check', [200, 422]],
  ];
  for (const [what, body, statuses] of cases) {
    const r = await postFrom('127.0.0.1', '/', body);
    assert.ok(statuses.includes(r.status), `${what}: status ${r.status}: ${r.body.toString('latin1').slice(0, 300)}`);
    const json = JSON.parse(strict.decode(r.body));
    assert.equal(json.ok, r.status === 200, what);
  }
  const errors = readFileSync(join(site.root, 'server', 'error.log'), 'utf8');
  assert.ok(!/\[crit\]/.test(errors), errors.split('\n').filter((l) => l.includes('[crit]')).join('\n'));
});

test('a body trickled in a byte a second loses its connection once the request is 3 s old, and a whole one is answered', async (t) => {
  // request_seconds=3 in the site's budget (web/tests/fixtures.sh).
  const started = Date.now();
  const closedAfter = await new Promise((resolve, reject) => {
    const s = connect(Number(url.port), url.hostname, () => {
      s.write('POST / HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n' +
        'Accept: application/json\r\nContent-Length: 100\r\n\r\nm');
    });
    const drip = setInterval(() => { if (!s.destroyed) s.write('m'); }, 1000);
    const give_up = setTimeout(() => { s.destroy(); reject(new Error('still open after 20 s')); }, 20000);
    s.on('error', () => {});
    s.on('close', () => { clearInterval(drip); clearTimeout(give_up); resolve((Date.now() - started) / 1000); });
    s.resume();
  });
  t.diagnostic(`the trickled request was closed after ${closedAfter} s`);
  assert.ok(closedAfter >= 2.5 && closedAfter < 5, `closed after ${closedAfter} s`);
  const whole = await postFrom('127.0.0.1', '/', 'message=NIP+12&action=check');
  assert.equal(whole.status, 200, whole.body.toString());
});
